#include "Configuration/Serializers/nxconfuserprofilserializer.h"
#include "Configuration/Serializers/nxdocumentfile.h"
#include "Configuration/nxsettingreader.h"
#include "nxlivefixture.h"
#include "nxsectiontestjson.h"
#include "tools/AtomicFile/nxatomicfile.h"

#include <QFile>
#include <QFileInfo>

#include <string>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using NxConf::NxConfiguration;
using NxConf::NxConfSsiSerializer;
using NxConf::NxConfUserProfilSerializer;
using NxConf::NxDocumentFile;
using Root = NxConf::NxConfigurationWithoutMonitorMgnt;

namespace {

const QString LOCK_PASSWORD = QStringLiteral("a\\u00e9b\\");
const QString WIFI_PASSPHRASE = QStringLiteral("pa\\u1234word");
const QString WAP_PASSPHRASE = QStringLiteral("wap\\uPass99");
const QString RELAY_PASSWORD = QStringLiteral("x\\u00e9Yz9!");
const QString WIFI_SSID = QStringLiteral("Caf\u00e9\\u0041");

class NxConfUserProfilSerializerTest : public NxTest::LiveConfigurationTest {
protected:
    // Non-default values in every section that has its document form.
    void changeLive()
    {
        withLive([](Root& c) {
            EXPECT_EQ(c.energy(false)->setCurrency(QStringLiteral("\u20ac")), 0);
            EXPECT_EQ(c.energy(false)->setBaseTariff(0.25), 0);
            EXPECT_EQ(c.nominal(false)->setNominalV(127), 0);
            EXPECT_EQ(c.motor(false)->setVoltage(400), 0);
            EXPECT_EQ(c.system(false)->setPassword(LOCK_PASSWORD), 0);
            EXPECT_EQ(c.ethernet(false)->setDhcp(false), 0);
            EXPECT_EQ(c.ethernet(false)->setIpAddr(QStringLiteral("192.168.1.20")), 0);
            EXPECT_EQ(c.hookUp(false)->setDistributionSystem(NxConf::DISTRIBUTION_1P_2W), 0);
            EXPECT_EQ(c.wifi(false)->setSsid(WIFI_SSID), 0);
            EXPECT_EQ(c.wifi(false)->setPassphrase(WIFI_PASSPHRASE), 0);
            EXPECT_EQ(c.wap(false)->setPassphrase(WAP_PASSPHRASE), 0);
            EXPECT_EQ(c.hrx(false)->setDevicePassword(RELAY_PASSWORD), 0);
            EXPECT_EQ(c.email(false)->setRecipient(QStringLiteral("site@example.com")), 0);
            EXPECT_EQ(c.rtValues(false)->setTenSecFrequency(!c.rtValues(false)->tenSecFrequency()), 0);
            EXPECT_EQ(c.trend(2, false)->setSelectedMeas(NxConf::NxGlobalType(NxConf::GlobalType(48)), true), 0);
            EXPECT_EQ(c.transientQuickstart(false)->setCount(7), 0);
            return 0;
        });
    }

    // The document as it is stored: through its bytes (currency texts become characters).
    static QJsonObject written()
    {
        QJsonObject json;
        NxConfUserProfilSerializer().write(json);
        return NxTest::stored(json);
    }

