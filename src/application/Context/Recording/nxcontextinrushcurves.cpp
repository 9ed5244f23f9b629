// The inrush context's recorded-curve view: a capture shown as pages of at most 512 points,
// each point summing a power-of-two step of samples, with zoom, paging, extremes and the
// values of the value pane.
#include "Context/Recording/nxcontextinrush.h"

#include "Campaign/Inrush/nxcampaigninrush.h"
#include "Common/nxtimestamp.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace NxCtx {

namespace {

// Turns a payload and an index into one running sample number, so that points in different
// payloads can be compared and subtracted. With 2048 samples per payload, payload 3 and index 10
// give 6154. The cast comes before the product so that it is computed in 64 bits.
long long inrushPagePosition(NxCamp::NxInrushPagePoint const& p, int perPayload)
{
    return static_cast<long long>(p.payload) * perPayload + p.index;
}

// The screens' marker for a value that does not apply, as the curves hold it.
double inrushIncompatibleMarker()
{
    // As an IEEE 754 float these bits are a NaN, and it stays one when widened to double, so
    // std::isnan holds for a curve filled with it. The memcpy sets the exact pattern without an
    // aliasing violation.
    const uint32_t bits = 0xFFFFFFFEu;
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return double(f);
}

// The time buffers hold the raw bytes of a time stamp in each double entry. Reading such an entry
// as a number would give a meaningless value, so the bytes are copied out, and the assertion stops
// the build if the two sizes ever differ.
Nx::NxTimeSpec inrushStampAt(double const* buffer, int point)
{
    Nx::NxTimeSpec t;
    static_assert(sizeof(Nx::NxTimeSpec) == sizeof(double), "one time stamp per buffer entry");
    std::memcpy(static_cast<void*>(&t), &buffer[point], sizeof t);
    return t;
}

} // namespace

// Takes a minimum and a maximum stored side by side and returns the larger magnitude: -120 and 80
// give 120.
double NxContextInrush::absMax(double const* pair)
{
    return std::max(std::fabs(pair[0]), std::fabs(pair[1]));
}

int NxContextInrush::samplesPerPayload() const
{
    NxCamp::NxCampaignInrush* campaign = currentCampaign();
    return campaign != nullptr ? campaign->valuesPerPayload(m_graphicMode) : 1;
}

// Tells which of the extractor's buffers holds the time stamps of the points. The waveform view
// has one time buffer; the RMS view has two, the second being used while the frequency filter is
// selected.
int NxContextInrush::timeBuffer() const
{
    if (m_graphicMode == WAVEFORM_MODE)
        return 24;
    return selectedFilterMode() == Nx::FILTER_HZ ? 11 : 10;
}

// Without a campaign or a selected capture the answer is true, so that a caller paging backwards
// finds nothing earlier to ask for.
bool NxContextInrush::isFirstSample(NxCamp::NxInrushPagePoint const& point) const
{
    NxCamp::NxCampaignInrush* campaign = currentCampaign();
    const short id = captureId();
    if (campaign == nullptr || id < 0)
        return true;
    return point.payload == campaign->capturePayloadStart(id, m_graphicMode) &&
           point.index == campaign->captureFirstPretrigSampleInPayload(id, m_graphicMode);
}

bool NxContextInrush::isLastSample(NxCamp::NxInrushPagePoint const& point) const
{
    NxCamp::NxCampaignInrush* campaign = currentCampaign();
    const short id = captureId();
    if (campaign == nullptr || id < 0)
        return true;
    return point.payload == m_curveParams.lastPayload &&
           point.index == campaign->captureLastPostrigSampleInPayload(id, m_graphicMode);
}

// A default-constructed reading stands for "no capture selected", so callers can test the result
// without checking the selection first.
NxCamp::NxCaptureReading NxContextInrush::viewReading() const
{
    NxCamp::NxCampaignInrush* campaign = currentCampaign();
    const short id = captureId();
    return campaign != nullptr && id >= 0 ? campaign->captureReading(id, static_cast<signed char>(m_graphicMode))
                                          : NxCamp::NxCaptureReading{};
}

NxCamp::NxCaptureDamage NxContextInrush::viewDamage() const
{
    NxCamp::NxCampaignInrush* campaign = currentCampaign();
    const short id = captureId();
    return campaign != nullptr && id >= 0 ? campaign->captureDamage(id, static_cast<signed char>(m_graphicMode))
                                          : NxCamp::NxCaptureDamage{};
}

