/*
 * Turns one voltage event into JSON in two forms: hand-laid text through writeValue, and a
 * QJsonObject through write, where each plain value sits beside its description. Both work on the
 * event last given to setDisturbance, so that call comes first; writeDescription reads it too, for
 * the unit of the residual value. The text form builds a tree of NxDisturbanceBodyMember and
 * prints it recursively, because QJsonObject sorts its keys and would lose the order. Both forms
 * apply the same rules for what is left out, so a change to one needs the same change in the
 * other.
 */
#include "Acquisition/Flagging/nxserializerdisturbance.h"

#include "Common/nxadvancedtimestamp.h"
#include "Common/nxeventlogconstants.h"
#include "Common/nxlog.h"

#include <QJsonArray>

#include <vector>

namespace NxAcquisition {

namespace {

const QString tc_c_disturbanceDescriptionRo = QStringLiteral("Description_RO");
const QString tc_c_disturbanceAvailableRo = QStringLiteral("Available_RO");
const QString tc_c_disturbanceValue = QStringLiteral("Value");

// One member of an event body: a leaf holds one value, any other member holds members.
struct NxDisturbanceBodyMember {
    // Printed between quotes without escaping, so a key must not hold a quote or a backslash.
    QString key;
    // Raw JSON text that goes out as it stands: a string must bring its own quotes, a number or
    // boolean none. It is ignored once members is filled.
    QString value;
    // Emptiness is what marks a leaf. Groups built here are never empty: a channel holds at least
    // ForceEnd, and an Rvc group holds at least DUmax.
    std::vector<NxDisturbanceBodyMember> members;
};

NxDisturbanceBodyMember disturbanceLeaf(QString const& key, QString const& value)
{
    return NxDisturbanceBodyMember{key, value, {}};
}

// Six significant digits, with a decimal point whatever the locale: 230.1234 becomes 230.123, and
// 1234567 becomes 1.23457e+06, which JSON also accepts as a number.
QString disturbanceFloatText(float value)
{
    return QString::number(double(value), 'g', 6);
}

// The quotes are added here because the member writer prints leaf values untouched.
QString disturbanceTimeText(Nx::NxTimeSpec const& time)
{
    return QLatin1Char('"') + Nx::NxAdvancedTimeSpec(time).toString(QString(), false) + QLatin1Char('"');
}

QString disturbanceBoolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// A member at d spaces, its content one level deeper; a leaf's "Value" line at d + 1.
void writeDisturbanceMembers(QTextStream& stream, std::vector<NxDisturbanceBodyMember> const& members, int depth)
{
    // Called with depth 2 by writeValue, a Channel1 key stands at 2 spaces, its StartTime at 3 and
    // the "Value" line of that at 4.
    const QString indent(depth, QLatin1Char(' '));
    for (size_t i = 0; i < members.size(); ++i) {
        NxDisturbanceBodyMember const& m = members[i];
        stream << indent << '"' << m.key << "\": {\n";
        if (m.members.empty())
            stream << indent << ' ' << '"' << tc_c_disturbanceValue << "\": " << m.value << '\n';
        else
            writeDisturbanceMembers(stream, m.members, depth + 1);
        // JSON allows no comma after the last member, so the comma depends on whether another
        // sibling follows.
        stream << indent << '}' << (i + 1 < members.size() ? "," : "") << '\n';
    }
}

// "DUmax", then the steady-state deviation and the duration only once the end is known.
NxDisturbanceBodyMember disturbanceRvcMember(float duMax, float duSs, Nx::NxTimeSpec const& duration, bool ended)
{
    NxDisturbanceBodyMember rvc{QStringLiteral("Rvc"), QString(), {}};
    rvc.members.push_back(disturbanceLeaf(QStringLiteral("DUmax"), disturbanceFloatText(duMax)));
    // While the event still runs, the two values are left out altogether instead of being written
    // as zero, so their absence tells a reader that no end was recorded.
    if (ended) {
        rvc.members.push_back(disturbanceLeaf(QStringLiteral("DUss"), disturbanceFloatText(duSs)));
        rvc.members.push_back(disturbanceLeaf(QStringLiteral("Duration"), QString::number(duration.toNanoSeconds())));
    }
    return rvc;
}

// A channel is written only if its mask bit is set and its state is 2. k counts from 0 while the
// key counts from 1: k = 2 tests mask bit 4 and is written as Channel3. Both output forms use this
// test, which keeps their channel lists equal.
bool disturbanceWrittenChannel(NxDisturbance const& d, int k)
{
    return (d.channelMask & (1u << k)) != 0 && d.voices[size_t(k)].state == 2;
}

// Decides between the two exclusive members: these events carry Duration, the others Hysteresis.
bool disturbanceIsMsv(NxDisturbance const& d)
{
    return d.type == DISTURBANCE_MSV1 || d.type == DISTURBANCE_MSV2;
}

QJsonObject disturbanceDescriptionOf(QString const& format, QString const& unit)
{
    return QJsonObject{{tc_c_disturbanceDescriptionRo,
                        QJsonObject{{QStringLiteral("Format"), format}, {QStringLiteral("Unit"), unit}}}};
}

QJsonObject disturbanceTimeDescription()
{
    QJsonObject json;
    // A default time is enough here, as only the description of the format is taken from it, not a
    // value.
    Nx::NxAdvancedTimeSpec().writeDescription(json);
    return json;
}

QJsonObject disturbanceForceEndDescription(QString const& info)
{
    return QJsonObject{
        {tc_c_disturbanceDescriptionRo,
         QJsonObject{{QStringLiteral("Format"), QStringLiteral("Boolean")}, {QStringLiteral("Info"), info}}}};
}

// Duration is in nanoseconds here, whereas the event's own Duration member is described in
// seconds.
QJsonObject disturbanceRvcDescription()
{
    return QJsonObject{
        {QStringLiteral("DUmax"), disturbanceDescriptionOf(QStringLiteral("float"), QStringLiteral("V"))},
        {QStringLiteral("DUss"), disturbanceDescriptionOf(QStringLiteral("float"), QStringLiteral("V"))},
        {QStringLiteral("Duration"), disturbanceDescriptionOf(QStringLiteral("uint64"), QStringLiteral("ns"))}};
}

// Type is written as a bare number, and this list gives its meaning to the reader of the file: 8
// is explained by "8: RVC". A new event type needs an entry here as well.
QJsonArray disturbanceTypeAvailable()
{
    QJsonArray available;
    // Only the first element spells out the pair type; the braced ones after it take their type
    // from that one.
    for (auto const& [bit, text] : {std::pair<int, char const*>{1, "dip"},
                                    {2, "swell"},
                                    {4, "interrupt"},
                                    {8, "RVC"},
                                    {16, "MSV1"},
                                    {32, "MSV2"}})
        available.append(QStringLiteral("%1: %2").arg(bit).arg(QLatin1String(text)));
    return available;
}

QJsonArray disturbanceMeasureAvailable()
{
    QJsonArray available;
    for (NxMeasureType m : {MEASURE_PHASE_TO_NEUTRAL, MEASURE_PHASE_TO_PHASE})
        available.append(QStringLiteral("%1: %2").arg(int(m)).arg(QLatin1String(measureTypeText(m))));
    return available;
}

// A description with the value beside it.
QJsonObject disturbanceWithValue(QJsonObject description, QJsonValue const& value)
{
    description.insert(tc_c_disturbanceValue, value);
    return description;
}

QJsonObject disturbanceTimeObject(Nx::NxTimeSpec const& time)
{
    QJsonObject json;
    Nx::NxAdvancedTimeSpec(time).write(json);
    return json;
}

} // namespace

NxSerializerDisturbance::NxSerializerDisturbance() : m_logger(NX_LOGGER("NxSerializerDisturbance")) {}

NxSerializerDisturbance::~NxSerializerDisturbance() = default;

int NxSerializerDisturbance::read(QJsonObject const&)
{
    return 1;
}

// Describes all members that an event can have, including both Duration and Hysteresis and every
// channel whatever the mask, so the description does not depend on which channels the current
// event has. Only the unit of ResVal follows the event: A for a current measurement, V otherwise.
void NxSerializerDisturbance::writeDescription(QJsonObject& json) const
{
    const QString resValUnit = m_disturbance.measureType == MEASURE_CURRENT ? QStringLiteral("A") : QStringLiteral("V");
    const QJsonObject resVal = disturbanceDescriptionOf(QStringLiteral("float"), resValUnit);
    const QJsonObject time = disturbanceTimeDescription();
    const QJsonObject rvc = disturbanceRvcDescription();
    // One object serves all channels. Its ForceEnd text differs from the event's own, which is why
    // write looks up channel descriptions separately.
    const QJsonObject channel{
        {QStringLiteral("EndTime"), time},
        {QStringLiteral("ForceEnd"), disturbanceForceEndDescription(INFO_FORCE_END_DISTURBANCE_VOICE)},
        {QStringLiteral("ResVal"), resVal},
        {QStringLiteral("Rvc"), rvc},
        {QStringLiteral("StartTime"), time}};
    for (int k = 1; k <= NxDisturbance::VOICE_COUNT; ++k)
        json.insert(QStringLiteral("Channel%1").arg(k), channel);
    json.insert(QStringLiteral("Duration"), disturbanceDescriptionOf(QStringLiteral("uint8"), QStringLiteral("s")));
    json.insert(QStringLiteral("EndTime"), time);
    json.insert(QStringLiteral("ForceEnd"), disturbanceForceEndDescription(INFO_FORCE_END_DISTURBANCE));
    json.insert(QStringLiteral("Hysteresis"), disturbanceDescriptionOf(QStringLiteral("float"), QStringLiteral("%")));
    json.insert(QStringLiteral("MeasureType"),
                QJsonObject{{tc_c_disturbanceAvailableRo, disturbanceMeasureAvailable()}});
    json.insert(QStringLiteral("NominalValue"), disturbanceDescriptionOf(QStringLiteral("float"), QStringLiteral("V")));
    json.insert(QStringLiteral("ResVal"), resVal);
    json.insert(QStringLiteral("Rvc"), rvc);
    json.insert(QStringLiteral("StartTime"), time);
    json.insert(QStringLiteral("Threshold"), disturbanceDescriptionOf(QStringLiteral("float"), QStringLiteral("%")));
    json.insert(QStringLiteral("Type"), QJsonObject{{tc_c_disturbanceAvailableRo, disturbanceTypeAvailable()}});
}

// Writes only the members, without the braces around them and without a comma after the last; the
// caller has to supply the enclosing object. The order of the push_back calls is the order in the
// file.
void NxSerializerDisturbance::writeValue(QTextStream& stream)
{
    NxDisturbance const& d = m_disturbance;
    const bool rvc = d.type == DISTURBANCE_RVC;
    std::vector<NxDisturbanceBodyMember> members;
    for (int k = 0; k < NxDisturbance::VOICE_COUNT; ++k) {
        if (!disturbanceWrittenChannel(d, k))
            continue;
        NxDisturbanceVoice const& v = d.voices[size_t(k)];
        NxDisturbanceBodyMember channel{QStringLiteral("Channel%1").arg(k + 1), QString(), {}};
        // An invalid end time means that the channel has not ended: EndTime is then omitted, and
        // the Rvc group shrinks to DUmax.
        if (v.endTime.isValid())
            channel.members.push_back(disturbanceLeaf(QStringLiteral("EndTime"), disturbanceTimeText(v.endTime)));
        channel.members.push_back(disturbanceLeaf(QStringLiteral("ForceEnd"), disturbanceBoolText(v.forceEnd)));
        channel.members.push_back(disturbanceLeaf(QStringLiteral("ResVal"), disturbanceFloatText(v.resVal)));
        if (rvc)
            channel.members.push_back(disturbanceRvcMember(v.duMax, v.duSs, v.duration, v.endTime.isValid()));
        channel.members.push_back(disturbanceLeaf(QStringLiteral("StartTime"), disturbanceTimeText(v.startTime)));
        members.push_back(std::move(channel));
    }
    if (d.endTime.isValid())
        members.push_back(disturbanceLeaf(QStringLiteral("EndTime"), disturbanceTimeText(d.endTime)));
    members.push_back(disturbanceLeaf(QStringLiteral("ForceEnd"), disturbanceBoolText(d.forceEnd)));
    // The seconds are narrowed to one byte, matching the "uint8" given in the description; write
    // does the same.
    if (disturbanceIsMsv(d))
        members.push_back(
            disturbanceLeaf(QStringLiteral("Duration"), QString::number(static_cast<uint8_t>(d.duration.toSeconds()))));
    else
        members.push_back(disturbanceLeaf(QStringLiteral("Hysteresis"), disturbanceFloatText(d.hysteresis)));
    members.push_back(disturbanceLeaf(QStringLiteral("MeasureType"), QString::number(uint16_t(d.measureType))));
    members.push_back(disturbanceLeaf(QStringLiteral("NominalValue"), disturbanceFloatText(d.nominalValue)));
    members.push_back(disturbanceLeaf(QStringLiteral("ResVal"), disturbanceFloatText(d.resVal)));
    // The event has its own Rvc values and its own end, independent of those of the channels, so
    // one channel can be complete while the event is still open.
    if (rvc)
        members.push_back(disturbanceRvcMember(d.duMax, d.duSs, d.duration, d.endTime.isValid()));
    members.push_back(disturbanceLeaf(QStringLiteral("StartTime"), disturbanceTimeText(d.startTime)));
    members.push_back(disturbanceLeaf(QStringLiteral("Threshold"), disturbanceFloatText(d.threshold)));
    members.push_back(disturbanceLeaf(QStringLiteral("Type"), QString::number(uint16_t(d.type))));
    writeDisturbanceMembers(stream, members, 2);
}

// Adds to json without clearing it. An object reused from an earlier event would keep members that
// this event omits, such as another channel or EndTime, so pass an empty one.
void NxSerializerDisturbance::write(QJsonObject& json) const
{
    NxDisturbance const& d = m_disturbance;
    QJsonObject description;
    writeDescription(description);
    // Fetches the description by key and adds the value. A key missing from writeDescription gives
    // an empty object, so the member would appear with its value alone and no error.
    auto described = [&description](QString const& key, QJsonValue const& value) {
        return disturbanceWithValue(description.value(key).toObject(), value);
    };
    const bool rvc = d.type == DISTURBANCE_RVC;
    const QJsonObject rvcDescription = disturbanceRvcDescription();
    auto rvcObject = [&rvcDescription](float duMax, float duSs, Nx::NxTimeSpec const& duration, bool ended) {
        QJsonObject out{
            {QStringLiteral("DUmax"),
             disturbanceWithValue(rvcDescription.value(QStringLiteral("DUmax")).toObject(), double(duMax))}};
        if (ended) {
            out.insert(QStringLiteral("DUss"),
                       disturbanceWithValue(rvcDescription.value(QStringLiteral("DUss")).toObject(), double(duSs)));
            // Written as a string to keep every digit: a JSON number held as a double is exact
            // only up to 2^53, which in nanoseconds is about 104 days.
            out.insert(QStringLiteral("Duration"),
                       disturbanceWithValue(rvcDescription.value(QStringLiteral("Duration")).toObject(),
                                            QString::number(duration.toNanoSeconds())));
        }
        return out;
    };
    for (int k = 0; k < NxDisturbance::VOICE_COUNT; ++k) {
        if (!disturbanceWrittenChannel(d, k))
            continue;
        NxDisturbanceVoice const& v = d.voices[size_t(k)];
        // Taken from the channel's own description, not the top-level one, so that ForceEnd
        // carries the text meant for channels.
        const QJsonObject channelDescription = description.value(QStringLiteral("Channel%1").arg(k + 1)).toObject();
        QJsonObject channel;
        if (v.endTime.isValid())
            channel.insert(QStringLiteral("EndTime"), disturbanceTimeObject(v.endTime));
        channel.insert(
            QStringLiteral("ForceEnd"),
            disturbanceWithValue(channelDescription.value(QStringLiteral("ForceEnd")).toObject(), v.forceEnd));
        channel.insert(
            QStringLiteral("ResVal"),
            disturbanceWithValue(channelDescription.value(QStringLiteral("ResVal")).toObject(), double(v.resVal)));
        if (rvc)
            channel.insert(QStringLiteral("Rvc"), rvcObject(v.duMax, v.duSs, v.duration, v.endTime.isValid()));
        // Times bypass the description lookup, since NxAdvancedTimeSpec writes its own object.
        channel.insert(QStringLiteral("StartTime"), disturbanceTimeObject(v.startTime));
        json.insert(QStringLiteral("Channel%1").arg(k + 1), channel);
    }
    if (d.endTime.isValid())
        json.insert(QStringLiteral("EndTime"), disturbanceTimeObject(d.endTime));
    json.insert(QStringLiteral("ForceEnd"), described(QStringLiteral("ForceEnd"), d.forceEnd));
    if (disturbanceIsMsv(d))
        json.insert(QStringLiteral("Duration"),
                    described(QStringLiteral("Duration"), int(static_cast<uint8_t>(d.duration.toSeconds()))));
    else
        json.insert(QStringLiteral("Hysteresis"), described(QStringLiteral("Hysteresis"), double(d.hysteresis)));
    json.insert(QStringLiteral("MeasureType"), described(QStringLiteral("MeasureType"), int(d.measureType)));
    json.insert(QStringLiteral("NominalValue"), described(QStringLiteral("NominalValue"), double(d.nominalValue)));
    json.insert(QStringLiteral("ResVal"), described(QStringLiteral("ResVal"), double(d.resVal)));
    if (rvc)
        json.insert(QStringLiteral("Rvc"), rvcObject(d.duMax, d.duSs, d.duration, d.endTime.isValid()));
    json.insert(QStringLiteral("StartTime"), disturbanceTimeObject(d.startTime));
    json.insert(QStringLiteral("Threshold"), described(QStringLiteral("Threshold"), double(d.threshold)));
    json.insert(QStringLiteral("Type"), described(QStringLiteral("Type"), int(d.type)));
}

} // namespace NxAcquisition
