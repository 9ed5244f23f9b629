/*
 * Tests the main window with real window, header, status line and context manager, while the
 * screens are mostly replaced by ones that record what they receive. The fixture pushes contexts
 * with a chosen display onto the manager's history, publishes containers into two live displays,
 * one for measurements and one for the mains signal, and triggers the refresh by hand, so no timer
 * decides when a tick happens. Each recorded entry also captures the header and status line, which
 * lets the tests check the order of updates and not just the result. The remaining tests use the
 * window's own factory or a framed screen to check geometry, soft keys, the delete button and
 * rendered pixels by day and by night.
 */
#include "Configuration/Sections/nxconfprofile.h"
#include "Configuration/nxconfiguration.h"
#include "Container/Power/nxcontpower.h"
#include "Container/Signage/nxcontsig.h"
#include "Container/nxcontainer.h"
#include "Container/nxlivedisplay.h"
#include "Context/nxcontext.h"
#include "Context/nxcontextmgr.h"
#include "FileSystem/nxfilesystem.h"
#include "Keyboard/nxkeyboardmgr.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "View/Display/nxdisplay.h"
#include "View/Display/nxdisplayfactory.h"
#include "View/Display/nxdispstandardframe.h"
#include "View/Header/nxheader.h"
#include "View/Header/nxheaderfreqpb.h"
#include "View/Status/nxstatusline.h"
#include "View/Widget/nxresetbutton.h"
#include "View/Widget/nxtitle.h"
#include "View/Widget/nxwarningbar.h"
#include "View/nxmainwindow.h"
#include "View/nxmenu.h"
#include "nxfakeboardmanager.h"
#include "nxtestbus.h"
#include "nxtestroot.h"
#include "nxviewtestsupport.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>

#include <memory>
#include <vector>

// The tests read spied signal arguments with QVariant::value<>(), which needs both types declared
// to Qt. The macro specialises a Qt template, so it has to stay outside any namespace.
Q_DECLARE_METATYPE(NxView::NxDisp::NxDisplayId)
Q_DECLARE_METATYPE(Nx::NxTimeSpec)

using namespace NxView::NxDisp;

