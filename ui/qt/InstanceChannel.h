#pragma once

#include "dialog/ReportHandover.h"

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

/// The hand-over between starts of the Qt dialog program: the first start holds a lock file
/// and listens on a local socket beside it, in the user's own runtime folder (no other user
/// can reach either); a later start connects, writes its hand-over and waits for the answer.
/// The name tells apart the program's file name and the display, so a start on another
/// display opens a dialog of its own where it can be seen.
class CInstanceChannel final : public QObject, public IInstanceChannel
{
    Q_OBJECT

public:
    /// Hand-overs this start takes go to the inbox, once the event loop has read them.
    CInstanceChannel(QString name, CReportInbox& inbox);
    ~CInstanceChannel() override;

    /// The name for this program and display, from the executable's file name.
    static QString NameForThisProgram();
    /// The folder of the lock file and the socket: the user's runtime folder.
    static QString Folder();

    bool TryClaim() override;
    bool HandOver(const std::string& bytes) override;
    void Pause() override;
    /// Takes no hand-overs any longer and lets the place go, so the next start is a first one.
    void Close();

private:
    void OnNewConnection();

    QString m_strName;
    CReportInbox& m_inbox;
    std::unique_ptr<QLockFile> m_pLock;
    QLocalServer m_server;
};
