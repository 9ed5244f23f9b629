// The voltage-event half of the monitoring results: rapid voltage changes, interruptions,
// dips and swells from the class-A log, classed, merged across phases and counted.
#include "Common/nxmonitconstants.h"
#include "Monitor/Dashboard/nxmonitoringissuesmodel.h"
#include "Monitor/Dashboard/nxmonitoringrvcissue.h"
#include "Monitor/Params/nxmonitoringdipsswellsparams.h"
#include "Monitor/Params/nxmonitoringparams.h"
#include "Monitor/Params/nxmonitoringsupplyinterruptionsparams.h"
#include "Monitor/Results/nxmonitoringresults.h"
#include "Monitor/Session/nxsessiontrendelement.h"
#include "Monitor/Tools/nxmonittools.h"
#include "Monitor/Tools/pubnxlogger.h"

#include <algorithm>
#include <iterator>
#include <tuple>

namespace NxMonit {

namespace {

const QString tc_c_eventsClassName = QStringLiteral("NxMonitoringResults");

template <typename T>
void eventsLog(const char* format, T const& value)
{
    NxLogger::instance()->info(tc_c_eventsClassName, format, value);
}

// Computed from the record's start and end rather than stored, so it stays right after a merge has
// moved either of them.
double eventsInterruptSeconds(structMonitoringVInterruptEvent const& e)
{
    return e.start.GetDurationTo(e.end);
}

// The whole event's block, then the first (or last) channel block carrying it.
int eventsChannel(NxClassAEvent const& event, bool highest)
{
    // Stays -1 when none of blocks 0 to 3 carries the event, so callers have to handle that case.
    // With blocks 0 and 2 set, the result is 2 for the highest and 0 otherwise.
    int found = -1;
    for (int c = 0; c < 4; ++c) {
        if (event.chanData[c].HasEventForChan()) {
            found = c;
            if (!highest)
                break;
        }
    }
    return found;
}

// Walks a set merging each record with the later ones it touches: overlaps(c, end, g) says
// whether g joins the running merge, absorb(merged, g) merges it and gives the new end.
template <typename Set, typename Overlaps, typename Absorb, typename EndOf>
void eventsCombine(Set& set, EndOf endOf, Overlaps overlaps, Absorb absorb)
{
    // The set has to be ordered by start. The inner scan stops at the first record that does not
    // overlap and relies on the later ones starting no earlier.
    auto c = set.begin();
    while (c != set.end()) {
        // The place where the outer loop goes on. Erasing from a multiset invalidates just the
        // iterators to the erased element, so this one stays usable unless its own element is
        // absorbed.
        auto next = std::next(c);
        // Elements of a set are const, so the merge is built in a copy that replaces the original
        // afterwards.
        typename Set::value_type merged = *c;
        bool any = false;
        auto runningEnd = endOf(*c);
        for (auto g = std::next(c); g != set.end();) {
            if (!overlaps(*c, runningEnd, *g, any))
                break;
            // A record of the other voltage kind is stepped over and stays in the set. The outer
            // loop reaches it later and starts a separate merge from it.
            if (g->phaseToNeutral != c->phaseToNeutral) {
                ++g;
                continue;
            }
            runningEnd = absorb(merged, *g, runningEnd);
            any = true;
            // Has to move on before the element is erased, or the outer loop would continue from a
            // dangling iterator.
            if (g == next)
                ++next;
            g = set.erase(g);
        }
        // The merge can change the values the set sorts by, so the record is taken out and
        // inserted anew. A record that absorbed nothing keeps its place.
        if (any) {
            set.erase(c);
            set.insert(merged);
        }
        c = next;
    }
}

} // namespace

bool RVC_Before::operator()(NxMonitoringRVCEvent const& a, NxMonitoringRVCEvent const& b) const
{
    // std::tie compares field by field, so the duration matters just when the starts are equal.
    // The other comparators built on it work the same way with a different leading key.
    return std::tie(a.start, a.duration) < std::tie(b.start, b.duration);
}

bool RVC_Shortest::operator()(NxMonitoringRVCEvent const& a, NxMonitoringRVCEvent const& b) const
{
    return std::tie(a.duration, a.start) < std::tie(b.duration, b.start);
}

bool RVC_Col4::operator()(NxMonitoringRVCEvent const& a, NxMonitoringRVCEvent const& b) const
{
    return std::tie(a.maxChange, a.start, a.duration) < std::tie(b.maxChange, b.start, b.duration);
}

bool RVC_Col5::operator()(NxMonitoringRVCEvent const& a, NxMonitoringRVCEvent const& b) const
{
    return std::tie(a.steadyStateChange, a.start, a.duration) < std::tie(b.steadyStateChange, b.start, b.duration);
}

bool VInterrupt_Before::operator()(structMonitoringVInterruptEvent const& a,
                                   structMonitoringVInterruptEvent const& b) const
{
    return std::tie(a.start, a.end) < std::tie(b.start, b.end);
}

bool VInterrupt_Shortest::operator()(structMonitoringVInterruptEvent const& a,
                                     structMonitoringVInterruptEvent const& b) const
{
    // Records of equal length fall back to their start. Two that also start together are
    // equivalent, and the multiset keeps both.
    const double da = eventsInterruptSeconds(a), db = eventsInterruptSeconds(b);
    return da < db || (da == db && a.start < b.start);
}

bool VInterrupt_EndsBefore::operator()(structMonitoringVInterruptEvent const& a,
                                       structMonitoringVInterruptEvent const& b) const
{
    return std::tie(a.end, a.start) < std::tie(b.end, b.start);
}

bool VInterrupt_LongOrShort::operator()(structMonitoringVInterruptEvent const& a,
                                        structMonitoringVInterruptEvent const& b) const
{
    return std::tie(a.isLong, a.start, a.end) < std::tie(b.isLong, b.start, b.end);
}

bool VInterrupt_Chan::operator()(structMonitoringVInterruptEvent const& a,
                                 structMonitoringVInterruptEvent const& b) const
{
    return std::tie(a.channel, a.start, a.end) < std::tie(b.channel, b.start, b.end);
}

bool NxDipsSwellsBefore::operator()(NxMonitoringDipsSwells const& a, NxMonitoringDipsSwells const& b) const
{
    return a.start < b.start;
}

void NxMonitoringResults::ResetNumDipsSwells()
{
    // Treats the array as one run of 2 * 2 * 4 * 7 * 7 = 784 ints. The length comes from sizeof,
    // so it follows a change of the dimensions.
    std::fill(&m_counts[0][0][0][0][0], &m_counts[0][0][0][0][0] + sizeof(m_counts) / sizeof(int), 0);
}

void NxMonitoringResults::ClearOtherResultTypes()
{
    for (unsigned g = 0; g < tc_c_interruptGroups; ++g) {
        m_interruptBefore[g].clear();
        m_interruptShortest[g].clear();
        m_interruptEndsBefore[g].clear();
        m_interruptLongOrShort[g].clear();
        m_interruptChan[g].clear();
    }
    m_dips.clear();
    m_swells.clear();
    ResetNumDipsSwells();
}

// The output array needs room for tc_c_classes entries; the limit below keeps a longer configured
// list from running past it. Without parameters the result is 0 and the array is not written.
unsigned NxMonitoringResults::thresholds(bool isDip, unsigned* out) const
{
    NxMonitoringDipsSwellsParams const* p = m_params ? (isDip ? m_params->GetDips() : m_params->GetSwells()) : nullptr;
    if (p == nullptr)
        return 0;
    const unsigned n = std::min(p->GetNumThresholds(), tc_c_classes);
    for (unsigned i = 0; i < n; ++i)
        out[i] = p->GetThresholdPerMil(i);
    return n;
}

// Rebuilds the event statistics from scratch, so calling it again does not count events twice. The
// order of the steps matters: records are collected, merged, copied into groups and sort orders,
// and counted, so that the tables show merged events.
void NxMonitoringResults::SetOtherResultTypes()
{
    ClearOtherResultTypes();
    if (m_params == nullptr) {
        eventsLog("invalid monitoring params", 0);
        return;
    }
    // Evaluating each phase separately switches merging off for interruptions, dips and swells
    // alike.
    m_combineInterruptions = m_combineDips = m_combineSwells = !m_params->GetEachPhaseSeparate();
    m_nominalV = m_params->GetNominalV_V();
    m_nominalU = m_params->GetNominalU_V();
    // Done before the check below, so missing interruption, dip or swell parameters leave no
    // changes from an earlier run.
    for (unsigned g = 0; g < tc_c_rvcGroups; ++g) {
        m_rvcBefore[g].clear();
        m_rvcShortest[g].clear();
        m_rvcCol4[g].clear();
        m_rvcCol5[g].clear();
    }
    NxMonitoringSupplyInterruptionsParams const* interruptions = m_params->GetSupplyInterruptions();
    if (interruptions == nullptr || m_params->GetDips() == nullptr || m_params->GetSwells() == nullptr) {
        eventsLog("invalid interruptions params", 0);
        return;
    }
    const unsigned longMinutes = interruptions->GetMinDurationOfLongInterruptionMinutes();
    const long longSeconds = long(longMinutes) * 60;
    // The limits are configured in units of 10 ms and compared in seconds, so a value of 2 becomes
    // 0.02 s.
    const double dipMin = m_params->GetDips()->GetMinDuration_10ms() / 100.0;
    const double dipMax = m_params->GetDips()->GetMaxDuration_10ms() / 100.0;
    const double swellMin = m_params->GetSwells()->GetMinDuration_10ms() / 100.0;
    const double swellMax = m_params->GetSwells()->GetMaxDuration_10ms() / 100.0;
    unsigned dipThresholds[tc_c_classes] = {};
    unsigned swellThresholds[tc_c_classes] = {};
    const unsigned numDips = thresholds(true, dipThresholds);
    const unsigned numSwells = thresholds(false, swellThresholds);

    if (m_trend != nullptr) {
        const unsigned n = m_trend->GetNumEventsAll(ChanEnd);
        for (unsigned i = 0; i < n; ++i) {
            const NxClassAEvent event = m_trend->GetEventAll(i, ChanEnd);
            // Types 4 and 8 are taken whatever their duration. Types 1 and 2 have to lie within
            // the dip or swell range, both ends included, and other types are ignored.
            const int type = int(event.eType);
            if (type == 4) {
                AddInterruptFromEvent(event, longSeconds);
            } else if (type == 8) {
                AddRVCFromEvent(event);
            } else if (type == 1) {
                const double d = event.GetDuration(ChanEnd);
                if (d >= dipMin && d <= dipMax)
                    AddDipSwell(event, true, dipThresholds, numDips);
            } else if (type == 2) {
                const double d = event.GetDuration(ChanEnd);
                if (d >= swellMin && d <= swellMax)
                    AddDipSwell(event, false, swellThresholds, numSwells);
            }
        }
    }
    SetSortFieldsRVC();
    // Merging has to come before SetSortFieldsVInterrupt(), which copies group 0 into the other
    // groups; otherwise those would show unmerged records.
    if (m_combineInterruptions)
        CombineVInterupts(longMinutes);
    SetSortFieldsVInterrupt();
    if (m_combineDips)
        CombineDipsSwells(true);
    if (m_combineSwells)
        CombineDipsSwells(false);
    // Counting comes last, so overlapping dips of the same voltage kind that were merged are
    // counted as one.
    SetSummaryResultsOfDipsSwells(true);
    SetSummaryResultsOfDipsSwells(false);
}

void NxMonitoringResults::AddRVCFromEvent(NxClassAEvent const& event)
{
    double nominal = double(event.bPhaseToNeutral ? m_nominalV : m_nominalU);
    // Replaces a nominal of 0 so that the two divisions below stay finite.
    if (nominal == 0.0)
        nominal = 240.0;
    NxClassAEventChanData const& whole = event.chanData[ChanEnd];
    NxMonitoringRVCEvent r;
    r.phaseToNeutral = event.bPhaseToNeutral;
    r.start = event.GetStartTime();
    r.end = event.GetEndTime();
    r.duration = double(whole.nRvcDurationMS) / 1000.0;
    // Stored in per mil of the nominal: a dDUmax of 11.5 on a nominal of 230 gives 50. The value
    // is limited to 0 before the cast, which would turn a negative number into a very large
    // unsigned one.
    r.maxChange = quint32(std::max(0, GetRoundedIntFromFloat(whole.dDUmax / nominal * 1000.0)));
    // The steady-state step in per mil of the nominal like the largest one, so that the
    // table's "∆Uss (%)" column holds a percentage.
    r.steadyStateChange = quint32(std::max(0, GetRoundedIntFromFloat(whole.dDUss / nominal * 1000.0)));
    m_rvcBefore[0].insert(r);
    // The second copy goes to the group of its voltage kind, so group 0 and groups 1 and 2
    // together hold each change twice.
    m_rvcBefore[r.phaseToNeutral ? 1 : 2].insert(r);
}

// Expects the three target arrays to be empty, as SetOtherResultTypes() leaves them. A second run
// without clearing would add the records again.
void NxMonitoringResults::SetSortFieldsRVC()
{
    for (unsigned g = 0; g < tc_c_rvcGroups; ++g) {
        for (NxMonitoringRVCEvent const& r : m_rvcBefore[g]) {
            m_rvcShortest[g].insert(r);
            m_rvcCol4[g].insert(r);
            m_rvcCol5[g].insert(r);
        }
    }
}

void NxMonitoringResults::AddInterruptFromEvent(NxClassAEvent const& event, long longMinimumSeconds)
{
    structMonitoringVInterruptEvent r;
    r.phaseToNeutral = event.bPhaseToNeutral;
    r.start = event.GetStartTime();
    r.end = event.GetEndTime();
    // A duration equal to the minimum already counts as long: with 3 minutes configured, 180 s is
    // long and 179 s is not.
    r.isLong = event.GetDuration(ChanEnd) >= double(longMinimumSeconds);
    const int channel = eventsChannel(event, true);
    // The field is unsigned and cannot hold -1, so an event without a channel block is filed under
    // channel 0.
    r.channel = channel < 0 ? 0u : unsigned(channel);
    // Stored in group 0 alone, because the other groups are derived after overlapping records have
    // been merged.
    m_interruptBefore[0].insert(r);
}

void NxMonitoringResults::CombineVInterupts(unsigned longMinimumMinutes)
{
    const double longSeconds = double(longMinimumMinutes) * 60.0;
    // During SetOtherResultTypes() just group 0 holds records at this point; the other groups are
    // still empty and pass through unchanged.
    for (auto& set : m_interruptBefore) {
        // Overlap is tested against the first record's own end, so a chain is not followed. With 0
        // to 10 s, 8 to 20 s and 15 to 30 s, the first two merge into 0 to 20 s and the third
        // stays separate.
        eventsCombine(
            set, [](structMonitoringVInterruptEvent const& c) { return c.end; },
            // The scan stops at the first record starting after C's own end.
            [](structMonitoringVInterruptEvent const& c, NxTimeAndOffset const&, structMonitoringVInterruptEvent const& g,
               bool) { return !(g.start > c.end); },
            [longSeconds](structMonitoringVInterruptEvent& m, structMonitoringVInterruptEvent const& g,
                          NxTimeAndOffset const& runningEnd) {
                if (g.start < m.start)
                    m.start = g.start;
                if (g.end > m.end)
                    m.end = g.end;
                // The merged length can reach the limit although neither part does. With a limit
                // of 180 s, records from 0 to 100 s and from 90 to 190 s together last 190 s and
                // become long.
                if (!m.isLong && eventsInterruptSeconds(m) >= longSeconds)
                    m.isLong = true;
                // Handed back unchanged because the overlap test for interruptions does not use
                // the running end.
                return runningEnd;
            });
    }
}

// Has to run after merging and on empty target sets, since it inserts without clearing.
void NxMonitoringResults::SetSortFieldsVInterrupt()
{
    const auto all = m_interruptBefore[0];
    for (structMonitoringVInterruptEvent const& r : all) {
        m_interruptBefore[GetVInterruptType(r.phaseToNeutral, r.channel)].insert(r);
        m_interruptBefore[r.phaseToNeutral ? 1 : 5].insert(r);
    }
    for (unsigned g = 0; g < tc_c_interruptGroups; ++g) {
        // The sort orders are filled once the groups are complete, so a position in one of them
        // refers to the same group content as in the others.
        for (structMonitoringVInterruptEvent const& r : m_interruptBefore[g]) {
            m_interruptShortest[g].insert(r);
            m_interruptEndsBefore[g].insert(r);
            m_interruptLongOrShort[g].insert(r);
            m_interruptChan[g].insert(r);
        }
    }
}

unsigned NxMonitoringResults::GetVInterruptType(bool phaseToNeutral, unsigned channel)
{
    // Channel 3 stands for all channels. An invalid channel is logged and gets the same group as
    // channel 3, so the result is between 1 and 8 and group 0 is not reached from here. Phase to
    // phase on channel 2 gives 8, phase to neutral on channel 0 gives 2.
    if (channel > 3) {
        eventsLog("invalid nPhaseNum3ForAll", channel);
        return phaseToNeutral ? 1 : 5;
    }
    static constexpr unsigned tc_c_groups[2][4] = {{2, 3, 4, 1}, {6, 7, 8, 5}};
    return tc_c_groups[phaseToNeutral ? 0 : 1][channel];
}

structMonitoringVInterruptEvent const* NxMonitoringResults::GetVInterrupt(int sortField, bool fromEnd,
                                                                         bool phaseToNeutral, unsigned channel,
                                                                         int index) const
{
    const unsigned g = GetVInterruptType(phaseToNeutral, channel);
    // A generic lambda, because the five sets differ in their comparator type. The index counts
    // from the chosen end, so fromEnd with index 0 gives the last record of the order. The
    // returned pointer refers to an element inside the set and is valid until that set is cleared.
    auto pick = [fromEnd, index](auto const& set) -> structMonitoringVInterruptEvent const* {
        if (index < 0 || std::size_t(index) >= set.size())
            return nullptr;
        if (fromEnd) {
            auto it = set.rbegin();
            std::advance(it, index);
            return &*it;
        }
        auto it = set.begin();
        std::advance(it, index);
        return &*it;
    };
    switch (sortField) {
    case 0:
    case 1: return pick(m_interruptBefore[g]);
    case 2: return pick(m_interruptShortest[g]);
    case 3: return pick(m_interruptEndsBefore[g]);
    case 4: return pick(m_interruptLongOrShort[g]);
    case 5: return pick(m_interruptChan[g]);
    // An unknown sort field is logged and treated like 0 and 1, which both mean order of start.
    default: eventsLog("invalid nMonitoringSortField {}", sortField); return pick(m_interruptBefore[g]);
    }
}

void NxMonitoringResults::AddDipSwell(NxClassAEvent const& event, bool isDip, unsigned const* thresholdsPerMil,
                                      unsigned count)
{
    if (count == 0 || thresholdsPerMil == nullptr)
        return;
    int channel = eventsChannel(event, false);
    // Without a channel block the event is kept if its whole-event block is set. Channel 4 then
    // keeps it out of the per-channel counts, and SetSummaryResultsOfDipsSwells() adds it just to
    // the row for all channels.
    if (channel < 0) {
        if (!event.chanData[ChanEnd].HasEventForChan())
            return;
        channel = 4;
    }
    const double nominal = GetNominalV_AdjustedForType(event.bPhaseToNeutral);
    // The extreme is computed by dividing by the nominal, so an event without a usable nominal is
    // dropped rather than classed.
    if (!(nominal > 0.0)) {
        eventsLog("invalid nominal voltage {}", nominal);
        return;
    }
    NxMonitoringDipsSwells r;
    r.phaseToNeutral = event.bPhaseToNeutral;
    r.start = event.GetStartTime();
    r.end = event.GetEndTime();
    r.durationMs = event.GetDurationMS(ChanEnd);
    // The extreme is held in per mil of the nominal, the unit of the thresholds: a dResVal of 92
    // on a nominal of 230 gives 400.
    r.extreme = quint32(std::max(0, GetRoundedIntFromFloat(event.chanData[ChanEnd].dResVal / nominal * 1000.0)));
    r.channel = quint32(channel);
    if (isDip) {
        // Expects ascending thresholds and takes the first one above the extreme. With 100, 400
        // and 900, an extreme of 350 gives class 1 and exactly 400 gives class 2. From 900 upwards
        // no class fits and the event is dropped.
        unsigned row = 0;
        while (row < count && r.extreme >= thresholdsPerMil[row])
            ++row;
        if (row == count) {
            eventsLog("invalid threshold number", r.extreme);
            return;
        }
        r.thresholdClass = row;
        m_dips.insert(r);
    } else {
        if (r.extreme < thresholdsPerMil[0]) {
            eventsLog("nThreshPerMil[0] is greater than event.nExtremeMils {}", thresholdsPerMil[0]);
            return;
        }
        // Takes the last threshold that was reached: with 1100 and 1200, an extreme of 1150 gives
        // class 0 and 1200 gives class 1. The check above ensures that at least the first one was
        // reached.
        unsigned row = 0;
        for (unsigned i = 0; i < count; ++i)
            if (thresholdsPerMil[i] <= r.extreme)
                row = i;
        r.thresholdClass = row;
        m_swells.insert(r);
    }
}

void NxMonitoringResults::CombineDipsSwells(bool isDip)
{
    // The end is derived from the record's duration instead of being read from its end field, so
    // the overlap test follows the duration.
    auto endOf = [](NxMonitoringDipsSwells const& c) {
        NxTimeAndOffset end;
        c.GetEndFromDuration(end);
        return end;
    };
    eventsCombine(
        isDip ? m_dips : m_swells, endOf,
        // Every later record to the end of the set that starts before the running end joins.
        [](NxMonitoringDipsSwells const&, NxTimeAndOffset const& runningEnd, NxMonitoringDipsSwells const& g, bool) {
            return !(g.start > runningEnd);
        },
        [isDip, endOf](NxMonitoringDipsSwells& m, NxMonitoringDipsSwells const& g, NxTimeAndOffset const&) {
            m.Combine(g, isDip);
            // The new end is what the next record is tested against, so overlaps can chain, unlike
            // for interruptions. With 0 to 10 s, 8 to 20 s and 15 to 30 s, the third joins once
            // the merged record reaches 20 s.
            return endOf(m);
        });
}

void NxMonitoringResults::SetSummaryResultsOfDipsSwells(bool isDip)
{
    NxMonitoringDipsSwellsParams const* p = m_params ? (isDip ? m_params->GetDips() : m_params->GetSwells()) : nullptr;
    if (p == nullptr)
        return;
    const unsigned limits = std::min(p->GetNumDurations(), tc_c_classes);
    for (NxMonitoringDipsSwells const& r : isDip ? m_dips : m_swells) {
        // Picks the first limit that is not exceeded. With limits of 200 and 500 ms, 200 falls in
        // column 0 and 201 in column 1, while 501 fits none and is logged instead of counted.
        unsigned column = 0;
        while (column < limits && r.durationMs > p->GetDurationMS(column))
            ++column;
        if (column == limits) {
            eventsLog("invalid duration {}", limits);
            continue;
        }
        if (r.thresholdClass >= tc_c_classes)
            continue;
        // Index 0 means dips in the first dimension and phase to neutral in the second.
        // GetNumEventsDipsSwells() reads with the same mapping, so the two have to change
        // together.
        int(&table)[4][tc_c_classes][tc_c_classes] = m_counts[isDip ? 0 : 1][r.phaseToNeutral ? 0 : 1];
        if (r.channel <= 3)
            ++table[r.channel][r.thresholdClass][column];
        ++table[3][r.thresholdClass][column];
    }
}

int NxMonitoringResults::GetNumEventsDipsSwells(bool isDip, unsigned thresholdRow, unsigned durationColumn,
                                                bool phaseToNeutral, unsigned channel) const
{
    // Indexes come from outside, so they are checked against the table's dimensions; an invalid
    // one is logged and reads as no events.
    if (thresholdRow >= tc_c_classes || durationColumn >= tc_c_classes || channel > 3) {
        eventsLog("invalid dips swells index {}", thresholdRow);
        return 0;
    }
    return m_counts[isDip ? 0 : 1][phaseToNeutral ? 0 : 1][channel][thresholdRow][durationColumn];
}

QString NxMonitoringResults::GetResultsStringDipsSwells(bool isDip, unsigned row, unsigned durationColumn,
                                                        bool phaseToNeutral, unsigned channel) const
{
    unsigned threshold = row;
    if (isDip) {
        unsigned t[tc_c_classes];
        const unsigned n = thresholds(true, t);
        // Display row 0 is the highest threshold; a row past them has no class.
        if (row >= n) {
            eventsLog("invalid dips swells index {}", row);
            return QStringLiteral("0");
        }
        // Dip classes count up from the lowest threshold while the table starts with the highest:
        // with three thresholds, row 0 reads class 2 and row 2 reads class 0. Swell rows are used
        // as they are.
        threshold = n - 1 - row;
    }
    return QString::number(GetNumEventsDipsSwells(isDip, threshold, durationColumn, phaseToNeutral, channel));
}

QString NxMonitoringResults::GetDurationStringDipsSwells(bool isDip, unsigned durationColumn) const
{
    NxMonitoringDipsSwellsParams const* p = m_params ? (isDip ? m_params->GetDips() : m_params->GetSwells()) : nullptr;
    if (p == nullptr)
        return QString();
    // The lower bound of a column is the limit of the column before it. The first column takes the
    // minimum duration instead, converted from units of 10 ms, so 2 becomes 20 ms.
    const unsigned previous =
        durationColumn == 0 ? p->GetMinDuration_10ms() * 10 : p->GetDurationMS(durationColumn - 1);
    return QStringLiteral("%1 < t ≤ %2").arg(previous).arg(p->GetDurationMS(durationColumn));
}

QString NxMonitoringResults::GetLimitsPercentStringDipsSwells(bool isDip, unsigned row) const
{
    unsigned t[tc_c_classes];
    const unsigned count = thresholds(isDip, t);
    // Checked before any threshold is read, because entries of t from count on are not
    // initialised.
    if (row >= count) {
        eventsLog("{}", QStringLiteral("nThreshNum %1 > numThresholds %2").arg(row).arg(count));
        return QString();
    }
    const double v = GetNominalVoltage();
    // Integer division, so the text shows whole percents: 905 per mil appears as 90.
    auto percent = [](unsigned perMil) { return QString::number(perMil / 10); };
    auto volts = [v](unsigned perMil) { return QString::number(GetRoundedIntFromFloat(v * perMil / 1000.0)); };
    const QString pattern = QStringLiteral("%1 % > u ≥ %2 % = %3 V > u ≥ %4 V");
    QString text;
    if (isDip) {
        // Rows run from the highest threshold down, matching GetResultsStringDipsSwells(). With
        // 100, 400 and 900 per mil and a nominal of 230 V, row 0 reads "90 % > u ≥ 40 % = 207 V >
        // u ≥ 92 V".
        const unsigned T = t[count - 1 - row];
        // The last row has no lower neighbour. Handling it apart also keeps the index count - 2 -
        // row from wrapping below 0.
        if (row + 1 == count)
            text = QStringLiteral("%1 % > u = %2 V > u").arg(percent(T), volts(T));
        else {
            const unsigned L = t[count - 2 - row];
            text = pattern.arg(percent(T), percent(L), volts(T), volts(L));
        }
    } else {
        // Rows run from the lowest threshold up. With 1100 and 1200 per mil and a nominal of 230
        // V, row 0 reads "120 % > u ≥ 110 % = 276 V > u ≥ 253 V", and row 1, which has no upper
        // bound, reads "u ≥ 120 % = u ≥ 276 V".
        const unsigned T = t[row];
        if (row + 1 == count)
            text = QStringLiteral("u ≥ %1 % = u ≥ %2 V").arg(percent(T), volts(T));
        else {
            const unsigned H = t[row + 1];
            text = pattern.arg(percent(H), percent(T), volts(H), volts(T));
        }
    }
    return text + QLatin1Char(' ');
}

int NxMonitoringResults::fillModelWithRVC(NxMonitoringIssuesModel* model) const
{
    if (model == nullptr)
        return 0;
    const QVariant empty;
    // Nine positions, as in fillModelWithSlowVariations(), with empty entries where there is no
    // header code.
    model->createHeaders({0, 1, 2, empty, empty, empty, empty, 9, 10});
    return appendRVCIssueToModel(model);
}

int NxMonitoringResults::appendRVCIssueToModel(NxMonitoringIssuesModel* model) const
{
    if (model == nullptr)
        return 0;
    // Group 0 holds the changes of both voltage kinds, so they are appended together in order of
    // start. Dividing per mil by 10 gives percent: 50 becomes 5.0.
    for (NxMonitoringRVCEvent const& r : m_rvcBefore[0])
        model->appendIssue(new NxMonitoringRvcIssue(r.start, r.duration, ChanPhase1, r.maxChange / 10.0,
                                                    r.steadyStateChange / 10.0, QString()));
    // This is the total of the model, including rows it held before this call, not the number
    // appended here.
    return model->rowCount();
}

} // namespace NxMonit
