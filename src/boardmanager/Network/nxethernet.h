#pragma once

#include "boardmanager/Network/nxcomclock.h"
#include "boardmanager/Network/nxtcpip.h"
#include "tools/DBus/nxboardmanagerservice.h"

#include <memory>

// Interface "Ethernet" on "/NxComMgr": brings the wired link up and down through
// connman's "ethernet" technology. One attempt ends "online", or "failure" when the
// monitoring timer expires first.
class NxEthernet : public NxTcpIp {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", NX_BOARDMANAGER_INTERFACE("Ethernet"))

public:
    static constexpr int MONITORING_MS = 60000;

    explicit NxEthernet(QObject* object, NxComClock& clock = NxComClock::system());
    ~NxEthernet() override;

public slots:
    void connect(const QDBusMessage& message);
    void disconnect(const QDBusMessage& message);

private slots:
    void slotLoadFirmwareFinished(int exitCode, QProcess::ExitStatus exitStatus) override;
    void technologyPropertyChangedSlot(const QString& name, const QDBusVariant& value);
    // The changed and removed services are not used: any change triggers a fresh search.
    void servicesChangedSlot(const QDBusMessage& message);
    void timeoutMonitoring();

private:
    void servicePropertyChangedSlot(const QString& name, const QDBusVariant& value) override;
    void findWiredService();
    void announceOnline();

    std::unique_ptr<NxComTimer> m_monitoringTimer;
    // A connect was accepted and neither a disconnect nor the expiry has ended it.
    bool m_attempt = false;
};
