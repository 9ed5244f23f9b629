/*
 * Checks the device context against a fake board manager service on a private system bus. The
 * static calls are tested first: identity, model, LEDs, backlight, battery, unmounting, adjustment
 * record and versions, both with answers and with failures. The later cases build an instance and
 * follow what it does with the service's signals, the stored settings and the watchdog register. A
 * case changes the fake's state through with(), calls the device and compares the outputs with
 * what the fake recorded. The model is kept for the whole process once read, so cases that depend
 * on a first reading run in a process of their own.
 */
#include "Context/Device/nxcontextdevice.h"
#include "nxdevicetesthelpers.h"
#include "nxfakeboardmanager.h"
#include "nxsimfpga.h"
#include "nxtestbus.h"
#include "nxtestprocess.h"
#include "nxtestroot.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QSignalSpy>
#include <gtest/gtest.h>

using NxCtx::NxContextDevice;

namespace {

// The line GetVersions() gives for an entry that has no value.
const QString c_placeholder = QStringLiteral("No version information is available");

// Builds the identity record the fake service returns. The model is text in hexadecimal digits
// without a prefix, so "6103" is read as 0x6103. With crc false the record holds nothing but the
// failed check, which stands for a blank memory.
QVariantMap identity(const char* model, bool crc = true)
{
    if (!crc)
        return {{"CRC", false}};
    return {{"CRC", true},
            {"Model", QString::fromLatin1(model)},
            {"Brand", 1},
            {"Subsidiary", 5},
            {"Fabrication", 8},
            {"Type", 0},
            {"SerialNumber", QByteArray("SN000001")},
            {"WarrantyNumber", QByteArray("123456ABC")},
            {"TroubleshootingTag", 1},
            {"RelaunchTag", 2},
            {"FirstPassTag", 222}};
}

// A private bus and an instrument root for every case; the fake service on demand.
class DeviceTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the body of the case from running, so no case goes on without
    // its bus.
    void SetUp() override { ASSERT_TRUE(m_bus.isRunning()); }
    // Returns a reference to the fake the fixture owns; a second call would replace the fake and
    // leave the earlier reference dangling. EXPECT is used because ASSERT cannot stand in a
    // function that returns a value.
    NxTest::FakeBoardManager& start()
    {
        m_fake = std::make_unique<NxTest::FakeBoardManager>();
        EXPECT_TRUE(m_fake->ready());
        return *m_fake;
    }

    // Declared before the fake and so destroyed after it: the service goes away while its bus
    // still runs.
    NxTest::PrivateSystemBus m_bus;
    NxTest::InstrumentRoot m_root;
    std::unique_ptr<NxTest::FakeBoardManager> m_fake;
};

// Without a board manager every call fails cleanly and leaves its outputs alone.
TEST_F(DeviceTest, EveryCallFailsWithoutTheService)
{
    // Filled beforehand, so that a call which clears or fills the map in spite of its failure
    // would change the size.
    QMap<QString, QVariant> map{{"kept", 1}};
    EXPECT_FALSE(NxContextDevice::GetEepromIdentity(map));
    EXPECT_FALSE(NxContextDevice::GetEepromAdjustment(map));
    EXPECT_EQ(map.size(), 1);
    EXPECT_FALSE(NxContextDevice::InitEepromIdentity());
    EXPECT_EQ(NxContextDevice::GetModel(), 0);
    EXPECT_FALSE(NxContextDevice::SupportEthernet());
    EXPECT_EQ(NxContextDevice::GetBrand().toText(), QStringLiteral("KX"));
    NxCtx::BatteryStatus status = NxCtx::CHARGER_OFF_BAT_INF_100;
    bool charging = true;
    EXPECT_FALSE(NxContextDevice::GetBatteryStatus(status, charging));
    EXPECT_EQ(status, NxCtx::CHARGER_OFF_BAT_INF_100);
    EXPECT_TRUE(charging);
    // The voltage is reset to 0 by the failed call, while the battery status, the charging flag
    // and the backlight step keep the caller's values.
    unsigned short voltage = 7;
    EXPECT_FALSE(NxContextDevice::GetBatteryVoltage(voltage));
    EXPECT_EQ(voltage, 0);
    unsigned char step = 9;
    EXPECT_FALSE(NxContextDevice::GetBacklight(step));
    EXPECT_EQ(step, 9);
    EXPECT_FALSE(NxContextDevice::SetLedStatus(NxCtx::LED_SD_STATUS, NxCtx::LED_ON));
    EXPECT_FALSE(NxContextDevice::EnableBackLight(true));
    EXPECT_FALSE(NxContextDevice::Umount(STORAGE_SD));
    EXPECT_TRUE(NxContextDevice::GetMacNetworkEthernet().isEmpty());
    // The list keeps its full length without a service, so a caller can still index its nineteen
    // entries.
    const QVector<QString> versions = NxContextDevice::GetVersions();
    ASSERT_EQ(versions.size(), 19);
    for (QString const& line : versions)
        EXPECT_EQ(line, c_placeholder);
}

