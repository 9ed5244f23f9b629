#pragma once

#include "Common/nxfiltermode.h"
#include "View/Display/nxdisplay.h"

#include <QVector>

#include <array>
#include <memory>

class QLabel;
class QStackedWidget;

namespace NxConf {
class NxConfSensorsRatios;
}
namespace NxCtx {
class NxContextInrush;
}

namespace NxView {
namespace NxDisp {

class NxDispInrushCurveViewer;
class NxDispInrushCursorValues;
class NxDispInrushValues;

// Screen of display 57, the curves of a recorded inrush capture: the capture's summary
// above the plot, the values under the cursor below it; "In progress..." while nothing is
// loaded. The campaign extractor hands the capture to the inrush context and the campaign's
// wiring to the screen.
class NxDispInrushCurves : public NxDisplay {
    Q_OBJECT
public:
    NxDispInrushCurves(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);
    ~NxDispInrushCurves() override;

    void updateAppColors() override;
    void updateContainer(NxContainer::NxContainer* container) override { Q_UNUSED(container) }

    NxCtx::NxContextInrush* context() const;
    unsigned char color(unsigned char slot) const { return m_colors[slot % m_colors.size()]; }
    // Distribution system of the current campaign, 1 without one.
    int distribution() const { return m_distribution; }
    Nx::FilterMode filterMode() const;
    int graphicMode() const;
    bool tubeCurvesHidden() const;
    // Sensor ratios recorded with the current campaign; null without one.
    NxConf::NxConfSensorsRatios* sensorsRatios() const { return m_ratios.get(); }
    QVector<double> valuesAt(unsigned short column);
    // Set when a campaign is opened; a null record clears both.
    void setCampaignWiring(int distribution, NxConf::NxConfSensorsRatios* ratios);

    NxDispInrushValues* valuesPane() const { return m_values; }
    NxDispInrushCurveViewer* viewer() const { return m_viewer; }
    NxDispInrushCursorValues* cursorValues() const { return m_cursorValues; }
    bool showsProgress() const;

public slots:
    void updateComponents();
    void updateChannelColors(unsigned char* colors);

private:
    void buildUI();

    QStackedWidget* m_pages = nullptr;
    QLabel* m_progress = nullptr;
    NxDispInrushValues* m_values = nullptr;
    NxDispInrushCurveViewer* m_viewer = nullptr;
    NxDispInrushCursorValues* m_cursorValues = nullptr;
    std::array<unsigned char, 8> m_colors{};
    int m_distribution = 1;
    std::unique_ptr<NxConf::NxConfSensorsRatios> m_ratios;
};

} // namespace NxDisp
} // namespace NxView
