// The main dialog. Its controls come from dialog template 102 and are bound to the members
// at the first data exchange. Every way of closing the dialog arrives at reject() and so at
// OnComplete, which takes the edit fields' texts before the dialog ends; Process takes them
// too before it runs, so a run always uses the folders the user sees.
#include "ConverterDlg.h"

#include "AboutBox.h"
#include "ApplicationIcon.h"
#include "DialogBuilder.h"
#include "DialogUnits.h"
#include "FileSelection.h"
#include "StatusMessages.h"
#include "StringTable.h"
#include "TextConversion.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>

#include <exception>
#include <limits>
#include <utility>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace
{
// Differs from QDialog's own results, Rejected (0) and Accepted (1).
constexpr int kResultComplete = 2;
// Clears the four low bits before a comparison: 0xF063 & 0xFFF0 gives 0xF060, which still matches
// kSysCommandClose.
constexpr unsigned kSysCommandMask = 0xFFF0;
constexpr unsigned kSysCommandMinimize = 0xF020;
constexpr unsigned kSysCommandClose = 0xF060;
constexpr unsigned kSysCommandRestore = 0xF120;

// The progress bar of a long run sits in the free space between the naming choice and
// "Complete", in dialog units.
constexpr int kProgressX = 235;
constexpr int kProgressY = 138;
constexpr int kProgressCx = 80;
constexpr int kProgressCy = 10;

// Searches only while the member is null, so later calls keep the first pointer. A child that is
// missing or of another type leaves the member null and is looked for again at the next call.
template <class Widget>
Widget* Bind(QDialog& dialog, Widget*& member, const char* name)
{
    if (member == nullptr)
        member = dialog.findChild<Widget*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
    return member;
}

// Local files among the URLs, in their order.
QStringList LocalPaths(const QMimeData* data)
{
    QStringList paths;
    // No data or no URLs gives an empty list, which eventFilter takes as a reason to refuse the
    // drag.
    if (data == nullptr || !data->hasUrls())
        return paths;
    for (const QUrl& url : data->urls())
    {
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    }
    return paths;
}

// QProgressBar counts in int. A larger count is capped at the int maximum instead of turning
// negative in the cast.
int ClampToInt(std::size_t value)
{
    constexpr auto kMax = static_cast<std::size_t>(std::numeric_limits<int>::max());
    return static_cast<int>(value > kMax ? kMax : value);
}

// The wait cursor for the length of a run, restored on every way out.
class CWaitCursor
{
public:
    // Qt keeps override cursors on a stack, so each set needs exactly one restore. Copying is
    // deleted because a copy would restore a second time.
    CWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CWaitCursor() { QApplication::restoreOverrideCursor(); }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};
} // namespace

CConverterDlg::CConverterDlg(DialogServices services, QWidget* parent)
    : QDialog(parent), m_hIcon(ApplicationIcon()), m_services(std::move(services))
{
    // Must come first: the lookups by name below find the children made here.
    CreateControls(*this, kMainDialog, m_hIcon);

    m_progressBatch = new QProgressBar(this);
    m_progressBatch->setObjectName(QStringLiteral("progressBatch"));
    m_progressBatch->setTextVisible(false);
    m_progressBatch->hide();
    // Runs after the progress bar exists, so that the bar gets its place as well.
    PlaceAll();

    auto* listReports = findChild<QListWidget*>(QStringLiteral("listReports"));
    listReports->setAcceptDrops(true);
    listReports->viewport()->setAcceptDrops(true);
    // Drag events over the list are delivered to its viewport, not to the list widget itself, so
    // the filter sits there.
    listReports->viewport()->installEventFilter(this);

    // Searching for the common base class finds push buttons and radio buttons alike.
    const auto button = [this](const char* name) {
        return findChild<QAbstractButton*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
    };
    connect(button("buttonProcess"), &QAbstractButton::clicked, this, &CConverterDlg::accept);
    connect(button("buttonComplete"), &QAbstractButton::clicked, this, &CConverterDlg::reject);
    connect(button("buttonBrowse"), &QAbstractButton::clicked, this, &CConverterDlg::OnBrowse);
    connect(button("buttonDbPath"), &QAbstractButton::clicked, this, &CConverterDlg::OnDbPath);
    connect(button("radioDimension"), &QAbstractButton::clicked, this, &CConverterDlg::OnDimension);
    connect(button("radioFeatureName"), &QAbstractButton::clicked, this, &CConverterDlg::OnFeatureName);
}

