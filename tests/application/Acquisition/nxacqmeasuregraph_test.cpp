// The graph the measurement object builds, the screen switching and the recording requests.
#include "Acquisition/nxacqmeasure.h"
#include "Acquisition/nxprocessordisplay.h"
#include "Common/nxevent.h"
#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfprogtrend.h"
#include "Configuration/nxconfiguration.h"
#include "Container/Energy/nxcontenergy.h"
#include "FileSystem/nxfilesystem.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "WriterReaderStorage/Storage/nxstoragemanager.h"
#include "WriterReaderStorage/Storage/nxstoragemanagerthread.h"
#include "nxdisplaytestsupport.h"
#include "nxfaccess.h"
#include "nxsimfpga.h"
#include "nxsimframes.h"
#include "nxsimscenario.h"
#include "nxsimsoc.h"
#include "nxtestroot.h"
#include "nxtestwait.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace NxAcqMeasureGraphTestCases {

using NxAcquisition::NxAcqMeasure;
using NxAcquisition::NxProcessorSinkBase;
using NxDisplayTest::FakeLiveDisplayWrite;
using namespace NxView::NxDisp;

// Receives the events the measurement side posts to the context manager.
class EventCatcher : public QObject {
public:
    // Copies the fields out, as Qt deletes a posted event once it is delivered. Events of other
    // types keep their normal QObject handling, and the type check is what makes the static_cast
    // below valid.
    bool event(QEvent* e) override
    {
        if (e->type() != Nx::NxEvent::TYPE)
            return QObject::event(e);
        auto* ev = static_cast<Nx::NxEvent*>(e);
        events.push_back({ev->name(), int(ev->mode()), int(ev->subMode()), ev->first()});
        return true;
    }
    // Modes are kept as plain integers, so that tests can compare them with values such as -1.
    struct Posted {
        QString name;
        int mode, subMode, code;
    };
    std::vector<Posted> events;
};

// Builds the whole graph on fake displays, with a folder under the test root in place of the SD
// card. The measurement object lives in the test's own thread, so its posted events wait until
// settle() runs.
class NxAcqMeasureGraphTest : public NxTest::InstrumentRootTest {
protected:
    void SetUp() override
    {
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
        // The class-A event log follows the recording states.
        Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(std::make_unique<NxCtx::NxContextStateMachines>());
        // The card folder and the mount directory are set before any request, since recordings
        // look for their root folder there.
        m_root.makeDir("/tmp/SD");
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, m_root.host("/tmp/SD"));
        // The -1 stands for no pipe: buffer releases are not observed in these tests.
        measure = std::make_unique<NxAcqMeasure>(-1, &screen, &signal, nullptr);
        measure->setEventTarget(&catcher);
    }
    void TearDown() override
    {
        // The graph goes first, while the configuration and the state machines it was built with
        // are still provided. A test may already have reset it, in which case this does nothing.
        measure.reset();
        Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(nullptr);
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
    }

    // Looks the source up by its name in the graph. An unknown name records a failure and gives
    // nullptr, which sinks() would dereference, so callers pass only names that graphSources()
    // reports.
    NxAcquisition::NxProcessorSrcBase const* source(QString const& name) const
    {
        for (auto const& s : measure->graphSources())
            if (s.first == name)
                return s.second;
        ADD_FAILURE() << "no source " << name.toStdString();
        return nullptr;
    }
    // The names of the sinks of a source's type, in call order.
    std::vector<std::string> sinks(QString const& name, int type) const
    {
        // The source hands out its sinks through a base type without a name, hence the cast to
        // reach processorName(). The order is kept because tests compare whole lists and look at
        // the last entry.
        std::vector<std::string> out;
        for (auto* sink : source(name)->sinks(NxFrameRaw::NxFrameType(type)))
            out.push_back(dynamic_cast<NxProcessorSinkBase*>(sink)->processorName().toStdString());
        return out;
    }
    // Compares whole names, so "NxProcessorAlarm" is not found in a list that holds only
    // "NxProcessorAlarmValid".
    bool linked(QString const& name, int type, std::string const& sink) const
    {
        for (auto const& s : sinks(name, type))
            if (s == sink)
                return true;
        return false;
    }
    // Which display processors run, by their index.
    std::vector<int> running() const
    {
        // The positions match the PROCESSOR_ constants of NxAcqMeasure and come out in ascending
        // order, so expected lists must be sorted the same way.
        std::vector<int> out;
        for (size_t i = 0; i < measure->displayProcessors().size(); ++i)
            if (measure->displayProcessors()[i]->displaying())
                out.push_back(int(i));
        return out;
    }
    // Delivers what is queued for the test's thread; without it, events posted to the catcher
    // would not show yet.
    void settle() { QCoreApplication::processEvents(); }

    // Declared before measure, which keeps pointers to these three: members are destroyed in
    // reverse order, so the graph never outlives them.
    FakeLiveDisplayWrite screen;
    FakeLiveDisplayWrite signal;
    EventCatcher catcher;
    std::unique_ptr<NxAcqMeasure> measure;
};

