#include "Acquisition/nxprocessorsrcfakebuffer.h"

#include "../FrameRaw/nxframe.h"
#include "Common/nxlog.h"
#include "SystemLog/nxsystemloglib.h"

#include <QtEndian>

#include <utility>

namespace NxAcquisition {

namespace {
const auto processorSrcFakeBufferLogger = NX_LOGGER("NxProcessorSrcFakeBuffer");

// Replay messages go to the class's processorSrcFakeBufferLogger and to the system log alike.
void info(const char* text)
{
    NX_INFO(processorSrcFakeBufferLogger, "{}", text);
    NxSystemLog::NxSystemLogLib(NxSystemLog::SYSTEM_LOG_INFO, text);
}

void warn(const char* text)
{
    NX_WARN(processorSrcFakeBufferLogger, "{}", text);
    NxSystemLog::NxSystemLogLib(NxSystemLog::SYSTEM_LOG_WARN, text);
}
} // namespace

NxProcessorSrcFakeBuffer::NxProcessorSrcFakeBuffer(unsigned char* data, unsigned int length, RunFlags flags)
    : QObject(nullptr), m_flags(flags), m_timer(NxReplayTimer::system())
{
    setData(data, length);
}

NxProcessorSrcFakeBuffer::~NxProcessorSrcFakeBuffer() = default;

void NxProcessorSrcFakeBuffer::setData(unsigned char* data, unsigned int length)
{
    // No buffer reads as an empty one.
    m_data = data;
    m_length = data ? length : 0;
    m_cursor = data;
    m_offset = 0;
    m_scheduled = false;
}

void NxProcessorSrcFakeBuffer::setTimer(std::shared_ptr<NxReplayTimer> timer)
{
    m_timer = timer ? std::move(timer) : NxReplayTimer::system();
}

void NxProcessorSrcFakeBuffer::run()
{
    m_scheduled = false;
    if (m_offset == m_length) {
        if (!(m_flags & RUN_RESTART)) {
            info("End of file reached");
            return;
        }
        m_offset = 0;
        m_previousTime = 0;
        m_cursor = m_data;
    }
    // Sizes are added in 64 bits: a huge recorded length must not wrap past the check.
    if (uint64_t(m_offset) + HEADER_SIZE > m_length) {
        warn("Unexpected end of file while reading Meta informations");
        return;
    }
    m_record.timeMs = qFromLittleEndian<quint64>(m_cursor);
    m_record.frameType = qFromLittleEndian<quint16>(m_cursor + 8);
    m_record.length = qFromLittleEndian<quint32>(m_cursor + 12);
    m_offset += HEADER_SIZE;
    m_cursor += HEADER_SIZE;
    if (uint64_t(m_offset) + m_record.length > m_length) {
        warn("Unexpected end of file while reading frame data");
        return;
    }

    int delay = 0;
    if (m_flags & RUN_KEEP_SPACING) {
        delay = int32_t(uint32_t(m_record.timeMs - m_previousTime));
        m_previousTime = m_record.timeMs;
        // A record older than the one before it goes at once.
        if (delay < 0)
            delay = 0;
    }
    m_scheduled = true;
    m_timer->singleShot(delay, this, [this] { sendFrame(); });
}

void NxProcessorSrcFakeBuffer::sendFrame()
{
    // Only a record that run() scheduled (and setData() did not drop since) is pushed.
    if (!m_scheduled)
        return;
    m_scheduled = false;
    info("push new frame");
    NxFrame frame(NxFrameRaw::NxFrameType(m_record.frameType), m_cursor, &NxFrame::nofree);
    push(frame);
    m_cursor += m_record.length;
    m_offset += m_record.length;
    run();
}

} // namespace NxAcquisition
