#include "Configuration/Sections/nxconftrend.h"
#include "Configuration/Trend/nxtoolsmeastrend.h"
#include "nxsectiontestjson.h"
#include "nxtestmodel.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

using namespace NxConf;
using NxTools::NxTrend::NxToolsMeasTrend;

NxGlobalType gt(int v)
{
    return NxGlobalType(GlobalType(v));
}

using NxConfTrendTest = NxTest::ModelTest;

TEST_F(NxConfTrendTest, DefaultWordsAndTheirDescriptions)
{
    NxConfTrend t;
    const QJsonObject m = NxTest::written(t).value("Measures").toObject();
    const QJsonObject r1 = m.value("MeasuresRegister1").toObject();
    EXPECT_EQ(r1.value("Value").toString(), "0x00000001");
    const QJsonArray d1 = r1.value("Description_RO").toArray();
    ASSERT_EQ(d1.size(), 32);
    EXPECT_EQ(d1.at(0).toString(), "Bit0 : Hz");
    EXPECT_EQ(d1.at(20).toString(), "Bit20 : u2");
    EXPECT_EQ(d1.at(21).toString(), "Bit21 : Not Used");
    EXPECT_EQ(d1.at(22).toString(), "Bit22 : a0");
    EXPECT_EQ(d1.at(29).toString(), "Bit29 : Vthdf");
    EXPECT_EQ(d1.at(30).toString(), "Bit30 : 0");
    EXPECT_EQ(d1.at(31).toString(), "Bit31 : 0");
    EXPECT_EQ(m.value("MeasuresRegister2").toObject().value("Value").toString(), "0x40000000");
    const QJsonObject r4 = m.value("MeasuresRegister4").toObject();
    EXPECT_EQ(r4.value("Value").toString(), "0xc0000000");
    const QJsonArray d4 = r4.value("Description_RO").toArray();
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(d4.at(i).toString(), QString("Bit%1 : Not Used").arg(i));
    EXPECT_EQ(d4.at(30).toString(), "Bit30 : 1");
    EXPECT_EQ(d4.at(31).toString(), "Bit31 : 1");
}

TEST_F(NxConfTrendTest, SelectionBits)
{
    struct Case {
        int meas;
        int word;
        quint32 bit;
    };
    for (const Case& c :
         {Case{49, 2, 18}, Case{57, 2, 28}, Case{76, 3, 18}, Case{2, 1, 0}, Case{23, 1, 22}, Case{54, 2, 24}}) {
        NxConfTrend t;
        ASSERT_EQ(t.setSelectedMeas(gt(c.meas), true), 0);
        const NxConfTrendMeasSelected& s = t.measSelected();
        const quint32 words[] = {s.getTrendMeasSelected1(), s.getTrendMeasSelected2(), s.getTrendMeasSelected3()};
        EXPECT_TRUE(words[c.word - 1] & (1u << c.bit)) << c.meas;
        EXPECT_TRUE(t.getSelectedMeas(gt(c.meas)));
    }
}

TEST_F(NxConfTrendTest, UtcAndUnknownQuantities)
{
    NxConfTrend t;
    QSignalSpy spy(&t, &NxConfTrend::newMeasureTrendSelected);
    EXPECT_EQ(t.setSelectedMeas(gt(2), false), 0);
    EXPECT_TRUE(t.getSelectedMeas(gt(1)));
    EXPECT_EQ(t.setSelectedMeas(gt(1), false), 0);
    EXPECT_TRUE(t.getSelectedMeas(gt(1)));
    EXPECT_EQ(spy.count(), 2);
    EXPECT_EQ(t.setSelectedMeas(gt(0), true), 2);
    EXPECT_EQ(t.setSelectedMeas(gt(77), true), 2);
    EXPECT_EQ(spy.count(), 2);
    EXPECT_FALSE(t.getSelectedMeas(gt(77)));
    EXPECT_EQ(t.setFirstHarmonic(gt(3), 3), 6);
    EXPECT_EQ(t.setOddHarmonicsOnly(gt(49), 1), 6);
    EXPECT_FALSE(t.getOddHarmonicsOnly(gt(51)));
}

