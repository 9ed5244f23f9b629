// The monitoring schedule screen on the real monitoring context and a profile pool in a test
// root: the profile row with its padlock and the pool's fallback, the profile check behind
// warning 972, the start keys under the other recordings, the warning slots, the End pop-up
// against the card's free space and a screen rebuilt during an edition.
#include "../../../../Configuration/nxtestprofile.h"
#include "Configuration/Sections/nxconfdatetime.h"
#include "Configuration/Sections/nxconfprogmonitor.h"
#include "Configuration/Serializers/nxconfserializer.h"
#include "Configuration/nxconfiguration.h"
#include "ConfigurationEnums/nxstatuscore.h"
#include "Context/Recording/nxcontextmonitor.h"
#include "Context/nxcontexthistoryitem.h"
#include "Context/nxcontextmgr.h"
#include "FileSystem/nxfilesystem.h"
#include "Keyboard/nxkeyboardmgr.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "View/Display/Recording/Monitor/nxdispmonitorschedule.h"
#include "View/Display/nxdisplayfactory.h"
#include "View/Widget/nxbutton.h"
#include "View/Widget/nxeditpopup.h"
#include "View/Widget/nxkeyboardcontrolkeywidget.h"
#include "View/Widget/nxkeyboardwidget.h"
#include "View/Widget/nxlineeditor.h"
#include "View/Widget/nxwarningbar.h"
#include "View/nxmenu.h"
#include "View/nxmenubutton.h"
#include "nxfaccess.h"
#include "nxfakeboardmanager.h"
#include "nxtestbus.h"
#include "nxtestroot.h"
#include "nxviewtestsupport.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPainter>

#include <memory>
#include <utility>
#include <vector>

namespace NxMonitorScheduleTest {

using NxView::NxDisp::NxDispMonitorSchedule;
using Live = Nx::NxLocatorMt<NxConf::NxConfiguration>;
using Machines = Nx::NxLocatorMt<NxCtx::NxContextStateMachines>;
using State = NxCtx::NxRecordingState* (NxCtx::NxContextStateMachines::*)();
using K = NxKeyboard::NxKeyboardMgr;

// Held as member pointers rather than objects, so that setStatus fetches the state from the
// machines provided for the current test.
const State tc_c_monitorScheduleStates[5] = {
    &NxCtx::NxContextStateMachines::alarmState, &NxCtx::NxContextStateMachines::inrushState,
    &NxCtx::NxContextStateMachines::monitorState, &NxCtx::NxContextStateMachines::trendState,
    &NxCtx::NxContextStateMachines::transientState};

// These icons are looked for as pictures in the labels of the screen, by comparing pixels with
// iconOf().
constexpr NxView::NxIconId ICON_PADLOCK = 150;
constexpr NxView::NxIconId ICON_WARNING = 267;
constexpr NxView::NxIconId ICON_HOURGLASS = 268;

QDateTime monitorScheduleUtc(int y, int mo, int d, int h, int mi)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi), Qt::UTC);
}

// The shipped warning and hourglass pictures are alike: the hourglass gets another one here,
// so that a slot tells them apart.
class MonitorScheduleDistinctIcons : public NxView::NxUiDayIcons {
public:
    QString getIcon(NxView::NxIconId id, NxView::NxBackgroundType background) const override
    {
        // Icon 268 is drawn with picture 111; other ids and the background go through unchanged,
        // so day and night images keep working.
        return NxUiDayIcons::getIcon(id == ICON_HOURGLASS ? NxView::NxIconId(111) : id, background);
    }
};