    static void expectChangedValues(Root& c)
    {
        EXPECT_EQ(c.energy(false)->currency(), QStringLiteral("\u20ac"));
        EXPECT_EQ(c.energy(false)->baseTariff(), 0.25);
        EXPECT_EQ(c.nominal(false)->nominalV(), 127u);
        EXPECT_EQ(c.motor(false)->getVoltage(), 400u);
        EXPECT_TRUE(c.system(false)->isLocked());
        EXPECT_TRUE(NxConf::NxConfSystem::verify(LOCK_PASSWORD, c.system(false)->password()));
        EXPECT_FALSE(c.ethernet(false)->dhcp());
        EXPECT_EQ(c.ethernet(false)->ipAddr().toStdString(), "192.168.1.20");
        EXPECT_EQ(c.hookUp(false)->distributionSystem().value(), NxConf::DISTRIBUTION_1P_2W);
        EXPECT_EQ(c.wifi(false)->ssid(), WIFI_SSID);
        EXPECT_EQ(c.wifi(false)->passphrase(), WIFI_PASSPHRASE);
        EXPECT_EQ(c.wap(false)->passphrase(), WAP_PASSPHRASE);
        EXPECT_EQ(c.hrx(false)->devicePassword(), RELAY_PASSWORD);
        EXPECT_EQ(c.email(false)->recipient(), QStringLiteral("site@example.com"));
        EXPECT_NE(c.rtValues(false)->tenSecFrequency(), NxConf::NxConfRtValues(nullptr).tenSecFrequency());
        EXPECT_TRUE(c.trend(2, false)->getSelectedMeas(NxConf::NxGlobalType(NxConf::GlobalType(48))));
        EXPECT_EQ(c.transientQuickstart(false)->count(), 7u);
    }

    QString profilePath() const { return m_root.makeDir("/tmp/User_part/user1_profile") + "/Profile.up"; }
};

TEST_F(NxConfUserProfilSerializerTest, WriteCarriesEveryMember)
{
    QStringList keys = written().keys();
    keys.sort();
    const char* const expected =
        "AlarmConfiguration AlarmConfigurationQuickstart CalculationMethodsConfiguration DateTime "
        "DisplayConfiguration ElectricalConnectionConfiguration EmailConfiguration EnergyConfiguration "
        "EthernetConfiguration FlaggingConfiguration HrxConfiguration InrushConfiguration "
        "InrushConfigurationQuickstart Language MonitorConfigurationQuickstart NamePlateInfo "
        "SensorsRatiosConfiguration SystemConfiguration TransientAndSurgeConfiguration "
        "TransientConfigurationQuickstart TrendConfiguration TrendConfigurationQuickstart "
        "WifiAccessPointConfiguration WifiConfiguration";
    EXPECT_EQ(keys.join(' ').toStdString(), expected);
}

TEST_F(NxConfUserProfilSerializerTest, FileRoundTripKeepsEverySection)
{
    changeLive();
    const QString path = profilePath();
    ASSERT_TRUE(NxDocumentFile::writeDocument(path, written(), NxDocumentFile::SECRET_MODE));

    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.contains("\"\\u20ac\"")); // a standard escape, not a doubled backslash
    EXPECT_FALSE(bytes.contains("\\\\u20ac"));
    for (QString const& secret : {WIFI_PASSPHRASE, WAP_PASSPHRASE, RELAY_PASSWORD})
        EXPECT_FALSE(bytes.contains(secret.toUtf8())) << secret.toStdString(); // never in the clear

    QJsonObject json;
    ASSERT_TRUE(NxDocumentFile::readDocument(path, json));
    NxConfiguration fresh;
    ASSERT_EQ(NxConfUserProfilSerializer().read(json, &fresh, false), 0);
    expectChangedValues(fresh);

    // And applied to the live configuration after it went back to its defaults.
    withLive([](Root& c) {
        NxConfiguration defaults;
        c = defaults;
        *c.system(false) = *defaults.system(false);
        return 0;
    });
    ASSERT_EQ(NxConfUserProfilSerializer().read(json), 0);
    withLive([](Root& c) {
        expectChangedValues(c);
        return 0;
    });
}

TEST_F(NxConfUserProfilSerializerTest, FailingReadLeavesTheLiveConfigurationUntouched)
{
    QJsonObject json = written();
    changeLive();
    json.insert("EnergyConfiguration", 12);
    withLive([](Root& c) {
        c.resetConfigurationChanged();
        return 0;
    });
    EXPECT_EQ(NxConfUserProfilSerializer().read(json), 4);
    withLive([](Root& c) {
        expectChangedValues(c);
        EXPECT_EQ(c.getConfigurationChanged(), 0u);
        return 0;
    });
}

