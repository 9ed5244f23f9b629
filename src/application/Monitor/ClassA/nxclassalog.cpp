/*
 * Collects the voltage events of a session, orders them, drops rapid changes that belong to a dip
 * or swell, and serves the result per channel or filtered by type. Loading appends to list 4
 * alone; the completion step then sorts that list, thins it and copies its events to the channel
 * lists, so channel queries have nothing to show before it has run. The rest of the code supplies
 * the column ids and type texts for showing the events in a table.
 */
#include "Monitor/ClassA/nxclassalog.h"

#include "Monitor/Tools/nxlogger.h"
#include "Monitor/Tools/nxmonittools.h"
#include "Monitor/Tools/pubnxlogger.h"

#include <QJsonValue>

#include <algorithm>

namespace NxMonit {

namespace {

template <typename T> void classALogInfo(const char* format, T const& value)
{
    // Also reached from static members, before any instance registered the name.
    NxLogger::instance()->appendLog(QStringLiteral("NxClassALog"));
    NxLogger::instance()->info(QStringLiteral("NxClassALog"), format, value);
}

// One table column; its position in the array is the column number callers pass.
struct NxClassAColumn {
    int titleId;
    unsigned kind;
    int secondId;
};

constexpr NxClassAColumn tc_c_classAColumns[] = {
    {1492, 4, 6493}, {1482, 7, 6494}, {1493, 4, 5564}, {1483, 7, 5565}, {6131, 5, 6492},
    {7280, 8, 6490}, {7287, 4, 6499}, {7281, 4, 5558}, {7282, 4, 5566}, {7283, 4, 5567},
    {7284, 4, 5568}, {7285, 4, 5569}, {7286, 6, 5559}, {7137, 4, 5562},
};
constexpr unsigned tc_c_classANumColumns = sizeof(tc_c_classAColumns) / sizeof(tc_c_classAColumns[0]);

// A strict order: equal events are never before one another.
bool classAEventBefore(NxClassAEvent const& a, NxClassAEvent const& b)
{
    const NxTimeAndOffset sa = a.GetStartTime(), sb = b.GetStartTime();
    // The end time decides when the starts are equal; std::sort needs a consistent strict order
    // like this one.
    if (sa != sb)
        return sa < sb;
    return a.GetEndTime() < b.GetEndTime();
}

// A dip or swell on the same kind of voltage that overlaps the rapid change.
bool classARvcInsideDipOrSwell(QVector<NxClassAEvent> const& events, NxClassAEvent const& rvc)
{
    for (NxClassAEvent const& d : events) {
        // The list must be sorted by start: once one event starts after the change ends, the later
        // ones do too, so the search can stop. In an unsorted list this would hide an overlap
        // further on.
        if (d.GetStartTime() > rvc.GetEndTime())
            return false;
        // Touching counts as overlap: a dip from 10 s to 20 s covers a change from 20 s to 21 s.
        // An interruption, or a dip on the other kind of voltage, does not.
        if ((d.eType == ClassAEventType::Dip || d.eType == ClassAEventType::Swell) &&
            d.bPhaseToNeutral == rvc.bPhaseToNeutral && d.GetStartTime() <= rvc.GetEndTime() &&
            d.GetEndTime() >= rvc.GetStartTime())
            return true;
    }
    return false;
}

} // namespace

unsigned GetChanNum_ClassALog(ChanIndexType chan)
{
    // The log's members use the result as an array index without a further check, so it must stay
    // within 0 to 4.
    if (unsigned(chan) <= ChanEnd)
        return chan;
    classALogInfo("invalid channel size {}", unsigned(chan));
    return ChanEnd;
}

NxClassALog::NxClassALog()
{
    s_log.ensure();
}

void NxClassALog::clear()
{
    for (QVector<NxClassAEvent>& list : m_events)
        list.clear();
}

void NxClassALog::LoadFromJSON(QJsonObject const& document, NxTimeAndOffset recordingStart,
                               NxTimeAndOffset recordingEnd, int utcOffsetSeconds, bool& anyEventInRecording)
{
    // Reset for each document, so the flag speaks of this call alone and not of events loaded
    // before.
    anyEventInRecording = false;
    for (auto it = document.constBegin(); it != document.constEnd(); ++it) {
        // The description key also contains "Disturbance", so it has to be excluded by name.
        if (!it.value().isObject() || it.key().contains(QLatin1String("DisturbanceDescription_RO")) ||
            !it.key().contains(QLatin1String("Disturbance")))
            continue;
        NxClassAEvent event;
        event.LoadFromJSON(it.value().toObject());
        event.SetTimeZone(utcOffsetSeconds);
        if (!event.WithinTimeOfRecording(recordingStart, recordingEnd))
            continue;
        m_events[ChanEnd].append(event);
        anyEventInRecording = true;
    }
}

void NxClassALog::CompletedReadingFiles()
{
    QVector<NxClassAEvent>& all = m_events[ChanEnd];
    if (all.isEmpty())
        return;
    // Sorting must come before the removal, whose search stops by start time. Events with equal
    // start and end land in no guaranteed order.
    std::sort(all.begin(), all.end(), classAEventBefore);
    // By index: the event that moves into a removed one's place is examined in turn.
    for (int i = 0; i < all.size();) {
        // Removing a rapid change cannot alter later decisions, since the test looks for dips and
        // swells alone. With dip, Rvc, Rvc all overlapping, index 1 is examined twice and the dip
        // remains.
        if (all[i].eType == ClassAEventType::Rvc && classARvcInsideDipOrSwell(all, all[i]))
            all.remove(i);
        else
            ++i;
    }
    for (NxClassAEvent const& event : qAsConst(all)) {
        for (unsigned c = ChanPhase1; c <= ChanNeutral; ++c) {
            // The copies go to lists 0 to 3, so the list being walked does not change. An event on
            // channels 1 and 3 lands in two lists.
            if (event.chanData[c].HasEventForChan())
                m_events[c].append(event);
        }
    }
}

int NxClassALog::GetNumEventsAll(ChanIndexType group) const
{
    return m_events[GetChanNum_ClassALog(group)].size();
}

QVector<NxClassAEvent> const& NxClassALog::GetEvents(ChanIndexType group) const
{
    // A reference into the log: clear, a further load or the completion step changes what the
    // caller sees through it.
    return m_events[GetChanNum_ClassALog(group)];
}

NxClassAEvent NxClassALog::GetEventAll(unsigned index, ChanIndexType group) const
{
    QVector<NxClassAEvent> const& list = m_events[GetChanNum_ClassALog(group)];
    return index < unsigned(list.size()) ? list[int(index)] : NxClassAEvent();
}

bool NxClassALog::EventTypeIncluded(ClassAEventType type, ClassAEventType const* types, bool const* included,
                                    unsigned count) const
{
    if (count == 0)
        return true;
    for (unsigned i = 0; i < count; ++i) {
        // A later duplicate of the same type has no effect, and a type absent from a non-empty
        // array is rejected.
        if (types[i] == type)
            return included[i];
    }
    return false;
}

int NxClassALog::GetNumEvents(ChanIndexType group, ClassAEventType const* types, bool const* included,
                              unsigned count) const
{
    QVector<NxClassAEvent> const& list = m_events[GetChanNum_ClassALog(group)];
    // Applies the same filter as GetEvent, so valid positions there run from 0 to this count minus
    // 1.
    return int(std::count_if(list.begin(), list.end(), [&](NxClassAEvent const& e) {
        return EventTypeIncluded(e.eType, types, included, count);
    }));
}

NxClassAEvent NxClassALog::GetEvent(unsigned n, ChanIndexType group, ClassAEventType const* types, bool const* included,
                                    unsigned count) const
{
    unsigned seen = 0;
    for (NxClassAEvent const& e : m_events[GetChanNum_ClassALog(group)]) {
        if (!EventTypeIncluded(e.eType, types, included, count))
            continue;
        // n counts accepted events, not list positions: in dip, Rvc, dip with dips accepted, n = 1
        // returns the third. The walk starts over at each call, so reading a long list this way
        // takes quadratic time.
        if (seen == n)
            return e;
        ++seen;
    }
    classALogInfo("invalid event {}", n);
    return NxClassAEvent();
}

int NxClassALog::GetNumEventColumns() const
{
    return int(tc_c_classANumColumns);
}

int NxClassALog::GetEventColumnID(unsigned column, unsigned& kind) const
{
    // Set before the range check, so the caller gets a defined kind even for a bad column.
    kind = 4;
    if (column >= tc_c_classANumColumns) {
        classALogInfo("invalid column id {}", column);
        return 0;
    }
    kind = tc_c_classAColumns[column].kind;
    return tc_c_classAColumns[column].titleId;
}

int NxClassALog::GetEventColumnID_IParm(unsigned column) const
{
    if (column >= tc_c_classANumColumns) {
        classALogInfo("invalid column id IParm {}", column);
        return 0;
    }
    return tc_c_classAColumns[column].secondId;
}

QString NxClassALog::GetEventColumn(unsigned column) const
{
    unsigned kind = 4;
    const int id = GetEventColumnID(column, kind);
    // Id 0 is the answer to a bad column, so no resource is looked up for it.
    return id == 0 ? QString() : GetResourceString(id);
}

QString NxClassALog::GetEventTypeDescriptor(ClassAEventType type, bool flag)
{
    switch (type) {
    case ClassAEventType::Dip:
        return GetResourceString(3555);
    case ClassAEventType::Swell:
        return GetResourceString(3556);
    case ClassAEventType::Interruption:
        return GetResourceString(3557);
    case ClassAEventType::Rvc:
        return GetResourceString(3558);
    case ClassAEventType::Msv1:
        // The flag picks between two texts for the Msv types and has no effect on the others.
        return GetResourceString(flag ? 2467 : 2471);
    case ClassAEventType::Msv2:
        return GetResourceString(flag ? 2475 : 2479);
    default:
        // NoEvent ends up here too and is logged as invalid.
        classALogInfo("invalid class A event type {}", quint32(type));
        return QString();
    }
}

} // namespace NxMonit
