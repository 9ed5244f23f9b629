#include "nxcontextalarm.h"

#include "nxcampaignparser.h"
#include "nxcampaignreader.h"
#include "nxcampaignremover.h"

namespace NxCtx {

NxContextAlarm::NxContextAlarm(NxContextMgr* manager) : NxContextRecording(manager, QStringLiteral("Alarm"))
{
    m_campaignParser = new NxCamp::NxCampaignParser(NxCamp::CAMPAIGN_ALARM);
    m_campaignRemover = new NxCamp::NxCampaignRemover();
    m_campaignReader = new NxCamp::NxCampaignReader(NxCamp::CAMPAIGN_ALARM, m_campaignParser, m_campaignRemover);
}

NxContextAlarm::~NxContextAlarm() = default;

void NxContextAlarm::init()
{
    m_subMode = defaultSubMode;
}

NxContextId NxContextAlarm::type()
{
    return m_recordingPath.contains(QStringLiteral("Monitoring")) ? CONTEXT_MONITOR_ALARM : CONTEXT_ALARM;
}

NxCamp::NxCampaign* NxContextAlarm::getCampaign(int index) const
{
    if (index == -1)
        index = m_selectedRecord;
    return m_campaignReader->getCampaign(index);
}

void NxContextAlarm::startCampaignScan(bool force, bool keepSelection)
{
    Q_UNUSED(force)
    Q_UNUSED(keepSelection)
    ++m_scanRequests;
}

} // namespace NxCtx
