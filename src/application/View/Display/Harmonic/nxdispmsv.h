#pragma once

#include "Common/nxfiltermode.h"
#include "ConfigurationEnums/nxharmonicdisp.h"
#include "Context/Screen/nxcontextharmonic.h"
#include "View/Display/nxdisplay.h"

#include <cstdint>

namespace NxContainer {
class NxContMsv;
}

namespace NxView {
namespace NxWidget {
class NxFilterWidget;
}

namespace NxDisp {

class NxDispMsvCursorValues;
class NxDispMsvValues;
class NxDispMsvViewer;

// Display 75: the voltage spectrum of the channel of the filter with markers on the two
// signalling frequencies of the harmonic settings, a pane for each of them and the values
// under the spectrum cursor.
class NxDispMsv : public NxDisplay {
    Q_OBJECT
public:
    NxDispMsv(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);
    ~NxDispMsv() override;

    void updateAppColors() override;
    void updateContainer(NxContainer::NxContainer* container) override;
    bool updateContainerSignage(NxContainer::NxContainer* container) override;
    // The sub-mode is read again from the history step.
    void updateSubMode(NxCtx::NxHarmonicSubMode subMode);

    NxCtx::NxContextHarmonic* context() const { return m_harmonic; }
    NxContainer::NxContMsv* container() const { return m_container; }
    NxConf::NxHarmonicDisp harmonicDisplay() const { return m_harmonicDisp; }
    Nx::FilterMode filterMode() const { return m_filterMode; }
    uint32_t getMSV1Frequency() const { return m_msv1; }
    uint32_t getMSV2Frequency() const { return m_msv2; }

    NxDispMsvViewer* viewer() const { return m_viewer; }
    NxDispMsvValues* msvPane(int number) const { return number == 2 ? m_msv2Pane : m_msv1Pane; }
    NxDispMsvCursorValues* cursorValues() const { return m_cursorValues; }
    NxWidget::NxFilterWidget* filterWidget() const { return m_filterWidget; }

public slots:
    void updateMenuButtons() override;
    void updateFilterSelected(uint8_t index);
    void updateHarmonicDisplay(NxConf::NxHarmonicDisp display);
    void updateMsv1Frequency(uint32_t frequency);
    void updateMsv2Frequency(uint32_t frequency);

private:
    void buildUI();
    void refreshValues();

    NxCtx::NxContextHarmonic* m_harmonic;
    NxDispMsvViewer* m_viewer = nullptr;
    NxDispMsvValues* m_msv1Pane = nullptr;
    NxDispMsvValues* m_msv2Pane = nullptr;
    NxDispMsvCursorValues* m_cursorValues = nullptr;
    NxWidget::NxFilterWidget* m_filterWidget = nullptr;
    NxContainer::NxContMsv* m_container = nullptr;
    Nx::FilterMode m_filterMode = Nx::FilterMode(0);
    NxConf::NxHarmonicDisp m_harmonicDisp{NxConf::HARMONIC_DISP_HARMONICS};
    uint32_t m_msv1 = 0;
    uint32_t m_msv2 = 0;
};

} // namespace NxDisp
} // namespace NxView
