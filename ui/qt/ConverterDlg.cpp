// The main dialog on Qt. Its controls come from dialog template 102 and are bound to the
// members at the first data exchange; what each command does, step by step, is
// CConverterCommands', so this file routes Qt's events there and is the commands' view: it
// copies between the controls and the state, opens the file dialogs and the windows over the
// dialog, and shows what it is told. Every way of closing the dialog arrives at reject() and
// so at Complete.
//
// This front end is for POSIX desktops; Windows has its own native one.
//
// A run goes on the CRunController's worker thread. The run's progress, its question and its
// end come back to this thread as queued calls, so the dialog paints, moves and answers Cancel
// while it runs, and the findings window opens over it.
#include "ui/qt/ConverterDlg.h"

#include "dialog/ControlTexts.h"
#include "dialog/ReportListStatus.h"
#include "dialog/StringTable.h"
#include "dialog/SystemCommand.h"
#include "res/ApplicationIcon.h"
#include "ui/qt/AboutBox.h"
#include "ui/qt/DialogBuilder.h"
#include "ui/qt/DialogUnits.h"
#include "ui/qt/EmptyListFocus.h"
#include "ui/qt/HistoryDialog.h"
#include "ui/qt/PreviewDialog.h"
#include "ui/qt/ReportListMenu.h"
#include "ui/qt/TextConversion.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSessionManager>
#include <QToolTip>
#include <QUrl>

#include <algorithm>
#include <utility>

namespace
{
constexpr int kResultComplete = 2;

template <class Widget>
Widget* Bind(QDialog& dialog, Widget*& member, const char* name)
{
    if (member == nullptr)
        member = dialog.findChild<Widget*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
    return member;
}

// Local files among the URLs, in their order, as bytes with the platform's separator.
std::vector<std::string> LocalPaths(const QMimeData* data)
{
    std::vector<std::string> paths;
    if (data == nullptr || !data->hasUrls())
        return paths;
    for (const QUrl& url : data->urls())
    {
        if (url.isLocalFile())
            paths.push_back(NativePathFromQt(url.toLocalFile()));
    }
    return paths;
}

// Accepts a drag as a copy, never as a move: the dropped files stay where they are, and a
// source that honours a move would delete them.
bool AcceptAsCopy(QDropEvent& drag)
{
    if (!(drag.possibleActions() & Qt::CopyAction) || LocalPaths(drag.mimeData()).empty())
    {
        drag.ignore();
        return false;
    }
    drag.setDropAction(Qt::CopyAction);
    drag.accept();
    return true;
}
} // namespace

CConverterDlg::CConverterDlg(DialogServices services, QWidget* parent)
    : QDialog(parent), m_hIcon(ApplicationIcon()), m_services(std::move(services)),
      m_commands(m_state, *this, m_services.runBatch, m_services.progressDelay)
{
    CreateControls(*this, kMainDialog, m_hIcon);

    m_staticProgress = new QLabel(this);
    m_staticProgress->setObjectName(ResourceText(kProgressTextName));
    m_staticProgress->setTextFormat(Qt::PlainText);
    m_staticProgress->hide();
    m_progressBatch = new QProgressBar(this);
    m_progressBatch->setObjectName(ResourceText(kProgressName));
    m_progressBatch->setAccessibleName(ResourceText(kProgressAccessibleName));
    m_progressBatch->setTextVisible(false);
    m_progressBatch->hide();
    m_staticReportCount = new QLabel(this);
    m_staticReportCount->setObjectName(ResourceText(kReportStatusName));
    m_staticReportCount->setAccessibleName(ResourceText(kReportStatusAccessibleName));
    m_staticReportCount->setTextFormat(Qt::PlainText);
    PlaceAll();
    m_delayTimer.setSingleShot(true);
    connect(&m_delayTimer, &QTimer::timeout, this, [this] { m_commands.Run().OnDelayPassed(); });

    auto* listReports = findChild<QListWidget*>(QStringLiteral("listReports"));
    listReports->setAcceptDrops(true);
    listReports->viewport()->setAcceptDrops(true);
    listReports->viewport()->installEventFilter(this);
    listReports->installEventFilter(this);
    listReports->setContextMenuPolicy(Qt::CustomContextMenu);
    ShowFocusWhenEmpty(*listReports);
    connect(listReports, &QWidget::customContextMenuRequested, this, [this, listReports](const QPoint& position) {
        OnReportListMenu(listReports->viewport()->mapToGlobal(position));
    });
    connect(listReports, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) { m_commands.OnPreview(); });

    const auto button = [this](const char* name) {
        return findChild<QAbstractButton*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
    };
    m_buttonComplete = button("buttonComplete");
    connect(button("buttonProcess"), &QAbstractButton::clicked, this, &CConverterDlg::accept);
    connect(m_buttonComplete, &QAbstractButton::clicked, this, &CConverterDlg::reject);
    connect(button("buttonBrowse"), &QAbstractButton::clicked, this, [this] { m_commands.OnBrowse(); });
    connect(button("buttonDbPath"), &QAbstractButton::clicked, this, [this] { m_commands.OnDbPath(); });
    connect(button("buttonReading"), &QAbstractButton::clicked, this, [this] { m_commands.OnReading(); });
    connect(button("radioDimension"), &QAbstractButton::clicked, this, [this] { m_commands.OnDimension(); });
    connect(button("radioFeatureName"), &QAbstractButton::clicked, this, [this] { m_commands.OnFeatureName(); });

    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    {
        connect(application, &QGuiApplication::commitDataRequest, this,
                [this](QSessionManager& /*manager*/) { OnCommitData(); });
        connect(application, &QCoreApplication::aboutToQuit, this, [this] { OnEndSession(); });
    }
}

