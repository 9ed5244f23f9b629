#pragma once

#include "Acquisition/Flagging/nxdisturbancesig.h"
#include "Acquisition/Tools/nxframerawtools.h"
#include "Acquisition/nxprocessorsinkbase.h"
#include "Acquisition/nxprocessorsrcbase.h"
#include "Common/nxlocator.h"
#include "Common/nxtimestamp.h"
#include "Configuration/nxconfiguration.h"
#include "FrameRaw/nxframe.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <list>
#include <map>
#include <memory>
#include <vector>

namespace NxFlagTest {

using NxAcquisition::NxFrame;

constexpr long long MS = 1000000LL;
constexpr long long S = 1000LL * MS;

inline Nx::NxTimeSpec at(long long ns)
{
    return Nx::NxTimeSpec(ns);
}

// The size of a frame type and where its start and end stamps lie (trend frames: in the
// default record, after the 8 bytes before it).
struct FrameShape {
    std::size_t size;
    int start;
    int end;
};

FrameShape frameShape(NxFrameRaw::NxFrameType type);

// A zero-filled frame of the type with its stamps and number set.
NxFrame makeFrame(NxFrameRaw::NxFrameType type, long long startNs, long long endNs, unsigned short number = 0);

inline NxTools::NxFrameRawTools::FlagArray flagsOf(NxFrame& frame)
{
    NxTools::NxFrameRawTools::FlagArray* flags = nullptr;
    if (!NxTools::NxFrameRawTools::getflagArrayFrame(frame, &flags))
        return {};
    return *flags;
}

// The owner of the buffers: counts the holders of each frame.
class CountingSource : public NxAcquisition::NxProcessorSrcBase {
public:
    void useFrame(NxFrame& frame) override { ++m_holders[frame.data()]; }
    void unuseFrame(NxFrame& frame) override
    {
        int& n = m_holders[frame.data()];
        if (n == 0)
            ++releasedTwice;
        else
            --n;
    }
    int held() const
    {
        int total = 0;
        for (auto const& h : m_holders)
            total += h.second;
        return total;
    }
    int releasedTwice = 0;

private:
    std::map<void*, int> m_holders;
};

// What reached downstream: the type, the buffer (not to be read: it may be gone), the start
// stamp and the flags as they were then.
struct Seen {
    NxFrameRaw::NxFrameType type;
    void* data;
    Nx::NxTimeSpec start;
    NxTools::NxFrameRawTools::FlagArray flags;
};

class RecordingSink : public NxAcquisition::NxProcessorSinkBase {
public:
    RecordingSink() : NxProcessorSinkBase(nullptr) {}
    bool process(NxFrame& frame) override
    {
        Nx::NxAdvancedTimeSpec start, end;
        unsigned short number = 0;
        NxTools::NxFrameRawTools::getTimeStampAndNumFrame(frame, start, end, number);
        seen.push_back({frame.frameType(), frame.data(), start.toTimeSpec(), flagsOf(frame)});
        return true;
    }
    std::vector<NxFrameRaw::NxFrameType> types() const
    {
        std::vector<NxFrameRaw::NxFrameType> out;
        for (Seen const& s : seen)
            out.push_back(s.type);
        return out;
    }
    std::vector<Seen> seen;
};

// One channel's start or end as the detector reports it.
inline NxAcquisition::NxDisturbanceSig signature(NxAcquisition::NxDisturbanceType type, int channel, long long startNs,
                                                 long long endNs = 0, NxMeasureType measure = MEASURE_PHASE_TO_NEUTRAL)
{
    NxAcquisition::NxDisturbanceSig sig;
    sig.type = type;
    sig.measureType = measure;
    sig.channel = int8_t(channel);
    sig.startTime = at(startNs);
    sig.endTime = endNs ? at(endNs) : Nx::DEFAULT_TIME;
    sig.state = endNs ? 2 : 1;
    return sig;
}

// A configuration for the flagger's constructor (three phases, five wires).
class ConfiguredTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
    }
    void TearDown() override { Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr); }
};

} // namespace NxFlagTest
