#pragma once

// The line above the report list: how many reports are listed, and which of them are listed
// more than once (the same file under one or several names), so that the user sees a report
// that would go into the import file twice before the run rather than after it.

#include <cstddef>
#include <string>
#include <vector>

/// The positions of the entries that name a file listed before them, in list order. Entries
/// with the same file name (ASCII letters in either case) are the same file when the system
/// says so (another spelling of the same path, a link of that name), or, for paths that lead to
/// no file, when their texts are equal. A run still tells a file listed under two names.
std::vector<std::size_t> RepeatedReports(const std::vector<std::string>& reports);

/// What the status text says of the list: "No reports", "1 report", "3 reports", and after
/// the count the repeated entries by their file names ("4 reports; listed more than once: a.rtf").
std::string ReportListStatus(const std::vector<std::string>& reports);

/// Where the status text sits, in dialog units: above the report list, in the space the
/// template leaves between the report-folder edit and the list.
inline constexpr int kReportStatusX = 7, kReportStatusY = 52, kReportStatusCx = 208, kReportStatusCy = 8;
/// The status text's object name and the name a screen reader speaks.
inline constexpr char kReportStatusName[] = "staticReportCount";
inline constexpr char kReportStatusAccessibleName[] = "Reports listed";
