// A list is opened by its UTF-16 name, so that a list whose name the ANSI code page cannot
// hold is found too.
#include "platform/ListStream.h"

#include "platform/Utf16Text.h"

#include <cwchar>

std::FILE* OpenListStream(const std::string& path)
{
    return _wfopen(Utf16Of(path).c_str(), L"rb");
}
