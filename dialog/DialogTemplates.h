#pragma once

// Dialogs 100 (the About box) and 102 (the main dialog): every control with its identifier,
// caption, object name and place, in dialog units and in template order (which is also the
// tab order). Each front end builds its dialogs from these tables.

#include "res/Version.h"

#include <array>
#include <span>
#include <string_view>

enum class ControlKind
{
    DefaultPushButton,
    PushButton,
    ListBox,
    Edit,
    AutoRadioButton,
    AutoCheckBox,
    GroupBox,
    Icon,
    StaticText,
};

struct ControlTemplate
{
    int id; ///< control identifier; -1 for static controls
    ControlKind kind;
    std::string_view caption; ///< empty for controls without one
    std::string_view name;    ///< the Qt object name
    int x, y, cx, cy;         ///< dialog units
    bool tabStop;
};

struct DialogTemplate
{
    int id;
    std::string_view caption;
    int cx, cy; ///< client size in dialog units
    std::span<const ControlTemplate> controls;
};

inline constexpr int kIdOk = 1;     ///< "Process" in dialog 102, "OK" in dialog 100
inline constexpr int kIdCancel = 2; ///< "Complete"
inline constexpr int kIdReportList = 1000;
inline constexpr int kIdBrowse = 1001;
inline constexpr int kIdEditPath = 1002;
inline constexpr int kIdDimension = 1003;
inline constexpr int kIdFeatureName = 1004;
inline constexpr int kIdDatabasePath = 1005;
inline constexpr int kIdDbPath = 1006;
inline constexpr int kIdReading = 1007;
inline constexpr int kIdStatic = -1;

inline constexpr std::array<ControlTemplate, 11> kMainDialogControls{{
    {kIdOk, ControlKind::DefaultPushButton, "Process", "buttonProcess", 265, 64, 50, 14, true},
    {kIdCancel, ControlKind::PushButton, "Complete", "buttonComplete", 265, 156, 50, 14, true},
    {kIdReportList, ControlKind::ListBox, "", "listReports", 7, 62, 208, 108, true},
    {kIdBrowse, ControlKind::PushButton, "Browse", "buttonBrowse", 265, 37, 50, 14, true},
    {kIdEditPath, ControlKind::Edit, "", "editEditPath", 7, 37, 242, 13, true},
    {kIdDimension, ControlKind::AutoRadioButton, "Dimension", "radioDimension", 244, 98, 64, 10, false},
    {kIdFeatureName, ControlKind::AutoRadioButton, "FeatureName", "radioFeatureName", 244, 114, 64, 10, false},
    {kIdDatabasePath, ControlKind::Edit, "", "editDatabasePath", 7, 7, 242, 13, true},
    {kIdDbPath, ControlKind::PushButton, "DB Path", "buttonDbPath", 265, 7, 50, 14, true},
    {kIdStatic, ControlKind::GroupBox, "Variable name", "groupVariableName", 235, 87, 80, 43, false},
    {kIdReading, ControlKind::PushButton, "Reading...", "buttonReading", 265, 136, 50, 14, true},
}};

inline constexpr DialogTemplate kMainDialog{102, "RTF2Qastor11", 322, 177, kMainDialogControls};

inline constexpr std::array<ControlTemplate, 3> kAboutBoxControls{{
    {kIdStatic, ControlKind::Icon, "", "iconApplication", 11, 17, 20, 20, false},
    {kIdStatic, ControlKind::StaticText, kAboutVersionText, "staticVersion", 40, 10, 119, 8, false},
    {kIdOk, ControlKind::DefaultPushButton, "OK", "buttonOk", 178, 7, 50, 14, true},
}};

inline constexpr DialogTemplate kAboutBox{100, "About RTF2Qastor11", 235, 55, kAboutBoxControls};

inline constexpr int kIdFillByName = 1101;
inline constexpr int kIdDecimalComma = 1102;
inline constexpr int kIdDecodeNames = 1103;
inline constexpr int kIdStationNote = 1104;

/// Dialog 103, "Reading...": the reading choices of the settings, and what the report folder's
/// station file decides instead.
inline constexpr std::array<ControlTemplate, 6> kReadingDialogControls{{
    {kIdFillByName, ControlKind::AutoCheckBox, "Fill the fields by the heading's &names", "checkFillByName", 7, 7, 296,
     10, true},
    {kIdDecimalComma, ControlKind::AutoCheckBox, "Read &decimal commas (1,5125 as 1.5125)", "checkDecimalComma", 7, 21,
     296, 10, true},
    {kIdDecodeNames, ControlKind::AutoCheckBox, "De&code RTF escapes in names (the names in the database change)",
     "checkDecodeNames", 7, 35, 296, 10, true},
    {kIdStationNote, ControlKind::StaticText, "", "staticStationNote", 7, 51, 296, 26, false},
    {kIdOk, ControlKind::DefaultPushButton, "OK", "buttonReadingOk", 197, 82, 50, 14, true},
    {kIdCancel, ControlKind::PushButton, "Cancel", "buttonReadingCancel", 253, 82, 50, 14, true},
}};

inline constexpr DialogTemplate kReadingDialog{103, "Reading", 310, 103, kReadingDialogControls};

/// The control of the template with this object name; nullptr for none.
constexpr const ControlTemplate* FindControl(const DialogTemplate& dialogTemplate, std::string_view name)
{
    for (const ControlTemplate& control : dialogTemplate.controls)
    {
        if (control.name == name)
            return &control;
    }
    return nullptr;
}
