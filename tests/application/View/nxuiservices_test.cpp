/*
 * Checks which picture paths and colours the day and night services give, and how the night
 * setting swaps these services while the program runs. The first tests build the theme objects
 * directly and read them. The fixture tests go through the locators: they provide a configuration
 * and an NxUiTheme, build the configuration context on top, set the flag, let the event loop run
 * and read the services back. Locators outlive a single test, so a configuration put there is
 * taken out again at the end.
 */
#include "Configuration/nxconfiguration.h"
#include "Context/Configuration/nxcontextconfiguration.h"
#include "View/nxuitheme.h"
#include "nxviewtestsupport.h"

#include <QCoreApplication>
#include <QImage>

#include <thread>

using NxView::NxBackgroundType;

namespace {

// The table's paths are relative to this root. They carry no file extension, because the services
// return none either.
const QString tc_c_servicesTestRoot = QStringLiteral(":/NxApp/images/");

struct NxIconCase {
    bool night;
    int id;
    // Cast to NxBackgroundType when used; the table uses 0 to 4.
    int background;
    const char* path; // relative to the image root, empty for none
};

// The rows for id 4 show the rule: by day only background 2 takes the white picture, at night 0
// and 2 do. An id without a picture, such as 170, gives no path on background 0 but the error
// picture on 2. Id 230 has its own picture by day only.
const NxIconCase tc_c_servicesTestIconCases[] = {
    {false, 4, 0, "Black/icon_alarm"},
    {false, 4, 1, "Black/icon_alarm"},
    {false, 4, 3, "Black/icon_alarm"},
    {false, 4, 2, "White/icon_alarm"},
    {true, 4, 0, "White/icon_alarm"},
    {true, 4, 1, "Black/icon_alarm"},
    {true, 4, 3, "Black/icon_alarm"},
    {true, 4, 2, "White/icon_alarm"},
    {true, 4, 4, "White/icon_error"},
    {true, 5, 0, ""},
    {true, 5, 1, "Black/icon_alarm_disabled"},
    {false, 0, 0, ""},
    {false, 170, 0, ""},
    {false, 297, 0, ""},
    {true, 0, 0, ""},
    {true, 170, 0, ""},
    {true, 297, 0, ""},
    {false, 0, 2, "White/icon_error"},
    {false, 170, 2, "White/icon_error"},
    {false, 297, 2, "White/icon_error"},
    {true, 0, 2, "White/icon_error"},
    {true, 170, 2, "White/icon_error"},
    {true, 297, 2, "White/icon_error"},
    {false, 230, 2, "White/icon_surge_disabled"},
    {true, 230, 2, "White/icon_error"},
    {false, 49, 1, "Red/icon_checkboxchecked"},
    {true, 49, 0, "Red/icon_checkboxchecked"},
    {true, 20, 0, "White/New/icon_balance"},
    {true, 287, 0, "White/New/800x600/icon_arms"},
    {true, 287, 1, ""},
    {true, 205, 0, "White/icon_v_ground"},
    {true, 205, 3, "Black/icon_v_ground"},
    {false, 122, 0, "Black/icon_language"},
    {false, 183, 0, "Black/icon_language"},
    {true, 122, 0, "White/icon_language"},
    {true, 122, 1, ""},
    {true, 183, 0, ""},
    {true, 183, 1, "Black/icon_language"},
};

} // namespace

TEST(NxUiIcons, TableOfCases)
{
    const NxView::NxUiDayIcons day;
    const NxView::NxUiNightIcons night;
    for (const NxIconCase& c : tc_c_servicesTestIconCases) {
        // The two icon classes share only their base, so one branch is cast to it to give the
        // conditional a common type; the reference then binds to the object without a copy.
        const NxView::NxUiIcons& icons = c.night ? static_cast<const NxView::NxUiIcons&>(night) : day;
        // A row without a path expects a null QString, which compares equal to any empty one.
        const QString expected = *c.path ? tc_c_servicesTestRoot + QLatin1String(c.path) : QString();
        EXPECT_EQ(icons.getIcon(c.id, NxBackgroundType(c.background)), expected)
            << (c.night ? "night " : "day ") << c.id << " on " << c.background;
    }
}