TEST_F(NxConfUserProfilSerializerTest, RequiredMembersAndTheirCodes)
{
    const QJsonObject full = written();
    {
        // Missing trend group: 1, although the core was read already.
        QJsonObject json = NxTest::withNominalV(full, 127);
        json.remove("TrendConfiguration");
        NxConfiguration target;
        EXPECT_EQ(NxConfUserProfilSerializer().read(json, &target, false), 1);
        EXPECT_EQ(target.nominal(false)->nominalV(), 127u);
    }
    {
        // A nameplate that cannot be read does not change the result nor the motor.
        QJsonObject json = full;
        json.insert("NamePlateInfo", 3);
        NxConfiguration target;
        ASSERT_EQ(target.motor(false)->setVoltage(500), 0);
        EXPECT_EQ(NxConfUserProfilSerializer().read(json, &target, false), 0);
        EXPECT_EQ(target.motor(false)->getVoltage(), 500u);
    }
    {
        // No monitoring extra parameters: they keep their values.
        NxConfiguration target;
        target.monitorExtra(false)->setObject(QJsonObject{{"kept", 1}});
        EXPECT_EQ(NxConfUserProfilSerializer().read(full, &target, false), 0);
        EXPECT_EQ(target.monitorExtra(false)->object(), (QJsonObject{{"kept", 1}}));
    }
}

TEST_F(NxConfUserProfilSerializerTest, FailingOptionalMemberEndsTheReading)
{
    changeLive();
    QJsonObject json = written(); // holds a lock
    json.insert("EmailConfiguration", QStringLiteral("nobody"));
    NxConfiguration target;
    EXPECT_EQ(NxConfUserProfilSerializer().read(json, &target, false), 4);
    EXPECT_FALSE(target.system(false)->isLocked());                            // read after the e-mail: never reached
    EXPECT_EQ(target.ethernet(false)->ipAddr().toStdString(), "192.168.1.20"); // read before it
}

// A value its section refuses ("IpAddr" "" among them) keeps that setting and nothing else:
// the members after it, the lock read last among them, still apply.
TEST_F(NxConfUserProfilSerializerTest, RefusedOptionalValueKeepsItsSettingAndTheRestReads)
{
    struct Case {
        const char* member;
        const char* key;
        const char* value;
    };
    const Case cases[] = {
        {"EthernetConfiguration", "IpAddr", ""},
        {"EthernetConfiguration", "IpAddr", "192.168.1"},
        {"EthernetConfiguration", "Netmask", "255.255.0.0 up"},
        {"WifiConfiguration", "IpAddr", ""},
        {"WifiConfiguration", "SSID", "two\nlines"},
        {"EmailConfiguration", "Recipient", "site@example.com, spy@example.net"},
    };
    changeLive();
    const QJsonObject full = written(); // holds a lock
    for (Case const& c : cases) {
        SCOPED_TRACE(std::string(c.member) + " " + c.key + " \"" + c.value + "\"");
        QJsonObject json = full;
        json.insert(c.member, NxTest::withValue(json.value(c.member).toObject(), c.key, c.value));
        NxConfiguration target;
        ASSERT_EQ(target.ethernet(false)->setIpAddr(QStringLiteral("10.0.0.7")), 0);
        ASSERT_EQ(target.wifi(false)->setSsid(QStringLiteral("Before")), 0);
        ASSERT_EQ(target.email(false)->setRecipient(QStringLiteral("before@example.com")), 0);
        EXPECT_EQ(NxConfUserProfilSerializer().read(json, &target, false), 0);
        const std::string member = c.member, key = c.key;
        const bool ethernetAddress = member == "EthernetConfiguration" && key == "IpAddr";
        EXPECT_EQ(target.ethernet(false)->ipAddr().toStdString(), ethernetAddress ? "10.0.0.7" : "192.168.1.20");
        EXPECT_EQ(target.wifi(false)->ssid(), key == "SSID" ? QStringLiteral("Before") : WIFI_SSID);
        EXPECT_EQ(target.email(false)->recipient().toStdString(),
                  member == "EmailConfiguration" ? "before@example.com" : "site@example.com");
        EXPECT_EQ(target.wap(false)->passphrase(), WAP_PASSPHRASE);
        EXPECT_EQ(target.hrx(false)->devicePassword(), RELAY_PASSWORD);
        EXPECT_TRUE(target.system(false)->isLocked());
        EXPECT_FALSE(target.ethernet(false)->dhcp());
    }
}

