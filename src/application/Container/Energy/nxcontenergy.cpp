/*
 * Stores energy and money meters by energy type and phase, with error marks and channel
 * saturation, and writes them as one JSON object. The meter accessors check phase and type before
 * they index the arrays. For output, updateMPStruct labels the descriptor tables with the
 * configured unit and currency, and write hands them to NxSerializer together with the meter
 * memory. The stored values are not converted here. Reading JSON changes nothing and returns 0.
 */
#include "Container/Energy/nxcontenergy.h"

#include "Common/nxlocator.h"
#include "Common/nxlog.h"
#include "Configuration/nxconfiguration.h"
#include "Container/nxmeasureserializer.h"
#include "Container/nxnumericvalue.h"

#include <QJsonObject>
#include <algorithm>

namespace NxContainer {

namespace {
const char* const tc_c_energyUnknownChannel = "NxContEnergy : Unknown channel";
const char* const tc_c_energyUnknownType = "NxContEnergy : Unknown energy type";
const char* const tc_c_energyUnknownErrorType = "NxContEnergy : Unknown energy error type";
const char* const tc_c_energyWaveUnknownChannel = "NxContWave : Unknown channel";

// Key stem and unit table (0..3) of each energy type.
struct EnergyKind {
    const char* stem;
    int unitTable;
};
// The order must follow EnergyType, which is the index. The stem becomes part of the JSON keys:
// PhConsumed yields EnergyPhConsumed and EnergyPhConsumedError, and the same two with Money.
const EnergyKind tc_c_energyKinds[NxContEnergy::ENERGY_TYPES] = {
    {"PhConsumed", 0},           {"PhGenerated", 0},           {"PdchConsumed", 0},
    {"PdchGenerated", 0},        {"Q1hCapacitiveConsumed", 1}, {"Q1hCapacitiveGenerated", 1},
    {"Q1hInductiveConsumed", 1}, {"Q1hInductiveGenerated", 1}, {"NhConsumed", 1},
    {"NhGenerated", 1},          {"DhConsumed", 2},            {"DhGenerated", 2},
    {"ShConsumed", 3},           {"ShGenerated", 3}};

// Channel of each entry of the saturation descriptor table.
const ChannelIndex tc_c_energySaturationChannels[CHANNEL_COUNT] = {A1, A2, A3, AN, U1, U2, U3, V1, V2, V3, VN};

// Fills unset meters and also answers refused readings, so a caller cannot tell the two apart.
float energyMarker()
{
    return NxNumericValue(__qerror_value).getFloat();
}

void energyLabel(std::array<st_MP, 4>& table, QString const& unit)
{
    for (st_MP& mp : table)
        mp.unit = unit;
}
} // namespace

NxContEnergy::NxContEnergy() : m_logger(NX_LOGGER("NxContEnergy"))
{
    // The error marks start false although the values hold the marker, so a false mark does not
    // prove that a meter was ever set.
    for (NxEnergyMeter_t* meters : {m_energy, m_money}) {
        for (int t = 0; t < ENERGY_TYPES; ++t) {
            std::fill(std::begin(meters[t].value), std::end(meters[t].value), energyMarker());
            std::fill(std::begin(meters[t].error), std::end(meters[t].error), false);
        }
    }
    std::fill(std::begin(m_saturated), std::end(m_saturated), false);
}

NxContEnergy::~NxContEnergy() = default;

int NxContEnergy::read(QJsonObject const& json)
{
    Q_UNUSED(json)
    return 0;
}

// Shared gate of the phase-based accessors: it logs a bad phase and returns true when the caller
// must stop. PHASES_TOTAL itself is already refused.
bool NxContEnergy::phaseRefused(ChannelIndex phase) const
{
    if (phase < PHASES_TOTAL)
        return false;
    reportUnknownIndex(m_logger, tc_c_energyUnknownChannel, __FILE__, __LINE__);
    return true;
}

void NxContEnergy::setFlag(ChannelIndex phase, unsigned short flag)
{
    if (!phaseRefused(phase))
        storeFlag(phase, flag);
}

uint16_t NxContEnergy::flag(ChannelIndex phase) const
{
    // The qualified name is needed, since a plain flag(phase) would call this method again without
    // end.
    return phaseRefused(phase) ? NO_FLAG : NxContainer::flag(phase);
}

void NxContEnergy::setEnergyMeter(EnergyType type, ChannelIndex phase, float value)
{
    // The phase is tested before the type, so a call with both wrong logs only the channel
    // message.
    if (phaseRefused(phase))
        return;
    if (type >= ENERGY_TYPES)
        return reportUnknownIndex(m_logger, tc_c_energyUnknownType, __FILE__, __LINE__);
    m_energy[type].value[phase] = value;
}

float NxContEnergy::energyMeter(EnergyType type, ChannelIndex phase) const
{
    if (phaseRefused(phase))
        return energyMarker();
    if (type >= ENERGY_TYPES) {
        reportUnknownIndex(m_logger, tc_c_energyUnknownType, __FILE__, __LINE__);
        return energyMarker();
    }
    return m_energy[type].value[phase];
}

void NxContEnergy::setEnergyMeterError(EnergyType type, ChannelIndex phase, bool error)
{
    if (phaseRefused(phase))
        return;
    if (type >= ENERGY_TYPES)
        return reportUnknownIndex(m_logger, tc_c_energyUnknownErrorType, __FILE__, __LINE__);
    m_energy[type].error[phase] = error;
}

bool NxContEnergy::energyMeterError(EnergyType type, ChannelIndex phase) const
{
    // A refused request counts as an error. A bad type is not logged here, only a bad phase is.
    if (phaseRefused(phase) || type >= ENERGY_TYPES)
        return true;
    return m_energy[type].error[phase];
}

void NxContEnergy::setMoneyMeter(EnergyType type, ChannelIndex phase, float value)
{
    if (phaseRefused(phase))
        return;
    if (type >= ENERGY_TYPES)
        return reportUnknownIndex(m_logger, tc_c_energyUnknownType, __FILE__, __LINE__);
    // The amount is stored as given and not derived from the energy meter.
    m_money[type].value[phase] = value;
}

float NxContEnergy::moneyMeter(EnergyType type, ChannelIndex phase) const
{
    if (phaseRefused(phase))
        return energyMarker();
    if (type >= ENERGY_TYPES) {
        reportUnknownIndex(m_logger, tc_c_energyUnknownType, __FILE__, __LINE__);
        return energyMarker();
    }
    return m_money[type].value[phase];
}

void NxContEnergy::setSaturated(ChannelIndex channel, bool saturated)
{
    if (channel >= CHANNEL_COUNT)
        return reportUnknownIndex(m_logger, tc_c_energyWaveUnknownChannel, __FILE__, __LINE__);
    m_saturated[channel] = saturated;
}

bool NxContEnergy::saturated(ChannelIndex channel) const
{
    if (channel >= CHANNEL_COUNT) {
        reportUnknownIndex(m_logger, tc_c_energyWaveUnknownChannel, __FILE__, __LINE__);
        // An unknown channel reads as not saturated, whereas energyMeterError answers true for a
        // bad index.
        return false;
    }
    return m_saturated[channel];
}

NxEnergyUnitTables NxContEnergy::updateMPStruct() const
{
    NxEnergyUnitTables tables{{descriptorCopy(L123S_ENERGY_UNIT_1_F), descriptorCopy(L123S_ENERGY_UNIT_2_F),
                               descriptorCopy(L123S_ENERGY_UNIT_3_F), descriptorCopy(L123S_ENERGY_UNIT_4_F)},
                              descriptorCopy(L123S_ENERGY_CURRENCY_F)};
    // Without a provided configuration the meters are labelled in Wh, varh and VAh, and the
    // currency label stays empty.
    NxConf::EnergyUnit unit = NxConf::ENERGY_UNIT_WH;
    QString currency;
    if (Nx::NxLocatorMt<NxConf::NxConfiguration>::isProvided()) {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        unit = conf->energy(false)->energyUnit().value();
        currency = conf->energy(false)->currency();
    }
    // Each unit table serves the meters of one kind of energy.
    for (int t = 0; t < ENERGY_TYPES; ++t)
        energyLabel(tables.energy[tc_c_energyKinds[t].unitTable], meterUnit(EnergyType(t), NxConf::NxEnergyUnit(unit)));
    energyLabel(tables.currency, currency);
    return tables;
}

// J, toe and BTU label every kind of energy alike. With other units the label follows the unit
// table of the type: Q1hInductiveConsumed has table 1 and gives varh, ShConsumed has table 3 and
// gives VAh. A type out of range is labelled Wh.
QString NxContEnergy::meterUnit(EnergyType type, NxConf::NxEnergyUnit unit)
{
    switch (unit.value()) {
    case NxConf::ENERGY_UNIT_J:
    case NxConf::ENERGY_UNIT_TOE_NUCLEAR:
    case NxConf::ENERGY_UNIT_TOE_NON_NUCLEAR:
    case NxConf::ENERGY_UNIT_BTU:
        return NxConf::NxConfEnergy::unitToString(unit);
    default:
        break;
    }
    static const char* const tableUnits[] = {"Wh", "varh", "varh", "VAh"};
    const int t = int(type) < ENERGY_TYPES ? tc_c_energyKinds[type].unitTable : 0;
    return QLatin1String(tableUnits[t]);
}

// Compares the exact, case-sensitive stem without its Energy or Money prefix. A miss returns false
// and leaves *type untouched.
bool NxContEnergy::meterOfStem(QString const& stem, EnergyType* type)
{
    for (int t = 0; t < ENERGY_TYPES; ++t) {
        if (stem == QLatin1String(tc_c_energyKinds[t].stem)) {
            *type = EnergyType(t);
            return true;
        }
    }
    return false;
}

void NxContEnergy::write(QJsonObject& json) const
{
    using NxSerializer::st_GMP;
    // Held in a local variable because the groups below receive pointers into these tables.
    const NxEnergyUnitTables tables = updateMPStruct();
    QMap<QString, QVariant> map;
    // Writes a group of values and a group of error marks for each type. tableOf picks the value
    // descriptors: the table of its kind for energy, the currency table for money.
    auto meterGroups = [&map](const char* prefix, NxEnergyMeter_t const* meters, auto tableOf) {
        for (int t = 0; t < ENERGY_TYPES; ++t) {
            // key and errorKey own the bytes behind constData, so they must live until
            // jsonGroupWrite returns.
            const QByteArray key = QByteArray(prefix) + tc_c_energyKinds[t].stem;
            const QByteArray errorKey = key + "Error";
            NxSerializer::jsonGroupWrite(
                map, st_GMP{4, key.constData(), reinterpret_cast<const char*>(meters[t].value), tableOf(t)}, 1);
            NxSerializer::jsonGroupWrite(
                map, st_GMP{4, errorKey.constData(), reinterpret_cast<const char*>(meters[t].error), L123S_N_B}, 1);
        }
    };
    meterGroups("Energy", m_energy, [&tables](int t) { return tables.energy[tc_c_energyKinds[t].unitTable].data(); });
    meterGroups("Money", m_money, [&tables](int) { return tables.currency.data(); });

    // The flags are gathered into one array first, because the serializer is given a raw memory
    // pointer.
    uint16_t flags[PHASES_TOTAL];
    for (int phase = 0; phase < PHASES_TOTAL; ++phase)
        flags[phase] = NxContainer::flag(ChannelIndex(phase));
    NxSerializer::jsonGroupWrite(map, st_GMP{4, "Flag", reinterpret_cast<const char*>(flags), L123S_N_FLAG_16}, 1);
    NxSerializer::jsonGroupWrite(
        map, st_GMP{1, "FirstValueTimeStamp", reinterpret_cast<const char*>(&m_firstValDate), S_TSPEC_STR}, 1);
    NxSerializer::jsonGroupWrite(
        map, st_GMP{1, "LastValueTimeStamp", reinterpret_cast<const char*>(&m_lastValDate), S_TSPEC_STR}, 1);
    QMap<QString, QVariant> saturation;
    for (int e = 0; e < CHANNEL_COUNT; ++e) {
        // Entry e of ALL_N_B is paired with the channel at position e of the table, so position 3
        // takes AN. Reordering one requires the same change in the other.
        const bool* value = &m_saturated[tc_c_energySaturationChannels[e]];
        NxSerializer::jsonGroupWrite(saturation, st_GMP{1, nullptr, reinterpret_cast<const char*>(value), &ALL_N_B[e]},
                                     1);
    }
    map.insert(QStringLiteral("SaturatedFlag"), saturation);
    // The assignment replaces the whole object, so anything json held before is dropped.
    json = QJsonObject::fromVariantMap(map);
}

} // namespace NxContainer
