/*
 * Drives the battery window, the start error window and the hookup drawing, and checks them by
 * their pictures, pixels and key events. The fixtures build on each other: one bus for the whole
 * program, then for each test its own bus and the configuration in its locator, and for the hookup
 * a fake board manager that gives the brand. Changed settings reach the battery window as posted
 * events, so a test delivers these before it ticks the animation by hand. The hookup takes its
 * flags and channel colours when it paints, so a test changes them and grabs again.
 */
#include "Common/nxeventcore.h"
#include "Configuration/Sections/nxconfcolors.h"
#include "Configuration/nxconfiguration.h"
#include "Context/nxcontextmgr.h"
#include "Keyboard/nxkeyboardmgr.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "View/Widget/nxbutton.h"
#include "View/Widget/nxchannelindicator.h"
#include "View/Widget/nxhookup.h"
#include "View/nxbatterywindow.h"
#include "View/nxstarterrwindow.h"
#include "nxfakeboardmanager.h"
#include "nxtestbus.h"
#include "nxtestroot.h"
#include "nxviewtestsupport.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTest>

#include <memory>
#include <utility>
#include <vector>

using namespace NxView;

namespace {

// libdbus reads the system bus address once per process: the private bus is in place before
// any test of this program touches the system bus.
class NxViewBusEnvironment : public ::testing::Environment {
public:
    void SetUp() override { m_bus = std::make_unique<NxTest::PrivateSystemBus>(); }
    // Runs after the last test of the program, so this bus outlives the one each fixture holds.
    void TearDown() override { m_bus.reset(); }

private:
    std::unique_ptr<NxTest::PrivateSystemBus> m_bus;
};

::testing::Environment* const tc_c_viewBusEnvironment = ::testing::AddGlobalTestEnvironment(new NxViewBusEnvironment);

// The configuration in its locator for one test, and a private system bus: the windows
// and the context manager may reach the board manager, and Qt keeps its first system bus.
class NxWindowsTest : public NxViewTest::NxThemeFixture {
protected:
    void SetUp() override
    {
        NxThemeFixture::SetUp();
        // A failure here skips the test body but not TearDown, which therefore has to cope with a
        // configuration that was never provided.
        ASSERT_TRUE(m_bus.isRunning());
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
    }
    void TearDown() override
    {
        // The reverse of SetUp: the configuration goes first, the theme under it last.
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
        NxThemeFixture::TearDown();
    }

    // As a member it runs before SetUp and stops after TearDown, so the configuration lives wholly
    // within the life of the bus.
    NxTest::PrivateSystemBus m_bus;

    static QImage picture(const char* suffix)
    {
        // The suffix completes the resource name: "0" loads batnx-0. Both sides of a comparison
        // are brought to one format, because images of different formats can compare unequal with
        // the same drawing.
        return QPixmap(QStringLiteral(":/NxApp/images/BatNx/batnx-") + suffix).toImage().convertToFormat(QImage::Format_ARGB32);
    }
    static QImage shownPicture(NxBatteryWindow& window)
    {
        // Reads the pixmap the button holds rather than grabbing the window, so it also works on a
        // window that was never shown.
        auto* button = window.findChild<NxWidget::NxButton*>();
        return button->pixmap(Qt::ReturnByValue).toImage().convertToFormat(QImage::Format_ARGB32);
    }
    static NxConf::NxConfAlimentation* power()
    {
        return Nx::NxLocatorMt<NxConf::NxConfiguration>::get()->alimentation(true);
    }
    static void keep(QWidget& w, const char* name)
    {
        // Pictures are written only when NX_VIEW_SHOTS names a directory. They are for looking at;
        // no test reads them back.
        const QByteArray dir = qgetenv("NX_VIEW_SHOTS");
        if (!dir.isEmpty())
            grab(w).save(QString::fromLocal8Bit(dir) + "/" + name);
    }
};

// Stands in as the receiver of the keyboard manager and records each core key event as a pair of
// key and released flag, in order of arrival.
class NxCoreKeySink : public QObject {
public:
    std::vector<std::pair<int, bool>> keys;
    bool event(QEvent* e) override
    {
        // The type is checked before the cast below, which is valid only for this event; others
        // take the normal QObject path.
        if (e->type() != Nx::NxEventCore::TYPE)
            return QObject::event(e);
        const auto* core = static_cast<Nx::NxEventCore*>(e);
        keys.emplace_back(int(core->key()), core->released());
        return true;
    }
};

// The ticks of the animation, driven by hand instead of waiting for the timer.
void batteryWindowTick(NxBatteryWindow& window)
{
    // The slot is found by its name at run time: if it is renamed, this still compiles but the
    // picture no longer changes. The direct connection runs it before the call returns, so the new
    // picture can be read at once.
    QMetaObject::invokeMethod(&window, "displayImage", Qt::DirectConnection);
}

} // namespace

