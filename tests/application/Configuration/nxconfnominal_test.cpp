#include "Configuration/Sections/nxconfnominal.h"
#include "Configuration/nxbrandsource.h"
#include "nxsectiontestjson.h"
#include "nxtestbrand.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

using NxTest::withValue;

using namespace NxConf;

using NxConfNominalTest = NxTest::BrandTest;

TEST_F(NxConfNominalTest, DefaultsFollowTheBrand)
{
    struct Case {
        uint8_t brand;
        int freq;
        unsigned v;
        unsigned u;
    };
    for (const Case& c : {Case{0, 1, 230, 400}, Case{1, 2, 120, 210}, Case{2, 1, 230, 400}}) {
        brand(c.brand);
        NxConfNominal s;
        EXPECT_EQ(int(s.nominalFreq().value()), c.freq) << int(c.brand);
        EXPECT_EQ(s.nominalV(), c.v);
        EXPECT_EQ(s.nominalU(), c.u);
    }
}

TEST_F(NxConfNominalTest, UnreadableBrandGivesTheUsualDefaults)
{
    NxBrandSource::set({});
    NxConfNominal s;
    EXPECT_EQ(s.nominalFreq(), NOMINAL_FREQ_50HZ);
    EXPECT_EQ(s.nominalV(), 230u);
}

TEST_F(NxConfNominalTest, CopiesDoNotAskTheBrand)
{
    brand(1);
    NxConfNominal s;
    ASSERT_EQ(queries, 1);
    NxConfNominal copy(s, nullptr);
    EXPECT_EQ(queries, 1);
    EXPECT_EQ(copy.nominalV(), 120u);
    QJsonObject json;
    s.write(json);
    EXPECT_EQ(s.read(json), 0);
    EXPECT_EQ(queries, 1);
}

TEST_F(NxConfNominalTest, VoltageLimits)
{
    NxConfNominal s;
    QSignalSpy spy(&s, &NxConfNominal::newNominalV);
    EXPECT_EQ(s.setNominalV(49), 2);
    EXPECT_EQ(s.setNominalV(650001), 2);
    EXPECT_EQ(s.setNominalV(230), 0);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(s.setNominalV(50), 0);
    EXPECT_EQ(s.setNominalV(650000), 0);
    EXPECT_EQ(spy.count(), 2);
    EXPECT_EQ(s.setNominalU(20), 2);
    EXPECT_EQ(s.setNominalFreq(NxNominalFreq(NominalFreq(3))), 2);
}

TEST_F(NxConfNominalTest, DocumentForm)
{
    NxConfNominal s;
    QJsonObject json;
    s.write(json);
    const QJsonObject v = json.value("NominalPhaseToNeutralVoltage").toObject();
    EXPECT_EQ(v.value("Value").toInt(), 230);
    const QJsonObject d = v.value("Description_RO").toObject();
    EXPECT_EQ(d.value("Format").toString(), QStringLiteral("uint32"));
    EXPECT_EQ(d.value("Minimum").toInt(), 50);
    EXPECT_EQ(d.value("Maximum").toInt(), 650000);
    EXPECT_EQ(d.value("Unit").toString(), QStringLiteral("V"));
    EXPECT_EQ(json.value("NominalPhaseToPhaseVoltage").toObject().value("Value").toInt(), 400);
    EXPECT_FALSE(json.value("NominalFrequency").toObject().contains("Description_RO"));

    NxConfNominal live;
    ASSERT_EQ(live.setNominalFreq(NxNominalFreq(NOMINAL_FREQ_60HZ)), 0);
    QSignalSpy freq(&live, &NxConfNominal::newNominalFreq);
    QSignalSpy volts(&live, &NxConfNominal::newNominalV);
    EXPECT_EQ(live.read(withValue(withValue(json, "NominalPhaseToNeutralVoltage", 240), "NominalPhaseToPhaseVoltage", 20)), 2);
    EXPECT_EQ(live.nominalFreq(), NOMINAL_FREQ_60HZ);
    EXPECT_EQ(live.nominalV(), 230u);
    EXPECT_EQ(freq.count() + volts.count(), 0);
    EXPECT_EQ(live.read(withValue(json, "NominalPhaseToNeutralVoltage", 230.5)), 2);
    EXPECT_EQ(live.read(withValue(json, "NominalFrequency", 3)), 0);
    EXPECT_EQ(live.nominalFreq(), NOMINAL_FREQ_50HZ);
    EXPECT_EQ(freq.count(), 1);
}

} // namespace
