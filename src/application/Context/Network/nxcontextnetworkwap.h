#pragma once

#include "Configuration/Sections/nxconfwap.h"
#include "Context/Network/nxcontextnetworktcpip.h"

#include <QTimer>

#include <cstdint>

namespace NxCtx {

// The instrument's own Wi-Fi access point, opened a second after it is enabled (Ethernet
// and the Wi-Fi station are disabled first); it has no screen of its own.
class NxContextNetworkWap : public NxContextNetworkTcpIp {
    Q_OBJECT
public:
    explicit NxContextNetworkWap(NxContextMgr* manager);
    ~NxContextNetworkWap() override;

    void activate() override;
    NxContextId type() override { return CONTEXT_WAP; }
    // "connect" with the access point's channel, SSID, security, pass phrase and address;
    // 0, 7 or 8.
    Nx::NxErrorCode setPowerUp();
    Nx::NxErrorCode setPowerDown() override;

    // The delayed start's timer, for tests that end the delay without waiting for it.
    QTimer& delayTimer() { return m_delayTimer; }

public slots:
    void onPropertyChange(QString objectPath, QString name, QDBusVariant value) override;
    void slotWapConfig(bool enable, uint16_t channel, QString ssid, NxConf::NxWapSecurity security, QString passphrase,
                       QString address);
    void slotTimerToDelayStartInterface();

private:
    log4cplus::Logger m_wapLogger;
    uint16_t m_channel = 6;
    QString m_ssid = QStringLiteral("SSID");
    NxConf::NxWapSecurity m_security = NxConf::WAP_WPA2_PSK;
    // Placeholders until activate reads the settings; never sent before that.
    QString m_passphrase;
    QString m_wapAddress = QStringLiteral("192.168.1.1");
    QTimer m_delayTimer;
};

} // namespace NxCtx
