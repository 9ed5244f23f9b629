/*
 * Tests the display settings section: defaults, copies, setter ranges, signal order and JSON form.
 * The power factor symbol and the phasor direction start from the brand that is set when the
 * section is built, so a test that depends on them calls brand() first. The fixture's queries
 * counter shows how often the brand was asked for. Reading is all or nothing for a malformed
 * entry, but unlike the setters it turns a number outside an enumeration into a valid choice.
 */
#include "Configuration/Sections/nxconfrtvalues.h"
#include "Configuration/nxbrandsource.h"
#include "nxsectiontestjson.h"
#include "nxtestbrand.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

using namespace NxConf;
using NxTest::withValue;
using NxTest::written;

using NxConfRtValuesTest = NxTest::BrandTest;

TEST_F(NxConfRtValuesTest, DefaultsFollowTheBrand)
{
    struct Case {
        int brand; // -1: unreadable
        PowerFactorSymbol symbol;
        PhasorDiagramDirection direction;
    };
    // Only brand 1 changes the two defaults; brand 2 and an unreadable brand give the same result
    // as brand 0. The other four settings do not depend on it.
    for (const Case& c : {Case{0, POWER_FACTOR_SYMBOL_COS_PHI, PHASOR_DIAGRAM_DIRECTION_COUNTER_CLOCKWISE},
                          Case{1, POWER_FACTOR_SYMBOL_DPF, PHASOR_DIAGRAM_DIRECTION_CLOCKWISE},
                          Case{2, POWER_FACTOR_SYMBOL_COS_PHI, PHASOR_DIAGRAM_DIRECTION_COUNTER_CLOCKWISE},
                          Case{-1, POWER_FACTOR_SYMBOL_COS_PHI, PHASOR_DIAGRAM_DIRECTION_COUNTER_CLOCKWISE}}) {
        // An empty source stands for a brand that cannot be read. It is replaced before the
        // section is built, because the constructor is what asks.
        if (c.brand < 0)
            NxBrandSource::set({});
        else
            brand(uint8_t(c.brand));
        NxConfRtValues s;
        EXPECT_EQ(s.powerFactorSymbol(), c.symbol) << c.brand;
        EXPECT_EQ(s.phasorDiagramDirection(), c.direction) << c.brand;
        EXPECT_EQ(s.realTimeValues(), REAL_TIME_DISP_10_12C_200MS);
        EXPECT_TRUE(s.tenSecFrequency());
        EXPECT_TRUE(s.flagging());
        EXPECT_EQ(s.phasorDiagramRef(), PHASOR_DIAGRAM_REF_CURRENT);
    }
}

TEST_F(NxConfRtValuesTest, CopiesKeepTheirSourceAndAskNothing)
{
    brand(0);
    NxConfRtValues s;
    // PF1 and clockwise both differ from the defaults of brand 0, so a copy that took its values
    // from the brand again would be noticed.
    ASSERT_EQ(s.setPowerFactorSymbol(NxPowerFactorSymbol(POWER_FACTOR_SYMBOL_PF1)), 0);
    ASSERT_EQ(s.setPhasorDiagramDirection(NxPhasorDiagramDirection(PHASOR_DIAGRAM_DIRECTION_CLOCKWISE)), 0);
    // The single query belongs to the construction of s; the two setters ask nothing.
    ASSERT_EQ(queries, 1);
    NxConfRtValues copy(s, nullptr);
    EXPECT_EQ(queries, 1);
    EXPECT_EQ(copy.powerFactorSymbol(), POWER_FACTOR_SYMBOL_PF1);
    EXPECT_EQ(copy.phasorDiagramDirection(), PHASOR_DIAGRAM_DIRECTION_CLOCKWISE);
    QSignalSpy symbol(&s, &NxConfRtValues::newPowerFactorSymbol);
    QSignalSpy flagging(&s, &NxConfRtValues::newFlagging);
    EXPECT_EQ(s.read(written(s)), 0);
    EXPECT_EQ(queries, 1);
    EXPECT_EQ(symbol.count() + flagging.count(), 0) << "reading its own document changes nothing";
}

