#pragma once

#include "Common/nxfiltermode.h"
#include "Common/nxtimestamp.h"
#include "ConfigurationEnums/nxdistributionsystem.h"
#include "ConfigurationEnums/nxnominalfreq.h"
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
// screen's copy of the campaign's sensor ratios, wiring and nominal frequency (taken when
// the screen is built), the channel colours and filter mode, and the values and time stamps
// the panes read.
class NxDispTransientRecordCurveBase : public NxDisplay {
    Q_OBJECT
public:
    NxDispTransientRecordCurveBase(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id,
                                   NxHead::NxHeader* header);
    ~NxDispTransientRecordCurveBase() override;

    void updateContainer(NxContainer::NxContainer* container) override { Q_UNUSED(container) }
    // Cuts the context's signals to this screen and its panes; the context's other
    // receivers (manager, header, recording control) keep theirs.
    void clearConnections() override;

    NxCtx::NxContextTransient* getContext() const;
    // Never null: the default ratios when no campaign is open.
    NxConf::NxConfSensorsRatios* sensorsRatios() const { return m_ratios.get(); }

    virtual Nx::FilterMode filterMode() const { return m_filterMode; }
    virtual NxConf::NxDistributionSystem distributionSystem() const { return m_distribution; }
    virtual unsigned char color(unsigned char slot) const { return m_colors[slot % m_colors.size()]; }
    virtual QVector<double> getCursorValue(unsigned int column) = 0;
    // The UTC step and sample stamps of a block of a channel; (0, 0) when absent.
    virtual Nx::NxTimeSpec getUtcStepSample(unsigned char channel, unsigned char block) const;
    virtual Nx::NxTimeSpec getUtcSample(unsigned char channel, unsigned char block) const;

public slots:
    virtual void updateChannelColors(unsigned char* colors);
    // The header's warning indicator while the context tells of damaged capture data.
    int16_t updateWarnings() override;

protected:
    // The mode the context's filter map holds for the index, 0 when it has none; the
    // context's map is left as it is.
    Nx::FilterMode filterModeOf(unsigned char index) const;
    NxConf::NxNominalFreq nominalFrequency() const { return m_nominalFreq; }

    std::array<unsigned char, 8> m_colors{};
    Nx::FilterMode m_filterMode = Nx::FilterMode(0);

private:
    NxConf::NxDistributionSystem m_distribution{NxConf::DistributionSystem(1)};
    NxConf::NxNominalFreq m_nominalFreq{NxConf::NominalFreq(1)};
    std::unique_ptr<NxConf::NxConfSensorsRatios> m_ratios;
};

} // namespace NxDisp
} // namespace NxView
