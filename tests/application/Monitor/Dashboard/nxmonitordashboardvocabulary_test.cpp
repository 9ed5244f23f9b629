/*
 * Checks how numbered text ids and packed values become the lines a division shows. A
 * NxMonitorDashboardValue holds a title id, a value, an option for the title and a text id for the
 * value, and travels inside a QVariant. fillMapWithTranslation unpacks a list of them, looks the
 * ids up through textIdToText and fills in the placeholders, giving pairs of title and value. A
 * recording translator shows which piece of each text goes through translation and under which
 * context. The type registrations that the QVariant transport and lookups by name rely on are
 * checked as well.
 */
#include "Monitor/Dashboard/nxmonitordashboardvalue.h"
#include "Monitor/Dashboard/nxmonitordivision.h"
#include "Monitor/Dashboard/nxmonitordivisiontype.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMetaEnum>
#include <QMetaType>
#include <QTranslator>

#include <map>
#include <string>

using namespace NxMonit;

namespace NxMonitDashboardVocabularyTestCases {

// Answers every lookup with its context and source, and notes the context of each source.
class VocabularyRecordingTranslator : public QTranslator {
public:
    // The answer wraps the source in visible marks, so a test can see where the translated piece
    // ends and where fixed pieces such as indents or "%1" begin. The notes are mutable because Qt
    // declares this method const.
    QString translate(char const* context, char const* source, char const* = nullptr, int = -1) const override
    {
        contexts[source] = context;
        return QStringLiteral("<%1:%2>").arg(QLatin1String(context), QString::fromUtf8(source));
    }
    // A QTranslator with no loaded file reports itself as empty, and installTranslator returns
    // false for an empty one, which would stop the test at its first assertion.
    bool isEmpty() const override { return false; }