namespace {

// A context whose display the test chooses.
class NxShellTestContext : public NxCtx::NxContext {
public:
    // Activation does nothing and the type is fixed, so contexts differ only in the display they
    // report.
    explicit NxShellTestContext(NxCtx::NxContextMgr* manager) : NxContext(manager) {}
    void activate() override {}
    void deactivate() override {}
    // Reads the field on each call, so the display has to be set before the context is handed to
    // the manager.
    NxDisplayId displayId() override { return display; }
    NxCtx::NxContextId type() override { return NxCtx::CONTEXT_HOME; }
    NxDisplayId display = DISPLAY_NONE;
};

// What a screen saw of a refresh tick, with the header and status line at that moment.
struct NxShellSeen {
    // Either "measure", from updateContainer, or "signal", from updateContainerSignage.
    QString what;
    // Container type as a plain int, which is why the tests compare it with int(DISPLAY_POWER).
    int type;
    // Text of the first label inside the header's frequency gauge, empty if the gauge has no
    // label.
    QString headerFrequency;
    QString statusStyle;
};

// Stands in for a real screen: it draws nothing of its own and appends an entry to a list owned by
// the factory. Because the entry is made inside the call, it shows whether the header and status
// line had already been updated by then.
class NxShellRecordingScreen : public NxDisplay {
public:
    // Takes the address of the factory's window pointer and not the window itself, so each record
    // follows whatever window the factory names at that moment. The factory must outlive its
    // screens, since both pointers lead into it.
    NxShellRecordingScreen(NxDisplayId id, NxView::NxMainWindow** window, std::vector<NxShellSeen>* seen)
        : NxDisplay(nullptr, nullptr, nullptr, id, nullptr), m_window(window), m_seen(seen)
    {
    }
    void updateContainer(NxContainer::NxContainer* container) override { record(QStringLiteral("measure"), container); }
    bool updateContainerSignage(NxContainer::NxContainer* container) override
    {
        record(QStringLiteral("signal"), container);
        // The base class still handles the signal and its answer is returned, so the window gets
        // the same result as from an ordinary screen.
        return NxDisplay::updateContainerSignage(container);
    }

private:
    void record(QString what, NxContainer::NxContainer* container)
    {
        // The pointer must be set before a container arrives. The fixture's window() ensures this
        // by filling it before it installs the factory.
        NxView::NxMainWindow* window = *m_window;
        const auto* gauge = window->headerFrame()->findChild<NxView::NxHead::NxHeaderFreqPb*>();
        const auto labels = gauge->findChildren<QLabel*>();
        m_seen->push_back({what, int(container->type()), labels.isEmpty() ? QString() : labels.first()->text(),
                           window->statusLine()->styleSheet()});
    }
    NxView::NxMainWindow** m_window;
    std::vector<NxShellSeen>* m_seen;
};

// Builds recording screens, so that the test sees what each screen receives.
class NxShellTestFactory : public NxDisplayFactory {
public:
    NxShellTestFactory() : NxDisplayFactory(NxCtx::MODEL_MIDDLE) {}
    // The manager, menu and header are ignored. All screens built here share one list, so entries
    // stay in order even across a change of screen.
    NxDisplay* getNewFactory(NxDisplayId id, NxCtx::NxContextMgr*, NxView::NxMTab::NxMenu*,
                             NxView::NxHead::NxHeader*) override
    {
        return new NxShellRecordingScreen(id, &window, &seen);
    }
    NxView::NxMainWindow* window = nullptr;
    std::vector<NxShellSeen> seen;
};

// Sets up the services the window relies on and owns everything the tests hand out. Members are
// destroyed in reverse order of declaration, so the live displays and the factory, whose addresses
// the window holds, are declared before it.
class NxMainWindowTest : public NxViewTest::NxThemeFixture {
protected:
    void SetUp() override
    {
        NxThemeFixture::SetUp();
        // A failed assertion leaves SetUp at once and the test body is skipped, but TearDown still
        // runs. It therefore has to cope with members that were never created, which reset() on an
        // empty unique_ptr does.
        ASSERT_TRUE(m_bus.isRunning());
        m_fake = std::make_unique<NxTest::FakeBoardManager>();
        ASSERT_TRUE(m_fake->ready());
        m_root.makeDir(QStringLiteral("/tmp/SD"));
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, m_root.host(QStringLiteral("/tmp/SD")));
        // The state machines and the configuration are registered before the context manager is
        // built, and TearDown withdraws them only after the manager is gone.
        Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(std::make_unique<NxCtx::NxContextStateMachines>());
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
        m_keyboard = std::make_unique<NxKeyboard::NxKeyboardMgr>(nullptr);
        m_mgr = std::make_unique<NxCtx::NxContextMgr>(QCoreApplication::instance(), m_keyboard.get(), nullptr);
    }
    void TearDown() override
    {
        // The window goes first because it was built on the manager and the live displays. The
        // manager follows, ahead of the contexts and the keyboard manager, because it was given
        // plain pointers to both.
        m_window.reset();
        m_mgr.reset();
        m_history.clear();
        m_keyboard.reset();
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
        Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(nullptr);
        NxFileSystem::NxFileSystem::setMountDir(NxFileSystem::SD_CARD, QString());
        m_fake.reset();
        NxThemeFixture::TearDown();
    }
    NxShellTestContext* pushDisplay(int display)
    {
        // The fixture keeps ownership and the manager gets a plain pointer. The returned pointer
        // stays valid until TearDown: when the vector grows it moves the unique_ptrs, not the
        // contexts.
        auto context = std::make_unique<NxShellTestContext>(m_mgr.get());
        context->display = NxDisplayId(display);
        m_mgr->appendToHistory(context.get(), QVariant(), 0, false);
        m_history.push_back(std::move(context));
        return m_history.back().get();
    }
    // The window on a history showing that display, its screens from the recording factory.
    NxView::NxMainWindow& window(int display)
    {
        // The context comes first because the window's constructor already builds a screen from
        // the current history.
        pushDisplay(display);
        // The constructor runs before the recording factory is installed, so its first screen is
        // not a recording one. The setDisplay call below replaces it, and clearing the list
        // afterwards makes each test start with no entries from the set-up.
        m_window = std::make_unique<NxView::NxMainWindow>(m_mgr.get(), nullptr, &m_screenLive, &m_signalLive);
        m_factory.window = m_window.get();
        m_window->setDisplayFactory(&m_factory);
        m_window->setDisplay(NxDisplayId(display));
        m_factory.seen.clear();
        return *m_window;
    }
    // What a display processor does: fill the writer side and swap it.
    template <typename T> T* publish(NxContainer::NxLiveDisplay& live, NxDisplayId id)
    {
        // A writer container is added only if there is none or it has another type. The type check
        // also protects the static_cast below: T must be the class that belongs to id, as nothing
        // else verifies it.
        if (!live.GetWriteContainer() || live.GetWriteContainer()->type() != id)
            live.AddWriterContainer(id);
        // The pointer is fetched before the swap, because afterwards the writer side no longer
        // refers to this container. Callers use it to fill in values and later to check whether
        // the window consumed it.
        auto* container = static_cast<T*>(live.GetWriteContainer());
        live.SwapWriterContainer();
        return container;
    }
    NxContainer::NxContSig* publishSignal(float hz, bool indicator)
    {
        auto* sig = publish<NxContainer::NxContSig>(m_signalLive, DISPLAY_SIGNAGE);
        // The values are set after the swap. That works here because the test is the only one to
        // start a refresh, and it calls tick() later on the same thread.
        sig->setFreq(hz);
        sig->setIndicatorSecur(indicator);
        return sig;
    }
    // Invokes the slot by name, which works whatever its access level. On the window's own thread
    // the default connection type calls it directly, so all effects are in place when tick()
    // returns. A renamed slot would still compile and only fail at run time.
    void tick() { QMetaObject::invokeMethod(m_window.get(), "updateDisplayValues"); }

