#include "Configuration/Sections/nxconfwap.h"
#include "Configuration/nxinstrumentsource.h"
#include "Configuration/nxnetworktext.h"
#include "nxsectiontestjson.h"
#include "nxtestlog.h"
#include "nxtestroot.h"

#include <QFile>
#include <QJsonArray>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <vector>

namespace {

using NxConf::NxConfWap;
using NxConf::NxInstrumentSource;
using NxTest::withValue;
using NxTest::written;

// Each case names its own instrument; the source is reset afterwards.
struct Instrument {
    Instrument(QString brand, QString serial)
    {
        NxInstrumentSource::setIdentity([brand, serial] { return NxInstrumentSource::Identity{brand, serial}; });
    }
    ~Instrument()
    {
        NxInstrumentSource::setIdentity({});
        NxInstrumentSource::setPassphraseFile(QString());
    }
};

TEST(NxConfWap, NewSectionIsMadeForTheInstrument)
{
    Instrument kx("KX", "SIM00001");
    NxConfWap s;
    EXPECT_EQ(s.channel(), 6);
    EXPECT_EQ(s.security(), NxConf::WAP_WPA2_PSK);
    EXPECT_EQ(s.ipAddr(), "192.168.1.1");
    EXPECT_EQ(s.netmask(), "255.255.255.0");
    EXPECT_TRUE(s.gateway().isEmpty());
    EXPECT_FALSE(s.enable());
    EXPECT_FALSE(s.dhcp());
    EXPECT_EQ(s.ssid(), "KX610x_SIM00001");
    EXPECT_TRUE(NxConf::NxNetworkText::isWpaPassphrase(s.passphrase()));
    EXPECT_EQ(s.passphrase().size(), 16);
    EXPECT_FALSE(s.ssid().contains(s.passphrase()));
    EXPECT_EQ(NxConfWap().passphrase(), s.passphrase()) << "one default per instrument";
}

TEST(NxConfWap, WithoutIdentityTheSsidCarriesThePlaceholder)
{
    NxConfWap s;
    EXPECT_EQ(s.ssid(), "610x_" + NxInstrumentSource::noVersionText());
    EXPECT_TRUE(NxConf::NxNetworkText::isWpaPassphrase(s.passphrase()));
    EXPECT_NE(s.passphrase(), NxInstrumentSource::noVersionText());
}

TEST(NxConfWap, DefaultPassphraseIsKeptOwnerOnlyAcrossStarts)
{
    NxTest::InstrumentRoot root;
    Instrument kx("Brelco", "B0042");
    const QString file = root.host("/wap_default");
    NxInstrumentSource::setPassphraseFile(file);
    const QString first = NxConfWap().passphrase();
    ASSERT_TRUE(QFile::exists(file));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // A new start reads it back.
    NxInstrumentSource::setPassphraseFile(file);
    EXPECT_EQ(NxConfWap().passphrase(), first);
    // A file without a valid pass phrase is replaced by a new random one.
    ASSERT_TRUE(QFile::remove(file));
    root.writeFile("/wap_default", "short\n");
    NxInstrumentSource::setPassphraseFile(file);
    const QString second = NxConfWap().passphrase();
    EXPECT_NE(second, first);
    EXPECT_NE(second, "short");
    QFile stored(file);
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(stored.readAll()).trimmed(), second);
}

TEST(NxConfWap, ChannelSecurityAndPassphraseRules)
{
    NxConfWap s;
    QSignalSpy config(&s, &NxConfWap::signalWapConfig);
    struct Case {
        int channel;
        int expected;
    };
    for (Case c : std::vector<Case>{{0, 2}, {15, 2}, {1, 0}, {14, 0}, {6, 0}, {6, 0}})
        EXPECT_EQ(s.setChannel(uint16_t(c.channel)), c.expected) << c.channel;
    EXPECT_EQ(s.channel(), 6);
    EXPECT_EQ(config.count(), 4) << "every accepted channel emits, an unchanged one too";

    config.clear();
    EXPECT_EQ(s.setSecurity(NxConf::NxWapSecurity(3)), 2);
    EXPECT_EQ(s.setSecurity(NxConf::NxWapSecurity(0)), 2);
    EXPECT_EQ(s.setSecurity(NxConf::WAP_WPA2_PSK), 0);
    EXPECT_EQ(config.count(), 0);
    EXPECT_EQ(s.setSecurity(NxConf::WAP_OPEN), 0);
    EXPECT_EQ(config.count(), 1);

    config.clear();
    EXPECT_EQ(s.setPassphrase(s.passphrase()), 0);
    EXPECT_EQ(config.count(), 0);
    for (QString bad : {QString(), QStringLiteral("short"), QString(64, 'g'), QStringLiteral("caf\u00e9-caf\u00e9")})
        EXPECT_EQ(s.setPassphrase(bad), 2) << bad.toStdString();
    EXPECT_EQ(config.count(), 0);
    EXPECT_EQ(s.setPassphrase("a new pass phrase"), 0);
    ASSERT_EQ(config.count(), 1);
    EXPECT_EQ(config.at(0).at(4).toString(), "a new pass phrase");
}

