// The alarm schedule screen on the real alarm context: the four rows, the set-up key red
// without an enabled alarm, the start rule tested before the stop rule, the warning slots by
// code, the count pop-up and the warning refresh timer, and the start key's request.
#include "Configuration/Sections/nxconfalarm.h"
#include "Configuration/Sections/nxconfdatetime.h"
#include "Configuration/Sections/nxconfprogalarm.h"
#include "Configuration/nxconfiguration.h"
#include "ConfigurationEnums/nxstatuscore.h"
#include "Context/Configuration/nxpopupvalue.h"
#include "Context/Device/nxcontextdevice.h"
#include "Context/Recording/nxcontextalarm.h"
#include "Context/nxcontexthistoryitem.h"
#include "Context/nxcontextmgr.h"
#include "FileSystem/nxfilesystem.h"
#include "Keyboard/nxkeyboardmgr.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "View/Display/Recording/Alarm/nxdispalarmschedule.h"
#include "View/Widget/nxbutton.h"
#include "View/Widget/nxeditpopup.h"
#include "View/Widget/nxkeyboardwidget.h"
#include "View/Widget/nxlineeditor.h"
#include "View/Widget/nxmultifieldslineeditor.h"
#include "View/Widget/nxwarningbar.h"
#include "View/nxmenu.h"
#include "View/nxmenubutton.h"
#include "nxtestbus.h"
#include "nxtestroot.h"
#include "nxviewtestsupport.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QTimer>

#include <memory>
#include <utility>
#include <vector>

