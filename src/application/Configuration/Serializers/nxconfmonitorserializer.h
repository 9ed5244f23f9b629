#pragma once

#include "Configuration/Serializers/nxconfserializer.h"

namespace NxConf {

// Monitoring campaign document (".msup"): the configuration document and the monitoring
// extra parameters. Also the monitoring profile document (".mup"): alarm, transient,
// first trend configuration and extra parameters, applied all or nothing.
class NxConfMonitorSerializer : public NxConfSerializer {
public:
    NxConfMonitorSerializer() = default;
    NxConfMonitorSerializer& operator=(NxConfMonitorSerializer const&) { return *this; }
    ~NxConfMonitorSerializer() override;

    using NxConfSerializer::read;
    // The campaign document from the live configuration.
    void write(QJsonObject& json) const override;
    // Reads a monitoring profile document; with a null configuration it only checks it.
    // merge is not used. Takes no lock.
    int read(QJsonObject const& json, NxConfigurationWithoutMonitorMgnt* configuration, bool merge) override;
    // The monitoring profile document from configuration; takes no lock.
    void write(NxConfigurationWithoutMonitorMgnt* configuration, QJsonObject& json) const;
};

} // namespace NxConf
