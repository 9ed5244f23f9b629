#include "Configuration/Sections/nxconftransient.h"

#include "Configuration/Sections/nxconfnominal.h"
#include "Configuration/nxsection.h"
#include "ConfigurationEnums/nxunitprefix.h"

#include <QJsonArray>

#include <cmath>

namespace NxConf {

namespace {

const char* const tc_c_keysV[] = {"V1", "V2", "V3", "VN"};
const char* const tc_c_keysU[] = {"U1", "U2", "U3"};
const char* const tc_c_keysA[] = {"A1", "A2", "A3", "AN"};
const char* const tc_c_keysSurge[] = {"V1E", "V2E", "V3E", "VNE"};

// Queries with a channel beyond the family are programming errors, stopped in every build.
void requireChannel(bool ok, const char* what)
{
    if (!ok)
        qFatal("%s", what);
}

QJsonArray filterTexts(int first, int last)
{
    QJsonArray list;
    for (int v = first; v <= last; ++v)
        list.append(NxFilterTransient(FilterTransient(v)).toText());
    return list;
}

// The object of key, or the code of its absence (1) or wrong type (4).
int member(QJsonObject const& json, const char* key, QJsonObject& out)
{
    const QString k = QLatin1String(key);
    if (!json.contains(k))
        return NxSection::KEY_MISSING;
    if (!json.value(k).isObject())
        return NxSection::WRONG_TYPE;
    out = json.value(k).toObject();
    return NxSection::ACCEPTED;
}

} // namespace

NxConfTransient::NxConfTransient(QObject* parent) : QObject(parent)
{
    clear();
}

NxConfTransient::NxConfTransient(NxConfTransient const& other, QObject* parent) : QObject(parent)
{
    m_filterUV = other.m_filterUV;
    m_filterA = other.m_filterA;
    m_filterSurge = other.m_filterSurge;
    for (int i = 0; i < 4; ++i) {
        m_v[i] = other.m_v[i];
        m_a[i] = other.m_a[i];
        m_surge[i] = other.m_surge[i];
    }
    for (int i = 0; i < 3; ++i)
        m_u[i] = other.m_u[i];
    m_cycles = other.m_cycles;
}

NxConfTransient::~NxConfTransient() = default;

void NxConfTransient::clear()
{
    m_filterUV = NxFilterTransient(FILTER_TRANSIENT_V1V2V3VN);
    m_filterA = NxFilterTransient(FILTER_TRANSIENT_A1A2A3AN);
    m_filterSurge = NxFilterSurge(FILTER_SURGE_V1E_V2E_V3E_VNE);
    m_cycles = 1;
    for (int i = 0; i < 4; ++i) {
        m_v[i] = Threshold{MAX_THRESHOLD, NxMeasurementUnit(MEASUREMENT_UNIT_KV)};
        m_a[i] = Threshold{MAX_THRESHOLD, NxMeasurementUnit(MEASUREMENT_UNIT_KA)};
        m_surge[i] = Threshold{MAX_SURGE_THRESHOLD, NxMeasurementUnit(MEASUREMENT_UNIT_MV)};
    }
    for (Threshold& t : m_u)
        t = Threshold{MAX_THRESHOLD, NxMeasurementUnit(MEASUREMENT_UNIT_KV)};
}

NxConfTransient& NxConfTransient::operator=(NxConfTransient const& other)
{
    if (this == &other)
        return *this;
    setNbCyclesBeforeTrigger(other.m_cycles);
    setChannelFilterUV(other.m_filterUV);
    setChannelFilterA(other.m_filterA);
    setChannelFilterSurge(other.m_filterSurge);
    for (int c = 2; c >= 0; --c)
        setThresholdU(other.m_u[c].value, other.m_u[c].unit, uint8_t(c), true);
    for (int c = 3; c >= 0; --c) {
        setThresholdV(other.m_v[c].value, other.m_v[c].unit, uint8_t(c), true);
        setThresholdA(other.m_a[c].value, other.m_a[c].unit, uint8_t(c), true);
    }
    for (int c = 3; c >= 0; --c)
        setThresholdSurge(other.m_surge[c].value, other.m_surge[c].unit, uint8_t(c), true);
    return *this;
}

void NxConfTransient::assignAll(NxConfTransient const& other)
{
    setNbCyclesBeforeTrigger(other.m_cycles);
    setChannelFilterUV(other.m_filterUV);
    setChannelFilterA(other.m_filterA);
    setChannelFilterSurge(other.m_filterSurge);
    for (int c = 0; c < 4; ++c) {
        setThresholdV(other.m_v[c].value, other.m_v[c].unit, uint8_t(c), false);
        setThresholdA(other.m_a[c].value, other.m_a[c].unit, uint8_t(c), false);
        setThresholdSurge(other.m_surge[c].value, other.m_surge[c].unit, uint8_t(c), false);
    }
    for (int c = 0; c < 3; ++c)
        setThresholdU(other.m_u[c].value, other.m_u[c].unit, uint8_t(c), false);
}

bool NxConfTransient::operator==(NxConfTransient const& other) const
{
    if (!(m_filterUV == other.m_filterUV && m_filterA == other.m_filterA && m_filterSurge == other.m_filterSurge &&
          m_cycles == other.m_cycles))
        return false;
    for (int i = 0; i < 4; ++i) {
        if (!(m_v[i] == other.m_v[i] && m_a[i] == other.m_a[i] && m_surge[i] == other.m_surge[i]))
            return false;
    }
    for (int i = 0; i < 3; ++i) {
        if (!(m_u[i] == other.m_u[i]))
            return false;
    }
    return true;
}

NxConfTransient::Threshold* NxConfTransient::family(Family f)
{
    return const_cast<Threshold*>(std::as_const(*this).family(f));
}

NxConfTransient::Threshold const* NxConfTransient::family(Family f) const
{
    switch (f) {
    case FAMILY_V:
        return m_v;
    case FAMILY_U:
        return m_u;
    case FAMILY_A:
        return m_a;
    default:
        return m_surge;
    }
}

NxConfTransient::Threshold const& NxConfTransient::at(Family f, uint8_t channel) const
{
    if (f == FAMILY_U)
        requireChannel(channel < 3, "uc_a_id < 3");
    else
        requireChannel(channel < 4, "uc_a_id < 4");
    return family(f)[channel];
}

namespace {
// Channels of a four-channel family grouped as: alone, three phases plus neutral, all four.
unsigned fourChannelGroup(int grouping, uint8_t channel)
{
    switch (grouping) {
    case 0:
        return 1u << channel;
    case 1:
        return channel < 3 ? 0x7u : 0x8u;
    default:
        return 0xFu;
    }
}
} // namespace

unsigned NxConfTransient::groupOf(Family f, uint8_t channel) const
{
    const int uv = int(m_filterUV.value());
    switch (f) {
    case FAMILY_V:
        return (uv >= 1 && uv <= 3) ? fourChannelGroup(uv - 1, channel) : 0u;
    case FAMILY_U:
        if (uv == 4)
            return 1u << channel;
        return uv == 5 ? 0x7u : 0u;
    case FAMILY_A: {
        const int a = int(m_filterA.value());
        return (a >= 6 && a <= 8) ? fourChannelGroup(a - 6, channel) : 1u << channel;
    }
    default: {
        const int s = int(m_filterSurge.value());
        return (s >= 1 && s <= 3) ? fourChannelGroup(s - 1, channel) : 1u << channel;
    }
    }
}

int NxConfTransient::setThreshold(Family f, uint16_t value, NxMeasurementUnit unit, uint8_t channel, bool grouped)
{
    if (value > (f == FAMILY_SURGE ? MAX_SURGE_THRESHOLD : MAX_THRESHOLD))
        return NxSection::INVALID;
    // Surge channels too: a fifth one does not exist.
    if (channel >= channelCount(f))
        return NxSection::NOT_APPLICABLE;
    Threshold* t = family(f);
    const unsigned group = grouped ? groupOf(f, channel) : (1u << channel);
    for (int c = 0; c < channelCount(f); ++c) {
        if (group & (1u << c))
            t[c] = Threshold{value, unit};
    }
    static const char kinds[] = {'V', 'U', 'A', 'S'};
    emit newThreshold(kinds[f], value, unit, channel);
    return NxSection::ACCEPTED;
}

int NxConfTransient::setThresholdV(uint16_t value, NxMeasurementUnit unit, uint8_t channel, bool grouped)
{
    return setThreshold(FAMILY_V, value, unit, channel, grouped);
}

int NxConfTransient::setThresholdU(uint16_t value, NxMeasurementUnit unit, uint8_t channel, bool grouped)
{
    return setThreshold(FAMILY_U, value, unit, channel, grouped);
}

int NxConfTransient::setThresholdA(uint16_t value, NxMeasurementUnit unit, uint8_t channel, bool grouped)
{
    return setThreshold(FAMILY_A, value, unit, channel, grouped);
}

int NxConfTransient::setThresholdSurge(uint16_t value, NxMeasurementUnit unit, uint8_t channel, bool grouped)
{
    return setThreshold(FAMILY_SURGE, value, unit, channel, grouped);
}

int NxConfTransient::setChannelFilterUV(NxFilterTransient filter)
{
    const int v = int(filter.value());
    if (v < 1 || v > 5)
        return NxSection::INVALID;
    if (filter == m_filterUV)
        return NxSection::ACCEPTED;
    m_filterUV = filter;
    if (v >= 4)
        setThresholdU(m_u[0].value, m_u[0].unit, 0, true);
    else
        setThresholdV(m_v[0].value, m_v[0].unit, 0, true);
    emit newChannelFilter();
    return NxSection::ACCEPTED;
}

int NxConfTransient::setChannelFilterA(NxFilterTransient filter)
{
    const int v = int(filter.value());
    if (v < 6 || v > 8)
        return NxSection::INVALID;
    if (filter == m_filterA)
        return NxSection::ACCEPTED;
    m_filterA = filter;
    setThresholdA(m_a[0].value, m_a[0].unit, 0, true);
    emit newChannelFilter();
    return NxSection::ACCEPTED;
}

int NxConfTransient::setChannelFilterSurge(NxFilterSurge filter)
{
    const int v = int(filter.value());
    if (v < 1 || v > 3)
        return NxSection::INVALID;
    if (filter == m_filterSurge)
        return NxSection::ACCEPTED;
    m_filterSurge = filter;
    setThresholdSurge(m_surge[0].value, m_surge[0].unit, 0, true);
    emit newChannelFilterSurge();
    return NxSection::ACCEPTED;
}

int NxConfTransient::setNbCyclesBeforeTrigger(uint8_t cycles)
{
    if (cycles < 1 || cycles > 4)
        return NxSection::INVALID;
    return NxSection::store(m_cycles, cycles, [this](uint8_t c) { emit newNbCyclesBeforeTrigger(c); });
}

void NxConfTransient::adjustFilterUV(bool withNeutral)
{
    const int v = int(m_filterUV.value());
    if (v < 1 || v > 5)
        return;
    if (withNeutral && v >= 4)
        m_filterUV = NxFilterTransient(FILTER_TRANSIENT_V1V2V3VN);
    else if (!withNeutral && v <= 3)
        m_filterUV = NxFilterTransient(FILTER_TRANSIENT_U1U2U3);
}

namespace {
float scaled(uint16_t value, NxMeasurementUnit unit)
{
    switch (int(unit.value())) {
    case MEASUREMENT_UNIT_MA:
        return float(value) / 1000.0f;
    case MEASUREMENT_UNIT_KA:
    case MEASUREMENT_UNIT_KV:
        return float(value) * 1000.0f;
    case MEASUREMENT_UNIT_MV:
        return float(value) * 1000000.0f;
    default:
        return float(value);
    }
}
} // namespace

float NxConfTransient::thresholdV(uint8_t channel) const
{
    Threshold const& t = at(FAMILY_V, channel);
    return t.unit == MEASUREMENT_UNIT_KV ? float(t.value) * 1000.0f : float(t.value);
}

float NxConfTransient::thresholdU(uint8_t channel) const
{
    Threshold const& t = at(FAMILY_U, channel);
    return t.unit == MEASUREMENT_UNIT_KV ? float(t.value) * 1000.0f : float(t.value);
}

float NxConfTransient::thresholdA(uint8_t channel) const
{
    Threshold const& t = at(FAMILY_A, channel);
    if (t.unit == MEASUREMENT_UNIT_MA || t.unit == MEASUREMENT_UNIT_KA)
        return scaled(t.value, t.unit);
    return float(t.value);
}

float NxConfTransient::thresholdSurge(uint8_t channel) const
{
    Threshold const& t = at(FAMILY_SURGE, channel);
    if (t.unit == MEASUREMENT_UNIT_KV || t.unit == MEASUREMENT_UNIT_MV)
        return scaled(t.value, t.unit);
    return float(t.value);
}

void NxConfTransient::thresholdV(uint16_t& value, NxMeasurementUnit& unit, uint8_t channel) const
{
    Threshold const& t = at(FAMILY_V, channel);
    value = t.value, unit = t.unit;
}

void NxConfTransient::thresholdU(uint16_t& value, NxMeasurementUnit& unit, uint8_t channel) const
{
    Threshold const& t = at(FAMILY_U, channel);
    value = t.value, unit = t.unit;
}

void NxConfTransient::thresholdA(uint16_t& value, NxMeasurementUnit& unit, uint8_t channel) const
{
    Threshold const& t = at(FAMILY_A, channel);
    value = t.value, unit = t.unit;
}

void NxConfTransient::thresholdSurge(uint16_t& value, NxMeasurementUnit& unit, uint8_t channel) const
{
    Threshold const& t = at(FAMILY_SURGE, channel);
    value = t.value, unit = t.unit;
}

// ---------------------------------------------------------------- documents

QString NxConfTransient::prefix(const NxMeasurementUnit& unit) const
{
    const QString text = unit.toText();
    return text.isEmpty() ? QStringLiteral(" ") : text.left(1);
}

bool NxConfTransient::unit(const QString& text, NxMeasurementUnit& out) const
{
    if (text.size() != 2)
        return false;
    for (int v = 1; v <= 6; ++v) {
        const NxMeasurementUnit candidate{MeasurementUnit(v)};
        if (candidate.toText() == text) {
            out = candidate;
            return true;
        }
    }
    return false;
}

void NxConfTransient::writeThresholdPrefix(QJsonObject& json, UnitPrefix first, UnitPrefix last) const
{
    QJsonArray list;
    for (int v = first; v <= last; ++v)
        list.append(NxUnitPrefix(UnitPrefix(v)).toText());
    json.insert(QStringLiteral("Prefix"), list);
}

QJsonObject NxConfTransient::writeBlock(Family f) const
{
    QJsonObject desc{{QStringLiteral("Format"), QStringLiteral("uint16")},
                     {QStringLiteral("Unit"), f == FAMILY_A ? QStringLiteral("A") : QStringLiteral("V")},
                     {QStringLiteral("Minimum"), 0},
                     {QStringLiteral("Maximum"), f == FAMILY_SURGE ? int(MAX_SURGE_THRESHOLD) : int(MAX_THRESHOLD)}};
    switch (f) {
    case FAMILY_A:
        writeThresholdPrefix(desc, UNIT_PREFIX_MILLI, UNIT_PREFIX_KILO);
        break;
    case FAMILY_SURGE:
        writeThresholdPrefix(desc, UNIT_PREFIX_UNIT, UNIT_PREFIX_MEGA);
        break;
    default:
        writeThresholdPrefix(desc, UNIT_PREFIX_UNIT, UNIT_PREFIX_KILO);
        break;
    }
    QJsonObject block{{QStringLiteral("Description_RO"), desc}};
    const char* const* keys = f == FAMILY_V   ? tc_c_keysV
                              : f == FAMILY_U ? tc_c_keysU
                              : f == FAMILY_A ? tc_c_keysA
                                              : tc_c_keysSurge;
    Threshold const* t = family(f);
    for (int c = 0; c < channelCount(f); ++c) {
        block.insert(QLatin1String(keys[c]), QJsonObject{{QStringLiteral("Value"), int(t[c].value)},
                                                         {QStringLiteral("Prefix"), prefix(t[c].unit)}});
    }
    return block;
}

void NxConfTransient::writeNumberCycle(QJsonObject& json, const unsigned char& cycles) const
{
    // The default nominal frequency of the instrument, not the user's current one.
    const NxConfNominal nominal(nullptr);
    const int maximum = nominal.nominalFreq() == NOMINAL_FREQ_50HZ ? 3 : 4;
    json.insert(
        QStringLiteral("NumberOfcycleBefforTriggerEvent"),
        QJsonObject{{QStringLiteral("Description_RO"), QJsonObject{{QStringLiteral("Format"), QStringLiteral("uint8")},
                                                                   {QStringLiteral("Minimum"), 1},
                                                                   {QStringLiteral("Maximum"), maximum}}},
                    {QStringLiteral("Value"), int(cycles)}});
}

void NxConfTransient::write(QJsonObject& json) const
{
    QJsonObject uv{
        {QStringLiteral("CurrentChannelsFilter"), QJsonObject{{QStringLiteral("Available_RO"), filterTexts(1, 5)},
                                                              {QStringLiteral("Value"), m_filterUV.toText()}}},
        {QStringLiteral("ThresholdDescValuesUV"),
         QJsonObject{{QStringLiteral("U"), writeBlock(FAMILY_U)}, {QStringLiteral("V"), writeBlock(FAMILY_V)}}}};
    QJsonObject a{
        {QStringLiteral("CurrentChannelsFilter"), QJsonObject{{QStringLiteral("Available_RO"), filterTexts(6, 8)},
                                                              {QStringLiteral("Value"), m_filterA.toText()}}},
        {QStringLiteral("ThresholdDescValuesA"), QJsonObject{{QStringLiteral("A"), writeBlock(FAMILY_A)}}}};
    QJsonObject transient{{QStringLiteral("TransientConfigurationUV"), uv},
                          {QStringLiteral("TransientConfigurationA"), a}};
    writeNumberCycle(transient, m_cycles);
    json.insert(QStringLiteral("TransientConfiguration"), transient);

    QJsonArray surgeTexts;
    for (int v = 1; v <= 3; ++v)
        surgeTexts.append(NxFilterSurge(FilterSurge(v)).toText());
    json.insert(QStringLiteral("SurgeConfiguration"),
                QJsonObject{{QStringLiteral("CurrentChannelsFilter"),
                             QJsonObject{{QStringLiteral("Available_RO"), surgeTexts},
                                         {QStringLiteral("Value"), m_filterSurge.toText()}}},
                            {QStringLiteral("ThresholdDescValuesSurge"),
                             QJsonObject{{QStringLiteral("V"), writeBlock(FAMILY_SURGE)}}}});
}

int NxConfTransient::read(QJsonObject const& json)
{
    NxConfTransient scratch(*this, nullptr);
    const int rc = scratch._read(json);
    if (rc == NxSection::ACCEPTED)
        assignAll(scratch);
    return rc;
}

int NxConfTransient::_read(QJsonObject const& json)
{
    QJsonObject transient;
    QJsonObject surge;
    int rc = member(json, "TransientConfiguration", transient);
    if (rc == NxSection::ACCEPTED)
        rc = member(json, "SurgeConfiguration", surge);
    if (rc == NxSection::ACCEPTED)
        rc = readConfTransient(transient);
    if (rc == NxSection::ACCEPTED)
        rc = readConfSurge(surge);
    return rc;
}

int NxConfTransient::readNumberCyclesBeforeTrigger(QJsonObject const& json, unsigned char& cycles)
{
    if (!json.contains(QStringLiteral("Value")))
        return NxSection::WRONG_TYPE;
    const double v = json.value(QStringLiteral("Value")).toDouble(-1);
    if (!(v >= 1 && v < 5))
        return NxSection::WRONG_TYPE;
    cycles = static_cast<unsigned char>(v);
    return NxSection::ACCEPTED;
}

namespace {
// The filter value 1..last whose text is the "Value" of the filter object.
int filterValue(QJsonObject const& filter, bool surge, int& value)
{
    if (!filter.contains(QStringLiteral("Value")))
        return NxSection::KEY_MISSING;
    const QJsonValue v = filter.value(QStringLiteral("Value"));
    if (!v.isString())
        return NxSection::WRONG_TYPE;
    const int last = surge ? 3 : 8;
    for (int i = 1; i <= last; ++i) {
        const QString text =
            surge ? NxFilterSurge(FilterSurge(i)).toText() : NxFilterTransient(FilterTransient(i)).toText();
        if (text == v.toString()) {
            value = i;
            return NxSection::ACCEPTED;
        }
    }
    return NxSection::WRONG_TYPE;
}
} // namespace

int NxConfTransient::readConfTransient(QJsonObject const& json)
{
    QJsonObject uv;
    QJsonObject a;
    QJsonObject cycles;
    int rc = member(json, "TransientConfigurationUV", uv);
    if (rc == NxSection::ACCEPTED)
        rc = member(json, "TransientConfigurationA", a);
    if (rc == NxSection::ACCEPTED)
        rc = member(json, "NumberOfcycleBefforTriggerEvent", cycles);
    unsigned char n = 0;
    if (rc == NxSection::ACCEPTED)
        rc = readNumberCyclesBeforeTrigger(cycles, n);
    if (rc != NxSection::ACCEPTED)
        return rc;
    m_cycles = n;

    QJsonObject filter;
    QJsonObject values;
    rc = member(uv, "CurrentChannelsFilter", filter);
    if (rc == NxSection::ACCEPTED)
        rc = member(uv, "ThresholdDescValuesUV", values);
    int value = 0;
    if (rc == NxSection::ACCEPTED)
        rc = filterValue(filter, false, value);
    if (rc == NxSection::ACCEPTED)
        rc = setChannelFilterUV(NxFilterTransient(FilterTransient(value)));
    QJsonObject blockU;
    QJsonObject blockV;
    if (rc == NxSection::ACCEPTED)
        rc = member(values, "U", blockU);
    if (rc == NxSection::ACCEPTED)
        rc = member(values, "V", blockV);
    if (rc == NxSection::ACCEPTED)
        rc = readTransientV(blockV);
    if (rc == NxSection::ACCEPTED)
        rc = readTransientU(blockU);
    if (rc != NxSection::ACCEPTED)
        return rc;

    rc = member(a, "CurrentChannelsFilter", filter);
    if (rc == NxSection::ACCEPTED)
        rc = member(a, "ThresholdDescValuesA", values);
    if (rc == NxSection::ACCEPTED)
        rc = filterValue(filter, false, value);
    if (rc == NxSection::ACCEPTED)
        rc = setChannelFilterA(NxFilterTransient(FilterTransient(value)));
    QJsonObject blockA;
    if (rc == NxSection::ACCEPTED)
        rc = member(values, "A", blockA);
    if (rc == NxSection::ACCEPTED)
        rc = readTransientA(blockA);
    return rc;
}

int NxConfTransient::readConfSurge(QJsonObject const& json)
{
    QJsonObject filter;
    QJsonObject values;
    int rc = member(json, "CurrentChannelsFilter", filter);
    if (rc == NxSection::ACCEPTED)
        rc = member(json, "ThresholdDescValuesSurge", values);
    int value = 0;
    if (rc == NxSection::ACCEPTED)
        rc = filterValue(filter, true, value);
    if (rc == NxSection::ACCEPTED)
        rc = setChannelFilterSurge(NxFilterSurge(FilterSurge(value)));
    QJsonObject block;
    if (rc == NxSection::ACCEPTED)
        rc = member(values, "V", block);
    if (rc == NxSection::ACCEPTED)
        rc = readTransientSurge(block);
    return rc;
}

int NxConfTransient::readBlock(QJsonObject const& block, Family f)
{
    const char* const* keys = f == FAMILY_V   ? tc_c_keysV
                              : f == FAMILY_U ? tc_c_keysU
                              : f == FAMILY_A ? tc_c_keysA
                                              : tc_c_keysSurge;
    const QString suffix = f == FAMILY_A ? QStringLiteral("A") : QStringLiteral("V");
    for (int c = 0; c < channelCount(f); ++c) {
        const QJsonObject channel = block.value(QLatin1String(keys[c])).toObject();
        if (channel.isEmpty())
            return NxSection::WRONG_TYPE;
        if (!channel.contains(QStringLiteral("Value")) || !channel.contains(QStringLiteral("Prefix")))
            return NxSection::WRONG_TYPE;
        const QJsonValue v = channel.value(QStringLiteral("Value"));
        const QJsonValue p = channel.value(QStringLiteral("Prefix"));
        if (!v.isDouble() || !p.isString())
            return NxSection::INVALID;
        NxMeasurementUnit u;
        if (!unit(p.toString() + suffix, u))
            return NxSection::INVALID;
        // Out of range before narrowing: 65537 must not become 1.
        const double number = std::trunc(v.toDouble());
        if (!(number >= 0 && number <= 65535))
            return NxSection::INVALID;
        const int rc = setThreshold(f, uint16_t(number), u, uint8_t(c), false);
        if (rc != NxSection::ACCEPTED)
            return rc;
    }
    return NxSection::ACCEPTED;
}

} // namespace NxConf
