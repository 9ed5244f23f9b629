#include "nxcontextinrush.h"

#include "nxcampaignparser.h"
#include "nxcampaignreader.h"
#include "nxcampaignremover.h"

namespace NxCtx {

NxContextInrush::NxContextInrush(NxContextMgr* manager) : NxContextRecording(manager, QStringLiteral("Inrush"))
{
    m_campaignParser = new NxCamp::NxCampaignParser(NxCamp::CAMPAIGN_INRUSH);
    m_campaignRemover = new NxCamp::NxCampaignRemover();
    m_campaignReader = new NxCamp::NxCampaignReader(NxCamp::CAMPAIGN_INRUSH, m_campaignParser, m_campaignRemover);
}

NxContextInrush::~NxContextInrush() = default;

void NxContextInrush::init()
{
    m_subMode = defaultSubMode;
}

NxCamp::NxCampaign* NxContextInrush::getCampaign(int index) const
{
    if (index == -1)
        index = m_selectedRecord;
    return m_campaignReader->getCampaign(index);
}

void NxContextInrush::startCampaignScan(bool force)
{
    Q_UNUSED(force)
    ++m_scanRequests;
}

void NxContextInrush::releaseMemory()
{
    m_curves.clear();
    m_curves.squeeze();
}

} // namespace NxCtx
