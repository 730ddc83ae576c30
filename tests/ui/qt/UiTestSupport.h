#pragma once

// Helpers for driving the real dialogs without a person: pickers and presenters that answer
// from a queue and record what they were asked, a watcher that handles modal dialogs and
// pop-up menus from inside their own event loops, and a private settings folder.

#include "batch/BatchRun.h"
#include "ui/qt/DialogServices.h"

#include <QApplication>
#include <QByteArray>
#include <QDialog>
#include <QFile>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

/// Answers the file dialogs from queues; an empty queue answers like Cancel.
struct CFakePicker
{
    std::deque<QStringList> reportAnswers;
    std::deque<QString> databaseAnswers;
    std::deque<QString> csvAnswers;
    /// When set, Browse and DB Path answer this instead of their queues: a dialog that failed.
    std::optional<PickerAnswer> failure;
    QStringList reportInitialFolders;
    QStringList databaseInitialPaths;
    QStringList csvSuggestedPaths;

    FilePicker Picker()
    {
        return {
            [this](QWidget*, const QString& initialFolder) {
                reportInitialFolders.append(initialFolder);
                if (failure)
                    return *failure;
                if (reportAnswers.empty())
                    return AnswerOfChosenReports(QStringList());
                const QStringList answer = reportAnswers.front();
                reportAnswers.pop_front();
                return AnswerOfChosenReports(answer);
            },
            [this](QWidget*, const QString& initialPath) {
                databaseInitialPaths.append(initialPath);
                if (failure)
                    return *failure;
                if (databaseAnswers.empty())
                    return AnswerOfChosenFile(QString());
                const QString answer = databaseAnswers.front();
                databaseAnswers.pop_front();
                return AnswerOfChosenFile(answer);
            },
            [this](QWidget*, const QString& suggestedPath) {
                csvSuggestedPaths.append(suggestedPath);
                if (csvAnswers.empty())
                    return QString();
                QString answer = csvAnswers.front();
                csvAnswers.pop_front();
                return answer;
            },
        };
    }
};

/// Records every message instead of showing it.
struct CRecordingPresenter
{
    std::vector<DialogMessage> shown;

    MessagePresenter Presenter()
    {
        return [this](QWidget*, const DialogMessage& message) { shown.push_back(message); };
    }
};

/// Answers the findings window from a queue, Cancel once it is empty, and records the findings.
struct CRecordingAsker
{
    std::deque<RunDecision> answers;
    std::vector<RunFindings> asked;

    FindingsAsker Asker()
    {
        return [this](QWidget*, const RunFindings& findings) {
            asked.push_back(findings);
            if (answers.empty())
                return RunDecision::Cancel;
            const RunDecision answer = answers.front();
            answers.pop_front();
            return answer;
        };
    }
};

/// Stands in for the batch run, which goes on the dialog's worker thread: records each
/// request and answers with `answer`. duringRun runs on that thread too, so it must not touch
/// widgets; the test reads `requests` once the run's message has been shown.
struct CRecordingRunner
{
    std::vector<BatchRequest> requests;
    BatchResult answer;
    std::function<void(const BatchRequest&, const BatchProgress&)> duringRun;

    BatchRunner Runner()
    {
        return [this](const BatchRequest& request, const BatchProgress& progress) {
            requests.push_back(request);
            if (duringRun)
                duringRun(request, progress);
            return answer;
        };
    }
};

/// Polls for a modal dialog or pop-up menu that `accepts` picks and hands each new one to
/// `handle`, which must close it. Polling runs inside whatever event loop is active, so it
/// reaches widgets that block their caller in exec().
class CModalWatcher
{
public:
    using Accepts = std::function<bool(QWidget*)>;
    using Handle = std::function<void(QWidget*)>;

    CModalWatcher(Accepts accepts, Handle handle) : m_accepts(std::move(accepts)), m_handle(std::move(handle))
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
        m_timer.start();
    }

    int Handled() const { return m_nHandled; }

private:
    void Poll()
    {
        QWidget* candidate = QApplication::activePopupWidget();
        if (candidate == nullptr)
            candidate = QApplication::activeModalWidget();
        if (candidate == nullptr || !candidate->isVisible() || !m_accepts(candidate) || m_bBusy)
            return;
        m_bBusy = true; // the handler may open a nested loop that polls again
        ++m_nHandled;
        QPointer<QWidget> guard(candidate);
        m_handle(candidate);
        // A handler that failed part-way must not leave a modal dialog blocking the test.
        if (guard && guard->isVisible())
        {
            if (auto* dialog = qobject_cast<QDialog*>(guard.data()))
                dialog->done(QDialog::Rejected);
            else
                guard->close();
        }
        m_bBusy = false;
    }

    Accepts m_accepts;
    Handle m_handle;
    QTimer m_timer;
    int m_nHandled = 0;
    bool m_bBusy = false;
};

template <class Widget>
CModalWatcher::Accepts IsA()
{
    return [](QWidget* widget) { return qobject_cast<Widget*>(widget) != nullptr; };
}

/// Points the per-user config folder (where the settings live) at a fresh temporary folder
/// for the life of the object.
class CTemporaryConfig
{
public:
    CTemporaryConfig() : m_previous(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.path()));
    }
    ~CTemporaryConfig() { qputenv("XDG_CONFIG_HOME", m_previous); }
    CTemporaryConfig(const CTemporaryConfig&) = delete;
    CTemporaryConfig& operator=(const CTemporaryConfig&) = delete;

    QString Path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
};

inline QString Q(const char* text)
{
    return QString::fromUtf8(text);
}