// Depends on m_graphicMode, since the RMS and waveform files of one capture are placed separately.
// It has to run again after an extraction, because the reader may only then have placed the file.
void NxContextInrush::refreshTriggerTime()
{
    NxCamp::NxCampaignInrush* campaign = currentCampaign();
    const short id = captureId();
    // Only a file the reader placed has a trigger time of its own.
    const bool placed = campaign != nullptr && id >= 0 && viewReading().placed();
    // The trigger is asked for only when the file is placed; otherwise the error time is a filler,
    // and both that case and an invalid stamp end as NO_TIME.
    const Nx::NxTimeSpec trigger = placed ? campaign->captureTriggerTime(id, m_graphicMode) : Nx::ERROR_TIME;
    m_triggerTime = !placed || !trigger.isValid() ? NO_TIME : static_cast<unsigned long long>(trigger.toNanoSeconds());
}

// Shows the selected capture in the given view and asks for its first page. The points arrive
// later through manageExtractedData or manageExtractionError.
void NxContextInrush::openCurves(int8_t graphicMode)
{
    // While the extractor is busy the call only aborts the running work and leaves the screen as
    // it is; the curves open on a later call, once the extractor reports 0.
    if (m_extractor->status(false) != 0) {
        m_extractor->abort();
        return;
    }
    NxCamp::NxCampaignInrush* campaign = currentCampaign();
    const short id = captureId();
    if (campaign == nullptr || id < 0)
        return;
    // The mode is set before anything else because the trigger time, the filter map and the page
    // computation below all read it.
    m_graphicMode = graphicMode;
    m_filterSelected = 0;
    m_measureCount = 0;
    // Another capture or view: an earlier page's buffers are no page of this one.
    m_measures.clear();
    refreshTriggerTime();
    updateFilterMap(campaign->distributionSystem());
    appendStep(NxInrushSubMode::Curves);
    checkWarnings(NxKeyboard::NxKey(NO_KEY), false);
    sendNewDisplay();
    emit newFilterSelected(0);
    // When neither the RMS nor the waveform extremes of this capture are known yet, their status
    // is reset before the first page is requested.
    const uint16_t status = campaign->captureStatus(id);
    if ((status & (NxCamp::NxCaptureStatus::RmsKnown | NxCamp::NxCaptureStatus::WaveKnown)) == 0)
        campaign->setSignificantMeasuresStatus(false, id, graphicMode);
    fetchData(0);
}

