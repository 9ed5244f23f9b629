/*
 * Tests the wrapper classes that tie an enum value to its stored text and, for some, to a separate
 * display text. A shared helper runs most wrappers through value to text and back, and checks the
 * ends of their range. The later tests cover wrappers that depart from the common rule: prefix
 * matching, matching without regard to case, texts that depend on an option, and no texts at all.
 * A failed parse must return false and leave the old value in place, which many checks rely on.
 */
#include "Configuration/nxenummetatypes.h"
#include "ConfigurationEnums/nxaggregationperiod.h"
#include "ConfigurationEnums/nxalarmcomparatortype.h"
#include "ConfigurationEnums/nxalarmhysteresis.h"
#include "ConfigurationEnums/nxalarmmeasurement.h"
#include "ConfigurationEnums/nxalarmtarget.h"
#include "ConfigurationEnums/nxchannel.h"
#include "ConfigurationEnums/nxchannelearth.h"
#include "ConfigurationEnums/nxcurrentfilter.h"
#include "ConfigurationEnums/nxcurrenthysteresis.h"
#include "ConfigurationEnums/nxdateformat.h"
#include "ConfigurationEnums/nxdatetimesource.h"
#include "ConfigurationEnums/nxdistributionsystem.h"
#include "ConfigurationEnums/nxdurationunit.h"
#include "ConfigurationEnums/nxfiltersurge.h"
#include "ConfigurationEnums/nxfiltertransient.h"
#include "ConfigurationEnums/nxfiltertransientcapturedata.h"
#include "ConfigurationEnums/nxglobaltype.h"
#include "ConfigurationEnums/nxmeasurementunit.h"
#include "ConfigurationEnums/nxnominalfreq.h"
#include "ConfigurationEnums/nxperiod.h"
#include "ConfigurationEnums/nxpowerfactorsymbol.h"
#include "ConfigurationEnums/nxstoptype.h"
#include "ConfigurationEnums/nxtimeformat.h"
#include "ConfigurationEnums/nxtimesynchrosrc.h"
#include "ConfigurationEnums/nxtimesynchrostate.h"
#include "ConfigurationEnums/nxtransientorsurgedetection.h"
#include "ConfigurationEnums/nxtransientorsurgedisplay.h"
#include "ConfigurationEnums/nxunitprefix.h"

#include <gtest/gtest.h>
#include <type_traits>

using namespace NxConf;

namespace {

// Text of a value, and the value parsed back from that text, for any wrapper.
template <typename W>
struct Row {
    // W isn't used in the fields; it ties a list of rows to one wrapper type.
    int value;
    const char* text;
};

// W must be named in the call, since a braced list gives the compiler nothing to deduce it from.
// Rows are samples, not the full table; last is checked against lastValue() on its own.
template <typename W>
void checkBothWays(std::initializer_list<Row<W>> rows, int last)
{
    for (auto const& r : rows) {
        SCOPED_TRACE(r.text);
        const W w{typename W::Enum(r.value)};
        // Read as UTF-8 because one table holds a micro sign. QString treats null and empty as
        // equal here, which is why the range checks below ask isNull() instead.
        EXPECT_EQ(w.toText(), QString::fromUtf8(r.text));
        W parsed;
        // A failed ASSERT leaves this helper but not the calling test, so the other wrappers are
        // still checked.
        ASSERT_TRUE(parsed.fromText(QString::fromUtf8(r.text)));
        EXPECT_EQ(int(parsed.value()), r.value);
    }
    EXPECT_EQ(W::lastValue(), last);
    EXPECT_TRUE(W().toText().isEmpty());
    // Out of range: no text, no display text, and parsing junk keeps the value.
    EXPECT_TRUE(W(typename W::Enum(last + 1)).toText().isNull());
    EXPECT_TRUE(W(typename W::Enum(last + 1)).toEnhancedText().isNull());
    // Starts from 1 rather than 0, so a parse that reset the value on failure would be noticed.
    W kept{typename W::Enum(1)};
    EXPECT_FALSE(kept.fromText(QStringLiteral("no such text")));
    EXPECT_EQ(int(kept.value()), 1);
}

} // namespace

