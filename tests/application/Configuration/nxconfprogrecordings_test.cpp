/*
 * Exercises five recording sections that share the entries Start, StopProgrammed, Stop and
 * StatusStop and add their own fields and limits. The usual path is to write a section, change one
 * entry with withValue(), read the result and check both the code and the value held afterwards.
 * The fixture's model() call decides what a transient section built after it can detect. Code 1
 * marks a missing entry, but the split between 2 and 4 differs from section to section, so an
 * expected code cannot be carried from one to another.
 */
#include "Configuration/Sections/nxconfprogalarm.h"
#include "Configuration/Sections/nxconfproginrush.h"
#include "Configuration/Sections/nxconfprogmonitor.h"
#include "Configuration/Sections/nxconfprogtransient.h"
#include "Configuration/Sections/nxconfprogtrend.h"
#include "nxsectiontestjson.h"
#include "nxtestmodel.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

using namespace NxConf;
using NxTest::withValue;
using NxTest::written;

using NxConfProgRecordingsTest = NxTest::ModelTest;

TEST_F(NxConfProgRecordingsTest, DefaultsAndKeys)
{
    EXPECT_EQ(NxConfProgAlarm().getName(), "ALARM01");
    EXPECT_EQ(NxConfProgAlarm().numMaxAlarm(), 1000);
    EXPECT_EQ(NxConfProgInrush().getName(), "INRUSH01");
    EXPECT_EQ(NxConfProgMonitor().configFilename(), "EN50160_LV");
    EXPECT_EQ(NxConfProgTransient().getName(), "TRANS01");
    EXPECT_EQ(NxConfProgTrend().getListFrame(), 0xFE);
    EXPECT_STREQ(NxConfProgAlarm::SHUTDOWN_STATUS_KEY, "AlarmProgRec");
    EXPECT_STREQ(NxConfProgTrend::SHUTDOWN_STATUS_KEY, "TrendProgRec");
    EXPECT_STREQ(NxConfProgInrush::SHUTDOWN_STATUS_KEY, "InrushProgRec");
    EXPECT_STREQ(NxConfProgTransient::SHUTDOWN_STATUS_KEY, "TransientProgRec");
    EXPECT_STREQ(NxConfProgMonitor::SHUTDOWN_STATUS_KEY, "MonitoringProgRec");
    struct Keys {
        QJsonObject doc;
        QStringList keys;
    };
    for (const Keys& k :
         {Keys{written(NxConfProgAlarm()), {"MaxNumAlarms"}},
          Keys{written(NxConfProgInrush()), {"MaxCount", "WaveformMode", "Name"}},
          Keys{written(NxConfProgMonitor()), {"ProfileName", "StopAlarm", "StopTransient", "StopTrend"}},
          Keys{written(NxConfProgTransient()), {"TransientCount", "DetectionType"}},
          Keys{written(NxConfProgTrend()), {"IntegrationPeriod", "NumberTrend"}}}) {
        // value() gives an undefined value for a missing key, so isObject() checks presence and
        // form in one step.
        for (const QString& key : k.keys + QStringList{"Start", "StopProgrammed", "Stop", "StatusStop"})
            EXPECT_TRUE(k.doc.value(key).isObject()) << key.toStdString();
    }
}

TEST_F(NxConfProgRecordingsTest, AlarmCount)
{
    NxConfProgAlarm a;
    const QJsonObject doc = written(a);
    EXPECT_EQ(a.read(withValue(doc, "MaxNumAlarms", "10")), 4);
    EXPECT_EQ(a.read(withValue(doc, "MaxNumAlarms", 20001)), 2);
    // 65537 is 65536 + 1 and would become an acceptable 1 if cut to 16 bits, so the range has to
    // be checked on the full number.
    EXPECT_EQ(a.read(withValue(doc, "MaxNumAlarms", 65537)), 2);
    EXPECT_EQ(a.numMaxAlarm(), 1000);
    // Zero is a valid alarm count, unlike the MaxCount of the inrush section, which refuses it.
    ASSERT_EQ(a.read(withValue(doc, "MaxNumAlarms", 0)), 0);
    EXPECT_EQ(a.numMaxAlarm(), 0);
    QJsonObject missing = doc;
    missing.remove("MaxNumAlarms");
    EXPECT_EQ(a.read(missing), 1);
    QSignalSpy spy(&a, &NxConfProgAlarm::newNumMaxAlarm);
    // The count is already 0 from the read above, and the signal is still expected: this setter
    // emits even when nothing changes.
    EXPECT_EQ(a.setNumMaxAlarm(0), 0);
    EXPECT_EQ(spy.count(), 1);
}