// The real context, keyboard manager and menu run against a fake board and folders in a test root.
// Tests write profiles, program one by name, call open() and then act through keyboard signals or
// status changes. What they check is mostly the drawn result: soft keys, icons and label texts
// compared with references.
class NxDispMonitorScheduleTest : public NxViewTest::NxThemeFixture {
protected:
    void SetUp() override
    {
        NxThemeFixture::SetUp();
        ASSERT_TRUE(m_bus.isRunning());
        m_fake = std::make_unique<NxTest::FakeBoardManager>();
        ASSERT_TRUE(m_fake->ready());
        m_root.makeDir(QStringLiteral("/tmp/SD"));
        m_root.makeDir(QStringLiteral("/tmp/User_part/monitor_profiles"));
        m_root.makeDir(QStringLiteral("/tmp/Monitor_part"));
        // The mount directories are static and would outlast the fixture, so TearDown sets both
        // again.
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, m_root.host(QStringLiteral("/tmp/SD")));
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::USER_PART, m_root.host(QStringLiteral("/tmp/User_part")));
        // The state machines and the configuration are put in their locators before the context
        // manager is created, and TearDown takes them out after the manager is gone.
        Machines::provide(std::make_unique<NxCtx::NxContextStateMachines>());
        Machines::get()->coreState()->setStatus(NxControler::NxStatusCore(NxControler::STATUS_CORE_STANDARD));
        // The tests start with the five recordings idle; one in progress would turn the start keys
        // off.
        for (State s : tc_c_monitorScheduleStates)
            setStatus(s, NxCtx::RECORDING_IDLE);
        Live::provide(std::make_unique<NxConf::NxConfiguration>());
        // Keyboard, manager and menu are created in this order because the manager takes the
        // keyboard's pointer and the menu takes the manager's. TearDown releases them the other
        // way round, the screen first.
        m_keyboard = std::make_unique<K>(nullptr);
        m_mgr = std::make_unique<NxCtx::NxContextMgr>(QCoreApplication::instance(), m_keyboard.get(), nullptr);
        m_menu = std::make_unique<NxView::NxMTab::NxMenu>(m_mgr.get());
        m_menu->resize(800, 41);
        m_keyboard->grab();
        // The lambda reads m_now at the time of the call, so the context lives at the fixture's
        // fixed instant instead of the machine's clock.
        monitor()->setClock([this] { return m_now; });
        QCoreApplication::processEvents();
        // An hour from ten minutes ahead: fits on any card.
        auto configuration = Live::get();
        NxConf::NxConfProgMonitor* p = configuration->progMonitor(false);
        // With m_now at 12:00 the programme runs from 12:10 (600 s) to 13:10 (4200 s).
        QDateTime start = m_now.addSecs(600);
        QDateTime stop = m_now.addSecs(4200);
        p->setStart(Nx::NxAdvancedTimeSpec(start, 0));
        p->setStopProgrammed(Nx::NxAdvancedTimeSpec(stop, 0));
        p->setName(QStringLiteral("SITE_A"));
    }
    void TearDown() override
    {
        m_screen.reset();
        m_menu.reset();
        m_mgr.reset();
        m_keyboard.reset();
        // The limit on the simulated card is static state; -1 takes it off so that a test which
        // filled the card does not affect the next one.
        NxSim::Media::setFreeLimit(STORAGE_SD, -1);
        Live::provide(nullptr);
        Machines::provide(nullptr);
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, QString());
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::USER_PART, QString());
        m_fake.reset();
        NxThemeFixture::TearDown();
    }

    NxCtx::NxContextMonitor* monitor() const { return m_mgr->contextMonitor(); }
    static void setStatus(State state, NxCtx::NxRecordingStatus s)
    {
        NxCtx::NxRecordingState* target = nullptr;
        {
            // The handle from the locator lives only inside these braces. It is released before
            // the status changes, so whatever reacts to the change can fetch the machines itself.
            auto machines = Machines::get();
            target = ((*machines).*state)();
        }
        target->setStatus(s);
        // Lets queued reactions to the new status run before the test looks at the screen.
        QCoreApplication::processEvents();
    }
    // A profile in one of the pool's folders, by instrument path.
    void putProfile(QString const& path, QByteArray const& text = NxTest::monitorProfile())
    {
        m_root.writeFile(path.toUtf8().constData(), text);
    }
    static void programProfile(QString const& name)
    {
        auto configuration = Live::get();
        // The pool is scanned first so that it knows the files the test has just written. A name
        // without a file is accepted too, which the empty pool test relies on.
        configuration->scanMonitorConfigFiles(false);
        ASSERT_EQ(configuration->progMonitor(false)->setConfigFilename(name), 0);
    }
    // The name kept in the programme, which can differ from the one profileShown() returns when
    // the pool's fallback stands in.
    static QString programmedProfile() { return Live::get()->progMonitor(false)->configFilename(); }
    // The monitoring context on its schedule (the pool scanned again), and the screen.
    void open()
    {
        NxCtx::NxContextHistoryItem* current = m_mgr->getCurrentHistoryItem();
        // The context is initialised and switched to once; a later open() in the same test finds
        // it current and just builds a new screen on it.
        if (current == nullptr || current->getContext() != monitor()) {
            monitor()->init();
            m_mgr->switchDisplayContext(monitor(), QVariant::fromValue(NxCtx::MONITOR_SUBMODE_SCHEDULE), 0, false);
        }
        QCoreApplication::processEvents();
        rebuild();
    }
    void rebuild()
    {
        // Reset before building, so that two schedule screens are never attached to the same menu
        // and context at once.
        m_screen.reset();
        m_screen = std::make_unique<NxDispMonitorSchedule>(m_mgr.get(), m_menu.get(),
                                                           NxView::NxDisp::DISPLAY_MONITOR_SCHEDULE);
        m_screen->resize(800, 405);
        QCoreApplication::processEvents();
    }
    // Emits the keyboard manager's own signals, a press then its release, so the key takes the
    // path through the context instead of calling the screen directly.
    void tap(void (K::*pressed)(), void (K::*released)())
    {
        emit(m_keyboard.get()->*pressed)();
        emit(m_keyboard.get()->*released)();
        QCoreApplication::processEvents();
    }
    void select(uint8_t row)
    {
        emit m_keyboard->objectPressed(row, 1);
        QCoreApplication::processEvents();
        // Checks that the context took the selection; a later Enter or arrow key would otherwise
        // act on another row.
        ASSERT_EQ(monitor()->selectedObjRow(), row);
    }

    QImage softKeyShot(int i) { return grab(*m_menu->findChildren<NxView::NxMTab::NxMenuButton*>().at(i)); }
    // Draws the expected key on a fresh bar with no context behind it. The bar must have the same
    // 800 by 41 size as the one in SetUp, or the two pictures would differ whatever the icon.
    static QImage referenceKey(int i, NxView::NxIconId icon, bool enabled, bool highlighted)
    {
        NxView::NxMTab::NxMenu bar(nullptr);
        bar.resize(800, 41);
        bar.setButtonIcon(uchar(i), icon);
        bar.setButtonDisabled(uchar(i), !enabled);
        bar.setButtonHighlighting(uchar(i), highlighted);
        return grab(*bar.findChildren<NxView::NxMTab::NxMenuButton*>().at(i));
    }
    // Compares the picture and the enabled flag, so a key that merely looks right is still
    // refused. It records the failure itself with the key's number and the expected state, which
    // is why many calls ignore the returned value.
    bool keyIs(int i, NxView::NxIconId icon, bool enabled = true, bool highlighted = false)
    {
        const bool same = softKeyShot(i) == referenceKey(i, icon, enabled, highlighted) &&
                          m_menu->findChildren<NxView::NxMTab::NxMenuButton*>().at(i)->isEnabled() == enabled;
        if (!same)
            ADD_FAILURE() << "soft key " << i << " is not icon " << icon << (enabled ? " enabled" : " disabled")
                          << (highlighted ? " highlighted" : "");
        return same;
    }
    // Asks the icon provider at the time of the call, so the reference follows a change to night
    // colours or to another set of icons.
    static QImage iconOf(NxView::NxIconId id)
    {
        return QPixmap(Nx::NxLocator<NxView::NxUiIcons>::get().getIcon(id, NxView::Screen))
            .toImage()
            .convertToFormat(QImage::Format_ARGB32);
    }
    static bool showsImage(QWidget* area, NxView::NxIconId id)
    {
        // Hidden labels are skipped: one may still hold the picture after the icon has been taken
        // off the screen.
        for (QLabel* l : area->findChildren<QLabel*>())
            if (l->isVisibleTo(area) && !l->pixmap(Qt::ReturnByValue).isNull() &&
                l->pixmap(Qt::ReturnByValue).toImage().convertToFormat(QImage::Format_ARGB32) == iconOf(id))
                return true;
        return false;
    }
    bool padlockShown() const { return showsImage(m_screen->rowEditor(NxDispMonitorSchedule::ROW_PROFILE), ICON_PADLOCK); }
    QString profileShown() const
    {
        // The text as drawn, which may be cut with dots; the editor's own text() keeps the full
        // name.
        return m_screen->rowEditor(NxDispMonitorSchedule::ROW_PROFILE)->label()->text();
    }
    // Slot of the warning bar and the icon it shows.
    std::vector<std::pair<int, bool>> litSlots(NxView::NxIconId icon) const
    {
        // The position of a label among the bar's children is taken as its slot number. A visible
        // slot with another picture is still listed, with false, so an unexpected icon shows up in
        // a comparison instead of being lost.
        std::vector<std::pair<int, bool>> out;
        auto* bar = m_screen->findChild<NxView::NxWidget::NxWarningBar*>();
        const QList<QLabel*> labels = bar->findChildren<QLabel*>();
        for (int i = 0; i < labels.size(); ++i)
            if (labels.at(i)->isVisibleTo(bar))
                out.push_back({i, labels.at(i)->pixmap(Qt::ReturnByValue).toImage().convertToFormat(
                                      QImage::Format_ARGB32) == iconOf(icon)});
        return out;
    }
    std::vector<int> litSlotNumbers() const
    {
        std::vector<int> out;
        // The icon passed here has no effect on the result: it decides the second half of the
        // pair, which is dropped.
        for (auto const& s : litSlots(ICON_WARNING))
            out.push_back(s.first);
        return out;
    }
    // The screen between the header band and its soft keys, where they sit on the display.
    void keepShot(QString const& name)
    {
        NxViewTest::keepScreenShot(*m_screen, *m_menu, QStringLiteral("nx_monitorschedule_") + name);
    }
    static QByteArray withoutMember(const char* member)
    {
        // One top-level section is removed and the rest written back, so the result is still valid
        // JSON and is refused for the missing section alone.
        QJsonObject root = QJsonDocument::fromJson(NxTest::monitorProfile()).object();
        root.remove(QLatin1String(member));
        return QJsonDocument(root).toJson();
    }

    NxTest::PrivateSystemBus m_bus;
    NxTest::InstrumentRoot m_root;
    std::unique_ptr<NxTest::FakeBoardManager> m_fake;
    std::unique_ptr<K> m_keyboard;
    std::unique_ptr<NxCtx::NxContextMgr> m_mgr;
    std::unique_ptr<NxView::NxMTab::NxMenu> m_menu;
    std::unique_ptr<NxDispMonitorSchedule> m_screen;
    // The instant given to the context as its clock; the programme's start and stop are counted
    // from it.
    QDateTime m_now = monitorScheduleUtc(2026, 3, 2, 12, 0);
};

