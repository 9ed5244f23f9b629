// Alarm definitions (kind 12): one row of 16 columns whose choices follow the alarm attribute
// tables of the measurement in column 1.

#include "Configuration/Alarm/nxalarm.h"
#include "Configuration/Alarm/nxalarmframeoffset.h"
#include "Context/Configuration/nxpopupvalue.h"

#include <QVariant>

#include <algorithm>
#include <charconv>

namespace NxCtx {

namespace NxPopUpAlarmDetail {

// Columns count from 1, like m_selectedColumn, while the field vectors count from 0, so each
// direct access subtracts 1. The numbers must match the order of the append calls in
// updateAlarmFields; moving a column means changing both.
constexpr int MEASUREMENT_COLUMN = 1;
constexpr int HARMONIC_FIRST = 2;
constexpr int HARMONIC_LAST = 4;
constexpr int PERIOD_COLUMN = 5;
constexpr int TARGET_COLUMN = 6;
constexpr int DIRECTION_COLUMN = 7;
constexpr int THRESHOLD_FIRST = 8;
constexpr int THRESHOLD_LAST = 11;
constexpr int PREFIX_COLUMN = 12;
constexpr int HYSTERESIS_COLUMN = 13;
constexpr int DURATION_TENS = 14;
constexpr int DURATION_UNITS = 15;
constexpr int DURATION_UNIT_COLUMN = 16;
// The end value of the measurement enum doubles as the row without an alarm. It takes part in the
// cycle of column 1, which runs over 0 to NO_ALARM.
constexpr int NO_ALARM = NxConf::ALARM_MEAS_END;
// Choice entries are numbered from 1 and converted straight to the enum of their column. An enum
// value beyond its count here is neither found by entryOf nor offered by a step.
constexpr int PERIOD_ENTRIES = 8;
constexpr int TARGET_ENTRIES = 5;
constexpr int DIRECTION_ENTRIES = 2;
constexpr int PREFIX_ENTRIES = 10;
// Also the size of PF_STEP_UPPER, which is indexed by the hysteresis entry minus 1.
constexpr int HYSTERESIS_ENTRIES = 4;
constexpr int DURATION_UNIT_ENTRIES = 3;
constexpr unsigned DURATION_TOP = 99;
// Threshold bounds are integers in units of the last shown digit, the same scale getAlarmThreshold
// returns, so they can be compared with it directly.
constexpr unsigned short HZ_LOWER = 405;
constexpr unsigned short HZ_UPPER = 700;
constexpr unsigned short PF_UPPER = 999;
// Only a limit to divide by, not a value to show: three digit columns would display 1000 as 000.
// It is used with hystereses of 5 % and more, where 1000 / 1.05 gives 952.
constexpr unsigned short PF_UPPER_WIDE = 1000;
// 1000 less 1, 2, 5 and 10 %, in the order of the hysteresis entries. A larger hysteresis
// therefore leaves a lower top for the threshold steps.
constexpr unsigned short PF_STEP_UPPER[HYSTERESIS_ENTRIES] = {990, 980, 950, 900};
// The same string is inserted by thresholdCharacters, recognised as not editable by
// updateAlarmFields and removed by getAlarmThreshold. It has to stay one character long because it
// fills one threshold column.
const QString tc_c_alarmPoint = QStringLiteral(".");

bool isPowerFactor(int measurement)
{
    return measurement == NxConf::ALARM_MEAS_PF || measurement == NxConf::ALARM_MEAS_DPF;
}

// This and the next four functions share one signature so that entryOf and stepAlarmChoice can
// take the text source of a column as a plain function pointer.
QString periodText(int entry)
{
    return NxConf::NxPeriod(NxConf::Period(entry)).toText();
}

QString targetText(int entry)
{
    return NxConf::NxAlarmTarget(NxConf::AlarmTarget(entry)).toText();
}

QString directionText(int entry)
{
    return NxConf::NxAlarmComparatorType(NxConf::AlarmComparatorType(entry)).toText();
}

QString prefixText(int entry)
{
    return NxConf::NxUnitPrefix(NxConf::UnitPrefix(entry)).toText();
}

QString hysteresisText(int entry)
{
    return NxConf::NxAlarmHysteresis(NxConf::AlarmHysteresis(entry)).toText();
}

// Uses the enhanced text, unlike the other choice columns, because that is what setAlarm puts into
// column 16; entryOf has to compare with the text actually shown.
QString durationUnitDisplay(int entry)
{
    return NxConf::NxDurationUnit(NxConf::DurationUnit(entry)).toEnhancedText();
}

// The entry 1..count whose text is `text`; 1 when none is.
int entryOf(QString const& text, int count, QString (*textOf)(int))
{
    // The displayed text is the only record of a choice, so reading it back means searching for
    // it. Two entries with the same text would both read as the lower one.
    for (int entry = 1; entry <= count; ++entry)
        if (textOf(entry) == text)
            return entry;
    return 1;
}

// The bounded step: a bound is reached exactly, the other bound only from the bound itself.
unsigned alarmBoundedStep(unsigned value, unsigned step, unsigned minimum, unsigned maximum, bool up)
{
    // With step 10 and maximum 99, 85 goes to 95, 95 to 99 and 99 to the minimum. A value above
    // the maximum fails the comparison and comes down to the maximum.
    if (up) {
        if (value == maximum)
            return minimum;
        return value + step < maximum ? value + step : maximum;
    }
    if (value == minimum)
        return maximum;
    // The sum stands on the minimum's side because value - step would wrap round to a huge
    // unsigned number for a small value: 5 down by 10 with minimum 0 compares 10 < 5 and gives 0.
    return minimum + step < value ? value - step : minimum;
}

// Gives exactly `digits` characters, since callers spread them over a fixed number of columns.
// Higher digits are dropped: 1234 in three digits becomes "234", and 25 becomes "025".
QString zeroPadded(unsigned value, int digits)
{
    unsigned modulus = 1;
    for (int i = 0; i < digits; ++i)
        modulus *= 10;
    return QString::number(value % modulus).rightJustified(digits, QLatin1Char('0'));
}

// The four threshold characters of precision p: the digits with the "." before the last p.
QString thresholdCharacters(unsigned short threshold, unsigned precision)
{
    // Without decimals all four columns are digits, so the range is 0 to 9999. With decimals one
    // column goes to the point and three digits are left, 0 to 999.
    if (precision == 0 || precision > 3)
        return zeroPadded(threshold, 4);
    const QString digits = zeroPadded(threshold, 3);
    // Precision 2 turns 53 into "053" and then "0.53"; precision 1 turns 500 into "50.0";
    // precision 3 puts the point first, as in ".950".
    return digits.left(int(3 - precision)) + tc_c_alarmPoint + digits.mid(int(3 - precision));
}

} // namespace NxPopUpAlarmDetail

// Works on the decimal text: whole part and fraction, cut or filled to p places, are joined and
// read as one integer. With precision 2, 0.539 gives "0" and "53", hence 53, and 0.5 gives "0" and
// "50", hence 50. Zero, negative values and NaN give 0. The result has to fit 16 bits.
unsigned short NxPopUpValue::alarmThresholdUnits(float threshold, unsigned precision)
{
    // The float's shortest decimal form is truncated, not its binary value: 0.53 is held as
    // 0.52999997 and must still open as 53, or enter, enter would lower an untouched alarm.
    if (!(threshold > 0))
        return 0;
    // Fixed notation of a float needs fewer than 50 characters even for the largest and the
    // smallest magnitudes, so the buffer holds every finite value.
    char text[64];
    const std::to_chars_result written =
        std::to_chars(text, text + sizeof(text), threshold, std::chars_format::fixed);
    if (written.ec != std::errc())
        return 0;
    const QString shortest = QString::fromLatin1(text, int(written.ptr - text));
    // The shortest form of a whole number has no point; the fraction is then empty and is filled
    // with zeros alone, so 50 with precision 1 still becomes 500.
    const int point = shortest.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? shortest : shortest.left(point);
    const QString fraction = (point < 0 ? QString() : shortest.mid(point + 1))
                                 .left(int(precision))
                                 .leftJustified(int(precision), QLatin1Char('0'));
    // An infinite threshold arrives here as letters and a very large one as too many digits; both
    // fail the conversion and give 0.
    bool ok = false;
    const unsigned long long units = (whole + fraction).toULongLong(&ok);
    if (!ok)
        return 0;
    return static_cast<unsigned short>(units);
}

// Reads a field by its 1-based column. A column outside the row yields an empty string, which the
// number getters turn into 0 and entryOf into entry 1 unless an entry has an empty text.
QString NxPopUpValue::alarmField(int column) const
{
    return column >= 1 && column <= m_fields.size() ? m_fields.at(column - 1) : QString();
}

// Loads a complete row by turning each argument into its display text and handing the texts to
// updateAlarmFields. The threshold is expected already scaled, as alarmThresholdUnits returns it.
void NxPopUpValue::setAlarm(NxConf::NxAlarmMeasurement measurement, unsigned char harmonic, NxConf::NxPeriod period,
                            NxConf::NxAlarmTarget target, NxConf::NxAlarmComparatorType direction,
                            unsigned short threshold, NxConf::NxUnitPrefix prefix, QString unit,
                            NxConf::NxAlarmHysteresis hysteresis, unsigned char duration,
                            NxConf::NxDurationUnit durationUnit)
{
    m_kind = POPUP_KIND_ALARM;
    // stepAlarm takes the limit of the harmonic order from this copy, whereas the getters read
    // column 1. Both agree because a change of measurement goes through setAlarm; calling
    // updateAlarmFields alone leaves the copy as it was.
    m_alarmMeasurement = measurement;
    if (int(measurement.value()) == NxPopUpAlarmDetail::NO_ALARM) {
        // The empty row uses the plain text of the measurement, and the empty strings make
        // updateAlarmFields fill the other 15 columns with fields that cannot be edited.
        updateAlarmFields(measurement, measurement.toText(), QString(), QString(), QString(), QString(), QString(),
                          QString(), QString());
    } else {
        // Three digits with leading zeros, so order 25 becomes "025". A measurement without a
        // harmonic gets an empty string, which leaves columns 2 to 4 blank.
        const QString harmonicText =
            NxTools::NxAlarm::isHarmonicEditable(measurement)
                ? QString::number(harmonic / 100) + QString::number(harmonic % 100 / 10) +
                      QString::number(harmonic % 10)
                : QString();
        // The first four characters are the threshold columns, and everything after them is the
        // prefix and unit of column 12. updateAlarmFields splits at that position, so
        // thresholdCharacters must deliver exactly four.
        const QString thresholdText =
            NxPopUpAlarmDetail::thresholdCharacters(threshold, NxTools::NxAlarm::getThresholdPrecision(measurement)) + prefix.toText() +
            unit;
        // Only the last two digits of the duration are kept, one per column; the unit follows as
        // the rest of the string and may be longer than one character.
        const QString durationText =
            QString::number(duration % 100 / 10) + QString::number(duration % 10) + durationUnit.toEnhancedText();
        updateAlarmFields(measurement, measurement.toEnhancedText(QVariant::fromValue(powerFactorSymbol)),
                          harmonicText, period.toText(), target.toText(), direction.toText(), thresholdText,
                          hysteresis.toText(), durationText);
    }
    // Set after the fields are built, so a change of measurement also ends with the cursor on
    // column 1.
    m_selectedColumn = 1;
    m_selectedMenu = 0;
}

// Rebuilds the row from scratch. Each branch appends as many fields as its alternative, so the row
// has 16 columns whatever the texts contain; the column constants and the getters depend on that.
void NxPopUpValue::updateAlarmFields(NxConf::NxAlarmMeasurement measurement, QString measurementText,
                                     QString harmonic, QString period, QString target, QString direction,
                                     QString threshold, QString hysteresis, QString duration)
{
    using namespace NxTools::NxAlarm;
    const bool defined = int(measurement.value()) != NxPopUpAlarmDetail::NO_ALARM;
    clear();
    // Editable even without an alarm, since stepping this column is the way from the empty row to
    // a measurement.
    append(measurementText, true);
    if (harmonic.size() == 3) {
        for (int i = 0; i < 3; ++i)
            append(harmonic.mid(i, 1), defined && isHarmonicEditable(measurement));
    } else {
        for (int i = 0; i < 3; ++i)
            append(QString(), false);
    }
    append(period, defined && isPeriodEditable(measurement));
    append(target, defined && isTargetEditable(measurement));
    append(direction, defined && isInequalityEditable(measurement));
    if (threshold.size() >= 4) {
        // The point is the one threshold character that cannot be edited. stepAlarm ignores such a
        // column, so a press of up or down on it changes nothing.
        for (int i = 0; i < 4; ++i)
            append(threshold.mid(i, 1), defined && threshold.mid(i, 1) != NxPopUpAlarmDetail::tc_c_alarmPoint);
        // Everything from the fifth character on goes into one field, for instance "kV". It is
        // editable only where the measurement lets the prefix be chosen.
        append(threshold.mid(4), defined && isThresholdUnitPrefixEditable(measurement));
    } else {
        for (int i = 0; i < 5; ++i)
            append(QString(), false);
    }
    append(hysteresis, defined);
    if (duration.size() >= 3) {
        append(duration.mid(0, 1), defined);
        append(duration.mid(1, 1), defined);
        append(duration.mid(2), defined);
    } else {
        for (int i = 0; i < 3; ++i)
            append(QString(), false);
    }
}

// ---- getters ----

NxConf::NxAlarmMeasurement NxPopUpValue::getAlarmType() const
{
    // The name shown for a power factor can depend on this symbol, so the lookup needs the same
    // symbol the row was loaded with. Text that matches neither form reads as ALARM_MEAS_HZ.
    const QVariant symbol = QVariant::fromValue(powerFactorSymbol);
    NxConf::NxAlarmMeasurement measurement{NxConf::ALARM_MEAS_HZ};
    // The empty row shows its plain text, so it is found too.
    if (!measurement.fromEnhancedText(alarmField(NxPopUpAlarmDetail::MEASUREMENT_COLUMN), symbol) &&
        !measurement.fromText(alarmField(NxPopUpAlarmDetail::MEASUREMENT_COLUMN), symbol))
        return NxConf::NxAlarmMeasurement(NxConf::ALARM_MEAS_HZ);
    return measurement;
}

// Columns 2 to 4 weigh 100, 10 and 1, so "0", "2", "5" gives 25. Blank columns convert to 0. The
// order has to fit eight bits.
unsigned char NxPopUpValue::getAlarmHarmonic() const
{
    return static_cast<unsigned char>(100 * alarmField(2).toUInt() + 10 * alarmField(3).toUInt() +
                                      alarmField(4).toUInt());
}

NxConf::NxPeriod NxPopUpValue::getAlarmPeriod() const
{
    return NxConf::NxPeriod(NxConf::Period(NxPopUpAlarmDetail::entryOf(alarmField(NxPopUpAlarmDetail::PERIOD_COLUMN), NxPopUpAlarmDetail::PERIOD_ENTRIES, NxPopUpAlarmDetail::periodText)));
}

// Period, target, direction and hysteresis are all read by searching for their text, so the result
// lies between entry 1 and the count of the column. Arithmetic with these values, such as indexing
// PF_STEP_UPPER, relies on that range.
NxConf::NxAlarmTarget NxPopUpValue::getAlarmTarget() const
{
    return NxConf::NxAlarmTarget(NxConf::AlarmTarget(NxPopUpAlarmDetail::entryOf(alarmField(NxPopUpAlarmDetail::TARGET_COLUMN), NxPopUpAlarmDetail::TARGET_ENTRIES, NxPopUpAlarmDetail::targetText)));
}

NxConf::NxAlarmComparatorType NxPopUpValue::getAlarmInequality() const
{
    return NxConf::NxAlarmComparatorType(
        NxConf::AlarmComparatorType(NxPopUpAlarmDetail::entryOf(alarmField(NxPopUpAlarmDetail::DIRECTION_COLUMN), NxPopUpAlarmDetail::DIRECTION_ENTRIES, NxPopUpAlarmDetail::directionText)));
}

NxConf::NxAlarmHysteresis NxPopUpValue::getAlarmHysteresis() const
{
    return NxConf::NxAlarmHysteresis(
        NxConf::AlarmHysteresis(NxPopUpAlarmDetail::entryOf(alarmField(NxPopUpAlarmDetail::HYSTERESIS_COLUMN), NxPopUpAlarmDetail::HYSTERESIS_ENTRIES, NxPopUpAlarmDetail::hysteresisText)));
}

// The hysteresis as a fraction for the limit calculation in adjustAlarmThreshold; anything but 2,
// 5 and 10 % counts as 1 %.
float NxPopUpValue::getAlarmHysteresisFloat() const
{
    switch (getAlarmHysteresis().value()) {
    case NxConf::ALARM_HYSTERESIS_2:
        return 0.02f;
    case NxConf::ALARM_HYSTERESIS_5:
        return 0.05f;
    case NxConf::ALARM_HYSTERESIS_10:
        return 0.10f;
    default:
        return 0.01f;
    }
}

// Joins the four columns and drops the point, so "50.0" reads as 500 and "0.53" as 53. The scale
// is not part of the result: a caller needs the precision of the measurement to interpret it. An
// empty row gives 0.
unsigned short NxPopUpValue::getAlarmThreshold() const
{
    QString digits;
    for (int column = NxPopUpAlarmDetail::THRESHOLD_FIRST; column <= NxPopUpAlarmDetail::THRESHOLD_LAST; ++column)
        digits += alarmField(column);
    digits.remove(NxPopUpAlarmDetail::tc_c_alarmPoint);
    return static_cast<unsigned short>(digits.toUInt());
}

NxConf::NxUnitPrefix NxPopUpValue::getAlarmThresholdUnitPrefix() const
{
    // Only the first character tells the prefix, because the unit follows in the same field. Case
    // matters: "m" is milli and "M" is mega. A field that starts with none of the three letters
    // counts as having no prefix.
    const QString first = alarmField(NxPopUpAlarmDetail::PREFIX_COLUMN).left(1);
    if (first == QLatin1String("m"))
        return NxConf::NxUnitPrefix(NxConf::UNIT_PREFIX_MILLI);
    if (first == QLatin1String("k"))
        return NxConf::NxUnitPrefix(NxConf::UNIT_PREFIX_KILO);
    if (first == QLatin1String("M"))
        return NxConf::NxUnitPrefix(NxConf::UNIT_PREFIX_MEGA);
    return NxConf::NxUnitPrefix(NxConf::UNIT_PREFIX_UNIT);
}

// Blank duration columns, as in the empty row, read as 0.
unsigned char NxPopUpValue::getAlarmDuration() const
{
    return static_cast<unsigned char>(10 * alarmField(NxPopUpAlarmDetail::DURATION_TENS).toUInt() + alarmField(NxPopUpAlarmDetail::DURATION_UNITS).toUInt());
}

NxConf::NxDurationUnit NxPopUpValue::getAlarmDurationUnit() const
{
    // "¹/₁₀₀s", the display text of 0.01 s, is no plain text and reads as entry 1 too.
    NxConf::NxDurationUnit unit{NxConf::DURATION_UNIT_CENTISECOND};
    if (!unit.fromText(alarmField(NxPopUpAlarmDetail::DURATION_UNIT_COLUMN)))
        return NxConf::NxDurationUnit(NxConf::DURATION_UNIT_CENTISECOND);
    return unit;
}

// ---- steps ----

void NxPopUpValue::increaseAlarm()
{
    stepAlarm(true);
}

void NxPopUpValue::decreaseAlarm()
{
    stepAlarm(false);
}

// Sends the key to the step of the column under the cursor. The editable flag is checked once
// here, so the single steps test their column but not whether it may be changed.
void NxPopUpValue::stepAlarm(bool up)
{
    // A column without a choice (empty, ".", a single allowed entry) stays as it is.
    if (m_kind != POPUP_KIND_ALARM || !selectedEditableValue())
        return;
    const int column = m_selectedColumn;
    if (column == NxPopUpAlarmDetail::MEASUREMENT_COLUMN) {
        up ? increaseAlarmType() : decreaseAlarmType();
    } else if (column >= NxPopUpAlarmDetail::HARMONIC_FIRST && column <= NxPopUpAlarmDetail::HARMONIC_LAST) {
        // Harmonic orders start at 0 and end at the limit of the loaded measurement.
        const auto maximum = static_cast<unsigned char>(NxTools::NxAlarm::getMaxHarmonicOrder(m_alarmMeasurement));
        up ? increaseAlarmHarmonic(0, maximum) : decreaseAlarmHarmonic(0, maximum);
    } else if (column == NxPopUpAlarmDetail::PERIOD_COLUMN) {
        up ? increaseAlarmPeriod() : decreaseAlarmPeriod();
    } else if (column == NxPopUpAlarmDetail::TARGET_COLUMN) {
        up ? increaseAlarmTarget() : decreaseAlarmTarget();
    } else if (column == NxPopUpAlarmDetail::DIRECTION_COLUMN) {
        // Direction and hysteresis steps may move the threshold as well, and threshold steps may
        // lower the hysteresis, so one key press can change several columns.
        up ? increaseAlarmInequality() : decreaseAlarmInequality();
    } else if (column >= NxPopUpAlarmDetail::THRESHOLD_FIRST && column <= NxPopUpAlarmDetail::PREFIX_COLUMN) {
        // Column 12 belongs to this range too; the threshold steps tell the prefix from the digits
        // themselves.
        up ? increaseAlarmThreshold() : decreaseAlarmThreshold();
    } else if (column == NxPopUpAlarmDetail::HYSTERESIS_COLUMN) {
        up ? increaseAlarmHysteresis() : decreaseAlarmHysteresis();
    } else if (column >= NxPopUpAlarmDetail::DURATION_TENS && column <= NxPopUpAlarmDetail::DURATION_UNIT_COLUMN) {
        up ? increaseAlarmDuration() : decreaseAlarmDuration();
    }
}

namespace NxPopUpAlarmDetail {

// The row of a measurement loaded with its defaults.
void loadAlarmDefaults(NxPopUpValue& value, int measurement)
{
    using namespace NxTools::NxAlarm;
    const NxConf::NxAlarmMeasurement next{NxConf::AlarmMeasurement(measurement)};
    // Nothing of the previous alarm survives a change of measurement: harmonic and duration become
    // 0, the hysteresis 1 %, the prefix none and the duration unit seconds, while the rest comes
    // from the attribute tables. The default threshold is scaled to the precision of the new
    // measurement first.
    value.setAlarm(next, 0, getDefaultPeriod(next), getDefaultTarget(next), getDefaultInequality(next),
                   NxPopUpValue::alarmThresholdUnits(getDefaultThreshold(next), getThresholdPrecision(next)),
                   NxConf::NxUnitPrefix(NxConf::UNIT_PREFIX_UNIT), getThresholdUnit(next),
                   NxConf::NxAlarmHysteresis(NxConf::ALARM_HYSTERESIS_1), 0,
                   NxConf::NxDurationUnit(NxConf::DURATION_UNIT_SECOND));
}

// The next measurement from current whose defaults the alarm settings take; one that no frame
// holds at any period it allows (Ud, Vd, Ad) is never offered.
int nextTakenMeasurement(int current, bool up)
{
    int m = current;
    // NO_ALARM + 1 tries cover the whole cycle once, ending on the starting measurement itself, so
    // the search ends even if no candidate is accepted.
    for (int tried = 0; tried <= NO_ALARM; ++tried) {
        m = up ? (m >= NO_ALARM ? 0 : m + 1) : (m <= 0 ? NO_ALARM : m - 1);
        const NxConf::NxAlarmMeasurement next{NxConf::AlarmMeasurement(m)};
        const NxConf::NxAlarmTarget target = NxTools::NxAlarm::getDefaultTarget(next);
        // Bit n of the mask stands for period entry n. The default period is tested together with
        // the default target because exactly this pair is loaded next.
        if (NxTools::NxAlarm::getTakenPeriodMask(next, target) &
            (1u << int(NxTools::NxAlarm::getDefaultPeriod(next).value())))
            return m;
    }
    return NO_ALARM;
}

} // namespace NxPopUpAlarmDetail

void NxPopUpValue::increaseAlarmType()
{
    // Starts from the measurement shown in column 1. The new row is loaded through setAlarm, which
    // replaces every column.
    NxPopUpAlarmDetail::loadAlarmDefaults(*this, NxPopUpAlarmDetail::nextTakenMeasurement(getAlarmType().value(), true));
}

void NxPopUpValue::decreaseAlarmType()
{
    NxPopUpAlarmDetail::loadAlarmDefaults(*this, NxPopUpAlarmDetail::nextTakenMeasurement(getAlarmType().value(), false));
}

namespace NxPopUpAlarmDetail {

// Hundreds, tens and units for columns 2, 3 and 4.
unsigned harmonicStep(int column)
{
    return column == HARMONIC_FIRST ? 100 : column == 3 ? 10 : 1;
}

} // namespace NxPopUpAlarmDetail

void NxPopUpValue::increaseAlarmHarmonic(unsigned char minimum, unsigned char maximum)
{
    if (m_selectedColumn < NxPopUpAlarmDetail::HARMONIC_FIRST || m_selectedColumn > NxPopUpAlarmDetail::HARMONIC_LAST)
        return;
    // Steps the order as one number, so digits carry and stop at the limits: with bounds 0 and 50,
    // a step up on the tens takes 045 to 050 and the next one to 000. All three digits are
    // rewritten because a carry or a stop can change each of them.
    const QString digits = NxPopUpAlarmDetail::zeroPadded(
        NxPopUpAlarmDetail::alarmBoundedStep(getAlarmHarmonic(), NxPopUpAlarmDetail::harmonicStep(m_selectedColumn), minimum, maximum, true), 3);
    for (int i = 0; i < 3; ++i)
        replace(static_cast<unsigned short>(NxPopUpAlarmDetail::HARMONIC_FIRST + i), digits.mid(i, 1), true);
}

void NxPopUpValue::decreaseAlarmHarmonic(unsigned char minimum, unsigned char maximum)
{
    if (m_selectedColumn < NxPopUpAlarmDetail::HARMONIC_FIRST || m_selectedColumn > NxPopUpAlarmDetail::HARMONIC_LAST)
        return;
    const QString digits = NxPopUpAlarmDetail::zeroPadded(
        NxPopUpAlarmDetail::alarmBoundedStep(getAlarmHarmonic(), NxPopUpAlarmDetail::harmonicStep(m_selectedColumn), minimum, maximum, false), 3);
    for (int i = 0; i < 3; ++i)
        replace(static_cast<unsigned short>(NxPopUpAlarmDetail::HARMONIC_FIRST + i), digits.mid(i, 1), true);
}

// Walks the entries in a circle from the current one and takes the first whose bit is set in the
// mask, bit n for entry n. With 8 entries and bits 2 and 5 set, up from 5 passes 6, 7, 8 and 1 and
// stops at 2.
bool NxPopUpValue::stepAlarmChoice(unsigned short column, int count, uint32_t mask, bool up,
                                   QString (*text)(int entry), bool prefixOnly)
{
    const QString field = alarmField(column);
    // With prefixOnly the field is split after its first character: "kV" is looked up as "k", and
    // "V" is put back behind the new prefix. This takes the prefix to be one character wide.
    const int current = NxPopUpAlarmDetail::entryOf(prefixOnly ? field.left(1) : field, count, text);
    int entry = current;
    for (int tried = 0; tried < count; ++tried) {
        entry = up ? (entry >= count ? 1 : entry + 1) : (entry <= 1 ? count : entry - 1);
        // Back at the start means that no other entry is allowed; the field then stays untouched,
        // even if the mask does not contain the current entry.
        if (entry == current)
            return false;
        if (mask & (1u << entry)) {
            // Passes the existing editable flag on, because replace sets text and flag together.
            replace(column, prefixOnly ? text(entry) + field.mid(1) : text(entry), m_editable.value(column - 1));
            return true;
        }
    }
    return false;
}

void NxPopUpValue::increaseAlarmPeriod()
{
    if (m_selectedColumn == NxPopUpAlarmDetail::PERIOD_COLUMN)
        stepAlarmChoice(NxPopUpAlarmDetail::PERIOD_COLUMN, NxPopUpAlarmDetail::PERIOD_ENTRIES,
                        NxTools::NxAlarm::getTakenPeriodMask(getAlarmType(), getAlarmTarget()), true,
                        NxPopUpAlarmDetail::periodText, false);
}

void NxPopUpValue::decreaseAlarmPeriod()
{
    if (m_selectedColumn == NxPopUpAlarmDetail::PERIOD_COLUMN)
        stepAlarmChoice(NxPopUpAlarmDetail::PERIOD_COLUMN, NxPopUpAlarmDetail::PERIOD_ENTRIES,
                        NxTools::NxAlarm::getTakenPeriodMask(getAlarmType(), getAlarmTarget()), false,
                        NxPopUpAlarmDetail::periodText, false);
}

void NxPopUpValue::increaseAlarmTarget()
{
    if (m_selectedColumn == NxPopUpAlarmDetail::TARGET_COLUMN)
        stepAlarmChoice(NxPopUpAlarmDetail::TARGET_COLUMN, NxPopUpAlarmDetail::TARGET_ENTRIES,
                        NxTools::NxAlarm::getTakenTargetMask(getAlarmType(), getAlarmPeriod()), true,
                        NxPopUpAlarmDetail::targetText, false);
}

void NxPopUpValue::decreaseAlarmTarget()
{
    if (m_selectedColumn == NxPopUpAlarmDetail::TARGET_COLUMN)
        stepAlarmChoice(NxPopUpAlarmDetail::TARGET_COLUMN, NxPopUpAlarmDetail::TARGET_ENTRIES,
                        NxTools::NxAlarm::getTakenTargetMask(getAlarmType(), getAlarmPeriod()), false,
                        NxPopUpAlarmDetail::targetText, false);
}

void NxPopUpValue::increaseAlarmInequality()
{
    if (m_selectedColumn != NxPopUpAlarmDetail::DIRECTION_COLUMN)
        return;
    stepAlarmChoice(NxPopUpAlarmDetail::DIRECTION_COLUMN, NxPopUpAlarmDetail::DIRECTION_ENTRIES, NxTools::NxAlarm::getInequalityMask(getAlarmType()), true,
                    NxPopUpAlarmDetail::directionText, false);
    // The direction decides which end of the range must leave room for the hysteresis, so the
    // threshold is limited again. With 1 % on the frequency, 700 becomes 693 when the direction
    // changes to lower.
    adjustAlarmThreshold();
}

void NxPopUpValue::decreaseAlarmInequality()
{
    if (m_selectedColumn != NxPopUpAlarmDetail::DIRECTION_COLUMN)
        return;
    stepAlarmChoice(NxPopUpAlarmDetail::DIRECTION_COLUMN, NxPopUpAlarmDetail::DIRECTION_ENTRIES, NxTools::NxAlarm::getInequalityMask(getAlarmType()), false,
                    NxPopUpAlarmDetail::directionText, false);
    adjustAlarmThreshold();
}

namespace NxPopUpAlarmDetail {

// How a digit step is bounded: four digits without a point, frequency and power factor with room
// for the hysteresis, and the rest with three digits from 0 to 999.
enum class ThresholdRule { Integer, Frequency, PowerFactor, Plain };

ThresholdRule thresholdRule(int measurement, unsigned precision)
{
    // Precision is tested first, so a measurement without decimals follows the integer rule
    // whatever it measures.
    if (precision == 0)
        return ThresholdRule::Integer;
    if (measurement == NxConf::ALARM_MEAS_HZ)
        return ThresholdRule::Frequency;
    if (isPowerFactor(measurement))
        return ThresholdRule::PowerFactor;
    return ThresholdRule::Plain;
}

} // namespace NxPopUpAlarmDetail

void NxPopUpValue::increaseAlarmThreshold()
{
    const NxConf::NxAlarmMeasurement measurement = getAlarmType();
    if (m_selectedColumn == NxPopUpAlarmDetail::PREFIX_COLUMN) {
        // The prefix step changes the text in front of the unit and leaves the four threshold
        // characters as they are; the number is not converted.
        stepAlarmChoice(NxPopUpAlarmDetail::PREFIX_COLUMN, NxPopUpAlarmDetail::PREFIX_ENTRIES, NxTools::NxAlarm::getThresholdPrefixMask(measurement), true,
                        NxPopUpAlarmDetail::prefixText, true);
        return;
    }
    if (m_selectedColumn < NxPopUpAlarmDetail::THRESHOLD_FIRST || m_selectedColumn > NxPopUpAlarmDetail::THRESHOLD_LAST)
        return;
    const auto precision = static_cast<unsigned char>(NxTools::NxAlarm::getThresholdPrecision(measurement));
    switch (NxPopUpAlarmDetail::thresholdRule(measurement.value(), precision)) {
    case NxPopUpAlarmDetail::ThresholdRule::Integer:
        increaseAlarmThresholdInteger(0, 9999);
        break;
    case NxPopUpAlarmDetail::ThresholdRule::Frequency:
        increaseAlarmThresholdFloatAndAdjust(true, precision, NxPopUpAlarmDetail::HZ_LOWER, NxPopUpAlarmDetail::HZ_UPPER);
        break;
    case NxPopUpAlarmDetail::ThresholdRule::PowerFactor:
        // The top follows the hysteresis in force before the step. The entry is between 1 and 4,
        // so the index stays inside the table.
        increaseAlarmThresholdFloatAndAdjust(true, precision, 0, NxPopUpAlarmDetail::PF_STEP_UPPER[getAlarmHysteresis().value() - 1]);
        break;
    case NxPopUpAlarmDetail::ThresholdRule::Plain:
        increaseAlarmThresholdFloat(precision, 0, 999);
        break;
    }
}

void NxPopUpValue::decreaseAlarmThreshold()
{
    const NxConf::NxAlarmMeasurement measurement = getAlarmType();
    if (m_selectedColumn == NxPopUpAlarmDetail::PREFIX_COLUMN) {
        stepAlarmChoice(NxPopUpAlarmDetail::PREFIX_COLUMN, NxPopUpAlarmDetail::PREFIX_ENTRIES, NxTools::NxAlarm::getThresholdPrefixMask(measurement), false,
                        NxPopUpAlarmDetail::prefixText, true);
        return;
    }
    if (m_selectedColumn < NxPopUpAlarmDetail::THRESHOLD_FIRST || m_selectedColumn > NxPopUpAlarmDetail::THRESHOLD_LAST)
        return;
    const auto precision = static_cast<unsigned char>(NxTools::NxAlarm::getThresholdPrecision(measurement));
    switch (NxPopUpAlarmDetail::thresholdRule(measurement.value(), precision)) {
    case NxPopUpAlarmDetail::ThresholdRule::Integer:
        decreaseAlarmThresholdInteger(0, 9999);
        break;
    case NxPopUpAlarmDetail::ThresholdRule::Frequency:
        // Despite its name the function steps both ways; false asks for a step down with the same
        // limits and the same adjustment of the hysteresis.
        increaseAlarmThresholdFloatAndAdjust(false, precision, NxPopUpAlarmDetail::HZ_LOWER, NxPopUpAlarmDetail::HZ_UPPER);
        break;
    case NxPopUpAlarmDetail::ThresholdRule::PowerFactor:
        increaseAlarmThresholdFloatAndAdjust(false, precision, 0, NxPopUpAlarmDetail::PF_STEP_UPPER[getAlarmHysteresis().value() - 1]);
        break;
    case NxPopUpAlarmDetail::ThresholdRule::Plain:
        decreaseAlarmThresholdFloat(precision, 0, 999);
        break;
    }
}

namespace NxPopUpAlarmDetail {

// One factor of 10 for each digit column to the right: 1000, 100, 10 and 1 for columns 8 to 11.
unsigned integerStep(int column)
{
    unsigned step = 1;
    for (int c = column; c < THRESHOLD_LAST; ++c)
        step *= 10;
    return step;
}

} // namespace NxPopUpAlarmDetail

void NxPopUpValue::increaseAlarmThresholdInteger(unsigned short minimum, unsigned short maximum)
{
    if (m_selectedColumn < NxPopUpAlarmDetail::THRESHOLD_FIRST || m_selectedColumn > NxPopUpAlarmDetail::THRESHOLD_LAST)
        return;
    // Carries across the digits: 0995 up on the tens column gives 1005. Without decimals there is
    // no point column, so the four digits fill columns 8 to 11 directly.
    const QString digits = NxPopUpAlarmDetail::zeroPadded(
        NxPopUpAlarmDetail::alarmBoundedStep(getAlarmThreshold(), NxPopUpAlarmDetail::integerStep(m_selectedColumn), minimum, maximum, true), 4);
    for (int i = 0; i < 4; ++i)
        replace(static_cast<unsigned short>(NxPopUpAlarmDetail::THRESHOLD_FIRST + i), digits.mid(i, 1), true);
}

void NxPopUpValue::decreaseAlarmThresholdInteger(unsigned short minimum, unsigned short maximum)
{
    if (m_selectedColumn < NxPopUpAlarmDetail::THRESHOLD_FIRST || m_selectedColumn > NxPopUpAlarmDetail::THRESHOLD_LAST)
        return;
    const QString digits = NxPopUpAlarmDetail::zeroPadded(
        NxPopUpAlarmDetail::alarmBoundedStep(getAlarmThreshold(), NxPopUpAlarmDetail::integerStep(m_selectedColumn), minimum, maximum, false), 4);
    for (int i = 0; i < 4; ++i)
        replace(static_cast<unsigned short>(NxPopUpAlarmDetail::THRESHOLD_FIRST + i), digits.mid(i, 1), true);
}

namespace NxPopUpAlarmDetail {

// The weight of the digit under the cursor among the three digit columns; 0 off them.
unsigned fixedPointStep(int column, unsigned precision)
{
    // The point sits in column 10 for precision 1, column 9 for precision 2 and column 8 for
    // precision 3, as thresholdCharacters places it.
    const int pointColumn = THRESHOLD_FIRST + 3 - int(precision);
    if (column < THRESHOLD_FIRST || column > THRESHOLD_LAST || column == pointColumn)
        return 0;
    // Digits right of the point move one place to the left in the count. With precision 2, columns
    // 8, 10 and 11 are digits 0, 1 and 2 and weigh 100, 10 and 1 units.
    const int digit = column - THRESHOLD_FIRST - (column > pointColumn ? 1 : 0);
    return digit == 0 ? 100 : digit == 1 ? 10 : 1;
}

} // namespace NxPopUpAlarmDetail

unsigned short NxPopUpValue::increaseAlarmThresholdFloat(unsigned char precision, unsigned short minimum,
                                                         unsigned short maximum)
{
    // Zero marks the point or a column outside the threshold. The 0 returned then looks the same
    // as a threshold that has reached 0, so a caller that uses the result has to check the column
    // beforehand.
    const unsigned step = NxPopUpAlarmDetail::fixedPointStep(m_selectedColumn, precision);
    if (step == 0)
        return 0;
    const auto value = static_cast<unsigned short>(NxPopUpAlarmDetail::alarmBoundedStep(getAlarmThreshold(), step, minimum, maximum, true));
    setAlarmThreshold(value, 3, precision);
    return value;
}

unsigned short NxPopUpValue::decreaseAlarmThresholdFloat(unsigned char precision, unsigned short minimum,
                                                         unsigned short maximum)
{
    const unsigned step = NxPopUpAlarmDetail::fixedPointStep(m_selectedColumn, precision);
    if (step == 0)
        return 0;
    const auto value =
        static_cast<unsigned short>(NxPopUpAlarmDetail::alarmBoundedStep(getAlarmThreshold(), step, minimum, maximum, false));
    setAlarmThreshold(value, 3, precision);
    return value;
}

void NxPopUpValue::increaseAlarmThresholdFloatAndAdjust(bool up, unsigned char precision, unsigned short minimum,
                                                        unsigned short maximum)
{
    // Checked here so that the 0 returned for "no digit column" cannot be taken for a new
    // threshold further down.
    if (NxPopUpAlarmDetail::fixedPointStep(m_selectedColumn, precision) == 0)
        return;
    // Read before the step, which rewrites only digit columns and so leaves the direction valid
    // for the adjustment afterwards.
    const NxConf::NxAlarmComparatorType direction = getAlarmInequality();
    unsigned short lower = minimum;
    unsigned short upper = maximum;
    // Room for the release level: the threshold stays a hysteresis away from the bound it
    // is crossed towards.
    if (direction == NxConf::ALARM_COMPARATOR_LOWER)
        upper = static_cast<unsigned short>(double(maximum) / 1.01);
    else if (direction == NxConf::ALARM_COMPARATOR_GREATER)
        lower = static_cast<unsigned short>(double(minimum) / 0.99);
    // The narrowed bounds keep 1 %, the smallest hysteresis, available: for the frequency the top
    // is 700 / 1.01, cut to 693, when the direction is lower, and the bottom 405 / 0.99, cut to
    // 409, when it is greater.
    const unsigned short threshold = up ? increaseAlarmThresholdFloat(precision, lower, upper)
                                        : decreaseAlarmThresholdFloat(precision, lower, upper);
    // Gets the original bounds, not the narrowed ones, because the headroom is measured up to the
    // real end of the range.
    adjustAlarmHysteresis(direction, minimum, maximum, threshold);
}

void NxPopUpValue::setAlarmThreshold(unsigned short value, unsigned char digits, unsigned char precision)
{
    const QString text = NxPopUpAlarmDetail::zeroPadded(value, digits);
    // For three digits and precision 1 this is column 10, so 500 puts "5" and "0" into columns 8
    // and 9 and the last "0" into 11. The value -1 matches no column, and the digits then follow
    // without a gap.
    const int pointColumn = precision == 0 ? -1 : NxPopUpAlarmDetail::THRESHOLD_FIRST + digits - precision;
    int next = 0;
    for (int column = NxPopUpAlarmDetail::THRESHOLD_FIRST; next < text.size() && column <= NxPopUpAlarmDetail::THRESHOLD_LAST; ++column) {
        // The point was put there when the row was loaded and stays in place; only the digits
        // around it are replaced.
        if (column == pointColumn)
            continue;
        replace(static_cast<unsigned short>(column), text.mid(next++, 1), true);
    }
}

void NxPopUpValue::adjustAlarmHysteresis(NxConf::NxAlarmComparatorType direction, unsigned short minimum,
                                         unsigned short maximum, unsigned short threshold)
{
    // A zero threshold leaves unlimited headroom.
    if (threshold == 0)
        return;
    // The headroom is the share of the threshold left up to the bound in release direction. For
    // direction lower, maximum 700 and threshold 680 it is about 0.029, so a hysteresis of 5 or 10
    // % drops to 2 %.
    float headroom = 0.0f;
    if (direction == NxConf::ALARM_COMPARATOR_LOWER)
        headroom = float(maximum) / float(threshold) - 1.0f;
    else if (direction == NxConf::ALARM_COMPARATOR_GREATER)
        headroom = 1.0f - float(minimum) / float(threshold);
    const int hysteresis = getAlarmHysteresis().value();
    const bool editable = m_editable.value(NxPopUpAlarmDetail::HYSTERESIS_COLUMN - 1);
    // The tests run from the tightest headroom upwards, so the first match gives the largest step
    // that still fits. The hysteresis is only lowered here; moving the threshold back does not
    // restore the earlier choice.
    if (headroom < 0.02f && hysteresis > 1)
        replace(NxPopUpAlarmDetail::HYSTERESIS_COLUMN, NxPopUpAlarmDetail::hysteresisText(1), editable);
    else if (headroom < 0.05f && hysteresis > 2)
        replace(NxPopUpAlarmDetail::HYSTERESIS_COLUMN, NxPopUpAlarmDetail::hysteresisText(2), editable);
    else if (headroom < 0.1f && hysteresis == 4)
        replace(NxPopUpAlarmDetail::HYSTERESIS_COLUMN, NxPopUpAlarmDetail::hysteresisText(3), editable);
}

// The counterpart of adjustAlarmHysteresis: after a change of direction or hysteresis the user's
// new choice stands and the threshold gives way. Only the side in release direction is limited,
// and other measurements than frequency and power factors are left alone.
void NxPopUpValue::adjustAlarmThreshold()
{
    const int measurement = getAlarmType().value();
    const int hysteresis = getAlarmHysteresis().value();
    unsigned short lower = 0;
    unsigned short upper = 0;
    if (measurement == NxConf::ALARM_MEAS_HZ) {
        lower = NxPopUpAlarmDetail::HZ_LOWER;
        upper = NxPopUpAlarmDetail::HZ_UPPER;
    } else if (NxPopUpAlarmDetail::isPowerFactor(measurement)) {
        upper = hysteresis >= NxConf::ALARM_HYSTERESIS_5 ? NxPopUpAlarmDetail::PF_UPPER_WIDE : NxPopUpAlarmDetail::PF_UPPER;
    } else {
        return;
    }
    const double fraction = double(getAlarmHysteresisFloat());
    unsigned short threshold = getAlarmThreshold();
    const NxConf::NxAlarmComparatorType direction = getAlarmInequality();
    // At 10 % the frequency threshold is at least 405 / 0.9 = 450 for direction greater and at
    // most 700 / 1.1, cut to 636, for direction lower. A threshold already within its limit keeps
    // its value.
    if (direction == NxConf::ALARM_COMPARATOR_GREATER)
        threshold = std::max(threshold, static_cast<unsigned short>(double(lower) / (1.0 - fraction)));
    else if (direction == NxConf::ALARM_COMPARATOR_LOWER)
        threshold = std::min(threshold, static_cast<unsigned short>(double(upper) / (1.0 + fraction)));
    // Written back even when unchanged, which leaves the same digits in place.
    setAlarmThreshold(threshold, 3,
                      static_cast<unsigned char>(NxTools::NxAlarm::getThresholdPrecision(
                          NxConf::NxAlarmMeasurement(NxConf::AlarmMeasurement(measurement)))));
}

void NxPopUpValue::increaseAlarmHysteresis()
{
    if (m_selectedColumn != NxPopUpAlarmDetail::HYSTERESIS_COLUMN)
        return;
    const QString text = alarmField(NxPopUpAlarmDetail::HYSTERESIS_COLUMN);
    // Text that matches no entry leads to the first entry going up, and to the last one going down
    // in decreaseAlarmHysteresis.
    int entry = 1;
    for (int e = 1; e <= NxPopUpAlarmDetail::HYSTERESIS_ENTRIES; ++e)
        if (NxPopUpAlarmDetail::hysteresisText(e) == text)
            entry = e == NxPopUpAlarmDetail::HYSTERESIS_ENTRIES ? 1 : e + 1;
    replace(NxPopUpAlarmDetail::HYSTERESIS_COLUMN, NxPopUpAlarmDetail::hysteresisText(entry), m_editable.value(NxPopUpAlarmDetail::HYSTERESIS_COLUMN - 1));
    // Must follow the replacement, because the limit is worked out from the hysteresis read back
    // from column 13.
    adjustAlarmThreshold();
}

void NxPopUpValue::decreaseAlarmHysteresis()
{
    if (m_selectedColumn != NxPopUpAlarmDetail::HYSTERESIS_COLUMN)
        return;
    const QString text = alarmField(NxPopUpAlarmDetail::HYSTERESIS_COLUMN);
    int entry = NxPopUpAlarmDetail::HYSTERESIS_ENTRIES;
    for (int e = 1; e <= NxPopUpAlarmDetail::HYSTERESIS_ENTRIES; ++e)
        if (NxPopUpAlarmDetail::hysteresisText(e) == text)
            entry = e == 1 ? NxPopUpAlarmDetail::HYSTERESIS_ENTRIES : e - 1;
    replace(NxPopUpAlarmDetail::HYSTERESIS_COLUMN, NxPopUpAlarmDetail::hysteresisText(entry), m_editable.value(NxPopUpAlarmDetail::HYSTERESIS_COLUMN - 1));
    adjustAlarmThreshold();
}

void NxPopUpValue::increaseAlarmDuration()
{
    stepAlarmDuration(true);
}

void NxPopUpValue::decreaseAlarmDuration()
{
    stepAlarmDuration(false);
}

void NxPopUpValue::stepAlarmDuration(bool up)
{
    const int column = m_selectedColumn;
    if (column == NxPopUpAlarmDetail::DURATION_UNIT_COLUMN) {
        // Bit n of the mask allows unit entry n. Changing the unit leaves the two digits as they
        // are, so the number is not converted.
        const uint32_t mask = NxTools::NxAlarm::getDurationMask(getAlarmType());
        const int current = NxPopUpAlarmDetail::entryOf(alarmField(column), NxPopUpAlarmDetail::DURATION_UNIT_ENTRIES, NxPopUpAlarmDetail::durationUnitDisplay);
        int entry = current;
        for (int tried = 0; tried < NxPopUpAlarmDetail::DURATION_UNIT_ENTRIES; ++tried) {
            entry = up ? (entry >= NxPopUpAlarmDetail::DURATION_UNIT_ENTRIES ? 1 : entry + 1)
                       : (entry <= 1 ? NxPopUpAlarmDetail::DURATION_UNIT_ENTRIES : entry - 1);
            if (entry == current)
                return;
            if (mask & (1u << entry)) {
                replace(NxPopUpAlarmDetail::DURATION_UNIT_COLUMN, NxPopUpAlarmDetail::durationUnitDisplay(entry), true);
                return;
            }
        }
        return;
    }
    const unsigned value = getAlarmDuration();
    unsigned next = value;
    // Steps of ten stop at the ends before they wrap: 85, 95, 99, 0 going up and 25, 15, 5, 0, 99
    // going down.
    if (column == NxPopUpAlarmDetail::DURATION_TENS) {
        if (up)
            next = value >= NxPopUpAlarmDetail::DURATION_TOP ? 0 : value < 89 ? value + 10 : NxPopUpAlarmDetail::DURATION_TOP;
        else
            next = value == 0 ? NxPopUpAlarmDetail::DURATION_TOP : value > 11 ? value - 10 : 0;
    } else if (column == NxPopUpAlarmDetail::DURATION_UNITS) {
        if (up)
            next = value >= NxPopUpAlarmDetail::DURATION_TOP ? 0 : value + 1;
        else
            next = value == 0 ? NxPopUpAlarmDetail::DURATION_TOP : value - 1;
    } else {
        return;
    }
    // Both digits are written whichever column was stepped, since a carry or a stop at an end can
    // change the other one.
    replace(NxPopUpAlarmDetail::DURATION_TENS, QString::number(next / 10), true);
    replace(NxPopUpAlarmDetail::DURATION_UNITS, QString::number(next % 10), true);
}

} // namespace NxCtx
