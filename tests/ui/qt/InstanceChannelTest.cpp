// The hand-over between starts of the Qt dialog program, both ends in this process: a later
// start's reports reach the running one's dialog and join its list; once that dialog has ended
// a later start is refused, and can claim the place once the first start let it go. The
// runtime folder is a private one, so no running dialog of the user is reached.
#include "ui/qt/InstanceChannel.h"
#include "tests/ui/qt/UiTestSupport.h"
#include "ui/qt/ConverterApp.h"
#include "ui/qt/ConverterDlg.h"

#include <QAbstractButton>
#include <QListWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <fstream>
#include <thread>

namespace
{
/// Hands the reports over from another thread, as another process would, while this thread
/// runs the event loop in which the first start answers; the answer.
bool HandOverFromAnotherStart(const QString& name, const std::vector<std::string>& reports)
{
    std::atomic<bool> done = false;
    bool taken = false;
    CReportInbox unused;
    std::thread later([&] {
        CInstanceChannel channel(name, unused);
        taken = !channel.TryClaim() && channel.HandOver(EncodeHandover(reports));
        done = true;
    });
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    later.join();
    return taken;
}
} // namespace

class TestInstanceChannel : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_runtime; // mode 0700, as a runtime folder must be
    std::unique_ptr<CTemporaryConfig> m_config;

private slots:
    void initTestCase()
    {
        QVERIFY(m_runtime.isValid());
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
        QCOMPARE(CInstanceChannel::Folder(), m_runtime.path());
        m_config = std::make_unique<CTemporaryConfig>();
    }

    // Three starts, one dialog: the first lists its own report, the two later ones hand theirs
    // over (one before the dialog is up, one while it is) and the list holds all three in
    // order. After the dialog has ended nothing is taken; once the first start has let the
    // place go, the next start claims it.
    void laterStartsJoinTheRunningDialog()
    {
        QTemporaryDir reports;
        QVERIFY(reports.isValid());
        const std::string folder = QFile::encodeName(reports.path()).toStdString();
        std::vector<std::string> paths;
        for (const char* name : {"a.rtf", "b.rtf", "c.rtf"})
        {
            paths.push_back(folder + "/" + name);
            std::ofstream(paths.back()) << "{\\rtf1 }";
        }
        const QString name = QStringLiteral("RTF2Qastor11-test");
        CReportInbox inbox;
        CInstanceChannel first(name, inbox);
        QVERIFY(first.TryClaim());
        QVERIFY(HandOverFromAnotherStart(name, {paths[1]}));

        CRecordingPresenter presenter;
        DialogServices services;
        services.presenter = presenter.Presenter();
        CConverterApp app(std::move(services), "RTF2Qastor11");
        app.SetStartReports({paths[0]});
        app.SetReportInbox(&inbox);
        QStringList listed;
        bool third = false;
        CModalWatcher watcher(IsA<CConverterDlg>(), [&](QWidget* widget) {
            auto* dialog = static_cast<CConverterDlg*>(widget);
            QTRY_COMPARE(dialog->m_listReports->count(), 2);
            third = HandOverFromAnotherStart(name, {paths[2]});
            QTRY_COMPARE(dialog->m_listReports->count(), 3);
            for (int i = 0; i < dialog->m_listReports->count(); ++i)
                listed.append(dialog->m_listReports->item(i)->text());
            QTest::mouseClick(dialog->findChild<QAbstractButton*>(QStringLiteral("buttonComplete")), Qt::LeftButton);
        });
        app.StartUp();

        QVERIFY(third);
        QCOMPARE(listed, QStringList({QString::fromStdString(paths[0]), QString::fromStdString(paths[1]),
                                      QString::fromStdString(paths[2])}));
        QVERIFY(presenter.shown.empty());
        QVERIFY(!HandOverFromAnotherStart(name, {paths[0]}));

        first.Close();
        CReportInbox next;
        CInstanceChannel nextStart(name, next);
        QVERIFY(nextStart.TryClaim());
    }
};

QTEST_MAIN(TestInstanceChannel)
#include "InstanceChannelTest.moc"