// A stored document holding an alarm slot that would never raise an alarm still loads: that
// slot is left empty, whatever the target or the live configuration held there, every other
// value is read.
TEST_F(NxConfUserProfilSerializerTest, StoredAlarmSlotThatNeverFiresIsLeftEmptyAndTheRestReads)
{
    const auto slot = [](const char* type, const char* target, const char* period) {
        auto v = [](QJsonValue const& value) { return QJsonObject{{"Value", value}}; };
        return QJsonObject{{"Enable", v(true)},
                           {"AlarmType", v(type)},
                           {"Targets", v(target)},
                           {"Period", v(period)},
                           {"InequalityDirection", v(">")},
                           {"TriggeringThreshold", QJsonObject{{"Value", 5}, {"Prefix", " "}}}};
    };
    changeLive();
    NxConf::NxAlarmParameters held;
    held.setEnable(true);
    held.setType(NxConf::ALARM_MEAS_URMS);
    held.setTriggeringThreshold(300.0f);
    withLive([&](Root& c) { return c.alarm(false)->setAlarmParameters(2, held); });
    QJsonObject json = written();
    QJsonObject alarms = json.value("AlarmConfiguration").toObject();
    alarms.insert("AlarmNum02", slot("Arms", "4L", "10/12c"));
    alarms.insert("AlarmNum03", slot("Arms", "4L", "200ms"));
    alarms.insert("AlarmNum04", slot("Vd", "3L", "200ms"));
    json.insert("AlarmConfiguration", alarms);
    const QString path = profilePath();
    ASSERT_TRUE(NxDocumentFile::writeDocument(path, json, NxDocumentFile::SECRET_MODE));
    QJsonObject stored;
    ASSERT_TRUE(NxDocumentFile::readDocument(path, stored));

    for (bool merge : {false, true}) {
        SCOPED_TRACE(merge ? "merged" : "over the target");
        NxConfiguration target;
        NxConf::NxAlarmParameters own;
        own.setType(NxConf::ALARM_MEAS_VRMS);
        own.setTriggeringThreshold(100.0f);
        ASSERT_EQ(target.alarm(false)->setAlarmParameters(2, own), 0);
        ASSERT_EQ(target.alarm(false)->setAlarmParameters(3, own), 0);
        {
            // Who answers for every value refuses the document.
            NxConf::NxStrictReading strict;
            EXPECT_NE(NxConfUserProfilSerializer().read(stored, &target, merge), 0);
            EXPECT_TRUE(target.alarm(false)->getAlarmParameters(2) == own);
        }
        ASSERT_EQ(NxConfUserProfilSerializer().read(stored, &target, merge), 0);
        if (merge)
            EXPECT_EQ(target.nominal(false)->nominalV(), 127u);
        else
            expectChangedValues(target);
        EXPECT_EQ(target.alarm(false)->getAlarmParameters(1).getFrameType().toText(), "10/12c");
        EXPECT_TRUE(target.alarm(false)->getAlarmParameters(2) == NxConf::NxAlarmParameters());
        EXPECT_TRUE(target.alarm(false)->getAlarmParameters(3) == NxConf::NxAlarmParameters());
    }
}