// Sinks per source and type before any recording starts; every pair not listed has none.
TEST_F(NxAcqMeasureGraphTest, SinksPerSourceAndType)
{
    const std::string rms = "NxProcessorWaveFormRms", summary = "NxProcessorWaveFormResume",
                      phasor = "NxProcessorWaveFormFresnel", minMax = "NxProcessorWaveFormMinMax",
                      energyDisp = "NxProcessorEnergyDisp", power = "NxProcessorPower",
                      alarmValid = "NxProcessorAlarmValid", trendValid = "NxProcessorTrendValid",
                      sig = "NxProcessorSig", harmonic = "NxProcessorHarmonic", msv = "NxProcessorHarmonicMsv",
                      snapshot = "NxProcessorSnapshot", controller = "NxProcessorControllerFrame",
                      flag = "NxProcessorFlagFrame", disturbance = "NxProcessorDisturbance";
    // Key is source name and frame type, value the sinks in call order. The order counts, as the
    // lists are compared element by element.
    std::map<std::pair<std::string, int>, std::vector<std::string>> expected;
    for (int t : {0, 1, 2, 3})
        expected[{"root", t}] = {rms, snapshot};
    for (int t : {4, 5, 6, 7, 19})
        expected[{"root", t}] = {controller};
    for (int t : {20, 21, 22, 23})
        expected[{"root", t}] = {flag};
    // Type 4 is seen by the disturbance processor before the flag processor, while types 5 to 7 go
    // straight to the latter.
    expected[{"controller", 4}] = {disturbance, flag};
    for (int t : {5, 6, 7})
        expected[{"controller", t}] = {flag};
    expected[{"controller", 19}] = {disturbance};
    expected[{"disturbance", 19}] = {"NxProcessorFromHalfCycle"};
    expected[{"F", 4}] = {summary, rms, phasor, power, "NxProcessorFrom1012C"};
    expected[{"F", 5}] = {summary, power, alarmValid, trendValid, sig, "NxProcessorEnergy"};
    expected[{"F", 6}] = {summary, rms, phasor, power, trendValid, sig, "NxProcessorFrom150180C"};
    expected[{"F", 7}] = {summary, power, sig, "NxProcessorFrom3S"};
    for (int t : {20, 21})
        expected[{"F", t}] = {summary, alarmValid, trendValid, snapshot};
    for (int t : {22, 23})
        expected[{"F", t}] = {sig, snapshot};
    expected[{"half-cycle", 19}] = {minMax, alarmValid, trendValid, sig, msv, snapshot};
    expected[{"10/12-cycle", 4}] = {minMax, alarmValid, trendValid, sig, harmonic, msv, snapshot};
    expected[{"150/180-cycle", 6}] = {minMax, harmonic, msv, snapshot};
    expected[{"3-second", 7}] = {snapshot};
    expected[{"energy", 5}] = {energyDisp, snapshot};

    // The table names nine sources. A tenth whose name is not in it must show no sink for any
    // type.
    ASSERT_EQ(measure->graphSources().size(), 10u);
    for (auto const& s : measure->graphSources()) {
        for (int t = 0; t < NxFrameRaw::FRAME_NONE; ++t) {
            const auto key = std::make_pair(s.first.toStdString(), t);
            const auto it = expected.find(key);
            // find() leaves the table as it is, and a missing pair is compared with an empty list,
            // so an unexpected link fails just as a lost one does.
            EXPECT_EQ(sinks(s.first, t), it == expected.end() ? std::vector<std::string>() : it->second)
                << s.first.toStdString() << " type " << t;
        }
    }
}

