// Makes the README screenshot of the real main dialog: run under an X server (Xvfb) as
//   xvfb-run -a -s "-screen 0 1024x768x24" build/dev/tools/ui_screenshot --screenshot-only docs/screenshot.png
// The dialog shows sample folders and reports; nothing is read from or written to the
// settings, and no run takes place. With --running-only it grabs the dialog during a long run
// (docs/screenshot-running.png); with --message-only the message box of a sample run with
// problems under a long folder, to look at how such a message reads; with --warnings-only the
// message box of a sample run whose records the checks doubt (docs/screenshot-warnings.png);
// with --preview-only OUTPUT.png REPORT... the preview of those reports' records
// (docs/screenshot-preview.png).
#include "ui/qt/ConverterDlg.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace
{
bool Grab(QWidget& widget, const char* path)
{
    widget.repaint();
    QCoreApplication::processEvents();
    const QPixmap picture = widget.screen()->grabWindow(widget.winId());
    if (!picture.save(QFile::decodeName(path), "png"))
    {
        std::fprintf(stderr, "cannot write %s\n", path);
        return false;
    }
    return true;
}

// A run into a deep folder where most reports converted and 23 could not be opened.
BatchResult SampleRunWithProblems()
{
    const std::string folder = "/home/quality/measurements/plant-2/line-4/gearbox-housings/2024-05/week-21";
    BatchResult result;
    result.importPath = folder + "/QASTOR11.TMP";
    result.oldImport = OldImportFile::KeptAsBackup;
    result.importWritten = true;
    result.reportsConverted = 17;
    result.dim2Records = 2312;
    for (int i = 1; i <= 23; ++i)
    {
        const std::string path = folder + "/housing-A" + std::to_string(100 + i) + ".rtf";
        result.problems.push_back({BatchProblem::Kind::ReportNotOpened, path,
                                   std::make_error_code(std::errc::no_such_file_or_directory),
                                   BatchProblem::Consequence::None});
    }
    result.reportsFailed = result.problems.size();
    result.reportsListed = result.reportsConverted + result.reportsFailed;
    return result;
}
// A run that converted every report, with the warnings its checks gave.
BatchResult SampleRunWithWarnings()
{
    const std::string folder = "/home/quality/reports/2024-05";
    BatchResult result;
    result.importPath = folder + "/QASTOR11.TMP";
    result.oldImport = OldImportFile::KeptAsBackup;
    result.importWritten = true;
    result.reportsConverted = result.reportsListed = 4;
    result.dim2Records = 412;
    const auto warning = [&](BatchWarning::Kind kind, const char* report, std::int64_t count,
                             std::vector<WarningExample> examples) {
        BatchWarning made;
        made.kind = kind;
        made.path = folder + "/" + report;
        made.count = count;
        made.examples = std::move(examples);
        return made;
    };
    using Kind = BatchWarning::Kind;
    result.warnings.push_back(
        warning(Kind::UnreadableRow, "housing-A12.rtf", 14,
                {{15, "D10", "DF n/a", 0, 0, {}}, {31, "D14", "Y PROBE ERROR", 0, 0, {}}, {48, "D19", "*", 0, 0, {}}}));
    BatchWarning order = warning(Kind::ColumnOrder, "housing-A12.rtf", 32, {{11, {}, {}, 0, 0, {}}});
    order.heading = "NOMINAL +TOL -TOL MEAS DEV";
    order.sentence = "the records take the row's numbers by position: field 4 holds NOMINAL, fields 2 and 3 hold "
                     "-TOL, and MEAS is in no field";
    result.warnings.push_back(order);
    result.warnings.push_back(
        warning(Kind::DecimalComma, "shaft-S07.rtf", 6, {{9, "D1", "X 1,5000 0,0500", 0, 0, {}}}));
    result.warnings.push_back(warning(Kind::CutReport, "cover-C02.rtf", 1, {{87, "D22", {}, 0, 0, {}}}));
    return result;
}
/// The preview of the reports, grabbed from inside its own event loop.
int GrabPreview(const char* output, const std::vector<std::string>& reports)
{
    CConverterDlg dialog;
    dialog.m_state.m_strDatabasePath = "/home/quality/stats/gearbox/";
    dialog.m_state.m_listReports = reports;
    dialog.show();
    if (!QTest::qWaitForWindowExposed(&dialog))
        return 1;
    dialog.m_listReports->selectAll();
    bool grabbed = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* preview = QApplication::activeModalWidget();
        if (preview == nullptr || preview == &dialog || !preview->isVisible())
            return;
        poll.stop();
        QTest::qWait(300);
        grabbed = Grab(*preview, output);
        preview->close();
    });
    poll.start(50);
    dialog.OnPreview();
    return grabbed ? 0 : 1;
}
} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    if (argc >= 4 && std::strcmp(argv[1], "--preview-only") == 0)
        return GrabPreview(argv[2], std::vector<std::string>(argv + 3, argv + argc));
    const bool warnings = argc == 3 && std::strcmp(argv[1], "--warnings-only") == 0;
    const bool message = (argc == 3 && std::strcmp(argv[1], "--message-only") == 0) || warnings;
    const bool running = argc == 3 && std::strcmp(argv[1], "--running-only") == 0;
    if (argc != 3 || (!message && !running && std::strcmp(argv[1], "--screenshot-only") != 0))
    {
        std::fprintf(stderr,
                     "usage: ui_screenshot --screenshot-only|--running-only|--message-only|--warnings-only OUTPUT.png\n"
                     "       ui_screenshot --preview-only OUTPUT.png REPORT...\n");
        return 2;
    }

    // The sample run: with --running-only it reports 136 of 600 reports and then waits to be
    // cancelled, otherwise it ends at once with problems.
    std::atomic<bool> progressShown{false};
    DialogServices services;
    services.progressDelay = std::chrono::milliseconds(0);
    services.runBatch = [running, warnings, &progressShown](const BatchRequest& request,
                                                            const BatchProgress& progress) {
        if (warnings)
            return SampleRunWithWarnings();
        if (!running)
            return SampleRunWithProblems();
        progress(136, 600);
        progressShown = true;
        while (!request.stop->load())
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        BatchResult result;
        result.interrupted = true;
        return result;
    };
    services.presenter = [running](QWidget* owner, const DialogMessage& shown) {
        if (!running)
            DefaultMessagePresenter()(owner, shown);
    };
    CConverterDlg dialog(std::move(services));
    dialog.m_state.m_strDatabasePath = "/home/quality/stats/gearbox/";
    dialog.m_state.m_strEditPath = "/home/quality/reports/2024-05";
    dialog.m_state.m_bUseDimensionName = 0;
    // The long run's 600 reports, or four reports of a day's work.
    const std::string folder = "/home/quality/reports/2024-05/";
    if (running)
    {
        for (int i = 1; i <= 600; ++i)
            dialog.m_state.m_listReports.push_back(folder + "housing-A" + std::to_string(1000 + i) + ".rtf");
    }
    else
    {
        for (const char* name : {"housing-A12.rtf", "housing-A13.rtf", "shaft-S07.rtf", "cover-C02.rtf"})
            dialog.m_state.m_listReports.push_back(folder + name);
    }
    dialog.show();
    if (!QTest::qWaitForWindowExposed(&dialog))
    {
        std::fprintf(stderr, "the dialog was never shown\n");
        return 1;
    }
    dialog.m_listReports->setCurrentRow(0);
    if (running)
    {
        dialog.OnProcess();
        if (!QTest::qWaitFor([&] { return progressShown.load(); }, 10000))
            return 1;
        QTest::qWait(200);
        const bool grabbedRun = Grab(dialog, argv[2]);
        dialog.reject(); // Cancel
        return QTest::qWaitFor([&] { return !dialog.IsRunning(); }, 10000) && grabbedRun ? 0 : 1;
    }
    if (!message)
        return Grab(dialog, argv[2]) ? 0 : 1;

    // The message box is modal: grab it from inside its own event loop, then close it.
    bool grabbed = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (box == nullptr || box == &dialog || !box->isVisible())
            return;
        poll.stop();
        QTest::qWait(200);
        grabbed = Grab(*box, argv[2]);
        box->close();
    });
    poll.start(50);
    dialog.OnProcess();
    const bool ended = QTest::qWaitFor([&] { return !dialog.IsRunning() && !poll.isActive(); }, 10000);
    return ended && grabbed ? 0 : 1;
}
