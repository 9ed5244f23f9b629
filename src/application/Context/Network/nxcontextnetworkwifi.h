#pragma once

#include "Context/Network/nxcontextnetworktcpip.h"

#include <QMetaType>
#include <QTimer>
#include <QVariantMap>
#include <QVector>

namespace NxCtx {

// Signal level of the joined network, for the header's Wi-Fi icon.
enum NxWifiEmissionLevel : int32_t { WIFI_LEVEL_1 = 1, WIFI_LEVEL_2 = 2, WIFI_LEVEL_3 = 3, WIFI_LEVEL_4 = 4 };

// One network found by a scan.
struct NxWifiNetwork {
    QString path;
    QString name;
    QString security;
    QString strength;
};

// The Wi-Fi station: scans for networks, joins the one of the station settings a second
// after they are enabled (Ethernet and the access point are disabled first) and follows
// the joined network's strength; it has no screen of its own.
class NxContextNetworkWifi : public NxContextNetworkTcpIp {
    Q_OBJECT
public:
    // Scan status.
    static constexpr int SCAN_NO_RESULT = 1;
    static constexpr int SCAN_RUNNING = 2;
    static constexpr int SCAN_RESULT = 3;
    static constexpr int SCAN_FAILED = 4;

    explicit NxContextNetworkWifi(NxContextMgr* manager);
    ~NxContextNetworkWifi() override;

    void activate() override;
    NxContextId type() override { return CONTEXT_WIFI; }
    // Joins the stored network: "setIPv4", then "connect" with the network's name and pass
    // phrase; 0, 7 or 8.
    Nx::NxErrorCode setPowerUp();
    Nx::NxErrorCode setPowerDown() override;

    // Ignored while a scan runs; emits newWifiScanStatus otherwise.
    void startNetworkScan();
    int getNetworkScanStatus() const { return m_scanStatus; }
    short getNetworkScanCount() const;
    // Copies the texts of one entry into the non-null pointers; nothing for a bad index.
    void getNetworkScanProperties(short index, QString* path, QString* name, QString* security,
                                  QString* strength) const;

    // 1 below 25, 2 below 50, 3 below 75, else 4.
    static NxWifiEmissionLevel levelOfStrength(int strength);

    // The delayed start's timer, for tests that end the delay without waiting for it.
    QTimer& delayTimer() { return m_delayTimer; }

signals:
    void wifiEmissionLevelSignal(NxCtx::NxWifiEmissionLevel level);
    void newWifiScanStatus();

public slots:
    void onPropertyChange(QString objectPath, QString name, QDBusVariant value) override;
    void slotWifiTcpIpConfig(bool enable, QString ssid, QString passphrase, QString path, bool dhcp, QString address,
                             QString netmask, QString gateway);
    void onServicesListChange(QVariantMap networks);
    void slotTimerToDelayStartInterface();

private:
    int m_scanStatus = SCAN_NO_RESULT;
    QVector<NxWifiNetwork> m_networks;
    QString m_ssid;
    QString m_path;
    QString m_passphrase;
    QTimer m_delayTimer;
};

} // namespace NxCtx

Q_DECLARE_METATYPE(NxCtx::NxWifiEmissionLevel)
