#pragma once

#include "Common/nxqueue.h"
#include "FileSystem/nxfilesystem.h"
#include "WriterReaderStorage/nxstoragemsg.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <dirent.h>
#include <memory>
#include <string>

namespace NxWriterReaderStorage {

// Result codes of the storage operations beyond those of the file-system wrapper.
enum NxStorageResult : int {
    RESULT_OK = 0,
    RESULT_NO_SPACE = 1,
    RESULT_NOT_OPENED = 2,
    RESULT_DIR_NOT_OPENED = 3,
    RESULT_WRITE_FAILED = 4,
    RESULT_REMOVE_FAILED = 5,
    RESULT_REMOVE_DIR_FAILED = 6,
    RESULT_NOT_MOUNTED = 8,
    RESULT_CLOSE_FAILED = 11,
    RESULT_NO_DIR_HANDLE = 12,
    RESULT_READ_FAILED = 13,
    RESULT_LIST_FAILED = 14,
    RESULT_UNKNOWN_CODE = 16,
    RESULT_SEEK_FAILED = 17
};

// One accepted request carried out on the file system, in a storage thread. It hands
// exactly one finished event to the manager. A plain object: it is made in the manager
// thread and deleted in the storage thread that ran it.
class NxStorage {
public:
    static constexpr unsigned int WRITE_CHUNK = 204800;
    static constexpr unsigned int READ_CHUNK = 20480;
    // Age up to which a data transfer trusts the last "mounted" answer of its medium.
    static constexpr int64_t MOUNT_CHECK_NS = 20000000;

    // What the operations a storage thread runs in one batch learn of their media once:
    // the free space, asked at the first write that needs it and debited by each write
    // after it (only a fresh answer refuses a write); whether a medium is mounted, asked by
    // the first open; and, for the opens of files, the medium's answers and the folder last
    // judged (NxFileSystem::NxOpenSeries), so that a capture's files cost one open each.
    // An answer is trusted for MOUNT_CHECK_NS at most, as the mount answer is: a medium
    // pulled in the middle of a long batch stops its writes and opens as soon.
    class BatchChecks {
    public:
        BatchChecks();
        // Free bytes of the device known to the batch, -1 for none (or too old).
        int64_t free(int device) const;
        void setFree(int device, int64_t bytes);
        void debit(int device, int64_t bytes);
        // True when an operation of the batch found the device mounted recently enough.
        bool mounted(int device) const;
        void setMounted(int device);
        // The series of the batch's opens of files, begun afresh once too old.
        NxFileSystem::NxOpenSeries* opens();
        // Lets go of a series too old to serve: the folder it holds open keeps no medium
        // from being unmounted while the rest of a long batch runs.
        void age();

    private:
        int64_t m_free[NxFileSystem::STORAGE_DEVICE_COUNT];
        int64_t m_at[NxFileSystem::STORAGE_DEVICE_COUNT];
        int64_t m_mountedAt[NxFileSystem::STORAGE_DEVICE_COUNT];
        NxFileSystem::NxOpenSeries m_opens;
        int64_t m_opensAt = 0;
    };

    // A file's open with the writes and close (or the reads and close, or a directory's
    // listing and close) of the same client handed over behind it, before the open is known
    // to succeed: what they learn of the open, in the storage thread that runs them all in
    // order (only that thread touches it once handed over). After a failed open they are
    // refused without touching the medium.
    struct FileRun {
        bool opened = false;
        int fd = -1;
        DIR* dir = nullptr;
        QString temporary;
        bool writeFailed = false; // a write of the run failed: a replaced file is not committed
        // Where the file opened for reading stands, -1 unknown: a read of the run that starts
        // there needs no seek.
        long long position = -1;
    };

    // manager: the receiver of the finished event (NxStorageManager::deliverFinished);
    // null for none.
    NxStorage(NxStorageMsg const& request, QObject* manager, Nx::NxQueue<NxStorageMsg>* queue);
    NxStorage(NxStorage const&) = delete;
    NxStorage& operator=(NxStorage const&) = delete;

    int priority() const { return m_msg.priority; }
    QString fileName() const { return m_msg.fileName; }
    NxStorageMsg const& message() const { return m_msg; }
    int device() const { return m_device; }

    // What the manager gives up with a removal of an open name: closed (the temporary of a
    // replaced file removed) before the removal runs, whatever its outcome.
    void releaseFirst(int fdWrite, int fdRead, DIR* dir, QString const& temporary);

    // Operations already waiting behind this one on its storage thread; their completions
    // will wake the manager, so this one need not (see NxStorageManager::deliverFinished).
    void setQueuedBehind(int count) { m_queuedBehind = count; }
    // The checks of the batch this operation runs in; null runs it on its own.
    void setBatch(BatchChecks* checks) { m_batch = checks; }
    // The open of a run, or a write or close handed over behind it (null for none).
    void setRun(std::shared_ptr<FileRun> run) { m_run = std::move(run); }
    FileRun const* run() const { return m_run.get(); }
    // The next operation of its storage thread belongs to the same run and runs at once:
    // its completion wakes the manager for both.
    void setFollowed(bool followed) { m_followed = followed; }

    // Runs the operation of the request's code and hands the finished event over;
    // returns the result code.
    int process();

    int openWrite();
    int openRead();
    int openDir();
    int write(unsigned int* written);
    // done: bytes read. A file shorter than the buffer's size leaves the size as it was.
    int read(unsigned int* done);
    int remove();
    int readdir();
    int removeDir();
    int removeDir(std::string path);
    int closeDir();
    int closeWrite();
    int closeRead();
    int writeRotate(unsigned int* written);
    int lseekFile();

    // Called after every chunk written or read so that the FPGA watchdog stays fed
    // during long transfers; the default reads the watchdog register.
    using ChunkHook = void (*)();
    static void setChunkHook(ChunkHook hook);
    // The monotonic clock (nanoseconds) the ages of media answers are measured on; null
    // restores the steady clock.
    using Clock = int64_t (*)();
    static void setClock(Clock clock);
    static int64_t now();

private:
    bool mounted();
    int transfer(bool rotate, unsigned int* written);
    void release();
    static void afterChunk();

    int m_device = -1;
    NxStorageMsg m_msg;
    QString m_path; // the path the file system is asked for (host form)
    NxFileSystem::NxFileSystem m_fs;
    QObject* m_manager;
    Nx::NxQueue<NxStorageMsg>* m_queue;
    int m_queuedBehind = 0;
    BatchChecks* m_batch = nullptr;
    std::shared_ptr<FileRun> m_run;
    bool m_followed = false;
    int m_releaseWrite = -1;
    int m_releaseRead = -1;
    DIR* m_releaseDir = nullptr;
    QString m_releaseTemporary;
};

} // namespace NxWriterReaderStorage
