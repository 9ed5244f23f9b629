/*
 * Keeps the inrush trigger settings and exchanges them with JSON in which choices appear as texts.
 * The setters check the range first and return a code; assignment uses them, while the copying
 * constructor fills the fields silently. Writing lists the permitted choices beside the filter and
 * the hysteresis, and reading finds a choice by comparing its text with the same toText results.
 * Reading works through filter, threshold and hysteresis in that order and stops at the first
 * failure.
 */
#include "Configuration/Sections/nxconfinrush.h"

#include "Configuration/nxsection.h"
#include "ConfigurationEnums/nxunitprefix.h"

#include <QJsonArray>

#include <cmath>

namespace NxConf {

namespace {

template <typename W> QJsonArray inrushTexts(int first, int last)
{
    QJsonArray list;
    for (int v = first; v <= last; ++v)
        list.append(W(typename W::Enum(v)).toText());
    return list;
}

// The value first..last whose text is the string "Value" of json; 4 otherwise.
template <typename W> int textValue(QJsonObject const& json, int first, int last, int& out)
{
    const QJsonValue v = json.value(QStringLiteral("Value"));
    if (!v.isString())
        return NxSection::WRONG_TYPE;
    // out is written only on a match, so on failure the caller's variable keeps its value. The
    // comparison is exact, including case.
    for (int i = first; i <= last; ++i) {
        if (W(typename W::Enum(i)).toText() == v.toString()) {
            out = i;
            return NxSection::ACCEPTED;
        }
    }
    return NxSection::WRONG_TYPE;
}

} // namespace

NxConfInrush::NxConfInrush(QObject* parent) : QObject(parent) {}

NxConfInrush::NxConfInrush(NxConfInrush const& other, QObject* parent)
    : QObject(parent), m_filter(other.m_filter), m_threshold(other.m_threshold), m_unit(other.m_unit),
      m_hysteresis(other.m_hysteresis)
{
}

NxConfInrush::~NxConfInrush() = default;

NxConfInrush& NxConfInrush::operator=(NxConfInrush const& other)
{
    if (this == &other)
        return *this;
    setCurrentFilter(other.m_filter);
    // Number and unit go in one call, so listeners never get a new number with the old unit.
    setThreshold(other.m_threshold, other.m_unit);
    setHysteresis(other.m_hysteresis);
    return *this;
}

bool NxConfInrush::operator==(NxConfInrush const& other) const
{
    return m_filter == other.m_filter && m_threshold == other.m_threshold && m_unit == other.m_unit &&
           m_hysteresis == other.m_hysteresis;
}

float NxConfInrush::getThreshold() const
{
    // 250 mA gives 0.25 and 2 kA gives 2000; a value in neither of these units is returned
    // unscaled.
    if (m_unit == MEASUREMENT_UNIT_MA)
        return float(m_threshold) / 1000.0f;
    if (m_unit == MEASUREMENT_UNIT_KA)
        return float(m_threshold) * 1000.0f;
    return float(m_threshold);
}

void NxConfInrush::getThreshold(uint16_t& value, NxMeasurementUnit& unit) const
{
    value = m_threshold;
    unit = m_unit;
}

int NxConfInrush::setCurrentFilter(NxCurrentFilter filter)
{
    const int v = int(filter.value());
    if (v < 1 || v > 4)
        return NxSection::INVALID;
    return NxSection::store(m_filter, filter, [this](NxCurrentFilter const& f) { emit newCurrentFilter(f); });
}

int NxConfInrush::setHysteresis(NxCurrentHysteresis hysteresis)
{
    const int v = int(hysteresis.value());
    if (v < 1 || v > 8)
        return NxSection::INVALID;
    return NxSection::store(m_hysteresis, hysteresis, [this](NxCurrentHysteresis const& h) { emit newHysteresis(h); });
}

int NxConfInrush::setThreshold(uint16_t value, NxMeasurementUnit unit)
{
    const int u = int(unit.value());
    // The unit check relies on the enum order, with mA lowest and kA highest of the accepted
    // units. The limit applies to the bare number, so 9999 kA passes and 10000 mA does not.
    if (value > MAX_THRESHOLD || u < MEASUREMENT_UNIT_MA || u > MEASUREMENT_UNIT_KA)
        return NxSection::INVALID;
    // Compared as entered, not in amperes: going from 1 A to 1000 mA is a change and is signalled.
    if (value == m_threshold && unit == m_unit)
        return NxSection::ACCEPTED;
    m_threshold = value;
    m_unit = unit;
    emit newThreshold(m_threshold, m_unit);
    return NxSection::ACCEPTED;
}

void NxConfInrush::write(QJsonObject& json) const
{
    json.insert(QStringLiteral("CurrentChannelsFilter"),
                QJsonObject{{QStringLiteral("Available_RO"), inrushTexts<NxCurrentFilter>(1, 4)},
                            {QStringLiteral("Value"), m_filter.toText()}});
    // Only the leading character of the unit text goes into Prefix, so a text such as "kA" gives
    // "k"; a text shorter than two characters gives a space.
    const QString unitText = m_unit.toText();
    json.insert(QStringLiteral("TriggeringThreshold"),
                QJsonObject{{QStringLiteral("Description_RO"),
                             QJsonObject{{QStringLiteral("Format"), QStringLiteral("uint16")},
                                         {QStringLiteral("Unit"), QStringLiteral("A")},
                                         {QStringLiteral("Minimum"), 0},
                                         {QStringLiteral("Maximum"), int(MAX_THRESHOLD)},
                                         {QStringLiteral("Prefix"), inrushTexts<NxUnitPrefix>(3, 5)}}},
                            {QStringLiteral("Value"), int(m_threshold)},
                            {QStringLiteral("Prefix"), unitText.size() < 2 ? QStringLiteral(" ") : unitText.left(1)}});
    json.insert(QStringLiteral("Hysteresis"),
                QJsonObject{{QStringLiteral("Available_RO"), inrushTexts<NxCurrentHysteresis>(1, 8)},
                            {QStringLiteral("Value"), m_hysteresis.toText()}});
}

int NxConfInrush::read(QJsonObject const& json)
{
    return NxSection::read(*this, json);
}

int NxConfInrush::_read(QJsonObject const& json)
{
    static const char* const keys[] = {"CurrentChannelsFilter", "TriggeringThreshold", "Hysteresis"};
    // Presence is checked for all the keys before any type, so a missing Hysteresis is reported as
    // KEY_MISSING even if the filter is malformed. Nothing has been stored by then.
    for (const char* k : keys) {
        if (!json.contains(QLatin1String(k)))
            return NxSection::KEY_MISSING;
    }
    for (const char* k : keys) {
        if (!json.value(QLatin1String(k)).isObject())
            return NxSection::WRONG_TYPE;
    }
    int filter = 0;
    int rc = textValue<NxCurrentFilter>(json.value(QStringLiteral("CurrentChannelsFilter")).toObject(), 1, 4, filter);
    if (rc != NxSection::ACCEPTED)
        return rc;
    // Stored without a signal, and before the threshold is looked at: if a later part fails, the
    // new filter stays.
    m_filter = NxCurrentFilter(CurrentFilter(filter));

    const QJsonObject threshold = json.value(QStringLiteral("TriggeringThreshold")).toObject();
    if (!threshold.contains(QStringLiteral("Value")) || !threshold.contains(QStringLiteral("Prefix")))
        return NxSection::WRONG_TYPE;
    const QJsonValue value = threshold.value(QStringLiteral("Value"));
    const QJsonValue prefix = threshold.value(QStringLiteral("Prefix"));
    if (!value.isDouble() || !prefix.isString())
        return NxSection::WRONG_TYPE;
    const QString unitText = prefix.toString() + QLatin1Char('A');
    NxMeasurementUnit unit;
    bool known = false;
    // Searches past kA as well, but a match there gains nothing, since setThreshold refuses units
    // above kA.
    for (int u = MEASUREMENT_UNIT_MA; u <= MEASUREMENT_UNIT_MV && !known; ++u) {
        if (NxMeasurementUnit(MeasurementUnit(u)).toText() == unitText) {
            unit = NxMeasurementUnit(MeasurementUnit(u));
            known = true;
        }
    }
    if (!known)
        return NxSection::INVALID;
    // Out of range before narrowing: 65541 must not become 5.
    const double number = std::trunc(value.toDouble());
    // Truncation has come first, so 12.9 counts as 12. Written as a negation, the test also turns
    // away NaN. A number such as 10000 passes here and is refused by setThreshold.
    if (!(number >= 0 && number <= 65535))
        return NxSection::INVALID;
    rc = setThreshold(uint16_t(number), unit);
    if (rc != NxSection::ACCEPTED)
        return rc;

    int hysteresis = 0;
    rc = textValue<NxCurrentHysteresis>(json.value(QStringLiteral("Hysteresis")).toObject(), 1, 8, hysteresis);
    if (rc != NxSection::ACCEPTED)
        return rc;
    // The text search has already limited the value to 1 to 8, so the range check of setHysteresis
    // is not needed; its signal is skipped with it.
    m_hysteresis = NxCurrentHysteresis(CurrentHysteresis(hysteresis));
    return NxSection::ACCEPTED;
}

} // namespace NxConf
