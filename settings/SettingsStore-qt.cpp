#include "settings/SettingsStore.h"

#include "settings/SettingsValues.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QString>

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <utility>

// Each read and each write opens its own QSettings and lets it go at once, so nothing the
// program holds can be stale: a value another copy of the program wrote in between is seen.
// (Qt tells that a file changed by its size and its time stamp in milliseconds.)
// QSettings writes an INI file under a lock file and replaces it whole (write to a
// temporary file, then rename), so two copies writing at the same time never tear it.
//
// The dialog reads each value once at its start and writes them all at its end with one
// QSettings, so the file is rewritten once. A file far larger than the program's three values
// ever make (kMaxSettingsFileBytes) is not parsed at all: Refusal says so before any read.
//
// QSettings keeps the parsed contents of a file for reuse within the process, and after a
// write that could not be saved it keeps the unsaved value there, where a later read would
// find it. A write therefore first asks whether the store is writable and, if not, leaves
// the value untouched.

namespace
{
/// The largest INI file the store reads: three texts of kMaxStoredTextBytes, each written
/// with escapes of up to four bytes a byte, fit with room to spare.
constexpr qint64 kMaxSettingsFileBytes = 4 * 1024 * 1024;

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
std::string PathBytes(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

// Why the INI file cannot be written, before QSettings is asked to: QSettings would keep a
// value it could not save for later reads in this process, and tells no reason. The file must
// be writable where it exists, and its folder must exist (or be made) and be writable, since
// the file is replaced by a new one written beside it.
std::optional<StoreFailure> WriteObstacle(const QString& path)
{
    const QFileInfo info(path);
    const std::string file = PathBytes(path);
    if (info.exists())
    {
        std::FILE* stream = std::fopen(file.c_str(), "r+");
        if (stream == nullptr)
            return StoreFailure{file, std::error_code(errno, std::generic_category()), {}};
        std::fclose(stream);
    }
    const std::string folder = PathBytes(info.absolutePath());
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        return StoreFailure{folder, error, {}};
    if (::access(folder.c_str(), W_OK) != 0)
        return StoreFailure{folder, std::error_code(errno, std::generic_category()), {}};
    return std::nullopt;
}
} // namespace

CSettingsStore::CSettingsStore(std::string settingsKey, std::string applicationName)
    : m_strRegistryKey(std::move(settingsKey)), m_strApplicationName(std::move(applicationName))
{}

bool CSettingsStore::WriteText(const std::string& section, const std::string& entry, const std::string& value)
{
    return WriteValue(m_strRegistryKey, m_strApplicationName, section, entry, VariantFromText(value));
}

bool CSettingsStore::WriteInt(const std::string& section, const std::string& entry, int value)
{
    return WriteValue(m_strRegistryKey, m_strApplicationName, section, entry, QVariant(value));
}

std::optional<StoreFailure> CSettingsStore::Refusal() const
{
    const QString path = StorePath(m_strRegistryKey, m_strApplicationName);
    const QFileInfo info(path);
    if (!info.exists() || info.size() <= kMaxSettingsFileBytes)
        return std::nullopt;
    return StoreFailure{PathBytes(path),
                        {},
                        "it holds " + std::to_string(info.size()) + " bytes, more than a settings file of " +
                            std::to_string(kMaxSettingsFileBytes) + " bytes would"};
}

StoredText CSettingsStore::QueryText(const std::string& section, const std::string& entry) const
{
    const auto settings = OpenStore(m_strRegistryKey, m_strApplicationName);
    if (settings->status() == QSettings::AccessError)
        return {StoredState::Unreadable, {}};
    const QString key = ValueKey(section, entry);
    if (!settings->contains(key))
        return {};
    std::optional<std::string> text = TextFromVariant(settings->value(key));
    if (!text || text->size() > kMaxStoredTextBytes)
        return {StoredState::Unreadable, {}};
    return {StoredState::Read, std::move(*text)};
}

StoredInt CSettingsStore::QueryInt(const std::string& section, const std::string& entry) const
{
    const auto settings = OpenStore(m_strRegistryKey, m_strApplicationName);
    if (settings->status() == QSettings::AccessError)
        return {StoredState::Unreadable, 0};
    const QString key = ValueKey(section, entry);
    if (!settings->contains(key))
        return {};
    const std::optional<int> value = IntFromVariant(settings->value(key));
    if (!value)
        return {StoredState::Unreadable, 0};
    return {StoredState::Read, *value};
}

std::optional<StoreFailure> CSettingsStore::WriteEntries(const std::string& section,
                                                         const std::vector<SettingsEntry>& values)
{
    const QString path = StorePath(m_strRegistryKey, m_strApplicationName);
    if (auto obstacle = WriteObstacle(path))
        return obstacle;
    const auto put = [&](QSettings& settings) {
        for (const SettingsEntry& value : values)
        {
            const QString key = ValueKey(section, value.entry);
            if (const auto* text = std::get_if<std::string>(&value.value))
                settings.setValue(key, VariantFromText(*text));
            else
                settings.setValue(key, QVariant(std::get<int>(value.value)));
        }
        settings.sync();
        return settings.status();
    };
    const auto settings = OpenStore(m_strRegistryKey, m_strApplicationName);
    QSettings::Status status = put(*settings);
    if (status == QSettings::FormatError)
    {
        // As in WriteValue: the damage report of the old file hides whether the rewrite worked.
        const auto again = OpenStore(m_strRegistryKey, m_strApplicationName);
        status = put(*again);
    }
    if (status == QSettings::NoError)
        return std::nullopt;
    if (auto obstacle = WriteObstacle(path))
        return obstacle;
    return StoreFailure{PathBytes(path), {}, "the file could not be written"};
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
