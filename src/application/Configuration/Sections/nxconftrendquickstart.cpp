#include "Configuration/Sections/nxconftrendquickstart.h"

#include "Configuration/Sections/nxquickstartjson.h"
#include "Configuration/nxsection.h"

namespace NxConf {

NxConfTrendQuickstart::NxConfTrendQuickstart(QObject* parent) : NxConfQuickstartBase(QStringLiteral("TREND01"), parent)
{
}

NxConfTrendQuickstart::~NxConfTrendQuickstart() = default;

NxConfTrendQuickstart& NxConfTrendQuickstart::operator=(NxConfTrendQuickstart const& other)
{
    if (this == &other)
        return *this;
    assignDuration(other);
    setConfigUsed(other.m_configUsed);
    setAggregationPeriod(other.m_period);
    setName(other.name());
    return *this;
}

int NxConfTrendQuickstart::setConfigUsed(unsigned char const& config)
{
    if (config < 1 || config > 4)
        return NxSection::INVALID;
    return NxSection::store(m_configUsed, uint8_t(config), [this](uint8_t c) { emit newConfigUsed(c); });
}

int NxConfTrendQuickstart::setAggregationPeriod(NxAggregationPeriod const& period)
{
    if (!NxQuickstartJson::isPeriod(period))
        return NxSection::INVALID;
    return NxSection::store(m_period, period, [this](NxAggregationPeriod const& p) { emit newAggregationPeriod(p); });
}

int NxConfTrendQuickstart::_read(QJsonObject const& json)
{
    int rc = NxQuickstartJson::requireObjects(json, {"Duration", "DurationUnit", "Setup", "Period", "Name"});
    if (rc != NxSection::ACCEPTED)
        return rc;
    double duration = 0;
    double setup = 0;
    double period = 0;
    QString unitText;
    QString name;
    if (!NxQuickstartJson::number(json, "Duration", duration) ||
        !NxQuickstartJson::text(json, "DurationUnit", unitText) || !NxQuickstartJson::number(json, "Setup", setup) ||
        !NxQuickstartJson::number(json, "Period", period) || !NxQuickstartJson::text(json, "Name", name))
        return NxSection::WRONG_TYPE;
    const int unit = NxQuickstartJson::unitOfText(unitText);
    if (!unit || !NxQuickstartJson::inRange(period, 1, 19))
        return NxSection::INVALID;
    name.truncate(8);
    if (name.isEmpty())
        return NxSection::WRONG_TYPE;
    // Every value through its setter: a refused one fails the reading instead of being
    // dropped while the others are taken.
    if (!NxQuickstartJson::inRange(duration, 1, NxQuickstartJson::MAX_DURATION) ||
        !NxQuickstartJson::inRange(setup, 1, 4))
        return NxSection::INVALID;
    if ((rc = setDuration(uint8_t(duration))) != NxSection::ACCEPTED ||
        (rc = setDurationUnit(NxDurationUnit(DurationUnit(unit)))) != NxSection::ACCEPTED ||
        (rc = setConfigUsed(uint8_t(setup))) != NxSection::ACCEPTED ||
        (rc = setAggregationPeriod(NxAggregationPeriod(AggregationPeriod(int(period))))) != NxSection::ACCEPTED)
        return rc;
    return setName(name);
}

int NxConfTrendQuickstart::read(QJsonObject const& json)
{
    return NxSection::read(*this, json);
}

void NxConfTrendQuickstart::write(QJsonObject& json) const
{
    NxQuickstartJson::writeDuration(json, duration());
    NxQuickstartJson::writeDurationUnit(json, durationUnit());
    NxQuickstartJson::writeSetup(json, m_configUsed);
    NxQuickstartJson::writePeriod(json, m_period);
    NxQuickstartJson::writeName(json, name());
}

} // namespace NxConf
