#include "StatusMessages.h"

#include "BatchRun.h"
#include "TextConversion.h"

#include <string>
#include <vector>

namespace
{
// Up to kListedAtMost lines, then one line that counts the rest.
void AppendList(QString& text, const std::vector<std::string>& lines)
{
    std::size_t listed = 0;
    for (const std::string& line : lines)
    {
        if (listed == kListedAtMost)
            break;
        text += QStringLiteral("\n") + PathToQt(line);
        ++listed;
    }
    if (lines.size() > listed)
        text += QStringLiteral("\n... and %1 more.").arg(lines.size() - listed);
}

std::vector<std::string> ReportsWithoutData(const BatchResult& result)
{
    std::vector<std::string> paths;
    for (const ReportResult& report : result.reports)
    {
        if (report.converted && report.dim2Records == 0)
            paths.push_back(report.reportPath);
    }
    return paths;
}
} // namespace

StatusMessage MessageOfRun(const BatchResult& result)
{
    const std::vector<std::string> empty = ReportsWithoutData(result);
    if (result.Succeeded() && empty.empty())
        return {ResourceText(kStatusCaption), ResourceText(kProcessComplete), MessageIcon::None};

    QString text;
    if (!result.problems.empty())
    {
        text = result.problems.size() == 1 ? QStringLiteral("The run met a problem:")
                                            : QStringLiteral("The run met %1 problems:").arg(result.problems.size());
        AppendList(text, result.problems);
    }
    if (!empty.empty())
    {
        if (!text.isEmpty())
            text += QStringLiteral("\n\n");
        text += empty.size() == 1 ? QStringLiteral("This report held no measurement data:")
                                  : QStringLiteral("These %1 reports held no measurement data:").arg(empty.size());
        AppendList(text, empty);
    }
    return {ResourceText(kStatusCaption), text, MessageIcon::Warning};
}

StatusMessage HelpMessage()
{
    return {
        QStringLiteral("RTF2Qastor11 Help"),
        QStringLiteral(
            "RTF2Qastor11 turns RTF inspection reports into records for the statistics database.\n\n"
            "1. Reports: press Browse and choose one or more report files, or drop them onto the "
            "list. The field above the list shows their folder.\n"
            "2. Database folder: press DB Path and choose any .DBD file of the database, or type "
            "the folder into the top field.\n"
            "3. Naming choice: choose whether the Dimension name or the FeatureName becomes the "
            "variable name in the database.\n"
            "4. Press Process. The listed reports are converted in list order into the import "
            "file QASTOR11.TMP, which each run creates afresh in the report folder (the field "
            "above the list).\n\n"
            "Complete closes the program and keeps both folders and the naming choice for the "
            "next time."),
        MessageIcon::Information,
    };
}
