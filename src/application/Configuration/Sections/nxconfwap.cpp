#include "Configuration/Sections/nxconfwap.h"

#include "Common/nxlog.h"
#include "Configuration/nxinstrumentsource.h"
#include "Configuration/nxnetworktext.h"
#include "Configuration/nxsecret.h"
#include "Configuration/nxsection.h"
#include "Configuration/nxsettingdescription.h"
#include "Configuration/nxsettingreader.h"
#include "Configuration/nxsettingwriter.h"

#include <QJsonArray>

namespace NxConf {

const char* const tpc_g_descJsonSecurity[2] = {"1: Open", "2: WPA2-PSK"};

namespace {
const auto confWapLogger = NX_LOGGER("NxConfWap");

const QString kWapEnable = QStringLiteral("Enable");
const QString kChannel = QStringLiteral("Channel");
const QString kWapSsid = QStringLiteral("SSID");
const QString kSecurity = QStringLiteral("Security");
const QString kWapPassphrase = QStringLiteral("Passphrase");
const QString kWapIpAddr = QStringLiteral("IpAddr");
const QString kWapNetmask = QStringLiteral("Netmask");

QJsonValue wapValue(QJsonObject const& json, QString const& key)
{
    return json.value(key).toObject().value(QStringLiteral("Value"));
}

// signalWapConfig travels queued to the access-point context.
const int l_g_securityTypeId[] = {qRegisterMetaType<NxConf::NxWapSecurity>("NxConf::NxWapSecurity"),
                                  qRegisterMetaType<uint16_t>("uint16_t")};

} // namespace

QString NxConfWap::makeSsid(QString const& brandText, QString const& serialNumber)
{
    return brandText + QStringLiteral("610x_") + serialNumber;
}

NxConfWap::NxConfWap(QObject* parent) : NxConfTcpIp(parent)
{
    Q_UNUSED(l_g_securityTypeId)
    replaceManualIpConfig(NxTools::NxIpConfig(NxTools::IpV4, NxTools::IpManual, QStringLiteral("192.168.1.1"),
                                              QStringLiteral("255.255.255.0"), QString()));
    const NxInstrumentSource::Identity identity = NxInstrumentSource::identity();
    m_ssid = makeSsid(identity.brandText, identity.serialNumber);
    m_passphrase = NxInstrumentSource::defaultPassphrase();
}

NxConfWap::NxConfWap(NxConfWap const& other, QObject* parent)
    : NxConfTcpIp(other, parent), m_channel(other.m_channel), m_ssid(other.m_ssid), m_security(other.m_security),
      m_passphrase(other.m_passphrase)
{
}

NxConfWap::~NxConfWap() = default;

NxConfWap& NxConfWap::operator=(NxConfWap const& other)
{
    const uint16_t channel = other.m_channel;
    const NxWapSecurity security = other.m_security;
    const QString passphrase = other.m_passphrase;
    setChannel(channel);
    setSecurity(security);
    setPassphrase(passphrase);
    assignTcpIp(other, false);
    return *this;
}

void NxConfWap::emitConfig()
{
    emit signalWapConfig(enable(), m_channel, m_ssid, m_security, m_passphrase, manualIpConfig().ipAddr());
}

int NxConfWap::setEnable(bool enable)
{
    storeEnable(enable);
    emitConfig();
    return NxSection::ACCEPTED;
}

int NxConfWap::setChannel(uint16_t channel)
{
    if (channel < 1 || channel > 14)
        return NxSection::INVALID;
    m_channel = channel;
    emitConfig();
    return NxSection::ACCEPTED;
}

int NxConfWap::setSecurity(NxWapSecurity security)
{
    if (security != WAP_OPEN && security != WAP_WPA2_PSK)
        return NxSection::INVALID;
    if (security == m_security)
        return NxSection::ACCEPTED;
    m_security = security;
    emitConfig();
    return NxSection::ACCEPTED;
}

bool NxConfWap::takesPassphrase(QString const& passphrase)
{
    return NxNetworkText::isWpaPassphrase(passphrase);
}

int NxConfWap::setPassphrase(QString const& passphrase)
{
    if (!takesPassphrase(passphrase))
        return NxSection::INVALID;
    if (passphrase == m_passphrase)
        return NxSection::ACCEPTED;
    m_passphrase = passphrase;
    emitConfig();
    return NxSection::ACCEPTED;
}

void NxConfWap::write(QJsonObject& json) const
{
    NxSettingWriter w(json);
    w.flag(kWapEnable, enable(), NxSettingDescription().format(QStringLiteral("Boolean")));
    w.integer(kChannel, m_channel, NxSettingDescription().format(QStringLiteral("int16")).maximum(14).minimum(1));
    w.reported(kWapSsid, m_ssid);
    json.insert(kSecurity,
                QJsonObject{{QStringLiteral("Available_RO"), QJsonArray{QLatin1String(tpc_g_descJsonSecurity[0]),
                                                                        QLatin1String(tpc_g_descJsonSecurity[1])}},
                            {QStringLiteral("Value"), int(m_security)}});
    w.text(kWapPassphrase, NxSecret::toDocument(m_passphrase),
           NxSettingDescription().format(QStringLiteral("UnicodeString")));
    const NxTools::NxIpConfig manual = manualIpConfig();
    w.reported(kWapIpAddr, manual.ipAddr());
    w.reported(kWapNetmask, manual.netmask());
}

int NxConfWap::_read(QJsonObject const& json)
{
    // Channel, security and pass phrase are taken as they stand; the assignment to the
    // live section checks them and drops what its setters refuse.
    QJsonValue v = wapValue(json, kChannel);
    if (v.isDouble())
        m_channel = uint16_t(uint32_t(NxSettingReader::toInt32(v)));
    v = wapValue(json, kSecurity);
    if (v.isDouble())
        m_security = NxWapSecurity(NxSettingReader::toInt32(v));
    v = wapValue(json, kWapPassphrase);
    if (v.isString()) {
        m_passphrase = NxSecret::fromDocument(v.toString());
        // The assignment keeps the live pass phrase then; said here, without the value.
        if (!NxNetworkText::isWpaPassphrase(m_passphrase))
            NX_WARN(confWapLogger,
                    "access point pass phrase of the document refused ({} characters, not a WPA pass phrase): "
                    "the previous one is kept",
                    m_passphrase.size());
    }
    v = wapValue(json, kWapEnable);
    if (v.isBool())
        return setEnable(v.toBool());
    return NxSection::ACCEPTED;
}

int NxConfWap::read(QJsonObject const& json)
{
    return NxSection::read(*this, json);
}

} // namespace NxConf
