#include "Context/Configuration/nxpopupvalue.h"
#include "Context/Device/nxcontextdevice.h"

namespace NxCtx {

namespace {

const QString tc_c_minutes = QStringLiteral("min");
const QString tc_c_hours = QStringLiteral("h");
const QString tc_c_days = QStringLiteral("d");
const QString tc_c_point = QStringLiteral(".");
const QString tc_c_slash = QStringLiteral("/");
const QString tc_c_root = QString::fromUtf16(u"/\u221A3");
const QString tc_c_milliAmpere = QStringLiteral("mA");
const QString tc_c_ampere = QStringLiteral("A");
const QString tc_c_kiloAmpere = QStringLiteral("kA");
const QString tc_c_volt = QStringLiteral("V");
const QString tc_c_kiloVolt = QStringLiteral("kV");
const QString tc_c_megaVolt = QStringLiteral("MV");
const QString tc_c_kilo = QStringLiteral("k");
const QString tc_c_mega = QStringLiteral("M");

constexpr uint64_t THRESHOLD_MAXIMUM = 9999;
constexpr uint64_t THRESHOLD_MAXIMUM_MV = 2000;
constexpr unsigned DURATION_MAXIMUM = 99;
constexpr unsigned char ORDER_LIMIT = 63;
constexpr unsigned char ORDER_LIMIT_LARGE = 127;
constexpr unsigned char ORDER_SUBPAGE_ONE_LESS = 3;
constexpr unsigned char MSV_FREQUENCY_DIGITS = 4;
constexpr unsigned char MSV_LEVEL_DIGITS = 3;

// The fixed columns (0-based) of the ratio kinds.
const QVector<int> tc_c_voltagePrimary{0, 1, 2, 3, 5};
constexpr int VOLTAGE_SCALE = 6;
constexpr int VOLTAGE_PRIMARY_ROOT = 7;
const QVector<int> tc_c_voltageSecondary{9, 10, 11, 12, 14};
constexpr int VOLTAGE_SECONDARY_ROOT = 15;
const QVector<int> tc_c_currentPrimary{0, 1, 2, 3, 4};
constexpr int CURRENT_SECONDARY = 6;

// Decimal digits of a number (1 for 0).
int digitCount(uint64_t number)
{
    return QString::number(number).size();
}

// The number zero-padded to `digits` characters; a longer number keeps its leading digits.
QString padded(uint64_t number, int digits)
{
    return QString::number(number).rightJustified(digits, QChar('0'), true);
}

uint64_t power10(int exponent)
{
    uint64_t result = 1;
    for (int i = 0; i < exponent; ++i)
        result *= 10;
    return result;
}

// The bounded step: a bound is reached exactly, the other bound only from the bound itself.
// Written as additions so that a step larger than a bound does not wrap around.
uint64_t boundedStep(uint64_t value, uint64_t step, uint64_t minimum, uint64_t maximum, bool up)
{
    if (up) {
        if (value == maximum)
            return minimum;
        return value + step < maximum ? value + step : maximum;
    }
    if (value == minimum)
        return maximum;
    return minimum + step < value ? value - step : minimum;
}

bool isDigits(QString const& text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (!c.isDigit())
            return false;
    return true;
}

// A range of 0-based field indices.
QVector<int> fieldRange(int from, int to)
{
    QVector<int> fields;
    for (int i = from; i < to; ++i)
        fields.append(i);
    return fields;
}

} // namespace

uint64_t NxPopUpValue::readDigits(QVector<int> const& fields) const
{
    QString text;
    for (int index : fields)
        if (index >= 0 && index < m_fields.size())
            text += m_fields.at(index);
    bool ok = false;
    const uint64_t number = text.toULongLong(&ok);
    return ok ? number : 0;
}

void NxPopUpValue::writeDigits(QVector<int> const& fields, uint64_t number)
{
    const QString text = padded(number, fields.size());
    for (int i = 0; i < fields.size(); ++i)
        replace(static_cast<unsigned short>(fields.at(i) + 1), text.mid(i, 1), true);
}

bool NxPopUpValue::stepDigits(QVector<int> const& fields, uint64_t minimum, uint64_t maximum, bool up)
{
    const int at = fields.indexOf(int(m_selectedColumn) - 1);
    if (at < 0)
        return false;
    const uint64_t step = power10(fields.size() - 1 - at);
    writeDigits(fields, boundedStep(readDigits(fields), step, minimum, maximum, up));
    return true;
}

// Integer ----------------------------------------------------------------------------------

void NxPopUpValue::setNumber(unsigned int current, unsigned int minimum, unsigned int maximum, QString unit)
{
    m_kind = POPUP_KIND_INTEGER;
    clear();
    const int digits = digitCount(maximum);
    const QString text = padded(current, digits);
    for (int i = 0; i < digits; ++i)
        append(text.mid(i, 1), true);
    append(unit, false);
    m_minimum = minimum;
    m_maximum = maximum;
    m_selectedColumn = 1;
    m_selectedMenu = 0;
}

unsigned int NxPopUpValue::getNumber() const
{
    return static_cast<unsigned int>(readDigits(fieldRange(0, m_fields.size() - 1)));
}

void NxPopUpValue::increaseNumber()
{
    stepDigits(fieldRange(0, m_fields.size() - 1), m_minimum, m_maximum, true);
}

void NxPopUpValue::decreaseNumber()
{
    stepDigits(fieldRange(0, m_fields.size() - 1), m_minimum, m_maximum, false);
}

// Decimal ----------------------------------------------------------------------------------

void NxPopUpValue::setFloat(unsigned long long current, unsigned char decimals, unsigned long long minimum,
                            unsigned long long maximum, QString unit)
{
    m_kind = POPUP_KIND_DECIMAL;
    clear();
    const int digits = digitCount(maximum);
    const QString text = padded(current, digits);
    for (int i = 0; i < digits; ++i) {
        append(text.mid(i, 1), true);
        if (i + 1 == digits - int(decimals))
            append(tc_c_point, false);
    }
    append(unit, false);
    m_minimum = minimum;
    m_maximum = maximum;
    m_selectedColumn = 1;
    m_selectedMenu = 0;
}

namespace {
QVector<int> decimalDigits(QVector<QString> const& fields)
{
    QVector<int> digits;
    for (int i = 0; i + 1 < fields.size(); ++i)
        if (fields.at(i) != tc_c_point)
            digits.append(i);
    return digits;
}
} // namespace

unsigned long long NxPopUpValue::getFloat() const
{
    return readDigits(decimalDigits(m_fields));
}

void NxPopUpValue::increaseFloat()
{
    stepDigits(decimalDigits(m_fields), m_minimum, m_maximum, true);
}

void NxPopUpValue::decreaseFloat()
{
    stepDigits(decimalDigits(m_fields), m_minimum, m_maximum, false);
}

// Duration ---------------------------------------------------------------------------------

void NxPopUpValue::setDuration(unsigned char value, NxConf::NxDurationUnit unit)
{
    m_kind = POPUP_KIND_DURATION;
    clear();
    append(QString::number(value / 10), true);
    append(QString::number(value % 10), true);
    append(unit == NxConf::DURATION_UNIT_DAY    ? tc_c_days
           : unit == NxConf::DURATION_UNIT_HOUR ? tc_c_hours
                                                : tc_c_minutes,
           true);
    m_selectedColumn = 1;
    m_selectedMenu = 0;
}

unsigned char NxPopUpValue::getDuration() const
{
    if (m_fields.size() < 2)
        return 0;
    return static_cast<unsigned char>(10 * m_fields.at(0).toUInt() + m_fields.at(1).toUInt());
}

NxConf::NxDurationUnit NxPopUpValue::getDurationUnit() const
{
    const QString unit = m_fields.size() > 2 ? m_fields.at(2) : QString();
    if (unit == tc_c_days)
        return NxConf::DURATION_UNIT_DAY;
    if (unit == tc_c_hours)
        return NxConf::DURATION_UNIT_HOUR;
    return NxConf::DURATION_UNIT_MINUTE;
}

void NxPopUpValue::increaseDuration()
{
    if (m_fields.size() < 3)
        return;
    const unsigned value = getDuration();
    unsigned next = value;
    switch (m_selectedColumn) {
    case 1:
        next = value >= DURATION_MAXIMUM ? 1 : value < 89 ? value + 10 : DURATION_MAXIMUM;
        break;
    case 2:
        next = value >= DURATION_MAXIMUM ? 1 : value + 1;
        break;
    case 3: {
        const QString unit = m_fields.at(2);
        replace(3, unit == tc_c_minutes ? tc_c_hours : unit == tc_c_hours ? tc_c_days : tc_c_minutes, true);
        return;
    }
    default:
        return;
    }
    replace(1, QString::number(next / 10), true);
    replace(2, QString::number(next % 10), true);
}

void NxPopUpValue::decreaseDuration()
{
    if (m_fields.size() < 3)
        return;
    const unsigned value = getDuration();
    unsigned next = value;
    switch (m_selectedColumn) {
    case 1:
        next = value == 1 ? DURATION_MAXIMUM : value > 11 ? value - 10 : 1;
        break;
    case 2:
        next = value == 1 ? DURATION_MAXIMUM : value > 2 ? value - 1 : 1;
        break;
    case 3: {
        const QString unit = m_fields.at(2);
        replace(3, unit == tc_c_days ? tc_c_hours : unit == tc_c_hours ? tc_c_minutes : tc_c_days, true);
        return;
    }
    default:
        return;
    }
    replace(1, QString::number(next / 10), true);
    replace(2, QString::number(next % 10), true);
}

// Thresholds -------------------------------------------------------------------------------

void NxPopUpValue::setCurrentThreshold(unsigned short value, unsigned char digits, NxConf::NxMeasurementUnit unit,
                                       NxConf::NxTransientOrSurgeDisplay display)
{
    m_kind = POPUP_KIND_CURRENT_THRESHOLD;
    m_minimum = 0;
    m_maximum = THRESHOLD_MAXIMUM;
    clear();
    const QString text = padded(value, digits);
    for (int i = 0; i < int(digits); ++i)
        append(text.mid(i, 1), true);
    const int u = unit.value();
    if (u >= NxConf::MEASUREMENT_UNIT_V && u <= NxConf::MEASUREMENT_UNIT_MV)
        m_kind = display.value() == 1 ? POPUP_KIND_VOLTAGE_THRESHOLD_MV : POPUP_KIND_VOLTAGE_THRESHOLD;
    switch (u) {
    case NxConf::MEASUREMENT_UNIT_MA:
        append(tc_c_milliAmpere, true);
        break;
    case NxConf::MEASUREMENT_UNIT_A:
        append(tc_c_ampere, true);
        break;
    case NxConf::MEASUREMENT_UNIT_KA:
        append(tc_c_kiloAmpere, true);
        break;
    case NxConf::MEASUREMENT_UNIT_V:
        append(tc_c_volt, true);
        break;
    case NxConf::MEASUREMENT_UNIT_KV:
        append(tc_c_kiloVolt, true);
        break;
    case NxConf::MEASUREMENT_UNIT_MV:
        append(tc_c_megaVolt, true);
        m_maximum = THRESHOLD_MAXIMUM_MV;
        break;
    default:
        break;
    }
    m_selectedColumn = 1;
    m_selectedMenu = 0;
}

void NxPopUpValue::getCurrentThreshold(unsigned short& value, NxConf::NxMeasurementUnit& unit) const
{
    value = static_cast<unsigned short>(getNumber());
    const QString text = m_fields.isEmpty() ? QString() : m_fields.last();
    if (text == tc_c_milliAmpere)
        unit = NxConf::MEASUREMENT_UNIT_MA;
    else if (text == tc_c_kiloAmpere)
        unit = NxConf::MEASUREMENT_UNIT_KA;
    else if (text == tc_c_ampere)
        unit = NxConf::MEASUREMENT_UNIT_A;
    else if (text == tc_c_megaVolt)
        unit = NxConf::MEASUREMENT_UNIT_MV;
    else if (text == tc_c_kiloVolt)
        unit = NxConf::MEASUREMENT_UNIT_KV;
    else
        unit = NxConf::MEASUREMENT_UNIT_V;
}

void NxPopUpValue::stepThresholdUnit(bool up)
{
    const unsigned short column = static_cast<unsigned short>(m_fields.size());
    const QString unit = m_fields.last();
    m_maximum = THRESHOLD_MAXIMUM;
    QString next;
    if (m_kind == POPUP_KIND_CURRENT_THRESHOLD) {
        if (up)
            next = unit == tc_c_milliAmpere ? tc_c_ampere : unit == tc_c_ampere ? tc_c_kiloAmpere : tc_c_milliAmpere;
        else
            next = unit == tc_c_milliAmpere ? tc_c_kiloAmpere : unit == tc_c_ampere ? tc_c_milliAmpere : tc_c_ampere;
    } else if (m_kind == POPUP_KIND_VOLTAGE_THRESHOLD_MV) {
        if (up)
            next = unit == tc_c_megaVolt ? tc_c_volt : unit == tc_c_volt ? tc_c_kiloVolt : tc_c_megaVolt;
        else
            next = unit == tc_c_megaVolt ? tc_c_kiloVolt : unit == tc_c_volt ? tc_c_megaVolt : tc_c_volt;
    } else {
        if (up)
            next = unit == tc_c_kiloVolt ? tc_c_volt : tc_c_kiloVolt;
        else
            next = unit == tc_c_volt ? tc_c_kiloVolt : tc_c_volt;
    }
    if (m_kind == POPUP_KIND_VOLTAGE_THRESHOLD_MV && next == tc_c_megaVolt) {
        m_maximum = THRESHOLD_MAXIMUM_MV;
        const QVector<int> digits = fieldRange(0, column - 1);
        if (readDigits(digits) > THRESHOLD_MAXIMUM_MV)
            writeDigits(digits, THRESHOLD_MAXIMUM_MV);
    }
    replace(column, next, true);
}

void NxPopUpValue::increaseCurrentThreshold()
{
    if (m_fields.isEmpty())
        return;
    // Without a unit field every field is a digit.
    const bool unit = !isDigits(m_fields.last());
    if (unit && m_selectedColumn == m_fields.size())
        stepThresholdUnit(true);
    else
        stepDigits(fieldRange(0, m_fields.size() - (unit ? 1 : 0)), 0, m_maximum, true);
}

void NxPopUpValue::decreaseCurrentThreshold()
{
    if (m_fields.isEmpty())
        return;
    const bool unit = !isDigits(m_fields.last());
    if (unit && m_selectedColumn == m_fields.size())
        stepThresholdUnit(false);
    else
        stepDigits(fieldRange(0, m_fields.size() - (unit ? 1 : 0)), 0, m_maximum, false);
}

// Voltage ratio ----------------------------------------------------------------------------

void NxPopUpValue::setVoltageRatio(unsigned int primary, unsigned int secondary, bool primaryRoot, bool secondaryRoot,
                                   unsigned int primaryMinimum, unsigned int primaryMaximum,
                                   unsigned int secondaryMinimum, unsigned int secondaryMaximum,
                                   NxConf::NxRatiosScale scale)
{
    m_kind = POPUP_KIND_VOLTAGE_RATIO;
    clear();
    const auto appendRatio = [this](unsigned int number, unsigned int maximum) {
        const int digits = digitCount(maximum);
        const QString text = padded(number, digits);
        for (int i = 0; i < digits; ++i) {
            if (i + 1 == digits)
                append(tc_c_point, false);
            append(text.mid(i, 1), true);
        }
    };
    appendRatio(primary, primaryMaximum);
    append(scale == NxConf::RATIOS_SCALE_UNIT   ? QString()
           : scale == NxConf::RATIOS_SCALE_MEGA ? tc_c_mega
                                                : tc_c_kilo,
           true);
    append(primaryRoot ? tc_c_root : QString(), true);
    append(tc_c_slash, false);
    appendRatio(secondary, secondaryMaximum);
    append(secondaryRoot ? tc_c_root : QString(), true);
    m_primaryMinimum = primaryMinimum;
    m_primaryMaximum = primaryMaximum;
    m_secondaryMinimum = secondaryMinimum;
    m_secondaryMaximum = secondaryMaximum;
    m_selectedColumn = 1;
    m_selectedMenu = 0;
}

unsigned int NxPopUpValue::getPrimaryVoltageRatio() const
{
    return static_cast<unsigned int>(readDigits(tc_c_voltagePrimary));
}

unsigned int NxPopUpValue::getSecondaryVoltageRatio() const
{
    return static_cast<unsigned int>(readDigits(tc_c_voltageSecondary));
}

bool NxPopUpValue::getPrimaryRootFlag() const
{
    return !isEmptyField(VOLTAGE_PRIMARY_ROOT + 1);
}

bool NxPopUpValue::getSecondaryRootFlag() const
{
    return !isEmptyField(VOLTAGE_SECONDARY_ROOT + 1);
}

QString NxPopUpValue::getPrimaryVoltageRatioScale() const
{
    return VOLTAGE_SCALE < m_fields.size() ? m_fields.at(VOLTAGE_SCALE) : QString();
}

void NxPopUpValue::increaseVoltageRatio()
{
    if (m_fields.size() <= VOLTAGE_SECONDARY_ROOT)
        return;
    if (stepDigits(tc_c_voltagePrimary, m_primaryMinimum, m_primaryMaximum, true) ||
        stepDigits(tc_c_voltageSecondary, m_secondaryMinimum, m_secondaryMaximum, true))
        return;
    const int at = int(m_selectedColumn) - 1;
    if (at == VOLTAGE_SCALE) {
        const QString scale = m_fields.at(at);
        replace(m_selectedColumn, scale.isEmpty() ? tc_c_kilo : scale == tc_c_kilo ? tc_c_mega : QString(), true);
    } else if (at == VOLTAGE_PRIMARY_ROOT || at == VOLTAGE_SECONDARY_ROOT) {
        replace(m_selectedColumn, m_fields.at(at).isEmpty() ? tc_c_root : QString(), true);
    }
}

void NxPopUpValue::decreaseVoltageRatio()
{
    if (m_fields.size() <= VOLTAGE_SECONDARY_ROOT)
        return;
    if (stepDigits(tc_c_voltagePrimary, m_primaryMinimum, m_primaryMaximum, false) ||
        stepDigits(tc_c_voltageSecondary, m_secondaryMinimum, m_secondaryMaximum, false))
        return;
    const int at = int(m_selectedColumn) - 1;
    if (at == VOLTAGE_SCALE) {
        const QString scale = m_fields.at(at);
        replace(m_selectedColumn, scale.isEmpty() ? tc_c_mega : scale == tc_c_mega ? tc_c_kilo : QString(), true);
    } else if (at == VOLTAGE_PRIMARY_ROOT || at == VOLTAGE_SECONDARY_ROOT) {
        replace(m_selectedColumn, m_fields.at(at).isEmpty() ? tc_c_root : QString(), true);
    }
}

// Current ratio ----------------------------------------------------------------------------

void NxPopUpValue::setCurrentRatio(unsigned int primary, unsigned int secondary, unsigned int primaryMinimum,
                                   unsigned int primaryMaximum)
{
    m_kind = POPUP_KIND_CURRENT_RATIO;
    clear();
    const int digits = digitCount(primaryMaximum);
    const QString text = padded(primary, digits);
    for (int i = 0; i < digits; ++i)
        append(text.mid(i, 1), true);
    append(tc_c_slash, false);
    append(QString::number(secondary).left(1), true);
    m_primaryMinimum = primaryMinimum;
    m_primaryMaximum = primaryMaximum;
    m_selectedColumn = 1;
    m_selectedMenu = 0;
}

unsigned int NxPopUpValue::getPrimaryCurrentRatio() const
{
    return static_cast<unsigned int>(readDigits(tc_c_currentPrimary));
}

unsigned int NxPopUpValue::getSecondaryCurrentRatio() const
{
    return static_cast<unsigned int>(readDigits({CURRENT_SECONDARY}));
}

void NxPopUpValue::increaseCurrentRatio()
{
    if (m_fields.size() <= CURRENT_SECONDARY)
        return;
    if (stepDigits(tc_c_currentPrimary, m_primaryMinimum, m_primaryMaximum, true))
        return;
    if (int(m_selectedColumn) - 1 == CURRENT_SECONDARY) {
        const unsigned secondary = getSecondaryCurrentRatio();
        replace(m_selectedColumn, QString::number(secondary == 1 ? 2 : secondary == 2 ? 5 : 1), true);
    }
}

void NxPopUpValue::decreaseCurrentRatio()
{
    if (m_fields.size() <= CURRENT_SECONDARY)
        return;
    if (stepDigits(tc_c_currentPrimary, m_primaryMinimum, m_primaryMaximum, false))
        return;
    if (int(m_selectedColumn) - 1 == CURRENT_SECONDARY) {
        const unsigned secondary = getSecondaryCurrentRatio();
        replace(m_selectedColumn,
                QString::number(secondary == 1   ? 5
                                : secondary == 5 ? 2
                                : secondary == 2 ? 1
                                                 : 2),
                true);
    }
}

// Harmonic orders --------------------------------------------------------------------------

void NxPopUpValue::setHarmonicOrder(unsigned char first, unsigned char last)
{
    m_kind = POPUP_KIND_HARMONIC_ORDER;
    clear();
    append(padded(first, 3), true);
    append(QString(), false);
    append(padded(last, 3), true);
    m_selectedColumn = 1;
    m_selectedMenu = 0;
}

namespace {
unsigned orderLimit(unsigned char subPage)
{
    const unsigned limit = NxContextDevice::GetModel() == MODEL_MIDDLE ? ORDER_LIMIT_LARGE : ORDER_LIMIT;
    return subPage == ORDER_SUBPAGE_ONE_LESS ? limit - 1 : limit;
}
} // namespace

void NxPopUpValue::increaseHarmonicOrder()
{
    if (!selectedEditableValue())
        return;
    const unsigned order = m_fields.at(m_selectedColumn - 1).toUInt();
    replace(m_selectedColumn, padded(order < orderLimit(m_subPage) ? order + 1 : 0, 3), true);
}

void NxPopUpValue::decreaseHarmonicOrder()
{
    if (!selectedEditableValue())
        return;
    const unsigned order = m_fields.at(m_selectedColumn - 1).toUInt();
    replace(m_selectedColumn, padded(order > 0 ? order - 1 : orderLimit(m_subPage), 3), true);
}

// Mains-signalling point -------------------------------------------------------------------

void NxPopUpValue::setMsv(unsigned short frequency, unsigned short frequencyMinimum, unsigned short frequencyMaximum,
                          QString const& frequencyUnit, unsigned short level, unsigned short levelMinimum,
                          unsigned short levelMaximum, QString const& levelUnit)
{
    m_kind = POPUP_KIND_MSV;
    m_selectedColumn = 1;
    m_selectedMenu = 0;
    clear();
    const bool frequencyEditable = frequencyMinimum < frequencyMaximum;
    if (!frequencyEditable)
        frequencyMinimum = frequency = frequencyMaximum;
    const bool levelEditable = levelMinimum < levelMaximum;
    if (!levelEditable)
        levelMinimum = level = levelMaximum;

    const QString frequencyText = padded(frequency, MSV_FREQUENCY_DIGITS);
    for (int i = 0; i < MSV_FREQUENCY_DIGITS; ++i) {
        append(frequencyText.mid(i, 1), frequencyEditable);
        if (i == 0)
            append(tc_c_point, false);
    }
    append(frequencyUnit, false);
    append(tc_c_slash, false);
    m_msvLevelStart = static_cast<unsigned char>(m_fields.size());
    const QString levelText = padded(level, MSV_LEVEL_DIGITS);
    for (int i = 0; i < MSV_LEVEL_DIGITS; ++i)
        append(levelText.mid(i, 1), levelEditable);
    append(levelUnit, false);
    if (!frequencyEditable)
        m_selectedColumn = m_msvLevelStart + 1;

    m_msvFrequency = {frequencyMinimum, frequencyMaximum, MSV_FREQUENCY_DIGITS, 0};
    m_msvLevel = {levelMinimum, levelMaximum, MSV_LEVEL_DIGITS, m_msvLevelStart};
}

unsigned short NxPopUpValue::readMsvGroup(MsvGroup const& group) const
{
    QVector<int> digits;
    for (int i = group.firstField; i < m_fields.size(); ++i) {
        QString const& text = m_fields.at(i);
        if (text.isEmpty() || text == tc_c_point)
            continue;
        if (!isDigits(text))
            break;
        digits.append(i);
    }
    return static_cast<unsigned short>(readDigits(digits));
}

std::pair<unsigned short, unsigned short> NxPopUpValue::getMsv() const
{
    return {readMsvGroup(m_msvFrequency), readMsvGroup(m_msvLevel)};
}

void NxPopUpValue::increaseMsv(bool up)
{
    // A fixed group keeps its fields as they are, even under the cursor.
    if (!selectedEditableValue())
        return;
    const bool frequency = int(m_selectedColumn) - 1 < int(m_msvLevelStart);
    MsvGroup const& group = frequency ? m_msvFrequency : m_msvLevel;
    QVector<int> digits;
    if (frequency)
        digits = {0, 2, 3, 4};
    else
        digits = fieldRange(group.firstField, group.firstField + group.digits);
    for (int index : digits)
        if (index >= m_fields.size())
            return;
    stepDigits(digits, group.minimum, group.maximum, up);
}

void NxPopUpValue::decreaseMsv()
{
    increaseMsv(false);
}

} // namespace NxCtx
