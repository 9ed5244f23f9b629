/*
 * Adds the network to join to the TCP/IP settings of the base class. Setters check and store the
 * SSID and pass phrase and announce them together with the path, while setPath only stores.
 * Assignment and _read handle these three values first and the base settings after them; write
 * does the reverse. Enabling sends the whole connection in one signal.
 */
#include "Configuration/Sections/nxconfwifi.h"

#include "Configuration/nxnetworktext.h"
#include "Configuration/nxsecret.h"
#include "Configuration/nxsection.h"
#include "Configuration/nxsettingdescription.h"
#include "Configuration/nxsettingreader.h"
#include "Configuration/nxsettingwriter.h"

namespace NxConf {

namespace {

const QString kSsid = QStringLiteral("SSID");
const QString kPassphrase = QStringLiteral("Passphrase");
const QString kPath = QStringLiteral("Path");

// Printable ASCII but the comma, for outside editors.
const QString tc_c_ssidChars = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
                                              "._-+@!?:;<=> #$%&'`\"()*/[\\]^{|}~");

} // namespace

NxConfWifi::NxConfWifi(QObject* parent) : NxConfTcpIp(parent)
{
    setDhcp(true);
    setManualIpConfig(QString(), QString(), QString());
}

NxConfWifi::NxConfWifi(NxConfWifi const& other, QObject* parent)
    : NxConfTcpIp(other, parent), m_ssid(other.m_ssid), m_passphrase(other.m_passphrase), m_path(other.m_path)
{
}

NxConfWifi::~NxConfWifi() = default;

NxConfWifi& NxConfWifi::operator=(NxConfWifi const& other)
{
    // Copies taken first, because the setters emit signals and a directly connected slot could
    // change other before its remaining values are read.
    const QString ssid = other.m_ssid;
    const QString passphrase = other.m_passphrase;
    const QString path = other.m_path;
    setSsid(ssid);
    setPassphrase(passphrase);
    setPath(path);
    NxConfTcpIp::operator=(other);
    return *this;
}

bool NxConfWifi::takesSsid(QString const& ssid)
{
    return ssid.isEmpty() || NxNetworkText::isSsid(ssid);
}

bool NxConfWifi::takesPassphrase(QString const& passphrase)
{
    return passphrase.isEmpty() || NxNetworkText::isWpaPassphrase(passphrase);
}

int NxConfWifi::setSsid(QString const& ssid)
{
    // A refused SSID leaves the stored one as it was and emits nothing.
    if (!takesSsid(ssid))
        return NxSection::INVALID;
    m_ssid = ssid;
    emit newWifiConfig(m_ssid, m_passphrase, m_path);
    return NxSection::ACCEPTED;
}

int NxConfWifi::setPassphrase(QString const& passphrase)
{
    if (!takesPassphrase(passphrase))
        return NxSection::INVALID;
    m_passphrase = passphrase;
    emit newWifiConfig(m_ssid, m_passphrase, m_path);
    return NxSection::ACCEPTED;
}

int NxConfWifi::setPath(QString const& path)
{
    m_path = path;
    return NxSection::ACCEPTED;
}

int NxConfWifi::setEnable(bool enable)
{
    storeEnable(enable);
    // One copy supplies all three address fields. They are sent even with DHCP on, with the dhcp()
    // flag beside them.
    const NxTools::NxIpConfig manual = manualIpConfig();
    emit signalWifiTcpIpConfig(enable, m_ssid, m_passphrase, m_path, dhcp(), manual.ipAddr(), manual.netmask(),
                               manual.gateway());
    emitEffective();
    return NxSection::ACCEPTED;
}

void NxConfWifi::write(QJsonObject& json) const
{
    NxConfTcpIp::write(json);
    NxSettingWriter w(json);
    // The minimum of 1 does not cover the empty SSID that takesSsid accepts, hence the note. The
    // character list only describes the setting: setSsid does not consult it.
    w.text(kSsid, m_ssid,
           NxSettingDescription()
               .format(QStringLiteral("UnicodeString"))
               .allowedChars(tc_c_ssidChars)
               .maxLength(32)
               .minLength(1)
               .note(QStringLiteral("SSID length between MaxLength and MinLength or empty")));
    // Must stay the counterpart of NxSecret::fromDocument in _read, or stored pass phrases could
    // no longer be read back.
    w.text(kPassphrase, NxSecret::toDocument(m_passphrase),
           NxSettingDescription().format(QStringLiteral("UnicodeString")));
    w.text(kPath, m_path,
           NxSettingDescription()
               .format(QStringLiteral("UnicodeString"))
               .allowedChars(QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789/_")));
}

int NxConfWifi::_read(QJsonObject const& json)
{
    NxLenientReader in(json, metaObject()->className());
    // The pass phrase is converted back before its setter sees it, so the length rule applies to
    // the plain text and not to its document form.
    in.text(kSsid, [this](QString const& v) { return setSsid(v); })
        .text(kPassphrase, [this](QString const& v) { return setPassphrase(NxSecret::fromDocument(v)); })
        .text(kPath, [this](QString const& v) { return setPath(v); });
    // A failure in this class's own keys ends the reading here, before any TCP/IP setting is
    // touched.
    if (!in.ok())
        return in.result();
    return NxConfTcpIp::_read(json);
}

int NxConfWifi::read(QJsonObject const& json)
{
    return NxSection::read(*this, json);
}

} // namespace NxConf