TEST_F(NxConfUserProfilSerializerTest, WithoutOptionalMembersTheNetworkAndLockStay)
{
    QJsonObject json = written();
    NxConfUserProfilSerializer::removeOptionalParameters(json);
    for (const char* key : {"EthernetConfiguration", "WifiConfiguration", "WifiAccessPointConfiguration",
                            "HrxConfiguration", "EmailConfiguration", "SystemConfiguration"})
        EXPECT_FALSE(json.contains(key)) << key;
    EXPECT_TRUE(json.contains("EnergyConfiguration"));
    QJsonObject again = json;
    NxConfUserProfilSerializer::removeOptionalParameters(again);
    EXPECT_EQ(again, json);

    changeLive();
    EXPECT_EQ(NxConfUserProfilSerializer().read(json), 0);
    withLive([](Root& c) {
        EXPECT_EQ(c.nominal(false)->nominalV(), 230u); // the document's
        EXPECT_TRUE(c.system(false)->isLocked());      // the live ones
        EXPECT_EQ(c.ethernet(false)->ipAddr().toStdString(), "192.168.1.20");
        return 0;
    });
}

TEST_F(NxConfUserProfilSerializerTest, SecretsAreRemovedForDocumentsThatLeave)
{
    changeLive();
    QJsonObject json = written();
    ASSERT_TRUE(json.value("SystemConfiguration").toObject().contains("Password"));
    json.insert("WifiConfiguration", QJsonObject{{"Passphrase", 1}, {"Ssid", 2}});
    json.insert("WifiAccessPointConfiguration", QJsonObject{{"Passphrase", 1}});
    json.insert("HrxConfiguration", QJsonObject{{"DevicePassword", 1}, {"Enable", 2}});
    NxConfUserProfilSerializer::removeSecrets(json);
    EXPECT_FALSE(json.value("SystemConfiguration").toObject().contains("Password"));
    EXPECT_EQ(json.value("WifiConfiguration").toObject(), (QJsonObject{{"Ssid", 2}}));
    EXPECT_EQ(json.value("WifiAccessPointConfiguration").toObject(), QJsonObject{});
    EXPECT_EQ(json.value("HrxConfiguration").toObject(), (QJsonObject{{"Enable", 2}}));
}

TEST_F(NxConfUserProfilSerializerTest, IdentityDocumentNeedsBothMembers)
{
    // An identity without adjustment coefficients is not a readable one.
    withLive([](Root& c) { return c.ssi(false)->setCoeffs({1, 2}); });
    QJsonObject json;
    NxConfSsiSerializer().write(json);
    QStringList keys = json.keys();
    keys.sort();
    EXPECT_EQ(keys.join(' ').toStdString(), "ProfileConfiguration SystemStaticInformation");
    EXPECT_EQ(NxConfSsiSerializer().read(json), 0);

    QJsonObject noProfiles = json;
    noProfiles.remove("ProfileConfiguration");
    EXPECT_EQ(NxConfSsiSerializer().read(noProfiles), 1);
    QJsonObject wrong = json;
    wrong.insert("SystemStaticInformation", 5);
    EXPECT_EQ(NxConfSsiSerializer().read(wrong), 4);

    // A refused current profile: its setter's code, nothing live changes.
    QJsonObject profiles = json.value("ProfileConfiguration").toObject();
    QJsonObject current = profiles.value("CurrentProfile").toObject();
    current.insert("Value", 7);
    profiles.insert("CurrentProfile", current);
    QJsonObject refused = json;
    refused.insert("ProfileConfiguration", profiles);
    withLive([](Root& c) { return c.profile(false)->setProfileName(NxConf::PROFILE_USER2, QStringLiteral("SITEB")); });
    QJsonObject before;
    NxConfSsiSerializer().write(before);
    EXPECT_EQ(NxConfSsiSerializer().read(refused), 2);
    QJsonObject after;
    NxConfSsiSerializer().write(after);
    EXPECT_EQ(after, before);

    // A valid one is applied.
    profiles = json.value("ProfileConfiguration").toObject();
    current.insert("Value", 2);
    profiles.insert("CurrentProfile", current);
    QJsonObject valid = json;
    valid.insert("ProfileConfiguration", profiles);
    EXPECT_EQ(NxConfSsiSerializer().read(valid), 0);
    EXPECT_EQ(withLive([](Root& c) { return int(c.profile(false)->currentProfile()); }), 2);
}