// Fills m_curveParams and m_pageTable for the next page and returns where the centred sample falls
// on it, in points. Kind 0 opens the capture around its trigger, 1 halves the step, 2 doubles it,
// 3 and 4 recentre on the cursor's sample for the previous and next page, and 5 centres on an
// extreme. With nothing selected it changes nothing and returns the current cursor position.
double NxContextInrush::setCurvesParams(uint8_t kind)
{
    NxCamp::NxCampaignInrush* campaign = currentCampaign();
    const short id = captureId();
    if (campaign == nullptr || id < 0)
        return m_cursor->position();
    const signed char type = m_graphicMode;
    const long long L = campaign->valuesPerPayload(type);
    // Ten cycles at 50 Hz and twelve at 60 Hz both last 200 ms, so a payload covers the same time
    // on either network.
    m_curveParams.cyclesPerPayload = campaign->nominalFrequency().value() == NxConf::NOMINAL_FREQ_50HZ ? 10 : 12;
    // From here on, positions are running sample numbers: e is the capture's first sample, C its
    // last and t its trigger.
    const long long e =
        campaign->capturePayloadStart(id, type) * L + campaign->captureFirstPretrigSampleInPayload(id, type);
    const long long C =
        campaign->capturePayloadStop(id, type) * L + campaign->captureLastPostrigSampleInPayload(id, type);
    const long long t =
        campaign->capturePayloadTrigger(id, type) * L + campaign->captureTriggerIndexInPayload(id, type);
    // The sample under the cursor is read from the table of the page still shown, so this must
    // happen before the loop below overwrites the table. For kind 5 focusOnSignificantMeasure has
    // already put the extreme's sample in that entry.
    const int x = std::clamp(int(m_cursor->position()), 0, PAGE_POINTS - 1);
    const long long A = inrushPagePosition(m_pageTable[x], int(L));
    // The old step is also the tolerance around the trigger: a cursor less than one step away
    // counts as being on it. With step 32 and the trigger at sample 2000, a cursor at 62.5
    // truncates to point 62, sample 1984; the 16 samples of difference are dropped, and a zoom
    // stays centred on the trigger.
    const long long s = m_curveParams.step;
    // A page asked for an extreme value centres on that value's own sample.
    long long B = kind != 5 && std::llabs(A - t) < s ? t : A;

    switch (kind) {
    case 0: {
        B = t;
        const int32_t n = campaign->captureDuration(id, type).sampleCount;
        // The step becomes the smallest power of two with which 512 points span the whole capture.
        // For 10000 samples q is 19.5, its base-2 logarithm rounds up to 5 and the step is 32; up
        // to 512 samples the step stays 1.
        const double q = double(n) / PAGE_POINTS;
        int32_t step = 1;
        if (q > 1.0) {
            const int exponent = int(std::ceil(std::log2(q)));
            step = exponent >= 31 ? 0 : int32_t(1) << exponent;
        }
        // The opening step is also the widest one, so zooming out ends at the view the capture
        // opened with.
        m_curveParams.step = m_curveParams.maxStep = step;
        m_curveParams.sampleCount = n;
        break;
    }
    case 1:
        if (s >= 2)
            m_curveParams.step = int32_t(s / 2);
        break;
    case 2:
        if (s < m_curveParams.maxStep)
            m_curveParams.step = int32_t(2 * s);
        break;
    default:
        break;
    }
    // A step of 0 (a capture beyond any page) still shows its first samples.
    const long long step = std::max<long long>(m_curveParams.step, 1);

    // Keeps the centre inside the capture. The inner max keeps the upper bound from falling below
    // the lower one when the last sample precedes the first, a case in which std::clamp would be
    // undefined.
    const long long centre = std::clamp(B, e, std::max(e, C));
    // The centre normally becomes point 256. With step 4 and centre 4000 the page starts at sample
    // 2976, so a next or previous page overlaps the one before it by about half.
    long long start = std::max(centre - (PAGE_POINTS / 2) * step, e);
    const long long end = start + PAGE_POINTS * step;
    bool toLast = false;
    if (kind == 5) {
        // The extreme's sample is a point of the page, whole steps from its first point, so
        // that the cursor reads the extreme's own value; near an end of the capture the page
        // holds as many points before it as the capture has.
        const long long behind = (centre - e) / step;
        const long long ahead = (std::max(e, C) - centre) / step;
        // Example with e = 0, C = 9999, step 4 and the extreme at 9900: 24 whole steps remain
        // ahead, so 487 points go before it. The page starts at 7952, the extreme is exactly point
        // 487 and the last point is sample 9996.
        start = centre - std::min(behind, std::max<long long>(PAGE_POINTS / 2, PAGE_POINTS - 1 - ahead)) * step;
        toLast = start + (PAGE_POINTS - 1) * step > C;
    } else if (end > C) {
        // Moved back so that its last point is the capture's last sample.
        start = (start - e) < (end - C) ? e : std::max(e, C - (PAGE_POINTS - 1) * step);
        // A capture that fits in the page starts at its first sample and fills only part of the
        // table: samples 0 to 9999 at step 32 give 313 points, the last at 9984.
        toLast = true;
    }
    int count = 0;
    for (long long position = start; count < PAGE_POINTS; position += step) {
        // A page that reaches the capture's end stops on its last sample.
        if (toLast && position > C)
            break;
        m_pageTable[count++] = NxCamp::NxInrushPagePoint{int32_t(position / L), int32_t(position % L)};
    }
    // The end mark follows the last point, so a full page uses entry 512 and the table needs at
    // least PAGE_POINTS + 1 entries.
    m_pageTable[count] =
        NxCamp::NxInrushPagePoint{NxCamp::NxInrushCurvesParams::END_OF_PAGE, NxCamp::NxInrushCurvesParams::END_OF_PAGE};
    m_curveParams.firstPayload = m_curveParams.currentPayload = m_pageTable[0].payload;
    // A page without points takes the end mark for both payload bounds, since entry 0 then holds
    // it.
    m_curveParams.lastPayload = m_pageTable[std::max(count - 1, 0)].payload;
    // Starts the count again for the new page; manageExtractedData takes the number of points from
    // it.
    m_curveParams.pointsFilled = 0;
    // The result can fall between two points: a trigger at sample 2000 on a page starting at 0
    // with step 32 gives 62.5.
    return double(centre - start) / double(step);
}

// Requests one page, with the kinds of setCurvesParams. The count of 0 marks the view as loading
// until the extraction ends, well or in error.
void NxContextInrush::fetchData(uint8_t kind)
{
    m_measureCount = 0;
    m_curveParams.curveKind = m_graphicMode == RMS_MODE ? 4 : 0;
    // The page has to be computed before the request, because the extractor is given a pointer to
    // m_curveParams and not the kind.
    const double p = setCurvesParams(kind);
    NxCamp::NxCampaignInrush* campaign = currentCampaign();
    const short id = captureId();
    if (campaign == nullptr || id < 0)
        return;
    m_readingStopped = false;
    m_extractor->manageGetInrushData(campaign, &m_curveParams, id);
    // The limit still belongs to the previous page, which may have been shorter, so it is widened
    // before the cursor moves. manageExtractedData sets it to the real last point once the data is
    // in.
    if (p > m_cursor->rightLimit())
        m_cursor->setLimit(0.0, p);
    m_cursor->setPosition(p);
}

