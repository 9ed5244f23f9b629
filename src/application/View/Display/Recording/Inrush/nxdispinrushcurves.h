#pragma once

#include "Common/nxfiltermode.h"
#include "View/Display/nxdisplay.h"

#include <QVector>

#include <array>

class QFrame;
class QStackedWidget;

namespace NxConf {
class NxConfSensorsRatios;
}
namespace NxCtx {
class NxContextInrush;
}

namespace NxView {
namespace NxWidget {
class NxFilterWidget;
}
namespace NxDisp {

class NxDispInrushCurveViewer;
class NxDispInrushCursorValues;
class NxDispInrushValues;

// Screen of display 57, the curves of a recorded inrush capture: the capture's summary
// above the plot, the values under the cursor below it, the filter column beside it;
// "In progress..." while nothing is loaded, a notice in place of a capture too large to
// show. The inrush context owns the capture and answers the keys; the screen keeps its
// colours and its own filter mode.
class NxDispInrushCurves : public NxDisplay {
    Q_OBJECT
public:
    NxDispInrushCurves(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id, NxHead::NxHeader* header);
    ~NxDispInrushCurves() override;

    void updateAppColors() override;
    void updateContainer(NxContainer::NxContainer* container) override { Q_UNUSED(container) }

    NxCtx::NxContextInrush* context() const;
    unsigned char color(unsigned char slot) const { return m_colors[slot % m_colors.size()]; }
    // Distribution system of the current campaign, 1 without one.
    int distribution() const;
    NxWidget::NxFilterWidget* filterWidget() const { return m_filter; }
    Nx::FilterMode filterMode() const { return m_filterMode; }
    int graphicMode() const;
    bool tubeCurvesHidden() const;
    // Sensor ratios recorded with the current campaign; null without one.
    NxConf::NxConfSensorsRatios const* sensorsRatios() const;
    QVector<double> valuesAt(unsigned short column);

    NxDispInrushValues* valuesPane() const { return m_values; }
    NxDispInrushCurveViewer* viewer() const { return m_viewer; }
    NxDispInrushCursorValues* cursorValues() const { return m_cursorValues; }
    // True while the page stack shows the text label instead of the curves.
    bool showsProgress() const;

public slots:
    void updateComponents();
    void updateValues();
    void updateGraphicData();
    void updateFilterMode(unsigned char index);
    void updateChannelColors(unsigned char* colors);
    // Eight icons; a key is disabled exactly when its icon is none.
    void updateMenuButtons() override;
    int16_t updateWarnings() override;

private:
    void buildUI();
    void connectContext();
    void showText(QString const& text);

    NxDispInrushCurveViewer* m_viewer = nullptr;
    NxDispInrushValues* m_values = nullptr;
    NxDispInrushCursorValues* m_cursorValues = nullptr;
    NxWidget::NxFilterWidget* m_filter = nullptr;
    Nx::FilterMode m_filterMode = Nx::FilterMode(0);
    std::array<unsigned char, 8> m_colors{};
    unsigned char m_filterIndex = 0;
    QStackedWidget* m_pages = nullptr;
    QFrame* m_curves = nullptr;
};

} // namespace NxDisp
} // namespace NxView
