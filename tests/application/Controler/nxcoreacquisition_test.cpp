#include "Common/nxlocator.h"
#include "Configuration/nxconfiguration.h"
#include "Container/nxlivedisplay.h"
#include "Context/Device/nxcontextfpga.h"
#include "Controler/nxcore.h"
#include "Controler/nxcoreacquisition.h"
#include "Controler/nxcoreservices.h"
#include "FileSystem/nxfilesystem.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "nxsimboard.h"
#include "nxsimfpga.h"
#include "nxsimsoc.h"
#include "nxtestbus.h"
#include "nxtestlog.h"
#include "nxtestroot.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSemaphore>
#include <gtest/gtest.h>

namespace {

using namespace NxControler;

constexpr int64_t CORE_ACQ_TICK_NS = 200000000LL;
constexpr int64_t CORE_ACQ_BASE_NS = 7200LL * 300000 * 1000000000LL;

// Records the calls the core makes for its acquisition and the power-off's end.
class AcqRecordingServices : public NxCoreServices {
public:
    QStringList calls;
    int startAcquisition(NxCore&, NxContainer::NxLiveDisplayWrite* screen,
                         NxContainer::NxLiveDisplayWrite* signal) override
    {
        calls << QString("start acquisition %1").arg(screen && signal && screen != signal ? "two writers" : "?");
        return 0;
    }
    void stopAcqAcquisition(NxCore&, NxShutdownType type) override
    {
        calls << QString("stop acquisition %1").arg(int(type.value()));
    }
    bool batteryStatus(NxCtx::BatteryStatus& status, bool& charging) override
    {
        status = NxCtx::CHARGER_OFF_BAT_INF_80;
        charging = false;
        return true;
    }
    void showMessage(int, QString const&) override {}
    bool notifyToShutdown() override
    {
        calls << "notify";
        return true;
    }
    void powerOff(bool) override { calls << "power off"; }
    void quitEventLoop() override {}
    void saveCurrentConfigToProfile(NxConf::NxProfileId) override {}
    void blinkLedsForShutdown() override {}
    void enableBackLight(bool) override {}
    int startupType() override { return 1; }
    uint16_t model() override { return 0x6103; }
};

// Names of this process's threads as the system shows them.
QStringList acqThreadNames()
{
    QStringList names;
    for (const QString& task : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(QStringLiteral("/proc/self/task/%1/comm").arg(task));
        if (comm.open(QIODevice::ReadOnly))
            names << QString::fromLocal8Bit(comm.readAll()).trimmed();
    }
    return names;
}

template <typename Done> bool acqWaitFor(Done done)
{
    QDeadlineTimer deadline(10000);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// A thread that has ended leaves the system's list a moment after its last instruction.
bool acqThreadGone(const char* name)
{
    return acqWaitFor([name] { return !acqThreadNames().contains(QLatin1String(name)); });
}

class NxCoreAcquisitionTest : public NxTest::InstrumentRootTest {
protected:
    void SetUp() override
    {
        m_root.makeDir("/tmp/User_part");
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::USER_PART, m_root.host("/tmp/User_part"));
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
        Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(std::make_unique<NxCtx::NxContextStateMachines>());
        auto services = std::make_unique<AcqRecordingServices>();
        m_services = services.get();
        m_core = std::make_unique<NxCore>(ERROR_NONE, std::move(services));
        // Past a 2-hour boundary: the next windows bring only the 200 ms frames.
        m_clock = std::make_shared<NxSim::ManualSocClock>(CORE_ACQ_BASE_NS);
        NxSim::Soc::setClock(m_clock);
    }
    void TearDown() override
    {
        m_core.reset();
        NxSim::Soc::setClock(nullptr);
        Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(nullptr);
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
    }
    std::function<void(QThread*)> quitFromCore()
    {
        NxCore* core = m_core.get();
        return [core](QThread* t) { emit core->quitAcqMeasure(t, NxShutdownType(SHUTDOWN_MANUAL)); };
    }
    static bool hpsStarted() { return (NxSim::Fpga::current()->peek(0x106) & 0x2) != 0; }
    static long long released()
    {
        const NxSim::SocCounts c = NxSim::Soc::localCounts();
        return c.total(c.released);
    }
    static long long delivered()
    {
        const NxSim::SocCounts c = NxSim::Soc::localCounts();
        return c.total(c.delivered);
    }

    // The remote control the core starts asks the board manager for the identity: on a
    // private bus, never the host's (a failed first connection would stay for the process).
    NxTest::PrivateSystemBus m_bus;
    AcqRecordingServices* m_services = nullptr;
    std::unique_ptr<NxCore> m_core;
    std::shared_ptr<NxSim::ManualSocClock> m_clock;
    NxContainer::NxLiveDisplay m_screen;
    NxContainer::NxLiveDisplay m_signal;
};

TEST_F(NxCoreAcquisitionTest, FramesGoRoundAndBothThreadsEnd)
{
    NxTest::LogLines lines("NxCore");
    NxCtx::NxContextFpga fpga(nullptr);
    NxCoreAcquisition acquisition;
    ASSERT_FALSE(hpsStarted());
    ASSERT_EQ(acquisition.start(*m_core, &fpga, nullptr, &m_screen, &m_signal), 0);
    EXPECT_EQ(acquisition.status(), 0);
    EXPECT_TRUE(acqThreadNames().contains("nxAcqThread"));
    EXPECT_TRUE(acqThreadNames().contains("nxAcqMeasureThr")); // the system keeps 15 characters
    // nxAcqready starts the FPGA's measurement processor, and the board measures.
    ASSERT_TRUE(acqWaitFor(hpsStarted));
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(m_clock->settle(10000));
        m_clock->advance(CORE_ACQ_TICK_NS);
        ASSERT_TRUE(m_clock->settle(10000));
        ASSERT_TRUE(acqWaitFor([&] { return delivered() == 7 * (i + 1); })) << delivered();
    }
    // The graph keeps the latest frames of each kind: the older ones have gone back.
    EXPECT_TRUE(acqWaitFor([&] { return released() > 0; })) << released();
    EXPECT_LT(released(), 21);
    acquisition.stop(quitFromCore());
    EXPECT_TRUE(acqThreadGone("nxAcqThread"));
    EXPECT_TRUE(acqThreadGone("nxAcqMeasureThr"));
    EXPECT_EQ(lines.count("did not end"), 0);
    const NxSim::SocCounts c = NxSim::Soc::localCounts();
    EXPECT_EQ(c.total(c.produced), 21);
    EXPECT_EQ(c.total(c.overruns), 0);
    EXPECT_EQ(c.total(c.held), 0);
    acquisition.stop(quitFromCore()); // once only
}

