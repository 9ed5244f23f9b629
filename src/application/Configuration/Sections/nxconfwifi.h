#pragma once

#include "Configuration/Sections/nxconftcpip.h"

namespace NxConf {

// Wi-Fi station: the TCP/IP settings plus the network to join (SSID, pass phrase and the
// connection manager's service path). The pass phrase is a secret: it goes only into the
// document (Base64) and the queued signals to the Wi-Fi context, never into a log.
class NxConfWifi : public NxConfTcpIp {
    Q_OBJECT
public:
    explicit NxConfWifi(QObject* parent = nullptr);
    NxConfWifi(NxConfWifi const& other, QObject* parent);
    ~NxConfWifi() override;

    NxConfWifi& operator=(NxConfWifi const& other);

    QString ssid() const { return m_ssid; }
    QString passphrase() const { return m_passphrase; }
    QString path() const { return m_path; }

    // 1 to 32 UTF-8 bytes without control characters, or empty (no network); else 2.
    // Emits newWifiConfig on every accepted call.
    int setSsid(QString const& ssid);
    static bool takesSsid(QString const& ssid);
    // A WPA2 pass phrase (8 to 63 printable ASCII or 64 hexadecimal digits), or empty
    // for an open network; else 2. Emits newWifiConfig on every accepted call.
    int setPassphrase(QString const& passphrase);
    static bool takesPassphrase(QString const& passphrase);
    // Emits nothing.
    int setPath(QString const& path);
    // Emits signalWifiTcpIpConfig, then newIpConfig; never signalTcpIpConfig.
    int setEnable(bool enable) override;

    int read(QJsonObject const& json) override;
    int _read(QJsonObject const& json);
    void write(QJsonObject& json) const override;

signals:
    void signalWifiTcpIpConfig(bool, QString, QString, QString, bool, QString, QString, QString);
    void newWifiConfig(QString, QString, QString);

private:
    QString m_ssid;
    QString m_passphrase;
    QString m_path;
};

} // namespace NxConf
