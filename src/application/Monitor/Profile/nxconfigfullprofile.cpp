#include "Monitor/Profile/nxconfigfullprofile.h"

#include "Configuration/Serializers/nxconfserializer.h"
#include "Monitor/Params/nxmonitoringparams.h"
#include "Monitor/Tools/nxlogger.h"
#include "Monitor/Tools/nxmonittools.h"
#include "Monitor/Tools/nxzeltor3helperfunctions.h"
#include "Monitor/Tools/pubnxlogger.h"

namespace NxMonit {

namespace {

const QString tc_c_profileClassName = QStringLiteral("NxConfigFullProfile");

QJsonObject profileObjectOf(QJsonObject const& json, const char* key)
{
    return json.value(QLatin1String(key)).toObject();
}

SetupConnections profileSchemeOf(qint32 scheme)
{
    return SetupConnections(scheme);
}

} // namespace

NxConfigFullProfile::NxConfigFullProfile() : m_monitoringParams(new NxMonitoringParams(this, nullptr))
{
    Init();
    NxLogger::instance()->appendLog(tc_c_profileClassName);
}

NxConfigFullProfile::~NxConfigFullProfile()
{
    delete m_monitoringParams;
}

void NxConfigFullProfile::Init()
{
    m_nominals.Init();
    m_connection.Init();
    m_sensors.Init();
    m_timeZone.Init();
    m_trendSetup.Init();
    m_monitoringName.Init();
    m_monitoringParams->Init(ReportEN50160, GetNominalFreq() == 0);
}

void NxConfigFullProfile::LoadFromJSON(QJsonObject const& document, bool skipTrend, bool withExtra)
{
    using NxConf::NxConfSerializer;
    m_timeZone.LoadFromJSON(profileObjectOf(document, NxConfSerializer::DATE_TIME));
    m_connection.LoadFromJSON(profileObjectOf(document, NxConfSerializer::HOOKUP));
    m_sensors.LoadFromJSON(profileObjectOf(document, NxConfSerializer::SENSORS_RATIOS));
    const auto monitoring = [&] {
        m_monitoringName.LoadFromJSON(document.value(QStringLiteral("MonitorConfiguration")).toObject());
        if (withExtra)
            m_monitoringParams->LoadFromJSON_MonitorExtraParametersOnly(
                profileObjectOf(document, NxConfSerializer::MONITOR_EXTRA));
    };
    monitoring();
    if (!skipTrend) {
        const QJsonObject trend = profileObjectOf(document, NxConfSerializer::TREND);
        for (unsigned n = 1; n <= NxTrendSetup::NUM_CONFIGS; ++n)
            m_trendSetup.LoadFromJSON(profileObjectOf(trend, NxConfSerializer::TREND_N[n - 1]), n);
    }
    m_nominals.LoadFromJSON(profileObjectOf(profileObjectOf(document, NxConfSerializer::CALCULATION), NxConfSerializer::NOMINAL));
    // Again, so that the title and parameters follow the document's nominal values.
    monitoring();
}

void NxConfigFullProfile::CopyNonMonitoringConfigItems(NxConfigFullProfile const& other)
{
    m_connection = other.m_connection;
    m_sensors = other.m_sensors;
    m_timeZone = other.m_timeZone;
}

unsigned NxConfigFullProfile::GetNumPhasesNotCountingAOrVNeutral() const
{
    return NxMonit::GetNumPhasesNotCountingAOrVNeutral(profileSchemeOf(GetEsConnectionConfig()));
}

bool NxConfigFullProfile::GetHasVNeutral() const
{
    return NxMonit::GetHasVNeutral(profileSchemeOf(GetEsConnectionConfig()));
}

bool NxConfigFullProfile::GetIs2OrMorePhases() const
{
    return NxMonit::GetIs2OrMorePhases(profileSchemeOf(GetEsConnectionConfig()));
}

bool NxConfigFullProfile::GetIs3OrMorePhases() const
{
    return NxMonit::GetIs3OrMorePhases(profileSchemeOf(GetEsConnectionConfig()));
}

QString NxConfigFullProfile::GetVoltageRatioInUseString(bool withLabel, bool showUnity) const
{
    const bool neutral = GetHasVNeutral();
    const unsigned n = neutral ? GetNumVPhasesIncludingNeutral(profileSchemeOf(GetEsConnectionConfig()))
                               : GetNumPhasesNotCountingAOrVNeutral();
    return m_sensors.GetVoltageRatioInUseString(neutral, n, withLabel, showUnity);
}

int NxConfigFullProfile::GetNominalFreq() const
{
    const qint32 hz = m_nominals.GetNominalFrequency();
    if (hz == 50)
        return 0;
    if (hz == 60)
        return 1;
    NxLogger::instance()->info(tc_c_profileClassName, "invalid nominal freq {}", hz);
    return GetIsKX_Version() ? 0 : 1;
}

} // namespace NxMonit