TEST_F(NxAcqMeasureGraphTest, DisplaySwitching)
{
    using M = NxAcqMeasure;
    // The steps run on one object, each from the state the step before it left. The order
    // therefore matters: from DISPLAY_POWER to DISPLAY_POWER_MOTOR the screen changes but the same
    // processor must still be running afterwards.
    struct Step {
        NxDisplayId id;
        std::vector<int> running;
    };
    // The signal processor runs throughout; one screen processor at most besides it.
    const Step steps[] = {
        {DISPLAY_WAVEFORM, {M::PROCESSOR_WAVEFORM_RMS, M::PROCESSOR_SIGNAL}},
        {DISPLAY_POWER, {M::PROCESSOR_POWER, M::PROCESSOR_SIGNAL}},
        {DISPLAY_POWER_MOTOR, {M::PROCESSOR_POWER, M::PROCESSOR_SIGNAL}},
        {DISPLAY_HARMONIC, {M::PROCESSOR_SIGNAL, M::PROCESSOR_HARMONIC}},
        {DISPLAY_HOME, {M::PROCESSOR_SIGNAL}},
        {DISPLAY_ENERGY, {M::PROCESSOR_ENERGY, M::PROCESSOR_SIGNAL}},
        {DISPLAY_CONF_ALARM, {M::PROCESSOR_ALARM_VALID, M::PROCESSOR_SIGNAL}},
        {DISPLAY_CONF_TREND_MEASURES, {M::PROCESSOR_TREND_VALID, M::PROCESSOR_SIGNAL}},
        {DISPLAY_MSV, {M::PROCESSOR_SIGNAL, M::PROCESSOR_MSV}},
        {DISPLAY_WAVEFORM_FRESNEL, {M::PROCESSOR_WAVEFORM_FRESNEL, M::PROCESSOR_SIGNAL}},
        {DISPLAY_WAVEFORM_MIN_MAX, {M::PROCESSOR_WAVEFORM_MIN_MAX, M::PROCESSOR_SIGNAL}},
        {DISPLAY_WAVEFORM_SUMMARY, {M::PROCESSOR_WAVEFORM_SUMMARY, M::PROCESSOR_SIGNAL}},
        {DISPLAY_POWER_MOTOR, {M::PROCESSOR_POWER, M::PROCESSOR_SIGNAL}},
        {DISPLAY_MESSAGES, {M::PROCESSOR_SIGNAL}},
    };
    // After start-up: 94, then 92.
    EXPECT_EQ(running(), (std::vector<int>{M::PROCESSOR_WAVEFORM_RMS, M::PROCESSOR_SIGNAL}));
    // After DISPLAY_HARMONIC, for example, DISPLAY_HOME must leave only the signal processor,
    // which shows that the harmonic one was stopped although nothing replaced it.
    for (Step const& step : steps) {
        measure->newDisplay(step.id);
        EXPECT_EQ(running(), step.running) << "screen " << int(step.id);
    }
}

