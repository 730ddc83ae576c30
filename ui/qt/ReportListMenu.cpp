// The report list's context menu on Qt, built from the shared table.
#include "ui/qt/ReportListMenu.h"

#include "ui/qt/TextConversion.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QTimer>

std::optional<ReportListCommand> ChooseReportListCommand(QWidget* owner, const QPoint& globalPos, std::size_t count,
                                                         std::size_t selected, bool byKeyboard)
{
    QMenu menu(owner);
    menu.setObjectName(QStringLiteral("menuReportList"));
    for (const ReportListMenuItem& item : kReportListMenu)
    {
        QAction* action = menu.addAction(ResourceText(item.text));
        action->setData(static_cast<int>(item.command));
        action->setEnabled(IsReportListCommandEnabled(item.command, count, selected));
        // Shown beside the text only: the key itself is the list's, so it works without the menu.
        if (!item.shortcut.empty())
            action->setShortcut(QKeySequence(ResourceText(item.shortcut)));
    }
    // The entry is made current once the menu is up: showing it would clear an earlier one.
    if (byKeyboard)
        QTimer::singleShot(0, &menu, [&menu, count, selected] {
            menu.setActiveAction(
                menu.actions().at(static_cast<qsizetype>(FirstEnabledReportListEntry(count, selected))));
        });
    const QAction* chosen = menu.exec(globalPos);
    if (chosen == nullptr)
        return std::nullopt;
    return static_cast<ReportListCommand>(chosen->data().toInt());
}
