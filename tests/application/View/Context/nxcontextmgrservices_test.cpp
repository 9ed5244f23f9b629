/*
 * Exercises the application's context manager together with the services around it: global
 * warnings, storage media, acquisition requests, remote commands, messages, snapshots, keys and
 * alarm e-mails. A fixture builds a manager on a temporary instrument root, with idle recording
 * states and a default configuration, and records the signals the manager emits. The tests play
 * the hardware by writing simulated registers and media states, then call the manager's slots by
 * hand instead of waiting for its timers. What follows is read from signals, state machines, the
 * screen history and files on the host. Where another thread does the work, as with register
 * commands and snapshot files, the tests wait for the result before going on.
 */
#include "Acquisition/Alarm/nxeventalarm.h"
#include "Campaign/nxcampaignreader.h"
#include "Common/nxevent.h"
#include "Common/nxlocator.h"
#include "Configuration/Sections/nxconfalarm.h"
#include "Configuration/Sections/nxconfethernet.h"
#include "Configuration/Sections/nxconfprogtrend.h"
#include "Configuration/Sections/nxconfsensorsratios.h"
#include "Configuration/Sections/nxconftrendquickstart.h"
#include "Configuration/Sections/nxconfwap.h"
#include "Configuration/Sections/nxconfwifi.h"
#include "Configuration/nxconfiguration.h"
#include "ConfigurationEnums/nxstatuscore.h"
#include "Container/nxlivedisplay.h"
#include "Context/Configuration/nxcontextconfiguration.h"
#include "Context/Configuration/nxrelaylink.h"
#include "Context/Device/nxcontextdevice.h"
#include "Context/Device/nxcontextfpga.h"
#include "Context/Recording/nxcontextalarm.h"
#include "Context/Recording/nxcontextmonitor.h"
#include "Context/Recording/nxcontexttrend.h"
#include "Context/Screen/nxcontexthelp.h"
#include "Context/Screen/nxcontexthome.h"
#include "Context/Screen/nxcontextmessages.h"
#include "Context/Screen/nxcontextphoto.h"
#include "Context/Screen/nxcontextwaveform.h"
#include "Context/Screen/nxscreenshotmanager.h"
#include "Context/Services/nxalarmmail.h"
#include "Context/Services/nxglobalwarnings.h"
#include "Context/Services/nxremoterequestpolicy.h"
#include "Context/nxcontexthistoryitem.h"
#include "Context/nxcontextmgr.h"
#include "FileSystem/nxfilesystem.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "View/Display/nxdisplay.h"
#include "View/nxmainwindow.h"
#include "View/nxuidaycolors.h"
#include "View/nxuidayicons.h"
#include "WriterReaderStorage/Storage/nxstoragemanager.h"
#include "WriterReaderStorage/Storage/nxstoragemanagerthread.h"
#include "nxfaccess.h"
#include "nxframebuffer.h"
#include "nxhostpath.h"
#include "nxsocmanager.h"
#include "nxtestlog.h"
#include "nxtestroot.h"
#include "nxtestsystemlog.h"
#include "nxtestwait.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

using namespace NxCtx;

namespace {

// The tests write the two status registers to play the board's side of a recording, and read the
// command register to see what the application asked of the board.
constexpr unsigned TREND_STATUS_ADDRESS = 0x90B;
constexpr unsigned TRANSIENT_STATUS_ADDRESS = 0xA0F;
constexpr unsigned TREND_COMMAND_ADDRESS = 0x90A; // identifier 154: 1 start, 2 stop

// The value starts at 0, which is neither the start nor the stop command, so a wait on this
// function goes on until one of them has really been written.
unsigned trendCommand()
{
    unsigned value = 0;
    NxSocManager::getSoCRegister(TREND_COMMAND_ADDRESS, &value);
    return value;
}

// The storage thread of the application, for one test.
struct ServicesTestStorage {
    // Tests that save snapshots create this as their first local, so it is destroyed after their
    // spies but before the manager and the window, which belong to the fixture.
    ServicesTestStorage() : thread(NxWriterReaderStorage::NxStorageManager::start()) {}
    ~ServicesTestStorage()
    {
        // The thread is stopped before the locator entry is cleared, so the manager is not
        // withdrawn while the thread may still be using it.
        NxWriterReaderStorage::NxStorageManager::stop(thread);
        Nx::NxLocator<NxWriterReaderStorage::NxStorageManager>::provide(nullptr);
    }
    // The pointer is kept to be handed back to stop(); this struct does not delete it.
    NxWriterReaderStorage::NxStorageManagerThread* thread;
};

// Each test gets its own instance, and so a new root folder, manager, configuration and set of
// state machines. Changes made through the locators are therefore replaced when the next test's
// constructor provides new objects.
class ServicesTest : public ::testing::Test {
protected:
    // The order matters: the card folder exists before it is set as the mount point, and the state
    // machines and the configuration are in their locators before the manager is constructed, so
    // that it can find them from its first call on.
    ServicesTest()
    {
        m_root.makeDir(QStringLiteral("/tmp/SD"));
        NxFileSystem::NxFileSystem::setMountDir(STORAGE_SD, m_root.host(QStringLiteral("/tmp/SD")));
        Nx::NxLocatorMt<NxContextStateMachines>::provide(std::make_unique<NxContextStateMachines>());
        {
            // The locator's handle lives in a block of its own and is gone before the manager is
            // built. The tests below do the same: they let go of the handle before calling into
            // the manager, which looks up the same objects.
            auto sm = Nx::NxLocatorMt<NxContextStateMachines>::get();
            sm->coreState()->setStatus(NxControler::NxStatusCore(NxControler::STATUS_CORE_STANDARD));
            for (NxRecordingState* s :
                 {sm->trendState(), sm->alarmState(), sm->inrushState(), sm->transientState(), sm->monitorState()})
                s->setStatus(RECORDING_IDLE);
        }
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
        m_mgr = std::make_unique<NxContextMgr>(QCoreApplication::instance(), nullptr, nullptr);
        // The lambdas are connected without a context object, so Qt runs them directly inside the
        // emit. That is why a test can look at the recorded values straight after the call that
        // caused them, without running the event loop.
        QObject::connect(m_mgr.get(), &NxContextMgr::newAcquisitionRequest,
                         [this](NxAcquisitionRequest r, NxConf::NxStopType t) {
                             // The stop type is stored as its plain number, hence the int(...)
                             // around the expected constants in the tests.
                             requests.push_back({r, t.value()});
                         });
        QObject::connect(m_mgr.get(), &NxContextMgr::newGlobalWarning, [this] { ++warningSignals; });
        QObject::connect(m_mgr.get(), &NxContextMgr::photoBtnState, [this](PhotoBtnState s) { photo.push_back(s); });
    }

    // The device context learns of a medium through the board manager's presence signal and
    // reads the write protection at the end of the settle delay, which the test ends at once.
    void sdCardPresence(bool present)
    {
        // The presence signal comes first, since the settle delay that reads the protection
        // follows an insertion. A removal has no delay to end. Media properties must be set before
        // this call to be seen by it.
        m_mgr->contextDevice()->slotSdcard(present);
        if (present)
            m_mgr->contextDevice()->EndOfSdcardTimerSlot();
    }

    // These helpers fetch the state machines anew on each call, so no handle stays open between
    // two steps of a test.
    bool recordAllowed() { return Nx::NxLocatorMt<NxContextStateMachines>::get()->recordAllowed(); }
    NxRecordingStatus trendStatus() { return Nx::NxLocatorMt<NxContextStateMachines>::get()->trendState()->status(); }
    NxRecordingStatus transientStatus()
    {
        return Nx::NxLocatorMt<NxContextStateMachines>::get()->transientState()->status();
    }
    NxContext* current() { return m_mgr->getCurrentHistoryItem()->getContext(); }

    // The instrument's window on the manager, with its services and live displays.
    NxView::NxMainWindow& mainWindow()
    {
        // Colours and icons are provided before the window is constructed, so that its widgets
        // find them. The window is not handed to the manager here; a test does that with
        // setMainWindow() and can first check how the manager behaves without one. A second call
        // would destroy the first window and leave its reference dangling.
        Nx::NxLocator<NxView::NxUiColors>::provide(std::make_unique<NxView::NxUiDayColors>());
        Nx::NxLocator<NxView::NxUiIcons>::provide(std::make_unique<NxView::NxUiDayIcons>());
        m_window = std::make_unique<NxView::NxMainWindow>(m_mgr.get(), nullptr, &m_screenLive, &m_signalLive);
        // A picture on the frame buffer, for the snapshots.
        const std::vector<uint32_t> grey(NxFrameBuffer::SIZE / 4, 0xff808080u);
        EXPECT_TRUE(NxFrameBuffer().write(grey.data()));
        return *m_window;
    }
    // The save folders of the snapshots so far.
    QStringList snapshotFolders() const
    {
        // The photo folder is a path of the instrument, mapped here to its place under the test
        // root. A folder that does not exist gives an empty list, so an empty result also covers
        // the case that nothing was ever created.
        const QString photos = m_root.host(m_mgr->screenshotManager()->photoFolder());
        return QDir(photos).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    }