// Returns false, with no text copied in either direction, when a control is missing. The handlers
// use the bound pointers without a test, so one successful call must come before them;
// OnDialogInit makes it.
bool CConverterDlg::ExchangeData(bool fromControls)
{
    auto* editEditPath = findChild<QLineEdit*>(QStringLiteral("editEditPath"), Qt::FindDirectChildrenOnly);
    const bool bound = Bind(*this, m_listReports, "listReports") != nullptr &&
                       Bind(*this, m_editDatabasePath, "editDatabasePath") != nullptr &&
                       editEditPath != nullptr &&
                       Bind(*this, m_radioDimension, "radioDimension") != nullptr &&
                       Bind(*this, m_radioFeatureName, "radioFeatureName") != nullptr;
    if (!bound)
        return false;

    if (fromControls)
    {
        m_strEditPath = PathFromQt(editEditPath->text());
        m_strDatabasePath = PathFromQt(m_editDatabasePath->text());
    }
    else
    {
        editEditPath->setText(PathToQt(m_strEditPath));
        m_editDatabasePath->setText(PathToQt(m_strDatabasePath));
    }
    return true;
}

bool CConverterDlg::OnDialogInit()
{
    if (!ExchangeData(false))
    {
        // Ends with -1 without passing through OnComplete, since there are no bound controls to
        // read from.
        done(-1);
        return true;
    }

#ifdef Q_OS_WIN
    // Where the platform has a system menu, the About entry is appended to it; elsewhere it
    // is offered by the dialog's context menu.
    const QString aboutText = ResourceText(LoadResourceString(kIdsAboutBox));
    // A missing menu or an empty text adds nothing, not even the separator.
    if (HMENU menu = GetSystemMenu(reinterpret_cast<HWND>(winId()), FALSE); menu != nullptr && !aboutText.isEmpty())
    {
        AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        AppendMenuW(menu, MF_STRING, kSysCommandAbout, reinterpret_cast<LPCWSTR>(aboutText.utf16()));
    }
#endif

    setWindowIcon(m_hIcon);

    // Every non-zero value counts as "Dimension", and the buttons get opposite states. setChecked
    // does not emit clicked, so OnDimension and OnFeatureName do not run here.
    const bool dimension = m_bUseDimensionName != 0;
    m_radioDimension->setChecked(dimension);
    m_radioFeatureName->setChecked(!dimension);
    return true;
}

void CConverterDlg::OnSystemCommand(unsigned id, int /*param*/)
{
    if ((id & kSysCommandMask) == kSysCommandAbout)
    {
        CAboutBox about(this);
        about.exec();
        return;
    }
    // The platform's own handling of the system commands that have a meaning here.
    switch (id & kSysCommandMask)
    {
    case kSysCommandClose:
        // Passes through closeEvent, so a run in progress refuses this close too.
        close();
        break;
    case kSysCommandMinimize:
        showMinimized();
        break;
    case kSysCommandRestore:
        showNormal();
        break;
    default:
        break;
    }
}

void CConverterDlg::OnDimension()
{
    m_radioDimension->setChecked(true);
    m_radioFeatureName->setChecked(false);
    // RunBatch reads the radio button, while this member is what outlives the dialog as the
    // setting, so both must change together.
    m_bUseDimensionName = 1;
}

void CConverterDlg::OnFeatureName()
{
    m_radioDimension->setChecked(false);
    m_radioFeatureName->setChecked(true);
    m_bUseDimensionName = 0;
}

void CConverterDlg::OnProcess()
{
    ExchangeData(true);
    RunBatch();
}

void CConverterDlg::OnComplete()
{
    ExchangeData(true);
    QDialog::done(kResultComplete);
}

