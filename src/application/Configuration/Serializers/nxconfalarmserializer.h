#pragma once

#include "Configuration/Serializers/nxconfserializer.h"

namespace NxConf {

// Alarm campaign document ("_start.acup", "_stop.acup"): the configuration document,
// then the alarm settings and the alarm quick start.
class NxConfAlarmSerializer : public NxConfSerializer {
public:
    NxConfAlarmSerializer() = default;
    NxConfAlarmSerializer& operator=(NxConfAlarmSerializer const&) { return *this; }
    ~NxConfAlarmSerializer() override;

    using NxConfSerializer::read;
    void write(QJsonObject& json) const override;
    int read(QJsonObject const& json, NxConfigurationWithoutMonitorMgnt* configuration, bool merge) override;
};

} // namespace NxConf
