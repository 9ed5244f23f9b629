/*
 * Drives the instrument's header bar and its items inside a simulated instrument and checks what
 * they paint, which LED calls they send and how the clock timer is armed. Input arrives in three
 * ways: straight into an item's slots, through signals of the context manager, or through the
 * shared configuration and state machines. Some items hold back a new state until the next blink
 * tick, so the tests often set states first and then fire the tick by hand. Results are read as
 * pixmaps compared with the theme's icons, as pixels of a grabbed widget, or as calls recorded by
 * the fake board manager. Headers must be destroyed before their manager, and managers before the
 * screens in their histories.
 */
#include "Common/nxadvancedtimestamp.h"
#include "Configuration/Sections/nxconfalimentation.h"
#include "Configuration/Sections/nxconfdatetime.h"
#include "Configuration/Sections/nxconfprogrec.h"
#include "Configuration/Sections/nxconfupdate.h"
#include "Configuration/nxconfiguration.h"
#include "Context/Configuration/nxpageset.h"
#include "Context/Device/nxcontextdevice.h"
#include "Context/Recording/nxcontextinrush.h"
#include "Context/Recording/nxcontexttransient.h"
#include "Context/Recording/nxcontexttrend.h"
#include "Context/nxcontext.h"
#include "Context/nxcontextmgr.h"
#include "FileSystem/nxfilesystem.h"
#include "Keyboard/nxkeyboardmgr.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "View/Header/nxheader.h"
#include "View/Header/nxheaderbattery.h"
#include "View/Header/nxheaderconfigurationlocked.h"
#include "View/Header/nxheaderfreqpb.h"
#include "View/Header/nxheaderhelp.h"
#include "View/Header/nxheaderhome.h"
#include "View/Header/nxheadermenu.h"
#include "View/Header/nxheaderphoto.h"
#include "View/Header/nxheaderrecordstatus.h"
#include "View/Header/nxheaderremoteconnect.h"
#include "View/Header/nxheadertime.h"
#include "View/Header/nxprogressbar.h"
#include "View/Widget/nxzoombar.h"
#include "nxfaccess.h"
#include "nxfakeboardmanager.h"
#include "nxsimboard.h"
#include "nxtestbus.h"
#include "nxtestroot.h"
#include "nxtestwait.h"
#include "nxviewtestsupport.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

using namespace NxView::NxHead;

namespace {

// Built in UTC so that the expected texts and intervals do not depend on the time zone of the
// machine running the tests.
QDateTime headerUtc(int year, int month, int day, int h, int m, int s, int ms = 0)
{
    return QDateTime(QDate(year, month, day), QTime(h, m, s, ms), Qt::UTC);
}

// A screen of the history whose display the test chooses.
class NxHeaderTestContext : public NxCtx::NxContext {
public:
    explicit NxHeaderTestContext(NxCtx::NxContextMgr* manager) : NxContext(manager) {}
    void activate() override {}
    void deactivate() override {}
    NxView::NxDisp::NxDisplayId displayId() override { return display; }
    // The type stays the same whatever the display is. A test that needs the header to react to
    // another context emits newDisplayContextActivated on the manager instead.
    NxCtx::NxContextId type() override { return NxCtx::CONTEXT_HOME; }
    // Read at each displayId() call, so it has to be set before an item looks at the top of the
    // history; showDisplay() sets it before appending.
    NxView::NxDisp::NxDisplayId display = NxView::NxDisp::DISPLAY_NONE;
};

// Private bus with the board manager's stand-in (it records the LED calls), an instrument
// root with the simulated media, the state machines, a configuration and the day theme.
class NxHeaderTest : public NxViewTest::NxThemeFixture {
protected:
    // The base fixture comes first, then the bus is checked before the fake board manager is
    // created on it. State machines and configuration are provided last, yet before a test builds
    // an item that looks them up. A failed ASSERT here skips the test body but TearDown() still
    // runs, so TearDown() must cope with members that were never filled.
    void SetUp() override
    {
        NxThemeFixture::SetUp();
        ASSERT_TRUE(m_bus.isRunning());
        m_fake = std::make_unique<NxTest::FakeBoardManager>();
        ASSERT_TRUE(m_fake->ready());
        m_root.makeDir(QStringLiteral("/tmp/SD"));
        m_root.makeDir(QStringLiteral("/tmp/USB"));
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, m_root.host(QStringLiteral("/tmp/SD")));
        Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(std::make_unique<NxCtx::NxContextStateMachines>());
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
    }
    void TearDown() override
    {
        // The header goes first because it was built on the manager's pointer and reads m_now
        // through a lambda that captures this fixture.
        m_header.reset();
        // The managers hold the test's screens in their histories.
        m_mgr.reset();
        m_keptManagers.clear();
        m_history.clear();
        // Withdrawn after the header and managers are gone, in the reverse of the order in
        // SetUp(), so nothing built on them outlives the shared objects.
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
        Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(nullptr);
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, QString());
        m_fake.reset();
        NxThemeFixture::TearDown();
    }

    // Creates the manager at the first call and returns the same one afterwards. The keyboard
    // counts in that first call alone; later calls ignore it, so a test that wants a keyboard must
    // call this before header() or showDisplay().
    NxCtx::NxContextMgr& manager(NxKeyboard::NxKeyboardMgr* keyboard = nullptr)
    {
        if (!m_mgr)
            m_mgr = std::make_unique<NxCtx::NxContextMgr>(QCoreApplication::instance(), keyboard, nullptr);
        return *m_mgr;
    }
    // Keeps the current manager and header aside (the header goes to the caller's layout) and
    // starts afresh, so that the next header hears only its own manager.
    NxHeader* setAside()
    {
        // Moving m_mgr out leaves it null, which makes the next manager() call build a new one.
        // The returned header is no longer owned by the fixture: the caller must have it deleted
        // before m_keptManagers is cleared.
        m_keptManagers.push_back(std::move(m_mgr));
        return m_header.release();
    }
    NxHeader& header(QDateTime now = headerUtc(2025, 3, 3, 14, 5, 0))
    {
        // Set before the header is built, since the header already uses the time while being
        // constructed. The lambda reads m_now at each call, so assigning m_now later moves the
        // header's clock without rebuilding it.
        m_now = now;
        // The new header is constructed before the assignment destroys an old one, so calling
        // header() twice without a reset or setAside() in between leaves two headers on the same
        // manager for a moment.
        m_header = std::make_unique<NxHeader>(&manager(), nullptr, [this] { return m_now; });
        m_header->setFixedWidth(800);
        return *m_header;
    }
    // Puts a screen with that display on top of the history.
    void showDisplay(int display)
    {
        // The history receives a raw pointer while m_history keeps ownership until teardown.
        // Appending alone is not what the tests rely on to refresh the slot: they call
        // updateValue() on the gauge afterwards.
        auto context = std::make_unique<NxHeaderTestContext>(&manager());
        context->display = NxView::NxDisp::NxDisplayId(display);
        manager().appendToHistory(context.get(), QVariant(), 0, false);
        m_history.push_back(std::move(context));
    }
    // The state is chosen by a pointer to a member function of the state machines, so one helper
    // serves the alarm, inrush, trend and other recordings. The handle stays alive until
    // setStatus() has returned.
    static void setStatus(NxCtx::NxRecordingState* (NxCtx::NxContextStateMachines::*state)(),
                          NxCtx::NxRecordingStatus status)
    {
        auto machines = Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::get();
        (machines.get()->*state)()->setStatus(status);
    }
    // Energy has its own status type, which is why it cannot go through setStatus().
    static void setCounting(NxCtx::NxCountingStatus status)
    {
        Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::get()->energyState()->setStatus(status);
    }
    QStringList takeLeds()
    {
        // The LEDs are told without waiting: a call answered after them has them all served.
        unsigned char step = 0;
        NxCtx::NxContextDevice::GetBacklight(step);
        const QStringList calls = m_fake->state().ledCalls;
        // Emptying the record makes each takeLeds() return just the calls made since the previous
        // one, in the order they arrived. Expected lists can then be written step by step, and a
        // superfluous call shows up as an extra entry.
        m_fake->with([](NxTest::FakeBoardState& s) { s.ledCalls.clear(); });
        return calls;
    }
    // Gives the icon in the header's colours, passed through a pixmap and converted to the same
    // format as in shown(). QImage's comparison also looks at the format, so both sides need the
    // same conversion for equal pixels to compare equal.
    static QImage image(NxView::NxIconId id)
    {
        return QPixmap(Nx::NxLocator<NxView::NxUiIcons>::get().getIcon(id, NxView::Header))
            .toImage()
            .convertToFormat(QImage::Format_ARGB32);
    }
    static QImage shown(const QLabel& label)
    {
        return label.pixmap(Qt::ReturnByValue).toImage().convertToFormat(QImage::Format_ARGB32);
    }
    // Searches all descendants of the current header and returns the first match, or null if there
    // is none. After setAside() there is no current header, so this may not be called until
    // header() has built the next one.
    template <typename T> T* item() { return m_header->findChild<T*>(); }

    // Members are destroyed in reverse order of declaration, so the bus outlives the fake board
    // manager that was created on it.
    NxTest::PrivateSystemBus m_bus;
    NxTest::InstrumentRoot m_root;
    std::unique_ptr<NxTest::FakeBoardManager> m_fake;
    std::unique_ptr<NxCtx::NxContextMgr> m_mgr;
    // Owns the screens whose raw pointers lie in the managers' histories. Being declared after
    // m_mgr, it would by itself be destroyed before it, so TearDown() has to release the managers
    // explicitly first.
    std::vector<std::unique_ptr<NxHeaderTestContext>> m_history;
    std::vector<std::unique_ptr<NxCtx::NxContextMgr>> m_keptManagers;
    std::unique_ptr<NxHeader> m_header;
    QDateTime m_now;
};

} // namespace

