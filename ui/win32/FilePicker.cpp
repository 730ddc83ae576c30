// Both commands use the Explorer kind of GetOpenFileNameW, so that every name can be chosen:
// only existing files, the process's
// current folder left as it was, no read-only box, resizable. "Browse" allows several files;
// its buffer is large, and a choice that still does not fit is reported as such (the system
// says FNERR_BUFFERTOOSMALL; a system that cuts the list instead leaves it without its closing
// NUL, which SelectionFromBuffer refuses), so no chosen report is dropped without a word. The
// answer, NUL separators and all, becomes the program's UTF-8 in one conversion.
#include "ui/win32/FilePicker.h"

#include "dialog/ControlTexts.h"
#include "dialog/FileFilters.h"
#include "platform/Utf16Text.h"
#include "ui/win32/ExplorerSelection.h"
#include "ui/win32/WideText.h"

#include <commdlg.h>

#include <algorithm>
#include <vector>

namespace
{
// The classic filter text with each "|" made a NUL, as the dialog wants it.
std::wstring NativeFilter(std::span<const FileFilter> filters)
{
    std::wstring text = Widened(ClassicFilterText(filters));
    std::replace(text.begin(), text.end(), L'|', L'\0');
    return text;
}

OPENFILENAMEW BaseRequest(HWND owner, const std::wstring& filter, const std::wstring& title,
                          const std::wstring& initialFolder, std::vector<wchar_t>& buffer)
{
    OPENFILENAMEW request{};
    request.lStructSize = sizeof request;
    request.hwndOwner = owner;
    request.lpstrFilter = filter.c_str();
    request.nFilterIndex = 1;
    request.lpstrFile = buffer.data();
    request.nMaxFile = static_cast<DWORD>(buffer.size() - 1); // the last byte stays NUL
    request.lpstrInitialDir = initialFolder.empty() ? nullptr : initialFolder.c_str();
    request.lpstrTitle = title.c_str();
    request.Flags = OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY | OFN_EXPLORER | OFN_ENABLESIZING;
    return request;
}

PickerAnswer Unanswered()
{
    PickerAnswer answer;
    const DWORD error = CommDlgExtendedError();
    if (error == 0)
        answer.outcome = PickerAnswer::Outcome::Cancelled;
    else if (error == FNERR_BUFFERTOOSMALL)
        answer.outcome = PickerAnswer::Outcome::TooLarge;
    else
    {
        answer.outcome = PickerAnswer::Outcome::Failed;
        answer.error = error;
    }
    return answer;
}

PickerAnswer ChooseReports(HWND owner, const std::string& initialFolder)
{
    const std::wstring filter = NativeFilter(kReportFilters);
    const std::wstring title = Widened(kBrowseTitle);
    const std::wstring folder = Widened(initialFolder);
    std::vector<wchar_t> buffer(kReportSelectionBytes, L'\0');
    OPENFILENAMEW request = BaseRequest(owner, filter, title, folder, buffer);
    request.Flags |= OFN_ALLOWMULTISELECT;
    if (!GetOpenFileNameW(&request))
        return Unanswered();

    PickerAnswer answer;
    const std::wstring_view answered(buffer.data(), buffer.size());
    const std::string bytes = Utf8Of(answered);
    const std::size_t offset =
        Utf8Of(answered.substr(0, std::min<std::size_t>(request.nFileOffset, answered.size()))).size();
    const auto selection = SelectionFromBuffer(bytes, offset);
    if (!selection)
    {
        answer.outcome = PickerAnswer::Outcome::TooLarge;
        return answer;
    }
    answer.outcome = PickerAnswer::Outcome::Chosen;
    answer.selection = *selection;
    return answer;
}

PickerAnswer ChooseDatabaseFile(HWND owner, const std::string& databaseFolder)
{
    const std::wstring filter = NativeFilter(kDatabaseFilters);
    const std::wstring title = Widened(kDbPathTitle);
    const std::wstring folder = Widened(databaseFolder);
    std::vector<wchar_t> buffer(kDatabaseFileBytes, L'\0');
    // The database folder also stands in the file-name field, as far as it fits.
    std::copy_n(folder.begin(), std::min(folder.size(), buffer.size() - 2), buffer.begin());
    OPENFILENAMEW request = BaseRequest(owner, filter, title, folder, buffer);
    if (!GetOpenFileNameW(&request))
        return Unanswered();

    PickerAnswer answer;
    answer.outcome = PickerAnswer::Outcome::Chosen;
    answer.file = Utf8Of(buffer.data());
    return answer;
}
} // namespace

FilePicker DefaultFilePicker()
{
    return {ChooseReports, ChooseDatabaseFile, ChooseCsvFileByDialog};
}

std::string ChooseCsvFileByDialog(HWND owner, const std::string& suggestedName)
{
    std::vector<wchar_t> buffer(kDatabaseFileBytes, L'\0');
    const std::wstring suggested = Widened(suggestedName);
    std::copy_n(suggested.begin(), std::min(suggested.size(), buffer.size() - 1), buffer.begin());
    static constexpr wchar_t kFilter[] = L"CSV (*.csv)\0*.csv\0All Files (*.*)\0*.*\0";
    OPENFILENAMEW request{};
    request.lStructSize = sizeof request;
    request.hwndOwner = owner;
    request.lpstrFilter = kFilter;
    request.nFilterIndex = 1;
    request.lpstrFile = buffer.data();
    request.nMaxFile = static_cast<DWORD>(buffer.size() - 1);
    request.lpstrTitle = L"Save as CSV";
    request.lpstrDefExt = L"csv";
    request.Flags =
        OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR | OFN_HIDEREADONLY | OFN_EXPLORER | OFN_ENABLESIZING | OFN_PATHMUSTEXIST;
    if (!GetSaveFileNameW(&request))
        return {};
    return Utf8Of(buffer.data());
}
