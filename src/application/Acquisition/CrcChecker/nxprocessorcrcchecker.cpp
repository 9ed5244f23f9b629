/*
 * Lets a raw frame through only when its trailer is intact. The frame type selects a row of byte
 * offsets, the stop word and, where the row has one, the CRC are compared with the frame's bytes,
 * and a frame that passes is pushed to the sinks. Faults go to both the application log and the
 * system log. The frame is announced as in use before its bytes are read and released after the
 * push, on the failing paths too.
 */
#include "Acquisition/CrcChecker/nxprocessorcrcchecker.h"

#include "Common/nxlog.h"
#include "FrameRaw/nxframe.h"
#include "SystemLog/nxsystemloglib.h"
#include "tools/Crc/nxcrc16umts.h"

#include <cstring>
#include <string>

namespace NxAcquisition {

namespace {
const auto processorCrcCheckerLogger = NX_LOGGER("NxProcessorCrcChecker");

constexpr uint64_t tc_c_crcCheckerStopWord = 0x5555555555555555ull;

// Where the trailer of each checked frame type lies; crcAt 0 means no CRC.
struct NxCrcCheckerTrailer {
    NxFrameRaw::NxFrameType type;
    unsigned crcAt;
    unsigned stopAt;
};

// Byte offsets from the start of the frame's data. For FRAME_1A the CRC covers bytes 0 to 32599
// and is stored in 32600 and 32601, and the stop word fills 32604 to 32611.
const NxCrcCheckerTrailer tc_c_crcCheckerTrailers[] = {
    {NxFrameRaw::FRAME_0A, 111300, 111304}, {NxFrameRaw::FRAME_0B, 111300, 111304},
    {NxFrameRaw::FRAME_0C, 111300, 111304}, {NxFrameRaw::FRAME_0D, 74276, 74280},
    {NxFrameRaw::FRAME_1A, 32600, 32604},   {NxFrameRaw::FRAME_2, 0, 456},
    {NxFrameRaw::FRAME_3, 32632, 32636},    {NxFrameRaw::FRAME_4, 18500, 18504},
    {NxFrameRaw::FRAME_6, 0, 50000},        {NxFrameRaw::FRAME_15, 65692, 65696},
};

const NxCrcCheckerTrailer* crcCheckerTrailerOf(NxFrameRaw::NxFrameType type)
{
    for (const NxCrcCheckerTrailer& t : tc_c_crcCheckerTrailers)
        if (t.type == type)
            return &t;
    return nullptr;
}

void crcCheckerError(std::string const& line)
{
    NX_ERROR(processorCrcCheckerLogger, "{}", line);
    NxSystemLog::NxSystemLogLib(NxSystemLog::SYSTEM_LOG_ERROR, line);
}

bool crcCheckerStopWordOk(const unsigned char* data, unsigned at)
{
    // Frames are little-endian, like the SoC.
    uint64_t got = 0;
    // Runs from the highest byte down, so that data[at] ends up lowest. The expected bytes are all
    // equal, so the order shows only in the logged value.
    for (int i = 7; i >= 0; --i)
        got = (got << 8) | data[at + unsigned(i)];
    if (got == tc_c_crcCheckerStopWord)
        return true;
    crcCheckerError(fmt::format("illformed frame stop got {:X} expected {:X}", got, tc_c_crcCheckerStopWord));
    return false;
}

bool crcCheckerCrcOk(const unsigned char* data, unsigned at)
{
    const uint16_t computed = NxTools::NxCrc::NxCrc16Umts::calculate(data, at);
    // Low byte first: the bytes 34 12 give 0x1234.
    const auto stored = uint16_t(data[at] | (data[at + 1] << 8));
    if (computed == stored) {
        NX_INFO(processorCrcCheckerLogger, "CRC is valid");
        NxSystemLog::NxSystemLogLib(NxSystemLog::SYSTEM_LOG_INFO, "CRC is valid");
        return true;
    }
    crcCheckerError(fmt::format("invalid CRC, computed {:X}, expexted {:X}", computed, stored));
    return false;
}
} // namespace

NxProcessorCrcChecker::NxProcessorCrcChecker(NxProcessorSrcBase* source) : NxProcessorSinkBase(source) {}

NxProcessorCrcChecker::~NxProcessorCrcChecker() = default;

bool NxProcessorCrcChecker::process(NxFrame& frame)
{
    emitUseFrame(frame);
    bool passed = false;
    const NxCrcCheckerTrailer* trailer = crcCheckerTrailerOf(frame.frameType());
    const auto* data = static_cast<const unsigned char*>(frame.data());
    // A supported frame without data fails with no log line, as passed stays false.
    if (!trailer) {
        crcCheckerError("Unsupported frame type");
    } else if (data) {
        // Both checks run, so a frame with both faults shows both.
        passed = crcCheckerStopWordOk(data, trailer->stopAt);
        // The call stands left of &&: with passed first, a bad stop word would skip the CRC check.
        if (trailer->crcAt != 0)
            passed = crcCheckerCrcOk(data, trailer->crcAt) && passed;
    }
    if (passed)
        push(frame);
    emitUnuseFrame(frame);
    return passed;
}

} // namespace NxAcquisition
