#pragma once

#include <QJsonObject>

namespace NxConf {

class NxConfigurationWithoutMonitorMgnt;

// The document of a monitoring profile: alarm, transient and surge, trend set-up 0 and the
// extra parameters of a configuration aggregate.
class NxConfMonitorSerializer {
public:
    void write(NxConfigurationWithoutMonitorMgnt* conf, QJsonObject& json) const;
    // All four sections or none: 1 for a missing or non-object key, else the first
    // section's refusal. On 0 the target's sections are replaced and marked changed.
    int read(QJsonObject const& json, NxConfigurationWithoutMonitorMgnt* target, bool unused = true) const;
};

} // namespace NxConf