// A processor started by hand shows that a repeated identifier does nothing: it is not
// stopped, and the current one is not started again.
TEST_F(NxAcqMeasureGraphTest, SameScreenAgainDoesNothing)
{
    // DISPLAY_WAVEFORM is already current after start-up. Starting one processor and stopping the
    // other by hand makes the running set differ from what any real switch to that screen would
    // give.
    measure->displayProcessor(DISPLAY_HARMONIC)->startDisplay();
    measure->displayProcessor(DISPLAY_WAVEFORM)->stopDisplay();
    measure->newDisplay(DISPLAY_WAVEFORM);
    EXPECT_EQ(running(), (std::vector<int>{NxAcqMeasure::PROCESSOR_SIGNAL, NxAcqMeasure::PROCESSOR_HARMONIC}));
    // The home screen has no processor of its own. The harmonic one survives because a switch
    // stops the processor of the screen being left and does not sweep through all of them.
    measure->newDisplay(DISPLAY_HOME);
    EXPECT_EQ(running(), (std::vector<int>{NxAcqMeasure::PROCESSOR_SIGNAL, NxAcqMeasure::PROCESSOR_HARMONIC}))
        << "from 92, only the waveform processor is stopped";
}

// Through the settings themselves: started or not, all eleven get the change.
TEST_F(NxAcqMeasureGraphTest, RealTimeSettingReachesEveryDisplayProcessor)
{
    {
        // The access to the configuration ends with this block, before settle() lets queued
        // handlers run.
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        ASSERT_EQ(configuration->rtValues(false)->setRealTimeValues(NxConf::REAL_TIME_DISP_150_180C_3S), 0);
        ASSERT_EQ(configuration->rtValues(false)->setTenSecFrequency(true), 0);
    }
    settle();
    // Checked first, so that the loop below cannot pass by having no processors to visit.
    ASSERT_EQ(measure->displayProcessors().size(), 11u);
    for (auto* display : measure->displayProcessors()) {
        EXPECT_EQ(display->realTimeDisp(), NxConf::REAL_TIME_DISP_150_180C_3S)
            << display->processorName().toStdString();
        EXPECT_TRUE(display->tenSecFrequency()) << display->processorName().toStdString();
    }
}

// Adds the storage manager and its thread, which recordings need to write to the card.
class NxAcqMeasureRequestTest : public NxAcqMeasureGraphTest {
protected:
    void SetUp() override
    {
        // The base comes first: it provides the configuration and the mount directory before the
        // storage thread starts.
        NxAcqMeasureGraphTest::SetUp();
        m_storage = NxWriterReaderStorage::NxStorageManager::start();
    }
    void TearDown() override
    {
        // The thread is stopped before its manager is withdrawn from the locator; the graph and
        // the configuration follow in the base.
        NxWriterReaderStorage::NxStorageManager::stop(m_storage);
        Nx::NxLocatorMt<NxWriterReaderStorage::NxStorageManager>::provide(nullptr);
        NxAcqMeasureGraphTest::TearDown();
    }
    // Settles after the call, so that codes() and the catcher's events can be checked right after
    // a request.
    void request(NxCtx::NxAcquisitionRequest r, NxConf::StopType stop = NxConf::STOP_TYPE_MANUAL)
    {
        measure->newAcquisitionRequest(r, NxConf::NxStopType(stop));
        settle();
    }
    std::vector<int> codes() const
    {
        std::vector<int> out;
        for (auto const& e : catcher.events)
            out.push_back(e.code);
        return out;
    }
    // True as soon as one of the seven places has the alarm processor. A false result thus proves
    // all seven clear, while a true one does not prove them all linked; the start test checks each
    // place for that.
    bool alarmLinked() const
    {
        const std::string alarm = "NxProcessorAlarm";
        return linked("half-cycle", 19, alarm) || linked("10/12-cycle", 4, alarm) ||
               linked("150/180-cycle", 6, alarm) || linked("F", 5, alarm) || linked("F", 7, alarm) ||
               linked("F", 22, alarm) || linked("F", 23, alarm);
    }

    NxWriterReaderStorage::NxStorageManagerThread* m_storage = nullptr;
};

