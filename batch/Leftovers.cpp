#include "batch/Leftovers.h"

#include "batch/TemporaryImportName.h"
#include "platform/Files.h"

LeftoverRemoval RemoveLeftovers(const std::string& folder)
{
    LeftoverRemoval removal;
    std::vector<std::string> names;
    // A folder that cannot be listed has nothing that could be removed either; what stops the
    // run there is said by the step that needs the folder.
    if (NamesInFolder(folder, kTemporaryImportPrefix, names))
        return removal;
    for (const std::string& name : names)
    {
        if (!IsTemporaryImportName(name))
            continue;
        const std::string path = folder + name;
        if (FactsOfPath(path).kind != FileKind::Regular)
            continue;
        std::uint64_t size = 0;
        CSystemFile file;
        if (!file.OpenForReading(path))
            size = file.Facts().size;
        file.Close();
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
        removal.bytesFreed += size;
    }
    return removal;
}
