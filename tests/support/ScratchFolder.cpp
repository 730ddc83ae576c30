// The scratch folder gets a random name and is created with create_directory, which fails
// when the name is taken, so two test processes never share one. Removal first gives the
// owner full access to every entry: a test may leave a mode-000 file or a read-only folder,
// which remove_all could not delete otherwise.
#include "tests/support/ScratchFolder.h"

#include <random>
#include <system_error>

namespace fs = std::filesystem;

CScratchFolder::CScratchFolder()
{
    std::random_device seed;
    std::mt19937_64 random((static_cast<std::uint64_t>(seed()) << 32) ^ seed());
    const fs::path base = fs::temp_directory_path();
    do
        m_path = base / ("rtf-test-" + std::to_string(random()));
    while (!fs::create_directory(m_path));
}

CScratchFolder::~CScratchFolder()
{
    std::error_code ignored; // nothing a destructor could do about a leftover
    fs::permissions(m_path, fs::perms::owner_all, fs::perm_options::add, ignored);
    for (auto entry = fs::recursive_directory_iterator(m_path, ignored); entry != fs::recursive_directory_iterator();
         entry.increment(ignored))
    {
        if (!entry->is_symlink(ignored))
            fs::permissions(entry->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::remove_all(m_path, ignored);
}

std::string CScratchFolder::Folder() const
{
    return (m_path / "").string();
}
