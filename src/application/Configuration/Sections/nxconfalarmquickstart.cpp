/*
 * Adds a limit on the number of alarms to the duration and name kept by the quick start base.
 * Assignment and document reading both go through the setters, so a count from either source meets
 * the same range test. The JSON layout itself is left to NxQuickstartJson.
 */
#include "Configuration/Sections/nxconfalarmquickstart.h"

#include "Configuration/Sections/nxquickstartjson.h"
#include "Configuration/nxsection.h"

namespace NxConf {

NxConfAlarmQuickstart::NxConfAlarmQuickstart(QObject* parent) : NxConfQuickstartBase(QStringLiteral("ALARM01"), parent)
{
}

NxConfAlarmQuickstart::~NxConfAlarmQuickstart() = default;

NxConfAlarmQuickstart& NxConfAlarmQuickstart::operator=(NxConfAlarmQuickstart const& other)
{
    if (this == &other)
        return *this;
    assignDuration(other);
    setMaxCount(other.m_count);
    setName(other.name());
    return *this;
}

int NxConfAlarmQuickstart::setMaxCount(unsigned short const& count)
{
    // Both ends are allowed: 1 and 20000 pass, while 0 and 20001 give INVALID and leave m_count as
    // it was.
    if (count < 1 || count > MAX_COUNT)
        return NxSection::INVALID;
    return NxSection::store(m_count, uint16_t(count), [this](uint16_t c) { emit newMaxCount(c); });
}

int NxConfAlarmQuickstart::_read(QJsonObject const& json)
{
    // The setters are handed over as callbacks, so their result codes reach the shared reader.
    return NxQuickstartJson::readCounted(
        json, MAX_COUNT, false, [this](uint8_t d) { return setDuration(d); },
        [this](NxDurationUnit u) { return setDurationUnit(u); }, [this](uint16_t c) { return setMaxCount(c); },
        [this](QString const& n) { return setName(n); });
}

int NxConfAlarmQuickstart::read(QJsonObject const& json)
{
    return NxSection::read(*this, json);
}

void NxConfAlarmQuickstart::write(QJsonObject& json) const
{
    NxQuickstartJson::writeDuration(json, duration());
    NxQuickstartJson::writeDurationUnit(json, durationUnit());
    NxQuickstartJson::writeCount(json, m_count, MAX_COUNT);
    NxQuickstartJson::writeName(json, name());
}

} // namespace NxConf
