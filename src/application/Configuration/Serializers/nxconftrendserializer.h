#pragma once

#include "Configuration/Serializers/nxconfserializer.h"

namespace NxConf {

// Trend campaign document (".trup"): the configuration document, then the energy
// settings, the four trend configurations and the trend quick start.
class NxConfTrendSerializer : public NxConfSerializer {
public:
    NxConfTrendSerializer() = default;
    NxConfTrendSerializer& operator=(NxConfTrendSerializer const&) { return *this; }
    ~NxConfTrendSerializer() override;

    using NxConfSerializer::read;
    void write(QJsonObject& json) const override;
    int read(QJsonObject const& json, NxConfigurationWithoutMonitorMgnt* configuration, bool merge) override;
};

} // namespace NxConf
