#include "Configuration/Sections/nxconfinrush.h"
#include "nxsectiontestjson.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

using namespace NxConf;

QJsonObject withThreshold(QJsonObject doc, const char* key, const QJsonValue& v)
{
    QJsonObject t = doc.value("TriggeringThreshold").toObject();
    if (v.isUndefined())
        t.remove(key);
    else
        t.insert(key, v);
    doc.insert("TriggeringThreshold", t);
    return doc;
}

TEST(NxConfInrushTest, Setters)
{
    NxConfInrush s;
    QSignalSpy filters(&s, &NxConfInrush::newCurrentFilter);
    QSignalSpy thresholds(&s, &NxConfInrush::newThreshold);
    EXPECT_EQ(s.setCurrentFilter(NxCurrentFilter(CurrentFilter(0))), 2);
    EXPECT_EQ(s.setCurrentFilter(NxCurrentFilter(CurrentFilter(5))), 2);
    EXPECT_EQ(s.setHysteresis(NxCurrentHysteresis(CurrentHysteresis(9))), 2);
    EXPECT_EQ(s.setThreshold(10000, NxMeasurementUnit(MEASUREMENT_UNIT_A)), 2);
    EXPECT_EQ(s.setThreshold(100, NxMeasurementUnit(MEASUREMENT_UNIT_V)), 2);
    EXPECT_EQ(s.setThreshold(5, NxMeasurementUnit(MEASUREMENT_UNIT_A)), 0);
    EXPECT_EQ(filters.count() + thresholds.count(), 0);
    EXPECT_EQ(s.setThreshold(5, NxMeasurementUnit(MEASUREMENT_UNIT_KA)), 0);
    EXPECT_EQ(thresholds.count(), 1);
    EXPECT_EQ(s.getThreshold(), 5000.0f);
    s.setThreshold(250, NxMeasurementUnit(MEASUREMENT_UNIT_MA));
    EXPECT_EQ(s.getThreshold(), 0.25f);
    EXPECT_EQ(NxConfInrush().getThreshold(), 5.0f);
}

TEST(NxConfInrushTest, Document)
{
    const QJsonObject doc = NxTest::written(NxConfInrush());
    EXPECT_EQ(doc.value("CurrentChannelsFilter").toObject().value("Value").toString(), "AN");
    EXPECT_EQ(doc.value("TriggeringThreshold").toObject().value("Value").toInt(), 5);
    EXPECT_EQ(doc.value("TriggeringThreshold").toObject().value("Prefix").toString(), " ");
    EXPECT_EQ(doc.value("Hysteresis").toObject().value("Value").toString(), "5%");

    NxConfInrush source;
    source.setCurrentFilter(NxCurrentFilter(CURRENT_FILTER_A2));
    source.setThreshold(12, NxMeasurementUnit(MEASUREMENT_UNIT_KA));
    source.setHysteresis(NxCurrentHysteresis(CURRENT_HYSTERESIS_50));
    NxConfInrush s;
    ASSERT_EQ(s.read(NxTest::written(source)), 0);
    EXPECT_TRUE(s == source);

    QJsonObject noHysteresis = doc;
    noHysteresis.remove("Hysteresis");
    struct Case {
        QJsonObject doc;
        int rc;
    };
    NxConfInrush live;
    QSignalSpy spy(&live, &NxConfInrush::newThreshold);
    for (const Case& c :
         {Case{noHysteresis, 1}, Case{NxTest::withValue(doc, "CurrentChannelsFilter", "A4"), 4},
          Case{withThreshold(doc, "Prefix", "M"), 2}, Case{withThreshold(doc, "Value", 12000), 2},
          Case{withThreshold(doc, "Value", 65541), 2}, Case{withThreshold(doc, "Prefix", QJsonValue()), 4}}) {
        EXPECT_EQ(live.read(c.doc), c.rc);
        EXPECT_TRUE(live == NxConfInrush());
    }
    EXPECT_EQ(spy.count(), 0);
}

} // namespace
