/*
 * Drives the instrument's own set-up pages through the main window with simulated front-panel
 * keys, as a user would reach them. One test checks that each key sequence leads to the expected
 * display and page object; the other walks the same pages in day and night colours and takes a
 * picture at each stop. Every step starts from where the previous one left the menu, so the order
 * of the keys matters, and the set-up key is used to return to a known page.
 */
#include "Configuration/Sections/nxconfcolors.h"
#include "Configuration/Sections/nxconflanguage.h"
#include "View/Display/nxdisplay.h"
#include "View/Widget/nxkeyboardcontrolkeywidget.h"
#include "View/Widget/nxkeyboardwidget.h"
#include "nxconfsystemtestsupport.h"

namespace NxConfSystemShotsTest {

using NxView::NxDisp::NxDisplayId;
using K = NxKeyboard::NxKeyboardMgr;

class NxConfSystemScreens : public NxConfSystemTest::NxConfSystemFixture {
protected:
    void SetUp() override
    {
        // The language files and their directory are put in place before the base set-up starts
        // the manager, so that the folder is already filled when the settings come to life. The
        // files are empty; just their names carry information.
        m_root.makeDir(QStringLiteral("/languages"));
        for (char const* code : {"de-DE", "en-GB", "en-US", "es-ES", "fr-FR", "it-IT", "nl-NL", "pl-PL", "pt-PT", "sv-SE"})
            m_root.writeFile(QStringLiteral("/languages/nx_%1.qm").arg(QLatin1String(code)), QByteArray());
        NxConf::NxConfLanguage::setCatalogueDirectory(m_root.host(QStringLiteral("/languages")));
        NxConfSystemFixture::SetUp();
    }
    void TearDown() override
    {
        NxConfSystemFixture::TearDown();
        // The directory is set through a static method and would otherwise outlast this fixture
        // and reach later tests in the same process.
        NxConf::NxConfLanguage::setCatalogueDirectory(QString());
    }
    void window()
    {
        // Does nothing while a window exists, so a test that wants a new one must reset m_window
        // first.
        if (m_window)
            return;
        m_window = std::make_unique<NxView::NxMainWindow>(m_mgr.get(), nullptr, &m_screenLive, &m_signalLive);
        m_window->setDisplayFactory(&m_factory);
        m_window->show();
    }
    NxDisplayId shownId() const { return m_window->shownDisplayId(); }
    // Gives an empty name when the window has no display, so a comparison fails instead of
    // dereferencing null.
    QString shownName() const { return m_window->display() ? m_window->display()->objectName() : QString(); }
    void soft(int k)
    {
        // The index counts from 0 while the key names count from 1: soft(0) is menu key 1 and
        // soft(7) is menu key 8.
        static void (K::*const pressed[])() = {&K::menu1KeyPressed, &K::menu2KeyPressed, &K::menu3KeyPressed,
                                               &K::menu4KeyPressed, &K::menu5KeyPressed, &K::menu6KeyPressed,
                                               &K::menu7KeyPressed, &K::menu8KeyPressed};
        static void (K::*const released[])() = {&K::menu1KeyReleased, &K::menu2KeyReleased, &K::menu3KeyReleased,
                                                &K::menu4KeyReleased, &K::menu5KeyReleased, &K::menu6KeyReleased,
                                                &K::menu7KeyReleased, &K::menu8KeyReleased};
        key(pressed[k], released[k]);
    }
    void down() { key(&K::downKeyPressed, &K::downKeyReleased); }
    // The top 800 x 480 of the window, kept under NX_VIEW_SHOTS when set.
    QImage shot(QString const& name)
    {
        // Runs queued signals first so that the picture shows the page after the last change.
        settle();
        const QImage image = grab(*m_window).copy(0, 0, 800, 480);
        const QByteArray dir = qgetenv("NX_VIEW_SHOTS");
        if (!dir.isEmpty())
            image.save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + name);
        return image;
    }
};