    // Declared first and so destroyed last: the folders outlive the manager and the window that
    // work in them.
    NxTest::InstrumentRoot m_root;
    std::unique_ptr<NxContextMgr> m_mgr;
    NxContainer::NxLiveDisplay m_screenLive;
    NxContainer::NxLiveDisplay m_signalLive;
    // Declared after the manager and the live displays it was given pointers to, so it is
    // destroyed before them.
    std::unique_ptr<NxView::NxMainWindow> m_window;
    // Requests in the order they were emitted, with the stop type as a number. Tests clear the
    // list after a start, to count only the stops that follow.
    std::vector<std::pair<NxAcquisitionRequest, int>> requests;
    std::vector<PhotoBtnState> photo;
    // Runs on through a whole test; a test that checks single steps compares it with the value
    // before the step.
    int warningSignals = 0;
};

// ---- Global warnings and the recording gate -------------------------------------------

// One change of the warning list and what the gate and the list look like after it.
struct GateStep {
    // True adds the code, false removes it.
    bool add;
    short code;
    // The expected recordAllowed() after the step, which also depends on the steps before it and
    // not just on the codes now listed.
    bool allowed;
    int emitted; // newGlobalWarning() signals of this step
};

// The steps of a case build on each other; the name is printed with a failure.
struct GateCase {
    const char* name;
    std::vector<GateStep> steps;
};

// The gate depends on the path, not only on the list: with 701 alone in the list it is closed if
// 701 was just added, but open if 703 was just removed beside it. The table therefore checks the
// gate after every step instead of once per list.
TEST_F(ServicesTest, RecordingGateFollowsTheAddAndRemoveSteps)
{
    // In these rows, adding 702 leaves the gate as it was, while adding another new code closes
    // it. Removing a listed code opens it unless 702 is left. Traced for "removing 702 last
    // allows": 703 closes the gate, 702 keeps it closed, removing 703 leaves 702 and so changes
    // nothing, and removing 702 empties the list and opens it.
    const GateCase cases[] = {
        {"702 alone leaves recording allowed", {{true, 702, true, 1}}},
        {"703 forbids", {{true, 703, false, 1}}},
        {"removing 703 while 702 is listed does not allow",
         {{true, 702, true, 1}, {true, 703, false, 1}, {false, 703, false, 1}}},
        {"removing 703 while only 701 remains allows",
         {{true, 701, false, 1}, {true, 703, false, 1}, {false, 703, true, 1}}},
        {"701 alone forbids when added", {{true, 701, false, 1}}},
        {"removing 702 last allows",
         {{true, 703, false, 1}, {true, 702, false, 1}, {false, 703, false, 1}, {false, 702, true, 1}}},
        {"702 added after a removal changes nothing",
         {{true, 700, false, 1}, {false, 700, true, 1}, {true, 702, true, 1}}},
        {"a duplicate changes nothing", {{true, 706, false, 1}, {true, 706, false, 0}, {false, 706, true, 1}}},
        {"removing an unlisted code changes nothing",
         {{true, 704, false, 1}, {false, 701, false, 0}, {false, 702, false, 0}}},
        {"removing 701 while 702 remains does not allow",
         {{true, 701, false, 1}, {true, 702, false, 1}, {false, 701, false, 1}}},
        {"removing 705 leaves 701 and 702: not allowed",
         {{true, 701, false, 1}, {true, 702, false, 1}, {true, 705, false, 1}, {false, 705, false, 1}}},
    };
    for (GateCase const& c : cases) {
        // The cases share one manager, and some end with codes still listed, such as 703 in the
        // second row. The list is emptied here, and the two checks below make sure that the gate
        // has opened again with it.
        for (short code : m_mgr->getGlobalWarnings())
            m_mgr->removeGlobalWarning(code);
        ASSERT_TRUE(m_mgr->getGlobalWarnings().isEmpty()) << c.name;
        ASSERT_TRUE(recordAllowed()) << c.name;
        // A model of the list, kept by the rules the manager should follow: new codes go to the
        // end, duplicates are not added, unlisted codes are ignored. The comparison below covers
        // the order as well as the content.
        QVector<short> listed;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            GateStep const& step = c.steps[i];
            // A step that changes nothing must emit nothing: the second 706 in the duplicate row
            // expects a difference of 0, as do the removals of 701 and 702 while only 704 is
            // listed.
            const int before = warningSignals;
            if (step.add) {
                m_mgr->addGlobalWarning(step.code);
                if (!listed.contains(step.code))
                    listed.append(step.code);
            } else {
                m_mgr->removeGlobalWarning(step.code);
                // removeOne() leaves the vector alone when the code is not in it, which matches
                // the expected handling of an unlisted code.
                listed.removeOne(step.code);
            }
            EXPECT_EQ(recordAllowed(), step.allowed) << c.name << ", step " << i;
            EXPECT_EQ(warningSignals - before, step.emitted) << c.name << ", step " << i;
            EXPECT_EQ(m_mgr->getGlobalWarnings(), listed) << c.name << ", step " << i;
        }
    }
}

// Covers the same list rules on a small scale, then the slots by which sensor and battery reports
// change the list.
TEST_F(ServicesTest, WarningsWithoutDuplicatesAndSignalOnlyOnChange)
{
    m_mgr->addGlobalWarning(706);
    m_mgr->addGlobalWarning(706);
    EXPECT_EQ(warningSignals, 1);
    m_mgr->removeGlobalWarning(705);
    EXPECT_EQ(warningSignals, 1);
    EXPECT_EQ(m_mgr->getGlobalWarnings(), QVector<short>{706});
    // A true sensor status takes 706 off the list, and the two charger states below add and remove
    // 701 in the same way, without a direct call to the add or remove method.
    m_mgr->sensorStatusSlot(true);
    EXPECT_TRUE(m_mgr->getGlobalWarnings().isEmpty());
    m_mgr->batteryStatusSlot(CHARGER_ON_NO_BAT);
    EXPECT_EQ(m_mgr->getGlobalWarnings(), QVector<short>{701});
    m_mgr->batteryStatusSlot(CHARGER_ON_BAT_FULL);
    EXPECT_TRUE(m_mgr->getGlobalWarnings().isEmpty());
    EXPECT_STREQ(NxGlobalWarnings::text(703), "SD card is full!");
}

// ---- Media ------------------------------------------------------------------------------

TEST_F(ServicesTest, MountChecksFreeSpaceAtTheTenMillionByteLimit)
{
    // One byte under the limit counts as full. Exactly 10000000 bytes, set further down, is
    // enough, so the limit itself belongs to the accepted range.
    NxSim::Media::setFreeLimit(STORAGE_SD, 9999999);
    m_mgr->sdCardMountedSlot(true);
    EXPECT_EQ(m_mgr->getGlobalWarnings(), QVector<short>{WARNING_SD_CARD_FULL});

    // The earlier card-full warning is still listed at this point. The new mount has to take it
    // away by itself, and the recording gate has to open with it.
    NxSim::Media::setFreeLimit(STORAGE_SD, 10000000);
    m_mgr->sdCardMountedSlot(true);
    EXPECT_TRUE(m_mgr->getGlobalWarnings().isEmpty());
    EXPECT_TRUE(recordAllowed());

    // The protection is set before the presence signal, because the device context reads it at the
    // end of the settle delay; the mount then finds it known. Free space is still at the accepted
    // limit, so the protection is the one warning expected.
    NxSim::Media::setWriteProtected(STORAGE_SD, true);
    sdCardPresence(true);
    m_mgr->sdCardMountedSlot(true);
    EXPECT_EQ(m_mgr->getGlobalWarnings(), QVector<short>{WARNING_SD_WRITE_PROTECTED});
}

