#pragma once

#include <filesystem>
#include <string>

/// A fresh, empty folder below the system's temporary folder, removed with everything in it
/// when the object goes, also entries a test made read-only or unreadable.
class CScratchFolder
{
public:
    CScratchFolder();
    ~CScratchFolder();
    CScratchFolder(const CScratchFolder&) = delete;
    CScratchFolder& operator=(const CScratchFolder&) = delete;

    /// The folder's path without a trailing separator.
    std::string Path() const { return m_path.string(); }
    /// The folder's path with the platform's trailing separator, as a report folder is given.
    std::string Folder() const;
    /// The path of an entry in the folder (which need not exist).
    std::string File(const std::string& name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};