// The model is asked again after every failure, so a service that comes late is heard.
TEST_F(DeviceTest, ModelAskedAgainUntilAValidRecordComes)
{
    NxTest::inOwnProcess([this] {
        EXPECT_EQ(NxContextDevice::GetModel(), 0);
        NxTest::FakeBoardManager& fake = start();
        // The service answers, but the record fails its check. That counts as no model, so 0 is
        // returned and the next call asks again; the brand falls back to BRAND_MAKER.
        fake.with([](NxTest::FakeBoardState& s) { s.identity = identity("6103", false); });
        EXPECT_EQ(NxContextDevice::GetModel(), 0);
        EXPECT_EQ(NxContextDevice::GetBrand().value(), NxCtx::BRAND_MAKER);
        fake.with([](NxTest::FakeBoardState& s) { s.identity = identity("6103"); });
        EXPECT_EQ(NxContextDevice::GetModel(), 0x6103);
        EXPECT_TRUE(NxContextDevice::SupportWifi());
        // Kept: a later record does not change it.
        fake.with([](NxTest::FakeBoardState& s) { s.identity = identity("6101"); });
        EXPECT_EQ(NxContextDevice::GetModel(), 0x6103);
        // The brand is asked every time.
        EXPECT_EQ(NxContextDevice::GetBrand().toText(), QStringLiteral("BRELCO"));
    });
}

// The model is read once per process, so the cases that read a first model run in a process
// of their own.
TEST_F(DeviceTest, UnknownModelIsKeptAsZero)
{
    NxTest::inOwnProcess([this] {
        NxTest::FakeBoardManager& fake = start();
        // This record is valid but its model is not a known one. Unlike a failed read, that
        // settles the matter: 0 is kept, and the good record that follows is no longer looked at.
        fake.with([](NxTest::FakeBoardState& s) { s.identity = identity("6107"); });
        EXPECT_EQ(NxContextDevice::GetModel(), 0);
        fake.with([](NxTest::FakeBoardState& s) { s.identity = identity("6103"); });
        EXPECT_EQ(NxContextDevice::GetModel(), 0);
        EXPECT_FALSE(NxContextDevice::SupportEthernet());
        EXPECT_FALSE(NxContextDevice::SupportWap());
        EXPECT_FALSE(NxContextDevice::SupportWifi());
    });
}

TEST_F(DeviceTest, SmallestModelSupportsEveryNetwork)
{
    NxTest::inOwnProcess([this] {
        // The lower of the two known models already has Ethernet, WAP, Wi-Fi and USB; GSM is the
        // one it answers no to.
        start().with([](NxTest::FakeBoardState& s) { s.identity = identity("6101"); });
        EXPECT_EQ(NxContextDevice::GetModel(), 0x6101);
        EXPECT_TRUE(NxContextDevice::SupportEthernet());
        EXPECT_TRUE(NxContextDevice::SupportWap());
        EXPECT_TRUE(NxContextDevice::SupportWifi());
        EXPECT_TRUE(NxContextDevice::SupportUsb());
        EXPECT_FALSE(NxContextDevice::SupportGsm());
    });
}