// One handler serves both kinds of extraction, and the screen shown decides which: on the capture
// screens the characteristics have been read, on the curves a page has. On other screens the
// result is ignored.
void NxContextInrush::manageExtractedData()
{
    const NxInrushSubMode subMode = currentSubMode();
    if (subMode == NxInrushSubMode::CaptureList || subMode == NxInrushSubMode::CaptureData) {
        updateRecordList();
        m_listReady = true;
        if (subMode == NxInrushSubMode::CaptureList)
            publishCaptureFilterMap();
        emit newCaptureList(true);
        return;
    }
    if (subMode != NxInrushSubMode::Curves)
        return;
    refreshTriggerTime();
    // The vector holds pointers to the extractor's own buffers, so the values written below,
    // filled gaps and extremes, go straight into those buffers.
    m_measures = m_extractor->measures;
    m_measureCount = int16_t(std::min(m_curveParams.pointsFilled, int32_t(PAGE_POINTS)));
    if (m_measureCount <= 0 || m_measures.size() < NxCamp::NxCampaignExtractorInrush::BUFFERS) {
        // Every file of the page is done and none gave a point (a capture without a start,
        // a file that could not be read): the curves hold no value, and the wait ends.
        m_measures.clear();
        m_measureCount = -1;
    } else if (m_graphicMode == RMS_MODE) {
        checkMeasuresValidity();
    }
    // Tested after checkMeasuresValidity because that call can also set -1. Without a curve the
    // cursor returns to 0 and no extremes are written; otherwise its range ends at the last point,
    // 312 for 313 points.
    if (m_measureCount == -1) {
        m_cursor->setPosition(0.0);
    } else {
        addSignificantMeasures();
        m_cursor->setLimit(0.0, m_measureCount - 1);
    }
    emit newCursorPosition(m_cursor->position());
    emit newGraphicData();
}

// Handles only an extraction that ended in error; any other status leaves everything untouched.
// What follows depends on the screen: the lists read on past a refused capture or show what they
// have, and the curves end their wait.
void NxContextInrush::manageExtractionError()
{
    if (m_extractor->status(true) != NxCamp::NxCampaignExtractor::EndedInError)
        return;
    checkWarnings(NxKeyboard::NxKey(NO_KEY), false);
    if (NxCamp::NxCampaignInrush* campaign = currentCampaign()) {
        // The extracting mark is removed first, so that no capture is still shown as being read
        // after the stop.
        campaign->clearCaptureStatus(NxCamp::NxCaptureStatus::Extracting);
        m_listReady = true;
        const NxInrushSubMode subMode = currentSubMode();
        const bool listing = subMode == NxInrushSubMode::CaptureList || subMode == NxInrushSubMode::CaptureData;
        // The reading of the captures' characteristics stopped; a page's failure stops none.
        m_readingStopped = listing;
        if (listing && campaign->captureReading().failed()) {
            // A capture the reader refused stopped the reading of the captures: the others
            // are read on, the refused ones left out, so that a damaged one hides none.
            m_readingStopped = false;
            if (subMode == NxInrushSubMode::CaptureList)
                updateRecordList();
            emit newCaptureList(true);
            // The list has just been published with what is known so far, but it is not complete:
            // it counts as not ready again until the resumed reading ends.
            m_listReady = false;
            m_extractor->resumeInrushCaptureData(campaign);
            emit newMenuButtons();
            emit newWarnings();
            return;
        }
        if (subMode == NxInrushSubMode::CaptureList) {
            // What could not be read is shown as unknown; the wait ends.
            updateRecordList();
            publishCaptureFilterMap();
            emit newCaptureList(true);
        } else if (subMode == NxInrushSubMode::CaptureData) {
            // The data screen then goes on as if soft key 6 had been pressed, provided that key is
            // active there.
            emit newCaptureList(true);
            if (softKeyActive(6, subMode))
                softKeyAction(6, subMode);
        } else if (subMode == NxInrushSubMode::Curves) {
            // The screen shows the reason the reader gave for this view's file; a view
            // still waiting for its first page ends its wait with no point, one showing an
            // earlier page keeps it.
            if (viewReading().kind == NxCamp::NxCaptureReading::TooLarge)
                addWarning(WARNING_FILE_TOO_LARGE);
            // The buffers are empty here when openCurves cleared them and no page has arrived
            // since, or when the last page gave no point. Setting -1 tells the view that no curve
            // will come, where 0 would keep it loading.
            if (m_measures.isEmpty()) {
                refreshTriggerTime();
                m_measures.clear();
                m_measureCount = -1;
                m_cursor->setPosition(0.0);
                emit newCursorPosition(m_cursor->position());
                emit newGraphicData();
            }
        }
    }
    emit newMenuButtons();
    emit newWarnings();
}

