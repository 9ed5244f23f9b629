/*
 * Merges channel notices into polyphase events. push stores them in m_records, where a channel has
 * at most one record in progress; disturbanceAnalize then sorts the records by start and merges
 * them by the rule for the aggregate's type. Ended records are consumed, while those in progress
 * stay and are merged again on the next pass. The aggregate belongs to the caller and carries the
 * open event from one pass to the next, so the same one must be passed each time.
 */
#include "Acquisition/Flagging/nxmanagedisturbance.h"

#include "Acquisition/Flagging/nxdisturbancefloat.h"
#include "Common/nxlog.h"
#include "SystemLog/nxsystemloglib.h"

#include <QtGlobal>

#include <string>

namespace NxAcquisition {

namespace {

const auto manageDisturbanceLogger = NX_LOGGER("NxManageDisturbance");

void copyRecordToVoice(NxDisturbance& aggregate, NxManageDisturbanceSig const& record)
{
    // The cast drops channel and processed. The index is not checked here: disturbanceAnalize
    // removes records with a channel outside 0..3 before it merges.
    aggregate.voices[record.channel] = static_cast<NxDisturbanceVoice const&>(record);
}

bool anyVoiceInProgress(NxDisturbance const& aggregate)
{
    for (int k = 0; k < NxDisturbance::VOICE_COUNT; ++k)
        if (aggregate.hasChannel(k) && aggregate.voices[k].state == 1)
            return true;
    return false;
}

bool validRecordChannel(NxManageDisturbanceSig const& record)
{
    return record.channel >= 0 && record.channel < NxDisturbance::VOICE_COUNT;
}

} // namespace

bool NxManageDisturbance::push(NxDisturbanceSig const& notice)
{
    if (notice.state == 0)
        return false;
    // A start, two deeper minima and the end of one dip all land in the same record, so a pass
    // sees the latest state once and not four separate events.
    for (auto it = m_records.rbegin(); it != m_records.rend(); ++it) {
        if (it->channel == notice.channel && it->state == 1) {
            *it = NxManageDisturbanceSig(notice);
            return true;
        }
    }
    m_records.emplace_back(notice);
    return true;
}

void NxManageDisturbance::disturbanceAnalize(NxDisturbance& aggregate, std::list<NxDisturbance>& finished,
                                             Nx::NxTimeSpec const& horizon)
{
    // A channel outside the event's four voices cannot be merged: drop it.
    m_records.remove_if([](NxManageDisturbanceSig const& r) { return !validRecordChannel(r); });
    // The merges depend on start order. The list sort is stable, so records with equal starts keep
    // their order of arrival.
    m_records.sort();
    switch (aggregate.type) {
    case DISTURBANCE_DIP:
    case DISTURBANCE_SWELL:
    case DISTURBANCE_RVC:
        analyseOr(aggregate, finished, horizon);
        break;
    case DISTURBANCE_MSV1:
    case DISTURBANCE_MSV2:
        analyseMsv(aggregate, finished);
        break;
    default:
        analyseAnd(aggregate, finished, horizon);
        break;
    }
    m_records.remove_if([](NxManageDisturbanceSig const& r) { return r.processed; });
}

// The event lasts while at least one channel is disturbed. Channel parts from 0 to 100 ms and from
// 80 to 150 ms give one event from 0 to 150 ms, and a part starting at 160 ms opens the next one.
void NxManageDisturbance::analyseOr(NxDisturbance& aggregate, std::list<NxDisturbance>& finished,
                                    Nx::NxTimeSpec const& horizon)
{
    const bool rvc = aggregate.type == DISTURBANCE_RVC;
    const NxFloatExtremum extremum = aggregate.type == DISTURBANCE_DIP ? minFloat : maxFloat;

    auto merge = [&](NxManageDisturbanceSig& record) {
        copyRecordToVoice(aggregate, record);
        // A rapid voltage change keeps the resVal of the record that opened the event.
        if (!rvc)
            aggregate.resVal = extremum(record.resVal, aggregate.resVal);
        if (record.state != 2)
            return;
        aggregate.forceEnd = aggregate.forceEnd || record.forceEnd;
        if (rvc) {
            aggregate.duMax = maxFloat(record.duMax, aggregate.duMax);
            aggregate.duSs = maxFloat(record.duSs, aggregate.duSs);
            // Runs from the event's start to the record's start plus the record's own settled
            // part. With the event at 0 s and a record starting at 0.3 s, settling at 1.3 s and
            // ending at 2.0 s, this gives 0.3 + 0.7 = 1.0 s.
            aggregate.duration = (record.startTime + (record.endTime - record.settleTime)) - aggregate.startTime;
        }
        if (!(record.endTime <= aggregate.endTime))
            aggregate.endTime = record.endTime;
        record.processed = true;
    };

    auto it = m_records.begin();
    while (it != m_records.end()) {
        NxManageDisturbanceSig& record = *it;
        // Consumed records stay in the list until the pass is over, and the loop can restart from
        // the beginning, so they must be skipped here.
        if (record.processed) {
            ++it;
            continue;
        }
        if (aggregate.state != 1) {
            aggregate.state = 1;
            aggregate.startTime = record.startTime;
            aggregate.endTime = Nx::ERROR_TIME;
            aggregate.resVal = record.resVal;
            copyRecordToVoice(aggregate, record);
            if (record.state == 2) {
                aggregate.endTime = record.endTime;
                aggregate.forceEnd = record.forceEnd;
                if (rvc) {
                    aggregate.duMax = record.duMax;
                    aggregate.duSs = record.duSs;
                    aggregate.duration = record.duration;
                }
                record.processed = true;
            }
            ++it;
            continue;
        }
        if (!anyVoiceInProgress(aggregate) && record.startTime > aggregate.endTime) {
            // Until the horizon reaches the event's end, another channel may still deliver a part
            // that overlaps it. The break leaves this record and the later ones for the next pass.
            if (!(aggregate.endTime <= horizon))
                break;
            setDisturbanceStop(aggregate, finished);
            it = m_records.begin();
            continue;
        }
        merge(record);
        ++it;
    }
    if (aggregate.state == 1 && !anyVoiceInProgress(aggregate) && aggregate.endTime <= horizon)
        setDisturbanceStop(aggregate, finished);
}

// The finished copy is taken before the voices are reset, so it keeps their times and values. The
// aggregate returns to idle and its start and end are rewritten when the next event opens.
void NxManageDisturbance::setDisturbanceStop(NxDisturbance& aggregate, std::list<NxDisturbance>& finished)
{
    aggregate.state = 2;
    finished.push_back(aggregate);
    aggregate.state = 0;
    if (aggregate.type == DISTURBANCE_DIP || aggregate.type == DISTURBANCE_SWELL || aggregate.type == DISTURBANCE_RVC)
        for (auto& voice : finished.back().voices)
            voice.state = 0;
    for (int k = 0; k < NxDisturbance::VOICE_COUNT; ++k)
        aggregate.resetVoice(k);
    if (aggregate.type == DISTURBANCE_RVC) {
        aggregate.duMax = 0;
        aggregate.duSs = 0;
        aggregate.duration = Nx::DEFAULT_TIME;
    }
}

// The event lasts while all channels are interrupted: it opens at the last start and closes at the
// first end. Channels down from 10 to 200, 20 to 180 and 30 to 220 ms give an event from 30 to 180
// ms.
void NxManageDisturbance::analyseAnd(NxDisturbance& aggregate, std::list<NxDisturbance>& finished,
                                     Nx::NxTimeSpec const& horizon)
{
    auto emittable = [&]() {
        return aggregate.endTime <= horizon && aggregate.endChannel != NxDisturbance::NO_END_CHANNEL;
    };
    auto evaluate = [&]() {
        bool inProgress = false;
        for (int k = 0; k < NxDisturbance::VOICE_COUNT; ++k) {
            if (!aggregate.hasChannel(k) || aggregate.voices[k].state == 0)
                continue;
            NxDisturbanceVoice const& voice = aggregate.voices[k];
            if (!aggregate.endTime.isValid() || voice.endTime < aggregate.endTime) {
                aggregate.endTime = voice.endTime;
                aggregate.endChannel = static_cast<uint8_t>(k);
            }
            aggregate.resVal = minFloat(voice.resVal, aggregate.resVal);
            inProgress = inProgress || voice.state == 1;
        }
        if (emittable() && !inProgress)
            setDisturbanceInterruptStop(aggregate, finished);
    };
    // The aggregate is idle and the record's voice copied: open when every channel is in.
    auto openIfComplete = [&](NxManageDisturbanceSig const& record) {
        bool complete = true;
        for (int k = 0; k < NxDisturbance::VOICE_COUNT; ++k) {
            if (!aggregate.hasChannel(k) || k == record.channel)
                continue;
            NxDisturbanceVoice& voice = aggregate.voices[k];
            // A part that was over before this record starts cannot overlap it, so the channel
            // counts as up again and blocks the opening.
            if (voice.state == 2 && voice.endTime <= record.startTime)
                aggregate.resetVoice(k);
            if (voice.state == 0)
                complete = false;
        }
        if (!complete)
            return;
        aggregate.state = 1;
        aggregate.startTime = record.startTime;
        aggregate.endTime = Nx::ERROR_TIME;
        aggregate.resVal = record.resVal;
        evaluate();
    };

    for (auto& record : m_records) {
        // The records are sorted by start, so all later ones lie beyond the horizon too and wait
        // for the next pass.
        if (!(record.startTime < horizon))
            break;
        if (aggregate.state == 1) {
            // The channel has already come back within the open event, so this record is a new
            // interruption. The open event has to go out before its voice is overwritten; the
            // channels still down may then open another event at once.
            if (aggregate.voices[record.channel].state == 2) {
                if (emittable())
                    setDisturbanceInterruptStop(aggregate, finished);
                copyRecordToVoice(aggregate, record);
                if (aggregate.state == 1)
                    evaluate();
                else
                    openIfComplete(record);
            } else {
                copyRecordToVoice(aggregate, record);
                evaluate();
            }
        } else {
            copyRecordToVoice(aggregate, record);
            openIfComplete(record);
        }
        if (record.state == 2)
            record.processed = true;
    }
    // Unlike evaluate, this closes the event while other channels are still down, since the first
    // end already decides it.
    if (emittable())
        setDisturbanceInterruptStop(aggregate, finished);
}

void NxManageDisturbance::setDisturbanceInterruptStop(NxDisturbance& aggregate, std::list<NxDisturbance>& finished)
{
    // Without an ending channel there is no voice to reset, so the aggregate is left as it is.
    if (aggregate.endChannel >= NxDisturbance::NO_END_CHANNEL) {
        const std::string line =
            fmt::format("func {} index min is above array bounds {}", Q_FUNC_INFO, unsigned(aggregate.endChannel));
        NX_ERROR(manageDisturbanceLogger, "{}", line);
        NxSystemLog::NxSystemLogLib(NxSystemLog::SYSTEM_LOG_ERROR, line);
        return;
    }
    aggregate.state = 2;
    finished.push_back(aggregate);
    for (auto& voice : finished.back().voices)
        voice.state = 0;
    aggregate.state = 0;
    aggregate.startTime = Nx::ERROR_TIME;
    aggregate.endTime = Nx::ERROR_TIME;
    // Just the channel that ended goes idle. The other voices stay, because they may still be
    // interrupted and count towards the next event.
    aggregate.resetVoice(aggregate.endChannel);
    aggregate.endChannel = NxDisturbance::NO_END_CHANNEL;
}

// Signalling is not merged across channels, so no horizon is needed: an ended record becomes an
// event at once.
void NxManageDisturbance::analyseMsv(NxDisturbance& aggregate, std::list<NxDisturbance>& finished)
{
    for (auto& record : m_records) {
        copyRecordToVoice(aggregate, record);
        if (record.state == 2) {
            pushDisturbanceMsv(aggregate, finished);
            record.processed = true;
        } else if (record.state == 1) {
            aggregate.state = 1;
        }
    }
}

void NxManageDisturbance::pushDisturbanceMsv(NxDisturbance& aggregate, std::list<NxDisturbance>& finished)
{
    for (int k = 0; k < NxDisturbance::VOICE_COUNT; ++k) {
        if (!aggregate.hasChannel(k) || aggregate.voices[k].state != 2)
            continue;
        NxDisturbance event = aggregate;
        event.resVal = aggregate.voices[k].resVal;
        event.startTime = aggregate.voices[k].startTime;
        event.endTime = aggregate.voices[k].endTime;
        event.state = 2;
        // The copy holds all voices; clearing the other states leaves channel k as the one marked
        // as ended.
        for (int j = 0; j < NxDisturbance::VOICE_COUNT; ++j)
            if (j != k)
                event.voices[j].state = 0;
        finished.push_back(event);
        // Reset after the copy, otherwise the next ended record would send this channel's event
        // again.
        aggregate.resetVoice(k);
    }
    aggregate.state = anyVoiceInProgress(aggregate) ? 1 : 0;
}

} // namespace NxAcquisition
