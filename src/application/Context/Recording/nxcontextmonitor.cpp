#include "nxcontextmonitor.h"

#include "nxcampaignparser.h"
#include "nxcampaignreader.h"
#include "nxcampaignremover.h"

namespace NxCtx {

NxContextMonitor::NxContextMonitor(NxContextMgr* manager) : NxContextRecording(manager, QStringLiteral("Monitoring"))
{
    m_campaignParser = new NxCamp::NxCampaignParser(NxCamp::CAMPAIGN_MONITORING);
    m_campaignRemover = new NxCamp::NxCampaignRemover();
    m_campaignReader = new NxCamp::NxCampaignReader(NxCamp::CAMPAIGN_MONITORING, m_campaignParser, m_campaignRemover);
}

NxContextMonitor::~NxContextMonitor() = default;

void NxContextMonitor::init()
{
    m_subMode = defaultSubMode;
}

NxCamp::NxCampaign* NxContextMonitor::getCampaign(int index) const
{
    if (index == -1)
        index = m_selectedRecord;
    return m_campaignReader->getCampaign(index);
}

void NxContextMonitor::startCampaignScan(bool force)
{
    Q_UNUSED(force)
    ++m_scanRequests;
}

} // namespace NxCtx
