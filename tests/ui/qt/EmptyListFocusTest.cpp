// The empty report list shows where the focus is: a frame while it has the focus and holds no
// entry, none once it holds one or the focus has gone.
#include "ui/qt/EmptyListFocus.h"

#include "tests/ui/qt/UiTestSupport.h"

#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>
#include <QtTest>

namespace
{
/// Whether the view, drawn now, shows the selection's colour one pixel inside its corner.
bool ShowsFrame(QListWidget& list)
{
    const QImage image = list.viewport()->grab().toImage();
    return image.pixelColor(1, image.height() / 2) == list.viewport()->palette().color(QPalette::Highlight) ||
           image.pixelColor(1, image.height() / 2 + 1) == list.viewport()->palette().color(QPalette::Highlight);
}
} // namespace

class TestEmptyListFocus : public QObject
{
    Q_OBJECT

private slots:
    void frameOnlyWhileEmptyAndFocused()
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* list = new QListWidget(&window);
        auto* edit = new QLineEdit(&window);
        layout->addWidget(list);
        layout->addWidget(edit);
        ShowFocusWhenEmpty(*list);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        list->setFocus();
        QTRY_VERIFY(list->hasFocus());
        QVERIFY(DrawsEmptyFocusFrame(*list));
        QVERIFY(ShowsFrame(*list));

        list->addItem(Q("a.rtf"));
        QVERIFY(!DrawsEmptyFocusFrame(*list));
        list->clear();
        QVERIFY(DrawsEmptyFocusFrame(*list));

        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        QVERIFY(!DrawsEmptyFocusFrame(*list));
        QVERIFY(!ShowsFrame(*list));
    }
};

QTEST_MAIN(TestEmptyListFocus)
#include "EmptyListFocusTest.moc"
