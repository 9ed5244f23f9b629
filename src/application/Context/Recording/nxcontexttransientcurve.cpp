// The recorded curves of one transient or surge capture: the window of 512 points over the
// curves, the zoom, the cursor, the trigger, the tube and the step to another capture.
#include "Context/Recording/nxcontexttransient.h"

#include "Campaign/nxcampaignreader.h"
#include "Context/Configuration/nxcursorset.h"
#include "Context/Configuration/nxpageset.h"
#include "Context/nxcontexthistoryitem.h"
#include "Context/nxcontextmgr.h"
#include "FrameRaw/nxblockclock.h"
#include "tools/RawSamples/nxrawsamples.h"
#include "tools/RawSamples/nxsamplediff.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace NxCtx {

namespace {

constexpr NxKeyboard::NxKey tc_c_curveNoKey = NxKeyboard::NxKey(32);
constexpr int tc_c_halfPage = 256;
constexpr uint16_t tc_c_noZeroCrossing = 0xFFFF;

// The value the FPGA gives for a missing one (all 32 bits set), widened to double.
double curveErrorValue()
{
    const uint32_t bits = 0xFFFFFFFFu;
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return double(value);
}

// The surge curve of a channel in plotData, -1 for the currents.
int surgeCurveOf(NxContainer::ChannelIndex channel)
{
    using namespace NxContainer;
    switch (channel) {
    case V1:
        return 0;
    case V2:
        return 1;
    case V3:
        return 2;
    case VN:
        return 3;
    case U1:
        return 4;
    case U2:
        return 5;
    case U3:
        return 6;
    default:
        return -1;
    }
}

} // namespace

int NxContextTransient::getZoomSampling() const
{
    switch (m_zoom) {
    case 0:
    case 3:
        return 1;
    case 1:
    case 4:
        return 2;
    case 2: {
        NxCamp::NxCampaignTransient* c = selectedCampaign();
        return c != nullptr && c->nominalFreq() == NxConf::NOMINAL_FREQ_50HZ ? 10 : 12;
    }
    case 5:
        return 4;
    default:
        return 1;
    }
}

uint16_t NxContextTransient::maxPage() const
{
    return m_graphPages->last();
}

uint16_t NxContextTransient::currentPage() const
{
    return m_graphPages->current();
}

double NxContextTransient::getCursorPositionInPage() const
{
    return m_cursor->position();
}

NxCamp::NxSamplesSurge const* NxContextTransient::getCampaignDataSurge() const
{
    return m_extractor->extractedTransientDataSurge();
}

NxCamp::NxSamplesSurge const* NxContextTransient::getSamples(int earthIndex) const
{
    if (earthIndex < 0 || earthIndex >= NxCamp::NxCampaignExtractorTransient::SURGE_CHANNELS)
        return nullptr;
    return m_extractor->extractedTransientDataSurge() + earthIndex;
}

uint32_t NxContextTransient::curveTotal() const
{
    NxTransientSubMode mode = m_subMode;
    historySubMode(mode);
    if (mode == TRANSIENT_RECORD_CURVE_SURGE)
        return uint32_t(m_extractor->extractedTransientDataSurge()[0].samples.size());
    NxCamp::NxCampaignTransient* c = selectedCampaign();
    return c != nullptr && c->nominalFreq() == NxConf::NOMINAL_FREQ_50HZ ? 5120u : 6144u;
}

// ---- Curves received --------------------------------------------------------------------------

