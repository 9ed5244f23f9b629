#include "Configuration/Sections/nxconftcpip.h"
#include "Configuration/nxsettingreader.h"

#include "Configuration/nxnetworktext.h"
#include "Configuration/nxsection.h"
#include "Configuration/nxsettingdescription.h"
#include "Configuration/nxsettingwriter.h"

#include <QHostAddress>

namespace NxConf {

namespace {

const QString kEnable = QStringLiteral("Enable");
const QString kDhcp = QStringLiteral("DHCP");
const QString kIpAddr = QStringLiteral("IpAddr");
const QString kNetmask = QStringLiteral("Netmask");
const QString kGateway = QStringLiteral("Gateway");

bool validGateway(QString const& text)
{
    return text.isEmpty() || NxNetworkText::isIpv4(text);
}

const int l_g_metaTypeId = qRegisterMetaType<NxTools::NxIpStatus>("NxTools::NxIpStatus");

} // namespace

NxConfTcpIp::NxConfTcpIp(QObject* parent)
    : QObject(parent), m_auto(NxTools::IpV4, NxTools::IpAuto),
      m_manual(NxTools::IpV4, NxTools::IpManual, QStringLiteral("192.168.2.3"), QStringLiteral("255.255.0.0"))
{
    Q_UNUSED(l_g_metaTypeId)
}

NxConfTcpIp::NxConfTcpIp(NxConfTcpIp const& other, QObject* parent)
    : QObject(parent), m_enable(other.m_enable), m_dhcp(other.m_dhcp), m_auto(other.m_auto), m_manual(other.m_manual)
{
}

NxConfTcpIp::~NxConfTcpIp() = default;

void NxConfTcpIp::assignManualTexts(NxTools::NxIpConfig const& from)
{
    m_manual.setStatus(NxTools::IpConfigured);
    if (NxNetworkText::isIpv4(from.ipAddr()))
        m_manual.setIpAddr(from.ipAddr());
    if (NxNetworkText::isIpv4(from.netmask()))
        m_manual.setNetmask(from.netmask());
    if (validGateway(from.gateway()))
        m_manual.setGateway(from.gateway());
}

NxConfTcpIp& NxConfTcpIp::operator=(NxConfTcpIp const& other)
{
    assignTcpIp(other, true);
    return *this;
}

void NxConfTcpIp::assignTcpIp(NxConfTcpIp const& other, bool manualTexts)
{
    const bool enable = other.m_enable;
    const NxTools::NxIpConfig otherAuto = other.m_auto;
    const NxTools::NxIpConfig otherManual = other.m_manual;
    setDhcp(other.m_dhcp);
    setAutoIpConfig(otherAuto.status(), otherAuto.ipAddr(), otherAuto.netmask(), otherAuto.gateway());
    // One by one: an empty gateway must not keep the address and netmask from being restored.
    if (manualTexts)
        assignManualTexts(otherManual);
    else
        m_manual.setStatus(NxTools::IpConfigured);
    setEnable(enable);
}

void NxConfTcpIp::emitEffective()
{
    if (m_dhcp)
        emit newIpConfig(m_enable, true, m_auto.status(), m_auto.ipAddr(), m_auto.netmask(), m_auto.gateway());
    else
        emit newIpConfig(m_enable, false, NxTools::IpConfigured, m_manual.ipAddr(), m_manual.netmask(),
                         m_manual.gateway());
}

int NxConfTcpIp::setEnable(bool enable)
{
    m_enable = enable;
    emit signalTcpIpConfig(m_enable, m_dhcp, m_manual.ipAddr(), m_manual.netmask(), m_manual.gateway());
    emitEffective();
    return NxSection::ACCEPTED;
}

int NxConfTcpIp::setDhcp(bool dhcp)
{
    m_dhcp = dhcp;
    emitEffective();
    return NxSection::ACCEPTED;
}

int NxConfTcpIp::setIpAddr(QString const& address)
{
    if (!NxNetworkText::isIpv4(address))
        return NxSection::INVALID;
    m_manual.setIpAddr(address);
    if (!m_dhcp)
        emitEffective();
    return NxSection::ACCEPTED;
}

int NxConfTcpIp::setNetmask(QString const& netmask)
{
    if (!NxNetworkText::isIpv4(netmask))
        return NxSection::INVALID;
    m_manual.setNetmask(netmask);
    if (!m_dhcp)
        emitEffective();
    return NxSection::ACCEPTED;
}

int NxConfTcpIp::setGateway(QString const& gateway)
{
    if (!validGateway(gateway))
        return NxSection::INVALID;
    m_manual.setGateway(gateway);
    if (!m_dhcp)
        emitEffective();
    return NxSection::ACCEPTED;
}

QString NxConfTcpIp::networkAddress(QString const& address, QString const& netmask)
{
    const quint32 a = NxNetworkText::isIpv4(address) ? QHostAddress(address).toIPv4Address() : 0;
    const quint32 m = NxNetworkText::isIpv4(netmask) ? QHostAddress(netmask).toIPv4Address() : 0;
    return QHostAddress(a & m).toString();
}

int NxConfTcpIp::setAutoIpConfig(NxTools::NxIpStatus status, QString const& ipAddr, QString const& netmask,
                                 QString const& gateway)
{
    m_auto.setStatus(status);
    if (ipAddr.isEmpty() || netmask.isEmpty())
        return NxSection::ACCEPTED;
    // Reported texts reach the pages and the relay: keep only IPv4 values.
    if (!NxNetworkText::isIpv4(ipAddr) || !NxNetworkText::isIpv4(netmask))
        return NxSection::INVALID;
    m_auto.setIpAddr(ipAddr);
    m_auto.setNetmask(netmask);
    m_auto.setGateway(NxNetworkText::isIpv4(gateway) ? gateway : networkAddress(ipAddr, netmask));
    return NxSection::ACCEPTED;
}

int NxConfTcpIp::setManualIpConfig(QString const& ipAddr, QString const& netmask, QString const& gateway)
{
    m_manual.setStatus(NxTools::IpConfigured);
    if (ipAddr.isEmpty() || netmask.isEmpty() || gateway.isEmpty())
        return NxSection::ACCEPTED;
    if (!NxNetworkText::isIpv4(ipAddr) || !NxNetworkText::isIpv4(netmask) || !NxNetworkText::isIpv4(gateway))
        return NxSection::INVALID;
    m_manual.setIpAddr(ipAddr);
    m_manual.setNetmask(netmask);
    m_manual.setGateway(gateway);
    return NxSection::ACCEPTED;
}

void NxConfTcpIp::updateAutoIpConfig(NxTools::NxIpStatus status, QString ipAddr, QString netmask, QString gateway)
{
    if (m_dhcp) {
        setAutoIpConfig(status, ipAddr, netmask, gateway);
        emit newIpConfig(m_enable, true, m_auto.status(), m_auto.ipAddr(), m_auto.netmask(), m_auto.gateway());
    } else {
        setManualIpConfig(ipAddr, netmask, gateway);
        emit newIpConfig(m_enable, false, m_manual.status(), m_manual.ipAddr(), m_manual.netmask(), m_manual.gateway());
    }
    if ((status == NxTools::IpNone || status == NxTools::IpIdle) && m_enable)
        setEnable(false);
}

void NxConfTcpIp::write(QJsonObject& json) const
{
    auto effectiveText = [](QString const& v) { return QJsonObject{{"Value", v}}; };
    json.insert(QStringLiteral("EffectiveIP_RO"), QJsonObject{{kIpAddr, effectiveText(ipAddr())},
                                                              {kNetmask, effectiveText(netmask())},
                                                              {kGateway, effectiveText(gateway())}});
    NxSettingWriter w(json);
    const NxSettingDescription boolean = NxSettingDescription().format("Boolean");
    const NxSettingDescription address = NxSettingDescription().format("UnicodeString").allowedChars("0123456789.");
    w.flag(kEnable, m_enable, boolean);
    w.flag(kDhcp, m_dhcp, boolean);
    w.text(kIpAddr, m_manual.ipAddr(), address);
    w.text(kNetmask, m_manual.netmask(), address);
    w.text(kGateway, m_manual.gateway(), address);
}

int NxConfTcpIp::_read(QJsonObject const& json)
{
    // A document's address that is no IPv4 one keeps the previous address; the rest still reads.
    NxLenientReader in(json, metaObject()->className());
    in.flag(kDhcp, [this](bool v) { return setDhcp(v); })
        .text(kIpAddr, [this](QString const& v) { return setIpAddr(v); })
        .text(kNetmask, [this](QString const& v) { return setNetmask(v); })
        .text(kGateway, [this](QString const& v) { return setGateway(v); })
        .flag(kEnable, [this](bool v) { return setEnable(v); });
    return in.result();
}

int NxConfTcpIp::read(QJsonObject const& json)
{
    return NxSection::read(*this, json);
}

} // namespace NxConf
