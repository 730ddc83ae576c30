// Drives the real main dialog: its template, the radio buttons, Browse and DB Path through a
// queued picker, drops on the report list, Process with a recording runner, the About box,
// the context menu, F1, and every way of closing it.
#include "AboutBox.h"
#include "ConverterDlg.h"
#include "DialogTemplates.h"
#include "DialogUnits.h"
#include "StatusMessages.h"
#include "TextConversion.h"
#include "CloseWays.h"
#include "UiTestSupport.h"

#include <QAbstractButton>
#include <cerrno>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <memory>

namespace
{
QStringList ListTexts(const QListWidget& list)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts.append(list.item(i)->text());
    return texts;
}

QString TextOf(const std::string& bytes) { return PathToQt(bytes); }

BatchResult CleanResult(std::size_t reports)
{
    BatchResult result;
    result.importPath = "/r/QASTOR11.TMP";
    for (std::size_t i = 0; i < reports; ++i)
        result.reports.push_back({"/r/" + std::to_string(i) + ".rtf", true, 3, {}, false});
    return result;
}
} // namespace

class TestConverterDlg : public QObject
{
    Q_OBJECT

private:
    CFakePicker m_picker;
    CRecordingPresenter m_presenter;
    CRecordingRunner m_runner;
    std::unique_ptr<CConverterDlg> m_dialog;

    QLineEdit* EditPath() { return m_dialog->findChild<QLineEdit*>(Q("editEditPath")); }
    QAbstractButton* Button(const char* name) { return m_dialog->findChild<QAbstractButton*>(Q(name)); }

private slots:
    void init()
    {
        m_picker = {};
        m_presenter = {};
        m_runner = {};
        m_runner.answer = CleanResult(1);
        DialogServices services;
        services.picker = m_picker.Picker();
        services.presenter = m_presenter.Presenter();
        services.runBatch = m_runner.Runner();
        m_dialog = std::make_unique<CConverterDlg>(std::move(services));
        m_dialog->m_strEditPath = "/reports/";
        m_dialog->m_strDatabasePath = "/stats/";
        m_dialog->m_bUseDimensionName = 0;
        m_dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    }

    void cleanup() { m_dialog.reset(); }

