#pragma once

#include "Configuration/Sections/nxconftcpip.h"

#include <QMetaType>
#include <cstdint>

namespace NxConf {

enum NxWapSecurity : int { WAP_OPEN = 1, WAP_WPA2_PSK = 2 };

// Document texts of the security modes, values 1 and 2.
extern const char* const tpc_g_descJsonSecurity[2];

// The instrument's own Wi-Fi access point: channel, the SSID made for the instrument,
// security and pass phrase; its own address is the manual configuration. The pass
// phrase is a secret: documents keep it in Base64, logs never see it.
class NxConfWap : public NxConfTcpIp {
    Q_OBJECT
public:
    static constexpr uint16_t DEFAULT_CHANNEL = 6;

    // SSID from the instrument's identity; the default pass phrase is the random one
    // kept for this instrument, never a number the instrument gives out.
    explicit NxConfWap(QObject* parent = nullptr);
    NxConfWap(NxConfWap const& other, QObject* parent);
    ~NxConfWap() override;

    // Channel, security and pass phrase through their setters, then the TCP/IP settings
    // without the address: each section keeps its own SSID, address and netmask.
    NxConfWap& operator=(NxConfWap const& other);

    uint16_t channel() const { return m_channel; }
    QString ssid() const { return m_ssid; }
    NxWapSecurity security() const { return m_security; }
    QString passphrase() const { return m_passphrase; }

    // Emits signalWapConfig only.
    int setEnable(bool enable) override;
    // 1 to 14, else 2; emits signalWapConfig on every accepted call.
    int setChannel(uint16_t channel);
    // 1 or 2, else 2; emits only on a change.
    int setSecurity(NxWapSecurity security);
    // A WPA2 pass phrase (8 to 63 printable ASCII or 64 hexadecimal digits), else 2;
    // emits only on a change.
    int setPassphrase(QString const& passphrase);
    static bool takesPassphrase(QString const& passphrase);

    int read(QJsonObject const& json) override;
    int _read(QJsonObject const& json);
    void write(QJsonObject& json) const override;

    // Brand text, "610x_", serial number.
    static QString makeSsid(QString const& brandText, QString const& serialNumber);

signals:
    void signalWapConfig(bool, uint16_t, QString, NxConf::NxWapSecurity, QString, QString);

private:
    void emitConfig();

    uint16_t m_channel = DEFAULT_CHANNEL;
    QString m_ssid;
    NxWapSecurity m_security = WAP_WPA2_PSK;
    QString m_passphrase;
};

} // namespace NxConf

Q_DECLARE_METATYPE(NxConf::NxWapSecurity)
