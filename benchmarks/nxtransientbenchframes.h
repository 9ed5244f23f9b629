// The frames of one five-wire transient capture, as the acquisition hands them to a
// transient writer: the trigger's "Frame13", then for each waveform type the trigger frame
// (numbered 11) and its two neighbours. A writer lets go of them once its records are
// built, so one set serves every capture of a benchmark, as the acquisition's pool does.
#pragma once

#include "FrameRaw/nxframe.h"
#include "FrameRaw/nxframeraw0x.h"
#include "FrameRaw/nxframeraw13.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace NxBench {

struct TransientCapture {
    NxAcquisition::NxFrame f13 = NxAcquisition::o_g_frameNull;
    std::vector<NxAcquisition::NxFrame> waves;
    std::vector<size_t> numberAt; // pairs: wave index, where that trigger frame holds the capture number
};

// A zeroed frame, resident: no page is first touched by the writer.
inline NxAcquisition::NxFrame transientFrame(NxFrameRaw::NxFrameType type, size_t size, uint16_t number)
{
    void* data = std::calloc(size, 1);
    for (size_t i = 0; i < size; i += 4096)
        static_cast<volatile unsigned char*>(data)[i] = 0;
    std::memcpy(static_cast<unsigned char*>(data) + 2, &number, 2);
    return NxAcquisition::NxFrame(type, data, [](void* p) { std::free(p); });
}

// The set, triggered on V1 at sample 2000 of each trigger frame.
inline TransientCapture transientCapture()
{
    TransientCapture capture;
    capture.f13 = transientFrame(NxFrameRaw::FRAME_13, sizeof(NxFrameRaw::NxFrameRaw13), 0);
    const uint32_t mask = 1;
    std::memcpy(static_cast<unsigned char*>(capture.f13.data()) + 24, &mask, 4);
    for (int k = 0; k < 4; ++k) {
        const size_t size = k == 3 ? sizeof(NxFrameRaw::NxFrameRaw0D) : sizeof(NxFrameRaw::NxFrameRaw0A);
        const unsigned words = k == 3 ? 74240u : 111252u;
        const int roles = k == 3 ? 2 : 3;
        for (uint16_t n : {uint16_t(11), uint16_t(10), uint16_t(12)}) {
            NxAcquisition::NxFrame f = transientFrame(NxFrameRaw::NxFrameType(k), size, n);
            if (n == 11) {
                const uint32_t marker = 1, index = 2000;
                std::memcpy(static_cast<unsigned char*>(f.data()) + words - 4, &marker, 4);
                std::memcpy(static_cast<unsigned char*>(f.data()) + words, &index, 4);
                capture.numberAt.push_back(capture.waves.size());
                capture.numberAt.push_back(words + 4 * (3 * roles));
            }
            capture.waves.push_back(f);
        }
    }
    return capture;
}

// The set's frames marked as those of capture `c` (numbered c + 1).
inline void stampTransientCapture(TransientCapture& capture, int c)
{
    const uint16_t frame = uint16_t(c + 1);
    std::memcpy(static_cast<unsigned char*>(capture.f13.data()) + 2, &frame, 2);
    const int32_t number = c + 1;
    for (size_t i = 0; i < capture.numberAt.size(); i += 2)
        std::memcpy(static_cast<unsigned char*>(capture.waves[capture.numberAt[i]].data()) + capture.numberAt[i + 1],
                    &number, 4);
}

} // namespace NxBench
