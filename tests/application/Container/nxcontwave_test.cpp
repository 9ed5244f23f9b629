/*
 * Checks the guarded flags that waveform containers share, using a concrete waveform container
 * through a reference to its base. A refused channel must leave the stored flags alone and be
 * reported twice over, in the application log and in the system log. The fixture sets up the
 * configuration and state machines that the system log depends on before it starts capturing.
 */
#include "Common/nxlocator.h"
#include "Configuration/nxconfiguration.h"
#include "Container/Signage/nxcontsig.h"
#include "Container/Waveform/nxcontwavermsthdcf.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "nxtestlog.h"
#include "nxtestsystemlog.h"

#include <QCoreApplication>

#include <gtest/gtest.h>
#include <memory>

using namespace NxContainer;

namespace {
// The system-log manager reads the configuration and the state machines.
class NxContWaveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
        Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(std::make_unique<NxCtx::NxContextStateMachines>());
        m_system = std::make_unique<NxTest::SystemLogLines>();
    }
    void TearDown() override
    {
        // Teardown runs in reverse: the capture goes first, while the services provided in SetUp
        // are still there, then the state machines, then the configuration.
        m_system.reset();
        Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(nullptr);
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
    }
    std::unique_ptr<NxTest::SystemLogLines> m_system;
};
} // namespace

TEST_F(NxContWaveTest, NewContainerAndGuardedFlags)
{
    NxTest::LogLines lines("NxContWave");
    NxTest::SystemLogLines& system = *m_system;
    auto c = std::make_unique<NxContWaveRmsThdCf>();
    NxContWave& wave = *c;
    EXPECT_EQ(wave.dataStatus(), 0);
    EXPECT_TRUE(wave.getTimestamp() == Nx::DEFAULT_TIME);
    for (int ch = 0; ch < CHANNEL_COUNT; ++ch)
        EXPECT_EQ(wave.flag(ChannelIndex(ch)), 0xFFFF);
    wave.setFlag(U3, 4);
    EXPECT_EQ(wave.flag(U3), 4);
    EXPECT_EQ(lines.count("NxContWave : Unknown channel"), 0);
    wave.setFlag(ChannelIndex(11), 5);
    EXPECT_EQ(lines.count("NxContWave : Unknown channel"), 1);
    // The refused getter answers 0xFFFF, not the 5 that was just offered, and adds a second line.
    EXPECT_EQ(wave.flag(ChannelIndex(11)), 0xFFFF);
    EXPECT_EQ(lines.count("NxContWave : Unknown channel"), 2);
    // System-log lines travel as posted Qt events. Without this call they would still be queued
    // and the count below would not see them.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(system.count("WARN - NxContWave : Unknown channel\n"), 2);
    // Goes over all channels again, because a refused write must not end up on another channel:
    // only U3 holds 4.
    for (int ch = 0; ch < CHANNEL_COUNT; ++ch)
        EXPECT_EQ(wave.flag(ChannelIndex(ch)), ch == U3 ? 4 : 0xFFFF);
}
