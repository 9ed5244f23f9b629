#pragma once

#include "Monitor/ClassA/nxclassaeventchandata.h"
#include "Monitor/ClassA/nxclassaeventtype.h"
#include "Monitor/Tools/nxloggeronce.h"
#include "Monitor/Tools/nxzeltor3helperfunctions.h"

#include <QJsonObject>
#include <QString>
#include <QtGlobal>

namespace NxMonit {

// One recorded voltage event: blocks 0 to 3 the channels, block 4 the whole event, and
// the detection settings it was found with. A plain value.
class NxClassAEvent {
public:
    static constexpr unsigned tc_c_numBlocks = 5;

    NxClassAEvent();
    NxClassAEvent(NxClassAEvent const& other);
    NxClassAEvent& operator=(NxClassAEvent const& other);

    // Reads one "DisturbanceN" object; times end up rounded to the millisecond.
    void LoadFromJSON(QJsonObject const& event);
    void RoundTimesToMilliseconds();
    // Only how the times are shown changes.
    void SetTimeZone(int utcOffsetSeconds);
    // Overlap with the recording, both ends inclusive.
    bool WithinTimeOfRecording(NxTimeAndOffset const& recordingStart, NxTimeAndOffset const& recordingEnd) const;

    NxTimeAndOffset GetStartTime() const { return chanData[ChanEnd].tStart; }
    NxTimeAndOffset GetEndTime() const { return chanData[ChanEnd].tEnd; }
    // Seconds; 0 when a time of the block is missing. A channel past 4 means the whole event.
    double GetDuration(ChanIndexType chan) const;
    quint64 GetDurationMS(ChanIndexType chan) const;
    // "1 3": the channels carrying the event, the fourth by its resource text.
    QString GetEventChansDescriptor() const;
    static unsigned GetChanNum_ClassALog(ChanIndexType chan);

    NxClassAEventChanData chanData[tc_c_numBlocks];
    double dHysteresis;
    bool bPhaseToNeutral;
    double dNominalValue;
    double dThreshold;
    ClassAEventType eType;

private:
    static inline NxLoggerOnce s_log{"NxClassAEvent"};
};

} // namespace NxMonit
