#pragma once

#include "Configuration/Serializers/nxconfserializer.h"

namespace NxConf {

// Transient and surge campaign document (".tsup"): the configuration document, then
// the transient settings and their quick start.
class NxConfTransientSerializer : public NxConfSerializer {
public:
    NxConfTransientSerializer() = default;
    NxConfTransientSerializer& operator=(NxConfTransientSerializer const&) { return *this; }
    ~NxConfTransientSerializer() override;

    using NxConfSerializer::read;
    void write(QJsonObject& json) const override;
    int read(QJsonObject const& json, NxConfigurationWithoutMonitorMgnt* configuration, bool merge) override;
};

} // namespace NxConf
