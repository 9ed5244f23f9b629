#include "Common/nxconsttable.h"
#include "Common/nxmonitconstants.h"
#include "Common/nxmonitlabels.h"
#include "tools/DateTimeZone/nxdatetimezone.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <set>
#include <vector>

using namespace NxMonit;

TEST(NxMonitLabels, Sizes)
{
    EXPECT_EQ(std::size(STR_JSON_LABELS_OF_ALARM), 196u);
    EXPECT_EQ(std::size(STR_JSON_LABELS_OF_MEASUREMENT_TYPE), 81u);
    EXPECT_EQ(std::size(STR_JSON_LABELS_OF_CHAN_LABEL_TYPES), 4u);
}

TEST(NxMonitLabels, AlarmEmptyEntriesAreExactlyTheListedRanges)
{
    std::set<int> empty = {0, 14};
    for (auto [a, b] : {std::pair{51, 73}, {78, 101}, {104, 129}, {135, 195}})
        for (int i = a; i <= b; ++i)
            empty.insert(i);
    int labelled = 0;
    for (int i = 0; i < 196; ++i) {
        EXPECT_EQ(STR_JSON_LABELS_OF_ALARM[i].isEmpty(), empty.count(i) == 1) << i;
        labelled += STR_JSON_LABELS_OF_ALARM[i].isEmpty() ? 0 : 1;
    }
    EXPECT_EQ(labelled, 60);
    for (int i = 0; i < 81; ++i)
        EXPECT_FALSE(STR_JSON_LABELS_OF_MEASUREMENT_TYPE[i].isEmpty()) << i;
}