TEST_F(NxDispMonitorScheduleTest, BuiltByTheFactoryWithItsRowsTitleAndKeys)
{
    putProfile(QStringLiteral("/tmp/Monitor_part/EN50160_LV.mup"));
    programProfile(QStringLiteral("EN50160_LV"));
    // The steps of open() are done by hand here because the screen has to come from the factory
    // and not from rebuild().
    monitor()->init();
    m_mgr->switchDisplayContext(monitor(), QVariant::fromValue(NxCtx::MONITOR_SUBMODE_SCHEDULE), 0, false);
    QCoreApplication::processEvents();
    EXPECT_EQ(monitor()->displayId(), NxView::NxDisp::DISPLAY_MONITOR_SCHEDULE);
    NxView::NxDisp::NxDisplayFactory factory(NxCtx::MODEL_MIDDLE);
    // The factory returns a plain pointer, and the unique_ptr takes ownership of it.
    std::unique_ptr<NxView::NxDisp::NxDisplay> built(
        factory.getNewFactory(NxView::NxDisp::DISPLAY_MONITOR_SCHEDULE, m_mgr.get(), m_menu.get(), nullptr));
    auto* screen = qobject_cast<NxDispMonitorSchedule*>(built.get());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->objectName(), QStringLiteral("DispMonitorSchedule"));
    EXPECT_EQ(screen->titleText(), QStringLiteral("MONITOR SCHEDULE"));
    ASSERT_EQ(screen->rowCount(), 4);
    const char* labels[] = {"Configuration", "Start", "End", "Name"};
    for (int row = 1; row <= 4; ++row)
        EXPECT_EQ(screen->rowLabel(row)->text(), QString::fromLatin1(labels[row - 1])) << row;
    // The profile is stepped through with the arrows in its row, while the three others open an
    // edition with Enter.
    EXPECT_EQ(screen->rowEditor(1)->type(), NxView::NxWidget::LINE_EDITOR_ARROWS);
    for (int row = 2; row <= 4; ++row)
        EXPECT_EQ(screen->rowEditor(row)->type(), NxView::NxWidget::LINE_EDITOR_ENTER) << row;
    EXPECT_EQ(screen->rowEditor(1)->text(), QStringLiteral("EN50160_LV"));
    EXPECT_EQ(screen->rowEditor(4)->text(), QStringLiteral("SITE_A"));
    QString startText;
    QString endText;
    {
        auto configuration = Live::get();
        // The expected texts come from the configuration's own formatting, so the test follows its
        // date settings instead of fixing a format.
        configuration->dateTime(false)->getStartStopDateTimeString(m_now.addSecs(600), m_now.addSecs(4200), false,
                                                                   startText, endText);
    }
    EXPECT_EQ(screen->rowEditor(2)->text(), startText);
    EXPECT_EQ(screen->rowEditor(3)->text(), endText);
    keyIs(0, 199);
    keyIs(1, 179);
    keyIs(4, 86);
    keyIs(5, 135, true, true);
    keyIs(7, 207);
    // Keys without a function are expected with icon 0 and disabled.
    for (int k : {2, 3, 6})
        keyIs(k, 0, false);
    EXPECT_EQ(screen->memoryCheckTimer()->interval(), 5000);
    // The factory's screen goes before open() builds another one on the same menu.
    built.reset();

    // The title and the rows follow the monitoring's own state.
    open();
    setStatus(&NxCtx::NxContextStateMachines::monitorState, NxCtx::RECORDING_STANDBY);
    EXPECT_EQ(m_screen->titleText(), QStringLiteral("MONITOR ON STANDBY"));
    setStatus(&NxCtx::NxContextStateMachines::monitorState, NxCtx::RECORDING_IN_PROGRESS);
    EXPECT_EQ(m_screen->titleText(), QStringLiteral("MONITOR IN PROGRESS"));
    // A running recording keeps its profile and name, so both rows are locked. The end can still
    // be changed, and the selection moves there by itself.
    EXPECT_TRUE(m_screen->rowEditor(1)->isDisabled());
    EXPECT_TRUE(m_screen->rowEditor(4)->isDisabled());
    EXPECT_EQ(monitor()->selectedObjRow(), NxDispMonitorSchedule::ROW_END);
    EXPECT_TRUE(m_screen->rowEditor(3)->label()->property("NxHighlight").toBool());
    // Key 7 turns from start (207) to stop (162), and key 1 from icon 179 to 180; both start icons
    // belong to the idle state.
    keyIs(7, 162);
    keyIs(1, 180);
    keepShot(QStringLiteral("in_progress"));
    setStatus(&NxCtx::NxContextStateMachines::monitorState, NxCtx::RECORDING_IDLE);
    EXPECT_EQ(m_screen->titleText(), QStringLiteral("MONITOR SCHEDULE"));
    EXPECT_FALSE(m_screen->rowEditor(1)->isDisabled());
    keyIs(7, 207);
}

