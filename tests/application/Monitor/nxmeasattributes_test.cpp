/*
 * Pins the lookup functions that describe a measured quantity: its alarm options, channels, units,
 * way of concatenation, graph group, value limits and labels. Most tests walk a table of quantity
 * numbers with the expected answers and run every lookup of one topic on each row. Numbers from
 * 196 up are fed in as well and must give the neutral answer, such as false, 0 or an empty string.
 * The last test checks the column titles of the alarm list.
 */
#include "Monitor/Tools/nxalarmlistcolumns.h"
#include "Monitor/Tools/nxmeasattributes.h"
#include "Monitor/Tools/nxzeltor3helperfunctions.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>

using namespace NxMonit;

namespace {

// The cast lets the tables name quantities by plain number and also lets tests pass numbers that
// are no quantity, such as 65535.
MeasurementType attrMeas(int n)
{
    return static_cast<MeasurementType>(n);
}

// Channel and quantity are what these tests vary, so the third constructor argument stays at 1.
// The channel is not checked here, which allows ChanEnd to be passed on purpose.
ChanMeas attrChanMeas(int channel, int quantity)
{
    return ChanMeas(static_cast<ChanIndexType>(channel), attrMeas(quantity), 1);
}

} // namespace

TEST(NxMeasAttributesTest, AlarmCapabilitiesAndDigits)
{
    struct Case {
        int quantity;
        bool alarmable, target3L, neutral, sum, mean, prefix;
        // Digits after the decimal point. They do not follow from alarmable: quantities 130 and
        // 195 cannot be alarmed and still have one digit.
        unsigned digits;
    } cases[] = {
        {1, true, false, false, false, false, false, 1},   {2, true, true, true, false, false, true, 0},
        {3, true, true, false, false, false, true, 0},     {11, true, true, true, false, false, false, 2},
        {15, true, true, false, false, false, false, 2},   {27, true, true, false, false, false, false, 1},
        {30, true, true, true, false, false, false, 1},    {36, true, true, false, true, false, true, 0},
        {41, true, true, false, true, false, true, 0},     {42, true, true, false, false, true, false, 3},
        {44, true, true, false, false, true, false, 2},    {77, true, true, false, false, false, true, 0},
        {14, false, false, false, false, false, false, 0}, {102, false, false, false, false, false, false, 0},
        {130, false, false, false, false, false, false, 1}, {195, false, false, false, false, false, false, 1},
        {196, false, false, false, false, false, false, 0}, {65535, false, false, false, false, false, false, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.quantity);
        EXPECT_EQ(GetMeasAlarmIsAvailable(attrMeas(c.quantity)), c.alarmable);
        EXPECT_EQ(GetMeasAlarmHasTarget3L(attrMeas(c.quantity)), c.target3L);
        EXPECT_EQ(GetMeasAlarmHasNeutral(attrMeas(c.quantity)), c.neutral);
        EXPECT_EQ(GetMeasAlarmHasSum(attrMeas(c.quantity)), c.sum);
        EXPECT_EQ(GetMeasAlarmHasMean(attrMeas(c.quantity)), c.mean);
        EXPECT_EQ(GetMeasAlarmHasPrefixCodes(attrMeas(c.quantity)), c.prefix);
        EXPECT_EQ(GetAlarmNumDigitsResolutionAfter0(attrMeas(c.quantity)), c.digits);
    }
    // The inverse resolution is ten to the power of the digits, so the 3 digits of quantity 42
    // give 1000. Without a quantity it is 1 and not 0, so a caller can still divide by it.
    EXPECT_EQ(GetAlarmInverseResolution(attrMeas(42)), 1000.0);
    EXPECT_EQ(GetAlarmInverseResolution(MeasNone), 1.0);
    // The alarm table's ten rows hold 53 quantities; nothing else can be alarmed.
    int alarmable = 0;
    // The table above only samples the quantities. Counting over all of 0 to 195 also catches one
    // that gains or loses its alarm by mistake.
    for (int q = 0; q < 196; ++q)
        alarmable += GetMeasAlarmIsAvailable(attrMeas(q)) ? 1 : 0;
    EXPECT_EQ(alarmable, 53);
}

