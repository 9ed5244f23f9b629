#pragma once

#include "nxcampaign.h"

#include <QVector>

namespace NxCamp {

class NxCampaignParser;
class NxCampaignRemover;

// The list of campaigns a recording context found on its medium, in list order.
// The parser fills it; the memory pages read it page by page. A recording context owns the
// parser and the remover it hands to its reader.
class NxCampaignReader {
public:
    NxCampaignReader() = default;
    NxCampaignReader(NxCampaignType type, NxCampaignParser* parser, NxCampaignRemover* remover)
        : m_type(type), m_parser(parser), m_remover(remover)
    {
    }
    virtual ~NxCampaignReader() = default;

    NxCampaignType type() const { return m_type; }
    NxCampaignParser* parser() const { return m_parser; }
    NxCampaignRemover* remover() const { return m_remover; }
    bool isParsing() const { return m_parsing; }
    void stopParsing() { m_parsing = false; }

    int getCampaignCount() const { return m_campaigns.size(); }
    // Null when the index is out of range.
    NxCampaign const* getCampaign(int index) const
    {
        return index >= 0 && index < m_campaigns.size() ? &m_campaigns.at(index) : nullptr;
    }
    NxCampaign* getCampaign(int index)
    {
        return index >= 0 && index < m_campaigns.size() ? &m_campaigns[index] : nullptr;
    }

    void addCampaign(NxCampaign const& campaign) { m_campaigns.append(campaign); }
    void clear() { m_campaigns.clear(); }

protected:
    void setParsing(bool parsing) { m_parsing = parsing; }

private:
    NxCampaignType m_type = CAMPAIGN_NONE;
    NxCampaignParser* m_parser = nullptr;
    NxCampaignRemover* m_remover = nullptr;
    bool m_parsing = false;
    QVector<NxCampaign> m_campaigns;
};

} // namespace NxCamp
