#pragma once

#include "Common/nxobjectserializer.h"
#include "Configuration/Sections/nxalarmparameters.h"

#include <QJsonObject>
#include <QObject>
#include <QVector>

#include <array>
#include <cstdint>

namespace NxConf {

// The forty alarm slots of the alarm campaign (0..39; "AlarmNum01".."AlarmNum40" in documents).
class NxConfAlarm : public QObject, public NxSerializer::NxObjectSerializer {
    Q_OBJECT
public:
    static constexpr int SLOT_COUNT = 40;

    explicit NxConfAlarm(QObject* parent = nullptr);
    ~NxConfAlarm() override;

    // The slot in place, unchecked and unannounced. A number outside 0..39 gives a
    // detached reset record, so that no slot is changed by mistake.
    NxAlarmParameters& operator[](signed char slot);
    // Slot 0 for a number of 40 or more.
    NxAlarmParameters getAlarmParameters(unsigned char slot) const;
    // 2 when the record fails check() or the number is outside 0..39, 6 when the instrument
    // does not take its choices (NxTools::NxAlarm::isTaken); emits on every accepted call.
    int setAlarmParameters(unsigned char slot, NxAlarmParameters const& parameters);
    void clear();

    // Slot by slot through setAlarmParameters; refused slots stay as they were.
    NxConfAlarm& operator=(NxConfAlarm const& other);
    bool operator==(NxConfAlarm const& other) const;
    bool operator!=(NxConfAlarm const& other) const { return !(*this == other); }

    int read(QJsonObject const& json) override;
    int _read(QJsonObject const& json);
    void write(QJsonObject& json) const override;

    static QString slotKey(int number);

    // The slots of a document that read and pass check() but would never raise an alarm (no
    // set-up page offers their period, target or comparison, or no frame holds their measure)
    // are left out, and outside a strict reading so are the slots that do not read or check:
    // each is left empty, with a warning naming it (NxLenientReader::leaveOut), whatever the
    // slot read over held, and the rest of the document is left to read(). 0, or under a
    // strict reading the code that refuses such a slot. Whoever keeps the document keeps their
    // stored texts (NxRefusedAlarmSlots).
    static int leaveOutSilentSlots(QJsonObject& document);
    // The slots (0..39) of a document that leaveOutSilentSlots leaves out.
    static QVector<int> refusedSlots(QJsonObject const& document);

signals:
    void signalConfAlarm(uint8_t slot, NxConf::NxAlarmParameters parameters);

private:
    std::array<NxAlarmParameters, SLOT_COUNT> m_slots;
    NxAlarmParameters m_detached;
};

} // namespace NxConf
