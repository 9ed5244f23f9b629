#include "nxconfmonitorquickstart.h"

#include "nxquickstartjson.h"
#include "nxsection.h"

namespace NxConf {

NxConfMonitorQuickStart::NxConfMonitorQuickStart(QObject* parent) : QObject(parent) {}

NxConfMonitorQuickStart::~NxConfMonitorQuickStart() = default;

NxConfMonitorQuickStart& NxConfMonitorQuickStart::operator=(NxConfMonitorQuickStart const& other)
{
    if (this == &other)
        return *this;
    setConfigFilename(other.m_configFilename);
    setDuration(other.m_duration);
    setDurationUnit(other.m_unit);
    setName(other.m_name);
    return *this;
}

int NxConfMonitorQuickStart::setDuration(unsigned char duration)
{
    if (!NxQuickstartJson::isDuration(duration))
        return NxSection::INVALID;
    return NxSection::store(m_duration, uint8_t(duration), [this](uint8_t d) { emit newDuration(d); });
}

int NxConfMonitorQuickStart::setDurationUnit(NxDurationUnit const& unit)
{
    if (!NxQuickstartJson::isDurationUnit(unit))
        return NxSection::INVALID;
    return NxSection::store(m_unit, unit, [this](NxDurationUnit const& u) { emit newDurationUnit(u); });
}

int NxConfMonitorQuickStart::setName(QString const& name)
{
    if (!NxQuickstartJson::isCampaignName(name))
        return NxSection::INVALID;
    return NxSection::store(m_name, name, [this](QString const& n) { emit newName(n); });
}

int NxConfMonitorQuickStart::setConfigFilename(QString const& name)
{
    // Becomes a file name of the profile pool.
    if (!NxQuickstartJson::isProfileName(name))
        return NxSection::INVALID;
    return NxSection::store(m_configFilename, name, [this](QString const& n) { emit newConfigFilename(n); });
}

int NxConfMonitorQuickStart::_read(QJsonObject const& json)
{
    const bool profile = json.contains(QStringLiteral("ProfileName"));
    if (!profile && !json.contains(QStringLiteral("Duration"))) {
        const bool others = json.contains(QStringLiteral("DurationUnit")) || json.contains(QStringLiteral("Name"));
        return others ? NxSection::KEY_MISSING : NxSection::ACCEPTED;
    }
    int rc = NxQuickstartJson::requireObjects(json, {"Duration", "DurationUnit", "Name"});
    if (rc != NxSection::ACCEPTED)
        return rc;
    QString t;
    if (profile) {
        if (!NxQuickstartJson::text(json, "ProfileName", t))
            return NxSection::WRONG_TYPE;
        if ((rc = setConfigFilename(t)) != NxSection::ACCEPTED)
            return rc;
    }
    double n = 0;
    if (!NxQuickstartJson::number(json, "Duration", n))
        return NxSection::WRONG_TYPE;
    if (!NxQuickstartJson::inRange(n, 1, NxQuickstartJson::MAX_DURATION))
        return NxSection::INVALID;
    if ((rc = setDuration(uint8_t(n))) != NxSection::ACCEPTED)
        return rc;
    if (!NxQuickstartJson::text(json, "DurationUnit", t))
        return NxSection::WRONG_TYPE;
    const int unit = NxQuickstartJson::unitOfText(t);
    if (!unit)
        return NxSection::INVALID;
    if ((rc = setDurationUnit(NxDurationUnit(DurationUnit(unit)))) != NxSection::ACCEPTED)
        return rc;
    if (!NxQuickstartJson::text(json, "Name", t))
        return NxSection::WRONG_TYPE;
    return setName(t);
}

int NxConfMonitorQuickStart::read(QJsonObject const& json)
{
    return NxSection::read(*this, json);
}

void NxConfMonitorQuickStart::write(QJsonObject& json) const
{
    NxQuickstartJson::writeProfileName(json, m_configFilename);
    NxQuickstartJson::writeDuration(json, m_duration);
    NxQuickstartJson::writeDurationUnit(json, m_unit);
    NxQuickstartJson::writeName(json, m_name);
}

} // namespace NxConf
