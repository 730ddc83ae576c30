/*
 * Opens a list with fopen, in binary mode, by the path's own bytes.
 */
#include "platform/ListStream.h"

std::FILE* OpenListStream(const std::string& path)
{
    return std::fopen(path.c_str(), "rb");
}