// Runs the batch on the dialog's own thread and returns only after the user has closed the result
// message. The request is filled from the list and the folder members, so the caller must have
// taken the edit texts first.
void CConverterDlg::RunBatch()
{
    BatchRequest request;
    request.reportPaths.reserve(static_cast<std::size_t>(m_listReports->count()));
    for (int i = 0; i < m_listReports->count(); ++i)
        request.reportPaths.push_back(PathFromQt(m_listReports->item(i)->text()));
    request.reportFolder = m_strEditPath;
    request.databaseFolder = m_strDatabasePath;
    request.naming = m_radioFeatureName->isChecked() ? NamingChoice::FeatureName : NamingChoice::Dimension;

    // Declared outside the block so that the message is shown after the wait cursor is gone.
    StatusMessage message;
    {
        const CWaitCursor waitCursor;
        QElapsedTimer clock;
        clock.start();
        // ShowProgress handles pending events in the middle of the run. While this is set,
        // reject() and closeEvent() refuse to end the dialog under the running batch.
        m_bRunning = true;
        const auto progress = [this, &clock](std::size_t done, std::size_t total) {
            // Holds the bar back until the delay has passed, then updates it at every call. With a
            // delay of 1000 ms, a call at 999 ms shows nothing and one at 1000 ms shows the bar.
            if (!m_progressBatch->isVisible() && clock.elapsed() < m_services.progressDelay.count())
                return;
            ShowProgress(done, total);
        };
        // A standard exception becomes a warning, so control still reaches the reset of
        // m_bRunning; with the flag left set, the dialog could no longer be closed.
        try
        {
            message = MessageOfRun(m_services.runBatch(request, progress));
        }
        catch (const std::exception& error)
        {
            message = {ResourceText(kStatusCaption),
                       QStringLiteral("The run stopped: %1").arg(QString::fromLocal8Bit(error.what())),
                       MessageIcon::Warning};
        }
        m_bRunning = false;
        // The hidden bar also makes the next run wait out the delay again.
        m_progressBatch->hide();
    }
    m_services.presenter(this, message);
}

void CConverterDlg::OnBrowse()
{
    // Takes typed text first: the picker starts from the report folder, and ApplyReportSelection
    // later writes both edits from the members, which would undo an unsaved database folder.
    ExchangeData(true);
    const QStringList chosen = m_services.picker.chooseReports(this, PathToQt(m_strEditPath));
    // A cancelled picker leaves the list as it was.
    if (chosen.isEmpty())
        return;
    std::vector<std::string> paths;
    for (const QString& path : chosen)
        paths.push_back(NativePathFromQt(path));
    ApplyReportSelection(paths);
}

void CConverterDlg::OnDbPath()
{
    ExchangeData(true);
    const QString chosen = m_services.picker.chooseDatabaseFile(this, PathToQt(m_strDatabasePath));
    if (chosen.isEmpty())
        return;
    // The user picks a file, but the member and the edit hold its folder.
    m_strDatabasePath = DatabaseFolderOf(NativePathFromQt(chosen));
    m_editDatabasePath->setText(PathToQt(m_strDatabasePath));
}

void CConverterDlg::OnHelp()
{
    m_services.presenter(this, HelpMessage());
}

void CConverterDlg::OnDropReports(const QStringList& droppedPaths)
{
    ExchangeData(true);
    std::vector<std::string> paths;
    for (const QString& path : droppedPaths)
    {
        // Folders and paths that do not exist are passed over. If nothing remains, the current
        // list stays.
        if (QFileInfo(path).isFile())
            paths.push_back(NativePathFromQt(path));
    }
    if (!paths.empty())
        ApplyReportSelection(paths);
}

// Replaces the whole list and the report folder. Callers must have called ExchangeData(true),
// because both edits are rewritten here.
void CConverterDlg::ApplyReportSelection(const std::vector<std::string>& chosenPaths)
{
    const ReportSelection selection = DescribeSelection(chosenPaths);
    m_listReports->clear();
    m_strEditPath = ReportFolderOf(selection);
    ExchangeData(false);
    for (const std::string& path : SelectedPaths(selection))
        m_listReports->addItem(PathToQt(path));
}

