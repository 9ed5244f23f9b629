#pragma once

namespace NxAcquisition {

class NxFrame;

// What a source calls on the sinks linked to it.
class NxProcessorSink {
public:
    virtual bool process(NxFrame& frame) = 0;
    virtual bool isActive() const = 0;
    virtual void setActive(bool active) = 0;

protected:
    ~NxProcessorSink() = default;
};

} // namespace NxAcquisition