TEST_F(NxWindowsTest, ChargingWindowAnimatesFromTheLevelBelow)
{
    NxBatteryWindow window(nullptr, nullptr);
    EXPECT_EQ(window.geometry(), QRect(0, 0, 800, 480));
    EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(shownPicture(window), picture("0"));
    // Two null images compare equal, so the check above means something only if the resource
    // really loads.
    EXPECT_FALSE(picture("0").isNull());

    struct Case {
        bool charging;
        NxConf::NxBatteryLevel level;
        // The two pictures the animation alternates between. Charging at level 3 gives "2" and
        // "3"; level 0 has none below it and gives "0" and "1". A steady display names the same
        // picture twice, as does the unknown level even while charging.
        const char* first;
        const char* second;
    };
    const Case cases[] = {{true, NxConf::BATTERY_LEVEL_3, "2", "3"},
                          {true, NxConf::BATTERY_LEVEL_1, "0", "1"},
                          {true, NxConf::BATTERY_LEVEL_0, "0", "1"},
                          {false, NxConf::BATTERY_LEVEL_5, "5", "5"},
                          {true, NxConf::BATTERY_LEVEL_NONE, "unknowned", "unknowned"},
                          {false, NxConf::BATTERY_LEVEL_2, "2", "2"}};
    for (const Case& c : cases) {
        // The settings' signals are queued: the window follows at the next event loop turn.
        power()->setFlash(c.charging);
        power()->setBatteryLevel(c.level);
        // Delivers what is posted to the window without running an event loop, so the window's own
        // timer gets no turn between the two ticks below.
        QCoreApplication::sendPostedEvents(&window);
        batteryWindowTick(window);
        const QImage a = shownPicture(window);
        batteryWindowTick(window);
        const QImage b = shownPicture(window);
        // Either phase may come first; together they are the two pictures.
        const bool inOrder = a == picture(c.first) && b == picture(c.second);
        // The phase carries over from one case to the next, so its start is not fixed. Where both
        // names are the same, both ticks must show that one picture.
        const bool swapped = a == picture(c.second) && b == picture(c.first);
        EXPECT_TRUE(inOrder || swapped) << c.charging << " " << int(c.level);
    }
    // Distinct drawings per level.
    EXPECT_NE(picture("2"), picture("3"));
    // If these drawings were alike, the cases above could not tell one level from another.
    EXPECT_NE(picture("5"), picture("unknowned"));
}

TEST_F(NxWindowsTest, ChargingWindowSendsTheBatteryKeyOnlyWhileShown)
{
    NxTest::InstrumentRoot root;
    // Provided before the manager is built and withdrawn only after the inner block has destroyed
    // the window and the manager.
    Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(std::make_unique<NxCtx::NxContextStateMachines>());
    NxCoreKeySink sink;
    NxKeyboard::NxKeyboardMgr keyboard(&sink);
    {
        NxCtx::NxContextMgr manager(QCoreApplication::instance(), &keyboard, nullptr);
        NxBatteryWindow window(&manager, nullptr);
        auto* button = window.findChild<NxWidget::NxButton*>();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->size(), QSize(305, 205));
        // Delivers the keys waiting for the sink, then empties its list, so each call returns only
        // what came since the last one.
        auto taken = [&sink] {
            QCoreApplication::sendPostedEvents(&sink);
            return std::exchange(sink.keys, {});
        };

        QTest::mouseClick(button, Qt::LeftButton); // hidden: not wired
        EXPECT_TRUE(taken().empty());
        // Shown, hidden and shown again: if the click were wired a second time without being
        // unwired, the press and release below would arrive twice.
        window.setVisible(true);
        window.setVisible(false);
        window.setVisible(true);
        QTest::mouseClick(button, Qt::LeftButton);
        // Exactly one press followed by one release.
        EXPECT_EQ(taken(), (std::vector<std::pair<int, bool>>{{29, false}, {29, true}}));
        window.setVisible(false);
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(taken().empty());
    }
    Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::provide(nullptr);
}

