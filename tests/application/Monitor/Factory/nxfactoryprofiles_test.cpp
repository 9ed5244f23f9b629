#include "../nxmonitortestfixture.h"
#include "Configuration/Sections/nxconfmonitorextra.h"
#include "Configuration/Sections/nxconftrend.h"
#include "Configuration/nxconfigurationwithoutmonitormgnt.h"
#include "Configuration/nxmonitorconfigpool.h"
#include "ConfigurationEnums/nxglobaltype.h"
#include "Monitor/Factory/nxfactoryprofiles.h"
#include "Monitor/Params/nxmonitoringdipsswellsparams.h"
#include "Monitor/Params/nxmonitoringparams.h"
#include "Monitor/Params/nxmonitoringsupplyinterruptionsparams.h"
#include "nxtestroot.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include <sys/stat.h>

using namespace NxMonit;

namespace NxFactoryProfilesTestCases {

class NxFactoryProfilesTest : public NxTest::MonitorLogTest {
protected:
    NxTest::InstrumentRoot m_root;
};

unsigned factoryUsedConditions(NxMonitoringParams const& p)
{
    unsigned n = 0;
    for (unsigned i = 0; i < NxMonitoringParams::NUM_CONDITIONS; ++i)
        n += p.GetCondition(i)->measType != MeasNone ? 1 : 0;
    return n;
}

// The harmonic condition of an order, or null.
NxMonitoringCondition const* factoryHarmonic(NxMonitoringParams const& p, unsigned order)
{
    for (unsigned i = 0; i < NxMonitoringParams::NUM_CONDITIONS; ++i) {
        NxMonitoringCondition const* c = p.GetCondition(i);
        if (c->measType == 107 && c->harmonicOrder == order)
            return c;
    }
    return nullptr;
}

void factoryExpectClasses(NxMonitoringDipsSwellsParams const* read, NxMonitoringDipsSwellsParams const* built)
{
    ASSERT_EQ(read->GetNumThresholds(), built->GetNumThresholds());
    for (unsigned i = 0; i < built->GetNumThresholds(); ++i)
        EXPECT_EQ(read->GetThresholdPerMil(i), built->GetThresholdPerMil(i)) << i;
    ASSERT_EQ(read->GetNumDurations(), built->GetNumDurations());
    for (unsigned i = 0; i < built->GetNumDurations(); ++i)
        EXPECT_EQ(read->GetDurationMS(i), built->GetDurationMS(i)) << i;
    EXPECT_EQ(read->GetMinDuration_10ms(), built->GetMinDuration_10ms());
    EXPECT_EQ(read->GetHysteresisEnum(), built->GetHysteresisEnum());
}

// Every factory profile, installed as the instrument finds it, read through the pool and into
// the monitoring parameters as a session is: exactly the built-in judgement.
TEST_F(NxFactoryProfilesTest, EveryProfileReadsBackThroughThePoolAsTheBuiltInLimits)
{
    QString error;
    ASSERT_TRUE(NxFactoryProfiles::writeAll(m_root.host("/tmp/Monitor_part"), &error)) << error.toStdString();
    NxConf::NxMonitorConfigPool pool;
    pool.monitorConfigPoolScan(false);

    struct Case {
        const char* name;
        unsigned conditions;
        MeasurementType harmonics;
        unsigned nominalV, nominalU, thdMax;
        // Tenths of a percent of orders 5, 9, 15 and 21; -1 for no condition.
        int order5, order9, order15, order21;
        unsigned interruptionClasses;
        bool included;
        // The two supply-voltage conditions: per mil below and above the nominal, and the
        // per mil of the periods that must keep to them; none for the power report.
        std::vector<std::array<int, 3>> supply;
    };
    const std::vector<std::array<int, 3>> lowVoltage = {{-100, 100, 950}, {-150, 100, 1000}};
    const Case cases[] = {
        {"EN50160_LV", 57, MeasurementType(107), 230, 398, 40, 60, 15, 5, 5, 0, true, lowVoltage},
        // EN 50160 at medium voltage: 99 % within +-10 %, all within +-15 %.
        {"EN50160_MV",
         57,
         MeasurementType(107),
         11547,
         20000,
         40,
         60,
         15,
         5,
         5,
         0,
         true,
         {{-100, 100, 990}, {-150, 150, 1000}}},
        {"EN50160_HV", 57, MeasurementType(107), 63509, 110000, 40, 50, 13, 5, 5, 0, true, lowVoltage},
        {"IEC62749_LV", 107, MeasurementType(107), 230, 398, 50, 60, 15, 10, 8, 6, true, lowVoltage},
        {"IEC62749_MV", 107, MeasurementType(107), 11547, 20000, 50, 60, 15, 10, 8, 6, true, lowVoltage},
        {"IEC62749_HV", 107, MeasurementType(107), 63509, 110000, 50, 50, 20, 0, 0, 6, true, lowVoltage},
        {"POWER_REPORT", 0, MeasNone, 230, 398, 40, -1, -1, -1, -1, 0, false, {}},
    };
    ASSERT_EQ(NxFactoryProfiles::list().size(), std::size(cases));
    ASSERT_EQ(pool.configList().size(), std::size(cases));
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        NxFactoryProfiles::Profile const* profile = NxFactoryProfiles::find(QLatin1String(c.name));
        ASSERT_NE(profile, nullptr);
        EXPECT_TRUE(NxConf::NxMonitorConfigPool::isValidProfileName(QLatin1String(c.name)));
        NxConf::NxMonitorConfigInfo info(QString(), false, QDateTime());
        ASSERT_TRUE(pool.getConfigMonitorByName(QLatin1String(c.name), &info));
        EXPECT_TRUE(info.getReadOnly());
        EXPECT_EQ(QFileInfo(info.getPathname()).permissions() & QFile::WriteOwner, 0);
        NxConf::NxConfigurationWithoutMonitorMgnt configuration;
        ASSERT_TRUE(pool.getConfigFromFile(info.getPathname(), &configuration));

        // Read as a session's profile reads it: emptied, then the document's object.
        NxMonitoringParams read(nullptr);
        read.Init(EN50160, true);
        read.LoadFromJSON_MonitorExtraParametersOnly(configuration.monitorExtra(false)->object());
        NxMonitoringParams built(nullptr);
        NxFactoryProfiles::defaults(*profile, built);

        EXPECT_EQ(factoryUsedConditions(read), c.conditions);
        for (unsigned i = 0; i < NxMonitoringParams::NUM_CONDITIONS; ++i) {
            SCOPED_TRACE(i);
            NxMonitoringCondition const& r = *read.GetCondition(i);
            NxMonitoringCondition const& b = *built.GetCondition(i);
            EXPECT_TRUE(r == b) << int(r.measType) << " order " << int(r.harmonicOrder) << " " << r.threshMin << "/"
                                << r.threshMax << " " << r.coveragePerMil << " " << r.aggSeconds;
            EXPECT_EQ(r.combinedPhases, b.combinedPhases);
        }
        std::vector<std::array<int, 3>> supply;
        for (unsigned i = 0; i < NxMonitoringParams::NUM_CONDITIONS; ++i) {
            NxMonitoringCondition const* v = read.GetCondition(i);
            if (v->measType == MeasVrms) {
                EXPECT_TRUE(v->isPercent);
                EXPECT_EQ(v->GetAggSeconds(read.GetDefaultAggregationPeriodS()), 600u);
                supply.push_back({v->threshMin, v->threshMax, int(v->coveragePerMil)});
            }
        }
        EXPECT_EQ(supply, c.supply);
        const int orders[] = {5, 9, 15, 21};
        const int limits[] = {c.order5, c.order9, c.order15, c.order21};
        for (int k = 0; k < 4; ++k) {
            NxMonitoringCondition const* h = factoryHarmonic(read, unsigned(orders[k]));
            if (limits[k] < 0) {
                EXPECT_EQ(h, nullptr) << orders[k];
                continue;
            }
            ASSERT_NE(h, nullptr) << orders[k];
            EXPECT_EQ(h->measType, c.harmonics) << orders[k];
            EXPECT_EQ(h->threshMax, limits[k]) << orders[k];
            EXPECT_EQ(h->coveragePerMil, 950) << orders[k];
            EXPECT_EQ(h->GetAggSeconds(read.GetDefaultAggregationPeriodS()), 600u) << orders[k];
        }
        EXPECT_EQ(read.GetNominalV_V(), c.nominalV);
        EXPECT_EQ(read.GetNominalU_V(), c.nominalU);
        EXPECT_EQ(read.GetDefaultAggregationPeriodS(), 600u);
        EXPECT_EQ(read.GetMaxHarmonicForTHDCalculation(), c.thdMax);
        for (int kind = 0; kind < NxMonitoringParams::NUM_EVENT_KINDS; ++kind)
            EXPECT_EQ(read.GetEventKindEnabled(kind), c.included) << kind;
        factoryExpectClasses(read.GetDips(), built.GetDips());
        factoryExpectClasses(read.GetSwells(), built.GetSwells());
        EXPECT_EQ(read.GetSupplyInterruptions()->GetNumDurations(), c.interruptionClasses);
        EXPECT_TRUE(*read.GetSupplyInterruptions() == built.GetSupplyInterruptions());
        EXPECT_EQ(read.GetRVCThreshold(), built.GetRVCThreshold());
        EXPECT_EQ(read.GetInterruptThreshold(), built.GetInterruptThreshold());

        // Trend set-up 1 records what the conditions judge.
        NxConf::NxConfTrend const* trend = configuration.trend(0, false);
        for (NxConf::GlobalType meas :
             {NxConf::GT_Hz, NxConf::GT_Vrms, NxConf::GT_V_h, NxConf::GT_Plt, NxConf::GT_u2, NxConf::GT_Vthdf})
            EXPECT_TRUE(trend->getSelectedMeas(NxConf::NxGlobalType(meas))) << int(meas);
        const NxConf::NxGlobalType harmonics(NxConf::GT_V_h);
        EXPECT_FALSE(trend->getOddHarmonicsOnly(harmonics));
        EXPECT_EQ(trend->getLastHarmonic(harmonics), c.thdMax == 50 ? 50 : 25);
    }
}

