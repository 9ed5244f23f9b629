#pragma once

#include "nxfaccess.h"

#include <string>

namespace NxTestConsole {

class NxConsoleInput;

// Presence, write protection, power, information, mount and free space of one storage
// device through the file-access library.
class NxStorageTest {
public:
    explicit NxStorageTest(NxConsoleInput& input);

    void menuStorage(e_storagedevice device);

    // The console's own mount point, and the file the "Functions" choice opens on it.
    static const char* const M_mountPoint;
    static const char* const M_testFile;

private:
    void printDeviceInfo(e_storagedevice device);
    void functions(e_storagedevice device);
    void freeSpace(e_storagedevice device);
    // Creates the mount point owner-only, or accepts an existing real folder of ours:
    // never a link or a folder someone else could have put there.
    static bool prepareMountPoint();
    static void removeMountPoint();

    NxConsoleInput& m_input;
    NxFaccess m_access;
};

} // namespace NxTestConsole
