#pragma once

#include <QObject>
#include <QString>
#include <QVector>

namespace NxWriterReaderStorage {
class NxReaderDir;
}

namespace NxCamp {

// One open directory of a walk: its reader and how far its two passes went.
class NxDirParser : public QObject {
    Q_OBJECT
public:
    explicit NxDirParser(QString const& path);
    ~NxDirParser() override;

    NxWriterReaderStorage::NxReaderDir* dirReader() const { return m_dirReader; }
    unsigned int entryIndex() const { return m_walk.entryIndex; }
    void setEntryIndex(unsigned int index) { m_walk.entryIndex = index; }
    QString path() const { return m_path; }
    void setPath(QString const& path) { m_path = path; }
    bool dirParse() const { return m_walk.dirParse; }
    void setDirParse(bool done) { m_walk.dirParse = done; }
    bool regularParse() const { return m_walk.regularParse; }
    void setregularParse(bool done) { m_walk.regularParse = done; }
    // Queues the close of the directory (once), which runs even when this record goes first.
    void queueClose();
    // Once its close is answered (nothing more comes for it), the record serves another
    // directory of the walk as if made for it, its reader and listing buffer kept.
    void recycle(QString const& path);
    // A directory whose sub-directories are not walked: its listing is all the walk needs,
    // so its open, the read of up to `entries` entries and its close are queued together.
    // False when the listing could not be asked for (the close is queued all the same).
    bool openReadClose(unsigned int entries);
    bool whole() const { return m_walk.whole; }
    // A directory whose sub-directories are walked: its open and listing are queued
    // together, its close once the walk is done with it. False as openReadClose.
    bool openListing(unsigned int entries);
    // The listing was asked with the open (openReadClose or openListing).
    bool listedAtOpen() const { return m_walk.listedAtOpen; }
    // A failure of this directory was reported: the refusals that follow it are not.
    bool failureReported() const { return m_walk.failureReported; }
    void setFailureReported() { m_walk.failureReported = true; }

    // A leaf listed ahead of the walk: the completions that come before the walk reaches it
    // are kept, in order (an operation code, negative for a failure), and handled then.
    void keep(int completion) { m_walk.kept.append(completion); }
    QVector<int> takeKept()
    {
        QVector<int> kept;
        kept.swap(m_walk.kept);
        return kept;
    }
    // Its close queued as the walk enters its last sub-directory, with that one's requests:
    // what comes of it is kept (keep) until the walk is back here, done with its entries.
    void queueCloseAhead();
    bool closedAhead() const { return m_walk.closeAhead; }
    // The walk is back in it, done with its entries.
    void setAtEnd() { m_walk.atEnd = true; }
    // Its close's completion is not the walk's yet.
    bool closeKeptForWalk() const { return m_walk.closeAhead && !m_walk.atEnd; }

private:
    // How far the walk went in the directory: all of it starts afresh when the record serves
    // another directory.
    struct Walk {
        unsigned int entryIndex = 0;
        bool dirParse = false;
        bool regularParse = false;
        bool closeQueued = false;
        bool closeAhead = false;
        bool atEnd = false;
        bool whole = false;
        bool listedAtOpen = false;
        bool failureReported = false;
        QVector<int> kept;
    };

    NxWriterReaderStorage::NxReaderDir* m_dirReader;
    QString m_path;
    Walk m_walk;
};

} // namespace NxCamp
