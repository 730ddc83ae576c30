// The station file is read line by line: whitespace around names and values is dropped, the
// names compared in ASCII case only, so that the file reads alike on every system. Each line
// the program does not take becomes a doubt that names it, so a typo in the file ("Fil =
// by-name") is seen instead of silently giving the user's own settings.
#include "batch/StationFile.h"

#include "batch/BatchProblem.h"
#include "platform/PathSeparator.h"
#include "platform/ReportFile.h"

#include <algorithm>
#include <array>
#include <utility>

namespace
{
// Counted in bytes; a longer line is quoted as its first 60 bytes and "...", 63 in all.
constexpr std::size_t kQuotedLimit = 60;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kBlanks = " \t";

// Returns a view into the caller's bytes, so it lives only as long as they do. For "  Fill " the
// first kept index is 2 and the last 5, giving 5 - 2 + 1 = 4 characters; a text of blanks alone
// comes back empty, before the subtraction could work with npos.
std::string_view Trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// The sizes are compared first, since std::equal is given no end for b and would read past a
// shorter one. Bytes outside A to Z must match exactly, whatever the locale.
bool SameName(std::string_view a, std::string_view b)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

std::string Shortened(std::string_view text)
{
    if (text.size() <= kQuotedLimit)
        return std::string(text);
    return std::string(text.substr(0, kQuotedLimit)) + "...";
}

// An empty value matches neither list, so "DecimalComma =" ends as a doubt and not as a no.
std::optional<bool> YesOrNo(std::string_view value)
{
    for (const std::string_view yes : {"yes", "true", "on", "1"})
    {
        if (SameName(value, yes))
            return true;
    }
    for (const std::string_view no : {"no", "false", "off", "0"})
    {
        if (SameName(value, no))
            return false;
    }
    return std::nullopt;
}

/// Takes `key = value` of the [Reading] section; the reason it was not taken otherwise.
std::optional<std::string> TakeChoice(std::string_view key, std::string_view value, ReadingOverrides& choices)
{
    // A value that is not understood returns before anything is assigned, so a choice taken from
    // an earlier line stays in force.
    if (SameName(key, "Fill"))
    {
        if (SameName(value, "by-name"))
            choices.fill = FillChoice::ByName;
        else if (SameName(value, "by-position"))
            choices.fill = FillChoice::ByPosition;
        else
            return "gives Fill neither by-position nor by-name; passed over";
        return std::nullopt;
    }
    // Each name is paired with a pointer to its field, so one loop body serves both yes/no
    // choices; another choice of this sort needs a pair here and its name in the message at the
    // end.
    for (const auto& [name, choice] :
         {std::pair{"DecimalComma", &choices.decimalComma}, std::pair{"DecodeNames", &choices.decodeNames}})
    {
        if (!SameName(key, name))
            continue;
        const std::optional<bool> chosen = YesOrNo(value);
        if (!chosen)
            return "gives " + std::string(name) + " neither yes nor no; passed over";
        *choice = *chosen;
        return std::nullopt;
    }
    return "is no reading choice (Fill, DecimalComma, DecodeNames); passed over";
}
} // namespace

StationFileContent ParseStationFile(std::string_view bytes)
{
    StationFileContent content;
    // Left in place, the mark would stand before the first line's "[" and the heading would not be
    // recognised. An input shorter than the mark is harmless: substr gives what there is, and the
    // comparison fails.
    if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        bytes.remove_prefix(kByteOrderMark.size());
    enum class Section
    {
        None,
        Reading,
        Other,
    } section = Section::None;
    std::int64_t number = 0;
    while (!bytes.empty())
    {
        // Without a final line feed, find gives npos and the line runs to the end of the input.
        // For "a\nb" the first pass takes "a" and removes 2 bytes; the second takes "b" and
        // removes min(2, 1) = 1, which empties the view and ends the loop.
        const std::size_t end = std::min(bytes.find('\n'), bytes.size());
        std::string_view line = bytes.substr(0, end);
        bytes.remove_prefix(std::min(end + 1, bytes.size()));
        // Counted before any line is skipped, so blank lines and comments count too and a doubt's
        // number is the line's place in the file.
        ++number;
        // Must come before the trimming, because kBlanks holds no carriage return: blanks in front
        // of one would otherwise stay.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        line = Trimmed(line);
        if (line.empty() || line.front() == ';' || line.front() == '#')
            continue;
        const auto doubt = [&](std::string reason) {
            content.doubts.push_back({number, Shortened(line), std::move(reason)});
        };
        if (line.front() == '[')
        {
            // A lone "[" is caught here as well, as its last character is not "]". The heading
            // branch below therefore has at least two characters, and size() - 2 cannot wrap
            // around.
            if (line.back() != ']')
            {
                doubt("is no section heading, so the lines after it are passed over");
                // Without this the lines after a broken heading would count towards the section
                // before it, and could set choices meant for another.
                section = Section::Other;
            }
            else if (SameName(Trimmed(line.substr(1, line.size() - 2)), kStationSection))
                section = Section::Reading;
            else
            {
                doubt("is a section the program does not read, so its lines are passed over");
                section = Section::Other;
            }
            continue;
        }
        if (section == Section::Other)
            continue; // named once, at its heading
        // The first "=" divides the line; later ones belong to the value.
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos)
        {
            doubt("is no 'name = value' line; passed over");
            continue;
        }
        if (section == Section::None)
        {
            doubt("stands before the [Reading] section; passed over");
            continue;
        }
        if (std::optional<std::string> reason =
                TakeChoice(Trimmed(line.substr(0, equals)), Trimmed(line.substr(equals + 1)), content.choices))
            doubt(std::move(*reason));
    }
    return content;
}

