/*
 * Keeps the alarm slots and guards what goes into them. Documents, assignments and callers all go
 * through setAlarmParameters(), which checks a record, asks whether its choices are taken, stores
 * it and announces it; operator[] and clear() bypass that path. For documents holding slots that
 * would be refused, leaveOutSilentSlots() replaces those with empty ones, and it has to run before
 * read() to have an effect.
 */
#include "Configuration/Sections/nxconfalarm.h"

#include "Configuration/Alarm/nxalarm.h"
#include "Configuration/Alarm/nxalarmframeoffset.h"

#include "Configuration/nxsection.h"
#include "Configuration/nxsettingreader.h"

namespace NxConf {

namespace {

bool alarmTaken(NxAlarmParameters const& p)
{
    return NxTools::NxAlarm::isTaken(p.getType(), p.getFrameType(), p.getChannelConfig(), p.getComparatorType());
}

} // namespace

NxConfAlarm::NxConfAlarm(QObject* parent) : QObject(parent)
{
    // The static local makes the registration run once for all objects. The names are those used
    // in signalConfAlarm, which a queued connection needs to copy its arguments.
    static const int l_s_registered = [] {
        qRegisterMetaType<NxConf::NxAlarmParameters>("NxConf::NxAlarmParameters");
        return qRegisterMetaType<uint8_t>("uint8_t");
    }();
    Q_UNUSED(l_s_registered)
}

NxConfAlarm::~NxConfAlarm() = default;

NxAlarmParameters& NxConfAlarm::operator[](signed char slot)
{
    if (slot < 0 || slot >= SLOT_COUNT) {
        // Reset at each such call, so nothing written to the record earlier shows up again. All
        // callers share this one record.
        m_detached.reset();
        return m_detached;
    }
    return m_slots[size_t(slot)];
}

NxAlarmParameters NxConfAlarm::getAlarmParameters(unsigned char slot) const
{
    return slot < SLOT_COUNT ? m_slots[slot] : m_slots[0];
}

int NxConfAlarm::setAlarmParameters(unsigned char slot, NxAlarmParameters const& parameters)
{
    // Checked before alarmTaken(), so a record that fails both tests is answered with INVALID.
    if (slot >= SLOT_COUNT || !parameters.check())
        return NxSection::INVALID;
    if (!alarmTaken(parameters))
        return NxSection::NOT_APPLICABLE;
    m_slots[slot] = parameters;
    emit signalConfAlarm(slot, m_slots[slot]);
    return NxSection::ACCEPTED;
}

void NxConfAlarm::clear()
{
    for (NxAlarmParameters& p : m_slots)
        p.reset();
}

NxConfAlarm& NxConfAlarm::operator=(NxConfAlarm const& other)
{
    // Without this, self-assignment would announce every accepted slot again.
    if (this == &other)
        return *this;
    for (int i = 0; i < SLOT_COUNT; ++i)
        setAlarmParameters(uint8_t(i), other.getAlarmParameters(uint8_t(i)));
    return *this;
}

bool NxConfAlarm::operator==(NxConfAlarm const& other) const
{
    return m_slots == other.m_slots;
}

QString NxConfAlarm::slotKey(int number)
{
    // Numbers are one-based and padded to two digits: slot 0 is number 1, "AlarmNum01".
    return QStringLiteral("AlarmNum%1").arg(number, 2, 10, QLatin1Char('0'));
}

QVector<int> NxConfAlarm::refusedSlots(QJsonObject const& document)
{
    QVector<int> refused;
    for (int b = 1; b <= SLOT_COUNT; ++b) {
        NxAlarmParameters p;
        const QJsonValue slot = document.value(slotKey(b));
        // A missing key is not reported here; _read() answers it with KEY_MISSING.
        if (slot.isUndefined())
            continue;
        // A slot that does not read or check (a quantity or period of another software, a
        // value that is no slot) is left out as one not taken is, but where every value must
        // be answered for it is the section's own refusal.
        const bool read = slot.isObject() && p.read(slot.toObject()) == NxSection::ACCEPTED && p.check();
        // A readable slot is refused when it is not taken, in either mode. An unreadable one is
        // listed outside strict reading only. "AlarmNum07" is listed as 6.
        if (read ? !alarmTaken(p) : !NxStrictReading::active())
            refused.append(b - 1);
    }
    return refused;
}

int NxConfAlarm::leaveOutSilentSlots(QJsonObject& document)
{
    QJsonObject empty;
    // The replacement goes through _read() like any other slot, so a default record has to pass
    // the same tests.
    NxAlarmParameters().write(empty);
    for (int slot : refusedSlots(document)) {
        const QString key = slotKey(slot + 1);
        const int rc = NxLenientReader::leaveOut(staticMetaObject.className(), key, NxSection::NOT_APPLICABLE,
                                                 "the slot is left empty");
        // Slots replaced before this one stay replaced in the document.
        if (rc != 0)
            return rc;
        document.insert(key, empty);
    }
    return NxSection::ACCEPTED;
}

void NxConfAlarm::write(QJsonObject& json) const
{
    QJsonObject desc;
    NxAlarmParameters().writeDesc(desc);
    json.insert(QStringLiteral("AlarmDescription_RO"), desc);
    for (int i = 0; i < SLOT_COUNT; ++i) {
        QJsonObject slot;
        m_slots[size_t(i)].write(slot);
        json.insert(slotKey(i + 1), slot);
    }
}

int NxConfAlarm::read(QJsonObject const& json)
{
    return NxSection::read(*this, json);
}

int NxConfAlarm::_read(QJsonObject const& json)
{
    for (int b = 1; b <= SLOT_COUNT; ++b) {
        const QString key = slotKey(b);
        if (!json.contains(key))
            return NxSection::KEY_MISSING;
        if (!json.value(key).isObject())
            return NxSection::WRONG_TYPE;
        // A fresh record per slot, so no value carries over from the slot before.
        NxAlarmParameters parameters;
        const int rc = parameters.read(json.value(key).toObject());
        if (rc != NxSection::ACCEPTED)
            return rc;
        const int set = setAlarmParameters(uint8_t(b - 1), parameters);
        // Earlier slots are already stored and announced: a refusal at "AlarmNum05" leaves slots 0
        // to 3 changed.
        if (set != NxSection::ACCEPTED)
            return set;
    }
    return NxSection::ACCEPTED;
}

} // namespace NxConf