TEST_F(NxConfSystemScreens, EachPageIsReachedByKeysFromTheSetupMenu)
{
    // The window comes first so that it is there to follow the display changes caused by the keys.
    window();
    m_mgr->manageSetupKeyReleased();
    settle();
    EXPECT_EQ(shownId(), NxView::NxDisp::DISPLAY_CONF_GENERAL);
    soft(1); // the system menu
    enterKey(); // row 1, column 1: language
    EXPECT_EQ(shownId(), NxView::NxDisp::DISPLAY_CONF_LANGUAGE);
    EXPECT_EQ(shownName(), QStringLiteral("DispConfLanguage"));
    backKey();
    EXPECT_EQ(shownId(), NxView::NxDisp::DISPLAY_CONF_GENERAL);
    // The back key returned to the menu with row 1 selected, so two steps down give row 3.
    down();
    down();
    enterKey(); // row 3: display
    EXPECT_EQ(shownId(), NxView::NxDisp::DISPLAY_CONF_DISPLAY_LCD);
    EXPECT_EQ(shownName(), QStringLiteral("DispConfLcd"));
    soft(0);
    EXPECT_EQ(shownId(), NxView::NxDisp::DISPLAY_CONF_DISPLAY_COLORS);
    EXPECT_EQ(shownName(), QStringLiteral("Display"));
    soft(1);
    EXPECT_EQ(shownName(), QStringLiteral("Display")) << "the current colours on the same page";
    // The set-up key leads back from the colour pages to the general page, where soft key index 4
    // opens the system page.
    m_mgr->manageSetupKeyReleased();
    settle();
    soft(4);
    EXPECT_EQ(shownId(), NxView::NxDisp::DISPLAY_CONF_SYSTEM);
    EXPECT_EQ(shownName(), QStringLiteral("NxDispConfSystem"));
    // Here the step goes straight from the system page to the profile page, without a return to
    // the general page.
    soft(7);
    EXPECT_EQ(shownId(), NxView::NxDisp::DISPLAY_CONF_PROFILE);
    EXPECT_EQ(shownName(), QStringLiteral("DisplayProfile"));
}

TEST_F(NxConfSystemScreens, ScreenshotsDayAndNight)
{
    // Day runs first, then night. Each round must leave the window gone and the instrument
    // unlocked, or the key sequence of the next round would start from another state.
    for (bool night : {false, true}) {
        setNight(night);
        // Night mode is switched both through the fixture's helper and in the stored colour
        // settings, before the window of this round is built.
        withLive([night](NxConf::NxConfiguration& c) { c.colors(false)->setNightModeActivated(night); });
        settle();
        const QString suffix = night ? QStringLiteral("_night.png") : QStringLiteral("_day.png");
        window();
        m_mgr->manageSetupKeyReleased();
        settle();
        soft(1);
        enterKey();
        // Just the size is compared; how the page looks is for a person to judge from the saved
        // files.
        EXPECT_EQ(shot(QStringLiteral("conf_language") + suffix).size(), QSize(800, 480));
        backKey();
        down();
        down();
        enterKey();
        EXPECT_EQ(shot(QStringLiteral("conf_lcd") + suffix).size(), QSize(800, 480));
        soft(0);
        down();
        EXPECT_EQ(shot(QStringLiteral("conf_colors_voltages") + suffix).size(), QSize(800, 480));
        soft(1);
        EXPECT_EQ(shot(QStringLiteral("conf_colors_currents") + suffix).size(), QSize(800, 480));

        m_mgr->manageSetupKeyReleased();
        settle();
        soft(7);
        EXPECT_EQ(shot(QStringLiteral("conf_profile") + suffix).size(), QSize(800, 480));
        key(&K::rightKeyPressed, &K::rightKeyReleased);
        enterKey();
        EXPECT_EQ(shot(QStringLiteral("conf_profile_keyboard") + suffix).size(), QSize(800, 480));
        // Closes the keyboard opened on the profile page, so that the next soft key acts on the
        // page itself.
        backKey();

        soft(4);
        EXPECT_EQ(shot(QStringLiteral("conf_lock") + suffix).size(), QSize(800, 480));
        enterKey();
        auto* keyboard = m_window->findChild<NxView::NxWidget::NxKeyboardWidget*>();
        ASSERT_NE(keyboard, nullptr);
        // The characters go straight into the keyboard widget's slot, bypassing the front-panel
        // keys, because they have no key of their own there.
        for (char c : {'s', 'e', 'c', 'r', 'e', 't'})
            keyboard->slotKeyReleased(c);
        EXPECT_EQ(shot(QStringLiteral("conf_lock_masked") + suffix).size(), QSize(800, 480));
        soft(7);
        EXPECT_EQ(shot(QStringLiteral("conf_lock_proposal") + suffix).size(), QSize(800, 480));
        enterKey();
        EXPECT_EQ(shot(QStringLiteral("conf_lock_locked") + suffix).size(), QSize(800, 480));
        // A wrong password: warning 500 in the bar.
        enterKey();
        // Looked up again because the first keyboard belonged to an entry that has ended, so the
        // old pointer must not be used.
        keyboard = m_window->findChild<NxView::NxWidget::NxKeyboardWidget*>();
        ASSERT_NE(keyboard, nullptr);
        keyboard->slotKeyReleased('x');
        enterKey();
        EXPECT_EQ(shot(QStringLiteral("conf_lock_wrong") + suffix).size(), QSize(800, 480));
        // The window goes before the settings are replaced, so no page reacts to the reset, and
        // window() builds a new one in the next round.
        m_window.reset();
        withLive([](NxConf::NxConfiguration& c) {
            NxConf::NxConfSystem* system = c.system(false);
            // Unlocked again for the next round, as the remote reset would.
            NxConf::NxConfSystem fresh;
            *system = fresh;
        });
        settle();
    }
}

} // namespace NxConfSystemShotsTest
