#include "nxcontexttransient.h"

#include "nxcampaignparser.h"
#include "nxcampaignreader.h"
#include "nxcampaignremover.h"
#include "nxfilesystem.h"

namespace NxCtx {

NxContextTransient::NxContextTransient(NxContextMgr* manager) : NxContextRecording(manager, QStringLiteral("Transient"))
{
    m_campaignParser = new NxCamp::NxCampaignParser(NxFileSystem::NxFileSystem::mountDir(NxFileSystem::SD_CARD));
    m_campaignRemover = new NxCamp::NxCampaignRemover();
    // The kind's campaign reader comes with its record screens.
}

NxContextTransient::~NxContextTransient() = default;

void NxContextTransient::setCurvePage(int current, int max)
{
    m_currentPage = current;
    m_maxPage = max;
    emit newGraphicData();
}

void NxContextTransient::init()
{
    m_subMode = defaultSubMode;
}

NxContextId NxContextTransient::type()
{
    return m_recordingPath.contains(QStringLiteral("Monitoring")) ? CONTEXT_MONITOR_TRANSIENT : CONTEXT_TRANSIENT;
}

NxCamp::NxCampaign* NxContextTransient::getCampaign(int index) const
{
    if (index == -1)
        index = m_selectedRecord;
    return m_campaignReader ? m_campaignReader->getCampaign(index) : nullptr;
}

void NxContextTransient::startCampaignScan(bool force, bool keepSelection)
{
    Q_UNUSED(force)
    Q_UNUSED(keepSelection)
    ++m_scanRequests;
}

} // namespace NxCtx