StationFile ReadStationFile(const std::string& reportFolder)
{
    StationFile file;
    file.path = JoinedPath(reportFolder, kStationFileName);
    const FileFacts facts = FactsOfPath(file.path);
    // An absent file is the ordinary case: present stays false and no doubt is recorded, so no
    // warning arises.
    if (facts.error && NothingAtPath(facts.error))
        return file;
    // Set before the remaining checks, so that a file that cannot be read still counts as present
    // and its path is passed on by ReadingOfFolder.
    file.present = true;
    const auto notRead = [&](std::string reason) {
        file.content.doubts.push_back({0, {}, std::move(reason)});
        return file;
    };
    if (facts.error)
        return notRead("could not be looked at: " + SystemReasonText(facts.error));
    // A link is followed: one station file may serve several folders. What it leads to must be
    // a regular file, which the opening tells.
    if (facts.kind == FileKind::Folder)
        return notRead("is no regular file, so it is not read");
    CReportFile source(nullptr);
    const CReportFile::Opening opening = source.Open(file.path);
    if (opening.opened != CReportFile::Opened::Regular)
        return notRead(opening.opened == CReportFile::Opened::Failed
                           ? "could not be read: " + SystemReasonText(opening.error)
                           : std::string("is no regular file, so it is not read"));
    // Checked before the buffer is allocated, so the file's size cannot demand more than
    // kStationFileMaxBytes of memory.
    if (source.Size() > kStationFileMaxBytes)
        return notRead("holds " + std::to_string(source.Size()) + " bytes, more than the " +
                       std::to_string(kStationFileMaxBytes) + " a station file may; it is not read");
    std::string bytes(static_cast<std::size_t>(source.Size()), '\0');
    std::size_t filled = 0;
    // A read may deliver fewer bytes than asked for, so each one continues where the last ended. A
    // count of zero ends the loop early, as when the file has shrunk since its size was taken.
    while (filled < bytes.size())
    {
        const SourceRead read = source.Read(bytes.data() + filled, bytes.size() - filled);
        if (read.error)
            return notRead("could not be read: " + SystemReasonText(read.error));
        if (read.count == 0)
            break;
        filled += read.count;
    }
    // Drops the zero bytes that no read filled, which would otherwise be parsed as part of the
    // last line.
    bytes.resize(filled);
    file.content = ParseStationFile(bytes);
    return file;
}

std::optional<BatchWarning> StationFileWarning(const StationFile& file)
{
    const std::vector<StationDoubt>& doubts = file.content.doubts;
    if (doubts.empty())
        return std::nullopt;
    BatchWarning warning;
    warning.kind = BatchWarning::Kind::StationFile;
    warning.path = file.path;
    // Counts all doubts, while the examples below stop at kExampleLimit; the count can thus exceed
    // the number of examples.
    warning.count = static_cast<std::int64_t>(doubts.size());
    for (std::size_t i = 0; i < doubts.size() && i < BatchWarning::kExampleLimit; ++i)
    {
        WarningExample& example = warning.examples.emplace_back();
        example.line = doubts[i].line;
        example.subject = doubts[i].text;
        example.which = doubts[i].reason;
    }
    return warning;
}

ReadingInForce ReadingOfFolder(const BatchRequest& request, const std::string& reportFolder,
                               std::optional<BatchWarning>& warning)
{
    const StationFile station = ReadStationFile(reportFolder);
    ReadingInForce reading =
        ResolveReading(request.reading, request.readingFrom, station.content.choices, request.readingGiven);
    if (station.present)
        reading.stationFile = station.path;
    // Assigned on every call, so a folder without doubts also clears what the caller's variable
    // held before.
    warning = StationFileWarning(station);
    return reading;
}
