#pragma once

// What each control of the main dialog tells the user beyond its caption: the grey text an
// empty edit shows, the tooltip, and the name a screen reader speaks. The template has no
// labels for the two edits, so their placeholders say what they hold.

#include "dialog/DialogTemplates.h"

#include <array>
#include <span>
#include <string_view>

/// The texts of one control, found by its identifier (and, for the static controls, by its
/// object name, since they share -1).
struct ControlTexts
{
    int id;
    std::string_view name;        ///< the control's object name in the template
    std::string_view placeholder; ///< shown in an empty edit; empty for other controls
    std::string_view tooltip;
    std::string_view accessibleName;
};

inline constexpr std::array<ControlTexts, 11> kMainDialogTexts{{
    {kIdOk, "buttonProcess", "", "Convert the listed reports into the import file QASTOR11.TMP in the report folder",
     "Process"},
    {kIdCancel, "buttonComplete", "", "Close the program; both folders and the naming choice are kept", "Complete"},
    {kIdReportList, "listReports", "",
     "The reports to convert, in this order; choose them with Browse or drop files or folders here",
     "Reports to convert"},
    {kIdBrowse, "buttonBrowse", "", "Choose the reports to convert", "Browse for reports"},
    {kIdEditPath, "editEditPath", "Report folder: the import file is written here",
     "The report folder: the import file QASTOR11.TMP is written here", "Report folder"},
    {kIdDimension, "radioDimension", "", "The Dimension name becomes the variable name in the database",
     "Dimension as variable name"},
    {kIdFeatureName, "radioFeatureName", "", "The FeatureName becomes the variable name in the database",
     "FeatureName as variable name"},
    {kIdDatabasePath, "editDatabasePath", "Database folder",
     "The folder of the statistics database, written into the import file", "Database folder"},
    {kIdDbPath, "buttonDbPath", "", "Choose a file of the statistics database; its folder is taken",
     "Choose database folder"},
    {kIdStatic, "groupVariableName", "", "Which name becomes the variable name in the database", "Variable name"},
    {kIdReading, "buttonReading", "",
     "How the reports are read: fill by the heading's names, decimal commas, decoded names", "Reading choices"},
}};

inline constexpr std::array<ControlTexts, 6> kReadingDialogTexts{{
    {kIdFillByName, "checkFillByName", "",
     "A heading that names MEAS, NOMINAL and +TOL in any order fills the fields as if they stood in that order",
     "Fill by the heading's names"},
    {kIdDecimalComma, "checkDecimalComma", "", "A comma between the digits of a number without a point is its point",
     "Read decimal commas"},
    {kIdDecodeNames, "checkDecodeNames", "",
     "RTF escapes in part, dimension and feature names are written as their characters, in code page 1252",
     "Decode names"},
    {kIdStationNote, "staticStationNote", "", "What the report folder's station file RTF2Qastor11.ini decides",
     "Station file"},
    {kIdOk, "buttonReadingOk", "", "Keep these choices", "OK"},
    {kIdCancel, "buttonReadingCancel", "", "Leave the choices as they were", "Cancel"},
}};

inline constexpr std::array<ControlTexts, 3> kAboutBoxTexts{{
    {kIdStatic, "iconApplication", "", "RTF2Qastor11", "RTF2Qastor11 icon"},
    {kIdStatic, "staticVersion", "", "The program's name and version", "Version"},
    {kIdOk, "buttonOk", "", "Close the About box", "OK"},
}};

/// The texts for the control of any dialog with this object name (the names differ between
/// the templates); nullptr for none.
constexpr const ControlTexts* FindControlTexts(std::string_view name)
{
    for (const std::span<const ControlTexts> table :
         {std::span<const ControlTexts>(kMainDialogTexts), std::span<const ControlTexts>(kAboutBoxTexts),
          std::span<const ControlTexts>(kReadingDialogTexts)})
    {
        for (const ControlTexts& texts : table)
        {
            if (texts.name == name)
                return &texts;
        }
    }
    return nullptr;
}

/// The title of the file dialog behind "Browse".
inline constexpr std::string_view kBrowseTitle = "Choose the reports to convert";
/// The title of the file dialog behind "DB Path".
inline constexpr std::string_view kDbPathTitle = "Choose a file of the statistics database";
/// The name of the progress bar that a long run shows, and its accessible name.
inline constexpr std::string_view kProgressName = "progressBatch";
inline constexpr std::string_view kProgressAccessibleName = "Conversion progress";
/// The name of the text beside the progress bar ("3 of 120 reports").
inline constexpr std::string_view kProgressTextName = "staticProgress";
/// During a run "Complete" (command 2) cancels the run instead, and says so.
inline constexpr std::string_view kCancelCaption = "Cancel";
inline constexpr std::string_view kCancelTooltip =
    "Stop the run after the current report; no import file is left behind";
/// What the progress text says once Cancel was pressed, until the run has stopped.
inline constexpr std::string_view kCancellingText = "Cancelling...";

/// Where the progress text and bar of a long run sit, in dialog units: in the free space
/// between the naming choice and "Complete".
inline constexpr int kProgressTextX = 235, kProgressTextY = 133, kProgressTextCx = 80, kProgressTextCy = 8;
inline constexpr int kProgressX = 235, kProgressY = 142, kProgressCx = 80, kProgressCy = 10;