TEST(NxMeasAttributesTest, ChannelsInUse)
{
    // The quantity, the real-time flag, then channels 0 to 3.
    struct Case {
        int quantity;
        bool realtime;
        bool inUse[4];
        // Equals the number of true flags in inUse. Quantity 29 has 3 channels without the
        // real-time flag and 4 with it, while quantity 1 has just one, and that is channel 3 and
        // not channel 0.
        unsigned count;
    } cases[] = {
        {1, false, {false, false, false, true}, 1}, {3, false, {true, true, true, false}, 3},
        {4, false, {true, true, true, true}, 4},    {29, false, {true, true, true, false}, 3},
        {29, true, {true, true, true, true}, 4},    {27, true, {true, true, true, true}, 4},
        {196, false, {false, false, false, false}, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.quantity << (c.realtime ? " real time" : ""));
        EXPECT_EQ(GetNumChanIndexTypes(attrMeas(c.quantity), c.realtime), c.count);
        for (int ch = 0; ch < 4; ++ch)
            EXPECT_EQ(IsChanInUse(attrChanMeas(ch, c.quantity), c.realtime), c.inUse[ch]) << ch;
        // ChanEnd is no channel, so it must be refused even for quantities that use all four.
        EXPECT_FALSE(IsChanInUse(attrChanMeas(ChanEnd, c.quantity), c.realtime));
    }
    // Quantity 29 has a neutral only in real time, whereas 120 has one without the flag.
    EXPECT_TRUE(GetHasNeutral(attrMeas(29), true));
    EXPECT_FALSE(GetHasNeutral(attrMeas(29), false));
    EXPECT_TRUE(GetHasNeutral(attrMeas(120), false));
    EXPECT_FALSE(GetHasNeutral(MeasNone, false));
}

TEST(NxMeasAttributesTest, ConcatenationUnitsAndHalfCycles)
{
    struct Case {
        int quantity;
        ConcatenationType method;
        // Number of the unit's text; 0 means that the quantity has no unit.
        quint32 unit;
        bool halfCycle;
    } cases[] = {
        {1, ConcatMean, 1406, false},  {2, ConcatRms, 1401, true},     {4, ConcatRms, 1400, true},
        {5, ConcatMax, 1401, false},   {8, ConcatMin, 1401, false},    {15, ConcatCubic, 0, false},
        {48, ConcatRms, 1401, true},   {49, ConcatRms, 1400, false},   {120, ConcatMean, 1402, false},
        {134, ConcatMax, 1401, false}, {142, ConcatMin, 1400, false},  {176, ConcatMean, 887, false},
        {192, ConcatMean, 0, false},   {194, ConcatRms, 1407, false},  {195, ConcatMean, 1412, false},
        {196, ConcatMean, 0, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.quantity);
        EXPECT_EQ(GetConcatenationMethod(attrMeas(c.quantity)), c.method);
        EXPECT_EQ(GetBaseUnitsID(attrMeas(c.quantity)), c.unit);
        EXPECT_EQ(GetHasHalfCycleMinMax(attrMeas(c.quantity)), c.halfCycle);
    }
    // Quantity 180 is counted in money, so its unit is the currency handed in. Quantity 4 ignores
    // the currency and comes out empty although its unit number is 1400, so a number other than 0
    // does not promise a text.
    EXPECT_EQ(GetBaseUnits(attrMeas(180), QStringLiteral("EUR")), QLatin1String("EUR"));
    EXPECT_TRUE(GetBaseUnits(attrMeas(4), QStringLiteral("EUR")).isEmpty());
}

