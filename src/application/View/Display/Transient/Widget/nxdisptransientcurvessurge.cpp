/*
 * Plots a surge capture as four voltage curves with marker lines at fixed percentages of the surge
 * peak. updateComponents chooses the visible curves and places the lines, while updateValues has
 * the context write the samples into the slots listed by surgeFilled and fits the left scale to
 * them. The two depend on the same slot layout, with the neutral in slot 3, and both are needed
 * after a change of filter.
 */
#include "View/Display/Transient/Widget/nxdisptransientcurvessurge.h"

#include "Campaign/Transient/nxcampaigntransient.h"
#include "Common/nxlocator.h"
#include "Common/nxlog.h"
#include "Configuration/Sections/nxconfcolors.h"
#include "Configuration/Sections/nxconfsensorsratios.h"
#include "Context/Recording/nxcontexttransient.h"
#include "SystemLog/nxsystemloglib.h"
#include "View/Display/Recording/Transient/nxdisptransientrecordcurvesurge.h"
#include "View/Display/Transient/Widget/nxdisptransientcurvesclassic.h"
#include "View/Widget/Waveform/nxwaveformleftscaledraw.h"
#include "View/Widget/nxcurve.h"
#include "View/nxuicolors.h"

#include <fmt/format.h>

#include <qwt_plot_marker.h>
#include <qwt_text.h>

#include <QApplication>
#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <limits>