// With one recording running and another in standby, the widget alternates between two images and
// two LED modes: ticks 0 and 2 give image 207 with RECORDING=ON, ticks 1 and 3 give image 111 with
// RECORDING=BLINK_1HZ. WPS=ON is repeated at every one of them.
TEST_F(NxHeaderTest, RecordingImageAndLedsTickByTick)
{
    NxHeaderRecordStatus status;
    // Drops whatever was sent up to here, so that the first expected list holds the calls of the
    // first tick alone.
    takeLeds();
    setStatus(&NxCtx::NxContextStateMachines::trendState, NxCtx::RECORDING_IN_PROGRESS);
    setStatus(&NxCtx::NxContextStateMachines::alarmState, NxCtx::RECORDING_STANDBY);
    for (int tick = 0; tick < 4; ++tick) {
        status.updateBlinkingImage();
        const bool first = tick % 2 == 0;
        EXPECT_EQ(shown(status), image(first ? 207 : 111)) << tick;
        EXPECT_EQ(takeLeds(), QStringList({first ? "RECORDING=ON" : "RECORDING=BLINK_1HZ", "WPS=ON"})) << tick;
    }

    // Energy paused alone: the pause image stays, its LED is set on every other tick.
    setStatus(&NxCtx::NxContextStateMachines::trendState, NxCtx::RECORDING_IDLE);
    setStatus(&NxCtx::NxContextStateMachines::alarmState, NxCtx::RECORDING_IDLE);
    setCounting(NxCtx::COUNTING_PAUSED);
    // Indexed by tick parity. WPS=OFF is sent at each tick, while the RECORDING call comes with
    // the even ones, so ticks 1 and 3 yield a single entry.
    const QStringList paused[] = {{"RECORDING=BLINK_3HZ", "WPS=OFF"}, {"WPS=OFF"}};
    for (int tick = 0; tick < 4; ++tick) {
        status.updateBlinkingImage();
        EXPECT_EQ(shown(status), image(162)) << tick;
        EXPECT_EQ(takeLeds(), paused[tick % 2]) << tick;
    }

    // Nothing recording, and an inrush that is stopping counts as nothing.
    setCounting(NxCtx::COUNTING_IDLE);
    setStatus(&NxCtx::NxContextStateMachines::inrushState, NxCtx::RECORDING_STOPPING);
    status.updateBlinkingImage();
    status.updateBlinkingImage();
    EXPECT_TRUE(status.pixmap(Qt::ReturnByValue).isNull());
    // Two ticks give three calls: the first tick sends both LEDs and the second sends WPS alone,
    // the same alternation as in the paused case. Eight ticks ran before, so the first of these
    // two is again an even one.
    EXPECT_EQ(takeLeds(), QStringList({"RECORDING=OFF", "WPS=OFF", "WPS=OFF"}));
}

// Checks which link wins the image and how connection states map to LEDs. The connected and level
// slots change the image but send no LED call: the list at the end holds exactly the ten calls of
// the last loop.
TEST_F(NxHeaderTest, ConnectionImageAndLeds)
{
    NxHeaderRemoteConnect remote;
    EXPECT_EQ(shown(remote), image(77));
    // No takeLeds() was made before, so these two calls come from the constructor, which puts both
    // LEDs in a known state.
    EXPECT_EQ(takeLeds(), QStringList({"WIFI=OFF", "BT=OFF"}));
    remote.wifiConnectedSlot(true);
    remote.wifiEmissionLevelSlot(NxCtx::WIFI_LEVEL_3);
    EXPECT_EQ(shown(remote), image(281));
    remote.enetConnectedSlot(true);
    EXPECT_EQ(shown(remote), image(78));
    // Ethernet hides the Wi-Fi image but does not erase what was learnt about it: unplugging
    // brings back image 281 of level 3 without a new level notice.
    remote.enetConnectedSlot(false);
    EXPECT_EQ(shown(remote), image(281));
    // Levels 0 and 5 share one image, 278, so values at both ends of the range are drawn rather
    // than leaving the picture of the previous level.
    for (const int level : {0, 5}) {
        remote.wifiEmissionLevelSlot(NxCtx::NxWifiEmissionLevel(level));
        EXPECT_EQ(shown(remote), image(278)) << level;
    }
    // Wi-Fi is still connected here, so image 264 shows that the access point takes precedence
    // over it.
    remote.wapConnectedSlot(true);
    EXPECT_EQ(shown(remote), image(264));

    // Each state sends one Wi-Fi and one Bluetooth call, in that order: 0 gives OFF, 1 BLINK_1HZ,
    // 2 ON, 3 BLINK_1HZ, and 7 falls back to OFF.
    for (const int state : {0, 1, 2, 3, 7}) {
        remote.wifiConnectionStateSlot(NxCtx::NxConnectionState(state));
        remote.wapConnectionStateSlot(NxCtx::NxConnectionState(state));
    }
    EXPECT_EQ(takeLeds(), QStringList({"WIFI=OFF", "BT=OFF", "WIFI=BLINK_1HZ", "BT=BLINK_1HZ", "WIFI=ON", "BT=ON",
                                       "WIFI=BLINK_1HZ", "BT=BLINK_1HZ", "WIFI=OFF", "BT=OFF"}));
}

