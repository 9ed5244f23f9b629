/*
 * Answers questions about numbered quantities, channels and wiring schemes for the monitor, and
 * turns enum values, units and times into texts, factors and file values. Most answers come from
 * fixed tables and number ranges, so the numeric order of the enums is part of the logic. A static
 * table leads from a quantity to its channel group, whose scheme strings then decide whether a
 * channel exists. MinMaxAvgType is the stateful part: start it with an InitToCompareStart call,
 * feed it values, then close it with the matching EndCompare call. The file readers seek and read
 * a fixed number of bytes, and write their result only on success.
 */
#include "Monitor/Tools/nxzeltor3helperfunctions.h"

#include "Common/nxtimestamp.h"
#include "Monitor/Tools/nxalarmlistcolumns.h"
#include "Monitor/Tools/nxmeasattributes.h"

#include <QCoreApplication>

#include <array>
#include <cmath>
#include <initializer_list>
#include <limits>

namespace NxMonit {

namespace {

// Quantity numbers run from 0 to 195. Both per-quantity arrays have this size and are indexed
// without a bounds check, so a range that names a higher number would write past their end.
constexpr int tc_c_measCount = 196;
// Start value of the minimum and, negated, of the maximum. The end-of-compare methods read a dMin
// still equal to it as "no value was seen".
constexpr double tc_c_largestFloat = 3.4028234663852886e38;

// Both ends are inclusive: {4, 4} is the single quantity 4.
struct Range {
    int first;
    int last;
};

// An empty list matches nothing, and the order of the ranges has no effect on the result.
bool inRanges(MeasurementType m, std::initializer_list<Range> ranges)
{
    for (Range const& r : ranges)
        if (m >= r.first && m <= r.last)
            return true;
    return false;
}

// Has to be tested before schemeBit, which uses the scheme number as a string index.
bool inScheme(SetupConnections s)
{
    return s >= SetupSinglePhase2Wires && s <= SetupThreePhase5Wires;
}

// Which schemes carry a channel of a quantity group: schemes 1 to 8 from left to right.
struct ChannelGroup {
    int group;
    // Indexed by channel 0 to 3, then by scheme minus 1. A quantity of group 1 on channel 1 reads
    // "00011111", so scheme 4 carries it and scheme 3 does not.
    const char* channel[4];
    // Has a '1' wherever at least one of the four channel strings has one. When a channel string
    // changes, this one must be brought into line, or IsChanInUse and
    // GetIsMeasIncludedWithConnectionSetup will disagree.
    const char* included;
    // An initializer_list only refers to its elements. That works here because the table holding
    // these lists is static, so the elements live as long as the table.
    std::initializer_list<Range> quantities;
};

// Group 24 (time stamp, frequency and the like) lives on channel 3 in every scheme.
constexpr int tc_c_groupChannel3Only = 24;

// A quantity must appear in one group only: the lookup below is filled in table order, so a later
// group would silently replace an earlier one.
const ChannelGroup tc_c_channelGroups[] = {
    {0, {"11011011", "00011011", "00000011", "01001001"}, "11011011",
     {{4, 4}, {7, 7}, {10, 10}, {13, 13}, {26, 26}, {32, 32}, {35, 35}, {47, 47}, {50, 50}, {58, 58}, {76, 80},
      {107, 107}, {110, 110}, {113, 113}, {116, 116}, {136, 136}, {139, 139}, {142, 142}, {145, 146}, {149, 149},
      {152, 152}, {193, 193}}},
    {1, {"11111111", "00011111", "00000111", "01001001"}, "11111111",
     {{2, 2}, {5, 5}, {8, 8}, {11, 11}, {24, 24}, {33, 33}, {100, 100}, {134, 134}, {137, 137}, {140, 140},
      {143, 143}, {148, 148}, {151, 151}, {154, 154}}},
    {3, {"11111111", "00000111", "00000111", "00000000"}, "11111111", {{14, 16}}},
    {4, {"00111111", "00000111", "00000111", "00000000"}, "00111111",
     {{3, 3}, {6, 6}, {9, 9}, {12, 12}, {25, 25}, {28, 28}, {31, 31}, {34, 34}, {46, 46}, {49, 49}, {74, 75},
      {99, 99}, {106, 106}, {109, 109}, {112, 112}, {115, 115}, {118, 118}, {121, 121}, {124, 124}, {127, 127},
      {130, 130}, {132, 132}, {135, 135}, {138, 138}, {141, 141}, {144, 144}, {147, 147}, {150, 150}, {153, 153}}},
    {9, {"11111011", "00011011", "00000011", "11111111"}, "11111111",
     {{36, 36}, {42, 44}, {60, 60}, {81, 84}, {97, 98}, {129, 129}, {155, 157}, {166, 168}, {175, 177}}},
    {10, {"11111011", "00011011", "00000011", "11111111"}, "11111111",
     {{41, 41}, {63, 65}, {72, 72}, {85, 88}, {93, 96}, {163, 165}, {183, 185}}},
    {11, {"11111011", "00011011", "00000011", "11111111"}, "11111111",
     {{38, 38}, {89, 92}, {158, 162}, {172, 174}, {178, 182}, {189, 191}}},
    {12, {"11111011", "00011011", "00000011", "11111111"}, "11111111",
     {{39, 40}, {68, 70}, {169, 171}, {186, 188}}},
    {13, {"11111011", "00011011", "00000011", "11111111"}, "11111111", {{37, 37}, {59, 59}}},
    {15, {"00000000", "00000000", "00000000", "00000111"}, "00000111",
     {{21, 21}, {23, 23}, {51, 56}, {102, 103}}},
    {16, {"00000000", "00000000", "00000000", "00000111"}, "00000111", {{20, 20}, {22, 22}, {104, 104}}},
    {18, {"11011011", "00011011", "00000011", "00000000"}, "11011011",
     {{29, 29}, {119, 119}, {122, 122}, {125, 125}, {128, 128}, {131, 131}, {133, 133}}},
    {20, {"11111111", "00011111", "00000111", "00000000"}, "11111111",
     {{17, 19}, {27, 27}, {117, 117}, {120, 120}, {123, 123}, {126, 126}, {195, 195}}},
    {22, {"11111111", "00011111", "00000111", "01001001"}, "11111111",
     {{30, 30}, {45, 45}, {48, 48}, {57, 57}, {105, 105}, {108, 108}, {111, 111}, {114, 114}, {194, 194}}},
    {23, {"00000000", "00000000", "00000000", "11111111"}, "11111111",
     {{61, 62}, {66, 67}, {71, 71}, {73, 73}}},
    {tc_c_groupChannel3Only, {nullptr, nullptr, nullptr, nullptr}, nullptr,
     {{0, 1}, {101, 101}, {192, 192}}},
};

// The group entry of each quantity (nullptr for none).
const ChannelGroup* channelGroupOf(MeasurementType m)
{
    // Built once, on the first call. It stores pointers into the static group table, which stay
    // valid for the whole run.
    static const std::array<const ChannelGroup*, tc_c_measCount> tc_c_byMeas = [] {
        std::array<const ChannelGroup*, tc_c_measCount> table{};
        // The reference matters: a copy of the group would leave the stored pointers dangling once
        // the loop step ends.
        for (ChannelGroup const& g : tc_c_channelGroups)
            for (Range const& r : g.quantities)
                for (int q = r.first; q <= r.last; ++q)
                    table[std::size_t(q)] = &g;
        return table;
    }();
    return m < tc_c_measCount ? tc_c_byMeas[m] : nullptr;
}

// Scheme 1 is the first character. The caller must have checked the scheme with inScheme and must
// not pass the null strings of the channel-3-only group.
bool schemeBit(const char* bits, SetupConnections s)
{
    return bits[s - 1] == '1';
}

// The voltage and power kinds; every other quantity from 2 to 195 is a current.
const std::array<VUIPType, tc_c_measCount>& vuipTable()
{
    static const std::array<VUIPType, tc_c_measCount> tc_c_table = [] {
        std::array<VUIPType, tc_c_measCount> table{};
        // Current is the default, so a quantity left out of the three lists below is reported as a
        // current, not as unknown.
        table.fill(VuipI);
        const std::initializer_list<Range> v = {
            {4, 4},     {7, 7},     {10, 10},   {13, 16},   {26, 26},   {29, 29},   {32, 32},   {35, 35},
            {47, 47},   {50, 50},   {56, 56},   {58, 58},   {76, 77},   {103, 103}, {107, 107}, {110, 110},
            {113, 113}, {116, 116}, {119, 119}, {122, 122}, {125, 125}, {128, 128}, {132, 132}, {134, 134},
            {137, 137}, {140, 140}, {143, 143}, {146, 147}, {150, 150}, {153, 153}};
        const std::initializer_list<Range> u = {
            {3, 3},     {6, 6},     {9, 9},     {12, 12},   {25, 25},   {28, 28},   {31, 31},   {34, 34},
            {46, 46},   {49, 49},   {74, 75},   {102, 102}, {106, 106}, {109, 109}, {112, 112}, {115, 115},
            {118, 118}, {121, 121}, {124, 124}, {127, 127}, {131, 131}, {133, 133}, {136, 136}, {139, 139},
            {142, 142}, {145, 145}, {148, 148}, {151, 151}, {154, 154}};
        const std::initializer_list<Range> p = {{17, 19}, {36, 44}, {59, 73}, {78, 101}, {129, 129}, {156, 194}};
        // The lists do not overlap, so the order of the kinds is irrelevant now; with an overlap
        // the last one, VuipP, would win.
        for (auto const& [kind, ranges] : {std::make_pair(VuipV, v), std::make_pair(VuipU, u), std::make_pair(VuipP, p)})
            for (Range const& r : ranges)
                for (int q = r.first; q <= r.last; ++q)
                    table[std::size_t(q)] = kind;
        return table;
    }();
    return tc_c_table;
}

MeasurementType meas(int n)
{
    return static_cast<MeasurementType>(n);
}

} // namespace

// An unlisted type gives a null string, so a caller that builds a file name from the prefix has to
// check for it.
QString GetFile2LetterPrefixOfType(DataType type)
{
    switch (type) {
    case DataTypeAlarm: return QStringLiteral("ac");
    case DataTypeTrend: return QStringLiteral("tr");
    case DataTypeTransient: return QStringLiteral("ts");
    case DataTypeInrush: return QStringLiteral("is");
    case DataTypeMonitoring: return QStringLiteral("ms");
    default: return QString();
    }
}

bool GetHasVNeutral(SetupConnections s)
{
    switch (s) {
    case SetupSinglePhase2Wires:
    case SetupSinglePhase3Wires:
    case SetupSplitPhase3Wires:
    case SetupSplitPhase4Wires:
    case SetupThreePhase4Wires:
    case SetupThreePhase5Wires:
        return true;
    default:
        return false;
    }
}

bool GetHasVNeutralFromConnections(SetupConnections s)
{
    return GetHasVNeutral(s);
}

unsigned GetNumVPhasesIncludingNeutral(SetupConnections s)
{
    switch (s) {
    case SetupSinglePhase2Wires:
    case SetupSplitPhase2Wires:
        return 1;
    case SetupSplitPhase3Wires:
        return 2;
    case SetupThreePhase3Wires:
    case SetupThreePhase4Wires:
        return 3;
    default:
        return 4;
    }
}

// Values outside the enum also reach the default and count as three phases.
unsigned GetNumPhasesNotCountingAOrVNeutral(SetupConnections s)
{
    switch (s) {
    case SetupSinglePhase2Wires:
    case SetupSinglePhase3Wires:
    case SetupSplitPhase2Wires:
        return 1;
    case SetupSplitPhase3Wires:
    case SetupSplitPhase4Wires:
        return 2;
    default:
        return 3;
    }
}

unsigned GetNumAPhasesIncludingNeutral(SetupConnections s)
{
    return GetNumVPhasesIncludingNeutral(s);
}

// Relies on the enum order: a scheme inserted between the two limits would count as having two or
// more phases.
bool GetIs2OrMorePhases(SetupConnections s)
{
    return s >= SetupSplitPhase3Wires && s <= SetupThreePhase5Wires;
}

bool GetIs3OrMorePhases(SetupConnections s)
{
    return s >= SetupThreePhase3Wires && s <= SetupThreePhase5Wires;
}

// Gives the marker value that stands in a data field for a missing sample. SaAvailable has no
// marker and gives 0.0, which reads back as an ordinary value. Both above-range states share one
// marker, so the alternative one comes back from GetSaAvailableFromDouble as SaAboveRange.
double GetNotAvailableDouble(SampleAvailability availability)
{
    switch (availability) {
    case SaAvailable: return 0.0;
    case SaBelowRange: return F_UNDER_RANGE_VALUE;
    case SaAboveRange:
    case SaAboveRangeAlt: return F_OVER_RANGE_VALUE;
    case SaInvalid: return F_INVALID;
    default: return F_NA_VALUE;
    }
}

// The markers are recognised by exact equality, so this has to be asked before the value is scaled
// or rounded. A value that equals none of them counts as available.
SampleAvailability GetSaAvailableFromDouble(double x)
{
    if (x == F_NA_VALUE)
        return SaNotAvailable;
    if (x == F_OVER_RANGE_VALUE)
        return SaAboveRange;
    if (x == F_UNDER_RANGE_VALUE)
        return SaBelowRange;
    if (x == F_INVALID)
        return SaInvalid;
    return SaAvailable;
}

bool IsMeasFrequency(MeasurementType m) { return m == 1; }
// The predicates in this block are plain tests on quantity numbers. Several are unions of their
// neighbours, for example 105 to 110 is 105 to 107 plus 108 to 110, so a renumbering has to be
// carried through all of them and through the tables above.
bool IsMeasRMS_AndNotHarmonic(MeasurementType m) { return inRanges(m, {{2, 4}, {141, 146}}); }
bool IsMeasFlicker(MeasurementType m) { return inRanges(m, {{14, 16}}); }
bool IsMeasUnbalance(MeasurementType m) { return inRanges(m, {{20, 23}, {73, 73}, {102, 104}}); }
bool IsMeasUnbIEEE(MeasurementType m) { return inRanges(m, {{102, 104}}); }
bool IsMeasTHD(MeasurementType m) { return inRanges(m, {{27, 32}, {57, 58}, {130, 134}}); }
// These six are the base quantities to which GetTrendBaseHarmonic leads the percentage and angle
// quantities back.
bool IsStoredHarmonicType(MeasurementType m) { return inRanges(m, {{45, 50}}); }
bool IsMeasHarmonicOrInterRMS(MeasurementType m) { return inRanges(m, {{45, 50}}); }
bool IsMeasHarmonicRMS(MeasurementType m) { return inRanges(m, {{45, 47}}); }
bool IsMeasInterharmonicRMS(MeasurementType m) { return inRanges(m, {{48, 50}}); }
bool IsMeasHarmonicOrInterPercentF(MeasurementType m) { return inRanges(m, {{105, 110}}); }
bool IsMeasHarmonicPercentF(MeasurementType m) { return inRanges(m, {{105, 107}}); }
bool IsMeasInterharmonicPercentF(MeasurementType m) { return inRanges(m, {{108, 110}}); }
bool IsMeasHarmonicOrInterPercentR(MeasurementType m) { return inRanges(m, {{111, 116}}); }
bool IsMeasHarmonicPercentR(MeasurementType m) { return inRanges(m, {{111, 113}}); }
bool IsMeasInterharmonicPercentR(MeasurementType m) { return inRanges(m, {{114, 116}}); }
bool IsMeasHarmonicPercentIL(MeasurementType m) { return m == 195; }
bool IsMeasInterharmonic(MeasurementType m) { return inRanges(m, {{48, 50}, {108, 110}, {114, 116}}); }
bool IsMeasHarmonicAngle(MeasurementType m) { return inRanges(m, {{117, 125}}); }
bool IsMeasHarmonicAngleMin(MeasurementType m) { return inRanges(m, {{120, 122}}); }
bool IsMeasHarmonicAngleMax(MeasurementType m) { return inRanges(m, {{123, 125}}); }
// Covers the harmonic spans and the angles themselves. The interharmonic spans 48 to 50, 108 to
// 110 and 114 to 116 are left out, and so is 195.
bool DoesMeasHaveHarmonicAngles(MeasurementType m) { return inRanges(m, {{45, 47}, {105, 107}, {111, 113}, {117, 125}}); }
bool DoesMeasHaveHarmonicOrder(MeasurementType m) { return inRanges(m, {{45, 50}, {105, 125}, {195, 195}}); }
bool IsMeasEnergyOrCost(MeasurementType m) { return inRanges(m, {{156, 192}}); }
// The upper part of the span of IsMeasEnergyOrCost, so a quantity that passes here passes there
// too.
bool IsMeasCost(MeasurementType m) { return inRanges(m, {{176, 192}}); }
bool IsMeasEvents(MeasurementType m) { return inRanges(m, {{193, 194}}); }

// Gives 0 to 5 for the quantities 45 to 50. Nothing is checked: 44 gives -1, so test with
// IsStoredHarmonicType before using the result as an index.
int GetIndexFromFirstStoredHarmonic(MeasurementType m)
{
    return int(m) - 45;
}

// Maps a harmonic quantity to one of the six from 45 to 50 by its position in its block: 107 and
// 113 both give 47. MeasNone means there is no such base.
MeasurementType GetTrendBaseHarmonic(MeasurementType m)
{
    if (m >= 45 && m <= 50)
        return m;
    if (m >= 105 && m <= 110)
        return meas(m - 60);
    if (m >= 111 && m <= 116)
        return meas(m - 66);
    // The nine angles are three blocks of three, so the remainder picks the member: 121 gives 4 %
    // 3 = 1 and thus 46, and 125 gives 8 % 3 = 2 and thus 47.
    if (m >= 117 && m <= 125)
        return meas(45 + (m - 117) % 3);
    if (m == 195)
        return meas(45);
    return MeasNone;
}

// Changes the argument in place; quantities other than 27 and 29 stay as they are.
void AdjustMeasLookupIfRealtime(MeasurementType& m)
{
    if (m == 27)
        m = meas(2);
    else if (m == 29)
        m = meas(4);
}

// Leaves source untouched when it returns false, unlike GetMeasDerivedFrom, which then sets
// MeasNone.
bool GetMeasForUnbIEEE(MeasurementType m, MeasurementType& source)
{
    switch (int(m)) {
    case 102: source = meas(3); return true;
    case 103: source = meas(4); return true;
    case 104: source = meas(2); return true;
    default: return false;
    }
}

// Names the two quantities whose quotient gives m. On false neither output is written.
bool GetMeasForDivOf2(MeasurementType m, MeasurementType& numerator, MeasurementType& denominator)
{
    int num = 0;
    int den = 0;
    if (m >= 20 && m <= 23) {
        num = 53 + (m - 20);
        // The numerator runs through 53 to 56 while the denominator alternates between 51 and 52:
        // 20 is 53 over 51, 21 is 54 over 52, 22 is 55 over 51 and 23 is 56 over 52.
        den = 51 + (m - 20) % 2;
    } else if (m >= 105 && m <= 110) {
        num = m - 60;
        // The denominator stays within 45 to 47 for the interharmonics too: 110 is 50 over 47. For
        // 105 to 107 both operands are the same quantity, 105 being 45 over 45, so the quantity
        // number alone does not tell them apart.
        den = 45 + (m - 105) % 3;
    } else if (m >= 111 && m <= 116) {
        num = m - 66;
        // Here the divisor is one of the quantities 2 to 4: 111 is 45 over 2, and 116 is 50 over
        // 4.
        den = 2 + (m - 111) % 3;
    } else {
        return false;
    }
    numerator = meas(num);
    denominator = meas(den);
    return true;
}

// Goes back one step only. 157 gives 81, and a second call with 81 gives 36, for which there is no
// further source. Repeat the call until it returns false to reach the root.
bool GetMeasDerivedFrom(MeasurementType m, MeasurementType& source)
{
    if (GetMeasForUnbIEEE(m, source))
        return true;
    struct Derivation {
        std::initializer_list<Range> from;
        int source;
    };
    // The first matching entry wins, so a quantity should be listed once. The sources may be
    // derived quantities themselves, as 81, 82 and 89 to 94 are.
    static const Derivation tc_c_derivations[] = {
        {{{81, 82}, {156, 156}, {176, 176}}, 36},
        {{{83, 84}}, 59},
        {{{85, 86}}, 42},
        {{{87, 88}}, 43},
        {{{89, 92}, {159, 159}, {179, 179}}, 38},
        {{{93, 94}, {164, 164}, {184, 184}}, 41},
        {{{95, 96}}, 63},
        {{{97, 98}}, 44},
        {{{99, 100}}, 78},
        {{{111, 111}, {195, 195}}, 45},
        {{{112, 112}}, 46},
        {{{113, 113}}, 47},
        {{{114, 114}}, 48},
        {{{115, 115}}, 49},
        {{{116, 116}}, 50},
        {{{157, 157}, {177, 177}}, 81},
        {{{158, 158}, {178, 178}}, 82},
        {{{160, 160}, {180, 180}}, 89},
        {{{161, 161}, {181, 181}}, 90},
        {{{162, 162}, {182, 182}}, 91},
        {{{163, 163}, {183, 183}}, 92},
        {{{165, 165}, {185, 185}}, 93},
        {{{166, 166}, {186, 186}}, 94},
        {{{167, 169}}, 37},
        {{{170, 172}, {187, 189}}, 40},
        {{{173, 175}, {190, 192}}, 39},
    };
    for (Derivation const& d : tc_c_derivations) {
        if (inRanges(m, d.from)) {
            source = meas(d.source);
            return true;
        }
    }
    source = MeasNone;
    return false;
}

VUIPType GetVUIPOfMeas(MeasurementType m, bool hasVNeutral)
{
    // Besides giving VuipP to numbers that are no voltage or current, this keeps the index within
    // the 196 entries of the table.
    if (m < 2 || m > 195)
        return VuipP;
    // For these four the kind depends on the wiring, so the fixed table cannot hold it; its
    // entries for them are never used here.
    if (m == 21 || m == 23 || m == 52 || m == 54)
        return hasVNeutral ? VuipV : VuipU;
    return vuipTable()[m];
}

void ChanMeas::SetPhaseNum0ToN(unsigned n)
{
    chanIndex = GetFromPhaseNum0ToN(n);
}

VUIPType ChanMeas::GetVUI(bool hasVNeutral) const
{
    return GetVUIPOfMeas(measType, hasVNeutral);
}

void ChanVUI::GetFirstDisplayOrderedChan(ChanIndexType channel)
{
    chanIndex = channel;
    kind = VuipV;
}

bool IsChanInUse(ChanMeas cm, SetupConnections s, bool ieeeAllowed)
{
    // Guards both indexes used below: the scheme picks a character, and the channel picks one of
    // four strings.
    if (!inScheme(s) || cm.chanIndex > ChanNeutral)
        return false;
    // Only 102 and 103 depend on this switch; 104 stays available without it.
    if (!ieeeAllowed && (cm.measType == 102 || cm.measType == 103))
        return false;
    const ChannelGroup* g = channelGroupOf(cm.measType);
    if (!g)
        return false;
    // Must come before schemeBit, because this group has null pointers in place of scheme strings.
    if (g->group == tc_c_groupChannel3Only)
        return cm.chanIndex == ChanNeutral;
    return schemeBit(g->channel[cm.chanIndex], s);
}

// Tells whether at least one channel carries the quantity in this scheme, where IsChanInUse asks
// about one particular channel. The IEEE condition is the same in both and has to stay so.
bool GetIsMeasIncludedWithConnectionSetup(MeasurementType m, SetupConnections s, bool ieeeAllowed)
{
    if (!inScheme(s))
        return false;
    if (!ieeeAllowed && (m == 102 || m == 103))
        return false;
    const ChannelGroup* g = channelGroupOf(m);
    if (!g)
        return false;
    if (g->group == tc_c_groupChannel3Only)
        return true;
    return schemeBit(g->included, s);
}

ChanIndexType GetPhaseNumFrom0(ChanIndexType c)
{
    return c <= ChanPhase3 ? c : ChanNeutral;
}

// Numbers 1 to 3 are taken over as channel indexes. 0 and anything above 3 give ChanPhase1, so a
// number out of range is not reported.
ChanIndexType GetFromPhaseNum0ToN(unsigned n)
{
    return n >= 1 && n <= 3 ? static_cast<ChanIndexType>(n) : ChanPhase1;
}

ChanIndexType GetFirstDisplayOrderedChan()
{
    return ChanPhase1;
}

// Stops at ChanEnd and stays there, so a loop that starts at GetFirstDisplayOrderedChan can end by
// testing for ChanEnd.
void GetNextDisplayOrderedChan(ChanIndexType& c)
{
    if (c < ChanEnd)
        c = static_cast<ChanIndexType>(c + 1);
}

double GetPrefixCodeMultiplier(SIPrefixCode code)
{
    // Indexed by the prefix code itself, so the order must follow the enum from PrefixMilli to
    // PrefixExa, as must the letters in GetPrefixCodeString. A code outside that span leaves the
    // value unscaled.
    static const double tc_c_multipliers[] = {0.001, 1.0, 1e3, 1e6, 1e9, 1e12, 1e15, 1e18};
    return code >= PrefixMilli && code <= PrefixExa ? tc_c_multipliers[code] : 1.0;
}

QString GetPrefixCodeString(SIPrefixCode code, bool blankForNone)
{
    // The null entry is the place of "no prefix"; it falls through to the same blank or empty
    // result as an unknown code.
    static const char* const tc_c_prefixes[] = {"m", nullptr, "k", "M", "G", "T", "P", "E"};
    if (code >= PrefixMilli && code <= PrefixExa && tc_c_prefixes[code])
        return QString::fromLatin1(tc_c_prefixes[code]);
    return blankForNone ? QStringLiteral(" ") : QString();
}

int GetPrefixCodeDigitsAfter0(SIPrefixCode code)
{
    return code == PrefixMilli ? 3 : 0;
}

void MinMaxAvgType::InitToNA()
{
    dMin = F_NA_VALUE;
    dMax = F_NA_VALUE;
    dAvg = F_NA_VALUE;
    dLast = F_NA_VALUE;
    nCount = 0;
    bAnyValue = false;
}

// The bounds start reversed, so the first value replaces both. dLast is not reset here and keeps
// what it held before.
void MinMaxAvgType::InitToCompareStart()
{
    dMin = tc_c_largestFloat;
    dMax = -tc_c_largestFloat;
    dAvg = 0.0;
    nCount = 0;
    bAnyValue = false;
}

void MinMaxAvgType::InitToCompareStartMinMaxTotal()
{
    InitToCompareStart();
    dLast = F_NA_VALUE;
}

// Expects a real value: no marker for a missing sample is filtered out here, and bAnyValue is not
// set. Until EndCompare runs, dAvg holds a running sum, a sum of squares or cubes, or the extreme
// so far, depending on the method.
void MinMaxAvgType::CompareValIsValid(double x, ConcatenationType method)
{
    dLast = x;
    if (x < dMin)
        dMin = x;
    if (x > dMax)
        dMax = x;
    switch (method) {
    case ConcatRms: dAvg += x * x; break;
    // The extremes start from the first value: the running total's 0 is no value.
    case ConcatMin: if (nCount == 0 || x < dAvg) dAvg = x; break;
    case ConcatMax: if (nCount == 0 || x > dAvg) dAvg = x; break;
    case ConcatCubic: dAvg += x * x * x; break;
    default: dAvg += x; break;
    }
    ++nCount;
}

// Goes through double, so whole numbers beyond 2^53 may lose their last digits.
void MinMaxAvgType::CompareValIsValid(long long x, ConcatenationType method)
{
    CompareValIsValid(double(x), method);
}

// Turns the running total into the result, so it must run once, with the same method as the calls
// before it. With ConcatRms the values 3 and 4 have summed to 25, which gives sqrt(25 / 2), about
// 3.54. With ConcatCubic 1 and 3 give the cube root of 28 / 2, about 2.41.
void MinMaxAvgType::EndCompare(ConcatenationType method)
{
    // No value arrived. If bAnyValue is unset the result is "not available"; if it is set,
    // something other than F_NA_VALUE was met, and the result is "invalid".
    if (dMin == tc_c_largestFloat) {
        if (!bAnyValue) {
            InitToNA();
        } else {
            dMin = F_INVALID;
            dMax = F_INVALID;
            dAvg = F_INVALID;
        }
        return;
    }
    // Avoids a division by zero when a minimum was set without any value being counted.
    if (nCount == 0)
        return;
    switch (method) {
    case ConcatRms: dAvg = std::sqrt(dAvg / nCount); break;
    case ConcatCubic: dAvg = std::pow(dAvg / nCount, 1.0 / 3.0); break;
    case ConcatMin:
    case ConcatMax: break;
    default: dAvg = dAvg / nCount; break;
    }
}

// Accepts markers as well as values. Only available values enter the extremes, the sum and the
// count; the return value tells whether x was one of them.
bool MinMaxAvgType::CompareValMinMaxTotal(double x)
{
    const bool available = GetIsSaAvailable(x);
    if (available) {
        dLast = x;
        if (x < dMin)
            dMin = x;
        if (x > dMax)
            dMax = x;
        dAvg += x;
        ++nCount;
    }
    // A marker other than F_NA_VALUE also sets this, which lets EndCompareMinMaxTotal tell "only
    // unusable samples" from "no samples at all".
    if (!bAnyValue && x != F_NA_VALUE)
        bAnyValue = true;
    return available;
}

// Merges a finished record into this one. Its average also competes for both extremes, which
// covers records that have an average but no usable minimum or maximum.
void MinMaxAvgType::CompareMinMaxTotal(MinMaxAvgType other)
{
    if (GetIsSaAvailable(other.dMin) && other.dMin < dMin)
        dMin = other.dMin;
    if (GetIsSaAvailable(other.dAvg) && other.dAvg < dMin)
        dMin = other.dAvg;
    if (GetIsSaAvailable(other.dMax) && other.dMax > dMax)
        dMax = other.dMax;
    if (GetIsSaAvailable(other.dAvg) && other.dAvg > dMax)
        dMax = other.dAvg;
    // Adds the other average to the sum with a weight of one, however many values stand behind it,
    // and updates dLast, nCount and bAnyValue.
    CompareValMinMaxTotal(other.dAvg);
}

// Does not divide: dAvg remains the sum, and nCount is there as its divisor. Only the case without
// any available value is replaced by markers.
void MinMaxAvgType::EndCompareMinMaxTotal()
{
    if (dMin != tc_c_largestFloat)
        return;
    if (!bAnyValue) {
        InitToNA();
    } else {
        dMin = F_INVALID;
        dMax = F_INVALID;
        dAvg = F_INVALID;
    }
}

double MinMaxAvgType::GetVal(AvgMinMaxType type) const
{
    switch (type) {
    case AmmAverage: return dAvg;
    case AmmMin: return dMin;
    case AmmMax: return dMax;
    default: return F_NA_VALUE;
    }
}

QString ChanVUI::GetString() const
{
    // Indexed by kind, so the order has to follow the enum up to VuipI. Any kind above that takes
    // its label from quantity 36.
    static const MeasurementType tc_c_byKind[] = {meas(147), meas(148), meas(149)};
    const MeasurementType m = kind <= VuipI ? tc_c_byKind[kind] : meas(36);
    return GetResourceString(int(GetBaseLabelOfChanMeas(ChanMeas(chanIndex, m, 1))));
}

// Gives a text only when the unit of the quantity is the currency; for every other unit the result
// is empty.
QString GetBaseUnits(MeasurementType m, QString currency)
{
    constexpr quint32 tc_c_currencyUnit = 887;
    return GetBaseUnitsID(m) == tc_c_currencyUnit ? currency : QString();
}

namespace {

constexpr double tc_c_sqrt3 = 1.7320508075688772;

QString resourceText(int id)
{
    return GetResourceString(id);
}

} // namespace

QString GetDataTypeName(DataType type)
{
    switch (type) {
    case DataTypeAlarm: return resourceText(5816);
    case DataTypeTrend: return resourceText(5810);
    case DataTypeTransient: return resourceText(5817);
    case DataTypeInrush: return resourceText(5819);
    case DataTypeMonitoring: return resourceText(5820);
    default: return resourceText(GetIsKX_Version() ? 138 : 139);
    }
}

// Drops every character outside the allowed set. Lower-case letters are not in it and are removed,
// not converted: "Ab c-1" becomes "A-1". The result is never empty, since a name with nothing left
// becomes "_".
void CorrectSearchName(QString& name)
{
    static const QString tc_c_allowed = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789&_-");
    QString kept;
    kept.reserve(name.size());
    for (QChar c : name)
        if (tc_c_allowed.contains(c))
            kept.append(c);
    name = kept.isEmpty() ? QStringLiteral("_") : kept;
}

QString GetChanIndexTypeString(ChanIndexType c, bool hasNeutral)
{
    switch (c) {
    case ChanPhase1: return resourceText(6136);
    case ChanPhase2: return resourceText(6137);
    case ChanPhase3: return resourceText(6138);
    case ChanNeutral: return resourceText(hasNeutral ? 7153 : 7154);
    default: return QString();
    }
}

QString GetLineNameOfChanMeas(ChanMeas cm)
{
    return GetChanIndexTypeString(cm.chanIndex, GetHasNeutral(cm.measType, false));
}

QString GetCurrentPhaseName(unsigned n)
{
    switch (n) {
    case 0: return resourceText(6411);
    case 1: return resourceText(6412);
    case 2: return resourceText(6413);
    case 3: return resourceText(GetIsKX_Version() ? 6415 : 6414);
    default: return QString();
    }
}

// The text ids follow the scheme numbers: scheme 1 gives 6440, scheme 2 gives 6441. The last
// scheme and any value outside the enum share 6447.
unsigned GetLongStrIDOFSetupConnection(SetupConnections s)
{
    return s >= SetupSinglePhase2Wires && s <= SetupThreePhase4Wires ? 6440u + unsigned(s - 1) : 6447u;
}

QString GetLongStrOFSetupConnection(SetupConnections s)
{
    return resourceText(int(GetLongStrIDOFSetupConnection(s)));
}

QString GetNAString(SampleAvailability a)
{
    switch (a) {
    case SaNotAvailable:
    case SaInvalid: return resourceText(612);
    case SaAboveRange: return resourceText(6571);
    case SaBelowRange:
    case SaAboveRangeAlt: return resourceText(6572);
    default: return QString();
    }
}

// Phase-to-neutral to phase-to-phase, in whole units: 230 gives 398.37, rounded to 398. Rounding
// makes the way back inexact in general: 400 gives 231 in GetVNominalFromU.
unsigned GetUNominalFromV(unsigned v)
{
    const int r = GetRoundedIntFromFloatNoAssert(v * tc_c_sqrt3);
    // A negative result would wrap to a huge number when cast to unsigned, so it becomes 0.
    return r < 0 ? 0u : unsigned(r);
}

unsigned GetVNominalFromU(unsigned u)
{
    const int r = GetRoundedIntFromFloatNoAssert(u / tc_c_sqrt3);
    return r < 0 ? 0u : unsigned(r);
}

// Up to 1000 both flags are false; above that exactly one is true. The thresholds are the first
// high value, so 35000 is still medium and 35001 is high, or 36000 and 36001 with use36kV.
void GetVoltageLevel(bool use36kV, unsigned nominal, bool& isMedium, bool& isHigh)
{
    const unsigned threshold = use36kV ? 36001u : 35001u;
    if (nominal <= 1000) {
        isMedium = false;
        isHigh = false;
        return;
    }
    isHigh = nominal >= threshold;
    isMedium = nominal < threshold;
}

// Computes an alarm threshold as a share of the nominal value, for example 1100 per mille of 230
// is 253. When it returns false, prefix and value are left unchanged.
bool SetAlarmFromNominalAndPerMil(double nominal, unsigned perMil, SIPrefixCode& prefix, double& value,
                                  MeasurementType m)
{
    const double x = perMil * nominal / 1000.0;
    if (x > 9999000.0)
        return false;
    // Keeps the displayed number at four digits before the decimal point: 18000 becomes 18 with
    // the kilo prefix. The limit above is the same 9999 expressed in kilo.
    prefix = x > 9999.0 ? PrefixKilo : PrefixNone;
    const double scaled = x / GetPrefixCodeMultiplier(prefix);
    const double r = GetAlarmInverseResolution(m);
    // Rounds to steps of 1 / r. With r = 10, a scaled value of 207.69 becomes 2077 / 10 = 207.7.
    value = GetRoundedIntFromFloat(r * scaled) / r;
    return true;
}

unsigned GetHysteresisPerMilFromAlarmHysteresisEnum(eAlarmHysteresis h)
{
    switch (h) {
    case AlarmHysteresis2: return 20;
    case AlarmHysteresis5: return 50;
    case AlarmHysteresis10: return 100;
    default: return 10;
    }
}

// Two independent answers: type 9 sets the flag but returns false, while 4, 8 and 10 return true
// with the flag cleared. The flag is written in every case.
bool DoesProbeTypeUseRatio(SensorType t, bool& flag)
{
    flag = t == 9;
    return t == 4 || t == 8 || t == 10;
}

bool GetIsVRatioChans1To1(RatiosChanSetup s)
{
    return s == 1;
}

// Setup 3 ties all channels but the neutral to the first one, setup 4 ties none, and every other
// setup ties all of them.
bool GetIsVRatioChanFromChan1(RatiosChanSetup s, ChanIndexType c)
{
    if (s == 3)
        return c != ChanNeutral;
    return s != 4;
}

// A primary of 20 with the kilo prefix and a secondary of 100 give 0.2 * 1000 = 200. With both
// flags set the two factors of sqrt(3) cancel out.
double GetRatioFromComponents(SIPrefixCode p, double primary, bool divideBySqrt3, double secondary,
                              bool multiplyBySqrt3)
{
    double ratio = primary / secondary;
    if (multiplyBySqrt3)
        ratio *= tc_c_sqrt3;
    if (divideBySqrt3)
        ratio /= tc_c_sqrt3;
    return ratio * GetPrefixCodeMultiplier(p);
}

QString GetCurrentRatio3Part(unsigned a, unsigned b, double x)
{
    return QStringLiteral("%1%2%3").arg(a).arg(b).arg(GetStringFloatingPointPreferNoTrailingZeros(x, 3, false, false));
}

unsigned GetMSFromSecMinCs(SecMinCs u)
{
    switch (u) {
    case UnitMinutes: return 60000;
    case UnitCentiseconds: return 10;
    default: return 1000;
    }
}

// Cannot overflow: the largest case, 65535 minutes, is 3,932,100,000 ms and still fits in 32
// unsigned bits.
quint32 GetTotalMS(unsigned short n, SecMinCs u)
{
    return quint32(n) * GetMSFromSecMinCs(u);
}

double GetSeconds(unsigned short n, SecMinCs u)
{
    return GetTotalMS(n, u) / 1000.0;
}

QString getUnitFromSecMinCs(SecMinCs u)
{
    switch (u) {
    case UnitSeconds: return QStringLiteral("s");
    case UnitCentiseconds: return QStringLiteral("ms");
    default: return QStringLiteral("min");
    }
}

// Whole units only, with the remainder dropped: 90 gives "1 min" and 5400 gives "1 h". An
// aggregation of 0 has no text here.
QString GetAggregationString(unsigned seconds)
{
    if (seconds == 0)
        return QString();
    if (seconds > 3599)
        return QStringLiteral("%1 h").arg(seconds / 3600);
    if (seconds < 60)
        return QStringLiteral("%1 s").arg(seconds);
    return QStringLiteral("%1 min").arg(seconds / 60);
}

// Tells how many intervals make up one aggregation, or 0 when they do not fit exactly: 600 over 10
// gives 60, while 10 over 3 gives 0.
unsigned GetExactRatioOfAgg_0ForNone(unsigned aggregation, unsigned interval)
{
    if (aggregation == interval)
        return 1;
    if (aggregation < interval)
        return 0;
    // An interval of 0 stands for 200 ms, five of which fill a second, so 10 gives 50. This test
    // also has to precede the modulo, which would otherwise divide by zero.
    if (interval == 0)
        return 5 * aggregation;
    return aggregation % interval == 0 ? aggregation / interval : 0;
}

// Reads eight bytes, the seconds first and the nanoseconds from the fifth byte on; the caller must
// provide all eight. The reserved seconds value gives a default-constructed time, and the
// nanoseconds are then ignored.
NxTimespec DecodeTimespecZeltor3(const unsigned char* bytes)
{
    NxTimespec t;
    const quint32 seconds = DecodeDWord(bytes);
    if (seconds == Nx::NxTimeSpec::INCOMPATIBLE_FIELD)
        return t;
    t.nSec = seconds;
    t.nNanoSec = DecodeDWord(bytes + 4);
    return t;
}

// t is overwritten even when the result is false.
bool GetTimespecZeltor3FromBytes(const unsigned char* bytes, NxTimespec& t)
{
    t = DecodeTimespecZeltor3(bytes);
    return t.GetIsValidYear();
}

// For a span of time rather than an instant, so the year test of GetTimespecZeltor3FromBytes is
// not applied and every value is accepted.
bool GetTimespecZeltor3_DiffFromBytes(const unsigned char* bytes, NxTimespec& t)
{
    t = DecodeTimespecZeltor3(bytes);
    return true;
}

namespace {

// The bytes at a position of an open file, all of them or none.
bool readAt(QFile* f, unsigned long long position, unsigned char* bytes, qint64 count)
{
    // A larger position would turn negative in the cast to the signed type that seek takes.
    if (!f || position > static_cast<unsigned long long>(std::numeric_limits<qint64>::max()))
        return false;
    // A refused seek leaves the old position: reading on would give another field's bytes.
    if (!f->seek(static_cast<qint64>(position)))
        return false;
    // A short read, as at the end of the file, counts as failure. The buffer may then be partly
    // filled, so callers decode it only after true.
    return f->read(reinterpret_cast<char*>(bytes), count) == count;
}

} // namespace

bool GetUINT16FromFile(QFile* f, unsigned long long position, unsigned short& v)
{
    unsigned char bytes[2];
    if (!readAt(f, position, bytes, 2))
        return false;
    v = DecodeWord(bytes);
    return true;
}

bool GetUINT32FromFile(QFile* f, unsigned long long position, unsigned int& v)
{
    unsigned char bytes[4];
    if (!readAt(f, position, bytes, 4))
        return false;
    v = DecodeDWord(bytes);
    return true;
}

// Works as a sort order. Names that differ only in case count as equal, so neither comes first.
// Both pointers must be valid.
bool FirstTrendFileLessThan2nd(QFile const* a, QFile const* b)
{
    return a->fileName().compare(b->fileName(), Qt::CaseInsensitive) < 0;
}

// Decimal megabytes: 2,500,000 bytes are 2.5, not a multiple of 1024 * 1024.
QString GetMegaByteString(long long bytes)
{
    return GetStringFloatingPointExactDigits(double(bytes) / 1e6, 1, false, false);
}

// Replaces the characters that separate the fields of an iParm entry, so that a text cannot split
// it: "a,b;c" becomes "a\1b\2c". Double quotes are dropped.
QString FilterKorvexIparmParam(QString const& text)
{
    QString out = text;
    // Must come first: the later replacements insert backslashes of their own, and escaping those
    // again would turn "\1" into "\01".
    out.replace(QLatin1Char('\\'), QLatin1String("\\0"));
    out.replace(QLatin1Char(','), QLatin1String("\\1"));
    out.replace(QLatin1Char(';'), QLatin1String("\\2"));
    out.remove(QLatin1Char('"'));
    return out;
}

QString FormatKorvexIParmName(QString const& a, QString const& b, QString const& c)
{
    // All three texts go into one arg call, which substitutes them in a single pass. With chained
    // calls, a "%2" inside the first text would be taken for a placeholder.
    return QStringLiteral("iParm=%1,%2,%3;")
        .arg(FilterKorvexIparmParam(a), FilterKorvexIparmParam(b), FilterKorvexIparmParam(c));
}

// Joins c and d with a space to form the third field, and leaves the space out when either is
// empty.
QString FormatKorvexIParmName(QString const& a, QString const& b, QString const& c, QString const& d)
{
    QString third;
    if (d.isEmpty())
        third = c;
    else if (c.isEmpty())
        third = d;
    else
        third = c + QLatin1Char(' ') + d;
    return FormatKorvexIParmName(a, b, third);
}

// The two numbers form the first field, so 3 and 12 give "T3C12"; a becomes the second field, and
// b and c are joined as the third.
QString FormatKorvexIParmName(unsigned t, unsigned n, QString const& a, QString const& b, QString const& c)
{
    return FormatKorvexIParmName(QStringLiteral("T%1C%2").arg(t).arg(n), a, b, c);
}

// An id that is not in the table gives a null string.
QString GetIParmRef(unsigned id)
{
    struct Ref {
        unsigned id;
        const char* key;
    };
    static const Ref tc_c_refs[] = {
        {5550, "AlarmExtremeValue"},     {5551, "AlarmUnits"},        {5552, "AlarmThresholdDirection"},
        {5554, "AlarmDateOfExtreme"},    {5555, "AlarmTimeOfExtreme"}, {5558, "AlarmOnAtEndOfSearch"},
        {5559, "AlarmThreshold"},        {5561, "AlarmMinDuration"},  {5562, "AlarmHysteresis"},
        {5564, "EndDate"},               {5565, "EndTime"},           {5566, "EventResVal"},
        {5567, "EventVoltageType"},      {5568, "EventRVC_DU_Max"},   {5569, "EventRVC_DU_ss"},
        {5590, "EventRVC_Duration"},     {6490, "AlarmRecType"},      {6491, "AlarmRecPhase"},
        {6492, "AlarmRecDuration"},      {6493, "AlarmRecDateStarted"}, {6494, "AlarmRecTimeStarted"},
        {6495, "AlarmThresholdUnits"},   {6499, "EventChans"},
    };
    for (Ref const& r : tc_c_refs)
        if (r.id == id)
            return QLatin1String(r.key);
    return QString();
}

// 0 means that no number is assigned to this id.
unsigned GetIntUsedInFormattedString(unsigned id)
{
    switch (id) {
    case 4707:
    case 4709:
    case 4994:
    case 4995: return 25000;
    case 4711:
    case 4749:
    case 6542:
    case 6543: return 1000;
    default: return 0;
    }
}

QString GetFormattedStringWithInt(unsigned id, int n)
{
    return QStringLiteral("%1%2").arg(id).arg(n);
}

QString GetFormattedStringWithConstInt(unsigned id)
{
    return GetFormattedStringWithInt(id, int(GetIntUsedInFormattedString(id)));
}

// Appends to the list without clearing it, so a second call with the same list doubles the
// columns. Titles are translated at the time of the call, in the language then installed.
void GetAlarmListCols(QStringList& columns)
{
    for (const char* title : STR_ID_ALARM_LIST_COLS)
        columns.append(QCoreApplication::translate("NxMeasurement", title));
}

} // namespace NxMonit
