#pragma once

#include "Common/nxlocator.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Network/nxcontextnetworktcpip.h"
#include "Context/Network/nxremotesockets.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "nxdevicetesthelpers.h"
#include "nxfakeboardmanager.h"
#include "nxtestbus.h"
#include "nxtestroot.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace NxTest {

// Hears the network interfaces' propertyChanged after a context subscribed: once it
// has heard its probe, the context's own subscription is in place too.
class NetworkBusProbe : public QObject {
    Q_OBJECT
public slots:
    void heard(QString, QString name, QDBusVariant)
    {
        if (name == QLatin1String("Probe"))
            ++probes;
    }

public:
    int probes = 0;
};

// The fake board manager on a private bus, a live configuration that never reaches an
// update server, the remote-socket hooks counted, and a free interface token. The bus is
// one for the whole process: the D-Bus library keeps the first system-bus address it saw.
class NetworkContextTest : public ::testing::Test {
protected:
    using Live = Nx::NxLocatorMt<NxConf::NxConfiguration>;

    void SetUp() override
    {
        ASSERT_TRUE(sharedBus().isRunning());
        m_fake = std::make_unique<FakeBoardManager>();
        ASSERT_TRUE(m_fake->ready());
        Live::provide(std::make_unique<NxConf::NxConfiguration>());
        Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(std::make_unique<NxCtx::NxContextStateMachines>());
        configure([](NxConf::NxConfiguration& c) {
            c.updating(false)->setDownloader([](QString const&, QString const&) { return 1; });
        });
        NxCtx::NxRemoteSockets sockets;
        sockets.stopScpiOverTcp = [this] { ++m_scpiStops; };
        sockets.disconnectHrxServer = [this] { ++m_hrxStops; };
        NxCtx::NxRemoteSockets::install(sockets);
        freeToken();
    }
    void TearDown() override
    {
        freeToken();
        NxCtx::NxRemoteSockets::install({});
        NxCtx::NxContextNetworkTcpIp::setCallTimeout(NxCtx::NxContextNetworkTcpIp::DEFAULT_CALL_TIMEOUT_MS);
        {
            auto c = Live::get();
            c->updating(false)->waitForCheck();
        }
        Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(nullptr);
        Live::provide(nullptr);
    }

    static PrivateSystemBus& sharedBus()
    {
        static PrivateSystemBus bus;
        return bus;
    }
    static void freeToken()
    {
        for (auto i : {NxCtx::INTERFACE_ETHERNET, NxCtx::INTERFACE_WAP, NxCtx::INTERFACE_WIFI})
            NxCtx::NxContextNetworkTcpIp::setInterfaceInUse(i, false);
    }
    static void configure(const std::function<void(NxConf::NxConfiguration&)>& change)
    {
        auto c = Live::get();
        change(*c);
    }
    template <typename T> static T read(const std::function<T(NxConf::NxConfiguration&)>& get)
    {
        auto c = Live::get();
        return get(*c);
    }
    // A round trip to the bus: the match rules asked for before it are in place after it.
    static void syncBus()
    {
        QDBusConnection::systemBus().call(QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId")));
    }
    template <typename Context> std::unique_ptr<Context> activated()
    {
        auto context = std::make_unique<Context>(nullptr);
        context->setSupported(true);
        context->activate();
        NetworkBusProbe probe;
        const QString suffix = QString::fromLatin1(context->type() == NxCtx::CONTEXT_ETHERNET ? "Ethernet"
                                                   : context->type() == NxCtx::CONTEXT_WIFI   ? "WIFI"
                                                                                              : "WIFIAP");
        QDBusConnection::systemBus().connect(
            QStringLiteral("com.tervane.Lumetra2.BoardManager"), QStringLiteral("/NxComMgr"),
            QStringLiteral("com.tervane.Lumetra2.BoardManager.") + suffix, QStringLiteral("propertyChanged"), &probe,
            SLOT(heard(QString, QString, QDBusVariant)));
        // Signals sent before the bus applies a subscription are lost: probe until heard.
        for (int i = 0; i < 200 && probe.probes == 0; ++i) {
            m_fake->emitNetworkProperty(suffix, QStringLiteral("Probe"), 0);
            waitFor([&] { return probe.probes > 0; }, 20);
        }
        EXPECT_GT(probe.probes, 0);
        return context;
    }
    FakeNetworkInterface network(const char* suffix)
    {
        FakeBoardState s = m_fake->state();
        return FakeBoardManager::network(s, QLatin1String(suffix));
    }

    InstrumentRoot m_root;
    std::unique_ptr<FakeBoardManager> m_fake;
    int m_scpiStops = 0;
    int m_hrxStops = 0;
};

} // namespace NxTest
