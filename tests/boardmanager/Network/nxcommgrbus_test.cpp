#include "nxbmtesthelpers.h"
#include "nxtestbus.h"
#include "nxtestconnman.h"
#include "nxtestnettools.h"

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString c_busEthInterface = QStringLiteral("com.tervane.Lumetra2.BoardManager.Ethernet");

// Signals of the service as a client receives them.
class NxComMgrBusRelay : public QObject {
    Q_OBJECT
public slots:
    // Appends rather than replaces, because the test reads the first signal and later ones may
    // follow it.
    void caught(const QDBusMessage& message) { m_messages << message; }

public:
    QList<QDBusMessage> m_messages;
};

// The board manager as the program it is, with the scripted connman beside it.
class NxComMgrOnTheBus : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_bus.isRunning());
        ASSERT_TRUE(m_tools.isReady());
        ASSERT_TRUE(m_connman.isRunning());
        // Powered starts as true, so the power-off expected from the service at its start is a
        // real change.
        ASSERT_TRUE(m_connman.addTechnology(QStringLiteral("ethernet"), {{QStringLiteral("Powered"), true}}));
        NxBmTest::makeDefaultProfile(m_root);
        m_service = std::make_unique<NxBmTest::ServiceProcess>();
        // The process needs time to take its bus name; a call sent earlier would find no such
        // service.
        ASSERT_TRUE(NxBmTest::waitForService());
    }
    // Calls the Ethernet interface and blocks for at most ten seconds. Errors come back as the
    // returned message, so each caller checks its type before reading the arguments.
    QDBusMessage call(const QString& method, const QVariantList& args = {})
    {
        QDBusMessage msg =
            QDBusMessage::createMethodCall(NxBmTest::c_service, QStringLiteral("/NxComMgr"), c_busEthInterface, method);
        msg.setArguments(args);
        return QDBusConnection::systemBus().call(msg, QDBus::Block, 10000);
    }

    NxTest::PrivateSystemBus m_bus;
    NxTest::InstrumentRoot m_root;
    NxTest::NetworkStandIns m_tools;
    NxTest::FakeConnman m_connman;
    // Declared after the bus, the root, the tools and connman, so the process handle is released
    // before the things the process depends on.
    std::unique_ptr<NxBmTest::ServiceProcess> m_service;
    NxComMgrBusRelay m_relay;
};

TEST_F(NxComMgrOnTheBus, TheWiredInterfaceIsServedAndStartsPoweredOff)
{
    // value(0) yields an empty string when no call was recorded, so a missing power-off fails the
    // comparison instead of reading past the end.
    EXPECT_EQ(m_connman.calls().value(0), QStringLiteral("SetProperty /net/connman/technology/ethernet Powered false"));

    QDBusMessage reply = call(QStringLiteral("getHardwareInfos"));
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    // The map arrives in its bus form and qdbus_cast unpacks it; the fields checked next describe
    // the wired interface before any service is listed.
    const QVariantMap infos = qdbus_cast<QVariantMap>(reply.arguments().at(0));
    EXPECT_EQ(infos.value(QStringLiteral("Interface")).toString(), QStringLiteral("eth0"));
    EXPECT_EQ(infos.value(QStringLiteral("Address")).toString(), QStringLiteral("02:4E:58:00:00:01"));
    EXPECT_EQ(infos.value(QStringLiteral("MTU")).toInt(), 1500);

    // The requested configuration is accepted, but getIPv4 below stays empty: it does not echo a
    // setting while no link is up.
    reply = call(QStringLiteral("setIPv4"), {QVariantMap{{QStringLiteral("Method"), QStringLiteral("dhcp")}}});
    EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    reply = call(QStringLiteral("getIPv4"));
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage);
    EXPECT_TRUE(qdbus_cast<QVariantMap>(reply.arguments().at(0)).isEmpty());

    // Without connmand the attempt fails; the client hears it as a signal of the interface.
    QDBusConnection bus = QDBusConnection::systemBus();
    ASSERT_TRUE(bus.connect(NxBmTest::c_service, QStringLiteral("/NxComMgr"), c_busEthInterface,
                            QStringLiteral("propertyChanged"), &m_relay, SLOT(caught(QDBusMessage))));
    // The subscription was made before this call, so the signal cannot be missed. The call itself
    // succeeds, and the failure of the attempt follows separately.
    reply = call(QStringLiteral("connect"));
    EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_relay.m_messages.isEmpty(); }, 10000));
    const QDBusMessage state = m_relay.m_messages.first();
    EXPECT_EQ(state.arguments().value(1).toString(), QStringLiteral("State"));
    // The third argument is a variant within the message, so it is unwrapped from QDBusVariant
    // before its text can be read.
    EXPECT_EQ(state.arguments().value(2).value<QDBusVariant>().variant().toString(), QStringLiteral("failure"));
    // The mode script ran once, with mode 0, even though the attempt went on to fail.
    EXPECT_EQ(m_tools.coexModes(), QStringList{QStringLiteral("0")});
    bus.disconnect(NxBmTest::c_service, QStringLiteral("/NxComMgr"), c_busEthInterface,
                   QStringLiteral("propertyChanged"), &m_relay, SLOT(caught(QDBusMessage)));
}

