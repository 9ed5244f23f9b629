// Judging a monitoring campaign in the GUI thread keeps the FPGA watchdog fed: with the
// acquisition's feeder installed, every result row, every result and every datapoint read
// makes one read of the watchdog register (0x104) of the simulated board.
#include "../../Monitor/Results/nxmonitoringcampaignfixture.h"
#include "Acquisition/nxacqconfig.h"
#include "Common/nxwatchdogfeed.h"
#include "Monitor/Results/nxmonitoringresults.h"
#include "Monitor/Session/nxsessionmonitoring.h"
#include "nxsimfpga.h"

#include <gtest/gtest.h>

namespace NxMonitoringJudgeWatchdogTestCases {

class NxMonitoringJudgeWatchdogTest : public NxTest::MonitoringCampaignTest {
protected:
    void SetUp() override
    {
        MonitoringCampaignTest::SetUp();
        Nx::NxWatchdogFeed::install(&NxAcquisition::NxAcqConfig::feedWatchdog);
    }
    void TearDown() override
    {
        Nx::NxWatchdogFeed::install(nullptr);
        MonitoringCampaignTest::TearDown();
    }
    // Watchdog reads of one judgement of the folder.
    uint64_t judge(unsigned points, std::vector<QJsonObject> const& list)
    {
        const QString dir = QStringLiteral("/tmp/SD/6103/Monitoring/K/");
        writeSession(dir, conditions(list), 600, std::vector<NxTest::NxMonitoringCampaignPoint>(points));
        NxSim::Fpga* fpga = NxSim::Fpga::current();
        const uint64_t before = fpga->status().watchdogReads;
        NxMonit::NxSessionMonitoring s;
        EXPECT_TRUE(s.LoadFromDir(dir));
        return fpga->status().watchdogReads - before;
    }
};

TEST_F(NxMonitoringJudgeWatchdogTest, RowsOfOnePeriodCostTheirPointsAndThreeReadsEach)
{
    const QJsonObject vrms{{"SlowVariationType", node("Vrms")},
                           {"PercentOfNominal", node(true)},
                           {"PerMilBelowNominal", node(100)},
                           {"PerMilAboveNominal", node(100)}};
    const QJsonObject hz{{"SlowVariationType", node("Hz")}, {"PercentOfNominal", node(true)},
                         {"PerMilBelowNominal", node(10)}, {"PerMilAboveNominal", node(10)}};
    const uint64_t none = judge(25, {});
    // Vrms on three phases and Hz: R = 4 rows of P = 25 points.
    EXPECT_EQ(judge(25, {vrms, hz}) - none, 4u * (25 + 3));
    EXPECT_EQ(judge(40, {vrms}) - judge(40, {}), 3u * (40 + 3));
}

} // namespace NxMonitoringJudgeWatchdogTestCases
