#pragma once

#include "Acquisition/Alarm/nxalarmtarget.h"
#include "Common/nxobjectserializer.h"

#include <QJsonObject>

namespace NxAcquisition {

// One alarm event to and from the JSON of the alarm event log: the value form of a record
// and the description document that heads every log. read is the exact inverse of
// writeValue.
class NxSerializerAlarm : public NxSerializer::NxObjectSerializer {
public:
    static constexpr int READ_FAILED = 4;

    NxSerializerAlarm();
    ~NxSerializerAlarm() override;

    void setAlarm(NxAlarmTarget const& alarm) { m_alarm = alarm; }
    NxAlarmTarget alarm() const { return m_alarm; }

    // The thirteen keys of the held record (keys of the same names are replaced).
    void writeValue(QJsonObject& json) const;
    void writeDescription(QJsonObject& json) const;
    // 0 with the record replaced, READ_FAILED with it unchanged.
    int read(QJsonObject const& json) override;
    // Alarm events are written by writeValue and writeDescription only.
    void write(QJsonObject& json) const override;

    // Texts of the endings 1 to 9; the ninth has none and is never written.
    static QString endingText(int ending);

private:
    NxAlarmTarget m_alarm;
};

} // namespace NxAcquisition
