/*
 * Checks the power container from setters to JSON. Values go in by index, where 0 to 2 are written
 * as L1 to L3 and 3 as the total S, and write() places them in twelve groups with a unit and a
 * format. Quantities that were never set stay NaN and appear without a value. Efficiency, Pm,
 * speed and torque can be stored and read back but take no part in the written form.
 */
#include "Container/Power/nxcontpower.h"
#include "nxtestlog.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <gtest/gtest.h>

using namespace NxContainer;

TEST(NxContPower, NewContainerWritesTwelveGroupsWithoutValues)
{
    NxContPower c;
    EXPECT_EQ(int(c.type()), 78);
    EXPECT_TRUE(std::isnan(c.p(ChannelIndex(3))));
    EXPECT_TRUE(std::isnan(c.getTorque()));
    EXPECT_EQ(c.flag(ChannelIndex(0)), 65535);
    QJsonObject json;
    c.write(json);
    // The keys come back sorted by character code, so capitals precede small letters and "tan phi"
    // is last.
    EXPECT_EQ(json.keys(), (QStringList{"D", "N", "P", "P1", "PF", "PF1", "Pdc", "Pflag", "Q1", "S", "VA-phi",
                                        "tan phi"}));
    for (QString const& key : json.keys()) {
        for (QJsonValue const& member : json[key].toObject()) {
            // Flags are the exception to missing values: an unset flag is written as 65535, so
            // Pflag members do have a Value.
            if (key == "Pflag") {
                EXPECT_EQ(member.toObject()["Value"].toInt(), 65535);
            } else {
                EXPECT_FALSE(member.toObject().contains("Value")) << key.toStdString();
            }
        }
    }
    for (const char* key : {"PF", "PF1", "tan phi", "P", "Pflag"})
        EXPECT_EQ(json[key].toObject().keys(), (QStringList{"L1", "L2", "L3", "S"})) << key;
    // The angle between voltage and current exists per phase only, so this group has no S member.
    EXPECT_EQ(json["VA-phi"].toObject().keys(), (QStringList{"L1", "L2", "L3"}));
}

TEST(NxContPower, ValuesUnderTheirGroupsAndUnits)
{
    NxContPower c;
    c.setP(ChannelIndex(0), 1.5f);
    c.setP(ChannelIndex(3), 4.5f);
    c.setQ1(ChannelIndex(1), -2.f);
    c.setS(ChannelIndex(2), 7.f);
    c.setPf(ChannelIndex(3), 0.5f);
    c.setAngle(ChannelIndex(2), 30.f);
    c.setFlag(ChannelIndex(3), 2);
    c.setEfficiency(0.75f);
    c.setPm(100.f);
    c.setRpm(1500.f);
    c.setTorque(3.f);
    EXPECT_EQ(c.p(ChannelIndex(3)), 4.5f);
    EXPECT_EQ(c.getRpm(), 1500.f);
    QJsonObject json;
    c.write(json);
    struct Case {
        const char* group;
        const char* member;
        double value;
        const char* unit;
    };
    // Each row is group, member, value and unit. P on index 0 appears as L1 and on index 3 as S;
    // the power factor has an empty unit.
    const Case cases[] = {{"P", "L1", 1.5, "W"}, {"P", "S", 4.5, "W"},  {"Q1", "L2", -2.0, "var"},
                          {"S", "L3", 7.0, "VA"}, {"PF", "S", 0.5, ""}, {"VA-phi", "L3", 30.0, "Deg"}};
    for (Case const& k : cases) {
        const QJsonObject m = json[k.group].toObject()[k.member].toObject();
        EXPECT_EQ(m["Value"].toDouble(), k.value) << k.group << k.member;
        EXPECT_EQ(m["Unit"].toString(), k.unit) << k.group << k.member;
        EXPECT_EQ(m["Format"].toString(), "float");
    }
    EXPECT_EQ(json["Pflag"].toObject()["S"].toObject()["Value"].toInt(), 2);
    // Motor estimates stay off the file whatever they hold.
    const QByteArray text = QJsonDocument(json).toJson();
    // The search covers the whole text because no particular key is expected for these values.
    EXPECT_FALSE(text.contains("1500"));
    EXPECT_FALSE(text.contains("0.75"));
}

TEST(NxContPower, BadPhaseRefusedWithWarning)
{
    NxTest::LogLines lines("NxContPower");
    NxContPower c;
    // Index 3 is valid for P but not for the angle, which has no total. The flag and P are refused
    // from index 4 on.
    c.setAngle(ChannelIndex(3), 5.f);
    EXPECT_TRUE(std::isnan(c.angle(ChannelIndex(3))));
    c.setFlag(ChannelIndex(4), 7);
    EXPECT_EQ(c.flag(ChannelIndex(4)), 65535);
    c.setP(ChannelIndex(4), 1.f);
    EXPECT_TRUE(std::isnan(c.p(ChannelIndex(4))));
    // Three quantities are tried with one set and one get each, and each refused call logs once: 3
    // * 2 = 6.
    EXPECT_EQ(lines.count("NxContPower : Unknown channel"), 6);
    // The qualified name calls the base class version of flag() directly. It comes after the
    // count, so its own logging cannot disturb the 6.
    EXPECT_EQ(c.NxContainer::flag(ChannelIndex(4)), 65535);

    c.setP(ChannelIndex(1), 3.f);
    EXPECT_EQ(c.read(QJsonObject{{"P", QJsonObject()}}), 0);
    EXPECT_EQ(c.p(ChannelIndex(1)), 3.f);
}
