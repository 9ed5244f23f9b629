#pragma once

#include "Monitor/ClassA/nxclassaevent.h"
#include "Monitor/ClassA/nxclassaeventtype.h"
#include "Monitor/Tools/nxloggeronce.h"
#include "Monitor/Tools/nxtimeandoffset.h"
#include "Monitor/Tools/nxzeltor3helperfunctions.h"

#include <QJsonObject>
#include <QString>
#include <QVector>

namespace NxMonit {

// The class-A events of one recorded session. Lists 0 to 3 hold copies of the events that
// touched channels 1 to 4, list 4 every event; after CompletedReadingFiles all five are in
// order of start, then end. GUI thread.
class NxClassALog {
public:
    NxClassALog();

    void clear();
    // Appends the document's events that overlap the recording to list 4; a document read
    // twice gives two copies of its events.
    void LoadFromJSON(QJsonObject const& document, NxTimeAndOffset recordingStart, NxTimeAndOffset recordingEnd,
                      int utcOffsetSeconds, bool& anyEventInRecording);
    // Once after the last document, on a log whose lists 0 to 3 are empty.
    void CompletedReadingFiles();

    bool GetHasAnyEvents() const { return !m_events[ChanEnd].isEmpty(); }
    int GetNumEventsAll(ChanIndexType group) const;
    // A default event past the end of the list.
    NxClassAEvent GetEventAll(unsigned index, ChanIndexType group) const;
    QVector<NxClassAEvent> const& GetEvents(ChanIndexType group) const;

    // count 0 accepts every type; otherwise the flag of the first matching entry.
    bool EventTypeIncluded(ClassAEventType type, ClassAEventType const* types, bool const* included,
                           unsigned count) const;
    int GetNumEvents(ChanIndexType group, ClassAEventType const* types, bool const* included, unsigned count) const;
    NxClassAEvent GetEvent(unsigned n, ChanIndexType group, ClassAEventType const* types, bool const* included,
                           unsigned count) const;

    // The columns of an event table: title ids with their formatting kinds, second ids.
    int GetNumEventColumns() const;
    int GetEventColumnID(unsigned column, unsigned& kind) const;
    int GetEventColumnID_IParm(unsigned column) const;
    QString GetEventColumn(unsigned column) const;
    static QString GetEventTypeDescriptor(ClassAEventType type, bool flag);

private:
    QVector<NxClassAEvent> m_events[NxClassAEvent::tc_c_numBlocks];

    static inline NxLoggerOnce s_log{"NxClassALog"};
};

// The list index of a channel: 0 to 4 as they are, any other value 4.
unsigned GetChanNum_ClassALog(ChanIndexType chan);

} // namespace NxMonit