void NxContextTransient::updateRecordCurve()
{
    NxCamp::NxCampaignTransient* c = selectedCampaign();
    if (c == nullptr || !c->readCurvesFiles())
        return;
    c->setReadCurvesFiles(false);
    NxTransientSubMode mode = m_subMode;
    historySubMode(mode);
    if (mode == TRANSIENT_RECORD_CURVE) {
        m_channelData = m_extractor->extractedTransientData();
        if (NxCamp::NxTransientCaptureParamsStruct* capture = getCampaignCaptureParam(-1)) {
            if (capture->triggerChannel < NxContainer::CHANNEL_COUNT)
                m_curveChannel = NxContainer::ChannelIndex(capture->triggerChannel);
        }
        m_cursorMemo = uint32_t(getZeroCrossing(m_curveChannel));
        m_tubeSelected = false;
    } else if (mode == TRANSIENT_RECORD_CURVE_SURGE) {
        updateDisplayCurveSurge();
        m_cursorMemo = 0;
    } else {
        return;
    }
    updateDisplayToCursor();
    // A damage the capture's reading has just found (a curve file it lacks) is told at once.
    keepCaptureDamage(mode);
    emit newWarnings();
}

void NxContextTransient::updateDisplayCurveSurge()
{
    NxTransientSubMode mode = m_subMode;
    historySubMode(mode);
    if (mode != TRANSIENT_RECORD_CURVE_SURGE)
        return;
    NxCamp::NxSamplesSurge const* records = m_extractor->extractedTransientDataSurge();
    int counts[4];
    for (int i = 0; i < 4; ++i)
        counts[i] = records[i].samples.size();
    m_plotData.clear();
    m_plotData.resize(7);
    for (int i = 0; i < 4; ++i)
        m_plotData[i].resize(counts[i]);
    const int pairs[3][2] = {{0, 1}, {1, 2}, {2, 0}};
    for (int k = 0; k < 3; ++k)
        m_plotData[4 + k].resize(std::min(counts[pairs[k][0]], counts[pairs[k][1]]));
    for (int i = 0; i < 4; ++i) {
        if (counts[i] <= 0)
            continue;
        const float scale = records[i].scale;
        NxTools::NxRawSamples::rawtoSample(records[i].samples.constData(), &scale, m_plotData[i].data(), counts[i], 0,
                                           1, unsigned(counts[i]));
    }
    for (int k = 0; k < 3; ++k) {
        QVector<double>& out = m_plotData[4 + k];
        if (!out.isEmpty())
            NxTools::NxRawSamples::sampleDiff<double>(out.data(), m_plotData[pairs[k][0]].data(),
                                                      m_plotData[pairs[k][1]].data(), unsigned(out.size()));
    }
}

// ---- Window and cursor ------------------------------------------------------------------------

int NxContextTransient::getZeroCrossing(NxContainer::ChannelIndex channel) const
{
    NxTransientSubMode mode = m_subMode;
    historySubMode(mode);
    if (mode != TRANSIENT_RECORD_CURVE || m_channelData == nullptr || channel >= NxContainer::CHANNEL_COUNT)
        return 0;
    NxCamp::NxPayloadArray<uint16_t> const& zero = m_channelData[channel].zeroCrossing;
    if (zero.count() == 0 || zero[0] == tc_c_noZeroCrossing)
        return 0;
    return zero[0];
}

int NxContextTransient::newStartIndexDisplay() const
{
    const int page = std::max(1, int(m_graphPages->current()));
    return (page - 1) * getZoomSampling() * tc_c_halfPage + getZeroCrossing(m_curveChannel);
}

void NxContextTransient::updateDisplayToCursor()
{
    NxTransientSubMode mode = m_subMode;
    historySubMode(mode);
    if (!isCurveMode(mode))
        return;
    const uint32_t total = curveTotal();
    const uint32_t d = uint32_t(getZoomSampling());
    const uint32_t e = uint32_t(getZeroCrossing(m_curveChannel));
    m_cursorMemo = std::max(e, m_cursorMemo);
    // A record shorter than one window (a short surge) is one page of the samples it has.
    const uint32_t points = total / d;
    const uint16_t last = points < uint32_t(PAGE_POINTS) ? 1 : uint16_t((points - PAGE_POINTS) / tc_c_halfPage + 1);
    m_graphPages->setFirst(1);
    m_graphPages->setLast(last);
    const uint32_t q = (m_cursorMemo - e) / d;
    uint32_t page = q / tc_c_halfPage + (q % tc_c_halfPage > 128 ? 1 : 0);
    page = std::clamp<uint32_t>(page, 1, last);
    m_graphPages->setCurrent(uint16_t(page));
    const uint16_t position = uint16_t((m_cursorMemo - uint32_t(newStartIndexDisplay())) / d);
    m_cursor->setPosition(double(position));
    emit newCursorPosition(m_cursor->position());
    emit newMenuButtons();
    emit newGraphToDisplay();
    emit newGraphicData();
}

