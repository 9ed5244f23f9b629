#include "Configuration/Sections/nxconftrend.h"
#include "Configuration/Trend/nxtoolsmeastrend.h"
#include "Configuration/nxsettingreader.h"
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

// Ranks the instrument records: 0 to 63 (inter-harmonics 62) on the small models, 0 to 127
// (126) on the middle one, the first not above the last; anything else changes nothing.
TEST_F(NxConfTrendTest, RangesTheInstrumentDoesNotRecordAreRefused)
{
    struct Case {
        uint16_t model;
        int meas;
        int first;
        int last;
        bool accepted;
    };
    const Case cases[] = {
        {0x6101, 46, 0, 63, true},     {0x6101, 46, 0, 64, false},    {0x6103, 46, 0, 127, true},
        {0x6103, 46, 128, 130, false}, {0x6103, 46, 200, 300, false}, {0x6103, 48, 7, 7, true},
        {0x6103, 48, 9, 3, false},     {0x6103, 47, -1, 5, false},    {0x6101, 49, 0, 62, true},
        {0x6101, 49, 0, 63, false},    {0x6103, 51, 0, 126, true},    {0x6103, 51, 0, 127, false},
        {0x6103, 50, 20, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.model << std::dec << " " << c.meas << " " << c.first << ".."
                                        << c.last);
        model(c.model);
        NxConfTrend t;
        ASSERT_EQ(t.setHarmonicRange(gt(c.meas), 2, 5), 0);
        QSignalSpy spy(&t, &NxConfTrend::newHarmonicRange);
        EXPECT_EQ(t.setHarmonicRange(gt(c.meas), c.first, c.last), c.accepted ? 0 : 2);
        EXPECT_EQ(t.getFirstHarmonic(gt(c.meas)), c.accepted ? c.first : 2);
        EXPECT_EQ(t.getLastHarmonic(gt(c.meas)), c.accepted ? c.last : 5);
        EXPECT_EQ(spy.count(), c.accepted ? 1 : 0);
    }
    // One end alone is held against the other.
    model(0x6103);
    NxConfTrend t;
    ASSERT_EQ(t.setHarmonicRange(gt(48), 2, 25), 0);
    EXPECT_EQ(t.setFirstHarmonic(gt(48), 26), 2);
    EXPECT_EQ(t.setLastHarmonic(gt(48), 1), 2);
    EXPECT_EQ(t.setLastHarmonic(gt(48), 200), 2);
    EXPECT_EQ(t.setFirstHarmonic(gt(48), 25), 0);
    EXPECT_EQ(t.getFirstHarmonic(gt(48)), 25);
    EXPECT_EQ(t.getLastHarmonic(gt(48)), 25);
}

// A remote set-up answers for every value: refused whole. A profile document keeps the range
// the set-up had and reads the rest.
TEST_F(NxConfTrendTest, DocumentRangesTheInstrumentDoesNotRecord)
{
    model(0x6103);
    NxConfTrend live;
    ASSERT_EQ(live.setHarmonicRange(gt(46), 2, 25), 0);
    ASSERT_EQ(live.setHarmonicRange(gt(51), 1, 9), 0);
    struct Case {
        const char* group;
        const char* key;
        const char* first;
        const char* last;
        QJsonValue firstValue;
        QJsonValue lastValue;
    };
    const Case cases[] = {
        {"Harmonic", "A-h", "FirstHarmonic", "LastHarmonic", 200, 300},
        {"Harmonic", "A-h", "FirstHarmonic", "LastHarmonic", 128, 130},
        {"Harmonic", "A-h", "FirstHarmonic", "LastHarmonic", 30, 10},
        {"Harmonic", "A-h", "FirstHarmonic", "LastHarmonic", -1, 10},
        {"Harmonic", "A-h", "FirstHarmonic", "LastHarmonic", 2.5, 10},
        {"InterHarmonic", "V-ih", "FirstInterHarmonic", "LastInterHarmonic", 0, 127},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " " << c.firstValue.toDouble() << ".." << c.lastValue.toDouble());
        QJsonObject doc = NxTest::written(live);
        QJsonObject group = doc.value(c.group).toObject();
        QJsonObject values = group.value("Values").toObject();
        QJsonObject range = values.value(c.key).toObject();
        range.insert(c.first, c.firstValue);
        range.insert(c.last, c.lastValue);
        values.insert(c.key, range);
        group.insert("Values", values);
        doc.insert(c.group, group);
        // And a value the set-up takes: the selection of Vrms.
        QJsonObject measures = doc.value("Measures").toObject();
        measures.insert("MeasuresRegister1", QJsonObject{{"Value", "0x00000009"}});
        doc.insert("Measures", measures);

        NxConfTrend remote(live, nullptr);
        {
            NxStrictReading strict;
            EXPECT_EQ(remote.read(doc), 2);
        }
        EXPECT_TRUE(remote == live);

        NxConfTrend profile(live, nullptr);
        EXPECT_EQ(profile.read(doc), 0);
        EXPECT_EQ(profile.getFirstHarmonic(gt(46)), 2);
        EXPECT_EQ(profile.getLastHarmonic(gt(46)), 25);
        EXPECT_EQ(profile.getFirstHarmonic(gt(51)), 1);
        EXPECT_EQ(profile.getLastHarmonic(gt(51)), 9);
        EXPECT_TRUE(profile.getSelectedMeas(gt(5)));
    }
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
