// The inrush schedule screen on the real inrush context: the mode row and its note, the count
// row never usable, the busy layout, the soft keys and the warning slots.
#include "Configuration/Sections/nxconfproginrush.h"
#include "Configuration/nxconfiguration.h"
#include "ConfigurationEnums/nxstatuscore.h"
#include "Context/Recording/nxcontextinrush.h"
#include "Context/Recording/nxcontextinrushrecording.h"
#include "Context/Recording/nxcontexttrend.h"
#include "Context/Services/nxglobalwarnings.h"
#include "Context/nxcontexthistoryitem.h"
#include "Context/nxcontextmgr.h"
#include "FileSystem/nxfilesystem.h"
#include "Keyboard/nxkeyboardmgr.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "View/Display/Recording/Inrush/nxdispinrushschedule.h"
#include "View/Widget/nxbutton.h"
#include "View/Widget/nxlineeditor.h"
#include "View/Widget/nxwarningbar.h"
#include "View/nxmenu.h"
#include "View/nxmenubutton.h"
#include "nxfakeboardmanager.h"
#include "nxtestbus.h"
#include "nxtestroot.h"
#include "nxviewtestsupport.h"

#include <QGridLayout>
#include <QCoreApplication>
#include <QLabel>
#include <QPainter>

#include <algorithm>
#include <memory>
#include <vector>