// Uses no fixture, since these conversions need neither a bus nor a service.
TEST(NxContextDeviceTexts, ModelsBrandsAndLeds)
{
    const struct {
        const char* text;
        // The text must start with a lower-case 0x and name a known model. An upper-case 0X, a
        // missing prefix, an unknown number and an empty text give 0. The identity record differs
        // here, as it carries the digits without a prefix.
        int model;
    } models[] = {{"0x6101", 0x6101}, {"0x6103", 0x6103}, {"0X6103", 0}, {"6103", 0}, {"0x6107", 0}, {"", 0}};
    for (auto const& c : models)
        EXPECT_EQ(NxContextDevice::ModelFromString(QLatin1String(c.text)), c.model) << c.text;
    EXPECT_EQ(NxCtx::NxBrand(NxCtx::Brand(0)).toText(), QStringLiteral("KX"));
    EXPECT_EQ(NxCtx::NxBrand(NxCtx::Brand(1)).toText(), QStringLiteral("BRELCO"));
    // A brand number outside the known ones gets the same text as brand 0.
    EXPECT_EQ(NxCtx::NxBrand(NxCtx::Brand(2)).toText(), QStringLiteral("KX"));
    EXPECT_EQ(NxCtx::NxLed(NxCtx::LED_BAT_RS1).toText(), QStringLiteral("BAT_RS1"));
    EXPECT_EQ(NxCtx::NxLed(NxCtx::LED_SD_STATUS).toText(), QStringLiteral("SD_STATUS"));
    EXPECT_EQ(NxCtx::NxLedState(NxCtx::LED_BLINK_3HZ).toText(), QStringLiteral("BLINK_3HZ"));
    // Starts from another value, so that the change made by fromText() can be seen. Names are
    // compared with their case, so the lower-case spelling below is refused.
    NxCtx::NxBatteryStatus status(NxCtx::CHARGER_ON_BAT_FULL);
    EXPECT_TRUE(status.fromText(QStringLiteral("CHARGER_OFF_UNKNOWN_BAT")));
    EXPECT_EQ(status.value(), NxCtx::CHARGER_OFF_UNKNOWN_BAT);
    EXPECT_FALSE(status.fromText(QStringLiteral("charger_on_bat_full")));
}

TEST_F(DeviceTest, LedsByName)
{
    NxTest::FakeBoardManager& fake = start();
    // The bare numbers pin the values behind the names: the service receives 13 as SD_STATUS and 3
    // as ON.
    EXPECT_TRUE(NxContextDevice::SetLedStatus(NxCtx::Led(13), NxCtx::LedState(3)));
    EXPECT_TRUE(NxContextDevice::SetLedStatus(NxCtx::LED_BAT_RS1, NxCtx::LED_BLINK_1HZ));
    // A value without a name sends nothing.
    EXPECT_FALSE(NxContextDevice::SetLedStatus(NxCtx::Led(14), NxCtx::LED_ON));
    EXPECT_FALSE(NxContextDevice::SetLedStatus(NxCtx::LED_WIFI, NxCtx::LedState(4)));
    // Only the two calls with valid names arrived; the LED 14 and the state 4 were turned down
    // before anything was sent.
    EXPECT_EQ(fake.state().ledCalls, QStringList({"SD_STATUS=ON", "BAT_RS1=BLINK_1HZ"}));
    fake.with([](NxTest::FakeBoardState& s) { s.ledFails = true; });
    EXPECT_FALSE(NxContextDevice::SetLedStatus(NxCtx::LED_WIFI, NxCtx::LED_OFF));
    // Told, the same messages go without their answer waited for, a refusal unseen.
    fake.with([](NxTest::FakeBoardState& s) {
        s.ledCalls.clear();
        s.ledFails = false;
    });
    // A call answered after them has them served.
    unsigned char step = 0;
    // TellLedStatus() returns true once the message is sent, so its result says nothing about
    // whether the service accepted it. A value without a name is still refused on the spot.
    EXPECT_TRUE(NxContextDevice::TellLedStatus(NxCtx::Led(13), NxCtx::LedState(3)));
    EXPECT_FALSE(NxContextDevice::TellLedStatus(NxCtx::Led(14), NxCtx::LED_ON));
    NxContextDevice::GetBacklight(step);
    fake.with([](NxTest::FakeBoardState& s) { s.ledFails = true; });
    EXPECT_TRUE(NxContextDevice::TellLedStatus(NxCtx::LED_WIFI, NxCtx::LED_OFF));
    NxContextDevice::GetBacklight(step);
    // The refused Wi-Fi message left no entry, although telling it returned true.
    EXPECT_EQ(fake.state().ledCalls, QStringList({"SD_STATUS=ON"}));
}

