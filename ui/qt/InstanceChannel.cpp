// The first start takes the lock file without waiting and listens on the socket; a socket
// file left by a start that died is removed first, which only the lock's holder may do. A
// later start finds the lock taken and connects: it writes its hand-over and waits for one
// byte, '1' when the dialog's start took it, so it can end. The lock file knows a holder that
// died by its process id, and never turns stale by age: the dialog may stay open for days.
//
// The listening start answers as soon as the whole hand-over has arrived and hands the
// reports to the inbox from the event loop afterwards, so a message box the dialog shows
// about them never keeps the other start waiting.
#include "ui/qt/InstanceChannel.h"

#include "settings/SettingsStore.h"
#include "ui/qt/TextConversion.h"

#include <QGuiApplication>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

#include <utility>

namespace
{
constexpr int kConnectMilliseconds = 1000;
/// How long a start waits for the answer to a hand-over it has written.
constexpr int kAnswerMilliseconds = 5000;
constexpr unsigned long kPauseMilliseconds = 50;
constexpr char kTaken = '1';

/// Only letters, digits, '.', '-' and '_' of a name that becomes part of a file name.
QString FileNamePart(const QString& text)
{
    QString part = text;
    for (QChar& c : part)
    {
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'.' && c != u'-' && c != u'_')
            c = u'_';
    }
    return part;
}
} // namespace

CInstanceChannel::CInstanceChannel(QString name, CReportInbox& inbox) : m_strName(std::move(name)), m_inbox(inbox)
{
    connect(&m_server, &QLocalServer::newConnection, this, &CInstanceChannel::OnNewConnection);
}

CInstanceChannel::~CInstanceChannel()
{
    Close();
}

QString CInstanceChannel::NameForThisProgram()
{
    const QString platform = QGuiApplication::platformName();
    const QByteArray display = qgetenv(platform == QStringLiteral("wayland") ? "WAYLAND_DISPLAY" : "DISPLAY");
    return FileNamePart(ResourceText(RunningApplicationName()) + QStringLiteral("-") + platform +
                        QString::fromLocal8Bit(display));
}

QString CInstanceChannel::Folder()
{
    // $XDG_RUNTIME_DIR, or a folder Qt makes for this user alone (mode 0700, checked). Qt
    // warns when it has to make that folder; the dialog's start has nothing to tell there.
    static const QString folder = [] {
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType /*type*/, const QMessageLogContext& /*context*/, const QString& /*message*/) {});
        QString found = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        qInstallMessageHandler(previous);
        return found;
    }();
    return folder;
}

bool CInstanceChannel::TryClaim()
{
    const QString folder = Folder();
    if (folder.isEmpty())
        return true; // no folder of the user's own: this start stands alone, unreachable
    if (m_pLock == nullptr)
    {
        m_pLock = std::make_unique<QLockFile>(folder + QStringLiteral("/") + m_strName + QStringLiteral(".lock"));
        m_pLock->setStaleLockTime(0);
    }
    if (!m_pLock->tryLock(0))
    {
        // Taken by a start that is alive, or a lock file this start cannot write at all.
        return m_pLock->error() == QLockFile::PermissionError || m_pLock->error() == QLockFile::UnknownError;
    }
    const QString socket = folder + QStringLiteral("/") + m_strName + QStringLiteral(".socket");
    QLocalServer::removeServer(socket);
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    // A socket that cannot be made leaves this start the first one, only unreachable.
    if (!m_server.listen(socket))
        qWarning("RTF2Qastor11: later starts cannot hand their reports to this one: %s",
                 qUtf8Printable(m_server.errorString()));
    return true;
}

bool CInstanceChannel::HandOver(const std::string& bytes)
{
    QLocalSocket socket;
    socket.connectToServer(Folder() + QStringLiteral("/") + m_strName + QStringLiteral(".socket"));
    if (!socket.waitForConnected(kConnectMilliseconds))
        return false;
    socket.write(bytes.data(), static_cast<qint64>(bytes.size()));
    while (socket.bytesToWrite() > 0)
    {
        if (!socket.waitForBytesWritten(kAnswerMilliseconds))
            return false;
    }
    while (socket.bytesAvailable() < 1)
    {
        if (!socket.waitForReadyRead(kAnswerMilliseconds))
            return false;
    }
    char answer = 0;
    return socket.getChar(&answer) && answer == kTaken;
}

void CInstanceChannel::Pause()
{
    QThread::msleep(kPauseMilliseconds);
}

void CInstanceChannel::Close()
{
    m_server.close();
    if (m_pLock != nullptr)
        m_pLock->unlock();
}

void CInstanceChannel::OnNewConnection()
{
    while (QLocalSocket* socket = m_server.nextPendingConnection())
    {
        auto buffer = std::make_shared<std::string>();
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, buffer] {
            const QByteArray arrived = socket->readAll();
            buffer->append(arrived.constData(), static_cast<std::size_t>(arrived.size()));
            HandoverRead read = ReadHandover(*buffer);
            if (read.status == HandoverRead::Status::Incomplete)
                return;
            const bool taken = read.status == HandoverRead::Status::Complete && m_inbox.Accepts();
            socket->putChar(taken ? kTaken : '0');
            socket->flush();
            socket->disconnectFromServer();
            if (taken)
                QMetaObject::invokeMethod(
                    this, [this, reports = std::move(read.reports)]() mutable { m_inbox.Receive(std::move(reports)); },
                    Qt::QueuedConnection);
        });
    }
}