// A run still going is cancelled and waited for by m_commands; its queued calls die with us.
CConverterDlg::~CConverterDlg()
{
    if (m_pInbox != nullptr)
        m_pInbox->ClearReceiver();
}

bool CConverterDlg::BindControls()
{
    return Bind(*this, m_listReports, "listReports") != nullptr &&
           Bind(*this, m_editDatabasePath, "editDatabasePath") != nullptr &&
           Bind(*this, m_editEditPath, "editEditPath") != nullptr &&
           Bind(*this, m_radioDimension, "radioDimension") != nullptr &&
           Bind(*this, m_radioFeatureName, "radioFeatureName") != nullptr;
}

bool CConverterDlg::ExchangeData(bool fromControls)
{
    if (!BindControls())
        return false;

    if (fromControls)
    {
        m_state.m_strEditPath = PathFromQt(m_editEditPath->text());
        m_state.m_strDatabasePath = PathFromQt(m_editDatabasePath->text());
    }
    else
    {
        m_editEditPath->setText(PathToQt(m_state.m_strEditPath));
        m_editDatabasePath->setText(PathToQt(m_state.m_strDatabasePath));
    }
    return true;
}

bool CConverterDlg::OnDialogInit()
{
    if (!BindControls())
    {
        done(-1);
        return true;
    }

    // Window managers here give programs no way to extend the system menu; the About entry
    // is in the dialog's context menu instead (contextMenuEvent).
    setWindowIcon(m_hIcon);
    m_commands.ShowInitialState();
    // Reports handed over before the dialog was up join it once it is shown.
    QTimer::singleShot(0, this, [this] {
        if (m_pInbox == nullptr)
            return;
        m_pInbox->SetReceiver([this](const std::vector<std::string>& reports) {
            // The start that handed them over has ended; the user looks for this dialog now.
            if (isMinimized())
                showNormal();
            raise();
            activateWindow();
            m_commands.OnReportsHanded(reports);
        });
    });
    return true;
}

void CConverterDlg::OnCommitData()
{
    const std::optional<DialogMessage> message = m_commands.Run().StopAndWait();
    if (!message)
        return;
    // Shown once the desktop has its answer: a modal message here would hold up the logout.
    QPointer<CConverterDlg> self(this);
    QMetaObject::invokeMethod(
        this,
        [self, shown = *message] {
            if (self)
                self->Present(shown);
        },
        Qt::QueuedConnection);
}

void CConverterDlg::OnReportListMenu(const QPoint& globalPos, bool byKeyboard)
{
    if (IsRunning())
        return;
    // The list's tooltip would stay over the menu's first entries.
    QToolTip::hideText();
    const std::optional<ReportListCommand> command =
        ChooseReportListCommand(this, globalPos, m_state.m_listReports.size(), SelectedReports().size(), byKeyboard);
    if (command)
        m_commands.OnReportListCommand(*command);
}

std::vector<std::size_t> CConverterDlg::SelectedReports() const
{
    std::vector<std::size_t> positions;
    for (const QModelIndex& index : m_listReports->selectionModel()->selectedIndexes())
        positions.push_back(static_cast<std::size_t>(index.row()));
    std::sort(positions.begin(), positions.end());
    return positions;
}

