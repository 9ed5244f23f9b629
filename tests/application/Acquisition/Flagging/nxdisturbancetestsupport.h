/*
 * Builds raw half-cycle and 10-cycle frames with predictable times and records what a disturbance
 * detector does with them. A clock turns a running half-cycle number into an end time, and the
 * frame store uses it to fill values and stamps and keeps the frames alive. Tests wrap a stored
 * frame without giving up its ownership, change single half-cycles through the setters and feed it
 * to the detector. The results come back by three ways: a count of held buffers, copies of the
 * forwarded frames' flags, and copies of the lists carried by the signals.
 */
#pragma once

#include "Acquisition/Flagging/nxdisturbance.h"
#include "Acquisition/Flagging/nxdisturbancesig.h"
#include "Acquisition/Flagging/nxprocessordisturbance.h"
#include "Acquisition/nxprocessorsinkbase.h"
#include "Acquisition/nxprocessorsrcbase.h"
#include "Common/nxlocator.h"
#include "Configuration/nxconfiguration.h"
#include "FrameRaw/nxframe.h"
#include "FrameRaw/nxframeraw1a.h"
#include "FrameRaw/nxframeraw1b.h"

#include <QObject>

#include <array>
#include <cstring>
#include <list>
#include <memory>
#include <vector>

namespace NxDisturbanceTest {

using namespace NxAcquisition;

// The holder of the buffers: frames reported in use and not yet released.
class HoldingRoot : public NxProcessorSrcBase {
public:
    void useFrame(NxFrame&) override { ++held; }
    void unuseFrame(NxFrame&) override { --held; }
    // Back at 0 when each use has been matched by a release. It is not clamped, so one release too
    // many shows as a negative count.
    int held = 0;
};

// What the half-cycle aggregation would see of each forwarded frame.
class FlagProbe : public NxProcessorSinkBase {
public:
    FlagProbe() : NxProcessorSinkBase(nullptr) {}
    // Copies what it needs during the call, so the records remain valid when the frame is changed
    // or released later. It accepts each frame by returning true.
    bool process(NxFrame& frame) override
    {
        auto const& raw = frame.convertTo<NxFrameRaw::NxFrameRaw1b>();
        Seen seen;
        for (int i = 0; i < 11; ++i)
            seen.flags[i] = raw.header.Flag[i];
        // Takes bytes 4 to 7 of the raw frame as two 16-bit words, through memcpy because the
        // frame is addressed as plain bytes here.
        std::memcpy(seen.words, static_cast<const unsigned char*>(frame.data()) + 4, sizeof seen.words);
        seen.index = raw.header.numFrame;
        frames.push_back(seen);
        return true;
    }
    struct Seen {
        std::array<uint32_t, 11> flags{};
        uint16_t words[2] = {};
        uint16_t index = 0;
    };
    std::vector<Seen> frames;
};

// Copies of what the detector's signals carried.
struct Reports {
    std::vector<NxDisturbanceSig> starts;
    std::vector<NxDisturbanceSig> ends;
    std::vector<NxDisturbance> finished;
    std::vector<Nx::NxTimeSpec> timeEnds;