// startOtherContexts() alone must not report the protection. The warning appears after the settle
// delay, which the test ends by hand.
TEST_F(ServicesTest, StartAppliesTheCardStateThenFollowsTheDeviceContext)
{
    NxSim::Media::setWriteProtected(STORAGE_SD, true);
    m_mgr->startOtherContexts();
    EXPECT_TRUE(m_mgr->getGlobalWarnings().isEmpty()) << "the protection is read when the card has settled";
    m_mgr->contextDevice()->EndOfSdcardTimerSlot();
    // Runs the event loop once, so that a notification which was queued rather than delivered
    // directly has arrived before the check.
    QCoreApplication::processEvents();
    EXPECT_EQ(m_mgr->getGlobalWarnings(), QVector<short>{WARNING_SD_WRITE_PROTECTED});
}

TEST_F(ServicesTest, MountSetsTheRecordingStatesIdleButThoseRunningOnTheCardUnmountEndsThem)
{
    // Returns plain pointers that are used after the handle is gone. This holds because the state
    // machines stay in the locator, and are not replaced, for the length of the test.
    const auto states = [] {
        auto sm = Nx::NxLocatorMt<NxContextStateMachines>::get();
        return std::vector<NxRecordingState*>{sm->trendState(), sm->alarmState(), sm->inrushState(),
                                              sm->transientState(), sm->monitorState()};
    };
    for (NxRecordingState* s : states())
        s->setStatus(RECORDING_IN_PROGRESS);
    // The error is entered before the unmount, yet the expected list has it behind the no-card
    // warning. As new codes go to the end, this shows that the old entry was taken out and the
    // error was entered anew.
    m_mgr->addGlobalWarning(WARNING_SD_CARD_ERROR);
    m_mgr->sdCardMountedSlot(false);
    // The earlier error is cleared with the card; the recordings on it end as on a new one.
    EXPECT_EQ(m_mgr->getGlobalWarnings(), (QVector<short>{WARNING_NO_SD_CARD, WARNING_SD_CARD_ERROR}));
    for (NxRecordingState* s : states())
        EXPECT_EQ(s->status(), RECORDING_STOPPING) << "an unmount ends the recordings on the card";

    // A start taken while the card settled waits or records on it: the announcement keeps it,
    // and a kind still ending keeps ending until its end is reported; every other status
    // becomes idle.
    NxSim::Media::setFreeLimit(STORAGE_SD, 50000000);
    // Of the five statuses only RECORDING_NOT_READY changes on a mount, to idle. Resetting a
    // recording that is in standby or in progress would lose a start already taken, and resetting
    // one that is stopping would report its end too early.
    const struct {
        NxRecordingStatus from, after;
    } cases[] = {{RECORDING_NOT_READY, RECORDING_IDLE},
                 {RECORDING_IDLE, RECORDING_IDLE},
                 {RECORDING_STANDBY, RECORDING_STANDBY},
                 {RECORDING_IN_PROGRESS, RECORDING_IN_PROGRESS},
                 {RECORDING_STOPPING, RECORDING_STOPPING}};
    for (auto const& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << int(c.from));
        // The status is set on all five kinds again for each row, as the row before has left its
        // own result in them.
        for (NxRecordingState* s : states())
            s->setStatus(c.from);
        // With 50000000 bytes free the mount gives no warning. The first row also has to clear the
        // two warnings that the unmount above left in the list.
        m_mgr->sdCardMountedSlot(true);
        EXPECT_TRUE(m_mgr->getGlobalWarnings().isEmpty());
        for (NxRecordingState* s : states())
            EXPECT_EQ(s->status(), c.after);
    }
}

// A flushed path marks one kind of list as out of date, and a change of the card reads the list on
// the screen again at once while the others wait.
TEST_F(ServicesTest, FlushingMarksTheFirstKindNamedAndMountRescansTheCurrentList)
{
    // The path holds both words, "Monitoring" and then "Trend". Only the monitoring list is
    // marked, so a trend inside a monitoring session is not taken for one of its own.
    m_mgr->manageRecordDataFlushing(QStringLiteral("/tmp/SD/6103/Monitoring/Trend/x"));
    EXPECT_TRUE(m_mgr->pendingRescan(NxContextMgr::RESCAN_MONITORING));
    EXPECT_FALSE(m_mgr->pendingRescan(NxContextMgr::RESCAN_TREND));
    m_mgr->manageRecordDataFlushing(QStringLiteral("/tmp/SD/6103/trend"));
    EXPECT_FALSE(m_mgr->pendingRescan(NxContextMgr::RESCAN_TREND)) << "the words are case-sensitive";

    // The trend screen has to be the current one, because only the list on the screen is read
    // again when the card changes.
    m_mgr->manageTrendKeyReleased();
    ASSERT_EQ(current(), m_mgr->contextTrend());
    NxCamp::NxCampaignReader* reader = m_mgr->contextTrend()->getCampaignReader();
    // Opening the screen starts a walk of its own. It must have ended before the spy is set up, or
    // its signals would be counted as those of the rescan.
    ASSERT_TRUE(NxTest::waitFor([&] { return !reader->isParsing(); }));
    QSignalSpy walks(reader, &NxCamp::NxCampaignReader::newDataStatus);
    m_mgr->sdCardMountedSlot(false);
    // An assertion and not an expectation, since the next line takes the first element, which an
    // empty spy does not have.
    ASSERT_GE(walks.count(), 1) << "the trend list is read again";
    EXPECT_FALSE(walks.first().first().toBool());
    // The trend list was read just now, so nothing is pending for it. The alarm list is not on the
    // screen and keeps its mark until it is shown.
    EXPECT_FALSE(m_mgr->pendingRescan(NxContextMgr::RESCAN_TREND));
    EXPECT_TRUE(m_mgr->pendingRescan(NxContextMgr::RESCAN_ALARM));
    EXPECT_EQ(m_mgr->getRecordingStatus(NxCamp::NxCampaignType(0)), RECORDING_IDLE);
}

// A sensor supply fault reported by the simulated FPGA (status register 0xF00) raises the
// sensor warning at the next scan; a scan without it clears the warning.
TEST_F(ServicesTest, SensorScanFollowsTheSupplyFaultOfTheBoard)
{
    NxSocManager::setSoCRegister(0x305, 0x0A); // input 2 reports a supply fault
    m_mgr->scanSensorsSlot();
    EXPECT_TRUE(m_mgr->getGlobalWarnings().contains(WARNING_SENSOR_ERROR));
    // Sensor indexes count from 0, so input 2 of the board is index 1 here.
    EXPECT_EQ(Nx::NxLocatorMt<NxConf::NxConfiguration>::get()->sensorsRatios(false)->sensorStatus(1),
              NxConf::SENSOR_STATUS_SUPPLY_FAULT);
    // The test wrote 0x0A and does not write the register again; the application changes it to
    // 0x06 in its own time. A second scan before that could still find the fault and keep the
    // warning.
    EXPECT_TRUE(NxTest::waitFor([] {
        unsigned control = 0;
        NxSocManager::getSoCRegister(0x305, &control);
        return control == 0x06u;
    }));
    m_mgr->scanSensorsSlot();
    EXPECT_FALSE(m_mgr->getGlobalWarnings().contains(WARNING_SENSOR_ERROR));
}

// ---- Requests and polls -----------------------------------------------------------------

TEST_F(ServicesTest, TrendPollFollowsTheRegisterAndStopsOnceAtTheEnd)
{
    // The poll timer and the standby status are there as soon as the call returns. The command
    // reaches the register later, which is why it alone is waited for.
    m_mgr->sendNewAcquisitionRequest(REQUEST_TREND_START, NxConf::NxStopType());
    EXPECT_TRUE(m_mgr->trendPollTimer()->isActive());
    EXPECT_EQ(trendStatus(), RECORDING_STANDBY);
    EXPECT_TRUE(NxTest::waitFor([] { return trendCommand() == 1u; }));

    // The test writes the status the board would report and calls the poll slot directly, so the
    // result does not depend on the timer's period.
    NxSocManager::setSoCRegister(TREND_STATUS_ADDRESS, 2);
    m_mgr->pollTrendStatusSlot();
    EXPECT_EQ(trendStatus(), RECORDING_IN_PROGRESS);

    // Drops the start request, so that the count below holds only what the polls emit.
    requests.clear();
    NxSocManager::setSoCRegister(TREND_STATUS_ADDRESS, 0xF3);
    m_mgr->pollTrendStatusSlot();
    // The register still shows the end at the second poll. A single stop request in the list shows
    // that the first poll has ended the watch, and that the end is not reported twice.
    m_mgr->pollTrendStatusSlot();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].first, REQUEST_TREND_STOP);
    EXPECT_EQ(requests[0].second, int(NxConf::STOP_TYPE_DATE_REACHED));
    EXPECT_FALSE(m_mgr->trendPollTimer()->isActive());
    EXPECT_TRUE(NxTest::waitFor([] { return trendCommand() == 2u; }));
}

