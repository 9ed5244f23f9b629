/*
 * Pins down the rules of the harmonic section: which values the setters refuse, when they signal,
 * and how a document is converted on reading. Setters return 0 or 2 and leave the old value on a
 * refusal. read() is more lenient in places: some numbers are converted or replaced, optional keys
 * may be absent, and an unusable template is passed over without an error. The reading tests start
 * from the document of a default section and alter one part of it.
 */
#include "Configuration/Sections/nxconfharmonic.h"
#include "nxsectiontestjson.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <gtest/gtest.h>

using NxConf::NxConfHarmonic;
using NxConf::NxMsvTemplateCurve;

namespace {

using NxTest::written;

// Neither list may be longer than the curve's arrays, since std::copy takes its length from the
// list; the callers pass five values for each.
NxMsvTemplateCurve curve(std::initializer_list<uint32_t> f, std::initializer_list<uint32_t> v)
{
    NxMsvTemplateCurve c;
    std::copy(f.begin(), f.end(), c.frequency);
    std::copy(v.begin(), v.end(), c.voltage);
    return c;
}

// The document is taken by value, so the caller's base stays intact and can be reused for the next
// case.
QJsonObject withValue(QJsonObject json, const char* key, QJsonValue value)
{
    QJsonObject o = json[key].toObject();
    o["Value"] = value;
    json[key] = o;
    return json;
}

} // namespace

TEST(NxConfHarmonic, TemplateValidation)
{
    // The accepted curves start at 0, end at 5000 and stay within 5000 and 400 V. The points
    // between need not ascend: 0, 3000, 1000, 2000, 5000 is taken. Each refused curve breaks one
    // rule only: it starts at 1, ends at 4999, has a voltage of 401 or has a frequency of 5001.
    const struct {
        NxMsvTemplateCurve c;
        int rc;
    } cases[] = {
        {NxMsvTemplateCurve(), 0},
        {curve({0, 3000, 1000, 2000, 5000}, {10, 10, 10, 10, 10}), 0},
        {curve({0, 10, 20, 30, 5000}, {400, 400, 400, 400, 400}), 0},
        {curve({1, 125, 1525, 3000, 5000}, {230, 230, 55, 20, 20}), 2},
        {curve({0, 125, 1525, 3000, 4999}, {230, 230, 55, 20, 20}), 2},
        {curve({0, 125, 1525, 3000, 5000}, {230, 401, 55, 20, 20}), 2},
        {curve({0, 125, 5001, 3000, 5000}, {230, 230, 55, 20, 20}), 2},
    };
    for (const auto& c : cases) {
        NxConfHarmonic s;
        QSignalSpy spy(&s, &NxConfHarmonic::newMsvTemplate);
        EXPECT_EQ(s.setMsvTemplateCurve(c.c), c.rc);
        // The refused curves all differ from the default one, so this also catches a curve that
        // was stored although the setter returned 2.
        EXPECT_EQ(s.msvTemplateCurve() == c.c, c.rc == 0);
        // The default curve is accepted, but it equals what a new section holds, so there is no
        // change to signal.
        EXPECT_EQ(spy.count(), (c.rc == 0 && !c.c.isDefault()) ? 1 : 0);
    }
}

TEST(NxConfHarmonic, En50160CurveIsNotAStorableTemplate)
{
    // This curve begins at 100 instead of 0 and goes up to 95000, so it can be computed and
    // compared but not stored in the section.
    NxMsvTemplateCurve en;
    en.setEn50160(230);
    EXPECT_TRUE(en == curve({100, 500, 950, 9500, 95000}, {20, 20, 11, 11, 2}));
    NxConfHarmonic s;
    EXPECT_EQ(s.setMsvTemplateCurve(en), 2);
    EXPECT_TRUE(s.isDefaultMsvCurve());
}

