#pragma once

#include "../FrameRaw/nxframetype.h"
#include "Acquisition/nxprocessorsink.h"

#include <QString>

namespace log4cplus {
class Logger;
}

namespace NxAcquisition {

class NxProcessorSrcBase;

// A sink that reports the frames it keeps and releases to the owner of the buffers, which
// is not necessarily the source it is linked on. Active from construction.
class NxProcessorSinkBase : public NxProcessorSink {
public:
    explicit NxProcessorSinkBase(NxProcessorSrcBase* source);

    bool process(NxFrame& frame) override = 0;
    bool isActive() const override { return m_active; }
    void setActive(bool active) override { m_active = active; }

    void setProcessorName(const char* name) { m_processorName = QString::fromUtf8(name); }
    QString const& processorName() const { return m_processorName; }
    NxProcessorSrcBase* source() const { return m_source; }

    // Before keeping a frame beyond process().
    void emitUseFrame(NxFrame& frame);
    // When dropping a frame kept or taken with emitUseFrame().
    void emitUnuseFrame(NxFrame& frame);

protected:
    ~NxProcessorSinkBase() = default;

private:
    bool m_active = true;
    NxProcessorSrcBase* m_source;
    QString m_processorName;
};

// A sink's refusal of a frame type it does not take: "invalid frame type got <name> expected
// Frame0x" at ERROR on the sink's logger and in the system log.
void logInvalidFrameType(log4cplus::Logger const& logger, NxFrameRaw::NxFrameType type);

} // namespace NxAcquisition
