// Where the import file of a run lives: "QASTOR11.TMP" in the report folder. The folder is
// trimmed on the right by the conversion engine's whitespace rule (the six bytes 0x09 to 0x0D
// and 0x20) and joined with the platform's separator unless its last byte already is a
// separator (the platform's, or "/", which Windows accepts as well); leading whitespace stays.
#include "batch/BatchRun.h"

#include "batch/PathSeparator.h"
#include "convert/StringRules.h"

std::string MakeImportPath(const std::string& reportFolder)
{
    std::string path(TrimRightView(reportFolder));
    if (path.empty() || !IsPathSeparator(path.back()))
        path += kPathSeparator;
    path += kImportFileName;
    return path;
}

bool IsBlankFolder(const std::string& reportFolder)
{
    return TrimRightView(reportFolder).empty();
}
