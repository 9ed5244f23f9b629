#pragma once

#include "Acquisition/nxprocessorsrc.h"

#include <QMap>
#include <QVector>

namespace NxAcquisition {

// Per frame type, the sinks linked to this source, in link order. Everything runs in the
// measurement thread: nothing here locks. The lists do not own the sinks.
class NxProcessorSrcBase : public NxProcessorSrc {
public:
    NxProcessorSrcBase();

    // False when the sink is already linked for that type.
    bool link(NxFrameRaw::NxFrameType type, NxProcessorSink& sink) override;
    bool unlink(NxFrameRaw::NxFrameType type, NxProcessorSink& sink) override;
    // The AND of the answers of every active sink of the frame's type; true without sinks.
    bool push(NxFrame& frame) override;
    virtual ~NxProcessorSrcBase();

    // The owner of the buffers counts the holders of each frame here.
    virtual void useFrame(NxFrame& frame);
    virtual void unuseFrame(NxFrame& frame);

    // The sinks of a type, in link order (empty when none).
    QVector<NxProcessorSink*> sinks(NxFrameRaw::NxFrameType type) const { return m_sinks.value(type); }

    void unlinkAllFrameType(NxFrameRaw::NxFrameType type);
    void unlinkAll();

private:
    QMap<NxFrameRaw::NxFrameType, QVector<NxProcessorSink*>> m_sinks;
};

} // namespace NxAcquisition