    NxTest::PrivateSystemBus m_bus;
    NxTest::InstrumentRoot m_root;
    std::unique_ptr<NxTest::FakeBoardManager> m_fake;
    std::unique_ptr<NxKeyboard::NxKeyboardMgr> m_keyboard;
    std::unique_ptr<NxCtx::NxContextMgr> m_mgr;
    std::vector<std::unique_ptr<NxShellTestContext>> m_history;
    NxContainer::NxLiveDisplay m_screenLive;
    NxContainer::NxLiveDisplay m_signalLive;
    NxShellTestFactory m_factory;
    std::unique_ptr<NxView::NxMainWindow> m_window;
};

TEST_F(NxMainWindowTest, PowerScreenGetsHeaderFrequencyStatusLineScreenThenItsContainer)
{
    NxView::NxMainWindow& w = window(78);
    // Taken before anything is published, as the reference for a status line without the security
    // indicator.
    const QString idleStyle = w.statusLine()->styleSheet();
    publishSignal(49.996f, true);
    auto* power = publish<NxContainer::NxContPower>(m_screenLive, DISPLAY_POWER);
    tick();
    // An ASSERT and not an EXPECT, because the lines below index both entries.
    ASSERT_EQ(m_factory.seen.size(), 2u);
    EXPECT_EQ(m_factory.seen[0].what, QStringLiteral("signal"));
    // The header cuts the value to two decimals and does not round it: 49.996 gives 49.99, where
    // rounding would give 50.00. The leading blanks are part of the expected text.
    EXPECT_EQ(m_factory.seen[0].headerFrequency, QStringLiteral("  49.99 Hz")) << "header before the screen";
    EXPECT_NE(m_factory.seen[0].statusStyle, idleStyle) << "status line before the screen";
    EXPECT_EQ(m_factory.seen[1].what, QStringLiteral("measure"));
    EXPECT_EQ(m_factory.seen[1].type, int(DISPLAY_POWER));
    EXPECT_TRUE(power->alreadyDisplayed());

    // The second tick runs with nothing published in between, so an entry here would mean that old
    // containers are delivered again.
    m_factory.seen.clear();
    tick();
    EXPECT_TRUE(m_factory.seen.empty()) << "no new data, nothing given";
}

