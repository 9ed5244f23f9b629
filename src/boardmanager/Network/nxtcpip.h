#pragma once

#include "boardmanager/Core/nxbmadaptor.h"
#include "boardmanager/Network/nxtcpipstate.h"

#include <QDBusError>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QProcess>
#include <QStringList>
#include <QVariantMap>

// Base of the network adaptors on "/NxComMgr": IPv4 configuration, IPv4 parameters and
// hardware data of the interface, connection-state announcements, and the connman calls
// every adaptor makes. Its public slots join each derived adaptor's interface.
class NxTcpIp : public NxBmAdaptor {
    Q_OBJECT

public:
    NxTcpIp(QObject* object, const QString& technologyType, const QString& interfaceName);
    ~NxTcpIp() override;

    static constexpr int SCRIPT_START_MS = 1000;
    static const char* const COEX_SCRIPT;

    static constexpr int PIDOF_MS = 1000;

    // Dotted decimal exactly as written back, and not "0.0.0.0".
    static bool isValidIPv4(const QString& text);
    // "pidof <program>" ended normally with 0 within PIDOF_MS.
    static bool isProgramRunning(const QString& program);

signals:
    void propertyChanged(const QString& objectPath, const QString& name, const QDBusVariant& value);

public slots:
    // Stores the configuration applied to the next service adopted; "manual" is completed
    // with valid defaults.
    void setIPv4(const QVariantMap& configuration, const QDBusMessage& message);
    QVariantMap getIPv4();
    QVariantMap getHardwareInfos();

protected slots:
    // End of the coexistence script.
    virtual void slotLoadFirmwareFinished(int exitCode, QProcess::ExitStatus exitStatus) = 0;
    // A property change of the followed service: "IPv4" with an address and a netmask
    // while "ready" makes the adaptor "online" and is relayed.
    virtual void servicePropertyChangedSlot(const QString& name, const QDBusVariant& value);

protected:
    // Sets the state, logs it and tells the clients.
    void announceState(NxTcpIpState::Value state);
    // Adopts the service and follows its property changes instead of the previous one's;
    // an empty path only drops the subscription.
    void watchService(const QString& path);
    // 0 when the coexistence script started in that mode, -1 otherwise.
    int switchCoexMode(const char* mode);
    // Removes the script end's connection made by switchCoexMode.
    void disconnectScriptEnd();
    // Writes the stored name servers and IPv4 configuration into the followed service.
    int setServiceProperty();
    QDBusError setTechnologyPowered(bool on);
    // Answers a call with org.freedesktop.DBus.Error.Failed and that text.
    static void sendFailedReply(const QDBusMessage& call, const QString& text);

    QString m_servicePath;
    const QString m_technologyType;
    const QString m_interfaceName;
    NxTcpIpState m_state;
    QVariantMap m_ipv4Configuration;
    QStringList m_nameservers;
    QProcess m_process;
    bool m_moduleReady = false;

private:
    // The service whose property changes are subscribed to: a derived adaptor may set
    // m_servicePath itself.
    QString m_watchedPath;
};
