#pragma once

#include "Common/nxfiltermode.h"
#include "ConfigurationEnums/nxharmonicdisp.h"
#include "ConfigurationEnums/nxharmratiosref.h"
#include "Context/Screen/nxcontextharmonic.h"
#include "View/Widget/Harmonic/nxharmviewer.h"

#include <QVector>

namespace NxContainer {
class NxContHarmonic;
}

namespace NxView {
namespace NxWidget {
class NxHarmBarChart;
class NxHarmTopChart;
} // namespace NxWidget

namespace NxDisp {

// Bar chart of the live harmonics screen: 32 ranks a page, the ratio of every shown channel
// as a bar, its maximum in the strip above, the inter-harmonic beside it on one channel.
class NxDispHarmonicViewer : public NxWidget::NxHarmViewer {
public:
    static constexpr unsigned int WIDTH = 645;
    static constexpr unsigned int HEIGHT = 220;

    NxDispHarmonicViewer(double cursor, NxCtx::NxHarmonicZoom zoom, unsigned short page);
    ~NxDispHarmonicViewer() override;

    void updateZoom(NxCtx::NxHarmonicZoom zoom);
    void updatePage(unsigned short page);
    void updateCursor(unsigned short page, double x);
    void updateChannelColors(NxCtx::NxHarmonicSubMode subMode, Nx::FilterMode mode, unsigned char* colors);
    void updateVisibility(Nx::FilterMode mode, NxConf::NxHarmonicDisp display);
    void updateComponents(NxCtx::NxHarmonicSubMode subMode, Nx::FilterMode mode, NxConf::NxHarmonicDisp display,
                          unsigned char* colors);
    // Per rank 0 to 127, whether each bar value is above 0.01 (one flag per bar of the rank);
    // empty without a container.
    QVector<QVector<bool>> updateValues(NxContainer::NxContHarmonic* container, NxConf::NxHarmRatiosRef reference,
                                        NxConf::NxHarmonicDisp display, Nx::FilterMode mode,
                                        NxCtx::NxHarmonicSubMode subMode);

private:
    void buildUI();

    NxWidget::NxHarmBarChart* m_bars = nullptr;
    NxWidget::NxHarmTopChart* m_top = nullptr;
};

} // namespace NxDisp
} // namespace NxView
