#pragma once

#include "dialog/DialogMessage.h"

#include <windows.h>

/// The message box's icon flags for the message's icon; also the sound MessageBeep makes for it.
UINT MessageBoxIcon(MessageIcon icon);
