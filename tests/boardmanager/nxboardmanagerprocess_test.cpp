/*
 * Runs the real board manager program on a private system bus and a simulated board, and judges it
 * from outside as a client would. Calls go in over D-Bus, hardware events come from the nxsim
 * tool, and results are read from replies, signals, the profile folders and the board's stored
 * values. Tests about starting and ending build their own bus and root, while the others use a
 * fixture that has the service up on user1 before the test body runs. Several tests depend on the
 * order of their steps, because a signal's index in a spy tells which event caused it.
 */
#include "nxbmtesthelpers.h"
#include "nxdevicebustest.h"
#include "nxsimboard.h"
#include "nxtestbus.h"

#include <QDBusInterface>
#include <QDBusReply>
#include <QSignalSpy>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

const QString c_usersInterface = QStringLiteral("com.tervane.Lumetra2.BoardManager.Users");
const QString c_ledInterface = QStringLiteral("com.tervane.Lumetra2.BoardManager.LED");
const QString c_storageInterface = QStringLiteral("com.tervane.Lumetra2.BoardManager.Storage");
const QString c_alimentationInterface = QStringLiteral("com.tervane.Lumetra2.BoardManager.Alimentation");

// Runs nxsim on the board of the current instrument root.
int processTestNxsim(const QStringList& args)
{
    // Blocks until the tool has ended, so its change to the board is made when this returns. A
    // tool that cannot start or crashes gives a negative number, which also fails a comparison
    // with 0.
    return QProcess::execute(QStringLiteral(NX_SIM_TOOL), args);
}

// Waits until the spy holds at least that many signals, or 10 s pass.
bool processTestSignals(QSignalSpy& spy, int count)
{
    // The 10 s apply to each wait for a further signal, not to the whole loop. Waiting also runs
    // the event loop, which is what delivers D-Bus signals to the spy; signals already counted
    // need no wait.
    while (spy.count() < count && spy.wait(10000)) {
    }
    return spy.count() >= count;
}

TEST(NxBoardManagerProcess, VersionOptionPrintsTheVersion)
{
    // No bus is started here: the option has to be answered before the program needs one.
    NxTest::InstrumentRoot root;
    for (const char* option : {"-v", "--version"}) {
        NxBmTest::ServiceProcess service({QString::fromLatin1(option)});
        ASSERT_TRUE(service.process().waitForFinished(10000));
        EXPECT_EQ(service.process().exitCode(), 0);
        EXPECT_EQ(service.process().readAllStandardOutput(), QByteArray("NxBoardManager 2.06\n")) << option;
    }
    // Nothing was built: no profile folder, no settings file.
    EXPECT_FALSE(QFileInfo::exists(root.host(QStringLiteral("/tmp/User_part/system"))));
    EXPECT_FALSE(QFileInfo::exists(root.host(QStringLiteral("/opt/settings.ini"))));
}

TEST(NxBoardManagerProcess, HelpShowsTheDescriptionAndUnknownOptionsEnd)
{
    NxTest::InstrumentRoot root;
    NxBmTest::ServiceProcess help({QStringLiteral("--help")});
    ASSERT_TRUE(help.process().waitForFinished(10000));
    EXPECT_EQ(help.process().exitCode(), 0);
    EXPECT_TRUE(help.process().readAllStandardOutput().contains("Board manager of the Lumetra2."));

    NxBmTest::ServiceProcess wrong({QStringLiteral("--frobnicate")});
    ASSERT_TRUE(wrong.process().waitForFinished(10000));
    EXPECT_NE(wrong.process().exitCode(), 0);
}

TEST(NxBoardManagerProcess, ASecondInstanceEndsWithStatus1)
{
    NxTest::PrivateSystemBus bus;
    ASSERT_TRUE(bus.isRunning());
    NxTest::InstrumentRoot root;
    NxBmTest::makeDefaultProfile(root);
    NxBmTest::ServiceProcess first;
    // The first instance has to hold the name before the second starts, or either of them could
    // win it.
    ASSERT_TRUE(NxBmTest::waitForService());
    NxBmTest::ServiceProcess second;
    ASSERT_TRUE(second.process().waitForFinished(10000));
    // The exit code has a meaning only after a normal exit, so a crash is ruled out first.
    EXPECT_EQ(second.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.process().exitCode(), 1);
    const QByteArray said = second.process().readAllStandardError();
    EXPECT_TRUE(said.contains("com.tervane.Lumetra2.BoardManager is already taken on the system bus")) << said.data();
    // Being challenged for the name must not disturb the owner.
    EXPECT_EQ(first.process().state(), QProcess::Running);
}