TEST(NxConfWap, SetEnableEmitsWapConfigOnlyWithTheOwnAddressLast)
{
    Instrument kx("KX", "S1");
    NxConfWap s;
    QSignalSpy config(&s, &NxConfWap::signalWapConfig);
    QSignalSpy tcp(&s, &NxConf::NxConfTcpIp::signalTcpIpConfig);
    QSignalSpy ip(&s, &NxConf::NxConfTcpIp::newIpConfig);
    EXPECT_EQ(s.setEnable(true), 0);
    EXPECT_EQ(tcp.count(), 0);
    EXPECT_EQ(ip.count(), 0);
    ASSERT_EQ(config.count(), 1);
    const QList<QVariant> args = config.at(0);
    EXPECT_TRUE(args.at(0).toBool());
    EXPECT_EQ(args.at(1).value<uint16_t>(), 6);
    EXPECT_EQ(args.at(2).toString(), "KX610x_S1");
    EXPECT_EQ(args.at(3).value<NxConf::NxWapSecurity>(), NxConf::WAP_WPA2_PSK);
    EXPECT_EQ(args.at(4).toString(), s.passphrase());
    EXPECT_EQ(args.at(5).toString(), "192.168.1.1");
}

TEST(NxConfWap, WrittenFormAndPassphraseRoundTrip)
{
    NxConfWap s;
    ASSERT_EQ(s.setPassphrase("p@ss \"w0rd\" \\ ~"), 0);
    const QJsonObject json = written(s);
    EXPECT_EQ(json.keys(), (QStringList{"Channel", "Enable", "IpAddr", "Netmask", "Passphrase", "SSID", "Security"}));
    EXPECT_EQ(json.value("SSID").toObject(), (QJsonObject{{"Value_RO", s.ssid()}}));
    EXPECT_EQ(json.value("IpAddr").toObject(), (QJsonObject{{"Value_RO", "192.168.1.1"}}));
    EXPECT_EQ(json.value("Security").toObject(),
              (QJsonObject{{"Available_RO", QJsonArray{"1: Open", "2: WPA2-PSK"}}, {"Value", 2}}));
    const QJsonObject channel = json.value("Channel").toObject().value("Description_RO").toObject();
    EXPECT_EQ(channel, (QJsonObject{{"Format", "int16"}, {"Maximum", 14}, {"Minimum", 1}}));
    EXPECT_EQ(json.value("Passphrase").toObject().value("Value").toString(),
              QString::fromLatin1(QByteArray("p@ss \"w0rd\" \\ ~").toBase64()));

    NxConfWap back;
    EXPECT_EQ(back.read(json), 0);
    EXPECT_EQ(back.passphrase(), "p@ss \"w0rd\" \\ ~");
}

TEST(NxConfWap, ReadingDropsWhatTheSettersRefuse)
{
    Instrument kx("KX", "S1");
    NxConfWap s;
    const QString ssid = s.ssid();
    const QString passphrase = s.passphrase();
    struct Case {
        QJsonValue channel;
        int expected;
    };
    for (Case c : std::vector<Case>{{20, 6}, {65537, 1}, {"6", 1}, {1.5, 1}, {11, 11}}) {
        EXPECT_EQ(s.read(withValue(written(s), "Channel", c.channel)), 0);
        EXPECT_EQ(s.channel(), c.expected) << c.channel.toVariant().toString().toStdString();
    }
    EXPECT_EQ(s.read(withValue(written(s), "Security", 3)), 0);
    EXPECT_EQ(s.security(), NxConf::WAP_WPA2_PSK);
    {
        NxTest::LogLines log("NxConfWap");
        EXPECT_EQ(s.read(withValue(written(s), "Passphrase", QString::fromLatin1(QByteArray("short").toBase64()))), 0);
        EXPECT_EQ(s.passphrase(), passphrase);
        ASSERT_EQ(log.count("pass phrase of the document refused"), 1);
        for (std::string const& line : log.all())
            EXPECT_EQ(line.find("short"), std::string::npos) << line;
        // An accepted one is read without a word.
        EXPECT_EQ(s.read(withValue(written(s), "Passphrase",
                                   QString::fromLatin1(QByteArray("long enough phrase").toBase64()))),
                  0);
        EXPECT_EQ(s.passphrase(), "long enough phrase");
        EXPECT_EQ(log.count("refused"), 1);
    }

    QJsonObject other = written(s);
    other.insert("SSID", QJsonObject{{"Value_RO", "Intruder"}});
    other.insert("IpAddr", QJsonObject{{"Value_RO", "10.0.0.1"}});
    EXPECT_EQ(s.read(withValue(other, "Enable", true)), 0);
    EXPECT_EQ(s.ssid(), ssid);
    EXPECT_EQ(s.ipAddr(), "192.168.1.1");
    EXPECT_TRUE(s.enable());
}

TEST(NxConfWap, AssignmentKeepsTheTargetsNameAndAddress)
{
    NxConfWap* source = nullptr;
    {
        Instrument other("KX", "OTHER");
        source = new NxConfWap;
    }
    ASSERT_EQ(source->setChannel(11), 0);
    ASSERT_EQ(source->setSecurity(NxConf::WAP_OPEN), 0);
    ASSERT_EQ(source->setPassphrase("their pass phrase"), 0);
    ASSERT_EQ(source->setIpAddr("10.9.9.9"), 0);
    source->setEnable(true);

    Instrument mine("KX", "MINE");
    NxConfWap target;
    QSignalSpy config(&target, &NxConfWap::signalWapConfig);
    target = *source;
    EXPECT_EQ(target.channel(), 11);
    EXPECT_EQ(target.security(), NxConf::WAP_OPEN);
    EXPECT_EQ(target.passphrase(), "their pass phrase");
    EXPECT_TRUE(target.enable());
    EXPECT_EQ(target.ssid(), "KX610x_MINE");
    EXPECT_EQ(target.ipAddr(), "192.168.1.1");
    EXPECT_EQ(target.netmask(), "255.255.255.0");
    EXPECT_EQ(config.count(), 4) << "channel, security, pass phrase, enable";
    delete source;
}

} // namespace