TEST(NxEnumWrappers, TablesBothWays)
{
    checkBothWays<NxAggregationPeriod>({{1, "0s2"}, {8, "60s"}, {19, "7200s"}}, 19);
    checkBothWays<NxAlarmComparatorType>({{1, "<"}, {2, ">"}}, 2);
    checkBothWays<NxAlarmHysteresis>({{1, "1%"}, {4, "10%"}}, 4);
    // The table ends with an empty text that counts as a value: 5 gives "", while 6 is out of
    // range and gives a null string.
    checkBothWays<NxAlarmTarget>({{1, "3L"}, {4, "S"}, {5, ""}}, 5);
    checkBothWays<NxChannel>({{1, "L1"}, {5, "S"}, {6, ""}}, 6);
    checkBothWays<NxChannelEarth>({{1, "L1E"}, {4, "LNE"}, {5, ""}}, 5);
    checkBothWays<NxCurrentFilter>({{1, "A1"}, {4, "AN"}}, 4);
    checkBothWays<NxCurrentHysteresis>({{1, "0%"}, {7, "50%"}, {8, "100%"}}, 8);
    checkBothWays<NxDateFormat>({{1, "DD/MM/YYYY"}, {3, "YYYY/MM/DD"}}, 3);
    checkBothWays<NxDateTimeSource>({{2, "NTP"}, {3, "GPS"}}, 3);
    // GPS and NTP have swapped numbers compared with NxDateTimeSource above, so casting one enum
    // to the other would exchange the two sources.
    checkBothWays<NxTimeSynchroSrc>({{2, "GPS"}, {3, "NTP"}}, 3);
    checkBothWays<NxTimeSynchroState>({{1, "Synchronized"}, {2, "Unsynchronized"}}, 2);
    checkBothWays<NxDurationUnit>({{1, "0.01s"}, {3, "min"}, {5, "d"}}, 5);
    checkBothWays<NxFilterTransient>({{1, "V1+V2+V3+VN"}, {5, "3U"}, {8, "4A"}}, 8);
    checkBothWays<NxFilterSurge>({{1, "V1E+V2E+V3E+VNE"}, {3, "4VE"}}, 3);
    // The leading space in " A" and " V" is part of the stored text; "A" alone is a different
    // text.
    checkBothWays<NxMeasurementUnit>({{1, "mA"}, {2, " A"}, {4, " V"}, {6, "MV"}}, 6);
    checkBothWays<NxNominalFreq>({{1, "50 Hz"}, {2, "60 Hz"}}, 2);
    checkBothWays<NxPeriod>({{1, "0.5c"}, {3, "150/180c"}, {8, "2h"}}, 8);
    checkBothWays<NxTransientOrSurgeDetection>({{3, "Surge & Transient"}}, 3);
    // Value 2 is the micro sign, U+00B5, in UTF-8. Value 4 is one space, not an empty text, and
    // must be matched as such.
    checkBothWays<NxUnitPrefix>({{1, "n"}, {2, "\xC2\xB5"}, {4, " "}, {10, "E"}}, 10);
    checkBothWays<NxStopType>({{1, "Date_Reached"}, {3, "Memory Full"}, {6, "Max Number Campaign"}}, 6);
    checkBothWays<NxDistributionSystem>({{1, "Single phase - 2 wires"}, {6, "Three phases - 3 wires"},
                                         {8, "Three phases - 5 wires"}},
                                        8);
    checkBothWays<NxPowerFactorSymbol>({{1, "cos phi"}, {3, "PF1"}}, 3);
}