TEST_F(DeviceTest, BacklightStepsAndSwitch)
{
    NxTest::FakeBoardManager& fake = start();
    // Values from the service are turned into steps from 0 to 12. Both 8 and 0 give step 0, so the
    // step does not lead back to the exact value.
    const struct {
        int value, step;
    } cases[] = {{50, 6}, {100, 12}, {8, 0}, {0, 0}};
    for (auto const& c : cases) {
        fake.with([&](NxTest::FakeBoardState& s) { s.backlight = c.value; });
        // Starts at 99, which no row expects, so a call that succeeds without writing the step
        // would be caught.
        unsigned char step = 99;
        EXPECT_TRUE(NxContextDevice::GetBacklight(step));
        EXPECT_EQ(step, c.step) << c.value;
    }
    EXPECT_TRUE(NxContextDevice::setBackLightState(false, 7));
    EXPECT_TRUE(NxContextDevice::setBackLightState(true, 12));
    // The service refuses a step above its table.
    EXPECT_FALSE(NxContextDevice::setBackLightState(false, 14));
    // The refused step 14 is not in the record; the flag and the step arrive together as a pair.
    EXPECT_EQ(fake.state().steps, (QList<QPair<bool, int>>{{false, 7}, {true, 12}}));
    EXPECT_TRUE(NxContextDevice::EnableBackLight(false));
    fake.with([](NxTest::FakeBoardState& s) { s.backlightFails = true; });
    EXPECT_FALSE(NxContextDevice::EnableBackLight(true));
    unsigned char step = 5;
    EXPECT_FALSE(NxContextDevice::GetBacklight(step));
    EXPECT_EQ(step, 5);
    // The fake notes a switch request even when it refuses it, so the failed call appears here as
    // well.
    EXPECT_EQ(fake.state().enables, QList<bool>({false, true}));
}

TEST_F(DeviceTest, BatteryStatusAndVoltage)
{
    NxTest::FakeBoardManager& fake = start();
    NxCtx::BatteryStatus status = NxCtx::CHARGER_OFF_BAT_INF_100;
    bool charging = false;
    fake.with([](NxTest::FakeBoardState& s) { s.batteryStatus = QStringLiteral("CHARGER_ON_BAT_INF_60"); });
    EXPECT_TRUE(NxContextDevice::GetBatteryStatus(status, charging));
    EXPECT_EQ(status, NxCtx::CHARGER_ON_BAT_INF_60);
    EXPECT_TRUE(charging);
    // The charger is connected in both cases, but a full battery is not reported as charging, so
    // the flag must go from true back to false.
    fake.with([](NxTest::FakeBoardState& s) { s.batteryStatus = QStringLiteral("CHARGER_ON_BAT_FULL"); });
    EXPECT_TRUE(NxContextDevice::GetBatteryStatus(status, charging));
    EXPECT_EQ(status, NxCtx::CHARGER_ON_BAT_FULL);
    EXPECT_FALSE(charging);
    // A name this table lacks keeps the caller's status.
    status = NxCtx::CHARGER_OFF_BAT_INF_100;
    fake.with([](NxTest::FakeBoardState& s) { s.batteryStatus = QStringLiteral("CHARGER_ON_BAT_INF_70"); });
    // The call still counts as a success because the service did answer; only the name could not
    // be matched.
    EXPECT_TRUE(NxContextDevice::GetBatteryStatus(status, charging));
    EXPECT_EQ(status, NxCtx::CHARGER_OFF_BAT_INF_100);
    unsigned short voltage = 0;
    fake.with([](NxTest::FakeBoardState& s) { s.voltage = 0x12345; });
    EXPECT_TRUE(NxContextDevice::GetBatteryVoltage(voltage));
    // The result is sixteen bits wide, so only the low part remains: 0x12345 - 0x10000 = 0x2345.
    EXPECT_EQ(voltage, 0x2345);
}

TEST_F(DeviceTest, UmountReportsItsResult)
{
    NxTest::FakeBoardManager& fake = start();
    EXPECT_TRUE(NxContextDevice::Umount(STORAGE_SD));
    EXPECT_TRUE(NxContextDevice::Umount(STORAGE_USB));
    // The internal memory is refused before the service is asked, which is why it is missing from
    // the recorded list.
    EXPECT_FALSE(NxContextDevice::Umount(STORAGE_EMMC));
    EXPECT_EQ(fake.state().umounts, QStringList({"SD", "USB"}));
    fake.with([](NxTest::FakeBoardState& s) { s.umountFails = true; });
    EXPECT_FALSE(NxContextDevice::Umount(STORAGE_SD));
}

