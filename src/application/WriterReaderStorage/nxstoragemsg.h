#pragma once

#include <QString>

class QObject;

namespace NxWriterReaderStorage {

// Operation codes of the file requests.
enum NxStorageMsgValue : int {
    STORAGE_NONE = 0,
    STORAGE_OPEN_WRITE = 1,
    STORAGE_OPEN_READ = 2,
    STORAGE_OPEN_DIR = 4,
    STORAGE_WRITE = 8,
    STORAGE_READ = 16,
    STORAGE_REMOVE = 32,
    STORAGE_READ_DIR = 64,
    STORAGE_REMOVE_DIR = 128,
    STORAGE_CLOSE_DIR = 256,
    STORAGE_CLOSE = 512,
    STORAGE_CLOSE_AFTER_READ = 1024,
    STORAGE_MKDIR_FAILED = 2048,
    STORAGE_WRITE_ROTATE = 4096,
    STORAGE_SEEK = 8192
};

// One file request, copied by value between the clients and the storage thread.
struct NxStorageMsg {
    NxStorageMsgValue operation = STORAGE_NONE;
    QString file;
    QObject* requester = nullptr;
};

} // namespace NxWriterReaderStorage