namespace NxInrushScheduleTest {

using NxView::NxDisp::NxDispInrushSchedule;
using Live = Nx::NxLocatorMt<NxConf::NxConfiguration>;
using Machines = Nx::NxLocatorMt<NxCtx::NxContextStateMachines>;
using K = NxKeyboard::NxKeyboardMgr;

// Fixture that runs the schedule screen on a real context manager, with a fake board, a private
// system bus and mount folders of its own. SetUp leaves the screen unbuilt, so a test can first
// arrange the programme and the recording states; open() then builds it. From there a test acts on
// the context, the state machines or the keyboard, lets the event loop run, and reads the widgets
// back or compares the soft keys as pictures.
class NxDispInrushScheduleTest : public NxViewTest::NxThemeFixture {
protected:
    // The state machines and the configuration go into their locators before the context manager
    // is built, and the menu comes after the manager it points to. Every ASSERT here ends only
    // SetUp, but GoogleTest then skips the test body.
    void SetUp() override
    {
        NxThemeFixture::SetUp();
        ASSERT_TRUE(m_bus.isRunning());
        m_fake = std::make_unique<NxTest::FakeBoardManager>();
        ASSERT_TRUE(m_fake->ready());
        m_root.makeDir(QStringLiteral("/tmp/SD"));
        m_root.makeDir(QStringLiteral("/tmp/User_part"));
        // The mount points are static, so both are pointed at folders of this test's root here and
        // emptied again in TearDown.
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, m_root.host(QStringLiteral("/tmp/SD")));
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::USER_PART, m_root.host(QStringLiteral("/tmp/User_part")));
        Machines::provide(std::make_unique<NxCtx::NxContextStateMachines>());
        Machines::get()->coreState()->setStatus(NxControler::NxStatusCore(NxControler::STATUS_CORE_STANDARD));
        Live::provide(std::make_unique<NxConf::NxConfiguration>());
        m_keyboard = std::make_unique<K>(nullptr);
        m_mgr = std::make_unique<NxCtx::NxContextMgr>(QCoreApplication::instance(), m_keyboard.get(), nullptr);
        m_menu = std::make_unique<NxView::NxMTab::NxMenu>(m_mgr.get());
        m_menu->resize(800, 41);
        // Only trend, monitor and inrush are made idle here. The tests that need a start to be
        // accepted also set the alarm and transient states idle themselves.
        for (auto state : {&NxCtx::NxContextStateMachines::trendState, &NxCtx::NxContextStateMachines::monitorState,
                           &NxCtx::NxContextStateMachines::inrushState})
            setStatus(state, NxCtx::RECORDING_IDLE);
        // The lambda reads m_now at each call. The screen gets the same clock in open(), so
        // context and screen agree on the time.
        inrush()->setClock([this] { return m_now; });
        auto configuration = Live::get();
        NxConf::NxConfProgInrush* p = configuration->progInrush(false);
        // With m_now at 09:15 the start falls at 09:25 and the end at 10:25, so both lie ahead of
        // the clock.
        QDateTime start = m_now.addSecs(600);
        QDateTime stop = m_now.addSecs(4200);
        p->setStart(Nx::NxAdvancedTimeSpec(start));
        p->setStopProgrammed(Nx::NxAdvancedTimeSpec(stop));
        p->setCount(25);
        p->setName(QStringLiteral("MOTOR_1"));
    }
    // Objects go in the reverse order of their construction, because the screen points to the
    // manager and the menu, the menu to the manager, and the manager to the keyboard. The locators
    // are emptied only once these users are gone.
    void TearDown() override
    {
        m_screen.reset();
        m_menu.reset();
        m_mgr.reset();
        m_keyboard.reset();
        Live::provide(nullptr);
        Machines::provide(nullptr);
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, QString());
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::USER_PART, QString());
        m_fake.reset();
        NxThemeFixture::TearDown();
    }
    NxCtx::NxContextInrush* inrush() const { return m_mgr->contextInrush(); }
    // Takes a pointer to the accessor, so one helper serves every recording state. The inner block
    // gives the locator's handle back before the status changes, so code reacting to the change
    // does not run while this function holds it. The state itself stays valid, as the locator
    // still owns the machines.
    static void setStatus(NxCtx::NxRecordingState* (NxCtx::NxContextStateMachines::*state)(),
                          NxCtx::NxRecordingStatus s)
    {
        NxCtx::NxRecordingState* target = nullptr;
        {
            auto machines = Machines::get();
            target = ((*machines).*state)();
        }
        target->setStatus(s);
    }
    // Can be called again within a test: the old screen is destroyed before the new one is built,
    // so two never follow the context at once. The screen is really shown because some tests read
    // isVisible(), which is false under a hidden parent.
    void open()
    {
        inrush()->init();
        NxCtx::NxContextHistoryItem* current = m_mgr->getCurrentHistoryItem();
        // Switches only when the history does not already stand on the inrush context, so a second
        // open() adds no further step and keeps the current one.
        if (current == nullptr || current->getContext() != inrush())
            m_mgr->switchDisplayContext(inrush(), QVariant::fromValue(NxCtx::NxInrushSubMode::Schedule), 0, false);
        m_screen.reset();
        m_screen = std::make_unique<NxDispInrushSchedule>(m_mgr.get(), m_menu.get(),
                                                          NxView::NxDisp::DISPLAY_INRUSH_SCHEDULE,
                                                          [this] { return m_now; });
        m_screen->resize(800, 405);
        m_screen->show();
        QCoreApplication::processEvents();
    }
    // Goes through the context as a touch on the row would, not through the widget. The rows are
    // numbered from 1.
    void select(uint8_t row)
    {
        inrush()->manageObjectPressed(row, 0);
        QCoreApplication::processEvents();
    }
    // Takes the order of the buttons among the menu's children as the key order, so index 0 is the
    // first key and index 7 the eighth.
    QImage softKeyShot(int i) { return grab(*m_menu->findChildren<NxView::NxMTab::NxMenuButton*>().at(i)); }
    // Draws the expected key on a separate bar without a context manager. The bar has the size of
    // the fixture's menu, since a different width would change the button's picture and no
    // comparison would match.
    static QImage referenceKey(int i, NxView::NxIconId icon, bool enabled, bool highlighted)
    {
        NxView::NxMTab::NxMenu bar(nullptr);
        bar.resize(800, 41);
        bar.setButtonIcon(uchar(i), icon);
        bar.setButtonDisabled(uchar(i), !enabled);
        bar.setButtonHighlighting(uchar(i), highlighted);
        return grab(*bar.findChildren<NxView::NxMTab::NxMenuButton*>().at(i));
    }
    // Compares whole pictures, so icon, enabled state and highlighting must all match. A mismatch
    // is recorded here as a non-fatal failure, which is why callers may ignore the result.
    bool keyIs(int i, NxView::NxIconId icon, bool enabled = true, bool highlighted = false)
    {
        const bool same = softKeyShot(i) == referenceKey(i, icon, enabled, highlighted);
        if (!same)
            ADD_FAILURE() << "soft key " << i << " is not icon " << icon;
        return same;
    }
    // Returns the positions of the lit labels in ascending order, whatever order the warnings were
    // added in. isVisibleTo() asks about the label relative to the bar, so the answer does not
    // depend on the window being shown. Needs a screen, so open() comes first.
    std::vector<int> litSlots() const
    {
        std::vector<int> out;
        auto* bar = m_screen->findChild<NxView::NxWidget::NxWarningBar*>();
        const QList<QLabel*> labels = bar->findChildren<QLabel*>();
        for (int i = 0; i < labels.size(); ++i)
            if (labels.at(i)->isVisibleTo(bar))
                out.push_back(i);
        return out;
    }
    // Puts the body and the keys together as one 800 by 480 picture: the body starts at 34 and is
    // 405 high, so the keys start at 439 and their 41 lines end at 480.
    void keepShot(QString const& name)
    {
        const QImage body = grab(*m_screen);
        const QImage keys = grab(*m_menu);
        QImage shot(800, 480, QImage::Format_ARGB32);
        shot.fill(Qt::black);
        QPainter painter(&shot);
        painter.drawImage(0, 34, body);
        painter.drawImage(0, 439, keys);
        painter.end();
        // Without this variable, or with an empty one, nothing is written and the test leaves no
        // pictures behind.
        const QByteArray dir = qgetenv("NX_VIEW_SHOTS");
        if (!dir.isEmpty())
            shot.save(QString::fromLocal8Bit(dir) + QStringLiteral("/nx_inrushschedule_") + name +
                      QStringLiteral(".png"));
    }

    // Members are destroyed from the last to the first, so the bus and the root outlive everything
    // declared below them.
    NxTest::PrivateSystemBus m_bus;
    NxTest::InstrumentRoot m_root;
    std::unique_ptr<NxTest::FakeBoardManager> m_fake;
    std::unique_ptr<K> m_keyboard;
    std::unique_ptr<NxCtx::NxContextMgr> m_mgr;
    std::unique_ptr<NxView::NxMTab::NxMenu> m_menu;
    std::unique_ptr<NxDispInrushSchedule> m_screen;
    // A fixed UTC time keeps the programme's dates valid whatever day and zone the tests run in.
    QDateTime m_now = QDateTime(QDate(2024, 5, 1), QTime(9, 15), Qt::UTC);
};

