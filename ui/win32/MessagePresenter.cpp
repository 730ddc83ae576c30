// A message without details fits a message box; one with details (more problems than a
// message box should hold) goes to the details box, where every line can be read and copied.
#include "ui/win32/MessagePresenter.h"

#include "ui/win32/DetailsBox.h"

#include <string>

std::string WithCrLf(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            result += '\r';
        result += text[i];
    }
    return result;
}

UINT MessageBoxIcon(MessageIcon icon)
{
    switch (icon)
    {
    case MessageIcon::Information:
        return MB_ICONINFORMATION;
    case MessageIcon::Warning:
        return MB_ICONWARNING;
    case MessageIcon::None:
        break;
    }
    return 0;
}

MessagePresenter DefaultMessagePresenter()
{
    return [](HWND owner, const DialogMessage& message) {
        if (!message.details.empty())
        {
            ShowDetailsBox(owner, message);
            return;
        }
        MessageBoxA(owner, message.text.c_str(), message.caption.c_str(), MB_OK | MessageBoxIcon(message.icon));
    };
}