void CConverterDlg::ShowProgress(std::size_t done, std::size_t total)
{
    // The maximum goes first because QProgressBar ignores a value outside its range: after a run
    // of 3, setting 5 of 8 the other way round would lose the 5.
    m_progressBatch->setMaximum(ClampToInt(total));
    m_progressBatch->setValue(ClampToInt(done));
    m_progressBatch->show();
    // Paint the progress without taking input: the run still holds the dialog.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Does not call QDialog::accept, which would close the dialog.
void CConverterDlg::accept() { OnProcess(); }

void CConverterDlg::reject()
{
    if (!m_bRunning)
        OnComplete();
}

void CConverterDlg::showEvent(QShowEvent* event)
{
    // Waits for the first show because the owner fills in the settings after construction. Later
    // shows must not run it again, or they would overwrite typed text.
    if (!m_bInitialised)
    {
        m_bInitialised = true;
        OnDialogInit();
    }
    QDialog::showEvent(event);
}

void CConverterDlg::closeEvent(QCloseEvent* event)
{
    if (m_bRunning)
    {
        event->ignore();  // a run holds the dialog until it ends
        return;
    }
    // For a visible dialog the base class calls reject(), which leads to OnComplete.
    QDialog::closeEvent(event);
}

void CConverterDlg::changeEvent(QEvent* event)
{
    // Positions are given in dialog units, which depend on the font.
    if (event->type() == QEvent::FontChange)
        PlaceAll();
    QDialog::changeEvent(event);
}

void CConverterDlg::contextMenuEvent(QContextMenuEvent* event)
{
#ifdef Q_OS_WIN
    QDialog::contextMenuEvent(event);
#else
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
    // Dismissing the menu returns null, which never equals the added action.
    if (menu.exec(event->globalPos()) == about)
        OnSystemCommand(kSysCommandAbout, 0);
#endif
}

void CConverterDlg::keyPressEvent(QKeyEvent* event)
{
    // F1 with a modifier goes to the base class, as do Enter and Escape.
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier)
    {
        OnHelp();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool CConverterDlg::eventFilter(QObject* watched, QEvent* event)
{
    // The filter is installed in the constructor, but m_listReports stays null until the first
    // ExchangeData.
    if (m_listReports != nullptr && watched == m_listReports->viewport())
    {
        switch (event->type())
        {
        case QEvent::DragEnter:
        case QEvent::DragMove:
        {
            // Drag-enter and drag-move events derive from QDropEvent, so one cast serves both.
            // Returning true keeps the list's own drag handling out.
            auto* drag = static_cast<QDropEvent*>(event);
            if (!LocalPaths(drag->mimeData()).isEmpty())
                drag->acceptProposedAction();
            else
                drag->ignore();
            return true;
        }
        case QEvent::Drop:
        {
            auto* drop = static_cast<QDropEvent*>(event);
            const QStringList paths = LocalPaths(drop->mimeData());
            if (paths.isEmpty())
            {
                drop->ignore();
                return true;
            }
            drop->acceptProposedAction();
            OnDropReports(paths);
            return true;
        }
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

#ifdef Q_OS_WIN
bool CConverterDlg::nativeEvent(const QByteArray& eventType, void* message, qintptr* result)
{
    const auto* msg = static_cast<const MSG*>(message);
    // Takes over the About command alone; Qt keeps the other system commands. A wParam of 0x0013
    // masks to 0x0010 and matches.
    if (msg->message == WM_SYSCOMMAND && (static_cast<unsigned>(msg->wParam) & kSysCommandMask) == kSysCommandAbout)
    {
        OnSystemCommand(static_cast<unsigned>(msg->wParam), static_cast<int>(msg->lParam));
        *result = 0;
        return true;
    }
    return QDialog::nativeEvent(eventType, message, result);
}
#endif

void CConverterDlg::PlaceAll()
{
    PlaceControls(*this, kMainDialog);
    // The bar is not part of the template, so it is placed separately. The test covers a font
    // change that arrives before the constructor has created it.
    if (m_progressBatch != nullptr)
    {
        m_progressBatch->setGeometry(
            DialogRectToPixels(BaseUnitsOf(font()), kProgressX, kProgressY, kProgressCx, kProgressCy));
    }
}