// The loader appends ".png"; every path either theme can give must name a drawn image.
TEST(NxUiIcons, EveryPathLoads)
{
    // Needed here because the pictures are really loaded; the table test only compares strings.
    initViewImages();
    const NxView::NxUiDayIcons day;
    const NxView::NxUiNightIcons night;
    int loaded = 0;
    for (const NxView::NxUiIcons* icons : {static_cast<const NxView::NxUiIcons*>(&day),
                                           static_cast<const NxView::NxUiIcons*>(&night)}) {
        // 298 ids on 5 backgrounds in 2 themes make 2980 combinations.
        for (int id = 0; id <= 297; ++id) {
            for (int background = 0; background <= 4; ++background) {
                const QString path = icons->getIcon(id, NxBackgroundType(background));
                // Having no picture is a valid answer here; which ids may do so is pinned by the
                // table.
                if (path.isEmpty())
                    continue;
                const QImage image(path);
                // Stops the test at once, since a null image has no pixels to look at.
                ASSERT_FALSE(image.isNull()) << path.toStdString();
                // A drawing, not a blank square.
                bool inked = false;
                // Both loop conditions test the flag, so the search ends at the first mostly
                // opaque pixel.
                for (int y = 0; y < image.height() && !inked; ++y)
                    for (int x = 0; x < image.width() && !inked; ++x)
                        inked = qAlpha(image.pixel(x, y)) > 128;
                EXPECT_TRUE(inked) << path.toStdString();
                ++loaded;
            }
        }
    }
    // Skipped paths would let the loops pass without loading anything; this demands pictures for
    // more than half of the 2980 combinations.
    EXPECT_GT(loaded, 1500);
}

TEST(NxUiColors, SharedRolesAreEqualInBothThemes)
{
    const NxView::NxUiDayColors d;
    const NxView::NxUiNightColors n;
    EXPECT_EQ(d.getHeaderMenusBackground(), n.getHeaderMenusBackground());
    EXPECT_EQ(d.getHeaderMenusText(), n.getHeaderMenusText());
    EXPECT_EQ(d.getMenusText(), n.getMenusText());
    EXPECT_EQ(d.getError(), n.getError());
    EXPECT_EQ(d.getSuccess(), n.getSuccess());
    EXPECT_EQ(d.getDisabled(), n.getDisabled());
    EXPECT_EQ(d.getGridLine(), n.getGridLine());
    EXPECT_EQ(d.getDispBackground(), QColor(255, 255, 255));
    EXPECT_EQ(n.getDispBackground(), QColor(0, 0, 0));
    EXPECT_EQ(d.getFocus(), QColor(255, 255, 0));
    EXPECT_EQ(n.getFocus(), QColor(128, 128, 255));
    // The photo viewer's two colours trade places between the themes: the focus of one is the
    // background of the other.
    EXPECT_EQ(d.getPhotoViewerFocus(), n.getPhotoViewerBackground());
    EXPECT_EQ(n.getPhotoViewerFocus(), d.getPhotoViewerBackground());
    EXPECT_EQ(n.getGraphicGrid(), QColor(64, 64, 64));
    EXPECT_EQ(n.getAlternatedGridBkgd(), QColor(128, 128, 128));
}

TEST(NxUiColors, ConstantsAdded)
{
    EXPECT_EQ(NxView::BLUE, QColor(0, 0, 255));
    EXPECT_EQ(NxView::CYAN, QColor(0, 255, 255));
    EXPECT_EQ(NxView::GRID_ALTERNATE, QColor(192, 192, 192));
    EXPECT_EQ(NxView::HOME_GREY, QColor(234, 234, 234));
}

namespace {

// Adds nothing to the fixture; it gives the switching tests a suite name of their own.
class NxNightSwitchTest : public NxViewTest::NxThemeFixture {};

} // namespace

