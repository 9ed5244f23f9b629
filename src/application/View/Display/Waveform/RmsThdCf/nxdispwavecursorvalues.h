#pragma once

#include "Common/nxfiltermode.h"
#include "ConfigurationEnums/nxchannelindex.h"
#include "View/Display/Waveform/RmsThdCf/nxmeasdisplayed.h"
#include "View/Display/nxdispcursorvalues.h"
#include "View/Widget/nxfitlabel.h"

#include <log4cplus/logger.h>

#include <array>

class QLabel;

namespace NxContainer {
class NxContWaveRmsThdCf;
}
namespace NxCtx {
class NxContextWaveform;
}

namespace NxView {
namespace NxWidget {
class NxDispWaveCursMeasGroup;
}

namespace NxDisp {

// The strip under the live curves: the time of the cursor from the start of the curves and
// each shown channel's sample there, with the envelope in the single-phase views.
class NxDispWaveCursorValues : public NxDispCursorValues {
    Q_OBJECT
public:
    explicit NxDispWaveCursorValues(NxCtx::NxContextWaveform* context);
    ~NxDispWaveCursorValues() override;

    using NxDispCursorValues::updateComponents;
    using NxDispCursorValues::updateValues;

    void updateComponents(Nx::FilterMode mode, unsigned char* colors);
    void setMeasDisplayed(NxWidget::NxMeasDisplayed shown);
    // Point `position` of curves that start at raw index `start` and take every `step`-th sample.
    void updateValues(NxContainer::NxContWaveRmsThdCf* container, double position, NxContainer::ChannelIndex reference,
                      unsigned short start, unsigned short step);
    void updateChannelColors(unsigned char* colors);
    void updateAppColors() override;

    QLabel* timeLabel() const { return m_time; }
    NxWidget::NxDispWaveCursMeasGroup* group(NxContainer::ChannelIndex channel) const;

public slots:
    void slotChannelColors(unsigned char* colors);

private:
    void buildUI();

    log4cplus::Logger m_logger;
    std::array<unsigned char, 8> m_colors{};
    NxWidget::NxFitLabel* m_time = nullptr;
    // Per channel index.
    std::array<NxWidget::NxDispWaveCursMeasGroup*, NxContainer::CHANNEL_COUNT> m_groups{};
};

} // namespace NxDisp
} // namespace NxView
