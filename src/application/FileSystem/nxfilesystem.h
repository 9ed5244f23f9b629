#pragma once

#include "nxfaccess.h"

#include <QString>

#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <dirent.h>
#include <functional>
#include <mutex>
#include <shared_mutex>
#include <sys/stat.h>
#include <sys/types.h>

#include <log4cplus/logger.h>

namespace NxFileSystem {

// Outcome of a file operation.
enum NxFileSystemERROR : int {
    FS_NO_ERROR = 0,
    FS_NOT_ENOUGH_SPACE = 1,
    FS_OPEN_FAILED = 2,
    FS_WRITE_FAILED = 4,
    FS_DEVICE_ABSENT = 8,
    FS_WRITE_PROTECTED = 9,
    FS_NOT_MOUNTED = 10
};

// The storage library's own device enumeration.
using ::e_storagedevice;
constexpr e_storagedevice SD_CARD = STORAGE_SD;
constexpr e_storagedevice USB_KEY = STORAGE_USB;
constexpr e_storagedevice USER_PART = STORAGE_EMMC;
constexpr int STORAGE_DEVICE_COUNT = 3;

struct FolderOfFile;

// Opens (for writing or reading) that follow each other within a few milliseconds, as a
// storage thread runs its batch: the medium's answers and the folder last judged serve them
// all until forget(), so that each further file of that folder costs one open. Whatever mounts,
// unmounts, formats or moves a medium meanwhile has them asked and judged afresh.
class NxOpenSeries {
public:
    NxOpenSeries();
    ~NxOpenSeries();
    NxOpenSeries(NxOpenSeries const&) = delete;
    NxOpenSeries& operator=(NxOpenSeries const&) = delete;

    void forget();

private:
    friend class NxFileSystem;
    void forgetFolder();

    uint64_t m_media = 0;                                // the media's state when learnt
    std::array<bool, STORAGE_DEVICE_COUNT> m_writable{}; // inserted and not write-protected
    std::array<bool, STORAGE_DEVICE_COUNT> m_inserted{}; // inserted
    QString m_folder;                                    // normalised path of the folder held
    int m_folderFd = -1;                                 // its O_PATH descriptor
    QString m_folderReal;                                // where it was when judged
    int m_parentFd = -1; // O_PATH descriptor of its parent, opened from it, -1 none yet
};

// One record of the device table.
struct NxFileDevice {
    QString mountDir;
    // Its canonical form when it was set, empty while it did not exist then: a folder
    // swapped for a link afterwards leads nothing elsewhere.
    QString realMountDir;
    std::mutex mutex;
    // Held shared by an open from its checks until the file is open, by readers of the
    // mount folder and by free-space queries; alone, before the mutex, by whatever mounts,
    // unmounts or formats the medium or moves its folder. The folder and the mounted flag
    // change only under it held alone, so those readers need the mutex only for the
    // reservation: opens on one medium run side by side, creating a file holds no lock
    // another thread waits on, and no medium is unmounted between an open's checks and the
    // open itself.
    std::shared_mutex mounting;
    int64_t reserved = 0;
    bool mounted = false;
};

// File API over the three storage devices; all instances share the device table.
class NxFileSystem : public NxFaccess {
public:
    static constexpr mode_t FILE_MODE = 0644;
    static constexpr mode_t SECRET_FILE_MODE = 0600;
    static constexpr mode_t DIR_MODE = 0775;
    static constexpr int64_t CLUSTER_SIZE = 32768;

    NxFileSystem();
    ~NxFileSystem() override;

    // Forwarders.
    ssize_t readData(int fd, void* buffer, size_t size);
    int closeFile(int fd) override;
    int64_t lseekFile(int fd, int64_t offset, int whence);
    int remove(QString const& path);
    int unlink(QString const& path);
    int rmdir(QString const& path);
    int rename(QString const& from, QString const& to);
    int truncate(QString const& path, int64_t length);
    DIR* openDir(QString const& path);
    struct dirent* readDir(DIR* dir);
    int closeDir(DIR* dir);
    int stat(QString const& path, struct stat* buffer);
    int syncFile(int fd) override;
    int syncSystem() override;
    QString getMountDir(e_storagedevice device) const;
    static std::array<NxFileDevice, STORAGE_DEVICE_COUNT>& getNxFileDevice();

    // series: the opens this one follows closely (null for none), shared with those for writing.
    int openFileRead(e_storagedevice device, QString const& path, NxFileSystemERROR& error,
                     NxOpenSeries* series = nullptr);
    // series: the opens this one follows closely (null for none).
    int openFileWrite(e_storagedevice device, QString const& path, uint64_t size, bool allocate, bool truncate,
                      bool checkSpace, NxFileSystemERROR* error, mode_t mode = FILE_MODE,
                      NxOpenSeries* series = nullptr);
    // As openFileWrite, for a file replaced whole: the descriptor is that of a fresh
    // temporary beside it (NxAtomicFile::create), to be committed or discarded.
    int openFileReplace(e_storagedevice device, QString const& path, uint64_t size, bool checkSpace,
                        QString* temporary, NxFileSystemERROR* error);
    // spaceChecked: the caller made sure of the room for the data, the free space is not
    // asked again.
    int writeData(e_storagedevice device, int fd, void const* data, int length, bool reserved,
                  NxFileSystemERROR* error, bool spaceChecked = false);
    int writeDataRotate(e_storagedevice device, int* fd, void const* data, int length, bool reserved,
                        QString const& path, int maxSize, NxFileSystemERROR* error);

