#pragma once

#include "convert/ByteSink.h"
#include "platform/Files.h"

#include <cstddef>
#include <string>
#include <system_error>
#include <utility>

/// The new import file while it is written: a file of the run's own in the report folder,
/// created exclusively under a random name that neither looks like an import file nor matches
/// a report filter, written through the system's own file calls, completed by Complete and
/// renamed to the import file's name by Place. Destroyed without Place, it is removed.
class CTemporaryImport final : public CByteSink
{
public:
    CTemporaryImport() = default;
    /// One that tries `name` first (see TemporaryImportName), chosen before the file is made
    /// so that the folder's lock can name it.
    explicit CTemporaryImport(std::string name) : m_strFirstName(std::move(name)) {}
    ~CTemporaryImport();
    CTemporaryImport(const CTemporaryImport&) = delete;
    CTemporaryImport& operator=(const CTemporaryImport&) = delete;

    /// Creates the file in `folder` (which ends in the separator).
    std::error_code Create(const std::string& folder);
    bool IsOpen() const noexcept { return m_file.IsOpen(); }
    /// True from Create until Place or Discard, open or complete.
    bool Exists() const noexcept { return !m_strPath.empty(); }
    const std::string& Path() const noexcept { return m_strPath; }
    FileIdentity Identity() const noexcept { return m_identity; }

    std::error_code Write(const char* data, std::size_t size) override;

    /// Makes the bytes durable and closes the file: after this it is complete.
    std::error_code Complete();
    /// Renames the complete file to importPath, replacing what is there. On failure the file
    /// is still there for Discard.
    std::error_code Place(const std::string& importPath);
    /// Closes and removes the file; gives why the removal failed.
    std::error_code Discard();

private:
    CSystemFile m_file;
    std::string m_strFirstName;
    std::string m_strPath;
    FileIdentity m_identity;
};
