#include "settings/SettingsStore.h"

#include "settings/SettingsValues.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QString>

#include <memory>
#include <utility>

// Each read and each write opens its own QSettings and lets it go at once, so nothing the
// program holds can be stale: a value another copy of the program wrote in between is seen.
// (Qt tells that a file changed by its size and its time stamp in milliseconds.)
// QSettings writes an INI file under a lock file and replaces it whole (write to a
// temporary file, then rename), so two copies writing at the same time never tear it.
//
// QSettings keeps the parsed contents of a file for reuse within the process, and after a
// write that could not be saved it keeps the unsaved value there, where a later read would
// find it. A write therefore first asks whether the store is writable and, if not, leaves
// the value untouched.

namespace
{
QString FromBytes(const std::string& bytes)
{
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// The INI file's path: <user config folder>/<key with "/" for "\\">/<application name>.ini.
QString StorePath(const std::string& registryKey, const std::string& applicationName)
{
    const QString name = QFile::decodeName(QByteArray::fromStdString(applicationName));
    QString key = FromBytes(registryKey);
    QString path = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (!key.isEmpty())
        path += QLatin1Char('/') + key.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path + QLatin1Char('/') + name + QStringLiteral(".ini");
}

std::unique_ptr<QSettings> OpenStore(const std::string& registryKey, const std::string& applicationName)
{
    return std::make_unique<QSettings>(StorePath(registryKey, applicationName), QSettings::IniFormat);
}

QString ValueKey(const std::string& section, const std::string& entry)
{
    return FromBytes(section) + QLatin1Char('/') + FromBytes(entry);
}

QVariant ReadValue(const std::string& registryKey, const std::string& applicationName, const std::string& section,
                   const std::string& entry)
{
    const auto settings = OpenStore(registryKey, applicationName);
    return settings->value(ValueKey(section, entry));
}

bool WriteValue(const std::string& registryKey, const std::string& applicationName, const std::string& section,
                const std::string& entry, const QVariant& value)
{
    const auto settings = OpenStore(registryKey, applicationName);
    if (!settings->isWritable())
        return false;
    settings->setValue(ValueKey(section, entry), value);
    settings->sync();
    if (settings->status() != QSettings::FormatError)
        return settings->status() == QSettings::NoError;

    // The old file was damaged: the sync rewrote it from what could be read, but the
    // damage report hides whether saving worked. Writing again to the now clean file tells.
    const auto again = OpenStore(registryKey, applicationName);
    again->setValue(ValueKey(section, entry), value);
    again->sync();
    return again->status() == QSettings::NoError;
}
} // namespace

CSettingsStore::CSettingsStore(std::string settingsKey, std::string applicationName)
    : m_strRegistryKey(std::move(settingsKey)), m_strApplicationName(std::move(applicationName))
{}

std::string CSettingsStore::ReadText(const std::string& section, const std::string& entry,
                                     const std::string& defaultValue) const
{
    const QVariant value = ReadValue(m_strRegistryKey, m_strApplicationName, section, entry);
    return TextFromVariant(value).value_or(defaultValue);
}

int CSettingsStore::ReadInt(const std::string& section, const std::string& entry, int defaultValue) const
{
    const QVariant value = ReadValue(m_strRegistryKey, m_strApplicationName, section, entry);
    return IntFromVariant(value).value_or(defaultValue);
}

bool CSettingsStore::WriteText(const std::string& section, const std::string& entry, const std::string& value)
{
    return WriteValue(m_strRegistryKey, m_strApplicationName, section, entry, VariantFromText(value));
}

bool CSettingsStore::WriteInt(const std::string& section, const std::string& entry, int value)
{
    return WriteValue(m_strRegistryKey, m_strApplicationName, section, entry, QVariant(value));
}

std::string CSettingsStore::Location() const
{
    return QFile::encodeName(StorePath(m_strRegistryKey, m_strApplicationName)).toStdString();
}

std::string RunningApplicationName()
{
    QString path;
    if (QCoreApplication::instance() != nullptr)
        path = QCoreApplication::applicationFilePath();
    else // without an application object Qt cannot tell; Linux names the executable here
        path = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    return ApplicationNameFromPath(QFile::encodeName(path).toStdString());
}
