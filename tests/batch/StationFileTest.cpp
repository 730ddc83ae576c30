// The station file: what its lines give and which are named as doubts, how it is found in the
// report folder, and how its choices stand between the user's settings and the command line.
#include "batch/StationFile.h"

#include "batch/BatchSummary.h"
#include "platform/PathSeparator.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
// Drives the station file code at rising depth, comparing what comes back with tables written out
// by hand. The first test hands text straight to ParseStationFile; the next two write real files
// and go through ReadingOfFolder and ReadStationFile; the last runs ProcessReports and then looks
// at the import file, the run log and the composed summary. Tests share no state: whatever touches
// the disk makes its own scratch folder, so cases may be added or reordered freely. A table row
// carries its name into failure messages through SCOPED_TRACE.
struct ParseCase
{
    const char* name;
    std::string text;
    // An unset member means the text said nothing about that choice, which is different from
    // false. "DecodeNames = no" must give false, while a missing or doubted line must leave
    // nullopt, or the layer below would be overridden by accident.
    ReadingOverrides choices;
    std::vector<std::int64_t> doubtLines; ///< the lines named as doubts, in order
};

// Doubted lines do not stop the parse: the case with [Other] still takes DecimalComma from the
// later [Reading] section.
TEST(StationFile, ItsLinesGiveChoicesOrDoubts)
{
    const ParseCase cases[] = {
        {"empty", "", {}, {}},
        {"every choice",
         "[Reading]\nFill = by-name\nDecimalComma = yes\nDecodeNames = no\n",
         {FillChoice::ByName, true, false},
         {}},
        {"names and values in any case, blanks and CR LF, a byte order mark",
         "\xEF\xBB\xBF  [ reading ]\r\n\tfill=BY-POSITION \r\ndecimalcomma = On\r\n",
         {FillChoice::ByPosition, true, std::nullopt},
         {}},
        {"the later line of a key wins",
         "[Reading]\nDecimalComma = 1\nDecimalComma = false\n",
         {std::nullopt, false, std::nullopt},
         {}},
        {"comments and blank lines",
         "; station 4\n# CMM-2\n\n[Reading]\n; Fill = by-name\nDecodeNames = true\n",
         {std::nullopt, std::nullopt, true},
         {}},
        // A typo must be seen, not silently give the user's own settings.
        {"unknown key and bad values", "[Reading]\nFil = by-name\nFill = name\nDecimalComma = maybe\n", {}, {2, 3, 4}},
        {"a line without '='", "[Reading]\nFill by-name\n", {}, {2}},
        {"choices before the section", "Fill = by-name\n[Reading]\n", {}, {1}},
        {"another section is named once and its lines passed over",
         "[Other]\nFill = by-name\nx = 1\n[Reading]\nDecimalComma = yes\n",
         {std::nullopt, true, std::nullopt},
         {1}},
        {"a broken section heading passes its lines over", "[Reading\nFill = by-name\n", {}, {1}},
        {"no line end at the end", "[Reading]\nFill = by-name", {FillChoice::ByName, std::nullopt, std::nullopt}, {}},
        {"NUL and control bytes are only text",
         std::string("[Reading]\nFill = by-name\0x\n\x1b[2J=1\n", 32),
         {},
         {2, 3}},
    };
    for (const ParseCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const StationFileContent content = ParseStationFile(c.text);
        EXPECT_EQ(content.choices, c.choices);
        // The lines are gathered into a plain vector so that one comparison covers their number,
        // order and values. The wording of the reasons is left to the tests below.
        std::vector<std::int64_t> lines;
        for (const StationDoubt& doubt : content.doubts)
            lines.push_back(doubt.line);
        EXPECT_EQ(lines, c.doubtLines);
    }
}

