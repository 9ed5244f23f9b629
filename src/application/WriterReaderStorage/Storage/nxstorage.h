#pragma once

#include "nxfilesystem.h"
#include "nxqueue.h"
#include "nxstoragemsg.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <log4cplus/logger.h>
#include <string>

namespace Nx {
class NxEventStorageFinished;
}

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

// One accepted request carried out on the file system, in a storage thread of its own.
// It posts exactly one finished event to the manager, then emits finished().
class NxStorage : public QObject {
    Q_OBJECT
public:
    static constexpr unsigned int WRITE_CHUNK = 204800;
    static constexpr unsigned int READ_CHUNK = 20480;
    static constexpr unsigned short WATCHDOG_REGISTER = 8;
    // Age up to which a data transfer trusts the last "mounted" answer of its medium.
    static constexpr int64_t MOUNT_CHECK_NS = 20000000;

    NxStorage(NxStorageMsg& request, QObject* manager, Nx::NxQueue<NxStorageMsg>* queue);
    ~NxStorage() override;

    int priority() const { return m_msg.priority; }
    QString fileName() const { return m_fileName; }
    NxStorageMsg const& message() const { return m_msg; }
    int device() const { return m_device; }

    void process();
    QObject* manager() const { return m_manager; }
    // The finished event is kept for the caller to post (takeFinishedEvent) instead of
    // being posted by process().
    void setKeepFinishedEvent(bool on) { m_keepFinished = on; }
    Nx::NxEventStorageFinished* takeFinishedEvent();

    int openWrite();
    int openRead();
    int openDir();
    int write(unsigned int* written);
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

signals:
    void finished();

private:
    bool mounted();
    int transfer(bool rotate, unsigned int* written);
    static void afterChunk();

    int m_device = -1;
    NxStorageMsg m_msg;
    QString m_fileName;
    QString m_path; // the path the file system is asked for (host form)
    NxFileSystem::NxFileSystem m_fs;
    QObject* m_manager;
    Nx::NxQueue<NxStorageMsg>* m_queue;
    bool m_keepFinished = false;
    Nx::NxEventStorageFinished* m_finishedEvent = nullptr;
    log4cplus::Logger m_logger;
};

} // namespace NxWriterReaderStorage