// The build's writing replaces only what differs and leaves the rest of the folder's profiles
// to the factory set.
TEST_F(NxFactoryProfilesTest, WritingAgainReplacesOnlyTheProfilesThatDiffer)
{
    const QString folder = m_root.host("/tmp/Monitor_part");
    QString error;
    ASSERT_TRUE(NxFactoryProfiles::writeAll(folder, &error)) << error.toStdString();
    const QString lv = folder + "/EN50160_LV.mup";
    const QString mv = folder + "/EN50160_MV.mup";
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(lv).constData(), &before), 0);
    EXPECT_EQ(before.st_mode & 0777, 0444u);
    QFile original(mv);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray text = original.readAll();
    original.close();
    ASSERT_TRUE(QFile::remove(mv));
    m_root.writeFile("/tmp/Monitor_part/EN50160_MV.mup", QByteArray("{}"));
    m_root.writeFile("/tmp/Monitor_part/OLD.mup", QByteArray("{}"));

    ASSERT_TRUE(NxFactoryProfiles::writeAll(folder, &error)) << error.toStdString();
    struct stat after {};
    ASSERT_EQ(::stat(QFile::encodeName(lv).constData(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "an unchanged profile is not rewritten";
    QFile again(mv);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), text);
    EXPECT_FALSE(QFile::exists(folder + "/OLD.mup"));
}

