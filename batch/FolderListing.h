#pragma once

#include <string>
#include <system_error>
#include <vector>

/// Appends the names of the entries in `folder` (which ends in the separator) that begin with
/// `prefix`, "." and ".." left out; gives why the folder could not be listed. One small file
/// per platform (FolderListing-posix.cpp, FolderListing-win32.cpp).
std::error_code NamesInFolder(const std::string& folder, const std::string& prefix, std::vector<std::string>& names);
