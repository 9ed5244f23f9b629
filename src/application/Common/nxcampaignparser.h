#pragma once

#include "nxcampaign.h"

#include <QObject>

namespace NxCamp {

// Reads the files of one campaign kind into a campaign reader.
class NxCampaignParser : public QObject {
    Q_OBJECT
public:
    explicit NxCampaignParser(NxCampaignType type = CAMPAIGN_NONE, QObject* parent = nullptr)
        : QObject(parent), m_type(type)
    {
    }
    ~NxCampaignParser() override = default;

    NxCampaignType type() const { return m_type; }

private:
    NxCampaignType m_type;
};

} // namespace NxCamp