bool CConverterDlg::OnReportListKey(const QKeyEvent& key)
{
    if (key.key() == Qt::Key_Delete && key.modifiers() == Qt::NoModifier)
    {
        m_commands.OnReportListCommand(ReportListCommand::Remove);
        return true;
    }
    // Enter previews the selected reports; the dialog's Process does not see it.
    if ((key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) &&
        (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && !SelectedReports().empty())
    {
        m_commands.OnPreview();
        return true;
    }
    if (key.key() == Qt::Key_F10 && key.modifiers() == Qt::ShiftModifier)
    {
        // The menu opens at the current entry, or at the list's top left without one.
        const QRect entry = m_listReports->visualItemRect(m_listReports->currentItem());
        const QPoint local = entry.isValid() ? entry.center() : QPoint(0, 0);
        OnReportListMenu(m_listReports->viewport()->mapToGlobal(local), true);
        return true;
    }
    return false;
}

void CConverterDlg::ShowDatabaseFolder()
{
    m_editDatabasePath->setText(PathToQt(m_state.m_strDatabasePath));
}

void CConverterDlg::ShowReportList()
{
    m_listReports->clear();
    for (const std::string& path : m_state.m_listReports)
        m_listReports->addItem(PathToQt(path));
    const QString status = ResourceText(ReportListStatus(m_state.m_listReports));
    m_staticReportCount->setText(status);
    m_staticReportCount->setToolTip(status);
}

void CConverterDlg::SelectReport(std::size_t position)
{
    m_listReports->setCurrentRow(static_cast<int>(position));
}

void CConverterDlg::ShowNaming()
{
    const bool dimension = m_state.Naming() == NamingChoice::Dimension;
    m_radioDimension->setChecked(dimension);
    m_radioFeatureName->setChecked(!dimension);
    // As a Windows dialog does, Tab reaches the checked one of the two at its place in the
    // template's order, and the arrow keys move between them.
    m_radioDimension->setFocusPolicy(dimension ? Qt::StrongFocus : Qt::ClickFocus);
    m_radioFeatureName->setFocusPolicy(dimension ? Qt::ClickFocus : Qt::StrongFocus);
}

PickerAnswer CConverterDlg::ChooseReports(const std::string& initialFolder)
{
    return m_services.picker.chooseReports(this, PathToQt(initialFolder));
}

PickerAnswer CConverterDlg::ChooseDatabaseFile(const std::string& databaseFolder)
{
    return m_services.picker.chooseDatabaseFile(this, PathToQt(databaseFolder));
}

void CConverterDlg::ShowWaitCursor(bool waiting)
{
    if (waiting)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void CConverterDlg::ShowPreview(const CPreviewModel& preview)
{
    CPreviewDialog dialog(preview, m_services, this);
    dialog.exec();
}

void CConverterDlg::ShowHistory(const std::string& reportFolder)
{
    m_services.history(this, reportFolder);
}

void CConverterDlg::ShowAbout()
{
    CAboutBox about(this);
    about.exec();
}

bool CConverterDlg::ChooseReading(ReadingSettings& settings)
{
    return m_services.chooseReading ? m_services.chooseReading(this, settings) : false;
}

void CConverterDlg::EndDialog()
{
    QDialog::done(kResultComplete);
}

QWidget* CConverterDlg::Control(int id) const
{
    for (const ControlTemplate& control : kMainDialogControls)
    {
        if (control.id == id)
            return findChild<QWidget*>(ResourceText(control.name), Qt::FindDirectChildrenOnly);
    }
    return nullptr;
}

void CConverterDlg::ShowRunState(const RunStateLook& look)
{
    // The run works on a copy of the state; the controls that would change it wait for its end.
    for (const int id : kIdleOnlyControls)
    {
        if (QWidget* control = Control(id))
            control->setEnabled(IsEnabledIn(look, id));
    }
    m_buttonComplete->setText(ResourceText(look.complete.caption));
    m_buttonComplete->setToolTip(ResourceText(look.complete.tooltip));
    m_buttonComplete->setAccessibleName(ResourceText(look.complete.accessibleName));
    const bool busy = look.state != RunState::Idle;
    if (busy == m_bBusyCursor)
        return;
    m_bBusyCursor = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::BusyCursor);
    else
        QApplication::restoreOverrideCursor();
}

void CConverterDlg::ShowProgress(const ProgressLook& progress)
{
    m_staticProgress->setText(ResourceText(progress.text));
    m_progressBatch->setMaximum(progress.maximum);
    m_progressBatch->setValue(progress.value);
    m_staticProgress->setVisible(progress.visible);
    m_progressBatch->setVisible(progress.visible);
}

void CConverterDlg::Present(const DialogMessage& message)
{
    m_services.presenter(this, message);
}

RunDecision CConverterDlg::AskDecision(const RunFindings& findings)
{
    return m_services.decide(this, findings);
}

void CConverterDlg::FocusControl(int id)
{
    if (QWidget* control = Control(id))
        control->setFocus();
}

void CConverterDlg::StartDelayTimer(std::chrono::milliseconds delay)
{
    m_delayTimer.start(delay);
}

RunHandOff CConverterDlg::HandOff()
{
    // The worker's calls come back to this thread; once the dialog is gone they are dropped.
    QPointer<CConverterDlg> self(this);
    const auto post = [self](auto call) {
        QMetaObject::invokeMethod(
            self,
            [self, call] {
                if (self)
                    call(*self);
            },
            Qt::QueuedConnection);
    };
    return {[post](std::size_t done, std::size_t total) {
                post([done, total](CConverterDlg& dialog) { dialog.m_commands.Run().OnProgress(done, total); });
            },
            [post] { post([](CConverterDlg& dialog) { dialog.m_commands.OnRunFinished(); }); },
            [post] { post([](CConverterDlg& dialog) { dialog.m_commands.Run().OnDecisionAsked(); }); }};
}

void CConverterDlg::accept()
{
    m_commands.OnProcess();
}

void CConverterDlg::reject()
{
    m_commands.OnComplete();
}

void CConverterDlg::showEvent(QShowEvent* event)
{
    if (!m_bInitialised)
    {
        m_bInitialised = true;
        OnDialogInit();
    }
    QDialog::showEvent(event);
}

void CConverterDlg::closeEvent(QCloseEvent* event)
{
    if (IsRunning())
    {
        event->ignore(); // a close request during a run asks it to stop; the dialog stays
        m_commands.OnComplete();
        return;
    }
    QDialog::closeEvent(event);
}

void CConverterDlg::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        PlaceAll();
    QDialog::changeEvent(event);
}