// A power cut between the synced temporary file and the rename.
void cutPower()
{
    ::_exit(0);
}

TEST_F(NxConfUserProfilSerializerTest, PowerCutBeforeTheRenameKeepsThePreviousProfile)
{
    const QString path = profilePath();
    const QJsonObject previous = written();
    ASSERT_TRUE(NxDocumentFile::writeDocument(path, previous, NxDocumentFile::SECRET_MODE));

    changeLive();
    const QJsonObject next = written();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        NxFileSystem::NxAtomicFile::setBeforeRenameHook(&cutPower);
        NxDocumentFile::writeDocument(path, next, NxDocumentFile::SECRET_MODE);
        ::_exit(3); // the rename happened: wrong
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    QJsonObject json;
    ASSERT_TRUE(NxDocumentFile::readDocument(path, json));
    QJsonObject stored;
    ASSERT_TRUE(NxDocumentFile::fromBytes(NxDocumentFile::toBytes(previous), stored));
    EXPECT_EQ(json, stored);
    NxConfiguration target;
    EXPECT_EQ(NxConfUserProfilSerializer().read(json, &target, false), 0);

    // The next save is not disturbed by the temporary file left behind.
    ASSERT_TRUE(NxDocumentFile::writeDocument(path, next, NxDocumentFile::SECRET_MODE));
    ASSERT_TRUE(NxDocumentFile::readDocument(path, json));
    EXPECT_EQ(json.value("SystemConfiguration"), next.value("SystemConfiguration"));
}

TEST(NxDocumentFile, OnlyCurrencyTextsAreDecodedEveryOtherTextIsKept)
{
    const QJsonObject json{{"EnergyConfiguration",
                            QJsonObject{{"CurrencySymbol", QJsonObject{{"Value", "\\u20ac\\u00a3"}, {"Unit", "x"}}}}},
                           {"WifiConfiguration", QJsonObject{{"Ssid", QJsonObject{{"Value", "net\\u0041\\"}}}}},
                           {"Name", QStringLiteral("caf\u00e9")}};
    const QByteArray bytes = NxDocumentFile::toBytes(json);
    EXPECT_TRUE(bytes.contains("\"\\u20ac\\u00a3\""));
    EXPECT_TRUE(bytes.contains("caf\\u00e9"));
    for (char c : bytes)
        EXPECT_LT(static_cast<unsigned char>(c), 0x80u);
    QJsonObject back;
    ASSERT_TRUE(NxDocumentFile::fromBytes(bytes, back));
    EXPECT_EQ(back.value("EnergyConfiguration").toObject().value("CurrencySymbol").toObject().value("Value"),
              QStringLiteral("\u20ac\u00a3"));
    EXPECT_EQ(back.value("WifiConfiguration"), json.value("WifiConfiguration"));
    EXPECT_EQ(back.value("Name"), json.value("Name"));

    EXPECT_FALSE(NxDocumentFile::fromBytes("[1,2]", back));
    EXPECT_FALSE(NxDocumentFile::fromBytes("{\"a\":", back));
}

TEST(NxDocumentFile, WriteFailsCleanlyWhereTheFolderIsMissing)
{
    NxTest::InstrumentRoot root;
    EXPECT_FALSE(
        NxFileSystem::NxAtomicFile::write(root.host("/nowhere/Profile.up"), "{}", NxDocumentFile::SECRET_MODE));
    QJsonObject json;
    EXPECT_FALSE(NxDocumentFile::readDocument(root.host("/nowhere/Profile.up"), json));
}

} // namespace
