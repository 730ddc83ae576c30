/*
 * Builds the fixed help message from literals alone, so it depends on no state and can be asked
 * for at any time.
 */
#include "dialog/HelpText.h"

DialogMessage HelpMessage()
{
    // The values are given by position: caption, text, an empty third member, icon. The text
    // quotes the button captions Browse, DB Path, Process and Complete from the dialog templates
    // as plain words, so a renamed button must be changed here as well.
    return {
        "RTF2Qastor11 Help",
        "RTF2Qastor11 turns RTF inspection reports into records for the statistics database.\n\n"
        "1. Reports: press Browse and choose one or more report files, or drop report files or "
        "a folder of reports onto the list. The field above the list shows their folder.\n"
        "2. Database folder: press DB Path and choose any .DBD file of the database, or type "
        "the folder into the top field.\n"
        "3. Naming choice: choose whether the Dimension name or the FeatureName becomes the "
        "variable name in the database.\n"
        "4. Press Process. The listed reports are converted in list order into the import "
        "file QASTOR11.TMP, which each run creates afresh in the report folder (the field "
        "above the list). A long run shows how far it has got; Cancel or Escape stops it, and "
        "then no import file is left behind.\n\n"
        "Complete closes the program and keeps both folders and the naming choice for the "
        "next time.",
        {},
        MessageIcon::Information,
    };
}
