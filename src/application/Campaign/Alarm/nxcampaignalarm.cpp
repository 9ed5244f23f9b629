/*
 * Holds a campaign's alarms as raw pointers it owns: flushData() deletes them, and the destructor
 * runs it too.
 */
#include "Campaign/Alarm/nxcampaignalarm.h"

namespace NxCamp {

NxCampaignAlarm::NxCampaignAlarm() = default;

NxCampaignAlarm::~NxCampaignAlarm()
{
    flushData();
}

NxAlarmStruct* NxCampaignAlarm::getAlarm(int i) const
{
    return i >= 0 && i < m_alarms.size() ? m_alarms.at(i) : nullptr;
}

void NxCampaignAlarm::addAlarm(NxAlarmStruct* alarm)
{
    // Null is not stored here, so getAlarm() can use null for an index out of range.
    if (alarm != nullptr)
        m_alarms.append(alarm);
}

void NxCampaignAlarm::checkPropertyFilesPath()
{
    // One empty path of the four is enough to set the error.
    if (m_startAcsFilePath.isEmpty() || m_stopAcsFilePath.isEmpty() || m_startAcupFilePath.isEmpty() ||
        m_stopAcupFilePath.isEmpty())
        setError(CampaignPropertyFilesMissing);
}

void NxCampaignAlarm::checkDataFilesPath() {}

void NxCampaignAlarm::flushData()
{
    while (!m_alarms.isEmpty())
        delete m_alarms.takeLast();
}

} // namespace NxCamp
