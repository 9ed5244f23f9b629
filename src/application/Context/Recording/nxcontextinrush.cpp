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

void NxContextInrush::curvesPageParams(int& first, int& last, int& total) const
{
    if (m_pageTotal < 0)
        return;
    first = m_pageFirst;
    last = m_pageLast;
    total = m_pageTotal;
}

void NxContextInrush::setCurvesPage(int first, int last, int total)
{
    m_pageFirst = first;
    m_pageLast = last;
    m_pageTotal = total;
    emit newGraphicData();
}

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
