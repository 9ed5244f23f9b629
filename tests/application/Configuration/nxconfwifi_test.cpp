#include "Configuration/Sections/nxconfwifi.h"
#include "nxsectiontestjson.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using NxConf::NxConfTcpIp;
using NxConf::NxConfWifi;
using NxTest::withValue;
using NxTest::written;

const QString kNonAscii = QStringLiteral("Mot de passe \u00e9t\u00e9 \u20ac");

TEST(NxConfWifi, NewSectionHasDhcpManualStatusTwoAndEmptyNetwork)
{
    NxConfWifi s;
    EXPECT_TRUE(s.dhcp());
    EXPECT_EQ(s.manualIpConfig().status(), NxTools::IpConfigured);
    EXPECT_EQ(s.manualIpConfig().ipAddr(), "192.168.2.3");
    EXPECT_EQ(s.manualIpConfig().netmask(), "255.255.0.0");
    EXPECT_TRUE(s.ssid().isEmpty());
    EXPECT_TRUE(s.passphrase().isEmpty());
    EXPECT_TRUE(s.path().isEmpty());
}

TEST(NxConfWifi, SetEnableEmitsWifiConfigWithManualTextsThenEffectiveIpConfig)
{
    NxConfWifi s;
    ASSERT_EQ(s.setSsid("Site"), 0);
    ASSERT_EQ(s.setPassphrase("correct horse"), 0);
    ASSERT_EQ(s.setPath("/net/connman/service/wifi_site"), 0);
    s.updateAutoIpConfig(NxTools::IpConfigured, "10.0.0.5", "255.255.255.0", "10.0.0.1");
    std::vector<std::string> order;
    QObject ctx;
    QObject::connect(
        &s, &NxConfWifi::signalWifiTcpIpConfig, &ctx,
        [&](bool, QString, QString, QString, bool, QString, QString, QString) { order.push_back("wifi"); });
    QObject::connect(&s, &NxConfTcpIp::newIpConfig, &ctx,
                     [&](bool, bool, NxTools::NxIpStatus, QString a, QString, QString) {
                         order.push_back("ip:" + a.toStdString());
                     });
    QSignalSpy tcp(&s, &NxConfTcpIp::signalTcpIpConfig);
    QSignalSpy wifi(&s, &NxConfWifi::signalWifiTcpIpConfig);

    EXPECT_EQ(s.setEnable(true), 0);
    EXPECT_EQ(order, (std::vector<std::string>{"wifi", "ip:10.0.0.5"}));
    EXPECT_EQ(tcp.count(), 0);
    ASSERT_EQ(wifi.count(), 1);
    const QList<QVariant> args = wifi.at(0);
    EXPECT_TRUE(args.at(0).toBool());
    EXPECT_EQ(args.at(1).toString(), "Site");
    EXPECT_EQ(args.at(2).toString(), "correct horse");
    EXPECT_EQ(args.at(3).toString(), "/net/connman/service/wifi_site");
    EXPECT_TRUE(args.at(4).toBool());
    EXPECT_EQ(args.at(5).toString(), "192.168.2.3");
    EXPECT_EQ(args.at(6).toString(), "255.255.0.0");
}

TEST(NxConfWifi, SsidAndPassphraseAreCheckedAndEmitOnEveryAcceptedCall)
{
    NxConfWifi s;
    QSignalSpy config(&s, &NxConfWifi::newWifiConfig);
    struct Case {
        QString text;
        int expected;
    };
    const std::vector<Case> ssids = {{"Site", 0},
                                     {"", 0},
                                     {QString(32, 'a'), 0},
                                     {QString(33, 'a'), 2},
                                     {QString(11, QChar(0x20ac)), 2}, // 33 UTF-8 bytes
                                     {"a,b", 0},
                                     {"new\nline", 2},
                                     {QStringLiteral("tab\there"), 2}};
    for (Case const& c : ssids)
        EXPECT_EQ(s.setSsid(c.text), c.expected) << c.text.toStdString();
    EXPECT_EQ(s.ssid(), "a,b");
    EXPECT_EQ(config.count(), 4);

    const std::vector<Case> passphrases = {{"", 0},
                                           {"1234567", 2},
                                           {"12345678", 0},
                                           {QString(63, 'x'), 0},
                                           {QString(64, 'x'), 2},
                                           {QString(64, 'F'), 0},
                                           {"eight\x01\x02\x03", 2},
                                           {kNonAscii, 2}};
    config.clear();
    for (Case const& c : passphrases)
        EXPECT_EQ(s.setPassphrase(c.text), c.expected) << c.text.toStdString();
    EXPECT_EQ(s.passphrase(), QString(64, 'F'));
    EXPECT_EQ(config.count(), 4);
    EXPECT_EQ(s.setPassphrase(s.passphrase()), 0);
    EXPECT_EQ(config.count(), 5) << "an unchanged pass phrase still emits";

    QSignalSpy ip(&s, &NxConfTcpIp::newIpConfig);
    EXPECT_EQ(s.setPath("/p"), 0);
    EXPECT_EQ(config.count(), 5);
    EXPECT_EQ(ip.count(), 0);
}

