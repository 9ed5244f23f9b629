#pragma once

#include "Campaign/nxcampaign.h"
#include "Configuration/Enums/nxdistributionsystem.h"
#include "Configuration/Enums/nxglobaltype.h"
#include "Configuration/Sections/nxconfsensorsratios.h"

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
    Q_OBJECT
public:
    NxCampaignTrend();
    ~NxCampaignTrend() override;

    NxConf::NxDistributionSystem distributionSystem() const { return m_distribution; }
    NxConf::NxConfSensorsRatios* sensorRatios() const { return m_sensorRatios.get(); }
    // Filled by the campaign reader from the campaign's own description.
    void setDistributionSystem(NxConf::NxDistributionSystem system) { m_distribution = system; }

public slots:
    // The trend reader lists the campaign's files; until it does there is nothing to check.
    void checkPropertyFilesPath() override;
    void checkDataFilesPath() override;
    void flushData() override;

private:
    NxConf::NxDistributionSystem m_distribution{NxConf::DISTRIBUTION_1P_2W};
    std::unique_ptr<NxConf::NxConfSensorsRatios> m_sensorRatios;
};

} // namespace NxCamp