TEST_F(NxDispMonitorScheduleTest, ProfileRowFromThePool)
{
    // One profile in each folder of the pool: the one under Monitor_part is shown with a padlock,
    // the one under monitor_profiles without.
    putProfile(QStringLiteral("/tmp/Monitor_part/EN50160_LV.mup"));
    putProfile(QStringLiteral("/tmp/User_part/monitor_profiles/Mine.mup"));
    const struct {
        const char* programmed;
        const char* shown;
        bool padlock;
    } cases[] = {{"EN50160_LV", "EN50160_LV", true}, {"Mine", "Mine", false}};
    for (auto const& c : cases) {
        programProfile(QString::fromLatin1(c.programmed));
        open();
        EXPECT_EQ(profileShown(), QString::fromLatin1(c.shown)) << c.programmed;
        EXPECT_EQ(padlockShown(), c.padlock) << c.programmed;
        EXPECT_FALSE(monitor()->isWarningPresent(972)) << c.programmed;
        EXPECT_TRUE(litSlotNumbers().empty()) << c.programmed;
    }
    keepShot(QStringLiteral("day"));
    programProfile(QStringLiteral("EN50160_LV"));
    open();
    keepShot(QStringLiteral("day_padlock"));
    // Night colours on the shown screen: the padlock takes its night image.
    const QImage dayPadlock = iconOf(ICON_PADLOCK);
    setNight(true);
    // If the day and night pictures were the same, the checks that follow would prove nothing.
    ASSERT_NE(iconOf(ICON_PADLOCK), dayPadlock);
    // The screen that is already up has to change its padlock here; the rebuild further down
    // checks a screen created in night colours.
    m_screen->updateAppColors();
    EXPECT_TRUE(padlockShown());
    keepShot(QStringLiteral("night_padlock"));
    rebuild();
    EXPECT_TRUE(padlockShown());
    setNight(false);

    // The programmed profile renamed away: the pool's first profile is shown, the
    // programme keeps its own name.
    programProfile(QStringLiteral("Mine"));
    ASSERT_TRUE(QFile::rename(m_root.host(QStringLiteral("/tmp/User_part/monitor_profiles/Mine.mup")),
                              m_root.host(QStringLiteral("/tmp/User_part/monitor_profiles/Other.mup"))));
    // The scan makes the pool forget Mine and learn Other, while the programme still says Mine.
    Live::get()->scanMonitorConfigFiles(false);
    open();
    EXPECT_EQ(profileShown(), QStringLiteral("EN50160_LV"));
    EXPECT_TRUE(padlockShown());
    EXPECT_EQ(programmedProfile(), QStringLiteral("Mine"));
    // Warning 972 follows the profile that stands in, and that one can be read.
    EXPECT_FALSE(monitor()->isWarningPresent(972));
}