TEST(NxEnumWrappers, ParsingIsWholeAndCaseSensitive)
{
    // Wrong case, a cut-off text and a trailing space are each refused; the exact text is then
    // accepted.
    NxStopType s;
    EXPECT_FALSE(s.fromText(QStringLiteral("manual")));
    EXPECT_FALSE(s.fromText(QStringLiteral("Manua")));
    EXPECT_FALSE(s.fromText(QStringLiteral("Manual ")));
    EXPECT_TRUE(s.fromText(QStringLiteral("Manual")));
    EXPECT_EQ(s.value(), STOP_TYPE_MANUAL);
    // An empty text is no value where the table has no trailing empty entry.
    EXPECT_FALSE(s.fromText(QString()));
    EXPECT_EQ(s.value(), STOP_TYPE_MANUAL);
    // Pins the enum's storage to one signed byte. The inner parentheses are needed because the
    // preprocessor would otherwise split the macro argument at the template's comma.
    EXPECT_TRUE((std::is_same<std::underlying_type<StopType>::type, int8_t>::value));
}

TEST(NxEnumWrappers, TrailingEmptyEntrySelectsTheLastValue)
{
    NxAlarmTarget t(ALARM_TARGET_3L);
    // A null string matches the empty entry as well, so the value moves from 1 to 5 and the call
    // reports success.
    EXPECT_TRUE(t.fromText(QString()));
    EXPECT_EQ(int(t.value()), 5);
    // The display text is not parsed.
    EXPECT_FALSE(t.fromText(QString::fromUtf8("\xE2\x88\x91")));
    EXPECT_EQ(int(t.value()), 5);
}

TEST(NxEnumWrappers, DisplayTables)
{
    // The same value has two forms: the display text is the summation sign U+2211, the stored text
    // a plain "S". It is the stored one that fromText() reads.
    EXPECT_EQ(NxAlarmTarget(ALARM_TARGET_S).toEnhancedText(), QString(QChar(0x2211)));
    EXPECT_EQ(NxAlarmTarget(ALARM_TARGET_S).toText(), QStringLiteral("S"));
    // The display form is the one-half sign followed by "c", where the stored text is "0.5c".
    EXPECT_EQ(NxPeriod(PERIOD_HALF_CYCLE).toEnhancedText(), QString(QChar(0x00BD)) + QLatin1Char('c'));
    EXPECT_EQ(NxPeriod(PERIOD_10MIN).toEnhancedText(), QStringLiteral("10min"));
    EXPECT_EQ(NxAggregationPeriod(AGGREGATION_60S).toEnhancedText(), QStringLiteral("1 min"));
    EXPECT_EQ(NxAggregationPeriod(AGGREGATION_200MS).toEnhancedText(), QStringLiteral("200 ms"));
    // Superscript one, a slash, subscript one and two subscript zeros, then "s"; the stored text
    // is "0.01s". Built from code points so that the source file's encoding plays no part.
    const QString centi = QString(QChar(0x00B9)) + QLatin1Char('/') + QChar(0x2081) + QChar(0x2080) +
                          QChar(0x2080) + QLatin1Char('s');
    EXPECT_EQ(NxDurationUnit(DURATION_UNIT_CENTISECOND).toEnhancedText(), centi);
    EXPECT_EQ(NxChannelEarth(CHANNEL_EARTH_L2E).toEnhancedText(), QStringLiteral("L2E"));
    EXPECT_EQ(NxFilterSurge(FILTER_SURGE_3VE_VNE).toEnhancedText(), QStringLiteral("3VE+VNE"));
    // Without display table the display text is the text, empty for 0.
    EXPECT_EQ(NxNominalFreq(NOMINAL_FREQ_60HZ).toEnhancedText(), QStringLiteral("60 Hz"));
    EXPECT_TRUE(NxNominalFreq().toEnhancedText().isEmpty());
    // NxPeriod does have a display table, and value 0 is still empty there.
    EXPECT_TRUE(NxPeriod().toEnhancedText().isEmpty());
}