void CConverterDlg::contextMenuEvent(QContextMenuEvent* event)
{
    // Stands in for the system menu, which window managers here give no way to extend.
    const QString aboutText = ResourceText(LoadResourceString(kIdsAboutBox));
    if (aboutText.isEmpty())
    {
        QDialog::contextMenuEvent(event);
        return;
    }
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("menuSystem"));
    QAction* about = menu.addAction(aboutText);
    if (menu.exec(event->globalPos()) == about)
        m_commands.OnSystemCommand(kSysCommandAbout);
}

void CConverterDlg::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier)
    {
        m_commands.OnHelp();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool CConverterDlg::eventFilter(QObject* watched, QEvent* event)
{
    // The menu key: as Shift+F10, at the current entry and starting on the first usable entry.
    if (m_listReports != nullptr && watched == m_listReports && event->type() == QEvent::ContextMenu &&
        static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard)
    {
        const QRect entry = m_listReports->visualItemRect(m_listReports->currentItem());
        const QPoint local = entry.isValid() ? entry.center() : QPoint(0, 0);
        OnReportListMenu(m_listReports->viewport()->mapToGlobal(local), true);
        return true;
    }
    if (m_listReports != nullptr && watched == m_listReports && event->type() == QEvent::KeyPress &&
        OnReportListKey(*static_cast<QKeyEvent*>(event)))
        return true;
    if (m_listReports != nullptr && watched == m_listReports->viewport())
    {
        switch (event->type())
        {
        case QEvent::DragEnter:
        case QEvent::DragMove:
            AcceptAsCopy(*static_cast<QDropEvent*>(event));
            return true;
        case QEvent::Drop:
        {
            auto* drop = static_cast<QDropEvent*>(event);
            if (AcceptAsCopy(*drop))
                m_commands.OnDropReports(LocalPaths(drop->mimeData()), drop->modifiers().testFlag(Qt::ControlModifier)
                                                                           ? ListChange::Append
                                                                           : ListChange::Replace);
            return true;
        }
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CConverterDlg::PlaceAll()
{
    PlaceControls(*this, kMainDialog);
    const DialogBaseUnits units = BaseUnitsOf(font());
    if (m_staticProgress != nullptr)
        m_staticProgress->setGeometry(
            DialogRectToPixels(units, kProgressTextX, kProgressTextY, kProgressTextCx, kProgressTextCy));
    if (m_progressBatch != nullptr)
        m_progressBatch->setGeometry(DialogRectToPixels(units, kProgressX, kProgressY, kProgressCx, kProgressCy));
    if (m_staticReportCount != nullptr)
        m_staticReportCount->setGeometry(
            DialogRectToPixels(units, kReportStatusX, kReportStatusY, kReportStatusCx, kReportStatusCy));
}
