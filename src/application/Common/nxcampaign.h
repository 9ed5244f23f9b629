#pragma once

#include <QString>

#include <utility>

namespace NxCamp {

// Kind of a recorded campaign; 0 for lists that hold no campaigns.
enum NxCampaignType : int {
    CAMPAIGN_NONE = 0,
    CAMPAIGN_ALARM = 1,
    CAMPAIGN_INRUSH = 2,
    CAMPAIGN_MONITORING = 3,
    CAMPAIGN_TRANSIENT = 4,
    CAMPAIGN_TREND = 5,
    CAMPAIGN_SNAPSHOTS = 6
};

// One campaign found on a medium: its reference text and its folder.
class NxCampaign {
public:
    NxCampaign(QString reference, QString directory)
        : m_reference(std::move(reference)), m_directory(std::move(directory))
    {
    }

    QString reference() const { return m_reference; }
    QString directory() const { return m_directory; }

private:
    QString m_reference;
    QString m_directory;
};

} // namespace NxCamp