TEST(NxConfHarmonic, DefaultCurveAndReset)
{
    NxConfHarmonic s;
    EXPECT_TRUE(s.isDefaultMsvCurve());
    QSignalSpy spy(&s, &NxConfHarmonic::newMsvTemplate);
    EXPECT_EQ(s.setDefaultMsvCurve(), 0);
    EXPECT_EQ(spy.count(), 0);
    ASSERT_EQ(s.setMsvTemplateCurve(curve({0, 1, 2, 3, 5000}, {1, 2, 3, 4, 5})), 0);
    EXPECT_FALSE(s.isDefaultMsvCurve());
    // The signal carries the address of the section's own curve and not a copy, so a receiver that
    // reads it later sees whatever the section holds by then.
    EXPECT_EQ(spy.at(0).at(0).value<NxMsvTemplateCurve*>(), &s.msvTemplateCurve());
    EXPECT_EQ(s.setDefaultMsvCurve(), 0);
    EXPECT_TRUE(s.isDefaultMsvCurve());
}

TEST(NxConfHarmonic, SignallingFrequenciesAndThreshold)
{
    NxConfHarmonic s;
    // The two signals come from 200 to 0 and from 0 to 3000; the refused 3001 adds none. Zero is
    // accepted although the document describes the minimum as 1.
    QSignalSpy msv1(&s, &NxConfHarmonic::newMSV1);
    EXPECT_EQ(s.setMsv1(0), 0);
    EXPECT_EQ(s.setMsv2(0), 0);
    EXPECT_EQ(s.setMsv1(3000), 0);
    EXPECT_EQ(s.setMsv1(3001), 2);
    EXPECT_EQ(s.getMsv1(), 3000u);
    EXPECT_EQ(msv1.count(), 2);
    QSignalSpy threshold(&s, &NxConfHarmonic::newMsvThreshold);
    EXPECT_EQ(s.setMsvThreshold(100), 0);
    EXPECT_EQ(s.setMsvThreshold(100), 0);
    EXPECT_EQ(threshold.count(), 1);
    // The cast forces a number outside the enumeration, as an unchecked integer from elsewhere
    // would; the setter has to refuse it itself.
    EXPECT_EQ(s.setHarmRatiosRef(NxConf::NxHarmRatiosRef(NxConf::HarmRatiosRef(3))), 2);
}

TEST(NxConfHarmonic, WritesTheDocumentForm)
{
    const QJsonObject json = written(NxConfHarmonic());
    EXPECT_EQ(json["HarmonicReference"].toObject()["Available_RO"].toArray()[1].toString(),
              "2: RMS value as reference (%r)");
    // The threshold is kept as a float, and 0.3f widened to double is 0.30000001192092896, which
    // is what the document contains.
    EXPECT_EQ(json["MsvThreshold"].toObject()["Value"].toDouble(), 0.30000001192092896);
    EXPECT_EQ(json["MSV1"].toObject()["Description_RO"].toObject()["Minimum"].toInt(), 1);
    const QJsonObject t = json["MsvTemplate"].toObject();
    EXPECT_EQ(t["MsvTemplateFrequency"].toObject()["Value"].toArray(), QJsonArray({0, 125, 1525, 3000, 5000}));
    EXPECT_EQ(t["MsvTemplateVoltage"].toObject()["Value"].toArray(), QJsonArray({230, 230, 55, 20, 20}));
    EXPECT_EQ(t["MsvTemplateVoltage"].toObject()["Description_RO"].toObject()["Maximum"].toInt(), 400);
}

