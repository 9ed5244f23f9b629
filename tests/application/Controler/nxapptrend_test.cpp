// The trend function of the running instrument: NxApp and the board manager on a private bus
// and instrument root, its keys pressed through nxsim; the campaign it records is read back
// from the card with jq.
#include "Campaign/Trend/nxcampaignextractortrend.h"
#include "Common/nxlocator.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Recording/nxcontexttrend.h"
#include "Context/nxcontextmgr.h"
#include "FileSystem/nxfilesystem.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "WriterReaderStorage/Storage/nxstoragemanager.h"
#include "WriterReaderStorage/Storage/nxstoragemanagerthread.h"
#include "nxappprocess.h"
#include "nxtestbus.h"
#include "nxtestroot.h"
#include "nxtestwait.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <memory>

namespace {

QString trendTool(QString const& program, QStringList const& arguments)
{
    return NxTest::runTool(program, arguments);
}

bool trendBoardManagerUp()
{
    return NxTest::boardManagerOnTestBus();
}

class TrendProgram : public NxTest::AppProcess {
public:
    explicit TrendProgram(QString const& path) : AppProcess(path) {}
    std::string report() { return AppProcess::report(4000, 2000); }
};

class NxAppTrendTest : public NxTest::InstrumentRootTest {
protected:
    void SetUp() override
    {
        for (const char* dir : {"/tmp/SD", "/tmp/USB", "/tmp/User_part", "/opt"})
            m_root.makeDir(dir);
        // The instrument's software image brings its factory monitoring profiles.
        ASSERT_TRUE(NxTest::installFactoryProfiles(m_root.root()));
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
    // A key tapped on the front panel, once the screen has handled its release. A key
    // tapped while the previous one still changes the screen would be dropped, as on the
    // instrument.
    void tap(TrendProgram& app, int bit)
    {
        const int from = app.output().size();
        trendTool(QStringLiteral(NX_SIM_TOOL), {"key", "tap", QString::number(bit)});
        // The key's code, as the board's key poller posted it.
        static const QRegularExpression released(QStringLiteral("key released (\\d+)\n"));
        QString code;
        ASSERT_TRUE(NxTest::waitFor([&] {
            const QRegularExpressionMatch found = released.match(app.output(), from);
            code = found.captured(1);
            return found.hasMatch();
        })) << app.report();
        const QString handled = QStringLiteral("key %1 release handled").arg(code);
        ASSERT_TRUE(NxTest::waitFor([&] { return app.output().indexOf(handled, from) >= 0; }))
            << "no '" << handled.toStdString() << "'\n"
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
    // The first data file open: records are coming.
    ASSERT_TRUE(NxTest::waitFor([&] { return !trendFile(QStringLiteral(".trd~")).isEmpty(); }, 60000)) << app.report();
    ASSERT_NO_FATAL_FAILURE(tap(app, 9)); // soft key 8: stop
    ASSERT_TRUE(NxTest::waitFor([&] { return !trendFile(QStringLiteral("_stop.trs")).isEmpty(); }, 60000))
        << app.report();
    const QString stop = trendFile(QStringLiteral("_stop.trs"));
    ASSERT_TRUE(NxTest::waitFor(
        [&] {
            return trendTool(QStringLiteral("jq"), {"-c", ".StatusStop", stop}).contains("Manual");
        },
        10000))
        << trendTool(QStringLiteral("jq"), {"-c", ".", stop}).toStdString();
    app.terminate();

    // In-process on that card: the campaign is row 1, and its curve is the scenario's 230 V
    // (or 50 Hz).
    using Live = Nx::NxLocatorMt<NxConf::NxConfiguration>;
    using Machines = Nx::NxLocatorMt<NxCtx::NxContextStateMachines>;
    Live::provide(std::make_unique<NxConf::NxConfiguration>());
    Machines::provide(std::make_unique<NxCtx::NxContextStateMachines>());
    NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, m_root.host(QStringLiteral("/tmp/SD")));
    NxWriterReaderStorage::NxStorageManagerThread* storage = NxWriterReaderStorage::NxStorageManager::start();
    {
        NxCtx::NxContextMgr manager(QCoreApplication::instance(), nullptr, nullptr);
        NxCtx::NxContextTrend* trend = manager.contextTrend();
        manager.switchDisplayContext(trend, QVariant::fromValue(NxCtx::NxTrendSubMode::RecordList), 0, false);
        auto idle = [&] { return !trend->isCampaignReading(); };
        trend->startCampaignScan(true, true);
        ASSERT_TRUE(NxTest::waitFor([&] { return idle() && trend->readingFinished(); }));
        ASSERT_EQ(trend->recordList().size(), 1);
        ASSERT_EQ(trend->selectedRecord(), 1);
        trend->manageEnterKeyReleased();
        ASSERT_TRUE(NxTest::waitFor(idle));
        trend->updateRecordData();
        // Vrms when the quick start's set-up records it, else the frequency (the default set-up).
        int vrms = -1;
        int wanted = NxConf::GT_Vrms;
        double expected = 230.0;
        double tolerance = 1.0;
        for (int pass = 0; pass < 2 && vrms < 0; ++pass) {
            for (int i = 0; i < trend->measureList().size(); ++i)
                if (trend->getCampaignData(trend->recordList()[0], i)->type.value() == wanted)
                    vrms = i;
            if (vrms < 0) {
                wanted = NxConf::GT_Hz;
                expected = 50.0;
                tolerance = 0.1;
            }
        }
        ASSERT_GE(vrms, 0);
        // Keys 3 to 8 of each page stand for six measures once there are more than eight.
        int key = vrms;
        if (trend->recordDataPage()->count() > 1) {
            const int page = (vrms + 6) / 6;
            for (int p = 1; p < page; ++p)
                trend->manageMenu2KeyReleased();
            key = vrms - 6 * page + 8;
        }
        ASSERT_EQ(trend->getMeasureFromButton(static_cast<signed char>(key))->type.value(), wanted);
        switch (key) {
        case 0:
            trend->manageMenu1KeyReleased();
            break;
        case 1:
            trend->manageMenu2KeyReleased();
            break;
        case 2:
            trend->manageMenu3KeyReleased();
            break;
        case 3:
            trend->manageMenu4KeyReleased();
            break;
        case 4:
            trend->manageMenu5KeyReleased();
            break;
        case 5:
            trend->manageMenu6KeyReleased();
            break;
        case 6:
            trend->manageMenu7KeyReleased();
            break;
        default:
            trend->manageMenu8KeyReleased();
            break;
        }
        ASSERT_EQ(trend->displayId(), NxView::NxDisp::DISPLAY_TREND_RECORD_WAVE);
        ASSERT_TRUE(
            NxTest::waitFor([&] { return trend->extractor()->status(false) == NxCamp::NxCampaignExtractor::Idle; }));
        QCoreApplication::processEvents();
        ASSERT_FALSE(trend->plotData()->isEmpty());
        for (auto const& point : *trend->plotData()) {
            ASSERT_FALSE(point.isEmpty());
            EXPECT_NEAR(point[0].value(0).y(), expected, tolerance);
        }
    }
    NxWriterReaderStorage::NxStorageManager::stop(storage);
    Nx::NxLocatorMt<NxWriterReaderStorage::NxStorageManager>::provide(nullptr);
    NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, QString());
    Machines::provide(nullptr);
    Live::provide(nullptr);
}

} // namespace
