// A leftover is looked at before it is removed: its name's case, what the name is (not
// following a link), how many names the file has, and its first bytes, read through an open
// file that is checked to be the one the name still leads to. A run killed before its first
// block was written leaves an empty file, one killed in the middle a file that begins with a
// report's first record, the lock and naming line, or with the note of a row whose numbers
// could not be read, which can come before it.
#include "batch/Leftovers.h"

#include "batch/TemporaryImportName.h"
#include "platform/Files.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

namespace
{
/// How every import file of ours begins: a report's first line, or the note before it.
constexpr std::array<std::string_view, 2> kImportBeginnings = {"READLOCK:10\x03 WRITELOCK:20\x03", "Other line Axis ["};

/// True for bytes that an import file of ours can begin with: none, or the beginning of one
/// of its first lines, however much of it was written.
bool BeginsAsImportFile(std::string_view bytes)
{
    return std::any_of(kImportBeginnings.begin(), kImportBeginnings.end(), [&](std::string_view beginning) {
        const std::size_t length = std::min(bytes.size(), beginning.size());
        return bytes.substr(0, length) == beginning.substr(0, length);
    });
}

/// The size of the regular file at `path` when a run of ours left it there, none otherwise.
std::optional<std::uint64_t> SizeOfOurLeftover(const std::string& path)
{
    CSystemFile file;
    if (file.OpenForReading(path))
        return std::nullopt;
    const FileFacts facts = file.Facts();
    if (facts.error || facts.kind != FileKind::Regular || facts.links != 1)
        return std::nullopt;
    std::array<char, 32> first{};
    std::size_t read = 0;
    while (read < first.size())
    {
        const Transfer transfer = file.Read(first.data() + read, first.size() - read);
        if (transfer.error && CutShortBySignal(transfer.error))
            continue;
        if (transfer.error)
            return std::nullopt;
        if (transfer.count == 0)
            break;
        read += transfer.count;
    }
    if (!BeginsAsImportFile(std::string_view(first.data(), read)) || IdentityAtPath(path) != facts.identity)
        return std::nullopt;
    return facts.size;
}
} // namespace

LeftoverRemoval RemoveLeftovers(const std::string& folder, const std::string& liveName)
{
    LeftoverRemoval removal;
    std::vector<std::string> names;
    // A folder that cannot be listed has nothing that could be removed either; what stops the
    // run there is said by the step that needs the folder.
    // Every name, since one in another case is to be named too (POSIX compares in case).
    if (NamesInFolder(folder, "", names))
        return removal;
    std::erase_if(names, [](const std::string& name) { return !IsTemporaryImportName(name); });
    // Windows lists names in a folder's own order; the notes follow the names' order.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names)
    {
        const std::string path = folder + name;
        const FileFacts named = FactsOfPath(path);
        if (named.error && NothingAtPath(named.error))
            continue;
        const std::optional<std::uint64_t> size =
            IsExactTemporaryImportName(name) && name != liveName && named.kind == FileKind::Regular
                ? SizeOfOurLeftover(path)
                : std::nullopt;
        if (!size)
        {
            removal.leftAlone.push_back(path);
            continue;
        }
        if (const std::error_code error = RemoveFile(path))
        {
            if (!NothingAtPath(error))
                removal.problems.push_back(
                    {BatchProblem::Kind::TemporaryNotRemoved, path, error, BatchProblem::Consequence::None});
            continue;
        }
        // Windows: a file that another program holds open with delete sharing keeps its name
        // and its bytes until that program lets go; then the system deletes it.
        if (RemovedNameStays(path))
        {
            ++removal.stillHeld;
            continue;
        }
        ++removal.removed;
        removal.bytesFreed += *size;
    }
    return removal;
}