TEST_F(NxConfRtValuesTest, EnumerationRanges)
{
    NxConfRtValues s;
    QSignalSpy symbol(&s, &NxConfRtValues::newPowerFactorSymbol);
    EXPECT_EQ(s.setPowerFactorSymbol(NxPowerFactorSymbol(POWER_FACTOR_SYMBOL_PF1)), 0);
    // The symbols are numbered 1 to 3, so 4 and 0 are the nearest refused values. Of the three
    // calls only the first changes anything, which gives one signal.
    EXPECT_EQ(s.setPowerFactorSymbol(NxPowerFactorSymbol(PowerFactorSymbol(4))), 2);
    EXPECT_EQ(s.setPowerFactorSymbol(NxPowerFactorSymbol(PowerFactorSymbol(0))), 2);
    EXPECT_EQ(s.powerFactorSymbol(), POWER_FACTOR_SYMBOL_PF1);
    EXPECT_EQ(symbol.count(), 1);
    // These three enumerations have two values, 1 and 2, so 0 and 3 lie just outside on either
    // side.
    for (int v : {0, 3}) {
        EXPECT_EQ(s.setRealTimeValues(NxRealTimeDisp(RealTimeDisp(v))), 2) << v;
        EXPECT_EQ(s.setPhasorDiagramRef(NxPhasorDiagramRef(PhasorDiagramRef(v))), 2) << v;
        EXPECT_EQ(s.setPhasorDiagramDirection(NxPhasorDiagramDirection(PhasorDiagramDirection(v))), 2) << v;
    }
    QSignalSpy display(&s, &NxConfRtValues::newRealTimeValues);
    // This is the default already and is accepted silently; the next call is the one that emits.
    EXPECT_EQ(s.setRealTimeValues(NxRealTimeDisp(REAL_TIME_DISP_10_12C_200MS)), 0);
    EXPECT_EQ(s.setRealTimeValues(NxRealTimeDisp(REAL_TIME_DISP_150_180C_3S)), 0);
    EXPECT_EQ(display.count(), 1) << "unchanged values emit nothing";
    EXPECT_EQ(s.realTimeValues().toText(), "Display 150-180c and 3s values");
    EXPECT_TRUE(s.realTimeValues().toEnhancedText().isEmpty());
}

TEST_F(NxConfRtValuesTest, AssignmentSignalOrder)
{
    brand(0);
    NxConfRtValues target;
    // The source starts equal to the target and then has all six settings changed, so the
    // assignment has one signal to emit for each.
    NxConfRtValues source(target, nullptr);
    source.setRealTimeValues(NxRealTimeDisp(REAL_TIME_DISP_150_180C_3S));
    source.setPowerFactorSymbol(NxPowerFactorSymbol(POWER_FACTOR_SYMBOL_DPF));
    source.setTenSecFrequency(false);
    source.setFlagging(false);
    source.setPhasorDiagramRef(NxPhasorDiagramRef(PHASOR_DIAGRAM_REF_VOLTAGE));
    source.setPhasorDiagramDirection(NxPhasorDiagramDirection(PHASOR_DIAGRAM_DIRECTION_CLOCKWISE));

    QStringList order;
    // Returns a slot that appends its label to the shared list. The label pointer is captured by
    // copy because the parameter is gone by the time the signal fires.
    auto record = [&order](const char* name) { return [&order, name] { order << name; }; };
    QObject::connect(&target, &NxConfRtValues::newRealTimeValues, record("display"));
    QObject::connect(&target, &NxConfRtValues::newPowerFactorSymbol, record("symbol"));
    QObject::connect(&target, &NxConfRtValues::newtenSecFrequency, record("tenSec"));
    QObject::connect(&target, &NxConfRtValues::newFlagging, record("flagging"));
    QObject::connect(&target, &NxConfRtValues::newPhasorDiagramRef, record("ref"));
    QObject::connect(&target, &NxConfRtValues::newPhasorDiagramDirection, record("direction"));
    target = source;
    // The slots run directly in this thread, so the list shows the order of emission. That order
    // is fixed: the direction comes first and the display mode last, and reordering the
    // assignments breaks this check.
    EXPECT_EQ(order, QStringList({"direction", "ref", "tenSec", "flagging", "symbol", "display"}));
    EXPECT_EQ(target.realTimeValues(), REAL_TIME_DISP_150_180C_3S);
    EXPECT_FALSE(target.flagging());
}

