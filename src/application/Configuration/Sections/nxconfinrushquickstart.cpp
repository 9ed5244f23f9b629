/*
 * Validates, stores and serialises the inrush quick-start settings. Each setter tests its value
 * before handing it to NxSection::store, so a refused value reaches neither the field nor the
 * signal. Assignment and document reading go through the same setters and so obey the same limits.
 */
#include "nxconfinrushquickstart.h"

#include "nxquickstartjson.h"
#include "nxsection.h"

namespace NxConf {

NxConfInrushQuickstart::NxConfInrushQuickstart(QObject* parent) : QObject(parent) {}

NxConfInrushQuickstart::NxConfInrushQuickstart(NxConfInrushQuickstart const& other, QObject* parent)
    : QObject(parent), m_duration(other.m_duration), m_unit(other.m_unit), m_count(other.m_count), m_name(other.m_name)
{
}

NxConfInrushQuickstart::~NxConfInrushQuickstart() = default;

NxConfInrushQuickstart& NxConfInrushQuickstart::operator=(NxConfInrushQuickstart const& other)
{
    if (this == &other)
        return *this;
    // These are separate calls: a slot of newDuration can still find the old unit, count and name.
    setDuration(other.m_duration);
    setDurationUnit(other.m_unit);
    setCount(other.m_count);
    setName(other.m_name);
    return *this;
}

int NxConfInrushQuickstart::setDuration(unsigned char const& duration)
{
    if (!NxQuickstartJson::isDuration(duration))
        return NxSection::INVALID;
    return NxSection::store(m_duration, uint8_t(duration), [this](uint8_t d) { emit newDuration(d); });
}

int NxConfInrushQuickstart::setDurationUnit(NxDurationUnit const& unit)
{
    if (!NxQuickstartJson::isDurationUnit(unit))
        return NxSection::INVALID;
    return NxSection::store(m_unit, unit, [this](NxDurationUnit const& u) { emit newDurationUnit(u); });
}

int NxConfInrushQuickstart::setCount(unsigned short const& count)
{
    // 0 and 1001 are refused; 1 and 1000 pass.
    if (count < 1 || count > MAX_COUNT)
        return NxSection::INVALID;
    return NxSection::store(m_count, uint16_t(count), [this](uint16_t c) { emit newCount(c); });
}

int NxConfInrushQuickstart::setName(QString const& name)
{
    if (!NxQuickstartJson::isCampaignName(name))
        return NxSection::INVALID;
    return NxSection::store(m_name, name, [this](QString const& n) { emit newName(n); });
}

int NxConfInrushQuickstart::_read(QJsonObject const& json)
{
    // The setters are passed in as callbacks that return their codes, so the shared reader can
    // hand over values without knowing this class.
    return NxQuickstartJson::readCounted(
        json, MAX_COUNT, true, [this](uint8_t d) { return setDuration(d); },
        [this](NxDurationUnit u) { return setDurationUnit(u); }, [this](uint16_t c) { return setCount(c); },
        [this](QString const& n) { return setName(n); });
}

int NxConfInrushQuickstart::read(QJsonObject const& json)
{
    return NxSection::read(*this, json);
}

void NxConfInrushQuickstart::write(QJsonObject& json) const
{
    NxQuickstartJson::writeDuration(json, m_duration);
    NxQuickstartJson::writeDurationUnit(json, m_unit);
    // Uses the same MAX_COUNT that setCount enforces, so the limit handed to the writer matches
    // the one applied.
    NxQuickstartJson::writeCount(json, m_count, MAX_COUNT);
    NxQuickstartJson::writeName(json, m_name);
}

} // namespace NxConf
