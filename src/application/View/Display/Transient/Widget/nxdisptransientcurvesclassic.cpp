/*
 * Plots one page of a transient capture as six curves, converting raw samples to numbers and
 * fitting the axes to them. updateComponents sets visibility, colour, width and axis, and
 * updateValues fills the same slots from the page start; both branch on filter, distribution, tube
 * selection and trigger channel, so a slot changed in one must change in the other. In tube mode
 * updateTube builds the grey band and leaves its extent in m_first, which updateValues widens and
 * uses for the left scale, so updateTube has to run first. Points without data hold a NaN marker.
 */
#include "View/Display/Transient/Widget/nxdisptransientcurvesclassic.h"

#include "Campaign/Transient/nxcampaigntransient.h"
#include "Common/nxlog.h"
#include "Configuration/Sections/nxconfcolors.h"
#include "Configuration/Sections/nxconfsensorsratios.h"
#include "Context/Recording/nxcontexttransient.h"
#include "SystemLog/nxsystemloglib.h"
#include "View/Display/Recording/Transient/nxdisptransientrecordcurveclassic.h"
#include "View/Widget/Waveform/nxwaveformleftscaledraw.h"
#include "View/Widget/nxcurve.h"
#include "tools/RawSamples/nxrawsamples.h"

#include <fmt/format.h>

#include <qwt_plot_marker.h>

#include <QBrush>

#include <algorithm>
#include <cstring>

