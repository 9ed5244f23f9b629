#include "nxcontexttrend.h"

#include "nxcampaignparser.h"
#include "nxcampaignreader.h"
#include "nxcampaignremover.h"
#include "nxfilesystem.h"

namespace NxCtx {

NxContextTrend::NxContextTrend(NxContextMgr* manager) : NxContextRecording(manager, QStringLiteral("Trend"))
{
    m_campaignParser = new NxCamp::NxCampaignParser(NxFileSystem::NxFileSystem::mountDir(NxFileSystem::SD_CARD));
    m_campaignRemover = new NxCamp::NxCampaignRemover();
    // The kind's campaign reader comes with its record screens.
}

NxContextTrend::~NxContextTrend() = default;

void NxContextTrend::setGraphicWindow(uint64_t absoluteStart, uint64_t absoluteStop, uint64_t pageStart,
                                      uint64_t pageSize)
{
    m_absoluteStart = absoluteStart;
    m_absoluteStop = absoluteStop;
    m_pageStart = pageStart;
    m_pageSize = pageSize;
    emit newGraphicData();
}

void NxContextTrend::init()
{
    m_subMode = defaultSubMode;
}

NxContextId NxContextTrend::type()
{
    return m_recordingPath.contains(QStringLiteral("Monitoring")) ? CONTEXT_MONITOR_TREND : CONTEXT_TREND;
}

NxCamp::NxCampaign* NxContextTrend::getCampaign(int index) const
{
    if (index == -1)
        index = m_selectedRecord;
    return m_campaignReader ? m_campaignReader->getCampaign(index) : nullptr;
}

void NxContextTrend::startCampaignScan(bool force, bool keepSelection)
{
    Q_UNUSED(force)
    Q_UNUSED(keepSelection)
    ++m_scanRequests;
}

// The start and stop themselves belong to the trend screens; the request is kept.
int NxContextTrend::execControlPanelRequest(int command, int value, void* pointer)
{
    Q_UNUSED(pointer)
    if (command != 0 && command != 10)
        return 3;
    m_lastRequestValue = value;
    ++m_requestCount;
    return 0;
}

} // namespace NxCtx
