#include "../nxmonitortestfixture.h"
#include "Common/nxlocator.h"
#include "Configuration/Serializers/nxconfmonitorserializer.h"
#include "Configuration/Serializers/nxdocumentfile.h"
#include "Configuration/nxconfiguration.h"
#include "Configuration/nxmonitorconfigpool.h"
#include "Monitor/Params/nxmonitoringdipsswellsparams.h"
#include "Monitor/Params/nxmonitoringparams.h"
#include "Monitor/Profile/nxconfigfullprofile.h"
#include "Monitor/Tools/nxjsonreader.h"
#include "nxtestroot.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <memory>
#include <vector>

using namespace NxMonit;

namespace NxMonitoringParamsAliveTestCases {

using AliveLive = Nx::NxLocatorMt<NxConf::NxConfiguration>;

QJsonObject aliveNode(QJsonValue const& value)
{
    return QJsonObject{{"Value", value}};
}

// Three conditions, two dip classes of the user's own and the flagging of the recording, as
// a monitoring profile made on a PC carries them.
QJsonObject aliveExtraParameters()
{
    const QJsonObject freq{{"SlowVariationType", aliveNode("Hz")},
                           {"PercentOfNominal", aliveNode(true)},
                           {"PerMilBelowNominal", aliveNode(20)},
                           {"PerMilAboveNominal", aliveNode(20)},
                           {"PerMilOfAggPeriods", aliveNode(995)},
                           {"Period", aliveNode("10s")}};
    const QJsonObject vrms{{"SlowVariationType", aliveNode("Vrms")},
                           {"Targets", aliveNode("3L")},
                           {"PercentOfNominal", aliveNode(false)},
                           {"LowLimit", aliveNode("207")},
                           {"HighLimit", aliveNode(253.5)},
                           {"CombinedPhases", aliveNode(true)}};
    const QJsonObject h5{{"SlowVariationType", aliveNode("V-h")},
                         {"HarmonicScale", aliveNode("PercentF")},
                         {"HarmonicOrder", aliveNode(5)},
                         {"PercentOfNominal", aliveNode(false)},
                         {"HighLimit", aliveNode(6)}};
    return QJsonObject{
        {"DefaultPeriod", aliveNode("10min")},
        {"THDCalculationMaxHarmonic", aliveNode(50)},
        {"EnableTransients", aliveNode(false)},
        {"SlowVariationsConfiguration",
         QJsonObject{{"SlowVariationNum1", freq}, {"SlowVariationNum2", vrms}, {"SlowVariationNum12", h5}}},
        {"DipsConfiguration",
         QJsonObject{{"Hysteresis", aliveNode("5%")},
                     {"DipsThresholdNumConfiguration",
                      QJsonObject{{"ThresholdNum1", QJsonObject{{"Threshold", aliveNode(600)},
                                                                {"ThresholdEnabled", aliveNode(true)}}}}},
                     {"DipsDurationNumConfiguration",
                      QJsonObject{{"DurationNum1", QJsonObject{{"Duration", aliveNode(100)},
                                                               {"DurationEnabled", aliveNode(true)}}}}}}},
        {"FlaggingConfiguration",
         QJsonObject{{"DisturbanceDip", QJsonObject{{"Threshold", aliveNode(85)}, {"Hysteresis", aliveNode(2)}}},
                     {"DisturbanceSwell", QJsonObject{{"Threshold", aliveNode(110)}, {"Hysteresis", aliveNode(2)}}},
                     {"DisturbanceInterrupt",
                      QJsonObject{{"Threshold", aliveNode(5)}, {"Hysteresis", aliveNode(2)}}},
                     {"DisturbanceRvc", QJsonObject{{"Threshold", aliveNode("3.3")}, {"Hysteresis", aliveNode(1)}}}}},
    };
}

class NxMonitoringParamsAliveTest : public NxTest::MonitorLogTest {
protected:
    NxMonitoringParamsAliveTest() { AliveLive::provide(std::make_unique<NxConf::NxConfiguration>()); }
    ~NxMonitoringParamsAliveTest() override { AliveLive::provide(nullptr); }

    // jq's sorted text of a JSON text, or of one member of it.
    static QByteArray jqSorted(QByteArray const& json, QString const& filter)
    {
        QProcess jq;
        jq.start(QStringLiteral("jq"), {QStringLiteral("-S"), filter});
        if (!jq.waitForStarted(10000))
            return QByteArray("jq did not start");
        jq.write(json);
        jq.closeWriteChannel();
        jq.waitForFinished(10000);
        return jq.exitCode() == 0 ? jq.readAllStandardOutput() : QByteArray("jq failed");
    }