    mutable std::map<std::string, std::string> contexts;
};

TEST(NxMonitorDashboardVocabularyTest, TextsWithTheirFixedPieces)
{
    struct Case {
        int id;
        char const* text;
    };
    // Leading spaces and "%1" belong to the text, since the indent and the placeholder are used
    // when the line is built. Valid ids run from 1 to 55; 0, 56 and -1 lie just outside or below
    // and give an empty text.
    Case const cases[] = {
        {1, "    Aggregation period"},
        {2, "  Limits for %1 % of time"},
        {3, "Channel%1"},
        {4, "Durations (ms)"},
        {8, "    High (>) limit"},
        {14, "    Low (<) limit"},
        {17, "Max. residual Plt"},
        {18, "Max. residual Pst"},
        {21, "Max. \u0394Umax"},
        {23, "Max. \u0394Uss"},
        {32, "F"},
        {33, "Nominal value"},
        {34, "Nominal value U"},
        {35, "Nominal value V"},
        {37, "occurence"},
        {38, "occurences"},
        {39, "    Occurences within limit %1"},
        {45, "Threshold (%)"},
        {46, "Thresholds (%)"},
        {48, "Single-phase 2-wire"},
        {55, "3-phase 5-wire"},
        {0, ""},
        {56, ""},
        {-1, ""},
    };
    for (Case const& c : cases)
        EXPECT_EQ(NxMonitorDivision::textIdToText(c.id), QString::fromUtf8(c.text)) << c.id;
    // The Greek capital delta, not the increment sign of the table headers.
    EXPECT_TRUE(NxMonitorDivision::textIdToText(21).contains(QChar(0x0394)));
    EXPECT_FALSE(NxMonitorDivision::textIdToText(23).contains(QChar(0x2206)));
    // The table above is a selection; this loop makes sure that no id in the range is left without
    // a text.
    for (int id = 1; id <= 55; ++id)
        EXPECT_FALSE(NxMonitorDivision::textIdToText(id).isEmpty()) << id;
}

TEST(NxMonitorDashboardVocabularyTest, OnlyTheFrequencyLetterIsAMeasurementText)
{
    VocabularyRecordingTranslator translator;
    ASSERT_TRUE(QCoreApplication::installTranslator(&translator));
    translator.contexts.clear(); // Qt's own lookups on installation
    // The indent stays outside the marks, so translators see the bare words. The same goes for
    // "%1" in the next check and " (%)" in the last.
    EXPECT_EQ(NxMonitorDivision::textIdToText(1), QStringLiteral("    <QObject:Aggregation period>"));
    EXPECT_EQ(NxMonitorDivision::textIdToText(3), QStringLiteral("<QObject:Channel>%1"));
    EXPECT_EQ(NxMonitorDivision::textIdToText(32), QStringLiteral("<NxMeasurement:F>"));
    EXPECT_EQ(NxMonitorDivision::textIdToText(45), QStringLiteral("<QObject:Threshold> (%)"));
    for (int id = 1; id <= 55; ++id)
        NxMonitorDivision::textIdToText(id);
    // Copied before the translator is removed, so lookups that happen during or after the removal
    // cannot change what is checked.
    std::map<std::string, std::string> const seen = translator.contexts;
    QCoreApplication::removeTranslator(&translator);
    EXPECT_EQ(seen.size(), 53u); // 55 ids, "Nominal value" three times
    for (auto const& [source, context] : seen)
        EXPECT_EQ(context, source == "F" ? "NxMeasurement" : "QObject") << source;
    EXPECT_EQ(seen.count("F"), 1u);
}

TEST(NxMonitorDashboardVocabularyTest, DashboardValueTakesTheValueBeforeTheTitleOption)
{
    // The arguments are title id, value, title option and value text id. Four different numbers
    // are used so that two swapped members would show.
    NxMonitorDashboardValue const v(3, 5, 2, 38);
    EXPECT_EQ(v.title(), 3);
    EXPECT_EQ(v.value(), QVariant(5));
    EXPECT_EQ(v.titleOption(), QVariant(2));
    EXPECT_EQ(v.valueOption(), 38);
    NxMonitorDashboardValue const none;
    EXPECT_EQ(none.title(), 0);
    EXPECT_FALSE(none.value().isValid());
    EXPECT_FALSE(none.titleOption().isValid());
    EXPECT_EQ(none.valueOption(), 0);
    // The round trip through QVariant is how these values reach a division's highlights and
    // settings.
    QVariant const carried = v.toVariant();
    NxMonitorDashboardValue const back = carried.value<NxMonitorDashboardValue>();
    EXPECT_EQ(back.value(), QVariant(5));
    EXPECT_EQ(back.valueOption(), 38);
}

TEST(NxMonitorDashboardVocabularyTest, MetaTypesUnderTheirQualifiedNames)
{
    // QMetaType::type returns 0 for a name that is not registered, so the comparisons below fail
    // if a type is missing or is registered without its namespace.
    registerMonitorDivisionMetaTypes();
    NxMonitorDashboardValue const registers;
    (void)registers;
    EXPECT_EQ(QMetaType::type("NxMonit::NxMonitorDivisionType"), qMetaTypeId<NxMonitorDivisionType>());
    EXPECT_EQ(QMetaType::type("NxMonit::NxMonitorDivisionStatus::Status"),
              qMetaTypeId<NxMonitorDivisionStatus::Status>());
    EXPECT_EQ(QMetaType::type("NxMonit::NxMonitorDashboardValue"), qMetaTypeId<NxMonitorDashboardValue>());
    QMetaEnum const status = QMetaEnum::fromType<NxMonitorDivisionStatus::Status>();
    EXPECT_STREQ(status.valueToKey(0), "UNKNOWN");
    EXPECT_STREQ(status.valueToKey(1), "WORKING");
    EXPECT_STREQ(status.valueToKey(2), "CLEAN");
    EXPECT_STREQ(status.valueToKey(3), "ISSUES");
    // The divisions are numbered 0 to 10 and DIV_NONE follows at 11, so it equals their number and
    // is no valid index.
    EXPECT_EQ(int(DIV_HARMONICS_CURRENT), 10);
    EXPECT_EQ(int(DIV_NONE), 11);
}

TEST(NxMonitorDashboardVocabularyTest, LinesBecomeTranslatedPairs)
{
    QVariantList const thresholds{QStringLiteral("90"), QStringLiteral("70")};
    // In the first line, id 3 is "Channel%1" and the option 2 makes it "Channel2"; the value 5 and
    // text 38 make "5 occurences". The second has an invalid option, so the placeholder disappears
    // and "Channel" remains. The third has a list as its value and passes it on unchanged. The
    // fourth is a plain number and no dashboard value.
    QList<QVariant> const list{
        NxMonitorDashboardValue(3, 5, 2, 38).toVariant(),
        NxMonitorDashboardValue(3, QStringLiteral("1"), QVariant(), 37).toVariant(),
        NxMonitorDashboardValue(46, thresholds).toVariant(),
        QVariant(42),
        NxMonitorDashboardValue(39, QStringLiteral("99.8 %"), QStringLiteral("(95.0 %)")).toVariant(),
    };
    // Starts with an old entry to show that the call replaces the contents and does not append to
    // them.
    NxMonitorDivisionFields out{{QStringLiteral("stale"), 1}};
    NxMonitorDivision::fillMapWithTranslation(list, out);
    ASSERT_EQ(out.size(), 5);
    EXPECT_EQ(out[0].first, QStringLiteral("Channel2"));
    EXPECT_EQ(out[0].second, QVariant(QStringLiteral("5 occurences")));
    EXPECT_EQ(out[1].first, QStringLiteral("Channel"));
    EXPECT_EQ(out[1].second, QVariant(QStringLiteral("1 occurence")));
    EXPECT_EQ(out[2].first, QStringLiteral("Thresholds (%)"));
    EXPECT_EQ(out[2].second.userType(), QMetaType::QVariantList);
    EXPECT_EQ(out[2].second.toList(), thresholds);
    // An entry of the wrong type still takes its place as an empty pair, so the lines after it
    // keep their positions.
    EXPECT_EQ(out[3].first, QString());
    EXPECT_FALSE(out[3].second.isValid());
    EXPECT_EQ(out[4].first, QStringLiteral("    Occurences within limit (95.0 %)"));
    EXPECT_EQ(out[4].second, QVariant(QStringLiteral("99.8 %")));
    NxMonitorDivision::fillMapWithTranslation({}, out);
    EXPECT_TRUE(out.isEmpty());
}

} // namespace NxMonitDashboardVocabularyTestCases
