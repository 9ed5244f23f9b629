/*
 * Loads, writes and copies the monitoring quick start. _read takes the JSON apart and puts each
 * value through its setter, so a loaded profile name meets the same check as one set directly. It
 * stops at the first code other than ACCEPTED and does not itself undo the values already set.
 */
#include "Configuration/Sections/nxconfmonitorquickstart.h"

#include "Configuration/Sections/nxquickstartjson.h"
#include "Configuration/nxsection.h"

namespace NxConf {

NxConfMonitorQuickStart::NxConfMonitorQuickStart(QObject* parent)
    : NxConfQuickstartBase(QStringLiteral("MONIT01"), parent)
{
}

NxConfMonitorQuickStart::~NxConfMonitorQuickStart() = default;

NxConfMonitorQuickStart& NxConfMonitorQuickStart::operator=(NxConfMonitorQuickStart const& other)
{
    if (this == &other)
        return *this;
    setConfigFilename(other.m_configFilename);
    assignDuration(other);
    setName(other.name());
    return *this;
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
    // Without ProfileName and Duration the section counts as absent: an empty object is accepted
    // and changes nothing, while a lone Name or DurationUnit gives KEY_MISSING.
    if (!profile && !json.contains(QStringLiteral("Duration"))) {
        const bool others = json.contains(QStringLiteral("DurationUnit")) || json.contains(QStringLiteral("Name"));
        return others ? NxSection::KEY_MISSING : NxSection::ACCEPTED;
    }
    int rc = NxQuickstartJson::requireObjects(json, {"Duration", "DurationUnit", "Name"});
    if (rc != NxSection::ACCEPTED)
        return rc;
    QString t;
    // ProfileName is optional once Duration is there; without it the current file name stays.
    if (profile) {
        if (!NxQuickstartJson::text(json, "ProfileName", t))
            return NxSection::WRONG_TYPE;
        if ((rc = setConfigFilename(t)) != NxSection::ACCEPTED)
            return rc;
    }
    double n = 0;
    if (!NxQuickstartJson::number(json, "Duration", n))
        return NxSection::WRONG_TYPE;
    // Tested while still a double, because converting a value such as -1 or 300 to uint8_t is
    // undefined in C++.
    if (!NxQuickstartJson::inRange(n, 1, NxQuickstartJson::MAX_DURATION))
        return NxSection::INVALID;
    if ((rc = setDuration(uint8_t(n))) != NxSection::ACCEPTED)
        return rc;
    if (!NxQuickstartJson::text(json, "DurationUnit", t))
        return NxSection::WRONG_TYPE;
    // A result of 0 means that the text names no unit.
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
    NxQuickstartJson::writeDuration(json, duration());
    NxQuickstartJson::writeDurationUnit(json, durationUnit());
    NxQuickstartJson::writeName(json, name());
}

} // namespace NxConf
