/*
 * Serializes in a fixed sequence, the base members first and its own two sections after. Reading
 * is delegated to readCampaign, which receives one callback for each of those sections.
 */
#include "Configuration/Serializers/nxconftransientserializer.h"

#include "Configuration/nxconfiguration.h"

namespace NxConf {

NxConfTransientSerializer::~NxConfTransientSerializer() = default;

void NxConfTransientSerializer::write(QJsonObject& json) const
{
    NxConfSerializer::write(json);
    writeTransient(json);
    writeTransientQuickStart(json);
}

int NxConfTransientSerializer::read(QJsonObject const& json, NxConfigurationWithoutMonitorMgnt* configuration,
                                    bool merge)
{
    // The callbacks borrow json and merge by reference and take their target from the argument c,
    // so configuration is not dereferenced here.
    return readCampaign(
        json, configuration, merge, TRANSIENT_QUICKSTART,
        [&](NxConfigurationWithoutMonitorMgnt& c) { return readConfTransient(json, c.transient(false), merge); },
        [&](NxConfigurationWithoutMonitorMgnt& c) {
            return readConfTransientQuickStart(json, c.transientQuickstart(false), merge);
        });
}

} // namespace NxConf