TEST_F(NxAcqMeasureRequestTest, AlarmStartWithoutCardPostsMinus12AndLinksNothing)
{
    // The card is taken out before the request, as the check is made when the recording starts.
    NxSim::Media::setInserted(NxFileSystem::SD_CARD, false);
    request(NxCtx::REQUEST_ALARM_START);
    // An assertion, because the lines below index the first event. Comparing the whole list also
    // rules out a second one.
    ASSERT_EQ(codes(), std::vector<int>{-12});
    EXPECT_EQ(catcher.events[0].mode, 0);
    EXPECT_EQ(catcher.events[0].subMode, -1);
    EXPECT_TRUE(catcher.events[0].name.isEmpty());
    EXPECT_FALSE(alarmLinked());
    EXPECT_FALSE(QFileInfo::exists(m_root.host("/tmp/SD/6103")));
}

TEST_F(NxAcqMeasureRequestTest, AlarmStartLinksAndItsStopUnlinks)
{
    request(NxCtx::REQUEST_ALARM_START);
    EXPECT_TRUE(catcher.events.empty());
    // The alarm processor must be the last sink everywhere: a recording is appended to the sinks
    // that are there from the start and does not push in front of them.
    for (auto const& [name, type] : std::vector<std::pair<QString, int>>{
             {"half-cycle", 19}, {"10/12-cycle", 4}, {"150/180-cycle", 6}, {"F", 22}, {"F", 23}, {"F", 5}, {"F", 7}})
        EXPECT_EQ(sinks(name, type).back(), "NxProcessorAlarm") << name.toStdString() << " " << type;
    EXPECT_TRUE(QFileInfo(m_root.host("/tmp/SD/6103")).isDir());
    request(NxCtx::REQUEST_ALARM_START); // linked once only
    // Type 5 has six sinks before any recording, so the alarm makes seven; a second link would
    // make eight.
    EXPECT_EQ(sinks("F", 5).size(), 7u);
    request(NxCtx::REQUEST_ALARM_STOP);
    EXPECT_FALSE(alarmLinked());
}

TEST_F(NxAcqMeasureRequestTest, FirstTrendStartMakesTheRootAndTheMarker)
{
    {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        // 1 s: frame mask 0xFD, bits 0 and 2 to 7.
        ASSERT_EQ(configuration->progTrend(false)->setAggregationPeriod(NxConf::AggregationPeriod(2)), 0);
    }
    request(NxCtx::REQUEST_TREND_START);
    EXPECT_TRUE(catcher.events.empty());
    EXPECT_TRUE(QFileInfo(m_root.host("/tmp/SD/6103")).isDir());
    const QString marker = m_root.host("/tmp/SD/6103/6103.icp");
    // The marker is written by the storage thread, so it may appear late. Waiting for a size above
    // zero also covers the moment when the file exists but is still empty.
    ASSERT_TRUE(NxTest::waitFor([&] { return QFileInfo(marker).size() > 0; }));
    EXPECT_TRUE(QFileInfo(marker).isFile());
    // Bit n of the frame mask stands for type n + 8: bit 0 gives type 8 and bits 2 to 7 give 10 to
    // 15. Bit 1 is clear in 0xFD, so type 9 must stay without sinks.
    for (int t : {8, 10, 11, 12, 13, 14, 15}) {
        EXPECT_EQ(sinks("root", t), std::vector<std::string>{"NxProcessorFlagFrame"}) << t;
        EXPECT_EQ(sinks("F", t), std::vector<std::string>{"NxProcessorTrend"}) << t;
    }
    EXPECT_TRUE(sinks("root", 9).empty());
    EXPECT_TRUE(sinks("F", 9).empty());

    // The card goes: the stop still reaches the recording, which unlinks its frames.
    NxSim::Media::setInserted(NxFileSystem::SD_CARD, false);
    request(NxCtx::REQUEST_TREND_STOP);
    EXPECT_TRUE(catcher.events.empty());
    // Covers all eight types, including 9, which was not linked for this period.
    for (int t = 8; t <= 15; ++t) {
        EXPECT_TRUE(sinks("root", t).empty()) << t;
        EXPECT_TRUE(sinks("F", t).empty()) << t;
    }
}

