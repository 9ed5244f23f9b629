#pragma once

#include "Common/nxqueue.h"
#include "WriterReaderStorage/nxstoragemsg.h"

namespace NxWriterReaderStorage {

// While one is alive in a thread, the storage manager is told of the client queues that
// thread's requests start in one posted event when the outermost ends, instead of one
// event each: a capture of several files, each with its own writer, then costs its thread
// one wake-up of the manager, and the manager finds every file's requests at once.
// Nested ones end with the outermost.
class NxStorageAnnouncements {
public:
    NxStorageAnnouncements();
    ~NxStorageAnnouncements();
    NxStorageAnnouncements(NxStorageAnnouncements const&) = delete;
    NxStorageAnnouncements& operator=(NxStorageAnnouncements const&) = delete;

    // Tells the manager of a queue it does not serve yet: now, or at the end of the
    // outermost one alive in this thread.
    static void announce(Nx::NxQueue<NxStorageMsg>* queue);
};

} // namespace NxWriterReaderStorage
