#include "nxconfalarmquickstart.h"

#include "nxquickstartjson.h"
#include "nxsection.h"

namespace NxConf {

NxConfAlarmQuickstart::NxConfAlarmQuickstart(QObject* parent) : QObject(parent) {}

NxConfAlarmQuickstart::~NxConfAlarmQuickstart() = default;

NxConfAlarmQuickstart& NxConfAlarmQuickstart::operator=(NxConfAlarmQuickstart const& other)
{
    if (this == &other)
        return *this;
    setDuration(other.m_duration);
    setDurationUnit(other.m_unit);
    setMaxCount(other.m_maxCount);
    setName(other.m_name);
    return *this;
}

int NxConfAlarmQuickstart::setDuration(unsigned char const& duration)
{
    if (!NxQuickstartJson::isDuration(duration))
        return NxSection::INVALID;
    return NxSection::store(m_duration, uint8_t(duration), [this](uint8_t d) { emit newDuration(d); });
}

int NxConfAlarmQuickstart::setDurationUnit(NxDurationUnit const& unit)
{
    if (!NxQuickstartJson::isDurationUnit(unit))
        return NxSection::INVALID;
    return NxSection::store(m_unit, unit, [this](NxDurationUnit const& u) { emit newDurationUnit(u); });
}

int NxConfAlarmQuickstart::setMaxCount(unsigned short const& count)
{
    if (count < 1 || count > MAX_COUNT)
        return NxSection::INVALID;
    return NxSection::store(m_maxCount, uint16_t(count), [this](uint16_t c) { emit newMaxCount(c); });
}

int NxConfAlarmQuickstart::setName(QString const& name)
{
    if (!NxQuickstartJson::isCampaignName(name))
        return NxSection::INVALID;
    return NxSection::store(m_name, name, [this](QString const& n) { emit newName(n); });
}

int NxConfAlarmQuickstart::_read(QJsonObject const& json)
{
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
    NxQuickstartJson::writeDuration(json, m_duration);
    NxQuickstartJson::writeDurationUnit(json, m_unit);
    NxQuickstartJson::writeCount(json, m_maxCount, MAX_COUNT);
    NxQuickstartJson::writeName(json, m_name);
}

} // namespace NxConf