// The status is made of two fields. 0x21 has 1 in bits 0-1 and 2 in bits 4-5, which gives in
// progress; 0x11 has 1 in both, which gives standby. The status may go back from in progress to
// standby, as the order of the two steps shows.
TEST_F(ServicesTest, TransientStatusTable)
{
    m_mgr->sendNewAcquisitionRequest(REQUEST_TRANSIENT_START, NxConf::NxStopType());
    NxSocManager::setSoCRegister(TRANSIENT_STATUS_ADDRESS, 0x21);
    m_mgr->pollTransientStatusSlot();
    EXPECT_EQ(transientStatus(), RECORDING_IN_PROGRESS);
    NxSocManager::setSoCRegister(TRANSIENT_STATUS_ADDRESS, 0x11);
    m_mgr->pollTransientStatusSlot();
    EXPECT_EQ(transientStatus(), RECORDING_STANDBY);

    requests.clear();
    NxSocManager::setSoCRegister(TRANSIENT_STATUS_ADDRESS, 0x30); // bits 0-1 = 0, bits 4-5 = 3: ended
    m_mgr->pollTransientStatusSlot();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].first, REQUEST_TRANSIENT_STOP);
    EXPECT_EQ(requests[0].second, int(NxConf::STOP_TYPE_DATE_REACHED));
    EXPECT_FALSE(m_mgr->transientPollTimer()->isActive());
}

// Stopping a timer does not take back a timeout that is already on its way. The poll slots must
// therefore check for themselves that a recording is still being watched, or a late call would
// bring a stopped one back to in progress.
TEST_F(ServicesTest, LateRegisterValueAfterAStopChangesNothing)
{
    m_mgr->sendNewAcquisitionRequest(REQUEST_TREND_START, NxConf::NxStopType());
    m_mgr->sendNewAcquisitionRequest(REQUEST_TRANSIENT_START, NxConf::NxStopType());
    m_mgr->sendNewAcquisitionRequest(REQUEST_TREND_STOP, NxConf::NxStopType(NxConf::STOP_TYPE_MANUAL));
    m_mgr->sendNewAcquisitionRequest(REQUEST_TRANSIENT_STOP, NxConf::NxStopType(NxConf::STOP_TYPE_MANUAL));
    EXPECT_FALSE(m_mgr->trendPollTimer()->isActive());
    EXPECT_FALSE(m_mgr->transientPollTimer()->isActive());
    {
        // Puts both kinds in the state they have once their end has been reported, without waiting
        // for it.
        auto sm = Nx::NxLocatorMt<NxContextStateMachines>::get();
        sm->trendState()->setStatus(RECORDING_IDLE);
        sm->transientState()->setStatus(RECORDING_IDLE);
    }
    // Both values are ones that a running poll turns into in progress, as the tests above show, so
    // an unchanged idle status means that the slots did not act on them.
    NxSocManager::setSoCRegister(TREND_STATUS_ADDRESS, 2);
    NxSocManager::setSoCRegister(TRANSIENT_STATUS_ADDRESS, 0x21);
    requests.clear();
    m_mgr->pollTrendStatusSlot(); // a timeout queued before the stop
    m_mgr->pollTransientStatusSlot();
    EXPECT_EQ(trendStatus(), RECORDING_IDLE);
    EXPECT_EQ(transientStatus(), RECORDING_IDLE);
    EXPECT_TRUE(requests.empty());
}

// The session's recordings are stopped through the monitoring controller, which then waits
// for the session's end; a second stop-all finds nothing left to stop.
TEST_F(ServicesTest, StopAllStopsTheMonitoringFirstWithManualStops)
{
    {
        // Inrush and transient stay idle from the fixture, so a stop-all has just the alarm and
        // the trend of the session to stop.
        auto sm = Nx::NxLocatorMt<NxContextStateMachines>::get();
        sm->monitorState()->setStatus(RECORDING_STANDBY);
        sm->alarmState()->setStatus(RECORDING_IN_PROGRESS);
        sm->trendState()->setStatus(RECORDING_IN_PROGRESS);
    }
    int reboots = 0;
    QObject::connect(m_mgr.get(), &NxContextMgr::okReboot, [&] { ++reboots; });
    // reboot() is used as the caller of the stop-all. It emits okReboot within the same call,
    // while the recordings are still in the stopping state, so it does not wait for them to end.
    m_mgr->reboot();
    // Two requests and none for the monitoring itself: its change to stopping is seen in the state
    // machine below. The order, alarm before trend, is part of the check.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].first, REQUEST_ALARM_STOP);
    EXPECT_EQ(requests[1].first, REQUEST_TREND_STOP);
    for (auto const& r : requests)
        EXPECT_EQ(r.second, int(NxConf::STOP_TYPE_MANUAL));
    EXPECT_EQ(reboots, 1);
    {
        auto sm = Nx::NxLocatorMt<NxContextStateMachines>::get();
        EXPECT_EQ(sm->monitorState()->status(), RECORDING_STOPPING);
        EXPECT_EQ(sm->alarmState()->status(), RECORDING_STOPPING);
        EXPECT_EQ(sm->trendState()->status(), RECORDING_STOPPING);
    }
    requests.clear();
    // The three kinds are still stopping. That status must not count as running, or a second call
    // would send the same stops again.
    m_mgr->stopAllRecInprogress();
    EXPECT_TRUE(requests.empty());
}

// ---- Custom events and remote requests ----------------------------------------------------

TEST_F(ServicesTest, MeasurementErrorsAndRecordingSteps)
{
    // Error code 0 means that there is no error: the event is taken, so sendEvent() returns true,
    // but no warning follows. Code 5 further down raises the card error. The events can live on
    // the stack because sendEvent() delivers them before it returns and does not take ownership.
    Nx::NxEvent noError(QStringLiteral("M"), Nx::MODE_MEASURE, Nx::SUBMODE_ERROR, 0, 0, nullptr, Nx::NxTimeSpec());
    EXPECT_TRUE(QCoreApplication::sendEvent(m_mgr.get(), &noError));
    EXPECT_TRUE(m_mgr->getGlobalWarnings().isEmpty());
    Nx::NxEvent error(QStringLiteral("M"), Nx::MODE_MEASURE, Nx::SUBMODE_ERROR, 5, 0, nullptr, Nx::NxTimeSpec());
    QCoreApplication::sendEvent(m_mgr.get(), &error);
    EXPECT_EQ(m_mgr->getGlobalWarnings(), QVector<short>{WARNING_SD_CARD_ERROR});

    Nx::NxEvent step(QStringLiteral("A"), Nx::MODE_ALARM, Nx::SUBMODE_TREND_MOVED, 0, 0, nullptr, Nx::NxTimeSpec());
    // event() is called directly to see whether the manager takes the event. It answers false for
    // the moved trend and true for the status, though both come in the alarm mode.
    EXPECT_FALSE(m_mgr->event(&step));
    Nx::NxEvent status(QStringLiteral("A"), Nx::MODE_ALARM, Nx::SUBMODE_STATUS, 1, 0, nullptr, Nx::NxTimeSpec());
    EXPECT_TRUE(m_mgr->event(&status));
}

// Sends one remote command and returns the answer given during the delivery, or -1 if there was
// none. What the pointer must refer to depends on the command: a map for the service commands, a
// QString with the path for a screenshot.
int postRemote(NxContextMgr* mgr, int command, int value, void* pointer)
{
    int answer = -1;
    mgr->setControlPanelAnswer([&](int r) { answer = r; });
    Nx::NxEvent request(QStringLiteral("CONTROL_PANEL"), Nx::MODE_CONTROL_PANEL, Nx::SUBMODE_FILE_DONE, command, value,
                        pointer, Nx::NxTimeSpec());
    EXPECT_TRUE(QCoreApplication::sendEvent(mgr, &request));
    // The callback refers to the local variable above, so it has to be taken out before the
    // function returns.
    mgr->setControlPanelAnswer({});
    return answer;
}