TEST(NxMonitLabels, KeyEntries)
{
    struct Case {
        int index;
        const char* alarm;
        const char* trend;
    } cases[] = {
        {0, "", "Utc"},          {1, "Hz", "Hz"},           {5, "|Apk+|", "Apk+"},
        {10, "|Vpk-|", "Vpk-"},  {14, "", "Pinst"},         {33, "|Adc|", "Adc"},
        {38, "|Q1|", "Q1"},      {42, "|PF|", "PF"},        {43, "|cos phi|", "PF1"},
        {44, "|tan phi|", "tan phi"}, {50, "V-ih", "V-ih"}, {51, "", "Aseqp"},
        {73, "", "LUNB"},        {74, "UMSV1", "UMSV1"},    {77, "VMSV2", "VMSV2"},
        {78, "", "Flag"},        {80, "", "Reserved"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(STR_JSON_LABELS_OF_ALARM[c.index], QLatin1String(c.alarm)) << c.index;
        EXPECT_EQ(STR_JSON_LABELS_OF_MEASUREMENT_TYPE[c.index], QLatin1String(c.trend)) << c.index;
    }
    EXPECT_EQ(STR_JSON_LABELS_OF_ALARM[102], QLatin1String("Uunb_IEEE112"));
    EXPECT_EQ(STR_JSON_LABELS_OF_ALARM[103], QLatin1String("Vunb_IEEE112"));
    EXPECT_EQ(STR_JSON_LABELS_OF_ALARM[130], QLatin1String("Athdnf"));
    EXPECT_EQ(STR_JSON_LABELS_OF_ALARM[134], QLatin1String("Vtihdnf"));
    EXPECT_EQ(STR_JSON_LABELS_OF_CHAN_LABEL_TYPES[3], QLatin1String("N"));
}

TEST(NxMonitLabels, AlarmAndTrendDifferOnlyWhereListed)
{
    // Where both have a label they agree, except the bar-framed absolute values.
    const std::set<int> framed = {5, 6, 7, 8, 9, 10, 33, 34, 35, 36, 37, 38, 42};
    for (int i = 0; i < 81; ++i) {
        const QLatin1String a = STR_JSON_LABELS_OF_ALARM[i];
        const QString t = STR_JSON_LABELS_OF_MEASUREMENT_TYPE[i];
        if (a.isEmpty() || i == 43 || i == 44)
            continue;
        if (framed.count(i)) {
            EXPECT_EQ(a, QLatin1Char('|') + t + QLatin1Char('|')) << i;
        } else {
            EXPECT_EQ(a, t) << i;
        }
    }
}

TEST(NxMonitLabels, LookupsAreWholeAndCaseSensitive)
{
    EXPECT_EQ(Nx::tableIndexOf(STR_JSON_LABELS_OF_ALARM, QStringLiteral("|cos phi|")), 43);
    EXPECT_EQ(Nx::tableIndexOf(STR_JSON_LABELS_OF_ALARM, QStringLiteral("cos phi")), -1);
    EXPECT_EQ(Nx::tableIndexOf(STR_JSON_LABELS_OF_MEASUREMENT_TYPE, QStringLiteral("tan phi")), 44);
    EXPECT_EQ(Nx::tableIndexOf(STR_JSON_LABELS_OF_MEASUREMENT_TYPE, QStringLiteral("Tan phi")), -1);
    EXPECT_EQ(Nx::tableIndexOf(STR_JSON_LABELS_OF_MEASUREMENT_TYPE, QStringLiteral("Reserved")), 80);
    EXPECT_EQ(Nx::tableIndexOf(STR_JSON_LABELS_OF_ALARM, QStringLiteral("Vtihdnf")), 134);
    EXPECT_EQ(Nx::tableIndexOf(STR_JSON_LABELS_OF_CHAN_LABEL_TYPES, QStringLiteral("N")), 3);
    EXPECT_EQ(Nx::tableEntry(STR_JSON_LABELS_OF_MEASUREMENT_TYPE, 81), QLatin1String(""));
    EXPECT_EQ(Nx::tableEntry(STR_JSON_LABELS_OF_MEASUREMENT_TYPE, -1), QLatin1String(""));
}

namespace {
// Offset in minutes of a session time-zone label: its "(GMT+hh:mm) " or "(GMT) " prefix
// checked here, its value read by the library's label parser.
bool labelOffset(QString const& label, int& minutes)
{
    static const QRegularExpression re(QStringLiteral("^\\(GMT(\\)|[+-]\\d\\d:\\d\\d\\)) \\S"));
    if (!re.match(label).hasMatch())
        return false;
    const int seconds = GetTimeZoneLabelOffsetSeconds(label);
    if (seconds % 60 != 0)
        return false;
    minutes = seconds / 60;
    return true;
}
} // namespace

TEST(NxMonitTimezones, EveryLabelCarriesAnOffsetPrefix)
{
    ASSERT_EQ(std::size(STR_JSON_LABELS_OF_TIMEZONES), 74u);
    int previous = -24 * 60;
    for (int i = 0; i < 73; ++i) {
        int minutes = 0;
        ASSERT_TRUE(labelOffset(STR_JSON_LABELS_OF_TIMEZONES[i], minutes)) << i;
        EXPECT_GE(minutes, previous) << i; // ordered by offset up to the appended zone
        previous = minutes;
    }
    struct Case {
        int index;
        int minutes;
    } cases[] = {{0, -660}, {3, -480}, {19, -60}, {21, 0},  {22, 0},  {24, 0},  {25, 60},
                 {42, 210}, {51, 345}, {50, 330}, {54, 360}, {55, 390}, {65, 570}, {72, 780}, {73, 240}};
    for (const Case& c : cases) {
        int minutes = 1;
        ASSERT_TRUE(labelOffset(STR_JSON_LABELS_OF_TIMEZONES[c.index], minutes));
        EXPECT_EQ(minutes, c.minutes) << c.index;
    }
    EXPECT_EQ(STR_JSON_LABELS_OF_TIMEZONES[TIMEZONE_DEFAULT_INDEX], QLatin1String("(GMT) Coordinated Universal Time"));
    // The two Sri Jayawardenepura entries differ by their offset prefix.
    EXPECT_EQ(Nx::tableIndexOf(STR_JSON_LABELS_OF_TIMEZONES, STR_JSON_LABELS_OF_TIMEZONES[54]), 54);
    EXPECT_EQ(Nx::tableIndexOf(STR_JSON_LABELS_OF_TIMEZONES, STR_JSON_LABELS_OF_TIMEZONES[50]), 50);
}

TEST(NxMonitTimezones, LabelParserReadsHoursThenMinutes)
{
    struct Case {
        const char* label;
        int hours, minutes, seconds;
    } cases[] = {
        {"(GMT+05:45) Kathmandu", 5, 45, 20700},
        {"(GMT-03:30) Newfoundland", -3, 30, -12600},
        {"(GMT) Coordinated Universal Time", 0, 0, 0},
        {"(GMT+00:30) nowhere", 0, 30, -1800}, // hours of 0 count the minutes westward
        {"(GMT+07) no minutes", 7, 0, 25200},
        {"GMT+01:00 no bracket", 0, 0, 0},
        {"", 0, 0, 0},
        {"(GMT+99999999999:-15) long", 9999, -15, 9999 * 3600 - 900}, // saturated, no overflow
    };
    for (const Case& c : cases) {
        int h = -1, m = -1;
        GetTimeZoneLabelHoursMinutes(QString::fromLatin1(c.label), h, m);
        EXPECT_EQ(h, c.hours) << c.label;
        EXPECT_EQ(m, c.minutes) << c.label;
        EXPECT_EQ(GetTimeZoneLabelOffsetSeconds(QString::fromLatin1(c.label)), c.seconds) << c.label;
    }
}

TEST(NxMonitTimezones, AgreeWithTheDisplayedListExceptAroundTbilisi)
{
    const auto& displayed = NxTools::NxDateTimeZone::o_i_displayedTimezoneList;
    EXPECT_EQ(QLatin1String(displayed[46]), QLatin1String("(GMT+04:00) Tbilisi"));
    for (int i = 0; i < 73; ++i) {
        if (i >= 46 && i <= 53) {
            EXPECT_EQ(STR_JSON_LABELS_OF_TIMEZONES[i], QLatin1String(displayed[i + 1])) << i;
        } else if (i != 54) {
            EXPECT_EQ(STR_JSON_LABELS_OF_TIMEZONES[i], QLatin1String(displayed[i])) << i;
        }
    }
    EXPECT_EQ(STR_JSON_LABELS_OF_TIMEZONES[54], QLatin1String("(GMT+06:00) Sri Jayawardenepura"));
    // The instrument's own Tbilisi is found, after every older index.
    EXPECT_EQ(Nx::tableIndexOf(STR_JSON_LABELS_OF_TIMEZONES, QLatin1String(displayed[46])), 73);
}

TEST(NxMonitConstants, CampaignTexts)
{
    EXPECT_EQ(std::size(STR_JSON_LABELS_OF_SCHEDULE_TYPES), 6u);
    EXPECT_EQ(std::size(STR_JSON_TIME_SOURCES), 3u);
    EXPECT_EQ(std::size(STR_JSON_TIME_SYNC), 2u);
    EXPECT_EQ(std::size(STR_JSON_DATE_FORMATS), 3u);
    EXPECT_EQ(std::size(STR_JSON_TIME_FORMATS), 2u);

    // Stop reasons are found once blanks are written "_"; the case must match.
    EXPECT_EQ(Nx::tableIndexOf(STR_JSON_LABELS_OF_SCHEDULE_TYPES, QStringLiteral("Memory Full").replace(' ', '_')), 2);
    EXPECT_EQ(Nx::tableIndexOf(STR_JSON_LABELS_OF_SCHEDULE_TYPES, QStringLiteral("Memory full").replace(' ', '_')), -1);
    EXPECT_EQ(Nx::tableIndexOf(STR_JSON_LABELS_OF_SCHEDULE_TYPES, QStringLiteral("Automatic shutdown").replace(' ', '_')), 4);
    EXPECT_EQ(STR_JSON_LABELS_OF_SCHEDULE_TYPES[0], QLatin1String("Date_Reached"));
    EXPECT_EQ(STR_JSON_LABELS_OF_SCHEDULE_TYPES[5], QLatin1String("Max_Number_Campaign"));

    EXPECT_EQ(Nx::tableIndexOf(STR_JSON_TIME_SOURCES, QStringLiteral("NTP")), 1);
    EXPECT_EQ(Nx::tableIndexOf(STR_JSON_TIME_SOURCES, QStringLiteral("GPS")), 2);
    EXPECT_EQ(Nx::tableIndexOf(STR_JSON_TIME_SOURCES, QStringLiteral("manual")), -1);
    EXPECT_EQ(STR_JSON_TIME_SYNC[1], QLatin1String("Unsynchronized"));
    EXPECT_EQ(STR_JSON_DATE_FORMATS[2], QLatin1String("YYYY/MM/DD"));
    EXPECT_EQ(STR_JSON_TIME_FORMATS[1], QLatin1String("am/pm"));
    EXPECT_EQ(STR_JSON_TRUE, QLatin1String("true"));
    EXPECT_EQ(STR_JSON_FALSE, QLatin1String("false"));
    EXPECT_EQ(INST_NAME_OF_LOG_SUBDIR_CLASS_A, QLatin1String("Class-A_Events"));
}

TEST(NxMonitConstants, ValueMarkersBitPatterns)
{
    std::uint32_t f;
    std::memcpy(&f, &fF_NA_VALUE, sizeof f);
    EXPECT_EQ(f, 0x7F7FFFFEu);
    std::uint64_t d;
    std::memcpy(&d, &F_NA_VALUE, sizeof d);
    EXPECT_EQ(d, 0x47EFFFFFC0000000ull);
    std::memcpy(&d, &F_INVALID, sizeof d);
    EXPECT_EQ(d, 0x47EFFFFF80000000ull);
    // A float read from binary data and widened compares equal to the double marker.
    const std::uint32_t bits = 0x7F7FFFFEu;
    float fromFile;
    std::memcpy(&fromFile, &bits, sizeof fromFile);
    EXPECT_TRUE(double(fromFile) == F_NA_VALUE);
    EXPECT_FALSE(F_NA_VALUE == F_INVALID);
    EXPECT_EQ(F_NA_VALUE, 3.4028232635611926e38);
    EXPECT_EQ(F_INVALID, 3.4028228579130005e38);
}

TEST(NxMonitLabels, TransientTablesInIndexOrder)
{
    struct Table {
        const QLatin1String* entries;
        std::size_t size;
        std::vector<const char*> expected;
    };
    const Table tables[] = {
        {STR_JSON_LABELS_OF_TransientCTC, std::size(STR_JSON_LABELS_OF_TransientCTC),
         {"PeakValue", "RmsValue", "UtcFirstSample", "UtcPeakValue"}},
        {STR_JSON_LABELS_OF_TransientCTW_VUI, std::size(STR_JSON_LABELS_OF_TransientCTW_VUI),
         {"RawSamples", "RawSamplesMax", "RawSamplesMin", "ScaleSamples", "ScaleSamplesMax", "ScaleSamplesMin",
          "ZeroCrossingSamples", "TransFirstSample"}},
        {STR_JSON_LABELS_OF_TransientCTW_VUI_PREFIX, std::size(STR_JSON_LABELS_OF_TransientCTW_VUI_PREFIX),
         {"Ax", "Ux", "Vx", "Lx"}},
        {STR_JSON_LABELS_OF_TransientCTW_OTHER, std::size(STR_JSON_LABELS_OF_TransientCTW_OTHER),
         {"UtcSamples", "UtcStepSamples", "", ""}},
        {STR_JSON_LABELS_OF_TransientSTC, std::size(STR_JSON_LABELS_OF_TransientSTC),
         {"PeakValue", "UtcPeakValue", "UtcTrig"}},
        {STR_JSON_LABELS_OF_TransientSTC_CHAN_TYPE, std::size(STR_JSON_LABELS_OF_TransientSTC_CHAN_TYPE),
         {"SurgeCharacV1E", "SurgeCharacV2E", "SurgeCharacV3E", "SurgeCharacVNE", "SurgeCharac"}},
        {STR_JSON_LABELS_OF_TransientSTW_OTHER, std::size(STR_JSON_LABELS_OF_TransientSTW_OTHER),
         {"SurgeUtc", "SurgeUtcStep", "", ""}},
    };
    for (Table const& t : tables) {
        ASSERT_EQ(t.size, t.expected.size());
        for (std::size_t i = 0; i < t.size; ++i)
            EXPECT_EQ(t.entries[i], QLatin1String(t.expected[i])) << t.expected[0] << " " << i;
    }
    // A whole-text lookup tells the longer waveform name from the shorter it begins with.
    EXPECT_EQ(Nx::tableIndexOf(STR_JSON_LABELS_OF_TransientCTW_VUI, QStringLiteral("RawSamplesMax")), 1);
    EXPECT_EQ(Nx::tableIndexOf(STR_JSON_LABELS_OF_TransientSTC_CHAN_TYPE, QStringLiteral("SurgeCharac")), 4);
}
