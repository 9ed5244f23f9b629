/*
 * Holds the times, stop reason, time source and name of a programme and moves them to and from
 * JSON, one key per field. Writing calls one writer per field; _read calls the matching readers in
 * turn and stops at the first non-zero code, while read does the same on a copy so that a failure
 * changes nothing. Readers hand their value to a setter, and the setters for times and name emit a
 * signal. A stop time still at its default marks a programme that has not stopped, which both the
 * writers and the readers of the stop fields take into account.
 */
#include "Configuration/Sections/nxconfprogrec.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QRegularExpression>

namespace NxConf {

namespace {
// Only published to outside editors in the name's description; isValidName checks against its own
// pattern, so the two sets have to be changed together.
const QString tc_c_allowedChars = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789&_-");

// A time-stamp entry: 1 absent or null, else the stamp reader's result.
int readTime(QJsonObject const& json, QString const& key, Nx::NxAdvancedTimeSpec& out)
{
    const QJsonValue value = json.value(key);
    if (value.isUndefined() || value.isNull())
        return 1;
    // A value that is not an object reaches the stamp reader as an empty object.
    return out.read(value.toObject());
}
} // namespace

// The name is stored unchecked, so the empty default is possible here although setName would
// refuse it. Signals sent by the setters below reach nobody, since nothing can be connected during
// construction.
NxConfProgRec::NxConfProgRec(QObject* parent, QString const& name) : QObject(parent), m_name(name)
{
    setStart(Nx::NxAdvancedTimeSpec(DEFAULT_START_TIME));
    setStop(Nx::NxAdvancedTimeSpec(DEFAULT_STOP_TIME));
    setStopProgrammed(Nx::NxAdvancedTimeSpec(DEFAULT_STOP_TIME));
}

NxConfProgRec::NxConfProgRec(Nx::NxAdvancedTimeSpec const& start, Nx::NxAdvancedTimeSpec const& stopProgrammed,
                             Nx::NxAdvancedTimeSpec const& stop, NxStopType const& stopType,
                             NxTimeSynchroSrc const& timeSynchroSrc, NxTimeSynchroState const& synchroState,
                             QString const& name, QObject* parent)
    : QObject(parent), m_start(start), m_stopProgrammed(stopProgrammed), m_stop(stop), m_stopType(stopType),
      m_timeSynchroSrc(timeSynchroSrc), m_synchroState(synchroState), m_name(name)
{
}

// Copies the fields but not the parent or the connections, since a QObject itself cannot be
// copied. Direct member writes keep it silent and carry over any name, even one that setName would
// refuse.
NxConfProgRec::NxConfProgRec(NxConfProgRec& other, QObject* parent)
    : QObject(parent), m_stopType(other.m_stopType), m_timeSynchroSrc(other.m_timeSynchroSrc),
      m_synchroState(other.m_synchroState), m_name(other.m_name)
{
    m_start = other.m_start;
    m_stopProgrammed = other.m_stopProgrammed;
    m_stop = other.m_stop;
}

NxConfProgRec::~NxConfProgRec() = default;

bool NxConfProgRec::isValidName(QString const& name)
{
    // The \z anchor matches at the very end only, where $ would also let a trailing line break
    // through. The hyphen stands last in the brackets so that it is a character and not a range.
    // "INRUSH01" just fits with 8 characters; "Inrush" fails on its lower-case letters.
    static const QRegularExpression pattern(QStringLiteral("\\A[A-Z0-9_&-]+\\z"));
    return !name.isEmpty() && name.size() <= NAME_MAX_CHARS && pattern.match(name).hasMatch();
}

NxConfProgRec& NxConfProgRec::operator=(NxConfProgRec const& other)
{
    if (this == &other)
        return *this;
    // The setters emit as they go, so a directly connected slot for newStop still sees the old
    // stop reason, which is copied only afterwards. The name passes through the check again: an
    // empty one in the source is refused and this object keeps its own.
    setStart(other.m_start);
    setStopProgrammed(other.m_stopProgrammed);
    setStop(other.m_stop);
    setName(other.m_name);
    m_stopType = other.m_stopType;
    m_timeSynchroSrc = other.m_timeSynchroSrc;
    m_synchroState = other.m_synchroState;
    return *this;
}

int NxConfProgRec::setStart(Nx::NxAdvancedTimeSpec start)
{
    m_start = start;
    emit newStart(m_start.toTimeSpec());
    return 0;
}

int NxConfProgRec::setStopProgrammed(Nx::NxAdvancedTimeSpec const& stopProgrammed)
{
    m_stopProgrammed = stopProgrammed;
    emit newStopProgrammed(m_stopProgrammed.toTimeSpec());
    return 0;
}

int NxConfProgRec::setStop(Nx::NxAdvancedTimeSpec stop)
{
    m_stop = stop;
    emit newStop(m_stop.toTimeSpec());
    return 0;
}

int NxConfProgRec::setName(QString name)
{
    if (!isValidName(name))
        return 2;
    m_name = name;
    emit newName(m_name);
    return 0;
}

int NxConfProgRec::setTimeSynchroSrc(NxDateTimeSource source)
{
    // Any source other than NTP and GPS counts as manual.
    switch (source.value()) {
    case DATE_TIME_SOURCE_NTP:
        m_timeSynchroSrc = TIME_SYNCHRO_SRC_NTP;
        break;
    case DATE_TIME_SOURCE_GPS:
        m_timeSynchroSrc = TIME_SYNCHRO_SRC_GPS;
        break;
    default:
        m_timeSynchroSrc = TIME_SYNCHRO_SRC_MANUAL;
        break;
    }
    return 0;
}

int NxConfProgRec::setTimeSynchroSrc(NxTimeSynchroSrc source)
{
    m_timeSynchroSrc = source;
    return 0;
}

int NxConfProgRec::setTimeSynchroSrc(QString const& text)
{
    // The text is parsed into a local copy, so the member is assigned only after the text has been
    // accepted. The text setters for the synchro state and the stop type work the same way.
    NxTimeSynchroSrc source = m_timeSynchroSrc;
    if (!source.fromText(text))
        return 2;
    m_timeSynchroSrc = source;
    return 0;
}

int NxConfProgRec::setSynchroState(NxTimeSynchroState state)
{
    m_synchroState = state;
    return 0;
}

int NxConfProgRec::setSynchroState(QString const& text)
{
    NxTimeSynchroState state = m_synchroState;
    if (!state.fromText(text))
        return 2;
    m_synchroState = state;
    return 0;
}

int NxConfProgRec::setStopType(NxStopType type)
{
    m_stopType = type;
    return 0;
}

int NxConfProgRec::setStopType(QString text)
{
    NxStopType type = m_stopType;
    if (!type.fromText(text))
        return 2;
    m_stopType = type;
    return 0;
}

void NxConfProgRec::write(QJsonObject& json) const
{
    writeStart(json);
    writeStopProgrammed(json);
    writeStop(json);
    writeName(json);
    writeStatusStop(json);
    writeStartTimeType(json);
    writeStartTimeSync(json);
}

void NxConfProgRec::writeStart(QJsonObject& json) const
{
    QJsonObject entry;
    m_start.write(entry);
    json.insert(QStringLiteral("Start"), entry);
}

void NxConfProgRec::writeStopProgrammed(QJsonObject& json) const
{
    QJsonObject entry;
    m_stopProgrammed.write(entry);
    json.insert(QStringLiteral("StopProgrammed"), entry);
}

void NxConfProgRec::writeStop(QJsonObject& json) const
{
    QJsonObject entry;
    m_stop.write(entry);
    // Without "Value" the entry still describes the field, and readStop takes it as "not stopped".
    // Writing the default time instead would show outside readers a stop that never happened.
    if (!stopped())
        entry.remove(QStringLiteral("Value"));
    json.insert(QStringLiteral("Stop"), entry);
}

void NxConfProgRec::writeName(QJsonObject& json) const
{
    QJsonObject description;
    description.insert(QStringLiteral("Format"), QStringLiteral("UnicodeString"));
    description.insert(QStringLiteral("MaxNbChar"), NAME_MAX_CHARS);
    description.insert(QStringLiteral("AllowedChars"), tc_c_allowedChars);
    QJsonObject entry;
    entry.insert(QStringLiteral("Description_RO"), description);
    entry.insert(QStringLiteral("Value"), m_name);
    json.insert(QStringLiteral("Name"), entry);
}

void NxConfProgRec::writeStatusStop(QJsonObject& json) const
{
    QJsonObject entry;
    entry.insert(QStringLiteral("Available_RO"), QJsonArray::fromStringList(NxStopType::availableTexts()));
    // A reason makes sense only once there is a stop, so "Value" is left out under the same
    // condition as in writeStop.
    if (stopped())
        entry.insert(QStringLiteral("Value"), m_stopType.toText());
    json.insert(QStringLiteral("StatusStop"), entry);
}

void NxConfProgRec::writeStartTimeType(QJsonObject& json) const
{
    QJsonObject entry;
    entry.insert(QStringLiteral("Available_RO"), QJsonArray::fromStringList(NxTimeSynchroSrc::availableTexts()));
    entry.insert(QStringLiteral("Value"), m_timeSynchroSrc.toText());
    json.insert(QStringLiteral("StatusStartTimeType"), entry);
}

void NxConfProgRec::writeStartTimeSync(QJsonObject& json) const
{
    QJsonObject entry;
    entry.insert(QStringLiteral("Available_RO"), QJsonArray::fromStringList(NxTimeSynchroState::availableTexts()));
    entry.insert(QStringLiteral("Value"), m_synchroState.toText());
    json.insert(QStringLiteral("StatusStartTimeSynchro"), entry);
}

int NxConfProgRec::_read(QJsonObject const& json)
{
    // Each reader applies its field at once, so after an error the fields read before it stay
    // changed. If "StopProgrammed" is missing, for example, the new start is already set and the
    // result is 1. The readers are virtual, so a subclass can replace a single step.
    int rc = readStart(json);
    if (rc == 0)
        rc = readStopProgrammed(json);
    if (rc == 0)
        rc = readStop(json);
    if (rc == 0)
        rc = readName(json);
    if (rc == 0)
        rc = readStatusStop(json);
    if (rc == 0)
        rc = readStartTimeType(json);
    if (rc == 0)
        rc = readStartTimeSync(json);
    return rc;
}

int NxConfProgRec::read(QJsonObject const& json)
{
    // The copy takes the partial changes of a failed read, and its signals have no listeners. Only
    // after full success does the assignment bring the values over and emit, so listeners never
    // see a document that was refused. The copy is a plain base record: fields added by a subclass
    // are not read here, which is why subclasses override this method.
    NxConfProgRec copy(*this, nullptr);
    const int rc = copy.NxConfProgRec::_read(json);
    if (rc == 0)
        *this = copy;
    return rc;
}

int NxConfProgRec::readStart(QJsonObject const& json)
{
    Nx::NxAdvancedTimeSpec time = m_start;
    const int rc = readTime(json, QStringLiteral("Start"), time);
    if (rc == 0)
        setStart(time);
    return rc;
}

int NxConfProgRec::readStopProgrammed(QJsonObject const& json)
{
    Nx::NxAdvancedTimeSpec time = m_stopProgrammed;
    const int rc = readTime(json, QStringLiteral("StopProgrammed"), time);
    if (rc == 0)
        setStopProgrammed(time);
    return rc;
}

int NxConfProgRec::readStop(QJsonObject const& json)
{
    // An entry that the stamp reader answers with 3 leaves the current stop as it is; it does not
    // reset it to the default. Callers that need "not stopped" have to start from a record with
    // the default stop.
    Nx::NxAdvancedTimeSpec time = m_stop;
    const int rc = readTime(json, QStringLiteral("Stop"), time);
    if (rc == 3)
        return 0; // written without "Value": not stopped
    if (rc == 0)
        setStop(time);
    return rc;
}

int NxConfProgRec::readName(QJsonObject const& json)
{
    // Four outcomes have to be told apart: no "Name" key gives 1, an entry that is no object or
    // lacks "Value" gives 4, a "Value" that is not a string gives 1 again, and a string with a bad
    // length or character gives 2 from setName.
    if (!json.contains(QStringLiteral("Name")))
        return 1;
    const QJsonValue entry = json.value(QStringLiteral("Name"));
    if (!entry.isObject() || !entry.toObject().contains(QStringLiteral("Value")))
        return 4;
    const QJsonValue value = entry.toObject().value(QStringLiteral("Value"));
    if (!value.isString())
        return 1;
    return setName(value.toString());
}

int NxConfProgRec::readStatusStop(QJsonObject const& json)
{
    const QJsonValue entry = json.value(QStringLiteral("StatusStop"));
    if (entry.isUndefined() || entry.isNull())
        return 1;
    const QJsonValue value = entry.toObject().value(QStringLiteral("Value"));
    // Accepted because writeStatusStop leaves "Value" out for a programme that has not stopped;
    // the current reason stays.
    if (value.isUndefined() || value.isNull())
        return 0;
    return setStopType(value.toString());
}

int NxConfProgRec::readStartTimeType(QJsonObject const& json)
{
    const QJsonValue entry = json.value(QStringLiteral("StatusStartTimeType"));
    // The whole entry is optional and its absence keeps the current source, but an entry that is
    // there must have a "Value": {} gives 0, while {"StatusStartTimeType": {}} gives 1. This is
    // the reverse of readStatusStop.
    if (entry.isUndefined() || entry.isNull())
        return 0;
    const QJsonValue value = entry.toObject().value(QStringLiteral("Value"));
    if (value.isUndefined() || value.isNull())
        return 1;
    return setTimeSynchroSrc(value.toString());
}

int NxConfProgRec::readStartTimeSync(QJsonObject const& json)
{
    // Follows the same rule as readStartTimeType: an absent entry is accepted, an entry without
    // "Value" is not.
    const QJsonValue entry = json.value(QStringLiteral("StatusStartTimeSynchro"));
    if (entry.isUndefined() || entry.isNull())
        return 0;
    const QJsonValue value = entry.toObject().value(QStringLiteral("Value"));
    if (value.isUndefined() || value.isNull())
        return 1;
    return setSynchroState(value.toString());
}

} // namespace NxConf
