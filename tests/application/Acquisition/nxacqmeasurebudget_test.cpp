// The SoC buffer budget: a simulated hour of the board's frames, at the board's cadences on a
// clock the test moves, through the whole graph, each screen in turn. The pools are the ones
// the acquisition asks the SoC for; a frame that finds its pool full would be lost.
#include "Acquisition/nxacq.h"
#include "Acquisition/nxacqmeasure.h"
#include "Common/nxlocator.h"
#include "Configuration/nxconfiguration.h"
#include "Container/nxlivedisplay.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "nxsimfpga.h"
#include "nxsimframes.h"
#include "nxsimscenario.h"
#include "nxsimsoc.h"
#include "nxtestroot.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <fcntl.h>
#include <map>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace NxAcqMeasureBudgetTestCases {

using namespace NxView::NxDisp;

constexpr int64_t tc_c_budgetTick = 200000000LL;
constexpr int64_t tc_c_budgetBase = 7200LL * 100000 * 1000000000LL; // a 2-hour boundary
constexpr int tc_c_budgetCycle = 15;                                // windows of one 3 s period
// Order in which the board writes the frames of one instant.
const int tc_c_budgetOrder[] = {1, 2, 3, 4, 20, 5, 6, 7, 8, 24, 23, 21, 22};
const NxDisplayId tc_c_budgetScreens[] = {DISPLAY_WAVEFORM,
                                          DISPLAY_WAVEFORM_SUMMARY,
                                          DISPLAY_WAVEFORM_FRESNEL,
                                          DISPLAY_WAVEFORM_MIN_MAX,
                                          DISPLAY_ENERGY,
                                          DISPLAY_POWER,
                                          DISPLAY_POWER_MOTOR,
                                          DISPLAY_CONF_ALARM,
                                          DISPLAY_CONF_TREND_MEASURES,
                                          DISPLAY_HARMONIC,
                                          DISPLAY_MSV,
                                          DISPLAY_HOME};

// One pool of the SoC: its buffers and which are handed out, oldest first.
struct BudgetPool {
    unsigned size = 0;
    std::vector<std::vector<unsigned char>> buffers;
    std::vector<bool> busy;
    std::deque<size_t> held;
    size_t mostHeld = 0;
    long long overruns = 0;
};

class NxAcqMeasureBudgetTest : public NxTest::InstrumentRootTest {
protected:
    void SetUp() override
    {
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
        // The class-A event log follows the recording states.
        Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(std::make_unique<NxCtx::NxContextStateMachines>());
        NxSim::FrameProducer::instance().reset();
        NxSim::Fpga::current()->poke(0x505, 1); // 50 Hz
        ASSERT_TRUE(NxSim::ScenarioFile::write(NxSim::Scenario::defaults(0)));
        int fds[2];
        ASSERT_EQ(::pipe2(fds, O_CLOEXEC | O_NONBLOCK), 0);
        m_read = fds[0];
        m_write = fds[1];
    }
    void TearDown() override
    {
        ::close(m_read);
        ::close(m_write);
        Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(nullptr);
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
    }

    // The pools the acquisition asks for ("type:size:count" per pool).
    void askedPools()
    {
        NxAcquisition::NxAcq acq(-1, m_read);
        ASSERT_EQ(acq.init(), 0);
        std::istringstream asked(NxSim::Soc::asked());
        std::string item;
        while (asked >> item) {
            int type = 0;
            unsigned size = 0, count = 0;
            ASSERT_EQ(std::sscanf(item.c_str(), "%d:%u:%u", &type, &size, &count), 3) << item;
            BudgetPool& pool = m_pools[type];
            pool.size = size;
            pool.buffers.assign(count, std::vector<unsigned char>(size));
            pool.busy.assign(count, false);
        }
    }