TEST_F(NxComMgrOnTheBus, TheStationTheAccessPointAndTheAgentAreServed)
{
    // The object path is the same but the interface differs, so the call helper, which is fixed to
    // the Ethernet interface, does not serve here.
    QDBusMessage msg = QDBusMessage::createMethodCall(NxBmTest::c_service, QStringLiteral("/NxComMgr"),
                                                      QStringLiteral("com.tervane.Lumetra2.BoardManager.WIFI"),
                                                      QStringLiteral("getStrength"));
    QDBusMessage reply = QDBusConnection::systemBus().call(msg, QDBus::Block, 10000);
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    EXPECT_TRUE(qdbus_cast<QVariantMap>(reply.arguments().at(0)).isEmpty());

    msg = QDBusMessage::createMethodCall(NxBmTest::c_service, QStringLiteral("/NxComMgr"),
                                         QStringLiteral("com.tervane.Lumetra2.BoardManager.WIFIAP"),
                                         QStringLiteral("disconnect"));
    reply = QDBusConnection::systemBus().call(msg, QDBus::Block, 10000);
    // Comparing the text also covers the message type: a normal reply has an empty error message
    // and would fail.
    EXPECT_EQ(reply.errorMessage(), QStringLiteral("Cannot disconnect WAP, already disconnected"));

    // The agent answers connman only.
    msg = QDBusMessage::createMethodCall(NxBmTest::c_service, QStringLiteral("/NxComMgr/Agent"),
                                         QStringLiteral("net.connman.Agent"), QStringLiteral("RequestInput"));
    // The arguments follow the order of RequestInput: first the service path, then the requested
    // fields. An empty field map is enough, since the caller is refused.
    msg << QVariant::fromValue(QDBusObjectPath(QStringLiteral("/net/connman/service/wifi_x_managed_psk")))
        << QVariantMap();
    reply = QDBusConnection::systemBus().call(msg, QDBus::Block, 10000);
    EXPECT_EQ(reply.errorName(), QStringLiteral("net.connman.Agent.Error.Canceled"));
    // Both the wired and the Wi-Fi technology are off after the start.
    const QStringList calls = m_connman.calls();
    // SetUp adds no wifi technology, yet a power-off addressed to its path was recorded. The
    // request therefore does not depend on that technology having been published first.
    EXPECT_TRUE(calls.contains(QStringLiteral("SetProperty /net/connman/technology/wifi Powered false")))
        << calls.join(QLatin1Char('\n')).toStdString();
}

} // namespace

#include "nxcommgrbus_test.moc"