TEST(NxMeasAttributesTest, GraphGroupsAndTrendFieldGroups)
{
    // Group 3 holds one quantity followed by the marker MeasNone. The slot behind the marker reads
    // as 0, which is a real quantity, so a reader of a group has to stop at the first marker.
    EXPECT_EQ(GetMeasureInGraphGroup(3, 0), attrMeas(1));
    EXPECT_EQ(GetMeasureInGraphGroup(3, 1), MeasNone);
    EXPECT_EQ(GetMeasureInGraphGroup(3, 2), attrMeas(0));
    // A group or an index outside the table answers MeasNone too, the same as the end of a group.
    EXPECT_EQ(GetMeasureInGraphGroup(31, 0), MeasNone);
    EXPECT_EQ(GetMeasureInGraphGroup(0, 24), MeasNone);
    // Group 14 is filled up to its last slot and has no marker, so a loop over a group also needs
    // the limit GRAPH_GROUP_SIZE.
    EXPECT_EQ(GetMeasureInGraphGroup(14, 23), attrMeas(125));
    EXPECT_EQ(GetMeasureInGraphGroup(18, 0), MeasNone);
    EXPECT_EQ(GetMeasureInGraphGroup(29, 19), attrMeas(175));
    EXPECT_EQ(GetMeasureInGraphGroup(29, 20), MeasNone);
    // Every group but 14 ends with its marker; the entries are quantities.
    for (unsigned g = 0; g < GRAPH_GROUP_COUNT; ++g) {
        bool ended = false;
        for (unsigned i = 0; i < GRAPH_GROUP_SIZE && !ended; ++i) {
            const MeasurementType q = GetMeasureInGraphGroup(g, i);
            ended = q == MeasNone;
            EXPECT_LE(q, MeasNone);
        }
        EXPECT_EQ(ended, g != 14) << g;
    }
    struct Field {
        int quantity;
        // 0 stands for no group, which is also the answer for an unknown quantity.
        unsigned group;
    } fields[] = {{0, 6}, {1, 4}, {4, 3}, {21, 5}, {44, 8}, {63, 8}, {46, 1}, {50, 2},
                  {80, 9}, {99, 7}, {101, 0}, {102, 0}, {196, 0}};
    for (Field const& f : fields)
        EXPECT_EQ(GetMeasTypeByMeas(attrMeas(f.quantity)), f.group) << f.quantity;
}

TEST(NxMeasAttributesTest, RangesAndHarmonicKinds)
{
    // The limits belong to the quantity: 361 is out of range for quantity 129, while 1e9 is
    // accepted for quantity 4.
    EXPECT_TRUE(IsNARange(-150, attrMeas(112)));
    EXPECT_FALSE(IsNARange(150, attrMeas(118)));
    EXPECT_FALSE(IsNARange(100, attrMeas(111)));
    EXPECT_TRUE(IsNARange(361, attrMeas(129)));
    EXPECT_FALSE(IsNARange(1e9, attrMeas(4)));
    // The bound lies above the largest float, which still passes once widened to double.
    EXPECT_TRUE(IsOverRange(std::numeric_limits<double>::max()));
    EXPECT_FALSE(IsOverRange(double(std::numeric_limits<float>::max())));
    // Both flags start as the opposite of what the first call must give, so a function that left
    // one of them unwritten would fail.
    bool harmonic = false;
    bool inter = true;
    GetIsHarmonicOrInterHarmonic(TrendHarmonicAngleMin, harmonic, inter);
    EXPECT_TRUE(harmonic);
    EXPECT_FALSE(inter);
    GetIsHarmonicOrInterHarmonic(TrendInterharmonic, harmonic, inter);
    EXPECT_FALSE(harmonic);
    EXPECT_TRUE(inter);
    // A type that is neither kind must clear the flag that the call before left set.
    GetIsHarmonicOrInterHarmonic(static_cast<TrendHarmonicType>(6), harmonic, inter);
    EXPECT_FALSE(harmonic || inter);
}

