#pragma once

#include <string>

/// A folder as the system means it: on Windows a drive alone ("Z:") is the current folder of
/// that drive, given here as its full path; every other folder, and every folder on POSIX
/// (where "Z:" is a name), as it stands.
std::string FolderAsMeant(const std::string& folder);
