#include "Monitor/Session/nxsessionmonitoring.h"

#include "nxhostpath.h"

#include <QDir>

namespace NxMonit {

NxSessionMonitoring::NxSessionMonitoring(QObject* parent)
    : NxSessionElement(parent), m_trendElement(std::make_unique<NxSessionTrendElement>())
{
}

NxSessionMonitoring::~NxSessionMonitoring() = default;

DataType NxSessionMonitoring::GetDataType() const
{
    return DataTypeMonitoring;
}

NxTimeAndOffset NxSessionMonitoring::GetStartTime() const
{
    return m_schedule.GetStart();
}

NxTimeAndOffset NxSessionMonitoring::GetEndTime() const
{
    return m_schedule.GetActualEnd();
}

bool NxSessionMonitoring::LoadFromDir(QString const& dir)
{
    if (!NxSessionElement::LoadFromDir(dir))
        return false;
    const QString trend = dir + QStringLiteral("Trend/");
    QStringList folders = QDir(NxPlatform::hostPath(trend)).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (QString const& folder : folders) {
        // A fresh element per try: a failed load may have decoded part of its levels.
        auto candidate = std::make_unique<NxSessionTrendElement>();
        if (candidate->LoadFromDir(QStringLiteral("%1/").arg(trend + folder))) {
            m_trendElement = std::move(candidate);
            break;
        }
    }
    return true;
}

QString NxSessionMonitoring::GetSearchName() const
{
    return icpBaseName;
}

void NxSessionMonitoring::LoadSearchSettingsFromJSON(bool hasStart, QJsonObject const& start, bool hasStop,
                                                     QJsonObject const& stop)
{
    m_schedule.Init();
    m_schedule.SetName(displayName);
    if (hasStart) {
        m_schedule.LoadFromJSON(start, 0);
        if (hasStop)
            m_schedule.LoadFromJSON_OnlyStopConditions(stop);
    } else if (hasStop) {
        m_schedule.LoadFromJSON(stop, 0);
    }
}

} // namespace NxMonit
