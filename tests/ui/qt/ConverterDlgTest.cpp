// Drives the real main dialog's wiring: its template and control texts, the radio buttons,
// Browse and DB Path through a queued picker, drops on the report list, Process on the worker
// thread with its progress and Cancel, the About box, the context menu, F1, and every way of
// closing it. What the commands do to the state is tested once in tests/dialog.
#include "ui/qt/ConverterDlg.h"
#include "dialog/ControlTexts.h"
#include "dialog/DialogTemplates.h"
#include "dialog/HelpText.h"
#include "dialog/RunMessage.h"
#include "res/Version.h"
#include "tests/batch/ReportResults.h"
#include "tests/dialog/HistoryFixture.h"
#include "tests/support/Gate.h"
#include "tests/ui/qt/CloseWays.h"
#include "tests/ui/qt/UiTestSupport.h"
#include "ui/qt/AboutBox.h"
#include "ui/qt/DialogUnits.h"
#include "ui/qt/FindingsDialog.h"
#include "ui/qt/HistoryDialog.h"
#include "ui/qt/PreviewDialog.h"
#include "ui/qt/ReadingDialog.h"
#include "ui/qt/TextConversion.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <atomic>
#include <cerrno>
#include <memory>
#include <optional>
#include <thread>

namespace
{
QStringList ListTexts(const QListWidget& list)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts.append(list.item(i)->text());
    return texts;
}

QString TextOf(const std::string& bytes)
{
    return PathToQt(bytes);
}

// Clicks the entry of `menu` whose text is `entry`, or closes the menu when it has none.
void ClickMenuEntry(QMenu& menu, const QString& entry)
{
    for (QAction* action : menu.actions())
    {
        if (action->text() == entry)
        {
            QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(action).center());
            return;
        }
    }
    menu.close();
}

// Sends `target` the context-menu event of a right click at `local`.
void RightClick(QWidget& target, QPoint local)
{
    QContextMenuEvent event(QContextMenuEvent::Mouse, local, target.mapToGlobal(local));
    QApplication::sendEvent(&target, &event);
}

