#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

/// The names in the folder, sorted, to see what a run left behind of the import file, its
/// backup and the run's other files. The run log, to which every run that took the folder's
/// lock adds its line, is left out: its own tests look at it (RunLogFileTest). An older kept
/// import file, whose name holds the time its bytes were written, is given as kKeptName.
inline constexpr const char* kKeptName = "QASTOR11.TMP.{time}.previous";
inline std::vector<std::string> FolderNames(const std::string& folder)
{
    std::vector<std::string> names;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder))
    {
        const std::string name = entry.path().filename().string();
        const bool kept = name.size() > 30 && name.rfind("QASTOR11.TMP.", 0) == 0 && name[13] >= '0' &&
                          name[13] <= '9' && name.substr(name.size() - 9) == ".previous";
        if (name != "RTF2Qastor11-runs.jsonl")
            names.push_back(kept ? std::string(kKeptName) : name);
    }
    std::sort(names.begin(), names.end());
    return names;
}
