#pragma once

#include "Acquisition/nxprocessorsinkbase.h"
#include "Acquisition/nxprocessorsrcbase.h"

#include <QObject>

#include <memory>

namespace NxAcquisition {

class NxSnapshotData;

// Copies every frame it receives, with the aggregated record of the aggregate frames, into
// the snapshot store (snapshotData()), unless a reader holds the store.
class NxProcessorSnapshot : public QObject, public NxProcessorSrcBase, public NxProcessorSinkBase {
public:
    explicit NxProcessorSnapshot(NxProcessorSrcBase* source);
    ~NxProcessorSnapshot() override;

    // False, copying nothing, while a reader holds the store.
    bool process(NxFrame& frame) override;

private:
    std::shared_ptr<NxSnapshotData> m_data;
};

} // namespace NxAcquisition