TEST_F(NxDispInrushScheduleTest, ModeRowAndNoteFollowTheProgramme)
{
    // Set before the screen exists, so the first part checks what the screen shows when built; the
    // second part changes the programme under the open screen.
    Live::get()->progInrush(false)->setWaveform(true);
    open();
    EXPECT_EQ(m_screen->objectName(), QStringLiteral("DispInrushSchedule"));
    EXPECT_EQ(m_screen->titleText(), QStringLiteral("INRUSH SCHEDULE"));
    EXPECT_EQ(m_screen->rowEditor(NxDispInrushSchedule::ROW_MODE)->text(), QStringLiteral("RMS + WAVE"));
    // The trailing space belongs to the expected text.
    EXPECT_EQ(m_screen->noteLabel()->text(), QStringLiteral("Maximum duration per capture: around 10 minutes "));
    EXPECT_TRUE(m_screen->noteLabel()->font().italic());
    EXPECT_EQ(m_screen->rowEditor(NxDispInrushSchedule::ROW_MODE)->size(), QSize(240, 50));
    EXPECT_EQ(m_screen->rowEditor(NxDispInrushSchedule::ROW_COUNT)->text(), QStringLiteral("25"));
    EXPECT_EQ(m_screen->rowEditor(NxDispInrushSchedule::ROW_NAME)->text(), QStringLiteral("MOTOR_1"));
    keepShot(QStringLiteral("wave"));

    // The screen is not reopened from here on: mode, note, count and name must follow the
    // configuration by themselves once the events are processed.
    Live::get()->progInrush(false)->setWaveform(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(m_screen->rowEditor(NxDispInrushSchedule::ROW_MODE)->text(), QStringLiteral("RMS"));
    EXPECT_EQ(m_screen->noteLabel()->text(), QStringLiteral("Maximum duration per capture: around 30 minutes "));
    Live::get()->progInrush(false)->setCount(7);
    Live::get()->progInrush(false)->setName(QStringLiteral("PUMP"));
    QCoreApplication::processEvents();
    EXPECT_EQ(m_screen->rowEditor(NxDispInrushSchedule::ROW_COUNT)->text(), QStringLiteral("7"));
    EXPECT_EQ(m_screen->rowEditor(NxDispInrushSchedule::ROW_NAME)->text(), QStringLiteral("PUMP"));
}

TEST_F(NxDispInrushScheduleTest, CountRowIsNeverUsable)
{
    open();
    // The selection visits all five rows, the count row included, since selecting a row could
    // otherwise enable it.
    for (int row = 1; row <= 5; ++row) {
        select(uint8_t(row));
        EXPECT_TRUE(m_screen->rowLabel(NxDispInrushSchedule::ROW_COUNT)->isDisabled()) << row;
        EXPECT_TRUE(m_screen->rowEditor(NxDispInrushSchedule::ROW_COUNT)->isDisabled()) << row;
    }
    // Shows that the rows are not simply all disabled, which would make the checks above pass for
    // nothing.
    EXPECT_FALSE(m_screen->rowEditor(NxDispInrushSchedule::ROW_START)->isDisabled());
    // The end of a recording gives the rows back; the count row must not come back with them.
    emit inrush()->newRecordingStatus(true);
    emit inrush()->newRecordingStatus(false);
    EXPECT_TRUE(m_screen->rowEditor(NxDispInrushSchedule::ROW_COUNT)->isDisabled());
}

TEST_F(NxDispInrushScheduleTest, BusyKeepsOnlyTheEndAndTheGrid)
{
    open();
    // The end row is selected first, so that its highlight can be seen to survive the start of the
    // recording.
    select(NxDispInrushSchedule::ROW_END);
    // Positions are taken while the note is still visible. Hiding it must not let the layout close
    // up and move the rows.
    const QRect grid = m_screen->rowEditor(NxDispInrushSchedule::ROW_START)->geometry();
    const QRect end = m_screen->rowEditor(NxDispInrushSchedule::ROW_END)->geometry();
    EXPECT_TRUE(m_screen->noteLabel()->isVisible());
    emit inrush()->newRecordingStatus(true);
    QCoreApplication::processEvents();
    // Row 2 is left out of this list: it is the end row, checked just below as the one still
    // usable.
    for (int row : {1, 3, 4, 5}) {
        EXPECT_TRUE(m_screen->rowLabel(row)->isDisabled()) << row;
        EXPECT_TRUE(m_screen->rowEditor(row)->isDisabled()) << row;
    }
    EXPECT_FALSE(m_screen->rowLabel(NxDispInrushSchedule::ROW_END)->isDisabled());
    EXPECT_FALSE(m_screen->rowEditor(NxDispInrushSchedule::ROW_END)->isDisabled());
    EXPECT_TRUE(m_screen->rowEditor(NxDispInrushSchedule::ROW_END)->label()->property("NxHighlight").toBool());
    EXPECT_FALSE(m_screen->noteLabel()->isVisible());
    EXPECT_EQ(m_screen->rowEditor(NxDispInrushSchedule::ROW_START)->geometry(), grid);
    EXPECT_EQ(m_screen->rowEditor(NxDispInrushSchedule::ROW_END)->geometry(), end);
    keepShot(QStringLiteral("busy"));
}

TEST_F(NxDispInrushScheduleTest, TrendRunningDisablesTheStartKey)
{
    // The status is given both to the state machine and to the trend context, before the screen is
    // built.
    setStatus(&NxCtx::NxContextStateMachines::trendState, NxCtx::RECORDING_IN_PROGRESS);
    m_mgr->contextTrend()->updateRecordingStatus(NxCtx::RECORDING_IN_PROGRESS);
    open();
    keyIs(0, 199);
    // The greyed look lies in the icon, not in the button's state: keys 1 and 7 stay enabled
    // buttons and show 180 and 209, where a possible start shows 179 and 207.
    keyIs(1, 180);
    keyIs(4, 86);
    keyIs(5, 135, true, true);
    keyIs(7, 209);
    // An unused key has no icon and is a disabled button.
    for (int k : {2, 3, 6})
        keyIs(k, 0, false);
    QVector<short> refusals;
    // The flag selects the start being asked about. With false the running trend gives 824, which
    // belongs under key 7; with true it gives 821, which belongs under key 1. The list is not
    // emptied between the calls, so the checks look for a code and not for an exact list.
    inrush()->startRecordAllowed(&refusals, false);
    EXPECT_TRUE(refusals.contains(824));
    inrush()->startRecordAllowed(&refusals, true);
    EXPECT_TRUE(refusals.contains(821));
    // The warnings are cleared and put in by hand, so that exactly two are left to count.
    inrush()->clearWarnings();
    inrush()->addWarning(824);
    inrush()->addWarning(821);
    EXPECT_EQ(m_screen->updateWarnings(), 2);
    EXPECT_EQ(litSlots(), (std::vector<int>{1, 7}));
    keepShot(QStringLiteral("trend_running"));
}

// After a recording filled the card its warning greys the start keys; the memory check finds
// room again once files are removed and the keys come back, a card still full keeps them grey.
TEST_F(NxDispInrushScheduleTest, TheStartKeysFollowTheRoomOfACardFoundFull)
{
    // The limit is static and would reach later tests, so a destructor lifts it on every way out
    // of the test.
    struct Unlimit {
        ~Unlimit() { NxSim::Media::setFreeLimit(NxFileSystem::SD_CARD, -1); }
    } unlimit;
    for (auto state : {&NxCtx::NxContextStateMachines::alarmState, &NxCtx::NxContextStateMachines::transientState})
        setStatus(state, NxCtx::RECORDING_IDLE);
    m_mgr->contextInrushRecording()->activate();
    // The room is taken away before the warning is raised, so the first memory check below really
    // finds the card still full.
    NxSim::Media::setFreeLimit(NxFileSystem::SD_CARD, 4096);
    m_mgr->addGlobalWarning(NxCtx::WARNING_SD_CARD_FULL);
    QCoreApplication::processEvents();
    open();
    // Three channels get a sensor status so that the hook-up does not refuse the start. Otherwise
    // the keys would stay grey for that reason and never show the effect of the memory check.
    for (uint8_t channel = 0; channel < 3; ++channel)
        inrush()->updateCurrentFilterStatus(channel, NxConf::NxSensorStatus(3));
    QCoreApplication::processEvents();
    keyIs(1, 180);
    keyIs(7, 209);
    // First check with the limit still at 4096: the warning has to stay and the key to remain
    // grey.
    m_screen->memoryCheck();
    QCoreApplication::processEvents();
    keyIs(1, 180);
    EXPECT_TRUE(m_mgr->getGlobalWarnings().contains(NxCtx::WARNING_SD_CARD_FULL)) << "still full";
    NxSim::Media::setFreeLimit(NxFileSystem::SD_CARD, 57000000);
    // Second check, now with room: it must remove the global warning, and the keys come back with
    // it.
    m_screen->memoryCheck();
    QCoreApplication::processEvents();
    keyIs(1, 179);
    keyIs(7, 207);
    EXPECT_TRUE(m_mgr->getGlobalWarnings().isEmpty());
    keepShot(QStringLiteral("room_again"));
}

TEST_F(NxDispInrushScheduleTest, WarningSlotsByCode)
{
    open();
    // The range goes past the known codes on both sides: 805 to 808, 825 and 826 must light
    // nothing.
    for (short code = 805; code <= 826; ++code) {
        // Cleared on each pass, so the lit slot comes from this one code.
        inrush()->clearWarnings();
        inrush()->addWarning(code);
        m_screen->updateWarnings();
        std::vector<int> expected;
        // The boundaries matter here: 813 lights slot 7, 814 to 821 light slot 1, and 822 is back
        // in slot 7.
        if ((code >= 809 && code <= 813) || (code >= 822 && code <= 824))
            expected = {7};
        else if (code >= 814 && code <= 821)
            expected = {1};
        EXPECT_EQ(litSlots(), expected) << code;
    }
}

} // namespace NxInrushScheduleTest