NxMonitoringCondition factoryCondition(unsigned type, bool percent, qint32 low, qint32 high, quint16 coverage,
                                       quint16 seconds, MonitoringRecAlarmPhaseTarget target, quint8 order,
                                       quint8 prefix, bool combined)
{
    NxMonitoringCondition c;
    c.measType = MeasurementType(type);
    c.isPercent = percent;
    c.threshMin = low;
    c.threshMax = high;
    c.coveragePerMil = coverage;
    c.aggSeconds = seconds;
    c.phaseTarget = target;
    c.harmonicOrder = order;
    c.prefixMin = prefix;
    c.prefixMax = prefix;
    c.combinedPhases = combined;
    c.MakeConsistent();
    return c;
}

// One condition of each kind of limit through the writer and back through the reader.
TEST_F(NxFactoryProfilesTest, AConditionReadsBackAsItWasWritten)
{
    const NxMonitoringCondition cases[] = {
        factoryCondition(1, true, -10, 10, 995, 10, PhaseTarget3L, 3, PrefixNone, false),
        factoryCondition(4, true, -150, 100, 1000, 3600, PhaseTarget3L, 3, PrefixNone, true),
        factoryCondition(4, false, 0, 12000, 950, 0, PhaseTargetNeutral, 3, PrefixNone, false),
        factoryCondition(3, false, 207000, 253000, 900, 60, PhaseTarget3L, 3, PrefixKilo, false),
        factoryCondition(16, true, 0, 1000, 950, 7200, PhaseTarget3L, 3, PrefixNone, true),
        factoryCondition(21, true, 0, 20, 950, 0, PhaseTarget3L, 3, PrefixNone, false),
        factoryCondition(131, false, 0, 80, 950, 0, PhaseTarget3L, 3, PrefixNone, false),
        factoryCondition(134, false, 0, 25, 950, 0, PhaseTarget3L, 3, PrefixNone, false),
        factoryCondition(107, false, 0, 5, 950, 0, PhaseTarget3L, 15, PrefixNone, true),
        factoryCondition(113, false, 0, 11, 950, 600, PhaseTarget3L, 29, PrefixNone, false),
        factoryCondition(109, false, 0, 3, 950, 0, PhaseTarget3L, 1, PrefixNone, false),
        factoryCondition(195, false, 0, 150, 950, 0, PhaseTarget3L, 5, PrefixNone, false),
        factoryCondition(42, false, 920, 0, 950, 0, PhaseTarget3L, 3, PrefixNone, false),
    };
    for (NxMonitoringCondition const& written : cases) {
        SCOPED_TRACE(int(written.measType));
        NxMonitoringCondition read;
        read.LoadFromJSON(written.SaveToJSON());
        EXPECT_TRUE(read == written) << int(read.measType) << " " << read.threshMin << "/" << read.threshMax << " "
                                     << int(read.prefixMin) << " " << int(read.harmonicOrder) << " " << read.aggSeconds;
        EXPECT_EQ(read.combinedPhases, written.combinedPhases);
    }
}

} // namespace NxFactoryProfilesTestCases
