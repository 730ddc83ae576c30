// A file is created by its UTF-16 name, so that any name the user chose can be written.
#include "platform/WholeFileWrite.h"

#include "platform/Utf16Text.h"

#include <cwchar>

std::FILE* OpenFileForWriting(const std::string& path)
{
    return _wfopen(Utf16Of(path).c_str(), L"wb");
}
