#include "nxbmtesthelpers.h"
#include "nxsimboard.h"
#include "nxtestbus.h"

#include <QDBusInterface>
#include <QDBusReply>
#include <gtest/gtest.h>

namespace {

const QString c_usersInterface = QStringLiteral("com.tervane.Lumetra2.BoardManager.Users");

TEST(NxBoardManagerProcess, VersionOptionPrintsTheVersion)
{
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
    ASSERT_TRUE(NxBmTest::waitForService());
    NxBmTest::ServiceProcess second;
    ASSERT_TRUE(second.process().waitForFinished(10000));
    EXPECT_EQ(second.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.process().exitCode(), 1);
    const QByteArray said = second.process().readAllStandardError();
    EXPECT_TRUE(said.contains("com.tervane.Lumetra2.BoardManager is already taken on the system bus")) << said.data();
    EXPECT_EQ(first.process().state(), QProcess::Running);
}

TEST(NxBoardManagerProcess, WithoutABusTheProcessEndsWithStatus1)
{
    NxTest::InstrumentRoot root;
    const QByteArray previous = qgetenv("DBUS_SYSTEM_BUS_ADDRESS");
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
    NxTest::InstrumentRoot root;
    NxBmTest::ServiceProcess service;
    ASSERT_TRUE(NxBmTest::waitForService());
    const auto call = [](const char* method, const QVariantList& args) {
        QDBusMessage msg = QDBusMessage::createMethodCall(NxBmTest::c_service, QStringLiteral("/NxConfigMgr"),
                                                          c_usersInterface, QString::fromLatin1(method));
        msg.setArguments(args);
        return QDBusConnection::systemBus().call(msg, QDBus::Block, 10000);
    };
    QDBusMessage reply = call("getUser", {});
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    EXPECT_EQ(reply.arguments().value(0).toString(), QStringLiteral("user1"));
    EXPECT_EQ(NxBmTest::linkTarget(root), QStringLiteral("/tmp/User_part/user1_profile"));

    root.writeFile(QStringLiteral("/tmp/User_part/user1_profile/Profile.up"), "mine");
    reply = call("factoryReset", {QStringLiteral("user1")});
    ASSERT_EQ(reply.type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(reply.errorName(), QStringLiteral("com.tervane.Lumetra2.BoardManager.Error.Write"));
    EXPECT_EQ(reply.errorMessage(), QStringLiteral("The copy of the default folder did not went as expected"));
    EXPECT_TRUE(QFileInfo::exists(root.host(QStringLiteral("/tmp/User_part/user1_profile/Profile.up"))));

    service.process().terminate();
    ASSERT_TRUE(service.process().waitForFinished(10000));
    const QByteArray log = service.process().readAllStandardError();
    EXPECT_TRUE(log.contains("Init of NxUsers failed: failed to get the current user\n"
                             "Current user selected at start: user1\n"))
        << log.toStdString();
}

class NxBoardManagerOnTheBus : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_bus.isRunning());
        NxBmTest::makeDefaultProfile(m_root);
        m_service = std::make_unique<NxBmTest::ServiceProcess>();
        ASSERT_TRUE(NxBmTest::waitForService());
    }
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
    EXPECT_TRUE(QFileInfo::exists(m_root.host(QStringLiteral("/tmp/User_part/user2_profile/Conf/Display.json"))));
}

TEST_F(NxBoardManagerOnTheBus, InvalidNamesAreRefused)
{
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
    QFile::remove(m_root.host(QStringLiteral("/tmp/User_part/system")));
    const QDBusMessage reply = call(QStringLiteral("/NxConfigMgr"), c_usersInterface, QStringLiteral("getUser"));
    ASSERT_EQ(reply.type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(reply.errorName(), QStringLiteral("com.tervane.Lumetra2.BoardManager.Error.Read"));
    EXPECT_EQ(reply.errorMessage(), QStringLiteral("Not able to read the current user."));
}

TEST_F(NxBoardManagerOnTheBus, FactoryResetOfAnotherUserLeavesTheLink)
{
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
    QProcess client;
    client.start(QStringLiteral("dbus-send"),
                 {QStringLiteral("--system"), QStringLiteral("--print-reply"),
                  QStringLiteral("--dest=com.tervane.Lumetra2.BoardManager"), QStringLiteral("/NxDeviceMgr"),
                  QStringLiteral("com.tervane.Lumetra2.BoardManager.MGR.prepareForShutdown")});
    ASSERT_TRUE(client.waitForFinished(10000));
    EXPECT_EQ(client.exitCode(), 0) << client.readAllStandardError().toStdString();
    const QByteArray out = client.readAllStandardOutput().trimmed();
    EXPECT_TRUE(out.startsWith("method return")) << out.toStdString();
    EXPECT_EQ(out.count('\n'), 0) << out.toStdString();
    EXPECT_EQ(NxSim::Board::instance().intValue("battery", "prepared_for_shutdown", 0), 1);
}

TEST_F(NxBoardManagerOnTheBus, ObjectsServeTheirInterfaces)
{
    const auto introspect = [this](const char* path) {
        return call(QString::fromLatin1(path), QStringLiteral("org.freedesktop.DBus.Introspectable"),
                    QStringLiteral("Introspect"))
            .arguments()
            .value(0)
            .toString();
    };
    const QString config = introspect("/NxConfigMgr");
    EXPECT_TRUE(config.contains(QStringLiteral("interface name=\"com.tervane.Lumetra2.BoardManager.Users\"")));
    EXPECT_TRUE(config.contains(QStringLiteral("<method name=\"setUser\">\n      <arg name=\"user\" type=\"s\" "
                                               "direction=\"in\"/>\n    </method>")))
        << config.toStdString();
    EXPECT_TRUE(config.contains(QStringLiteral("<signal name=\"userChanged\">")));
    const QString device = introspect("/NxDeviceMgr");
    EXPECT_TRUE(device.contains(QStringLiteral("interface name=\"com.tervane.Lumetra2.BoardManager.MGR\"")));
    EXPECT_FALSE(device.contains(QStringLiteral("Backlight")));

    const QDBusMessage missing = call(QStringLiteral("/NxDeviceMgr"),
                                      QStringLiteral("com.tervane.Lumetra2.BoardManager.USB"), QStringLiteral("x"));
    EXPECT_EQ(missing.type(), QDBusMessage::ErrorMessage);
    EXPECT_FALSE(missing.errorName().startsWith(QStringLiteral("com.tervane")));
}

} // namespace
