// Where the import file of a run lives: "QASTOR11.TMP" in the report folder. The folder is
// trimmed on the right by the conversion engine's whitespace rule (the six bytes 0x09 to 0x0D
// and 0x20) and joined with "/" unless its last byte already is one; leading whitespace stays.
#include "BatchRun.h"

namespace
{
constexpr char kSeparator = '/';

bool IsWhitespaceByte(char byte)
{
    return byte == ' ' || (byte >= '\t' && byte <= '\r');
}

std::string TrimmedRight(const std::string& text)
{
    std::size_t end = text.size();
    while (end > 0 && IsWhitespaceByte(text[end - 1]))
        --end;
    return text.substr(0, end);
}
} // namespace

std::string MakeImportPath(const std::string& reportFolder)
{
    std::string path = TrimmedRight(reportFolder);
    if (path.empty() || path.back() != kSeparator)
        path += kSeparator;
    path += kImportFileName;
    return path;
}

bool IsBlankFolder(const std::string& reportFolder)
{
    return TrimmedRight(reportFolder).empty();
}