// The setters store the choice and leave the picture alone; updateBlinkingImage() is what paints.
// A flashing battery alternates between two images, a steady one repeats the same image at each
// tick.
TEST_F(NxHeaderTest, BatteryShowsNewImagesAtTheNextTick)
{
    NxHeaderBattery battery;
    battery.setBatteryFlash(true);
    battery.setBatteryLevel(NxConf::BATTERY_LEVEL_0);
    EXPECT_TRUE(battery.pixmap(Qt::ReturnByValue).isNull());
    std::vector<QImage> seen;
    for (int tick = 0; tick < 4; ++tick) {
        battery.updateBlinkingImage();
        seen.push_back(shown(battery));
    }
    EXPECT_EQ(seen[0], image(28));
    EXPECT_EQ(seen[1], image(21));
    EXPECT_EQ(seen[2], image(28));
    EXPECT_EQ(seen[3], image(21));
    battery.setBatteryFlash(false);
    battery.setBatteryLevel(NxConf::BATTERY_LEVEL_1);
    // Still image 21, left by the fourth tick: neither switching the flash off nor the new level
    // repaints. The next tick brings 28, which then stays.
    EXPECT_EQ(shown(battery), image(21));
    for (int tick = 0; tick < 2; ++tick) {
        battery.updateBlinkingImage();
        EXPECT_EQ(shown(battery), image(28));
    }
    // A level outside 0 to 6 keeps the images.
    battery.setBatteryLevel(NxConf::NxBatteryLevel(9));
    battery.updateBlinkingImage();
    EXPECT_EQ(shown(battery), image(28));
}

// The padlock treats a value made of white space as no lock and other text as a lock. It never
// displays the value: the label's text stays empty and an icon is shown.
TEST_F(NxHeaderTest, PadlockReadsOnlyWhetherALockIsSet)
{
    NxHeaderConfigurationLocked padlock;
    QWidget host;
    auto* layout = new QHBoxLayout(&host);
    layout->addWidget(&padlock);
    // isVisible() is true only if the parents are visible too, so without a shown host the padlock
    // would report false in every case.
    host.show();
    EXPECT_FALSE(padlock.isVisible());
    padlock.passwordChangedSlot(QStringLiteral("  \t "));
    EXPECT_FALSE(padlock.isVisible());
    padlock.passwordChangedSlot(QStringLiteral("$pbkdf2-sha256$1000$salt$hash"));
    EXPECT_TRUE(padlock.isVisible());
    EXPECT_TRUE(padlock.text().isEmpty());
    EXPECT_EQ(shown(padlock), image(151));
    padlock.passwordChangedSlot(QString());
    EXPECT_FALSE(padlock.isVisible());
    // The width is still 18 while the padlock is hidden.
    EXPECT_EQ(padlock.width(), 18);
    // The host is declared after the padlock and so destroyed first, and a QWidget deletes its
    // children. The padlock lives on the stack, so it must be taken out of the host before the
    // function ends.
    layout->removeWidget(&padlock);
    padlock.setParent(nullptr);
}

// The interval is the time left to the next full minute plus 1000 ms. At 10:15:59.400 that is 600
// + 1000 = 1600, exactly on a minute 60000 + 1000 = 61000, and one millisecond later 60999. The
// extra second means a timeout that comes slightly early still falls within the new minute.
TEST_F(NxHeaderTest, ClockRearmsOneSecondAfterTheMinute)
{
    struct Case {
        QDateTime now;
        int interval;
    };
    for (const Case& c :
         {Case{headerUtc(2025, 3, 3, 10, 15, 59, 400), 1600}, Case{headerUtc(2025, 3, 3, 10, 16, 0), 61000},
          Case{headerUtc(2025, 3, 3, 10, 16, 0, 1), 60999}}) {
        EXPECT_EQ(header(c.now).clockInterval(), c.interval) << c.now.toString().toStdString();
        // Destroys this header before the next case builds one, so the cases never share the
        // manager.
        m_header.reset();
    }
}

TEST_F(NxHeaderTest, ClockFormatsAndZone)
{
    QDateTime now = headerUtc(2025, 3, 3, 14, 5, 0);
    // Captured by reference, so changing the local variable moves this clock. The label is redrawn
    // when a slot is called, not when the variable changes.
    NxHeaderTime clock([&now] { return now; });
    // findChildren() follows the order of the child widgets: index 0 is the date and time text,
    // index 1 the synchronisation image. Adding a label before them in the widget would shift
    // both. value() returns null when the index is out of range, which the next line catches.
    QLabel* time = clock.findChildren<QLabel*>().value(0);
    ASSERT_NE(time, nullptr);
    // UTC before any time-zone notice, 24 hours, day first.
    EXPECT_EQ(time->text(), QStringLiteral("03/03/25 14:05"));
    clock.newDateFormatSlot(NxConf::DATE_FORMAT_MDY);
    clock.newTimeFormatSlot(NxConf::TIME_FORMAT_AM_PM);
    EXPECT_EQ(time->text(), QStringLiteral("03/03/25 02:05 ") + QLocale().pmText().toLower());
    clock.newDateFormatSlot(NxConf::DATE_FORMAT_YMD);
    EXPECT_TRUE(time->text().startsWith(QStringLiteral("25/03/03 02:05 ")));
    // With a date format it does not know, the clock leaves the text as it is. That is why 02:05
    // is still there although 24 hours is set right after: the new time format is stored and shows
    // once a known date format arrives.
    clock.newDateFormatSlot(NxConf::NxDateFormat(NxConf::DateFormat(7)));
    clock.newTimeFormatSlot(NxConf::TIME_FORMAT_24H);
    EXPECT_TRUE(time->text().startsWith(QStringLiteral("25/03/03 02:05 ")));
    clock.newDateFormatSlot(NxConf::DATE_FORMAT_DMY);
    // The zone arrives as its display name. An offset of +1 hour turns 14:05 UTC into 15:05.
    clock.newTimeZoneSlot(QStringLiteral("(GMT+01:00) Amsterdam, Berlin, Bern, Rome, Stockholm, Vienna"));
    // Only the zone's base offset until daylight saving is switched on (and March 3 has none).
    EXPECT_EQ(time->text(), QStringLiteral("03/03/25 15:05"));
    // Moved before the slot below, whose redraw reads it. In July the base offset and daylight
    // saving add up: 14:05 UTC + 1 h + 1 h = 16:05.
    now = headerUtc(2025, 7, 1, 14, 5, 0);
    clock.newDaylightSavingTimeSlot(true);
    EXPECT_EQ(time->text(), QStringLiteral("01/07/25 16:05"));
}