TEST_F(NxDispMonitorScheduleTest, EmptyPoolLeavesRowOneEmptyWith972)
{
    // No profile file has been written, so the programmed name has nothing behind it and nothing
    // can stand in for it.
    programProfile(QStringLiteral("EN50160_LV"));
    open();
    EXPECT_EQ(profileShown(), QString());
    EXPECT_FALSE(padlockShown());
    EXPECT_TRUE(monitor()->isWarningPresent(972));
    EXPECT_EQ(litSlotNumbers(), std::vector<int>({5}));
    // Icon 209 is the start turned off. The key itself is still expected enabled, which is the
    // default of keyIs.
    keyIs(7, 209);
    EXPECT_EQ(programmedProfile(), QStringLiteral("EN50160_LV"));
    keepShot(QStringLiteral("empty_pool_972"));
}

TEST_F(NxDispMonitorScheduleTest, AProfileThatDoesNotReadKeepsTheStartOff)
{
    // Files the check refuses: a missing monitoring section, not a document, an empty file.
    const QByteArray broken[] = {withoutMember(NxConf::NxConfSerializer::TREND), QByteArray("{ \"Alarm"),
                                 QByteArray()};
    // Twelve wide letters, chosen to go past the 170 px of the row; the file is readable and lies
    // in the user folder.
    const QString longName = QStringLiteral("WWWWWWWWWWWW");
    putProfile(QStringLiteral("/tmp/User_part/monitor_profiles/") + longName + QStringLiteral(".mup"));
    for (QByteArray const& text : broken) {
        // The same file is overwritten on each round, so the name stays the same and only the
        // content changes.
        putProfile(QStringLiteral("/tmp/Monitor_part/Broken.mup"), text);
        programProfile(QStringLiteral("Broken"));
        open();
        EXPECT_EQ(profileShown(), QStringLiteral("Broken"));
        EXPECT_TRUE(monitor()->isWarningPresent(972));
        const auto lit = litSlots(ICON_WARNING);
        ASSERT_EQ(lit.size(), 1u);
        // Slot 5 with the warning picture, and nothing else lit in the bar.
        EXPECT_EQ(lit.front(), std::make_pair(5, true));
        keyIs(7, 209);
        // The memory check every 5 s and a key that clears the warnings do not bring the
        // start back while the profile stays unreadable.
        m_screen->checkWarnings();
        keyIs(7, 209);
        // checkWarnings() is called directly around this key, so the test does not wait for the 5
        // s timer.
        tap(&K::upKeyPressed, &K::upKeyReleased);
        m_screen->checkWarnings();
        keyIs(7, 209);
        // Running, it is the stop key.
        setStatus(&NxCtx::NxContextStateMachines::monitorState, NxCtx::RECORDING_IN_PROGRESS);
        // The unreadable profile must not take away the means of stopping a recording; back to
        // idle, the start is off again.
        keyIs(7, 162);
        setStatus(&NxCtx::NxContextStateMachines::monitorState, NxCtx::RECORDING_IDLE);
        keyIs(7, 209);
    }
    open();
    keepShot(QStringLiteral("corrupted_972"));

    // Stepped to a readable profile: 972 goes, the name is cut to 170 px.
    select(NxDispMonitorSchedule::ROW_PROFILE);
    // The pool holds two entries, Broken and the long name. One step to the right leads to the
    // other and writes it into the programme at once, with no Enter.
    tap(&K::rightKeyPressed, &K::rightKeyReleased);
    EXPECT_EQ(programmedProfile(), longName);
    EXPECT_FALSE(monitor()->isWarningPresent(972));
    EXPECT_TRUE(litSlotNumbers().empty());
    NxView::NxWidget::NxLineEditor* row = m_screen->rowEditor(NxDispMonitorSchedule::ROW_PROFILE);
    // The cut applies to the drawn label; the editor still holds the whole name.
    EXPECT_EQ(row->text(), longName);
    EXPECT_TRUE(profileShown().endsWith(QStringLiteral("...")));
    // Measured as the line editor cuts its texts.
    const QFontMetrics metrics(QApplication::font());
    EXPECT_LE(metrics.horizontalAdvance(profileShown()), 170);
    // Both bounds are needed: the cut text fits in 170 px, and it is not cut shorter than
    // necessary, since one more W would go past the limit.
    EXPECT_GT(metrics.horizontalAdvance(profileShown() + QLatin1Char('W')), 170);
    EXPECT_FALSE(padlockShown());
    keyIs(7, 207);
    keepShot(QStringLiteral("long_profile"));
    // And back to the broken one.
    tap(&K::leftKeyPressed, &K::leftKeyReleased);
    EXPECT_EQ(profileShown(), QStringLiteral("Broken"));
    // Broken lies under Monitor_part, so the padlock returns along with the warning.
    EXPECT_TRUE(padlockShown());
    EXPECT_EQ(litSlotNumbers(), std::vector<int>({5}));
    keyIs(7, 209);
}

