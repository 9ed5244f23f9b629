// The trend function of the running instrument: NxApp and the board manager on a private bus
// and instrument root, its keys pressed through nxsim; the campaign it records is read back
// from the card with jq.
#include "nxtestbus.h"
#include "nxtestroot.h"
#include "nxtestwait.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <gtest/gtest.h>

#include <memory>

namespace {

QString trendTool(QString const& program, QStringList const& arguments)
{
    QProcess tool;
    tool.start(program, arguments);
    tool.waitForFinished(10000);
    return QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
}

bool trendBoardManagerUp()
{
    const QString name = QStringLiteral("nx_trend_test_bus");
    bool up = false;
    {
        QDBusConnection bus =
            QDBusConnection::connectToBus(QString::fromLocal8Bit(qgetenv("DBUS_SYSTEM_BUS_ADDRESS")), name);
        up = bus.isConnected() &&
             bus.interface()->isServiceRegistered(QStringLiteral("com.tervane.Lumetra2.BoardManager"));
    }
    QDBusConnection::disconnectFromBus(name);
    return up;
}

class TrendProgram {
public:
    explicit TrendProgram(QString const& path)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start(path, QStringList());
        m_process.waitForStarted(10000);
    }
    ~TrendProgram()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            if (!m_process.waitForFinished(30000)) {
                m_process.kill();
                m_process.waitForFinished(5000);
            }
        }
    }
    QString output()
    {
        m_process.waitForReadyRead(10);
        m_seen += QString::fromLocal8Bit(m_process.readAllStandardOutput());
        m_process.readAllStandardError();
        return m_seen;
    }
    std::string report() { return output().right(4000).toStdString(); }

private:
    QProcess m_process;
    QString m_seen;
};

class NxAppTrendTest : public NxTest::InstrumentRootTest {
protected:
    void SetUp() override
    {
        for (const char* dir : {"/tmp/SD", "/tmp/USB", "/tmp/User_part", "/opt"})
            m_root.makeDir(dir);
        m_bus = std::make_unique<NxTest::PrivateSystemBus>();
        ASSERT_TRUE(m_bus->isRunning());
        m_manager = std::make_unique<TrendProgram>(QStringLiteral(NX_BOARDMANAGER_BIN));
        ASSERT_TRUE(NxTest::waitFor(trendBoardManagerUp));
    }
    void TearDown() override
    {
        m_manager.reset();
        m_bus.reset();
    }
    // A key tapped on the front panel, once the application has seen it go.
    void tap(TrendProgram& app, int bit)
    {
        const int before = app.output().count(QStringLiteral("key released"));
        trendTool(QStringLiteral(NX_SIM_TOOL), {"key", "tap", QString::number(bit)});
        ASSERT_TRUE(NxTest::waitFor([&] { return app.output().count(QStringLiteral("key released")) > before; }))
            << app.report();
    }
    // The first file of the card's trend folder whose name ends so.
    QString trendFile(QString const& suffix) const
    {
        QDirIterator it(m_root.host(QStringLiteral("/tmp/SD/6103/Trend")), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (path.endsWith(suffix))
                return path;
        }
        return QString();
    }

    std::unique_ptr<NxTest::PrivateSystemBus> m_bus;
    std::unique_ptr<TrendProgram> m_manager;
};

constexpr int tc_c_trendStartupMs = 90000;

TEST_F(NxAppTrendTest, QuickStartFromTheScheduleThenSoftKeyEightStopsByHand)
{
    TrendProgram app(QStringLiteral(NX_APP_BIN));
    ASSERT_TRUE(NxTest::waitFor([&] { return app.output().contains("start-up done"); }, tc_c_trendStartupMs))
        << app.report();
    // The first start-up shows the sudden power loss: Enter answers it.
    ASSERT_NO_FATAL_FAILURE(tap(app, 13));
    ASSERT_NO_FATAL_FAILURE(tap(app, 21)); // trend key: the record list
    ASSERT_NO_FATAL_FAILURE(tap(app, 6));  // soft key 6: the schedule
    ASSERT_NO_FATAL_FAILURE(tap(app, 2));  // soft key 2: quick start
    // The recording starts a few periods later and writes its start document.
    ASSERT_TRUE(NxTest::waitFor([&] { return !trendFile(QStringLiteral("_start.trs")).isEmpty(); }, 60000))
        << app.report();
    ASSERT_NO_FATAL_FAILURE(tap(app, 9)); // soft key 8: stop
    ASSERT_TRUE(NxTest::waitFor([&] { return !trendFile(QStringLiteral("_stop.trs")).isEmpty(); }, 60000))
        << app.report();
    const QString stop = trendFile(QStringLiteral("_stop.trs"));
    ASSERT_TRUE(NxTest::waitFor(
        [&] { return trendTool(QStringLiteral("jq"), {"-c", ".StatusStop", stop}).contains("Manual"); }, 10000))
        << trendTool(QStringLiteral("jq"), {"-c", ".", stop}).toStdString();
}

} // namespace