// Makes the RMS A1 curve continuous: a gap takes the last valid value before it, and a gap at the
// start takes the first valid one. NaN, NaN, 5, NaN, 7 becomes 5, 5, 5, 5, 7. Other curves keep
// their gaps. Distribution systems outside 1 to 8 are left alone.
void NxContextInrush::checkMeasuresValidity()
{
    NxCamp::NxCampaignInrush* campaign = currentCampaign();
    if (campaign == nullptr)
        return;
    const int system = campaign->distributionSystem().value();
    if (system < 1 || system > 8)
        return;
    double* a1 = m_measures[0];
    int firstValid = -1;
    for (int i = 0; i < m_measureCount; ++i)
        if (!std::isnan(a1[i])) {
            firstValid = i;
            break;
        }
    if (firstValid < 0) {
        const double marker = inrushIncompatibleMarker();
        // With no valid A1 value, the first twelve buffers are filled over their whole length,
        // including the entries behind the points where the extremes go. The count of -1 then
        // keeps addSignificantMeasures from being called, so the marker remains there.
        for (int k = 0; k < 12; ++k)
            std::fill(m_measures[k], m_measures[k] + BUFFER_SIZE, marker);
        m_measureCount = -1;
        return;
    }
    double previous = a1[firstValid];
    for (int i = 0; i < m_measureCount; ++i) {
        if (std::isnan(a1[i]))
            a1[i] = previous;
        else
            previous = a1[i];
    }
}

// Stores the capture's extremes behind the points of each curve, the minimum at entry 512 and the
// maximum at 513, where significantValues reads them. They are those of the whole capture, not of
// the page shown.
void NxContextInrush::addSignificantMeasures()
{
    NxCamp::NxCampaignInrush* campaign = currentCampaign();
    const short id = captureId();
    NxCamp::NxInrushExtremaTable* table = campaign != nullptr && id >= 0 ? campaign->extremaDesc(id) : nullptr;
    if (table == nullptr)
        return;
    auto put = [this](int buffer, NxTools::NxRawSamples::NxInrushExtremaDesc const& record) {
        m_measures[buffer][PAGE_POINTS] = record.minimum;
        m_measures[buffer][PAGE_POINTS + 1] = record.maximum;
    };
    if (m_graphicMode == RMS_MODE) {
        for (int k = 0; k < NxCamp::NxInrushExtremaTable::RMS_RECORDS; ++k)
            put(k, table->rms[k]);
        put(9, table->frequency.extrema);
        return;
    }
    // Records AN, VN, A1, V1, A2, V2, A3, V3; buffers k = 0 for N, 1 to 3 for the phases.
    for (int k = 0; k < 4; ++k) {
        for (int group = 0; group < 3; ++group) {
            // The same record goes to three buffers, one per group: currents use 0 to 11 and
            // voltages 12 to 23. For k = 2, A2 goes to buffers 2, 6 and 10, and V2 to 14, 18 and
            // 22.
            put(4 * group + k, table->wave[2 * k]);
            put(12 + 4 * group + k, table->wave[2 * k + 1]);
        }
    }
}

// Moves the cursor right by n while it is short of its limit; at the limit it loads the next page,
// centred on the cursor's sample. The selection signal at the end is sent in either case, even
// without a curve.
void NxContextInrush::nextPage(int n)
{
    NxCamp::NxCampaignInrush* campaign = currentCampaign();
    const short id = captureId();
    if (campaign != nullptr && id >= 0 && m_measureCount != -1) {
        const int L = campaign->valuesPerPayload(m_graphicMode);
        int d = campaign->capturePayloadStop(id, m_graphicMode);
        int e = campaign->captureLastPostrigSampleInPayload(id, m_graphicMode);
        const int step = m_curveParams.step;
        // Borrows one payload when the last sample's index is smaller than a step, so that points
        // of the payload before it can also count as last. With 2048 samples per payload, last
        // payload 20, index 3 and step 8, this gives payload 19 and index 2051.
        if (e < step) {
            e += L;
            d -= 1;
        }
        if (m_cursor->position() < m_cursor->rightLimit()) {
            m_cursor->right(n);
        } else {
            const int x = std::clamp(int(m_cursor->position()), 0, PAGE_POINTS - 1);
            NxCamp::NxInrushPagePoint const& p = m_pageTable[x];
            // True when less than one step is left after the cursor's sample. In the borrowed case
            // above, that means payload 19 from index 2044 on, or payload 20, which is what the
            // second half accepts.
            const bool atLast = (p.payload == d && p.index > e - step) || (p.payload == d + 1 && e >= L);
            if (!atLast && m_extractor->status(false) == 0)
                fetchData(4);
        }
        emit newCursorPosition(m_cursor->position());
    }
    emit cursorRightSelected(false);
}

