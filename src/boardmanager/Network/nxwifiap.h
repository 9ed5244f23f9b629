#pragma once

#include "boardmanager/Network/nxcomclock.h"
#include "boardmanager/Network/nxtcpip.h"
#include "tools/DBus/nxboardmanagerservice.h"

#include <memory>

// Interface "WIFIAP" on "/NxComMgr": the instrument's own access point. Writes hostapd's
// configuration from the Wi-Fi module's templates, switches the module into access-point
// mode (its script starts hostapd and dhcpd) and checks that the interface and both
// daemons came up. No connman call.
class NxWifiAp : public NxTcpIp {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", NX_BOARDMANAGER_INTERFACE("WIFIAP"))

public:
    // The module needs this long after the script before its interface can be checked.
    static constexpr int SETTLE_MS = 2000;
    static constexpr int ONLINE_POLL_MS = 3000;
    static const char* const HOSTAPD_CONF;
    static const char* const TEMPLATE_FOLDER;

    explicit NxWifiAp(QObject* object, NxComClock& clock = NxComClock::system());
    ~NxWifiAp() override;

    // hostapd's configuration from the WPA2 or the open template; 0, or -1 when it
    // cannot be produced (a value holding CR, LF or NUL included).
    int writeHostapdConf(qint16 channel, const QString& ssid, const QString& passphrase, const QString& security,
                         const QString& address);

public slots:
    void connect(const QVariantMap& settings, const QDBusMessage& message);
    void disconnect(const QDBusMessage& message);
    void wpsEnable(const QDBusMessage& message);

private slots:
    void slotLoadFirmwareFinished(int exitCode, QProcess::ExitStatus exitStatus) override;
    void slotLoadFirmwareFinishedDelayed();
    void slotToSignalInterfaceIsOnLine();

private:
    bool m_wpa2 = false;
    std::unique_ptr<NxComTimer> m_settleTimer;
    std::unique_ptr<NxComTimer> m_onlineTimer;
};
