#include "Acquisition/EnergyPower/nxprocessorenergydisp.h"
#include "Acquisition/FrameSom/nxframeenergy.h"
#include "Container/Energy/nxcontenergy.h"
#include "FrameRaw/nxframeraw2.h"
#include "FrameRaw/nxframeraw4.h"
#include "nxdisplaytestsupport.h"
#include "nxtestlog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace NxProcessorEnergyDispTestCases {

using namespace NxAcquisition;
using namespace NxDisplayTest;
using NxContainer::ChannelIndex;
using NxContainer::NxContEnergy;
using NxCtx::NxCountingRequest;

// Meter of each group of the record, written out.
const int tc_c_energyDispTestTypes[14] = {2, 3, 0, 1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};

NxCountingRequest energyDispRequest(uint32_t value)
{
    NxCountingRequest r;
    r.value = value;
    return r;
}

// The writer side of a live display whose reader does not take anything: each publication
// hands the writer back the container published before it, as the live display does.
class HandBackLiveDisplay : public NxContainer::NxLiveDisplayWrite {
public:
    NxContainer::NxContainer* GetWriteContainer() override { return m_writer.get(); }
    NxContainer::NxContainer* AddWriterContainer(NxDisplayId id) override
    {
        m_writer.reset(NxContainer::NxLiveDisplay::makeContainer(id));
        return m_writer.get();
    }
    void SwapWriterContainer() override
    {
        if (m_middle)
            m_middle->setTimestamp(Nx::DEFAULT_TIME);
        m_writer->setNewData();
        std::swap(m_writer, m_middle);
        ++publications;
    }
    NxContEnergy const* published() const { return dynamic_cast<NxContEnergy const*>(m_middle.get()); }

    int publications = 0;

private:
    std::unique_ptr<NxContainer::NxContainer> m_writer;
    std::unique_ptr<NxContainer::NxContainer> m_middle;
};

class NxProcessorEnergyDispTest : public DisplayProcessorTest {
protected:
    void SetUp() override
    {
        DisplayProcessorTest::SetUp();
        processor = std::make_unique<NxProcessorEnergyDisp>(&root, &live);
        record->header = NxFrameRaw::NxFrameHeaderFull();
    }

    // One energy frame; true when it was published.
    bool frame()
    {
        const size_t before = live.published.size();
        NxFrameSom som = somOf(record.get(), raw.get());
        EXPECT_TRUE(processor->process(som));
        EXPECT_EQ(root.heldBuffers(), 0);
        return live.published.size() > before;
    }
    // Publications among the next `count` frames, as a string of 0 and 1.
    std::string frames(int count)
    {
        std::string s;
        for (int i = 0; i < count; ++i)
            s += frame() ? '1' : '0';
        return s;
    }

    std::unique_ptr<NxFrameEnergy> record = std::make_unique<NxFrameEnergy>();
    std::unique_ptr<NxFrameRaw::NxFrameRaw2> raw = std::make_unique<NxFrameRaw::NxFrameRaw2>();
    std::unique_ptr<NxProcessorEnergyDisp> processor;
};

TEST_F(NxProcessorEnergyDispTest, PublicationFollowsTheDisplayAndTheCountingRequests)
{
    EXPECT_EQ(frames(6), "000000") << "stopped";
    processor->startDisplay();
    EXPECT_EQ(frames(11), "10000100001") << "started after a reset: at once, then every fifth";
    processor->setRequest(energyDispRequest(NxCountingRequest::START));
    EXPECT_EQ(frames(7), "0000100") << "counting: the count goes on";
    processor->setRequest(energyDispRequest(NxCountingRequest::PAUSE));
    EXPECT_EQ(frames(8), "10000000") << "entering a pause: once";
    processor->stopDisplay();
    EXPECT_EQ(frames(2), "00");
    processor->startDisplay();
    EXPECT_EQ(frames(8), "10000000") << "started in a pause: once";
    processor->setRequest(energyDispRequest(NxCountingRequest::RESET));
    EXPECT_EQ(frames(5), "00001");
    // A stop forgets the count: the start publishes, then the fifth frame after it.
    EXPECT_EQ(frames(3), "000");
    processor->stopDisplay();
    EXPECT_EQ(frames(1), "0");
    processor->startDisplay();
    EXPECT_EQ(frames(6), "100001");
}

TEST_F(NxProcessorEnergyDispTest, PauseRequestedWhileStoppedShowsOnceWhenStarted)
{
    processor->setRequest(energyDispRequest(NxCountingRequest::START));
    processor->setRequest(energyDispRequest(NxCountingRequest::PAUSE));
    processor->startDisplay();
    EXPECT_EQ(frames(6), "100000");
}

