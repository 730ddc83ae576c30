// Drives the real history window's wiring on Qt: what each run replaced in its own column, and
// "Put back..." with its question (Enter declines) and its message, the history read anew
// after it. What a put-back does to the folder is tested once in tests/dialog.
#include "ui/qt/HistoryDialog.h"

#include "batch/BatchRun.h"
#include "tests/ui/qt/UiTestSupport.h"
#include "ui/qt/TextConversion.h"

#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <filesystem>
#include <fstream>

namespace
{
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Two runs of a report into a folder that held an import file, which it now keeps under a
/// name of its time; gives that name.
std::string TwoRunsInto(const QTemporaryDir& folder)
{
    const std::string path = PathFromQt(folder.path()) + "/";
    std::ofstream(path + "QASTOR11.TMP", std::ios::binary) << "FROM BEFORE";
    std::filesystem::copy_file(std::string(RTF_EXAMPLES_DIR) + "/HSG-220.rtf", path + "HSG-220.rtf");
    BatchRequest request;
    request.reportPaths = {path + "HSG-220.rtf"};
    request.reportFolder = path;
    request.allowRepeat = true;
    for (int run = 0; run < 2; ++run)
        ProcessReports(request);
    for (const auto& entry : std::filesystem::directory_iterator(path))
        if (entry.path().filename().string().rfind("QASTOR11.TMP.2", 0) == 0)
            return entry.path().filename().string();
    return {};
}
} // namespace

class TestHistoryDialog : public QObject
{
    Q_OBJECT

private slots:
    void putBackAsksThenPutsTheFileBack()
    {
        QTemporaryDir folder;
        const std::string kept = TwoRunsInto(folder);
        QVERIFY(!kept.empty());
        const std::string path = PathFromQt(folder.path()) + "/";
        const std::string import = path + "QASTOR11.TMP";
        const std::string converted = ReadAll(import);

        // The default question: Enter takes Cancel, and nothing changes.
        {
            CHistoryDialog history(path);
            history.show();
            QCOMPARE(history.m_tableRuns->rowCount(), 2);
            QCOMPARE(history.m_tableRuns->item(1, 6)->text(),
                     Q("an import file from before the history, kept as ") + PathToQt(kept));
            QVERIFY(history.m_tableRuns->item(0, 6)->text().endsWith(Q(", kept as QASTOR11.TMP.previous")));
            history.m_tableRuns->setCurrentCell(1, 0);
            QVERIFY(history.m_buttonPutBack->isEnabled());
            QString asked;
            CModalWatcher watcher(IsA<QMessageBox>(), [&](QWidget* widget) {
                auto* box = static_cast<QMessageBox*>(widget);
                asked = box->text();
                QTest::keyClick(box, Qt::Key_Return);
            });
            QTest::mouseClick(history.m_buttonPutBack, Qt::LeftButton);
            QTRY_COMPARE(watcher.Handled(), 1);
            QCOMPARE(asked, Q("Put back ") + PathToQt(kept) +
                                Q("?\nQASTOR11.TMP will hold the import file from before the history again; the "
                                  "file it holds now is kept as QASTOR11.TMP.previous."));
            QCOMPARE(history.m_tableRuns->rowCount(), 2);
            QVERIFY(history.m_buttonClose->isEnabled());
        }
        QCOMPARE(ReadAll(import), converted);

        // Confirmed: the file is back, the window shows the put-back's run and its message.
        std::vector<DialogMessage> told;
        CHistoryDialog history(
            path, nullptr, DefaultRestoreRunner(), [](QWidget*, const DialogQuestion&) { return true; },
            [&](QWidget*, const DialogMessage& message) { told.push_back(message); });
        history.show();
        history.m_tableRuns->setCurrentCell(1, 0);
        QTest::mouseClick(history.m_buttonPutBack, Qt::LeftButton);
        QTRY_COMPARE(told.size(), std::size_t{1});
        QCOMPARE(ReadAll(import), std::string("FROM BEFORE"));
        QCOMPARE(ReadAll(path + "QASTOR11.TMP.previous"), converted);
        QCOMPARE(told[0].icon, MessageIcon::Information);
        QCOMPARE(history.m_tableRuns->rowCount(), 3);
        QCOMPARE(history.m_tableRuns->currentRow(), 0);
        QCOMPARE(history.m_tableRuns->item(0, 5)->text(), Q("restored: put back ") + PathToQt(kept));
        QVERIFY(history.m_buttonClose->isEnabled());
    }
};

QTEST_MAIN(TestHistoryDialog)
#include "HistoryDialogTest.moc"
