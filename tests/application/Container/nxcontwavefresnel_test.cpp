/*
 * Checks the container for vector-diagram values: fundamentals, phase angles and unbalance ratios.
 * Each setter uses its own kind of index, and write() maps these to named groups, so the tests set
 * a few distinct values and look each one up by group and member. Values never set are NaN and are
 * left out, while flags are written from the start.
 */
#include "Container/Waveform/nxcontwavefresnel.h"
#include "nxtestlog.h"

#include <QJsonObject>
#include <cmath>
#include <gtest/gtest.h>

using namespace NxContainer;

namespace {
double fresnelValue(QJsonObject const& json, const char* group, const char* member)
{
    // The default of -1000 keeps a missing value from passing as 0 or as a plausible angle.
    return json[group].toObject()[member].toObject()["Value"].toDouble(-1000.0);
}
} // namespace

TEST(NxContWaveFresnel, NewContainerHasOnlyFlagValues)
{
    NxContWaveFresnel c;
    EXPECT_EQ(int(c.type()), 90);
    EXPECT_TRUE(std::isnan(c.fundamental(V1)));
    EXPECT_TRUE(std::isnan(c.dephasingVA(2)));
    EXPECT_TRUE(std::isnan(c.zeroSeqUnbRatio(2)));
    QJsonObject json;
    c.write(json);
    // The bar character sorts after the small letters, so the three magnitude groups close the
    // list.
    EXPECT_EQ(json.keys(), (QStringList{"A-phi", "Aflag", "U-phi", "Uflag", "V-phi", "VA-phi", "Vflag", "a0", "a2",
                                        "u0", "u2", "|A|", "|U|", "|V|"}));
    for (QString const& key : json.keys()) {
        for (QJsonValue const& member : json[key].toObject())
            EXPECT_EQ(member.toObject().contains("Value"), key.endsWith("flag")) << key.toStdString();
    }
}

TEST(NxContWaveFresnel, ValuesUnderTheirGroups)
{
    NxTest::LogLines lines("NxContWaveFresnel");
    NxContWaveFresnel c;
    // Ratios are indexed from 1: index 1 is the current, written to a2 or a0, and index 2 the
    // voltage, written to u2 or u0. The voltage member is named U in u2 but V in u0.
    c.setNegativeSeqUnbRatio(1, 1.25f);
    c.setNegativeSeqUnbRatio(2, 0.5f);
    c.setZeroSeqUnbRatio(1, 3.f);
    c.setZeroSeqUnbRatio(2, 0.125f);
    c.setFundamental(VN, 1.5f);
    // This index counts phases from 0, so 1 is written under L2 and 3 is already out of range.
    c.setDephasingVA(1, -30.f);
    c.setDephasing(U3, 120.f);
    EXPECT_EQ(lines.count("NxContFresnel : Unknown channel"), 0);
    // Four calls are refused, with one line each: ratio indexes 0 and 3 on either side of the
    // valid 1 and 2, the neutral VN, which has a fundamental but no phase angle, and phase 3.
    c.setNegativeSeqUnbRatio(0, 9.f);
    EXPECT_TRUE(std::isnan(c.negativeSeqUnbRatio(3)));
    c.setDephasing(VN, 9.f);
    c.setDephasingVA(3, 9.f);
    EXPECT_EQ(lines.count("NxContFresnel : Unknown channel"), 4);

    QJsonObject json;
    c.write(json);
    EXPECT_EQ(fresnelValue(json, "a2", "A"), 1.25);
    EXPECT_EQ(json["a2"].toObject()["A"].toObject()["Unit"].toString(), "%");
    EXPECT_EQ(fresnelValue(json, "u2", "U"), 0.5);
    EXPECT_EQ(fresnelValue(json, "a0", "A"), 3.0);
    EXPECT_EQ(fresnelValue(json, "u0", "V"), 0.125);
    EXPECT_EQ(fresnelValue(json, "|V|", "N"), 1.5);
    EXPECT_EQ(fresnelValue(json, "VA-phi", "L2"), -30.0);
    EXPECT_EQ(fresnelValue(json, "U-phi", "L3"), 120.0);
    EXPECT_EQ(json["U-phi"].toObject()["L3"].toObject()["Unit"].toString(), "Deg");
    EXPECT_EQ(json["|U|"].toObject().keys(), (QStringList{"L1", "L2", "L3"}));
}