    // The direct connections run the handlers inside the emit, so the lists are copied while the
    // sender still has them. The handlers capture this object's address: it must not move or be
    // destroyed while the detector can still emit. A second call for the same detector would
    // record each report twice.
    void connectTo(NxProcessorDisturbance& detector)
    {
        QObject::connect(&detector, &NxProcessorDisturbance::newStartDisturbanceVoice, &detector,
                         [this](std::list<NxDisturbanceSig>* l) { starts.insert(starts.end(), l->begin(), l->end()); },
                         Qt::DirectConnection);
        QObject::connect(&detector, &NxProcessorDisturbance::newEndDisturbanceVoice, &detector,
                         [this](std::list<NxDisturbanceSig>* l) { ends.insert(ends.end(), l->begin(), l->end()); },
                         Qt::DirectConnection);
        QObject::connect(&detector, &NxProcessorDisturbance::newDisturbance, &detector,
                         [this](std::list<NxDisturbance>* l) { finished.insert(finished.end(), l->begin(), l->end()); },
                         Qt::DirectConnection);
        QObject::connect(&detector, &NxProcessorDisturbance::newTimeEnd, &detector,
                         [this](Nx::NxTimeSpec t) { timeEnds.push_back(t); }, Qt::DirectConnection);
    }
    // Forgets the reports but leaves the connections in place, so a test can clear between two
    // phases and go on.
    void clear()
    {
        starts.clear();
        ends.clear();
        finished.clear();
        timeEnds.clear();
    }
    // Works for signals and finished disturbances alike, since it needs only a type member, and
    // keeps the order of arrival.
    template <typename T> static std::vector<T> ofType(std::vector<T> const& all, NxDisturbanceType type)
    {
        std::vector<T> out;
        for (auto const& e : all)
            if (e.type == type)
                out.push_back(e);
        return out;
    }
};

// Reinterprets the bits instead of converting the number: 0x3F800000 gives 1.0f, not
// 1065353216.0f.
inline float markerValue(uint32_t bits)
{
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// Half-cycle g (from 0) ends at BASE + (g + 1) half periods; frame n holds g = n*N .. n*N+N-1.
class HalfCycleClock {
public:
    static constexpr long long BASE_NS = 7200LL * 1000000000LL;
    explicit HalfCycleClock(int perFrame = 20) : m_perFrame(perFrame) {}
    int perFrame() const { return m_perFrame; }
    // Twenty half-cycles a frame mean 50 Hz and 10 ms each; other counts get the 60 Hz value, cut
    // to whole nanoseconds. With 24 a frame lasts 199,999,992 ns, 8 ns short of 200 ms.
    long long halfNs() const { return m_perFrame == 20 ? 10000000LL : 8333333LL; }
    // at(0) is BASE + 10 ms at 50 Hz. at(-1) is BASE itself, which serves as the start of frame 0.
    Nx::NxTimeSpec at(long long g) const { return Nx::NxTimeSpec(BASE_NS + (g + 1) * halfNs()); }

private:
    int m_perFrame;
};

// One half-cycle value of a V (or U) channel of the frame.
inline void setHalfCycleValue(NxFrameRaw::NxFrameRaw1b& raw, bool phaseToPhase, int channel, int k, float v)
{
    // Phase-to-phase has three channels and no neutral, so a channel above 1 ends up in L3 here,
    // while 3 selects N for phase-to-neutral. The half-cycle index k is not checked.
    if (phaseToPhase) {
        switch (channel) {
        case 0: raw.Urms.L1[k] = v; break;
        case 1: raw.Urms.L2[k] = v; break;
        default: raw.Urms.L3[k] = v; break;
        }
        return;
    }
    switch (channel) {
    case 0: raw.Vrms.L1[k] = v; break;
    case 1: raw.Vrms.L2[k] = v; break;
    case 2: raw.Vrms.L3[k] = v; break;
    default: raw.Vrms.N[k] = v; break;
    }
}

// The stamp of one half-cycle of a V (or U) channel.
inline void setHalfCycleTime(NxFrameRaw::NxFrameRaw1b& raw, bool phaseToPhase, int channel, int k, Nx::NxTimeSpec t)
{
    // Uses the same channel mapping as setHalfCycleValue, so a value and its stamp are addressed
    // with the same arguments.
    if (phaseToPhase) {
        switch (channel) {
        case 0: raw.UUtc.L1[k] = t; break;
        case 1: raw.UUtc.L2[k] = t; break;
        default: raw.UUtc.L3[k] = t; break;
        }
        return;
    }
    switch (channel) {
    case 0: raw.VUtc.L1[k] = t; break;
    case 1: raw.VUtc.L2[k] = t; break;
    case 2: raw.VUtc.L3[k] = t; break;
    default: raw.VUtc.N[k] = t; break;
    }
}

// The frames of a test, alive until the fixture goes (the detector keeps the last one).
class FrameStore {
public:
    // Frame n of the clock: V at vLevel, U at uLevel, every stamp set; the frame index is n
    // unless given.
    NxFrameRaw::NxFrameRaw1b& halfCycle(HalfCycleClock const& clock, int n, float vLevel = 230, float uLevel = 400,
                                        int index = -1)
    {
        // Each frame is allocated separately, so references handed out earlier stay valid when the
        // vector grows.
        m_1b.push_back(std::make_unique<NxFrameRaw::NxFrameRaw1b>());
        NxFrameRaw::NxFrameRaw1b& raw = *m_1b.back();
        // A negative index means "use n"; giving another one lets a test fake a gap or a repeat
        // while the times still follow n. The header field has 16 bits, so 65536 becomes 0.
        raw.header.numFrame = uint16_t(index < 0 ? n : index);
        for (int k = 0; k < clock.perFrame(); ++k) {
            // Frame 2 at 20 per frame starts with g = 40, which ends at BASE + 410 ms. The
            // channels of one half-cycle share this stamp.
            const Nx::NxTimeSpec t = clock.at((long long)n * clock.perFrame() + k);
            for (int c = 0; c < 4; ++c) {
                setHalfCycleValue(raw, false, c, k, vLevel);
                setHalfCycleTime(raw, false, c, k, t);
            }
            for (int c = 0; c < 3; ++c) {
                setHalfCycleValue(raw, true, c, k, uLevel);
                setHalfCycleTime(raw, true, c, k, t);
            }
        }
        // A frame starts where the last half-cycle of the previous one ended: frame 1 at 50 Hz
        // runs from BASE + 200 ms to BASE + 400 ms, without a gap.
        raw.UtcStart = clock.at((long long)n * clock.perFrame() - 1);
        raw.UtcEnd = clock.at((long long)n * clock.perFrame() + clock.perFrame() - 1);
        return raw;
    }
    NxFrameRaw::NxFrameRaw1a& tenCycle(int n, long long startNs)
    {
        m_1a.push_back(std::make_unique<NxFrameRaw::NxFrameRaw1a>());
        NxFrameRaw::NxFrameRaw1a& raw = *m_1a.back();
        raw.header.numFrame = uint16_t(n);
        // These frames are 200 ms long whatever the half-cycle clock says, so the caller picks
        // startNs to line them up with the half-cycle frames.
        raw.UtcStart = Nx::NxTimeSpec(startNs + n * 200000000LL);
        raw.UtcEnd = Nx::NxTimeSpec(startNs + (n + 1) * 200000000LL);
        return raw;
    }
    // nofree leaves the memory with the store, so the frame may be used only as long as the store
    // exists.
    static NxFrame frameOf(NxFrameRaw::NxFrameRaw1b& raw) { return NxFrame(NxFrameRaw::FRAME_1B, &raw, &NxFrame::nofree); }
    static NxFrame frameOf(NxFrameRaw::NxFrameRaw1a& raw) { return NxFrame(NxFrameRaw::FRAME_1A, &raw, &NxFrame::nofree); }

private:
    std::vector<std::unique_ptr<NxFrameRaw::NxFrameRaw1b>> m_1b;
    std::vector<std::unique_ptr<NxFrameRaw::NxFrameRaw1a>> m_1a;
};

} // namespace NxDisturbanceTest
