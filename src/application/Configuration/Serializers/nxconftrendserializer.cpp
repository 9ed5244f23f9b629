/*
 * Extends the base document with energy, trend and trend quick-start members. Reading goes from
 * the base class through structure checks to the section readers, and the first code other than
 * READ_OK ends it, leaving sections read earlier in place.
 */
#include "Configuration/Serializers/nxconftrendserializer.h"

#include "Configuration/nxconfiguration.h"

namespace NxConf {

NxConfTrendSerializer::~NxConfTrendSerializer() = default;

void NxConfTrendSerializer::write(QJsonObject& json) const
{
    NxConfSerializer::write(json);
    writeEnergy(json);
    writeTrend(json);
    writeTrendQuickStart(json);
}

int NxConfTrendSerializer::read(QJsonObject const& json, NxConfigurationWithoutMonitorMgnt* configuration, bool merge)
{
    int rc = NxConfSerializer::read(json, configuration, merge);
    if (rc != READ_OK)
        return rc;
    const QLatin1String trend(TREND);
    const QLatin1String quickstart(TREND_QUICKSTART);
    // Only these two members are checked up front; the energy member is left to readConfEnergy.
    if (!json.contains(trend) || !json.contains(quickstart))
        return MEMBER_MISSING;
    if (!json.value(trend).isObject() || !json.value(quickstart).isObject())
        return WRONG_TYPE;
    // A null configuration turns the call into a structure check that ends before the section
    // readers.
    if (configuration == nullptr)
        return READ_OK;
    NxConfigurationWithoutMonitorMgnt& c = *configuration;
    rc = readConfEnergy(json, c.energy(false), merge);
    if (rc != READ_OK)
        return rc;
    rc = readConfTrend(json, c.trend(0, false), c.trend(1, false), c.trend(2, false), c.trend(3, false), merge);
    if (rc != READ_OK)
        return rc;
    return readConfTrendQuickStart(json, c.trendQuickstart(false), merge);
}

} // namespace NxConf
