// Start-up against a settings store in a private config folder: what the dialog shows for
// an empty and a filled store, and what is written back at shut-down by every way out.
#include "ui/qt/ConverterApp.h"
#include "settings/SettingsStore.h"
#include "tests/ui/qt/CloseWays.h"
#include "tests/ui/qt/UiTestSupport.h"
#include "ui/qt/ConverterDlg.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include <fstream>

#include <memory>
#include <optional>

namespace
{
constexpr char kApplicationName[] = "RTF2Qastor11";
constexpr char kKey[] = "Marrowick\\RTF2QASTOR22";

CSettingsStore Store(const std::string& applicationName = kApplicationName)
{
    return CSettingsStore(kKey, applicationName);
}

struct StoredValues
{
    std::string databasePath;
    std::string editPath;
    int useDimensionName = 0;
};

StoredValues ReadBack(const std::string& applicationName = kApplicationName)
{
    const CSettingsStore store = Store(applicationName);
    return {store.ReadText("Main", "DatabasePath", "<absent>"), store.ReadText("Main", "EditPath", "<absent>"),
            store.ReadInt("Main", "UseDimensionName", -12345)};
}

// What the dialog showed when it came up.
struct Shown
{
    QString databasePath;
    QString editPath;
    bool dimension = false;
    bool featureName = false;
    int listCount = -1;
};

Shown Inspect(CConverterDlg& dialog)
{
    return {dialog.m_editDatabasePath->text(), dialog.findChild<QLineEdit*>(Q("editEditPath"))->text(),
            dialog.m_radioDimension->isChecked(), dialog.m_radioFeatureName->isChecked(),
            dialog.m_listReports->count()};
}

void ClickComplete(CConverterDlg& dialog)
{
    QTest::mouseClick(dialog.findChild<QAbstractButton*>(Q("buttonComplete")), Qt::LeftButton);
}

// Starts `app` and completes the dialog it opens: what the dialog showed, if it opened.
std::optional<Shown> StartUpAndComplete(CConverterApp& app)
{
    std::optional<Shown> shown;
    CModalWatcher watcher(IsA<CConverterDlg>(), [&](QWidget* widget) {
        auto* dialog = static_cast<CConverterDlg*>(widget);
        shown = Inspect(*dialog);
        ClickComplete(*dialog);
    });
    app.StartUp();
    return shown;
}
} // namespace

class TestConverterApp : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<CTemporaryConfig> m_config;
    CFakePicker m_picker;
    CRecordingPresenter m_presenter;
    CRecordingRunner m_runner;

    CConverterApp App()
    {
        DialogServices services;
        services.picker = m_picker.Picker();
        services.presenter = m_presenter.Presenter();
        services.runBatch = m_runner.Runner();
        return CConverterApp(std::move(services), kApplicationName);
    }