TEST_F(NxCoreAcquisitionTest, NoAcquisitionThreadWhenThePoolsCannotBeHad)
{
    NxTest::LogLines lines("NxAcq");
    ASSERT_TRUE(NxSim::Soc::setFail("pool", 23));
    NxCoreAcquisition acquisition;
    ASSERT_EQ(acquisition.start(*m_core, nullptr, nullptr, &m_screen, &m_signal), 0);
    EXPECT_LT(acquisition.status(), 0);
    EXPECT_EQ(lines.count("failed allocation soc FRAME10s"), 1);
    EXPECT_FALSE(acqThreadNames().contains("nxAcqThread"));
    EXPECT_TRUE(acqThreadNames().contains("nxAcqMeasureThr"));
    // The measurement thread is stopped all the same.
    acquisition.stop(quitFromCore());
    EXPECT_TRUE(acqThreadGone("nxAcqMeasureThr"));
}

// A measurement thread that does not end in time is left behind; the pipe's write end is
// closed, so the acquisition thread ends anyway.
TEST_F(NxCoreAcquisitionTest, ShutdownWaitsForEachThreadWithinItsLimit)
{
    NxTest::LogLines lines("NxCore");
    NxCoreAcquisition acquisition(200);
    ASSERT_EQ(acquisition.start(*m_core, nullptr, nullptr, &m_screen, &m_signal), 0);
    QThread* measurement = acquisition.measurementThread();
    ASSERT_NE(measurement, nullptr);
    QSemaphore blocked;
    QSemaphore unblock;
    QObject blocker;
    blocker.moveToThread(measurement);
    QMetaObject::invokeMethod(&blocker, [&] {
        blocked.release();
        unblock.acquire();
    });
    ASSERT_TRUE(blocked.tryAcquire(1, 10000));
    acquisition.stop(quitFromCore());
    EXPECT_EQ(lines.count("nxAcqMeasureThread did not end within 200 ms"), 1);
    EXPECT_EQ(lines.count("nxAcqThread did not end"), 0);
    EXPECT_TRUE(acqThreadGone("nxAcqThread"));
    unblock.release();
    ASSERT_TRUE(measurement->wait(10000)); // its late messages went nowhere
    delete measurement;
}

TEST_F(NxCoreAcquisitionTest, CoreStartsAfterTheProfileAndStopsFirst)
{
    NxCore::setCoreStatus(NxStatusCore(STATUS_CORE_INITIALISATION));
    m_core->startThreadAcqAndCp();
    m_core->startThreadAcqAndCp();                                    // a later profile load starts nothing
    EXPECT_EQ(m_services->calls, QStringList{"start acquisition ?"}); // no live displays without initialize
    NxCore::setCoreStatus(NxStatusCore(STATUS_CORE_STANDARD));
    m_core->okReboot();
    m_core->shutdown();
    EXPECT_EQ(m_services->calls, (QStringList{"start acquisition ?", "stop acquisition 4", "notify", "power off"}));
}

// The default services need the context manager the FPGA context belongs to.
TEST_F(NxCoreAcquisitionTest, DefaultServicesStartNothingWithoutContextManager)
{
    NxCoreServices services;
    EXPECT_EQ(services.startAcquisition(*m_core, &m_screen, &m_signal), -1);
    EXPECT_TRUE(acqThreadGone("nxAcqMeasureThr"));
    services.stopAcqAcquisition(*m_core, NxShutdownType(SHUTDOWN_MANUAL));
}

} // namespace
