#pragma once

#include "Acquisition/nxprocessorsrcbase.h"
#include "Acquisition/nxreplaytimer.h"

#include <QFlags>
#include <QObject>

#include <cstdint>
#include <memory>

namespace NxAcquisition {

// A frame source that replays recorded frames from memory instead of the SoC. The buffer
// holds records back to back, each a 16-byte little-endian header (time in ms, 64 bits;
// frame type, 16 bits; 2 unused bytes; data length n, 32 bits) followed by n bytes of
// frame data in the raw layout of that type. Frames point into the buffer (no copy), so
// it must stay valid and unchanged while the source runs and any sink keeps a frame.
class NxProcessorSrcFakeBuffer : public QObject, public NxProcessorSrcBase {
    Q_OBJECT
public:
    enum RunFlag {
        // Start again from the beginning at the end of the buffer.
        RUN_RESTART = 1,
        // Keep the recorded spacing between frames (else as fast as the event loop goes).
        RUN_KEEP_SPACING = 2
    };
    Q_DECLARE_FLAGS(RunFlags, RunFlag)

    static constexpr unsigned int HEADER_SIZE = 16;

    NxProcessorSrcFakeBuffer(unsigned char* data, unsigned int length, RunFlags flags);
    ~NxProcessorSrcFakeBuffer() override;

    // From the start of the given buffer; the previous record time is kept.
    void setData(unsigned char* data, unsigned int length);
    void setTimer(std::shared_ptr<NxReplayTimer> timer);

    // Schedules the next record. Link the sinks first, then call it once from the thread
    // whose event loop drives the source (the thread of the processor graph it feeds).
    void run();

    unsigned int offset() const { return m_offset; }

public slots:
    // Pushes the scheduled record to the sinks and schedules the next one.
    void sendFrame();

private:
    struct Record {
        uint64_t timeMs = 0;
        uint16_t frameType = 0;
        uint32_t length = 0;
    };

    unsigned int m_length = 0;
    unsigned int m_offset = 0;
    unsigned char* m_data = nullptr;
    unsigned char* m_cursor = nullptr;
    Record m_record;
    bool m_scheduled = false;
    uint64_t m_previousTime = 0;
    RunFlags m_flags;
    std::shared_ptr<NxReplayTimer> m_timer;
};

} // namespace NxAcquisition

Q_DECLARE_OPERATORS_FOR_FLAGS(NxAcquisition::NxProcessorSrcFakeBuffer::RunFlags)
