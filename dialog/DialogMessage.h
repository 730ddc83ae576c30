#pragma once

#include <string>

/// The icon of a message box.
enum class MessageIcon
{
    None,
    Information,
    Warning,
};

/// A message box with one OK button, as both front ends show it. Texts are bytes, like the
/// paths they name.
struct DialogMessage
{
    std::string caption;
    std::string text;    ///< the box's own text, short enough to read at a glance
    std::string details; ///< the whole account when the text had to leave some of it out; else empty
    MessageIcon icon = MessageIcon::None;
};

/// The caption of the messages that are not about a run: the program's name.
inline constexpr char kProgramCaption[] = "RTF2Qastor11";

#include <cstddef>
#include <vector>

/// How many items of a list the text of a message names; the rest are in its details.
inline constexpr std::size_t kMessageListLimit = 20;

/// Appends the lines to the message's text, one a line, but at most kMessageListLimit of
/// them; when there are more, the text counts the rest ("and 5 more, listed in the details").
/// fullLines are the same lines in full (paths unshortened): the details hold all of them
/// when the text left any line out or shortened one.
void AppendList(DialogMessage& message, const std::vector<std::string>& lines,
                const std::vector<std::string>& fullLines);
