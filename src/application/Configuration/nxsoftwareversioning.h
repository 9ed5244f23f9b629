#pragma once

#include <QJsonObject>
#include <QString>
#include <cstdint>

namespace NxConf {

// A software version of the identity: major.minor.patch.
class NxSoftwareVersioning {
public:
    NxSoftwareVersioning() = default;
    NxSoftwareVersioning(uint16_t major, uint16_t minor, uint16_t patch) : m_major(major), m_minor(minor), m_patch(patch)
    {
    }

    // From a text split on spaces, full stops and hyphens; the last three parts count.
    void setVersion(QString const& text);
    void serialize(QJsonObject& json) const;
    // 1 missing "Value" or member, 4 member not a number.
    int deserialize(QJsonObject const& json);

    uint16_t major() const { return m_major; }
    uint16_t minor() const { return m_minor; }
    uint16_t patch() const { return m_patch; }

    // Major and minor compare on their low eight bits.
    bool operator==(NxSoftwareVersioning const& o) const
    {
        return (m_major & 0xff) == (o.m_major & 0xff) && (m_minor & 0xff) == (o.m_minor & 0xff) &&
               m_patch == o.m_patch;
    }
    bool operator!=(NxSoftwareVersioning const& o) const { return !(*this == o); }

private:
    uint16_t m_major = 1;
    uint16_t m_minor = 10;
    uint16_t m_patch = 0;
};

} // namespace NxConf
