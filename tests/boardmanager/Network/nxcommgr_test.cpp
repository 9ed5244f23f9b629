#include "boardmanager/Network/nxcommgr.h"
#include "boardmanager/Network/nxconnman.h"
#include "nxtestbus.h"
#include "nxtestconnman.h"

#include <QDBusConnection>
#include <QDBusMetaType>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString c_comMgrWifiPath = QStringLiteral("/net/connman/technology/wifi");
const QString c_comMgrEthPath = QStringLiteral("/net/connman/service/ethernet_0250c2_cable");

class NxComMgrTest : public ::testing::Test {
protected:
    // A fatal assertion in SetUp makes GoogleTest skip the test body, so no test runs against a
    // half-built connman.
    void SetUp() override
    {
        ASSERT_TRUE(m_bus.isRunning());
        ASSERT_TRUE(m_connman.isRunning());
        // The order of these calls matters: the list test expects ethernet before wifi, and the
        // wired service before the wireless one.
        ASSERT_TRUE(
            m_connman.addTechnology(QStringLiteral("ethernet"), {{QStringLiteral("Type"), QStringLiteral("ethernet")},
                                                                 {QStringLiteral("Powered"), false}}));
        ASSERT_TRUE(m_connman.addTechnology(QStringLiteral("wifi"), {{QStringLiteral("Type"), QStringLiteral("wifi")},
                                                                     {QStringLiteral("Powered"), true}}));
        const QVariantMap ipv4{{QStringLiteral("Address"), QStringLiteral("10.1.2.3")},
                               {QStringLiteral("Netmask"), QStringLiteral("255.0.0.0")}};
        ASSERT_TRUE(m_connman.addService(
            c_comMgrEthPath, {{QStringLiteral("Type"), QStringLiteral("ethernet")}, {QStringLiteral("IPv4"), ipv4}}));
        ASSERT_TRUE(
            m_connman.addService(QStringLiteral("/net/connman/service/wifi_abc_managed_psk"),
                                 {{QStringLiteral("Type"), QStringLiteral("wifi")}, {QStringLiteral("Strength"), 60}}));
    }

    NxTest::PrivateSystemBus m_bus;
    NxTest::FakeConnman m_connman;
};

TEST_F(NxComMgrTest, ListsComeInConnmansOrderWithTheirProperties)
{
    const QList<ConnmanObject> services = NxComMgr::getServices();
    ASSERT_EQ(services.size(), 2);
    EXPECT_EQ(services.at(0).path.path(), c_comMgrEthPath);
    EXPECT_EQ(services.at(1).properties.value(QStringLiteral("Strength")).toInt(), 60);
    // A nested dictionary stays in its bus form for the caller to read.
    const QVariant ipv4 = services.at(0).properties.value(QStringLiteral("IPv4"));
    EXPECT_EQ(ipv4.userType(), qMetaTypeId<QDBusArgument>());
    // NxConnman::dictionary unpacks the bus form into an ordinary map, from which single entries
    // can be read.
    EXPECT_EQ(NxConnman::dictionary(ipv4).value(QStringLiteral("Address")).toString(), QStringLiteral("10.1.2.3"));

    const QList<ConnmanObject> technologies = NxComMgr::getTechnologies();
    ASSERT_EQ(technologies.size(), 2);
    EXPECT_EQ(technologies.at(0).path.path(), QStringLiteral("/net/connman/technology/ethernet"));
    // Each list function makes one bus call. A repeated query would show up as an extra entry.
    EXPECT_EQ(m_connman.calls(), QStringList({QStringLiteral("GetServices /"), QStringLiteral("GetTechnologies /")}));
}

TEST_F(NxComMgrTest, LookupsMatchTheWholePathExactly)
{
    struct Case {
        QString path;
        bool technology;
        bool found;
    };
    // The misses cover a bare name, a change of case, a trailing slash, an empty path, and a
    // technology's path handed to the service lookup.
    const Case cases[] = {
        {c_comMgrWifiPath, true, true},
        {QStringLiteral("wifi"), true, false},
        {QStringLiteral("/net/connman/technology/WiFi"), true, false},
        {QStringLiteral("/net/connman/technology/wifi/"), true, false},
        {c_comMgrEthPath, false, true},
        {c_comMgrEthPath.toUpper(), false, false},
        {QString(), false, false},
        {c_comMgrWifiPath, false, false},
    };
    for (const Case& c : cases) {
        const ConnmanObject object =
            c.technology ? NxComMgr::findTechnologyByPath(c.path) : NxComMgr::findServiceByPath(c.path);
        // A miss returns an object with an empty path and no properties, so a caller can recognise
        // it by either. Both are checked for each row.
        EXPECT_EQ(object.path.path(), c.found ? c.path : QString()) << c.path.toStdString();
        EXPECT_EQ(object.properties.isEmpty(), !c.found) << c.path.toStdString();
    }
    EXPECT_EQ(NxComMgr::findTechnologyByPath(c_comMgrWifiPath).properties.value(QStringLiteral("Powered")).toBool(),
              true);
}

