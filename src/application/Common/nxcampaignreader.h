#pragma once

#include "nxcampaign.h"

#include <QVector>

namespace NxCamp {

// The list of campaigns a recording context found on its medium, in list order.
// The parser fills it; the memory pages read it page by page.
class NxCampaignReader {
public:
    NxCampaignReader() = default;
    virtual ~NxCampaignReader() = default;

    int getCampaignCount() const { return m_campaigns.size(); }
    // Null when the index is out of range.
    NxCampaign const* getCampaign(int index) const
    {
        return index >= 0 && index < m_campaigns.size() ? &m_campaigns.at(index) : nullptr;
    }

    void addCampaign(NxCampaign const& campaign) { m_campaigns.append(campaign); }
    void clear() { m_campaigns.clear(); }

private:
    QVector<NxCampaign> m_campaigns;
};

} // namespace NxCamp
