#pragma once

// Results of runs put together by hand: each report's path goes into the result's list of
// paths, beside its entry.

#include "batch/BatchRun.h"

#include <cstdint>
#include <string_view>

inline ReportResult& AddReport(BatchResult& result, std::string_view path, bool converted = false,
                               std::int64_t records = 0, CProblemIndex problem = {}, bool passedOver = false)
{
    result.paths.push_back(path);
    ReportResult& report = result.reports.emplace_back();
    report.converted = converted;
    report.dim2Records = records;
    report.problem = problem;
    report.passedOver = passedOver;
    return report;
}