// Recordings that end at shutdown leave the graph with them; the running trend is stopped
// ("Automatic shutdown"), which also takes its frames off the flagger.
TEST_F(NxAcqMeasureRequestTest, RecordingGoneIsUnlinked)
{
    ASSERT_EQ(Nx::NxLocatorMt<NxConf::NxConfiguration>::get()->progTrend(false)->setAggregationPeriod(
                  NxConf::AggregationPeriod(2)),
              0);
    request(NxCtx::REQUEST_TREND_START);
    request(NxCtx::REQUEST_ALARM_START);
    ASSERT_EQ(sinks("F", 10), std::vector<std::string>{"NxProcessorTrend"});
    ASSERT_TRUE(alarmLinked());
    // No thread is passed, since here the object lives in the test's thread and there is no other
    // to end.
    measure->quitAcqMeasure(nullptr, NxControler::NxShutdownType(NxControler::SHUTDOWN_AUTOMATIC_USER_AWARE));
    // Objects given to deleteLater() are deleted at this point. Outside a running event loop,
    // processEvents() would leave them waiting, and the links of the ended recordings could still
    // be there.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(sinks("F", 10).empty());
    EXPECT_FALSE(alarmLinked());
    EXPECT_TRUE(sinks("root", 10).empty());
}

TEST_F(NxAcqMeasureRequestTest, CountingAndResetsNeedNoCard)
{
    NxSim::Media::setInserted(NxFileSystem::SD_CARD, false);
    // All six share one graph and one catcher, so a single event from any of them fails the check
    // after the loop.
    for (auto r :
         {NxCtx::REQUEST_ENERGY_START, NxCtx::REQUEST_ENERGY_PAUSE, NxCtx::REQUEST_ENERGY_RESET,
          NxCtx::REQUEST_RESET_RMS_PEAKS, NxCtx::REQUEST_RESET_HARMONICS, NxCtx::REQUEST_RESET_HARMONICS_AND_MSV})
        request(r);
    EXPECT_TRUE(catcher.events.empty());
    EXPECT_FALSE(QFileInfo::exists(m_root.host("/tmp/SD/6103")));
}

