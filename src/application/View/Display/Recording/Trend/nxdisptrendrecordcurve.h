#pragma once

#include "Common/nxfiltermode.h"
#include "Configuration/Sections/nxconfcolors.h"
#include "ConfigurationEnums/nxglobaltype.h"
#include "View/Display/nxdisplay.h"

#include <array>

class NxMeasureLabel;

namespace NxCtx {
class NxContextTrend;
}

namespace NxView {
namespace NxWidget {
class NxFilterWidget;
}
namespace NxDisp {

class NxDispTrendCursorValues;
class NxDispTrendCurveViewer;
class NxDispTrendValues;

// Screen of display 86, the recorded trend curves: the cursor times and measure name above
// the plot, the values under the cursor below it, the filter column beside it. The trend
// context drives it and answers the keys; the campaign extractor fills the context. The
// screen keeps its own filter mode, read from the context's map when a filter is chosen.
class NxDispTrendRecordCurve : public NxDisplay {
    Q_OBJECT
public:
    NxDispTrendRecordCurve(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id,
                           NxHead::NxHeader* header);
    ~NxDispTrendRecordCurve() override;

    void updateAppColors() override;
    void updateContainer(NxContainer::NxContainer* container) override { Q_UNUSED(container) }

    NxCtx::NxContextTrend* context() const;
    NxWidget::NxFilterWidget* filterWidget() const { return m_filter; }
    Nx::FilterMode filterMode() const { return m_filterMode; }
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
    void updateGraphicMode();
    void updateGraphicData();
    void updateFilterSelected(unsigned char index);
    // Energy sum, extremes and zoom by what the context offers; no key at all on damaged data.
    void updateMenuButtons() override;

private:
    void buildUI();
    void connectContext();

    NxDispTrendValues* m_values = nullptr;
    NxDispTrendCurveViewer* m_viewer = nullptr;
    NxDispTrendCursorValues* m_cursorValues = nullptr;
    NxWidget::NxFilterWidget* m_filter = nullptr;
    Nx::FilterMode m_filterMode = Nx::FilterMode(0);
    std::array<unsigned char, 8> m_colors{};
};

} // namespace NxDisp
} // namespace NxView