BatchResult CleanResult(std::size_t reports)
{
    BatchResult result;
    result.importPath = "/r/QASTOR11.TMP";
    result.oldImport = OldImportFile::KeptAsBackup;
    result.importWritten = true;
    for (std::size_t i = 0; i < reports; ++i)
        AddReport(result, "/r/" + std::to_string(i) + ".rtf", true, 3, {}, false);
    result.reportsListed = result.reportsConverted = reports;
    result.dim2Records = static_cast<std::int64_t>(3 * reports);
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
        services.csvFormat = {}; // not the locale the tests happen to run in
        m_dialog = std::make_unique<CConverterDlg>(std::move(services));
        m_dialog->m_state.m_strEditPath = "/reports/";
        m_dialog->m_state.m_strDatabasePath = "/stats/";
        m_dialog->m_state.m_bUseDimensionName = 0;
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
            case ControlKind::PushButton:
                className = Q("QPushButton");
                break;
            case ControlKind::ListBox:
                className = Q("QListWidget");
                break;
            case ControlKind::Edit:
                className = Q("QLineEdit");
                break;
            case ControlKind::AutoRadioButton:
                className = Q("QRadioButton");
                break;
            case ControlKind::AutoCheckBox:
                className = Q("QCheckBox");
                break;
            case ControlKind::GroupBox:
                className = Q("QGroupBox");
                break;
            default:
                className = Q("QLabel");
                break;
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

    // Tab walks the controls in template order, as the Windows dialog does: those with a tab
    // stop, and of the two radio buttons the checked one, at its place; the group box is not
    // on the way. Shift+Tab walks back the same way. The keys themselves are pressed, so the
    // order is the one the user meets.
    void tabOrder()
    {
        // With a report listed, so that Process can take the focus.
        m_picker.reportAnswers.push_back({Q("/r/a.rtf")});
        QTest::mouseClick(Button("buttonBrowse"), Qt::LeftButton);
        QVERIFY(Button("buttonProcess")->isEnabled());
        const auto walk = [this](Qt::KeyboardModifiers modifiers) {
            Button("buttonProcess")->setFocus();
            QStringList walked{QApplication::focusWidget()->objectName()};
            for (int i = 0; i < 9; ++i)
            {
                QTest::keyClick(QApplication::focusWidget(), modifiers ? Qt::Key_Backtab : Qt::Key_Tab, modifiers);
                walked.append(QApplication::focusWidget()->objectName());
            }
            return walked;
        };
        QApplication::setActiveWindow(m_dialog.get());
        const QStringList forward{Q("buttonProcess"), Q("buttonComplete"),   Q("listReports"),      Q("buttonBrowse"),
                                  Q("editEditPath"),  Q("radioFeatureName"), Q("editDatabasePath"), Q("buttonDbPath"),
                                  Q("buttonReading"), Q("buttonProcess")};
        QCOMPARE(walk(Qt::NoModifier), forward);
        QStringList backward(forward.rbegin(), forward.rend());
        QCOMPARE(walk(Qt::ShiftModifier), backward);

        // The arrow keys move the choice, and Tab then stops at the newly checked one.
        m_dialog->m_radioFeatureName->setFocus();
        QTest::keyClick(m_dialog->m_radioFeatureName, Qt::Key_Up);
        QVERIFY(m_dialog->m_radioDimension->isChecked());
        QCOMPARE(QApplication::focusWidget(), m_dialog->m_radioDimension);
        QCOMPARE(m_dialog->m_state.m_bUseDimensionName, 1);
        QStringList withDimension = forward;
        withDimension[5] = Q("radioDimension");
        QCOMPARE(walk(Qt::NoModifier), withDimension);
        m_dialog->m_radioDimension->setFocus();
        QTest::keyClick(m_dialog->m_radioDimension, Qt::Key_Down);
        QVERIFY(m_dialog->m_radioFeatureName->isChecked());
        QCOMPARE(m_dialog->m_state.m_bUseDimensionName, 0);
    }

    // "Reading..." shows the state's choices in their window; OK keeps the checks in the state,
    // Cancel leaves it. The window itself shows the checks and the note, and gives back the
    // checks as the user left them.
    void readingChoices()
    {
        std::optional<ReadingSettings> shown;
        bool ok = false;
        DialogServices services;
        services.chooseReading = [&](QWidget*, ReadingSettings& settings) {
            shown = settings;
            settings.bFillByName = true;
            return ok;
        };
        CConverterDlg dialog(std::move(services));
        dialog.m_state.m_bDecodeNames = 1;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* reading = dialog.findChild<QAbstractButton*>(Q("buttonReading"));
        QTest::mouseClick(reading, Qt::LeftButton);
        QVERIFY(shown && shown->bDecodeNames && !shown->bFillByName);
        QCOMPARE(dialog.m_state.m_bFillByName, 0);
        ok = true;
        QTest::mouseClick(reading, Qt::LeftButton);
        QCOMPARE(dialog.m_state.Reading(), (ReadingChoices{FillChoice::ByName, false, true}));

        CReadingDialog window({false, true, false, "The note"}, &dialog);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowTitle(), Q("Reading"));
        QCOMPARE(window.findChild<QLabel*>(Q("staticStationNote"))->text(), Q("The note"));
        auto* decimalComma = window.findChild<QCheckBox*>(Q("checkDecimalComma"));
        QVERIFY(decimalComma->isChecked());
        QTest::mouseClick(decimalComma, Qt::LeftButton);
        QTest::mouseClick(window.findChild<QCheckBox*>(Q("checkDecodeNames")), Qt::LeftButton);
        QTest::mouseClick(window.findChild<QAbstractButton*>(Q("buttonReadingOk")), Qt::LeftButton);
        QCOMPARE(window.result(), int(QDialog::Accepted));
        const ReadingSettings settings = window.Settings();
        QVERIFY(!settings.bFillByName && !settings.bDecimalComma && settings.bDecodeNames);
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
        QCOMPARE(m_dialog->m_state.m_bUseDimensionName, 1);

        QTest::mouseClick(m_dialog->m_radioFeatureName, Qt::LeftButton);
        QVERIFY(!m_dialog->m_radioDimension->isChecked());
        QVERIFY(m_dialog->m_radioFeatureName->isChecked());
        QCOMPARE(m_dialog->m_state.m_bUseDimensionName, 0);

        CConverterDlg five;
        five.m_state.m_bUseDimensionName = 5;
        five.show();
        QVERIFY(five.m_radioDimension->isChecked());
        QVERIFY(!five.m_radioFeatureName->isChecked());
        QCOMPARE(five.m_state.m_bUseDimensionName, 5);
    }

    // Every control carries its tooltip and accessible name, and the edits their placeholders.
    void controlTexts()
    {
        for (const ControlTexts& texts : kMainDialogTexts)
        {
            auto* widget = m_dialog->findChild<QWidget*>(ResourceText(texts.name), Qt::FindDirectChildrenOnly);
            QVERIFY2(widget != nullptr, texts.name.data());
            QCOMPARE(widget->toolTip(), ResourceText(texts.tooltip));
            QCOMPARE(widget->accessibleName(), ResourceText(texts.accessibleName));
            if (auto* edit = qobject_cast<QLineEdit*>(widget))
                QCOMPARE(edit->placeholderText(), ResourceText(texts.placeholder));
        }
    }

    // Browse shows the picker the typed folder, and shows the state's new list and folder;
    // Cancel keeps the list but still takes the typed texts into the state.
    void browse_data()
    {
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<QString>("editPath");
        QTest::newRow("several files") << QStringList{Q("/r/b.rtf"), Q("/r/a.rtf")}
                                       << QStringList{Q("/r/b.rtf"), Q("/r/a.rtf")} << Q("/r");
        QTest::newRow("cancel") << QStringList{} << QStringList{Q("/old/x.rtf")} << Q("/typed");
    }

    void browse()
    {
        QFETCH(QStringList, chosen);
        QFETCH(QStringList, list);
        QFETCH(QString, editPath);
        m_dialog->m_state.m_listReports = {"/old/x.rtf"};
        m_dialog->m_listReports->addItem(Q("/old/x.rtf"));
        EditPath()->setText(Q("/typed"));
        m_dialog->m_editDatabasePath->setText(Q("/typed-db/"));
        if (!chosen.isEmpty())
            m_picker.reportAnswers.push_back(chosen);

        QTest::mouseClick(Button("buttonBrowse"), Qt::LeftButton);

        QCOMPARE(m_picker.reportInitialFolders, QStringList{Q("/typed")});
        QCOMPARE(ListTexts(*m_dialog->m_listReports), list);
        QCOMPARE(TextOf(m_dialog->m_state.m_strEditPath), editPath);
        QCOMPARE(EditPath()->text(), editPath);
        QCOMPARE(TextOf(m_dialog->m_state.m_strDatabasePath), Q("/typed-db/"));
        QCOMPARE(m_dialog->m_editDatabasePath->text(), Q("/typed-db/"));
    }

    // DB Path shows the chosen file's folder in its edit; Cancel keeps the typed text.
    void dbPath_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("databasePath");
        QTest::newRow("database file") << Q("/stats/db/parts.dbd") << Q("/stats/db/");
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
        QCOMPARE(TextOf(m_dialog->m_state.m_strDatabasePath), databasePath);
        QCOMPARE(m_dialog->m_editDatabasePath->text(), databasePath);
        QCOMPARE(ListTexts(*m_dialog->m_listReports), QStringList{Q("/old/x.rtf")});
        QCOMPARE(EditPath()->text(), Q("/typed"));
    }

    // A file dialog that could not be opened is told, in the same words as on Windows, for
    // Browse and for DB Path alike; the list and both folders stay as the user typed them.
    void pickerFailure_data()
    {
        QTest::addColumn<QByteArray>("button");
        QTest::newRow("Browse") << QByteArray("buttonBrowse");
        QTest::newRow("DB Path") << QByteArray("buttonDbPath");
    }

    void pickerFailure()
    {
        QFETCH(QByteArray, button);
        m_dialog->m_state.m_listReports = {"/old/x.rtf"};
        m_dialog->m_listReports->addItem(Q("/old/x.rtf"));
        EditPath()->setText(Q("/typed"));
        m_dialog->m_editDatabasePath->setText(Q("/typed-db"));
        PickerAnswer failed;
        failed.outcome = PickerAnswer::Outcome::Failed;
        failed.error = 0x3002;
        m_picker.failure = failed;

        QTest::mouseClick(Button(button.constData()), Qt::LeftButton);

        QCOMPARE(m_presenter.shown.size(), std::size_t{1});
        QCOMPARE(m_presenter.shown.front().text,
                 std::string("The file dialog could not be opened (system code 0x3002)."));
        QCOMPARE(m_presenter.shown.front().caption, std::string("RTF2Qastor11"));
        QCOMPARE(m_presenter.shown.front().icon, MessageIcon::Warning);
        QCOMPARE(ListTexts(*m_dialog->m_listReports), QStringList{Q("/old/x.rtf")});
        QCOMPARE(EditPath()->text(), Q("/typed"));
        QCOMPARE(m_dialog->m_editDatabasePath->text(), Q("/typed-db"));
        QCOMPARE(TextOf(m_dialog->m_state.m_strEditPath), Q("/typed"));
        QCOMPARE(TextOf(m_dialog->m_state.m_strDatabasePath), Q("/typed-db"));
    }

    // A drop is taken as a copy, never a move, even when the source proposes a move; a folder
    // gives the reports inside it; a drop that gives nothing says so and changes nothing.
    // The report list's context menu: its entries in order, enabled as the list allows;
    // Remove (and the Delete key) takes the selected entries, Clear list all of them, and "Add
    // reports..." appends what the picker chose; the status above the list follows each change.
    void reportListMenu()
    {
        auto* status = m_dialog->findChild<QLabel*>(Q("staticReportCount"));
        QVERIFY(status != nullptr && status->isVisible());
        QCOMPARE(status->text(), Q("No reports"));

        const auto choose = [this](const char* entry, QStringList* entries = nullptr, QList<bool>* enabled = nullptr) {
            CModalWatcher watcher(IsA<QMenu>(), [&](QWidget* widget) {
                auto* menu = static_cast<QMenu*>(widget);
                for (QAction* action : menu->actions())
                {
                    if (entries != nullptr)
                        entries->append(action->text());
                    if (enabled != nullptr)
                        enabled->append(action->isEnabled());
                }
                ClickMenuEntry(*menu, Q(entry));
            });
            RightClick(*m_dialog->m_listReports->viewport(), QPoint(5, 5));
            QCOMPARE(watcher.Handled(), 1);
        };

        QStringList entries;
        QList<bool> enabled;
        choose("", &entries, &enabled);
        QCOMPARE(entries, (QStringList{Q("&Preview records..."), Q("&Remove"), Q("&Clear list"), Q("&Add reports..."),
                                       Q("&History of this folder...")}));
        QCOMPARE(enabled, (QList<bool>{false, false, false, true, true}));

        m_picker.reportAnswers = {{Q("/r/a.rtf"), Q("/r/b.rtf")}, {Q("/s/c.rtf")}, {Q("/s/d.rtf"), Q("/s/e.rtf")}};
        QTest::mouseClick(Button("buttonBrowse"), Qt::LeftButton);
        choose("&Add reports...");
        QCOMPARE(m_picker.reportInitialFolders.back(), Q("/r"));
        choose("&Add reports...");
        QCOMPARE(ListTexts(*m_dialog->m_listReports),
                 (QStringList{Q("/r/a.rtf"), Q("/r/b.rtf"), Q("/s/c.rtf"), Q("/s/d.rtf"), Q("/s/e.rtf")}));
        QCOMPARE(EditPath()->text(), Q("/r")); // the import file stays where the list began
        QCOMPARE(status->text(), Q("5 reports"));

        // Several entries selected, then Remove from the menu; then the Delete key.
        m_dialog->m_listReports->item(1)->setSelected(true);
        m_dialog->m_listReports->item(3)->setSelected(true);
        entries.clear();
        enabled.clear();
        choose("&Remove", &entries, &enabled);
        QCOMPARE(enabled, (QList<bool>{true, true, true, true, true}));
        QCOMPARE(ListTexts(*m_dialog->m_listReports), (QStringList{Q("/r/a.rtf"), Q("/s/c.rtf"), Q("/s/e.rtf")}));
        m_dialog->m_listReports->clearSelection();
        m_dialog->m_listReports->setCurrentRow(0);
        QTest::keyClick(m_dialog->m_listReports, Qt::Key_Delete);
        QCOMPARE(ListTexts(*m_dialog->m_listReports), (QStringList{Q("/s/c.rtf"), Q("/s/e.rtf")}));
        QCOMPARE(TextOf(m_dialog->m_state.m_listReports.front()), Q("/s/c.rtf"));
        QCOMPARE(status->text(), Q("2 reports"));

        choose("&Clear list");
        QCOMPARE(m_dialog->m_listReports->count(), 0);
        QVERIFY(m_dialog->m_state.m_listReports.empty());
        QCOMPARE(status->text(), Q("No reports"));
        QCOMPARE(EditPath()->text(), Q("/r"));

        // Shift+F10 on the list opens the same menu, on its first usable entry (in the empty
        // list "Add reports..."), so Enter takes that at once.
        const auto asked = m_picker.reportInitialFolders.size();
        CModalWatcher keyWatcher(IsA<QMenu>(), [](QWidget* widget) {
            auto* menu = static_cast<QMenu*>(widget);
            QTRY_VERIFY(menu->activeAction() != nullptr);
            QCOMPARE(menu->activeAction()->text(), Q("&Add reports..."));
            QTest::keyClick(menu, Qt::Key_Return);
        });
        QTest::keyClick(m_dialog->m_listReports, Qt::Key_F10, Qt::ShiftModifier);
        QCOMPARE(keyWatcher.Handled(), 1);
        QCOMPARE(m_picker.reportInitialFolders.size(), asked + 1);
        QVERIFY(m_presenter.shown.empty());
    }

    // "Preview records...", Enter and a double-click on the list show the selected reports'
    // records one after another in one table, marked where a row has a warning; Copy puts
    // them on the clipboard, "Save as CSV..." writes the CSV file, Escape closes. Enter does
    // not start Process, and nothing is written beside the reports.
    void previewRecords()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const std::string examples = RTF_EXAMPLES_DIR;
        m_dialog->m_state.m_listReports = {examples + "/BRACKET-7.rtf", examples + "/HSG-220.rtf"};
        m_dialog->OnDialogInit();
        m_dialog->m_listReports->item(0)->setSelected(true);
        m_dialog->m_listReports->item(1)->setSelected(true);
        const QString csv = dir.filePath(Q("table.csv"));
        m_picker.csvAnswers = {csv};

        int rows = 0;
        int columns = 0;
        QString title;
        QString clipboard;
        bool markedWithIcon = false;
        {
            CModalWatcher watcher(IsA<CPreviewDialog>(), [&](QWidget* widget) {
                auto* preview = static_cast<CPreviewDialog*>(widget);
                const QAbstractItemModel* model = preview->Table()->model();
                rows = model->rowCount();
                columns = model->columnCount();
                title = preview->windowTitle();
                const QModelIndex unreadable = model->index(3, 0); // DF n/a
                markedWithIcon = !model->data(unreadable, Qt::DecorationRole).isNull() &&
                                 !model->data(unreadable, Qt::BackgroundRole).isNull() &&
                                 model->data(model->index(0, 0), Qt::DecorationRole).isNull();
                preview->Table()->selectRow(3);
                QTest::mouseClick(preview->findChild<QPushButton*>(Q("buttonCopy")), Qt::LeftButton);
                clipboard = QGuiApplication::clipboard()->text();
                QTest::mouseClick(preview->findChild<QPushButton*>(Q("buttonSaveCsv")), Qt::LeftButton);
                QTest::keyClick(preview, Qt::Key_Escape);
            });
            QTest::keyClick(m_dialog->m_listReports, Qt::Key_Return);
            QCOMPARE(watcher.Handled(), 1);
        }
        QCOMPARE(rows, 12);
        QCOMPARE(columns, 17);
        QCOMPARE(title, Q("Preview of 2 reports"));
        QVERIFY(markedWithIcon);
        QVERIFY2(clipboard.startsWith(Q("report\tline\tpart\t")), qPrintable(clipboard));
        QVERIFY2(clipboard.contains(Q("\r\nBRACKET-7.rtf\t15\t")), qPrintable(clipboard));
        // It opens in the report folder, and writes as the locale has it (here the "C" one).
        QCOMPARE(m_picker.csvSuggestedPaths, (QStringList{Q("/reports/BRACKET-7.csv")}));
        QFile written(csv);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QVERIFY(written.readAll().startsWith("\xEF\xBB\xBFreport,line,"));
        QVERIFY(m_runner.requests.empty()); // Enter previewed; it did not start Process
        QVERIFY(m_presenter.shown.empty());

        // A double-click on an entry, and the menu's entry, preview too.
        CModalWatcher again(IsA<CPreviewDialog>(), [](QWidget* widget) { QTest::keyClick(widget, Qt::Key_Escape); });
        QWidget* viewport = m_dialog->m_listReports->viewport();
        const QPoint entry = m_dialog->m_listReports->visualItemRect(m_dialog->m_listReports->item(0)).center();
        QTest::mousePress(viewport, Qt::LeftButton, {}, entry); // the double-click needs its press
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, entry);
        QCOMPARE(again.Handled(), 1);
        m_dialog->OnReportListCommand(ReportListCommand::Preview);
        QCOMPARE(again.Handled(), 2);
        QVERIFY(!QFile::exists(Q("%1/QASTOR11.TMP").arg(ResourceText(examples))));
    }

    // A drop with Ctrl held appends, and the status names a report listed twice.
    void ctrlDropAppends()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QFile file(dir.filePath(Q("a.rtf")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        m_dialog->m_state.m_listReports = {PathFromQt(dir.filePath(Q("a.rtf")))};
        m_dialog->OnDialogInit();
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(dir.filePath(Q("a.rtf")))});
        QWidget* viewport = m_dialog->m_listReports->viewport();
        const QPoint point = viewport->rect().center();
        QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::ControlModifier);
        QApplication::sendEvent(viewport, &enter);
        QDropEvent drop(QPointF(point), Qt::CopyAction, &data, Qt::LeftButton, Qt::ControlModifier);
        QApplication::sendEvent(viewport, &drop);
        QCOMPARE(m_dialog->m_listReports->count(), 2);
        QCOMPARE(EditPath()->text(), Q("/reports/"));
        QCOMPARE(m_dialog->findChild<QLabel*>(Q("staticReportCount"))->text(),
                 Q("2 reports; listed more than once: a.rtf"));
    }

    void dropOnList()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(QDir(dir.path()).mkdir(Q("folder")));
        for (const char* name : {"folder/b.RTF", "folder/a.rtf", "folder/notes.txt"})
        {
            QFile file(dir.filePath(Q(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QVERIFY(QDir(dir.path()).mkdir(Q("empty")));

        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(dir.filePath(Q("folder")))});
        QWidget* viewport = m_dialog->m_listReports->viewport();
        const QPoint point = viewport->rect().center();
        QDragEnterEvent enter(point, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        enter.setDropAction(Qt::MoveAction);
        QApplication::sendEvent(viewport, &enter);
        QVERIFY(enter.isAccepted());
        QCOMPARE(enter.dropAction(), Qt::CopyAction);
        QDropEvent drop(QPointF(point), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        drop.setDropAction(Qt::MoveAction);
        QApplication::sendEvent(viewport, &drop);
        QCOMPARE(drop.dropAction(), Qt::CopyAction);
        QCOMPARE(ListTexts(*m_dialog->m_listReports),
                 (QStringList{dir.filePath(Q("folder/a.rtf")), dir.filePath(Q("folder/b.RTF"))}));
        QCOMPARE(EditPath()->text(), QDir::toNativeSeparators(dir.filePath(Q("folder"))));
        QVERIFY(m_presenter.shown.empty());

        // A source that offers only a move is refused: nothing of it could be taken as a copy.
        QDragEnterEvent moveOnly(point, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &moveOnly);
        QVERIFY(!moveOnly.isAccepted());

        QMimeData empty;
        empty.setUrls({QUrl::fromLocalFile(dir.filePath(Q("empty")))});
        QDragEnterEvent emptyEnter(point, Qt::CopyAction, &empty, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &emptyEnter);
        QDropEvent none(QPointF(point), Qt::CopyAction, &empty, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &none);
        QCOMPARE(m_dialog->m_listReports->count(), 2);
        QCOMPARE(m_presenter.shown.size(), std::size_t{1});
        QVERIFY(m_presenter.shown.front().text.find("holds no reports") != std::string::npos);

        // Text without file URLs is not taken.
        QMimeData text;
        text.setText(Q("/r/a.rtf"));
        QDragEnterEvent textEnter(point, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &textEnter);
        QVERIFY(!textEnter.isAccepted());
    }

    // Process takes the typed folders first, so the run uses what the user sees; the list
    // order and the naming choice of the state reach the request; the run's message is shown.
    void processUsesTypedFolders()
    {
        m_picker.reportAnswers.push_back({Q("/r/b.rtf"), Q("/r/a.rtf")});
        QTest::mouseClick(Button("buttonBrowse"), Qt::LeftButton);
        EditPath()->setText(Q("/typed/"));
        m_dialog->m_editDatabasePath->setText(Q("/db typed/"));
        QTest::mouseClick(m_dialog->m_radioDimension, Qt::LeftButton);

        QTest::mouseClick(Button("buttonProcess"), Qt::LeftButton);
        QTRY_COMPARE(m_presenter.shown.size(), std::size_t{1});

        QCOMPARE(m_runner.requests.size(), std::size_t{1});
        const BatchRequest& request = m_runner.requests.front();
        QCOMPARE(request.reportFolder, std::string("/typed/"));
        QCOMPARE(request.databaseFolder, std::string("/db typed/"));
        QCOMPARE(request.reportPaths, (std::vector<std::string>{"/r/b.rtf", "/r/a.rtf"}));
        QVERIFY(request.naming == NamingChoice::Dimension);
        QCOMPARE(m_presenter.shown.front().text, MessageOfRun(m_runner.answer).text);
        QVERIFY(!m_dialog->IsRunning());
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
        CRecordingAsker asker;
        asker.answers = {RunDecision::Replace, RunDecision::Replace};
        services.decide = asker.Asker();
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
            QTRY_COMPARE(m_presenter.shown.size(), static_cast<std::size_t>(run));
            QFile import(dir.filePath(Q("QASTOR11.TMP")));
            QVERIFY2(import.open(QIODevice::ReadOnly), qPrintable(import.errorString()));
            QCOMPARE(import.readAll(), expected);
            // The report's warnings come first, before what was produced; the second run
            // converts the same report again, which is one more.
            QVERIFY2(m_presenter.shown.back().text.starts_with(run == 1
                                                                   ? "Converted with 2 warnings\n1 report converted"
                                                                   : "Converted with 3 warnings\n1 report converted"),
                     m_presenter.shown.back().text.c_str());
            // The report's warnings, and from the second run on the waiting file and the
            // report converted before, are asked about before the folder changes.
            QCOMPARE(asker.asked.size(), static_cast<std::size_t>(run));
            QCOMPARE(asker.asked.back().canAppend, run > 1);
        }
        QVERIFY(asker.asked.back().Text().find("has the same content as") != std::string::npos);
    }

    // The findings window changes nothing unless a button says so: Cancel has the focus and is
    // the default, so Enter (also in the text box), Escape and closing it cancel; Replace and
    // "Add to it" take Enter once they have the focus, "Add to it" only with a file waiting.
    void findingsWindowKeys_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("canAppend");
        QTest::addColumn<int>("decision");
        const int cancel = static_cast<int>(RunDecision::Cancel);
        QTest::newRow("enter") << QString() << int(Qt::Key_Return) << 0 << true << cancel;
        QTest::newRow("enter in the text") << Q("textFindings") << int(Qt::Key_Return) << 0 << true << cancel;
        QTest::newRow("escape") << QString() << int(Qt::Key_Escape) << 0 << true << cancel;
        QTest::newRow("enter on replace")
            << Q("buttonReplace") << int(Qt::Key_Return) << 0 << true << static_cast<int>(RunDecision::Replace);
        QTest::newRow("enter on add to it")
            << Q("buttonAppend") << int(Qt::Key_Return) << 0 << true << static_cast<int>(RunDecision::Append);
        QTest::newRow("nothing waits") << QString() << int(Qt::Key_Return) << 0 << false << cancel;
    }

    void findingsWindowKeys()
    {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, canAppend);
        QFETCH(int, decision);
        RunFindings findings;
        findings.headline = "Converted with 1 warning";
        findings.reports.push_back({FindingsRank::Warned, "/reports/a.rtf", 3, {"a warning"}});
        findings.waiting = WaitingImportText({});
        findings.canAppend = canAppend;
        CFindingsDialog dialog(findings, m_dialog.get());
        dialog.show();
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QCOMPARE(dialog.focusWidget(), dialog.m_buttonCancel);
        QVERIFY(dialog.m_buttonCancel->isDefault());
        QCOMPARE(dialog.m_buttonAppend->isEnabled(), canAppend);
        QVERIFY(dialog.m_textFindings->toPlainText().contains(Q("a warning")));
        if (!focus.isEmpty())
            dialog.findChild<QWidget*>(focus)->setFocus();
        QTest::keyClick(dialog.focusWidget(), static_cast<Qt::Key>(key), static_cast<Qt::KeyboardModifiers>(modifiers));
        QTRY_VERIFY(!dialog.isVisible());
        QCOMPARE(static_cast<int>(dialog.Decision()), decision);
    }

    // On a fresh start nothing is listed: Process is disabled, the list has the focus, and
    // Enter (or command 1 however it comes) does nothing, not even take the typed folder.
    // Once a report is listed Enter presses the default button; Process runs again and again
    // and never closes.
    void enterRunsProcessAndStaysOpen()
    {
        auto* process = Button("buttonProcess");
        QVERIFY(!process->isEnabled());
        QCOMPARE(m_dialog->focusWidget(), m_dialog->m_listReports);
        EditPath()->setText(Q("/typed/"));
        QTest::keyClick(m_dialog->m_listReports, Qt::Key_Return);
        QTest::keyClick(m_dialog.get(), Qt::Key_Return);
        m_dialog->accept();
        QVERIFY(!m_dialog->IsRunning());
        QVERIFY(m_presenter.shown.empty());
        QCOMPARE(m_dialog->m_state.m_strEditPath, std::string("/reports/"));
        QVERIFY(m_dialog->isVisible());

        m_picker.reportAnswers.push_back({Q("/r/a.rtf")});
        QTest::mouseClick(Button("buttonBrowse"), Qt::LeftButton);
        QVERIFY(process->isEnabled());
        m_dialog->m_listReports->setFocus();
        QTest::keyClick(m_dialog->m_listReports, Qt::Key_Return);
        QTRY_COMPARE(m_presenter.shown.size(), std::size_t{1});
        QTest::mouseClick(Button("buttonProcess"), Qt::LeftButton);
        QTRY_COMPARE(m_presenter.shown.size(), std::size_t{2});
        QCOMPARE(m_runner.requests.size(), std::size_t{2});
        QVERIFY(m_dialog->isVisible());
        QVERIFY(m_runner.requests.back().naming == NamingChoice::FeatureName);
    }

    // The message box gets the details of a long message behind its details button.
    void messageDetailsReachTheBox()
    {
        for (int i = 1; i <= 25; ++i)
            m_runner.answer.problems.push_back(
                {BatchProblem::Kind::ReportNotOpened, "/r/p" + std::to_string(i) + ".rtf",
                 std::make_error_code(std::errc::no_such_file_or_directory), BatchProblem::Consequence::None});
        DialogServices services;
        services.runBatch = m_runner.Runner();
        CConverterDlg dialog(std::move(services));
        dialog.m_state.m_listReports = {"/r/a.rtf"};
        dialog.show();
        QString text;
        QString details;
        CModalWatcher watcher(IsA<QMessageBox>(), [&](QWidget* widget) {
            auto* box = static_cast<QMessageBox*>(widget);
            text = box->text();
            details = box->detailedText();
            box->accept();
        });
        QTest::mouseClick(dialog.findChild<QAbstractButton*>(Q("buttonProcess")), Qt::LeftButton);
        QTRY_COMPARE(watcher.Handled(), 1);
        QVERIFY2(text.startsWith(Q("The run met 25 problems")), qPrintable(text));
        QVERIFY(text.contains(Q("and 5 more")));
        QVERIFY(details.contains(Q("/r/p25.rtf")));
    }

    // A long run shows "n of N reports" and a bar; "Complete" reads "Cancel" and has the focus,
    // and Escape and the close box ask the run to stop, never close the dialog; at the end
    // everything is as before, Process has the focus (also when the run began from an edit),
    // and the message is shown. A short
    // run never shows the progress. What the run shows when is tested once in tests/dialog;
    // this is the wiring.
    void longRunShowsProgressAndCancels()
    {
        CGate release;
        m_runner.duringRun = [&](const BatchRequest&, const BatchProgress& progress) {
            progress(1, 3);
            release.Wait();
        };
        DialogServices services;
        services.presenter = m_presenter.Presenter();
        services.runBatch = m_runner.Runner();
        services.progressDelay = std::chrono::milliseconds(0);
        CConverterDlg slow(std::move(services));
        slow.m_state.m_listReports = {"/r/a.rtf", "/r/b.rtf", "/r/c.rtf"};
        slow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&slow));
        auto* bar = slow.findChild<QProgressBar*>(Q("progressBatch"));
        auto* text = slow.findChild<QLabel*>(Q("staticProgress"));
        auto* complete = slow.findChild<QAbstractButton*>(Q("buttonComplete"));
        auto* edit = slow.findChild<QLineEdit*>(Q("editEditPath"));

        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Return); // the default button, Process
        QTRY_VERIFY(bar->isVisible());
        QTRY_COMPARE(text->text(), Q("1 of 3 reports"));
        QCOMPARE(bar->maximum(), 3);
        QCOMPARE(complete->text(), Q("Cancel"));
        QCOMPARE(complete->toolTip(), ResourceText(kCancelTooltip));
        QCOMPARE(slow.focusWidget(), complete);
        QVERIFY(!slow.findChild<QWidget*>(Q("buttonBrowse"))->isEnabled());

        QTest::keyClick(&slow, Qt::Key_Escape);
        QTest::keyClick(&slow, Qt::Key_Escape); // one too many
        slow.close();
        QVERIFY(slow.isVisible());
        QVERIFY(slow.IsRunning());
        QCOMPARE(text->text(), Q("Cancelling..."));
        QVERIFY(m_presenter.shown.empty());
        // The run was told to stop (it had announced its first report, so its request is in).
        QVERIFY(m_runner.requests.front().stop != nullptr && m_runner.requests.front().stop->load());

        release.Open();
        QTRY_COMPARE(m_presenter.shown.size(), std::size_t{1});
        QVERIFY(slow.isVisible());
        QVERIFY(!bar->isVisible());
        QCOMPARE(complete->text(), Q("Complete"));
        QVERIFY(slow.findChild<QWidget*>(Q("buttonBrowse"))->isEnabled());
        QCOMPARE(slow.focusWidget(), slow.findChild<QWidget*>(Q("buttonProcess")));

        // Within the delay nothing shows.
        m_runner.duringRun = {};
        m_picker.reportAnswers.push_back({Q("/r/a.rtf")});
        QTest::mouseClick(Button("buttonBrowse"), Qt::LeftButton);
        QTest::mouseClick(Button("buttonProcess"), Qt::LeftButton);
        QTRY_COMPARE(m_presenter.shown.size(), std::size_t{2});
        QVERIFY(!m_dialog->findChild<QProgressBar*>(Q("progressBatch"))->isVisible());
    }

    // System commands 16 to 31 open the About box; others do nothing, also the codes of a
    // Windows system menu such as its close (0xF060): the dialog closes by the ways of closingWays.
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
            okIsDefault = ok->isDefault() && ok->accessibleName() == Q("OK") && !ok->toolTip().isEmpty();
            hasIcon = !box->findChild<QLabel*>(Q("iconApplication"))->pixmap().isNull();
            QTest::mouseClick(ok, Qt::LeftButton);
        });
        for (unsigned id = 16; id <= 31; ++id)
            m_dialog->OnSystemCommand(id, 0);
        QCOMPARE(watcher.Handled(), 16);
        QCOMPARE(title, Q("About RTF2Qastor11"));
        QCOMPARE(version, Q("RTF2Qastor11 Version ") + QString::fromLatin1(kProductVersion));
        QVERIFY(okIsDefault);
        QVERIFY(hasIcon);

        for (unsigned id : {0u, 15u, 0x20u, 0x110u, 0xF010u, 0xF060u})
            m_dialog->OnSystemCommand(id, 0);
        QCOMPARE(watcher.Handled(), 16);
        QVERIFY(m_dialog->isVisible());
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

        RightClick(*m_dialog, QPoint(5, m_dialog->height() - 5));

        QCOMPARE(entry, Q("&About RTF2Qastor11..."));
        QCOMPARE(menuWatcher.Handled(), 1);
        QCOMPARE(aboutWatcher.Handled(), 1);
    }

    // F1 shows the help.
    void helpOnF1()
    {
        QTest::keyClick(m_dialog.get(), Qt::Key_F1);
        QCOMPARE(m_presenter.shown.size(), std::size_t{1});
        QCOMPARE(m_presenter.shown.front().text, HelpMessage().text);
        QVERIFY(m_runner.requests.empty());
    }

    // The end of a session during a run: the run is asked to stop and waited for on the
    // spot, before the call returns. A logout's request to save (commit data) leaves the dialog
    // open and shows the run's message once the desktop has its answer; the session's end
    // (a termination signal, the program quitting) ends the dialog as Complete does, with the
    // typed folder taken, and gives the message back instead of showing it.
    void sessionEndStopsTheRunAndWaits()
    {
        for (const bool ends : {false, true})
        {
            m_presenter.shown.clear();
            m_runner.requests.clear();
            std::atomic<bool> midRun{false};
            m_runner.duringRun = [&](const BatchRequest& request, const BatchProgress&) {
                midRun = true;
                while (!request.stop->load()) // stops only when asked, as the real run
                    std::this_thread::yield();
            };
            m_runner.answer = {};
            m_runner.answer.interrupted = true;
            m_runner.answer.reportsListed = 1;
            DialogServices services;
            services.presenter = m_presenter.Presenter();
            services.runBatch = m_runner.Runner();
            CConverterDlg dialog(std::move(services));
            dialog.m_state.m_listReports = {"/r/a.rtf"};
            dialog.show();
            QTest::mouseClick(dialog.findChild<QAbstractButton*>(Q("buttonProcess")), Qt::LeftButton);
            QTRY_VERIFY(midRun.load());
            dialog.findChild<QLineEdit*>(Q("editEditPath"))->setText(Q("/typed/"));
            if (ends)
            {
                const std::optional<DialogMessage> message = dialog.OnEndSession();
                QVERIFY(!dialog.IsRunning());
                QVERIFY(message.has_value());
                QVERIFY(message->text.starts_with(kCancelledText));
                QVERIFY(!dialog.isVisible());
                QCOMPARE(dialog.result(), 2);
                QCOMPARE(dialog.m_state.m_strEditPath, std::string("/typed/"));
                QCoreApplication::processEvents();
                QVERIFY(m_presenter.shown.empty());
            }
            else
            {
                dialog.OnCommitData();
                QVERIFY(!dialog.IsRunning());
                QVERIFY(m_presenter.shown.empty()); // not while the desktop waits
                QTRY_COMPARE(m_presenter.shown.size(), std::size_t{1});
                QVERIFY(m_presenter.shown.front().text.starts_with(kCancelledText));
                QVERIFY(dialog.isVisible());
                QVERIFY(dialog.findChild<QAbstractButton*>(Q("buttonProcess"))->isEnabled());
            }
        }
    }

    // "History of this folder..." shows the runs of the typed report folder's log, newest first, and
    // the reports of the run selected, in tables that cannot be edited.
    void historyOfThisFolder()
    {
        QTemporaryDir folder;
        QFile log(folder.filePath(Q("RTF2Qastor11-runs.jsonl")));
        QVERIFY(log.open(QIODevice::WriteOnly));
        log.write(QByteArray::fromStdString(TwoRunLog("BRACKET-7.rtf")));
        log.close();
        // The folder as typed: the history is of the folder in the edit, not of the one the
        // dialog held before.
        m_dialog->m_state.m_strEditPath = PathFromQt(QDir::tempPath());
        EditPath()->setText(folder.path());

        QStringList runs;
        QStringList reports;
        bool editable = true;
        CModalWatcher historyWatcher(IsA<CHistoryDialog>(), [&](QWidget* widget) {
            auto* history = static_cast<CHistoryDialog*>(widget);
            for (int row = 0; row < history->m_tableRuns->rowCount(); ++row)
                runs << history->m_tableRuns->item(row, 0)->text() + Q(" ") +
                            history->m_tableRuns->item(row, 5)->text();
            history->m_tableRuns->setCurrentCell(1, 0);
            for (int column = 0; column < history->m_tableReports->columnCount(); ++column)
                reports << history->m_tableReports->item(0, column)->text();
            editable = history->m_tableRuns->editTriggers() != QAbstractItemView::NoEditTriggers ||
                       history->m_tableReports->editTriggers() != QAbstractItemView::NoEditTriggers;
            history->reject();
        });
        CModalWatcher menuWatcher(IsA<QMenu>(), [&](QWidget* widget) {
            ClickMenuEntry(*static_cast<QMenu*>(widget), Q("&History of this folder..."));
        });
        RightClick(*m_dialog->m_listReports->viewport(), QPoint(5, 5));
        QTRY_COMPARE(historyWatcher.Handled(), 1);
        QCOMPARE(runs, (QStringList{Q("2026-12-21 08:00 nothing changed"), Q("2026-12-20 14:03 converted")}));
        QCOMPARE(reports,
                 (QStringList{Q("BRACKET-7.rtf"), Q("4321"), QString(), Q("6"), Q("unreadable row 1"), QString()}));
        QVERIFY(!editable);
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
        QCOMPARE(m_dialog->m_state.m_strEditPath, std::string());
        QCOMPARE(m_dialog->m_state.m_strDatabasePath, std::string("/typed db/"));
        QVERIFY(m_runner.requests.empty());
    }
};

QTEST_MAIN(TestConverterDlg)
#include "ConverterDlgTest.moc"
