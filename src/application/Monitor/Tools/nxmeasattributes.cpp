/*
 * Answers questions about a measured quantity, such as its channels, unit, alarm options, labels
 * or graph group, from constant tables computed at compile time. Most tables start from a default
 * value and are then overwritten span by span, so a quantity without an entry silently keeps the
 * default. Getters that index a table check the quantity first and return 0, false or another
 * fixed value outside it. The channel count and neutral getters can first map the quantity through
 * AdjustMeasLookupIfRealtime. Nothing here changes at run time.
 */
#include "Monitor/Tools/nxmeasattributes.h"

#include "Common/nxmonitconstants.h"
#include "Monitor/Tools/nxmonittools.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <limits>

namespace NxMonit {

namespace {

// Quantities 0 to 195 have a slot. A span reaching 196 would index past the array during constant
// evaluation, which stops the build.
constexpr std::size_t tc_c_attributeMeasCount = 196;

// Both ends are included: {20, 23} covers four quantities and {1, 1} just one.
struct Span {
    int first;
    int last;
};

// The index is the numeric value of MeasurementType, so renumbering that enum shifts the meaning
// of every table and span below.
template <typename T>
using MeasTable = std::array<T, tc_c_attributeMeasCount>;

// A table filled with `value` over the spans, `otherwise` elsewhere.
template <typename T>
constexpr void fill(MeasTable<T>& table, std::initializer_list<Span> spans, T value)
{
    for (Span const& s : spans)
        for (int q = s.first; q <= s.last; ++q)
            table[std::size_t(q)] = value;
}

template <typename T>
constexpr MeasTable<T> filled(T otherwise)
{
    MeasTable<T> table{};
    for (T& v : table)
        v = otherwise;
    return table;
}

// Alarm mask bits.
constexpr quint32 tc_c_alarmable = 1u << 0;
constexpr quint32 tc_c_target3L = 1u << 1;
constexpr quint32 tc_c_neutral = 1u << 2;
constexpr quint32 tc_c_sum = 1u << 3;
constexpr quint32 tc_c_mean = 1u << 4;
constexpr quint32 tc_c_prefixCodes = 1u << 15;
// Bits 15 to 17. The rows below set bit 15 alone, but GetMeasAlarmHasPrefixCodes accepts any of
// the three.
constexpr quint32 tc_c_prefixCodesAny = 7u << 15;

// Mask and decimal digits share a row, so the two alarm tables built from it cover the same
// quantities.
struct AlarmRow {
    std::initializer_list<Span> quantities;
    quint32 mask;
    quint8 digits;
};

// Runs twice over the same rows, once for the masks and once for the decimal digits. Quantity 2,
// for example, gets bits 0, 1, 2 and 15, which is 0x8007, and 0 digits; quantity 42 gets bits 0, 1
// and 4, which is 0x13, and 3 digits.
constexpr MeasTable<quint32> alarmTable(bool digits)
{
    constexpr quint32 a = tc_c_alarmable | tc_c_target3L;
    const AlarmRow rows[] = {
        {{{1, 1}, {20, 23}}, tc_c_alarmable, 1},
        {{{2, 2}, {4, 5}, {7, 8}, {10, 10}, {33, 33}, {35, 35}}, a | tc_c_neutral | tc_c_prefixCodes, 0},
        {{{3, 3}, {6, 6}, {9, 9}, {24, 26}, {34, 34}, {74, 77}}, a | tc_c_prefixCodes, 0},
        {{{11, 11}, {13, 13}}, a | tc_c_neutral, 2},
        {{{12, 12}, {15, 16}}, a, 2},
        {{{17, 19}, {27, 29}, {31, 31}, {46, 46}, {49, 49}}, a, 1},
        {{{30, 30}, {32, 32}, {45, 45}, {47, 48}, {50, 50}}, a | tc_c_neutral, 1},
        {{{36, 41}}, a | tc_c_sum | tc_c_prefixCodes, 0},
        {{{42, 43}}, a | tc_c_mean, 3},
        {{{44, 44}}, a | tc_c_mean, 2},
    };
    MeasTable<quint32> table = filled<quint32>(0);
    // These quantities have one decimal digit but stand in no row, so their mask stays 0 and they
    // offer no alarm.
    if (digits)
        fill<quint32>(table, {{130, 133}, {195, 195}}, 1);
    // No quantity stands in two rows, so row order does not matter; a repeated one would take its
    // values from the later row.
    for (AlarmRow const& r : rows)
        fill<quint32>(table, r.quantities, digits ? r.digits : r.mask);
    return table;
}

constexpr MeasTable<quint32> MEAS_ALARM_MASKS = alarmTable(false);
constexpr MeasTable<quint32> MEAS_ALARM_DECIMAL_DIGITS = alarmTable(true);

// A count of 1 means a single value, which IsChanInUse expects in the neutral slot; 3 means the
// phases alone, and 4 adds the last slot.
constexpr MeasTable<quint8> NUM_CHAN_TYPES = [] {
    MeasTable<quint8> t = filled<quint8>(4);
    fill<quint8>(t, {{0, 1}, {20, 23}, {51, 58}, {61, 62}, {66, 67}, {71, 71}, {73, 73}, {79, 80}, {101, 104},
                     {155, 192}},
                 1);
    fill<quint8>(t, {{3, 3},     {6, 6},     {9, 9},     {12, 12},   {14, 19},   {24, 29},   {31, 31},
                     {34, 34},   {46, 46},   {49, 49},   {74, 77},   {99, 99},   {106, 106}, {109, 109},
                     {112, 112}, {115, 115}, {117, 133}, {135, 135}, {138, 138}, {141, 141}, {144, 144},
                     {147, 147}, {150, 150}, {153, 153}, {195, 195}},
                 3);
    return t;
}();

// Kept apart from the channel count because four channels need not include a neutral: 36 to 44
// count 4 but are not flagged, and their alarm masks carry the sum or mean bit instead. Every
// quantity whose alarm mask has the neutral bit is flagged here, so change both together.
constexpr MeasTable<quint8> HAS_NEUTRAL = [] {
    MeasTable<quint8> t = filled<quint8>(0);
    fill<quint8>(t, {{2, 2},     {4, 5},     {7, 8},     {10, 11},   {13, 13},   {30, 30},   {32, 33},
                     {35, 35},   {45, 45},   {47, 48},   {50, 50},   {78, 78},   {100, 100}, {105, 105},
                     {107, 108}, {110, 111}, {113, 114}, {116, 116}, {120, 120}, {122, 123}, {125, 125},
                     {134, 134}, {136, 137}, {139, 140}, {142, 143}, {145, 146}, {148, 149}, {151, 152},
                     {154, 154}, {193, 194}},
                 1);
    return t;
}();

// Neighbouring quantities can differ: 2 to 4 use ConcatRms, 5 to 7 ConcatMax and 8 to 10
// ConcatMin. The spans do not overlap, so the order of the fills has no effect.
constexpr MeasTable<quint8> CONCATENATION_METHOD_BY_MEAS = [] {
    MeasTable<quint8> t = filled<quint8>(ConcatMean);
    fill<quint8>(t, {{2, 4}, {45, 56}, {74, 77}, {105, 116}, {194, 194}}, ConcatRms);
    fill<quint8>(t, {{8, 10}, {137, 142}}, ConcatMin);
    fill<quint8>(t, {{5, 7}, {134, 136}, {143, 145}}, ConcatMax);
    fill<quint8>(t, {{14, 16}}, ConcatCubic);
    return t;
}();

constexpr MeasTable<quint8> HAS_HALF_CYCLE_MIN_MAX = [] {
    MeasTable<quint8> t = filled<quint8>(0);
    fill<quint8>(t, {{2, 4}, {45, 48}}, 1);
    return t;
}();

// Quantities not listed, such as 11 to 19, keep 0. GetBaseUnitsID returns that same 0 for a
// quantity outside the table, so callers cannot tell the two apart.
constexpr MeasTable<quint32> BASE_UNIT_BY_MEAS = [] {
    MeasTable<quint32> t = filled<quint32>(0);
    fill<quint32>(t, {{3, 4},     {6, 7},     {9, 10},    {34, 35},   {46, 47},   {49, 50},   {52, 52},
                      {54, 54},   {56, 56},   {74, 77},   {135, 136}, {138, 139}, {141, 142}, {144, 147},
                      {149, 150}, {152, 153}},
                  1400);
    fill<quint32>(t, {{2, 2},     {5, 5},     {8, 8},     {33, 33},   {45, 45},   {48, 48},   {51, 51},   {53, 53},
                      {55, 55},   {134, 134}, {137, 137}, {140, 140}, {143, 143}, {148, 148}, {151, 151}, {154, 154}},
                  1401);
    fill<quint32>(t, {{117, 129}}, 1402);
    fill<quint32>(t, {{36, 37}, {59, 61}, {81, 84}}, 1403);
    fill<quint32>(t, {{41, 41}, {63, 67}, {93, 96}}, 1404);
    fill<quint32>(t, {{38, 40}, {62, 62}, {68, 70}, {89, 92}}, 1405);
    fill<quint32>(t, {{1, 1}}, 1406);
    fill<quint32>(t, {{20, 23}, {57, 58}, {73, 73}, {102, 104}, {194, 194}}, 1407);
    fill<quint32>(t, {{155, 157}, {166, 168}}, 1408);
    fill<quint32>(t, {{163, 165}}, 1409);
    fill<quint32>(t, {{158, 162}, {169, 174}}, 1410);
    fill<quint32>(t, {{27, 29}, {105, 110}, {130, 133}, {195, 195}}, 1412);
    fill<quint32>(t, {{30, 32}, {111, 116}}, 1413);
    fill<quint32>(t, {{175, 191}}, 887);
    return t;
}();

// Resource identifiers of the base label and of the four channel labels, by quantity.
struct LabelRow {
    int quantity;
    quint32 base;
    quint32 channel[4];
};

// A 0 means no label. Single-channel quantities such as 1 and 21 hold theirs in the first channel
// column, where GetBaseLabelOfChanMeas looks for it.
constexpr LabelRow tc_c_labelRows[] = {
    {1, 1842, {1842, 0, 0, 0}},         {2, 1809, {1810, 1811, 1812, 1813}}, {3, 1800, {1801, 1802, 1803, 0}},
    {4, 1804, {0, 0, 0, 0}},            {5, 1874, {0, 0, 0, 0}},             {6, 1865, {0, 0, 0, 0}},
    {7, 1869, {0, 0, 0, 0}},            {16, 1853, {0, 0, 0, 0}},            {21, 0, {1843, 0, 0, 0}},
    {34, 1814, {1815, 1816, 1817, 0}},  {45, 1980, {0, 0, 0, 0}},            {47, 1975, {0, 0, 0, 0}},
    {48, 2214, {0, 0, 0, 0}},           {50, 2205, {0, 0, 0, 0}},            {105, 2350, {0, 0, 0, 0}},
    {106, 2351, {0, 0, 0, 0}},          {107, 2352, {0, 0, 0, 0}},           {108, 2353, {0, 0, 0, 0}},
    {110, 2355, {0, 0, 0, 0}},          {111, 2356, {0, 0, 0, 0}},           {113, 2358, {0, 0, 0, 0}},
    {114, 2359, {0, 0, 0, 0}},          {116, 2361, {0, 0, 0, 0}},           {130, 3580, {0, 0, 0, 0}},
    {132, 2577, {0, 0, 0, 0}},          {134, 2589, {0, 0, 0, 0}},
};

// Spreads the sparse rows so that a lookup is one index. Quantities without a row stay all zero,
// including their quantity field.
constexpr MeasTable<LabelRow> LABELS_BY_MEAS = [] {
    MeasTable<LabelRow> t{};
    for (LabelRow const& r : tc_c_labelRows)
        t[std::size_t(r.quantity)] = r;
    return t;
}();

using GraphGroup = std::array<quint16, GRAPH_GROUP_SIZE>;

// A group's list followed by the end marker when it leaves room for one.
constexpr GraphGroup group(std::initializer_list<int> quantities)
{
    // Slots after the end marker hold 0, so a reader must stop at the first MeasNone. A full list
    // has no marker, but GetMeasureInGraphGroup returns MeasNone past the last slot, so a walk
    // through it still ends.
    GraphGroup g{};
    std::size_t i = 0;
    for (int q : quantities)
        g[i++] = quint16(q);
    if (i < GRAPH_GROUP_SIZE)
        g[i] = MeasNone;
    return g;
}

// Takes both ends and, unlike group(), writes the marker without testing for room: 156 to 175
// fills 20 slots and needs a 21st.
constexpr GraphGroup groupRange(int first, int last)
{
    GraphGroup g{};
    std::size_t i = 0;
    for (int q = first; q <= last; ++q)
        g[i++] = quint16(q);
    g[i] = MeasNone;
    return g;
}

// The position is the GraphGroupType value, so empty groups must stay to keep the later ones in
// place. Order within a group is the order by index: group 0 gives 4, 3, 2 and then MeasNone.
constexpr std::array<GraphGroup, GRAPH_GROUP_COUNT> MEASURES_INCLUDED_IN_GRAPH_GROUP = {
    group({4, 3, 2}),                                                             // 0
    group({35, 34, 33}),                                                          // 1
    group({7, 6, 5, 10, 9, 8}),                                                   // 2
    group({1}),                                                                   // 3
    group({13, 12, 11}),                                                          // 4
    group({42, 43, 72, 85, 86, 87, 88}),                                          // 5
    group({44, 97, 98}),                                                          // 6
    group({36, 37, 38, 40, 39, 41, 81, 82, 83, 84, 89, 90, 91, 92, 93, 94}),      // 7
    group({19, 18}),                                                              // 8
    group({17}),                                                                  // 9
    group({21, 20, 102, 103, 104, 23, 22, 73}),                                   // 10
    group({15, 14}),                                                              // 11
    group({16}),                                                                  // 12
    group({32, 31, 30, 29, 28, 27, 131, 132, 133, 134, 24, 25, 26}),              // 13
    group({47,  46,  45,  50,  49,  48,  107, 106, 105, 110, 109, 108,
           113, 112, 111, 116, 115, 114, 120, 121, 122, 123, 124, 125}),          // 14
    group({47,  46,  45,  50,  49,  48,  107, 106, 105, 110, 109,
           108, 113, 112, 111, 116, 115, 114, 117, 118, 119}),                    // 15
    group({74, 75, 76, 77}),                                                      // 16
    group({78, 99, 100}),                                                         // 17
    group({}),                                                                    // 18
    group({}),                                                                    // 19
    group({147, 148, 149}),                                                       // 20
    group({147, 148, 149}),                                                       // 21
    group({4, 3, 2}),                                                             // 22
    group({1}),                                                                   // 23
    group({150, 151, 152, 153, 154, 155}),                                        // 24
    group({126, 127, 128, 129, 47, 46, 45}),                                      // 25
    group({}),                                                                    // 26
    group({}),                                                                    // 27
    group({}),                                                                    // 28
    groupRange(156, 175),                                                         // 29
    group({176}),                                                                 // 30
};

constexpr std::size_t tc_c_trendFieldCount = 102;

// Covers only quantities 0 to 101, hence its own fill helper instead of the one for MeasTable.
// Unlisted ones, such as 5 to 19, keep 0.
constexpr std::array<quint8, tc_c_trendFieldCount> JSON_MEAS_TYPE_BY_MEAS = [] {
    std::array<quint8, tc_c_trendFieldCount> t{};
    auto set = [&t](std::initializer_list<Span> spans, quint8 v) {
        for (Span const& s : spans)
            for (int q = s.first; q <= s.last; ++q)
                t[std::size_t(q)] = v;
    };
    set({{0, 0}}, 6);
    set({{1, 1}, {55, 58}, {61, 62}, {66, 67}, {71, 71}, {73, 73}}, 4);
    set({{2, 4}}, 3);
    set({{20, 23}}, 5);
    set({{36, 44}, {59, 59}, {63, 63}}, 8);
    set({{45, 47}}, 1);
    set({{48, 50}}, 2);
    set({{51, 54}, {79, 80}}, 9);
    set({{78, 78}, {99, 100}}, 7);
    return t;
}();

// The cast turns a negative value into a huge one, so one comparison checks both ends.
bool known(MeasurementType m)
{
    return std::size_t(m) < tc_c_attributeMeasCount;
}

// Returning 0 outside the table makes all the alarm getters below answer false without a check of
// their own.
quint32 mask(MeasurementType m)
{
    return known(m) ? MEAS_ALARM_MASKS[m] : 0;
}

// Works on its own copy, so the caller's quantity is unchanged. The mapped result is not
// range-checked here; callers pass it to known() before indexing.
MeasurementType realtimeLookup(MeasurementType m, bool realtime)
{
    if (realtime)
        AdjustMeasLookupIfRealtime(m);
    return m;
}

} // namespace

bool GetMeasAlarmIsAvailable(MeasurementType m) { return mask(m) & tc_c_alarmable; }
bool GetMeasAlarmHasTarget3L(MeasurementType m) { return mask(m) & tc_c_target3L; }
bool GetMeasAlarmHasNeutral(MeasurementType m) { return mask(m) & tc_c_neutral; }
bool GetMeasAlarmHasSum(MeasurementType m) { return mask(m) & tc_c_sum; }
bool GetMeasAlarmHasMean(MeasurementType m) { return mask(m) & tc_c_mean; }
bool GetMeasAlarmHasPrefixCodes(MeasurementType m) { return mask(m) & tc_c_prefixCodesAny; }

unsigned GetAlarmNumDigitsResolutionAfter0(MeasurementType m)
{
    return known(m) ? MEAS_ALARM_DECIMAL_DIGITS[m] : 0;
}

// Ten to the number of decimal digits: 1000 for quantity 42, and 1 for quantities with no digits
// or outside the table.
double GetAlarmInverseResolution(MeasurementType m)
{
    return std::pow(10.0, double(GetAlarmNumDigitsResolutionAfter0(m)));
}

// Maps before checking the range, because the mapped quantity is the one that indexes the table.
// The 0 for an unknown quantity makes IsChanInUse refuse every channel.
unsigned GetNumChanIndexTypes(MeasurementType m, bool realtime)
{
    m = realtimeLookup(m, realtime);
    return known(m) ? NUM_CHAN_TYPES[m] : 0;
}

bool GetHasNeutral(MeasurementType m, bool realtime)
{
    m = realtimeLookup(m, realtime);
    return known(m) && HAS_NEUTRAL[m] != 0;
}

// Falls back to ConcatMean outside the table, the same as for a quantity without an entry.
ConcatenationType GetConcatenationMethod(MeasurementType m)
{
    return known(m) ? ConcatenationType(CONCATENATION_METHOD_BY_MEAS[m]) : ConcatMean;
}

bool GetHasHalfCycleMinMax(MeasurementType m)
{
    return known(m) && HAS_HALF_CYCLE_MIN_MAX[m] != 0;
}

quint32 GetBaseUnitsID(MeasurementType m)
{
    return known(m) ? BASE_UNIT_BY_MEAS[m] : 0;
}

// Without the realtime mapping, quantity 1 accepts only ChanNeutral, quantity 3 with its count of
// 3 refuses it, and quantity 2 with its count of 4 accepts it as well as the phases.
bool IsChanInUse(ChanMeas cm, bool realtime)
{
    const unsigned n = GetNumChanIndexTypes(cm.measType, realtime);
    // Must come before the phase test, where a channel index of 0 would pass as below 1 although
    // the single value belongs to the neutral slot.
    if (n == 1)
        return cm.chanIndex == ChanNeutral;
    if (cm.chanIndex <= ChanPhase3)
        return cm.chanIndex < n;
    return cm.chanIndex == ChanNeutral && n > 3;
}

MeasurementType GetMeasureInGraphGroup(GraphGroupType group, unsigned index)
{
    if (group >= GRAPH_GROUP_COUNT || index >= GRAPH_GROUP_SIZE)
        return MeasNone;
    return MeasurementType(MEASURES_INCLUDED_IN_GRAPH_GROUP[group][index]);
}

// Checks against its own shorter table, so a quantity such as 150 gives 0 here although known()
// accepts it.
unsigned GetMeasTypeByMeas(MeasurementType m)
{
    return std::size_t(m) < tc_c_trendFieldCount ? JSON_MEAS_TYPE_BY_MEAS[m] : 0;
}

// Relies on the order of the enumerators: one placed between the first and last of a range counts
// as part of it. Both outputs are always written, and both are false outside the two ranges.
void GetIsHarmonicOrInterHarmonic(TrendHarmonicType type, bool& harmonic, bool& interharmonic)
{
    harmonic = type >= TrendHarmonic && type <= TrendHarmonicAngleMin;
    interharmonic = type >= TrendInterharmonic && type <= TrendInterharmonicAngleMin;
}

// The comparison is exact: no value but the largest finite double can pass, so infinity and NaN
// give false.
bool IsOverRange(double x)
{
    return x == std::numeric_limits<double>::max() && x != F_NA_VALUE;
}

bool IsNARange(double x, MeasurementType m)
{
    if (m >= 111 && m <= 116)
        return std::fabs(x) > 100.0;
    if (m >= 120 && m <= 129)
        return std::fabs(x) > 360.0;
    return false;
}

unsigned GetBaseLabelOfMeas(MeasurementType m)
{
    return known(m) ? LABELS_BY_MEAS[m].base : 0;
}

unsigned GetBaseLabelOfChanMeas(ChanMeas cm)
{
    if (!known(cm.measType))
        return 0;
    // A single-channel quantity is addressed through the neutral slot but labelled in column 0, so
    // its channel index is ignored: quantity 1 gives 1842 for any channel. Others use the index
    // directly, and one of 4 or more gives 0.
    const unsigned column = NUM_CHAN_TYPES[cm.measType] == 1 ? 0u : unsigned(cm.chanIndex);
    return column < 4 ? LABELS_BY_MEAS[cm.measType].channel[column] : 0;
}

QString GetBaseLabelOfMeasString(MeasurementType m)
{
    // A quantity without a label still asks for identifier 0, so the text then depends on
    // GetResourceString.
    return GetResourceString(int(GetBaseLabelOfMeas(m)));
}

} // namespace NxMonit