TEST_F(NxWindowsTest, ChargingWindowScreenshot)
{
    NxBatteryWindow window(nullptr, nullptr);
    power()->setFlash(true);
    // The tick may show picture "2" or "3"; the checks below hold for either, as they only look
    // for lit pixels.
    power()->setBatteryLevel(NxConf::BATTERY_LEVEL_3);
    QCoreApplication::sendPostedEvents(&window);
    window.setVisible(true);
    batteryWindowTick(window);
    const QImage shot = grab(window);
    EXPECT_EQ(shot.size(), QSize(800, 480));
    EXPECT_EQ(shot.pixelColor(5, 5), QColor(Qt::black));
    // The picture sits in the middle of the screen.
    int lit = 0;
    // Row 240 is half of 480, and the columns 250 to 549 lie evenly about the middle of 800.
    for (int x = 250; x < 550; ++x)
        lit += shot.pixelColor(x, 240) != QColor(Qt::black);
    EXPECT_GT(lit, 40);
    // A button 305 wide centred in 800 starts near column 247, so column 100 must still be
    // background.
    EXPECT_EQ(shot.pixelColor(100, 240), QColor(Qt::black));
    keep(window, "charging.png");
    window.setVisible(false);
}

TEST_F(NxWindowsTest, StartErrorWindowTextsAndLeftButtonOnly)
{
    // The last case is a code without a text of its own. QString() equals any empty string, so the
    // window must show nothing.
    const std::pair<NxControler::NxErrorStart, QString> cases[] = {
        {NxControler::ERROR_IDENTITY, "EEPROM Error !"},
        {NxControler::ERROR_FPGA, "FPGA Error !"},
        {NxControler::ERROR_HPS, "HPS Error !"},
        {NxControler::NxErrorStart(-7), QString()}};
    for (const auto& c : cases) {
        NxStartErrWindow window(c.first);
        EXPECT_EQ(window.shownText(), c.second);
        EXPECT_EQ(window.geometry(), QRect(0, 0, 800, 480));
    }
    NxStartErrWindow window(NxControler::ERROR_FPGA);
    window.show();
    int presses = 0;
    QObject::connect(&window, &NxStartErrWindow::pressed, [&presses] { ++presses; });
    QTest::mouseClick(&window, Qt::RightButton);
    EXPECT_EQ(presses, 0);
    // A click is a press and a release, and the count of 1 shows that only one of them emits the
    // signal.
    QTest::mouseClick(&window, Qt::LeftButton);
    EXPECT_EQ(presses, 1);
    const QImage shot = grab(window);
    EXPECT_EQ(shot.pixelColor(5, 5), QColor(Qt::black));
    bool red = false;
    // Stops at the first pure red pixel in the middle row. Blended pixels at the edges of the
    // letters do not count.
    for (int x = 250; x < 550 && !red; ++x)
        red = shot.pixelColor(x, 240) == QColor(Qt::red);
    EXPECT_TRUE(red);
    keep(window, "starterror.png");
}

