/*
 * Fills the nominal frequency and voltages from the defaults, the profile document or the setters.
 * The setters bound a voltage at both ends, while the document path bounds it only at the top.
 */
#include "Monitor/Profile/nxnominals.h"

#include "Configuration/nxsettingreader.h"
#include "Monitor/Tools/nxmonittools.h"

#include <algorithm>

namespace NxMonit {

namespace {

qint32 nominalsBounded(unsigned volts)
{
    // A negative number converted to unsigned by a caller arrives as a huge one and becomes
    // 650,000, not 50. The result is copied within this expression because clamp may return a
    // reference to a temporary bound.
    return qint32(std::clamp<unsigned>(volts, NxNominals::MIN_VOLTAGE, NxNominals::MAX_VOLTAGE));
}

// A voltage node: 50 when it is no number, at most 650,000.
qint32 nominalsVoltageOf(QJsonObject const& nominals, const char* key)
{
    // Only a JSON number counts: the text "230" gives 50, as a missing node does.
    const QJsonValue v = nominals.value(QLatin1String(key)).toObject().value(QStringLiteral("Value"));
    if (!v.isDouble())
        return NxNominals::MIN_VOLTAGE;
    // Beyond the 32-bit range a voltage is still above the bound.
    if (v.toDouble() > NxNominals::MAX_VOLTAGE)
        return NxNominals::MAX_VOLTAGE;
    return NxConf::NxSettingReader::toInt32(v);
}

} // namespace

NxNominals::NxNominals()
{
    Init();
}

void NxNominals::Init()
{
    if (GetIsKX_Version()) {
        nominalFrequencyHz = 50;
        nominalVoltageV = 230;
        nominalVoltageU = 400;
    } else {
        nominalFrequencyHz = 60;
        nominalVoltageV = 120;
        nominalVoltageU = 208;
    }
}

void NxNominals::SetMonitoringSettingsToDefault()
{
    // The phase-to-phase voltage is 398 here, not the 400 that Init() sets under the KX
    // conventions.
    nominalVoltageV = 230;
    nominalVoltageU = 398;
}

void NxNominals::LoadFromJSON(QJsonObject const& nominals)
{
    const qint32 code = NxConf::NxSettingReader::toInt32(
        nominals.value(QStringLiteral("NominalFrequency")).toObject().value(QStringLiteral("Value")));
    nominalFrequencyHz = code == 1 ? 50 : 60;
    nominalVoltageV = nominalsVoltageOf(nominals, "NominalPhaseToNeutralVoltage");
    nominalVoltageU = nominalsVoltageOf(nominals, "NominalPhaseToPhaseVoltage");
}

void NxNominals::SetNominalVoltageV(unsigned volts)
{
    nominalVoltageV = nominalsBounded(volts);
}

void NxNominals::SetNominalVoltageU(unsigned volts)
{
    nominalVoltageU = nominalsBounded(volts);
}

} // namespace NxMonit