TEST(NxEnumWrappers, WrappersWithoutTexts)
{
    NxFilterTransientCaptureData d(FilterTransientCaptureData(3));
    EXPECT_TRUE(d.toText().isNull());
    // With no table even an empty text is refused, unlike wrappers whose table ends in an empty
    // entry.
    EXPECT_FALSE(d.fromText(QString()));
    EXPECT_EQ(int(d.value()), 3);
    EXPECT_EQ(NxTransientOrSurgeDisplay::lastValue(), 0);
    EXPECT_TRUE(NxTransientOrSurgeDisplay::availableTexts().isEmpty());
}

TEST(NxEnumWrappers, AvailableTextsStartAtOne)
{
    EXPECT_EQ(NxNominalFreq::availableTexts(), (QStringList{QStringLiteral("50 Hz"), QStringLiteral("60 Hz")}));
    // The trailing empty text is counted, while value 0 is not, so list index i stands for value i
    // + 1.
    EXPECT_EQ(NxAlarmTarget::availableTexts().size(), 5);
    EXPECT_EQ(NxAlarmMeasurement::availableTexts().size(), 53);
}

TEST(NxTimeFormat, PrefixMatch)
{
    NxTimeFormat f;
    // Text after the match is ignored, but the match must begin at the first character and is
    // case-sensitive: "AM/PM" and " am/pm" both fail.
    EXPECT_TRUE(f.fromText(QStringLiteral("am/pm and more")));
    EXPECT_EQ(f.value(), TIME_FORMAT_AM_PM);
    EXPECT_TRUE(f.fromText(QStringLiteral("12/24")));
    EXPECT_EQ(f.value(), TIME_FORMAT_24H);
    EXPECT_FALSE(f.fromText(QStringLiteral("AM/PM")));
    EXPECT_FALSE(f.fromText(QStringLiteral(" am/pm")));
    EXPECT_EQ(f.value(), TIME_FORMAT_24H);
}

TEST(NxGlobalType, CaseInsensitiveFromZero)
{
    struct Case {
        const char* text;
        int value;
    };
    // Value 0 has an empty text in this table, so parsing "" succeeds and gives 0.
    const Case cases[] = {
        {"urms", 4},           {"URMS", 4},           {"Utc", 1},         {"tan phi", 45},  {"Q1hInductiveGenerated", 88},
        {"Hz0.5c", 95},        {"TransFirstSampleAx", 131}, {"transfirstsamplevx", 130}, {"TransFirstSampleUx", 132},
        {"|V|", 286},          {"VMSV2Max", 265},     {"", 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.text);
        // Begins at a value that no row expects, so a parse that changed nothing can't pass.
        NxGlobalType g(GT_Hz);
        ASSERT_TRUE(g.fromText(QString::fromLatin1(c.text)));
        EXPECT_EQ(int(g.value()), c.value);
    }
    NxGlobalType g(GT_Hz);
    EXPECT_FALSE(g.fromText(QStringLiteral("Urms ")));
    EXPECT_EQ(g.value(), GT_Hz);
    // Texts are not unique: 134 and 131 are both "TransFirstSampleAx", and parsing gives 131.
    // Value 134 therefore doesn't survive a trip through text.
    EXPECT_EQ(NxGlobalType(GlobalType(134)).toText(), QStringLiteral("TransFirstSampleAx"));
    EXPECT_EQ(NxGlobalType(GT_AbsA).toText(), QStringLiteral("|A|"));
    EXPECT_EQ(NxGlobalType(GT_AbsA).toEnhancedText(), QStringLiteral("|A|"));
    EXPECT_EQ(NxGlobalType::lastValue(), 286);
    EXPECT_TRUE(NxGlobalType(GlobalType(287)).toText().isNull());
    EXPECT_TRUE(NxGlobalType(GlobalType(287)).toEnhancedText().isNull());
}

