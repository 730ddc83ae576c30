#pragma once

// A fixture that points the user config folder at a fresh temporary folder for each test
// (so no test reaches the real ~/.config) and fails a test that made Qt print anything.
//
// Qt notices that a file changed by its size and its time stamp in milliseconds, so a table
// that rewrites a settings file gives each row a file of its own (its own application name):
// rows of equal size written within one millisecond would otherwise look unchanged.

#include "SettingsStore.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

inline constexpr char kTestApplicationName[] = "RTF2Qastor11";

class SettingsFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_bHadConfigHome = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
        m_baConfigHome = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(ConfigFolder()));
        Messages().clear();
        m_pPreviousHandler = qInstallMessageHandler(&RecordMessage);
    }

    void TearDown() override
    {
        qInstallMessageHandler(m_pPreviousHandler);
        if (m_bHadConfigHome)
            qputenv("XDG_CONFIG_HOME", m_baConfigHome);
        else
            qunsetenv("XDG_CONFIG_HOME");
        EXPECT_TRUE(Messages().isEmpty()) << "Qt printed: " << Messages().join(QStringLiteral(" | ")).toStdString();
    }

    QString ConfigFolder() const { return m_dir.path() + QStringLiteral("/config"); }
    QString StoreFolder() const { return ConfigFolder() + QStringLiteral("/Marrowick/RTF2QASTOR22"); }
    QString IniPath(const std::string& applicationName = kTestApplicationName) const
    {
        return StoreFolder() + QLatin1Char('/') + QString::fromStdString(applicationName) + QStringLiteral(".ini");
    }

    static CSettingsStore Store(const std::string& applicationName = kTestApplicationName)
    {
        CSettingsStore store(applicationName);
        store.SetRegistryKey(kSettingsKey);
        return store;
    }

    /// Writes a file, creating its folders.
    static void WriteFile(const QString& path, const QByteArray& bytes)
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    static QByteArray ReadFile(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return QByteArray("<cannot open>");
        return file.readAll();
    }

    QTemporaryDir m_dir;

private:
    static QStringList& Messages()
    {
        static QStringList messages;
        return messages;
    }

    static void RecordMessage(QtMsgType, const QMessageLogContext&, const QString& message)
    {
        Messages().append(message);
    }

    bool m_bHadConfigHome = false;
    QByteArray m_baConfigHome;
    QtMessageHandler m_pPreviousHandler = nullptr;
};
