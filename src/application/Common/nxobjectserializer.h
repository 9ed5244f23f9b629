#pragma once

#include <QJsonObject>

namespace NxSerializer {

// JSON object interface of settings sections, time stamps, containers and serializers.
// read() returns 0 when accepted, any other value is the reason for refusal.
class NxObjectSerializer {
public:
    virtual ~NxObjectSerializer() = default;
    virtual int read(QJsonObject const& json) = 0;
    virtual void write(QJsonObject& json) const = 0;
};

} // namespace NxSerializer
