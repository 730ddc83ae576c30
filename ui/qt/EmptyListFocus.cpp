// The focus frame of an empty list. An event filter on the list's view draws it before the
// view paints itself (an empty view paints nothing over it), and repaints the view whenever the
// focus comes or goes, which the view does not do without a current entry.
#include "ui/qt/EmptyListFocus.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QPainter>
#include <QPen>
#include <QPointer>

namespace
{
class CEmptyFocusFrame final : public QObject
{
public:
    explicit CEmptyFocusFrame(QAbstractItemView& list) : QObject(&list), m_list(list), m_pView(list.viewport()) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The list is only compared by its address here: while it is destroyed its children
        // still send events, and it is no view any more to be called as one.
        const QEvent::Type type = event->type();
        if ((type == QEvent::FocusIn || type == QEvent::FocusOut) && watched == &m_list && m_pView)
            m_pView->update();
        else if (type == QEvent::Paint && watched == m_pView && DrawsEmptyFocusFrame(m_list))
        {
            // A frame in the colour of the selection, as a focused edit field shows its focus;
            // the style's own focus rectangle fills an entry's place, here the whole view.
            QWidget* view = m_pView;
            QPainter painter(view);
            painter.setPen(QPen(view->palette().color(QPalette::Highlight), 1, Qt::DashLine));
            painter.drawRect(view->rect().adjusted(1, 1, -2, -2));
        }
        return false; // the view paints and takes the focus as ever
    }

private:
    QAbstractItemView& m_list;
    QPointer<QWidget> m_pView; ///< the list's viewport; empty once the list destroys it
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
