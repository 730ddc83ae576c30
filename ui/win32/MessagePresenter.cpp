// A short message fits a message box; one with details (more problems than a message box
// should hold) or with lines longer than a message box shows whole goes to the details box,
// where every line can be read unbroken and copied.
#include "ui/win32/MessagePresenter.h"

#include "ui/win32/DetailsBox.h"
#include "ui/win32/MessageBoxIcon.h"
#include "ui/win32/WideText.h"

MessagePresenter DefaultMessagePresenter()
{
    return [](HWND owner, const DialogMessage& message) {
        if (!message.details.empty() || HasLongLine(message.text))
        {
            ShowDetailsBox(owner, message);
            return;
        }
        MessageBoxW(owner, Widened(message.text).c_str(), Widened(message.caption).c_str(),
                    MB_OK | MessageBoxIcon(message.icon));
    };
}
