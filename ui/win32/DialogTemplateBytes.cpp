// An extended dialog template is a run of 16-bit words: the header with the dialog's styles,
// size and caption, the font, then one item per control, each starting on a 32-bit boundary.
// Captions are ASCII in the tables; they are widened as the system's ANSI code page reads
// them. Controls use the system's predefined classes by their ordinal (button, edit, static,
// list box), and the icon control names icon resource 128 by ordinal.
#include "ui/win32/DialogTemplateBytes.h"

#include "ui/win32/WideText.h"

#include <string_view>
#include <utility>

namespace
{
constexpr WORD kClassButton = 0x0080;
constexpr WORD kClassEdit = 0x0081;
constexpr WORD kClassStatic = 0x0082;
constexpr WORD kClassListBox = 0x0083;
constexpr WORD kOrdinalMark = 0xFFFF;
constexpr WORD kIconResource = 128;

class CTemplateWriter
{
public:
    void Word(WORD value) { m_words.push_back(value); }
    void Dword(DWORD value)
    {
        Word(static_cast<WORD>(value & 0xFFFF));
        Word(static_cast<WORD>(value >> 16));
    }
    void Short(int value) { Word(static_cast<WORD>(static_cast<short>(value))); }
    void Text(std::string_view text)
    {
        for (const wchar_t c : Widened(text))
            Word(static_cast<WORD>(c));
        Word(0);
    }
    void WideText(const wchar_t* text)
    {
        for (; *text != L'\0'; ++text)
            Word(static_cast<WORD>(*text));
        Word(0);
    }
    void AlignToDword()
    {
        if (m_words.size() % 2 != 0)
            Word(0);
    }
    std::vector<WORD> Take() { return std::move(m_words); }

private:
    std::vector<WORD> m_words;
};

WORD ClassOf(ControlKind kind)
{
    switch (kind)
    {
    case ControlKind::Edit:
        return kClassEdit;
    case ControlKind::ListBox:
        return kClassListBox;
    case ControlKind::Icon:
    case ControlKind::StaticText:
        return kClassStatic;
    case ControlKind::DefaultPushButton:
    case ControlKind::PushButton:
    case ControlKind::AutoRadioButton:
    case ControlKind::AutoCheckBox:
    case ControlKind::GroupBox:
        break;
    }
    return kClassButton;
}

bool IsStatic(ControlKind kind)
{
    return kind == ControlKind::Icon || kind == ControlKind::StaticText;
}
} // namespace

DWORD ControlStyle(const ControlTemplate& control, bool firstAfterStatic)
{
    DWORD style = WS_CHILD | WS_VISIBLE;
    switch (control.kind)
    {
    case ControlKind::DefaultPushButton:
        style |= BS_DEFPUSHBUTTON;
        break;
    case ControlKind::PushButton:
        style |= BS_PUSHBUTTON;
        break;
    case ControlKind::ListBox:
        style |= WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
        break;
    case ControlKind::Edit:
        style |= WS_BORDER | ES_AUTOHSCROLL;
        break;
    case ControlKind::AutoRadioButton:
        style |= BS_AUTORADIOBUTTON;
        break;
    case ControlKind::AutoCheckBox:
        style |= BS_AUTOCHECKBOX;
        break;
    case ControlKind::GroupBox:
        style |= BS_GROUPBOX;
        break;
    case ControlKind::Icon:
        style |= SS_ICON;
        break;
    case ControlKind::StaticText:
        style |= SS_LEFT | SS_NOPREFIX | WS_GROUP;
        break;
    }
    if (control.tabStop)
        style |= WS_TABSTOP;
    if (firstAfterStatic)
        style |= WS_GROUP;
    return style;
}

std::vector<WORD> BuildDialogTemplate(const DialogTemplate& dialog, const DialogFrame& frame,
                                      const ExtraControlStyle& extraStyle)
{
    CTemplateWriter out;
    out.Word(1);            // template version
    out.Word(kOrdinalMark); // marks the extended form
    out.Dword(0);           // help id
    out.Dword(frame.exStyle);
    out.Dword(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SHELLFONT | frame.extraStyle);
    out.Word(static_cast<WORD>(dialog.controls.size()));
    out.Short(0);
    out.Short(0);
    out.Short(dialog.cx);
    out.Short(dialog.cy);
    out.Word(0); // no menu
    out.Word(0); // the standard dialog class
    out.Text(dialog.caption);
    out.Word(kDialogFontPoints);
    out.Word(FW_NORMAL);
    out.Word(MAKEWORD(FALSE, DEFAULT_CHARSET)); // italic, then the character set
    out.WideText(kDialogFontName);

    bool afterStatic = false;
    for (const ControlTemplate& control : dialog.controls)
    {
        out.AlignToDword();
        out.Dword(0); // help id
        out.Dword(0); // extended style
        out.Dword(ControlStyle(control, afterStatic && !IsStatic(control.kind)) |
                  (extraStyle ? extraStyle(control) : 0));
        out.Short(control.x);
        out.Short(control.y);
        out.Short(control.cx);
        out.Short(control.cy);
        out.Dword(static_cast<DWORD>(control.id));
        out.Word(kOrdinalMark);
        out.Word(ClassOf(control.kind));
        if (control.kind == ControlKind::Icon)
        {
            out.Word(kOrdinalMark);
            out.Word(kIconResource);
        }
        else
        {
            out.Text(control.caption);
        }
        out.Word(0); // no creation data
        afterStatic = IsStatic(control.kind);
    }
    return out.Take();
}