TEST_F(DeviceTest, AdjustmentRecordDefaults)
{
    NxTest::FakeBoardManager& fake = start();
    QMap<QString, QVariant> record;
    // Reading a blank memory succeeds as a call. The caller learns from CRC being false, with no
    // other entry, that there is no record.
    ASSERT_TRUE(NxContextDevice::GetEepromAdjustment(record));
    EXPECT_EQ(record, (QMap<QString, QVariant>{{"CRC", false}}));
    ASSERT_TRUE(NxContextDevice::InitEepromAdjustment());
    ASSERT_TRUE(NxContextDevice::GetEepromAdjustment(record));
    EXPECT_TRUE(record.value("CRC").toBool());
    EXPECT_EQ(record.value("AdjustementSite").toInt(), 65535);
    EXPECT_EQ(record.value("NextAdjustementDate").toUInt(), 0u);
    // The date depends on when the test runs, so only a lower bound can be checked.
    EXPECT_GT(record.value("AdjustementDate").toUInt(), 1700000000u);
    // An array read over D-Bus may arrive wrapped in a QDBusArgument, and qdbus_cast unpacks it
    // into a list.
    const QVariantList coefficients = qdbus_cast<QVariantList>(record.value("AdjustementCoefficients"));
    ASSERT_EQ(coefficients.size(), 296);
    // The first 96 coefficients are four blocks of 24 with the same pattern: offsets 4 to 7 hold
    // 65536 and offsets 12 to 15 hold 1536. Index 30 is offset 6 and gives 65536; index 38 is
    // offset 14 and gives 1536. From 96 on there is no repeating block, so the ranges are given
    // one by one and the rest is 0.
    const auto expected = [](int i) {
        const int inBlock = i % 24;
        if (i < 96 && inBlock >= 4 && inBlock <= 7)
            return 65536;
        if (i < 96 && inBlock >= 12 && inBlock <= 15)
            return 1536;
        if ((i >= 101 && i <= 105))
            return 65536;
        if ((i >= 108 && i <= 112) || i == 148)
            return 1536;
        if (i >= 137 && i <= 141)
            return 72090;
        return 0;
    };
    for (int i = 0; i < 296; ++i)
        EXPECT_EQ(coefficients[i].toInt(), expected(i)) << i;
    // A record with entries missing is refused as a whole: the stored site stays 65535 instead of
    // becoming 1.
    QMap<QString, QVariant> partial{{"AdjustementSite", 1}};
    EXPECT_FALSE(NxContextDevice::SetEepromAdjustment(partial));
    EXPECT_EQ(fake.state().adjustment.value("AdjustementSite").toInt(), 65535);
}

TEST_F(DeviceTest, VersionListInItsOrder)
{
    NxTest::FakeBoardManager& fake = start();
    // One revision is taken away to show that a missing value leaves a placeholder at its place
    // and does not shift the entries after it.
    fake.with([](NxTest::FakeBoardState& s) {
        s.identity = identity("6103");
        s.revisions.remove("HPS");
    });
    const QVector<QString> v = NxContextDevice::GetVersions();
    ASSERT_EQ(v.size(), 19);
    EXPECT_EQ(v[0], QStringLiteral("3"));
    EXPECT_EQ(v[1], c_placeholder);
    EXPECT_EQ(v[2], QStringLiteral("4.7"));
    EXPECT_EQ(v[3], QStringLiteral("00:11:22:33:44:55"));
    EXPECT_EQ(v[4], c_placeholder);
    EXPECT_EQ(v[5], QStringLiteral("66:77:88:99:AA:BB"));
    EXPECT_EQ(v[6], QStringLiteral("2.0.1"));
    EXPECT_EQ(v[7], QStringLiteral("1.3"));
    EXPECT_EQ(v[8], QStringLiteral("1.21"));
    EXPECT_EQ(v[11], QStringLiteral("1"));
    // The model appears as its digits without 0x, in the form the identity record uses.
    EXPECT_EQ(v[13], QStringLiteral("6103"));
    EXPECT_EQ(v[15], QStringLiteral("123456ABC"));
    EXPECT_EQ(v[18], QStringLiteral("222"));

    // A blank identity: its ten entries are placeholders, the rest stays.
    fake.with([](NxTest::FakeBoardState& s) {
        s.identity = identity("", false);
        s.wifiMac.clear();
    });
    const QVector<QString> blank = NxContextDevice::GetVersions();
    ASSERT_EQ(blank.size(), 19);
    // Entries 9 to 18 come from the identity record. Entry 5 is a placeholder for another reason,
    // the cleared Wi-Fi address, and the software version in entry 6 is untouched.
    for (int i = 9; i < 19; ++i)
        EXPECT_EQ(blank[i], c_placeholder) << i;
    EXPECT_EQ(blank[5], c_placeholder);
    EXPECT_EQ(blank[6], QStringLiteral("2.0.1"));
}