TEST(NxConfWifi, PassphraseRoundTripsAsBase64OfUtf8)
{
    NxConfWifi s;
    ASSERT_EQ(s.setSsid(QStringLiteral("Caf\u00e9")), 0);
    ASSERT_EQ(s.setPassphrase("p@ss w0rd!~"), 0);
    const QJsonObject json = written(s);
    EXPECT_EQ(json.value("Passphrase").toObject().value("Value").toString(),
              QString::fromLatin1(QByteArray("p@ss w0rd!~").toBase64()));
    EXPECT_FALSE(QJsonDocument(json).toJson().contains("p@ss w0rd")) << "the document never holds the clear text";
    EXPECT_EQ(json.value("SSID").toObject().value("Description_RO").toObject().value("MaxLength").toInt(), 32);
    EXPECT_EQ(json.value("SSID").toObject().value("Description_RO").toObject().value("AllowedChars").toString().size(),
              94);
    EXPECT_TRUE(json.contains("EffectiveIP_RO"));

    NxConfWifi back;
    EXPECT_EQ(back.read(json), 0);
    EXPECT_EQ(back.passphrase(), "p@ss w0rd!~");
    EXPECT_EQ(back.ssid(), QStringLiteral("Caf\u00e9"));
}

TEST(NxConfWifi, DecodedPassphraseIsCutAtZeroByteAndNonBase64CharactersSkipped)
{
    NxConfWifi s;
    const QString encoded = QString::fromLatin1(QByteArray("password1\0tail", 14).toBase64());
    EXPECT_EQ(s.read(withValue(written(s), "Passphrase", encoded)), 0);
    EXPECT_EQ(s.passphrase(), "password1");
    // Line breaks inside the Base64 text are skipped.
    const QString broken = QString::fromLatin1(QByteArray("password2").toBase64()).insert(4, "\n");
    EXPECT_EQ(s.read(withValue(written(s), "Passphrase", broken)), 0);
    EXPECT_EQ(s.passphrase(), "password2");
}

TEST(NxConfWifi, ReadingIsLenientForMissingKeysButRefusesUnsafeTexts)
{
    NxConfWifi s;
    ASSERT_EQ(s.setSsid("Live"), 0);
    QJsonObject doc = written(s);
    doc.remove("SSID");
    doc = withValue(doc, "Path", "/other");
    EXPECT_EQ(s.read(doc), 0);
    EXPECT_EQ(s.ssid(), "Live");
    EXPECT_EQ(s.path(), "/other");

    EXPECT_EQ(s.read(withValue(written(s), "SSID", 5)), 0) << "a number is skipped";
    EXPECT_EQ(s.ssid(), "Live");
}

TEST(NxConfWifi, RefusedDocumentTextKeepsItsOldValueAndTheRestReads)
{
    struct Case {
        const char* key;
        QString value;
    };
    const std::vector<Case> cases = {
        {"SSID", QString(40, 'x')},
        {"SSID", "new\nline"},
        {"Passphrase", QString::fromLatin1(QByteArray("1234567").toBase64())},
        {"Passphrase", QString::fromLatin1(QByteArray("eight\x01\x02\x03").toBase64())},
        {"IpAddr", ""},
        {"Netmask", "255.255.0.0 up"},
    };
    NxConfWifi source;
    ASSERT_EQ(source.setSsid("Site"), 0);
    ASSERT_EQ(source.setPassphrase("password9"), 0);
    ASSERT_EQ(source.setPath("/site"), 0);
    source.setDhcp(false);
    ASSERT_EQ(source.setManualIpConfig("172.16.0.9", "255.255.0.0", "172.16.0.1"), 0);
    source.setEnable(true);
    const QJsonObject document = written(source);
    for (Case const& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " \"" + c.value.toStdString() + "\"");
        NxConfWifi live;
        ASSERT_EQ(live.setSsid("Live"), 0);
        ASSERT_EQ(live.setPassphrase("password1"), 0);
        ASSERT_EQ(live.setManualIpConfig("10.1.1.1", "255.255.255.0", "10.1.1.254"), 0);
        EXPECT_EQ(live.read(withValue(document, c.key, c.value)), 0);
        const std::string key = c.key;
        EXPECT_EQ(live.ssid(), key == "SSID" ? "Live" : "Site");
        EXPECT_EQ(live.passphrase(), key == "Passphrase" ? "password1" : "password9");
        EXPECT_EQ(live.manualIpConfig().ipAddr(), key == "IpAddr" ? "10.1.1.1" : "172.16.0.9");
        EXPECT_EQ(live.manualIpConfig().netmask(), key == "Netmask" ? "255.255.255.0" : "255.255.0.0");
        EXPECT_EQ(live.path(), "/site");
        EXPECT_FALSE(live.dhcp());
        EXPECT_TRUE(live.enable());
    }
}

TEST(NxConfWifi, AssignmentCopiesNetworkAndEmitsInOrder)
{
    NxConfWifi source;
    ASSERT_EQ(source.setSsid("Other"), 0);
    ASSERT_EQ(source.setPassphrase("12345678"), 0);
    ASSERT_EQ(source.setPath("/o"), 0);
    ASSERT_EQ(source.setDhcp(false), 0);
    ASSERT_EQ(source.setIpAddr("10.1.1.1"), 0);
    NxConfWifi target;
    std::vector<std::string> order;
    QObject ctx;
    QObject::connect(&target, &NxConfWifi::newWifiConfig, &ctx,
                     [&](QString, QString, QString) { order.push_back("w"); });
    QObject::connect(&target, &NxConfTcpIp::newIpConfig, &ctx,
                     [&](bool, bool, NxTools::NxIpStatus, QString, QString, QString) { order.push_back("ip"); });
    QObject::connect(&target, &NxConfWifi::signalWifiTcpIpConfig, &ctx,
                     [&](bool, QString, QString, QString, bool, QString, QString, QString) { order.push_back("tcp"); });
    target = source;
    EXPECT_EQ(order, (std::vector<std::string>{"w", "w", "ip", "tcp", "ip"}));
    EXPECT_EQ(target.ssid(), "Other");
    EXPECT_EQ(target.passphrase(), "12345678");
    EXPECT_EQ(target.path(), "/o");
    EXPECT_EQ(target.ipAddr(), "10.1.1.1");
}

} // namespace
