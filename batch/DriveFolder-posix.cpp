// POSIX has no drives: "Z:" is a folder's name.
#include "batch/DriveFolder.h"

std::string FolderAsMeant(const std::string& folder)
{
    return folder;
}
