#pragma once

#include "dialog/ReportListMenu.h"

#include <QPoint>

#include <cstddef>
#include <optional>

class QWidget;

/// Shows the report list's context menu at globalPos over owner, each command enabled as
/// IsReportListCommandEnabled says for a list of count entries with selected ones selected.
/// Opened from the keyboard (byKeyboard), it starts on its first entry that can be used, so
/// Enter takes it at once. The chosen command; nothing when the menu was closed without a choice.
std::optional<ReportListCommand> ChooseReportListCommand(QWidget* owner, const QPoint& globalPos, std::size_t count,
                                                         std::size_t selected, bool byKeyboard = false);