TEST_F(NxMainWindowTest, SetupScreenLeavesTheHeaderFrequencyAndGetsNoForeignContainer)
{
    NxView::NxMainWindow& w = window(7);
    const QString idleStyle = w.statusLine()->styleSheet();
    publishSignal(50.01f, true);
    // Published on purpose for a screen that does not take it. It must neither reach the screen
    // nor be marked as used, hence the newData() check at the end.
    auto* power = publish<NxContainer::NxContPower>(m_screenLive, DISPLAY_POWER);
    tick();
    ASSERT_EQ(m_factory.seen.size(), 1u) << "a power container is not the set-up page's";
    EXPECT_EQ(m_factory.seen[0].what, QStringLiteral("signal"));
    EXPECT_FALSE(m_factory.seen[0].headerFrequency.contains(QStringLiteral("Hz")));
    EXPECT_NE(w.statusLine()->styleSheet(), idleStyle);
    EXPECT_TRUE(power->newData());
}

TEST_F(NxMainWindowTest, NothingHappensBeforeBothLiveDisplaysHaveWritten)
{
    window(78);
    // Only the measurement side is written. Without a signal container the tick must leave even
    // the waiting power container alone.
    publish<NxContainer::NxContPower>(m_screenLive, DISPLAY_POWER);
    tick();
    EXPECT_TRUE(m_factory.seen.empty());
}

TEST_F(NxMainWindowTest, ParkedContainerOfAnEarlierScreenAnnouncesTheShownOne)
{
    NxView::NxMainWindow& w = window(78);
    QSignalSpy updated(&w, &NxView::NxMainWindow::displayUpdated);
    for (int i = 0; i < 3; ++i) {
        publishSignal(50.0f, false);
        auto* power = publish<NxContainer::NxContPower>(m_screenLive, DISPLAY_POWER);
        // The rounds carry the times 100, 101 and 102 seconds. The first announcement has to show
        // 100, the time of the container from the first tick and not of the one just arriving.
        power->setTimestamp(Nx::NxTimeSpec(100u + unsigned(i), 0u));
        tick();
    }
    // The container shown at the first tick is parked at the second and announced once with its time.
    ASSERT_FALSE(updated.isEmpty());
    EXPECT_EQ(updated.first().at(0).value<NxDisplayId>(), DISPLAY_POWER);
    EXPECT_EQ(updated.first().at(1).value<Nx::NxTimeSpec>().seconds, 100u);

    w.setDisplay(DISPLAY_WAVEFORM_MIN_MAX);
    updated.clear();
    // Only signal containers arrive now, while the parked container is still a power one. Each of
    // the two ticks then announces the shown screen with the default time, so the power
    // container's time is not passed off as belonging to the new screen.
    for (int i = 0; i < 2; ++i) {
        publishSignal(50.0f, false);
        tick();
    }
    ASSERT_EQ(updated.size(), 2);
    for (const QList<QVariant>& args : updated) {
        EXPECT_EQ(args.at(0).value<NxDisplayId>(), DISPLAY_WAVEFORM_MIN_MAX);
        EXPECT_EQ(args.at(1).value<Nx::NxTimeSpec>(), Nx::DEFAULT_TIME);
    }
    EXPECT_EQ(w.displayedContainer(), nullptr) << "another screen's container is not lent";
}

