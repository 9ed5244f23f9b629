#include "Acquisition/Flagging/nxprocessorflagframe.h"

#include "Acquisition/Flagging/nxdisturbancesig.h"
#include "Acquisition/Flagging/nxprocessordisturbance.h"
#include "Acquisition/Tools/nxframerawtools.h"
#include "Common/nxadvancedtimestamp.h"
#include "Common/nxlocator.h"
#include "Common/nxlog.h"
#include "Configuration/Sections/nxconfprogtrend.h"
#include "Configuration/Trend/nxaggregationperiodtrend.h"
#include "Configuration/nxconfiguration.h"
#include "SystemLog/nxsystemloglib.h"

#include <algorithm>
#include <string>

namespace NxAcquisition {

namespace {

const auto flagFrameLogger = NX_LOGGER("NxProcessorFlagFrame");

constexpr long long tc_c_flagMinuteNs = 60LL * 1000000000LL;
constexpr long long tc_c_flagFoldDelayNs = 40LL * 1000000000LL;
constexpr long long tc_c_flagWindowNs = 275000000LL;
constexpr uint32_t tc_c_flagSlowAtStart = (1u << NxFrameRaw::FRAME_10MIN) | (1u << NxFrameRaw::FRAME_2H);

bool flagFrameAccepted(unsigned type)
{
    return (type >= NxFrameRaw::FRAME_1A && type <= NxFrameRaw::FRAME_12) ||
           (type >= NxFrameRaw::FRAME_1B && type <= NxFrameRaw::FRAME_150180C);
}

bool flagFrameIsTrend(unsigned type)
{
    return type >= NxFrameRaw::FRAME_5 && type <= NxFrameRaw::FRAME_12;
}

// The time text of the logs: whole seconds, UTC, no tolerance.
std::string flagFrameTimeText(Nx::NxTimeSpec const& time)
{
    Nx::NxAdvancedTimeSpec text(time, 0);
    text.setSeparatorSubSeconds(QString());
    return text.toString(QString(), false).toStdString();
}

void flagFrameLog(bool error, std::string const& line)
{
    if (error) {
        NX_ERROR(flagFrameLogger, "{}", line);
        NxSystemLog::NxSystemLogLib(NxSystemLog::SYSTEM_LOG_ERROR, line);
    } else {
        NX_WARN(flagFrameLogger, "{}", line);
        NxSystemLog::NxSystemLogLib(NxSystemLog::SYSTEM_LOG_WARN, line);
    }
}

// Slot of an event in the 11 flag words: V, A or U word of its channel.
int flagFrameSlot(NxDisturbanceSig const& sig)
{
    const int kind = sig.measureType == MEASURE_PHASE_TO_NEUTRAL ? 0 : sig.measureType == MEASURE_CURRENT ? 1 : 2;
    return 3 * int(sig.channel) + kind;
}

unsigned int flagFrameBits(NxDisturbanceSig const& sig)
{
    return static_cast<unsigned int>(sig.type);
}

bool flagFrameSlotValid(int slot)
{
    return slot >= 0 && slot < 11;
}

Nx::NxTimeSpec flagFrameFloorMinute(Nx::NxTimeSpec const& time)
{
    const long long ns = time.toNanoSeconds();
    return Nx::NxTimeSpec(ns - ns % tc_c_flagMinuteNs);
}

void flagFrameMerge(std::array<unsigned int, 11> const& src, std::array<unsigned int, 11>& dst)
{
    NxTools::NxFrameRawTools::mergedFlag(src, dst);
}

// Nominal duration of a frame type: the continuity limit is four of them.
Nx::NxTimeSpec flagFrameNominal(unsigned type, NxConf::AggregationPeriod period)
{
    switch (type) {
    case NxFrameRaw::FRAME_1A:
    case NxFrameRaw::FRAME_2:
    case NxFrameRaw::FRAME_1B:
        return Nx::NxTimeSpec(0, 200000000);
    case NxFrameRaw::FRAME_3:
    case NxFrameRaw::FRAME_4:
    case NxFrameRaw::FRAME_150180C:
        return Nx::NxTimeSpec(180, 0);
    case NxFrameRaw::FRAME_10MIN:
        return Nx::NxTimeSpec(600, 0);
    case NxFrameRaw::FRAME_2H:
        return Nx::NxTimeSpec(7200, 0);
    default:
        if (flagFrameIsTrend(type)) {
            const NxConf::AggregationPeriod carried =
                NxConf::NxAggregationPeriodTrend::toPeriodFromFrame(period, NxFrameRaw::NxFrameType(type));
            return Nx::NxTimeSpec(double(NxConf::NxAggregationPeriodTrend::toSeconds(carried)));
        }
        return Nx::NxTimeSpec(10, 0);
    }
}

} // namespace

void resetNxTimeFrame(NxTimeFrame& frame)
{
    frame.startTime = Nx::DEFAULT_TIME;
    frame.endTime = Nx::DEFAULT_TIME;
    frame.number = 0;
}

bool operator==(NxTimeFrame const& a, NxTimeFrame const& b)
{
    return a.startTime == b.startTime && a.endTime == b.endTime && a.number == b.number;
}

bool operator!=(NxTimeFrame const& a, NxTimeFrame const& b)
{
    return !(a == b);
}

NxProcessorFlagFrame::NxProcessorFlagFrame(NxProcessorSrcBase* source, NxProcessorDisturbance* disturbance,
                                           QObject* parent)
    : QObject(parent), NxProcessorSinkBase(source), m_slowMask(tc_c_flagSlowAtStart)
{
    setProcessorName("NxProcessorFlagFrame");
    m_distributionSystem = Nx::NxLocatorMt<NxConf::NxConfiguration>::get()->hookUp(false)->distributionSystem();
    if (disturbance) {
        connect(disturbance, &NxProcessorDisturbance::newStartDisturbanceVoice, this,
                &NxProcessorFlagFrame::StartDisturbance);
        connect(disturbance, &NxProcessorDisturbance::newEndDisturbanceVoice, this,
                &NxProcessorFlagFrame::EndDisturbance);
        connect(disturbance, &NxProcessorDisturbance::newTimeEnd, this, &NxProcessorFlagFrame::newTimeEnd);
    }
    m_lastPruneTime = Nx::DEFAULT_TIME;
    resetFlag();
}

NxProcessorFlagFrame::~NxProcessorFlagFrame()
{
    stopFlag();
}

void NxProcessorFlagFrame::passOn(NxFrame& frame)
{
    push(frame);
    emitUnuseFrame(frame);
}

bool NxProcessorFlagFrame::process(NxFrame& frame)
{
    emitUseFrame(frame);
    const NxFrameRaw::NxFrameType type = frame.frameType();
    if (!flagFrameAccepted(type) || frame.isNull()) {
        emitUnuseFrame(frame);
        logInvalidFrameType(flagFrameLogger, type);
        return false;
    }
    NxTools::NxFrameRawTools::FlagArray* flags = nullptr;
    NxTools::NxFrameRawTools::getflagArrayFrame(frame, &flags);
    flags->fill(0);

    if (m_stopped) {
        passOn(frame);
        return true;
    }
    if (flagFrameIsTrend(type)) {
        if (m_trendStopped) {
            flagFrameLog(false, fmt::format("Receive frame trend {} then the trend mode is stopped",
                                            NxFrameRaw::frameTypeName(type)));
            passOn(frame);
            return true;
        }
        m_slowMask |= uint32_t(m_slowTrendFrames) << 8;
    }
    if (!testTimeFrame(frame)) {
        flagFrameLog(true, fmt::format("Time frame ERROR reset flag type frame {}", NxFrameRaw::frameTypeName(type)));
        passOn(frame);
        emit errorFlagging();
        return true;
    }

    Nx::NxAdvancedTimeSpec startStamp, endStamp;
    unsigned short number = 0;
    NxTools::NxFrameRawTools::getTimeStampAndNumFrame(frame, startStamp, endStamp, number);
    const Nx::NxTimeSpec start = startStamp.toTimeSpec();
    const Nx::NxTimeSpec end = endStamp.toTimeSpec();

    if (type == NxFrameRaw::FRAME_10S) {
        if (m_tenSecondCount == 6) {
            m_tenSecondCount = 0;
            minuteFold(start);
        } else {
            ++m_tenSecondCount;
        }
    }

    for (auto it = m_endList.rbegin(); it != m_endList.rend(); ++it) {
        if (it->endTime < start)
            break;
        if (it->startTime <= end)
            flagFrameMerge(it->flags, *flags);
    }

    m_frameQueues[type].push_back(frame);
    m_timeFrames[type] = NxTimeFrame{start, end, number};

    if (m_slowMask & (1u << type)) {
        const Nx::NxTimeSpec oldestEnd = earliestSlow(true);
        for (auto it = m_minuteBuckets.rbegin(); it != m_minuteBuckets.rend(); ++it) {
            if (it->endTime < start)
                break;
            if (it->startTime <= end)
                flagFrameMerge(it->flags, *flags);
        }
        if (oldestEnd != m_lastPruneTime) {
            // Buckets that ended before every slow frame's end are needed by none of them.
            for (auto it = m_minuteBuckets.rbegin(); it != m_minuteBuckets.rend(); ++it) {
                if (it->endTime < oldestEnd) {
                    m_minuteBuckets.erase(m_minuteBuckets.begin(), it.base());
                    break;
                }
            }
            m_lastPruneTime = oldestEnd;
        }
    }

    if (testPushFrame(frame)) {
        std::deque<NxFrame>& queue = m_frameQueues[type];
        for (auto it = queue.begin(); it != queue.end(); ++it) {
            if (it->data() == frame.data()) {
                NxFrame held = *it;
                queue.erase(it);
                passOn(held);
                break;
            }
        }
    }
    return true;
}

// The earliest start (or end) among the last frames of the types that read the buckets.
Nx::NxTimeSpec NxProcessorFlagFrame::earliestSlow(bool ends) const
{
    bool found = false;
    Nx::NxTimeSpec earliest = Nx::DEFAULT_TIME;
    for (int t = 0; t < NxFrameRaw::FRAME_TYPE_COUNT; ++t) {
        if (!(m_slowMask & (1u << t)))
            continue;
        const Nx::NxTimeSpec time = ends ? m_timeFrames[t].endTime : m_timeFrames[t].startTime;
        if (!found || time < earliest) {
            earliest = time;
            found = true;
        }
    }
    return earliest;
}

bool NxProcessorFlagFrame::testPushFrame(NxFrame& frame)
{
    Nx::NxAdvancedTimeSpec start, end;
    unsigned short number = 0;
    if (!NxTools::NxFrameRawTools::getTimeStampAndNumFrame(frame, start, end, number))
        return false;
    if (!(end < m_timeEnd))
        return false;
    NxTools::NxFrameRawTools::FlagArray* flags = nullptr;
    NxTools::NxFrameRawTools::getflagArrayFrame(frame, &flags);
    const Nx::NxTimeSpec frameEnd = end.toTimeSpec();
    for (NxDisturbanceRun const& run : m_runList) {
        if (run.startTime > frameEnd)
            break;
        flagFrameMerge(run.flags, *flags);
    }
    NxTools::NxFrameRawTools::transfertFlagAccordDist(m_distributionSystem, frame);
    return true;
}

void NxProcessorFlagFrame::newTimeEnd(Nx::NxTimeSpec end)
{
    m_timeEnd = end;
    for (int type = NxFrameRaw::FRAME_1A; type < NxFrameRaw::FRAME_TYPE_COUNT; ++type) {
        std::deque<NxFrame>& queue = m_frameQueues[type];
        while (!queue.empty() && testPushFrame(queue.front())) {
            NxFrame held = queue.front();
            queue.pop_front();
            passOn(held);
        }
    }
}

void NxProcessorFlagFrame::StartDisturbance(std::list<NxDisturbanceSig>* plo_a_listDisturbance)
{
    if (!plo_a_listDisturbance)
        return;
    for (NxDisturbanceSig const& sig : *plo_a_listDisturbance) {
        const int slot = flagFrameSlot(sig);
        if (!flagFrameSlotValid(slot))
            continue;
        if (!m_trendStopped && m_trendStart <= sig.startTime)
            m_slowMask |= uint32_t(m_slowTrendFrames) << 8;
        // Runs stay in start order: a start earlier than the newest run goes in its place.
        auto at = m_runList.end();
        bool shared = false;
        for (auto it = m_runList.rbegin(); it != m_runList.rend(); ++it) {
            if (it->startTime == sig.startTime) {
                it->flags[slot] |= flagFrameBits(sig);
                shared = true;
                break;
            }
            if (it->startTime < sig.startTime)
                break;
            at = std::prev(it.base());
        }
        if (shared)
            continue;
        NxDisturbanceRun run;
        run.startTime = sig.startTime;
        run.flags[slot] = flagFrameBits(sig);
        m_runList.insert(at, run);
    }
}

void NxProcessorFlagFrame::EndDisturbance(std::list<NxDisturbanceSig>* plo_a_listDisturbance)
{
    if (!plo_a_listDisturbance)
        return;
    for (NxDisturbanceSig const& sig : *plo_a_listDisturbance) {
        const int slot = flagFrameSlot(sig);
        if (!flagFrameSlotValid(slot))
            continue;
        auto run = std::find_if(m_runList.begin(), m_runList.end(),
                                [&](NxDisturbanceRun const& r) { return r.startTime == sig.startTime; });
        if (run == m_runList.end()) {
            flagFrameLog(true, fmt::format("Error no find disturbance end in disturbance run the disturbance start {} "
                                           "and end {} and type",
                                           flagFrameTimeText(sig.startTime), flagFrameTimeText(sig.endTime)));
            emit errorFlagging();
            return;
        }
        NxDisturbanceEnd* entry = nullptr;
        for (auto it = m_endList.rbegin(); it != m_endList.rend(); ++it) {
            if (it->endTime < sig.endTime)
                break;
            if (it->startTime == sig.startTime && it->endTime == sig.endTime) {
                entry = &*it;
                break;
            }
        }
        if (!entry) {
            NxDisturbanceEnd added;
            added.startTime = sig.startTime;
            added.endTime = sig.endTime;
            m_endList.push_back(added);
            entry = &m_endList.back();
        }
        const unsigned int bits = flagFrameBits(sig);
        entry->flags[slot] |= bits;
        run->flags[slot] &= ~bits;
        if (NxTools::NxFrameRawTools::testFlagNull(run->flags))
            m_runList.erase(run);
        for (int type = NxFrameRaw::FRAME_1A; type < NxFrameRaw::FRAME_TYPE_COUNT; ++type)
            for (NxFrame& held : m_frameQueues[type])
                flagDisturbanceEnd(*entry, held);
    }
}

bool NxProcessorFlagFrame::flagDisturbanceEnd(NxDisturbanceEnd& end, NxFrame& frame)
{
    NxTools::NxFrameRawTools::FlagArray* flags = nullptr;
    if (!NxTools::NxFrameRawTools::getflagArrayFrame(frame, &flags)) {
        flagFrameLog(false, fmt::format("error flagDisturbanceEnd function NxTools::NxFrameRawTools::getflagArrayFrame "
                                        "don't know the frame type {}\n",
                                        NxFrameRaw::frameTypeName(frame.frameType())));
        return false;
    }
    Nx::NxAdvancedTimeSpec start, stop;
    unsigned short number = 0;
    if (!NxTools::NxFrameRawTools::getTimeStampAndNumFrame(frame, start, stop, number)) {
        flagFrameLog(false,
                     fmt::format("error flagDisturbanceEnd function "
                                 "NxTools::NxFrameRawTools::getTimeStampAndNumFrame don't know the frame type {}\n",
                                 NxFrameRaw::frameTypeName(frame.frameType())));
        return false;
    }
    if (end.endTime >= start.toTimeSpec() && end.startTime <= stop.toTimeSpec()) {
        flagFrameMerge(end.flags, *flags);
        return true;
    }
    return false;
}

// Folds the events that ended well before the 10-second frame into one bucket per minute,
// so that the long frames do not keep every event for hours.
void NxProcessorFlagFrame::minuteFold(Nx::NxTimeSpec const& frameStart)
{
    const Nx::NxTimeSpec limit = flagFrameFloorMinute(frameStart - tc_c_flagFoldDelayNs);
    if (m_endList.empty())
        return;
    std::size_t folded = 0;
    bool found = false;
    for (std::size_t i = m_endList.size(); i-- > 0;) {
        if (m_endList[i].endTime < limit) {
            folded = i + 1;
            found = true;
            break;
        }
    }
    if (!found)
        return;
    Nx::NxTimeSpec oldest = m_endList.front().startTime;
    for (NxDisturbanceEnd const& e : m_endList)
        if (e.startTime < oldest)
            oldest = e.startTime;
    if (!(limit > oldest))
        return;
    oldest = flagFrameFloorMinute(oldest);
    const long long span = limit.toNanoSeconds() - oldest.toNanoSeconds();
    if (span < tc_c_flagMinuteNs)
        return;
    const long long minutes = span / tc_c_flagMinuteNs;
    const Nx::NxTimeSpec earliestStart = earliestSlow(false);

    NxDisturbanceEnd bucket;
    bucket.startTime = oldest;
    bucket.endTime = oldest + tc_c_flagMinuteNs;
    for (long long k = 0; k < minutes; ++k) {
        if (bucket.endTime >= earliestStart) {
            for (auto it = m_endList.rbegin(); it != m_endList.rend(); ++it) {
                if (it->endTime < bucket.startTime)
                    break;
                if (it->startTime <= bucket.endTime)
                    flagFrameMerge(it->flags, bucket.flags);
            }
            placeBucket(bucket, earliestStart);
        }
        // Each minute carries only the events that overlap it.
        bucket.flags.fill(0);
        bucket.startTime = bucket.endTime;
        bucket.endTime = bucket.startTime + tc_c_flagMinuteNs;
    }
    m_endList.erase(m_endList.begin(), m_endList.begin() + long(folded));
}

void NxProcessorFlagFrame::placeBucket(NxDisturbanceEnd const& bucket, Nx::NxTimeSpec const& earliestSlowStart)
{
    if (m_minuteBuckets.empty()) {
        m_minuteBuckets.push_back(bucket);
        return;
    }
    NxDisturbanceEnd const newest = m_minuteBuckets.back();
    if (newest.startTime < bucket.startTime) {
        const long long gap = (bucket.startTime.toNanoSeconds() - newest.endTime.toNanoSeconds()) / tc_c_flagMinuteNs;
        NxDisturbanceEnd empty;
        empty.startTime = newest.endTime;
        for (long long k = 0; k < gap; ++k) {
            empty.endTime = empty.startTime + tc_c_flagMinuteNs;
            m_minuteBuckets.push_back(empty);
            empty.startTime = empty.endTime;
        }
        m_minuteBuckets.push_back(bucket);
        return;
    }
    const Nx::NxTimeSpec oldestStart = m_minuteBuckets.front().startTime;
    if (bucket.startTime < oldestStart) {
        const long long gap = (oldestStart.toNanoSeconds() - bucket.endTime.toNanoSeconds()) / tc_c_flagMinuteNs;
        NxDisturbanceEnd empty;
        empty.endTime = oldestStart;
        for (long long k = 0; k < gap; ++k) {
            empty.startTime = empty.endTime - tc_c_flagMinuteNs;
            if (empty.endTime < earliestSlowStart)
                break;
            m_minuteBuckets.push_front(empty);
            empty.endTime = empty.startTime;
        }
        m_minuteBuckets.push_front(bucket);
        return;
    }
    const long long index = (bucket.startTime.toNanoSeconds() - oldestStart.toNanoSeconds()) / tc_c_flagMinuteNs;
    if (index >= 0 && index < static_cast<long long>(m_minuteBuckets.size()))
        flagFrameMerge(bucket.flags, m_minuteBuckets[std::size_t(index)].flags);
}

void NxProcessorFlagFrame::flushQueue(int type)
{
    std::deque<NxFrame>& queue = m_frameQueues[type];
    while (!queue.empty()) {
        NxFrame held = queue.front();
        queue.pop_front();
        // A frame the detector has not passed yet still carries the ends merged into it: its
        // derived channels must follow them.
        if (!testPushFrame(held))
            NxTools::NxFrameRawTools::transfertFlagAccordDist(m_distributionSystem, held);
        passOn(held);
    }
}

void NxProcessorFlagFrame::resetFlag()
{
    for (int type = 0; type < NxFrameRaw::FRAME_TYPE_COUNT; ++type)
        flushQueue(type);
    m_runList.clear();
    m_endList.clear();
    m_minuteBuckets.clear();
    for (NxTimeFrame& t : m_timeFrames)
        resetNxTimeFrame(t);
    m_timeEnd = Nx::DEFAULT_TIME;
    m_lastPruneTime = Nx::DEFAULT_TIME;
    m_tenSecondCount = 0;
}

bool NxProcessorFlagFrame::startFlag()
{
    if (!m_stopped)
        return false;
    m_stopped = false;
    return true;
}

bool NxProcessorFlagFrame::stopFlag()
{
    if (!m_stopped) {
        m_stopped = true;
        resetFlag();
    }
    return true;
}

void NxProcessorFlagFrame::startTrend(NxConf::NxConfProgTrend& programmed)
{
    m_trendStopped = false;
    m_trendStart = programmed.getStart().toTimeSpec();
    m_aggregationPeriod = programmed.getAggregationPeriod();
    m_trendFrames = programmed.getListFrame();
    // The 200 ms, 3 s and 10 s trend frames are short: the end list serves them.
    m_slowTrendFrames = uint16_t(m_trendFrames & ~uint16_t(0x0E));
    if (m_aggregationPeriod <= NxConf::AGGREGATION_30S)
        m_slowTrendFrames = uint16_t(m_slowTrendFrames & ~uint16_t(0x01));
}

void NxProcessorFlagFrame::stopTrend()
{
    m_trendStopped = true;
    for (int type = NxFrameRaw::FRAME_5; type <= NxFrameRaw::FRAME_12; ++type) {
        flushQueue(type);
        resetNxTimeFrame(m_timeFrames[type]);
        m_slowMask &= ~(1u << type);
    }
    m_trendFrames = 0;
    m_slowTrendFrames = 0;
}

bool NxProcessorFlagFrame::testTimeFrame(NxFrame& frame)
{
    Nx::NxAdvancedTimeSpec start, end;
    unsigned short number = 0;
    NxTools::NxFrameRawTools::getTimeStampAndNumFrame(frame, start, end, number);
    const unsigned type = frame.frameType();
    NxTimeFrame const& previous = m_timeFrames[type < NxFrameRaw::FRAME_TYPE_COUNT ? type : 0];
    const Nx::NxTimeSpec& ps = previous.startTime;
    const Nx::NxTimeSpec& pe = previous.endTime;
    const unsigned short pn = previous.number;

    if (pe == Nx::DEFAULT_TIME && ps == Nx::DEFAULT_TIME)
        return true;

    FrameTimeError error = FrameTimeError::NoError;
    Nx::NxTimeSpec limit;
    if (end < start) {
        error = FrameTimeError::EndBeforeStart;
    } else {
        const Nx::NxTimeSpec nominal = flagFrameNominal(type, m_aggregationPeriod);
        limit = nominal * 4;
        if ((end - start) > limit) {
            error = FrameTimeError::DurationTooLong;
        } else {
            const bool atEnd = start == pe;
            const bool covers = start <= pe && end >= pe;
            const bool again = start == ps && end == pe;
            const bool window = start >= (pe - tc_c_flagWindowNs) && start <= pe;
            switch (type) {
            case NxFrameRaw::FRAME_1A:
            case NxFrameRaw::FRAME_3:
                if (number >= pn) {
                    if (!atEnd)
                        error = FrameTimeError::Continuity;
                } else if (!covers) {
                    error = FrameTimeError::TickContinuity;
                }
                break;
            case NxFrameRaw::FRAME_6:
                if (!(covers || atEnd || again))
                    error = FrameTimeError::Continuity;
                break;
            case NxFrameRaw::FRAME_5:
            case NxFrameRaw::FRAME_7:
            case NxFrameRaw::FRAME_8:
            case NxFrameRaw::FRAME_9:
            case NxFrameRaw::FRAME_10:
            case NxFrameRaw::FRAME_11:
            case NxFrameRaw::FRAME_12:
                if (nominal < Nx::NxTimeSpec(600, 0)) {
                    if (!(window || atEnd || again))
                        error = FrameTimeError::Continuity;
                } else if (!(window || again)) {
                    error = FrameTimeError::TickContinuity;
                }
                break;
            case NxFrameRaw::FRAME_10MIN:
            case NxFrameRaw::FRAME_2H:
                if (!window)
                    error = FrameTimeError::Continuity;
                break;
            default:
                if (!atEnd)
                    error = FrameTimeError::Continuity;
                break;
            }
        }
    }
    if (error == FrameTimeError::NoError)
        return true;
    toLogTimeError(error, NxFrameRaw::NxFrameType(type), number, pn, start.toTimeSpec(), end.toTimeSpec(), pe, limit);
    return false;
}

void NxProcessorFlagFrame::toLogTimeError(FrameTimeError const& error, NxFrameRaw::NxFrameType const& type,
                                          unsigned short number, unsigned short previousNumber,
                                          Nx::NxTimeSpec const& start, Nx::NxTimeSpec const& end,
                                          Nx::NxTimeSpec const& previousEnd, Nx::NxTimeSpec const& limit)
{
    const char* name = NxFrameRaw::frameTypeName(type);
    std::string line;
    switch (error) {
    case FrameTimeError::EndBeforeStart:
        line = fmt::format("The end of frame {}  is oldest of start. the start frame is {} and the stop frame is {}",
                           name, flagFrameTimeText(start), flagFrameTimeText(end));
        break;
    case FrameTimeError::DurationTooLong:
        line =
            fmt::format("The duration of frame {}  is too long. The duration of frame is {} and  the start frame is {} "
                        "and the stop frame is {}",
                        name, flagFrameTimeText(limit), flagFrameTimeText(start), flagFrameTimeText(end));
        break;
    case FrameTimeError::TickContinuity:
    case FrameTimeError::Continuity:
        // The two texts differ only by where the frames were re-aligned.
        line = fmt::format(
            "The temporal continuity between two frame {}{} is not good the previous num of frame is {}, "
            "the num of frame is {} , the stop time of old frame is {} and the start time of frame is {} "
            "and the stop time of frame is {}",
            name, error == FrameTimeError::TickContinuity ? " with 10 minute tick" : "", unsigned(previousNumber),
            unsigned(number), flagFrameTimeText(previousEnd), flagFrameTimeText(start), flagFrameTimeText(end));
        break;
    case FrameTimeError::NoError:
        return;
    }
    flagFrameLog(true, line);
}

} // namespace NxAcquisition
