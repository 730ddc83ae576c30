#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

/// The names in the folder, sorted, to see what a run left behind of the import file, its
/// backup and the run's other files. The run log, to which every run that took the folder's
/// lock adds its line, is left out: its own tests look at it (RunLogFileTest).
inline std::vector<std::string> FolderNames(const std::string& folder)
{
    std::vector<std::string> names;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder))
    {
        if (entry.path().filename() != "RTF2Qastor11-runs.jsonl")
            names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}