namespace NxInrushScheduleTest {

TEST_F(NxDispInrushScheduleTest, StartKeyStartsTheInrushRecording)
{
    for (auto state : {&NxCtx::NxContextStateMachines::alarmState, &NxCtx::NxContextStateMachines::transientState})
        setStatus(state, NxCtx::RECORDING_IDLE);
    // Collects every request the manager emits from here on, as plain numbers that std::find can
    // compare.
    std::vector<int> requests;
    QObject::connect(m_mgr.get(), &NxCtx::NxContextMgr::newAcquisitionRequest,
                     [&requests](NxCtx::NxAcquisitionRequest r, NxConf::NxStopType) { requests.push_back(int(r)); });
    m_mgr->contextInrushRecording()->activate();
    open();
    // No current sensor yet: the hook-up refuses the start.
    keyIs(7, 209);
    for (uint8_t channel = 0; channel < 3; ++channel)
        inrush()->updateCurrentFilterStatus(channel, NxConf::NxSensorStatus(3));
    QCoreApplication::processEvents();
    QVector<short> refusals;
    // When the start is refused, each code is reported along with the result of the date check, so
    // a failure tells its cause.
    EXPECT_TRUE(inrush()->startRecordAllowed(&refusals, false));
    for (short r : refusals)
        ADD_FAILURE() << "start refused " << r << " date check " << inrush()->dateTimeCheck();
    keyIs(7, 207);
    keyIs(1, 179);
    EXPECT_EQ(litSlots(), std::vector<int>{});

    // The keyboard counts its menu keys from 1, so menu 8 is the soft key at index 7. Press and
    // release are both sent, as for a real key.
    emit m_keyboard->menu8KeyPressed();
    emit m_keyboard->menu8KeyReleased();
    QCoreApplication::processEvents();
    // Looks for the start among all requests, since others may have been emitted around it.
    EXPECT_NE(std::find(requests.begin(), requests.end(), int(NxCtx::REQUEST_INRUSH_START)), requests.end());
    EXPECT_NE(Machines::get()->inrushState()->status(), NxCtx::RECORDING_IDLE);
}

// A quick start asked remotely while the schedule is shown: the soft keys follow the
// recording's status as the title does (quick start disabled, the start key a pause key),
// and go back once the recording ends. Also when the step holds no sub-mode the context can
// read, which shows the schedule as well.
TEST_F(NxDispInrushScheduleTest, RemoteQuickStartIsFollowedByTheSoftKeys)
{
    for (auto state : {&NxCtx::NxContextStateMachines::alarmState, &NxCtx::NxContextStateMachines::transientState})
        setStatus(state, NxCtx::RECORDING_IDLE);
    m_mgr->contextInrushRecording()->activate();
    // The second pass uses an invalid QVariant, a step from which no sub-mode can be read.
    for (QVariant const& step : {QVariant::fromValue(NxCtx::NxInrushSubMode::Schedule), QVariant()}) {
        SCOPED_TRACE(step.isValid() ? "schedule step" : "step without a sub-mode");
        open();
        // Set after open(), which on the second pass finds the context already current and leaves
        // the old step in place.
        m_mgr->getCurrentHistoryItem()->setSubMode(step);
        ASSERT_EQ(inrush()->displayId(), NxView::NxDisp::DISPLAY_INRUSH_SCHEDULE);
        for (uint8_t channel = 0; channel < 3; ++channel)
            inrush()->updateCurrentFilterStatus(channel, NxConf::NxSensorStatus(3));
        QCoreApplication::processEvents();
        keyIs(1, 179);
        // A return of 0 means the request was accepted. The menu keys are not involved, which
        // makes this the remote way in.
        ASSERT_EQ(inrush()->execControlPanelRequest(0, NxCtx::NxContextInrush::REQUEST_QUICK_START, nullptr), 0);
        QCoreApplication::processEvents();
        // The test itself moves the state to in progress, so title and keys are checked against a
        // known status.
        setStatus(&NxCtx::NxContextStateMachines::inrushState, NxCtx::RECORDING_IN_PROGRESS);
        QCoreApplication::processEvents();
        EXPECT_EQ(m_screen->titleText(), QStringLiteral("INRUSH IN PROGRESS"));
        keyIs(1, 180);
        keyIs(7, 162);
        keepShot(QStringLiteral("remote_quickstart"));

        // Back to idle, which also gives the next pass a key that can start again.
        setStatus(&NxCtx::NxContextStateMachines::inrushState, NxCtx::RECORDING_IDLE);
        QCoreApplication::processEvents();
        keyIs(1, 179);
    }
}

} // namespace NxInrushScheduleTest

