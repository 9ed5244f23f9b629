/*
 * Adds one field, the alarm limit, to the shared programme record and reads, writes and copies it
 * after the base part. Reading goes from _read through the base reader to readNumMaxAlarm and ends
 * in setNumMaxAlarm, the one place that checks the upper limit and emits. Assignment uses that
 * setter too, so it emits even when the limit is unchanged.
 */
#include "Configuration/Sections/nxconfprogalarm.h"

#include "Configuration/Sections/nxprogrecjson.h"
#include "Configuration/nxsection.h"

namespace NxConf {

NxConfProgAlarm::NxConfProgAlarm(QObject* parent) : NxConfProgRec(parent, QStringLiteral("ALARM01")) {}

NxConfProgAlarm::~NxConfProgAlarm() = default;

NxConfProgAlarm& NxConfProgAlarm::operator=(NxConfProgAlarm const& other)
{
    if (this == &other)
        return *this;
    NxConfProgRec::operator=(other);
    setNumMaxAlarm(other.m_numMaxAlarm);
    return *this;
}

int NxConfProgAlarm::setNumMaxAlarm(unsigned short const& count)
{
    if (count > MAX_ALARMS)
        return NxSection::INVALID;
    m_numMaxAlarm = count;
    emit newNumMaxAlarm(m_numMaxAlarm);
    return NxSection::ACCEPTED;
}

int NxConfProgAlarm::read(QJsonObject const& json)
{
    return NxProgRecJson::read(*this, json);
}

int NxConfProgAlarm::_read(QJsonObject const& json)
{
    const int rc = NxConfProgRec::_read(json);
    return rc != NxSection::ACCEPTED ? rc : readNumMaxAlarm(json);
}

int NxConfProgAlarm::readNumMaxAlarm(QJsonObject const& json)
{
    const QJsonValue value = NxProgRecJson::value(json, "MaxNumAlarms");
    if (value.isUndefined() || value.isNull())
        return NxSection::KEY_MISSING;
    if (!value.isDouble())
        return NxSection::WRONG_TYPE;
    uint16_t count = 0;
    // The conversion has to refuse what does not fit in 16 bits, because the setter sees only the
    // narrowed number: 70000 cut to 16 bits is 4464 and would pass the 20000 limit.
    if (!NxProgRecJson::toUInt16(value, count))
        return NxSection::INVALID;
    return setNumMaxAlarm(count);
}

void NxConfProgAlarm::write(QJsonObject& json) const
{
    NxConfProgRec::write(json);
    writeNumMaxAlarm(json);
}

void NxConfProgAlarm::writeNumMaxAlarm(QJsonObject& json) const
{
    NxProgRecJson::writeNumber(json, "MaxNumAlarms", m_numMaxAlarm, 1, MAX_ALARMS);
}

} // namespace NxConf