// The warning quotes the line with its control bytes escaped, so that a station file cannot
// forge a line of the output, and counts what it does not name.
TEST(StationFile, TheWarningNamesTheLinesNotTaken)
{
    CScratchFolder folder;
    WriteBytes(folder.File(kStationFileName),
               "[Reading]\nColour = red\nFill = \x1b[2Jname\nDecodeNames = 2\n[Printer]\nx = y\n");
    std::optional<BatchWarning> warning;
    // A default request gives no command-line choices, and the call fills the warning through its
    // last argument.
    BatchRequest request;
    const ReadingInForce reading = ReadingOfFolder(request, folder.Folder(), warning);
    EXPECT_EQ(reading.stationFile, folder.File(kStationFileName));
    // Must be an ASSERT: the warning is dereferenced below, and doing that to an empty optional is
    // undefined.
    ASSERT_TRUE(warning);
    const std::string shown = "station file '" + folder.File(kStationFileName) + "'";
    EXPECT_EQ(BatchWarningLines(*warning),
              (std::vector<std::string>{
                  shown + " line 2: 'Colour = red' is no reading choice (Fill, DecimalComma, DecodeNames); passed over",
                  shown + " line 3: 'Fill = \\x1B[2Jname' gives Fill neither by-position nor by-name; passed over",
                  shown + " line 4: 'DecodeNames = 2' gives DecodeNames neither yes nor no; passed over",
                  "and 1 more line passed over in '" + folder.File(kStationFileName) + "'"}));
}