// The LED is on when the clock is synchronised, except with source 1, which shows no image and
// keeps the LED off even then. For source 3 the satellites select the image, but while recording
// without synchronisation they make no difference: that case gives 219, as without satellites.
TEST_F(NxHeaderTest, SynchronisationImageAndLed)
{
    NxHeaderTime clock;
    QLabel* icon = clock.findChildren<QLabel*>().value(1);
    takeLeds();
    struct Case {
        bool recording, synchronised;
        int source;
        bool satellites;
        int icon;
        const char* led;
    };
    const Case cases[] = {{false, true, 1, true, 0, "UTC_SYNC=OFF"},     {true, false, 2, false, 224, "UTC_SYNC=OFF"},
                          {false, true, 2, false, 223, "UTC_SYNC=ON"},   {true, true, 2, false, 225, "UTC_SYNC=ON"},
                          {false, false, 3, false, 219, "UTC_SYNC=OFF"}, {true, false, 3, true, 219, "UTC_SYNC=OFF"},
                          {false, false, 3, true, 222, "UTC_SYNC=OFF"},  {false, true, 3, false, 218, "UTC_SYNC=ON"},
                          {false, true, 3, true, 221, "UTC_SYNC=ON"},    {true, true, 3, true, 220, "UTC_SYNC=ON"}};
    for (const Case& c : cases) {
        clock.newSyncStatus(c.recording, c.synchronised, NxConf::NxDateTimeSource(NxConf::DateTimeSource(c.source)),
                            c.satellites);
        if (c.icon == 0)
            EXPECT_TRUE(icon->pixmap(Qt::ReturnByValue).isNull());
        else
            EXPECT_EQ(shown(*icon), image(c.icon)) << c.icon;
        // One call per notice, even if the LED does not change: the first two rows both expect
        // UTC_SYNC=OFF.
        EXPECT_EQ(takeLeds(), QStringList({c.led})) << c.icon;
    }
}

// The same slot shows the card's fill level, the mains frequency or nothing, according to the
// display on top of the history when updateValue() is called.
TEST_F(NxHeaderTest, GaugeCardFrequencyAndBlank)
{
    NxHeader& h = header();
    NxHeaderFreqPb* gauge = item<NxHeaderFreqPb>();
    NxProgressBar* bar = item<NxProgressBar>();
    ASSERT_NE(gauge, nullptr);
    ASSERT_NE(bar, nullptr);
    NxSim::board().setInt("media_sd", "capacity", 16000000000LL);
    struct Card {
        int64_t free;
        int percent;
    };
    showDisplay(5);
    // The percentage is the used part of the capacity: (16 - 4) / 16 = 75. One used byte still
    // reads 0, a full card 100, and more free space than capacity is held at 0 instead of going
    // negative.
    for (const Card c : {Card{4000000000LL, 75}, Card{15999999999LL, 0}, Card{0, 100}, Card{17000000000LL, 0}}) {
        NxSim::Media::setFreeLimit(STORAGE_SD, c.free);
        gauge->updateValue();
        EXPECT_EQ(gauge->currentWidget(), bar);
        EXPECT_EQ(bar->value(), c.percent) << c.free;
    }
    // Puts back a free space that would read 75, so that the 0 below can come only from the
    // missing card and not from the previous case.
    NxSim::Media::setFreeLimit(STORAGE_SD, 4000000000LL);
    NxSim::Media::setInserted(STORAGE_SD, false);
    gauge->setProgressBarWithSdcardCapacitySlot();
    EXPECT_EQ(bar->value(), 0);

    showDisplay(78);
    gauge->updateValue();
    h.updateFrequency(49.996);
    auto* label = qobject_cast<QLabel*>(gauge->currentWidget());
    ASSERT_NE(label, nullptr);
    // The frequency is cut to two decimals, not rounded: 49.996 gives 49.99, where rounding would
    // give 50.00.
    EXPECT_EQ(label->text(), QStringLiteral("  49.99 Hz"));

    showDisplay(79);
    gauge->updateValue();
    // Fetched again because another display may bring up another widget of the slot.
    label = qobject_cast<QLabel*>(gauge->currentWidget());
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->text().isEmpty());
    EXPECT_NE(gauge->currentWidget(), bar);
}

// The bar counts in seconds from the programmed start to the stop. From 10:00 to 12:00 the range
// is 7200, and at 11:00 the value stands 3600 above the minimum.
TEST_F(NxHeaderTest, TrendScheduleBarFillsWithTime)
{
    NxHeader& h = header(headerUtc(2025, 3, 3, 11, 0, 0));
    NxProgressBar* bar = item<NxProgressBar>();
    {
        // The block ends the configuration handle before the header's own code runs and reads the
        // programme.
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        QDateTime start = headerUtc(2025, 3, 3, 10, 0, 0);
        QDateTime stop = headerUtc(2025, 3, 3, 12, 0, 0);
        configuration->progTrend(false)->setStart(Nx::NxAdvancedTimeSpec(start));
        configuration->progTrend(false)->setStopProgrammed(Nx::NxAdvancedTimeSpec(stop));
    }
    // Both the status and the display must be in place before updateValue(), which picks the time
    // bar or the card from them.
    setStatus(&NxCtx::NxContextStateMachines::trendState, NxCtx::RECORDING_IN_PROGRESS);
    showDisplay(89);
    item<NxHeaderFreqPb>()->updateValue();
    EXPECT_EQ(item<NxHeaderFreqPb>()->currentWidget(), bar);
    item<NxHeaderFreqPb>()->updateProgressBar();
    EXPECT_EQ(bar->value(), bar->minimum() + 3600);
    EXPECT_EQ(bar->maximum() - bar->minimum(), 7200);
    // Half the bar in the text colour, the rest in the background.
    const QImage img = grab(*bar);
    // Half the bar ends near column 80, so column 40 lies in the filled part and column 120 in the
    // empty one.
    EXPECT_EQ(img.pixelColor(40, 10), NxView::BLACK);
    EXPECT_EQ(img.pixelColor(120, 10), NxView::WHITE);

    // Start and stop in the same second: a full bar from that second on, nothing divided.
    {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        QDateTime same = headerUtc(2025, 3, 3, 10, 0, 0);
        configuration->progTrend(false)->setStart(Nx::NxAdvancedTimeSpec(same));
        configuration->progTrend(false)->setStopProgrammed(Nx::NxAdvancedTimeSpec(same));
    }
    item<NxHeaderFreqPb>()->updateValue();
    item<NxHeaderFreqPb>()->updateProgressBar();
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_EQ(grab(*bar).pixelColor(120, 10), NxView::BLACK);

    // Stopped: the next update shows the card again.
    setStatus(&NxCtx::NxContextStateMachines::trendState, NxCtx::RECORDING_IDLE);
    item<NxHeaderFreqPb>()->updateValue();
    // The card and the programme share one bar, and its range tells them apart: 100 is the card's
    // percentage, while a programme uses its own length.
    EXPECT_EQ(bar->maximum(), 100);
    (void)h;
}