    // The frames of one 3 s period, window by window, as the board writes them; the slower
    // frames once.
    void prepareFrames()
    {
        NxSim::FrameProducer& fpga = NxSim::FrameProducer::instance();
        for (int w = 1; w <= tc_c_budgetCycle; ++w) {
            const int64_t instant = tc_c_budgetBase + w * tc_c_budgetTick;
            fpga.advanceTo(instant);
            for (int t : tc_c_budgetOrder) {
                const int64_t period = NxSim::Soc::periodMs(t) * 1000000LL;
                std::vector<unsigned char> frame(NxSim::Soc::frameSize(t));
                if (period == tc_c_budgetTick || (w == tc_c_budgetCycle && period == 15 * tc_c_budgetTick)) {
                    fpga.fill(t, frame.data(), unsigned(frame.size()));
                    m_frames[t].push_back(std::move(frame));
                }
            }
        }
        for (int t : {21, 22, 23}) {
            m_frames[t].assign(1, std::vector<unsigned char>(NxSim::Soc::frameSize(t)));
            fpga.fill(t, m_frames[t][0].data(), unsigned(m_frames[t][0].size()));
        }
    }

    // The buffers the measurement side gave back: the oldest handed out of each type.
    void releases()
    {
        unsigned char m[8];
        while (::read(m_read, m, 8) == 8) {
            uint32_t quit;
            uint16_t type;
            std::memcpy(&quit, m, 4);
            std::memcpy(&type, m + 4, 2);
            BudgetPool& pool = m_pools[type + 1];
            if (quit != 0 || pool.held.empty()) {
                ADD_FAILURE() << "unexpected message " << quit << " for type " << type;
                continue;
            }
            pool.busy[pool.held.front()] = false;
            pool.held.pop_front();
        }
    }

    void deliver(NxAcquisition::NxAcqMeasure& measure, int socType, std::vector<unsigned char> const& frame)
    {
        BudgetPool& pool = m_pools[socType];
        ASSERT_FALSE(pool.buffers.empty()) << "no pool for type " << socType;
        size_t i = 0;
        while (i < pool.busy.size() && pool.busy[i])
            ++i;
        if (i == pool.busy.size()) {
            ++pool.overruns;
            return;
        }
        std::memcpy(pool.buffers[i].data(), frame.data(), frame.size());
        pool.busy[i] = true;
        pool.held.push_back(i);
        pool.mostHeld = std::max(pool.mostHeld, pool.held.size());
        measure.receiveFrame(pool.buffers[i].data(), socType - 1);
        releases();
    }

    int m_read = -1;
    int m_write = -1;
    std::map<int, BudgetPool> m_pools;
    std::map<int, std::vector<std::vector<unsigned char>>> m_frames;
};

TEST_F(NxAcqMeasureBudgetTest, AnHourOfFramesNeverEmptiesAPool)
{
    askedPools();
    prepareFrames();
    NxContainer::NxLiveDisplay screen, signal;
    NxAcquisition::NxAcqMeasure measure(m_write, &screen, &signal, nullptr);

    constexpr int ticks = 3600 * 5;
    constexpr int perScreen = ticks / int(sizeof tc_c_budgetScreens / sizeof tc_c_budgetScreens[0]);
    int64_t instant = tc_c_budgetBase;
    for (int tick = 0; tick < ticks; ++tick) {
        if (tick % perScreen == 0)
            measure.newDisplay(tc_c_budgetScreens[tick / perScreen]);
        instant += tc_c_budgetTick;
        for (int t : tc_c_budgetOrder) {
            const int64_t period = NxSim::Soc::periodMs(t) * 1000000LL;
            if (period <= 0 || instant % period != 0)
                continue;
            auto const& frames = m_frames[t];
            deliver(measure, t, frames.size() == 1 ? frames[0] : frames[size_t(tick % tc_c_budgetCycle)]);
        }
        // The screen side takes what was published every 200 ms, as the main window does.
        screen.SwapReaderContainer();
        signal.SwapReaderContainer();
    }

    for (auto const& [type, pool] : m_pools) {
        EXPECT_EQ(pool.overruns, 0) << "SoC type " << type;
        if (!pool.buffers.empty() && pool.mostHeld > 0) {
            EXPECT_LT(pool.mostHeld, pool.buffers.size()) << "SoC type " << type << " used its whole pool";
        }
    }
    // Every type the board writes in an hour was delivered.
    for (int t : {1, 2, 3, 4, 5, 6, 7, 8, 20, 21, 23, 24})
        EXPECT_GT(m_pools[t].mostHeld, 0u) << "SoC type " << t;
}

} // namespace NxAcqMeasureBudgetTestCases
