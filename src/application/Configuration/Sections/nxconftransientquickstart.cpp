#include "nxconftransientquickstart.h"

#include "nxquickstartjson.h"
#include "nxsection.h"

namespace NxConf {

NxConfTransientQuickStart::NxConfTransientQuickStart(QObject* parent) : QObject(parent) {}

NxConfTransientQuickStart::NxConfTransientQuickStart(NxConfTransientQuickStart const& other, QObject* parent)
    : QObject(parent), m_duration(other.m_duration), m_unit(other.m_unit), m_count(other.m_count), m_name(other.m_name)
{
}

NxConfTransientQuickStart::~NxConfTransientQuickStart() = default;

NxConfTransientQuickStart& NxConfTransientQuickStart::operator=(NxConfTransientQuickStart const& other)
{
    if (this == &other)
        return *this;
    setDuration(other.m_duration);
    setDurationUnit(other.m_unit);
    setCount(other.m_count);
    setName(other.m_name);
    return *this;
}

int NxConfTransientQuickStart::setDuration(unsigned char duration)
{
    if (!NxQuickstartJson::isDuration(duration))
        return NxSection::INVALID;
    return NxSection::store(m_duration, uint8_t(duration), [this](uint8_t d) { emit newDuration(d); });
}

int NxConfTransientQuickStart::setDurationUnit(NxDurationUnit const& unit)
{
    if (!NxQuickstartJson::isDurationUnit(unit))
        return NxSection::INVALID;
    return NxSection::store(m_unit, unit, [this](NxDurationUnit const& u) { emit newDurationUnit(u); });
}

int NxConfTransientQuickStart::setCount(unsigned short count)
{
    if (count < 1 || count > MAX_COUNT)
        return NxSection::INVALID;
    return NxSection::store(m_count, uint16_t(count), [this](uint16_t c) { emit newCount(c); });
}

int NxConfTransientQuickStart::setName(QString name)
{
    if (!NxQuickstartJson::isCampaignName(name))
        return NxSection::INVALID;
    return NxSection::store(m_name, name, [this](QString const& n) { emit newName(n); });
}

int NxConfTransientQuickStart::_read(QJsonObject const& json)
{
    return NxQuickstartJson::readCounted(
        json, MAX_COUNT, false, [this](uint8_t d) { return setDuration(d); },
        [this](NxDurationUnit u) { return setDurationUnit(u); }, [this](uint16_t c) { return setCount(c); },
        [this](QString const& n) { return setName(n); });
}

int NxConfTransientQuickStart::read(QJsonObject const& json)
{
    return NxSection::read(*this, json);
}

void NxConfTransientQuickStart::write(QJsonObject& json) const
{
    NxQuickstartJson::writeDuration(json, m_duration);
    NxQuickstartJson::writeDurationUnit(json, m_unit);
    NxQuickstartJson::writeCount(json, m_count, MAX_COUNT);
    NxQuickstartJson::writeName(json, m_name);
}

} // namespace NxConf