    int64_t getFreeSpaceFaccess(QString const& path);
    int64_t getTotalFreeSpace(e_storagedevice device);
    int64_t getFreeSpaceWithoutMutex(e_storagedevice device);
    int64_t getFreeSpace(e_storagedevice device);

    int64_t getOffset(e_storagedevice device);
    void resetOffset(e_storagedevice device);
    bool setOffset(e_storagedevice device, int64_t n);
    bool addOffset(e_storagedevice device, int64_t n);
    bool subOffset(e_storagedevice device, int64_t n);

    int getDevice(QString const& path) const;

    int mkdir(QString const& path, mode_t mode = DIR_MODE);
    static int mkdir_r(QString const& path, mode_t mode = DIR_MODE);
    static int64_t directorySize(QString const& path, int64_t start);
    static bool copyFoldersAndFiles(QString const& source, QString const& destination, std::atomic_bool const* running);
    // Removes, in the whole tree under root (links neither followed nor removed), what the
    // program's atomic writes left half made: the temporaries of a write cut by a power cut or
    // given up at a power-off (NxAtomicFile::removeLeftTemporary), none of a write under way.
    // Their count.
    static int removeLeftTemporaries(QString const& root);

    static void setMountDir(e_storagedevice device, QString const& dir);
    static QString mountDir(e_storagedevice device);
    static int mountDevice(e_storagedevice device, QString const& dir, e_opentype type);
    // Same names as the storage library's virtual operations, so members here.
    int unmountDevice(e_storagedevice device) override;
    int formatDevice(e_storagedevice device) override;
    int enableDevice(e_storagedevice device, bool on) override;

    // Runs a command (never built from a path) and reads one line of its output.
    int nxexec_return(char const* command, char* buffer, int size);

    // The device path of a device-relative or absolute path.
    QString fullPath(e_storagedevice device, QString const& path) const;
    // True when the path, normalised and with its folders resolved, lies inside a
    // mounted medium. The last component is resolved too unless keepLastLink is set.
    static bool isPathAllowed(QString const& path, bool keepLastLink = false);

    // Reads the FPGA's watchdog register, which keeps it fed through long walks and reads:
    // a directory walk every 100 files and at the end of each folder, a session's reader
    // before each log file.
    static void feedWatchdog();
    // Takes the place of the watchdog register read of feedWatchdog (null: the register
    // read again).
    static void setWalkProbe(std::function<void()> probe);
    // Runs in an open for writing between its checks and the open itself, the medium held
    // mounted (null: nothing): where a test holds an open to see what may overlap it.
    static void setOpenHook(std::function<void()> hook);
    // Asked before each write of data to a medium with the device and the length, and with
    // `opens` before each opening that checks the room too, with the size it expects: false
    // refuses it as a full medium does (null: the medium alone decides). Where a test makes a
    // small card of a folder.
    static void setRoomHook(std::function<bool(e_storagedevice, int64_t)> hook, bool opens = false);
    // Runs before each rename with its source (null: nothing): where a test makes a card
    // slow to rename.
    static void setRenameHook(std::function<void(QString const&)> hook);

private:
    static bool validDevice(e_storagedevice device);
    // The medium's free space less its reservation, for a caller holding the mount guard
    // or the device lock: the medium is asked without the lock, which is taken only to
    // read the reservation when `lockReservation` says the caller does not hold it.
    int64_t freeLessReserved(e_storagedevice device, bool lockReservation = true);
    bool writeAll(int fd, char const* data, int length);
    bool rotate(QString const& full, int maxSize);
    // A medium's folder and its canonical form (asked afresh while not known).
    static void mountFolders(e_storagedevice device, QString* dir, QString* real);
    // True when `real` (the canonical form of the normalised `clean`) lies inside the
    // folder of a mounted medium that `clean` names, or is that folder when `orMediumFolder`.
    static bool insideMedium(QString const& clean, QString const& real, bool orMediumFolder);
    // True when the folder of `path` lies inside a mounted medium; the folder is then held
    // open in `folder` for the file's open.
    static bool allowedFolderOf(QString const& path, FolderOfFile* folder);
    // True when the series holds the folder of `path`, then lent to `folder`.
    static bool heldBy(NxOpenSeries const& series, QString const& path, FolderOfFile* folder);
    // True when the folder of `path` is a sibling of the one the series holds, still where
    // the path led when that one was judged, and inside a mounted medium; it is then opened
    // from their parent into `folder`.
    static bool siblingOf(NxOpenSeries& series, QString const& path, FolderOfFile* folder);
    int openForWriting(e_storagedevice device, QString const& path, uint64_t size, bool allocate, bool truncate,
                       bool checkSpace, NxFileSystemERROR* error, mode_t mode, QString* temporary,
                       NxOpenSeries* series);
    // Changes whenever a medium is mounted, unmounted, formatted or its folder set.
    static std::atomic<uint64_t>& mediaState();
};

// popen that reaps nothing until the stream is closed with pclose_wait.
FILE* popen_wait(char const* command, char const* mode);
int pclose_wait(FILE* stream);

} // namespace NxFileSystem
