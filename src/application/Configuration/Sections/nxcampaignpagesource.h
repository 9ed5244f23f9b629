#pragma once

#include <QString>

namespace NxConf {

// The campaigns a memory page lists, as a campaign reader found them. The readers lie above
// the settings and implement it.
class NxCampaignPageSource {
public:
    virtual ~NxCampaignPageSource() = default;

    virtual int getCampaignCount() const = 0;
    // False for an index without a campaign.
    virtual bool campaignEntry(int index, QString* reference, QString* directory) const = 0;
};

} // namespace NxConf
