/*
 * Keeps the installation's nominal frequency and two voltages, with defaults chosen by brand.
 * Later changes, by assignment or from JSON, go through the setters, which refuse a value out of
 * range with INVALID before anything is stored. One pair of voltage limits serves both the check
 * and the description written to JSON, so the two agree.
 */
#include "Configuration/Sections/nxconfnominal.h"

#include "Configuration/nxbrandsource.h"
#include "Configuration/nxsection.h"
#include "Configuration/nxsettingreader.h"
#include "Configuration/nxsettingwriter.h"

namespace NxConf {

namespace {
const QString KEY_FREQ = QStringLiteral("NominalFrequency");
const QString KEY_V = QStringLiteral("NominalPhaseToNeutralVoltage");
const QString KEY_U = QStringLiteral("NominalPhaseToPhaseVoltage");

NxSettingDescription voltageDescription()
{
    return NxSettingDescription()
        .format(QStringLiteral("uint32"))
        .minimum(NxConfNominal::MIN_VOLTAGE)
        .maximum(NxConfNominal::MAX_VOLTAGE)
        .unit(QStringLiteral("V"));
}

// Both limits are allowed: 50 and 650000 pass, 49 does not.
bool validVoltage(unsigned v) { return v >= NxConfNominal::MIN_VOLTAGE && v <= NxConfNominal::MAX_VOLTAGE; }
} // namespace

NxConfNominal::NxConfNominal(QObject* parent) : QObject(parent)
{
    // The member initialisers give 50 Hz, 230 V and 400 V; the second brand replaces them with 60
    // Hz, 120 V and 210 V. Direct writes are enough, since nothing can be connected to the signals
    // yet.
    if (NxBrandSource::isSecondBrand()) {
        m_nominalFreq = NxNominalFreq(NOMINAL_FREQ_60HZ);
        m_nominalV = 120;
        m_nominalU = 210;
    }
}

// Takes the values as they are, without asking the brand. The caller names the parent because the
// copy does not take over the one of other.
NxConfNominal::NxConfNominal(NxConfNominal const& other, QObject* parent)
    : QObject(parent), m_nominalFreq(other.m_nominalFreq), m_nominalV(other.m_nominalV), m_nominalU(other.m_nominalU)
{
}

NxConfNominal::~NxConfNominal() = default;

NxConfNominal& NxConfNominal::operator=(NxConfNominal const& other)
{
    setNominalFreq(other.m_nominalFreq);
    setNominalV(other.m_nominalV);
    setNominalU(other.m_nominalU);
    return *this;
}

int NxConfNominal::setNominalFreq(NxNominalFreq value)
{
    if (value.value() < NOMINAL_FREQ_50HZ || value.value() > NOMINAL_FREQ_60HZ)
        return NxSection::INVALID;
    return NxSection::store(m_nominalFreq, value, [this](NxNominalFreq v) { emit newNominalFreq(v); });
}

int NxConfNominal::setNominalV(unsigned value)
{
    if (!validVoltage(value))
        return NxSection::INVALID;
    return NxSection::store(m_nominalV, value, [this](unsigned v) { emit newNominalV(v); });
}

int NxConfNominal::setNominalU(unsigned value)
{
    if (!validVoltage(value))
        return NxSection::INVALID;
    return NxSection::store(m_nominalU, value, [this](unsigned v) { emit newNominalU(v); });
}

int NxConfNominal::read(QJsonObject const& json) { return NxSection::read(*this, json); }

int NxConfNominal::_read(QJsonObject const& json)
{
    // Each setter's code goes back to the reader, whose result() answers for the whole section. V
    // and U are checked singly, with no test of the ratio between them.
    NxSettingReader in(json, {KEY_FREQ, KEY_V, KEY_U});
    in.enumeration<NxNominalFreq>(KEY_FREQ, [this](NxNominalFreq v) { return setNominalFreq(v); })
        .unsignedInteger(KEY_V, [this](quint32 v) { return setNominalV(v); })
        .unsignedInteger(KEY_U, [this](quint32 v) { return setNominalU(v); });
    return in.result();
}

void NxConfNominal::write(QJsonObject& json) const
{
    NxSettingWriter out(json);
    out.enumeration(KEY_FREQ, m_nominalFreq);
    out.integer(KEY_V, m_nominalV, voltageDescription());
    out.integer(KEY_U, m_nominalU, voltageDescription());
}

} // namespace NxConf
