#pragma once

#include <QMetaType>
#include <QString>

#include <dirent.h>

class QObject;

namespace Nx {
// Priority of every storage request made on behalf of the screens.
inline constexpr int READ_UI_PRIORITY = 2;
} // namespace Nx

namespace NxWriterReaderStorage {

class NxContainerStorage;

// Operation codes of the file requests, one bit each. Completion signals carry them and
// their users compare them, so the numbers are fixed.
enum NxStorageMsgValue : int {
    NONE = 0,
    OPEN_WRITE = 1,
    OPEN_READ = 2,
    OPEN_DIR = 4,
    WRITE = 8,
    READ = 16,
    REMOVE = 32,
    READ_DIR = 64,
    REMOVE_DIR = 128,
    CLOSE_DIR = 256,
    CLOSE_WRITE = 512,
    CLOSE_READ = 1024,
    MKDIR_FAILED = 2048, // never queued: reported by writers that create their folders
    WRITE_ROTATE = 4096,
    LSEEK = 8192,

    // Longer names of the same codes, used by earlier clients.
    STORAGE_NONE = NONE,
    STORAGE_OPEN_WRITE = OPEN_WRITE,
    STORAGE_OPEN_READ = OPEN_READ,
    STORAGE_OPEN_DIR = OPEN_DIR,
    STORAGE_WRITE = WRITE,
    STORAGE_READ = READ,
    STORAGE_REMOVE = REMOVE,
    STORAGE_READ_DIR = READ_DIR,
    STORAGE_REMOVE_DIR = REMOVE_DIR,
    STORAGE_CLOSE_DIR = CLOSE_DIR,
    STORAGE_CLOSE = CLOSE_WRITE,
    STORAGE_CLOSE_AFTER_READ = CLOSE_READ,
    STORAGE_MKDIR_FAILED = MKDIR_FAILED,
    STORAGE_WRITE_ROTATE = WRITE_ROTATE,
    STORAGE_SEEK = LSEEK
};

// One file request, copied by value into the client's queue, the storage thread and the
// finished event. Fields a code does not use stay zero (fd -1).
struct NxStorageMsg {
    NxStorageMsgValue msgValue = NONE;
    int fd = -1;
    DIR* dir = nullptr;
    unsigned int size = 0;
    bool checkSpace = false;
    NxContainerStorage* container = nullptr;
    QObject* client = nullptr;
    QObject* requester = nullptr;
    int priority = 0;
    bool localStorage = false;
    QString fileName;
    int whence = 0;
    int offset = 0;
    bool truncate = false;
    bool allocate = false;
    // OPEN_WRITE: the file is replaced whole: the writes go to a fresh temporary beside
    // it, which its CLOSE_WRITE commits over the file in one step (the previous document
    // or the new one after a power loss, never a mixture).
    bool replace = false;
    // The temporary of a replaced file: set by its open, given to its close by the
    // manager.
    QString temporary;
    // CLOSE_WRITE only: a write of the file failed, so the temporary is not committed.
    bool writeFailed = false;
    // REMOVE_DIR only: the folder goes only when it is already empty, its entries stay.
    bool emptyOnly = false;
    // Set by an open or a write that failed for want of room on the medium.
    bool noRoom = false;
};

} // namespace NxWriterReaderStorage

Q_DECLARE_METATYPE(NxWriterReaderStorage::NxStorageMsgValue)
