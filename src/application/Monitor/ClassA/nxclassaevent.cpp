/*
 * Fills one voltage event from a JSON object and answers questions about its times and channels.
 * Loading hands the event object itself to block 4, which takes the event-wide times, then sends
 * the nested channel objects to blocks 0 to 3 and reads the detection settings here; rounding
 * comes last, once the blocks are filled. Start, end and overlap are later taken from block 4,
 * durations from the block a channel index maps to. Fields the JSON does not mention keep their
 * earlier values, so loading twice into one event merges the two.
 */
#include "Monitor/ClassA/nxclassaevent.h"

#include "Monitor/Tools/nxjsonreader.h"
#include "Monitor/Tools/nxlogger.h"
#include "Monitor/Tools/nxmonittools.h"
#include "Monitor/Tools/pubnxlogger.h"

#include <QJsonValue>
#include <QStringList>

namespace NxMonit {

namespace {

const QString tc_c_classAEventValue = QStringLiteral("Value");
constexpr int tc_c_fourthChannelText = 1275;

template <typename T> void classAEventInfo(const char* format, T const& value)
{
    // Also reached from static members, before any instance registered the name.
    NxLogger::instance()->appendLog(QStringLiteral("NxClassAEvent"));
    NxLogger::instance()->info(QStringLiteral("NxClassAEvent"), format, value);
}

// A whole number from "Value", 0 when missing; NaN gives 0, the rest is clamped.
qint64 classAEventInteger(QJsonObject const& node)
{
    // Checked first so that a missing entry is a definite 0, which MeasureType reads as
    // phase-to-neutral and Type as no event.
    if (!node.contains(tc_c_classAEventValue))
        return 0;
    return GetRoundedInt64FromFloat(
        NxJsonReader::GetJSON_DoubleFromElementStringOrInt(node.value(tc_c_classAEventValue)));
}

ClassAEventType classAEventType(qint64 value)
{
    // Values above 32 become Msv2 without a log entry, so 33 and 64 both do; 3 or -1 match no case
    // and give NoEvent with a log entry.
    if (value > 32)
        return ClassAEventType::Msv2;
    switch (value) {
    case 0:
    case 1:
    case 2:
    case 4:
    case 8:
    case 16:
    case 32:
        // The enumerators carry the same numbers as these cases, so the cast is exact.
        return ClassAEventType(quint32(value));
    default:
        classAEventInfo("invalid key type {}", value);
        return ClassAEventType::NoEvent;
    }
}

} // namespace

NxClassAEvent::NxClassAEvent()
    : dHysteresis(0.0), bPhaseToNeutral(true), dNominalValue(0.0), dThreshold(0.0), eType(ClassAEventType::NoEvent)
{
    s_log.ensure();
}

// Delegates to the default constructor first, so a copy also goes through the logger's ensure call
// before the assignment overwrites the defaults.
NxClassAEvent::NxClassAEvent(NxClassAEvent const& other) : NxClassAEvent()
{
    *this = other;
}

// Copies field by field; a field added to the class must be added here too, since the copy
// constructor relies on this operator.
NxClassAEvent& NxClassAEvent::operator=(NxClassAEvent const& other)
{
    for (unsigned b = 0; b < tc_c_numBlocks; ++b)
        chanData[b] = other.chanData[b];
    dHysteresis = other.dHysteresis;
    bPhaseToNeutral = other.bPhaseToNeutral;
    dNominalValue = other.dNominalValue;
    dThreshold = other.dThreshold;
    eType = other.eType;
    return *this;
}

void NxClassAEvent::LoadFromJSON(QJsonObject const& event)
{
    // The block looks for its own keys at the top level of the event, so the nested channel
    // objects do not disturb it.
    chanData[ChanEnd].LoadFromJSON(event);
    const QStringList keys = event.keys();
    for (QString const& key : keys) {
        const QJsonValue value = event.value(key);
        if (!value.isObject())
            continue;
        const QJsonObject node = value.toObject();
        if (key == QLatin1String("Hysteresis")) {
            if (node.contains(tc_c_classAEventValue))
                dHysteresis = NxJsonReader::GetJSON_DoubleFromElementStringOrInt(node.value(tc_c_classAEventValue));
        } else if (key == QLatin1String("MeasureType")) {
            // 0 and 1 count as phase-to-neutral, 2 and above do not.
            bPhaseToNeutral = classAEventInteger(node) < 2;
        } else if (key == QLatin1String("NominalValue")) {
            if (node.contains(tc_c_classAEventValue))
                dNominalValue = NxJsonReader::GetJSON_DoubleFromElementStringOrInt(node.value(tc_c_classAEventValue));
        } else if (key == QLatin1String("Threshold")) {
            if (node.contains(tc_c_classAEventValue))
                dThreshold = NxJsonReader::GetJSON_DoubleFromElementStringOrInt(node.value(tc_c_classAEventValue));
        } else if (key == QLatin1String("Type")) {
            eType = classAEventType(classAEventInteger(node));
        } else if (key == QLatin1String("Channel1")) {
            chanData[ChanPhase1].LoadFromJSON(node);
        } else if (key == QLatin1String("Channel2")) {
            chanData[ChanPhase2].LoadFromJSON(node);
        } else if (key == QLatin1String("Channel3")) {
            chanData[ChanPhase3].LoadFromJSON(node);
        } else if (key == QLatin1String("Channel4") || key == QLatin1String("ChannelN") ||
                   key == QLatin1String("Channelneutral")) {
            // Three spellings lead to this block; if an event held more than one, the later key
            // would overwrite the fields it repeats.
            chanData[ChanNeutral].LoadFromJSON(node);
        }
    }
    RoundTimesToMilliseconds();
}

void NxClassAEvent::RoundTimesToMilliseconds()
{
    for (NxClassAEventChanData& block : chanData)
        block.RoundTimesToMilliseconds();
}

void NxClassAEvent::SetTimeZone(int utcOffsetSeconds)
{
    for (NxClassAEventChanData& block : chanData) {
        block.tStart.SetTimeZone(utcOffsetSeconds);
        block.tEnd.SetTimeZone(utcOffsetSeconds);
    }
}

bool NxClassAEvent::WithinTimeOfRecording(NxTimeAndOffset const& recordingStart,
                                          NxTimeAndOffset const& recordingEnd) const
{
    // Two negated comparisons make touching ends count: an event that ends exactly at
    // recordingStart is kept.
    return !(GetStartTime() > recordingEnd) && !(GetEndTime() < recordingStart);
}

double NxClassAEvent::GetDuration(ChanIndexType chan) const
{
    NxClassAEventChanData const& block = chanData[GetChanNum_ClassALog(chan)];
    return block.tStart.GetDurationTo(block.tEnd);
}

quint64 NxClassAEvent::GetDurationMS(ChanIndexType chan) const
{
    // A duration of 0.0204 s gives 20.4 and so 20. A negative result, from an end before the
    // start, becomes 0 rather than wrapping to a huge unsigned count.
    const qint64 ms = GetRoundedInt64FromFloat(GetDuration(chan) * 1000.0);
    return ms < 0 ? 0 : quint64(ms);
}

QString NxClassAEvent::GetEventChansDescriptor() const
{
    QStringList chans;
    for (unsigned c = ChanPhase1; c <= ChanNeutral; ++c) {
        if (!chanData[c].HasEventForChan())
            continue;
        // Index 0 prints as 1; an event on blocks 0, 2 and 3 gives "1 3 " followed by the resource
        // text.
        chans << (c == ChanNeutral ? GetResourceString(tc_c_fourthChannelText) : QString::number(c + 1));
    }
    return chans.join(QLatin1Char(' '));
}

unsigned NxClassAEvent::GetChanNum_ClassALog(ChanIndexType chan)
{
    // The cast turns a negative index into a large number, so one comparison catches both ends.
    if (unsigned(chan) <= ChanEnd)
        return chan;
    classAEventInfo("invalid channel number {}", unsigned(chan));
    return ChanEnd;
}

} // namespace NxMonit
