#pragma once

#include "Monitor/Tools/nxtimeandoffset.h"

#include <QJsonObject>
#include <QtGlobal>

namespace NxMonit {

// One block of a class-A event: the event on one channel, or the whole event. A block
// that the event did not touch keeps the zero start time.
class NxClassAEventChanData {
public:
    NxClassAEventChanData();
    NxClassAEventChanData(NxClassAEventChanData const& other);
    NxClassAEventChanData& operator=(NxClassAEventChanData const& other) = default;
    virtual ~NxClassAEventChanData() = default;

    virtual void Init();
    bool HasEventForChan() const { return tStart.GetIsValidYear(); }
    void RoundTimesToMilliseconds();
    // Fields the object does not mention keep their values.
    void LoadFromJSON(QJsonObject const& block);

    // Nanoseconds as written to milliseconds, half up; NaN and negatives give 0, anything
    // past the 64-bit range the largest count.
    static quint64 GetRvcDurationMSFromNanosec(double nanoseconds);

    NxTimeAndOffset tStart;
    NxTimeAndOffset tEnd;
    bool bForceEnd;
    // Volts: the lowest voltage of a dip or interruption, the highest of a swell.
    double dResVal;
    double dDUmax;
    double dDUss;
    quint64 nRvcDurationMS;
};

} // namespace NxMonit