private slots:
    void init()
    {
        m_config = std::make_unique<CTemporaryConfig>();
        m_picker = {};
        m_presenter = {};
        m_runner = {};
    }

    void cleanup() { m_config.reset(); }

    // First start: both folders empty, "FeatureName" on, an empty list; the defaults are
    // stored at the end.
    void emptyStore()
    {
        CConverterApp app = App();
        const std::optional<Shown> shown = StartUpAndComplete(app);
        QVERIFY(shown.has_value());
        QCOMPARE(shown->databasePath, QString());
        QCOMPARE(shown->editPath, QString());
        QVERIFY(!shown->dimension);
        QVERIFY(shown->featureName);
        QCOMPARE(shown->listCount, 0);

        const StoredValues stored = ReadBack();
        QCOMPARE(stored.databasePath, std::string());
        QCOMPARE(stored.editPath, std::string());
        QCOMPARE(stored.useDimensionName, 0);
    }

    // Stored values reach the edits and the radio buttons; an unclicked choice is written
    // back exactly as it was read, whatever non-zero value it held.
    void filledStore_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("click");
        QTest::addColumn<bool>("dimensionShown");
        QTest::addColumn<int>("written");
        QTest::newRow("5 kept") << 5 << QString() << true << 5;
        QTest::newRow("all bits set kept") << -1 << QString() << true << -1;
        QTest::newRow("1 kept") << 1 << QString() << true << 1;
        QTest::newRow("0 kept") << 0 << QString() << false << 0;
        QTest::newRow("5 then FeatureName") << 5 << Q("radioFeatureName") << true << 0;
        QTest::newRow("0 then Dimension") << 0 << Q("radioDimension") << false << 1;
    }

    void filledStore()
    {
        QFETCH(int, stored);
        QFETCH(QString, click);
        QFETCH(bool, dimensionShown);
        QFETCH(int, written);
        {
            CSettingsStore store = Store();
            QVERIFY(store.WriteText("Main", "DatabasePath", "/stats/db/"));
            QVERIFY(store.WriteText("Main", "EditPath", " /reports with blanks "));
            QVERIFY(store.WriteInt("Main", "UseDimensionName", stored));
        }

        std::optional<Shown> shown;
        std::optional<int> storedWhileOpen;
        CModalWatcher watcher(IsA<CConverterDlg>(), [&](QWidget* widget) {
            auto* dialog = static_cast<CConverterDlg*>(widget);
            shown = Inspect(*dialog);
            if (!click.isEmpty())
                QTest::mouseClick(dialog->findChild<QAbstractButton*>(click), Qt::LeftButton);
            // The choice is stored at shut-down only.
            storedWhileOpen = Store().ReadInt("Main", "UseDimensionName", -12345);
            ClickComplete(*dialog);
        });
        App().StartUp();

        QVERIFY(shown.has_value());
        QCOMPARE(shown->databasePath, Q("/stats/db/"));
        QCOMPARE(shown->editPath, Q(" /reports with blanks "));
        QCOMPARE(shown->dimension, dimensionShown);
        QCOMPARE(shown->featureName, !dimensionShown);
        QCOMPARE(storedWhileOpen, std::optional<int>(stored));

        const StoredValues values = ReadBack();
        QCOMPARE(values.databasePath, std::string("/stats/db/"));
        QCOMPARE(values.editPath, std::string(" /reports with blanks "));
        QCOMPARE(values.useDimensionName, written);
    }

    // Texts longer than an edit field's default limit of 32767 characters reach the fields
    // and the store whole; a truncating field would lose their ends at shut-down.
    void longStoredTextsComeBackWhole()
    {
        const std::string longEditPath = "/" + std::string(40000, 'r') + "/";
        const std::string longDatabasePath = "/" + std::string(33000, 'd') + "/";
        {
            CSettingsStore store = Store();
            QVERIFY(store.WriteText("Main", "DatabasePath", longDatabasePath));
            QVERIFY(store.WriteText("Main", "EditPath", longEditPath));
        }
        CConverterApp app = App();
        const std::optional<Shown> shown = StartUpAndComplete(app);
        QVERIFY(shown.has_value());
        QCOMPARE(shown->editPath.size(), static_cast<qsizetype>(longEditPath.size()));
        const StoredValues values = ReadBack();
        QVERIFY(values.editPath == longEditPath);
        QVERIFY(values.databasePath == longDatabasePath);
    }

    // Every way of closing stores exactly the texts the edit fields hold, an empty one too.
    void closingStoresTypedTexts_data() { AddCloseWayRows(); }

    void closingStoresTypedTexts()
    {
        QFETCH(int, way);
        {
            CSettingsStore store = Store();
            QVERIFY(store.WriteText("Main", "DatabasePath", "/old db/"));
            QVERIFY(store.WriteText("Main", "EditPath", "/old reports/"));
        }
        CModalWatcher watcher(IsA<CConverterDlg>(), [&](QWidget* widget) {
            auto* dialog = static_cast<CConverterDlg*>(widget);
            dialog->findChild<QLineEdit*>(Q("editEditPath"))->setText(QString());
            dialog->m_editDatabasePath->setText(Q("/typed db/"));
            CloseDialogBy(*dialog, way);
        });
        App().StartUp();
        QCOMPARE(watcher.Handled(), 1);
        const StoredValues values = ReadBack();
        QCOMPARE(values.editPath, std::string());
        QCOMPARE(values.databasePath, std::string("/typed db/"));
    }

    // A Process run between start and close: the typed report folder is used by the run and
    // stored at the end.
    void processThenClose()
    {
        m_picker.reportAnswers.push_back({Q("/r/a.rtf")});
        CModalWatcher watcher(IsA<CConverterDlg>(), [&](QWidget* widget) {
            auto* dialog = static_cast<CConverterDlg*>(widget);
            QTest::mouseClick(dialog->findChild<QAbstractButton*>(Q("buttonBrowse")), Qt::LeftButton);
            auto* edit = dialog->findChild<QLineEdit*>(Q("editEditPath"));
            edit->setText(Q("/typed/"));
            edit->setFocus();
            QTest::keyClick(edit, Qt::Key_Return);                  // the default button, Process
            QTRY_COMPARE(m_presenter.shown.size(), std::size_t{1}); // the run has ended
            ClickComplete(*dialog);
        });
        App().StartUp();
        QCOMPARE(m_runner.requests.size(), std::size_t{1});
        QCOMPARE(m_runner.requests.front().reportFolder, std::string("/typed/"));
        QCOMPARE(ReadBack().editPath, std::string("/typed/"));
    }

    // The program files its settings under the running executable's name.
    void settingsUnderExecutableName()
    {
        const std::string ownName = RunningApplicationName();
        QCOMPARE(QString::fromStdString(ownName),
                 QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
        {
            CSettingsStore store = Store(ownName);
            QVERIFY(store.WriteText("Main", "EditPath", "/own/"));
        }
        CConverterApp app;
        const std::optional<Shown> shown = StartUpAndComplete(app);
        QVERIFY(shown.has_value());
        QCOMPARE(shown->editPath, Q("/own/"));
        QCOMPARE(ReadBack(kApplicationName).editPath, std::string("<absent>"));
    }

    // Reports given at start (a file manager's "Open with") come up listed, with the report
    // folder a Browse of the same files gives; that folder is stored at the end.
    void startReportsComeUpListed()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const std::string folder = QFile::encodeName(dir.path()).toStdString();
        const std::vector<std::string> reports{folder + "/b.rtf", folder + "/a.rtf"};
        for (const std::string& report : reports)
            std::ofstream(report) << "{\\rtf1 }";
        {
            CSettingsStore store = Store();
            QVERIFY(store.WriteText("Main", "EditPath", "/stored/"));
        }
        CConverterState browse;
        browse.ApplyReportSelection(reports);

        std::optional<Shown> shown;
        QStringList listed;
        CModalWatcher watcher(IsA<CConverterDlg>(), [&](QWidget* widget) {
            auto* dialog = static_cast<CConverterDlg*>(widget);
            shown = Inspect(*dialog);
            for (int i = 0; i < dialog->m_listReports->count(); ++i)
                listed.append(dialog->m_listReports->item(i)->text());
            ClickComplete(*dialog);
        });
        CConverterApp app = App();
        app.SetStartReports(reports);
        app.StartUp();

        QVERIFY(shown.has_value());
        QCOMPARE(listed, QStringList({QFile::decodeName(reports[0].c_str()), QFile::decodeName(reports[1].c_str())}));
        QCOMPARE(shown->editPath, QFile::decodeName(browse.m_strEditPath.c_str()));
        QVERIFY(m_presenter.shown.empty());
        QCOMPARE(ReadBack().editPath, browse.m_strEditPath);
    }

    // Start reports of which none exists: the user is told, and the dialog comes up with the
    // stored values as if nothing had been given.
    void startReportsThatGiveNothing()
    {
        {
            CSettingsStore store = Store();
            QVERIFY(store.WriteText("Main", "EditPath", "/stored/"));
        }
        CConverterApp app = App();
        app.SetStartReports({"/no/such/folder/report.rtf"});
        const std::optional<Shown> shown = StartUpAndComplete(app);

        QCOMPARE(m_presenter.shown.size(), std::size_t{1});
        QVERIFY(shown.has_value());
        QCOMPARE(shown->listCount, 0);
        QCOMPARE(shown->editPath, Q("/stored/"));
        QCOMPARE(ReadBack().editPath, std::string("/stored/"));
    }
};

QTEST_MAIN(TestConverterApp)
#include "ConverterAppTest.moc"
