/*
 * Plots the spectrum of one channel as bars with their maxima, together with the signalling
 * markers, the template curve and the cursor. The horizontal axis counts bins, not hertz:
 * frequencies are divided by the bin step before they are placed, and the scale draw receives the
 * step for its labels. Cursor, zoom, standard and colours arrive through slots, measurements
 * through updateValues. m_binStep links the two paths, as the template can be placed only once a
 * positive step is known and must be placed again whenever the step changes.
 */
#include "View/Display/Harmonic/nxdispmsvviewer.h"

#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfcolors.h"
#include "Configuration/nxconfiguration.h"
#include "Container/Msv/nxcontmsv.h"
#include "Context/Configuration/nxcursorset.h"
#include "View/Display/Harmonic/nxmsvphase.h"
#include "View/Display/Waveform/RmsThdCf/nxwavepanetools.h"
#include "View/Widget/Msv/nxmsvbarchart.h"
#include "View/Widget/Msv/nxmsvbarchartmax.h"
#include "View/Widget/Msv/nxmsvbottomscaledraw.h"

#include <qwt_plot_curve.h>
#include <qwt_plot_marker.h>

#include <QPointF>
#include <QVector>

#include <cmath>

namespace NxView {
namespace NxDisp {

namespace {

// Upper end of the volt axis per spectrum zoom; any other zoom is the full scale.
const double tc_c_msvViewerZoomTop[] = {250.0, 125.0, 50.0, 25.0, 15.0, 5.0};

QColor msvViewerPalette(unsigned char index)
{
    // An index beyond the palette gives an invalid QColor instead of a read past the end of
    // COLOR_MAP.
    return index < NxConf::PALETTE_SIZE ? NxConf::COLOR_MAP[index] : QColor();
}

// The error and incompatible markers (and any other non-number) are drawn as 0.
double msvViewerLevel(float value)
{
    return std::isfinite(value) ? double(value) : 0.0;
}

// Marker bin of a frequency: one bin above f / step.
int msvViewerMarkerBin(unsigned int frequency, float step)
{
    // The cast drops the fraction: 183 Hz at a step of 5 Hz gives 36.6 + 1 = 37.6, hence bin 37.
    // The step must be finite and above zero, which updateValues checks before calling.
    return static_cast<int>(double(frequency) / double(step) + 1.0);
}

} // namespace

NxDispMsvViewer::NxDispMsvViewer(NxCtx::NxContextHarmonic* context) : NxWidget::NxMsvViewer(WIDTH, HEIGHT, nullptr)
{
    // The plot items must exist before the slots run. The slots are then called once by hand,
    // because the signals connected below report only later changes.
    buildUI();
    slotUpdateCursor(static_cast<int>(context->cursorMsv()->position()));
    slotUpdateZoom(context->msvZoom());
    slotTemplateCurveType(context->monitoringStandard());

    connect(context, &NxCtx::NxContextHarmonic::newMsvCursor, this,
            [this](double position) { slotUpdateCursor(static_cast<int>(position)); });
    connect(context, &NxCtx::NxContextHarmonic::newMsvZoom, this, &NxDispMsvViewer::slotUpdateZoom);
    connect(context, &NxCtx::NxContextHarmonic::newMonitoringStandard, this, &NxDispMsvViewer::slotTemplateCurveType);
    {
        // The block limits the life of the configuration holder to the connections and the first
        // reading of the colours. The queued connection runs slotTemplateCurve from the event loop
        // of the viewer's thread, not inside the code that emits the signal.
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        connect(configuration->harmonic(false), &NxConf::NxConfHarmonic::newMsvTemplate, this,
                &NxDispMsvViewer::slotTemplateCurve, Qt::QueuedConnection);
        NxConf::NxConfColors* colors = configuration->colors(false);
        NxWidget::followChannelColors(colors, this, [this](unsigned char* values) { updateChannelColors(values); });
        unsigned char indices[NxConf::COLOR_COUNT];
        for (unsigned char slot = 0; slot < NxConf::COLOR_COUNT; ++slot)
            indices[slot] = colors->color(NxConf::NxColorIndex(slot));
        updateChannelColors(indices);
    }
}

NxDispMsvViewer::~NxDispMsvViewer()
{
    // This runs before the base class is destroyed. A Qwt plot item takes itself off its plot when
    // deleted, so the plot does not delete these two a second time.
    delete m_bars;
    delete m_maxima;
}

void NxDispMsvViewer::buildUI()
{
    m_maxima = new NxWidget::NxMsvBarChartMax(this);
    m_bars = new NxWidget::NxMsvBarChart(this);
    // The cursor over everything, the maxima under the bars.
    m_maxima->setZ(20);
    // Items with a higher z are drawn later. Both markers therefore lie above the maxima but
    // behind the bars, and the template curve crosses in front of the bars.
    msv1Marker()->setZ(25);
    msv2Marker()->setZ(30);
    m_bars->setZ(35);
    templateCurve()->setZ(40);
    cursorMarker()->setZ(45);
}

void NxDispMsvViewer::slotUpdateCursor(int bin)
{
    setCursor(bin);
}

void NxDispMsvViewer::slotUpdateZoom(NxCtx::NxMsvZoom zoom)
{
    // The table has six entries, so 5 is the last valid index. Zoom 2 gives an axis from 0 to 50
    // V, while zoom 6 falls back to 250 V.
    setYAxisRange(0.0, zoom <= 5 ? tc_c_msvViewerZoomTop[zoom] : tc_c_msvViewerZoomTop[0]);
}

void NxDispMsvViewer::slotTemplateCurveType(NxCtx::NxMonitoringStandard standard)
{
    // Standards 1 to 3 share the same curve. A standard that matches neither branch only clears
    // m_templateShown and leaves the points in m_template.
    if (standard >= 1 && standard <= 3) {
        m_template.setEn50160(230.0f);
        m_templateShown = true;
    } else if (standard == NxCtx::NxContextHarmonic::STANDARD_TEMPLATE) {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        m_template = configuration->harmonic(false)->msvTemplateCurve();
        m_templateShown = true;
    } else {
        m_templateShown = false;
    }
    // At once: the bin step need not change for the curve to be drawn.
    drawTemplate();
}

void NxDispMsvViewer::slotTemplateCurve(NxConf::NxMsvTemplateCurve* curve)
{
    if (curve == nullptr)
        return;
    {
        // The curve belongs to the settings, which another thread may be writing.
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        m_template = *curve;
    }
    // Drawn after the block, so the configuration holder is already released. m_templateShown is
    // not touched here, so a hidden template stays hidden.
    drawTemplate();
}

void NxDispMsvViewer::updateChannelColors(unsigned char* colors)
{
    if (colors == nullptr)
        return;
    // Phase-to-phase voltages take the colour of the simple voltage of their index.
    const QColor phases[3] = {msvViewerPalette(colors[0]), msvViewerPalette(colors[2]), msvViewerPalette(colors[4])};
    for (int p = 0; p < 3; ++p) {
        m_colors.insert(QStringLiteral("V%1").arg(p + 1), phases[p]);
        m_colors.insert(QStringLiteral("U%1").arg(p + 1), phases[p]);
    }
}

void NxDispMsvViewer::drawTemplate()
{
    // Without a positive step the frequencies cannot be turned into bins, so the curve is hidden
    // rather than divided by zero.
    if (m_binStep <= 0.0f) {
        setMonitoringTemplate(false);
        return;
    }
    QVector<QPointF> points;
    points.reserve(5);
    // Horizontal position in bins, vertical position in volts: a corner at 100 Hz lies at 20 when
    // the step is 5 Hz.
    for (int i = 0; i < 5; ++i)
        points.append(QPointF(double(float(m_template.frequency[i]) / m_binStep), double(m_template.voltage[i])));
    templateCurve()->setSamples(points);
    setMonitoringTemplate(m_templateShown);
}

void NxDispMsvViewer::displayTemplateCurve(NxContainer::NxContMsv* container)
{
    if (container == nullptr) {
        setMonitoringTemplate(false);
        return;
    }
    const float step = container->binStepFrequency();
    // An unusable step leaves the last good one in place, and the curve is drawn again with that.
    if (std::isfinite(step) && step > 0.0f)
        m_binStep = step;
    drawTemplate();
}

void NxDispMsvViewer::displayHistogramAndMsv(NxContainer::NxBin_t* record)
{
    // The bars of the previous record stay on the plot when there is no new one.
    if (record == nullptr)
        return;
    QVector<QPointF> bars;
    QVector<QPointF> maxima;
    bars.reserve(NxContainer::NxBin_t::BIN_COUNT);
    maxima.reserve(NxContainer::NxBin_t::BIN_COUNT);
    for (int i = 0; i < NxContainer::NxBin_t::BIN_COUNT; ++i) {
        // The bin index is the x value, so bar i stands where a cursor or marker set to bin i
        // belongs.
        bars.append(QPointF(i, msvViewerLevel(record->bin[i])));
        maxima.append(QPointF(i, msvViewerLevel(record->binMax[i])));
    }
    m_bars->setSamples(bars);
    m_maxima->setSamples(maxima);
}

void NxDispMsvViewer::updateValues(NxCtx::NxHarmonicSubMode subMode, NxContainer::NxContMsv* container,
                                   Nx::FilterMode mode, unsigned int msv1, unsigned int msv2)
{
    if (container == nullptr)
        return;
    // A step the board did not measure leaves the axis, markers and template as they are.
    const float step = container->binStepFrequency();
    if (std::isfinite(step) && step > 0.0f) {
        // The scale draw is replaced only when the step has changed. Exact comparison works
        // because both sides are the same float widened to double. The plot owns the scale draw it
        // is given and deletes the former one, so axis must not be used afterwards.
        NxWidget::NxMsvBottomScaleDraw const* axis = bottomScaleDraw();
        if (axis == nullptr || axis->stepFreq() != double(step))
            setAxisScaleDraw(QwtPlot::xBottom, new NxWidget::NxMsvBottomScaleDraw(double(step)));
        // displayTemplateCurve stores the new step in m_binStep, so this runs once per change and
        // not at every refresh.
        if (step != m_binStep)
            displayTemplateCurve(container);
        const int first = msvViewerMarkerBin(msv1, step);
        const int second = msvViewerMarkerBin(msv2, step);
        setMsv1Marker(first);
        setMsv2Marker(second);
        // A frequency of 0 would still give bin 1, so the second marker is hidden instead.
        msv2Marker()->setVisible(msv2 != 0);
        m_maxima->setMsvPosition(first, second);
    }

    const int phase = msvPhase(mode);
    const bool phaseToPhase = subMode != NxCtx::HARMONIC_SUBMODE_V;
    // Must match the keys written by updateChannelColors: phase 2 gives U3 or V3.
    const QString key = QStringLiteral("%1%2").arg(phaseToPhase ? QLatin1Char('U') : QLatin1Char('V')).arg(phase + 1);
    const auto channel = NxContainer::ChannelIndex(phase);
    displayHistogramAndMsv(phaseToPhase ? container->ubin(channel) : container->vbin(channel));
    m_bars->setColor(m_colors.value(key));
    // The plot is refreshed last, after samples, markers and colour are all set, so one drawing
    // shows them together.
    replot();
    repaint();
}

} // namespace NxDisp
} // namespace NxView
