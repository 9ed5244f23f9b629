#include "boardmanager/Device/nxwatchdog.h"

#include "boardmanager/Device/nxnetwork.h"
#include "nxdevicebustest.h"
#include "nxsimboard.h"
#include "nxsimfpga.h"

#include <gtest/gtest.h>

namespace {

uint64_t watchdogTestKeepAlives()
{
    return NxSim::Fpga::current()->status().watchdogReads;
}

bool watchdogTestAcknowledged()
{
    return NxSim::board().intValue("power", "watchdog_acknowledged", 0) == 1;
}

class NxWatchdogTest : public NxBmTest::DeviceOnBus {
protected:
    void SetUp() override
    {
        ASSERT_NE(NxSim::Fpga::current(), nullptr);
        new NxWatchdog(&m_device);
        new NxNetwork(&m_device);
        ASSERT_TRUE(serve());
    }
    QDBusMessage keepAlive() { return call("Watchdog", "keepAlive"); }
};

TEST_F(NxWatchdogTest, TheSupervisorIsAcknowledgedOnceTheHpsIsUp)
{
    NxSim::Fpga::current()->poke(NxSim::Reg::HPS_READY, 0);
    const uint64_t before = watchdogTestKeepAlives();
    EXPECT_TRUE(NxBmTest::isBoardError(keepAlive(), "Initialisation", "The HPS is not initialised yet"));
    EXPECT_FALSE(watchdogTestAcknowledged());
    EXPECT_EQ(watchdogTestKeepAlives(), before);

    NxSim::Fpga::current()->poke(NxSim::Reg::HPS_READY, 1);
    EXPECT_TRUE(NxBmTest::isPlainReply(keepAlive()));
    EXPECT_TRUE(watchdogTestAcknowledged());
    EXPECT_EQ(watchdogTestKeepAlives(), before + 1);

    // Acknowledged for good: neither the HPS state nor the supervisor is asked again.
    NxSim::board().setInt("power", "watchdog_acknowledged", 0);
    NxSim::Fpga::current()->poke(NxSim::Reg::HPS_READY, 0);
    NxSim::board().setInt("power", "fail_watchdog", 1);
    EXPECT_TRUE(NxBmTest::isPlainReply(keepAlive()));
    EXPECT_TRUE(NxBmTest::isPlainReply(keepAlive()));
    EXPECT_EQ(watchdogTestKeepAlives(), before + 3);
    EXPECT_FALSE(watchdogTestAcknowledged());

    NxSim::Fpga::current()->setFailReads(true);
    EXPECT_TRUE(NxBmTest::isBoardError(keepAlive(), "Write", "Fail to transfert the keepalive signal to the FPGA"));
    NxSim::Fpga::current()->setFailReads(false);
}

TEST_F(NxWatchdogTest, ARefusedAcknowledgementIsRetriedOnTheNextCall)
{
    const uint64_t before = watchdogTestKeepAlives();
    NxSim::board().setInt("power", "fail_watchdog", 1);
    EXPECT_TRUE(
        NxBmTest::isBoardError(keepAlive(), "Initialisation", "Fail to prevent the MSP430 from rebooting the sysem"));
    EXPECT_EQ(watchdogTestKeepAlives(), before);

    NxSim::Fpga::current()->setFailReads(true);
    EXPECT_TRUE(NxBmTest::isBoardError(keepAlive(), "Initialisation", "Fail to read the HPS initialisation state"));
    NxSim::Fpga::current()->setFailReads(false);

    NxSim::board().setInt("power", "fail_watchdog", 0);
    EXPECT_TRUE(NxBmTest::isPlainReply(keepAlive()));
    EXPECT_TRUE(watchdogTestAcknowledged());
    EXPECT_EQ(watchdogTestKeepAlives(), before + 1);
}

TEST_F(NxWatchdogTest, TheWifiModuleIsPoweredAndReset)
{
    const struct {
        const char* method;
        QVariantList args;
        const char* group;
        const char* key;
        long long value;
        const char* refusal;
    } cases[] = {
        {"redpinePower", {true}, "wifi", "power", 1, "Fail to change redpine power state"},
        {"redpinePower", {false}, "wifi", "power", 0, "Fail to change redpine power state"},
        {"redpineSoftReset", {}, "wifi", "soft_resets", 1, "Fail to soft reset redpine"},
        {"redpineHardReset", {}, "wifi", "hard_resets", 1, "Fail to hard reset redpine"},
    };
    NxSim::board().setInt("wifi", "power", 0);
    for (const auto& c : cases) {
        NxSim::board().setInt("power", "fail_wifi", 1);
        const long long before = NxSim::board().int64Value(c.group, c.key, 0);
        EXPECT_TRUE(NxBmTest::isBoardError(call("Network", c.method, c.args), "Write", c.refusal)) << c.method;
        EXPECT_EQ(NxSim::board().int64Value(c.group, c.key, 0), before) << c.method;

        NxSim::board().setInt("power", "fail_wifi", 0);
        EXPECT_TRUE(NxBmTest::isPlainReply(call("Network", c.method, c.args))) << c.method;
        EXPECT_EQ(NxSim::board().int64Value(c.group, c.key, 0), c.value) << c.method;
    }
}

} // namespace
