#pragma once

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

} // namespace NxCamp