namespace NxView {
namespace NxDisp {

namespace {

using NxContainer::ChannelIndex;
using Screen = NxDispTransientRecordCurveClassic;

constexpr int tc_c_classicBlock = 512;

int classicDistribution(Screen* s)
{
    return s->distributionSystem().value();
}

bool classicIsCurrent(int c)
{
    return c == NxContainer::A1 || c == NxContainer::A2 || c == NxContainer::A3 || c == NxContainer::AN;
}

// The U channels count as voltages too, since whatever lies below CHANNEL_COUNT and is not a
// current passes. The upper bound keeps out the 255 of classicTrigger, which is therefore neither
// voltage nor current.
bool classicIsVoltage(int c)
{
    return c < NxContainer::CHANNEL_COUNT && !classicIsCurrent(c);
}

// Group filters put one quantity on the left axis, phases in slots 0 to 2 and neutral in slot 3. A
// filter that is neither this nor phase to phase is laid out as a line view.
bool classicGroupFilter(int f)
{
    return f == Nx::FILTER_2A || f == Nx::FILTER_3A || f == Nx::FILTER_4A || f == Nx::FILTER_2V || f == Nx::FILTER_3V ||
           f == Nx::FILTER_4V;
}

bool classicCurrentFilter(int f)
{
    return f == Nx::FILTER_2A || f == Nx::FILTER_3A || f == Nx::FILTER_4A;
}

bool classicPhaseToPhaseFilter(int f)
{
    return f == Nx::FILTER_U || f == Nx::FILTER_3U;
}

// Without capture parameters the result is 255, which equals no channel, so tube mode then picks
// no slot and loads nothing.
int classicTrigger(Screen* s)
{
    NxCamp::NxTransientCaptureParamsStruct* capture = s->getContext()->getCampaignCaptureParam(-1);
    return capture != nullptr ? capture->triggerChannel : 255;
}

// Points 0 .. count-1 of a page start at b every s samples; a point past the array stays missing.
int classicCount(uint32_t available, uint32_t b, int s, int window)
{
    // The sum is formed in 64 bits, because a start near the 32-bit limit plus the window would
    // otherwise wrap to a small number and pass the test below.
    const uint64_t last = uint64_t(b) + uint64_t(window);
    // A step below 1 is refused before it can divide by zero. Refusing a first window that ends
    // past the data also keeps the unsigned subtraction below from wrapping.
    if (s < 1 || last > available)
        return 0;
    // With 1000 samples, b = 200, s = 4 and window = 1, last is 201 and 799 / 4 + 1 gives 200
    // points, the final one at sample 996. With window = 4 it is again 200, the final window
    // covering 996 to 999.
    return int(std::min<uint64_t>(NxDispTransientCurvesClassic::POINTS, (available - last) / uint64_t(s) + 1));
}

// Both values are tried against both bounds, so their order does not matter. std::min and std::max
// return their first argument when the second is NaN, so a NaN extremum leaves the target as it
// was.
void classicWiden(NxTools::NxExtrema<double>& target, NxTools::NxExtrema<double> const& other)
{
    for (double v : {other.maximum, other.minimum}) {
        target.minimum = std::min(target.minimum, v);
        target.maximum = std::max(target.maximum, v);
    }
}

// Returns false only when the channel lacks a buffer; a page start past the end still gives true,
// with nothing converted and the range untouched. Points from count onwards keep what the curve
// held, so the caller must fill it with the marker first.
bool classicLoad(Screen* s, NxWidget::NxCurve* c, int channel, uint32_t b, int step, NxTools::NxExtrema<double>& range)
{
    short* raw = s->getRawSample(uchar(channel));
    float* scale = s->getScaleSample(uchar(channel));
    if (raw == nullptr || scale == nullptr)
        return false;
    const int count = classicCount(s->getSampleCount(uchar(channel), Screen::SAMPLES), b, step, 1);
    if (count > 0)
        classicWiden(range, NxTools::NxRawSamples::rawtoSample(raw, scale, c->yArray().data(), count, int(b), step,
                                                               tc_c_classicBlock));
    return true;
}

// The window is a whole step here, so a point is made only if a full step of entries lies inside
// the buffer. With 1001 entries, b = 0 and step = 4 this gives 250 points, where classicLoad gives
// 251 because it needs just the one sample at 1000.
bool classicLoadEnvelope(Screen* s, NxWidget::NxCurve* c, int channel, bool lowest, uint32_t b, int step,
                         NxTools::NxExtrema<double>& range)
{
    short* raw = lowest ? s->getRawMinSample(uchar(channel)) : s->getRawMaxSample(uchar(channel));
    float* scale = lowest ? s->getScaleMinSample(uchar(channel)) : s->getScaleMaxSample(uchar(channel));
    if (raw == nullptr || scale == nullptr)
        return false;
    const int count = classicCount(
        s->getSampleCount(uchar(channel), lowest ? Screen::MIN_SAMPLES : Screen::MAX_SAMPLES), b, step, step);
    if (count > 0) {
        NxTools::NxExtrema<double> r =
            lowest ? NxTools::NxRawSamples::rawMintoSample(raw, scale, c->yArray().data(), count, int(b), step)
                   : NxTools::NxRawSamples::rawMaxtoSample(raw, scale, c->yArray().data(), count, int(b), step);
        classicWiden(range, r);
    }
    return true;
}

// A line view loads a channel's trace and both envelopes together or not at all: if one of these
// six buffers is missing, its three curves stay at the marker.
bool classicHasAll(Screen* s, int channel)
{
    const uchar c = uchar(channel);
    return s->getRawSample(c) && s->getScaleSample(c) && s->getRawMinSample(c) && s->getScaleMinSample(c) &&
           s->getRawMaxSample(c) && s->getScaleMaxSample(c);
}

// Voltage and current of a line view.
bool classicLineChannels(int f, int d, int& voltage, int& current)
{
    // On a false return neither output is written, so callers give voltage and current a value
    // beforehand.
    switch (f) {
    case Nx::FILTER_L1:
        voltage = d == NxConf::DISTRIBUTION_SPLIT_2W ? NxContainer::U1 : NxContainer::V1;
        current = NxContainer::A1;
        return true;
    case Nx::FILTER_L2:
        voltage = NxContainer::V2, current = NxContainer::A2;
        return true;
    case Nx::FILTER_L3:
        voltage = NxContainer::V3, current = NxContainer::A3;
        return true;
    case Nx::FILTER_N:
        voltage = NxContainer::VN, current = NxContainer::AN;
        return true;
    default:
        return false;
    }
}

} // namespace

// A float with all bits set is a NaN in IEEE 754 and remains one when widened to double. NaN
// differs even from itself, so a missing point must be found with std::isnan, not with ==. memcpy
// moves the bits without breaking the aliasing rules.
double NxDispTransientCurvesClassic::errorMarker()
{
    float marker = 0.0f;
    const uint32_t bits = 0xFFFFFFFFu;
    std::memcpy(&marker, &bits, sizeof marker);
    return double(marker);
}

// buildUI already calls updateComponents, so the screen must be able to report its filter,
// distribution, context and colours when it is passed in. The pointer is kept for later calls and
// is not deleted here.
NxDispTransientCurvesClassic::NxDispTransientCurvesClassic(NxDispTransientRecordCurveClassic* screen)
    : NxWaveformViewer(POINTS, 280, nullptr), m_screen(screen), m_first{0.0, 0.0},
      m_logger(NX_LOGGER("NxDispTransientCurvesClasic"))
{
    buildUI();
    setCursorPos(0);
}

// The curves are taken off the plot and deleted while the plot still exists; the base destructor,
// which runs afterwards, no longer finds them in its item list.
NxDispTransientCurvesClassic::~NxDispTransientCurvesClassic()
{
    for (NxWidget::NxCurve*& c : m_curves) {
        c->detach();
        delete c;
    }
    m_tube->detach();
    delete m_tube;
}

void NxDispTransientCurvesClassic::buildUI()
{
    // The tube needs two values for each point, one for the upper and one for the lower edge,
    // hence twice the size of the other curves.
    m_tube = new NxWidget::NxCurve(this, QwtPlot::xTop, QwtPlot::yLeft, 2 * POINTS, true);
    m_tube->setVisible(false);
    for (NxWidget::NxCurve*& c : m_curves)
        c = new NxWidget::NxCurve(this, QwtPlot::xTop, QwtPlot::yLeft, POINTS, false);
    updateComponents();
}

// Reads the screen's state afresh on each call but loads no samples, so after a change of filter
// or tube selection updateValues is needed as well to refill the slots.
void NxDispTransientCurvesClassic::updateComponents()
{
    const int f = m_screen->filterMode();
    const int d = classicDistribution(m_screen);
    const int c = classicTrigger(m_screen);
    const bool tube = m_screen->getContext()->tubeSelected();
    // This reset undoes the thin envelopes and the right axis that a line view may have left from
    // an earlier call.
    for (NxWidget::NxCurve* curve : m_curves) {
        curve->setWidth(2);
        curve->setYAxis(QwtPlot::yLeft);
    }
    m_tube->setWidth(2);
    m_tube->setColor(QColor(Qt::gray));
    m_tube->setBrush(QBrush(Qt::gray, Qt::Dense4Pattern));

    bool shown[CURVE_COUNT] = {};
    if (classicGroupFilter(f)) {
        if (tube) {
            if (c <= NxContainer::AN) {
                // The table is indexed by channel number and so depends on the order of the
                // ChannelIndex values; -1 shows no curve. The test above keeps the 255 of a
                // missing capture out of it.
                static const int slotOf[NxContainer::CHANNEL_COUNT] = {0, 0, -1, 1, 1, -1, 2, 2, -1, 3, 3};
                if (slotOf[c] >= 0)
                    shown[slotOf[c]] = true;
            }
        } else {
            // For 1P_3W this leaves slots 0 and 3, for 3P_3W slots 0 to 2 and for 3P_5W slots 0 to
            // 3. updateValues loads the same set.
            shown[0] = true;
            shown[1] = d != NxConf::DISTRIBUTION_1P_3W;
            shown[2] =
                d == NxConf::DISTRIBUTION_3P_3W || d == NxConf::DISTRIBUTION_3P_4W || d == NxConf::DISTRIBUTION_3P_5W;
            shown[3] = d == NxConf::DISTRIBUTION_1P_3W || d == NxConf::DISTRIBUTION_SPLIT_4W ||
                       d == NxConf::DISTRIBUTION_3P_5W;
        }
    } else if (classicPhaseToPhaseFilter(f)) {
        if (tube) {
            if (c == NxContainer::U1)
                shown[0] = true;
            else if (c == NxContainer::U2)
                shown[1] = true;
            else if (c == NxContainer::U3)
                shown[2] = true;
        } else {
            shown[0] = true;
            shown[1] = shown[2] = d != NxConf::DISTRIBUTION_SPLIT_3W && d != NxConf::DISTRIBUTION_SPLIT_4W;
        }
    } else {
        if (tube) {
            // A triggering current keeps slot 3 but stays on the left axis, because updateValues
            // puts its range into m_first, the scale that the band also uses.
            if (classicIsCurrent(c))
                shown[3] = true;
            else if (c <= NxContainer::AN)
                shown[0] = true;
        } else {
            // Slots 0 to 2 are the voltage with its lowest and highest envelope on the left axis,
            // slots 3 to 5 the same for the current on the right. The envelopes are drawn thinner
            // than the trace.
            for (int i = 0; i < CURVE_COUNT; ++i) {
                shown[i] = true;
                m_curves[i]->setYAxis(i < 3 ? QwtPlot::yLeft : QwtPlot::yRight);
                if (i == 1 || i == 2 || i == 4 || i == 5)
                    m_curves[i]->setWidth(1);
            }
        }
    }
    for (int i = 0; i < CURVE_COUNT; ++i)
        m_curves[i]->setVisible(shown[i]);
    displaySecondScale(!(classicGroupFilter(f) || classicPhaseToPhaseFilter(f)));

    // These are positions for m_screen->color(), with each voltage followed by its current. They
    // are not the NxContainer channel numbers of the same names and must not be exchanged with
    // them.
    enum { V1 = 0, A1 = 1, V2 = 2, A2 = 3, V3 = 4, A3 = 5, VN = 6, AN = 7 };
    auto colour = [this](int i, int slot) {
        m_curves[i]->setColor(NxConf::paletteColor(m_screen->color(uchar(slot))));
    };
    auto line = [&](int voltage, int current) {
        colour(0, voltage);
        colour(3, current);
        for (int i : {1, 2, 4, 5})
            m_curves[i]->setColor(QColor(Qt::gray));
    };
    if (classicCurrentFilter(f)) {
        colour(0, A1), colour(1, A2), colour(2, A3), colour(3, AN);
    } else if (classicGroupFilter(f) || classicPhaseToPhaseFilter(f)) {
        // Phase-to-phase curves borrow the voltage colours, so U1 is drawn in the colour of V1.
        colour(0, V1), colour(1, V2), colour(2, V3), colour(3, VN);
    } else if (f == Nx::FILTER_L1) {
        line(V1, A1);
    } else if (f == Nx::FILTER_L2) {
        line(V2, A2);
    } else if (f == Nx::FILTER_L3) {
        line(V3, A3);
    } else {
        line(VN, AN);
    }
    replot();
}

// Converts the period before the trigger into a scratch page, then writes it to the tube curve
// twice, shifted up and down by the channel's threshold. Hiding returns early and leaves m_first
// and the curve data as they were.
void NxDispTransientCurvesClassic::updateTube(bool show, NxContainer::ChannelIndex channel)
{
    if (!show) {
        m_tube->setVisible(false);
        return;
    }
    NxCtx::NxContextTransient* context = m_screen->getContext();
    std::array<double, POINTS> scratch;
    scratch.fill(errorMarker());
    const uint32_t r = context->getCycleBeforTriggerMemoryLocation();
    const int s = context->getZoomSampling();
    // If the campaign is not a transient one the threshold stays 0 and both edges of the band
    // coincide.
    float th = 0.0f;
    if (auto* campaign = dynamic_cast<NxCamp::NxCampaignTransient*>(context->getCampaign(-1))) {
        switch (channel) {
        case NxContainer::V1:
            th = campaign->thresholdV(0);
            break;
        case NxContainer::V2:
            th = campaign->thresholdV(1);
            break;
        case NxContainer::V3:
            th = campaign->thresholdV(2);
            break;
        case NxContainer::VN:
            th = campaign->thresholdV(3);
            break;
        case NxContainer::U1:
            th = campaign->thresholdU(0);
            break;
        case NxContainer::U2:
            th = campaign->thresholdU(1);
            break;
        case NxContainer::U3:
            th = campaign->thresholdU(2);
            break;
        case NxContainer::A2:
            th = campaign->thresholdA(1);
            break;
        case NxContainer::A3:
            th = campaign->thresholdA(2);
            break;
        case NxContainer::AN:
            th = campaign->thresholdA(3);
            break;
        // A1 has no case of its own and takes its threshold here, as does any channel not listed
        // above.
        default:
            th = campaign->thresholdA(0);
            break;
        }
    }
    short* raw = m_screen->getRawSample(uchar(channel));
    float* scale = m_screen->getScaleSample(uchar(channel));
    if (raw != nullptr && scale != nullptr) {
        const int count = classicCount(m_screen->getSampleCount(uchar(channel), Screen::SAMPLES), r, s, 1);
        NxTools::NxExtrema<double> range{0.0, 0.0};
        if (count > 0)
            range = NxTools::NxRawSamples::rawtoSample(raw, scale, scratch.data(), count, int(r), s, tc_c_classicBlock);
        // Samples from -300 to 310 with a threshold of 50 give -350 to 360. If no point fits, the
        // extent is just plus and minus the threshold.
        m_first = {range.minimum - th, range.maximum + th};
    }
    const bool even = context->currentPage() % 2 == 0;
    for (int j = 0; j < POINTS; ++j) {
        // On even pages the two halves of the period change places: point 0 reads scratch[256] and
        // point 300 reads scratch[44]. The literal 256 is half of POINTS and has to follow it.
        const int n = even ? (j < 256 ? j + 256 : j - 256) : j;
        // The edges are interleaved: point 10 goes to entries 20 (upper) and 21 (lower), both at x
        // = 10. NaN plus or minus a threshold is still NaN, so missing points stay missing.
        m_tube->setData(j, scratch[n] + th, static_cast<unsigned short>(2 * j));
        m_tube->setData(j, scratch[n] - th, static_cast<unsigned short>(2 * j + 1));
    }
    m_tube->setVisible(true);
    m_tube->updateCurve(-1);
}

// Clears all six curves to the marker, loads the channels that the filter calls for while
// collecting their extrema, then sets the scales and redraws. A page of step s covers samples b to
// b + 511 * s, so b = 1000 and s = 4 ends at 3044.
void NxDispTransientCurvesClassic::updateValues()
{
    NxCtx::NxContextTransient* context = m_screen->getContext();
    const int f = m_screen->filterMode();
    const int d = classicDistribution(m_screen);
    NxConf::NxConfSensorsRatios* ratios = m_screen->sensorsRatios();
    const int s = context->getZoomSampling();
    const int c = classicTrigger(m_screen);
    // The start stays in 32 bits: pages of long captures begin past 65535.
    const uint32_t b = context->newStartIndexDisplay();
    const bool tube = context->tubeSelected();
    NxTools::NxExtrema<double> second{0.0, 0.0};
    // In tube mode m_first already holds the extent of the band from updateTube; clearing it would
    // let the scale shrink to the trace and cut the band off.
    if (!tube)
        m_first = {0.0, 0.0};

    if (m_curves[CURVE_COUNT - 1]->yValues().empty()) {
        const std::string message = fmt::format("{} error an m_curves is empty!!!!\n",
                                                "void NxView::NxDisp::NxDispTransientCurvesClassic::updateValues()");
        NX_ERROR(m_logger, "{}", message);
        NxSystemLog::NxSystemLogLib(NxSystemLog::NxSystemLogType(4), message);
        return;
    }
    // The loaders write only the points that have data, so without this fill the rest would still
    // show the previous page.
    for (NxWidget::NxCurve* curve : m_curves)
        std::fill(curve->yArray().begin(), curve->yArray().end(), errorMarker());

    auto load = [&](int slot, int channel, NxTools::NxExtrema<double>& range) {
        classicLoad(m_screen, m_curves[slot], channel, b, s, range);
    };
    if (!tube) {
        const bool threePhases =
            d == NxConf::DISTRIBUTION_3P_3W || d == NxConf::DISTRIBUTION_3P_4W || d == NxConf::DISTRIBUTION_3P_5W;
        const bool neutral =
            d == NxConf::DISTRIBUTION_1P_3W || d == NxConf::DISTRIBUTION_SPLIT_4W || d == NxConf::DISTRIBUTION_3P_5W;
        int voltage = 0;
        int current = 0;
        if (classicGroupFilter(f)) {
            const bool amps = classicCurrentFilter(f);
            const int ch[4] = {amps ? NxContainer::A1 : NxContainer::V1, amps ? NxContainer::A2 : NxContainer::V2,
                               amps ? NxContainer::A3 : NxContainer::V3, amps ? NxContainer::AN : NxContainer::VN};
            load(0, ch[0], m_first);
            if (d != NxConf::DISTRIBUTION_1P_3W) {
                load(1, ch[1], m_first);
                if (threePhases)
                    load(2, ch[2], m_first);
            }
            if (neutral)
                load(3, ch[3], m_first);
        } else if (classicPhaseToPhaseFilter(f)) {
            load(0, NxContainer::U1, m_first);
            if (d != NxConf::DISTRIBUTION_SPLIT_3W && d != NxConf::DISTRIBUTION_SPLIT_4W) {
                load(1, NxContainer::U2, m_first);
                load(2, NxContainer::U3, m_first);
            }
        } else if (classicLineChannels(f, d, voltage, current)) {
            if (classicHasAll(m_screen, voltage)) {
                load(0, voltage, m_first);
                // The envelopes widen the same range as the trace, so that peaks between two
                // displayed samples also fit on the scale.
                classicLoadEnvelope(m_screen, m_curves[1], voltage, true, b, s, m_first);
                classicLoadEnvelope(m_screen, m_curves[2], voltage, false, b, s, m_first);
            }
            if (classicHasAll(m_screen, current)) {
                // Currents are collected apart from the voltages because a line view gives them
                // their own scale on the right.
                load(3, current, second);
                classicLoadEnvelope(m_screen, m_curves[4], current, true, b, s, second);
                classicLoadEnvelope(m_screen, m_curves[5], current, false, b, s, second);
            }
        }
    } else {
        // The slot stays -1 when the triggering channel does not belong to the filter: A2 with
        // FILTER_3V loads nothing, while A2 with FILTER_L2 goes to slot 3.
        int slot = -1;
        if (classicCurrentFilter(f)) {
            slot = c == NxContainer::A1   ? 0
                   : c == NxContainer::A2 ? 1
                   : c == NxContainer::A3 ? 2
                   : c == NxContainer::AN ? 3
                                          : -1;
        } else if (classicGroupFilter(f)) {
            slot = c == NxContainer::V1   ? 0
                   : c == NxContainer::V2 ? 1
                   : c == NxContainer::V3 ? 2
                   : c == NxContainer::VN ? 3
                                          : -1;
        } else if (classicPhaseToPhaseFilter(f)) {
            slot = c == NxContainer::U1 ? 0 : c == NxContainer::U2 ? 1 : c == NxContainer::U3 ? 2 : -1;
        } else {
            int voltage = 0;
            int current = 0;
            if (classicLineChannels(f, d, voltage, current)) {
                // On L1 a trigger on V1 or U1 is accepted whichever of the two the distribution
                // selects for this line.
                if (f == Nx::FILTER_L1 && (c == NxContainer::V1 || c == NxContainer::U1))
                    slot = 0;
                else if (c == voltage)
                    slot = 0;
                else if (c == current)
                    slot = 3;
            }
        }
        if (slot >= 0)
            load(slot, c, m_first);
    }

    float voltageSpan = 0.0f;
    float currentSpan = 0.0f;
    minimumGraphicalScale(m_screen->distributionSystem(), Nx::FilterMode(f), *ratios, voltageSpan, currentSpan);
    int voltage = 0;
    int current = 0;
    const bool lineView = classicLineChannels(f, d, voltage, current);
    if (!tube) {
        if (classicCurrentFilter(f))
            setFirstExtrema(m_first, currentSpan, QStringLiteral("A"), SYMMETRIC);
        else
            setFirstExtrema(m_first, voltageSpan, QStringLiteral("V"), SYMMETRIC);
        if (lineView)
            setSecondExtrema(second, currentSpan, QStringLiteral("A"), SYMMETRIC);
        else
            leftScaleDraw()->setScale2(false, QStringLiteral("----"), QStringLiteral("----"));
        m_tube->setVisible(false);
    } else {
        // With the tube, the unit follows the triggering channel and not the filter. A trigger of
        // 255 is no voltage and falls to the ampere branch.
        if (classicIsVoltage(c))
            setFirstExtrema(m_first, voltageSpan, QStringLiteral("V"), SYMMETRIC);
        else
            setFirstExtrema(m_first, currentSpan, QStringLiteral("A"), SYMMETRIC);
        leftScaleDraw()->setScale2(false, QStringLiteral("----"), QStringLiteral("----"));
        // The right scale carries no values in tube mode, so horizontal markers tied to it are
        // hidden.
        for (QwtPlotItem* item : itemList(QwtPlotItem::Rtti_PlotMarker)) {
            auto* marker = static_cast<QwtPlotMarker*>(item);
            if (marker->lineStyle() == QwtPlotMarker::HLine && marker->yAxis() == QwtPlot::yRight)
                marker->setVisible(false);
        }
    }
    for (NxWidget::NxCurve* curve : m_curves)
        curve->updateCurve(-1);
    replot();
    repaint();
}

// Returns the visible curves' values at point n in slot order, without slot numbers, so the length
// varies with the view and the caller has to know which slots are shown. The tube is left out,
// missing points come back as NaN, and n of 512 or more gives an empty list.
QVector<double> NxDispTransientCurvesClassic::getxcurvePoint(unsigned int n)
{
    QVector<double> values;
    if (n >= unsigned(POINTS))
        return values;
    for (NxWidget::NxCurve* c : m_curves) {
        if (c->isVisible())
            values.append(c->yValues()[n]);
    }
    return values;
}

} // namespace NxDisp
} // namespace NxView
