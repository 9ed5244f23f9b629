#pragma once

#include "Common/nxobjectserializer.h"
#include "tools/Network/nxipconfig.h"

#include <QJsonObject>
#include <QObject>
#include <QString>

namespace NxConf {

// TCP/IP settings shared by the network interfaces: enable, DHCP, the configuration
// entered by hand and the one last obtained from the interface.
class NxConfTcpIp : public QObject, public NxSerializer::NxObjectSerializer {
    Q_OBJECT
public:
    explicit NxConfTcpIp(QObject* parent = nullptr);
    NxConfTcpIp(NxConfTcpIp const& other, QObject* parent);
    ~NxConfTcpIp() override;

    NxConfTcpIp& operator=(NxConfTcpIp const& other);

    bool enable() const { return m_enable; }
    bool dhcp() const { return m_dhcp; }
    // The effective configuration: the obtained one with DHCP, else the manual one.
    QString ipAddr() const { return effective().ipAddr(); }
    QString netmask() const { return effective().netmask(); }
    QString gateway() const { return effective().gateway(); }
    NxTools::NxIpStatus ipStatus() const { return effective().status(); }
    NxTools::NxIpConfig autoIpConfig() const { return m_auto; }
    NxTools::NxIpConfig manualIpConfig() const { return m_manual; }

    // Always emits signalTcpIpConfig (manual texts), then newIpConfig (effective).
    virtual int setEnable(bool enable);
    int setDhcp(bool dhcp);
    // IPv4 dotted quads; the gateway may be empty. Other texts answer 2.
    int setIpAddr(QString const& address);
    int setNetmask(QString const& netmask);
    int setGateway(QString const& gateway);
    int setAutoIpConfig(NxTools::NxIpStatus status, QString const& ipAddr, QString const& netmask,
                        QString const& gateway);
    int setManualIpConfig(QString const& ipAddr, QString const& netmask, QString const& gateway);

    int read(QJsonObject const& json) override;
    int _read(QJsonObject const& json);
    void write(QJsonObject& json) const override;

    // Network address of address AND netmask; a text that is not IPv4 counts as 0.
    static QString networkAddress(QString const& address, QString const& netmask);

public slots:
    void updateAutoIpConfig(NxTools::NxIpStatus status, QString ipAddr, QString netmask, QString gateway);

signals:
    void signalTcpIpConfig(bool, bool, QString, QString, QString);
    void newIpConfig(bool, bool, NxTools::NxIpStatus, QString, QString, QString);

protected:
    void emitEffective();
    // Manual texts one by one, each kept only when valid (an empty gateway is valid).
    void assignManualTexts(NxTools::NxIpConfig const& from);
    // operator= with or without the manual texts (the access point keeps its own address).
    void assignTcpIp(NxConfTcpIp const& other, bool manualTexts);
    // For the overriding setEnable of the derived sections.
    void storeEnable(bool enable) { m_enable = enable; }
    // A derived section's own manual configuration defaults.
    void replaceManualIpConfig(NxTools::NxIpConfig const& config) { m_manual = config; }

private:
    NxTools::NxIpConfig const& effective() const { return m_dhcp ? m_auto : m_manual; }

    bool m_enable = false;
    bool m_dhcp = false;
    NxTools::NxIpConfig m_auto;
    NxTools::NxIpConfig m_manual;
};

} // namespace NxConf

Q_DECLARE_METATYPE(NxTools::NxIpStatus)