TEST_F(NxDispMonitorScheduleTest, ANameIsNeverMadeIntoAPath)
{
    // A readable document next to the pool that no pool entry names.
    putProfile(QStringLiteral("/tmp/User_part/Outside.mup"));
    // The pool's one entry is deliberately unreadable. Had Outside.mup been opened instead, the
    // check would have passed and 972 would be missing, so the warning tells which file was read.
    putProfile(QStringLiteral("/tmp/Monitor_part/Broken.mup"), withoutMember(NxConf::NxConfSerializer::ALARM));
    programProfile(QStringLiteral("Broken"));
    open();
    // Seen from the monitor_profiles folder, the first two names lead to /tmp/User_part/Outside,
    // which the third gives in full.
    for (const char* name : {"../Outside", "../../User_part/Outside", "/tmp/User_part/Outside"}) {
        // Both variables are passed in and changed by the call: the name is replaced by the pool
        // entry and the flag becomes true for the Monitor_part file.
        QString resolved = QString::fromLatin1(name);
        bool readOnly = false;
        m_screen->checkAndGetConfigFilename(resolved, readOnly);
        // The pool's first (and only) entry stands in, and its file is the one checked.
        EXPECT_EQ(resolved, QStringLiteral("Broken")) << name;
        EXPECT_TRUE(readOnly) << name;
        EXPECT_TRUE(monitor()->isWarningPresent(972)) << name;
    }
}