namespace {

// The brand comes from the board manager: a fake one on a private bus answers it.
class NxHookupTest : public NxWindowsTest {
protected:
    // The tests call this before they build the hookup, so that the brand is there to be asked
    // for.
    void startBoard(int brand)
    {
        m_board = std::make_unique<NxTest::FakeBoardManager>();
        ASSERT_TRUE(m_board->ready());
        m_board->with([brand](NxTest::FakeBoardState& s) {
            s.identity = {{"CRC", true}, {"Model", QStringLiteral("6103")}, {"Brand", brand}};
        });
    }
    static QColor channel(NxConf::NxColorIndex slot)
    {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        return NxConf::paletteColor(configuration->colors(false)->color(slot));
    }
    // The page's choice for a distribution system (3 phases, 4 wires; 1 phase, 2 wires).
    static void threePhasesFourWires(NxWidget::NxHookup& h)
    {
        // Clears what an earlier arrangement left, so the same widget can be switched from one
        // system to another.
        h.resetDrawFlags();
        h.setL1LineEnabled(true);
        h.setL2LineEnabled(true);
        h.setL3LineEnabled(true);
        h.setNLineEnabled(true);
        h.setL1VoltageEnabled(true);
        h.setL2VoltageEnabled(true);
        h.setL3VoltageEnabled(true);
        h.setNVoltageEnabled(true);
        h.setL1CurrentEnabled(true);
        h.setL2CurrentEnabled(true);
        // The neutral gets its conductor and voltage lead but no current clamp, which the terminal
        // test relies on when it expects no AN lead.
        h.setL3CurrentEnabled(true);
    }
    static void singlePhaseTwoWires(NxWidget::NxHookup& h)
    {
        // Without the reset, the L2 and L3 leads of a three-phase drawing would stay.
        h.resetDrawFlags();
        h.setL1LineEnabled(true);
        h.setNLineEnabled(true);
        h.setL1VoltageEnabled(true);
        h.setNVoltageEnabled(true);
        h.setL1CurrentEnabled(true);
    }

    // Declared in the derived fixture, so it is destroyed before the bus it answers on.
    std::unique_ptr<NxTest::FakeBoardManager> m_board;
};

} // namespace

TEST_F(NxHookupTest, CaseColourFollowsTheBrand)
{
    struct Case {
        int brand;
        QColor colour;
    };
    // Brand 1 gives the grey case; 0 and 2 share the yellow one.
    for (const Case& c : {Case{1, GREY_BRELCO}, Case{0, YELLOW_KX}, Case{2, YELLOW_KX}}) {
        startBoard(c.brand);
        NxWidget::NxHookup hookup;
        EXPECT_EQ(hookup.size(), QSize(252, 175));
        const QImage image = grab(hookup);
        EXPECT_EQ(image.pixelColor(8, 160), c.colour) << c.brand;
        // The moulding keeps its colour whatever the brand.
        EXPECT_EQ(image.pixelColor(100, 165), MOLDING);
        // Assigning in startBoard builds the new fake before it drops the old one; without this
        // reset two would be on the bus together.
        m_board.reset();
    }
}

