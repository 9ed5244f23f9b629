#pragma once

#include "Common/nxfiltermode.h"
#include "Configuration/Enums/nxglobaltype.h"
#include "Configuration/Sections/nxconfcolors.h"
#include "View/Display/nxdisplay.h"

#include <array>

class NxMeasureLabel;

namespace NxCtx {
class NxContextTrend;
}

namespace NxView {
namespace NxDisp {

class NxDispTrendCursorValues;
class NxDispTrendCurveViewer;
class NxDispTrendValues;

// Screen of display 86, the recorded trend curves: the cursor times and measure name above
// the plot, the values under the cursor below it. The trend context drives it; the campaign
// extractor fills the context.
class NxDispTrendRecordCurve : public NxDisplay {
    Q_OBJECT
public:
    NxDispTrendRecordCurve(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id,
                           NxHead::NxHeader* header);
    ~NxDispTrendRecordCurve() override;

    void updateAppColors() override;
    void updateContainer(NxContainer::NxContainer* container) override { Q_UNUSED(container) }

    NxCtx::NxContextTrend* context() const;
    Nx::FilterMode filterMode() const;
    unsigned char color(unsigned char slot) const { return m_colors[slot % m_colors.size()]; }
    unsigned char color(NxConf::NxColorIndex slot) const { return color(static_cast<unsigned char>(slot)); }
    // One decimal for the THD in % of the RMS, three for the power factors, else 4 digits.
    void formatMeasure(NxConf::NxGlobalType quantity, NxMeasureLabel* label);

    NxDispTrendValues* valuesPane() const { return m_values; }
    NxDispTrendCurveViewer* viewer() const { return m_viewer; }
    NxDispTrendCursorValues* cursorValues() const { return m_cursorValues; }

public slots:
    void updateComponents();
    void updateValues();
    void updateChannelColors(unsigned char* colors);

private:
    void buildUI();

    NxDispTrendValues* m_values = nullptr;
    NxDispTrendCurveViewer* m_viewer = nullptr;
    NxDispTrendCursorValues* m_cursorValues = nullptr;
    std::array<unsigned char, 8> m_colors{};
};

} // namespace NxDisp
} // namespace NxView