TEST_F(NxDispMonitorScheduleTest, WarningSlotsByCode)
{
    // Provided before open(), so that the bar is filled with the distinct pictures from the start.
    Nx::NxLocator<NxView::NxUiIcons>::provide(std::make_unique<MonitorScheduleDistinctIcons>());
    ASSERT_NE(iconOf(ICON_WARNING), iconOf(ICON_HOURGLASS));
    putProfile(QStringLiteral("/tmp/Monitor_part/EN50160_LV.mup"));
    programProfile(QStringLiteral("EN50160_LV"));
    open();
    struct Row {
        std::vector<short> codes;
        // A slot of -1 means that the code must light nothing in the bar.
        int slot;
        NxView::NxIconId icon;
    };
    const Row table[] = {
        {{118, 970, 971, 973, 974, 975, 985, 988, 989, 1110, 1210}, 7, ICON_WARNING},
        {{986, 987}, 7, ICON_HOURGLASS},
        {{972}, 5, ICON_WARNING},
        {{122, 976, 977, 978, 979, 980, 981, 982, 983, 1123, 1216}, 1, ICON_WARNING},
        {{984}, 1, ICON_HOURGLASS},
        {{111, 923, 1207, 1214, 990, 969, 900}, -1, 0},
    };
    for (Row const& row : table)
        for (short code : row.codes) {
            // Cleared before each code, so that a slot left lit by the previous one cannot pass
            // for this one.
            monitor()->clearWarnings();
            monitor()->addWarning(code);
            // The signal is sent by hand to make the screen read the context's warnings again.
            emit monitor()->newWarnings();
            const auto lit = litSlots(row.icon);
            if (row.slot < 0) {
                // litSlots lists visible slots whatever their picture, so an empty result means
                // that nothing is lit, not just that the icon differs.
                EXPECT_TRUE(lit.empty()) << code;
                continue;
            }
            ASSERT_EQ(lit.size(), 1u) << code;
            EXPECT_EQ(lit.front(), std::make_pair(row.slot, true)) << code;
        }
    monitor()->clearWarnings();
    for (short code : {1210, 984, 972, 900})
        monitor()->addWarning(code);
    // The count covers the four warnings present, including 900, which has no slot; three slots
    // are lit below.
    EXPECT_EQ(m_screen->updateWarnings(), 4);
    // Slot 1 is lit but shows the hourglass of 984, hence false against the warning icon. The
    // order follows the slots and not the order in which the codes were added.
    EXPECT_EQ(litSlots(ICON_WARNING),
              (std::vector<std::pair<int, bool>>{{1, false}, {5, true}, {7, true}}));
    keepShot(QStringLiteral("warnings"));
}

TEST_F(NxDispMonitorScheduleTest, AnotherRecordingRunningTurnsBothStartsOff)
{
    putProfile(QStringLiteral("/tmp/Monitor_part/EN50160_LV.mup"));
    programProfile(QStringLiteral("EN50160_LV"));
    open();
    keyIs(1, 179);
    keyIs(7, 207);
    // The monitoring's own state is left out: running, it would turn key 7 into the stop key
    // instead of turning the start off.
    for (State other : {&NxCtx::NxContextStateMachines::alarmState, &NxCtx::NxContextStateMachines::inrushState,
                        &NxCtx::NxContextStateMachines::trendState, &NxCtx::NxContextStateMachines::transientState}) {
        setStatus(other, NxCtx::RECORDING_IN_PROGRESS);
        // The status belongs to another recording, so the test asks for the keys to be refreshed
        // itself.
        emit monitor()->newMenuButtons();
        keyIs(1, 180);
        keyIs(7, 209);
        setStatus(other, NxCtx::RECORDING_IDLE);
        emit monitor()->newMenuButtons();
        keyIs(1, 179);
        keyIs(7, 207);
    }
    // A nearly full card: one memory check later neither start is offered.
    NxSim::Media::setFreeLimit(STORAGE_SD, 4096);
    // Called as the timer would call it, without waiting for its 5 s.
    m_screen->checkWarnings();
    keyIs(1, 180);
    keyIs(7, 209);
    NxSim::Media::setFreeLimit(STORAGE_SD, -1);
    m_screen->checkWarnings();
    keyIs(7, 207);
}

