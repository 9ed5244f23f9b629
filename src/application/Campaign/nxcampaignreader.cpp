#include "nxcampaignreader.h"

namespace NxCamp {

NxCampaignReader::NxCampaignReader(NxCampaignType type, NxCampaignParser* parser, NxCampaignRemover* remover,
                                   QObject* parent)
    : QObject(parent), m_type(type), m_parser(parser), m_remover(remover)
{
}

NxCampaignReader::~NxCampaignReader() = default;

void NxCampaignReader::stopParsing()
{
    m_parsing = false;
}

NxCampaign* NxCampaignReader::getCampaign(int index) const
{
    if (index < 0 || index >= getCampaignCount())
        return nullptr;
    return m_campaigns[static_cast<size_t>(index)].get();
}

} // namespace NxCamp
