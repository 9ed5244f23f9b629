#pragma once

#include "Monitor/Tools/nxtimeandoffset.h"

#include <QJsonObject>
#include <QString>
#include <QtGlobal>

namespace NxMonit {

// The schedule of a recorded campaign: its name, when it started, was programmed to stop
// and really stopped, why, and how the clock was synchronised at the start. Read from the
// programmed-recording objects of the campaign's documents; the trend and monitoring
// schedules add keys of their own and hand the others to LoadFromJSONLevel.
class NxBaseScheduleType {
public:
    NxBaseScheduleType();
    NxBaseScheduleType(NxBaseScheduleType const& other);
    NxBaseScheduleType& operator=(NxBaseScheduleType const& other);

    void Init();

    QString GetName() const { return m_name; }
    // Stored in its search form: only "A"-"Z", "0"-"9", "&", "_", "-"; "_" when none is left.
    void SetName(QString const& name);

    NxTimeAndOffset GetStart() const { return m_start; }
    NxTimeAndOffset GetProgrammedEnd() const { return m_programmedEnd; }
    NxTimeAndOffset GetActualEnd() const { return m_actualEnd; }
    void SetStart(NxTimeAndOffset const& start);
    void SetStartUTC(qint32 seconds);
    void SetProgrammedEnd(NxTimeAndOffset const& end) { m_programmedEnd = end; }
    void SetActualEnd(NxTimeAndOffset const& end) { m_actualEnd = end; }
    void SetProgrammedEndUTC(qint32 seconds);
    void SetActualEndUTC(qint32 seconds);

    quint8 GetEndType() const { return m_endType; }
    void SetEndType(quint8 type) { m_endType = type; }
    quint8 GetTimeSync() const { return m_timeSync; }
    void SetTimeSync(quint8 sync) { m_timeSync = sync; }
    quint8 GetTimeSource() const { return m_timeSource; }
    void SetTimeSource(quint8 source) { m_timeSource = source; }
    quint8 GetStartStatus() const { return m_startStatus; }
    void ResetStartStatus() { m_startStatus = 0; }

    // One key of a schedule object; true when it is one of the seven schedule keys, taken
    // or not. With onlyValid, a name is taken only when none is set, a start only in a valid
    // year, labels only when known. Start and programmed end get the given offset.
    bool LoadFromJSONLevel(QJsonObject const& schedule, QString const& key, int offsetSeconds, bool onlyValid);
    void LoadFromJSON(QJsonObject const& schedule, int offsetSeconds);
    void LoadFromJSON_OnlyStopConditions(QJsonObject const& schedule);

private:
    QString m_name;
    NxTimeAndOffset m_start;
    NxTimeAndOffset m_programmedEnd;
    NxTimeAndOffset m_actualEnd;
    quint8 m_timeSync = 1;
    quint8 m_timeSource = 0;
    quint8 m_endType = 0;
    quint8 m_startStatus = 0;
};

} // namespace NxMonit
