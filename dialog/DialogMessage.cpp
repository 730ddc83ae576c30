/*
 * Shares a list between a message's text and its details, adding to whatever either already holds.
 */
#include "dialog/DialogMessage.h"

void AppendList(DialogMessage& message, const std::vector<std::string>& lines,
                const std::vector<std::string>& fullLines)
{
    const std::size_t shown = lines.size() < kMessageListLimit ? lines.size() : kMessageListLimit;
    for (std::size_t i = 0; i < shown; ++i)
    {
        if (!message.text.empty())
            message.text += '\n';
        message.text += lines[i];
    }
    // With 23 lines shown is 20, and the text ends with "and 3 more, listed in the details".
    if (lines.size() > kMessageListLimit)
        message.text += "\nand " + std::to_string(lines.size() - shown) + " more, listed in the details";
    // Even a short list goes into the details once one line differs from its full form.
    if (lines.size() <= kMessageListLimit && lines == fullLines)
        return;
    for (const std::string& line : fullLines)
    {
        if (!message.details.empty())
            message.details += '\n';
        message.details += line;
    }
}
