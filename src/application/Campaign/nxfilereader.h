#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QVector>

namespace NxWriterReaderStorage {
class NxContainerStorage;
class NxReader;
class NxReaderJson;
} // namespace NxWriterReaderStorage

namespace NxCamp {

enum NxFileType : int { JsonFile = 1, BinaryFile = 2 };

// One file read through the storage thread: a JSON document read whole, or a binary file
// read in slices at offsets its owner chooses (open, read ..., close).
class NxFileReader : public QObject {
    Q_OBJECT
public:
    // userData of a file whose open, read or close failed.
    static constexpr int FAILED_FILE = 0xF000;
    // Bytes a recycled reader's buffer keeps for its next file at most.
    static constexpr int RECYCLED_CAPACITY = 4096;

    NxFileReader(NxFileType type, QString const& path);
    ~NxFileReader() override;

    void open(QString const& path);
    // False when nothing was queued (or the close already is): the owner closes the file.
    bool read(QString const& path, unsigned long long offset, unsigned int size);
    // Queues the close once: a close already queued is not queued again.
    void close(QString const& path);
    // The open of a file read at most once: its read (when its owner asks one) and its
    // close are queued right behind it, so that the storage thread takes the three at once.
    // The completions still come one by one, as for requests queued one after the other.
    void openOnce(QString const& path);
    // The open was queued.
    bool started() const { return m_started; }
    // Opened through openOnce: its owner asks nothing more of it after its read; or a run
    // that holds every read its owner will ask.
    bool whole() const { return m_whole; }
    void markWhole(bool whole) { m_whole = whole; }
    // The open of a file whose first read its owner knows before the open is done: that
    // read is queued right behind it, the next ones as usual.
    void openAsking(QString const& path);
    // Its first read was asked with its open (openOnce or openAsking).
    bool askedAtOpen() const { return m_askedAtOpen; }
    // The open of a run: the reads its owner knows before any of them is done, each into a
    // buffer of its own, then the close, handed to the storage thread together (one file
    // open at a time there). A later run opens the file again, sized as at its first open.
    void openRun(QString const& path);
    // The first run's open is yet to be judged by its owner (at the run's first completion).
    bool openToJudge() const { return m_openToJudge; }
    void setOpenJudged() { m_openToJudge = false; }
    // The reads of the run under way, as queued.
    int runReads() const { return m_runReads.size(); }
    // Offset and size of read k of the run.
    unsigned long long runOffset(int k) const { return m_runReads.at(k).first; }
    unsigned int runSize(int k) const { return m_runReads.at(k).second; }
    // The completion of the run's next read came: byteArray() gives its bytes. Returns its
    // index in the run, -1 outside a run.
    int takeRunRead();
    // The index of the run's read whose bytes byteArray() gives, -1 before the first.
    int runRead() const { return m_runTaken - 1; }
    // Whether run read k covers that read.
    bool runHolds(int k, unsigned long long offset, unsigned int size) const;
    // The owner asks only that part of run read k (which covers it): byteArray() gives the
    // bytes of that part alone, as a read of its own would.
    void narrowRunRead(int k, unsigned long long offset, unsigned int size);
    // Whether the file as sized at its first open holds that read (read() refuses it otherwise).
    bool accepts(unsigned long long offset, unsigned int size) const;
    bool inRun() const { return m_inRun; }
    // The rest of the run's completions are not its owner's: it asked another read, or none.
    void setRunOver() { m_runOver = true; }
    bool runOver() const { return m_runOver; }
    // Its owner asked a read the run did not hold: a new run opens the file for it once this
    // one is closed.
    void restartWith(unsigned long long offset, unsigned int size);
    bool restarting() const { return m_restart; }
    unsigned long long restartOffset() const { return m_restartOffset; }
    unsigned int restartSize() const { return m_restartSize; }
    // The run's close is done.
    void setRunClosed() { m_runClosed = true; }
    // One of its requests is done (completed or refused): the count of those still awaited.
    int completed();
    int pending() const { return m_pending; }
    // What comes for it is nobody's: read too early, before a file ahead of it was done. Once
    // nothing is awaited any more, it starts again as if never started (sized as before).
    void setVoid();
    bool isVoid() const { return m_void; }
    void startAgain();
    // A binary file's reader with nothing awaited takes another file, as if made for it: its
    // storage reader and first buffer serve again, so a long queue of files does not make,
    // connect and withdraw a storage client for each. False (nothing changed) otherwise.
    bool recycle(QString const& path);
    // Between two runs: the last one closed, the next one not started.
    bool awaitingRun() const { return m_inRun && m_restart && m_runClosed; }
    // The storage reader whose completion signals the owner connects.
    QObject* readerObject() const;

    NxFileType type() const { return m_type; }
    void setType(NxFileType type) { m_type = type; }
    QString path() const { return m_path; }
    void setPath(QString const& path) { m_path = path; }
    NxWriterReaderStorage::NxReaderJson* jsonReader() const { return m_jsonReader; }
    NxWriterReaderStorage::NxReader* binaryReader() const { return m_binaryReader; }
    // The bytes of the last binary read.
    QByteArray byteArray() const;
    // The bytes of the read just asked, when they come by another road than the storage
    // thread (the fuzz targets drive the kinds' parsing so): a binary file's slice, or a
    // JSON document whole.
    void feed(QByteArray const& bytes);
    unsigned int fileSize() const { return m_fileSize; }
    int userData() const { return m_userData; }
    void setUserData(int data) { m_userData = data; }

private:
    NxFileType m_type;
    QString m_path;
    int m_userData = 0;
    NxWriterReaderStorage::NxReaderJson* m_jsonReader = nullptr;
    NxWriterReaderStorage::NxReader* m_binaryReader = nullptr;
    bool m_statusFailed = false;
    bool m_started = false;
    bool m_closeQueued = false;
    bool m_whole = false;
    bool m_askedAtOpen = false;
    unsigned int m_fileSize = 0;
    bool m_sized = false;
    bool m_inRun = false;
    // The buffers of a run's reads, the first one also that of every read outside runs.
    struct Slot {
        QByteArray* buffer = nullptr;
        NxWriterReaderStorage::NxContainerStorage* container = nullptr;
        // The part of the bytes read its owner asked, the whole read when length < 0.
        int from = 0;
        int length = -1;
    };
    QVector<Slot> m_slots;
    QVector<QPair<unsigned long long, unsigned int>> m_runReads;
    int m_runTaken = 0;
    bool m_runOver = false;
    bool m_openToJudge = false;
    bool m_void = false;
    int m_pending = 0;
    bool m_runClosed = false;
    bool m_restart = false;
    unsigned long long m_restartOffset = 0;
    unsigned int m_restartSize = 0;
    Slot& current();
    Slot const& current() const;
    // The state of the last run, before the next one (or a start again).
    void forgetRun();
};

} // namespace NxCamp
