/*
 * Adds the alarm settings and the alarm quick start to what the base serializer writes, and reads
 * them back through readCampaign.
 */
#include "Configuration/Serializers/nxconfalarmserializer.h"

#include "Configuration/nxconfiguration.h"

namespace NxConf {

NxConfAlarmSerializer::~NxConfAlarmSerializer() = default;

void NxConfAlarmSerializer::write(QJsonObject& json) const
{
    NxConfSerializer::write(json);
    writeAlarm(json);
    writeAlarmQuickStart(json);
}

int NxConfAlarmSerializer::read(QJsonObject const& json, NxConfigurationWithoutMonitorMgnt* configuration, bool merge)
{
    // The two callbacks capture json and merge by reference, so they are valid only while this
    // call runs.
    return readCampaign(
        json, configuration, merge, ALARM_QUICKSTART,
        [&](NxConfigurationWithoutMonitorMgnt& c) { return readConfAlarm(json, c.alarm(false), merge); },
        [&](NxConfigurationWithoutMonitorMgnt& c) {
            return readConfAlarmQuickStart(json, c.alarmQuickstart(false), merge);
        });
}

} // namespace NxConf