// ---- the instance ----

TEST_F(DeviceTest, BatteryAnnouncements)
{
    NxTest::FakeBoardManager& fake = start();
    NxTest::SettingsRecord settings;
    // Installed before the device is built, so that the device finds these settings from its first
    // use.
    settings.install();
    NxContextDevice device;
    QSignalSpy published(&device, &NxContextDevice::newBatteryStatus);
    NxTest::LogCapture log("NxContextDevice");
    const std::string unknown = "unknown key for the battery enumeration, is the app up to date with NxBoardManager";
    // Status and charging are what the device publishes; level and blinking are what it passes to
    // the settings. The fourth name ends in the letter O instead of a zero: it is unknown, so it
    // gives status 0 and an error line, while CHARGER_OFF_UNKNOWN_BAT gives the same status and
    // level without one.
    const struct {
        const char* name;
        int status, level;
        bool blinking, charging, errorLine, warnLine;
    } cases[] = {
        {"CHARGER_ON_BAT_INF_60", 10, 3, true, true, false, false},
        {"CHARGER_ON_BAT_FULL", 13, 5, false, false, false, false},
        {"CHARGER_ON_NO_BAT", 1, 6, false, false, false, true},
        {"CHARGER_ON_BAT_INF_6O", 0, 6, true, false, true, false},
        {"CHARGER_OFF_UNKNOWN_BAT", 0, 6, true, false, false, false},
        {"CHARGER_OFF_BAT_PRWT", 2, 0, true, false, false, false},
        {"CHARGER_OFF_BAT_INF_20", 3, 1, false, false, false, false},
    };
    for (auto const& c : cases) {
        // The log grows over the whole loop, so the counts are taken before each signal and only
        // the difference is compared.
        const size_t errors = log.count("ERROR");
        const size_t warnings = log.count("WARN");
        const int before = published.count();
        fake.emitSignal(QStringLiteral("Alimentation"), QStringLiteral("batteryStatus"), {QString::fromLatin1(c.name)});
        // The signal travels over the bus, so the case waits for one more publication before it
        // looks at the last one.
        ASSERT_TRUE(NxTest::waitFor([&] { return published.count() > before; })) << c.name;
        EXPECT_EQ(published.last().at(0).value<NxCtx::BatteryStatus>(), c.status) << c.name;
        EXPECT_EQ(published.last().at(1).toBool(), c.charging) << c.name;
        ASSERT_FALSE(settings.battery.empty());
        EXPECT_EQ(settings.battery.back(), std::make_pair(c.level, c.blinking)) << c.name;
        EXPECT_EQ(log.count("ERROR") - errors, c.errorLine ? 1u : 0u) << c.name;
        EXPECT_EQ(log.count("WARN") - warnings, c.warnLine ? 1u : 0u) << c.name;
    }
    EXPECT_TRUE(log.contains("ERROR", unknown));
    EXPECT_TRUE(log.contains("WARN", "No Battery detected"));

    // The wall plug re-reads the status from the service.
    fake.with([](NxTest::FakeBoardState& s) { s.batteryStatus = QStringLiteral("CHARGER_ON_BAT_INF_20"); });
    // A direct call that has read the status and published it when it returns, so no wait is
    // needed.
    device.slotWallPlug();
    EXPECT_EQ(published.last().at(0).value<NxCtx::BatteryStatus>(), NxCtx::CHARGER_ON_BAT_INF_20);
    EXPECT_TRUE(published.last().at(1).toBool());
}

