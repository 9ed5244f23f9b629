/*
 * Pins down the colour section, which holds one set of channel numbers for day, one for night, and
 * a mode that picks the active set. SignalLog flattens the section's signals into one list of
 * strings, so a test compares their content and order at once, while daySet and nightSet turn
 * filled arrays into comparable vectors. The document tests feed what one section writes into
 * another, then damage such a document to provoke the refusal codes and show that nothing was
 * applied.
 */
#include "Configuration/Sections/nxconfcolors.h"
#include "nxsectiontestjson.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace NxConf;

// Every signal of the section, in emission order.
struct SignalLog {
    std::vector<std::string> events;
    // The lambdas capture this and are connected without a context object, so the log must not
    // move and must outlive the section's last emission of these signals.
    explicit SignalLog(NxConfColors& c)
    {
        QObject::connect(&c, &NxConfColors::newNightModeActivated,
                         [this](bool on) { events.push_back(std::string("night ") + (on ? "1" : "0")); });
        // The signal carries a bare pointer, so COLOR_COUNT entries are turned into text inside
        // the slot and the log never keeps the pointer.
        QObject::connect(&c, &NxConfColors::newChannelColors, [this](unsigned char* set) {
            std::string s = "channels";
            for (int i = 0; i < COLOR_COUNT; ++i)
                s += " " + std::to_string(set[i]);
            events.push_back(s);
        });
        // Group 0 is the V channels and group 1 the A channels, so "default 1 0" says that the A
        // channels differ from their defaults.
        QObject::connect(&c, &NxConfColors::defaultColors, [this](unsigned char group, bool d) {
            events.push_back("default " + std::to_string(group) + (d ? " 1" : " 0"));
        });
        QObject::connect(&c, &NxConfColors::newAppColors, [this] { events.push_back("app"); });
    }
};

// The entries run V1, A1, V2, A2, V3, A3, VN, AN, so in the defaults 10, 11, 8, 5, 28, 27, 16, 15
// the number of A2 is 5.
std::vector<int> daySet(NxConfColors const& c)
{
    unsigned char s[COLOR_COUNT];
    c.getDayColors(s);
    return std::vector<int>(s, s + COLOR_COUNT);
}

std::vector<int> nightSet(NxConfColors const& c)
{
    unsigned char s[COLOR_COUNT];
    c.getNightColors(s);
    return std::vector<int>(s, s + COLOR_COUNT);
}

TEST(NxConfColors, DefaultsAndPalette)
{
    NxConfColors c;
    EXPECT_FALSE(c.nightModeActivated());
    EXPECT_EQ(daySet(c), (std::vector<int>{10, 11, 8, 5, 28, 27, 16, 15}));
    // Each night default is the day default plus one, for example V1 goes from 10 to 11 and AN
    // from 15 to 16.
    EXPECT_EQ(nightSet(c), (std::vector<int>{11, 12, 9, 6, 29, 28, 17, 16}));
    EXPECT_TRUE(c.defaultVColors());
    EXPECT_TRUE(c.defaultAColors());
    EXPECT_EQ(c.color(COLOR_INDEX_V2), 8);

    // Each palette text names its own colour.
    for (int i = 0; i < PALETTE_SIZE; ++i) {
        const QColor q = COLOR_MAP[i];
        EXPECT_EQ(q.alpha(), 255);
        // The text is rebuilt from the colour with its index and two upper-case hex digits per
        // component, so a palette and text table that are shifted against each other fail here.
        const QString expected = QString::asprintf("%d: RGB(0x%02X, 0x%02X, 0x%02X)", i, q.red(), q.green(), q.blue());
        EXPECT_EQ(QString(tpc_g_Nx_COLORS_JSON[i]), expected) << i;
    }
    EXPECT_EQ(COLOR_MAP[5], QColor(250, 107, 47));
    // A number without a palette entry never reads past the palette.
    EXPECT_EQ(paletteColor(37), COLOR_MAP[5]);
}

TEST(NxConfColors, NightSwitchEmitsFiveSignalsInOrderOnlyOnChange)
{
    NxConfColors c;
    SignalLog log(c);
    EXPECT_EQ(c.setNightModeActivated(true), 0);
    EXPECT_EQ(c.setNightModeActivated(true), 0);
    // The mode comes first, then the newly active set, then the default state of both groups, and
    // the signal without arguments last. The second, unchanged call adds nothing to the list.
    EXPECT_EQ(log.events, (std::vector<std::string>{"night 1", "channels 11 12 9 6 29 28 17 16", "default 0 1",
                                                    "default 1 1", "app"}));
    EXPECT_EQ(c.color(COLOR_INDEX_V1), 11);
}