TEST_F(NxProcessorEnergyDispTest, MetersGoToTheirTypesScaledByTheUnitMoneyNot)
{
    for (int g = 0; g < NxEnergySom::GROUPS; ++g) {
        for (unsigned p = 0; p < 4; ++p) {
            putFloat(&record->energy.group[g], 4 * p, 2.0f + float(g) + 0.25f * float(p));
            putFloat(&record->money.group[g], 4 * p, 100.0f + float(g) + 0.5f * float(p));
            record->energy.group[g].error[p] = (g + int(p)) % 3 == 0;
        }
    }
    putWord(&record->energy.group[5], 8, 0xFFFFFFFFu); // L3 of group 5 not counted
    putTime(record.get(), 360, Nx::NxTimeSpec(100, 1));
    putTime(record.get(), 368, Nx::NxTimeSpec(200, 2));
    putTime(raw.get(), 444, Nx::NxTimeSpec(300, 3));

    struct Unit {
        NxConf::EnergyUnit unit;
        float ratio;
    } const units[] = {{NxConf::ENERGY_UNIT_WH, 1.0f}, {NxConf::ENERGY_UNIT_J, 3600.0f}};
    for (Unit const& u : units) {
        SCOPED_TRACE(int(u.unit));
        processor->setUnitEnergy(u.unit);
        processor->startDisplay();
        ASSERT_TRUE(frame());
        NxContEnergy const* c = live.last<NxContEnergy>();
        ASSERT_NE(c, nullptr);
        for (int g = 0; g < NxEnergySom::GROUPS; ++g) {
            const auto type = NxContainer::EnergyType(tc_c_energyDispTestTypes[g]);
            for (int p = 0; p < 4; ++p) {
                if (g == 5 && p == 2) {
                    EXPECT_EQ(bitsOf(c->energyMeter(type, ChannelIndex(p))), 0xFFFFFFFFu);
                } else {
                    EXPECT_EQ(c->energyMeter(type, ChannelIndex(p)), u.ratio * (2.0f + float(g) + 0.25f * float(p)))
                        << g << " " << p;
                }
                EXPECT_EQ(c->energyMeterError(type, ChannelIndex(p)), (g + p) % 3 == 0) << g << " " << p;
                EXPECT_EQ(c->moneyMeter(type, ChannelIndex(p)), 100.0f + float(g) + 0.5f * float(p)) << g << " " << p;
            }
        }
        EXPECT_EQ(c->firstValDate(), Nx::NxTimeSpec(100, 1));
        EXPECT_EQ(c->lastValDate(), Nx::NxTimeSpec(200, 2));
        EXPECT_EQ(c->getTimestamp(), Nx::NxTimeSpec(300, 3));
    }
    // 2.0 Wh of active energy consumed (group 2 is 4.0 here): in joules.
    putFloat(&record->energy.group[NxEnergySom::PH_CONSUMED], 12, 2.0f);
    processor->startDisplay();
    ASSERT_TRUE(frame());
    EXPECT_EQ(live.last<NxContEnergy>()->energyMeter(NxContainer::PhConsumed, ChannelIndex(3)), 7200.0f);
}

TEST_F(NxProcessorEnergyDispTest, FlagsArePerPhaseWithTheTotalTheirOr)
{
    putWord(record.get(), 16 + 4 * 1, 0x10001u); // A1
    putWord(record.get(), 16 + 4 * 4, 0x00002u); // A2
    putWord(record.get(), 16 + 4 * 7, 0x00004u); // A3
    putWord(record.get(), 16 + 4 * 0, 0x00100u); // V1: not a phase flag
    for (bool on : {true, false}) {
        processor->setFlaggingStatus(on);
        processor->startDisplay();
        ASSERT_TRUE(frame());
        NxContEnergy const* c = live.last<NxContEnergy>();
        EXPECT_EQ(c->flag(ChannelIndex(0)), on ? 1 : 0);
        EXPECT_EQ(c->flag(ChannelIndex(1)), on ? 2 : 0);
        EXPECT_EQ(c->flag(ChannelIndex(2)), on ? 4 : 0);
        EXPECT_EQ(c->flag(ChannelIndex(3)), on ? 7 : 0);
    }
}

TEST_F(NxProcessorEnergyDispTest, SaturationIsHeldInContainersThatShowItForTwentyPublications)
{
    HandBackLiveDisplay handBack;
    NxProcessorEnergyDisp display(&root, &handBack);
    auto publish = [&](uint32_t status) {
        putWord(record.get(), 8, status);
        display.startDisplay();
        NxFrameSom som = somOf(record.get(), raw.get());
        EXPECT_TRUE(display.process(som));
        EXPECT_NE(handBack.published(), nullptr);
        return handBack.published() ? handBack.published()->saturated(NxContainer::A1) : false;
    };
    EXPECT_TRUE(publish(1u << 1));
    // Two containers take turns: the new one takes the clear status, the one handed back keeps
    // the saturation while the hold lasts.
    std::string shown;
    for (int n = 2; n <= 23; ++n)
        shown += publish(0) ? '1' : '0';
    EXPECT_EQ(shown, "0101010101010101010000");
    // A new report: the container at hand that does not show it takes it, hold or not.
    EXPECT_TRUE(publish(1u << 1));
    EXPECT_TRUE(publish(1u << 1));
    EXPECT_EQ(handBack.publications, 25);
}

TEST_F(NxProcessorEnergyDispTest, OnlyTheEnergyAggregatesFrameIsTaken)
{
    NxTest::LogLines log("NxProcessorEnergyDisp");
    processor->startDisplay();
    NxFrameRaw::NxFrameRaw4 raw4;
    NxFrame frame4 = frameOf(&raw4);
    EXPECT_FALSE(processor->process(frame4));
    NxFrame none(NxFrameRaw::FRAME_NONE, nullptr, &NxFrame::nofree);
    EXPECT_FALSE(processor->process(none));
    EXPECT_EQ(log.count("invalid frame type got Frame4 expected Frame0x"), 1);
    EXPECT_EQ(log.count("invalid frame type got unknow Frame expected Frame0x"), 1);
    EXPECT_TRUE(live.published.empty());
    EXPECT_EQ(root.holdsOf(&raw4), 0);
}

} // namespace NxProcessorEnergyDispTestCases
