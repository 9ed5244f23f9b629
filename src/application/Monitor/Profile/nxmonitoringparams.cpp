/*
 * Builds the report parameters in two layers: Init() sets every default from the report type and
 * the mains convention, then loading replaces single values whose nodes can be read. Loading never
 * changes the report type, and a later Init() discards what was loaded, so Init() has to come
 * first.
 */
#include "Monitor/Profile/nxmonitoringparams.h"

#include "Configuration/nxsettingreader.h"
#include "Monitor/Tools/nxjsonreader.h"
#include "Monitor/Tools/nxlogger.h"
#include "Monitor/Tools/nxmonittools.h"
#include "Monitor/Tools/pubnxlogger.h"

#include <algorithm>

namespace NxMonit {

namespace {

// A whole number of a setting node (a number or a numeric text); false when there is none
// or it leaves the 32-bit range.
bool paramsWholeValue(QJsonValue const& node, qint32& out)
{
    const double d =
        NxJsonReader::GetJSON_DoubleFromElementStringOrInt(NxJsonReader::GetFromJSON_ValueNode(node.toObject()));
    // The range is tested on the double, before it is rounded to 32 bits; 2147483647.4 is refused
    // rather than rounded.
    if (!node.isObject() || !GetIsSaAvailable(d) || d < -2147483648.0 || d > 2147483647.0)
        return false;
    out = GetRoundedIntFromFloat(d);
    return true;
}

} // namespace

NxMonitoringParams::NxMonitoringParams(NxConfigFullProfile* profile, QObject* parent)
    : QObject(parent), m_profile(profile)
{
    Init(ReportEN50160, true);
    NxLogger::instance()->appendLog(QStringLiteral("NxMonitoringParams"));
}

NxMonitoringParams::~NxMonitoringParams() = default;

void NxMonitoringParams::Init(MonitoringReportType type, bool is50)
{
    m_reportType = type;
    // The KX conventions outweigh is50: with them, 230 and 398 V are chosen even when it is false.
    const bool european = is50 || GetIsKX_Version();
    m_nominalVoltageV = european ? 230 : 120;
    m_nominalVoltageU = european ? 398 : 208;
    m_defaultPeriodSeconds = 600;
    const bool power = type == ReportPower;
    std::fill(std::begin(m_eventKindEnabled), std::end(m_eventKindEnabled), !power);
    m_thdMaxHarmonic = type == ReportIEC62749 ? 50 : 40;
}

void NxMonitoringParams::LoadFromJSON_MonitorExtraParametersOnly(QJsonObject const& extra)
{
    qint32 n = 0;
    // n is shared by all the reads below. Each assignment depends on its own read succeeding, so a
    // number left from an earlier key is never stored under another.
    if (paramsWholeValue(extra.value(QStringLiteral("DefaultPeriod")), n) && n > 0)
        m_defaultPeriodSeconds = n;
    const QJsonObject nominals = extra.value(QStringLiteral("NominalValuesConfiguration")).toObject();
    if (paramsWholeValue(nominals.value(QStringLiteral("NominalPhaseToNeutralVoltage")), n))
        m_nominalVoltageV = n;
    if (paramsWholeValue(nominals.value(QStringLiteral("NominalPhaseToPhaseVoltage")), n))
        m_nominalVoltageU = n;
    // An order outside 2 to 127 is ignored, so 1 or 128 leaves the 40 or 50 chosen by Init().
    if (paramsWholeValue(extra.value(QStringLiteral("THDCalculationMaxHarmonic")), n) && n >= 2 && n <= 127)
        m_thdMaxHarmonic = n;
}

bool NxMonitoringParams::GetEventKindEnabled(int kind) const
{
    // The bounds come first because they guard the array index; -1 or 5 gives false.
    return kind >= 0 && kind < NUM_EVENT_KINDS && m_eventKindEnabled[kind];
}

} // namespace NxMonit