namespace NxAlarmScheduleTest {

using NxView::NxDisp::NxDispAlarmSchedule;
using Live = Nx::NxLocatorMt<NxConf::NxConfiguration>;
using Machines = Nx::NxLocatorMt<NxCtx::NxContextStateMachines>;
using K = NxKeyboard::NxKeyboardMgr;
using Requests = std::vector<std::pair<int, int>>;

// The time is built in UTC, so the instant does not depend on the time zone of the machine running
// the tests.
QDateTime alarmUtc(int y, int mo, int d, int h, int mi, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
}

// SetUp provides the two locators, the keyboard, the context manager and the soft key bar, but no
// screen: a test first arranges settings or states, then calls open(). The alarm context and the
// screen read the same m_now through their clocks, so both agree on whether the programmed start
// is still ahead.
class NxDispAlarmScheduleTest : public NxViewTest::NxThemeFixture {
protected:
    void SetUp() override
    {
        NxThemeFixture::SetUp();
        // A fatal failure here leaves SetUp early and skips the test body, but TearDown still
        // runs; it copes because resetting an empty pointer does nothing.
        ASSERT_TRUE(m_bus.isRunning());
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, m_root.makeDir(QStringLiteral("/tmp/SD")));
        // The state machines and the configuration are in their locators before the manager is
        // built, and TearDown withdraws them after the manager has gone, so they are there for its
        // whole life.
        Machines::provide(std::make_unique<NxCtx::NxContextStateMachines>());
        Machines::get()->coreState()->setStatus(NxControler::NxStatusCore(NxControler::STATUS_CORE_STANDARD));
        Live::provide(std::make_unique<NxConf::NxConfiguration>());
        m_keyboard = std::make_unique<K>(nullptr);
        m_mgr = std::make_unique<NxCtx::NxContextMgr>(QCoreApplication::instance(), m_keyboard.get(), nullptr);
        // Both enums are stored as plain integers, the request first and the stop type second. The
        // lambda writes into the fixture, which outlives the manager sending the signal.
        QObject::connect(m_mgr.get(), &NxCtx::NxContextMgr::newAcquisitionRequest,
                         [this](NxCtx::NxAcquisitionRequest r, NxConf::NxStopType t) {
                             m_requests.push_back({int(r), t.value()});
                         });
        m_menu = std::make_unique<NxView::NxMTab::NxMenu>(m_mgr.get());
        m_menu->resize(800, 41);
        m_keyboard->grab();
        // The lambda reads m_now at the time of the call, not a copy taken here.
        alarm()->setClock([this] { return m_now; });
        m_mgr->contextDevice()->slotSdcard(true);
        for (auto state : {&NxCtx::NxContextStateMachines::alarmState, &NxCtx::NxContextStateMachines::trendState,
                           &NxCtx::NxContextStateMachines::monitorState, &NxCtx::NxContextStateMachines::inrushState,
                           &NxCtx::NxContextStateMachines::transientState})
            setStatus(state, NxCtx::RECORDING_IDLE);
        enableAlarm(true);
        auto configuration = Live::get();
        // With the clock at 09:15 the start falls at 09:25 and the end at 10:25. Both lie ahead,
        // which the start key needs in order to be offered.
        QDateTime start = m_now.addSecs(600);
        QDateTime stop = m_now.addSecs(4200);
        configuration->progAlarm(false)->setStart(Nx::NxAdvancedTimeSpec(start, 0));
        configuration->progAlarm(false)->setStopProgrammed(Nx::NxAdvancedTimeSpec(stop, 0));
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        // The order is the reverse of the building: the screen holds plain pointers to the manager
        // and the bar, the bar one to the manager, and the manager one to the keyboard.
        m_screen.reset();
        m_menu.reset();
        m_mgr.reset();
        m_keyboard.reset();
        Live::provide(nullptr);
        Machines::provide(nullptr);
        // The mount directory is set by a static call, so it would outlast this fixture and still
        // name the temporary directory.
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, QString());
        NxThemeFixture::TearDown();
    }

    NxCtx::NxContextAlarm* alarm() const { return m_mgr->contextAlarm(); }
    // Slot 1 switched as the alarm page does, the context following the settings' signal.
    static void enableAlarm(bool on)
    {
        {
            // Slot 1 has index 0. The parameters are fetched, changed in their enable flag alone
            // and written back, and a result of 0 means they were accepted. The block ends the
            // life of the configuration handle before events are processed.
            auto configuration = Live::get();
            NxConf::NxAlarmParameters p = configuration->alarm(false)->getAlarmParameters(0);
            p.setEnable(on);
            ASSERT_EQ(configuration->alarm(false)->setAlarmParameters(0, p), 0);
        }
        QCoreApplication::processEvents();
    }
    // The state is chosen by a pointer to the getter, so one helper serves the five recording
    // functions. The getter is called in an inner block to let go of the locator handle before
    // setStatus runs; the state itself stays owned by the provided machines.
    static void setStatus(NxCtx::NxRecordingState* (NxCtx::NxContextStateMachines::*state)(),
                          NxCtx::NxRecordingStatus s)
    {
        NxCtx::NxRecordingState* target = nullptr;
        {
            auto machines = Machines::get();
            target = ((*machines).*state)();
        }
        target->setStatus(s);
        QCoreApplication::processEvents();
    }
    // The alarm function on its schedule, as the alarm key and the memory key bring it, and
    // the screen built on it.
    void open()
    {
        // The sub-mode is set before init() and the display switch, so the context is already on
        // its schedule when the screen is built and reads it.
        alarm()->setSubMode(NxCtx::ALARM_SUBMODE_SCHEDULE);
        alarm()->init();
        m_mgr->switchDisplayContext(alarm(), QVariant::fromValue(NxCtx::ALARM_SUBMODE_SCHEDULE), 0, false);
        QCoreApplication::processEvents();
        // The former screen goes before the new one is built, so that two screens never drive the
        // same soft key bar.
        m_screen.reset();
        m_screen = std::make_unique<NxDispAlarmSchedule>(m_mgr.get(), m_menu.get(),
                                                         NxView::NxDisp::DISPLAY_ALARM_SCHEDULE,
                                                         [this] { return m_now; });
        m_screen->resize(800, 405);
        QCoreApplication::processEvents();
    }
    // Press and release are emitted back to back, and events run only after both, so a test sees
    // the result of a complete key stroke.
    void tap(void (K::*pressed)(), void (K::*released)())
    {
        emit(m_keyboard.get()->*pressed)();
        emit(m_keyboard.get()->*released)();
        QCoreApplication::processEvents();
    }
    // This moves the selection only; the tests send the enter key afterwards to open the row's
    // editor. Rows count from 1.
    void select(uint8_t row)
    {
        // As a touch on the row's label.
        alarm()->manageObjectPressed(row, 1);
        QCoreApplication::processEvents();
    }

    // The index counts from 0 in the order findChildren returns the buttons, so soft key 7 here is
    // the one driven by menu8KeyPressed.
    QImage softKeyShot(int i) { return grab(*m_menu->findChildren<NxView::NxMTab::NxMenuButton*>().at(i)); }
    // The expected picture is drawn by the same button class on a separate bar rather than loaded
    // from a file. That bar has the size of the fixture's, since a button of another size would
    // not compare equal.
    static QImage referenceKey(int i, NxView::NxIconId icon, bool enabled, bool highlighted)
    {
        NxView::NxMTab::NxMenu bar(nullptr);
        bar.resize(800, 41);
        bar.setButtonIcon(uchar(i), icon);
        bar.setButtonDisabled(uchar(i), !enabled);
        bar.setButtonHighlighting(uchar(i), highlighted);
        return grab(*bar.findChildren<NxView::NxMTab::NxMenuButton*>().at(i));
    }
    // The picture and the enabled state are both compared. A mismatch is recorded without stopping
    // the test, so callers may ignore the result and still get a report on the remaining keys.
    bool keyIs(int i, NxView::NxIconId icon, bool enabled = true, bool highlighted = false)
    {
        const bool same = softKeyShot(i) == referenceKey(i, icon, enabled, highlighted) &&
                          m_menu->findChildren<NxView::NxMTab::NxMenuButton*>().at(i)->isEnabled() == enabled;
        if (!same)
            ADD_FAILURE() << "soft key " << i << " is not icon " << icon << (enabled ? " enabled" : " disabled")
                          << (highlighted ? " highlighted" : "");
        return same;
    }
    // Keys 0, 1, 4, 5 and 7 enabled, 2, 3 and 6 empty.
    void commonKeys()
    {
        // Keys 0, 1 and 7 are left out because they change with the alarm and recording state;
        // each test checks them itself. An empty key is icon 0, disabled.
        keyIs(4, 86);
        keyIs(5, 135, true, true);
        for (int k : {2, 3, 6})
            keyIs(k, 0, false);
    }
    // Returns the positions, counted from 0, of the bar's visible labels in ascending order.
    // Visibility is asked relative to the bar because this screen is never shown, and isVisible()
    // would then be false for all labels.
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
    // The screen over its soft keys on the 800 x 480 display (the header band left blank).
    void keepShot(QString const& name)
    {
        NxViewTest::keepScreenShot(*m_screen, *m_menu, QStringLiteral("nx_alarmschedule_") + name);
    }

    NxTest::PrivateSystemBus m_bus;
    NxTest::InstrumentRoot m_root;
    std::unique_ptr<K> m_keyboard;
    std::unique_ptr<NxCtx::NxContextMgr> m_mgr;
    std::unique_ptr<NxView::NxMTab::NxMenu> m_menu;
    std::unique_ptr<NxDispAlarmSchedule> m_screen;
    // Five minutes or an hour later is a matter of changing this value: both clocks follow it.
    QDateTime m_now = alarmUtc(2024, 5, 1, 9, 15);
    Requests m_requests;
};

