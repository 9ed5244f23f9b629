/*
 * Declares a display that keeps the state its harmonic widgets are drawn from, namely the current
 * container, filter mode, ratio reference, harmonic display, colours and page, and lends it out
 * through inline accessors. New measurements arrive through the two container methods, while user
 * and configuration changes arrive through the slots, which take one changed value at a time. The
 * accessors that return pointers hand out the stored pointer itself, and the widget and container
 * pointers start as null, so a caller has to allow for null.
 */
#pragma once

#include "Common/nxfiltermode.h"
#include "ConfigurationEnums/nxharmonicdisp.h"
#include "ConfigurationEnums/nxharmratiosref.h"
#include "Context/Screen/nxcontextharmonic.h"
#include "View/Display/nxdisplay.h"

#include <QList>
#include <QVector>

#include <array>

namespace NxContainer {
class NxContHarmonic;
}

namespace NxView {
namespace NxWidget {
class NxDispHarmValue;
class NxFilterWidget;
class NxHarmonicIndicator;
} // namespace NxWidget

namespace NxDisp {

class NxDispHarmonicViewer;
class NxDispHarmCursorValues;

// Display 51: per-channel THD panes, the harmonic bars of one family with the channel filter
// beside them, the values under the rank cursor, and two indicators telling whether ranks
// off the page carry significant values.
class NxDispHarmonic : public NxDisplay {
    Q_OBJECT
public:
    NxDispHarmonic(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);
    ~NxDispHarmonic() override;

    void updateAppColors() override;
    void updateContainer(NxContainer::NxContainer* container) override;
    bool updateContainerSignage(NxContainer::NxContainer* container) override;
    void updateSubMode(NxCtx::NxHarmonicSubMode subMode);

    NxCtx::NxContextHarmonic* context() const { return m_harmonic; }
    NxContainer::NxContHarmonic* container() const { return m_container; }
    NxConf::NxHarmRatiosRef harmRatioReference() const { return m_harmRatiosRef; }
    NxConf::NxHarmonicDisp harmonicDisplay() const { return m_harmonicDisp; }
    // The slot wraps around the array instead of running past it: with eight entries, slot 7 reads
    // the last one and slot 9 reads entry 1.
    unsigned char color(unsigned char slot) const { return m_colors[slot % m_colors.size()]; }
    NxWidget::NxFilterWidget* filterWidget() const { return m_filterWidget; }
    Nx::FilterMode filterMode() const { return m_filterMode; }
    NxWidget::NxDispHarmValue* valuePane(NxContainer::ChannelIndex channel) const;
    NxDispHarmonicViewer* viewer() const { return m_viewer; }
    NxDispHarmCursorValues* cursorValues() const { return m_cursorValues; }
    // Side 0 is the left indicator; other values, negative ones included, give the right one.
    NxWidget::NxHarmonicIndicator* indicator(int side) const { return side == 0 ? m_left : m_right; }

public slots:
    void updateMenuButtons() override;
    void slotFilterSelected(uint8_t index);
    void slotChannelColors(unsigned char* colors);
    void slotHarmRatioReference(NxConf::NxHarmRatiosRef reference);
    void slotHarmonicDisplay(NxConf::NxHarmonicDisp display);
    void slotPage(uint16_t page);
    void slotCursorPosition(double position);

private:
    void buildUI();
    // No history step: A; a step without a readable sub-mode: V.
    NxCtx::NxHarmonicSubMode shownSubMode() const;
    void updateComponents();
    void refreshValues();
    void updateIndicators(bool clearStates);

    // Unlike the widget pointers below it has no default initialiser, so the constructor has to
    // set it.
    NxCtx::NxContextHarmonic* m_harmonic;
    QList<NxWidget::NxDispHarmValue*> m_values;
    NxDispHarmonicViewer* m_viewer = nullptr;
    NxDispHarmCursorValues* m_cursorValues = nullptr;
    NxWidget::NxFilterWidget* m_filterWidget = nullptr;
    NxWidget::NxHarmonicIndicator* m_left = nullptr;
    NxWidget::NxHarmonicIndicator* m_right = nullptr;
    NxContainer::NxContHarmonic* m_container = nullptr;
    Nx::FilterMode m_filterMode = Nx::FilterMode(0);
    NxConf::NxHarmonicDisp m_harmonicDisp{NxConf::HARMONIC_DISP_HARMONICS};
    // Zero-filled at first, so color() returns 0 until colours are stored. The size is also the
    // modulus used in color().
    std::array<unsigned char, 8> m_colors{};
    NxConf::NxHarmRatiosRef m_harmRatiosRef{NxConf::HARM_RATIOS_REF_FUNDAMENTAL};
    // Pages count from 1. The viewer subtracts 1 before multiplying, so page 1 starts at rank 0.
    uint16_t m_page = 1;
};

} // namespace NxDisp
} // namespace NxView