TEST_F(NxConfTrendTest, RankCounts)
{
    struct Case {
        uint16_t model;
        bool odd;
        int size;
        int inFrame;
    };
    for (const Case& c : {Case{0x6101, true, 32, 31}, Case{0x6103, true, 64, 31}, Case{0x6101, false, 64, 62},
                          Case{0x6103, false, 128, 62}}) {
        model(c.model);
        NxConfTrend t;
        t.setOddHarmonicsOnly(gt(46), c.odd);
        quint8 inFrame = 0;
        EXPECT_EQ(t.getSizeHarmonic(gt(46), &inFrame), c.size) << c.model << c.odd;
        EXPECT_EQ(inFrame, c.inFrame);
        EXPECT_EQ(t.getSizeHarmonic(gt(49), &inFrame), c.model == 0x6103 ? 127 : 63);
        EXPECT_EQ(inFrame, 61);
    }
    NxConfTrend t;
    t.setLastHarmonic(gt(46), 1); // an empty frame range counts none, not 255
    quint8 inFrame = 99;
    t.getSizeHarmonic(gt(46), &inFrame);
    EXPECT_EQ(inFrame, 0);
    quint8 untouched = 7;
    EXPECT_EQ(t.getSizeHarmonic(gt(3), &untouched), 0);
    EXPECT_EQ(untouched, 7);
}

TEST_F(NxConfTrendTest, HarmonicRangeSignalsAndCopy)
{
    NxConfTrend t;
    QSignalSpy spy(&t, &NxConfTrend::newHarmonicRange);
    EXPECT_EQ(t.setFirstHarmonic(gt(47), 5), 0);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(1).value<unsigned char>(), 5);
    EXPECT_EQ(spy.at(0).at(2).value<unsigned char>(), 63);
    EXPECT_EQ(t.getFirstHarmonic(gt(47)), 5);
    EXPECT_EQ(t.getFirstHarmonic(gt(46)), 0);
    EXPECT_EQ(t.setLastHarmonic(gt(51), 30), 0);
    EXPECT_EQ(t.getLastHarmonic(gt(51)), 30);
    NxConfTrend copy;
    EXPECT_FALSE(copy == t);
    copy = t;
    EXPECT_TRUE(copy == t);
}

TEST_F(NxConfTrendTest, DocumentRoundTripAndFlagsWin)
{
    NxConfTrend source;
    source.setSelectedMeas(gt(46), true);
    source.setSelectedMeas(gt(60), true);
    source.setFirstHarmonic(gt(48), 2);
    QJsonObject doc = NxTest::written(source);

    NxConfTrend target;
    ASSERT_EQ(target.read(doc), 0);
    EXPECT_TRUE(target == source);

    // Register 2 selects "A-h" but its range says not selected.
    QJsonObject harmonic = doc.value("Harmonic").toObject();
    QJsonObject values = harmonic.value("Values").toObject();
    QJsonObject ah = values.value("A-h").toObject();
    ah.insert("HarmonicSelected", false);
    values.insert("A-h", ah);
    harmonic.insert("Values", values);
    doc.insert("Harmonic", harmonic);
    NxConfTrend again;
    ASSERT_EQ(again.read(doc), 0);
    EXPECT_FALSE(again.getSelectedMeas(gt(46)));
}

TEST_F(NxConfTrendTest, ReadingWordsAndErrors)
{
    const QJsonObject base = NxTest::written(NxConfTrend());
    auto withRegister = [&base](int k, const QJsonValue& v) {
        QJsonObject doc = base;
        QJsonObject m = doc.value("Measures").toObject();
        m.insert(QString("MeasuresRegister%1").arg(k), QJsonObject{{"Value", v}});
        doc.insert("Measures", m);
        return doc;
    };
    NxConfTrend t;
    ASSERT_EQ(t.read(withRegister(1, "0x1")), 0);
    EXPECT_EQ(t.measSelected().getTrendMeasSelected1(), 1u);
    EXPECT_EQ(t.read(withRegister(1, 1)), 4);
    EXPECT_EQ(t.read(withRegister(2, "0xZZ")), 4);

    // The index bits are the word's own, whatever the document says.
    ASSERT_EQ(t.read(withRegister(1, "0xC0000003")), 0);
    EXPECT_EQ(t.measSelected().getTrendMeasSelected1(), 3u);
    ASSERT_EQ(t.read(withRegister(4, "0x00000000")), 0);
    EXPECT_EQ(t.measSelected().getTrendMeasSelected4(), 0xC0000000u);

    QJsonObject missing = base;
    QJsonObject m = missing.value("Measures").toObject();
    m.remove("MeasuresRegister3");
    missing.insert("Measures", m);
    const NxConfTrend before(t, nullptr);
    EXPECT_EQ(t.read(missing), 1);
    EXPECT_TRUE(t == before);
    QJsonObject noHarmonic = base;
    noHarmonic.remove("Harmonic");
    EXPECT_EQ(t.read(noHarmonic), 1);
}