TEST(NxBoardManagerProcess, WithoutABusTheProcessEndsWithStatus1)
{
    NxTest::InstrumentRoot root;
    const QByteArray previous = qgetenv("DBUS_SYSTEM_BUS_ADDRESS");
    // Points the child at a socket that does not exist below the fresh root. The child copies the
    // environment when it starts, so the variable can be put back right after the construction,
    // before the test waits for the end.
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=" + root.root().toLocal8Bit() + "/no_bus");
    NxBmTest::ServiceProcess service;
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", previous);
    ASSERT_TRUE(service.process().waitForFinished(10000));
    EXPECT_EQ(service.process().exitCode(), 1);
    const QByteArray said = service.process().readAllStandardError();
    EXPECT_TRUE(said.contains("cannot connect to the system bus")) << said.data();
}

TEST(NxBoardManagerProcess, AFreshRootStartsOnUser1AndRefusesAResetWithoutDefault)
{
    NxTest::PrivateSystemBus bus;
    ASSERT_TRUE(bus.isRunning());
    // No default profile is made in this root, which is what makes the reset further down fail.
    NxTest::InstrumentRoot root;
    NxBmTest::ServiceProcess service;
    ASSERT_TRUE(NxBmTest::waitForService());
    const auto call = [](const char* method, const QVariantList& args) {
        // A raw message with the interface spelled out; a failure or a timeout comes back as a
        // message of type ErrorMessage, so the callers check the type before the arguments.
        QDBusMessage msg = QDBusMessage::createMethodCall(NxBmTest::c_service, QStringLiteral("/NxConfigMgr"),
                                                          c_usersInterface, QString::fromLatin1(method));
        msg.setArguments(args);
        return QDBusConnection::systemBus().call(msg, QDBus::Block, 10000);
    };
    QDBusMessage reply = call("getUser", {});
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    EXPECT_EQ(reply.arguments().value(0).toString(), QStringLiteral("user1"));
    EXPECT_EQ(NxBmTest::linkTarget(root), QStringLiteral("/tmp/User_part/user1_profile"));

    // A file of the user's own that has to survive the refused reset: without a default to copy
    // from, the existing profile must not be lost.
    root.writeFile(QStringLiteral("/tmp/User_part/user1_profile/Profile.up"), "mine");
    reply = call("factoryReset", {QStringLiteral("user1")});
    ASSERT_EQ(reply.type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(reply.errorName(), QStringLiteral("com.tervane.Lumetra2.BoardManager.Error.Write"));
    EXPECT_EQ(reply.errorMessage(), QStringLiteral("The copy of the default folder did not went as expected"));
    EXPECT_TRUE(QFileInfo::exists(root.host(QStringLiteral("/tmp/User_part/user1_profile/Profile.up"))));

    // The log is read after the process has ended, so that it holds everything the program wrote.
    service.process().terminate();
    ASSERT_TRUE(service.process().waitForFinished(10000));
    const QByteArray log = service.process().readAllStandardError();
    // Both lines are matched as one text, which also fixes their order: reading the current user
    // fails first because there is no link yet, and the fallback to user1 follows directly.
    EXPECT_TRUE(log.contains("Init of NxUsers failed: failed to get the current user\n"
                             "Current user selected at start: user1\n"))
        << log.toStdString();
}

// Brings up bus, instrument root and service for each test. Members are destroyed in reverse
// order, so the service ends while its bus and its files still exist.
class NxBoardManagerOnTheBus : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_bus.isRunning());
        NxBmTest::makeDefaultProfile(m_root);
        // Built here and not as a plain member, because the default profile has to be on disk
        // before the program starts. If an assertion in SetUp fails, the test body is skipped.
        m_service = std::make_unique<NxBmTest::ServiceProcess>();
        ASSERT_TRUE(NxBmTest::waitForService());
    }
    // Sends one call and blocks for up to 10 s. Errors, including a timeout, are returned as
    // messages of type ErrorMessage, and the caller has to look at the type.
    QDBusMessage call(const QString& path, const QString& interface, const QString& method,
                      const QVariantList& args = {})
    {
        QDBusMessage msg = QDBusMessage::createMethodCall(NxBmTest::c_service, path, interface, method);
        msg.setArguments(args);
        return QDBusConnection::systemBus().call(msg, QDBus::Block, 10000);
    }

    NxTest::PrivateSystemBus m_bus;
    NxTest::InstrumentRoot m_root;
    std::unique_ptr<NxBmTest::ServiceProcess> m_service;
};

TEST_F(NxBoardManagerOnTheBus, StartsOnUser1AndSwitchesUsers)
{
    QDBusMessage reply = call(QStringLiteral("/NxConfigMgr"), c_usersInterface, QStringLiteral("getUser"));
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    EXPECT_EQ(reply.arguments().value(0).toString(), QStringLiteral("user1"));

    reply =
        call(QStringLiteral("/NxConfigMgr"), c_usersInterface, QStringLiteral("setUser"), {QStringLiteral("user2")});
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    EXPECT_TRUE(reply.arguments().isEmpty());
    EXPECT_EQ(NxBmTest::linkTarget(m_root), QStringLiteral("/tmp/User_part/user2_profile"));
    // The fixture makes no folder for user2, so this file in a sub-folder shows that switching has
    // filled the new profile from the default one.
    EXPECT_TRUE(QFileInfo::exists(m_root.host(QStringLiteral("/tmp/User_part/user2_profile/Conf/Display.json"))));
}

