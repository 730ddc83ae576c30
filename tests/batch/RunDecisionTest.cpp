// What a run decides once its findings are in, before anything in the report folder changes:
// the waiting import file replaced, added to or left as it is, and the reports that give no
// record, or are no reports at all, leaving it alone.
#include "batch/BatchRun.h"
#include "batch/BatchSummary.h"
#include "convert/ReportConverter.h"

#include "tests/support/FileBytes.h"
#include "tests/support/FolderNames.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
const std::string kReport = "PART NAME  : P1  DATE=1/2/03  TIME=1:02:03 PM\r\nDIM D1= A B C F1 X\r\nAX MEAS\r\n"
                            "X 1 2 3 4\r\n\r\n";
constexpr const char* kOld = "OLD RECORDS\r\n";

std::string RecordsOf(const std::string& report)
{
    std::string records;
    CReportConverter converter(ConvertOptions{"", NamingChoice::FeatureName});
    converter.ConvertBytes(report, records);
    return records;
}

class RunDecisionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WriteBytes(m_folder.File("a.rtf"), kReport);
        WriteBytes(m_folder.File("QASTOR11.TMP"), kOld);
    }
    BatchRequest Request(std::vector<std::string> names)
    {
        BatchRequest request;
        request.reportFolder = m_folder.Folder();
        for (const std::string& name : names)
            request.reportPaths.push_back(m_folder.File(name));
        return request;
    }
    std::string Import() { return ReadBytes(m_folder.File("QASTOR11.TMP")); }

    CScratchFolder m_folder;
};

// The decision's answers, each with what it leaves: Replace keeps the waiting file as the
// backup, Append puts the new records after the waiting ones, Cancel changes nothing. The
// decision sees the findings, the waiting file among them, before the folder changes.
TEST_F(RunDecisionTest, TheAnswerSaysWhatBecomesOfTheWaitingFile)
{
    struct Case
    {
        RunDecision answer;
        std::string import;
        bool backup;
    };
    const Case cases[] = {
        {RunDecision::Replace, RecordsOf(kReport), true},
        {RunDecision::Append, kOld + RecordsOf(kReport), true},
        {RunDecision::Cancel, kOld, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.answer));
        WriteBytes(m_folder.File("QASTOR11.TMP"), kOld);
        std::filesystem::remove(m_folder.File("QASTOR11.TMP.previous"));
        BatchRequest request = Request({"a.rtf"});
        request.allowRepeat = true;
        int asked = 0;
        request.decide = [&](const BatchResult& findings) {
            ++asked;
            EXPECT_TRUE(findings.waiting.present);
            EXPECT_EQ(findings.waiting.bytes, std::string(kOld).size());
            EXPECT_EQ(ReadBytes(m_folder.File("QASTOR11.TMP")), kOld) << "the folder changed before the decision";
            return c.answer;
        };
        const BatchResult result = ProcessReports(request);
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(Import(), c.import);
        EXPECT_EQ(ReadBytesIfAny(m_folder.File("QASTOR11.TMP.previous")),
                  c.backup ? std::optional<std::string>(kOld) : std::nullopt);
        EXPECT_EQ(result.cancelled, c.answer == RunDecision::Cancel);
        EXPECT_EQ(result.importWritten, c.answer != RunDecision::Cancel);
        if (result.importWritten)
        {
            EXPECT_EQ(result.importBytes, c.import.size());
        }
        const std::string outcome = ComposeSummary(result).outcome->Words();
        if (c.answer == RunDecision::Append)
        {
            EXPECT_NE(outcome.find("converted and added to"), std::string::npos) << outcome;
        }
        if (c.answer == RunDecision::Cancel)
        {
            EXPECT_EQ(outcome, kNotPlacedText);
        }
    }
}

// The second run into a folder learns from the run log who placed the waiting file.
TEST_F(RunDecisionTest, TheWaitingFileIsKnownFromTheRunLog)
{
    std::filesystem::remove(m_folder.File("QASTOR11.TMP"));
    ASSERT_TRUE(ProcessReports(Request({"a.rtf"})).importWritten);
    BatchRequest again = Request({"a.rtf"});
    WaitingImport seen;
    again.decide = [&](const BatchResult& findings) {
        seen = findings.waiting;
        return RunDecision::Cancel;
    };
    const BatchResult result = ProcessReports(again);
    EXPECT_TRUE(seen.present);
    EXPECT_TRUE(seen.logged);
    EXPECT_EQ(seen.loggedReports, 1u);
    EXPECT_EQ(seen.records, 1);
    EXPECT_FALSE(seen.loggedTime.empty());
    // The same report again is a finding of its own.
    EXPECT_NE(ComposeSummary(result).Text().find("has the same content as"), std::string::npos);
    EXPECT_EQ(Import(), RecordsOf(kReport));
}

// A clean run into a folder without a waiting file goes straight through; --strict and
// --append decide when no one is asked.
TEST_F(RunDecisionTest, NoQuestionWithoutFindingsAndTheRequestDecidesOtherwise)
{
    std::filesystem::remove(m_folder.File("QASTOR11.TMP"));
    CScratchFolder database;
    WriteBytes(database.File("DB.DBD"), "");
    BatchRequest request = Request({"a.rtf"});
    request.databaseFolder = database.Path();
    bool asked = false;
    request.decide = [&](const BatchResult&) {
        asked = true;
        return RunDecision::Cancel;
    };
    EXPECT_TRUE(ProcessReports(request).importWritten);
    EXPECT_FALSE(asked);

    BatchRequest strict = Request({"a.rtf"}); // without a database folder: a warning
    strict.strict = true;
    strict.allowRepeat = true;
    const std::string before = Import();
    const BatchResult refused = ProcessReports(strict);
    EXPECT_TRUE(refused.cancelled);
    EXPECT_EQ(Import(), before);

    BatchRequest append = Request({"a.rtf"});
    append.append = true;
    append.allowRepeat = true;
    EXPECT_TRUE(ProcessReports(append).importWritten);
    EXPECT_EQ(Import(), before + RecordsOf(kReport));
}

// Files that are no reports, and reports whose reading ended before their first record, give
// no record: the waiting file stays, and what happened is named, never "no measurement data"
// for a report that was not read whole.
TEST_F(RunDecisionTest, NoRecordLeavesTheWaitingFileAndSaysWhy)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        std::string said;
    };
    const Case cases[] = {
        {"empty", "", "not a report: it is empty"},
        {"plain text", "Dear colleague,\r\nthe measurements follow.\r\n",
         "not a report: it is neither RTF nor does it hold a part header or a dimension block"},
        {"0x1A first", "{\\rtf1 \x1A" + kReport, "a byte 0x1A ends the report here; the bytes after it were not read"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        WriteBytes(m_folder.File("x.rtf"), c.bytes);
        const BatchResult result = ProcessReports(Request({"x.rtf"}));
        EXPECT_FALSE(result.importWritten);
        EXPECT_EQ(Import(), kOld);
        const std::string text = ComposeSummary(result).Text();
        EXPECT_NE(text.find(c.said), std::string::npos) << text;
        EXPECT_EQ(text.find("no measurement data"), std::string::npos) << text;
        EXPECT_EQ(FolderNames(m_folder.Path()), (std::vector<std::string>{"QASTOR11.TMP", "a.rtf", "x.rtf"}));
    }
}
} // namespace
