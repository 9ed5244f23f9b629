#pragma once

#include "nxcampaign.h"
#include "nxcampaigntype.h"

#include <QList>
#include <QObject>
#include <memory>
#include <vector>

namespace NxCamp {

class NxCampaignParser;
class NxCampaignRemover;

// The list of campaigns of one kind. The parser and the remover are used, not owned:
// the recording context that creates them owns them.
class NxCampaignReader : public QObject {
    Q_OBJECT
public:
    NxCampaignReader(NxCampaignType type, NxCampaignParser* parser, NxCampaignRemover* remover,
                     QObject* parent = nullptr);
    ~NxCampaignReader() override;

    NxCampaignType type() const { return m_type; }
    NxCampaignParser* parser() const { return m_parser; }
    NxCampaignRemover* remover() const { return m_remover; }

    bool isParsing() const { return m_parsing; }
    void stopParsing();

    int getCampaignCount() const { return static_cast<int>(m_campaigns.size()); }
    // Null when the index is outside the list.
    NxCampaign* getCampaign(int index) const;

protected:
    void setParsing(bool parsing) { m_parsing = parsing; }
    void appendCampaign(std::unique_ptr<NxCampaign> campaign) { m_campaigns.push_back(std::move(campaign)); }
    void clearCampaigns() { m_campaigns.clear(); }

private:
    NxCampaignType m_type;
    NxCampaignParser* m_parser;
    NxCampaignRemover* m_remover;
    bool m_parsing = false;
    std::vector<std::unique_ptr<NxCampaign>> m_campaigns;
};

} // namespace NxCamp