TEST(NxComMgrWithoutConnman, ListsAreEmptyAndLookupsFindNothing)
{
    // The bus itself is running here and only connman is absent, so the empty results come from
    // the missing service and not from a failed connection.
    NxTest::PrivateSystemBus bus;
    ASSERT_TRUE(bus.isRunning());
    EXPECT_TRUE(NxComMgr::getServices().isEmpty());
    EXPECT_TRUE(NxComMgr::getTechnologies().isEmpty());
    const ConnmanObject service = NxComMgr::findServiceByPath(c_comMgrEthPath);
    EXPECT_TRUE(service.path.path().isEmpty());
    EXPECT_TRUE(service.properties.isEmpty());
    EXPECT_TRUE(NxComMgr::findTechnologyByPath(c_comMgrWifiPath).path.path().isEmpty());
}

TEST_F(NxComMgrTest, ConnmanGoneMidwayGivesEmptyListsWithoutACall)
{
    // Shows that the list was filled before the stop; without this check a faulty setup would pass
    // the test too.
    ASSERT_EQ(NxComMgr::getServices().size(), 2);
    m_connman.stop();
    EXPECT_TRUE(NxComMgr::getServices().isEmpty());
    EXPECT_TRUE(NxComMgr::getTechnologies().isEmpty());
}

// Receives one signal on a connection of its own, so that the object crosses the wire.
class NxComMgrSignalCatcher : public QObject {
    Q_OBJECT
public slots:
    // Keeps the latest message; the invalid type of a default QDBusMessage tells the waiting test
    // that nothing has arrived yet.
    void caught(const QDBusMessage& message) { m_message = message; }

public:
    QDBusMessage m_message;
};

TEST_F(NxComMgrTest, AnObjectWrittenAndReadBackKeepsPathAndProperties)
{
    // The type's bus operators have to be registered before the object is put into a message,
    // because QtDBus cannot marshal a custom type it does not know.
    NxComMgr::registerTypes();
    ConnmanObject sent;
    sent.path = QDBusObjectPath(c_comMgrEthPath);
    sent.properties.insert(QStringLiteral("Type"), QStringLiteral("ethernet"));
    // Travels as a single byte on the bus, yet is read back below with toInt like any other
    // number.
    sent.properties.insert(QStringLiteral("Strength"), quint8(42));
    sent.properties.insert(QStringLiteral("Favorite"), true);
    sent.properties.insert(QStringLiteral("Nameservers"), QStringList{QStringLiteral("9.9.9.9")});

    const QString name = QStringLiteral("nxcommgr-roundtrip");
    NxComMgrSignalCatcher catcher;
    {
        // The inner block drops this handle before disconnectFromBus is called below; QtDBus keeps
        // a connection open while handles to it remain.
        QDBusConnection receiver = QDBusConnection::connectToBus(m_bus.address(), name);
        ASSERT_TRUE(receiver.connect(QString(), QStringLiteral("/nxtest/roundtrip"), QStringLiteral("nx.test"),
                                     QStringLiteral("Object"), &catcher, SLOT(caught(QDBusMessage))));
        QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/nxtest/roundtrip"), QStringLiteral("nx.test"),
                                                         QStringLiteral("Object"));
        signal << QVariant::fromValue(sent);
        ASSERT_TRUE(QDBusConnection::systemBus().send(signal));
        // The slot runs from this thread's event loop, so the wait has to keep that loop turning
        // rather than simply sleep.
        ASSERT_TRUE(QTest::qWaitFor([&] { return catcher.m_message.type() == QDBusMessage::SignalMessage; }, 10000));
    }
    QDBusConnection::disconnectFromBus(name);
    // One structure made of an object path and a dictionary from string to variant.
    EXPECT_EQ(catcher.m_message.signature(), QStringLiteral("(oa{sv})"));

    ConnmanObject received;
    // An entry put in beforehand shows that reading replaces the properties. If they were merged,
    // Stale would survive and the size checked at the end would be 5 instead of 4.
    received.properties.insert(QStringLiteral("Stale"), 1);
    catcher.m_message.arguments().at(0).value<QDBusArgument>() >> received;
    EXPECT_EQ(received.path.path(), c_comMgrEthPath);
    EXPECT_FALSE(received.properties.contains(QStringLiteral("Stale")));
    EXPECT_EQ(received.properties.value(QStringLiteral("Type")).toString(), QStringLiteral("ethernet"));
    EXPECT_EQ(received.properties.value(QStringLiteral("Strength")).toInt(), 42);
    EXPECT_EQ(received.properties.value(QStringLiteral("Favorite")).toBool(), true);
    EXPECT_EQ(received.properties.value(QStringLiteral("Nameservers")).toStringList(),
              QStringList{QStringLiteral("9.9.9.9")});
    EXPECT_EQ(received.properties.size(), 4);
}

} // namespace

#include "nxcommgr_test.moc"