    // Each control of dialog 102 exists under its member name with the template's text,
    // kind and place in dialog units of the dialog's own font.
    void templateControls_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("text");
        for (const ControlTemplate& control : kMainDialogControls)
        {
            QString className;
            switch (control.kind)
            {
            case ControlKind::DefaultPushButton:
            case ControlKind::PushButton: className = Q("QPushButton"); break;
            case ControlKind::ListBox: className = Q("QListWidget"); break;
            case ControlKind::Edit: className = Q("QLineEdit"); break;
            case ControlKind::AutoRadioButton: className = Q("QRadioButton"); break;
            case ControlKind::GroupBox: className = Q("QGroupBox"); break;
            default: className = Q("QLabel"); break;
            }
            const QString name = ResourceText(control.name);
            QTest::newRow(name.toUtf8().constData()) << name << className << ResourceText(control.caption);
        }
    }

    void templateControls()
    {
        QFETCH(QString, name);
        QFETCH(QString, className);
        QFETCH(QString, text);
        auto* widget = m_dialog->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
        QVERIFY(widget != nullptr);
        QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), className);
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            QCOMPARE(button->text(), text);
        if (auto* group = qobject_cast<QGroupBox*>(widget))
            QCOMPARE(group->title(), text);

        const DialogBaseUnits units = BaseUnitsOf(m_dialog->font());
        for (const ControlTemplate& control : kMainDialogControls)
        {
            if (ResourceText(control.name) == name)
                QCOMPARE(widget->geometry(), DialogRectToPixels(units, control.x, control.y, control.cx, control.cy));
        }
    }

    // The dialog's frame, caption, default button, list and edits as the template gives them.
    void dialogProperties()
    {
        QCOMPARE(m_dialog->windowTitle(), Q("RTF2Qastor11"));
        const Qt::WindowFlags flags = m_dialog->windowFlags();
        QVERIFY(flags & Qt::WindowTitleHint);
        QVERIFY(flags & Qt::WindowSystemMenuHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(!(flags & Qt::WindowContextHelpButtonHint));

        const DialogBaseUnits units = BaseUnitsOf(m_dialog->font());
        QCOMPARE(m_dialog->size(), DialogRectToPixels(units, 0, 0, 322, 177).size());
        QVERIFY(qobject_cast<QPushButton*>(Button("buttonProcess"))->isDefault());
        QVERIFY(!qobject_cast<QPushButton*>(Button("buttonComplete"))->isDefault());
        QVERIFY(!m_dialog->m_listReports->isSortingEnabled());
        QVERIFY(!EditPath()->isReadOnly());
        QVERIFY(!m_dialog->m_editDatabasePath->isReadOnly());
        QVERIFY(!m_dialog->m_hIcon.isNull());
        QVERIFY(!m_dialog->windowIcon().isNull());
    }

    // Tab walks the controls with a tab stop in template order; the radio buttons and the
    // group box are not on the way.
    void tabOrder()
    {
        const QStringList expected{Q("buttonProcess"), Q("buttonComplete"), Q("listReports"),
                                   Q("buttonBrowse"),  Q("editEditPath"),   Q("editDatabasePath"),
                                   Q("buttonDbPath")};
        QWidget* start = Button("buttonProcess");
        QStringList walked;
        QWidget* widget = start;
        do
        {
            if ((widget->focusPolicy() & Qt::TabFocus) && widget->isVisibleTo(m_dialog.get()) && widget != m_dialog.get())
                walked.append(widget->objectName());
            widget = widget->nextInFocusChain();
        } while (widget != start && walked.size() < 20);
        QCOMPARE(walked, expected);
    }

    // A larger font gives a proportionally larger dialog: every place follows the new units.
    void followsTheFont()
    {
        const QSize before = m_dialog->size();
        QFont font = m_dialog->font();
        font.setPointSizeF(font.pointSizeF() * 2);
        m_dialog->setFont(font);
        const DialogBaseUnits units = BaseUnitsOf(m_dialog->font());
        QCOMPARE(m_dialog->size(), DialogRectToPixels(units, 0, 0, 322, 177).size());
        QVERIFY(m_dialog->width() > before.width() * 3 / 2);
        QCOMPARE(m_dialog->m_listReports->geometry(), DialogRectToPixels(units, 7, 62, 208, 108));
    }

    // A click on either radio button sets both buttons and the flag; the start state follows
    // the flag, where any non-zero value means "Dimension".
    void radioButtons()
    {
        QVERIFY(m_dialog->m_radioFeatureName->isChecked());
        QVERIFY(!m_dialog->m_radioDimension->isChecked());

        QTest::mouseClick(m_dialog->m_radioDimension, Qt::LeftButton);
        QVERIFY(m_dialog->m_radioDimension->isChecked());
        QVERIFY(!m_dialog->m_radioFeatureName->isChecked());
        QCOMPARE(m_dialog->m_bUseDimensionName, 1);

        QTest::mouseClick(m_dialog->m_radioFeatureName, Qt::LeftButton);
        QVERIFY(!m_dialog->m_radioDimension->isChecked());
        QVERIFY(m_dialog->m_radioFeatureName->isChecked());
        QCOMPARE(m_dialog->m_bUseDimensionName, 0);

        CConverterDlg five;
        five.m_bUseDimensionName = 5;
        five.show();
        QVERIFY(five.m_radioDimension->isChecked());
        QVERIFY(!five.m_radioFeatureName->isChecked());
        QCOMPARE(five.m_bUseDimensionName, 5);
    }

    // Browse fills the list with the chosen paths and sets the report folder; Cancel keeps
    // the list but still takes the typed texts into the members.
    void browse_data()
    {
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<QString>("editPath");
        // One file: its folder keeps the trailing separator.
        QTest::newRow("one file") << QStringList{Q("/r/a.rtf")} << QStringList{Q("/r/a.rtf")} << Q("/r/");
        // Several: the folder without the trailing separator, the dialog's order kept.
        QTest::newRow("several files") << QStringList{Q("/r/b.rtf"), Q("/r/a.rtf")}
                                       << QStringList{Q("/r/b.rtf"), Q("/r/a.rtf")} << Q("/r");
        // Several in the root folder: no doubled separator, and the root stays "/".
        QTest::newRow("root folder") << QStringList{Q("/a.rtf"), Q("/b.rtf")}
                                     << QStringList{Q("/a.rtf"), Q("/b.rtf")} << Q("/");
        QTest::newRow("one file in root") << QStringList{Q("/a.rtf")} << QStringList{Q("/a.rtf")} << Q("/");
        // Cancel: the old list stays, the typed folder becomes the member.
        QTest::newRow("cancel") << QStringList{} << QStringList{Q("/old/x.rtf")} << Q("/typed");
    }

    void browse()
    {
        QFETCH(QStringList, chosen);
        QFETCH(QStringList, list);
        QFETCH(QString, editPath);
        m_dialog->m_listReports->addItem(Q("/old/x.rtf"));
        EditPath()->setText(Q("/typed"));
        m_dialog->m_editDatabasePath->setText(Q("/typed-db/"));
        if (!chosen.isEmpty())
            m_picker.reportAnswers.push_back(chosen);

        QTest::mouseClick(Button("buttonBrowse"), Qt::LeftButton);

        QCOMPARE(m_picker.reportInitialFolders, QStringList{Q("/typed")});
        QCOMPARE(ListTexts(*m_dialog->m_listReports), list);
        QCOMPARE(TextOf(m_dialog->m_strEditPath), editPath);
        QCOMPARE(EditPath()->text(), editPath);
        QCOMPARE(TextOf(m_dialog->m_strDatabasePath), Q("/typed-db/"));
        QCOMPARE(m_dialog->m_editDatabasePath->text(), Q("/typed-db/"));
    }

    // A second Browse replaces the list; it never extends it.
    void secondBrowseReplaces()
    {
        m_picker.reportAnswers = {{Q("/r/a.rtf"), Q("/r/b.rtf")}, {Q("/s/c.rtf")}};
        QTest::mouseClick(Button("buttonBrowse"), Qt::LeftButton);
        QTest::mouseClick(Button("buttonBrowse"), Qt::LeftButton);
        QCOMPARE(ListTexts(*m_dialog->m_listReports), QStringList{Q("/s/c.rtf")});
        QCOMPARE(m_picker.reportInitialFolders, (QStringList{Q("/reports/"), Q("/r")}));
        QCOMPARE(TextOf(m_dialog->m_strEditPath), Q("/s/"));
    }

    // DB Path keeps the chosen file's folder with its trailing separator and nothing else.
    void dbPath_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("databasePath");
        QTest::newRow("database file") << Q("/stats/db/parts.dbd") << Q("/stats/db/");
        QTest::newRow("any file") << Q("/stats/notes.txt") << Q("/stats/");
        QTest::newRow("root folder") << Q("/parts.dbd") << Q("/");
        QTest::newRow("cancel") << QString() << Q("/typed-db");
    }

    void dbPath()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, databasePath);
        m_dialog->m_listReports->addItem(Q("/old/x.rtf"));
        EditPath()->setText(Q("/typed"));
        m_dialog->m_editDatabasePath->setText(Q("/typed-db"));
        if (!chosen.isEmpty())
            m_picker.databaseAnswers.push_back(chosen);

        QTest::mouseClick(Button("buttonDbPath"), Qt::LeftButton);

        QCOMPARE(m_picker.databaseInitialPaths, QStringList{Q("/typed-db")});
        QCOMPARE(TextOf(m_dialog->m_strDatabasePath), databasePath);
        QCOMPARE(m_dialog->m_editDatabasePath->text(), databasePath);
        // The report side is untouched, apart from taking the typed folder.
        QCOMPARE(ListTexts(*m_dialog->m_listReports), QStringList{Q("/old/x.rtf")});
        QCOMPARE(EditPath()->text(), Q("/typed"));
        QCOMPARE(TextOf(m_dialog->m_strEditPath), Q("/typed"));
    }

    // A drop is a Browse that chose the dropped files that exist, in the order dropped;
    // folders and missing paths are left out.
    void dropOnList()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        for (const char* name : {"a.rtf", "b.RTF"})
        {
            QFile file(dir.filePath(Q(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QVERIFY(QDir(dir.path()).mkdir(Q("folder")));
        m_dialog->m_listReports->addItem(Q("/old/x.rtf"));

        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(dir.filePath(Q("b.RTF"))), QUrl::fromLocalFile(dir.filePath(Q("folder"))),
                      QUrl::fromLocalFile(dir.filePath(Q("missing.rtf"))), QUrl::fromLocalFile(dir.filePath(Q("a.rtf")))});
        QWidget* viewport = m_dialog->m_listReports->viewport();
        const QPoint point = viewport->rect().center();
        QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(point), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &drop);

        QCOMPARE(ListTexts(*m_dialog->m_listReports),
                 (QStringList{dir.filePath(Q("b.RTF")), dir.filePath(Q("a.rtf"))}));
        QCOMPARE(TextOf(m_dialog->m_strEditPath), dir.path());

        // Nothing that exists: the list stays as it was.
        QMimeData nothing;
        nothing.setUrls({QUrl::fromLocalFile(dir.filePath(Q("missing.rtf")))});
        QDropEvent none(QPointF(point), Qt::CopyAction, &nothing, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &none);
        QCOMPARE(m_dialog->m_listReports->count(), 2);

        // Text without file URLs is not taken.
        QMimeData text;
        text.setText(Q("/r/a.rtf"));
        QDragEnterEvent textEnter(point, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &textEnter);
        QVERIFY(!textEnter.isAccepted());
    }

    // The mended fault: Process takes the typed folders first, so the run uses what the
    // user sees; the list order and the naming choice reach the request.
    void processUsesTypedFolders()
    {
        m_picker.reportAnswers.push_back({Q("/r/b.rtf"), Q("/r/a.rtf")});
        QTest::mouseClick(Button("buttonBrowse"), Qt::LeftButton);
        EditPath()->setText(Q("/typed/"));
        m_dialog->m_editDatabasePath->setText(Q("/db typed/"));
        QTest::mouseClick(m_dialog->m_radioDimension, Qt::LeftButton);

        QTest::mouseClick(Button("buttonProcess"), Qt::LeftButton);

        QCOMPARE(m_runner.requests.size(), std::size_t{1});
        const BatchRequest& request = m_runner.requests.front();
        QCOMPARE(request.reportFolder, std::string("/typed/"));
        QCOMPARE(request.databaseFolder, std::string("/db typed/"));
        QCOMPARE(request.reportPaths, (std::vector<std::string>{"/r/b.rtf", "/r/a.rtf"}));
        QVERIFY(request.naming == NamingChoice::Dimension);
        QCOMPARE(m_dialog->m_strEditPath, std::string("/typed/"));
    }

    // Process runs the real batch: the import file lands in the report folder with the
    // records of the listed report, afresh at every run, and the user is told so.
    void processWritesImportFile()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString report = dir.filePath(Q("bracket7.rtf"));
        QVERIFY(QFile::copy(Q(RTF_TEST_DATA_DIR "/convert/bracket7.rtf"), report));
        QFile expectedFile(Q(RTF_TEST_DATA_DIR "/convert/bracket7.expected"));
        QVERIFY(expectedFile.open(QIODevice::ReadOnly));
        const QByteArray expected = expectedFile.readAll();

        DialogServices services;
        services.picker = m_picker.Picker();
        services.presenter = m_presenter.Presenter();
        CConverterDlg dialog(std::move(services));
        dialog.show();
        m_picker.reportAnswers.push_back({report});
        QTest::mouseClick(dialog.findChild<QAbstractButton*>(Q("buttonBrowse")), Qt::LeftButton);
        dialog.m_editDatabasePath->setText(Q("D:\\QUALITY\\DB1\\"));
        QTest::mouseClick(dialog.m_radioDimension, Qt::LeftButton);
        auto* process = dialog.findChild<QAbstractButton*>(Q("buttonProcess"));

        for (int run = 1; run <= 2; ++run)
        {
            QTest::mouseClick(process, Qt::LeftButton);
            QFile import(dir.filePath(Q("QASTOR11.TMP")));
            QVERIFY2(import.open(QIODevice::ReadOnly), qPrintable(import.errorString()));
            QCOMPARE(import.readAll(), expected);
            QCOMPARE(m_presenter.shown.size(), static_cast<std::size_t>(run));
            QCOMPARE(m_presenter.shown.back().text,
                     Q("Process Complete!\n1 report converted into ") + dir.filePath(Q("QASTOR11.TMP")) +
                         Q(" (6 records)"));
            QVERIFY(m_presenter.shown.back().icon == MessageIcon::None);
        }

        // A listed report that is gone: a warning that names it, not "Process Complete!".
        const QString missing = dir.filePath(Q("gone.rtf"));
        m_picker.reportAnswers.push_back({report, missing});
        QTest::mouseClick(dialog.findChild<QAbstractButton*>(Q("buttonBrowse")), Qt::LeftButton);
        QTest::mouseClick(process, Qt::LeftButton);
        QCOMPARE(m_presenter.shown.size(), std::size_t{3});
        QVERIFY(m_presenter.shown.back().icon == MessageIcon::Warning);
        QVERIFY2(m_presenter.shown.back().text.contains(missing), qPrintable(m_presenter.shown.back().text));
    }

    // Enter presses the default button; Process runs again and again and never closes.
    void enterRunsProcessAndStaysOpen()
    {
        QTest::keyClick(m_dialog.get(), Qt::Key_Return);
        QTRY_COMPARE(m_runner.requests.size(), std::size_t{1});
        QTest::mouseClick(Button("buttonProcess"), Qt::LeftButton);
        QCOMPARE(m_runner.requests.size(), std::size_t{2});
        QVERIFY(m_dialog->isVisible());
        QVERIFY(m_runner.requests.back().naming == NamingChoice::FeatureName);
    }

    // A clean run says exactly "Process Complete!" without an icon.
    void messageAfterCleanRun()
    {
        QTest::mouseClick(Button("buttonProcess"), Qt::LeftButton);
        QCOMPARE(m_presenter.shown.size(), std::size_t{1});
        QCOMPARE(m_presenter.shown.front().caption, Q("Status"));
        QCOMPARE(m_presenter.shown.front().text, Q("Process Complete!"));
        QVERIFY(m_presenter.shown.front().icon == MessageIcon::None);
    }

    // Problems give a warning that lists the first twenty and counts the rest, and names
    // the reports that held no measurement data.
    void messageAfterProblems()
    {
        BatchResult result = CleanResult(2);
        result.reports.push_back({"/r/empty.rtf", true, 0, {}, false});
        for (int i = 1; i <= 25; ++i)
            result.problems.push_back({BatchProblem::Kind::ReportNotOpened, "/r/p" + std::to_string(i) + ".rtf", ENOENT,
                                       BatchProblem::Consequence::None});
        m_runner.answer = result;

        QTest::mouseClick(Button("buttonProcess"), Qt::LeftButton);

        QCOMPARE(m_presenter.shown.size(), std::size_t{1});
        const StatusMessage& message = m_presenter.shown.front();
        QCOMPARE(message.caption, Q("Status"));
        QVERIFY(message.icon == MessageIcon::Warning);
        QVERIFY(message.text.contains(Q("cannot open report '/r/p1.rtf': No such file or directory")));
        QVERIFY(message.text.contains(Q("cannot open report '/r/p20.rtf'")));
        QVERIFY(!message.text.contains(Q("cannot open report '/r/p21.rtf'")));
        QVERIFY(message.text.contains(Q("and 5 more")));
        QVERIFY(message.text.contains(Q("no measurement data")));
        QVERIFY(message.text.contains(Q("/r/empty.rtf")));
        QVERIFY(!message.text.contains(Q("Process Complete!")));
    }

    // A report without data is no failure, but the user is told which one it was: the run
    // still completes, with an information icon rather than a warning.
    void messageForReportWithoutData()
    {
        BatchResult result = CleanResult(1);
        result.reports.push_back({"/r/empty.rtf", true, 0, {}, false});
        m_runner.answer = result;
        QTest::mouseClick(Button("buttonProcess"), Qt::LeftButton);
        QCOMPARE(m_presenter.shown.size(), std::size_t{1});
        QVERIFY(m_presenter.shown.front().icon == MessageIcon::Information);
        QVERIFY(m_presenter.shown.front().text.startsWith(Q("Process Complete!")));
        QVERIFY(m_presenter.shown.front().text.contains(Q("/r/empty.rtf")));
    }

    // A long run shows its progress in the dialog, and hides it at the end; a short one
    // never shows it.
    void progressOfLongRun()
    {
        auto* bar = m_dialog->findChild<QProgressBar*>(Q("progressBatch"));
        QVERIFY(bar != nullptr);
        std::vector<std::pair<bool, int>> seen;
        m_runner.duringRun = [&](const BatchProgress& progress) {
            for (std::size_t done = 1; done <= 3; ++done)
            {
                progress(done, 3);
                seen.emplace_back(bar->isVisible(), bar->value());
            }
        };

        QTest::mouseClick(Button("buttonProcess"), Qt::LeftButton);  // within the delay
        QCOMPARE(seen.size(), std::size_t{3});
        for (const auto& [visible, value] : seen)
            QVERIFY(!visible);

        seen.clear();
        DialogServices services;
        services.picker = m_picker.Picker();
        services.presenter = m_presenter.Presenter();
        services.runBatch = m_runner.Runner();
        services.progressDelay = std::chrono::milliseconds(0);
        CConverterDlg slow(std::move(services));
        slow.show();
        bar = slow.findChild<QProgressBar*>(Q("progressBatch"));
        QTest::mouseClick(slow.findChild<QAbstractButton*>(Q("buttonProcess")), Qt::LeftButton);
        QCOMPARE(seen, (std::vector<std::pair<bool, int>>{{true, 1}, {true, 2}, {true, 3}}));
        QCOMPARE(bar->maximum(), 3);
        QVERIFY(!bar->isVisible());
    }

    // A close request during a run is refused: the run holds the dialog until it ends.
    void closeDuringRunIsRefused()
    {
        bool closedDuringRun = true;
        m_runner.duringRun = [&](const BatchProgress&) {
            m_dialog->close();
            closedDuringRun = !m_dialog->isVisible();
        };
        QTest::mouseClick(Button("buttonProcess"), Qt::LeftButton);
        QVERIFY(!closedDuringRun);
        QVERIFY(m_dialog->isVisible());
    }

    // A batch run that throws ends in a warning, not in a crash.
    void runThatThrows()
    {
        DialogServices services;
        services.presenter = m_presenter.Presenter();
        services.runBatch = [](const BatchRequest&, const BatchProgress&) -> BatchResult {
            throw std::runtime_error("out of memory");
        };
        CConverterDlg dialog(std::move(services));
        dialog.show();
        QTest::mouseClick(dialog.findChild<QAbstractButton*>(Q("buttonProcess")), Qt::LeftButton);
        QCOMPARE(m_presenter.shown.size(), std::size_t{1});
        QVERIFY(m_presenter.shown.front().icon == MessageIcon::Warning);
        QVERIFY(m_presenter.shown.front().text.contains(Q("out of memory")));
    }

    // System commands 16 to 31 open the About box; others do not.
    void systemCommandsOpenAbout()
    {
        QString title;
        QString version;
        bool okIsDefault = false;
        bool hasIcon = false;
        CModalWatcher watcher(IsA<CAboutBox>(), [&](QWidget* box) {
            title = box->windowTitle();
            version = box->findChild<QLabel*>(Q("staticVersion"))->text();
            auto* ok = box->findChild<QPushButton*>(Q("buttonOk"));
            okIsDefault = ok->isDefault();
            hasIcon = !box->findChild<QLabel*>(Q("iconApplication"))->pixmap().isNull();
            QTest::mouseClick(ok, Qt::LeftButton);
        });
        for (unsigned id = 16; id <= 31; ++id)
            m_dialog->OnSystemCommand(id, 0);
        QCOMPARE(watcher.Handled(), 16);
        QCOMPARE(title, Q("About RTF2Qastor11"));
        QCOMPARE(version, Q("RTF2Qastor11 Version 1.0"));
        QVERIFY(okIsDefault);
        QVERIFY(hasIcon);

        for (unsigned id : {0u, 15u, 0x20u, 0x110u, 0xF010u})
            m_dialog->OnSystemCommand(id, 0);
        QCOMPARE(watcher.Handled(), 16);
        QVERIFY(m_dialog->isVisible());
    }

    // The close command (0xF060) closes the dialog through Complete and opens no About box.
    void closeCommand()
    {
        CModalWatcher watcher(IsA<CAboutBox>(), [](QWidget* box) { static_cast<QDialog*>(box)->accept(); });
        EditPath()->setText(Q("/typed"));
        m_dialog->OnSystemCommand(0xF060, 0);
        QCOMPARE(watcher.Handled(), 0);
        QVERIFY(!m_dialog->isVisible());
        QCOMPARE(m_dialog->result(), 2);
        QCOMPARE(m_dialog->m_strEditPath, std::string("/typed"));
    }

    // Escape closes the About box, too.
    void aboutBoxEscape()
    {
        CModalWatcher watcher(IsA<CAboutBox>(), [](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); });
        m_dialog->OnSystemCommand(16, 0);
        QCOMPARE(watcher.Handled(), 1);
    }

    // A right click on the dialog offers "&About RTF2Qastor11...", which opens the About box.
    void contextMenuOpensAbout()
    {
        QString entry;
        CModalWatcher menuWatcher(IsA<QMenu>(), [&](QWidget* widget) {
            auto* menu = static_cast<QMenu*>(widget);
            QCOMPARE(menu->actions().size(), 1);
            QAction* action = menu->actions().front();
            entry = action->text();
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        });
        CModalWatcher aboutWatcher(IsA<CAboutBox>(), [](QWidget* box) { static_cast<QDialog*>(box)->accept(); });

        const QPoint local(5, m_dialog->height() - 5);
        QContextMenuEvent event(QContextMenuEvent::Mouse, local, m_dialog->mapToGlobal(local));
        QApplication::sendEvent(m_dialog.get(), &event);

        QCOMPARE(entry, Q("&About RTF2Qastor11..."));
        QCOMPARE(menuWatcher.Handled(), 1);
        QCOMPARE(aboutWatcher.Handled(), 1);
    }

    // F1 explains the four steps and where the import file goes.
    void helpOnF1()
    {
        QTest::keyClick(m_dialog.get(), Qt::Key_F1);
        QCOMPARE(m_presenter.shown.size(), std::size_t{1});
        const QString& text = m_presenter.shown.front().text;
        for (const char* word : {"Browse", "DB Path", "Dimension", "FeatureName", "Process", "QASTOR11.TMP"})
            QVERIFY2(text.contains(Q(word)), word);
        QVERIFY(m_runner.requests.empty());
    }

    // Every way of closing ends the dialog with 2 after taking the edit fields' texts.
    void closingWays_data() { AddCloseWayRows(); }

    void closingWays()
    {
        QFETCH(int, way);
        m_dialog->hide();
        int result = -2;
        CModalWatcher watcher(IsA<CConverterDlg>(), [&](QWidget* widget) {
            auto* dialog = static_cast<CConverterDlg*>(widget);
            dialog->findChild<QLineEdit*>(Q("editEditPath"))->setText(QString());
            dialog->m_editDatabasePath->setText(Q("/typed db/"));
            CloseDialogBy(*dialog, way);
        });
        result = m_dialog->exec();
        QCOMPARE(watcher.Handled(), 1);
        QCOMPARE(result, 2);
        QCOMPARE(m_dialog->m_strEditPath, std::string());
        QCOMPARE(m_dialog->m_strDatabasePath, std::string("/typed db/"));
        QVERIFY(m_runner.requests.empty());
    }
};

QTEST_MAIN(TestConverterDlg)
#include "ConverterDlgTest.moc"
