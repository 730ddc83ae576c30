/*
 * Chooses the warning for a file dialog's answer: the outcome selects the text, and outcomes
 * without a fault give no message at all.
 */
#include "dialog/PickerMessage.h"

#include <charconv>
#include <string>

namespace
{
// Two digits for each byte hold the largest value. to_chars writes no terminator, so the string is
// cut at the end it returns: 1026 gives "0x402", and 0 gives "0x0".
std::string Hex(unsigned long value)
{
    char digits[2 * sizeof value + 1] = {};
    const auto end = std::to_chars(digits, digits + sizeof digits - 1, value, 16).ptr;
    return "0x" + std::string(digits, end);
}
} // namespace

DialogMessage MessageOfTooLargeSelection()
{
    DialogMessage message;
    message.caption = kProgramCaption;
    message.text = "Too many reports were chosen at once for the file dialog to hand them over, so none "
                   "of them was taken.\nChoose fewer reports at a time, or drop their folder onto the "
                   "report list to add every report in it.";
    message.icon = MessageIcon::Warning;
    return message;
}

DialogMessage MessageOfFileDialogFailure(unsigned long errorCode)
{
    DialogMessage message;
    message.caption = kProgramCaption;
    message.text = "The file dialog could not be opened (system code " + Hex(errorCode) + ").";
    message.icon = MessageIcon::Warning;
    return message;
}

// Chosen and Cancelled are listed instead of a default, so a compiler can warn when a new outcome
// is not handled.
std::optional<DialogMessage> MessageOfPickerAnswer(const PickerAnswer& answer)
{
    switch (answer.outcome)
    {
    case PickerAnswer::Outcome::TooLarge:
        return MessageOfTooLargeSelection();
    case PickerAnswer::Outcome::Failed:
        return MessageOfFileDialogFailure(answer.error);
    case PickerAnswer::Outcome::Chosen:
    case PickerAnswer::Outcome::Cancelled:
        break;
    }
    return std::nullopt;
}