TEST_F(NxConfProgRecordingsTest, InrushDocument)
{
    NxConfProgInrush i;
    const QJsonObject doc = written(i);
    QJsonObject noName = doc;
    noName.remove("Name");
    EXPECT_EQ(i.read(noName), 1);
    EXPECT_EQ(i.read(withValue(doc, "WaveformMode", 1)), 4);
    EXPECT_EQ(i.read(withValue(doc, "MaxCount", 0)), 2);
    // Cut to 16 bits this would be 1, the same as the count already held, so getCount() could not
    // show the difference; the returned code does.
    EXPECT_EQ(i.read(withValue(doc, "MaxCount", 65537)), 2);
    EXPECT_EQ(i.getCount(), 1);
    ASSERT_EQ(i.read(withValue(withValue(doc, "MaxCount", 12), "WaveformMode", false)), 0);
    EXPECT_EQ(i.getCount(), 12);
    EXPECT_FALSE(i.waveform());
    QSignalSpy spy(&i, &NxConfProgInrush::newCount);
    // Setting the same count again emits here as well.
    i.setCount(12);
    EXPECT_EQ(spy.count(), 1);
}

TEST_F(NxConfProgRecordingsTest, TransientDetection)
{
    // The model has to be chosen before the section is built. On this one a request for surge
    // detection returns 0 but leaves the type at transient, so a caller must ask the getter for
    // what is in force.
    model(0x6101);
    NxConfProgTransient small;
    EXPECT_FALSE(small.surgeCapable());
    EXPECT_EQ(small.setDetectionType(NxTransientOrSurgeDetection(DETECTION_SURGE)), 0);
    EXPECT_EQ(small.getDetectionType(), DETECTION_TRANSIENT);
    model(0x6107);
    NxConfProgTransient t;
    EXPECT_EQ(t.setDetectionType(NxTransientOrSurgeDetection(DETECTION_NONE)), 2);
    EXPECT_EQ(t.setDetectionType(NxTransientOrSurgeDetection(TransientOrSurgeDetection(4))), 2);
    EXPECT_EQ(t.setDetectionType(NxTransientOrSurgeDetection(DETECTION_SURGE)), 0);

    const QJsonObject doc = written(t);
    // The texts are matched with their case: "surge" is refused while "Surge" is accepted further
    // down. An unknown text gives 4, whereas a bad TransientCount gives 2 even when it is a
    // string.
    EXPECT_EQ(t.read(withValue(doc, "DetectionType", "surge")), 4);
    EXPECT_EQ(t.getDetectionType(), DETECTION_SURGE);
    EXPECT_EQ(t.read(withValue(doc, "TransientCount", "x")), 2);
    EXPECT_EQ(t.read(withValue(doc, "TransientCount", 65537)), 2);
    ASSERT_EQ(t.read(withValue(withValue(doc, "DetectionType", "Surge & Transient"), "TransientCount", 9)), 0);
    EXPECT_EQ(t.getDetectionType(), DETECTION_SURGE_AND_TRANSIENT);
    EXPECT_EQ(t.getCount(), 9);
    QSignalSpy spy(&t, &NxConfProgTransient::newCount);
    EXPECT_EQ(t.setCount(9), 0);
    // In contrast to the alarm and inrush counts, an unchanged transient count emits nothing.
    EXPECT_EQ(spy.count(), 0);
    // The model has been switched since this object was built, yet it still falls back to
    // transient: the capability it started with stays.
    ASSERT_EQ(small.read(withValue(doc, "DetectionType", "Surge")), 0);
    EXPECT_EQ(small.getDetectionType(), DETECTION_TRANSIENT);
}