TEST_F(ServicesTest, ServiceCommandsNeedTheServiceModeOfTheInstrument)
{
    const QString link = m_root.writeFile(QStringLiteral("/usr/bin/psplash-img/psplash-img-lnk.bgra"), "img");
    QMap<QString, QVariant> map;
    // Without the service mode file each of these commands is refused, even with a valid map. The
    // link file written above must survive, as a sign that a refused command had no effect before
    // it was turned down.
    for (int command : {1, 2, 3, 4, 5, 8, 19})
        EXPECT_EQ(postRemote(m_mgr.get(), command, 0, &map), SCPI_EXECUTION_ERROR) << command;
    EXPECT_TRUE(QFileInfo::exists(link));
    EXPECT_EQ(postRemote(m_mgr.get(), 20, 0, nullptr), SCPI_NO_ERROR) << "nobody serves 20";
    EXPECT_EQ(postRemote(m_mgr.get(), 0, 0, nullptr), SCPI_NO_ERROR);
    // Called directly, without the event, with a null pointer where the command needs its data:
    // the answer is a syntax error and not the execution error of a refusal.
    EXPECT_EQ(m_mgr->execControlPanelRequest(CP_TREND, 0, nullptr), SCPI_SYNTAX_ERROR);

    // From here on the mode is on, and an empty file is enough for that. The next request returns
    // the same code as before but for another reason: it was let through and then failed.
    m_root.writeFile(QString::fromLatin1(NxRemoteRequestPolicy::SERVICE_MODE_FILE), QByteArray());
    // The identity write fails here: the splash link stays with the identity it shows.
    EXPECT_EQ(postRemote(m_mgr.get(), 4, 0, &map), SCPI_EXECUTION_ERROR);
    EXPECT_TRUE(QFileInfo::exists(link));
}

// Puts a link, a folder and a regular file one after the other at the same path, and removes each
// before the next. Only the regular file turns the mode on.
TEST_F(ServicesTest, ServiceModeIsOnOnlyWhileItsFileIsARegularFileOfTheRootsOwner)
{
    const QString file = NxPlatform::hostPath(QString::fromLatin1(NxRemoteRequestPolicy::SERVICE_MODE_FILE));
    // The target is a regular file, so a check that followed the link would accept it. The refusal
    // below shows that the link itself is looked at.
    const QString target = m_root.writeFile(QStringLiteral("/opt/elsewhere"), "1");
    EXPECT_FALSE(NxRemoteRequestPolicy::serviceMode()) << "off by default";
    // The mode is asked for by some commands only: reading the identity is allowed without it,
    // while the register bits need the file.
    EXPECT_FALSE(NxRemoteRequestPolicy::allows(CP_FPGA_REGISTER_BITS));
    EXPECT_TRUE(NxRemoteRequestPolicy::allows(CP_GET_EEPROM_IDENTITY));

    ASSERT_TRUE(QFile::link(target, file));
    EXPECT_FALSE(NxRemoteRequestPolicy::serviceMode()) << "a link is not the switch";
    ASSERT_TRUE(QFile::remove(file));

    ASSERT_TRUE(QDir().mkpath(file));
    EXPECT_FALSE(NxRemoteRequestPolicy::serviceMode()) << "a folder is not the switch";
    ASSERT_TRUE(QDir().rmdir(file));

    m_root.writeFile(QString::fromLatin1(NxRemoteRequestPolicy::SERVICE_MODE_FILE), QByteArray());
    EXPECT_TRUE(NxRemoteRequestPolicy::serviceMode());
    EXPECT_TRUE(NxRemoteRequestPolicy::allows(CP_FPGA_REGISTER_BITS));
    ASSERT_TRUE(QFile::remove(file));
    EXPECT_FALSE(NxRemoteRequestPolicy::serviceMode()) << "read afresh on every request";
}

// Needs no fixture and creates no files: the answers come from the text of the path and the model
// folder.
TEST(NxRemoteRequestPolicy, ScreenshotPathsStayInTheScreenshotFolder)
{
    // The second column is the cleaned path, or empty for a refusal. Dots are resolved before the
    // check: x/../a.png becomes a.png and is accepted, while ../../../etc/x.png becomes
    // /tmp/etc/x.png and is refused. ScreenshotX begins with the folder's name but is not inside
    // it, so comparing the beginning of the text is not enough. The file extension plays no part.
    const std::pair<const char*, const char*> cases[] = {
        {"/tmp/SD/6103/Screenshot/a.png", "/tmp/SD/6103/Screenshot/a.png"},
        {"/tmp/SD/6103/Screenshot/./b.PNG", "/tmp/SD/6103/Screenshot/b.PNG"},
        {"/tmp/SD/6103/Screenshot/../../../etc/x.png", ""},
        {"/tmp/SD/6103/Screenshot/sub/a.png", ""},
        {"/tmp/SD/6103/Screenshot/a.txt", "/tmp/SD/6103/Screenshot/a.txt"},
        {"/tmp/SD/6103/Screenshot/REMOTE01", "/tmp/SD/6103/Screenshot/REMOTE01"},
        {"/tmp/SD/6103/Screenshot/.png", "/tmp/SD/6103/Screenshot/.png"},
        {"/tmp/SD/6103/Screenshot/..", ""},
        {"/tmp/SD/6103/Screenshot/.", ""},
        {"/tmp/SD/6103/ScreenshotX", ""},
        {"/tmp/SD/6103/Screenshot/", ""},
        {"tmp/SD/6103/Screenshot/a.png", ""},
        {"/tmp/SD/6107/Screenshot/a.png", ""},
        {"/tmp/SD/6103/Screenshot/x/../a.png", "/tmp/SD/6103/Screenshot/a.png"},
    };
    for (auto const& c : cases)
        EXPECT_EQ(NxRemoteRequestPolicy::screenshotPath(QString::fromLatin1(c.first), QStringLiteral("6103")),
                  QString::fromLatin1(c.second))
            << c.first;
    // Here the path does lie in the folder that is built from the model folder, but with ".." as
    // the model folder this is /tmp/Screenshot, off the card. The model folder itself therefore
    // has to be checked too.
    EXPECT_TRUE(
        NxRemoteRequestPolicy::screenshotPath(QStringLiteral("/tmp/SD/../Screenshot/a.png"), QStringLiteral(".."))
            .isEmpty());
    // The reason of a refusal is told.
    QString why;
    EXPECT_TRUE(NxRemoteRequestPolicy::screenshotPath(QStringLiteral("/tmp/SD/6103/Screenshot/sub/a"),
                                                      QStringLiteral("6103"), &why)
                    .isEmpty());
    EXPECT_EQ(why, QStringLiteral("the name leads into a sub-folder"));
    EXPECT_TRUE(NxRemoteRequestPolicy::screenshotPath(QStringLiteral("/tmp/SD/6103/Screenshot/../../x"),
                                                      QStringLiteral("6103"), &why)
                    .isEmpty());
    EXPECT_EQ(why, QStringLiteral("the path leads out of the screenshot folder"));
}

TEST_F(ServicesTest, RemoteScreenshotWritesOnlyIntoTheScreenshotFolder)
{
    // The folder's path ends with a slash, so the names below can be appended directly.
    const QString folder = NxRemoteRequestPolicy::screenshotFolder(m_mgr->modelFolder());
    // No main window yet: nothing is grabbed and the command still succeeds.
    QString early = folder + QStringLiteral("early.png");
    EXPECT_EQ(postRemote(m_mgr.get(), CP_SCREENSHOT, 0, &early), SCPI_NO_ERROR);
    EXPECT_FALSE(QFileInfo::exists(m_root.host(early)));

    NxView::NxMainWindow& window = mainWindow();
    // A small window keeps the picture small.
    window.resize(80, 48);
    m_mgr->setMainWindow(&window);

    QString inside = folder + QStringLiteral("shot.png");
    EXPECT_EQ(postRemote(m_mgr.get(), CP_SCREENSHOT, 0, &inside), SCPI_NO_ERROR);
    QImage written(m_root.host(inside));
    EXPECT_FALSE(written.isNull());

    // Any plain name, saved as it is given: no extension is added.
    QString plain = folder + QStringLiteral("REMOTE01");
    EXPECT_EQ(postRemote(m_mgr.get(), CP_SCREENSHOT, 0, &plain), SCPI_NO_ERROR);
    // The name has no extension, so the format is given to the reader explicitly; the check also
    // shows that the content is PNG without the name saying so.
    EXPECT_FALSE(QImage(m_root.host(plain), "PNG").isNull());

    // Two steps up from the screenshot folder is /tmp/SD, so the name means /tmp/SD/escape.png.
    // That is still on the card, but outside the folder, and has to be refused.
    QString outside = folder + QStringLiteral("../../escape.png");
    EXPECT_EQ(postRemote(m_mgr.get(), CP_SCREENSHOT, 0, &outside), SCPI_EXECUTION_ERROR);
    EXPECT_FALSE(QFileInfo::exists(m_root.host(QStringLiteral("/tmp/SD/escape.png"))));

    // The folder is still there on the host, so a write would succeed. The error has to come from
    // the check for the card.
    NxSim::Media::setInserted(STORAGE_SD, false);
    QString again = folder + QStringLiteral("again.png");
    EXPECT_EQ(postRemote(m_mgr.get(), CP_SCREENSHOT, 0, &again), SCPI_EXECUTION_ERROR);
    EXPECT_FALSE(QFileInfo::exists(m_root.host(again)));
}

