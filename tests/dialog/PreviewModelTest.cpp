// The dialogs' preview: which reports it shows, one after another in one table, and the texts
// around the table.
#include "dialog/PreviewModel.h"
#include "dialog/ConverterState.h"
#include "dialog/ReportListMenu.h"
#include "platform/PathSeparator.h"

#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

namespace
{
const std::string kExamples = RTF_EXAMPLES_DIR;
}

TEST(PreviewModelTest, TheSelectedReportsInListOrder)
{
    CConverterState state;
    state.m_listReports = {"a.rtf", "b.rtf", "c.rtf"};
    // Positions are taken in list order, not click order: {2, 0, 2, 7} gives entries 0 and 2, with
    // the repeated 2 used once and 7 dropped as past the end of three.
    EXPECT_EQ(ReportsToPreview(state, {2, 0, 2, 7}), (std::vector<std::string>{"a.rtf", "c.rtf"}));
    // An empty selection stands for the whole list here, although the menu entry checked next is
    // disabled without one.
    EXPECT_EQ(ReportsToPreview(state, {}), state.m_listReports);
    EXPECT_FALSE(IsReportListCommandEnabled(ReportListCommand::Preview, 3, 0));
    EXPECT_TRUE(IsReportListCommandEnabled(ReportListCommand::Preview, 3, 2));
    EXPECT_EQ(kReportListMenu.front().command, ReportListCommand::Preview);
    EXPECT_EQ(kReportListMenu.front().text, "&Preview records...");
}

TEST(PreviewModelTest, SeveralReportsOneAfterAnotherInOneTable)
{
    const CPreviewModel model({kExamples + "/BRACKET-7.rtf", kExamples + "/HSG-220.rtf"}, "", NamingChoice::Dimension);
    EXPECT_EQ(model.Title(), "Preview of 2 reports");
    // Rows are numbered across both reports, so row 0 belongs to the first and row 11, the last,
    // to the second.
    ASSERT_EQ(model.RowCount(), 12u);
    EXPECT_EQ(model.Cell(0, 0), "BRACKET-7.rtf");
    EXPECT_EQ(model.Cell(11, 0), "HSG-220.rtf");
    EXPECT_EQ(model.Mark(3), PreviewMark::Warning); // DF n/a
    EXPECT_EQ(model.Mark(0), PreviewMark::None);
    EXPECT_TRUE(model.IsNumberColumn(1));
    EXPECT_FALSE(model.IsNumberColumn(model.ColumnCount() - 1));
    // The records counted in the note are the table's 12 rows, and the fields are described by
    // position because no other fill was asked for.
    EXPECT_EQ(model.Note(), "Under the heading NOMINAL +TOL -TOL MEAS DEV, by position: field 1 holds +TOL, fields 2 "
                            "and 3 hold -TOL, field 4 holds NOMINAL (a heading with MEAS first puts the measured "
                            "value there); MEAS and DEV are in no field (TP rows: four zeros)\n"
                            "12 records; 5 warnings, the rows they concern marked; nothing is written.");
    // The copied text opens with a heading line even when a single row is asked for; "report",
    // "line" and their two tabs make up the 12 characters compared.
    const std::string copy = model.CopyText({3});
    EXPECT_EQ(copy.substr(0, copy.find("\r\n")).substr(0, 12), "report\tline\t");
    EXPECT_NE(copy.find("\r\nBRACKET-7.rtf\t15\t"), std::string::npos) << copy;
    EXPECT_EQ(model.SuggestedCsvName(), "BRACKET-7.csv");
    // "Save as CSV..." opens in the report folder, here that of the first report.
    EXPECT_EQ(model.SuggestedCsvPath(), kExamples + "/BRACKET-7.csv");

    // From the dialog's state: its report folder, and the reading choices a run would take.
    CConverterState state;
    state.m_listReports = {kExamples + "/HSG-220.rtf"};
    // This folder differs from the one the report lies in, which shows that the suggested path
    // takes its folder from the state and just the file name from the report.
    state.m_strEditPath = "/reports/";
    state.m_bFillByName = 1;
    BatchRequest request = state.MakeRequest();
    const CPreviewModel byName(request);
    EXPECT_EQ(byName.SuggestedCsvPath(), JoinedPath("/reports/", "HSG-220.csv"));
    EXPECT_EQ(byName.Result().checks.reading.choices.fill, FillChoice::ByName);
    // Searching backwards from position 0 can match at the very start and nowhere else, so this
    // checks how the note begins and leaves the rest open.
    EXPECT_EQ(byName.Note().rfind("Under the heading NOMINAL +TOL -TOL MEAS DEV, by name: ", 0), 0u) << byName.Note();
}

TEST(PreviewModelTest, AReportThatCannotBeReadIsNamedAndTheCsvThatCannotBeWrittenTold)
{
    const CScratchFolder scratch;
    // An unreadable report does not make construction fail: the model has no rows and its note
    // carries the file name.
    const CPreviewModel model({scratch.File("missing.rtf")}, "", NamingChoice::FeatureName);
    EXPECT_EQ(model.RowCount(), 0u);
    EXPECT_NE(model.Note().find("missing.rtf"), std::string::npos) << model.Note();
    // The parent folders do not exist, so writing fails; SaveCsv reports that through the message
    // it returns, and an empty optional means success.
    const std::optional<DialogMessage> message = model.SaveCsv(scratch.File("no/such/folder.csv"));
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(message->icon, MessageIcon::Warning);
    EXPECT_NE(message->text.find("could not be written"), std::string::npos);
    // A model without rows can still be saved, so the failure above came from the path and not
    // from the empty table.
    EXPECT_FALSE(model.SaveCsv(scratch.File("written.csv")).has_value());
}
