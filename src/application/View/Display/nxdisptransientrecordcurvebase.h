#pragma once

#include "Common/nxfiltermode.h"
#include "Common/nxtimestamp.h"
#include "Configuration/Enums/nxdistributionsystem.h"
#include "View/Display/nxdisplay.h"

#include <QVector>

#include <array>
#include <memory>

namespace NxConf {
class NxConfSensorsRatios;
}
namespace NxCtx {
class NxContextTransient;
}

namespace NxView {
namespace NxDisp {

// Base of the transient and surge capture curve screens: the transient context, the
// screen's copy of the campaign's sensor ratios and wiring, the channel colours, and the
// values and time stamps the panes read.
class NxDispTransientRecordCurveBase : public NxDisplay {
    Q_OBJECT
public:
    NxDispTransientRecordCurveBase(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id,
                                   NxHead::NxHeader* header);
    ~NxDispTransientRecordCurveBase() override;

    void updateContainer(NxContainer::NxContainer* container) override { Q_UNUSED(container) }

    NxCtx::NxContextTransient* getContext() const;
    // Never null: the default ratios until a campaign hands its own.
    NxConf::NxConfSensorsRatios* sensorsRatios() const { return m_ratios.get(); }
    void setCampaignWiring(NxConf::NxDistributionSystem system, NxConf::NxConfSensorsRatios const* ratios);

    virtual Nx::FilterMode filterMode() const;
    virtual NxConf::NxDistributionSystem distributionSystem() const { return m_distribution; }
    virtual unsigned char color(unsigned char slot) const { return m_colors[slot % m_colors.size()]; }
    virtual QVector<double> getCursorValue(unsigned int column) = 0;
    // The UTC step and sample stamps of a block of a channel; Nx::ERROR_TIME when absent.
    virtual Nx::NxTimeSpec getUtcStepSample(unsigned char channel, unsigned char block);
    virtual Nx::NxTimeSpec getUtcSample(unsigned char channel, unsigned char block);

public slots:
    virtual void updateChannelColors(unsigned char* colors);

protected:
    std::array<unsigned char, 8> m_colors{};

private:
    NxConf::NxDistributionSystem m_distribution{NxConf::DISTRIBUTION_3P_4W};
    std::unique_ptr<NxConf::NxConfSensorsRatios> m_ratios;
};

} // namespace NxDisp
} // namespace NxView
