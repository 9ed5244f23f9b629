#pragma once

#include "FrameRaw/nxframe.h"
#include "WriterReaderStorage/Storage/nxcontainerstorage.h"

namespace NxWriterReaderStorage {
class NxWriterBinarySuperHeader;
}

namespace NxAcquisition {

// One sample-frame type of a transient capture: the frame before the trigger frame, the
// trigger frame and the frame after it, with the waveform record built from them and the
// writer of its file (a child of the transient writer).
struct NxTransientRebuildedFrame {
    NxFrame before = o_g_frameNull;
    NxFrame trigger = o_g_frameNull;
    NxFrame after = o_g_frameNull;
    NxWriterReaderStorage::NxContainerStorage buffer;
    NxWriterReaderStorage::NxWriterBinarySuperHeader* writer = nullptr;

    void reset()
    {
        before = o_g_frameNull;
        trigger = o_g_frameNull;
        after = o_g_frameNull;
    }
    bool isComplete() const { return !before.isNull() && !trigger.isNull() && !after.isNull(); }
};

// The capture's "Frame13" with the buffer of its measure record.
struct NxFrameAndContainer {
    NxFrame frame = o_g_frameNull;
    NxWriterReaderStorage::NxContainerStorage buffer;
};

} // namespace NxAcquisition