TEST(NxConfColors, InactiveSetChangesSilently)
{
    NxConfColors c;
    c.setNightModeActivated(true);
    SignalLog log(c);
    // Night mode is active, so a day colour is stored without a signal. It surfaces on the switch
    // back to day: the third channel reads 9 instead of 8, and group 0 reports that it is no
    // longer at its defaults.
    EXPECT_EQ(c.setDayColor(COLOR_INDEX_V2, 9), 0);
    EXPECT_TRUE(log.events.empty());
    EXPECT_EQ(c.color(COLOR_INDEX_V2), 9); // night number of V2
    EXPECT_EQ(c.dayColor(COLOR_INDEX_V2), 9);

    c.setNightModeActivated(false);
    EXPECT_EQ(log.events, (std::vector<std::string>{"night 0", "channels 10 11 9 5 28 27 16 15", "default 0 0",
                                                    "default 1 1", "app"}));
}

TEST(NxConfColors, ActiveColourReportsItsGroupDefaultState)
{
    struct Case {
        unsigned char otherA3; // A3 before A2 goes back to its default
        bool expectDefault;
    };
    // With A3 at 27, its default, putting A2 back to 5 completes the group and reports 1. With A3
    // at 3 the same call reports 0, because the state covers the whole group and not just the
    // channel that was set.
    for (Case const& k : {Case{27, true}, Case{3, false}}) {
        NxConfColors c;
        c.setDayColor(COLOR_INDEX_A2, 20);
        c.setDayColor(COLOR_INDEX_A3, k.otherA3);
        SignalLog log(c);
        c.setDayColor(COLOR_INDEX_A2, 5);
        ASSERT_EQ(log.events.size(), 2u);
        EXPECT_EQ(log.events[1], std::string("default 1 ") + (k.expectDefault ? "1" : "0"));
        EXPECT_EQ(c.defaultAColors(), k.expectDefault);
        c.setDayColor(COLOR_INDEX_A2, 5); // unchanged: nothing
        EXPECT_EQ(log.events.size(), 2u);
    }
}

TEST(NxConfColors, RestoringDefaultsOfAGroup)
{
    NxConfColors c;
    c.setDayColor(COLOR_INDEX_V1, 1);
    c.setDayColor(COLOR_INDEX_A1, 1);
    SignalLog log(c);
    // V1 and A1 were both set to 1, but only the V group is restored, so the channel list starts
    // with 10 and still has 1 in second place.
    c.setDefaultVColors();
    EXPECT_EQ(c.dayColor(COLOR_INDEX_V1), 10);
    EXPECT_EQ(c.dayColor(COLOR_INDEX_A1), 1);
    EXPECT_EQ(log.events, (std::vector<std::string>{"channels 10 1 8 5 28 27 16 15", "default 0 1"}));
    EXPECT_TRUE(c.compareWithDefaultColors(8));
}

TEST(NxConfColors, WritesItsDocument)
{
    NxConfColors c;
    const QJsonObject json = NxTest::written(c);
    const QJsonObject night = json["NightModeActivated"].toObject();
    EXPECT_EQ(night["Value"], QJsonValue(false));
    EXPECT_EQ(night["Description_RO"].toObject()["Format"].toString(), "Boolean");
    const QJsonObject colors = json["Colors"].toObject();
    const QJsonArray available = colors["Available_RO"].toArray();
    // The size is asserted because first() and last() need a non-empty array.
    ASSERT_EQ(available.size(), 32);
    EXPECT_EQ(available.first().toString(), "0: RGB(0x10, 0x10, 0x10)");
    EXPECT_EQ(available.last().toString(), "31: RGB(0x8A, 0x6F, 0x30)");
    const QJsonObject day = colors["Values"].toObject()["DayColors"].toObject();
    const std::pair<const char*, int> expected[] = {{"V1", 10}, {"A1", 11}, {"V2", 8},  {"A2", 5},
                                                    {"V3", 28}, {"A3", 27}, {"VN", 16}, {"AN", 15}};
    for (auto const& [key, number] : expected)
        EXPECT_EQ(day[key], QJsonValue(number)) << key;
    EXPECT_EQ(colors["Values"].toObject()["NightColors"].toObject()["AN"], QJsonValue(16));
}

