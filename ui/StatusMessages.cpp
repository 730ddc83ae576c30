#include "StatusMessages.h"

#include "BatchRun.h"
#include "BatchSummary.h"
#include "TextConversion.h"

StatusMessage MessageOfRun(const BatchResult& result)
{
    const BatchSummary summary = ComposeSummary(result);
    // A run without problems is a success even when some report held no measurement data; that
    // note is information, not a warning.
    MessageIcon icon = MessageIcon::Warning;
    if (summary.problems.empty())
        icon = summary.notes.empty() ? MessageIcon::None : MessageIcon::Information;
    // Problem texts carry report paths, so they are read back the way paths are.
    return {ResourceText(kStatusCaption), PathToQt(summary.Text()), icon};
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