TEST_F(NxMainWindowTest, DisplayedContainerIsLentOnceAndComesBack)
{
    NxView::NxMainWindow& w = window(78);
    // Two rounds are needed: the first tick shows a container, and only the second parks it where
    // displayedContainer() can find it.
    for (int i = 0; i < 2; ++i) {
        publishSignal(50.0f, false);
        publish<NxContainer::NxContPower>(m_screenLive, DISPLAY_POWER);
        tick();
    }
    NxContainer::NxContainer* lent = w.displayedContainer();
    ASSERT_NE(lent, nullptr);
    EXPECT_EQ(lent->type(), DISPLAY_POWER);
    EXPECT_EQ(w.displayedContainer(), nullptr) << "the slot is empty";
    w.giveBackDisplayedContainer(lent);
    // This check also takes the container out again, so the test holds it while the next two
    // rounds park a newer one.
    EXPECT_EQ(w.displayedContainer(), lent) << "given back into the empty slot";

    // Given back after a newer one was parked: the newer stays, the old one is destroyed.
    for (int i = 0; i < 2; ++i) {
        publishSignal(50.0f, false);
        publish<NxContainer::NxContPower>(m_screenLive, DISPLAY_POWER);
        tick();
    }
    // The slot is occupied this time, so lent must not be used after this call.
    w.giveBackDisplayedContainer(lent);
    NxContainer::NxContainer* newer = w.displayedContainer();
    ASSERT_NE(newer, nullptr);
    // Returned so that the window owns it again and no container is left with the test.
    w.giveBackDisplayedContainer(newer);
}

TEST_F(NxMainWindowTest, ScreenChangeWhileFrozenIsShownWhenTheCaptureEnds)
{
    NxView::NxMainWindow& w = window(92);
    QSignalSpy updated(&w, &NxView::NxMainWindow::displayUpdated);
    NxDisplay* before = w.display();
    w.freezeDisplay(true);
    // Locked beforehand, so that finding it unlocked later proves that the change request was
    // handled even though the screen stayed the same.
    m_keyboard->setlocked(true);
    // The test emits the manager's signal itself, so the window sees a change request without any
    // context being pushed.
    emit m_mgr->newDisplay(DISPLAY_HOME);
    EXPECT_EQ(w.display(), before);
    EXPECT_TRUE(updated.isEmpty());
    EXPECT_FALSE(m_keyboard->locked()) << "the keyboard is grabbed all the same";

    w.freezeDisplay(false);
    EXPECT_EQ(w.display()->getDisplayId(), DISPLAY_HOME);
    // Exactly one announcement: the request held back during the freeze is carried out once, on
    // release.
    ASSERT_EQ(updated.size(), 1);
    EXPECT_EQ(updated.first().at(0).value<NxDisplayId>(), DISPLAY_HOME);

    emit m_mgr->newDisplay(DISPLAY_NONE);
    EXPECT_EQ(w.display()->getDisplayId(), DISPLAY_NONE);
}

