#pragma once

#include "nxcampaign.h"
#include "nxconfsensorsratios.h"
#include "nxdistributionsystem.h"
#include "nxglobaltype.h"

#include <QString>

#include <memory>

namespace NxCamp {

// One measure recorded by a trend campaign: its quantity and its name.
struct NxMeasureStruct {
    NxConf::NxGlobalType quantity{NxConf::GlobalType(0)};
    QString name;
};

// A trend campaign with the wiring and sensor ratios it was recorded with.
class NxCampaignTrend : public NxCampaign {
public:
    NxCampaignTrend(QString reference, QString directory)
        : NxCampaign(std::move(reference), std::move(directory)),
          m_sensorRatios(std::make_unique<NxConf::NxConfSensorsRatios>(nullptr))
    {
    }
    NxCampaignTrend(NxCampaignTrend const& other)
        : NxCampaign(other), m_distribution(other.m_distribution),
          m_sensorRatios(std::make_unique<NxConf::NxConfSensorsRatios>(*other.m_sensorRatios, nullptr))
    {
    }
    NxCampaignTrend& operator=(NxCampaignTrend const& other) = delete;

    NxConf::NxDistributionSystem distributionSystem() const { return m_distribution; }
    NxConf::NxConfSensorsRatios* sensorRatios() const { return m_sensorRatios.get(); }
    // Filled by the campaign reader from the campaign's own description.
    void setDistributionSystem(NxConf::NxDistributionSystem system) { m_distribution = system; }

private:
    NxConf::NxDistributionSystem m_distribution{NxConf::DISTRIBUTION_1P_2W};
    std::unique_ptr<NxConf::NxConfSensorsRatios> m_sensorRatios;
};

} // namespace NxCamp
