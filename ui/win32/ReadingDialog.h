#pragma once

#include "dialog/ReadingSettings.h"

#include <windows.h>

/// "Reading...": dialog 103 from the shared table, centred over its owner, its three check
/// boxes showing the reading choices and the note on the report folder's station file. OK (or
/// Enter) keeps the checks in `settings` and gives true; Cancel, Escape and the close box leave
/// them.
bool ChooseReadingByDialog(HWND owner, ReadingSettings& settings);