// The slot of every schedule follows the kind's recording as its state machine moves, as
// the start/stop controllers move it (under the state machines' lock), with no screen change:
// the card's gauge while idle, the programme's time bar while waiting or running (the inrush's
// also while it stops), filled as the clock goes, and the card's gauge again at the end.
TEST_F(NxHeaderTest, ScheduleSlotFollowsTheRecordingAsItGoes)
{
    using Machines = NxCtx::NxContextStateMachines;
    using Root = NxConf::NxConfigurationWithoutMonitorMgnt;
    // One row per kind of recording: the display that shows its schedule, how to reach its state
    // and how to reach its programme. The lambdas spell out the base class as return type so that
    // they all convert to the same function pointer.
    struct Kind {
        int display;
        NxCtx::NxRecordingState* (Machines::*state)();
        NxConf::NxConfProgRec* (*programme)(Root&);
    };
    const Kind kinds[] = {
        {3, &Machines::alarmState, [](Root& c) -> NxConf::NxConfProgRec* { return c.progAlarm(false); }},
        {58, &Machines::inrushState, [](Root& c) -> NxConf::NxConfProgRec* { return c.progInrush(false); }},
        {74, &Machines::monitorState, [](Root& c) -> NxConf::NxConfProgRec* { return c.progMonitor(false); }},
        {83, &Machines::transientState, [](Root& c) -> NxConf::NxConfProgRec* { return c.progTransient(false); }},
        {89, &Machines::trendState, [](Root& c) -> NxConf::NxConfProgRec* { return c.progTrend(false); }},
    };
    // A card a quarter full.
    NxSim::board().setInt("media_sd", "capacity", 16000000000LL);
    // 12 of 16 thousand million bytes are free, so a quarter is used. The programme below never
    // stands at one quarter when measured, so a reading of 1 identifies the card.
    NxSim::Media::setFreeLimit(STORAGE_SD, 12000000000LL);
    NxHeader& h = header(headerUtc(2025, 3, 3, 11, 0, 0));
    h.resize(800, 34);
    NxHeaderFreqPb* gauge = item<NxHeaderFreqPb>();
    NxProgressBar* bar = item<NxProgressBar>();
    // How far the slot is drawn filled, read off the pixels of the display, as painted there
    // (nothing forced): 1 quarter (the card), 2 (half the programme) or 3; 0 for an empty or
    // blank slot.
    h.show();
    // The pixels are taken from the screen itself, so the window must really be there before the
    // first grab.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&h));
    const auto quarters = [&]() {
        // Lets pending notices and repaints run first; the grab then sees what the header painted
        // by itself.
        QCoreApplication::processEvents();
        const QImage shot = QGuiApplication::primaryScreen()->grabWindow(h.winId()).toImage().convertToFormat(
            QImage::Format_RGB32);
        const QPoint at = gauge->mapTo(&h, QPoint(0, 10));
        int q = 0;
        // The slot is 160 pixels wide with its frame, so a quarter reaches about column 40, a half
        // 80 and three quarters 120. Probes at 30, 60 and 100 therefore count 1, 2 and 3.
        for (int x : {30, 60, 100})
            q += shot.pixelColor(at.x() + x, at.y()) == NxView::BLACK ? 1 : 0;
        // Black pixels of another widget, such as the digits of a frequency, must not count as
        // filling.
        return gauge->currentWidget() == bar ? q : 0;
    };
    // The inner block releases the state machines before processEvents(), because slots run there
    // may need them. The event loop then delivers the notices the change has queued.
    const auto move = [](Kind const& k, NxCtx::NxRecordingStatus s) {
        {
            auto machines = Nx::NxLocatorMt<Machines>::get();
            ((*machines).*k.state)()->setStatus(s);
        }
        QCoreApplication::processEvents();
    };
    // The slot is called by name through the meta-object, so the compiler does not check it. If it
    // were renamed, invokeMethod() would just return false and the ticks would do nothing.
    const auto tick = [&] { QMetaObject::invokeMethod(&h, "updateBlinkingIcons"); };
    for (Kind const& k : kinds) {
        for (const bool stopping : {false, true}) {
            SCOPED_TRACE(testing::Message() << "display " << k.display << (stopping ? ", stopped by hand" : ""));
            // The previous pass left the clock 15 seconds further on, so each pass puts it back to
            // the middle of the programme.
            m_now = headerUtc(2025, 3, 3, 11, 0, 0);
            {
                auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
                // Thirty seconds on either side of the clock: the minute's programme stands at one
                // half, which quarters() reads as 2.
                QDateTime start = headerUtc(2025, 3, 3, 10, 59, 30);
                QDateTime stop = headerUtc(2025, 3, 3, 11, 0, 30);
                k.programme(*configuration)->setStart(Nx::NxAdvancedTimeSpec(start));
                k.programme(*configuration)->setStopProgrammed(Nx::NxAdvancedTimeSpec(stop));
            }
            move(k, NxCtx::RECORDING_IDLE);
            showDisplay(k.display);
            // The single explicit refresh of a pass. After it the slot has to follow the moves of
            // the state machine and the ticks unaided.
            gauge->updateValue();
            tick();
            EXPECT_EQ(quarters(), 1) << "idle";
            move(k, NxCtx::RECORDING_STANDBY);
            tick();
            EXPECT_EQ(quarters(), 2) << "waiting";
            move(k, NxCtx::RECORDING_IN_PROGRESS);
            tick();
            EXPECT_EQ(quarters(), 2) << "recording";
            // A minute's programme, the bar moved by the ticks alone: each tick shows the time
            // it set, within two pixels of the 156 inside the frame.
            for (int i = 0; i < 27; ++i) {
                // 27 steps of 557 ms make 15.039 s. Counted from the start at 10:59:30 that is 45
                // of 60 seconds, so three quarters are filled after the loop. The step does not
                // divide a second, so the ticks fall at changing points within it.
                m_now = m_now.addMSecs(557);
                tick();
                QCoreApplication::processEvents();
                const QImage shot = QGuiApplication::primaryScreen()->grabWindow(h.winId()).toImage();
                const QPoint at = gauge->mapTo(&h, QPoint(0, 10));
                int filled = 0;
                for (int x = 2; x < 158; ++x)
                    filled += QColor(shot.pixel(at.x() + x, at.y())) == NxView::BLACK ? 1 : 0;
                // The expected width comes from the bar's own value, which makes this a check that
                // the painting keeps up with the value, whereas the quarters check the value
                // against the clock.
                const double shown = double(bar->value() - bar->minimum()) / (bar->maximum() - bar->minimum()) * 156;
                EXPECT_NEAR(filled, shown, 2.0) << "tick " << i;
            }
            tick();
            EXPECT_EQ(quarters(), 3) << "a quarter of a minute on";
            if (stopping) {
                move(k, NxCtx::RECORDING_STOPPING);
                tick();
                // Display 58, the inrush, keeps its time bar while stopping; the other kinds go
                // back to the card at once.
                EXPECT_EQ(quarters(), k.display == 58 ? 3 : 1) << "stopping";
            }
            move(k, NxCtx::RECORDING_IDLE);
            tick();
            EXPECT_EQ(quarters(), 1) << "ended";
            if (k.display == 74 && !stopping) {
                // A picture is written only if the variable names a folder; the checks do not
                // depend on it.
                const QByteArray dir = qgetenv("NX_VIEW_SHOTS");
                if (!dir.isEmpty())
                    grab(h).save(QString::fromLocal8Bit(dir) + QStringLiteral("/header_monitor_ended.png"));
            }
        }
    }
}

