/*
 * Builds and reads the inrush campaign document by adding the inrush settings and quick start to
 * what the base class handles.
 */
#include "Configuration/Serializers/nxconfinrushserializer.h"

#include "Configuration/nxconfiguration.h"

namespace NxConf {

NxConfInrushSerializer::~NxConfInrushSerializer() = default;

void NxConfInrushSerializer::write(QJsonObject& json) const
{
    NxConfSerializer::write(json);
    writeInrush(json);
    writeInrushQuickStart(json);
}

int NxConfInrushSerializer::read(QJsonObject const& json, NxConfigurationWithoutMonitorMgnt* configuration, bool merge)
{
    // A missing settings member is found only after the core sections have gone into the
    // configuration.
    return readCampaign(
        json, configuration, merge, INRUSH_QUICKSTART,
        [&](NxConfigurationWithoutMonitorMgnt& c) { return readConfInrush(json, c.inrush(false), merge); },
        [&](NxConfigurationWithoutMonitorMgnt& c) {
            return readConfInrushQuickStart(json, c.inrushQuickstart(false), merge);
        });
}

} // namespace NxConf
