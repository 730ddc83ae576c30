// The store shared with other copies of the program, run as real processes.

#include "settings/SettingsStore.h"
#include "tests/settings/SettingsTestFolder.h"
#include "tests/settings/SettingsWriterValues.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <set>
#include <string>

#include <unistd.h>

namespace
{
constexpr char kAbsent[] = "<absent>";
constexpr int kWrites = 150;

struct SHelperResult
{
    int exitCode = -1;
    QByteArray output;
};

QStringList HelperArguments(const char* mode, char writer)
{
    return {QString::fromLatin1(mode), QString(QLatin1Char(writer))};
}

SHelperResult RunHelper(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput() + process.readAllStandardError()};
}
} // namespace

class SettingsConcurrencyTest : public SettingsFolderTest
{
protected:
    static QString Helper() { return QString::fromUtf8(SETTINGS_WRITER_HELPER); }
};

// Nothing is cached between reads: a value another copy wrote in between is seen.
TEST_F(SettingsConcurrencyTest, ReadSeesWhatAnotherCopyWroteInBetween)
{
    const CSettingsStore store = Store();
    EXPECT_EQ(store.ReadText(kSettingsSection, kEntryDatabasePath, kAbsent), kAbsent);
    for (const char writer : {'A', 'B', 'A'})
    {
        SCOPED_TRACE(writer);
        const SHelperResult result = RunHelper(Helper(), HelperArguments("repeat", writer) << QStringLiteral("1"));
        ASSERT_EQ(result.exitCode, 0) << result.output.toStdString();
        EXPECT_EQ(store.ReadText(kSettingsSection, kEntryDatabasePath, kAbsent), WriterDatabasePath(writer));
        EXPECT_EQ(store.ReadText(kSettingsSection, kEntryEditPath, kAbsent), WriterEditPath(writer));
        EXPECT_EQ(store.ReadInt(kSettingsSection, kEntryUseDimensionName, 0), WriterUseDimensionName(writer));
    }
}

// Two copies writing all three values many times at once, while this one reads: every value
// read, during and after, is one that some copy wrote (a torn or half-written file would give
// a default, a mixture or a cut text), and no lock or temporary file is left behind.
TEST_F(SettingsConcurrencyTest, TwoWritersAtOnceNeverTearTheFile)
{
    const std::set<std::string> databasePaths = {kAbsent, WriterDatabasePath('A'), WriterDatabasePath('B')};
    const std::set<std::string> editPaths = {kAbsent, WriterEditPath('A'), WriterEditPath('B')};
    const std::set<int> uses = {0, WriterUseDimensionName('A'), WriterUseDimensionName('B')};

    QProcess writerA;
    QProcess writerB;
    const QString count = QString::number(kWrites);
    writerA.start(Helper(), HelperArguments("repeat", 'A') << count);
    writerB.start(Helper(), HelperArguments("repeat", 'B') << count);
    ASSERT_TRUE(writerA.waitForStarted());
    ASSERT_TRUE(writerB.waitForStarted());

    const CSettingsStore store = Store();
    int reads = 0;
    while (writerA.state() != QProcess::NotRunning || writerB.state() != QProcess::NotRunning)
    {
        EXPECT_TRUE(databasePaths.contains(store.ReadText(kSettingsSection, kEntryDatabasePath, kAbsent)));
        EXPECT_TRUE(editPaths.contains(store.ReadText(kSettingsSection, kEntryEditPath, kAbsent)));
        EXPECT_TRUE(uses.contains(store.ReadInt(kSettingsSection, kEntryUseDimensionName, 0)));
        ++reads;
        writerA.waitForFinished(1);
        writerB.waitForFinished(1);
        if (HasFailure())
            break;
    }
    for (QProcess* writer : {&writerA, &writerB})
    {
        if (writer->state() != QProcess::NotRunning)
        {
            ASSERT_TRUE(writer->waitForFinished(60000));
        }
    }
    EXPECT_EQ(writerA.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(writerB.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(writerA.exitCode(), 0) << writerA.readAllStandardError().toStdString();
    EXPECT_EQ(writerB.exitCode(), 0) << writerB.readAllStandardError().toStdString();
    EXPECT_GT(reads, 0);

    const std::string databasePath = store.ReadText(kSettingsSection, kEntryDatabasePath, kAbsent);
    const std::string editPath = store.ReadText(kSettingsSection, kEntryEditPath, kAbsent);
    const int use = store.ReadInt(kSettingsSection, kEntryUseDimensionName, 0);
    EXPECT_TRUE(databasePath == WriterDatabasePath('A') || databasePath == WriterDatabasePath('B'));
    EXPECT_TRUE(editPath == WriterEditPath('A') || editPath == WriterEditPath('B'));
    EXPECT_TRUE(use == WriterUseDimensionName('A') || use == WriterUseDimensionName('B'));
    EXPECT_EQ(QDir(StoreFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("RTF2Qastor11.ini")});
}

// An existing settings file that cannot be written: the write fails, and a later read in the
// same process gives what the file holds, not the value that could not be saved (Qt keeps
// unsaved values of a file it has parsed for the rest of the process).
TEST_F(SettingsConcurrencyTest, UnsavedValueIsNotReadBack)
{
    WriteFile(IniPath(), "[Main]\nDatabasePath=/on/disk\n");
    QString program = Helper();
    QStringList arguments = HelperArguments("write-then-read", 'A');
    if (geteuid() == 0)
    {
        // Root writes through any permission: run the copy as an ordinary user.
        const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
        if (setpriv.isEmpty())
            GTEST_SKIP() << "running as root without setpriv";
        arguments = QStringList{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                QStringLiteral("--clear-groups"), program} +
                    arguments;
        program = setpriv;
        for (const QString& folder : {SandboxFolder(), ConfigFolder(), ConfigFolder() + QStringLiteral("/Marrowick")})
            ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                          QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                          QFileDevice::ExeOther));
    }
    ASSERT_TRUE(QFile::setPermissions(StoreFolder(), QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                                         QFileDevice::ReadOther | QFileDevice::ExeOther));
    ASSERT_TRUE(QFile::setPermissions(IniPath(), QFileDevice::ReadOwner | QFileDevice::ReadOther));

    const SHelperResult result = RunHelper(program, arguments);
    QFile::setPermissions(StoreFolder(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ASSERT_EQ(result.exitCode, 0) << result.output.toStdString();
    EXPECT_EQ(result.output.toStdString(), "written=0\nread=/on/disk\n");
}
