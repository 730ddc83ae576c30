#pragma once

#include "dialog/DialogMessage.h"

/// What F1 shows in the main dialog: the four steps, where the import file goes, and how a
/// long run is cancelled.
DialogMessage HelpMessage();