TEST(NxConfColors, ReadsBackAndEmitsWhatChanged)
{
    NxConfColors source;
    source.setNightModeActivated(true);
    source.setNightColor(COLOR_INDEX_AN, 3);
    // 300 % 256 is 44, which lies outside the 32 palette entries but fits a byte. The number must
    // survive writing and reading unchanged.
    source.setDayColor(COLOR_INDEX_V3, 300 % 256);
    NxConfColors c;
    QSignalSpy app(&c, &NxConfColors::newAppColors);
    EXPECT_EQ(c.read(NxTest::written(source)), 0);
    EXPECT_TRUE(c.nightModeActivated());
    EXPECT_EQ(c.nightColor(COLOR_INDEX_AN), 3);
    EXPECT_EQ(c.dayColor(COLOR_INDEX_V3), 44);
    // The mode, a night colour and a day colour all differ from the defaults, yet the whole read
    // emits this signal once.
    EXPECT_EQ(app.count(), 1);
}

TEST(NxConfColors, ReadingOnlyTheModeOrNothing)
{
    NxConfColors c;
    QJsonObject doc{{"NightModeActivated", QJsonObject{{"Value", true}}}};
    EXPECT_EQ(c.read(doc), 0);
    EXPECT_TRUE(c.nightModeActivated());
    EXPECT_EQ(nightSet(c), (std::vector<int>{11, 12, 9, 6, 29, 28, 17, 16}));
    // A mode that is not a boolean is left as it is.
    EXPECT_EQ(c.read(QJsonObject{{"NightModeActivated", QJsonObject{{"Value", 0}}}}), 0);
    EXPECT_TRUE(c.nightModeActivated());
}

TEST(NxConfColors, RefusedDocumentsChangeNothing)
{
    NxConfColors reference;
    reference.setDayColor(COLOR_INDEX_V1, 1);
    reference.setNightModeActivated(true);
    const QJsonObject good = NxTest::written(reference);

    // Returns a damaged copy of the good document: a null key drops the whole set, a null value
    // drops one key, and otherwise the key gets the new value. Qt's JSON objects are copied by
    // value, so each level has to be stored back into its parent or the edit is lost.
    auto edit = [&](const char* set, const char* key, QJsonValue const* value) {
        QJsonObject doc = good;
        QJsonObject colors = doc["Colors"].toObject();
        QJsonObject values = colors["Values"].toObject();
        if (key == nullptr) {
            values.remove(set);
        } else {
            QJsonObject s = values[set].toObject();
            if (value)
                s[key] = *value;
            else
                s.remove(key);
            values[set] = s;
        }
        colors["Values"] = values;
        doc["Colors"] = colors;
        return doc;
    };
    const QJsonValue text("10");
    struct Case {
        QJsonObject doc;
        int code;
    };
    // A missing or mistyped night number gives 4, the same fault in a day number gives 1, and so
    // does a set that is absent altogether.
    const Case cases[] = {
        {edit("NightColors", "AN", nullptr), 4},  {edit("NightColors", "V1", &text), 4},
        {edit("DayColors", "V1", &text), 1},      {edit("DayColors", "AN", nullptr), 1},
        {edit("DayColors", nullptr, nullptr), 1}, {edit("NightColors", nullptr, nullptr), 1},
    };
    // The document also carries night mode and V1 = 1, so a read that applied values before
    // checking the rest would show in the mode, the sets or the log.
    for (Case const& k : cases) {
        NxConfColors c;
        SignalLog log(c);
        EXPECT_EQ(c.read(k.doc), k.code);
        EXPECT_TRUE(log.events.empty());
        EXPECT_FALSE(c.nightModeActivated());
        EXPECT_EQ(daySet(c), (std::vector<int>{10, 11, 8, 5, 28, 27, 16, 15}));
        EXPECT_EQ(nightSet(c), (std::vector<int>{11, 12, 9, 6, 29, 28, 17, 16}));
    }
    // Without "Values" the colours stay and the read succeeds.
    QJsonObject noValues = good;
    noValues["Colors"] = QJsonObject{};
    NxConfColors c;
    EXPECT_EQ(c.read(noValues), 0);
    EXPECT_TRUE(c.nightModeActivated());
    EXPECT_EQ(c.dayColor(COLOR_INDEX_V1), 10);
}

TEST(NxConfColors, CopyConstructorIsSilentAssignmentIsNot)
{
    NxConfColors a;
    a.setNightModeActivated(true);
    a.setNightColor(COLOR_INDEX_V1, 2);
    NxConfColors copy(a, nullptr);
    EXPECT_TRUE(copy.nightModeActivated());
    EXPECT_EQ(copy.color(COLOR_INDEX_V1), 2);

    NxConfColors b;
    SignalLog log(b);
    b = a;
    // The mode switch accounts for the first five events, and the changed night colour follows as
    // the sixth. The size check keeps events[5] within the list.
    ASSERT_GE(log.events.size(), 6u);
    EXPECT_EQ(log.events.front(), "night 1");
    EXPECT_EQ(log.events[5], "channels 2 12 9 6 29 28 17 16");
}

} // namespace