TEST(NxMeasAttributesTest, LabelsResolveOnlyWhereTheyHaveText)
{
    EXPECT_EQ(GetBaseLabelOfMeasString(attrMeas(2)), QLatin1String("Arms"));
    EXPECT_EQ(GetBaseLabelOfMeasString(attrMeas(130)), QLatin1String("Athdf"));
    // Quantity 21 does have a channel label, 1843 below, but no text behind it, so the string is
    // empty.
    EXPECT_TRUE(GetBaseLabelOfMeasString(attrMeas(21)).isEmpty());
    EXPECT_EQ(GetBaseLabelOfMeas(MeasNone), 0u);
    EXPECT_EQ(GetBaseLabelOfChanMeas(attrChanMeas(3, 2)), 1813u);
    EXPECT_EQ(GetBaseLabelOfChanMeas(attrChanMeas(1, 3)), 1802u);
    // Quantity 3 uses channels 0 to 2 only, so channel 3 has no label and gives 0.
    EXPECT_EQ(GetBaseLabelOfChanMeas(attrChanMeas(3, 3)), 0u);
    // One-channel quantities read column 0 whatever the channel.
    EXPECT_EQ(GetBaseLabelOfChanMeas(attrChanMeas(3, 21)), 1843u);
    EXPECT_EQ(GetBaseLabelOfChanMeas(attrChanMeas(ChanEnd, 2)), 0u);
    EXPECT_EQ(GetBaseLabelOfChanMeas(attrChanMeas(0, 196)), 0u);
    // The V, U, I and power labels of 147, 148, 149 and 36 carry no text yet.
    for (int kind = VuipV; kind <= VuipNone; ++kind)
        EXPECT_TRUE(ChanVUI(ChanPhase1, static_cast<VUIPType>(kind)).GetString().isEmpty()) << kind;
}

TEST(NxMeasAttributesTest, UnknownQuantitiesAnswerAsNoQuantity)
{
    // Run under ASan: no accessor reads outside its table.
    for (int q : {196, 197, 255, 1000, 65535}) {
        SCOPED_TRACE(q);
        const MeasurementType x = attrMeas(q);
        EXPECT_FALSE(GetMeasAlarmIsAvailable(x) || GetMeasAlarmHasTarget3L(x) || GetMeasAlarmHasNeutral(x) ||
                     GetMeasAlarmHasSum(x) || GetMeasAlarmHasMean(x) || GetMeasAlarmHasPrefixCodes(x));
        EXPECT_EQ(GetAlarmNumDigitsResolutionAfter0(x), 0u);
        EXPECT_EQ(GetAlarmInverseResolution(x), 1.0);
        EXPECT_EQ(GetNumChanIndexTypes(x, true), 0u);
        EXPECT_FALSE(GetHasNeutral(x, false));
        // ConcatMean is also the answer for real quantities such as 1, so this result alone does
        // not tell that a quantity is unknown.
        EXPECT_EQ(GetConcatenationMethod(x), ConcatMean);
        EXPECT_FALSE(GetHasHalfCycleMinMax(x));
        EXPECT_EQ(GetBaseUnitsID(x), 0u);
        EXPECT_TRUE(GetBaseUnits(x, QStringLiteral("EUR")).isEmpty());
        // The loop includes ChanEnd, so its last pass has both a bad channel and a bad quantity.
        for (int ch = 0; ch <= ChanEnd; ++ch)
            EXPECT_FALSE(IsChanInUse(attrChanMeas(ch, q), false));
        EXPECT_EQ(GetBaseLabelOfMeas(x), 0u);
        EXPECT_EQ(GetBaseLabelOfChanMeas(attrChanMeas(0, q)), 0u);
        EXPECT_TRUE(GetBaseLabelOfMeasString(x).isEmpty());
        EXPECT_EQ(GetMeasTypeByMeas(x), 0u);
        EXPECT_FALSE(IsNARange(1e9, x));
    }
}

TEST(NxMeasAttributesTest, AlarmListColumnsHaveTitles)
{
    QStringList columns;
    columns << QStringLiteral("kept");
    GetAlarmListCols(columns);
    // The titles are appended and what the list held before stays in front, hence the extra 1.
    ASSERT_EQ(columns.size(), 1 + ALARM_LIST_COLUMN_COUNT);
    EXPECT_EQ(columns.first(), QLatin1String("kept"));
    // A set drops duplicates, so an equal count below means that no two titles are the same.
    const std::set<QString> distinct(columns.begin() + 1, columns.end());
    EXPECT_EQ(distinct.size(), std::size_t(ALARM_LIST_COLUMN_COUNT));
    for (QString const& title : distinct) {
        EXPECT_FALSE(title.isEmpty());
        EXPECT_FALSE(title.contains(QLatin1String("TODO"))) << title.toStdString();
    }
    // Index 0 is the entry put in beforehand, so index 1 is the first column and index 8 the
    // eighth.
    EXPECT_EQ(columns.at(1), QLatin1String("Date"));
    EXPECT_EQ(columns.at(8), QLatin1String("End"));
}
