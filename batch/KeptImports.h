#pragma once

#include "batch/BatchProblem.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// How many of the import files that runs replaced a report folder keeps: a kept file goes
/// only when it is neither among the `count` newest (QASTOR11.TMP.previous, the newest, among
/// them) nor younger than `days`.
struct KeptImportsBound
{
    static constexpr int kDefaultCount = 20;
    static constexpr int kDefaultDays = 30;
    static constexpr int kMostCount = 100000;
    static constexpr int kMostDays = 36500;

    int count = kDefaultCount;
    int days = kDefaultDays;
};

/// The name an older replaced import file is kept under once QASTOR11.TMP.previous is needed
/// for a newer one: "QASTOR11.TMP.2027-01-03T183012Z.previous", the moment its bytes were
/// written in UTC, so that the names sort by time whatever the clocks' zones did; `sequence`
/// 1 and up gives "..T183012Z_01.previous" and so on for files of the same second, which sort
/// after it. The name ends as the backup's does: no report filter and no import takes it.
std::string KeptImportName(std::int64_t unixSeconds, int sequence = 0);

/// The moment and sequence a KeptImportName holds (letters in either case, as Windows compares
/// names); none for another name, QASTOR11.TMP.previous among them.
struct KeptImportStamp
{
    std::int64_t unixSeconds = 0;
    int sequence = 0;

    auto operator<=>(const KeptImportStamp&) const = default;
};
std::optional<KeptImportStamp> KeptImportStampOf(std::string_view name);

/// True for QASTOR11.TMP.previous and every KeptImportName: files of the run's own.
bool IsKeptImportName(std::string_view name);

/// What keeping to the bound removed.
struct KeptImportsPruning
{
    std::vector<std::string> removed; ///< the names removed, oldest first
    std::vector<BatchProblem> problems;
};

/// Removes the kept files of `folder` (which ends in the separator) that the bound no longer
/// keeps, by the moments their names hold; only names KeptImportName gives are ever removed.
KeptImportsPruning PruneKeptImports(const std::string& folder, const KeptImportsBound& bound,
                                    std::int64_t nowUnixSeconds);
