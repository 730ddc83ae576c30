#include "batch/OldImportFile.h"

#include "batch/SystemFiles.h"

OldImportRemoval RemoveOldImportFile(const std::string& path)
{
    using Result = OldImportRemoval::Result;
    const FileFacts facts = FactsOfPath(path);
    // Nothing there, or a missing folder on the way to it, leaves nothing to remove.
    if (NothingAtPath(facts.error))
        return {Result::NothingThere, {}};
    if (facts.error)
        return {Result::Failed, facts.error};
    if (facts.kind == FileKind::Folder)
        return {Result::Failed, std::make_error_code(std::errc::is_a_directory)};
    if (const std::error_code error = RemoveFile(path))
        return NothingAtPath(error) ? OldImportRemoval{Result::NothingThere, {}}
                                    : OldImportRemoval{Result::Failed, error};
    // A file that another program holds open with delete sharing keeps its name until that
    // program closes it: it is not gone, and no new file could take its name.
    if (RemovedNameStays(path))
        return {Result::HeldOpen, {}};
    return {Result::Removed, {}};
}