TEST_F(NxConfTrendTest, ReadingKeepsLastPossibleRanks)
{
    model(0x6103);
    NxConfTrend middle;
    model(0x6101);
    NxConfTrend small;
    ASSERT_EQ(small.read(NxTest::written(middle)), 0);
    const QJsonObject desc = NxTest::written(small).value("Harmonic").toObject().value("Description_RO").toObject();
    EXPECT_EQ(desc.value("LastHarmonic").toObject().value("Maximum").toInt(), 63);
    NxConfTrend copy;
    copy = middle;
    const QJsonObject copied = NxTest::written(copy).value("Harmonic").toObject().value("Description_RO").toObject();
    EXPECT_EQ(copied.value("LastHarmonic").toObject().value("Maximum").toInt(), 127);
}

TEST(NxToolsMeasTrendTest, Descriptors)
{
    NxToolsMeasTrend const* t = NxToolsMeasTrend::GetInstance();
    EXPECT_EQ(t, NxToolsMeasTrend::GetInstance());
    EXPECT_EQ(t->getName(gt(1), 3), "UtcClasseAEnd");
    EXPECT_EQ(t->getName(gt(1), 4), "");
    EXPECT_EQ(t->getSize(gt(1), 4), 0);
    EXPECT_EQ(t->getSize(gt(46), 0), -16);
    EXPECT_EQ(t->getSize(gt(47), 4), -12);
    EXPECT_TRUE(t->isSigned(gt(46), 3));
    EXPECT_FALSE(t->isSigned(gt(46), 0));
    EXPECT_FALSE(t->isSigned(gt(3), 0));
    EXPECT_TRUE(t->hasPrefix(gt(3), 0));
    for (int v : {37, 34, 9}) {
        EXPECT_TRUE(t->isSigned(gt(v), 0)) << v;
        EXPECT_TRUE(t->hasPrefix(gt(v), 0)) << v;
    }
    EXPECT_FALSE(t->isSigned(gt(37), 2));
    EXPECT_FALSE(t->hasPrefix(gt(37), 2));
    EXPECT_EQ(t->getUnit(gt(12), 0), "");
    EXPECT_EQ(t->getUnit(gt(3), 2), "");
    EXPECT_EQ(t->getType(gt(3), 2), "timespec32");
    struct Aux {
        int meas;
        int count;
    };
    for (const Aux& a : {Aux{2, 0}, Aux{3, 4}, Aux{38, 1}, Aux{39, 8}, Aux{46, 4}, Aux{49, 2}, Aux{75, 1}, Aux{77, -1},
                         Aux{0, -1}, Aux{1, 3}})
        EXPECT_EQ(t->getNumberOfAuxMeas(gt(a.meas)), a.count) << a.meas;
    EXPECT_EQ(t->getSize(gt(2), 2), -1);
    EXPECT_EQ(t->getSize(gt(2), -1), -1);
    EXPECT_EQ(t->getName(gt(2), 2), "");
    EXPECT_EQ(t->getSize(gt(62), 0), 4);
    EXPECT_EQ(t->getSize(gt(60), 1), 16);
    // Entry 0 is named after the quantity.
    for (int v = 1; v <= 76; ++v)
        EXPECT_EQ(t->getName(gt(v), 0), gt(v).toText()) << v;
}

} // namespace