void NxContextTransient::moveCursor(double steps)
{
    NxTransientSubMode mode = m_subMode;
    historySubMode(mode);
    if (!isCurveMode(mode))
        return;
    const int d = getZoomSampling();
    const uint16_t page = m_graphPages->current();
    if (steps >= 0)
        m_cursor->right(steps);
    else
        m_cursor->left(-steps);
    if (m_graphPages->current() > page) {
        m_cursor->setPosition(m_cursor->rightBorder() - tc_c_halfPage);
        emit newGraphicData();
    } else if (m_graphPages->current() < page) {
        m_cursor->setPosition(m_cursor->leftBorder() + tc_c_halfPage);
        emit newGraphicData();
    }
    m_cursorMemo = uint32_t(newStartIndexDisplay() + int(m_cursor->position()) * d);
    emit newCursorPosition(m_cursor->position());
    emit newGraphToDisplay();
}

unsigned NxContextTransient::getTriggerIndex()
{
    NxTransientSubMode mode = m_subMode;
    historySubMode(mode);
    if (mode == TRANSIENT_RECORD_CURVE_SURGE)
        return 511;
    if (mode != TRANSIENT_RECORD_CURVE || m_channelData == nullptr)
        return 0;
    NxCamp::NxTransientCaptureParamsStruct* capture = getCampaignCaptureParam(-1);
    if (capture == nullptr || capture->triggerChannel >= NxContainer::CHANNEL_COUNT)
        return 0;
    NxCamp::NxPayloadArray<uint32_t> const& first = m_channelData[capture->triggerChannel].firstSample;
    return first.count() > 0 ? first[0] : 0;
}

unsigned NxContextTransient::getCycleBeforTriggerMemoryLocation() const
{
    if (m_channelData == nullptr)
        return 0;
    NxCamp::NxTransientChannelData const& record = m_channelData[m_curveChannel];
    if (record.firstSample.count() == 0 || record.zeroCrossing.count() == 0)
        return 0;
    const uint32_t t = record.firstSample[0];
    const uint32_t z = record.zeroCrossing[0] == tc_c_noZeroCrossing ? 0 : record.zeroCrossing[0];
    if (uint32_t(t - z) < uint32_t(BLOCK))
        return z;
    return z + ((t - z) / BLOCK) * BLOCK - BLOCK;
}

double NxContextTransient::getTimeReferenceTrigger()
{
    NxCamp::NxTransientCaptureParamsStruct* capture = getCampaignCaptureParam(-1);
    if (capture == nullptr)
        return curveErrorValue();
    const long long trigger = capture->characteristics.triggerTime.toNanoSeconds();
    // A transient's times are taken from its trigger: none known, none shown.
    if (capture->detectionType == NxConf::DETECTION_TRANSIENT && !capture->characteristics.triggerKnown())
        return curveErrorValue();
    // The sample drawn under the cursor's column, whose value the cursor pane shows: not the
    // remembered sample, which a decimated page may not draw.
    const uint16_t m = uint16_t(newStartIndexDisplay() + int(uint32_t(m_cursor->position())) * getZoomSampling());
    if (capture->detectionType == NxConf::DETECTION_TRANSIENT) {
        if (m_channelData == nullptr)
            return curveErrorValue();
        NxCamp::NxTransientChannelData const& record = m_channelData[m_curveChannel];
        if (record.utc.isNull() || record.utcStep.isNull())
            return curveErrorValue();
        const int b = int(m / BLOCK);
        const long long r = m % BLOCK;
        // A truncated capture, or a cursor placed past the end, has no time stamp there.
        const NxFrameRaw::NxBlockClock clock(record.utc.bytes(), record.utcStep.bytes(),
                                             std::min(record.utc.count(), record.utcStep.count()));
        Nx::NxTimeSpec at;
        if (!clock.sampleTime(b, r, &at))
            return curveErrorValue();
        return double(at.toNanoSeconds() - trigger) / 1e9;
    }
    if (capture->detectionType == NxConf::DETECTION_SURGE) {
        const long long s = m_extractor->surgeTimeStep().toNanoSeconds();
        if (s == 0)
            return curveErrorValue();
        return double((static_cast<long long>(m) - 511) * s) / 1e9;
    }
    return curveErrorValue();
}

