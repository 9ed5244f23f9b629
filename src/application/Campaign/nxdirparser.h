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
    unsigned int entryIndex() const { return m_entryIndex; }
    void setEntryIndex(unsigned int index) { m_entryIndex = index; }
    QString path() const { return m_path; }
    void setPath(QString const& path) { m_path = path; }
    bool dirParse() const { return m_dirParse; }
    void setDirParse(bool done) { m_dirParse = done; }
    bool regularParse() const { return m_regularParse; }
    void setregularParse(bool done) { m_regularParse = done; }
    // Queues the close of the directory (once), which runs even when this record goes first.
    void queueClose();
    // Once its close is answered (nothing more comes for it), the record serves another
    // directory of the walk as if made for it, its reader and listing buffer kept.
    void recycle(QString const& path);
    // A directory whose sub-directories are not walked: its listing is all the walk needs,
    // so its open, the read of up to `entries` entries and its close are queued together.
    // False when the listing could not be asked for (the close is queued all the same).
    bool openReadClose(unsigned int entries);
    bool whole() const { return m_whole; }
    // A directory whose sub-directories are walked: its open and listing are queued
    // together, its close once the walk is done with it. False as openReadClose.
    bool openListing(unsigned int entries);
    // The listing was asked with the open (openReadClose or openListing).
    bool listedAtOpen() const { return m_listedAtOpen; }
    // A failure of this directory was reported: the refusals that follow it are not.
    bool failureReported() const { return m_failureReported; }
    void setFailureReported() { m_failureReported = true; }

    // A leaf listed ahead of the walk: the completions that come before the walk reaches it
    // are kept, in order (an operation code, negative for a failure), and handled then.
    void keep(int completion) { m_kept.append(completion); }
    QVector<int> takeKept()
    {
        QVector<int> kept;
        kept.swap(m_kept);
        return kept;
    }
    // Its close queued as the walk enters its last sub-directory, with that one's requests:
    // what comes of it is kept (keep) until the walk is back here, done with its entries.
    void queueCloseAhead();
    bool closedAhead() const { return m_closeAhead; }
    // The walk is back in it, done with its entries.
    void setAtEnd() { m_atEnd = true; }
    // Its close's completion is not the walk's yet.
    bool closeKeptForWalk() const { return m_closeAhead && !m_atEnd; }

private:
    NxWriterReaderStorage::NxReaderDir* m_dirReader;
    unsigned int m_entryIndex = 0;
    QString m_path;
    bool m_dirParse = false;
    bool m_regularParse = false;
    bool m_closeQueued = false;
    bool m_closeAhead = false;
    bool m_atEnd = false;
    bool m_whole = false;
    bool m_listedAtOpen = false;
    bool m_failureReported = false;
    QVector<int> m_kept;
};

} // namespace NxCamp
