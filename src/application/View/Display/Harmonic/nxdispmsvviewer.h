#pragma once

#include "Common/nxfiltermode.h"
#include "Configuration/Sections/nxconfharmonic.h"
#include "Context/Screen/nxcontextharmonic.h"
#include "View/Widget/Msv/nxmsvviewer.h"

#include <QColor>
#include <QHash>
#include <QString>

namespace NxContainer {
class NxContMsv;
struct NxBin_t;
} // namespace NxContainer

namespace NxView {
namespace NxWidget {
class NxMsvBarChart;
class NxMsvBarChartMax;
} // namespace NxWidget

namespace NxDisp {

// Spectrum of the mains-signalling screen: the 750 bins of one voltage as bars over their
// maxima, markers on the two signalling frequencies, the spectrum cursor and, on request, a
// limit template. Follows the harmonic context for cursor, zoom and template.
class NxDispMsvViewer : public NxWidget::NxMsvViewer {
    Q_OBJECT
public:
    static constexpr unsigned int WIDTH = 601;
    static constexpr unsigned int HEIGHT = 220;

    explicit NxDispMsvViewer(NxCtx::NxContextHarmonic* context);
    ~NxDispMsvViewer() override;

    // Nothing without a container; frequencies in Hz, 0 for one not used.
    void updateValues(NxCtx::NxHarmonicSubMode subMode, NxContainer::NxContMsv* container, Nx::FilterMode mode,
                      unsigned int msv1, unsigned int msv2);
    void displayHistogramAndMsv(NxContainer::NxBin_t* record);
    // Template points in bins at the container's step; hidden without a container.
    void displayTemplateCurve(NxContainer::NxContMsv* container);

public slots:
    void slotUpdateCursor(int bin);
    void slotUpdateZoom(NxCtx::NxMsvZoom zoom);
    void slotTemplateCurveType(NxCtx::NxMonitoringStandard standard);
    void slotTemplateCurve(NxConf::NxMsvTemplateCurve* curve);
    void updateChannelColors(unsigned char* colors);

private:
    void buildUI();
    // Points at the last bin step received; hidden while none came.
    void drawTemplate();

    NxWidget::NxMsvBarChart* m_bars = nullptr;
    NxWidget::NxMsvBarChartMax* m_maxima = nullptr;
    NxConf::NxMsvTemplateCurve m_template;
    bool m_templateShown = false;
    // Step of the last container, 0 until one came.
    float m_binStep = 0.0f;
    QHash<QString, QColor> m_colors;
};

} // namespace NxDisp
} // namespace NxView
