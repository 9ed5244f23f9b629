#include "Campaign/Monitor/nxcampaignmonitor.h"

namespace NxCamp {

NxCampaignMonitor::NxCampaignMonitor() = default;

NxCampaignMonitor::~NxCampaignMonitor() = default;

int NxCampaignMonitor::setStopProgramed(QDateTime const& stop)
{
    m_stopProgramed = stop;
    return 0;
}

int NxCampaignMonitor::setStartMssFilePath(QString const& path)
{
    m_startMssFilePath = path;
    return 0;
}

int NxCampaignMonitor::setStopMssFilePath(QString const& path)
{
    m_stopMssFilePath = path;
    return 0;
}

int NxCampaignMonitor::setMsupFilePath(QString const& path)
{
    m_msupFilePath = path;
    return 0;
}

int NxCampaignMonitor::setAlarmStop(QDateTime const& stop)
{
    m_alarmStop = stop;
    return 0;
}

int NxCampaignMonitor::setAlarmAbort(NxConf::NxStopType abort)
{
    m_alarmAbort = abort;
    return 0;
}

int NxCampaignMonitor::setTransientStop(QDateTime const& stop)
{
    m_transientStop = stop;
    return 0;
}

int NxCampaignMonitor::setTransientAbort(NxConf::NxStopType abort)
{
    m_transientAbort = abort;
    return 0;
}

int NxCampaignMonitor::setTrendStop(QDateTime const& stop)
{
    m_trendStop = stop;
    return 0;
}

int NxCampaignMonitor::setTrendAbort(NxConf::NxStopType abort)
{
    m_trendAbort = abort;
    return 0;
}

int NxCampaignMonitor::setCampaignAlarmPath(QString const& path)
{
    m_campaignAlarmPath = path;
    return 0;
}

int NxCampaignMonitor::setCampaignTransientPath(QString const& path)
{
    m_campaignTransientPath = path;
    return 0;
}

int NxCampaignMonitor::setCampaignTrendPath(QString const& path)
{
    m_campaignTrendPath = path;
    return 0;
}

void NxCampaignMonitor::checkPropertyFilesPath()
{
    if (m_startMssFilePath.isEmpty() || m_stopMssFilePath.isEmpty() || m_msupFilePath.isEmpty() ||
        m_campaignAlarmPath.isEmpty() || m_campaignTransientPath.isEmpty() || m_campaignTrendPath.isEmpty())
        setError(CampaignPropertyFilesMissing);
}

void NxCampaignMonitor::checkDataFilesPath() {}

void NxCampaignMonitor::flushData() {}

} // namespace NxCamp