TEST_F(NxConfRtValuesTest, WritesTheDocumentForm)
{
    brand(0);
    const QJsonObject json = written(NxConfRtValues());
    EXPECT_EQ(json.keys().size(), 6);
    const QJsonObject pf = json["FundamentalPowerFactor"].toObject();
    // Each choice text begins with its number and Value holds only that number, so 1 here means
    // cos phi.
    EXPECT_EQ(pf["Available_RO"].toArray(), QJsonArray({"1: Symbol cos phi", "2: Symbol DPF", "3: Symbol PF1"}));
    EXPECT_EQ(pf["Value"].toInt(), 1);
    // Entries with a list of choices carry no description, whereas the boolean entries below
    // describe their format instead.
    EXPECT_FALSE(pf.contains("Description_RO"));
    EXPECT_EQ(json["RealTimeValuesDisplay"].toObject()["Available_RO"].toArray(),
              QJsonArray({"1: Display 10-12c and 200ms values", "2: Display 150-180c and 3s values"}));
    const QJsonObject ten = json["10secFrequencyDisplayed"].toObject();
    // Comparing with a QJsonValue also checks the type; a written 1 would not be equal to true.
    EXPECT_EQ(ten["Value"], QJsonValue(true));
    EXPECT_EQ(ten["Description_RO"].toObject(), QJsonObject({{"Format", "Boolean"}}));
    EXPECT_EQ(json["FlaggingDisplayed"].toObject()["Value"], QJsonValue(true));
    EXPECT_EQ(json["PhasorDiagramReference"].toObject()["Available_RO"].toArray(),
              QJsonArray({"1: Current", "2: Voltage"}));
    EXPECT_EQ(json["PhasorDiagramDirection"].toObject()["Available_RO"].toArray(),
              QJsonArray({"1: Clockwise", "2: CounterClockwise"}));
    EXPECT_EQ(json["PhasorDiagramDirection"].toObject()["Value"].toInt(), 2);
}

TEST_F(NxConfRtValuesTest, ReadingCodes)
{
    NxConfRtValues source;
    // False differs from the default true, so an accepted document leaves a visible change and a
    // refused one does not.
    source.setTenSecFrequency(false);
    const QJsonObject base = written(source);
    // The display mode is changed as well, so this document would alter the section if valid
    // entries were stored before the missing key was noticed.
    QJsonObject noFlagging = withValue(base, "RealTimeValuesDisplay", 2);
    noFlagging.remove("FlaggingDisplayed");
    QJsonObject notAnObject = base;
    notAnObject["PhasorDiagramReference"] = 2;
    QJsonObject noValue = base;
    // The entry is still an object but has no Value, which is refused like the other malformed
    // forms.
    noValue["PhasorDiagramDirection"] = QJsonObject({{"Available_RO", QJsonArray()}});
    const struct {
        const char* name;
        QJsonObject json;
        int rc;
    } cases[] = {
        {"written back", base, 0},
        {"missing key", noFlagging, 4},
        {"member not an object", notAnObject, 4},
        {"number for a boolean", withValue(base, "10secFrequencyDisplayed", 1), 4},
        {"text for a number", withValue(base, "FundamentalPowerFactor", "2"), 4},
        {"no Value", noValue, 4},
    };
    for (const auto& c : cases) {
        NxConfRtValues s;
        QSignalSpy any(&s, &NxConfRtValues::newRealTimeValues);
        QSignalSpy ten(&s, &NxConfRtValues::newtenSecFrequency);
        EXPECT_EQ(s.read(c.json), c.rc) << c.name;
        // No row may emit this signal: the accepted document holds the display mode already in
        // place, and the one that changes it is refused.
        EXPECT_EQ(any.count(), 0) << c.name;
        EXPECT_EQ(s.realTimeValues(), REAL_TIME_DISP_10_12C_200MS) << c.name;
        // After an accepted read, with code 0, the setting is false; after a refusal it keeps its
        // default true.
        EXPECT_EQ(s.tenSecFrequency(), c.rc != 0) << c.name;
        EXPECT_EQ(ten.count(), c.rc == 0 ? 1 : 0) << c.name;
    }
}

TEST_F(NxConfRtValuesTest, OutOfRangeNumbersReadAsTheFirstValue)
{
    NxConfRtValues s;
    ASSERT_EQ(s.setPowerFactorSymbol(NxPowerFactorSymbol(POWER_FACTOR_SYMBOL_PF1)), 0);
    const QJsonObject base = written(s);
    // The setter refuses a number above 3, but read() accepts 7 and falls back to the first
    // symbol, so PF1 is lost although the code is 0.
    EXPECT_EQ(s.read(withValue(base, "FundamentalPowerFactor", 7)), 0);
    EXPECT_EQ(s.powerFactorSymbol(), POWER_FACTOR_SYMBOL_COS_PHI);
    // 65538 is 65536 + 2, so the number is narrowed before it is matched and selects the voltage
    // reference instead of falling back to the first value.
    EXPECT_EQ(s.read(withValue(base, "PhasorDiagramReference", 65538)), 0) << "cut to 16 bits: 2";
    EXPECT_EQ(s.phasorDiagramRef(), PHASOR_DIAGRAM_REF_VOLTAGE);
}

} // namespace
