#include "Campaign/Trend/nxcampaigntrend.h"

namespace NxCamp {

NxCampaignTrend::NxCampaignTrend() : m_sensorRatios(std::make_unique<NxConf::NxConfSensorsRatios>(nullptr)) {}

NxCampaignTrend::~NxCampaignTrend() = default;

void NxCampaignTrend::checkPropertyFilesPath() {}

void NxCampaignTrend::checkDataFilesPath() {}

void NxCampaignTrend::flushData() {}

} // namespace NxCamp
