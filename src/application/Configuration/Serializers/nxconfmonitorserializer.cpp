#include "Configuration/Serializers/nxconfmonitorserializer.h"

#include "Configuration/Serializers/nxsectiondocument.h"
#include "Configuration/nxconfiguration.h"

namespace NxConf {

namespace {

// The member must be there and an object; a wrong type is "missing" in a profile document.
bool profileMember(QJsonObject const& json, const char* name, QJsonObject& member)
{
    if (!json.contains(QLatin1String(name)) || !json.value(QLatin1String(name)).isObject())
        return false;
    member = json.value(QLatin1String(name)).toObject();
    return true;
}
} // namespace

NxConfMonitorSerializer::~NxConfMonitorSerializer() = default;

void NxConfMonitorSerializer::write(QJsonObject& json) const
{
    NxConfSerializer::write(json);
    writeMonitorExtra(json);
}

int NxConfMonitorSerializer::read(QJsonObject const& json, NxConfigurationWithoutMonitorMgnt* configuration,
                                  bool /*merge*/)
{
    NxConfAlarm alarm(nullptr);
    NxConfTransient transient(nullptr);
    NxConfTrend trend(nullptr);
    NxConfMonitorExtra extra(nullptr);

    QJsonObject member;
    if (!profileMember(json, ALARM, member))
        return MEMBER_MISSING;
    // A slot that would never raise an alarm is left empty, as in a user's profile.
    QJsonObject alarmMember = member;
    int rc = NxConfAlarm::leaveOutSilentSlots(alarmMember);
    if (rc != READ_OK)
        return rc;
    rc = NxSectionDocument::read(alarm, alarmMember);
    if (rc != READ_OK)
        return rc;
    if (!profileMember(json, TRANSIENT, member))
        return MEMBER_MISSING;
    rc = NxSectionDocument::read(transient, member);
    if (rc != READ_OK)
        return rc;
    if (!profileMember(json, TREND, member))
        return MEMBER_MISSING;
    rc = NxSectionDocument::read(trend, member.value(QLatin1String(TREND_N[0])).toObject());
    if (rc != READ_OK)
        return rc;
    if (!profileMember(json, MONITOR_EXTRA, member))
        return MEMBER_MISSING;
    rc = NxSectionDocument::read(extra, member);
    if (rc != READ_OK)
        return rc;

    if (configuration != nullptr) {
        // Every member was accepted: the same objects now go into the target. Reading keeps
        // every field (assignment goes through setters that drop a transient family the
        // connection does not use).
        NxConfigurationWithoutMonitorMgnt& c = *configuration;
        NxSectionDocument::read(*c.alarm(true), alarmMember);
        NxSectionDocument::read(*c.transient(true), json.value(QLatin1String(TRANSIENT)).toObject());
        NxSectionDocument::read(*c.trend(0, true), json.value(QLatin1String(TREND)).toObject().value(QLatin1String(TREND_N[0])).toObject());
        NxSectionDocument::read(*c.monitorExtra(true), json.value(QLatin1String(MONITOR_EXTRA)).toObject());
    }
    return READ_OK;
}

void NxConfMonitorSerializer::write(NxConfigurationWithoutMonitorMgnt* configuration, QJsonObject& json) const
{
    if (configuration == nullptr)
        return;
    NxConfigurationWithoutMonitorMgnt& c = *configuration;
    json.insert(QLatin1String(ALARM), NxSectionDocument::written(*c.alarm(false)));
    json.insert(QLatin1String(TRANSIENT), NxSectionDocument::written(*c.transient(false)));
    QJsonObject trends;
    trends.insert(QLatin1String(TREND_N[0]), NxSectionDocument::written(*c.trend(0, false)));
    json.insert(QLatin1String(TREND), trends);
    json.insert(QLatin1String(MONITOR_EXTRA), NxSectionDocument::written(*c.monitorExtra(false)));
}

} // namespace NxConf
