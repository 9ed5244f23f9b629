#pragma once

#include "WriterReaderStorage/nxstoragemsg.h"

#include <QObject>
#include <QString>
#include <QVector>

#include <log4cplus/logger.h>

namespace NxWriterReaderStorage {
class NxReaderDir;
}

namespace NxCamp {

class NxDirParser;

// Walks a directory tree below a root, depth first and one directory at a time through
// the storage thread, announcing every regular file and sub-directory by signals.
class NxCampaignParser : public QObject {
    Q_OBJECT
public:
    enum Status : int { Idle = 0, Walking = 1, StopRequested = 2, Stopped = 3 };
    // Entries read from one directory (its first ones only when it holds more).
    static constexpr unsigned int MAX_ENTRIES = 1024;
    // Leaf folders listed together at most: the one the walk enters and the next ones of the
    // same folder, their requests in one announcement to the storage manager.
    static constexpr int LEAVES_TOGETHER = 32;

    explicit NxCampaignParser(QString const& rootDir);
    ~NxCampaignParser() override;

    void setRootDir(QString const& rootDir) { m_rootDir = rootDir; }
    QString rootDir() const { return m_rootDir; }
    // depth counts the directory levels opened, the start directory included.
    bool startParsing(QString const& path, unsigned char depth);
    // True when no walk was running.
    bool stopParsing();
    int status(bool reset);

public slots:
    void onDirOpen(QString path);
    void onDirClose(QString path);
    void onDirRead(QString path);
    void onDirError(QString path, NxWriterReaderStorage::NxStorageMsgValue operation);

signals:
    void newDirParse(QString path);
    void newFileParse(QString path);
    void parsingError(QString path);
    void parsingStarted();
    void parsingFinished(QString path);

private:
    NxDirParser* createDirParser(QString const& path);
    // A directory record for the path: one the walk is done with, or a new one.
    NxDirParser* dirParserFor(QString const& path);
    // Each completion names its directory reader: QObject::sender() would walk the
    // connections of every directory open or listed ahead, for every completion.
    void connectDirReader(NxWriterReaderStorage::NxReaderDir* reader);
    // closed: its close is answered, so the record may serve the walk's next directories.
    void removeDirParser(NxDirParser* dir, bool closed = false);
    void dropIdle();
    int indexOfSender() const;
    void examine(NxDirParser* dir);
    void continueWalk();
    // Opens a directory just recorded, with its listing and close when it is a leaf.
    void openDir(NxDirParser* dir);
    // Enters the sub-directory of entry k of dir: listed ahead already, or opened now with
    // the next leaves of dir listed ahead of the walk.
    void enter(NxDirParser* dir, unsigned int k, QString const& path);
    // No sub-directory among the entries of dir's listing from that index on.
    bool noSubDirFrom(NxDirParser* dir, unsigned int from) const;
    // Handles, in order, the completions kept for dir until the walk reached it.
    void replayKept(NxDirParser* dir);
    NxDirParser* aheadOfSender() const;
    void dropAhead();
    void dirOpened(NxDirParser* dir, QString const& path);
    void dirRead(NxDirParser* dir);
    void dirClosed(NxDirParser* dir);
    void dirFailed(NxDirParser* dir, QString const& path, NxWriterReaderStorage::NxStorageMsgValue operation);

    int m_status = Idle;
    QVector<NxDirParser*> m_dirParsers;
    // Leaves listed ahead of the walk, in the order it will enter them.
    QVector<NxDirParser*> m_ahead;
    // Records of directories closed during the walk, kept for its next ones until it ends.
    QVector<NxDirParser*> m_idleDirs;
    // The directory reader whose completion is being handled, when it named itself.
    QObject* m_from = nullptr;
    QString m_rootDir;
    signed char m_depth = static_cast<signed char>(0xFF);
    QString m_walkPath;
    log4cplus::Logger m_logger;
};

} // namespace NxCamp
