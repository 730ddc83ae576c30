// The temporary import file takes the first free one of up to a hundred random names, the
// first of them the one the folder's lock names. At the
// end it is flushed and closed (Complete) before it is renamed, since a close that fails (a network file
// system may only report a lost write there) must leave it under its temporary name.
#include "batch/TemporaryImport.h"

#include "batch/TemporaryImportName.h"
#include "platform/Files.h"

namespace
{
constexpr int kNameAttempts = 100;
} // namespace

CTemporaryImport::~CTemporaryImport()
{
    Discard();
}

std::error_code CTemporaryImport::Create(const std::string& folder)
{
    for (int attempt = 0; attempt < kNameAttempts; ++attempt)
    {
        const std::string path =
            folder + (attempt == 0 && !m_strFirstName.empty() ? m_strFirstName : TemporaryImportName());
        if (const std::error_code error = m_file.CreateNew(path))
        {
            if (NameIsTaken(error) || CutShortBySignal(error))
                continue;
            return error;
        }
        m_strPath = path;
        const FileFacts facts = m_file.Facts();
        if (facts.error || facts.kind != FileKind::Regular)
        {
            Discard();
            return facts.error ? facts.error : std::make_error_code(std::errc::invalid_argument);
        }
        m_identity = facts.identity;
        return {};
    }
    return std::make_error_code(std::errc::file_exists);
}

std::error_code CTemporaryImport::Write(const char* data, std::size_t size)
{
    return WriteWhole(m_file, data, size);
}

std::error_code CTemporaryImport::Complete()
{
    if (const std::error_code error = m_file.Flush())
        return error;
    return m_file.Close();
}

std::error_code CTemporaryImport::Place(const std::string& importPath)
{
    if (m_file.IsOpen())
    {
        if (const std::error_code error = Complete())
            return error;
    }
    if (const std::error_code error = RenameOver(m_strPath, importPath))
        return error;
    m_strPath.clear(); // the name is the import file's now; nothing is left to remove
    return {};
}

std::error_code CTemporaryImport::Discard()
{
    m_file.Close(); // the file is removed: what a failed close lost goes with it
    if (m_strPath.empty())
        return {};
    if (const std::error_code error = RemoveFile(m_strPath); error && !NothingAtPath(error))
        return error;
    m_strPath.clear();
    return {};
}