TEST_F(NxHeaderTest, MenuButtonSendsBackPressThenRelease)
{
    NxKeyboard::NxKeyboardMgr keyboard(nullptr);
    // Must come before header(), which would otherwise create the manager without a keyboard.
    manager(&keyboard);
    NxHeader& h = header();
    std::vector<std::pair<bool, int>> keys;
    // Both signals append to one list, so the order of press and release is recorded along with
    // the key. Two separate counters could not show that order.
    QObject::connect(&h, &NxHeader::tsKeyPressed, [&](NxKeyboard::NxKey k) { keys.push_back({true, int(k)}); });
    QObject::connect(&h, &NxHeader::tsKeyReleased, [&](NxKeyboard::NxKey k) { keys.push_back({false, int(k)}); });
    QSignalSpy backPressed(&keyboard, &NxKeyboard::NxKeyboardMgr::backKeyPressed);
    QSignalSpy backReleased(&keyboard, &NxKeyboard::NxKeyboardMgr::backKeyReleased);
    QTest::mouseClick(item<NxHeaderMenu>(), Qt::LeftButton);
    EXPECT_EQ(keys, (std::vector<std::pair<bool, int>>{{true, 19}, {false, 19}}));
    EXPECT_EQ(backPressed.count(), 1);
    EXPECT_EQ(backReleased.count(), 1);
    // Forgets the first click, so that key 19 appears once in the list below although the menu
    // button is clicked again.
    keys.clear();
    for (NxView::NxWidget::NxButton* b : h.findChildren<NxView::NxWidget::NxButton*>())
        QTest::mouseClick(b, Qt::LeftButton);
    std::vector<int> pressed;
    for (const auto& k : keys)
        if (k.first)
            pressed.push_back(k.second);
    // Sorted because the order in which findChildren() returns the buttons is not what is checked:
    // each button must send its own key, once.
    std::sort(pressed.begin(), pressed.end());
    EXPECT_EQ(pressed, (std::vector<int>{0, 12, 14, 19}));
}

TEST_F(NxHeaderTest, GlobalWarningBlinksHelpFromTheStart)
{
    // Added before the header exists, so the header must pick up a warning already pending when it
    // is built, not just hear of later ones.
    manager().addGlobalWarning(700);
    header();
    NxHeaderHelp* help = item<NxHeaderHelp>();
    EXPECT_EQ(shown(*help), image(267));
    // Warning for the enabling moment and the first tick, then one tick in three.
    const int expected[] = {267, 99, 99, 267, 99, 99, 267};
    for (const int icon : expected) {
        QMetaObject::invokeMethod(m_header.get(), "updateBlinkingIcons");
        EXPECT_EQ(shown(*help), image(icon));
    }
    // A screen warning keeps it blinking once the global one is gone.
    m_header->enableHeaderWarning(true);
    manager().removeGlobalWarning(700);
    // The warning shows at one tick in three, so three successive ticks include it wherever in the
    // cycle they begin.
    const auto threeTicks = [this, help] {
        bool warned = false;
        for (int tick = 0; tick < 3; ++tick) {
            QMetaObject::invokeMethod(m_header.get(), "updateBlinkingIcons");
            warned = warned || shown(*help) == image(267);
        }
        return warned;
    };
    EXPECT_TRUE(threeTicks());
    m_header->enableHeaderWarning(false);
    // The normal image returns at once, with no tick in between.
    EXPECT_EQ(shown(*help), image(99));
    EXPECT_FALSE(threeTicks());
}

