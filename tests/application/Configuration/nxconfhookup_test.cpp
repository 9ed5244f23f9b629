/*
 * Covers the hook-up section, which stores two choices, the distribution system (1 to 8) and the
 * missing channel (1 to 4), and derives neutral, earth, phase count and connection method from
 * them. Setters refuse numbers outside these ranges with 2, while read() replaces them with the
 * first choice and succeeds. A read that fails leaves the live section as it was.
 */
#include "Configuration/Sections/nxconfhookup.h"
#include "nxsectiontestjson.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

using NxTest::written;
using NxTest::withValue;

using namespace NxConf;

TEST(NxConfHookUp, Defaults)
{
    NxConfHookUp s;
    EXPECT_EQ(s.distributionSystem(), DISTRIBUTION_3P_5W);
    EXPECT_EQ(s.missingChannel(), MISSING_CHANNEL_NO);
    EXPECT_TRUE(s.neutral());
    EXPECT_TRUE(s.earth());
    EXPECT_EQ(s.phaseCount(), PHASE_COUNT_3);
    EXPECT_EQ(s.connectionMethod(), CONNECTION_METHOD_2);
}

TEST(NxConfHookUp, SetterRangesAndSignals)
{
    // Both types must be known to the meta-object system before the spies are created, or the
    // spies cannot record the signal arguments.
    qRegisterMetaType<NxDistributionSystem>();
    qRegisterMetaType<NxMissingChannel>();
    NxConfHookUp s;
    QSignalSpy system(&s, &NxConfHookUp::newDistributionSystem);
    QSignalSpy missing(&s, &NxConfHookUp::newMissingChannel);
    // 0 and 9 lie just outside the valid 1 to 8. Setting the current system again is accepted but
    // emits nothing, so the first signal comes with 3P_3W.
    EXPECT_EQ(s.setDistributionSystem(NxDistributionSystem(DistributionSystem(0))), 2);
    EXPECT_EQ(s.setDistributionSystem(NxDistributionSystem(DistributionSystem(9))), 2);
    EXPECT_EQ(s.setDistributionSystem(NxDistributionSystem(DISTRIBUTION_3P_5W)), 0);
    EXPECT_EQ(system.count(), 0);
    EXPECT_EQ(s.setDistributionSystem(NxDistributionSystem(DISTRIBUTION_3P_3W)), 0);
    ASSERT_EQ(system.count(), 1);
    EXPECT_EQ(system.at(0).at(0).value<NxDistributionSystem>(), DISTRIBUTION_3P_3W);
    EXPECT_EQ(s.setMissingChannel(NxMissingChannel(MissingChannel(5))), 2);
    EXPECT_EQ(s.setMissingChannel(NxMissingChannel(MISSING_CHANNEL_V1)), 0);
    EXPECT_EQ(missing.count(), 1);
    EXPECT_EQ(s.missingChannel(), MISSING_CHANNEL_V1);
}

TEST(NxConfHookUp, DerivedValues)
{
    struct Case {
        int system;
        int missing;
        bool neutral;
        bool earth;
        int phases;
        int method;
    };
    // Columns are system, missing channel, then the expected neutral, earth, phases and method.
    // With one or two phases the method is 1 whatever channel is missing. With three phases it is
    // 2 while the missing channel is 1 (none); otherwise it is 3 for system 6, which has no
    // neutral, and 4 for systems 7 and 8.
    const Case cases[] = {
        {1, 1, true, false, 1, 1},  {2, 3, true, true, 1, 1},   {3, 2, false, false, 2, 1},
        {4, 1, true, false, 2, 1},  {5, 4, true, true, 2, 1},   {6, 1, false, false, 3, 2},
        {6, 2, false, false, 3, 3}, {7, 1, true, false, 3, 2},  {7, 4, true, false, 3, 4},
        {8, 3, true, true, 3, 4},
    };
    for (const Case& c : cases) {
        NxConfHookUp s;
        ASSERT_EQ(s.setDistributionSystem(NxDistributionSystem(DistributionSystem(c.system))), 0);
        ASSERT_EQ(s.setMissingChannel(NxMissingChannel(MissingChannel(c.missing))), 0);
        EXPECT_EQ(s.neutral(), c.neutral) << c.system;
        EXPECT_EQ(s.earth(), c.earth) << c.system;
        EXPECT_EQ(int(s.phaseCount().value()), c.phases) << c.system;
        EXPECT_EQ(int(s.connectionMethod().value()), c.method) << c.system << "/" << c.missing;
    }
    // The static form takes any number without a range check and answers true for 12, which is not
    // a known system.
    EXPECT_TRUE(NxConfHookUp::neutral(NxDistributionSystem(DistributionSystem(12))));
}

TEST(NxConfHookUp, WriteAndRead)
{
    NxConfHookUp s;
    const QJsonObject json = written(s);
    // The list starts at index 0 and the codes at 1, so the text for code n is found at n - 1.
    const QJsonArray systems = json.value("DistributionSystem").toObject().value("Available_RO").toArray();
    ASSERT_EQ(systems.size(), 8);
    EXPECT_EQ(systems.at(0).toString(), QStringLiteral("1: Single phase - 2 wires"));
    EXPECT_EQ(systems.at(7).toString(), QStringLiteral("8: Three phases - 5 wires"));
    const QJsonArray missing = json.value("MissingChannel").toObject().value("Available_RO").toArray();
    ASSERT_EQ(missing.size(), 4);
    EXPECT_EQ(missing.at(3).toString(), QStringLiteral("4: Missing channel is V2 or reference channel is L2"));
    EXPECT_FALSE(json.value("DistributionSystem").toObject().contains("Description_RO"));

    NxConfHookUp live;
    QSignalSpy spy(&live, &NxConfHookUp::newDistributionSystem);
    // The live section starts as system 8. The 9 turns into system 1, neither kept out nor mapped
    // to the default, and that change emits one signal.
    EXPECT_EQ(live.read(withValue(json, "DistributionSystem", 9)), 0);
    EXPECT_EQ(live.distributionSystem(), DISTRIBUTION_1P_2W);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(live.read(withValue(written(live), "MissingChannel", 5)), 0);
    EXPECT_EQ(live.missingChannel(), MISSING_CHANNEL_NO);

    // System 6 is valid here, but the other key is missing. The live section must stay at system
    // 1, so the system may not be applied before the whole document has been checked.
    QJsonObject broken = withValue(json, "DistributionSystem", 6);
    broken.remove("MissingChannel");
    EXPECT_EQ(live.read(broken), 1);
    EXPECT_EQ(live.distributionSystem(), DISTRIBUTION_1P_2W);
    EXPECT_EQ(live.read(withValue(json, "MissingChannel", QStringLiteral("1"))), 4);
}

} // namespace
