#include "Campaign/Transient/nxcampaigntransient.h"

namespace NxCamp {

NxCampaignTransient::NxCampaignTransient() = default;

NxCampaignTransient::~NxCampaignTransient() = default;

void NxCampaignTransient::checkPropertyFilesPath() {}

void NxCampaignTransient::checkDataFilesPath() {}

void NxCampaignTransient::flushData() {}

} // namespace NxCamp
