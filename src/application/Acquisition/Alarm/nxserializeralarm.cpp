/*
 * Converts one alarm record to JSON and back, and builds the description of the same keys.
 * writeValue and read share a layout in which nearly every key holds an object with a "Value"
 * member, and enumerated values travel as their texts. read therefore finds an enumerator by
 * comparing texts, so changing a text makes records already written unreadable. The record held in
 * m_alarm is the only state: setAlarm or a successful read fills it, and writeValue takes it from
 * there.
 */
#include "Acquisition/Alarm/nxserializeralarm.h"

#include "Acquisition/Flagging/nxdisturbancetype.h"
#include "Common/nxadvancedtimestamp.h"
#include "Configuration/Sections/nxalarmparameters.h"
#include "ConfigurationEnums/nxchannelindex.h"
#include "ConfigurationEnums/nxunitprefix.h"
#include "tools/Value/nxvalue.h"

#include <QJsonArray>

#include <cmath>
#include <limits>
#include <sstream>

namespace NxAcquisition {

namespace {

// Endings, channels and prefixes are searched from 1, so these counts are also the last numbers
// tried. Flag channels are numbered from 0, so 11 covers bits 0 to 10 of the channel mask.
constexpr int tc_c_serializerAlarmEndingCount = 9;
constexpr int tc_c_serializerAlarmChannelCount = 6;
constexpr int tc_c_serializerAlarmPrefixCount = 10;
constexpr int tc_c_serializerAlarmFlagChannels = 11;

QJsonObject serializerAlarmValue(QJsonValue const& value)
{
    return QJsonObject{{QStringLiteral("Value"), value}};
}

QString serializerAlarmTime(Nx::NxTimeSpec const& time)
{
    return Nx::NxAdvancedTimeSpec(time, 0).toString(QString(), false);
}

QJsonObject serializerAlarmDescription(QString const& format)
{
    return QJsonObject{{QStringLiteral("Description_RO"), QJsonObject{{QStringLiteral("Format"), format}}}};
}

// "Value" of a key's object, null when the key or its "Value" is missing.
QJsonValue serializerAlarmField(QJsonObject const& json, char const* key)
{
    return json.value(QLatin1String(key)).toObject().value(QStringLiteral("Value"));
}

bool serializerAlarmTimeRead(QJsonObject const& json, char const* key, Nx::NxTimeSpec* out)
{
    // The string check comes first, so a missing key or a time of another JSON type is refused
    // before the parser sees it. The output is written only after a successful parse.
    if (!serializerAlarmField(json, key).isString())
        return false;
    Nx::NxAdvancedTimeSpec time;
    if (time.read(json.value(QLatin1String(key)).toObject()) != 0)
        return false;
    *out = time.toTimeSpec();
    return true;
}

} // namespace

NxSerializerAlarm::NxSerializerAlarm()
{
    // Gives writeValue a defined record even when no alarm has been set yet.
    m_alarm.resetAll();
}

NxSerializerAlarm::~NxSerializerAlarm() = default;

QString NxSerializerAlarm::endingText(int ending)
{
    // The range is checked before the cast, so a number outside the endings gives an empty text
    // instead of an enumerator that does not exist.
    if (ending < 1 || ending > tc_c_serializerAlarmEndingCount)
        return QString();
    return NxTools::NxAlarm::NxAlarmTypeOfEnding(NxTools::NxAlarm::AlarmTypeOfEnding(ending)).toText();
}

void NxSerializerAlarm::write(QJsonObject& json) const
{
    Q_UNUSED(json)
}

void NxSerializerAlarm::writeValue(QJsonObject& json) const
{
    NxAlarmTarget const& a = m_alarm;
    json.insert(QStringLiteral("AlarmType"), serializerAlarmValue(a.AlarmType.toText()));
    json.insert(QStringLiteral("Period"), serializerAlarmValue(a.Period.toText()));
    json.insert(QStringLiteral("HarmonicOrder"), serializerAlarmValue(int(a.HarmonicOrder)));
    json.insert(QStringLiteral("InequalityDirection"), serializerAlarmValue(a.InequalityDirection.toText()));
    json.insert(QStringLiteral("Channel"), serializerAlarmValue(a.Channel.toText()));
    json.insert(QStringLiteral("TypeOfEnding"), serializerAlarmValue(endingText(int(a.TypeOfEnding.value()))));
    json.insert(QStringLiteral("StartTime"), serializerAlarmValue(serializerAlarmTime(a.StartTime)));
    json.insert(QStringLiteral("EndTime"), serializerAlarmValue(serializerAlarmTime(a.EndTime)));
    json.insert(QStringLiteral("ExtremumTime"), serializerAlarmValue(serializerAlarmTime(a.ExtremumTime)));

    // 4 significant digits, "m" the smallest prefix; the formatter gives the magnitude, the
    // sign is put back so that reading restores a negative extremum.
    NxTools::NxValue value(std::numeric_limits<float>::quiet_NaN(), true, true, QString(),
                           NxTools::NxValue::PREFIX_MILLI);
    value.setValue(a.ExtremumValue, true, true, QString(), NxTools::NxValue::PREFIX_MILLI);
    float mantissa = 0.0f;
    int prefix = NxTools::NxValue::PREFIX_NONE;
    // NaN has no magnitude to format, so it goes out as 0 with the "none" prefix; the mantissa
    // keeps its initial value.
    if (std::isnan(a.ExtremumValue)) {
        prefix = NxTools::NxValue::PREFIX_NONE;
    } else {
        value.toString4Digits(&mantissa, &prefix);
        if (a.ExtremumValue < 0.0f)
            mantissa = -mantissa;
    }
    // The unit is written for whoever reads the log; read uses only "Value" and "Prefix". Harmonic
    // measures get a suffix for their reference: "f" for the fundamental and "r" otherwise. The
    // neutral channel gets "r" whatever the configured reference.
    QString unit = NxTools::NxAlarm::getThresholdUnit(a.AlarmType);
    if (NxTools::NxAlarm::isHarmonicOrderFieldSignificant(a.AlarmType)) {
        if (a.Channel == NxConf::CHANNEL_N)
            unit += QLatin1Char('r');
        else
            unit += a.HarmonicRatioRef == NxConf::HARM_RATIOS_REF_FUNDAMENTAL ? QLatin1Char('f') : QLatin1Char('r');
    }
    // The cast relies on NxValue and NxConf numbering their prefixes alike; read depends on the
    // same match when it passes its prefix number to toFloat.
    json.insert(QStringLiteral("ExtremumValue"),
                QJsonObject{{QStringLiteral("Value"), double(mantissa)},
                            {QStringLiteral("Prefix"), NxConf::NxUnitPrefix(NxConf::UnitPrefix(prefix)).toText()},
                            {QStringLiteral("Unit"), unit}});

    QJsonObject flags;
    // Only channels whose mask bit is set get a key, which lets read rebuild the mask from the
    // keys present. A mask of 5 writes channels 0 and 2.
    for (int c = 0; c < tc_c_serializerAlarmFlagChannels; ++c)
        if (a.FlagChannelMask & (1u << c))
            flags.insert(NxContainer::NxChannelIndex(NxContainer::ChannelIndex(c)).toText(),
                         serializerAlarmValue(int32_t(a.Flag[c])));
    json.insert(QStringLiteral("Flag"), flags);
    json.insert(QStringLiteral("Marking"), serializerAlarmValue(int32_t(a.Marking[0])));
    // Slots count from 0 in memory and from 1 in the log: slot 0 is written as 1, and read
    // subtracts the 1 again.
    json.insert(QStringLiteral("AlarmConfNum"), serializerAlarmValue(int(a.AlarmConfNum) + 1));
}

void NxSerializerAlarm::writeDescription(QJsonObject& json) const
{
    QJsonObject slot;
    // These four descriptions come from the alarm settings' own description, so the log and the
    // settings list the same choices for them.
    NxConf::NxAlarmParameters().writeDesc(slot);
    for (char const* key : {"AlarmType", "Period", "HarmonicOrder", "InequalityDirection"})
        json.insert(QLatin1String(key), slot.value(QLatin1String(key)));

    QJsonArray channels;
    for (int c = 1; c <= 5; ++c)
        channels.append(NxConf::NxChannel(NxConf::Channel(c)).toText());
    json.insert(QStringLiteral("Channel"), QJsonObject{{QStringLiteral("Available_RO"), channels}});

    QJsonArray endings;
    for (int e = 1; e <= tc_c_serializerAlarmEndingCount; ++e)
        endings.append(endingText(e));
    json.insert(QStringLiteral("TypeOfEnding"), QJsonObject{{QStringLiteral("Available_RO"), endings}});

    for (char const* key : {"StartTime", "EndTime", "ExtremumTime"}) {
        QJsonObject time;
        // A default time is enough here, as only the description of its format is taken and no
        // value.
        Nx::NxAdvancedTimeSpec().writeDescription(time);
        json.insert(QLatin1String(key), time);
    }

    QJsonArray prefixes;
    for (int p = NxConf::UNIT_PREFIX_MILLI; p <= NxConf::UNIT_PREFIX_EXA; ++p)
        prefixes.append(NxConf::NxUnitPrefix(NxConf::UnitPrefix(p)).toText());
    QJsonObject extremum = serializerAlarmDescription(QStringLiteral("float"));
    extremum.insert(QStringLiteral("Prefix"), QJsonObject{{QStringLiteral("Available_RO"), prefixes}});
    json.insert(QStringLiteral("ExtremumValue"), extremum);

    QJsonArray bits;
    // Walks the single-bit values 1, 2, 4, 8, 16 and 32 and ends when the shift gives 64, so the
    // list has six entries, each a bit value followed by its disturbance name.
    for (uint16_t bit = 1; bit <= 32; bit = uint16_t(bit << 1)) {
        std::ostringstream text;
        text << bit << ": " << NxDisturbanceType(bit);
        bits.append(QString::fromStdString(text.str()));
    }
    QJsonObject flags;
    // Each channel gets the same list of bits, since a flag word has the same meaning on all of
    // them.
    for (int c = 0; c <= NxContainer::U3; ++c)
        flags.insert(NxContainer::NxChannelIndex(NxContainer::ChannelIndex(c)).toText(),
                     QJsonObject{{QStringLiteral("Available_RO"), bits}});
    json.insert(QStringLiteral("Flag"), flags);
    json.insert(QStringLiteral("Marking"), serializerAlarmDescription(QStringLiteral("uint32")));
    json.insert(QStringLiteral("AlarmConfNum"), serializerAlarmDescription(QStringLiteral("uint8")));
}

int NxSerializerAlarm::read(QJsonObject const& json)
{
    // Everything is parsed into this local record and copied to m_alarm only at the end, so a
    // failure at any key leaves the held record as it was.
    NxAlarmTarget a;

    const QJsonValue type = serializerAlarmField(json, "AlarmType");
    if (!type.isString() || !a.AlarmType.fromText(type.toString()))
        return READ_FAILED;

    const QJsonValue order = serializerAlarmField(json, "HarmonicOrder");
    // A missing or non-numeric order is accepted as 0. Apart from "Flag", the other keys that are
    // read must be present.
    a.HarmonicOrder = order.isDouble() ? uint8_t(qint64(order.toDouble())) : 0;

    const QJsonValue channel = serializerAlarmField(json, "Channel");
    if (!channel.isString())
        return READ_FAILED;
    bool found = false;
    // The search compares texts and stops at the first match; a text that matches no channel fails
    // the whole read.
    for (int c = 1; c <= tc_c_serializerAlarmChannelCount && !found; ++c) {
        const NxConf::NxChannel candidate{NxConf::Channel(c)};
        if (candidate.toText() == channel.toString()) {
            a.Channel = candidate;
            found = true;
        }
    }
    if (!found)
        return READ_FAILED;

    const QJsonValue direction = serializerAlarmField(json, "InequalityDirection");
    // Whole JSON values are compared, so a missing key or a number equals neither sign and ends in
    // the failure branch without a type check of its own.
    if (direction == QJsonValue(QStringLiteral("<")))
        a.InequalityDirection = NxConf::NxAlarmComparatorType(NxConf::ALARM_COMPARATOR_LOWER);
    else if (direction == QJsonValue(QStringLiteral(">")))
        a.InequalityDirection = NxConf::NxAlarmComparatorType(NxConf::ALARM_COMPARATOR_GREATER);
    else
        return READ_FAILED;

    const QJsonValue ending = serializerAlarmField(json, "TypeOfEnding");
    if (!ending.isString())
        return READ_FAILED;
    found = false;
    for (int e = 1; e <= tc_c_serializerAlarmEndingCount && !found; ++e) {
        if (endingText(e) == ending.toString()) {
            a.TypeOfEnding = NxTools::NxAlarm::NxAlarmTypeOfEnding(NxTools::NxAlarm::AlarmTypeOfEnding(e));
            found = true;
        }
    }
    if (!found)
        return READ_FAILED;

    if (!serializerAlarmTimeRead(json, "StartTime", &a.StartTime) ||
        !serializerAlarmTimeRead(json, "EndTime", &a.EndTime) ||
        !serializerAlarmTimeRead(json, "ExtremumTime", &a.ExtremumTime))
        return READ_FAILED;

    // Taken as an object because two members are needed, the mantissa and its prefix; if the key
    // is missing the object is empty and the check below fails.
    const QJsonObject extremum = json.value(QStringLiteral("ExtremumValue")).toObject();
    const QJsonValue mantissa = extremum.value(QStringLiteral("Value"));
    const QJsonValue prefix = extremum.value(QStringLiteral("Prefix"));
    if (!mantissa.isDouble() || !prefix.isString())
        return READ_FAILED;
    // 0 stands for "not found", which works because the candidates start at 1.
    int prefixValue = 0;
    for (int p = 1; p <= tc_c_serializerAlarmPrefixCount && prefixValue == 0; ++p)
        if (NxConf::NxUnitPrefix(NxConf::UnitPrefix(p)).toText() == prefix.toString())
            prefixValue = p;
    if (prefixValue == 0)
        return READ_FAILED;
    // The mantissa was written with 4 significant digits, so the restored extremum is no finer
    // than that: 1234.56 comes back as about 1235.
    a.ExtremumValue = NxTools::NxValue::toFloat(float(mantissa.toDouble()), prefixValue);

    const QJsonValue flagValue = json.value(QStringLiteral("Flag"));
    // A malformed channel does not stop the loop; it is remembered here and fails the read once
    // all channels have been looked at. A "Flag" that is absent or not an object means no flagged
    // channel and is no failure.
    bool flagsRead = true;
    if (flagValue.isObject()) {
        const QJsonObject flags = flagValue.toObject();
        for (int c = 0; c < tc_c_serializerAlarmFlagChannels; ++c) {
            const QString name = NxContainer::NxChannelIndex(NxContainer::ChannelIndex(c)).toText();
            // An absent channel is normal and leaves its mask bit unset, while one that is present
            // without a numeric "Value" is an error.
            if (!flags.contains(name))
                continue;
            const QJsonValue word = flags.value(name).toObject().value(QStringLiteral("Value"));
            if (!flags.value(name).isObject() || !word.isDouble()) {
                flagsRead = false;
                continue;
            }
            // Going through the signed type restores the upper bit: -1 becomes 0xFFFFFFFF, and
            // -2147483648 becomes 0x80000000.
            a.Flag[c] = uint32_t(int32_t(qint64(word.toDouble())));
            a.FlagChannelMask |= 1u << c;
        }
    }
    if (!flagsRead)
        return READ_FAILED;

    const QJsonValue marking = serializerAlarmField(json, "Marking");
    if (!marking.isDouble())
        return READ_FAILED;
    a.Marking[0] = uint32_t(int32_t(qint64(marking.toDouble())));

    const QJsonValue number = serializerAlarmField(json, "AlarmConfNum");
    if (!number.isDouble())
        return READ_FAILED;
    a.AlarmConfNum = uint8_t(qint64(number.toDouble()) - 1);

    const QJsonValue period = serializerAlarmField(json, "Period");
    if (!period.isString())
        return READ_FAILED;
    found = false;
    for (int p = 1; p <= 8 && !found; ++p) {
        const NxConf::NxPeriod candidate{NxConf::Period(p)};
        if (candidate.toText() == period.toString()) {
            a.Period = candidate;
            found = true;
        }
    }
    if (!found)
        return READ_FAILED;

    // Reached only when every required key was understood.
    m_alarm = a;
    return 0;
}

} // namespace NxAcquisition