// The header in several states on an 800 x 480 screen, day and night; NX_VIEW_SHOTS names a
// folder to keep them.
TEST_F(NxHeaderTest, HeaderScreensDayAndNight)
{
    for (const bool night : {false, true}) {
        setNight(night);
        // This reference stays valid after setAside(), which hands the object over without
        // destroying it; the height check near the end still uses it.
        NxHeader& h = header();
        QWidget screen;
        screen.setFixedSize(800, 480);
        const NxView::NxUiColors& colors = Nx::NxLocator<NxView::NxUiColors>::get();
        screen.setStyleSheet(
            QStringLiteral("QWidget#Screen { background-color: %1; }").arg(colors.getDispBackground().name()));
        screen.setObjectName(QStringLiteral("Screen"));
        auto* layout = new QVBoxLayout(&screen);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(2);
        // 1: waveform screen with its frequency, Ethernet, USB host, padlock and a charging battery.
        showDisplay(92);
        item<NxHeaderFreqPb>()->updateValue();
        h.updateFrequency(50.012);
        item<NxHeaderRemoteConnect>()->enetConnectedSlot(true);
        item<NxHeaderConfigurationLocked>()->passwordChangedSlot(QStringLiteral("set"));
        item<NxHeaderBattery>()->setBatteryFlash(true);
        item<NxHeaderBattery>()->setBatteryLevel(NxConf::BATTERY_LEVEL_3);
        setStatus(&NxCtx::NxContextStateMachines::trendState, NxCtx::RECORDING_IN_PROGRESS);
        // Needed for the battery set above, which does not paint its images before a tick.
        QMetaObject::invokeMethod(&h, "updateBlinkingIcons");
        item<NxHeaderTime>()->newSyncStatus(false, true, NxConf::NxDateTimeSource(NxConf::DATE_TIME_SOURCE_GPS), true);
        // Called once this header is fully set up, since item() and manager() refer to the next
        // pair from here on. Adding the header to the layout makes the screen its parent.
        layout->addWidget(setAside());
        // 2: set-up page with the card gauge, help highlighted, photo refused, Wi-Fi level 2.
        NxHeader& second = header();
        NxSim::board().setInt("media_sd", "capacity", 16000000000LL);
        NxSim::Media::setFreeLimit(STORAGE_SD, 6000000000LL);
        showDisplay(5);
        item<NxHeaderFreqPb>()->updateValue();
        emit manager().helpBtnSelected(true);
        emit manager().photoBtnState(NxCtx::PHOTO_BTN_ERROR);
        emit manager().newDisplayContextActivated(NxCtx::CONTEXT_POWER);
        item<NxHeaderRemoteConnect>()->wifiConnectedSlot(true);
        item<NxHeaderRemoteConnect>()->wifiEmissionLevelSlot(NxCtx::WIFI_LEVEL_2);
        item<NxHeaderBattery>()->setBatteryLevel(NxConf::BATTERY_LEVEL_5);
        setStatus(&NxCtx::NxContextStateMachines::trendState, NxCtx::RECORDING_STANDBY);
        QMetaObject::invokeMethod(&second, "updateBlinkingIcons");
        item<NxHeaderTime>()->newSyncStatus(false, false, NxConf::NxDateTimeSource(NxConf::DATE_TIME_SOURCE_NTP),
                                            false);
        layout->addWidget(setAside());
        // 3: message dialog with a warning, the trend zoom bar of no curve and an empty battery.
        NxHeader& third = header();
        showDisplay(86);
        item<NxHeaderFreqPb>()->updateValue();
        emit manager().newDisplayContextActivated(NxCtx::CONTEXT_MESSAGES);
        third.enableHeaderWarning(true);
        item<NxHeaderBattery>()->setBatteryFlash(true);
        item<NxHeaderBattery>()->setBatteryLevel(NxConf::BATTERY_LEVEL_0);
        setStatus(&NxCtx::NxContextStateMachines::trendState, NxCtx::RECORDING_IDLE);
        setCounting(NxCtx::COUNTING_PAUSED);
        QMetaObject::invokeMethod(&third, "updateBlinkingIcons");
        layout->addWidget(setAside());
        layout->addStretch();
        screen.show();
        const QImage shot = grab(screen);
        const QString name = night ? QStringLiteral("/header_night.png") : QStringLiteral("/header_day.png");
        const QByteArray dir = qgetenv("NX_VIEW_SHOTS");
        if (!dir.isEmpty())
            shot.save(QString::fromLocal8Bit(dir) + name);
        // The file a screenshot would be: a well-formed PNG of the whole screen.
        QTemporaryDir folder;
        // Written to a temporary folder that disappears with the loop pass, so this check runs
        // whether or not pictures are to be kept.
        ASSERT_TRUE(shot.save(folder.path() + name, "PNG"));
        const QString pngcheck = QStandardPaths::findExecutable(QStringLiteral("pngcheck"));
        if (pngcheck.isEmpty()) {
            // A missing tool fails the test but lets the remaining checks and the ordered cleanup
            // below go on.
            ADD_FAILURE() << "pngcheck is missing: run scripts/setup";
        } else {
            QProcess check;
            check.start(pngcheck, {folder.path() + name});
            ASSERT_TRUE(check.waitForFinished(10000));
            // The output in the message is read only when the check fails, so after a success it
            // is still unread for the line below.
            EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().toStdString();
            EXPECT_TRUE(check.readAllStandardOutput().contains("800x480"));
        }
        EXPECT_EQ(shot.pixelColor(400, 2), colors.getHeaderMenusBackground());
        EXPECT_EQ(h.height(), 34);
        // The state machines outlive the loop pass. Without this the night pass would begin with
        // energy still paused.
        setCounting(NxCtx::COUNTING_IDLE);
        // The headers go with the screen, then their managers, then the screens of their histories.
        screen.hide();
        // Deleting a layout does not delete its widgets, so the headers remain children of the
        // screen and are deleted next. Left to the screen's destructor, they would go after their
        // managers.
        delete layout;
        qDeleteAll(screen.findChildren<NxHeader*>(QString(), Qt::FindDirectChildrenOnly));
        m_keptManagers.clear();
        m_history.clear();
    }
}

// Follows the icons and backgrounds of the buttons as the manager announces contexts and button
// states. The steps build on each other, so their order matters.
TEST_F(NxHeaderTest, ButtonsFollowTheDisplayedContext)
{
    header();
    NxHeaderMenu* menu = item<NxHeaderMenu>();
    NxHeaderHelp* help = item<NxHeaderHelp>();
    NxHeaderPhoto* photo = item<NxHeaderPhoto>();
    const NxView::NxUiColors& colors = Nx::NxLocator<NxView::NxUiColors>::get();
    m_header->show();
    // Left of the image, inside the rounded corners, as the header shows it.
    const auto backgroundOf = [this](QWidget* w) {
        return grab(*m_header).pixelColor(w->geometry().left() + 6, w->geometry().center().y());
    };
    EXPECT_EQ(shown(*menu), image(270));
    struct Step {
        int context;
        int menuIcon; // 0: no image
    };
    // The help context keeps the function it was opened from.
    for (const Step s :
         {Step{4, 171}, Step{1, 171}, Step{16, 199}, Step{12, 138}, Step{0, 0}, Step{3, 98}, Step{18, 0}}) {
        emit manager().newDisplayContextActivated(NxCtx::NxContextId(s.context));
        if (s.menuIcon == 0)
            EXPECT_TRUE(menu->pixmap(Qt::ReturnByValue).isNull()) << s.context;
        else
            EXPECT_EQ(shown(*menu), image(s.menuIcon)) << s.context;
    }
    // In the message dialog the help key lights nothing and its image is the disabled one.
    emit manager().helpBtnSelected(true);
    EXPECT_NE(backgroundOf(help), colors.getFocus());
    EXPECT_EQ(shown(*help), image(107));
    EXPECT_EQ(shown(*photo), image(167));
    // No new helpBtnSelected is emitted: the selection made during the message dialog was
    // remembered and lights the button once a context allows it. Leaving for another context puts
    // it out.
    emit manager().newDisplayContextActivated(NxCtx::CONTEXT_HELP);
    EXPECT_EQ(backgroundOf(help), colors.getFocus());
    EXPECT_EQ(shown(*help), image(99));
    emit manager().newDisplayContextActivated(NxCtx::CONTEXT_POWER);
    EXPECT_NE(backgroundOf(help), colors.getFocus());

    struct Photo {
        int state;
        int icon;
        QColor background;
    };
    // State 3 uses the error colour, the other two non-zero states the focus colour. State 0 comes
    // last and must restore the normal background.
    for (const Photo& p : {Photo{1, 166, colors.getFocus()}, Photo{2, 168, colors.getFocus()},
                           Photo{3, 166, colors.getError()}, Photo{0, 166, colors.getHeaderMenusBackground()}}) {
        emit manager().photoBtnState(NxCtx::PhotoBtnState(p.state));
        EXPECT_EQ(shown(*photo), image(p.icon)) << p.state;
        EXPECT_EQ(backgroundOf(photo), p.background) << p.state;
    }
    emit manager().backBtnSelected(true);
    EXPECT_EQ(backgroundOf(menu), colors.getFocus());
    emit manager().backBtnSelected(false);
    EXPECT_EQ(backgroundOf(menu), colors.getHeaderMenusBackground());
}

