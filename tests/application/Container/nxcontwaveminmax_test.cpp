/*
 * Checks a container of extreme values per channel: how it is written to JSON and read back, and
 * how it answers a channel it does not know. A fresh container writes its full set of groups, with
 * flags at 65535 and floats without a value.
 */
#include "Container/Waveform/nxcontwaveminmax.h"
#include "nxtestlog.h"

#include <QJsonObject>
#include <cstring>
#include <gtest/gtest.h>

using namespace NxContainer;

TEST(NxContWaveMinMax, JsonGroupsAndMembers)
{
    NxContWaveMinMax c;
    EXPECT_EQ(int(c.type()), 91);
    QJsonObject json;
    c.write(json);
    EXPECT_EQ(json.size(), 18);
    for (QString const& key : json.keys()) {
        for (QJsonValue const& member : json[key].toObject()) {
            // An unset float leaves its Value key out, while an unset flag is still written, as
            // 65535, so the two need opposite checks.
            if (key.endsWith("flag"))
                EXPECT_EQ(member.toObject()["Value"].toInt(), 65535) << key.toStdString();
            else
                EXPECT_FALSE(member.toObject().contains("Value")) << key.toStdString();
        }
    }
    c.setRms(VN, 230.f);
    c.setRms(AN, 2.f);
    c.setPeakMinus(U2, -400.f);
    c.setFlag(V3, 1);
    c.write(json);
    EXPECT_EQ(json["Vrms"].toObject()["N"].toObject()["Value"].toDouble(), 230.0);
    EXPECT_EQ(json["Arms"].toObject()["N"].toObject()["Value"].toDouble(), 2.0);
    EXPECT_EQ(json["Arms"].toObject()["N"].toObject()["Unit"].toString(), "A");
    EXPECT_EQ(json["Urms"].toObject().keys(), (QStringList{"L1", "L2", "L3"}));
    EXPECT_EQ(json["UrmsPk-"].toObject()["L2"].toObject()["Value"].toDouble(), -400.0);
    EXPECT_EQ(json["Vflag"].toObject()["L3"].toObject()["Value"].toInt(), 1);
    EXPECT_TRUE(json.contains("ArmsMax") && json.contains("VrmsMin") && json.contains("VrmsPk+"));
    EXPECT_EQ(c.read(json), 0);
    EXPECT_EQ(c.rms(VN), 230.f);
}

TEST(NxContWaveMinMax, BadChannelAnswersQuietNan)
{
    NxTest::LogLines lines("NxContWaveMinMax");
    NxContWaveMinMax c;
    const float answer = c.rmsMax(ChannelIndex(11));
    // A NaN is unequal even to itself, so the word is compared bit by bit, which also pins the
    // exact pattern.
    uint32_t bits;
    std::memcpy(&bits, &answer, sizeof bits);
    EXPECT_EQ(bits, 0x7FC00000u);
    c.setPeakMinus(ChannelIndex(11), 1.f);
    // One line for the refused read, one for the refused write.
    EXPECT_EQ(lines.count("NxContWaveMinMax : Unknown channel"), 2);
}