TEST(NxConfHarmonic, ReadingConversions)
{
    const QJsonObject base = written(NxConfHarmonic());
    // The last two columns are the values expected after the read; 200 and 120 are the defaults.
    // 3000.7 loses its fraction before the range check and passes as 3000, and -3 becomes 0. 3001
    // is refused with 2. The duration is cut to eight bits, so 300 becomes 300 - 256 = 44.
    const struct {
        const char* key;
        QJsonValue value;
        int rc;
        uint32_t msv1;
        uint8_t duration;
    } cases[] = {
        {"MSV1", 3000.7, 0, 3000, 120}, {"MSV1", -3, 0, 0, 120},   {"MSV1", 3001, 2, 200, 120},
        {"MSV1", "200", 4, 200, 120},   {"MsvDuration", 300, 0, 200, 44},
    };
    for (const auto& c : cases) {
        NxConfHarmonic s;
        EXPECT_EQ(s.read(withValue(base, c.key, c.value)), c.rc) << c.key;
        EXPECT_EQ(s.getMsv1(), c.msv1) << c.key;
        EXPECT_EQ(s.getMsvDuration(), c.duration) << c.key;
    }
    // Starting from RMS shows that an unknown reference in a document is replaced by the
    // fundamental and not skipped. The read still returns 0, where the setter returns 2 for the
    // same number.
    NxConfHarmonic s;
    ASSERT_EQ(s.setHarmRatiosRef(NxConf::NxHarmRatiosRef(NxConf::HARM_RATIOS_REF_RMS)), 0);
    EXPECT_EQ(s.read(withValue(base, "HarmonicReference", 3)), 0);
    EXPECT_EQ(s.harmRatiosRef().value(), NxConf::HARM_RATIOS_REF_FUNDAMENTAL);
}

TEST(NxConfHarmonic, RequiredAndOptionalKeys)
{
    const QJsonObject base = written(NxConfHarmonic());
    // The section gets values unlike those in the base document, so a kept value can be told from
    // one that was read or reset.
    NxConfHarmonic s;
    ASSERT_EQ(s.setMsvThreshold(2), 0);
    ASSERT_EQ(s.setMsvDuration(10), 0);
    const NxMsvTemplateCurve mine = curve({0, 1, 2, 3, 5000}, {1, 2, 3, 4, 5});
    ASSERT_EQ(s.setMsvTemplateCurve(mine), 0);

    // MSV2 is required, and an empty object counts as missing too: both give 1.
    QJsonObject noMsv2 = base;
    noMsv2.remove("MSV2");
    EXPECT_EQ(s.read(noMsv2), 1);
    QJsonObject emptyMsv2 = base;
    emptyMsv2["MSV2"] = QJsonObject{};
    EXPECT_EQ(s.read(emptyMsv2), 1);

    QJsonObject optionalOnly = base;
    optionalOnly.remove("MsvThreshold");
    optionalOnly.remove("MsvDuration");
    optionalOnly.remove("MsvTemplate");
    EXPECT_EQ(s.read(optionalOnly), 0);
    EXPECT_EQ(s.getMsvThreshold(), 2.0f);
    EXPECT_EQ(s.getMsvDuration(), 10);
    EXPECT_TRUE(s.msvTemplateCurve() == mine);

    // Broken templates are skipped, the reading still succeeds.
    QJsonObject t = base["MsvTemplate"].toObject();
    // Three ways to spoil a template: four points instead of five, a text among the numbers, and a
    // voltage of 401.
    QJsonObject four = t, text = t, bad = t;
    four["MsvTemplateFrequency"] = QJsonObject{{"Value", QJsonArray({0, 1, 2, 5000})}};
    text["MsvTemplateVoltage"] = QJsonObject{{"Value", QJsonArray({1, 2, "3", 4, 5})}};
    bad["MsvTemplateVoltage"] = QJsonObject{{"Value", QJsonArray({1, 2, 3, 4, 401})}};
    for (const QJsonObject& broken : {four, text, bad}) {
        QJsonObject json = base;
        json["MsvTemplate"] = broken;
        EXPECT_EQ(s.read(json), 0);
        EXPECT_TRUE(s.msvTemplateCurve() == mine);
    }
    // An intact template does overwrite the stored curve, so the curve survived above because
    // those templates were skipped, not because reading ignores the key.
    EXPECT_EQ(s.read(base), 0);
    EXPECT_TRUE(s.isDefaultMsvCurve());
}

TEST(NxConfHarmonic, DisplayModeFromADocumentReachesTheLiveSection)
{
    QJsonObject json = withValue(written(NxConfHarmonic()), "HarmonicDisplay", 2);
    NxConfHarmonic s;
    EXPECT_EQ(s.read(json), 0);
    EXPECT_EQ(s.harmonicDisp().value(), NxConf::HARMONIC_DISP_HARMONICS_AND_INTER);
}
