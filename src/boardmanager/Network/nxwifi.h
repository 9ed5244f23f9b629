#pragma once

#include "boardmanager/Network/connmanobject.h"
#include "boardmanager/Network/nxcomclock.h"
#include "boardmanager/Network/nxtcpip.h"
#include "tools/DBus/nxboardmanagerservice.h"

#include <memory>

class NxConnmanAgent;

// Interface "WIFI" on "/NxComMgr": the Wi-Fi station. Scans for networks and joins one
// through connman's "wifi" technology, after switching the Wi-Fi module into station
// mode; the passphrase reaches connman through the agent this adaptor serves. Every
// step is appended to a trace file.
class NxWifi : public NxTcpIp {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", NX_BOARDMANAGER_INTERFACE("WIFI"))

public:
    // The module needs this long after the coexistence script before connman sees it.
    static constexpr int SETTLE_MS = 2000;
    static constexpr int SCAN_TIMEOUT_MS = 15000;
    static constexpr int CONNECT_TIMEOUT_MS = 60000;
    static const char* const AGENT_PATH;
    static const char* const TRACE_FILE;

    explicit NxWifi(QObject* object, NxComClock& clock = NxComClock::system());
    ~NxWifi() override;

signals:
    // Network name to [service path, strength, security].
    void servicesListChanged(const QVariantMap& services);

public slots:
    void connect(const QVariantMap& parameters, const QDBusMessage& message);
    void disconnect(const QDBusMessage& message);
    void scan(const QDBusMessage& message);
    QVariantMap getStrength();

private slots:
    void slotLoadFirmwareFinished(int exitCode, QProcess::ExitStatus exitStatus) override;
    void slotLoadFirmwareFinishedDelayed();
    void servicePropertyChangedSlot(const QString& name, const QDBusVariant& value) override;
    void technologyPropertyChangedSlot(const QString& name, const QDBusVariant& value);
    // The changed and removed services are not read: any change means a fresh look.
    void servicesChangedSlot(const QDBusMessage& message);
    void sendRequestScan();
    void timeoutMonitoring();

private:
    enum Operation { OperationNone = 0, OperationScan = 1, OperationConnect = 2 };

    // The services evaluation: the scan result or the connection's progress.
    void evaluateServices();
    void evaluateConnection(const QList<ConnmanObject>& services);
    void sendRequestConnect();
    void registerAgent();
    void unregisterAgent();
    // Appends the step's block (step, operation, state, service) to the trace file.
    void trace(const char* step) const;

    QObject m_agentObject;
    NxConnmanAgent* m_agent;
    QString m_service;
    int m_operation = OperationNone;
    std::unique_ptr<NxComTimer> m_timeoutTimer;
    std::unique_ptr<NxComTimer> m_settleTimer;
};
