// The wide forms of the program's UTF-8 texts: the dialog's controls, its message boxes, the
// cue banners, accessible names and dialog template captions.
#include "ui/win32/WideText.h"

#include "platform/Utf16Text.h"

std::wstring Widened(std::string_view text)
{
    return Utf16Of(text);
}