// Value 1 alone gives the plain image 108; 0, 2 and 4 give 109. With 1 placed between the others,
// the image has to change in both directions.
TEST_F(NxHeaderTest, HomeButtonAnnouncesAPackage)
{
    header();
    NxHeaderHome* home = m_header->findChild<NxHeaderHome*>();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(shown(*home), image(108));
    for (const int available : {0, 2, 1, 4}) {
        Nx::NxLocatorMt<NxConf::NxConfiguration>::get()->updating(false)->setPackageAvailable(
            NxConf::NxUpdateSource(available));
        const QImage wanted = image(available == 1 ? 108 : 109);
        // The change reaches the button through the event loop, so the image is polled for up to
        // two seconds. The configuration handle above ended with its statement and is not held
        // meanwhile.
        EXPECT_TRUE(NxTest::waitFor([&] { return shown(*home) == wanted; }, 2000)) << available;
    }
}

TEST_F(NxHeaderTest, ZoomBarOfTheRecordedCurves)
{
    header();
    NxHeaderFreqPb* gauge = item<NxHeaderFreqPb>();
    NxZoomBar* zoom = item<NxZoomBar>();
    ASSERT_NE(zoom, nullptr);
    // The columns of the block, in the display text colour.
    const auto block = [zoom]() -> std::pair<int, int> {
        const QImage img = grab(*zoom);
        int first = -1, last = -1;
        for (int x = 0; x < img.width(); ++x)
            if (img.pixelColor(x, 10) == NxView::BLACK) {
                if (first < 0)
                    first = x;
                last = x;
            }
        return {first, last};
    };
    NxCtx::NxContextInrush* inrush = manager().contextInrush();
    showDisplay(57);
    gauge->updateValue();
    EXPECT_EQ(gauge->currentWidget(), zoom);
    EXPECT_EQ(block(), (std::pair<int, int>{-1, -1}));
    // Without a measure loaded and a selected capture, the bar stays as it was.
    ASSERT_EQ(inrush->measuresSize(), 0);
    emit inrush->newGraphicData();
    EXPECT_EQ(block(), (std::pair<int, int>{-1, -1}));

    // Transient page 2 of 0..3: samples 1 to 3 of 4.
    manager().contextTransient()->graphiqueListPage()->setLast(3);
    manager().contextTransient()->graphiqueListPage()->setCurrent(2);
    showDisplay(84);
    gauge->updateValue();
    // The inside of the bar starts at column 2 and is 156 wide, so each of the four samples takes
    // 39 columns. Samples 1 to 3 run from 2 + 39 = 41 up to, but not including, 2 + 117 = 119.
    EXPECT_EQ(block(), (std::pair<int, int>{2 + 39, 2 + 117 - 1}));

    // A trend without a loaded curve: nothing to divide, nothing drawn.
    showDisplay(86);
    // The bar held the transient's block just before, so an empty one shows that the old block is
    // removed and not left standing.
    gauge->updateValue();
    EXPECT_EQ(block(), (std::pair<int, int>{-1, -1}));
}

TEST_F(NxHeaderTest, NewDateTimeRedrawsAndRearmsTheClock)
{
    header(headerUtc(2025, 3, 3, 10, 15, 59, 400));
    QLabel* time = item<NxHeaderTime>()->findChildren<QLabel*>().value(0);
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(time->text(), QStringLiteral("03/03/25 10:15"));
    // Moved before the configuration announces the new time, because the redraw reads the header's
    // clock function.
    m_now = headerUtc(2025, 3, 3, 10, 20, 30);
    Nx::NxLocatorMt<NxConf::NxConfiguration>::get()->dateTime(false)->setDateTime(m_now);
    // Queued: nothing moves before the event loop runs.
    EXPECT_EQ(m_header->clockInterval(), 1600);
    // From 10:20:30 there are 30 seconds to the next minute, plus the one extra second: 31000 ms.
    EXPECT_TRUE(NxTest::waitFor([this] { return m_header->clockInterval() == 31000; }, 2000));
    EXPECT_EQ(time->text(), QStringLiteral("03/03/25 10:20"));
}

// The widest date and time of every format, at the font the instrument ships, is drawn whole
// within the clock's label, and the whole header still fits the 800 pixels of the screen.
TEST_F(NxHeaderTest, WidestClockTextIsDrawnWholeAtTheShippedFont)
{
    // Stays in force until the function ends, so the widgets below are built, measured and
    // destroyed under this font.
    const NxViewTest::ShippedFont shipped;
    {
        QDateTime now = headerUtc(2028, 12, 28, 20, 58, 0);
        NxHeaderTime clock([&now] { return now; });
        QLabel* time = clock.findChildren<QLabel*>().value(0);
        ASSERT_NE(time, nullptr);
        struct Case {
            NxConf::DateFormat date;
            NxConf::TimeFormat time;
        };
        const Case cases[] = {{NxConf::DATE_FORMAT_DMY, NxConf::TIME_FORMAT_24H},
                              {NxConf::DATE_FORMAT_DMY, NxConf::TIME_FORMAT_AM_PM},
                              {NxConf::DATE_FORMAT_MDY, NxConf::TIME_FORMAT_AM_PM},
                              {NxConf::DATE_FORMAT_YMD, NxConf::TIME_FORMAT_AM_PM}};
        // 20:58 and 08:58 cover both the pm and the am text, whose widths may differ.
        for (bool morning : {false, true}) {
            now = headerUtc(2028, 12, 28, morning ? 8 : 20, 58, 0);
            for (Case const& c : cases) {
                clock.newDateFormatSlot(NxConf::NxDateFormat(c.date));
                clock.newTimeFormatSlot(NxConf::NxTimeFormat(c.time));
                EXPECT_LE(NxViewTest::drawnWidth(*time), NxViewTest::roomOf(*time))
                    << time->text().toStdString() << " in " << time->width() << " px";
                // The font must keep its size, so the text may not be made to fit by shrinking it.
                EXPECT_EQ(time->font().pointSize(), 14);
            }
        }
        EXPECT_GE(time->width(), 180);
    }
    header(headerUtc(2028, 12, 28, 20, 58, 0));
    Nx::NxLocatorMt<NxConf::NxConfiguration>::get()->dateTime(false)->setTimeFormat(
        NxConf::NxTimeFormat(NxConf::TIME_FORMAT_AM_PM));
    // Delivers the queued notice of the new time format, so that the header is measured with the
    // longer am/pm text.
    QCoreApplication::processEvents();
    m_header->setFixedWidth(800);
    m_header->show();
    EXPECT_LE(m_header->minimumSizeHint().width(), 800) << "the header's fixed items fit the screen";
    const QImage shot = grab(*m_header);
    if (!qgetenv("NX_VIEW_SHOTS").isEmpty())
        shot.save(QString::fromLocal8Bit(qgetenv("NX_VIEW_SHOTS")) + QStringLiteral("/header_widest_clock.png"));
    // Destroyed here and not in TearDown(), which runs after the shipped font has gone out of
    // scope.
    m_header.reset();
}