TEST_F(NxHookupTest, TerminalsWearTheChannelColoursAndTheSystemDrawsItsLeads)
{
    startBoard(0);
    NxWidget::NxHookup hookup;
    // Only the case, the panel, the sockets and the strips after construction.
    QImage image = grab(hookup);
    // Taken before any flag is set, at the very pixel where the V1 lead appears later. The checks
    // for absent leads compare with this colour.
    const QColor background = image.pixelColor(173, 50);
    EXPECT_EQ(image.pixelColor(36, 125), channel(NxConf::NxColorIndex(7)));
    EXPECT_EQ(image.pixelColor(60, 125), channel(NxConf::NxColorIndex(1)));
    EXPECT_EQ(image.pixelColor(150, 125), channel(NxConf::NxColorIndex(6)));
    EXPECT_EQ(image.pixelColor(172, 125), channel(NxConf::NxColorIndex(0)));
    EXPECT_EQ(image.pixelColor(214, 125), channel(NxConf::NxColorIndex(4)));

    // A flag changes nothing until the next repaint.
    threePhasesFourWires(hookup);
    const QColor text = NxView::BLACK;
    image = grab(hookup);
    EXPECT_EQ(image.pixelColor(173, 50), text);   // V1 lead
    EXPECT_EQ(image.pixelColor(215, 100), text);  // V3 lead
    EXPECT_EQ(image.pixelColor(100, 58), text);   // L3 conductor
    EXPECT_EQ(image.pixelColor(60, 100), text);   // A1 lead
    EXPECT_EQ(image.pixelColor(100, 105), background); // no earth
    EXPECT_EQ(image.pixelColor(37, 100), background);  // no AN

    singlePhaseTwoWires(hookup);
    image = grab(hookup);
    EXPECT_EQ(image.pixelColor(173, 50), text);
    EXPECT_EQ(image.pixelColor(100, 34), background); // no L2
    EXPECT_EQ(image.pixelColor(194, 100), background); // no V2 lead
    EXPECT_EQ(image.pixelColor(83, 100), background); // no A2

    // A dashed lead leaves gaps; a dashed flag alone draws nothing.
    hookup.resetDrawFlags();
    hookup.setL2CurrentDashedLine(true);
    image = grab(hookup);
    for (int y = 45; y < 120; ++y)
        EXPECT_EQ(image.pixelColor(83, y), background) << y;
    hookup.setL2CurrentEnabled(true);
    image = grab(hookup);
    int drawn = 0;
    for (int y = 45; y < 120; ++y)
        drawn += image.pixelColor(83, y) == text;
    // The column scanned has 75 rows, from 45 to 119. A solid lead would fill about all of them
    // and a missing one none, so a count from 21 to 69 means dashes.
    EXPECT_GT(drawn, 20);
    EXPECT_LT(drawn, 70);

    // A clamp without its conductor rings an empty place; the AN lead is never dashed.
    hookup.resetDrawFlags();
    hookup.setNCurrentEnabled(true);
    image = grab(hookup);
    EXPECT_EQ(image.pixelColor(31, 82), text);  // left of the AN clamp
    EXPECT_EQ(image.pixelColor(100, 82), background); // no N conductor
    for (int y = 90; y < 122; ++y)
        EXPECT_EQ(image.pixelColor(37, y), text) << y;

    // Channel colours are read at every paint.
    {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        // Slot 0 is the terminal checked at column 172 above. No call tells the widget of the
        // change; the next grab alone must show palette colour 3.
        configuration->colors(true)->setDayColor(NxConf::NxColorIndex(0), 3);
    }
    EXPECT_EQ(grab(hookup).pixelColor(172, 125), NxConf::paletteColor(3));
}

TEST_F(NxHookupTest, WiringDiagramsDayAndNight)
{
    startBoard(1);
    for (bool night : {false, true}) {
        // Set before the screen is built, because the style sheet below takes the background
        // colour as text once and does not follow a later change.
        setNight(night);
        QWidget screen;
        screen.setFixedSize(800, 480);
        screen.setObjectName("Screen");
        screen.setAttribute(Qt::WA_StyledBackground);
        // The object name keeps the rule to this widget; a bare declaration would pass the
        // background on to the hookups inside.
        screen.setStyleSheet(QStringLiteral("QWidget#Screen { background-color: %1; }")
                                 .arg(Nx::NxLocator<NxUiColors>::get().getDispBackground().name()));
        auto* first = new NxWidget::NxHookup();
        // The screen now owns the hookup and deletes it at the end of each pass. Both are added
        // before the screen is shown, since a child added to a visible parent stays hidden until
        // shown itself.
        first->setParent(&screen);
        first->move(40, 60);
        threePhasesFourWires(*first);
        first->updateAppColors();
        auto* second = new NxWidget::NxHookup();
        second->setParent(&screen);
        second->move(420, 60);
        // Three phases without neutral. L2 has both its current flag and the dashed one, as the
        // dashed flag alone draws nothing.
        second->resetDrawFlags();
        second->setL1LineEnabled(true);
        second->setL2LineEnabled(true);
        second->setL3LineEnabled(true);
        second->setL1VoltageEnabled(true);
        second->setL2VoltageEnabled(true);
        second->setL3VoltageEnabled(true);
        second->setL1CurrentEnabled(true);
        second->setL2CurrentEnabled(true);
        second->setL3CurrentEnabled(true);
        second->setL2CurrentDashedLine(true);
        second->updateAppColors();
        screen.show();
        // Only the size is checked here; the wiring itself is judged by eye from the saved
        // pictures.
        EXPECT_EQ(grab(screen).size(), QSize(800, 480));
        keep(screen, night ? "hookup_night.png" : "hookup_day.png");
    }
}