TEST(StationFile, WhatStandsAtItsName)
{
    struct Case
    {
        const char* name;
        std::function<void(const std::string& path)> make;
        // Tells that something stands at the name, not that it could be used: a folder and an
        // oversized file are both present and both doubted.
        bool present;
        std::string doubt; ///< the reason of the one doubt of the file as a whole; empty for none
    };
    // The size limit is inclusive. The oversized file is the 10 bytes of "[Reading]\n" plus 65536
    // semicolons, which makes the 65546 in the expected reason; the last case holds exactly 65536
    // bytes and raises no doubt.
    const Case cases[] = {
        {"nothing", [](const std::string&) {}, false, ""},
        {"a folder", [](const std::string& path) { std::filesystem::create_directory(path); }, true,
         "is no regular file, so it is not read"},
        {"a file larger than a station file may be",
         [](const std::string& path) { WriteBytes(path, "[Reading]\n" + std::string(kStationFileMaxBytes, ';')); },
         true, "holds 65546 bytes, more than the 65536 a station file may; it is not read"},
        {"a file just small enough",
         [](const std::string& path) {
             // The closing semicolon starts a comment line, so the padding added next lengthens
             // that comment and cannot become a doubted line. These 26 bytes leave 65510 to fill.
             std::string text = "[Reading]\nFill = by-name\n;";
             WriteBytes(path, text + std::string(kStationFileMaxBytes - text.size(), ';'));
         },
         true, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CScratchFolder folder;
        c.make(folder.File(kStationFileName));
        const StationFile file = ReadStationFile(folder.Folder());
        EXPECT_EQ(file.present, c.present);
        // Stops the test on a wrong count, because the first doubt is indexed below.
        ASSERT_EQ(file.content.doubts.size(), c.doubt.empty() ? 0u : 1u);
        if (!c.doubt.empty())
        {
            EXPECT_EQ(file.content.doubts[0].reason, c.doubt);
            EXPECT_FALSE(file.content.choices.fill);
        }
    }
}

// The command line overrides the station file, the station file the user's settings; each
// choice on its own. The run converts with what is in force, and says so in its summary and
// its run log.
TEST(StationFile, StandsBetweenTheSettingsAndTheCommandLine)
{
    // NOMINAL first, decimal commas and an escape in the feature name: every choice shows.
    const std::string report = "\\cf1 PART NAME  : P1  DATE=1/2/03  TIME=1:02:03 PM\\par\r\n"
                               "\\cf1 DIM D1= A B C GEH\\'c4USE x\\par\r\n"
                               "\\cf2 AX NOMINAL +TOL -TOL MEAS DEV\\par\r\n"
                               "\\cf2 X 1,5 0,05 -0,05 1,5125 0,0125\\par\r\n"
                               "\\par\r\n";
    struct Case
    {
        const char* name;
        // Settings and the outcome are full sets of choices, whereas the command line is a set of
        // overrides whose unset members let the layer below show through.
        ReadingChoices settings;
        const char* station; ///< nullptr: no station file
        ReadingOverrides commandLine;
        ReadingChoices inForce;
        const char* words; ///< the run log's reading; empty: none written
    };
    const ReadingChoices off{};
    const ReadingChoices all{FillChoice::ByName, true, true};
    // Each choice is settled separately and its words name the layer that decided it. In the case
    // of the command line over the station file, Fill is given by both and becomes by-position
    // (command line), DecimalComma is unset on the command line and stays yes (station file), and
    // DecodeNames is true (command line). A doubted value decides nothing: after "Fill = sideways"
    // the source is still the settings.
    const Case cases[] = {
        {"settings alone",
         all,
         nullptr,
         {},
         all,
         "fill by-name (settings), decimal comma (settings), names decoded (settings)"},
        {"nothing chosen anywhere", off, nullptr, {}, off, ""},
        {"the station file over the settings",
         off,
         "[Reading]\nFill = by-name\nDecimalComma = yes\n",
         {},
         {FillChoice::ByName, true, false},
         "fill by-name (station file), decimal comma (station file), names as printed (settings)"},
        {"the station file turns off what the settings turn on",
         all,
         "[Reading]\nDecodeNames = no\n",
         {},
         {FillChoice::ByName, true, false},
         "fill by-name (settings), decimal comma (settings), names as printed (station file)"},
        {"the command line over the station file",
         off,
         "[Reading]\nFill = by-name\nDecimalComma = yes\n",
         {FillChoice::ByPosition, std::nullopt, true},
         {FillChoice::ByPosition, true, true},
         "fill by-position (command line), decimal comma (station file), names decoded (command line)"},
        {"the command line turns off what the station file turns on",
         all,
         "[Reading]\nDecimalComma = yes\nDecodeNames = yes\n",
         {std::nullopt, false, false},
         {FillChoice::ByName, false, false},
         "fill by-name (settings), decimal comma off (command line), names as printed (command line)"},
        {"a station file with nothing it takes",
         all,
         "[Reading]\nFill = sideways\n",
         {},
         all,
         "fill by-name (settings), decimal comma (settings), names decoded (settings)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CScratchFolder folder;
        WriteBytes(folder.File("r.rtf"), report);
        if (c.station != nullptr)
            WriteBytes(folder.File(kStationFileName), c.station);
        BatchRequest request;
        request.reportPaths = {folder.File("r.rtf")};
        request.reportFolder = folder.Folder();
        request.reading = c.settings;
        // This source is what the words show in brackets for a choice that neither the station
        // file nor the command line decides.
        request.readingFrom = ChoiceSource::Settings;
        request.readingGiven = c.commandLine;
        const BatchResult result = ProcessReports(request);
        ASSERT_TRUE(result.importWritten);
        EXPECT_EQ(result.reading.choices, c.inForce);

        // The same records as a run given those choices with no station file.
        CScratchFolder plain;
        // A second folder keeps the two runs apart: the comparison run finds no station file and
        // does not write over the first run's import file.
        WriteBytes(plain.File("r.rtf"), report);
        BatchRequest direct;
        direct.reportPaths = {plain.File("r.rtf")};
        direct.reportFolder = plain.Folder();
        // The expected outcome goes in as plain settings, so equal import files show that the
        // choices were really used in the conversion and not merely reported.
        direct.reading = c.inForce;
        ASSERT_TRUE(ProcessReports(direct).importWritten);
        EXPECT_EQ(ReadBytes(result.importPath), ReadBytes(plain.File("QASTOR11.TMP")));

        const std::string log = ReadBytes(folder.File("RTF2Qastor11-runs.jsonl"));
        const std::string member = std::string("\"reading\":\"") + c.words + "\"";
        // The two sides are compared as booleans: the member must be found when words are expected
        // and not found when they are empty. The whole log is printed on failure.
        EXPECT_EQ(log.find(member) != std::string::npos, *c.words != '\0') << log;

        const BatchSummary summary = ComposeSummary(result);
        // Notes of this kind are joined without a separator, so a second one would spoil the match
        // below.
        std::string notes;
        for (const SummaryItem& note : summary.notes)
        {
            if (note.kind == SummaryItem::Kind::Reading)
                notes += note.Words();
        }
        // The station file is named whenever it exists and there is a note, even if none of its
        // lines was taken.
        if (*c.words == '\0')
            EXPECT_EQ(notes, "");
        else
            EXPECT_EQ(notes, "the reports were read with " + std::string(c.words) +
                                 (c.station != nullptr ? "; the station file is '" + folder.File(kStationFileName) + "'"
                                                       : std::string()));
    }
}
} // namespace
