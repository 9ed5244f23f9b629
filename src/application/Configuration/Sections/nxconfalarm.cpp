#include "Configuration/Sections/nxconfalarm.h"

#include "Configuration/Alarm/nxalarm.h"
#include "Configuration/Alarm/nxalarmframeoffset.h"

#include "Configuration/nxsection.h"
#include "Configuration/nxsettingreader.h"

namespace NxConf {

namespace {

bool alarmChannelLocated(NxAlarmParameters const& parameters, Channel channel)
{
    NxFrameRaw::NxFrameType frame = NxFrameRaw::FRAME_NONE;
    NxAcquisition::NxFrameSomType som = NxAcquisition::FRAME_SOM_NONE;
    unsigned long value = 0, time = 0, mask = 0;
    unsigned int count = 0;
    NxTools::NxAlarm::toFrameOffset(parameters.getType(), parameters.getFrameType(), NxChannel(channel),
                                    NxNominalFreq(NOMINAL_FREQ_50HZ), 0, NxHarmRatiosRef(HARM_RATIOS_REF_RMS),
                                    NxDistributionSystem(DISTRIBUTION_3P_4W), &frame, &som, &value, &time, &mask,
                                    &count);
    return frame != NxFrameRaw::FRAME_NONE;
}

// Such an alarm would never see a value: the distortion factors are offered at 200 ms and 3 s
// but only measured over 10/12 and 150/180 cycles; the neutral alone where the frames hold the
// phases' sum in its place (the DC values) has no value to judge. A target on the four lines
// keeps its phases there, as its neutral is never matched.
bool alarmLocatedInFrames(NxAlarmParameters const& parameters)
{
    const NxConf::AlarmMeasurement m = parameters.getType().value();
    if ((m == ALARM_MEAS_UD || m == ALARM_MEAS_VD || m == ALARM_MEAS_AD) &&
        !alarmChannelLocated(parameters, CHANNEL_L1))
        return false;
    const bool neutralOnly = NxTools::NxAlarm::toMaskChannelIdx(parameters.getChannelConfig()) == (1u << CHANNEL_N);
    return !neutralOnly || m == ALARM_MEAS_END || alarmChannelLocated(parameters, CHANNEL_N) ||
           !alarmChannelLocated(parameters, CHANNEL_L1);
}

} // namespace

NxConfAlarm::NxConfAlarm(QObject* parent) : QObject(parent)
{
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
    if (slot >= SLOT_COUNT || !parameters.check())
        return NxSection::INVALID;
    if (!alarmLocatedInFrames(parameters))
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
    return QStringLiteral("AlarmNum%1").arg(number, 2, 10, QLatin1Char('0'));
}

int NxConfAlarm::leaveOutSilentSlots(QJsonObject& document, NxConfAlarm const& kept)
{
    for (int b = 1; b <= SLOT_COUNT; ++b) {
        const QString key = slotKey(b);
        NxAlarmParameters p;
        // What does not read or check is the section's own refusal.
        if (!document.value(key).isObject() || p.read(document.value(key).toObject()) != NxSection::ACCEPTED ||
            !p.check())
            continue;
        const bool offered =
            NxTools::NxAlarm::isOffered(p.getType(), p.getFrameType(), p.getChannelConfig(), p.getComparatorType());
        if (offered && alarmLocatedInFrames(p))
            continue;
        const int rc = NxLenientReader::leaveOut(staticMetaObject.className(), key, NxSection::NOT_APPLICABLE);
        if (rc != 0)
            return rc;
        QJsonObject slot;
        kept.getAlarmParameters(uint8_t(b - 1)).write(slot);
        document.insert(key, slot);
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
        NxAlarmParameters parameters;
        const int rc = parameters.read(json.value(key).toObject());
        if (rc != NxSection::ACCEPTED)
            return rc;
        const int set = setAlarmParameters(uint8_t(b - 1), parameters);
        if (set != NxSection::ACCEPTED)
            return set;
    }
    return NxSection::ACCEPTED;
}

} // namespace NxConf
