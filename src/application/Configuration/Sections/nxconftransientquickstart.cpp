/*
 * Adds a capture count to the duration, unit and name kept by the quick start base. Assignment and
 * JSON reading both go through setCount, which holds the range, so only the copying constructor
 * sets the count directly.
 */
#include "Configuration/Sections/nxconftransientquickstart.h"

#include "Configuration/Sections/nxquickstartjson.h"
#include "Configuration/nxsection.h"

namespace NxConf {

NxConfTransientQuickStart::NxConfTransientQuickStart(QObject* parent)
    : NxConfQuickstartBase(QStringLiteral("TRANS01"), parent)
{
}

// The count needs no setter here: the source already keeps it in range, and nobody can be
// connected to this object's signals yet.
NxConfTransientQuickStart::NxConfTransientQuickStart(NxConfTransientQuickStart const& other, QObject* parent)
    : NxConfQuickstartBase(QString(), parent), m_count(other.m_count)
{
    copyFields(other);
}

NxConfTransientQuickStart::~NxConfTransientQuickStart() = default;

NxConfTransientQuickStart& NxConfTransientQuickStart::operator=(NxConfTransientQuickStart const& other)
{
    if (this == &other)
        return *this;
    assignDuration(other);
    // The result can be dropped, since the source's count already lies in 1..MAX_COUNT.
    setCount(other.m_count);
    setName(other.name());
    return *this;
}

int NxConfTransientQuickStart::setCount(unsigned short const& count)
{
    // 0 and 1001 are both refused, and the old count stays.
    if (count < 1 || count > MAX_COUNT)
        return NxSection::INVALID;
    return NxSection::store(m_count, uint16_t(count), [this](uint16_t c) { emit newCount(c); });
}

int NxConfTransientQuickStart::_read(QJsonObject const& json)
{
    // The setters go in as callbacks, so values from a document meet the same checks as direct
    // calls.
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
    NxQuickstartJson::writeDuration(json, duration());
    NxQuickstartJson::writeDurationUnit(json, durationUnit());
    NxQuickstartJson::writeCount(json, m_count, MAX_COUNT);
    NxQuickstartJson::writeName(json, name());
}

} // namespace NxConf
