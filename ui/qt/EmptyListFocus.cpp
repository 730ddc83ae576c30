// The focus frame of an empty list. An event filter on the list's view draws it before the
// view paints itself (an empty view paints nothing over it), and repaints the view whenever the
// focus comes or goes, which the view does not do without a current entry.
#include "ui/qt/EmptyListFocus.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QPainter>
#include <QPen>

namespace
{
class CEmptyFocusFrame final : public QObject
{
public:
    explicit CEmptyFocusFrame(QAbstractItemView& list) : QObject(&list), m_list(list) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_list && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
            m_list.viewport()->update();
        else if (watched == m_list.viewport() && event->type() == QEvent::Paint && DrawsEmptyFocusFrame(m_list))
        {
            // A frame in the colour of the selection, as a focused edit field shows its focus;
            // the style's own focus rectangle fills an entry's place, here the whole view.
            QWidget* view = m_list.viewport();
            QPainter painter(view);
            painter.setPen(QPen(view->palette().color(QPalette::Highlight), 1, Qt::DashLine));
            painter.drawRect(view->rect().adjusted(1, 1, -2, -2));
        }
        return false; // the view paints and takes the focus as ever
    }

private:
    QAbstractItemView& m_list;
};
} // namespace

void ShowFocusWhenEmpty(QAbstractItemView& list)
{
    auto* frame = new CEmptyFocusFrame(list);
    list.installEventFilter(frame);
    list.viewport()->installEventFilter(frame);
}

bool DrawsEmptyFocusFrame(const QAbstractItemView& list)
{
    return list.hasFocus() && (list.model() == nullptr || list.model()->rowCount(list.rootIndex()) == 0);
}
