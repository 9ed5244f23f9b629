#pragma once

// The recording controllers alive: the context manager and its controllers drive the
// measurement object on the simulated board, whose processors record on the card and report
// back to the manager, as on the instrument (the measurement thread's requests queued).
#include "../../Configuration/nxtestprofile.h"
#include "../../WriterReaderStorage/nxstoragetestfixture.h"

#include "Acquisition/Monitor/nxprocessormonitor.h"
#include "Acquisition/nxacqmeasure.h"
#include "Acquisition/nxrecordingcampaign.h"
#include "Common/nxevent.h"
#include "Configuration/Sections/nxalarmparameters.h"
#include "Configuration/Sections/nxconfprogalarm.h"
#include "Configuration/Sections/nxconfprogmonitor.h"
#include "Configuration/Sections/nxconfprogtransient.h"
#include "Configuration/Sections/nxconfprogtrend.h"
#include "Configuration/nxconfiguration.h"
#include "ConfigurationEnums/nxstatuscore.h"
#include "ConfigurationEnums/nxstoptype.h"
#include "Container/nxlivedisplay.h"
#include "Context/Device/nxcontextdevice.h"
#include "Context/Profile/nxcontextprofile.h"
#include "Context/Recording/nxcontextalarmrecording.h"
#include "Context/Recording/nxcontextinrushrecording.h"
#include "Context/Recording/nxcontextmonitorrecording.h"
#include "Context/Recording/nxcontexttransientrecording.h"
#include "Context/Recording/nxcontexttrendrecording.h"
#include "Context/Services/nxglobalwarnings.h"
#include "Context/nxcontextmgr.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "nxsimfpga.h"
#include "nxsimframes.h"
#include "nxsimscenario.h"
#include "nxsimsoc.h"
#include "nxtestbus.h"

#include <QDirIterator>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace NxRecordingBoard {

using namespace NxCtx;
using Machines = Nx::NxLocatorMt<NxContextStateMachines>;
using Live = Nx::NxLocatorMt<NxConf::NxConfiguration>;

constexpr int64_t tc_c_boardNs = 1000000000LL;
constexpr int64_t tc_c_boardTick = 200000000LL;
constexpr int64_t tc_c_boardT0 = 7200LL * 100000; // board seconds, a 2-hour boundary
// The order in which the board writes the frames of one instant (SoC types).
const int tc_c_boardOrder[] = {1, 2, 3, 4, 20, 5, 6, 7, 8, 24, 23, 21, 22};

// "Vrms" of V1 above 250 V on the 10/12-cycle values, the session's alarm.
inline void setSessionAlarm(NxConf::NxConfigurationWithoutMonitorMgnt& c)
{
    NxConf::NxAlarmParameters vrms;
    vrms.setEnable(true);
    vrms.setType(NxConf::NxAlarmMeasurement(NxConf::ALARM_MEAS_VRMS));
    vrms.setFrameType(NxConf::NxPeriod(NxConf::PERIOD_10_12C));
    vrms.setChannelConfig(NxConf::NxAlarmTarget(NxConf::AlarmTarget(1)));
    vrms.setComparatorType(NxConf::NxAlarmComparatorType(NxConf::ALARM_COMPARATOR_GREATER));
    vrms.setTriggeringThreshold(250.0f);
    vrms.setTriggeringThresholdPrefix(NxConf::NxUnitPrefix(NxConf::UNIT_PREFIX_UNIT));
    vrms.setHysteresis(NxConf::NxAlarmHysteresis(NxConf::ALARM_HYSTERESIS_2));
    c.alarm(false)->setAlarmParameters(0, vrms);
}

