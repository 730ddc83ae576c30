// The sandbox on Linux: XDG_CONFIG_HOME points at a fresh temporary folder for each test, so
// no test reaches the real ~/.config, and a test that made Qt print anything fails.
#include "tests/settings/StoreSandbox.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <unistd.h>

namespace
{
// The message handler is a plain function and cannot carry state, so it and the fixture share this
// list, which is created on first use.
QStringList& Messages()
{
    static QStringList messages;
    return messages;
}

void RecordMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    Messages().append(message);
}

// A failed ASSERT leaves only this function, not its caller. The file is closed on return, so the
// bytes are written out before a store looks at the path.
void PutFile(const QString& path, const QByteArray& bytes)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}
} // namespace

// Holds one test's temporary folder, deleted together with the fixture, and the process-wide
// settings that SetUp replaces and TearDown puts back.
struct StoreSandboxTest::SSandbox
{
    QTemporaryDir dir;
    // Tells an unset variable from an empty one, as qgetenv returns an empty array for both.
    bool hadConfigHome = false;
    QByteArray configHome;
    QtMessageHandler previousHandler = nullptr;

    // Only the path is built; SetUp does not create the folder, so each test begins without one.
    QString ConfigFolder() const { return dir.path() + QStringLiteral("/config"); }
    QString StoreFolder() const { return ConfigFolder() + QStringLiteral("/Marrowick/RTF2QASTOR22"); }
};

// The constructor and destructor are defined here because unique_ptr needs the complete SSandbox
// to delete it.
StoreSandboxTest::StoreSandboxTest() : m_pSandbox(std::make_unique<SSandbox>()) {}
StoreSandboxTest::~StoreSandboxTest() = default;

void StoreSandboxTest::SetUp()
{
    ASSERT_TRUE(m_pSandbox->dir.isValid());
    m_pSandbox->hadConfigHome = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    m_pSandbox->configHome = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_pSandbox->ConfigFolder()));
    // Emptied before the handler goes in, so that messages from an earlier test cannot fail this
    // one.
    Messages().clear();
    m_pSandbox->previousHandler = qInstallMessageHandler(&RecordMessage);
}

void StoreSandboxTest::TearDown()
{
    qInstallMessageHandler(m_pSandbox->previousHandler);
    if (m_pSandbox->hadConfigHome)
        qputenv("XDG_CONFIG_HOME", m_pSandbox->configHome);
    else
        qunsetenv("XDG_CONFIG_HOME");
    EXPECT_TRUE(Messages().isEmpty()) << "Qt printed: " << Messages().join(QStringLiteral(" | ")).toStdString();
}

std::string StoreSandboxTest::ExpectedLocation(const std::string& applicationName) const
{
    return QFile::encodeName(m_pSandbox->StoreFolder() + QLatin1Char('/') + QString::fromStdString(applicationName) +
                             QStringLiteral(".ini"))
        .toStdString();
}

// Tests run as root here, which permissions do not stop, so most obstacles are files
// standing where a folder must be; the read-only folder only counts for other users.
std::vector<StoreObstacle> StoreSandboxTest::Obstacles() const
{
    const QString root = m_pSandbox->dir.path();
    const QString config = m_pSandbox->ConfigFolder();
    const QString storeFolder = m_pSandbox->StoreFolder();
    const QString iniPath =
        storeFolder + QLatin1Char('/') + QString::fromLatin1(kTestApplicationName) + QStringLiteral(".ini");
    // The lambdas copy the paths, so they stay usable after this function returns. Callers run the
    // obstacles in turn within one test, so each unblock clears its obstacle away: the first one,
    // for example, needs the config path free to put a file there.
    std::vector<StoreObstacle> obstacles = {
        {"config folder is a file", [=] { PutFile(config, "x"); }, [=] { QFile::remove(config); }},
        {"config folder lies under a file",
         [=] {
             PutFile(root + QStringLiteral("/plain"), "x");
             // No folder can be made below a plain file, so creating the config folder fails.
             // Unblocking only points the variable back; the plain file stays beside the config
             // folder until the sandbox is deleted.
             qputenv("XDG_CONFIG_HOME", QFile::encodeName(root + QStringLiteral("/plain/config")));
         },
         [=] { qputenv("XDG_CONFIG_HOME", QFile::encodeName(config)); }},
        {"maker folder is a file", [=] { PutFile(config + QStringLiteral("/Marrowick"), "x"); },
         [=] { QDir(config).removeRecursively(); }},
        {"settings file is a folder", [=] { ASSERT_TRUE(QDir().mkpath(iniPath)); },
         [=] { QDir(config).removeRecursively(); }},
    };
    if (geteuid() != 0)
    {
        obstacles.push_back({"read-only folder",
                             [=] {
                                 ASSERT_TRUE(QDir().mkpath(storeFolder));
                                 // Without the write bit the folder can be entered and listed, but
                                 // no file can be created in it.
                                 QFile::setPermissions(storeFolder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
                             },
                             [=] {
                                 // The write bit must come back first, or the removal could not
                                 // delete what the folder holds.
                                 QFile::setPermissions(storeFolder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                                        QFileDevice::ExeOwner);
                                 QDir(config).removeRecursively();
                             }});
    }
    return obstacles;
}

// Lets the byte-for-byte tests run instead of being skipped.
bool StoreSandboxTest::KeepsEveryByte()
{
    return true;
}
