#include "Context/Recording/nxcontextalarm.h"

#include "Campaign/nxcampaignparser.h"
#include "Campaign/nxcampaignreader.h"
#include "Campaign/nxcampaignremover.h"
#include "FileSystem/nxfilesystem.h"

namespace NxCtx {

NxContextAlarm::NxContextAlarm(NxContextMgr* manager) : NxContextRecording(manager, QStringLiteral("Alarm"))
{
    m_campaignParser = new NxCamp::NxCampaignParser(NxFileSystem::NxFileSystem::mountDir(NxFileSystem::SD_CARD));
    m_campaignRemover = new NxCamp::NxCampaignRemover();
    // The kind's campaign reader comes with its record screens.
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
    return m_campaignReader ? m_campaignReader->getCampaign(index) : nullptr;
}

void NxContextAlarm::startCampaignScan(bool force, bool keepSelection)
{
    Q_UNUSED(force)
    Q_UNUSED(keepSelection)
    ++m_scanRequests;
}

} // namespace NxCtx