// A link in the screenshot folder, or the folder itself a link, leads the picture nowhere off
// the card: the request is refused with the command's error and the place outside is as it was.
TEST_F(ServicesTest, RemoteScreenshotFollowsNoLinkOffTheCard)
{
    const QString folder = NxRemoteRequestPolicy::screenshotFolder(m_mgr->modelFolder());
    // The trailing slash is cut off, as the link has to be created and removed under the folder's
    // own name, not as something inside it.
    const QString hostFolder = m_root.host(folder).chopped(1);
    const QString victim = m_root.writeFile(QStringLiteral("/home/victim.png"), "keep me");
    const QString outside = m_root.host(QStringLiteral("/home/elsewhere"));
    ASSERT_TRUE(QDir().mkpath(outside));
    NxView::NxMainWindow& window = mainWindow();
    window.resize(80, 48);
    m_mgr->setMainWindow(&window);
    // Collects the log lines of the saving code, to tell a refusal from a request that failed in
    // some other way.
    NxTest::LogLines log("NxSaveScreenOnCard");

    // One trap: a description for the failure message, the file name to ask for, and the function
    // that sets the trap up.
    struct Case {
        const char* what;
        const char* name;
        // An ASSERT in the lambda ends the lambda only. The failure is recorded, but the loop goes
        // on.
        std::function<void()> plant;
    };
    const Case cases[] = {
        {"a link to a file", "victim.png", [&] { ASSERT_TRUE(QFile::link(victim, hostFolder + "/victim.png")); }},
        {"a link to a folder", "elsewhere", [&] { ASSERT_TRUE(QFile::link(outside, hostFolder + "/elsewhere")); }},
        {"the folder a link", "shot.png",
         [&] {
             ASSERT_TRUE(QDir(hostFolder).removeRecursively());
             ASSERT_TRUE(QFile::link(outside, hostFolder));
         }},
    };
    for (Case const& c : cases) {
        // Removes the folder if it is a link; on a real folder the call fails and changes nothing.
        // mkpath() then creates the folder or finds it there, so each trap starts from a real one.
        // The last case leaves a link behind, which is removed after the loop.
        QFile::remove(hostFolder);
        ASSERT_TRUE(QDir().mkpath(hostFolder));
        c.plant();
        QString path = folder + QLatin1String(c.name);
        // The log runs on through all cases, so the count is compared with the one before the
        // request: each trap must add exactly one refusal.
        const int refusals = log.count("refused");
        EXPECT_EQ(postRemote(m_mgr.get(), CP_SCREENSHOT, 0, &path), SCPI_EXECUTION_ERROR) << c.what;
        EXPECT_EQ(log.count("refused"), refusals + 1) << c.what;
        QFile kept(victim);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), QByteArray("keep me")) << c.what;
        // A picture saved through one of the two folder links would appear here. The file link is
        // covered by the content check above.
        EXPECT_TRUE(QDir(outside).isEmpty()) << c.what;
    }

    // A plain name is saved inside the card, as a file of its own.
    QFile::remove(hostFolder);
    QString plain = folder + QStringLiteral("plain.png");
    EXPECT_EQ(postRemote(m_mgr.get(), CP_SCREENSHOT, 0, &plain), SCPI_NO_ERROR);
    const QFileInfo saved(m_root.host(plain));
    EXPECT_TRUE(saved.isFile() && !saved.isSymLink());
    EXPECT_FALSE(QImage(saved.filePath(), "PNG").isNull());
}

// The refresh must announce the sensors to the setup pages once and leave what is configured as it
// is; a scan that overwrote the type or status would lose the user's choice.
TEST_F(ServicesTest, SensorRefreshHandsTheConfiguredSensorsToTheSetupPages)
{
    {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        configuration->sensorsRatios(false)->setSensorType(2, NxConf::SENSOR_TYPE_KP11_5A);
        configuration->sensorsRatios(false)->setSensorStatus(2, NxConf::SENSOR_STATUS_KNOWN);
    }
    // The spy is connected before the request, because the signal is emitted while the command is
    // being handled.
    QSignalSpy updated(m_mgr->contextConfiguration(), &NxContextConfiguration::sensorsUpdated);
    EXPECT_EQ(postRemote(m_mgr.get(), CP_REFRESH_SENSORS, 0, nullptr), SCPI_NO_ERROR);
    EXPECT_EQ(updated.size(), 1);
    // The configured sensors go through the scan path unchanged.
    auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
    EXPECT_EQ(configuration->sensorsRatios(false)->sensorType(2), NxConf::SENSOR_TYPE_KP11_5A);
    EXPECT_EQ(configuration->sensorsRatios(false)->sensorStatus(2), NxConf::SENSOR_STATUS_KNOWN);
}

// The starting values are the reverse of the expected ones, so each of the three checks shows a
// real change and not a default.
TEST_F(ServicesTest, NetworkDefaultKeyLeavesOnlyTheAccessPointOn)
{
    {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        configuration->ethernet(false)->setEnable(true);
        configuration->wifi(false)->setEnable(true);
        configuration->wap(false)->setEnable(false);
    }
    m_mgr->networkDefaultSetupSlot();
    auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
    EXPECT_FALSE(configuration->ethernet(false)->enable());
    EXPECT_FALSE(configuration->wifi(false)->enable());
    EXPECT_TRUE(configuration->wap(false)->enable());
}

// ---- Messages ------------------------------------------------------------------------------

TEST_F(ServicesTest, MessageOverAScreenAndBackWhenAcknowledged)
{
    int powerFailures = 0;
    QObject::connect(m_mgr.get(), &NxContextMgr::okPowerFailure, [&] { ++powerFailures; });
    ASSERT_EQ(current(), m_mgr->contextWaveform());
    // Compared again at the end: a message is shown over the screen and must leave no step behind
    // in the history.
    const int steps = m_mgr->historySize();

    m_mgr->setNewMessage(NxMessages(NxMessageID::LowBatteryWarning));
    EXPECT_EQ(current(), m_mgr->contextMessages());
    EXPECT_EQ(m_mgr->contextUnderMessage(), m_mgr->contextWaveform());

    // Keys of other screens do nothing under the message; the waveform key acknowledges it.
    m_mgr->manageAlarmKeyPressed();
    m_mgr->manageAlarmKeyReleased();
    m_mgr->manageSetupKeyReleased();
    m_mgr->manageHelpKeyReleased();
    EXPECT_EQ(current(), m_mgr->contextMessages());
    EXPECT_EQ(m_mgr->contextMessages()->messageCount(), 1);
    // The key press is passed on to the message as an enter key. The manager does not act on the
    // message until the release, after which okPowerFailure has been emitted once and the screen
    // below is back.
    QSignalSpy enter(m_mgr->contextMessages(), &NxContext::enterKeySelected);
    m_mgr->manageWaveformKeyPressed();
    ASSERT_EQ(enter.size(), 1);
    EXPECT_TRUE(enter.first().at(0).toBool());
    m_mgr->manageWaveformKeyReleased();
    EXPECT_EQ(powerFailures, 1);
    EXPECT_EQ(current(), m_mgr->contextWaveform());
    EXPECT_EQ(m_mgr->historySize(), steps);

    // With no message on the screen the call must leave the history alone, or it would take away
    // the waveform screen.
    m_mgr->exitContextMessage();
    EXPECT_EQ(current(), m_mgr->contextWaveform()) << "nothing to leave";
}

// The key of the screen under a question closes it, but counts as no answer. It must not be taken
// for a yes as with a plain warning, where the same kind of key acknowledges the message.
TEST_F(ServicesTest, QuestionClosedByTheKeyOfTheScreenUnderItWithoutConfirming)
{
    int shutdowns = 0;
    QObject::connect(m_mgr.get(), &NxContextMgr::okShutdown, [&] { ++shutdowns; });
    m_mgr->manageAlarmKeyReleased();
    ASSERT_EQ(current(), m_mgr->contextAlarm());
    m_mgr->setNewMessage(NxMessages(NxMessageID::ConfirmShutdownRecording));
    m_mgr->manageAlarmKeyPressed();
    m_mgr->manageAlarmKeyReleased();
    EXPECT_EQ(current(), m_mgr->contextAlarm());
    EXPECT_EQ(shutdowns, 0);
}

