#include "Monitor/Params/nxflaggingconfig.h"

#include "Monitor/Tools/nxjsonreader.h"
#include "Monitor/Tools/nxmonittools.h"

#include <algorithm>

namespace NxMonit {

namespace {

// The member's percent as per mil, negative values 0.
qint32 flaggingPerMil(QJsonObject const& disturbance, const char* member)
{
    const double percent =
        NxJsonReader::GetJSON_ValueFromStringOrInt(disturbance.value(QLatin1String(member)).toObject());
    return GetRoundedIntFromFloat(percent * 10);
}

quint32 flaggingNotNegative(qint32 v)
{
    return quint32(std::max(v, 0));
}

} // namespace

NxFlaggingConfig::NxFlaggingConfig()
{
    Init();
}

void NxFlaggingConfig::Init()
{
    dipThresholdPerMil = 900;
    dipHysteresisPerMil = 20;
    swellThresholdPerMil = 1100;
    swellHysteresisPerMil = 20;
    interruptThresholdPerMil = 50;
    interruptHysteresisPerMil = 20;
    rvcThresholdPerMil = 50;
    rvcHysteresisPerMil = 25;
}

void NxFlaggingConfig::SetMonitoringSettingsToDefault()
{
    Init();
    rvcThresholdPerMil = 10;
    rvcHysteresisPerMil = 50;
}

void NxFlaggingConfig::LoadFromJSON(QJsonObject const& obj)
{
    const QJsonObject dip = obj.value(QLatin1String("DisturbanceDip")).toObject();
    dipHysteresisPerMil = flaggingNotNegative(flaggingPerMil(dip, "Hysteresis"));
    dipThresholdPerMil = quint32(std::clamp(flaggingPerMil(dip, "Threshold"), 0, 1000));
    const QJsonObject interrupt = obj.value(QLatin1String("DisturbanceInterrupt")).toObject();
    interruptHysteresisPerMil = flaggingNotNegative(flaggingPerMil(interrupt, "Hysteresis"));
    interruptThresholdPerMil = flaggingNotNegative(flaggingPerMil(interrupt, "Threshold"));
    const QJsonObject rvc = obj.value(QLatin1String("DisturbanceRvc")).toObject();
    rvcHysteresisPerMil = flaggingNotNegative(flaggingPerMil(rvc, "Hysteresis"));
    rvcThresholdPerMil = flaggingNotNegative(flaggingPerMil(rvc, "Threshold"));
    const QJsonObject swell = obj.value(QLatin1String("DisturbanceSwell")).toObject();
    swellHysteresisPerMil = flaggingNotNegative(flaggingPerMil(swell, "Hysteresis"));
    swellThresholdPerMil = quint32(std::max(flaggingPerMil(swell, "Threshold"), 1000));
}

QJsonObject NxFlaggingConfig::SaveToJSON() const
{
    auto disturbance = [](quint32 threshold, quint32 hysteresis) {
        return QJsonObject{{QStringLiteral("Threshold"), QJsonObject{{QStringLiteral("Value"), threshold / 10.0}}},
                           {QStringLiteral("Hysteresis"), QJsonObject{{QStringLiteral("Value"), hysteresis / 10.0}}}};
    };
    return QJsonObject{
        {QStringLiteral("DisturbanceDip"), disturbance(dipThresholdPerMil, dipHysteresisPerMil)},
        {QStringLiteral("DisturbanceSwell"), disturbance(swellThresholdPerMil, swellHysteresisPerMil)},
        {QStringLiteral("DisturbanceInterrupt"), disturbance(interruptThresholdPerMil, interruptHysteresisPerMil)},
        {QStringLiteral("DisturbanceRvc"), disturbance(rvcThresholdPerMil, rvcHysteresisPerMil)}};
}

} // namespace NxMonit