namespace NxView {
namespace NxDisp {

// Widens range by other, then makes the smaller side at least a third of the larger one, so that
// zero and some room beyond it stay on the scale. A range of -50 to 600 becomes -200 to 600, and
// -900 to 100 becomes -900 to 300.
void updateExtremaSurge(NxTools::NxExtrema<double>& range, NxTools::NxExtrema<double> const& other)
{
    for (double v : {other.maximum, other.minimum}) {
        range.minimum = std::min(range.minimum, v);
        range.maximum = std::max(range.maximum, v);
    }
    if (std::fabs(range.maximum) > std::fabs(range.minimum)) {
        if (range.minimum > -range.maximum / 3.0)
            range.minimum = -range.maximum / 3.0;
    } else if (range.maximum < -range.minimum / 3.0) {
        range.maximum = -range.minimum / 3.0;
    }
}

namespace {

// The slots a filter fills and their channels.
QVector<QPair<int, NxContainer::ChannelIndex>> surgeFilled(int f)
{
    using namespace NxContainer;
    // The neutral keeps slot 3 even when slots before it are unused, so FILTER_2V fills 0 and 3.
    // An unlisted filter gives an empty list, and updateValues then loads nothing.
    switch (f) {
    case Nx::FILTER_2V:
        return {{0, V1}, {3, VN}};
    case Nx::FILTER_3V:
        return {{0, V1}, {1, V2}, {3, VN}};
    case Nx::FILTER_4V:
        return {{0, V1}, {1, V2}, {2, V3}, {3, VN}};
    case Nx::FILTER_V1E:
        return {{0, V1}};
    case Nx::FILTER_V2E:
        return {{1, V2}};
    case Nx::FILTER_V3E:
        return {{2, V3}};
    case Nx::FILTER_VNE:
        return {{3, VN}};
    case Nx::FILTER_U:
        return {{0, U1}};
    case Nx::FILTER_3U:
        return {{0, U1}, {1, U2}, {2, U3}};
    default:
        return {};
    }
}

} // namespace

// The screen must already answer for its filter, distribution, context and colours, because
// buildUI ends by calling updateComponents.
NxDispTransientCurvesSurge::NxDispTransientCurvesSurge(NxDispTransientRecordCurveSurge* screen)
    : NxWaveformViewer(POINTS, 280, nullptr), m_screen(screen), m_logger(NX_LOGGER("NxDispTransientCurvesSurge"))
{
    buildUI();
    setCursorPos(0);
}

// Curves and markers are both owned here and leave the plot before they are deleted, while the
// base plot is still alive.
NxDispTransientCurvesSurge::~NxDispTransientCurvesSurge()
{
    for (NxWidget::NxCurve* c : m_curves) {
        c->detach();
        delete c;
    }
    for (QwtPlotMarker* m : m_markers) {
        m->detach();
        delete m;
    }
}

void NxDispTransientCurvesSurge::buildUI()
{
    NxUiColors const& colours = Nx::NxLocator<NxUiColors>::get();
    for (NxWidget::NxCurve*& c : m_curves)
        c = new NxWidget::NxCurve(this, QwtPlot::xTop, QwtPlot::yLeft, POINTS, false);
    // The order of these texts must match the levels array in updateComponents, since marker i
    // takes text i and level i.
    static const char* const texts[4] = {" -30% ", " 30% ", " 50% ", " 90% "};
    QFont font = QApplication::font();
    font.setItalic(true);
    QwtText label;
    label.setFont(font);
    label.setColor(colours.getDispText());
    label.setBorderPen(QPen(colours.getDispText(), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    label.setBackgroundBrush(QBrush(colours.getDispBackground()));
    for (int i = 0; i < 4; ++i) {
        auto* m = new QwtPlotMarker();
        m->setLinePen(colours.getDispText(), 1, Qt::DotLine);
        m->setLineStyle(QwtPlotMarker::HLine);
        m->setYAxis(QwtPlot::yLeft);
        m->setYValue(0);
        m->setLabelAlignment(Qt::AlignRight);
        // The markers stay hidden at 0 until updateComponents finds a surge peak to place them by.
        m->setVisible(false);
        m->attach(this);
        // One label object serves all four markers, as setLabel stores a copy of the text.
        label.setText(QString::fromLatin1(texts[i]) + QCoreApplication::translate("NxMeasurement", "Vpk") +
                      QStringLiteral(" "));
        m->setLabel(label);
        m_markers[i] = m;
    }
    updateComponents();
}

void NxDispTransientCurvesSurge::updateAppColors()
{
    const QColor text = Nx::NxLocator<NxUiColors>::get().getDispText();
    for (QwtPlotMarker* m : m_markers)
        m->setLinePen(text, 1, Qt::DashLine);
    NxWaveformViewer::updateAppColors();
}

// Sets visibility, colours and marker lines without touching the samples. A filter outside the
// cases below leaves the curves' visibility as it was and hides the lines.
void NxDispTransientCurvesSurge::updateComponents()
{
    const int f = m_screen->filterMode();
    const int d = m_screen->distributionSystem().value();
    NxCtx::NxContextTransient* context = m_screen->getContext();
    NxCamp::NxTransientCaptureParamsStruct* capture = context->getCampaignCaptureParam(-1);
    const int c = capture != nullptr ? capture->triggerChannel : 255;
    for (NxWidget::NxCurve* curve : m_curves) {
        curve->setWidth(2);
        curve->setYAxis(QwtPlot::yLeft);
    }
    bool lines = false;
    auto show = [this](bool s0, bool s1, bool s2, bool s3) {
        const bool s[4] = {s0, s1, s2, s3};
        for (int i = 0; i < CURVE_COUNT; ++i)
            m_curves[i]->setVisible(s[i]);
    };
    switch (f) {
    case Nx::FILTER_2V:
    case Nx::FILTER_3V:
    case Nx::FILTER_4V:
        show(true, d == NxConf::DISTRIBUTION_SPLIT_4W || d == NxConf::DISTRIBUTION_3P_5W,
             d == NxConf::DISTRIBUTION_3P_5W, true);
        break;
    case Nx::FILTER_U:
    case Nx::FILTER_3U:
        show(true, d != NxConf::DISTRIBUTION_SPLIT_4W, d != NxConf::DISTRIBUTION_SPLIT_4W, false);
        break;
    case Nx::FILTER_V1E:
        // The percentage lines appear only in the view of a single channel, and only if that
        // channel is the one that triggered; without capture parameters c is 255 and matches none.
        show(true, false, false, false), lines = c == NxContainer::V1;
        break;
    case Nx::FILTER_V2E:
        show(false, true, false, false), lines = c == NxContainer::V2;
        break;
    case Nx::FILTER_V3E:
        show(false, false, true, false), lines = c == NxContainer::V3;
        break;
    case Nx::FILTER_VNE:
        show(false, false, false, true), lines = c == NxContainer::VN;
        break;
    default:
        break;
    }
    // The factor 2 steps over the current colours: slots 0 to 3 use positions 0, 2, 4 and 6, also
    // for phase-to-phase voltages.
    for (int i = 0; i < CURVE_COUNT; ++i)
        m_curves[i]->setColor(NxConf::paletteColor(m_screen->color(uchar(2 * i))));
    if (lines && c < NxContainer::CHANNEL_COUNT) {
        const float p = context->getSurgePeak(NxContainer::ChannelIndex(c));
        const float levels[4] = {-(p * 30.0f) / 100.0f, p * 30.0f / 100.0f, p * 50.0f / 100.0f, p * 90.0f / 100.0f};
        // The levels are cut towards zero to whole numbers: a peak of 1234.5 puts the lines at
        // -370, 370, 617 and 1111.
        for (int i = 0; i < 4; ++i)
            m_markers[i]->setYValue(std::trunc(levels[i]));
    }
    for (QwtPlotMarker* m : m_markers)
        m->setVisible(lines);
    replot();
}

void NxDispTransientCurvesSurge::updateValues()
{
    const int f = m_screen->filterMode();
    NxConf::NxConfSensorsRatios* ratios = m_screen->sensorsRatios();
    const double big = std::numeric_limits<double>::max();
    // The range starts inverted so that the first real extrema replace both bounds; starting from
    // 0 is not needed, as updateExtremaSurge brings zero in.
    NxTools::NxExtrema<double> range{big, -big};
    if (m_curves[CURVE_COUNT - 1]->yValues().empty()) {
        const std::string message = fmt::format("{} error an m_curves is empty!!!!\n",
                                                "void NxView::NxDisp::NxDispTransientCurvesSurge::updateValues()");
        NX_ERROR(m_logger, "{}", message);
        NxSystemLog::NxSystemLogLib(NxSystemLog::NxSystemLogType(4), message);
        return;
    }
    // Slots that the filter does not fill must hold the marker, or they would keep the samples of
    // an earlier filter.
    for (NxWidget::NxCurve* c : m_curves)
        std::fill(c->yArray().begin(), c->yArray().end(), NxDispTransientCurvesClassic::errorMarker());
    bool any = false;
    for (auto const& fill : surgeFilled(f)) {
        NxTools::NxExtrema<double> r =
            m_screen->getContext()->curveSurgeToGraphic(fill.second, m_curves[fill.first]->yArray().data(), POINTS);
        // A minimum above the maximum is taken as a channel without samples and does not set the
        // flag.
        if (r.minimum <= r.maximum)
            any = true;
        updateExtremaSurge(range, r);
    }
    float voltageSpan = 0.0f;
    float currentSpan = 0.0f;
    minimumGraphicalScale(m_screen->distributionSystem(), Nx::FilterMode(f), *ratios, voltageSpan, currentSpan);
    // Without any sample the scale shows its minimum span on both sides, never unbounded values.
    if (!any)
        range = {-double(voltageSpan), double(voltageSpan)};
    // The scale is one-sided here, unlike the symmetric one of the classic plot, because a surge
    // may lie almost wholly on one side of zero.
    setFirstExtrema(range, voltageSpan, QStringLiteral("V"), ONE_SIDED);
    leftScaleDraw()->setScale2(false, QStringLiteral("----"), QStringLiteral("----"));
    for (NxWidget::NxCurve* c : m_curves)
        c->updateCurve(-1);
    replot();
}

// The filter comes from the caller, not from the screen, and visibility is not consulted.
// FILTER_3V returns V1, V2 and VN in that order, with NaN where a point has no data; n of POINTS
// or more returns an empty list.
QVector<double> NxDispTransientCurvesSurge::getXCurvePoint(unsigned int n, Nx::FilterMode filter,
                                                           NxConf::NxDistributionSystem distribution)
{
    Q_UNUSED(distribution)
    QVector<double> values;
    if (n >= unsigned(POINTS))
        return values;
    for (auto const& fill : surgeFilled(filter))
        values.append(m_curves[fill.first]->yValues()[n]);
    return values;
}

} // namespace NxDisp
} // namespace NxView
