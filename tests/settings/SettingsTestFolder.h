#pragma once

// The Linux store's sandbox seen as folders and files: the temporary config folder that
// StoreSandboxTest points XDG_CONFIG_HOME at, the INI file in it, and whole-file access.
//
// Qt notices that a file changed by its size and its time stamp in milliseconds, so a table
// that rewrites a settings file gives each row a file of its own (its own application name):
// rows of equal size written within one millisecond would otherwise look unchanged.

#include "tests/settings/StoreSandbox.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <string>

class SettingsFolderTest : public StoreSandboxTest
{
protected:
    /// The sandbox's config folder, as the test's SetUp set it.
    static QString ConfigFolder() { return QFile::decodeName(qgetenv("XDG_CONFIG_HOME")); }
    /// The temporary folder that holds the config folder.
    static QString SandboxFolder() { return QFileInfo(ConfigFolder()).path(); }
    static QString StoreFolder() { return ConfigFolder() + QStringLiteral("/Marrowick/RTF2QASTOR22"); }
    static QString IniPath(const std::string& applicationName = kTestApplicationName)
    {
        return StoreFolder() + QLatin1Char('/') + QString::fromStdString(applicationName) + QStringLiteral(".ini");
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
};
