#pragma once

#include "Common/nxfiltermode.h"
#include "ConfigurationEnums/nxchannelindex.h"
#include "ConfigurationEnums/nxharmratiosref.h"
#include "Context/Screen/nxcontextharmonic.h"
#include "View/Display/Harmonic/nxharmmeasdisplayed.h"
#include "View/Display/nxdispcursorvalues.h"

#include <array>

class QLabel;

namespace NxContainer {
class NxContHarmonic;
class NxContSig;
} // namespace NxContainer

namespace NxView {
namespace NxWidget {
class NxDispHarmCursMeasGroup;
}

namespace NxDisp {

// The strip under the harmonic bars: the rank under the cursor ("V-h005", "A-ih012") and
// each shown channel's values there.
class NxDispHarmCursorValues : public NxDispCursorValues {
    Q_OBJECT
public:
    explicit NxDispHarmCursorValues(NxCtx::NxContextHarmonic* context);
    ~NxDispHarmCursorValues() override;

    using NxDispCursorValues::updateComponents;
    using NxDispCursorValues::updateValues;

    void updateComponents(NxCtx::NxHarmonicSubMode subMode, Nx::FilterMode mode, unsigned char* colors);
    void setMeasDisplayed(NxWidget::NxHarmMeasDisplayed shown);
    void updateLabels();
    void setCursorPosition(double position) override;
    void updateValues(NxContainer::NxContHarmonic* container, NxConf::NxHarmRatiosRef reference);
    void updateSignage(NxContainer::NxContSig* signal);
    void updateChannelColors(unsigned char* colors);
    void updateAppColors() override;

    QLabel* rankLabel() const { return m_rankLabel; }
    NxWidget::NxDispHarmCursMeasGroup* group(NxContainer::ChannelIndex channel) const;

public slots:
    void slotChannelColors(unsigned char* colors);

private:
    void buildUI();
    uint16_t currentPage() const;

    NxCtx::NxContextHarmonic* m_context;
    NxCtx::NxHarmonicSubMode m_subMode = NxCtx::HARMONIC_SUBMODE_V;
    bool m_inter = false;
    int16_t m_rank = 0;
    std::array<unsigned char, 8> m_colors{};
    QLabel* m_rankLabel = nullptr;
    // Per channel index.
    std::array<NxWidget::NxDispHarmCursMeasGroup*, NxContainer::CHANNEL_COUNT> m_groups{};
};

} // namespace NxDisp
} // namespace NxView
