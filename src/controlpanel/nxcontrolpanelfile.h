#pragma once

#include "WriterReaderStorage/Reader/nxreader.h"
#include "WriterReaderStorage/Reader/nxreaderdir.h"
#include "WriterReaderStorage/Storage/nxcontainerstorage.h"
#include "WriterReaderStorage/Writer/nxwriter.h"

#include <QMutex>
#include <QObject>
#include <QString>
#include <QThread>
#include <QWaitCondition>

#include <cstdint>
#include <deque>

namespace NxControlPanel {

// How a file is opened through a handle: 1 for writing, anything else for reading.
using TFileAccessType = int;
inline constexpr TFileAccessType FILE_ACCESS_READ = 0;
inline constexpr TFileAccessType FILE_ACCESS_WRITE = 1;

// One entry handed out by NxControlPanelFileMgnt::readdir: its name and its type (DT_DIR,
// DT_REG, ... as the directory read gave it).
struct NxCpDirEntry {
    unsigned char d_type;
    const char* d_name;
};

class NxControlPanelFileMgnt;

// The storage thread's asynchronous clients made blocking for the interpreter's handlers: lives
// on a thread of its own ("NxCtrlPanelSyncFile"); a handle queues each operation to it and waits
// until the storage request it made has come back. Every storage request is tagged with the
// number of the operation it serves, and only the completion of an operation's last request
// ends that operation's wait, so that an earlier request's late completion never ends a later
// wait nor changes its result.
class NxControlPanelFileWorker : public QObject {
    Q_OBJECT
public:
    static constexpr int READ_CP_PRIORITY = 2;
    static constexpr int WRITE_CP_PRIORITY = 2;
    // Entries of one directory read; a longer directory is listed with the first ones.
    static constexpr unsigned int DIR_ENTRIES_MAX = 1024;

    explicit NxControlPanelFileWorker(QObject* parent = nullptr);
    ~NxControlPanelFileWorker() override;

    // Caller's thread: marks an operation outstanding and numbers it.
    void initFileAccess();
    // Caller's thread: waits (no time-out) until the operation marked last has completed.
    int waitForEndOfFileAccess();
    int getStatus() const;
    NxWriterReaderStorage::NxReaderDir* getReaderDir() { return &m_readerDir; }

    void connectDirReader(NxControlPanelFileMgnt* handle);
    void disconnectDirReader(NxControlPanelFileMgnt* handle);
    void connectReader(NxControlPanelFileMgnt* handle);
    void disconnectReader(NxControlPanelFileMgnt* handle);
    void connectWriter(NxControlPanelFileMgnt* handle);
    void disconnectWriter(NxControlPanelFileMgnt* handle);
    void connectDeleter(NxControlPanelFileMgnt* handle);
    void disconnectDeleter(NxControlPanelFileMgnt* handle);

public slots:
    void openDirSlot(QString path);
    void closeDirSlot();
    void openFileToReadSlot(QString path);
    void openFileToWriteSlot(QString path);
    void closeFileToReadSlot();
    void closeFileToWriteSlot();
    void readFileSlot(void* data, int length);
    void writeFileSlot(void* data, int length);
    void deleteFileSlot(QString path);

    void onIoSync(QString name);
    void onIoErrorSync(QString name);
    void onDirIoErrorSync(QString name);
    // A completion that is not its operation's last (a directory's open and read, a file's open).
    void onStepSync(QString name);

private:
    // One storage request queued by the worker: the operation it serves (0 for one nobody
    // waits for) and whether its completion ends that operation.
    struct Step {
        uint64_t operation;
        bool last;
    };
    std::deque<Step>* stepsOf(QObject* client);
    // Worker thread: the number of the operation being served.
    uint64_t currentOperation();
    void queueStep(QObject* client, uint64_t operation, bool last);
    void completeStep(QObject* client, bool ok);
    void finish(uint64_t operation, int status);

    NxWriterReaderStorage::NxReaderDir m_readerDir;
    NxWriterReaderStorage::NxReader m_reader;
    NxWriterReaderStorage::NxWriter m_writer;
    QString m_filePath;
    QString m_dirPath;
    NxWriterReaderStorage::NxContainerStorage m_buffer{false};
    mutable QMutex m_mutex;
    QWaitCondition m_condition;
    int accessStatus = 0;
    bool accessPending = false;
    // Under m_mutex: the number given to the last operation marked outstanding.
    uint64_t m_issued = 0;
    // Worker thread only.
    std::deque<Step> m_dirSteps;
    std::deque<Step> m_readSteps;
    std::deque<Step> m_writeSteps;
    uint64_t m_failedOperation = 0;
};

// A handle for one operation or one listing, made on the caller's stack.
class NxControlPanelFileMgnt : public QObject {
    Q_OBJECT
public:
    explicit NxControlPanelFileMgnt(NxControlPanelFileWorker* worker);
    ~NxControlPanelFileMgnt() override;

    // Reads the directory (up to DIR_ENTRIES_MAX entries) on the storage thread: 0 or -1.
    int opendir(QString const& path);
    // The next entry of the listing, none after the last one (and until the next opendir).
    const NxCpDirEntry* readdir();
    int closedir();
    // A regular file or a link is removed itself, an empty directory with rmdir semantics;
    // -1 for a missing path (nothing asked of the worker), anything else, or a failure.
    int remove(const char* path);
    int open(QString const& path, TFileAccessType type);
    int read(void* data, int length);
    int write(void* data, int length);
    int close();

signals:
    void openDirSignal(QString path);
    void closeDirSignal();
    void openFileSignal(QString path);
    void closeFileSignal();
    void readFileSignal(void* data, int length);
    void writeFileSignal(void* data, int length);
    void deleteFileSignal(QString path);

private:
    NxControlPanelFileWorker* m_worker;
    TFileAccessType m_type = FILE_ACCESS_READ;
    unsigned int m_position = 0;
    bool m_listing = false;
    bool m_fileOpen = false;
    NxCpDirEntry m_entry{0, nullptr};
};

// The process-wide worker, none before startSyncFileWorker.
extern NxControlPanelFileWorker* o_g_syncFileIoWorker;
// Makes the worker and its thread "NxCtrlPanelSyncFile" (at the caller's priority) once; later
// calls count users.
void startSyncFileWorker();
// One user less; the last one ends the thread and the worker.
void endSyncFileWorker();

} // namespace NxControlPanel
