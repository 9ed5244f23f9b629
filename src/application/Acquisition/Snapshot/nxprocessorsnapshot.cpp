/*
 * Feeds the snapshot store from the measurement thread: process() takes the store's lock without
 * waiting, copies the raw frame and, for aggregate frames, the aggregated record as well, then
 * releases the lock. Two mapping functions turn frame and record types into the store's own kinds.
 * The processor publishes its store through provideSnapshotData() while it lives and withdraws it
 * at its end.
 */
#include "Acquisition/Snapshot/nxprocessorsnapshot.h"

#include "Acquisition/FrameSom/nxframesom.h"
#include "Acquisition/Snapshot/nxsnapshotdata.h"
#include "Common/nxlog.h"

namespace NxAcquisition {

namespace {
const auto processorSnapshotLogger = NX_LOGGER("NxProcessorSnapshot");

NxSnapshotFrame snapshotCopyOfFrame(NxFrameRaw::NxFrameType type)
{
    switch (type) {
    case NxFrameRaw::FRAME_0A:
        return SNAPSHOT_FRAME_0A;
    case NxFrameRaw::FRAME_0B:
        return SNAPSHOT_FRAME_0B;
    case NxFrameRaw::FRAME_0C:
        return SNAPSHOT_FRAME_0C;
    case NxFrameRaw::FRAME_0D:
        return SNAPSHOT_FRAME_0D;
    case NxFrameRaw::FRAME_1A:
        return SNAPSHOT_FRAME_1A;
    case NxFrameRaw::FRAME_2:
        return SNAPSHOT_FRAME_2;
    case NxFrameRaw::FRAME_3:
        return SNAPSHOT_FRAME_3;
    case NxFrameRaw::FRAME_4:
        return SNAPSHOT_FRAME_4;
    case NxFrameRaw::FRAME_1B:
        return SNAPSHOT_FRAME_1B;
    case NxFrameRaw::FRAME_10MIN:
        return SNAPSHOT_FRAME_10MIN;
    case NxFrameRaw::FRAME_2H:
        return SNAPSHOT_FRAME_2H;
    case NxFrameRaw::FRAME_10S:
        return SNAPSHOT_FRAME_10S;
    case NxFrameRaw::FRAME_150180C:
        return SNAPSHOT_FRAME_150180C;
    default:
        // setFrameData() finds no record for SNAPSHOT_NONE and copies nothing, so an unmapped type
        // needs no test in process().
        return SNAPSHOT_NONE;
    }
}

NxSnapshotFrame snapshotCopyOfSom(NxFrameSomType type)
{
    switch (type) {
    case FRAME_SOM_ENERGY:
        return SNAPSHOT_ENERGY;
    case FRAME_SOM_1012_CYCLES:
        return SNAPSHOT_1012_CYCLES;
    case FRAME_SOM_150180_CYCLES:
        return SNAPSHOT_150180_CYCLES;
    case FRAME_SOM_3_SECONDS:
        return SNAPSHOT_3_SECONDS;
    case FRAME_SOM_HALF_CYCLES:
        return SNAPSHOT_HALF_CYCLES;
    default:
        return SNAPSHOT_NONE;
    }
}

// The aggregate frames reach the store from behind the aggregation processors, as NxFrameSom.
bool snapshotCarriesSom(NxFrameRaw::NxFrameType type)
{
    // This list guards the static_cast in process(): a type may be added only if its frames arrive
    // as NxFrameSom objects, since the cast itself checks nothing.
    return type == NxFrameRaw::FRAME_1A || type == NxFrameRaw::FRAME_2 || type == NxFrameRaw::FRAME_3 ||
           type == NxFrameRaw::FRAME_4 || type == NxFrameRaw::FRAME_1B;
}
} // namespace

NxProcessorSnapshot::NxProcessorSnapshot(NxProcessorSrcBase* source)
    : QObject(nullptr), NxProcessorSinkBase(source), m_data(std::make_shared<NxSnapshotData>())
{
    setProcessorName("NxProcessorSnapshot");
    // The store is fully built before readers can obtain it. They share ownership with m_data.
    provideSnapshotData(m_data);
}

NxProcessorSnapshot::~NxProcessorSnapshot()
{
    // New readers get null from here on; those already holding the store keep it alive after
    // m_data is gone.
    provideSnapshotData(nullptr);
}

bool NxProcessorSnapshot::process(NxFrame& frame)
{
    // Waiting here would let a slow reader hold up the measurements, so the frame is skipped and
    // the previous copy stays.
    if (!m_data->access(ACCESS_TRY_LOCK)) {
        NX_TRACE(processorSnapshotLogger, "store held by a reader, {} not copied", frameTypeName(frame.frameType()));
        return false;
    }
    emitUseFrame(frame);
    if (!frame.isNull()) {
        m_data->setFrameData(snapshotCopyOfFrame(frame.frameType()), frame.data());
        if (snapshotCarriesSom(frame.frameType())) {
            auto const& som = static_cast<NxFrameSom const&>(frame);
            // An aggregate frame may come without a record; its raw data is then still stored, and
            // the older record stays beside it.
            if (som.som())
                m_data->setFrameData(snapshotCopyOfSom(som.frameSomType()), som.som());
        }
    }
    emitUnuseFrame(frame);
    // A return added between the try-lock and this line would leave the store locked, and later
    // frames would no longer be copied.
    m_data->access(ACCESS_UNLOCK);
    return true;
}

} // namespace NxAcquisition