TEST_F(NxBoardManagerOnTheBus, InvalidNamesAreRefused)
{
    // One name with the wrong case, one unknown number and the empty name; both methods have to
    // refuse each of them with the same error, which makes six calls.
    for (const char* name : {"User1", "user5", ""}) {
        for (const char* method : {"setUser", "factoryReset"}) {
            const QDBusMessage reply = call(QStringLiteral("/NxConfigMgr"), c_usersInterface,
                                            QString::fromLatin1(method), {QString::fromLatin1(name)});
            ASSERT_EQ(reply.type(), QDBusMessage::ErrorMessage) << method << " " << name;
            EXPECT_EQ(reply.errorName(), QStringLiteral("com.tervane.Lumetra2.BoardManager.Error.InvalidArguments"));
            EXPECT_EQ(reply.errorMessage(), QStringLiteral("User name is invalid."));
        }
    }
    EXPECT_EQ(NxBmTest::linkTarget(m_root), QStringLiteral("/tmp/User_part/user1_profile"));
}

TEST_F(NxBoardManagerOnTheBus, GetUserWithoutLinkIsAReadError)
{
    // Removes the link itself and not the folder it points to. The error that follows shows that
    // getUser reads the link at each call and does not answer from memory.
    QFile::remove(m_root.host(QStringLiteral("/tmp/User_part/system")));
    const QDBusMessage reply = call(QStringLiteral("/NxConfigMgr"), c_usersInterface, QStringLiteral("getUser"));
    ASSERT_EQ(reply.type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(reply.errorName(), QStringLiteral("com.tervane.Lumetra2.BoardManager.Error.Read"));
    EXPECT_EQ(reply.errorMessage(), QStringLiteral("Not able to read the current user."));
}

TEST_F(NxBoardManagerOnTheBus, FactoryResetOfAnotherUserLeavesTheLink)
{
    // The reset has to replace the folder and not merge into it: this file has to be gone
    // afterwards, while Profile.up has to be there from the default.
    m_root.writeFile(QStringLiteral("/tmp/User_part/user2_profile/Mine.txt"), "mine");
    const QDBusMessage reply = call(QStringLiteral("/NxConfigMgr"), c_usersInterface, QStringLiteral("factoryReset"),
                                    {QStringLiteral("user2")});
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    EXPECT_FALSE(QFileInfo::exists(m_root.host(QStringLiteral("/tmp/User_part/user2_profile/Mine.txt"))));
    EXPECT_TRUE(QFileInfo::exists(m_root.host(QStringLiteral("/tmp/User_part/user2_profile/Profile.up"))));
    EXPECT_EQ(NxBmTest::linkTarget(m_root), QStringLiteral("/tmp/User_part/user1_profile"));
}

TEST_F(NxBoardManagerOnTheBus, AnotherClientCallsPrepareForShutdown)
{
    // A separate process with its own connection, so the call does not depend on Qt's client side.
    // It finds the private bus through the inherited environment.
    QProcess client;
    client.start(QStringLiteral("dbus-send"),
                 {QStringLiteral("--system"), QStringLiteral("--print-reply"),
                  QStringLiteral("--dest=com.tervane.Lumetra2.BoardManager"), QStringLiteral("/NxDeviceMgr"),
                  QStringLiteral("com.tervane.Lumetra2.BoardManager.MGR.prepareForShutdown")});
    ASSERT_TRUE(client.waitForFinished(10000));
    EXPECT_EQ(client.exitCode(), 0) << client.readAllStandardError().toStdString();
    const QByteArray out = client.readAllStandardOutput().trimmed();
    EXPECT_TRUE(out.startsWith("method return")) << out.toStdString();
    // With --print-reply, dbus-send prints arguments on lines below the header, so a single line
    // means that the reply carries none.
    EXPECT_EQ(out.count('\n'), 0) << out.toStdString();
    EXPECT_EQ(NxSim::Board::instance().intValue("battery", "prepared_for_shutdown", 0), 1);
}

TEST_F(NxBoardManagerOnTheBus, ObjectsServeTheirInterfaces)
{
    // An error reply has no text in its first argument, so a failed introspection gives a string
    // in which the searches below find nothing.
    const auto introspect = [this](const char* path) {
        return call(QString::fromLatin1(path), QStringLiteral("org.freedesktop.DBus.Introspectable"),
                    QStringLiteral("Introspect"))
            .arguments()
            .value(0)
            .toString();
    };
    const QString config = introspect("/NxConfigMgr");
    EXPECT_TRUE(config.contains(QStringLiteral("interface name=\"com.tervane.Lumetra2.BoardManager.Users\"")));
    // The match includes line breaks and indentation as Qt writes them, and so covers the
    // argument's name, type and direction in one piece. It also shows that the method has no
    // return value.
    EXPECT_TRUE(config.contains(QStringLiteral("<method name=\"setUser\">\n      <arg name=\"user\" type=\"s\" "
                                               "direction=\"in\"/>\n    </method>")))
        << config.toStdString();
    EXPECT_TRUE(config.contains(QStringLiteral("<signal name=\"userChanged\">")));
    // The simulated board is a 6103: it has a backlight and an ambient-light sensor.
    const QString device = introspect("/NxDeviceMgr");
    for (const char* suffix : {"MGR", "Alimentation", "LED", "Network", "Storage", "Temperature", "Version", "Watchdog",
                               "Backlight", "Brightness"})
        EXPECT_TRUE(device.contains(QStringLiteral("interface name=\"com.tervane.Lumetra2.BoardManager.") +
                                    QString::fromLatin1(suffix) + QLatin1Char('"')))
            << suffix;
    // Clients that read the introspection see these argument names, so both names and their order
    // are fixed here.
    EXPECT_TRUE(device.contains(QStringLiteral("<signal name=\"backlightChanged\">\n      <arg name=\"backlight\" "
                                               "type=\"i\" direction=\"out\"/>\n      <arg name=\"getBacklightStep\" "
                                               "type=\"i\" direction=\"out\"/>")))
        << device.toStdString();

    const QDBusMessage missing = call(QStringLiteral("/NxDeviceMgr"),
                                      QStringLiteral("com.tervane.Lumetra2.BoardManager.USB"), QStringLiteral("x"));
    EXPECT_EQ(missing.type(), QDBusMessage::ErrorMessage);
    // An unknown interface is answered by the D-Bus layer, so the error name must not carry the
    // board manager's own prefix.
    EXPECT_FALSE(missing.errorName().startsWith(QStringLiteral("com.tervane")));
}

TEST(NxBoardManagerProcess, TheSmallestModelHasNoBacklight)
{
    NxTest::PrivateSystemBus bus;
    ASSERT_TRUE(bus.isRunning());
    NxTest::InstrumentRoot root;
    NxBmTest::makeDefaultProfile(root);
    // Written before the service starts, so that the program finds this model when it sets up its
    // interfaces.
    ASSERT_TRUE(NxBmTest::writeIdentityOfModel(QStringLiteral("6101")));
    NxBmTest::ServiceProcess service;
    ASSERT_TRUE(NxBmTest::waitForService());
    const QDBusMessage reply = QDBusConnection::systemBus().call(
        QDBusMessage::createMethodCall(NxBmTest::c_service, QStringLiteral("/NxDeviceMgr"),
                                       QStringLiteral("org.freedesktop.DBus.Introspectable"),
                                       QStringLiteral("Introspect")),
        QDBus::Block, 10000);
    const QString device = reply.arguments().value(0).toString();
    // These two positive checks also prove that the introspection text is not empty; without them
    // the two searches for absent names would pass on a failed call.
    EXPECT_TRUE(device.contains(QStringLiteral("com.tervane.Lumetra2.BoardManager.Watchdog"))) << device.toStdString();
    EXPECT_TRUE(device.contains(QStringLiteral("com.tervane.Lumetra2.BoardManager.Temperature")));
    EXPECT_FALSE(device.contains(QStringLiteral("Backlight")));
    EXPECT_FALSE(device.contains(QStringLiteral("Brightness")));
}

TEST_F(NxBoardManagerOnTheBus, TheAmbientLightMovesTheAutomaticBacklight)
{
    const QString device = QStringLiteral("/NxDeviceMgr");
    const QString backlightInterface = QStringLiteral("com.tervane.Lumetra2.BoardManager.Backlight");
    QDBusInterface backlight(NxBmTest::c_service, device, backlightInterface, QDBusConnection::systemBus());
    ASSERT_TRUE(backlight.isValid());
    // The proxy learns its signals from the service at run time, so the old string form is needed;
    // isValid() tells whether the signal was found.
    QSignalSpy changed(&backlight, SIGNAL(backlightChanged(int, int)));
    ASSERT_TRUE(changed.isValid());
    const QDBusMessage automatic = call(device, backlightInterface, QStringLiteral("setBacklightStep"), {true, 0});
    ASSERT_EQ(automatic.type(), QDBusMessage::ReplyMessage) << automatic.errorMessage().toStdString();
    // Turning the automatic mode on sends a signal of its own. Waiting for it here makes index 1
    // the change caused by the light.
    ASSERT_TRUE(processTestSignals(changed, 1));

    ASSERT_EQ(processTestNxsim({QStringLiteral("light"), QStringLiteral("900")}), 0);
    ASSERT_TRUE(processTestSignals(changed, 2));
    // At a light of 900 the signal carries brightness 100 and step 12, and the same 100 has to
    // have reached the simulated backlight.
    EXPECT_EQ(changed.at(1).at(0).toInt(), 100);
    EXPECT_EQ(changed.at(1).at(1).toInt(), 12);
    EXPECT_EQ(NxSim::Board::instance().intValue("backlight", "brightness", -1), 100);
}

TEST_F(NxBoardManagerOnTheBus, TheLedsFollowTheCardAndTheBatteryUntilShutdown)
{
    const QString device = QStringLiteral("/NxDeviceMgr");
    const auto leds = [&] {
        const QDBusMessage reply = call(device, c_ledInterface, QStringLiteral("getLEDStatus"));
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        // A map inside a reply arrives still packed as a D-Bus argument; qdbus_cast unpacks it,
        // and an error reply gives an empty map.
        return qdbus_cast<QVariantMap>(reply.arguments().value(0));
    };
    const auto batteryStatus = [&] {
        const QDBusMessage reply =
            call(device, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                 {c_alimentationInterface, QStringLiteral("batteryStatus")});
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        return qdbus_cast<QDBusVariant>(reply.arguments().value(0)).variant().toString();
    };
    QDBusInterface storage(NxBmTest::c_service, device, c_storageInterface, QDBusConnection::systemBus());
    QDBusInterface alimentation(NxBmTest::c_service, device, c_alimentationInterface, QDBusConnection::systemBus());
    ASSERT_TRUE(storage.isValid() && alimentation.isValid());
    QSignalSpy mountState(&storage, SIGNAL(deviceChangedMountState(QString, bool)));
    QSignalSpy sdcard(&storage, SIGNAL(sdcardPresence(bool)));
    QSignalSpy battery(&alimentation, SIGNAL(batteryStatus(QString)));
    ASSERT_TRUE(mountState.isValid() && sdcard.isValid() && battery.isValid());
    // The signal subscriptions are in place once a call made after them is answered.
    leds();

    // At power-on: the card is mounted, the battery at 80 % without charger.
    EXPECT_EQ(leds().value(QStringLiteral("SD_STATUS")).toString(), QStringLiteral("ON"));
    EXPECT_EQ(leds().value(QStringLiteral("POWER_Y")).toString(), QStringLiteral("ON"));

    ASSERT_EQ(processTestNxsim({QStringLiteral("media"), QStringLiteral("remove"), QStringLiteral("sd")}), 0);
    ASSERT_TRUE(processTestSignals(sdcard, 1));
    // Messages from one sender arrive in order. With the presence signal already here, a count of
    // 1 without another wait shows that the mount state was announced before it.
    ASSERT_EQ(mountState.count(), 1);
    EXPECT_EQ(mountState.at(0).at(0).toString(), QStringLiteral("SD"));
    EXPECT_FALSE(mountState.at(0).at(1).toBool());
    EXPECT_FALSE(sdcard.at(0).at(0).toBool());
    EXPECT_EQ(leds().value(QStringLiteral("SD_STATUS")).toString(), QStringLiteral("OFF"));

    ASSERT_EQ(processTestNxsim({QStringLiteral("media"), QStringLiteral("insert"), QStringLiteral("sd")}), 0);
    ASSERT_TRUE(processTestSignals(sdcard, 2));
    EXPECT_TRUE(sdcard.at(1).at(0).toBool());
    EXPECT_EQ(leds().value(QStringLiteral("SD_STATUS")).toString(), QStringLiteral("ON"));

    // Running: plugging the charger is signalled at the next look and moves the power LEDs.
    ASSERT_EQ(processTestNxsim({QStringLiteral("charger"), QStringLiteral("on")}), 0);
    // Drops what earlier waits have collected, so that index 0 is a signal delivered after this
    // point.
    battery.clear();
    EXPECT_EQ(batteryStatus(), QStringLiteral("CHARGER_ON_BAT_INF_80"));
    ASSERT_TRUE(processTestSignals(battery, 1));
    EXPECT_EQ(battery.at(0).at(0).toString(), QStringLiteral("CHARGER_ON_BAT_INF_80"));
    EXPECT_EQ(leds().value(QStringLiteral("POWER_G")).toString(), QStringLiteral("BLINK_1HZ"));
    EXPECT_EQ(leds().value(QStringLiteral("POWER_Y")).toString(), QStringLiteral("OFF"));

    const QDBusMessage prepared =
        call(device, QStringLiteral("com.tervane.Lumetra2.BoardManager.MGR"), QStringLiteral("prepareForShutdown"));
    ASSERT_EQ(prepared.type(), QDBusMessage::ReplyMessage) << prepared.errorMessage().toStdString();
    // Kept as the reference for the rest of the test: whole maps are compared with it, so a change
    // of any LED would show, not only of the power ones.
    QVariantMap shutdownLeds = leds();
    EXPECT_EQ(shutdownLeds.value(QStringLiteral("POWER_G")).toString(), QStringLiteral("OFF"));
    EXPECT_EQ(shutdownLeds.value(QStringLiteral("POWER_Y")).toString(), QStringLiteral("BLINK_3HZ"));

    // Prepared: the battery still signals but the LEDs stay; the card still has its LED.
    ASSERT_EQ(processTestNxsim({QStringLiteral("charger"), QStringLiteral("off")}), 0);
    battery.clear();
    EXPECT_EQ(batteryStatus(), QStringLiteral("CHARGER_OFF_BAT_INF_80"));
    ASSERT_TRUE(processTestSignals(battery, 1));
    // The signal still reports the unplugged charger, while the comparison that follows requires
    // the LEDs to stay as the shutdown left them.
    EXPECT_EQ(battery.at(0).at(0).toString(), QStringLiteral("CHARGER_OFF_BAT_INF_80"));
    EXPECT_EQ(leds(), shutdownLeds);

    ASSERT_EQ(processTestNxsim({QStringLiteral("media"), QStringLiteral("remove"), QStringLiteral("sd")}), 0);
    ASSERT_TRUE(processTestSignals(sdcard, 3));
    EXPECT_FALSE(sdcard.at(2).at(0).toBool());
    // Only the card's entry is changed in the expected map, so the power LEDs have to keep their
    // shutdown state while the card's LED goes off.
    shutdownLeds.insert(QStringLiteral("SD_STATUS"), QStringLiteral("OFF"));
    EXPECT_EQ(leds(), shutdownLeds);
}

TEST_F(NxBoardManagerOnTheBus, LedAndUnmountFailuresAreNamed)
{
    const QString device = QStringLiteral("/NxDeviceMgr");
    // The interface and error columns hold just the last part of the full names. The third case
    // has both arguments wrong and expects the LED error, which fixes the order of the checks: LED
    // first, then status. For umount, "usb" is refused as a name because case counts, while "USB"
    // is a known name whose unmount fails.
    const struct {
        const char* interface;
        const char* method;
        QVariantList args;
        const char* error;
        const char* text;
    } cases[] = {
        {"LED",
         "setLEDStatus",
         {QStringLiteral("wifi"), QStringLiteral("ON")},
         "InvalidArguments",
         "The LED is unknown"},
        {"LED",
         "setLEDStatus",
         {QStringLiteral("WIFI"), QStringLiteral("on")},
         "InvalidArguments",
         "The status is unknown"},
        {"LED",
         "setLEDStatus",
         {QStringLiteral("wifi"), QStringLiteral("on")},
         "InvalidArguments",
         "The LED is unknown"},
        {"Storage", "umount", {QStringLiteral("usb")}, "Write", "Unknowned device"},
        {"Storage", "umount", {QStringLiteral("USB")}, "Write", "Umount failed"},
    };
    // The spies are set up before the failing calls, so a signal wrongly sent by one of them would
    // be caught by the checks at the end.
    QDBusInterface storage(NxBmTest::c_service, device, c_storageInterface, QDBusConnection::systemBus());
    QSignalSpy mountState(&storage, SIGNAL(deviceChangedMountState(QString, bool)));
    QSignalSpy usbKey(&storage, SIGNAL(usbKeyPresence(bool)));
    ASSERT_TRUE(mountState.isValid() && usbKey.isValid());
    for (const auto& c : cases) {
        const QDBusMessage reply =
            call(device, QStringLiteral("com.tervane.Lumetra2.BoardManager.") + QLatin1String(c.interface),
                 QString::fromLatin1(c.method), c.args);
        ASSERT_EQ(reply.type(), QDBusMessage::ErrorMessage) << c.method << " " << c.text;
        EXPECT_EQ(reply.errorName(),
                  QStringLiteral("com.tervane.Lumetra2.BoardManager.Error.") + QLatin1String(c.error));
        EXPECT_EQ(reply.errorMessage(), QString::fromLatin1(c.text));
    }
    // Unlike umount, isMounted does not treat an unknown name as an error: "CARD" is answered with
    // false.
    const QDBusMessage isMounted =
        call(device, c_storageInterface, QStringLiteral("isMounted"), {QStringLiteral("CARD")});
    ASSERT_EQ(isMounted.type(), QDBusMessage::ReplyMessage);
    EXPECT_FALSE(isMounted.arguments().value(0).toBool());

    // A refusal of the board library.
    ASSERT_EQ(
        processTestNxsim({QStringLiteral("set"), QStringLiteral("leds"), QStringLiteral("fail"), QStringLiteral("1")}),
        0);
    // Both words are valid here, so the refusal comes from the board and is named Write, not
    // InvalidArguments. The text repeats the LED and the status asked for.
    QDBusMessage reply = call(device, c_ledInterface, QStringLiteral("setLEDStatus"),
                              {QStringLiteral("RECORDING"), QStringLiteral("BLINK_3HZ")});
    ASSERT_EQ(reply.type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(reply.errorName(), QStringLiteral("com.tervane.Lumetra2.BoardManager.Error.Write"));
    EXPECT_EQ(reply.errorMessage(), QStringLiteral("Enable to set led RECORDING to status BLINK_3HZ"));
    ASSERT_EQ(
        processTestNxsim({QStringLiteral("set"), QStringLiteral("leds"), QStringLiteral("fail"), QStringLiteral("0")}),
        0);
    // The same call succeeds once the fault is taken away, which shows that the earlier refusal
    // came from the board alone and left nothing behind that blocks the LED.
    reply = call(device, c_ledInterface, QStringLiteral("setLEDStatus"),
                 {QStringLiteral("RECORDING"), QStringLiteral("BLINK_3HZ")});
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    EXPECT_EQ(NxSim::Board::instance().intValue("leds", "14", 0), 2);

    // The card's unmount works and is the first thing announced: the failed ones said nothing.
    reply = call(device, c_storageInterface, QStringLiteral("umount"), {QStringLiteral("SD")});
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    ASSERT_TRUE(processTestSignals(mountState, 1));
    EXPECT_EQ(mountState.at(0).at(0).toString(), QStringLiteral("SD"));
    // The mount signal just received came after the failed calls, so any USB presence signal they
    // had sent would already have been counted.
    EXPECT_EQ(usbKey.count(), 0);
}

// The methods of an object's interfaces of the board manager that take no argument, as the
// object's introspection lists them: "interface method" pairs.
QStringList processTestMethodsWithoutArguments(const QString& introspection)
{
    // Walks the XML once and decides about a method at its end tag. For setUser, the argument with
    // direction "in" sets takes and the method is left out; getUser has just an "out" argument and
    // is listed. Text that is empty or broken ends the loop early and gives the entries found so
    // far.
    QStringList methods;
    QXmlStreamReader xml(introspection);
    QString interface;
    QString method;
    bool takes = false;
    while (!xml.atEnd()) {
        xml.readNext();
        const QStringRef name = xml.name();
        if (xml.isStartElement() && name == QLatin1String("interface")) {
            interface = xml.attributes().value(QLatin1String("name")).toString();
        } else if (xml.isStartElement() && name == QLatin1String("method")) {
            method = xml.attributes().value(QLatin1String("name")).toString();
            takes = false;
        } else if (xml.isStartElement() && name == QLatin1String("arg") && !method.isEmpty()) {
            // In D-Bus introspection an argument of a method without a direction is an input, so
            // everything except "out" counts as taken.
            takes = takes || xml.attributes().value(QLatin1String("direction")) != QLatin1String("out");
        } else if (xml.isEndElement() && name == QLatin1String("method")) {
            // The prefix test leaves out the standard interfaces that Qt adds to an object, such
            // as Introspectable and Properties.
            if (!takes && interface.startsWith(NxBmTest::c_service))
                methods << interface + QLatin1Char(' ') + method;
            // Clearing the name marks that the reader is outside a method again, so arguments of a
            // following signal are not counted.
            method.clear();
        }
    }
    return methods;
}

// Every method that takes no argument (those that take only the call message among them),
// called with an argument, is refused as a call no method takes is (setUser with a number) and
// does nothing: the LEDs, the battery's hold on them, the identity record and the user stay.
// Called right, they work as before.
TEST_F(NxBoardManagerOnTheBus, AMethodCalledWithArgumentsItDoesNotTakeIsRefusedAndDoesNothing)
{
    const QString device = QStringLiteral("/NxDeviceMgr");
    const auto leds = [&] {
        return qdbus_cast<QVariantMap>(
            call(device, c_ledInterface, QStringLiteral("getLEDStatus")).arguments().value(0));
    };
    const auto model = [&] {
        const QDBusMessage reply = call(device, QStringLiteral("com.tervane.Lumetra2.BoardManager.Version"),
                                        QStringLiteral("getEepromInstrument"));
        return qdbus_cast<QVariantMap>(reply.arguments().value(0)).value(QStringLiteral("Model")).toString();
    };
    const QVariantMap before = leds();
    ASSERT_FALSE(before.isEmpty());
    ASSERT_EQ(model(), QStringLiteral("6103"));
    // The reference for a call that no method accepts: setUser takes a string and gets an integer.
    // The error name of this reply is what the calls in the loop have to show as well.
    const QDBusMessage byNumber =
        call(QStringLiteral("/NxConfigMgr"), c_usersInterface, QStringLiteral("setUser"), {5});
    ASSERT_EQ(byNumber.type(), QDBusMessage::ErrorMessage);

    int tried = 0;
    // Names are struck off as the introspection yields them. Whatever is left at the end was not
    // listed or was listed as taking an argument, so the list has to be empty after the loops.
    QStringList messageOnly = {QStringLiteral("Users getUser"),
                               QStringLiteral("MGR prepareForShutdown"),
                               QStringLiteral("Watchdog keepAlive"),
                               QStringLiteral("Network redpineSoftReset"),
                               QStringLiteral("Network redpineHardReset"),
                               QStringLiteral("Version getEepromInstrument"),
                               QStringLiteral("Version invalidateEepromsContent"),
                               QStringLiteral("Backlight getBacklight"),
                               QStringLiteral("Backlight getBacklightStep"),
                               QStringLiteral("Brightness getBrightness"),
                               QStringLiteral("Ethernet connect"),
                               QStringLiteral("Ethernet disconnect"),
                               QStringLiteral("WIFI disconnect"),
                               QStringLiteral("WIFI scan"),
                               QStringLiteral("WIFIAP disconnect"),
                               QStringLiteral("WIFIAP wpsEnable")};
    for (const char* path : {"/NxConfigMgr", "/NxDeviceMgr", "/NxComMgr"}) {
        const QString object = QString::fromLatin1(path);
        const QString introspection =
            call(object, QStringLiteral("org.freedesktop.DBus.Introspectable"), QStringLiteral("Introspect"))
                .arguments()
                .value(0)
                .toString();
        for (const QString& entry : processTestMethodsWithoutArguments(introspection)) {
            const QString interface = entry.section(QLatin1Char(' '), 0, 0);
            const QString method = entry.section(QLatin1Char(' '), 1, 1);
            // Adds the interface and method to any failure reported in this round.
            SCOPED_TRACE(entry.toStdString());
            // Removes the service name and the dot after it:
            // "com.tervane.Lumetra2.BoardManager.Users" with getUser becomes "Users getUser", the
            // form used in the list.
            messageOnly.removeAll(interface.mid(NxBmTest::c_service.size() + 1) + QLatin1Char(' ') + method);
            QProcess busctl;
            // Calls the method with one string, "x", through a client other than Qt, so that the
            // exact text shown to a user of that tool can be compared.
            busctl.start(QStringLiteral("busctl"),
                         {QStringLiteral("--system"), QStringLiteral("call"), NxBmTest::c_service, object, interface,
                          method, QStringLiteral("s"), QStringLiteral("x")});
            ASSERT_TRUE(busctl.waitForFinished(10000));
            EXPECT_NE(busctl.exitCode(), 0);
            EXPECT_EQ(busctl.readAllStandardError().trimmed().toStdString(),
                      QStringLiteral("Call failed: No such method '%1' in interface '%2' at object path '%3' "
                                     "(signature 's')")
                          .arg(method, interface, object)
                          .toStdString());
            // The same call once more through Qt, because busctl prints the error's text and this
            // reply gives its name.
            const QDBusMessage reply = call(object, interface, method, {QStringLiteral("x")});
            ASSERT_EQ(reply.type(), QDBusMessage::ErrorMessage);
            EXPECT_EQ(reply.errorName(), byNumber.errorName());
            ++tried;
        }
    }
    EXPECT_TRUE(messageOnly.isEmpty()) << messageOnly.join(QLatin1Char(',')).toStdString();
    // Guards against loops that ran over too few methods: empty introspections would otherwise let
    // the refusal checks pass without a single call.
    EXPECT_GT(tried, 20);

    EXPECT_EQ(leds(), before);
    // prepareForShutdown and invalidateEepromsContent were among the calls above. The flag still
    // at 0 and the model still at 6103 show that neither was carried out.
    EXPECT_EQ(NxSim::Board::instance().intValue("battery", "prepared_for_shutdown", 0), 0);
    EXPECT_EQ(model(), QStringLiteral("6103"));
    EXPECT_EQ(NxBmTest::linkTarget(m_root), QStringLiteral("/tmp/User_part/user1_profile"));
    // The battery still moves the power LEDs.
    ASSERT_EQ(processTestNxsim({QStringLiteral("charger"), QStringLiteral("on")}), 0);
    // The value itself is not needed: reading it makes the service look at the battery and act on
    // the charger just plugged in.
    const QDBusMessage status = call(device, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                                     {c_alimentationInterface, QStringLiteral("batteryStatus")});
    ASSERT_EQ(status.type(), QDBusMessage::ReplyMessage) << status.errorMessage().toStdString();
    EXPECT_EQ(leds().value(QStringLiteral("POWER_G")).toString(), QStringLiteral("BLINK_1HZ"));

    // Called right.
    const QDBusMessage user = call(QStringLiteral("/NxConfigMgr"), c_usersInterface, QStringLiteral("getUser"));
    ASSERT_EQ(user.type(), QDBusMessage::ReplyMessage) << user.errorMessage().toStdString();
    EXPECT_EQ(user.arguments().value(0).toString(), QStringLiteral("user1"));
    EXPECT_TRUE(NxBmTest::isPlainReply(
        call(device, QStringLiteral("com.tervane.Lumetra2.BoardManager.Watchdog"), QStringLiteral("keepAlive"))));
    EXPECT_TRUE(NxBmTest::isPlainReply(
        call(device, QStringLiteral("com.tervane.Lumetra2.BoardManager.MGR"), QStringLiteral("prepareForShutdown"))));
    // The proper call now has the effect that the refused one lacked, on the LEDs as well as on
    // the battery monitor's flag.
    EXPECT_EQ(leds().value(QStringLiteral("POWER_Y")).toString(), QStringLiteral("BLINK_3HZ"));
    EXPECT_EQ(NxSim::Board::instance().intValue("battery", "prepared_for_shutdown", 0), 1);
}

} // namespace
