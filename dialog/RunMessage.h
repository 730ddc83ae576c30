#pragma once

// What the user is told after a Process run, and while a long one goes on.

#include "batch/BatchSummary.h"
#include "dialog/DialogMessage.h"

#include <cstddef>
#include <string>
#include <string_view>

/// The caption of every message of a run.
inline constexpr std::string_view kStatusCaption = "Status";
/// The first line of the message of a cancelled run.
inline constexpr std::string_view kCancelledText = "Process Cancelled.";
/// Paths longer than this many bytes are shortened in a message's text (never in its details).
inline constexpr std::size_t kShownPathLimit = 60;

/// The message after a run. A run that put a new import file in place and wrote records starts
/// with "Process Complete!" (kCompletionText), then how many reports went into which import
/// file and where the previous one went; the warnings follow the problems and notes and give it
/// a warning icon. With problems it is a warning that says how many converted and which did
/// not, the first kMessageListLimit by name and every one in the details. A run that ended
/// without a new file says that nothing was changed, then why; one refused before it converted
/// anything (another run in the folder among them) starts with what stopped it; a cancelled one
/// with "Process Cancelled.". A path in the text keeps its file name whole
/// however long it is; the details have the paths unshortened.
DialogMessage MessageOfRun(const BatchResult& result);

/// The message when the run itself failed (it threw), with the reason.
DialogMessage MessageOfFailedRun(std::string_view reason);

/// What a long run shows while it goes on: "3 of 120 reports".
std::string ProgressText(std::size_t done, std::size_t total);

/// The path as a message's text shows it: unchanged up to kShownPathLimit bytes; a longer one
/// keeps its beginning and its last folders with the file name and leaves out the middle
/// ("/home/.../2024-05/a.rtf"), cut only at separators or between whole characters.
std::string ShownPath(std::string_view path);