// ---- Surge characteristics --------------------------------------------------------------------

float NxContextTransient::getSurgePeak(NxContainer::ChannelIndex channel)
{
    NxCamp::NxTransientCaptureParamsStruct* c = getCampaignCaptureParam(-1);
    return c != nullptr && c->detectionType == NxConf::DETECTION_SURGE && c->triggerChannel == channel
               ? c->characteristics.peakValue
               : 0.0f;
}

Nx::NxTimeSpec NxContextTransient::getSurgeT(NxContainer::ChannelIndex channel)
{
    NxCamp::NxTransientCaptureParamsStruct* c = getCampaignCaptureParam(-1);
    return c != nullptr && c->detectionType == NxConf::DETECTION_SURGE && c->triggerChannel == channel
               ? c->characteristics.surgeT
               : Nx::ERROR_TIME;
}

Nx::NxTimeSpec NxContextTransient::getSurgeTw(NxContainer::ChannelIndex channel)
{
    NxCamp::NxTransientCaptureParamsStruct* c = getCampaignCaptureParam(-1);
    return c != nullptr && c->detectionType == NxConf::DETECTION_SURGE && c->triggerChannel == channel
               ? c->characteristics.surgeTw
               : Nx::ERROR_TIME;
}

NxContainer::NxChannelIndex NxContextTransient::getTrigChannel()
{
    NxCamp::NxTransientCaptureParamsStruct* c = getCampaignCaptureParam(-1);
    if (c != nullptr && c->detectionType == NxConf::DETECTION_SURGE && c->triggerChannel < NxContainer::CHANNEL_COUNT)
        return NxContainer::NxChannelIndex(NxContainer::ChannelIndex(c->triggerChannel));
    return NxContainer::NxChannelIndex(NxContainer::V1);
}

NxTools::NxExtrema<double> NxContextTransient::curveSurgeToGraphic(NxContainer::ChannelIndex channel, double* out,
                                                                   unsigned int n)
{
    NxTools::NxExtrema<double> range{std::numeric_limits<double>::max(), -std::numeric_limits<double>::max()};
    const int curve = channel > NxContainer::VN ? -1 : surgeCurveOf(channel);
    if (out == nullptr || curve < 0 || curve >= m_plotData.size())
        return range;
    QVector<double> const& values = m_plotData.at(curve);
    const int d = getZoomSampling();
    int k = std::max(0, newStartIndexDisplay());
    for (unsigned int i = 0; i < n && k < values.size(); ++i, k += d) {
        const double v = values.at(k);
        out[i] = v;
        range.minimum = std::min(range.minimum, v);
        range.maximum = std::max(range.maximum, v);
    }
    return range;
}