TEST_F(NxDispAlarmScheduleTest, RowsShowTheProgrammedAlarmRecording)
{
    {
        // The name is set before open(), so its first text comes from the building of the screen
        // and not from a change signal.
        auto configuration = Live::get();
        configuration->progAlarm(false)->setName(QStringLiteral("SWELLS"));
    }
    open();
    EXPECT_EQ(m_screen->objectName(), QStringLiteral("DisplayAlarmSchedule"));
    ASSERT_EQ(m_screen->rowCount(), 4);
    // The array counts from 0 and the rows from 1, hence the row - 1 below.
    const QString labels[] = {QStringLiteral("Start"), QStringLiteral("End"), QStringLiteral("Max count"),
                              QStringLiteral("Name")};
    for (int row = 1; row <= 4; ++row)
        EXPECT_EQ(m_screen->rowLabel(row)->text(), labels[row - 1]);
    EXPECT_TRUE(m_screen->titleText().startsWith(QStringLiteral("ALARM"))) << m_screen->titleText().toStdString();
    EXPECT_EQ(m_screen->rowEditor(NxDispAlarmSchedule::ROW_MAX_COUNT)->text(), QStringLiteral("1000"));
    EXPECT_EQ(m_screen->rowEditor(NxDispAlarmSchedule::ROW_NAME)->text(), QStringLiteral("SWELLS"));
    // The row is checked for text first, because two empty strings would pass the comparison with
    // startText().
    EXPECT_FALSE(m_screen->rowEditor(NxDispAlarmSchedule::ROW_START)->text().isEmpty());
    EXPECT_EQ(m_screen->rowEditor(NxDispAlarmSchedule::ROW_START)->text(), m_screen->startText());
    EXPECT_EQ(m_screen->rowEditor(NxDispAlarmSchedule::ROW_END)->text(), m_screen->endText());
    keepShot(QStringLiteral("idle"));

    // The programme's signals reach the rows once the setter has returned.
    {
        auto configuration = Live::get();
        configuration->progAlarm(false)->setNumMaxAlarm(25);
        configuration->progAlarm(false)->setName(QStringLiteral("DIPS"));
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(m_screen->rowEditor(NxDispAlarmSchedule::ROW_MAX_COUNT)->text(), QStringLiteral("25"));
    EXPECT_EQ(m_screen->rowEditor(NxDispAlarmSchedule::ROW_NAME)->text(), QStringLiteral("DIPS"));
}

TEST_F(NxDispAlarmScheduleTest, EveryAlarmDisabledShowsTheRedSetupKeyAndNoStart)
{
    // SetUp enabled this one slot, so switching it off leaves no alarm to record.
    enableAlarm(false);
    open();
    keyIs(0, NxDispAlarmSchedule::ICON_SETUP_RED);
    keyIs(1, 180);
    keyIs(7, 209);
    commonKeys();
    // Warnings raised while the screen was opened are dropped, so that slot 7 can be lit by 118
    // alone.
    alarm()->clearWarnings();
    alarm()->addWarning(118);
    m_screen->updateWarnings();
    EXPECT_EQ(litSlots(), std::vector<int>{7});
    keepShot(QStringLiteral("no_alarm"));

    enableAlarm(true);
    // The same screen is kept and asked to redraw its keys: 180 becomes 179 on key 1, and 209
    // becomes 207 on key 7.
    m_screen->updateMenuButtons();
    keyIs(0, NxDispAlarmSchedule::ICON_SETUP);
    keyIs(1, 179);
    keyIs(7, 207);
    commonKeys();
}

TEST_F(NxDispAlarmScheduleTest, WarningSlotsByCode)
{
    open();
    // The range runs past the known codes at both ends, so codes without a slot are checked too.
    // updateWarnings() returns the number of warnings present, not of slots lit: for 117 it
    // returns 1 while no slot lights.
    for (short code = 110; code <= 130; ++code) {
        alarm()->clearWarnings();
        alarm()->addWarning(code);
        EXPECT_EQ(m_screen->updateWarnings(), 1);
        std::vector<int> expected;
        if ((code >= 114 && code <= 116) || code == 118 || code == 119 || code == 126)
            expected = {7};
        else if (code >= 120 && code <= 125)
            expected = {1};
        EXPECT_EQ(litSlots(), expected) << code;
    }
    // Three warnings give a count of 3 but two slots: 117 has none, 115 lights slot 7 and 123
    // lights slot 1.
    alarm()->clearWarnings();
    alarm()->addWarning(117);
    alarm()->addWarning(115);
    alarm()->addWarning(123);
    EXPECT_EQ(m_screen->updateWarnings(), 3);
    EXPECT_EQ(litSlots(), (std::vector<int>{1, 7}));
    keepShot(QStringLiteral("warnings"));
}

TEST_F(NxDispAlarmScheduleTest, StartRuleBeforeStopRule)
{
    open();
    keyIs(7, 207);
    // A recording in progress: no start, a stop allowed.
    setStatus(&NxCtx::NxContextStateMachines::alarmState, NxCtx::RECORDING_IN_PROGRESS);
    // The signal is sent by hand so that the keys are worked out again from the status just set.
    emit alarm()->newMenuButtons();
    QCoreApplication::processEvents();
    keyIs(7, 162);
    keyIs(0, NxDispAlarmSchedule::ICON_SETUP);
    keyIs(1, 180);
    commonKeys();
    // Every row disabled, the end kept selected.
    for (int row = 1; row <= 4; ++row)
        EXPECT_TRUE(m_screen->rowEditor(row)->isDisabled()) << row;
    keepShot(QStringLiteral("in_progress"));
    // Started by a monitoring session: neither rule holds.
    setStatus(&NxCtx::NxContextStateMachines::monitorState, NxCtx::RECORDING_IN_PROGRESS);
    emit alarm()->newMenuButtons();
    QCoreApplication::processEvents();
    // The alarm recording is still in progress here. The monitoring session on top of it takes the
    // stop away, and key 7 falls back to 209, the icon also shown when no alarm is enabled.
    keyIs(7, 209);
    keyIs(0, NxDispAlarmSchedule::ICON_SETUP);
    keyIs(1, 180);
    commonKeys();
    setStatus(&NxCtx::NxContextStateMachines::monitorState, NxCtx::RECORDING_IDLE);
    setStatus(&NxCtx::NxContextStateMachines::alarmState, NxCtx::RECORDING_IDLE);
    emit alarm()->newMenuButtons();
    QCoreApplication::processEvents();
    keyIs(7, 207);
    EXPECT_FALSE(m_screen->rowEditor(1)->isDisabled());
}

TEST_F(NxDispAlarmScheduleTest, StartKeyRequestsAnAlarmRecording)
{
    open();
    keyIs(7, 207);
    // Key 7 counted from 0 is the eighth menu key. Press and release together must give a single
    // request, not one each.
    tap(&K::menu8KeyPressed, &K::menu8KeyReleased);
    ASSERT_EQ(m_requests.size(), 1u);
    EXPECT_EQ(m_requests.front().first, int(NxCtx::REQUEST_ALARM_START));
}

TEST_F(NxDispAlarmScheduleTest, CountPopUpHasOneFieldPerDigitAndStopsTheTimer)
{
    open();
    // The timer belongs to the screen, so this pointer holds as long as m_screen is not rebuilt.
    QTimer* timer = m_screen->memoryCheckTimer();
    EXPECT_EQ(timer->interval(), 5000);
    EXPECT_TRUE(timer->isActive());
    select(NxDispAlarmSchedule::ROW_MAX_COUNT);
    tap(&K::enterKeyPressed, &K::enterKeyReleased);
    ASSERT_NE(m_screen->editPopup(), nullptr);
    EXPECT_EQ(m_screen->keyboard(), nullptr);
    EXPECT_FALSE(timer->isActive()) << "the count pop-up stops the refresh";
    auto* editor =
        qobject_cast<NxView::NxWidget::NxMultiFieldsLineEditor*>(m_screen->editPopup()->insidePopupWidget());
    ASSERT_NE(editor, nullptr);
    NxCtx::NxPopUpValue* value = alarm()->popUpValue();
    ASSERT_NE(value, nullptr);
    // The value holds one entry per digit and a last one for the unit. At least two are required,
    // so that the expected list of fields - 1 widths is not empty.
    const int fields = value->value().size();
    ASSERT_GE(fields, 2);
    std::vector<int> widths;
    // The search goes two names beyond the entries and skips names not found, so a surplus field
    // would lengthen the list and fail the comparison. A value of five entries must give four
    // widths of 20.
    for (int i = 0; i < fields + 2; ++i)
        if (auto* field = editor->findChild<QLabel*>(QStringLiteral("Field%1").arg(i)))
            widths.push_back(field->maximumWidth());
    // One field per digit, none for the unit.
    EXPECT_EQ(widths, std::vector<int>(size_t(fields - 1), 20));
    keepShot(QStringLiteral("count_popup"));
    tap(&K::backKeyPressed, &K::backKeyReleased);
    EXPECT_EQ(m_screen->editPopup(), nullptr);
    EXPECT_TRUE(timer->isActive()) << "closing the pop-up restarts it";

    select(NxDispAlarmSchedule::ROW_START);
    tap(&K::enterKeyPressed, &K::enterKeyReleased);
    ASSERT_NE(m_screen->editPopup(), nullptr);
    EXPECT_FALSE(timer->isActive());
    tap(&K::backKeyPressed, &K::backKeyReleased);
    EXPECT_TRUE(timer->isActive());

    // The name keyboard leaves it running.
    select(NxDispAlarmSchedule::ROW_NAME);
    tap(&K::enterKeyPressed, &K::enterKeyReleased);
    ASSERT_NE(m_screen->keyboard(), nullptr);
    EXPECT_TRUE(timer->isActive());
    tap(&K::backKeyPressed, &K::backKeyReleased);
    EXPECT_EQ(m_screen->keyboard(), nullptr);
    EXPECT_TRUE(timer->isActive());
}

TEST_F(NxDispAlarmScheduleTest, TimersCheckRefreshesTheWarningBar)
{
    open();
    // The bar must start dark, otherwise the slot lit below could not be put down to the timer.
    EXPECT_TRUE(litSlots().empty());
    alarm()->clearWarnings();
    alarm()->addWarning(119);
    // What the timer's timeout runs.
    ASSERT_TRUE(QMetaObject::invokeMethod(m_screen->memoryCheckTimer(), "timeout", Qt::DirectConnection));
    EXPECT_EQ(litSlots(), std::vector<int>{7});
    // The second round shows that the check also puts slots out. The bar is read without
    // processing events, so the refresh has to happen within the timeout itself.
    alarm()->clearWarnings();
    ASSERT_TRUE(QMetaObject::invokeMethod(m_screen->memoryCheckTimer(), "timeout", Qt::DirectConnection));
    EXPECT_TRUE(litSlots().empty());
}

} // namespace NxAlarmScheduleTest
