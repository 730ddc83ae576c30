// The real QFileDialog as the pickers set it up: its title, the filter texts the user reads,
// the files each filter offers whatever the case of their names, and single or multiple choice.
#include "ui/qt/FilePicker.h"
#include "tests/ui/qt/UiTestSupport.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

namespace
{
// The names the dialog's file list shows for its current folder.
QSet<QString> OfferedNames(QFileDialog& dialog)
{
    QSet<QString> names;
    auto* view = dialog.findChild<QAbstractItemView*>(Q("listView"));
    if (view == nullptr || view->model() == nullptr)
        return names;
    QAbstractItemModel* model = view->model();
    const QModelIndex root = view->rootIndex();
    for (int row = 0; row < model->rowCount(root); ++row)
        names.insert(model->index(row, 0, root).data().toString());
    return names;
}

QStringList ComboTexts(QFileDialog& dialog)
{
    QStringList texts;
    auto* combo = dialog.findChild<QComboBox*>(Q("fileTypeCombo"));
    for (int i = 0; combo != nullptr && i < combo->count(); ++i)
        texts.append(combo->itemText(i));
    return texts;
}
} // namespace

class TestFilePicker : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        for (const char* name : {"a.rtf", "B.RTF", "c.Rtf", "d.txt", "e.dbd", "F.DBD", "noext"})
        {
            QFile file(QDir(m_dir.path()).filePath(Q(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
    }

    // Each filter offers its files whatever the case of their names, and the display texts
    // stay as written; "All Files (*.*)" offers every file, one without extension too.
    void filters_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("displayTexts");
        QTest::addColumn<QStringList>("firstOffers");
        QTest::addColumn<int>("fileMode");
        QTest::addColumn<QString>("title");
        QTest::newRow("Browse") << static_cast<int>(PickerKind::Reports)
                                << QStringList{Q("RTF (*.RTF)"), Q("All Files (*.*)")}
                                << QStringList{Q("a.rtf"), Q("B.RTF"), Q("c.Rtf")}
                                << static_cast<int>(QFileDialog::ExistingFiles) << Q("Choose the reports to convert");
        QTest::newRow("DB Path") << static_cast<int>(PickerKind::DatabaseFile)
                                 << QStringList{Q("DBD (*.DBD)"), Q("All Files (*.*)")}
                                 << QStringList{Q("e.dbd"), Q("F.DBD")} << static_cast<int>(QFileDialog::ExistingFile)
                                 << Q("Choose a file of the statistics database");
    }

    void filters()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, displayTexts);
        QFETCH(QStringList, firstOffers);
        QFETCH(int, fileMode);
        QFETCH(QString, title);

        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog, true);
        ConfigureOpenFileDialog(dialog, static_cast<PickerKind>(kind), m_dir.path());
        QCOMPARE(static_cast<int>(dialog.fileMode()), fileMode);
        QCOMPARE(dialog.acceptMode(), QFileDialog::AcceptOpen);
        QCOMPARE(dialog.windowTitle(), title);
        dialog.show();

        QCOMPARE(ComboTexts(dialog), displayTexts);
        QCOMPARE(dialog.selectedNameFilter(), displayTexts.front());
        const QSet<QString> first(firstOffers.begin(), firstOffers.end());
        QTRY_COMPARE(OfferedNames(dialog), first);

        dialog.selectNameFilter(dialog.nameFilters().at(1));
        const QSet<QString> all{Q("a.rtf"), Q("B.RTF"), Q("c.Rtf"), Q("d.txt"), Q("e.dbd"), Q("F.DBD"), Q("noext")};
        QTRY_COMPARE(OfferedNames(dialog), all);
    }
};

QTEST_MAIN(TestFilePicker)
#include "FilePickerTest.moc"
