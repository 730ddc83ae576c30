// Both commands use the Explorer kind of GetOpenFileNameA: only existing files, the process's
// current folder left as it was, no read-only box, resizable. "Browse" allows several files;
// its buffer is large, and a choice that still does not fit is reported as such (the system
// says FNERR_BUFFERTOOSMALL; a system that cuts the list instead leaves it without its closing
// NUL, which SelectionFromBuffer refuses), so no chosen report is dropped without a word.
#include "ui/win32/FilePicker.h"

#include "dialog/ControlTexts.h"
#include "dialog/FileFilters.h"
#include "ui/win32/ExplorerSelection.h"

#include <commdlg.h>

#include <algorithm>
#include <vector>

namespace
{
// The classic filter text with each "|" made a NUL byte, as the dialog wants it.
std::string NativeFilter(std::span<const FileFilter> filters)
{
    std::string text = ClassicFilterText(filters);
    std::replace(text.begin(), text.end(), '|', '\0');
    return text;
}

OPENFILENAMEA BaseRequest(HWND owner, const std::string& filter, const std::string& title,
                          const std::string& initialFolder, std::vector<char>& buffer)
{
    OPENFILENAMEA request{};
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
    const std::string filter = NativeFilter(kReportFilters);
    const std::string title(kBrowseTitle);
    std::vector<char> buffer(kReportSelectionBytes, '\0');
    OPENFILENAMEA request = BaseRequest(owner, filter, title, initialFolder, buffer);
    request.Flags |= OFN_ALLOWMULTISELECT;
    if (!GetOpenFileNameA(&request))
        return Unanswered();

    PickerAnswer answer;
    const auto selection = SelectionFromBuffer(std::string_view(buffer.data(), buffer.size()), request.nFileOffset);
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
    const std::string filter = NativeFilter(kDatabaseFilters);
    const std::string title(kDbPathTitle);
    std::vector<char> buffer(kDatabaseFileBytes, '\0');
    // The database folder also stands in the file-name field, as far as it fits.
    std::copy_n(databaseFolder.begin(), std::min(databaseFolder.size(), buffer.size() - 2), buffer.begin());
    OPENFILENAMEA request = BaseRequest(owner, filter, title, databaseFolder, buffer);
    if (!GetOpenFileNameA(&request))
        return Unanswered();

    PickerAnswer answer;
    answer.outcome = PickerAnswer::Outcome::Chosen;
    answer.file = buffer.data();
    return answer;
}
} // namespace

FilePicker DefaultFilePicker()
{
    return {ChooseReports, ChooseDatabaseFile};
}
