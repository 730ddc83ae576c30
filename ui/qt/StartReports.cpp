// Command-line reports become absolute paths, so that the report folder they give (as a
// Browse would) names a folder whatever the program's working folder is later.
#include "ui/qt/StartReports.h"

#include <filesystem>
#include <system_error>

std::vector<std::string> StartReports(int argc, const char* const* argv)
{
    std::vector<std::string> reports;
    for (int i = 1; i < argc; ++i)
    {
        const std::string given = argv[i];
        if (given.empty())
            continue;
        std::error_code error;
        const std::filesystem::path absolute = std::filesystem::absolute(std::filesystem::path(given), error);
        reports.push_back(error ? given : absolute.string());
    }
    return reports;
}