TEST_F(ServicesTest, MessagesDuringASnapshotAreShownWhenItEnds)
{
    ServicesTestStorage storage;
    NxView::NxMainWindow& window = mainWindow();
    m_mgr->setMainWindow(&window);
    QSignalSpy saved(m_mgr->screenshotManager(), &NxScreenshotManager::signalAllFilesWrited);
    emit window.displayUpdated(window.display()->getDisplayId(), Nx::DEFAULT_TIME); // a refresh of the screen
    // The header's key takes the snapshot without the long press that the photo key needs: after
    // press and release the state is 2, saving.
    m_mgr->managePhotoKeyFromHeaderPressed();
    m_mgr->managePhotoKeyFromHeaderReleased();
    ASSERT_EQ(m_mgr->snapshotState(), 2);

    // The screen does not change while the snapshot is running; the message is held and counted
    // instead. It is shown once all files are written and the state is back at 0.
    m_mgr->setNewMessage(NxMessages(NxMessageID::LowBatteryWarning));
    EXPECT_EQ(current(), m_mgr->contextWaveform()) << "not caught on the snapshot";
    EXPECT_EQ(m_mgr->heldMessageCount(), 1);

    ASSERT_TRUE(NxTest::waitFor([&] { return !saved.isEmpty(); }));
    EXPECT_TRUE(saved.first().at(0).toBool());
    EXPECT_EQ(snapshotFolders().size(), 1);
    EXPECT_EQ(m_mgr->snapshotState(), 0);
    EXPECT_EQ(current(), m_mgr->contextMessages());
    EXPECT_EQ(m_mgr->contextMessages()->currentMessage()->messagesId(), NxMessageID::LowBatteryWarning);
}

// With nothing running okShutdown comes at once. With the energy count running the request ends in
// a question, the counter stays at 1, and the yes answer brings the second signal.
TEST_F(ServicesTest, ShutdownAskedOnlyWhileCountingOrRecording)
{
    int shutdowns = 0;
    QObject::connect(m_mgr.get(), &NxContextMgr::okShutdown, [&] { ++shutdowns; });
    m_mgr->askShutdown();
    EXPECT_EQ(shutdowns, 1);
    Nx::NxLocatorMt<NxContextStateMachines>::get()->energyState()->setStatus(COUNTING_RUNNING);
    m_mgr->askShutdown();
    EXPECT_EQ(shutdowns, 1);
    ASSERT_EQ(current(), m_mgr->contextMessages());
    EXPECT_EQ(m_mgr->contextMessages()->currentMessage()->id(), NxMessageID::ConfirmShutdownRecording);
    m_mgr->manageYesAndEnterMessage(*m_mgr->contextMessages()->currentMessage());
    EXPECT_EQ(shutdowns, 2);
}

// ---- Snapshots -----------------------------------------------------------------------------

TEST_F(ServicesTest, ShortPhotoPressOpensTheBrowserLongOneTakesTheSnapshot)
{
    ServicesTestStorage storage;
    NxView::NxMainWindow& window = mainWindow();
    m_mgr->setMainWindow(&window);
    QSignalSpy saved(m_mgr->screenshotManager(), &NxScreenshotManager::signalAllFilesWrited);
    // The press arms the snapshot, state 1, and the release decides: before the timer has run out
    // it opens the browser, after that the snapshot has already been taken.
    m_mgr->managePhotoKeyPressed();
    EXPECT_EQ(m_mgr->snapshotState(), 1);
    m_mgr->managePhotoKeyReleased();
    EXPECT_EQ(current(), m_mgr->contextPhoto());
    EXPECT_TRUE(saved.isEmpty());
    // Plays a timer that fires after the key was released. The request must return false, or a
    // short press would open the browser and still take a picture.
    EXPECT_FALSE(m_mgr->snapshotRequest()) << "the pending timer finds nothing armed";

    m_mgr->manageWaveformKeyReleased();
    m_mgr->managePhotoKeyPressed();
    EXPECT_TRUE(m_mgr->snapshotRequest()); // the 2 s timer
    m_mgr->managePhotoKeyPressed();
    EXPECT_EQ(m_mgr->snapshotState(), 2) << "a second press while saving does nothing";
    // After a long press the release does not open the browser, so the waveform screen stays.
    m_mgr->managePhotoKeyReleased();
    EXPECT_EQ(current(), m_mgr->contextWaveform());
    ASSERT_TRUE(NxTest::waitFor([&] { return !saved.isEmpty(); }));
    // Gives a second save, if there were one, the chance to report itself before the signals are
    // counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(saved.size(), 1);
    EXPECT_EQ(snapshotFolders().size(), 1);
}

TEST_F(ServicesTest, SnapshotWithoutCardShowsTheError)
{
    NxView::NxMainWindow& window = mainWindow();
    m_mgr->setMainWindow(&window);
    NxTest::SystemLogLines systemLog;
    // Both steps are needed: the first takes the simulated medium away, the second tells the
    // device context about it. No storage thread is started, since the snapshot has to end before
    // anything is written.
    NxSim::Media::setInserted(STORAGE_SD, false);
    sdCardPresence(false);
    m_mgr->managePhotoKeyFromHeaderPressed();
    m_mgr->managePhotoKeyFromHeaderReleased();
    EXPECT_EQ(m_mgr->snapshotState(), 0);
    // back() on an empty vector is undefined, so the test ends here if no button state was sent.
    ASSERT_FALSE(photo.empty());
    EXPECT_EQ(photo.back(), PHOTO_BTN_ERROR);
    EXPECT_TRUE(snapshotFolders().isEmpty());
    QCoreApplication::sendPostedEvents(); // the line is posted to the log manager
    EXPECT_EQ(systemLog.count("ERROR - Snapshot ERROR: No SDCARD or SDCARD write protected\n"), 1);
}

// ---- Function keys -------------------------------------------------------------------------

TEST_F(ServicesTest, MeasurementKeysGoThroughHomeAndIgnoreTheirOwnScreen)
{
    m_mgr->manageWaveformKeyReleased();
    EXPECT_EQ(m_mgr->historySize(), 2) << "the waveform key on the waveform screen does nothing";
    m_mgr->manageAlarmKeyReleased();
    EXPECT_EQ(current(), m_mgr->contextAlarm());
    EXPECT_EQ(m_mgr->historySize(), 2);
    EXPECT_EQ(m_mgr->getCurrentHistoryItem()->getSubMode(), QVariant::fromValue(NxContextAlarm::defaultSubMode));
    m_mgr->manageEnergyKeyReleased();
    EXPECT_EQ(m_mgr->historySize(), 2);

    m_mgr->manageMonitoringKeyReleased();
    ASSERT_EQ(current(), m_mgr->contextMonitor());
    m_mgr->manageMonitoringKeyReleased();
    EXPECT_EQ(m_mgr->historySize(), 2);

    // The screen was left on the alarms of a monitoring session. Its function key has to set the
    // path back to the plain alarm recordings.
    m_mgr->contextAlarm()->setRecordingPath(QStringLiteral("Monitoring/Alarm"));
    m_mgr->manageAlarmKeyReleased();
    EXPECT_EQ(m_mgr->contextAlarm()->getRecordingPath(), QStringLiteral("Alarm"));
}

// The help key opens the help and, pressed again, returns to the screen before it. The back key
// stops at the last entry, so there is a current screen at any time.
TEST_F(ServicesTest, HelpTogglesAndBackNeverEmptiesTheHistory)
{
    m_mgr->manageHelpKeyPressed();
    m_mgr->manageHelpKeyReleased();
    EXPECT_EQ(current(), m_mgr->contextHelp());
    EXPECT_EQ(m_mgr->previousDisplayHelpId(), m_mgr->contextWaveform()->displayId());
    m_mgr->manageHelpKeyReleased();
    EXPECT_EQ(current(), m_mgr->contextWaveform());

    m_mgr->manageHomeKeyReleased();
    EXPECT_EQ(current(), m_mgr->contextHome());
    EXPECT_EQ(m_mgr->historySize(), 1);
    m_mgr->manageBackKeyReleased();
    EXPECT_EQ(m_mgr->historySize(), 1);

    m_mgr->manageSetupKeyReleased();
    ASSERT_EQ(current(), m_mgr->contextConfiguration());
    // While a value is being edited the back key must not leave the page; once the editing ends,
    // the same key goes back to the home screen.
    m_mgr->contextConfiguration()->setEditionMode(true);
    m_mgr->manageBackKeyReleased();
    EXPECT_EQ(current(), m_mgr->contextConfiguration()) << "a value is being edited";
    m_mgr->contextConfiguration()->setEditionMode(false);
    m_mgr->manageBackKeyReleased();
    EXPECT_EQ(current(), m_mgr->contextHome());
}