// The simulated board's power frames reach the energy screen through the graph; counting
// starts and resets without a card.
TEST_F(NxAcqMeasureRequestTest, EnergyCountingWithoutCard)
{
    NxSim::FrameProducer::instance().reset();
    NxSim::Fpga::current()->poke(0x505, 1); // 50 Hz
    ASSERT_TRUE(NxSim::ScenarioFile::write(NxSim::Scenario::defaults(0)));
    NxSim::Media::setInserted(NxFileSystem::SD_CARD, false);
    // A whole multiple of 7200 s in nanoseconds. The value, 7.2e17, needs the 64-bit constants.
    int64_t instant = 7200LL * 100000 * 1000000000LL;
    // The half-cycle frame of each window lets the flagging pass the window's power frame on;
    // each kind alternates between two buffers, as a frame stays held until the next window.
    std::vector<unsigned char> halfCycles[2] = {std::vector<unsigned char>(NxSim::Soc::frameSize(20)),
                                                std::vector<unsigned char>(NxSim::Soc::frameSize(20))};
    std::vector<unsigned char> powers[2] = {std::vector<unsigned char>(NxSim::Soc::frameSize(6)),
                                            std::vector<unsigned char>(NxSim::Soc::frameSize(6))};
    int window = 0;
    // The window counter and the instant are captured by reference and carry on between calls. The
    // 25 windows end on buffer 0 (window 24), and the next call starts with buffer 1, so a buffer
    // still held is not overwritten.
    auto windows = [&](int count) {
        for (int i = 0; i < count; ++i, ++window) {
            NxSim::FrameProducer::instance().advanceTo(instant += 200000000LL);
            std::vector<unsigned char>& halfCycle = halfCycles[window % 2];
            std::vector<unsigned char>& power = powers[window % 2];
            // The producer's type numbers are one above those of the graph: its 20 is type 19
            // there, and its 6 is type 5.
            NxSim::FrameProducer::instance().fill(20, halfCycle.data(), unsigned(halfCycle.size()));
            measure->receiveFrame(halfCycle.data(), NxFrameRaw::FRAME_1B);
            NxSim::FrameProducer::instance().fill(6, power.data(), unsigned(power.size()));
            measure->receiveFrame(power.data(), NxFrameRaw::FRAME_2);
        }
    };
    // Gives -1 when no energy container has reached the screen. Neither the check for more than 0
    // nor the one for exactly 0 can then pass by mistake.
    auto consumed = [&] {
        auto const* energy = screen.last<NxContainer::NxContEnergy>();
        return energy ? energy->energyMeter(NxContainer::PhConsumed, NxContainer::ChannelIndex(3)) : -1.0f;
    };
    // The energy processor has to be the displayed one, or nothing would be published for the
    // screen to read.
    measure->newDisplay(DISPLAY_ENERGY);
    request(NxCtx::REQUEST_ENERGY_START);
    windows(25);
    const float counted = consumed();
    EXPECT_GT(counted, 0.0f);
    request(NxCtx::REQUEST_ENERGY_RESET);
    // Six more windows, 1.2 s of frames, bring fresh results to the screen. The meter must still
    // read 0, so the reset also leaves counting stopped.
    windows(6);
    EXPECT_EQ(consumed(), 0.0f);
    EXPECT_TRUE(catcher.events.empty());
    // The flagging still holds the last window's frames: the graph goes before their buffers.
    measure.reset();
}

TEST_F(NxAcqMeasureRequestTest, FolderThatCannotBeMadeIsReportedOnce)
{
    // A plain file takes the place of the folder, so creating the folder fails although the card
    // is present.
    m_root.writeFile("/tmp/SD/6103", "not a folder");
    request(NxCtx::REQUEST_INRUSH_START);
    // One code only: the failure must not also be reported by a later step of the same start.
    ASSERT_EQ(codes(), std::vector<int>{-11});
    EXPECT_EQ(catcher.events[0].name, m_root.host("/tmp/SD/6103"));
    EXPECT_FALSE(linked("disturbance", 19, "NxProcessorInrush"));
}

TEST_F(NxAcqMeasureRequestTest, MarkerStorageErrorsBecomeCodes)
{
    using namespace NxWriterReaderStorage;
    // Several storage errors share a code, as OPEN_WRITE and OPEN_DIR both give -3. READ and
    // READ_DIR give 0, and that 0 is still posted as an event.
    const std::pair<NxStorageMsgValue, int> cases[] = {
        {OPEN_WRITE, -3}, {OPEN_DIR, -3},   {WRITE, -4},        {CLOSE_DIR, -5}, {CLOSE_WRITE, -5},
        {REMOVE, -7},     {REMOVE_DIR, -7}, {MKDIR_FAILED, -2}, {READ_DIR, 0},   {READ, 0},
    };
    for (auto const& c : cases) {
        // Cleared for each case, so that the list compared below holds the code of this case
        // alone.
        catcher.events.clear();
        // A full card is left to the recording that meets it: no card error.
        measure->errorWriterSlot("marker.icp", c.first, true);
        settle();
        EXPECT_TRUE(catcher.events.empty()) << int(c.first);
        // The same error with the last argument false is posted, which shows that this argument
        // alone held it back above.
        measure->errorWriterSlot("marker.icp", c.first, false);
        settle();
        ASSERT_EQ(codes(), std::vector<int>{c.second}) << int(c.first);
        EXPECT_EQ(catcher.events[0].name, "marker.icp");
        EXPECT_EQ(catcher.events[0].subMode, -1);
    }
}

} // namespace NxAcqMeasureGraphTestCases
