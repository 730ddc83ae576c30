/*
 * Opens the path's bytes as they stand, in binary mode.
 */
#include "platform/WholeFileWrite.h"

std::FILE* OpenFileForWriting(const std::string& path)
{
    return std::fopen(path.c_str(), "wb");
}