TEST(NxAlarmMeasurement, FramingAndSymbolVariants)
{
    struct Case {
        int value;
        // Picks the variant of the power factor text: 29 is "|cos phi|", "|DPF|" or "|PF1|" for 1,
        // 2 or 3. The other rows have one text whatever the symbol.
        int symbol;
        const char* text;
    };
    const Case cases[] = {
        {0, 1, "Hz"},       {3, 1, "Arms"},     {4, 1, "|Udc|"},   {12, 2, "|Apk-|"}, {13, 1, "Ucf"},
        {22, 3, "|P|"},     {24, 1, "|Q1|"},    {25, 1, "N"},      {28, 1, "|PF|"},   {29, 1, "|cos phi|"},
        {29, 2, "|DPF|"},   {29, 3, "|PF1|"},   {30, 1, "|tan phi|"}, {31, 1, "Pst"}, {52, 1, "A-ih"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.text);
        const QVariant option = QVariant::fromValue(NxPowerFactorSymbol(PowerFactorSymbol(c.symbol)));
        const NxAlarmMeasurement m{AlarmMeasurement(c.value)};
        EXPECT_EQ(m.toText(option), QString::fromLatin1(c.text));
        EXPECT_EQ(m.toEnhancedText(option), QString::fromLatin1(c.text));
        // Starts from the end value, which is none of the expected results.
        NxAlarmMeasurement parsed(ALARM_MEAS_END);
        ASSERT_TRUE(parsed.fromText(QString::fromLatin1(c.text), option));
        EXPECT_EQ(int(parsed.value()), c.value);
    }
}

TEST(NxAlarmMeasurement, ParseRules)
{
    NxAlarmMeasurement m(ALARM_MEAS_HZ);
    // The bars belong to the text, so "Udc" without them is refused.
    EXPECT_FALSE(m.fromText(QStringLiteral("Udc")));
    EXPECT_EQ(m.value(), ALARM_MEAS_HZ);
    EXPECT_TRUE(m.fromText(QStringLiteral("|Udc|")));
    EXPECT_EQ(int(m.value()), 4);
    // An absent or invalid option is variant 1.
    EXPECT_FALSE(m.fromText(QStringLiteral("|DPF|")));
    EXPECT_EQ(NxAlarmMeasurement(ALARM_MEAS_DPF).toText(QVariant::fromValue(NxPowerFactorSymbol())),
              QStringLiteral("|cos phi|"));
    // A plain integer in the variant works as the symbol number too, while text that is no number
    // falls back to variant 1.
    EXPECT_EQ(NxAlarmMeasurement(ALARM_MEAS_DPF).toText(QVariant(2)), QStringLiteral("|DPF|"));
    EXPECT_EQ(NxAlarmMeasurement(ALARM_MEAS_DPF).toText(QVariant(QStringLiteral("x"))), QStringLiteral("|cos phi|"));
    // The end row has empty texts: any empty text parses as it.
    EXPECT_TRUE(m.fromText(QString()));
    EXPECT_EQ(m.value(), ALARM_MEAS_END);
    EXPECT_TRUE(NxAlarmMeasurement(ALARM_MEAS_END).toText(QVariant(3)).isNull());
    EXPECT_TRUE(NxAlarmMeasurement(AlarmMeasurement(54)).toText().isNull());
    // Unlike the display forms in the tables above, this wrapper's display text can be parsed,
    // through a method of its own.
    EXPECT_TRUE(m.fromEnhancedText(QStringLiteral("|PF|")));
    EXPECT_EQ(m.value(), ALARM_MEAS_PF);
}

TEST(NxEnumWrappers, MetatypesTravelInVariants)
{
    // Must run before the lookups by name: QMetaType::type() returns UnknownType for a name that
    // was never registered. The names include the namespace and must match exactly.
    registerEnumMetatypes();
    EXPECT_NE(QMetaType::type("NxConf::NxStopType"), int(QMetaType::UnknownType));
    EXPECT_NE(QMetaType::type("NxConf::NxPowerFactorSymbol"), int(QMetaType::UnknownType));
    const QVariant v = QVariant::fromValue(NxStopType(STOP_TYPE_ERROR));
    EXPECT_EQ(v.value<NxStopType>().value(), STOP_TYPE_ERROR);
}