void NxContextTransient::updateCursorToMinMax()
{
    using namespace Nx;
    const FilterMode m = selectedFilterMode();
    QList<int> candidates;
    if (m == FILTER_U) {
        candidates = {4};
    } else if (m == FILTER_3U) {
        candidates = {4, 5, 6};
    } else {
        if (m == FILTER_V1E || m == FILTER_2V || m == FILTER_3V || m == FILTER_4V)
            candidates.append(0);
        if (m == FILTER_V2E || m == FILTER_3V || m == FILTER_4V)
            candidates.append(1);
        if (m == FILTER_V3E || m == FILTER_4V)
            candidates.append(2);
        if (m == FILTER_VNE || m == FILTER_2V || m == FILTER_3V || m == FILTER_4V)
            candidates.append(3);
    }
    bool first = true;
    int16_t best = 0;
    for (int curve : candidates) {
        if (curve >= m_plotData.size() || m_plotData.at(curve).isEmpty())
            continue;
        QVector<double> const& values = m_plotData.at(curve);
        int lowest = 0;
        int highest = 0;
        for (int i = 1; i < values.size(); ++i) {
            if (values.at(i) < values.at(lowest))
                lowest = i;
            if (values.at(i) >= values.at(highest))
                highest = i;
        }
        const int at = std::abs(values.at(lowest)) > std::abs(values.at(highest)) ? lowest : highest;
        const int16_t peak = int16_t(int(values.at(at)));
        if (first || peak > best) {
            m_cursorMemo = uint32_t(at);
            best = peak;
            first = false;
        }
    }
}

// ---- Filter and tube -------------------------------------------------------------------------

bool NxContextTransient::trigFoundOnFilterSelected(Nx::FilterMode mode, NxContainer::ChannelIndex channel)
{
    using namespace NxContainer;
    auto in = [channel](std::initializer_list<ChannelIndex> channels) {
        return std::find(channels.begin(), channels.end(), channel) != channels.end();
    };
    switch (mode) {
    case Nx::FILTER_2A:
    case Nx::FILTER_3A:
    case Nx::FILTER_4A:
        return in({A1, A2, A3, AN});
    case Nx::FILTER_2V:
    case Nx::FILTER_3V:
    case Nx::FILTER_4V:
        return in({V1, V2, V3, VN});
    case Nx::FILTER_U:
    case Nx::FILTER_2U:
    case Nx::FILTER_3U:
        return in({U1, U2, U3});
    case Nx::FILTER_L1:
        return in({V1, A1, U1});
    case Nx::FILTER_L2:
        return in({V2, A2, U2});
    case Nx::FILTER_L3:
        return in({V3, A3, U3});
    case Nx::FILTER_N:
        return in({VN, AN});
    default:
        return false;
    }
}

bool NxContextTransient::tubeAvailable()
{
    NxCamp::NxTransientCaptureParamsStruct* capture = getCampaignCaptureParam(-1);
    if (capture == nullptr || capture->triggerChannel >= NxContainer::CHANNEL_COUNT)
        return false;
    return trigFoundOnFilterSelected(selectedFilterMode(), NxContainer::ChannelIndex(capture->triggerChannel));
}

void NxContextTransient::curveFilterStep(bool up)
{
    const int count = m_filterMap.size();
    if (count > 0) {
        m_tubeSelected = false;
        m_filterSelected = steppedFilter(m_filterSelected, count, up);
        emit newFilterSelected(uint8_t(m_filterSelected));
        emit updateTubeButton();
    }
    emitFilterUpDownSelected(up, false);
}

// ---- Previous and next capture ----------------------------------------------------------------

void NxContextTransient::updateRecordListFromCaptureCurve()
{
    NxContextHistoryItem* item = m_contextMgr != nullptr ? m_contextMgr->getCurrentHistoryItem() : nullptr;
    const QVariant kept = item != nullptr ? item->getSubMode() : QVariant();
    setCurrentContextSubMode(m_contextMgr, TRANSIENT_RECORD_DATA);
    checkWarnings(tc_c_curveNoKey, true);
    if (NxCamp::NxCampaignTransient* c = selectedCampaign())
        updateFilterMap(c->distributionSystem(), c->detectionType());
    captureListRange();
    if (item != nullptr)
        item->setSubMode(kept);
}