class RecordingBoardTest : public NxTest::StorageTest {
protected:
    void SetUp() override
    {
        StorageTest::SetUp();
        m_root.makeDir("/tmp/User_part/user1_profile");
        Machines::provide(std::make_unique<NxContextStateMachines>());
        Live::provide(std::make_unique<NxConf::NxConfiguration>());
        NxSim::Media::setFreeLimit(NxFileSystem::SD_CARD, int64_t(1) << 36);
        {
            auto c = Live::get();
            c->hookUp(false)->setDistributionSystem(NxConf::NxDistributionSystem(NxConf::DISTRIBUTION_3P_4W));
            c->nominal(false)->setNominalFreq(NxConf::NxNominalFreq(NxConf::NOMINAL_FREQ_50HZ));
            setSessionAlarm(*c);
            ASSERT_EQ(c->progTrend(false)->setAggregationPeriod(NxConf::AGGREGATION_1S), 0);
            c->progTransient(false)->setCount(10);
            c->progTransient(false)->setDetectionType(NxConf::NxTransientOrSurgeDetection(NxConf::DETECTION_TRANSIENT));
        }
        programFrom(tc_c_boardT0 - 10);
        NxSim::FrameProducer::instance().reset();
        NxSim::Fpga::current()->poke(0x505, 1); // 50 Hz
        ASSERT_TRUE(NxSim::ScenarioFile::write(NxSim::Scenario::defaults(0)));

        m_mgr = std::make_unique<NxContextMgr>(QCoreApplication::instance(), nullptr, nullptr);
        m_measure = std::make_unique<NxAcquisition::NxAcqMeasure>(-1, &m_screen, &m_signal, m_mgr.get());
        // The measurement thread hears the manager through a queued connection.
        QObject::disconnect(m_mgr.get(), &NxContextMgr::newAcquisitionRequest, m_measure.get(),
                            &NxAcquisition::NxAcqMeasure::newAcquisitionRequest);
        QObject::connect(m_mgr.get(), &NxContextMgr::newAcquisitionRequest, m_measure.get(),
                         &NxAcquisition::NxAcqMeasure::newAcquisitionRequest, Qt::QueuedConnection);
        QObject::connect(m_mgr.get(), &NxContextMgr::newAcquisitionRequest,
                         [this](NxAcquisitionRequest r, NxConf::NxStopType t) {
                             requests.push_back({r, t.value()});
                         });
        Machines::get()->coreState()->setStatus(NxControler::NxStatusCore(NxControler::STATUS_CORE_STANDARD));
        for (NxContext* controller : std::initializer_list<NxContext*>{
                 m_mgr->contextTrendRecording(), m_mgr->contextAlarmRecording(), m_mgr->contextInrushRecording(),
                 m_mgr->contextTransientRecording(), m_mgr->contextMonitorRecording()})
            controller->activate();
    }
    void TearDown() override
    {
        m_measure.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_mgr.reset();
        NxSim::Media::setFreeLimit(NxFileSystem::SD_CARD, -1);
        NxFileSystem::NxFileSystem().resetOffset(NxFileSystem::SD_CARD);
        StorageTest::TearDown();
        Live::provide(nullptr);
        Machines::provide(nullptr);
    }
    void programFrom(int64_t boardSeconds)
    {
        const Nx::NxAdvancedTimeSpec start(Nx::NxTimeSpec(unsigned(boardSeconds), 0), 0);
        const Nx::NxAdvancedTimeSpec stop(Nx::NxTimeSpec(unsigned(boardSeconds + 3600), 0), 0);
        {
            auto c = Live::get();
            for (NxConf::NxConfProgRec* programmed : std::initializer_list<NxConf::NxConfProgRec*>{
                     c->progMonitor(false), c->progAlarm(false), c->progTransient(false), c->progTrend(false)}) {
                programmed->setStart(start);
                programmed->setStopProgrammed(stop);
            }
        }
        m_session = NxAcquisition::NxRecordingCampaign::campaignFolder(sd("6103/Monitoring/"), start);
    }
    void produce(int socType)
    {
        std::deque<std::vector<unsigned char>>& ring = m_buffers[socType];
        ring.emplace_back(NxSim::Soc::frameSize(socType));
        if (ring.size() > 60)
            ring.pop_front();
        NxSim::FrameProducer::instance().fill(socType, ring.back().data(), unsigned(ring.back().size()));
        m_measure->receiveFrame(ring.back().data(), socType - 1);
    }
    // Every 200 ms instant up to the board time, the frames in the order the SoC hands them.
    void runTo(double offset)
    {
        NxSim::FrameProducer& board = NxSim::FrameProducer::instance();
        while (m_instant < tc_c_boardT0 * tc_c_boardNs + int64_t(offset * 1e9)) {
            m_instant += tc_c_boardTick;
            board.advanceTo(m_instant);
            for (int t : tc_c_boardOrder) {
                const int64_t period = NxSim::Soc::periodMs(t) * 1000000LL;
                if (period > 0 && m_instant % period == 0)
                    produce(t);
            }
            for (int t = 9; t <= 19; ++t)
                if (board.eventFrameDue(t))
                    produce(t);
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    // Board seconds since the start of the run.
    double boardNow() const { return double(m_instant / tc_c_boardNs - tc_c_boardT0); }
    // Runs the board on until the condition holds.
    bool runUntil(std::function<bool()> const& done)
    {
        double until = boardNow();
        return waitFor([&] {
            runTo(until += 0.2);
            return done();
        });
    }
    static NxRecordingStatus status(NxRecordingState* (NxContextStateMachines::*state)())
    {
        return ((*Machines::get()).*state)()->status();
    }
    // The device context's card announcements reach the manager, as its start-up connects
    // them, and the card is announced in.
    void followTheCard()
    {
        QObject::connect(m_mgr->contextDevice(), &NxContextDevice::setSdCardMounted, m_mgr.get(),
                         &NxContextMgr::sdCardMountedSlot, Qt::QueuedConnection);
        m_mgr->contextDevice()->slotSdcard(true);
        m_mgr->contextDevice()->EndOfSdcardTimerSlot();
        QCoreApplication::processEvents();
    }
    // The card taken out, or put back and announced once settled.
    void setCardIn(bool in)
    {
        ASSERT_TRUE(NxSim::Media::setInserted(NxFileSystem::SD_CARD, in).failure.empty());
        m_mgr->contextDevice()->slotSdcard(in);
        if (!in)
            return;
        m_mgr->contextDevice()->sdSettleTimer().stop();
        m_mgr->contextDevice()->EndOfSdcardTimerSlot();
    }
    // The session and its three at `status`.
    static bool sessionAt(NxRecordingStatus status)
    {
        auto sm = Machines::get();
        for (NxRecordingState* s : {sm->monitorState(), sm->alarmState(), sm->transientState(), sm->trendState()})
            if (s->status() != status)
                return false;
        return true;
    }
    static bool allIdle()
    {
        auto sm = Machines::get();
        for (NxRecordingState* s :
             {sm->trendState(), sm->alarmState(), sm->inrushState(), sm->transientState(), sm->monitorState()})
            if (s->status() != RECORDING_IDLE)
                return false;
        return true;
    }
    static QStringList found(QString const& dir, QString const& pattern)
    {
        QStringList out;
        QDirIterator it(dir, {pattern}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            out << it.next();
        return out;
    }
    static QJsonObject json(QString const& path) { return QJsonDocument::fromJson(readAll(path)).object(); }

    NxTest::PrivateSystemBus m_bus;
    NxContainer::NxLiveDisplay m_screen;
    NxContainer::NxLiveDisplay m_signal;
    std::unique_ptr<NxContextMgr> m_mgr;
    std::unique_ptr<NxAcquisition::NxAcqMeasure> m_measure;
    std::map<int, std::deque<std::vector<unsigned char>>> m_buffers;
    int64_t m_instant = tc_c_boardT0 * tc_c_boardNs;
    QString m_session;
    std::vector<std::pair<int, int>> requests;
};

} // namespace NxRecordingBoard