TEST_F(NxMainWindowTest, RealFactoryBuildsTheShellAroundTheCurrentScreen)
{
    pushDisplay(53);
    // No factory is installed here, so the window builds its screens with its own. Being local, it
    // is destroyed before TearDown releases the manager.
    NxView::NxMainWindow w(m_mgr.get(), nullptr, &m_screenLive, &m_signalLive);
    EXPECT_EQ(w.size(), QSize(800, 480));
    EXPECT_TRUE(w.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(w.display()->getDisplayId(), DISPLAY_HOME);
    QSignalSpy updated(&w, &NxView::NxMainWindow::displayUpdated);
    w.setDisplay(NxDisplayId(0));
    EXPECT_EQ(QString::fromLatin1(w.display()->metaObject()->className()),
              QStringLiteral("NxView::NxDisp::NxDispWaveRmsThdCf"));
    ASSERT_EQ(updated.size(), 1);
    EXPECT_EQ(updated.first().at(0).value<NxDisplayId>(), DISPLAY_UNDEFINED);
    w.show();
    EXPECT_EQ(w.display()->geometry(), QRect(0, 37, 800, 405)) << "under the header and the status line";
    // Shown, the window stays the 800 x 480 display: the soft keys end on its last line, their
    // blank top 3 lines under the screen's last ones.
    EXPECT_EQ(w.size(), QSize(800, 480));
    // The screen covers rows 37 to 441 (37 + 405 = 442) and the keys start at 439, which gives the
    // overlap of 3 rows. The keys end at 439 + 41 = 480, the window's height.
    EXPECT_EQ(w.menuFrame()->geometry(), QRect(0, 439, 800, 41));
    EXPECT_EQ(w.grab().size(), QSize(800, 480));
}

// ---- Framed screen ---------------------------------------------------------------------

class NxShellFramedScreen : public NxDispStandardFrame {
public:
    // Passes fixed title data to the standard frame, and the accessors below give the tests its
    // title, delete button and warning bar.
    NxShellFramedScreen(NxCtx::NxContextMgr* manager, NxCtx::NxContext* context, NxView::NxMTab::NxMenu* menu)
        : NxDispStandardFrame(manager, context, menu, DISPLAY_CONF_SYSTEM, QStringLiteral("SYSTEM"), 199, nullptr)
    {
    }
    NxView::NxWidget::NxTitle* frameTitle() const { return title(); }
    NxView::NxWidget::NxResetButton* frameDelete() const { return deleteButton(); }
    NxView::NxWidget::NxWarningBar* frameBar() const { return warningBar(); }
};

TEST_F(NxMainWindowTest, FramedScreenTitleSoftKeysAndDeleteButton)
{
    {
        // The configuration handle lives only in this block and is released before the menu and
        // the screen are built. The profile must be set by then, because the title is checked
        // straight after construction.
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        conf->profile(false)->setProfileName(NxConf::PROFILE_USER2, QStringLiteral("Plant"));
        conf->profile(false)->setCurrentProfile(NxConf::PROFILE_USER2);
    }
    NxShellTestContext* context = pushDisplay(41);
    NxView::NxMTab::NxMenu menu(m_mgr.get());
    // Enabled first, so that the disabled keys found below are the work of the screen's
    // constructor and not just their initial state.
    for (QPushButton* key : menu.findChildren<QPushButton*>())
        key->setEnabled(true);
    NxShellFramedScreen screen(m_mgr.get(), context, &menu);
    EXPECT_EQ(screen.size(), QSize(800, 405));
    EXPECT_EQ(screen.frameTitle()->profileIconId(), 175);
    EXPECT_EQ(screen.frameTitle()->profileLabel()->text(), QStringLiteral("Plant"));
    const auto keys = menu.findChildren<QPushButton*>();
    ASSERT_EQ(keys.size(), 8);
    for (QPushButton* key : keys)
        EXPECT_FALSE(key->isEnabled());

    std::vector<int> pressed, released;
    QObject::connect(&screen, &NxDisplay::tsKeyPressed, [&](NxKeyboard::NxKey k) { pressed.push_back(k); });
    QObject::connect(&screen, &NxDisplay::tsKeyReleased, [&](NxKeyboard::NxKey k) { released.push_back(k); });
    NxView::NxWidget::NxResetButton* button = screen.frameDelete();
    // The screen is never shown in this test, so isVisible() would be false throughout. isHidden()
    // reflects the button's own state.
    EXPECT_TRUE(button->isHidden());
    // Sends a press and a release straight to the button, at a point inside it, and returns when
    // both have been handled.
    const auto touch = [button] {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(button, &press);
        QCoreApplication::sendEvent(button, &release);
    };
    emit context->deleteRequested(true);
    // Sent twice on purpose: a repeated request must not connect the button a second time, or one
    // touch would report {20, 20}.
    emit context->deleteRequested(true);
    EXPECT_FALSE(button->isHidden());
    touch();
    // With braces this is a vector holding the single value 20, not twenty elements.
    EXPECT_EQ(pressed, std::vector<int>{20});
    EXPECT_EQ(released, std::vector<int>{20});
    emit context->deleteRequested(false);
    EXPECT_TRUE(button->isHidden());
    // sendEvent does not check visibility, so the hidden button still receives the touch. The
    // count staying at 1 shows that the key is switched off and not merely out of sight.
    touch();
    EXPECT_EQ(pressed.size(), 1u);

    screen.setTitle(QStringLiteral("NETWORK"), 137);
    EXPECT_EQ(screen.frameTitle()->titleText(), QStringLiteral("NETWORK"));
    EXPECT_EQ(screen.frameTitle()->titleIconId(), 137);
}

} // namespace