// The display colour settings drive the switch through the configuration context, on the
// GUI thread once it gets there.
TEST_F(NxNightSwitchTest, FlagSwapsBothServices)
{
    // Configuration and switch are both in place before the context that connects them is built.
    Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
    Nx::NxLocator<NxCtx::NxNightModeSwitch>::provide(std::make_unique<NxView::NxUiTheme>());
    auto setNight = [](bool on) {
        Nx::NxLocatorMt<NxConf::NxConfiguration>::get()->colors(false)->setNightModeActivated(on);
        // The services are replaced from the event loop, so it has to run before the result can be
        // read.
        QCoreApplication::processEvents();
    };
    {
        // The inner block destroys the context before the configuration is withdrawn below.
        NxCtx::NxContextConfiguration context(nullptr);
        // Kept for its address alone: an unchanged address shows that the service object was not
        // replaced. After a real switch the pointer must not be followed.
        NxView::NxUiColors* dayColours = &Nx::NxLocator<NxView::NxUiColors>::get();
        setNight(false);
        // The same flag replaces nothing.
        EXPECT_EQ(&Nx::NxLocator<NxView::NxUiColors>::get(), dayColours);

        setNight(true);
        EXPECT_EQ(Nx::NxLocator<NxView::NxUiColors>::get().getDispBackground(), QColor(0, 0, 0));
        EXPECT_EQ(Nx::NxLocator<NxView::NxUiIcons>::get().getIcon(4, NxView::Screen),
                  QStringLiteral(":/NxApp/images/White/icon_alarm"));
        // Fetched anew, because the switch to night put another object in the locator.
        NxView::NxUiColors* nightColours = &Nx::NxLocator<NxView::NxUiColors>::get();
        setNight(true);
        EXPECT_EQ(&Nx::NxLocator<NxView::NxUiColors>::get(), nightColours);

        setNight(false);
        EXPECT_EQ(Nx::NxLocator<NxView::NxUiColors>::get().getDispBackground(), QColor(255, 255, 255));
        EXPECT_EQ(Nx::NxLocator<NxView::NxUiIcons>::get().getIcon(4, NxView::Screen),
                  QStringLiteral(":/NxApp/images/Black/icon_alarm"));
    }
    Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
}

// A switch made on another thread, as a remote set-up makes it from the interpreter's: the
// services are replaced on the GUI thread, not under a reader there, and the new ones are
// those of the last switch.
TEST_F(NxNightSwitchTest, SwitchFromAnotherThreadReplacesTheServicesOnTheGuiThread)
{
    Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
    Nx::NxLocator<NxCtx::NxNightModeSwitch>::provide(std::make_unique<NxView::NxUiTheme>());
    {
        NxCtx::NxContextConfiguration context(nullptr);
        NxView::NxUiColors* dayColours = &Nx::NxLocator<NxView::NxUiColors>::get();
        // Joined at once, so all three settings are made before the next check, while this thread
        // has not yet run its event loop.
        std::thread([] {
            for (bool on : {true, false, true})
                Nx::NxLocatorMt<NxConf::NxConfiguration>::get()->colors(false)->setNightModeActivated(on);
        }).join();
        // Nothing replaced until this thread's loop gets to it.
        EXPECT_EQ(&Nx::NxLocator<NxView::NxUiColors>::get(), dayColours);
        // Handles what the other thread left pending. The sequence on, off, on must end in night;
        // stopping at the second setting would leave the day colours.
        QCoreApplication::processEvents();
        EXPECT_EQ(Nx::NxLocator<NxView::NxUiColors>::get().getDispBackground(), QColor(0, 0, 0));
        EXPECT_EQ(Nx::NxLocator<NxView::NxUiIcons>::get().getIcon(4, NxView::Screen),
                  QStringLiteral(":/NxApp/images/White/icon_alarm"));
    }
    Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
}

// The colour and icon services and the day/night switch belong to the GUI thread: another
// thread that provides or reads one ends the program, naming the service.
TEST_F(NxNightSwitchTest, GuiServicesTouchedFromAnotherThreadEndTheProgramNamingThem)
{
    // The child starts afresh: this process has threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // No configuration or context is needed, as this test calls the switch directly.
    Nx::NxLocator<NxCtx::NxNightModeSwitch>::provide(std::make_unique<NxView::NxUiTheme>());
    // Takes a plain function pointer, so the lambdas passed in must capture nothing.
    auto elsewhere = [](void (*call)()) { std::thread(call).join(); };
    EXPECT_DEATH(elsewhere([] { Nx::NxLocator<NxView::NxUiColors>::get(); }),
                 "service NxView::NxUiColors read from another thread");
    // The statement runs in the child process only, so the night icons are not provided in this
    // one.
    EXPECT_DEATH(elsewhere([] { Nx::NxLocator<NxView::NxUiIcons>::provide(std::make_unique<NxView::NxUiNightIcons>()); }),
                 "service NxView::NxUiIcons provided from another thread");
    EXPECT_DEATH(elsewhere([] { Nx::NxLocator<NxCtx::NxNightModeSwitch>::get().applyNightMode(true); }),
                 "service NxCtx::NxNightModeSwitch read from another thread");
    // Here, on their own thread, they serve as before.
    Nx::NxLocator<NxCtx::NxNightModeSwitch>::get().applyNightMode(true);
    // Read without running the event loop: a direct call on the GUI thread takes effect before it
    // returns.
    EXPECT_EQ(Nx::NxLocator<NxView::NxUiColors>::get().getDispBackground(), QColor(0, 0, 0));
}
