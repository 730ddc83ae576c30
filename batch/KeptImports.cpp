// The names of the replaced import files a folder keeps, and the bound on how many. A name
// holds the moment the file was written, in UTC and to the second, with a sequence number for
// files of the same second, so that the folder's listing sorted by name is sorted by time and
// the bound needs no look at the files themselves.
#include "batch/KeptImports.h"

#include "batch/ImportLocation.h"
#include "codec/IsoTime.h"
#include "convert/StringRules.h"
#include "platform/Files.h"

#include <algorithm>
#include <cstdio>

namespace
{
constexpr std::string_view kPrefix = "QASTOR11.TMP.";
constexpr std::string_view kSuffix = ".previous";
/// "2027-01-03T183012Z"
constexpr std::size_t kStampBytes = 18;
constexpr std::int64_t kSecondsADay = 24 * 60 * 60;

/// Days since 1970-01-01 of a date of the proleptic Gregorian calendar.
std::int64_t DaysFromCivil(std::int64_t year, int month, int day)
{
    year -= month <= 2 ? 1 : 0;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yearOfEra = year - era * 400;
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

/// The value of `count` decimal digits at `text`; none when one is no digit.
std::optional<int> Digits(std::string_view text, std::size_t at, std::size_t count)
{
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i)
    {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}
} // namespace

std::string KeptImportName(std::int64_t unixSeconds, int sequence)
{
    const LocalTime utc = LocalTimeWithOffset(unixSeconds, 0);
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02dT%02d%02d%02dZ", utc.year, utc.month, utc.day, utc.hour,
                  utc.minute, utc.second);
    std::string name(kPrefix);
    name += stamp;
    if (sequence > 0)
    {
        char number[16];
        std::snprintf(number, sizeof number, "_%02d", sequence);
        name += number;
    }
    name += kSuffix;
    return name;
}

std::optional<KeptImportStamp> KeptImportStampOf(std::string_view name)
{
    if (name.size() < kPrefix.size() + kStampBytes + kSuffix.size() ||
        !EqualNoCase(name.substr(0, kPrefix.size()), kPrefix) ||
        !EqualNoCase(name.substr(name.size() - kSuffix.size()), kSuffix))
        return std::nullopt;
    const std::string_view stamp = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
    if (stamp[4] != '-' || stamp[7] != '-' || FoldAsciiCase(stamp[10]) != 't' || FoldAsciiCase(stamp[17]) != 'z')
        return std::nullopt;
    const std::optional<int> year = Digits(stamp, 0, 4);
    const std::optional<int> month = Digits(stamp, 5, 2);
    const std::optional<int> day = Digits(stamp, 8, 2);
    const std::optional<int> hour = Digits(stamp, 11, 2);
    const std::optional<int> minute = Digits(stamp, 13, 2);
    const std::optional<int> second = Digits(stamp, 15, 2);
    if (!year || !month || !day || !hour || !minute || !second || *month < 1 || *month > 12 || *day < 1 || *day > 31 ||
        *hour > 23 || *minute > 59 || *second > 60)
        return std::nullopt;
    KeptImportStamp found;
    found.unixSeconds = DaysFromCivil(*year, *month, *day) * kSecondsADay + *hour * 3600 + *minute * 60 + *second;
    if (stamp.size() == kStampBytes)
        return found;
    // "_01" and up: as many digits as KeptImportName writes, at least two.
    const std::string_view sequence = stamp.substr(kStampBytes);
    if (sequence.size() < 3 || sequence.size() > 7 || sequence[0] != '_')
        return std::nullopt;
    const std::optional<int> number = Digits(sequence, 1, sequence.size() - 1);
    if (!number || *number == 0)
        return std::nullopt;
    found.sequence = *number;
    return found;
}

bool IsKeptImportName(std::string_view name)
{
    return EqualNoCase(name, kBackupFileName) || KeptImportStampOf(name).has_value();
}

KeptImportsPruning PruneKeptImports(const std::string& folder, const KeptImportsBound& bound,
                                    std::int64_t nowUnixSeconds)
{
    KeptImportsPruning pruning;
    std::vector<std::string> names;
    if (NamesInFolder(folder, std::string(kPrefix), names))
        return pruning; // nothing is removed from a folder that cannot be listed
    std::vector<std::pair<KeptImportStamp, std::string>> kept;
    for (std::string& name : names)
    {
        if (const std::optional<KeptImportStamp> stamp = KeptImportStampOf(name))
            kept.emplace_back(*stamp, std::move(name));
    }
    std::sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    // QASTOR11.TMP.previous is the newest of the count and is never removed here.
    const std::size_t newest = bound.count > 1 ? static_cast<std::size_t>(bound.count - 1) : 0;
    const std::int64_t oldestKept = nowUnixSeconds - static_cast<std::int64_t>(bound.days) * kSecondsADay;
    for (std::size_t i = kept.size(); i-- > newest;)
    {
        const auto& [stamp, name] = kept[i];
        if (stamp.unixSeconds > oldestKept)
            continue;
        const std::string path = folder + name;
        if (FactsOfPath(path).kind != FileKind::Regular)
            continue;
        if (const std::error_code error = RemoveFile(path); error && !NothingAtPath(error))
        {
            pruning.problems.push_back(
                {BatchProblem::Kind::KeptNotRemoved, path, error, BatchProblem::Consequence::None});
            continue;
        }
        pruning.removed.push_back(name);
    }
    return pruning;
}