// Mirror of nextPage: a new page is requested only from point 0, and not when that point is the
// capture's first sample or the extractor is busy.
void NxContextInrush::previousPage(int n)
{
    NxCamp::NxCampaignInrush* campaign = currentCampaign();
    if (campaign != nullptr && captureId() >= 0 && m_measureCount != -1) {
        if (m_cursor->position() > 0.0) {
            m_cursor->left(n);
        } else {
            const int x = std::clamp(int(m_cursor->position()), 0, PAGE_POINTS - 1);
            if (!isFirstSample(m_pageTable[x]) && m_extractor->status(false) == 0)
                fetchData(3);
        }
        emit newCursorPosition(m_cursor->position());
    }
    emit cursorLeftSelected(false);
}

// Positions count from 0 at the capture's first sample. Without a selected capture the three
// arguments are left as they were, so the caller must give them initial values.
void NxContextInrush::curvesPageParams(int& first, int& last, int& count) const
{
    NxCamp::NxCampaignInrush* campaign = currentCampaign();
    const short id = captureId();
    if (campaign == nullptr || id < 0)
        return;
    const int L = campaign->valuesPerPayload(m_graphicMode);
    const long long e = static_cast<long long>(campaign->capturePayloadStart(id, m_graphicMode)) * L +
                        campaign->captureFirstPretrigSampleInPayload(id, m_graphicMode);
    const int right = std::clamp(int(m_cursor->rightLimit()), 0, PAGE_POINTS - 1);
    first = int(inrushPagePosition(m_pageTable[0], L) - e);
    last = int(inrushPagePosition(m_pageTable[right], L) - e);
    count = m_curveParams.sampleCount;
}

// Finds the first point later than t by scanning forward, which relies on ascending stamps. For
// stamps 10, 20 and 30, t = 20 gives 2, and t = 35 gives 3, one past the last point. The result is
// -1 when no curve is loaded.
int NxContextInrush::timeToIndex(Nx::NxTimeSpec t) const
{
    if (currentCampaign() == nullptr || captureId() < 0 || m_measureCount <= 0 || m_measures.isEmpty())
        return -1;
    double const* times = m_measures[timeBuffer()];
    for (int p = 0; p < m_measureCount; ++p)
        if (inrushStampAt(times, p) > t)
            return p;
    return m_measureCount;
}

// Nanoseconds from the trigger to the cursor's point, negative before the trigger. It is 0 without
// a selected capture, and NO_DIFFERENCE while there are no points or when either stamp is invalid.
long long NxContextInrush::diffTimeFromTrigger() const
{
    NxCamp::NxCampaignInrush* campaign = currentCampaign();
    const short id = captureId();
    if (campaign == nullptr || id < 0)
        return 0;
    const Nx::NxTimeSpec trigger = campaign->captureTriggerTime(id, m_graphicMode);
    if (m_measureCount <= 0 || m_measures.isEmpty())
        return NO_DIFFERENCE;
    const int p = std::clamp(int(m_cursor->position()), 0, m_measureCount - 1);
    const Nx::NxTimeSpec t = inrushStampAt(m_measures[timeBuffer()], p);
    if (!trigger.isValid() || !t.isValid())
        return NO_DIFFERENCE;
    return t.toNanoSeconds() - trigger.toNanoSeconds();
}