TEST_F(ServicesTest, QuickStartKeyStartsWhenIdleStopsOtherwise)
{
    // Idle: the quick start's parameters become the programme, named after it.
    {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        configuration->trendQuickstart(false)->setName(QStringLiteral("QUICK7"));
    }
    m_mgr->manageQuickStartTrendKeyReleased();
    EXPECT_EQ(Nx::NxLocatorMt<NxConf::NxConfiguration>::get()->progTrend(false)->getName(), "QUICK7");
    // Drops the start request of the quick start. Standby is then set by hand, to show that a
    // recording which has not begun yet is stopped too and not started a second time.
    requests.clear();
    Nx::NxLocatorMt<NxContextStateMachines>::get()->trendState()->setStatus(RECORDING_STANDBY);
    m_mgr->manageQuickStartTrendKeyReleased();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].first, REQUEST_TREND_STOP);
    EXPECT_EQ(requests[0].second, int(NxConf::STOP_TYPE_MANUAL));
}

// The second shortcut is used while the setup screen is already open, so the preparation has to
// work there as well as on entering the screen.
TEST_F(ServicesTest, SetupShortcutPreparesThePage)
{
    m_mgr->manageSetupShortcutRequest(CONFIG_SUBMODE_TRANSIENT);
    ASSERT_EQ(current(), m_mgr->contextConfiguration());
    EXPECT_EQ(m_mgr->getCurrentHistoryItem()->getSubMenu(), 1);
    EXPECT_EQ(m_mgr->contextConfiguration()->selectedObjRow(), 1);
    m_mgr->manageSetupShortcutRequest(CONFIG_SUBMODE_TREND);
    EXPECT_EQ(m_mgr->contextConfiguration()->trendConfigurationId(), 1);
    EXPECT_EQ(m_mgr->contextConfiguration()->selectedObjColumn(), 1);
}

// ---- Alarm e-mails -------------------------------------------------------------------------

TEST(NxAlarmMail, LineFormatAndDurationUnits)
{
    NxConf::NxAlarmParameters p;
    p.setMinimumDuration(250);
    p.setMinimumDurationUnit(NxConf::NxDurationUnit(NxConf::DURATION_UNIT_CENTISECOND));
    const QString line = NxAlarmMail::line(0, p, NxConf::NxPowerFactorSymbol());
    EXPECT_TRUE(line.startsWith(QStringLiteral("[1] "))) << line.toStdString();
    EXPECT_TRUE(line.endsWith(QStringLiteral("  2.5 s"))) << line.toStdString();
    p.setMinimumDurationUnit(NxConf::NxDurationUnit(NxConf::DURATION_UNIT_MINUTE));
    EXPECT_TRUE(NxAlarmMail::line(9, p, NxConf::NxPowerFactorSymbol()).endsWith(QStringLiteral("  250 min")));
    EXPECT_TRUE(NxAlarmMail::line(9, p, NxConf::NxPowerFactorSymbol()).startsWith(QStringLiteral("[10] ")));
    p.setTriggeringThreshold(230.5f);
    p.setType(NxConf::NxAlarmMeasurement(NxConf::ALARM_MEAS_VRMS));
    EXPECT_TRUE(NxAlarmMail::line(0, p, NxConf::NxPowerFactorSymbol()).contains(QStringLiteral(" 230.5")));
    EXPECT_EQ(NxAlarmMail::makeSubject(QStringLiteral("KX"), QStringLiteral("6103"), QStringLiteral("W1")),
              QStringLiteral("Alarm sent from KX6103,W1"));
}

// Follows one cycle of the mail window. No event loop runs here, so the timer cannot fire by
// itself; stopping it and calling flush() plays the end of a window.
TEST(NxAlarmMail, FirstLineAtOnceThenBatchedPerWindow)
{
    NxAlarmMail mail;
    std::vector<QString> bodies;
    mail.setSender([&](QString const&, QString const& body, QString const&) { bodies.push_back(body); });
    mail.push(QStringLiteral("a"));
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_TRUE(mail.timer()->isActive());
    EXPECT_EQ(mail.timer()->interval(), NxAlarmMail::BATCH_PERIOD_MS);

    mail.push(QStringLiteral("b"));
    mail.push(QStringLiteral("c"));
    EXPECT_EQ(bodies.size(), 1u);
    mail.timer()->stop();
    mail.flush(); // the window ends
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(bodies[1], QStringLiteral("b\nc"));

    // Stopped by hand again, so that the inactive timer below shows that a flush without lines
    // does not start it.
    mail.timer()->stop();
    mail.flush(); // an empty window ends the cycle
    EXPECT_EQ(bodies.size(), 2u);
    EXPECT_FALSE(mail.timer()->isActive());

    mail.push(QStringLiteral("now"));
    EXPECT_EQ(bodies.size(), 3u) << "after a quiet window the next alarm goes at once";
    // Five more lines than the limit. The list stays at the limit and the surplus is dropped; as
    // the lines are all alike, the test does not fix which ones are kept.
    for (int i = 0; i < NxAlarmMail::MAX_PENDING_LINES + 5; ++i)
        mail.push(QStringLiteral("x"));
    EXPECT_EQ(mail.pending().size(), NxAlarmMail::MAX_PENDING_LINES);
}

// An alarm mail the relay took but did not acknowledge whole is in the system log; one it took
// whole is not.
TEST_F(ServicesTest, AnAlarmMailTheRelayStopsIsInTheSystemLog)
{
    for (const bool delivered : {true, false}) {
        SCOPED_TRACE(delivered ? "acknowledged" : "stopped");
        // Keeps the relay's callback, so that the test decides when and how the mail ends.
        std::function<void(bool)> outcome;
        NxCtx::NxRelayLink link;
        // The function refers to the local variable above, so the link is replaced by an empty one
        // before the loop body ends. The return value 0 tells that the relay took the mail;
        // whether it was delivered comes later through the callback.
        link.sendEmail = [&](QString const&, QString const&, QString const&, std::function<void(bool)> done) {
            outcome = std::move(done);
            return 0;
        };
        NxCtx::NxRelayLink::install(link);
        NxTest::SystemLogLines systemLog;
        m_mgr->alarmMail().timer()->stop();
        // Two flushes: the first sends what may be waiting, the second finds nothing and ends the
        // window. The next line pushed therefore goes out at once and not with the next batch.
        m_mgr->alarmMail().flush();
        m_mgr->alarmMail().flush();
        m_mgr->alarmMail().push(QStringLiteral("[1] alarm"));
        // Calling an empty function would throw, and in the thread below that would end the whole
        // program.
        ASSERT_TRUE(outcome) << "the mail was handed to the relay";
        // The outcome arrives on another thread, as from a relay working on its own. Joining it
        // before the posted events are sent makes sure that a log line, if there is one, has been
        // posted by then.
        std::thread mail([&] { outcome(delivered); });
        mail.join();
        QCoreApplication::sendPostedEvents(); // the line is posted to the log manager
        EXPECT_EQ(systemLog.count("WARN - Alarm mail of 1 line(s) not sent by the relay\n"), delivered ? 0 : 1);
        NxCtx::NxRelayLink::install({});
    }
}

// The same alarm is sent twice, before and after its mail option is set. The event is taken both
// times, but the first adds no mail.
TEST_F(ServicesTest, AlarmEventAddsALineOnlyWhenTheAlarmAsksForMail)
{
    std::vector<QString> bodies;
    m_mgr->alarmMail().setSender([&](QString const&, QString const& body, QString const&) { bodies.push_back(body); });
    m_mgr->alarmMail().setSubjectSource([] { return QStringLiteral("s"); });
    NxAcquisition::NxAlarmTarget target;
    target.AlarmConfNum = 3;
    Nx::NxEventAlarm quiet(QStringLiteral("A"), target);
    EXPECT_TRUE(QCoreApplication::sendEvent(m_mgr.get(), &quiet));
    EXPECT_TRUE(bodies.empty());

    {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        // The parameters are changed in a local copy, so the option takes effect only with the
        // call that writes them back. Alarm 3 appears as "[4] " in the mail.
        NxConf::NxAlarmParameters p = configuration->alarm(false)->getAlarmParameters(3);
        p.setSendMailOnAlarm(true);
        configuration->alarm(false)->setAlarmParameters(3, p);
    }
    Nx::NxEventAlarm mailed(QStringLiteral("A"), target);
    EXPECT_TRUE(QCoreApplication::sendEvent(m_mgr.get(), &mailed));
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_TRUE(bodies[0].startsWith(QStringLiteral("[4] ")));
}

} // namespace