    NxTest::InstrumentRoot m_instrument;
};

TEST_F(NxMonitoringParamsAliveTest, ProfileToCampaignDocumentToReportParameters)
{
    m_instrument.makeDir(QStringLiteral("/tmp/Monitor_part"));
    m_instrument.makeDir(QStringLiteral("/tmp/User_part/monitor_profiles"));
    m_instrument.makeDir(QStringLiteral("/tmp/SD/MONITOR_SITE"));

    // The profile file as the pool keeps it, with the extra parameters of a PC's profile.
    const QJsonObject extra = aliveExtraParameters();
    {
        NxConf::NxConfigurationWithoutMonitorMgnt made;
        made.monitorExtra(true)->setObject(extra);
        QJsonObject profile;
        NxConf::NxConfMonitorSerializer().write(&made, profile);
        ASSERT_TRUE(NxConf::NxDocumentFile::writeDocument(
            m_instrument.host(QStringLiteral("/tmp/User_part/monitor_profiles/SITE.mup")), profile,
            NxConf::NxDocumentFile::PUBLIC_MODE));
    }

    // The pool reads it into the live configuration, whose campaign document goes on the card.
    NxConf::NxMonitorConfigPool pool;
    pool.monitorConfigPoolScan(false);
    pool.setConfigBeingEditable(QStringLiteral("SITE"));
    ASSERT_TRUE(pool.readEditableConfigMonitor());
    QString path;
    ASSERT_TRUE(pool.getPathConfigBeingEditable(path));
    QJsonObject campaign;
    {
        auto live = AliveLive::get();
        ASSERT_TRUE(pool.getConfigFromFile(path, live.get()));
    }
    NxConf::NxConfMonitorSerializer().write(campaign);
    const QString document = QStringLiteral("/tmp/SD/MONITOR_SITE/MONITOR_SITE.msup");
    ASSERT_TRUE(NxConf::NxDocumentFile::writeDocument(m_instrument.host(document), campaign,
                                                      NxConf::NxDocumentFile::PUBLIC_MODE));

    QFile written(m_instrument.host(document));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    const QByteArray onCard = jqSorted(bytes, QStringLiteral(".MonitorExtraParameters"));
    EXPECT_TRUE(onCard.startsWith('{') && onCard.contains("SlowVariationNum12")) << onCard.constData();
    EXPECT_EQ(onCard, jqSorted(QJsonDocument(extra).toJson(), QStringLiteral(".")));

    // The report parameters of the campaign, read back from the card.
    QJsonObject read;
    ASSERT_TRUE(NxJsonReader::ReadJSONFromFile(document, read));
    NxConfigFullProfile profile;
    profile.LoadFromJSON(read, true, true);
    NxMonitoringParams const* p = profile.GetMonitoringParams();

    NxMonitoringCondition const* c = p->GetCondition(0);
    EXPECT_EQ(int(c->measType), 1);
    EXPECT_TRUE(c->isPercent);
    EXPECT_EQ(c->threshMin, -20);
    EXPECT_EQ(c->threshMax, 20);
    EXPECT_EQ(c->coveragePerMil, 995);
    EXPECT_EQ(c->aggSeconds, 10);
    c = p->GetCondition(1);
    EXPECT_EQ(int(c->measType), 4);
    EXPECT_FALSE(c->isPercent);
    EXPECT_EQ(c->threshMin, 207000);
    EXPECT_EQ(c->threshMax, 253500);
    EXPECT_TRUE(c->combinedPhases);
    EXPECT_EQ(c->coveragePerMil, 950);
    c = p->GetCondition(11);
    EXPECT_EQ(int(c->measType), 107);
    EXPECT_EQ(c->harmonicOrder, 5);
    EXPECT_EQ(c->threshMax, 60);
    EXPECT_DOUBLE_EQ(c->GetThreshMax(), 6.0);
    unsigned used = 0;
    for (unsigned i = 0; i < NxMonitoringParams::NUM_CONDITIONS; ++i)
        used += p->GetCondition(i)->measType != MeasNone;
    EXPECT_EQ(used, 3u) << "exactly the document's conditions";

    std::vector<unsigned> dips;
    for (unsigned i = 0; i < p->GetDips()->GetNumThresholds(); ++i)
        dips.push_back(p->GetDips()->GetThresholdPerMil(i));
    EXPECT_EQ(dips, (std::vector<unsigned>{50, 400, 600, 700, 800, 900}));
    EXPECT_EQ(p->GetNumDipsDurations(), 6u);
    EXPECT_EQ(p->GetDips()->GetDurationMS(0), 100u);
    EXPECT_EQ(p->getDipsHysteresis(), 5u);
    EXPECT_EQ(p->GetFlaggingConfig().dipThresholdPerMil, 850u);
    EXPECT_EQ(p->GetFlaggingConfig().swellThresholdPerMil, 1100u);
    EXPECT_EQ(p->GetFlaggingConfig().GetRVCThresholdPerMil(), 33u);
    EXPECT_EQ(p->GetFlaggingConfig().rvcHysteresisPerMil, 10u);
    EXPECT_EQ(p->GetMaxHarmonicForTHDCalculation(), 50u);
    EXPECT_EQ(p->GetDefaultAggregationPeriodS(), 600u);
    EXPECT_FALSE(p->GetEnableTransients());
    EXPECT_TRUE(p->GetEnableDips());
    EXPECT_EQ(p->GetNominalV_V(), 230u);
}

} // namespace NxMonitoringParamsAliveTestCases
