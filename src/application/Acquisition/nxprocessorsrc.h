#pragma once

#include "../FrameRaw/nxframetype.h"

namespace NxAcquisition {

class NxFrame;
class NxProcessorSink;

// What a processor offers to link sinks and push frames to them.
class NxProcessorSrc {
public:
    virtual bool link(NxFrameRaw::NxFrameType type, NxProcessorSink& sink) = 0;
    virtual bool unlink(NxFrameRaw::NxFrameType type, NxProcessorSink& sink) = 0;
    virtual bool push(NxFrame& frame) = 0;

protected:
    ~NxProcessorSrc() = default;
};

} // namespace NxAcquisition
