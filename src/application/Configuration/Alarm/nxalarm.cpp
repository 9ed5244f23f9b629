/*
 * Answers what each alarm measurement allows by looking it up in one constant table, indexed by
 * the measurement's enumerator value. The mask getters read a row; isOffered, the defaults and the
 * editable tests are all worked out from those masks, so a changed row changes them together. The
 * remaining functions convert alarm settings to channel masks, times and numbers, and a stop type
 * to an alarm ending. Apart from the model query for harmonic orders, nothing here depends on
 * changing state.
 */
#include "Configuration/Alarm/nxalarm.h"

#include "Configuration/nxmodelsource.h"

namespace NxTools {
namespace NxAlarm {

namespace {

// The first four fields are bit masks over enumerator values: target 0x0E allows the values 1, 2
// and 3. The last three describe the threshold as shown and limited for the user.
struct Attributes {
    uint32_t target;
    uint32_t period;
    // Bit 1 is set in exactly those rows whose period mask also has bit 1.
    uint32_t during;
    uint32_t prefix;
    const char* unit;
    unsigned decimals;
    float maxThreshold;
};

// The position of a row is its measurement value, so rows cannot be reordered or inserted without
// changing the enumeration. Row 0 reads: period 0x04E allows 1, 2, 3 and 6, target 0x20 allows
// only 5. Row 53 is all zero and allows nothing.
const Attributes tc_c_attributes[54] = {
    {0x20, 0x04E, 0x0E, 0x010, "Hz", 1, 70.0f},    // 0
    {0x02, 0x00E, 0x0E, 0x030, "V", 0, 9999.0f},   // 1
    {0x0E, 0x00E, 0x0E, 0x030, "V", 0, 9999.0f},   // 2
    {0x0E, 0x00E, 0x0E, 0x030, "A", 0, 9999.0f},   // 3
    {0x02, 0x030, 0x0C, 0x030, "V", 0, 9999.0f},   // 4
    {0x0E, 0x030, 0x0C, 0x030, "V", 0, 9999.0f},   // 5
    {0x0E, 0x030, 0x0C, 0x030, "A", 0, 9999.0f},   // 6
    {0x02, 0x00E, 0x0E, 0x030, "V", 0, 9999.0f},   // 7
    {0x0E, 0x00E, 0x0E, 0x030, "V", 0, 9999.0f},   // 8
    {0x0E, 0x00E, 0x0E, 0x030, "A", 0, 9999.0f},   // 9
    {0x02, 0x00E, 0x0E, 0x030, "V", 0, 9999.0f},   // 10
    {0x0E, 0x00E, 0x0E, 0x030, "V", 0, 9999.0f},   // 11
    {0x0E, 0x00E, 0x0E, 0x030, "A", 0, 9999.0f},   // 12
    {0x02, 0x00C, 0x0C, 0x010, "", 2, 9.99f},      // 13
    {0x0E, 0x00C, 0x0C, 0x010, "", 2, 9.99f},      // 14
    {0x0E, 0x00C, 0x0C, 0x010, "", 2, 9.99f},      // 15
    {0x02, 0x00C, 0x0C, 0x010, "%f", 1, 99.9f},    // 16
    {0x02, 0x00C, 0x0C, 0x010, "%f", 1, 99.9f},    // 17
    {0x02, 0x00C, 0x0C, 0x010, "%f", 1, 99.9f},    // 18
    {0x02, 0x00C, 0x0C, 0x010, "%r", 1, 99.9f},    // 19
    {0x0E, 0x00C, 0x0C, 0x010, "%r", 1, 99.9f},    // 20
    {0x0E, 0x00C, 0x0C, 0x010, "%r", 1, 99.9f},    // 21
    {0x12, 0x030, 0x0C, 0x078, "W", 0, 9999.0f},   // 22
    {0x12, 0x030, 0x0C, 0x078, "W", 0, 9999.0f},   // 23
    {0x12, 0x030, 0x0C, 0x078, "var", 0, 9999.0f}, // 24
    {0x12, 0x030, 0x0C, 0x078, "var", 0, 9999.0f}, // 25
    {0x12, 0x030, 0x0C, 0x078, "var", 0, 9999.0f}, // 26
    {0x12, 0x030, 0x0C, 0x078, "VA", 0, 9999.0f},  // 27
    {0x12, 0x030, 0x0C, 0x010, "", 3, 0.98f},      // 28
    {0x12, 0x030, 0x0C, 0x010, "", 3, 0.98f},      // 29
    {0x12, 0x030, 0x0C, 0x010, "", 2, 9.99f},      // 30
    {0x02, 0x080, 0x0C, 0x010, "", 2, 9.99f},      // 31
    {0x02, 0x100, 0x0C, 0x010, "", 2, 9.99f},      // 32
    {0x02, 0x00C, 0x0C, 0x010, "", 1, 99.9f},      // 33
    {0x02, 0x00C, 0x0C, 0x010, "", 1, 99.9f},      // 34
    {0x02, 0x00C, 0x0C, 0x010, "", 1, 99.9f},      // 35
    {0x20, 0x00C, 0x0C, 0x010, "%", 1, 99.9f},     // 36
    {0x20, 0x00C, 0x0C, 0x010, "%", 1, 99.9f},     // 37
    {0x20, 0x00C, 0x0C, 0x010, "%", 1, 99.9f},     // 38
    {0x20, 0x00C, 0x0C, 0x010, "%", 1, 99.9f},     // 39
    {0x02, 0x00C, 0x0C, 0x030, "V", 0, 9999.0f},   // 40
    {0x02, 0x00C, 0x0C, 0x030, "V", 0, 9999.0f},   // 41
    {0x02, 0x00C, 0x0C, 0x030, "V", 0, 9999.0f},   // 42
    {0x02, 0x00C, 0x0C, 0x030, "V", 0, 9999.0f},   // 43
    {0x02, 0x030, 0x0C, 0x030, "V", 0, 9999.0f},   // 44
    {0x02, 0x030, 0x0C, 0x030, "V", 0, 9999.0f},   // 45
    {0x02, 0x030, 0x0C, 0x030, "A", 0, 9999.0f},   // 46
    {0x02, 0x00C, 0x0C, 0x010, "%", 1, 99.9f},     // 47
    {0x0E, 0x00C, 0x0C, 0x010, "%", 1, 99.9f},     // 48
    {0x0E, 0x00C, 0x0C, 0x010, "%", 1, 99.9f},     // 49
    {0x02, 0x00C, 0x0C, 0x010, "%", 1, 99.9f},     // 50
    {0x0E, 0x00C, 0x0C, 0x010, "%", 1, 99.9f},     // 51
    {0x0E, 0x00C, 0x0C, 0x010, "%", 1, 99.9f},     // 52
    {0x00, 0x000, 0x00, 0x000, "", 0, 0.0f},       // 53
};

// Listed in the order of AlarmTypeOfEnding, 0 to 8; a new ending needs its text at the matching
// position.
const char* const tc_c_endingTexts[] = {"",
                                        "threshold crossing",
                                        "manual stop",
                                        "Incorrect value",
                                        "Error",
                                        "Memory Full",
                                        "Date_Reached",
                                        "Automatic shutdown",
                                        "Max Number Campaign"};
// The count is taken from the array, so it follows when a text is added.
const NxConf::NxTextTable tc_c_endingTable{tc_c_endingTexts,
                                           int(sizeof(tc_c_endingTexts) / sizeof(tc_c_endingTexts[0]))};

// The row of a measurement; null above 53.
Attributes const* row(NxConf::NxAlarmMeasurement meas)
{
    const int v = int(meas.value());
    return (v >= 0 && v <= 53) ? &tc_c_attributes[v] : nullptr;
}

// Row of a measurement that has a threshold (0..52).
Attributes const* measuredRow(NxConf::NxAlarmMeasurement meas)
{
    // Stops one short of row(): value 53 has a row but no threshold, so it gets null here.
    const int v = int(meas.value());
    return (v >= 0 && v <= 52) ? &tc_c_attributes[v] : nullptr;
}

// Bits outside first..last are ignored. The result 0 means none found, which is unambiguous
// because the callers start at bit 1. Mask 0x030 searched over 1..8 gives 4.
int lowestBit(uint32_t mask, int first, int last)
{
    for (int v = first; v <= last; ++v) {
        if (mask & (1u << v))
            return v;
    }
    return 0;
}

// Tells a real choice from a fixed one: 0x12 over 1..5 has bits 1 and 4 and gives true, 0x20 has
// only bit 5 and gives false.
bool moreThanOne(uint32_t mask, int first, int last)
{
    int n = 0;
    for (int v = first; v <= last; ++v) {
        if (mask & (1u << v))
            ++n;
    }
    return n > 1;
}

} // namespace

// A value outside the table gives an empty mask, so isOffered refuses it unless it is
// ALARM_MEAS_END.
uint32_t getTargetMask(NxConf::NxAlarmMeasurement meas)
{
    Attributes const* a = row(meas);
    return a ? a->target : 0;
}

// Not in the table because it is the same for all of 0..52: comparator values 1 and 2.
uint32_t getInequalityMask(NxConf::NxAlarmMeasurement meas)
{
    const int v = int(meas.value());
    return (v >= 0 && v <= 52) ? 0x06u : 0u;
}

uint32_t getDurationMask(NxConf::NxAlarmMeasurement meas)
{
    Attributes const* a = row(meas);
    return a ? a->during : 0;
}

uint32_t getThresholdPrefixMask(NxConf::NxAlarmMeasurement meas)
{
    Attributes const* a = row(meas);
    return a ? a->prefix : 0;
}

uint32_t getPeriodMask(NxConf::NxAlarmMeasurement meas)
{
    Attributes const* a = row(meas);
    return a ? a->period : 0;
}

bool isOffered(NxConf::NxAlarmMeasurement meas, NxConf::NxPeriod period, NxConf::NxAlarmTarget target,
               NxConf::NxAlarmComparatorType comparator)
{
    // Accepted before any mask is read, whatever the other three choices are.
    if (meas.value() == NxConf::ALARM_MEAS_END)
        return true;
    // The range test comes before the shift, since shifting a 32-bit value by a negative amount or
    // by 32 and more is undefined. For measurement 0, period 6 with target 5 and comparator 1
    // passes; target 1 fails against mask 0x20.
    const auto allowed = [](uint32_t mask, int value) { return value >= 0 && value < 32 && (mask & (1u << value)); };
    return allowed(getPeriodMask(meas), int(period.value())) && allowed(getTargetMask(meas), int(target.value())) &&
           allowed(getInequalityMask(meas), int(comparator.value()));
}

// These six values are the ones for which getMaxHarmonicOrder() gives a model-dependent limit.
bool isHarmonicOrderFieldSignificant(NxConf::NxAlarmMeasurement meas)
{
    const int v = int(meas.value());
    return v >= 47 && v <= 52;
}

bool isHarmonicEditable(NxConf::NxAlarmMeasurement meas)
{
    return isHarmonicOrderFieldSignificant(meas);
}

// The lowest allowed period: mask 0x00C gives 2, 0x030 gives 4, 0x100 gives 8. An empty mask falls
// back to 1, so the caller still gets a usable enumerator.
NxConf::NxPeriod getDefaultPeriod(NxConf::NxAlarmMeasurement meas)
{
    const int v = lowestBit(getPeriodMask(meas), 1, 8);
    return NxConf::NxPeriod(NxConf::Period(v ? v : 1));
}

// Mask 0x12 gives target 1 and 0x20 gives 5; an empty mask falls back to 1.
NxConf::NxAlarmTarget getDefaultTarget(NxConf::NxAlarmMeasurement meas)
{
    const int v = lowestBit(getTargetMask(meas), 1, 5);
    return NxConf::NxAlarmTarget(NxConf::AlarmTarget(v ? v : 1));
}

// Gives 1 for measurements 0..52. The fallback for an empty mask is 2, unlike the period and
// target defaults.
NxConf::NxAlarmComparatorType getDefaultInequality(NxConf::NxAlarmMeasurement meas)
{
    const int v = lowestBit(getInequalityMask(meas), 1, 2);
    return NxConf::NxAlarmComparatorType(NxConf::AlarmComparatorType(v ? v : 2));
}

// Starts at the lower limit, so the default always lies within the allowed range.
float getDefaultThreshold(NxConf::NxAlarmMeasurement meas)
{
    return getMinTrigThreshold(meas);
}

// False for the single-period masks 0x080 and 0x100 of rows 31 and 32, whose period is fixed by
// the default.
bool isPeriodEditable(NxConf::NxAlarmMeasurement meas)
{
    return moreThanOne(getPeriodMask(meas), 1, 8);
}

bool isTargetEditable(NxConf::NxAlarmMeasurement meas)
{
    return moreThanOne(getTargetMask(meas), 1, 5);
}

bool isInequalityEditable(NxConf::NxAlarmMeasurement meas)
{
    return moreThanOne(getInequalityMask(meas), 1, 2);
}

// Prefix masks start at bit 3: 0x010 leaves one prefix and no choice, 0x030 leaves two and 0x078
// four.
bool isThresholdUnitPrefixEditable(NxConf::NxAlarmMeasurement meas)
{
    return moreThanOne(getThresholdPrefixMask(meas), 3, 10);
}

// Measurements without a unit give an empty text; those without a threshold give a null QString.
QString getThresholdUnit(NxConf::NxAlarmMeasurement meas)
{
    Attributes const* a = measuredRow(meas);
    return a ? QString::fromUtf8(a->unit) : QString();
}

unsigned getThresholdPrecision(NxConf::NxAlarmMeasurement meas)
{
    Attributes const* a = measuredRow(meas);
    return a ? a->decimals : 0;
}

// Only measurement 0, in Hz, has a lower limit above zero; with its table maximum the range is
// 40.5 to 70.
float getMinTrigThreshold(NxConf::NxAlarmMeasurement meas)
{
    return int(meas.value()) == 0 ? 40.5f : 0.0f;
}

float getMaxTrigThreshold(NxConf::NxAlarmMeasurement meas)
{
    Attributes const* a = measuredRow(meas);
    return a ? a->maxThreshold : 0.0f;
}

unsigned getMinHarmonicOrder(NxConf::NxAlarmMeasurement)
{
    return 0;
}

unsigned getMaxHarmonicOrder(NxConf::NxAlarmMeasurement meas)
{
    const int v = int(meas.value());
    if (v < 47 || v > 52)
        return 255;
    const bool middle = NxConf::NxModelSource::isMiddleModel();
    // Values 47..49 reach one order higher than 50..52 on either model.
    if (v <= 49)
        return middle ? 127 : 63;
    return middle ? 126 : 62;
}

unsigned getMinDuration(NxConf::NxAlarmMeasurement)
{
    return 0;
}

// The limit of 99 fits the unsigned char count that tonxtimestamp() takes.
unsigned getMaxDuration(NxConf::NxAlarmMeasurement)
{
    return 99;
}

// Target 2 covers the channels of targets 1 and 3 together: 0x0E | 0x10 = 0x1E. An unknown target
// selects no channel.
uint32_t toMaskChannelIdx(NxConf::NxAlarmTarget target)
{
    switch (int(target.value())) {
    case 1:
        return 0x0E;
    case 2:
        return 0x1E;
    case 3:
        return 0x10;
    case 4:
        return 0x20;
    case 5:
        return 0x40;
    default:
        return 0;
    }
}

// Factors are nanoseconds per unit, from 10 ms for unit 1 to a day for unit 5; a count of 3 in
// unit 3 gives (180, 0). An unknown unit leaves the count as plain nanoseconds. The largest
// product, 255 days, is far within 64 bits.
Nx::NxTimeSpec tonxtimestamp(unsigned char count, NxConf::NxDurationUnit unit)
{
    long long factor = 1;
    switch (int(unit.value())) {
    case 1:
        factor = 10000000LL;
        break;
    case 2:
        factor = 1000000000LL;
        break;
    case 3:
        factor = 60000000000LL;
        break;
    case 4:
        factor = 3600000000000LL;
        break;
    case 5:
        factor = 86400000000000LL;
        break;
    default:
        break;
    }
    return Nx::NxTimeSpec(static_cast<long long>(count) * factor);
}

// Values outside 1..4 give 0.
float toFloat(NxConf::NxAlarmHysteresis hysteresis)
{
    switch (int(hysteresis.value())) {
    case 1:
        return 1.0f;
    case 2:
        return 2.0f;
    case 3:
        return 5.0f;
    case 4:
        return 10.0f;
    default:
        return 0.0f;
    }
}

NxConf::NxTextTable const* NxAlarmTypeOfEnding::textTable()
{
    return &tc_c_endingTable;
}

// The two enumerations number their reasons differently, so a cast would not do: stop type 1
// becomes ending 6. Stop type 3 and unlisted values end as memory full. Threshold crossing and
// incorrect value are never produced here.
NxAlarmTypeOfEnding NxStatusStopTypetoNxAlarmTypeOfEnding(NxConf::NxStopType stop)
{
    switch (int(stop.value())) {
    case 1:
        return NxAlarmTypeOfEnding(ALARM_END_DATE_REACHED);
    case 2:
        return NxAlarmTypeOfEnding(ALARM_END_MANUAL_STOP);
    case 4:
        return NxAlarmTypeOfEnding(ALARM_END_ERROR);
    case 5:
        return NxAlarmTypeOfEnding(ALARM_END_AUTOMATIC_SHUTDOWN);
    case 6:
        return NxAlarmTypeOfEnding(ALARM_END_MAX_NUMBER_CAMPAIGN);
    default:
        return NxAlarmTypeOfEnding(ALARM_END_MEMORY_FULL);
    }
}

} // namespace NxAlarm
} // namespace NxTools
