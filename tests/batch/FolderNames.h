#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

/// The names in the folder, sorted, to see what a run left behind.
inline std::vector<std::string> FolderNames(const std::string& folder)
{
    std::vector<std::string> names;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}