TEST_F(NxConfProgRecordingsTest, TrendPeriodsAndMasks)
{
    struct Case {
        int period;
        uint16_t mask;
    };
    NxConfProgTrend t;
    // Setting the period also sets the frame mask. One object goes through all rows, so each mask
    // has to replace the last one: 0xC1 has its lowest bit set again after 0xE0 had it clear.
    for (const Case& c : {Case{1, 0xFE}, Case{4, 0xF9}, Case{13, 0xE0}, Case{14, 0xC1}, Case{19, 0x80}}) {
        ASSERT_EQ(t.setAggregationPeriod(AggregationPeriod(c.period)), 0);
        EXPECT_EQ(t.getListFrame(), c.mask) << c.period;
    }
    EXPECT_EQ(t.setAggregationPeriod(AggregationPeriod(20)), 2);
    // The refused period 20 must leave the mask of period 19 in place.
    EXPECT_EQ(t.getListFrame(), 0x80);
    const QJsonObject doc = written(t);
    EXPECT_EQ(t.read(withValue(doc, "IntegrationPeriod", "15s")), 2);
    EXPECT_EQ(t.getAggregationPeriod(), AGGREGATION_7200S);
    ASSERT_EQ(t.read(withValue(doc, "IntegrationPeriod", "600s")), 0);
    // Reading the text "600s" has to update the mask too, here to the same 0xE0 that period 13
    // gave.
    EXPECT_EQ(t.getListFrame(), 0xE0);
    ASSERT_EQ(t.setTrendConfigurationId(NxTrendNumberType::TREND_3), 0);
    QSignalSpy spy(&t, &NxConfProgTrend::newNumberTrend);
    // "Trend started" is accepted but names no configuration, so TREND_3 stays. The text setter
    // below treats it the same way and keeps TREND_2.
    ASSERT_EQ(t.read(withValue(doc, "NumberTrend", "Trend started")), 0);
    EXPECT_EQ(t.getTrendConfigurationId(), NxTrendNumberType::TREND_3);
    EXPECT_EQ(t.setTrendConfigurationId("Trend2"), 0);
    EXPECT_EQ(t.setTrendConfigurationId("Trend started"), 0);
    EXPECT_EQ(t.getTrendConfigurationId(), NxTrendNumberType::TREND_2);
    EXPECT_EQ(t.read(withValue(doc, "NumberTrend", "Trend5")), 2);
    EXPECT_EQ(t.setTrendConfigurationId(NxTrendNumberType::Enum(7)), 2);
    // Only a lower bound is set: the move from TREND_3 to TREND_2 must emit, and whether "Trend
    // started" emits is left open.
    EXPECT_GE(spy.count(), 1);
    // A number outside the enumeration is turned into the text of the first configuration.
    EXPECT_EQ(NxTrendNumberType::ToString(NxTrendNumberType::Enum(9)), "Trend1");
}

TEST_F(NxConfProgRecordingsTest, MonitorStopModes)
{
    NxConfProgMonitor m;
    QJsonObject doc = written(m);
    QJsonObject noTrend = doc;
    noTrend.remove("StopTrend");
    EXPECT_EQ(m.read(noTrend), 1);

    QJsonObject stopAlarm = doc.value("StopAlarm").toObject();
    EXPECT_FALSE(stopAlarm.value("Stop").toObject().contains("Value"));
    // Gives the alarm part a stop reason while its Stop entry still has no Value.
    stopAlarm.insert("StatusStop", QJsonObject{{"Value", "Manual"}});
    doc.insert("StopAlarm", stopAlarm);
    ASSERT_EQ(m.read(doc), 0);
    EXPECT_TRUE(m.getAlarmStopTime() == Nx::NxAdvancedTimeSpec(DEFAULT_STOP_TIME));
    EXPECT_EQ(m.getAlarmStatusStop(), STOP_TYPE_MANUAL);
    // The reason is held in memory but not written while the stop time is the default one, so a
    // reason alone does not survive a write and a read.
    EXPECT_FALSE(written(m).value("StopAlarm").toObject().value("StatusStop").toObject().contains("Value"));

    // With a real stop time set, the reason is written too and both come back.
    m.setTrendStopTime(Nx::NxAdvancedTimeSpec(Nx::NxTimeSpec(1600000000u, 0u)));
    m.setTrendStatusStop(NxStopType(STOP_TYPE_MEMORY_FULL));
    NxConfProgMonitor back;
    ASSERT_EQ(back.read(written(m)), 0);
    EXPECT_EQ(back.getTrendStatusStop(), STOP_TYPE_MEMORY_FULL);
    EXPECT_TRUE(back.getTrendStopTime() == Nx::NxAdvancedTimeSpec(Nx::NxTimeSpec(1600000000u, 0u)));
}

TEST_F(NxConfProgRecordingsTest, MonitorProfileName)
{
    NxConfProgMonitor m;
    // A profile name may not be empty or contain dots or slashes, so it is given without a file
    // extension.
    EXPECT_EQ(m.setConfigFilename("../../etc"), 2);
    EXPECT_EQ(m.setConfigFilename("a.mup"), 2);
    EXPECT_EQ(m.setConfigFilename(""), 2);
    EXPECT_EQ(m.configFilename(), "EN50160_LV");
    const QJsonObject doc = written(m);
    EXPECT_EQ(m.read(withValue(doc, "ProfileName", "../x")), 2);
    // The new name is valid, but the missing Start fails the read as a whole and the old name has
    // to stay.
    QJsonObject broken = withValue(doc, "ProfileName", "Mine");
    broken.remove("Start");
    EXPECT_EQ(m.read(broken), 1);
    EXPECT_EQ(m.configFilename(), "EN50160_LV");
    ASSERT_EQ(m.read(withValue(doc, "ProfileName", "Mine")), 0);
    EXPECT_EQ(m.configFilename(), "Mine");
}

} // namespace
