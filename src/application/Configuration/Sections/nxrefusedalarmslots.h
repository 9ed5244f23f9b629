#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QVector>

#include <vector>

namespace NxConf {

class NxConfAlarm;

// The alarm slots of a stored profile that the instrument does not take (NxConfAlarm::
// refusedSlots): its reading leaves them empty, and the profile's file keeps each one's stored
// text until its user changes that slot. The one rule of every profile the instrument loads,
// a user's or a monitoring one.
class NxRefusedAlarmSlots {
public:
    NxRefusedAlarmSlots() = default;
    // The refused slots of a document's alarm member, with their stored texts.
    explicit NxRefusedAlarmSlots(QJsonObject const& alarmMember);

    bool empty() const { return m_held.empty(); }
    // The slots still held (0..39).
    QVector<int> indexes() const;
    // Their numbers as the screens show them: "02, 03".
    QString numbers() const;
    // A slot's number so: slot 1 is "02".
    static QString number(int slot);
    // Into an alarm member written from alarm: the stored text of each held slot that alarm
    // still leaves empty, as the reading left it. A slot changed since is its user's choice:
    // it is written as it is and no longer held.
    void keepIn(QJsonObject& alarmMember, NxConfAlarm const& alarm);

private:
    struct Held {
        int slot;
        QJsonValue text;
    };
    std::vector<Held> m_held;
};

} // namespace NxConf