void NxContextTransient::stepCapture(bool next)
{
    m_tubeSelected = false;
    NxCamp::NxCampaignTransient* campaign = selectedCampaign();
    if (campaign == nullptr || campaign->getTransientCampaignParams().captures.size() < 2)
        return;
    highlight(next ? 4 : 3, false);
    if (m_selectedCapture == 0 || m_campaignReader->isParsing())
        return;
    updateRecordListFromCaptureCurve();
    if (m_displayedCaptures.isEmpty())
        return;
    if (!next) {
        if (m_selectedCapture == 1) {
            m_capturePages->previous();
            m_selectedCapture = LIST_ROWS;
            updateRecordListFromCaptureCurve();
        } else {
            --m_selectedCapture;
        }
    } else {
        if (m_selectedCapture >= m_displayedCaptures.size()) {
            m_capturePages->next();
            m_selectedCapture = 1;
            updateRecordListFromCaptureCurve();
        } else {
            ++m_selectedCapture;
        }
    }
    NxCamp::NxTransientCaptureParamsStruct* capture = getCampaignCaptureParam(-1);
    if (capture == nullptr)
        return;
    const int c = m_displayedCaptures.at(m_selectedCapture - 1);
    m_plotData.clear();
    NxTransientSubMode mode;
    if (capture->detectionType == NxConf::DETECTION_TRANSIENT) {
        mode = TRANSIENT_RECORD_CURVE;
        m_zoom = 2;
    } else if (capture->detectionType == NxConf::DETECTION_SURGE) {
        mode = TRANSIENT_RECORD_CURVE_SURGE;
        m_zoom = 5;
    } else {
        return;
    }
    appendHistory(mode);
    checkWarnings(tc_c_curveNoKey, true);
    campaign->setReadCurvesFiles(true);
    campaign->setChoosedIndexCapture(c);
    updateFilterMap(campaign->distributionSystem(), campaign->detectionType());
    m_readingFinished = false;
    m_campaignReader->startParsing(campaign->captureDirPathFromIndex(c), 1, false, true, true);
    keepCaptureDamage(mode);
    sendNewDisplay();
}

// ---- Soft keys of the curve screens -----------------------------------------------------------

void NxContextTransient::curveKey(int softKey, bool pressed, NxTransientSubMode mode)
{
    const bool surge = mode == TRANSIENT_RECORD_CURVE_SURGE;
    const bool captureShown = m_selectedCapture != 0;
    switch (softKey) {
    case 1:
        if (pressed) {
            highlight(1, true);
            return;
        }
        highlight(1, false);
        if (!captureShown)
            return;
        if (surge) {
            updateCursorToMinMax();
            m_zoom = 3;
        } else {
            const unsigned trigger = getTriggerIndex();
            m_cursorMemo = trigger < 513 ? 0 : trigger - 512;
        }
        updateDisplayToCursor();
        return;
    case 2:
        if (pressed) {
            highlight(2, true);
            return;
        }
        highlight(2, false);
        m_cursorMemo = getTriggerIndex();
        updateDisplayToCursor();
        return;
    case 3:
    case 4:
        if (pressed) {
            NxCamp::NxCampaignTransient* c = selectedCampaign();
            if (c != nullptr && c->getTransientCampaignParams().captures.size() >= 2)
                highlight(softKey, true);
            return;
        }
        stepCapture(softKey == 4);
        return;
    case 5:
        if (pressed || surge)
            return;
        if (!trigFoundOnFilterSelected(selectedFilterMode(), m_curveChannel))
            return;
        m_tubeSelected = !m_tubeSelected;
        if (!m_tubeSelected) {
            emit tubeMenuSelected(false);
        } else {
            m_zoom = 0;
            m_cursorMemo = getTriggerIndex();
            updateDisplayToCursor();
        }
        return;
    case 7:
        if (!pressed) {
            highlight(7, false);
            updateDisplayToCursor();
            return;
        }
        if (m_zoom == (surge ? 5u : 2u))
            return;
        highlight(7, true);
        if (m_zoom == 0)
            m_tubeSelected = false;
        ++m_zoom;
        return;
    case 8:
        if (!pressed) {
            highlight(8, false);
            updateDisplayToCursor();
            return;
        }
        if (m_zoom == (surge ? 3u : 0u))
            return;
        highlight(8, true);
        --m_zoom;
        if (m_zoom == 0)
            emit newGraphicData();
        return;
    default:
        return;
    }
}

} // namespace NxCtx
