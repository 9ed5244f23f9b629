#include "Configuration/Sections/nxconflcd.h"
#include "nxsectiontestjson.h"

#include <QJsonObject>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

using NxConf::NxConfLcd;
using NxTest::withValue;
using NxTest::written;

TEST(NxConfLcd, NewSectionWritesDefaults)
{
    const QJsonObject json = written(NxConfLcd());
    EXPECT_EQ(json.value("AutomaticShutdown").toObject().value("Value"), QJsonValue(false));
    EXPECT_EQ(json.value("AutomaticBrightness").toObject().value("Value"), QJsonValue(false));
    EXPECT_EQ(json.value("Brightness").toObject().value("Value"), QJsonValue(8));
    const QJsonObject description = json.value("Brightness").toObject().value("Description_RO").toObject();
    EXPECT_EQ(description.value("Format").toString(), "uint8");
    EXPECT_EQ(description.value("Minimum"), QJsonValue(0));
    EXPECT_EQ(description.value("Maximum"), QJsonValue(12));
    EXPECT_EQ(json.value("AutomaticShutdown").toObject().value("Description_RO").toObject().value("Format"),
              QJsonValue("Boolean"));
}

TEST(NxConfLcd, SettersRefuseAndSignalOnlyOnChange)
{
    NxConfLcd s;
    QSignalSpy shutdown(&s, &NxConfLcd::newAutomaticShutDownState);
    QSignalSpy brightness(&s, &NxConfLcd::newAutomaticBrightnessState);
    EXPECT_EQ(s.setBrightnessLevel(8), 0);
    EXPECT_EQ(brightness.count(), 0);
    EXPECT_EQ(s.setBrightnessLevel(13), 2);
    EXPECT_EQ(s.brightnessLevel(), 8);
    EXPECT_EQ(s.setBrightnessLevel(12), 0);
    ASSERT_EQ(brightness.count(), 1);
    EXPECT_EQ(brightness.at(0).at(0).toBool(), false);
    EXPECT_EQ(brightness.at(0).at(1).value<unsigned char>(), 12);
    EXPECT_EQ(s.setAutomaticShutDownState(false), 0);
    EXPECT_EQ(shutdown.count(), 0);
    EXPECT_EQ(s.setAutomaticShutDownState(true), 0);
    ASSERT_EQ(shutdown.count(), 1);
    EXPECT_TRUE(s.automaticShutDownState());
    EXPECT_EQ(s.setAutomaticBrightnessState(true), 0);
    EXPECT_TRUE(s.automaticBrightnessState());
    EXPECT_EQ(brightness.count(), 2);
}

TEST(NxConfLcd, ReadCases)
{
    struct Case {
        const char* name;
        QJsonValue brightness;
        int result;
        int level;
    };
    const Case cases[] = {
        {"in range", QJsonValue(3), 0, 3},
        {"above the maximum discards the read", QJsonValue(13), 2, 8},
        {"low eight bits", QJsonValue(268), 0, 12},
        {"text skipped", QJsonValue("5"), 0, 8},
        {"not a whole number", QJsonValue(2.5), 0, 0},
    };
    for (const Case& c : cases) {
        NxConfLcd s;
        QJsonObject json = withValue(written(s), "AutomaticShutdown", true);
        json = withValue(json, "Brightness", c.brightness);
        EXPECT_EQ(s.read(json), c.result) << c.name;
        EXPECT_EQ(s.brightnessLevel(), c.level) << c.name;
        // All or nothing: the flag read before the refused level is not kept either.
        EXPECT_EQ(s.automaticShutDownState(), c.result == 0) << c.name;
    }
}

TEST(NxConfLcd, EmptyOrMistypedDocumentChangesNothing)
{
    NxConfLcd s;
    QSignalSpy shutdown(&s, &NxConfLcd::newAutomaticShutDownState);
    EXPECT_EQ(s.read(QJsonObject()), 0);
    QJsonObject odd;
    odd.insert("AutomaticShutdown", 1);
    odd.insert("Brightness", QJsonObject{{"Description_RO", QJsonObject()}});
    EXPECT_EQ(s.read(odd), 0);
    EXPECT_EQ(shutdown.count(), 0);
    EXPECT_EQ(s.brightnessLevel(), 8);
}

TEST(NxConfLcd, LevelIgnoredWhileBrightnessFollowsTheLight)
{
    NxConfLcd s;
    QJsonObject json = withValue(written(s), "AutomaticBrightness", true);
    json = withValue(json, "Brightness", 2);
    EXPECT_EQ(s.read(json), 0);
    EXPECT_TRUE(s.automaticBrightnessState());
    EXPECT_EQ(s.brightnessLevel(), 8);
}

TEST(NxConfLcd, CopiesAndDocumentRoundTrip)
{
    NxConfLcd a;
    a.setAutomaticShutDownState(true);
    a.setBrightnessLevel(4);
    NxConfLcd direct(a, nullptr);
    EXPECT_TRUE(direct.automaticShutDownState());
    EXPECT_EQ(direct.brightnessLevel(), 4);

    NxConfLcd b;
    QSignalSpy shutdown(&b, &NxConfLcd::newAutomaticShutDownState);
    b = a;
    EXPECT_EQ(shutdown.count(), 1);
    NxConfLcd c;
    EXPECT_EQ(c.read(written(a)), 0);
    EXPECT_EQ(written(c), written(a));
}

} // namespace