// Appends the values to the caller's vector without clearing it, in an order that depends on the
// filter. RMS views give maxima; waveform views give peaks, the larger magnitude of minimum and
// maximum.
void NxContextInrush::significantValues(QVector<double>& out) const
{
    NxCamp::NxCampaignInrush* campaign = currentCampaign();
    if (campaign == nullptr || m_measures.size() < NxCamp::NxCampaignExtractorInrush::BUFFERS)
        return;
    auto maxOf = [this, &out](std::initializer_list<int> buffers) {
        for (int b : buffers)
            out.append(m_measures[b][PAGE_POINTS + 1]);
    };
    auto peakOf = [this, &out](std::initializer_list<int> buffers) {
        for (int b : buffers)
            out.append(absMax(m_measures[b] + PAGE_POINTS));
    };
    const int system = campaign->distributionSystem().value();
    // In systems 2 and 5 the last conductor of the two- or three-value filters is N instead of a
    // phase: FILTER_2A in system 2 reads buffers 1 and 0, while elsewhere it reads 1 and 2.
    const bool d2 = system == 2;
    const bool d5 = system == 5;
    const Nx::FilterMode mode = selectedFilterMode();
    if (mode == Nx::FILTER_HZ) {
        if (m_measureCount == -1)
            return;
        const short id = captureId();
        NxCamp::NxInrushExtremaTable* table = id >= 0 ? campaign->extremaDesc(id) : nullptr;
        if (table == nullptr)
            return;
        // The frequency values come straight from the table, in the order minimum, sum, maximum.
        out.append(table->frequency.extrema.minimum);
        out.append(table->frequency.sum);
        out.append(table->frequency.extrema.maximum);
        return;
    }
    if (m_graphicMode == RMS_MODE) {
        // The RMS buffers run by quantity: currents from 0, phase-to-phase voltages from 3 and
        // phase voltages from 6.
        switch (static_cast<int>(mode)) {
        case Nx::FILTER_2A:
            maxOf({0, 1});
            break;
        case Nx::FILTER_3A:
            maxOf({0, 1, 2});
            break;
        case Nx::FILTER_2V:
            maxOf({6, 7});
            break;
        case Nx::FILTER_3V:
            maxOf({6, 7, 8});
            break;
        case Nx::FILTER_U:
            maxOf({3});
            break;
        case Nx::FILTER_3U:
            maxOf({3, 4, 5});
            break;
        case Nx::FILTER_L2:
            maxOf({7, 1});
            break;
        case Nx::FILTER_L3:
            maxOf({8, 2});
            break;
        default:
            maxOf({6, 0});
            break;
        }
        return;
    }
    switch (static_cast<int>(mode)) {
    case Nx::FILTER_2A:
        peakOf({1, d2 ? 0 : 2});
        break;
    case Nx::FILTER_3A:
        peakOf({1, 2, d5 ? 0 : 3});
        break;
    case Nx::FILTER_4A:
        peakOf({1, 2, 3, 0});
        break;
    case Nx::FILTER_2V:
        peakOf({13, d2 ? 12 : 14});
        break;
    case Nx::FILTER_3V:
        peakOf({13, 14, d5 ? 12 : 15});
        break;
    case Nx::FILTER_4V:
        peakOf({13, 14, 15, 12});
        break;
    case Nx::FILTER_3U:
        // The waveform records hold only V and A values, so this filter reads the same three
        // voltage buffers as the phases.
        peakOf({13, 14, 15});
        break;
    case Nx::FILTER_L2:
        peakOf({14, 2});
        break;
    case Nx::FILTER_L3:
        peakOf({15, 3});
        break;
    case Nx::FILTER_N:
        peakOf({12, 0});
        break;
    default:
        peakOf({13, 1});
        break;
    }
}

// Moves the view to the sample where an extreme occurred. For a phase or N filter, keys 1 to 4
// mean voltage minimum, voltage maximum, current minimum and current maximum; for frequency only
// the first two apply. Other filters have no single record to go to and do nothing.
void NxContextInrush::focusOnSignificantMeasure(NxKeyboard::NxKey key)
{
    NxCamp::NxCampaignInrush* campaign = currentCampaign();
    const short id = captureId();
    if (m_extractor->status(false) != 0 || campaign == nullptr || id < 0)
        return;
    NxCamp::NxInrushExtremaTable* table = campaign->extremaDesc(id);
    if (table == nullptr)
        return;
    const bool rms = m_graphicMode == RMS_MODE;
    using Record = NxTools::NxRawSamples::NxInrushExtremaDesc;
    // Voltage and current records of a phase (1 to 3) or of N (0).
    auto voltage = [&](int k) -> Record* { return rms && k > 0 ? &table->rms[5 + k] : &table->wave[2 * k + 1]; };
    // N has no RMS record, so phase 0 uses the waveform table in both views.
    auto current = [&](int k) -> Record* { return rms && k > 0 ? &table->rms[k - 1] : &table->wave[2 * k]; };
    Record* record = nullptr;
    const int k = key - NxKeyboard::KEY_MENU_1;
    const Nx::FilterMode mode = selectedFilterMode();
    int phase = -1;
    switch (static_cast<int>(mode)) {
    case Nx::FILTER_ANY:
    case Nx::FILTER_L1:
        phase = 1;
        break;
    case Nx::FILTER_L2:
        phase = 2;
        break;
    case Nx::FILTER_L3:
        phase = 3;
        break;
    case Nx::FILTER_N:
        phase = 0;
        break;
    case Nx::FILTER_HZ:
        if (k == 0 || k == 1)
            record = &table->frequency.extrema;
        break;
    default:
        break;
    }
    if (phase >= 0 && k >= 0 && k < 4)
        record = k < 2 ? voltage(phase) : current(phase);
    if (record == nullptr)
        return;
    const bool maximum = k == 1 || k == 3;
    NxTools::NxRawSamples::NxExtremaPoint const& at = maximum ? record->maximumPoint : record->minimumPoint;
    const int x = std::clamp(int(m_cursor->position()), 0, PAGE_POINTS - 1);
    // Overwrites the entry under the cursor, which is how the target reaches setCurvesParams: it
    // reads this entry as the cursor's sample and centres the page on it.
    m_pageTable[x] = NxCamp::NxInrushPagePoint{at.id, at.index};
    m_pageTable[x + 1] = NxCamp::NxInrushPagePoint{at.crossingId, at.crossingIndex};
    fetchData(5);
}

