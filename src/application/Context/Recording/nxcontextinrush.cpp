#include "nxcontextinrush.h"

#include "nxcampaignparser.h"
#include "nxcampaignreader.h"
#include "nxcampaignremover.h"
#include "nxfilesystem.h"

namespace NxCtx {

NxContextInrush::NxContextInrush(NxContextMgr* manager) : NxContextRecording(manager, QStringLiteral("Inrush"))
{
    m_campaignParser = new NxCamp::NxCampaignParser(NxFileSystem::NxFileSystem::mountDir(NxFileSystem::SD_CARD));
    m_campaignRemover = new NxCamp::NxCampaignRemover();
    // The kind's campaign reader comes with its record screens.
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
    return m_campaignReader ? m_campaignReader->getCampaign(index) : nullptr;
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
