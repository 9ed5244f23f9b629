#pragma once

#include "Configuration/Serializers/nxconfserializer.h"

namespace NxConf {

// Inrush campaign document (".isup"): the configuration document, then the inrush
// settings and the inrush quick start.
class NxConfInrushSerializer : public NxConfSerializer {
public:
    NxConfInrushSerializer() = default;
    NxConfInrushSerializer& operator=(NxConfInrushSerializer const&) { return *this; }
    ~NxConfInrushSerializer() override;

    using NxConfSerializer::read;
    void write(QJsonObject& json) const override;
    int read(QJsonObject const& json, NxConfigurationWithoutMonitorMgnt* configuration, bool merge) override;
};

} // namespace NxConf
