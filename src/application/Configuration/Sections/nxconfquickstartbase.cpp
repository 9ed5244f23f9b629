/*
 * Stores the duration, its unit and the campaign name shared by the quick starts. Each setter
 * first asks NxQuickstartJson whether the value is allowed, then leaves storing and signalling to
 * NxSection::store, so a refused value changes nothing and emits nothing.
 */
#include "Configuration/Sections/nxconfquickstartbase.h"

#include "Configuration/Sections/nxquickstartjson.h"
#include "Configuration/nxsection.h"

namespace NxConf {

// The default name is stored without the check setName() makes, so the derived class has to pass
// one that would be accepted.
NxConfQuickstartBase::NxConfQuickstartBase(QString const& defaultName, QObject* parent)
    : QObject(parent), m_name(defaultName)
{
}

NxConfQuickstartBase::~NxConfQuickstartBase() = default;

void NxConfQuickstartBase::copyFields(NxConfQuickstartBase const& other)
{
    m_duration = other.m_duration;
    m_unit = other.m_unit;
    m_name = other.m_name;
}

// The name is left out on purpose of this helper's scope: a derived assignment that wants it must
// set it itself.
void NxConfQuickstartBase::assignDuration(NxConfQuickstartBase const& other)
{
    setDuration(other.m_duration);
    setDurationUnit(other.m_unit);
}

int NxConfQuickstartBase::setDuration(unsigned char const& duration)
{
    if (!NxQuickstartJson::isDuration(duration))
        return NxSection::INVALID;
    return NxSection::store(m_duration, uint8_t(duration), [this](uint8_t d) { emit newDuration(d); });
}

int NxConfQuickstartBase::setDurationUnit(NxDurationUnit const& unit)
{
    if (!NxQuickstartJson::isDurationUnit(unit))
        return NxSection::INVALID;
    return NxSection::store(m_unit, unit, [this](NxDurationUnit const& u) { emit newDurationUnit(u); });
}

int NxConfQuickstartBase::setName(QString const& name)
{
    if (!NxQuickstartJson::isCampaignName(name))
        return NxSection::INVALID;
    return NxSection::store(m_name, name, [this](QString const& n) { emit newName(n); });
}

} // namespace NxConf
