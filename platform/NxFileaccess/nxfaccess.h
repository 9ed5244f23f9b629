#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum e_storagedevice : int { STORAGE_SD = 0, STORAGE_USB = 1, STORAGE_EMMC = 2 };
enum e_opentype : int { OPEN_READWRITE = 0, OPEN_READONLY = 1 };

struct devinfo {
    uint64_t capacity; // bytes
    uint32_t partitions;
    uint64_t firstPartitionSize; // bytes of the first readable partition
};

class INxFaccess {
public:
    virtual ~INxFaccess() = default;
    virtual bool isDeviceInserted(e_storagedevice device) = 0;
    virtual bool isDeviceWriteProtected(e_storagedevice device) = 0;
    virtual bool isMounted(e_storagedevice device) = 0;
    virtual int enableDevice(e_storagedevice device, bool on) = 0;
    virtual int getDeviceInfo(e_storagedevice device, devinfo* info) = 0;
    virtual int mountDevice(e_storagedevice device, std::string mountPoint, e_opentype type) = 0;
    virtual int unmountDevice(e_storagedevice device) = 0;
    virtual int formatDevice(e_storagedevice device) = 0;
    virtual int openFile(std::string path, e_opentype type) = 0;
    virtual int closeFile(int fd) = 0;
    virtual int syncFile(int fd) = 0;
    virtual int syncSystem() = 0;
    virtual int fileAllocate(int fd, uint64_t offset, uint64_t length) = 0;
    virtual int64_t getFreeSpace(std::string mountPoint, int* status) = 0;
};

// Storage devices of the simulated board over plain folders of the instrument root.
// A medium's files are the folder of its usual mount point ("/tmp/SD", "/tmp/USB",
// "/tmp/User_part", through the host-path helper); insertion, write protection, power,
// mount state and an optional free-space figure are the board's ("media_sd", ...
// groups, driven by nxsim). Mounting elsewhere links the other mount point to that
// folder. Paths given to the operations are instrument paths.
class NxFaccess : public INxFaccess {
public:
    NxFaccess();
    ~NxFaccess() override;

    // Present and powered.
    bool isDeviceInserted(e_storagedevice device) override;
    bool isDeviceWriteProtected(e_storagedevice device) override;
    bool isMounted(e_storagedevice device) override;
    int enableDevice(e_storagedevice device, bool on) override;
    // -1 (and zeros) when no medium is inserted.
    int getDeviceInfo(e_storagedevice device, devinfo* info) override;
    // -1 no medium, -2 mounted elsewhere, -3 mount point unusable (relative, or with a ".." part).
    int mountDevice(e_storagedevice device, std::string mountPoint, e_opentype type) override;
    // -1 when not mounted.
    int unmountDevice(e_storagedevice device) override;
    // Empties the medium and leaves it unmounted; -1 no medium, -2 write-protected.
    int formatDevice(e_storagedevice device) override;
    // Type 0 read-write (created when missing), 1 read-only. A path on a medium that is
    // not mounted fails, and so does writing on a write-protected or read-only one.
    int openFile(std::string path, e_opentype type) override;
    int closeFile(int fd) override;
    int syncFile(int fd) override;
    int syncSystem() override;
    // 0 when the space was reserved; fails beyond the medium's free-space figure.
    int fileAllocate(int fd, uint64_t offset, uint64_t length) override;
    // statvfs of the folder (blocks free to users), or the medium's free-space figure
    // when one is set; *status is 0, or negative on failure (result -1 then).
    int64_t getFreeSpace(std::string mountPoint, int* status) override;
};

namespace NxSim {
// Board side of the media, for nxsim and the tests.
struct Media {
    static const char* name(int device); // "sd", "usb", "emmc"
    static int fromName(const std::string& name);
    static std::string defaultMountPoint(int device);
    // Host folder holding the medium's files.
    static std::string folder(int device);
    // What an insertion or removal did beside it, or why it could not be done.
    struct Change {
        // Entries that gave their names up to the medium's (host paths where they are now):
        // made in the empty mount point while the medium was out, or left by an earlier round
        // where a removed medium's files wait. Each is under a set-aside folder of its own.
        std::vector<std::string> setAside;
        // Empty when the medium is now in or out as asked. Otherwise why its files could not
        // all move: what did move was put back and the medium stays as it was.
        std::string failure;
        // Entries that putting back could not return, each with where it is.
        std::vector<std::string> notPutBack;
    };
    // Insertion mounts the medium at its usual mount point and brings its files back beside
    // what was made in the empty mount point meanwhile; removal unmounts it and empties the
    // mount point, its files kept aside until the medium is inserted again. Either is done
    // whole or not at all, and nothing is ever overwritten.
    static Change setInserted(int device, bool inserted);
    static void setWriteProtected(int device, bool on);
    // A fixed free-space figure in bytes; negative removes it (statvfs again).
    static void setFreeLimit(int device, int64_t bytes);
};
} // namespace NxSim
