/*
 * Checks the summary container: the groups it writes to JSON, and which channels each quantity
 * accepts. Some quantities exist per phase, others only for current or without a neutral. A
 * refused call is logged, and a refused read answers with a NaN or, for a flag, 0xFFFF.
 */
#include "Container/Waveform/nxcontwavesummary.h"
#include "nxtestlog.h"

#include <QJsonArray>
#include <QJsonObject>
#include <cmath>
#include <gtest/gtest.h>

using namespace NxContainer;

TEST(NxContWaveSummary, NewContainerWritesEveryGroupWithoutValues)
{
    NxContWaveSummary c;
    EXPECT_EQ(int(c.type()), 93);
    QJsonObject json{{"stale", 1}};
    c.write(json);
    // Keys come back sorted, capitals before small letters, so this list must keep that order; it
    // also shows that write dropped the stale key.
    EXPECT_EQ(json.keys(), (QStringList{"ADCflag", "Acf", "Adc", "Aflag", "Arms", "Athdf", "Athdr", "FHL", "FK", "KF",
                                        "Pinst", "Plt", "Pst", "UDCflag", "Ucf", "Udc", "Uflag", "Urms", "Uthdf",
                                        "Uthdr", "VDCflag", "Vcf", "Vdc", "Vflag", "Vrms", "Vthdf", "Vthdr"}));
    for (QString const& key : json.keys()) {
        for (QJsonValue const& member : json[key].toObject()) {
            const QJsonObject m = member.toObject();
            if (key.endsWith("flag"))
                EXPECT_EQ(m["Value"].toInt(), 65535) << key.toStdString();
            else
                EXPECT_FALSE(m.contains("Value")) << key.toStdString();
        }
    }
    EXPECT_EQ(json["Vthdf"].toObject().keys(), (QStringList{"L1", "L2", "L3"}));
    EXPECT_EQ(json["Athdf"].toObject().keys(), (QStringList{"L1", "L2", "L3"}));
    EXPECT_EQ(json["Pst"].toObject().keys(), (QStringList{"V1", "V2", "V3"}));
}

TEST(NxContWaveSummary, PhaseValuesAndRefusedChannels)
{
    NxTest::LogLines lines("NxContWaveSummary");
    NxContWaveSummary c;
    c.setPst(V2, 0.75f);
    EXPECT_EQ(c.pst(V2), 0.75f);
    // Reading through U2 answers with the value of phase 2, yet setting through U2 is refused
    // below.
    EXPECT_EQ(c.pst(U2), 0.75f);
    EXPECT_EQ(lines.count("NxContWaveSummary : Unknown channel"), 0);
    c.setPst(U2, 9.f);
    EXPECT_TRUE(std::isnan(c.pst(A2)));
    EXPECT_EQ(lines.count("NxContWaveSummary : Unknown channel"), 2);
    c.setFk(A2, 1.5f);
    EXPECT_TRUE(std::isnan(c.fk(V2)));
    c.setThdf(VN, 3.f);
    EXPECT_TRUE(std::isnan(c.thdf(VN)));
    c.setFlagDc(AN, 2);
    c.setDc(U3, -0.5f);
    c.setRms(ChannelIndex(11), 1.f);
    EXPECT_EQ(c.flagDc(ChannelIndex(11)), 0xFFFF);
    // Two lines from above plus five: fk of V2, setThdf and thdf of VN, and setRms and flagDc of
    // index 11.
    EXPECT_EQ(lines.count("NxContWaveSummary : Unknown channel"), 7);

    QJsonObject json;
    c.write(json);
    EXPECT_EQ(json["Pst"].toObject()["V2"].toObject()["Value"].toDouble(), 0.75);
    EXPECT_EQ(json["FK"].toObject()["A2"].toObject()["Value"].toDouble(), 1.5);
    EXPECT_EQ(json["Udc"].toObject()["L3"].toObject()["Value"].toDouble(), -0.5);
    EXPECT_EQ(json["Udc"].toObject()["L3"].toObject()["Unit"].toString(), "V");
    const QJsonObject dcFlag = json["ADCflag"].toObject()["N"].toObject();
    EXPECT_EQ(dcFlag["Value"].toInt(), 2);
    // A flag lists its four possible values and carries no Format.
    EXPECT_EQ(dcFlag["Available_RO"].toArray().size(), 4);
    EXPECT_FALSE(dcFlag.contains("Format"));
}