namespace {

// Counts the pixels of a rectangle that differ from the colour given.
int nxShellInked(QImage const& image, QRect const& area, QColor const& background)
{
    int inked = 0;
    // bottom() and right() are the last row and column inside a QRect, so the limits are
    // inclusive. A rectangle at y 220 with height 40 covers rows 220 to 259.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            inked += image.pixelColor(x, y) != background ? 1 : 0;
    return inked;
}

void nxShellKeep(QImage const& image, QString const& name)
{
    // Images are written only if the variable names a directory, which must exist because
    // QImage::save does not create it. A failed save does not fail the test.
    const QByteArray dir = qgetenv("NX_VIEW_SHOTS");
    if (!dir.isEmpty())
        image.save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + name);
}

TEST_F(NxMainWindowTest, ScreenshotsOfTheShellAFramedScreenAndTheNotAvailableScreen)
{
    for (bool night : {false, true}) {
        setNight(night);
        // Fetched after setNight in each pass, so the expected colours belong to the theme being
        // drawn.
        const NxView::NxUiColors& colors = Nx::NxLocator<NxView::NxUiColors>::get();
        const QString suffix = night ? QStringLiteral("_night.png") : QStringLiteral("_day.png");

        pushDisplay(92);
        {
            // The inner block destroys the shell before the next context is pushed, so it does not
            // react to that change.
            NxView::NxMainWindow shell(m_mgr.get(), nullptr, &m_screenLive, &m_signalLive);
            shell.setDisplay(DISPLAY_INRUSH_DATA);
            shell.show();
            const QImage shot = grab(shell);
            nxShellKeep(shot, QStringLiteral("shell") + suffix);
            EXPECT_EQ(shot.width(), 800);
            EXPECT_GE(shot.height(), 480);
            // The screen's sentence in the middle of the screen area, the screen background around it.
            EXPECT_GT(nxShellInked(shot, QRect(200, 220, 400, 40), colors.getDispBackground()), 50);
            EXPECT_EQ(shot.pixelColor(20, 100), colors.getDispBackground());
        }

        NxShellTestContext* context = pushDisplay(41);
        NxView::NxMTab::NxMenu menu(m_mgr.get());
        NxShellFramedScreen framed(m_mgr.get(), context, &menu);
        // Slots 0 and 3 are switched on and slot 5 is given an icon but switched off, so that the
        // pixel checks cover both cases.
        framed.frameBar()->setWarning(0, true, 267);
        framed.frameBar()->setWarning(3, true, 121);
        framed.frameBar()->setWarning(5, false, 149);
        framed.show();
        const QImage frame = grab(framed);
        nxShellKeep(frame, QStringLiteral("framed") + suffix);
        ASSERT_EQ(frame.size(), QSize(800, 405));
        // The bar takes up the last 32 rows, from 373 to 404. Slots start at x = 4 and repeat
        // every 99 pixels, so slot 3 begins at 301 and slot 5 at 499, each 95 wide.
        const int barTop = 405 - 32;
        // The night table draws these two icons in black as well: they only show by day.
        if (!night) {
            EXPECT_GT(nxShellInked(frame, QRect(4, barTop, 95, 32), colors.getDispBackground()), 20) << "slot 0";
            EXPECT_GT(nxShellInked(frame, QRect(4 + 99 * 3, barTop, 95, 32), colors.getDispBackground()), 20);
        }
        EXPECT_EQ(nxShellInked(frame, QRect(4 + 99 * 5, barTop, 95, 32), colors.getDispBackground()), 0)
            << "a hidden slot leaves its place empty";
        EXPECT_EQ(frame.pixelColor(400, 8 + 1), colors.getDispText()) << "the title's rounded border";
    }
}

} // namespace

TEST_F(NxMainWindowTest, MotorScreenGetsThePowerContainer)
{
    // This screen shows another display number than the container's type, yet it has to receive
    // the power container and mark it as displayed. The type check against the screen must
    // therefore allow for shared containers.
    window(79);
    publishSignal(50.0f, false);
    auto* power = publish<NxContainer::NxContPower>(m_screenLive, DISPLAY_POWER);
    tick();
    ASSERT_EQ(m_factory.seen.size(), 2u);
    EXPECT_EQ(m_factory.seen[1].what, QStringLiteral("measure"));
    EXPECT_EQ(m_factory.seen[1].type, int(DISPLAY_POWER));
    EXPECT_TRUE(power->alreadyDisplayed());
}