// Built before the service exists: its signals still arrive once it is there.
TEST_F(DeviceTest, ServiceThatComesLateIsHeard)
{
    NxContextDevice device;
    QSignalSpy published(&device, &NxContextDevice::newBatteryStatus);
    // With no service to ask, the wall plug still publishes a status, the unknown battery. That is
    // the first publication, so the signal from the late service must bring the count to 2.
    device.slotWallPlug();
    ASSERT_EQ(published.count(), 1);
    EXPECT_EQ(published.last().at(0).value<NxCtx::BatteryStatus>(), NxCtx::CHARGER_OFF_UNKNOWN_BAT);

    // The bus connection learns the new owner from the bus's announcement; a signal sent
    // before that announcement is handled is not yet recognised as the service's.
    QDBusServiceWatcher watcher(QLatin1String(NxCtx::BOARD_MANAGER_SERVICE), QDBusConnection::systemBus(),
                                QDBusServiceWatcher::WatchForRegistration);
    QSignalSpy registered(&watcher, &QDBusServiceWatcher::serviceRegistered);
    NxTest::FakeBoardManager& fake = start();
    ASSERT_TRUE(NxTest::waitFor([&] { return registered.count() > 0; }));
    // The watcher's signal shows that the announcement has reached this process; this pass handles
    // what is still queued from it before the service sends its own signal.
    QCoreApplication::processEvents();
    fake.emitSignal(QStringLiteral("Alimentation"), QStringLiteral("batteryStatus"),
                    {QStringLiteral("CHARGER_OFF_BAT_INF_80")});
    ASSERT_TRUE(NxTest::waitFor([&] { return published.count() == 2; }));
    EXPECT_EQ(published.last().at(0).value<NxCtx::BatteryStatus>(), NxCtx::CHARGER_OFF_BAT_INF_80);
}

TEST_F(DeviceTest, BacklightFollowsTheSettings)
{
    NxTest::FakeBoardManager& fake = start();
    NxTest::SettingsRecord settings;
    // The values are set before the device is built because it sends them to the service in its
    // constructor.
    settings.automatic = true;
    settings.level = 9;
    settings.install();
    NxContextDevice device;
    // The stored setting goes to the service at construction.
    EXPECT_EQ(fake.state().steps, (QList<QPair<bool, int>>{{true, 9}}));
    // The pair of -1 goes first on purpose. Signals from one sender arrive in order, so once level
    // 7 is stored the -1 has been handled too, and the list shows that it was dropped.
    fake.emitSignal(QStringLiteral("Backlight"), QStringLiteral("backlightChanged"), {-1, -1});
    fake.emitSignal(QStringLiteral("Backlight"), QStringLiteral("backlightChanged"), {70, 7});
    ASSERT_TRUE(NxTest::waitFor([&] { return !settings.levels.empty(); }));
    EXPECT_EQ(settings.levels, std::vector<int>({7}));
    // Step 13 is above the highest step, 12, and leaves the stored level as it was. The slot is
    // called directly, so the result can be checked at once.
    device.slotBacklight(100, 13);
    EXPECT_EQ(settings.levels, std::vector<int>({7}));
}

TEST_F(DeviceTest, WatchdogReadsTheWatchdogRegister)
{
    NxContextDevice device;
    EXPECT_TRUE(device.watchdogTimer().isActive());
    // The interval is in milliseconds, so the register is read every three seconds.
    EXPECT_EQ(device.watchdogTimer().interval(), 3000);
    const uint64_t before = NxSim::Fpga::current()->status().watchdogReads;
    // The first tick meets a failing read and the second a working one, which shows that a failure
    // does not stop later reads.
    NxSim::Fpga::current()->setFailReads(true);
    // The slot is invoked by name, so the case does not have to wait for the timer.
    QMetaObject::invokeMethod(&device, "slotWatchdogTimer");
    NxSim::Fpga::current()->setFailReads(false);
    QMetaObject::invokeMethod(&device, "slotWatchdogTimer");
    // Only a lower bound is checked, because the count may also include the failed read.
    EXPECT_GE(NxSim::Fpga::current()->status().watchdogReads, before + 1);
    EXPECT_TRUE(device.watchdogTimer().isActive());
}

} // namespace
