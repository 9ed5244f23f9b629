#include "View/Display/Waveform/RmsThdCf/nxdispwavecurves.h"

#include "Common/nxlocator.h"
#include "Common/nxlog.h"
#include "Configuration/Sections/nxconfcolors.h"
#include "Configuration/Sections/nxconfhookup.h"
#include "Configuration/Sections/nxconfsensorsratios.h"
#include "Configuration/nxconfiguration.h"
#include "Container/Waveform/nxcontwavermsthdcf.h"
#include "Context/Screen/nxcontextwaveform.h"
#include "SystemLog/nxsystemloglib.h"
#include "View/Display/Waveform/RmsThdCf/nxmeasdisplayed.h"
#include "View/Display/Waveform/nxdispwavermsthdcf.h"
#include "View/Widget/Waveform/nxwaveformleftscaledraw.h"
#include "View/Widget/nxcurve.h"
#include "tools/RawSamples/nxrawsamples.h"

#include <algorithm>
#include <memory>

namespace NxView {
namespace NxDisp {

namespace {

using NxContainer::ChannelIndex;

enum NxWaveCurveKind { WAVE_CURVE_HIDDEN, WAVE_CURVE_SAMPLES, WAVE_CURVE_MINIMUM, WAVE_CURVE_MAXIMUM };

struct NxWaveCurveRole {
    NxWaveCurveKind kind = WAVE_CURVE_HIDDEN;
    ChannelIndex channel = NxContainer::V1;
    bool right = false;
};

struct NxWaveCurveRoles {
    std::array<NxWaveCurveRole, NxDispWaveCurves::CURVE_COUNT> curves{};
    bool secondScale = false;
};

bool waveSecondOfTwo(int system)
{
    return system != NxConf::DISTRIBUTION_1P_3W;
}
bool waveThirdPhase(int system)
{
    return system == NxConf::DISTRIBUTION_3P_3W || system == NxConf::DISTRIBUTION_3P_4W ||
           system == NxConf::DISTRIBUTION_3P_5W;
}
bool waveNeutral(int system)
{
    return system == NxConf::DISTRIBUTION_1P_3W || system == NxConf::DISTRIBUTION_SPLIT_4W ||
           system == NxConf::DISTRIBUTION_3P_5W;
}

// A sample curve with the envelope of one channel on the left, and optionally the current
// with its envelope on the right.
void waveSinglePhase(NxWaveCurveRoles& roles, ChannelIndex left, ChannelIndex right, bool withRight)
{
    roles.curves[0] = {WAVE_CURVE_SAMPLES, left, false};
    roles.curves[1] = {WAVE_CURVE_MINIMUM, left, false};
    roles.curves[2] = {WAVE_CURVE_MAXIMUM, left, false};
    if (withRight) {
        roles.curves[3] = {WAVE_CURVE_SAMPLES, right, true};
        roles.curves[4] = {WAVE_CURVE_MINIMUM, right, true};
        roles.curves[5] = {WAVE_CURVE_MAXIMUM, right, true};
        roles.secondScale = true;
    }
}

NxWaveCurveRoles waveCurveRoles(Nx::FilterMode mode, NxConf::NxDistributionSystem system)
{
    using namespace NxContainer;
    NxWaveCurveRoles roles;
    const int s = system.value();
    auto samples = [&roles](int curve, ChannelIndex channel) {
        roles.curves[curve] = {WAVE_CURVE_SAMPLES, channel, false};
    };
    switch (static_cast<int>(mode)) {
    case Nx::FILTER_2A:
    case Nx::FILTER_3A:
    case Nx::FILTER_4A:
        samples(0, A1);
        if (waveSecondOfTwo(s))
            samples(1, A2);
        if (waveThirdPhase(s))
            samples(2, A3);
        if (waveNeutral(s))
            samples(3, AN);
        break;
    case Nx::FILTER_2V:
    case Nx::FILTER_3V:
    case Nx::FILTER_4V:
        samples(0, V1);
        if (waveSecondOfTwo(s))
            samples(1, V2);
        if (waveThirdPhase(s))
            samples(2, V3);
        if (waveNeutral(s))
            samples(3, VN);
        break;
    case Nx::FILTER_3A_ALT:
        samples(0, A1);
        samples(1, A2);
        samples(3, AN);
        break;
    case Nx::FILTER_3V_ALT:
        samples(0, V1);
        samples(1, V2);
        samples(3, VN);
        break;
    case Nx::FILTER_A1AN:
        samples(0, A1);
        samples(3, AN);
        break;
    case Nx::FILTER_V1VN:
        samples(0, V1);
        samples(3, VN);
        break;
    case Nx::FILTER_3U:
        samples(0, U1);
        samples(1, U2);
        samples(2, U3);
        break;
    case Nx::FILTER_U:
        waveSinglePhase(roles, U1, A1, !NxConf::NxConfHookUp::neutral(system));
        break;
    case Nx::FILTER_L1:
        waveSinglePhase(roles, V1, A1, true);
        break;
    case Nx::FILTER_L2:
        waveSinglePhase(roles, V2, A2, true);
        break;
    case Nx::FILTER_L3:
        waveSinglePhase(roles, V3, A3, true);
        break;
    case Nx::FILTER_N:
        waveSinglePhase(roles, VN, AN, true);
        break;
    case 1281:
        waveSinglePhase(roles, U1, A1, true);
        break;
    default:
        break;
    }
    return roles;
}

bool waveCurrentView(Nx::FilterMode mode)
{
    return mode == Nx::FILTER_2A || mode == Nx::FILTER_3A || mode == Nx::FILTER_4A || mode == Nx::FILTER_3A_ALT ||
           mode == Nx::FILTER_A1AN;
}

void mergeWaveRange(NxTools::NxExtrema<double>& group, NxTools::NxExtrema<double> const& range)
{
    group.minimum = std::min({group.minimum, range.minimum, range.maximum});
    group.maximum = std::max({group.maximum, range.minimum, range.maximum});
}

} // namespace

NxDispWaveCurves::NxDispWaveCurves(NxDispWaveRmsThdCf* screen)
    : NxWaveformViewer(POINTS, 280, nullptr), m_screen(screen), m_logger(NX_LOGGER("NxDispWaveCurves"))
{
    for (NxWidget::NxCurve*& c : m_curves)
        c = new NxWidget::NxCurve(this, QwtPlot::xTop, QwtPlot::yLeft, POINTS, true);
    updateComponents();
    setCursorPos(screen->context()->cursor().position());
}

NxDispWaveCurves::~NxDispWaveCurves()
{
    for (NxWidget::NxCurve* c : m_curves) {
        c->detach();
        delete c;
    }
}

void NxDispWaveCurves::updateComponents()
{
    const NxWaveCurveRoles roles = waveCurveRoles(m_screen->filterMode(), m_screen->distributionSystem());
    for (int i = 0; i < CURVE_COUNT; ++i) {
        NxWidget::NxCurve* c = m_curves[i];
        NxWaveCurveRole const& role = roles.curves[i];
        c->setWidth(2);
        c->setVisible(role.kind != WAVE_CURVE_HIDDEN);
        c->setYAxis(role.right ? QwtPlot::yRight : QwtPlot::yLeft);
        if (role.kind == WAVE_CURVE_MINIMUM || role.kind == WAVE_CURVE_MAXIMUM) {
            c->setWidth(1);
            c->setColor(QColor(Qt::gray));
        } else {
            const unsigned char index = m_screen->color(NxWidget::channelColorSlot(role.channel));
            if (index < NxConf::PALETTE_SIZE)
                c->setColor(NxConf::COLOR_MAP[index]);
        }
    }
    displaySecondScale(roles.secondScale);
    replot();
}

void NxDispWaveCurves::updateValues()
{
    NxContainer::NxContWaveRmsThdCf* container = m_screen->container();
    if (container == nullptr)
        return;
    const Nx::FilterMode mode = m_screen->filterMode();
    const NxConf::NxDistributionSystem system = m_screen->distributionSystem();
    const int step = m_screen->getZoomSampling();
    std::unique_ptr<NxConf::NxConfSensorsRatios> ratios;
    {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        ratios = std::make_unique<NxConf::NxConfSensorsRatios>(*configuration->sensorsRatios(false), nullptr);
    }
    ChannelIndex reference = NxContainer::V1;
    const int start = m_screen->getZeroCrossingIdx(&reference);

    for (NxWidget::NxCurve* c : m_curves) {
        if (c->yValues().empty()) {
            const std::string message = fmt::format("{} error an m_curves is empty!!!!\n",
                                                    "void NxView::NxDisp::NxDispWaveCurves::updateValues()");
            NX_ERROR(m_logger, "{}", message);
            NxSystemLog::NxSystemLogLib(NxSystemLog::NxSystemLogType(4), message);
            return;
        }
    }
    m_points.fill(0.0);
    for (NxWidget::NxCurve* c : m_curves) {
        for (int p = 0; p < POINTS; ++p)
            c->setData(p, 0.0, static_cast<unsigned short>(p));
    }

    // The last raw index read must stay inside the record.
    const bool inside =
        start >= 0 && step >= 1 && start + (POINTS - 1) * step + step - 1 < int(NxContainer::NxSampleBlock_t::SAMPLES);
    NxTools::NxExtrema<double> first;
    NxTools::NxExtrema<double> second;
    const NxWaveCurveRoles roles = waveCurveRoles(mode, system);
    for (int i = 0; i < CURVE_COUNT && inside; ++i) {
        NxWaveCurveRole const& role = roles.curves[i];
        if (role.kind == WAVE_CURVE_HIDDEN)
            continue;
        NxContainer::NxSamples_t* record = container->samples(role.channel);
        NxTools::NxExtrema<double> range;
        switch (role.kind) {
        case WAVE_CURVE_SAMPLES:
            range =
                NxTools::NxRawSamples::rawtoSample(record->samples.raw, record->samples.scale, m_points.data(), POINTS,
                                                   start, step, NxContainer::NxSampleBlock_t::SAMPLES_PER_CYCLE);
            break;
        case WAVE_CURVE_MINIMUM:
            range = NxTools::NxRawSamples::rawMintoSample(record->minSamples.raw, record->minSamples.scale,
                                                          m_points.data(), POINTS, start, step);
            break;
        default:
            range = NxTools::NxRawSamples::rawMaxtoSample(record->maxSamples.raw, record->maxSamples.scale,
                                                          m_points.data(), POINTS, start, step);
            break;
        }
        for (int p = 0; p < POINTS; ++p)
            m_curves[i]->setData(p, m_points[p], static_cast<unsigned short>(p));
        mergeWaveRange(role.right ? second : first, range);
    }
    if (!inside)
        NX_WARN(m_logger, "curves from {} every {} samples would pass the record", start, step);

    float voltageSpan = 0.0f;
    float currentSpan = 0.0f;
    minimumGraphicalScale(system, mode, *ratios, voltageSpan, currentSpan);
    if (waveCurrentView(mode))
        setFirstExtrema(first, currentSpan, QStringLiteral("A"), SYMMETRIC);
    else
        setFirstExtrema(first, voltageSpan, QStringLiteral("V"), SYMMETRIC);
    if (roles.secondScale)
        setSecondExtrema(second, currentSpan, QStringLiteral("A"), SYMMETRIC);
    else
        leftScaleDraw()->setScale2(false, QStringLiteral("----"), QStringLiteral("----"));

    for (NxWidget::NxCurve* c : m_curves)
        c->updateCurve(-1);
    repaint();
    replot();
}

} // namespace NxDisp
} // namespace NxView