// Rebuilds the choice of filters for a distribution system and the current view, so m_graphicMode
// must be set first. In systems 1 to 8, frequency is offered with RMS only, and N with waveforms
// only.
void NxContextInrush::updateFilterMap(NxConf::NxDistributionSystem system)
{
    using F = Nx::FilterMode;
    m_filterMap.clear();
    if (m_filterSelected == -1)
        m_filterSelected = 0;
    const bool wave = m_graphicMode == WAVEFORM_MODE;
    QVector<F> modes;
    switch (system.value()) {
    case 1:
        modes = wave ? QVector<F>{Nx::FILTER_L1} : QVector<F>{Nx::FILTER_L1, Nx::FILTER_HZ};
        break;
    case 2:
        modes = wave ? QVector<F>{Nx::FILTER_2V, Nx::FILTER_2A, Nx::FILTER_L1, Nx::FILTER_N}
                     : QVector<F>{Nx::FILTER_L1, Nx::FILTER_HZ};
        break;
    case 3:
        modes = wave ? QVector<F>{Nx::FILTER_ANY} : QVector<F>{Nx::FILTER_ANY, Nx::FILTER_HZ};
        break;
    case 4:
        modes =
            wave ? QVector<F>{Nx::FILTER_2V, Nx::FILTER_2A, Nx::FILTER_L1, Nx::FILTER_L2}
                 : QVector<F>{Nx::FILTER_U, Nx::FILTER_2V, Nx::FILTER_2A, Nx::FILTER_L1, Nx::FILTER_L2, Nx::FILTER_HZ};
        break;
    case 5:
        modes =
            wave ? QVector<F>{Nx::FILTER_3V, Nx::FILTER_3A, Nx::FILTER_L1, Nx::FILTER_L2, Nx::FILTER_N}
                 : QVector<F>{Nx::FILTER_U, Nx::FILTER_2V, Nx::FILTER_2A, Nx::FILTER_L1, Nx::FILTER_L2, Nx::FILTER_HZ};
        break;
    case 6:
        modes =
            wave ? QVector<F>{Nx::FILTER_3U, Nx::FILTER_3A} : QVector<F>{Nx::FILTER_3U, Nx::FILTER_3A, Nx::FILTER_HZ};
        break;
    case 7:
        modes = wave ? QVector<F>{Nx::FILTER_3V, Nx::FILTER_3A, Nx::FILTER_L1, Nx::FILTER_L2, Nx::FILTER_L3}
                     : QVector<F>{Nx::FILTER_3U, Nx::FILTER_3V, Nx::FILTER_3A, Nx::FILTER_L1,
                                  Nx::FILTER_L2, Nx::FILTER_L3, Nx::FILTER_HZ};
        break;
    case 8:
        modes =
            wave ? QVector<F>{Nx::FILTER_4V, Nx::FILTER_4A, Nx::FILTER_L1, Nx::FILTER_L2, Nx::FILTER_L3, Nx::FILTER_N}
                 : QVector<F>{Nx::FILTER_3U, Nx::FILTER_3V, Nx::FILTER_3A, Nx::FILTER_L1,
                              Nx::FILTER_L2, Nx::FILTER_L3, Nx::FILTER_HZ};
        break;
    default: {
        // For a system outside 1 to 8 the filters come from m_captureFilterItems, with -1 meaning
        // an unused entry. The key advances only for used ones, so the keys have no holes: entries
        // 4, -1, 7, -1 get keys 0 and 1.
        uint8_t key = 0;
        for (int16_t item : m_captureFilterItems)
            if (item != -1)
                m_filterMap.insert(key++, F(item));
        return;
    }
    }
    // The key is the position in the list, so the order of the lists above decides which filter
    // key 0, selected when the curves open, stands for.
    for (int i = 0; i < modes.size(); ++i)
        m_filterMap.insert(uint8_t(i), modes.at(i));
    emit newFilterMap(m_filterMap);
}

} // namespace NxCtx