TEST_F(NxDispMonitorScheduleTest, EndEditedPastTheFreeSpaceShowsTheEditionZoneWarning)
{
    putProfile(QStringLiteral("/tmp/Monitor_part/EN50160_LV.mup"));
    programProfile(QStringLiteral("EN50160_LV"));
    open();
    select(NxDispMonitorSchedule::ROW_END);
    tap(&K::enterKeyPressed, &K::enterKeyReleased);
    // Enter on the End row opens the pop-up without a keyboard, since the end is changed with the
    // arrow keys.
    ASSERT_NE(m_screen->editPopup(), nullptr);
    EXPECT_TRUE(m_screen->editPopup()->isVisibleTo(m_screen.get()));
    EXPECT_EQ(m_screen->keyboard(), nullptr);
    // The periodic check stops during the edition; the free space is then judged on the value
    // being edited, as the next steps show.
    EXPECT_FALSE(m_screen->memoryCheckTimer()->isActive());
    // None of the eight soft keys is offered while the pop-up is open.
    for (int k = 0; k < 8; ++k)
        keyIs(k, 0, false);
    // The programmed hour fits on the card, so the zone opens without its warning. That makes the
    // change after the up key meaningful.
    EXPECT_FALSE(showsImage(m_screen->editPopup(), ICON_WARNING));
    NxSim::Media::setFreeLimit(STORAGE_SD, 4096);
    // Filling the card is not enough by itself: the key changes the edited end, and the new value
    // is checked against the space left.
    tap(&K::upKeyPressed, &K::upKeyReleased);
    EXPECT_TRUE(showsImage(m_screen->editPopup(), ICON_WARNING));
    keepShot(QStringLiteral("end_popup_no_space"));
    NxSim::Media::setFreeLimit(STORAGE_SD, -1);
    // With the limit off, the next change of the value takes the warning away again.
    tap(&K::downKeyPressed, &K::downKeyReleased);
    EXPECT_FALSE(showsImage(m_screen->editPopup(), ICON_WARNING));
    // Back: the pop-up goes and the memory check runs again.
    tap(&K::backKeyPressed, &K::backKeyReleased);
    EXPECT_EQ(m_screen->editPopup(), nullptr);
    EXPECT_TRUE(m_screen->memoryCheckTimer()->isActive());
    keyIs(7, 207);
}

TEST_F(NxDispMonitorScheduleTest, AScreenRebuiltDuringAnEditionReopensItsPopUp)
{
    putProfile(QStringLiteral("/tmp/Monitor_part/EN50160_LV.mup"));
    programProfile(QStringLiteral("EN50160_LV"));
    open();
    select(NxDispMonitorSchedule::ROW_END);
    tap(&K::enterKeyPressed, &K::enterKeyReleased);
    ASSERT_NE(m_screen->editPopup(), nullptr);
    NxSim::Media::setFreeLimit(STORAGE_SD, 4096);
    tap(&K::upKeyPressed, &K::upKeyReleased);
    // The context asks for its display again (back from help, a message) while it edits.
    rebuild();
    // The first pop-up went with the old screen. This one is a new object, opened because the
    // context is still editing the end.
    ASSERT_NE(m_screen->editPopup(), nullptr);
    EXPECT_TRUE(m_screen->editPopup()->isVisibleTo(m_screen.get()));
    EXPECT_EQ(m_screen->keyboard(), nullptr);
    // The warning has to come back with the pop-up, without another key being pressed.
    EXPECT_TRUE(showsImage(m_screen->editPopup(), ICON_WARNING));
    for (int k = 0; k < 8; ++k)
        keyIs(k, 0, false);
    keepShot(QStringLiteral("rebuilt_end_popup"));
    // The limit is lifted before leaving, so that the second half of the test starts with a card
    // that has room.
    NxSim::Media::setFreeLimit(STORAGE_SD, -1);
    tap(&K::backKeyPressed, &K::backKeyReleased);
    EXPECT_EQ(m_screen->editPopup(), nullptr);

    // The name: the keyboard comes back with the programmed name and its soft keys.
    select(NxDispMonitorSchedule::ROW_NAME);
    tap(&K::enterKeyPressed, &K::enterKeyReleased);
    // The name uses the same pop-up, this time with a keyboard in it.
    ASSERT_NE(m_screen->keyboard(), nullptr);
    rebuild();
    ASSERT_NE(m_screen->keyboard(), nullptr);
    EXPECT_TRUE(m_screen->editPopup()->isVisibleTo(m_screen.get()));
    // Nothing has been typed yet, so the rebuilt keyboard must show the programmed name and not an
    // empty field.
    EXPECT_EQ(m_screen->keyboard()->getText(), QStringLiteral("SITE_A"));
    keyIs(1, 123, true, true);
    keyIs(4, 10);
    keepShot(QStringLiteral("rebuilt_keyboard"));
    // Cleared first, because the letters that follow would otherwise be added to SITE_A.
    m_screen->keyboard()->slotKeyReleased(NxView::NxWidget::NxKeyboardSpecialKeyWidget::KEY_CLEAR);
    for (char c : {'S', 'I', 'T', 'E', '_', 'B'})
        m_screen->keyboard()->slotKeyReleased(c);
    // Enter ends the edition: the keyboard goes and the typed name is written into the programme.
    tap(&K::enterKeyPressed, &K::enterKeyReleased);
    EXPECT_EQ(m_screen->keyboard(), nullptr);
    EXPECT_EQ(Live::get()->progMonitor(false)->getName(), QStringLiteral("SITE_B"));
    // Gives the row a further round of events to take the new name before its text is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(m_screen->rowEditor(NxDispMonitorSchedule::ROW_NAME)->text(), QStringLiteral("SITE_B"));
}

} // namespace NxMonitorScheduleTest
