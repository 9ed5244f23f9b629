#pragma once

#include <QString>

namespace NxTools {

enum NxIpVersion : int { IpV4 = 4 };
enum NxIpType : int { IpManual = 1, IpAuto = 2 };
enum NxIpStatus : int { IpNone = 0, IpPending = 1, IpConfigured = 2, IpIdle = 3 };

// One IPv4 configuration of a network interface. The texts are kept as given:
// validation belongs to the settings that own the value.
class NxIpConfig {
public:
    NxIpConfig(NxIpVersion version = IpV4, NxIpType type = IpManual, QString address = QString(),
               QString netmask = QString(), QString gateway = QString());

    NxIpVersion version() const { return m_version; }
    NxIpType type() const { return m_type; }
    NxIpStatus status() const { return m_status; }
    QString ipAddr() const { return m_address; }
    QString netmask() const { return m_netmask; }
    QString gateway() const { return m_gateway; }

    int setVersion(NxIpVersion& version);
    int setType(NxIpType& type);
    int setStatus(NxIpStatus const& status);
    int setIpAddr(QString const& address);
    int setNetmask(QString const& netmask);
    int setGateway(QString const& gateway);

private:
    NxIpVersion m_version;
    NxIpType m_type;
    NxIpStatus m_status = IpNone;
    QString m_address;
    QString m_netmask;
    QString m_gateway;
};

} // namespace NxTools
