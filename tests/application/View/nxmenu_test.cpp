/*
 * Drives an 800 by 41 pixel key bar with simulated mouse touches and reads its painted pixels
 * back. The fixture builds a fresh bar for each test, and its helpers turn a key index into bar
 * coordinates, then into a touch on the widget found there or a colour from a new grab. Some tests
 * collect the key numbers sent, others compare colours by day and night. The last three send press
 * and release by hand, because the bar changes or the release goes missing between the two.
 */
#include "View/nxmenu.h"
#include "nxviewtestsupport.h"

#include <QTest>

#include <string>
#include <vector>

namespace {

class NxMenuTest : public NxViewTest::NxThemeFixture {
protected:
    void SetUp() override
    {
        NxThemeFixture::SetUp();
        // Without a parent the bar belongs to the unique_ptr alone. It is built after the base
        // set-up and destroyed before the base teardown.
        m_menu = std::make_unique<NxView::NxMTab::NxMenu>(nullptr);
        m_menu->resize(800, 41);
        m_menu->show();
    }
    void TearDown() override
    {
        m_menu.reset();
        NxThemeFixture::TearDown();
    }
    // Keys are 99 pixels apart after a left margin of 4, and 49 more reaches the middle: key 3
    // gives x = 4 + 297 + 49 = 350, key 7 gives 746. The index is not checked.
    static QPoint keyCentre(int i) { return QPoint(4 + 99 * i + 49, 30); }
    QColor keyColour(int i) { return grab(*m_menu).pixelColor(keyCentre(i)); }
    // Finds the widget under key i at y = 20 and clicks it. childAt skips hidden children, so over
    // a hidden key the click goes to the bar itself.
    void touch(int i)
    {
        QWidget* target = m_menu->childAt(keyCentre(i).x(), 20);
        if (target == nullptr)
            target = m_menu.get();
        // QTest expects a position relative to the widget it is given, so the bar coordinates are
        // mapped first.
        const QPoint at = target->mapFrom(m_menu.get(), QPoint(keyCentre(i).x(), 20));
        QTest::mousePress(target, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, at);
    }
    std::unique_ptr<NxView::NxMTab::NxMenu> m_menu;
};

} // namespace

TEST_F(NxMenuTest, KeysSendTwentyOneToTwentyEight)
{
    std::vector<int> pressed, released;
    QObject::connect(m_menu.get(), &NxView::NxMTab::NxMenu::tsKeyPressed, [&](NxKeyboard::NxKey k) { pressed.push_back(k); });
    QObject::connect(m_menu.get(), &NxView::NxMTab::NxMenu::tsKeyReleased, [&](NxKeyboard::NxKey k) { released.push_back(k); });
    for (int i = 0; i < 8; ++i)
        touch(i);
    // Key i sends 21 + i, so index 0 gives 21 and index 7 gives 28.
    EXPECT_EQ(pressed, (std::vector<int>{21, 22, 23, 24, 25, 26, 27, 28}));
    EXPECT_EQ(released, pressed);
}

TEST_F(NxMenuTest, DisabledOrHiddenKeySendsNothingAndHiddenKeepsGap)
{
    std::vector<int> pressed;
    QObject::connect(m_menu.get(), &NxView::NxMTab::NxMenu::tsKeyPressed, [&](NxKeyboard::NxKey k) { pressed.push_back(k); });
    m_menu->setButtonDisabled(1, true);
    m_menu->setButtonVisible(3, false);
    touch(1);
    touch(3);
    EXPECT_TRUE(pressed.empty());
    // The gap shows the bar's white; the neighbours stay in their places.
    EXPECT_EQ(keyColour(3), NxView::WHITE);
    EXPECT_EQ(keyColour(4), NxView::GREY);
    // Key 4 is still found at x = 4 + 396 + 49 = 449 and still sends 21 + 4 = 25, so hiding key 3
    // renumbers nothing.
    touch(4);
    EXPECT_EQ(pressed, std::vector<int>{25});
}

TEST_F(NxMenuTest, DisablingClearsHighlightForGood)
{
    m_menu->setButtonHighlighting(5, true);
    EXPECT_EQ(keyColour(5), NxView::YELLOW);
    m_menu->setButtonDisabled(5, true);
    EXPECT_EQ(keyColour(5), NxView::GREY);
    // Enabling the key again must not bring the yellow back: disabling drops the highlight instead
    // of covering it.
    m_menu->setButtonDisabled(5, false);
    EXPECT_EQ(keyColour(5), NxView::GREY);
}

TEST_F(NxMenuTest, ThemesAndPhotoViewerTints)
{
    m_menu->setButtonHighlighting(0, true);
    // The argument is a key index, and the second call leaves the first tint in place. Key 3 is
    // also highlighted, which selects the other orange; the two shades swap at night.
    m_menu->setPhotoViewerMode(2);
    m_menu->setPhotoViewerMode(3);
    m_menu->setButtonHighlighting(3, true);
    EXPECT_EQ(keyColour(0), NxView::YELLOW);
    EXPECT_EQ(keyColour(1), NxView::GREY);
    EXPECT_EQ(keyColour(2), NxView::ORANGE_LIGHT);
    EXPECT_EQ(keyColour(3), NxView::ORANGE);
    // This pixel lies left of the first key, which starts at x = 4, so it shows the bar's own
    // background.
    EXPECT_EQ(grab(*m_menu).pixelColor(2, 2), NxView::WHITE);
    setNight(true);
    m_menu->updateAppColors();
    EXPECT_EQ(keyColour(0), NxView::BLUE_LIGHT);
    EXPECT_EQ(keyColour(1), NxView::GREY);
    EXPECT_EQ(keyColour(2), NxView::ORANGE);
    EXPECT_EQ(keyColour(3), NxView::ORANGE_LIGHT);
    EXPECT_EQ(grab(*m_menu).pixelColor(2, 2), NxView::BLACK);
}

// Text and icon exclude each other; the black icon stays on the grey key at night.
TEST_F(NxMenuTest, TextReplacesIconAndBack)
{
    // The rectangular part of the tab, clear of the bar around its rounded top.
    const QRect tab(4 + 99 * 6 + 4, 14, 90, 24);
    // Counts the pixels of the tab whose grey value is below 60 on the 0 to 255 scale; each
    // comparison adds 0 or 1. An empty grey key therefore counts 0.
    const auto darkPixels = [&] {
        const QImage img = grab(*m_menu).copy(tab);
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                n += qGray(img.pixel(x, y)) < 60;
        return n;
    };
    EXPECT_EQ(darkPixels(), 0);
    m_menu->setButtonIcon(6, 4);
    const int icon = darkPixels();
    EXPECT_GT(icon, 20);
    m_menu->setButtonText(6, QStringLiteral("WWWWWW"));
    const int text = darkPixels();
    EXPECT_GT(text, 20);
    EXPECT_NE(text, icon);
    m_menu->setButtonIcon(6, 4);
    // Getting exactly the first icon's count back shows that no text pixels remain beside the
    // icon.
    EXPECT_EQ(darkPixels(), icon);
    setNight(true);
    m_menu->updateAppColors();
    EXPECT_EQ(darkPixels(), icon);
    m_menu->setButtonText(6, QString());
    m_menu->setButtonIcon(6, 0);
    EXPECT_EQ(darkPixels(), 0);
}

// A screen that refreshes its keys while one is held (every key disabled, then its own enabled
// again) does not end the touch: the release goes out when the finger lifts, once, as the
// front-panel key's does.
TEST_F(NxMenuTest, AKeyRefreshedWhileHeldIsReleasedWhenTheFingerLifts)
{
    std::vector<std::string> seen;
    QObject::connect(m_menu.get(), &NxView::NxMTab::NxMenu::tsKeyPressed, [&](NxKeyboard::NxKey k) {
        seen.push_back("press " + std::to_string(int(k)));
        // This handler runs inside mousePress, so the keys have already changed when the release
        // is sent.
        for (int i = 0; i < 8; ++i)
            m_menu->setButtonDisabled(uchar(i), true);
        m_menu->setButtonDisabled(5, false);
    });
    QObject::connect(m_menu.get(), &NxView::NxMTab::NxMenu::tsKeyReleased,
                     [&](NxKeyboard::NxKey k) { seen.push_back("release " + std::to_string(int(k))); });
    QWidget* key = m_menu->childAt(keyCentre(5).x(), 20);
    ASSERT_NE(key, nullptr);
    const QPoint at = key->mapFrom(m_menu.get(), QPoint(keyCentre(5).x(), 20));
    QTest::mousePress(key, Qt::LeftButton, Qt::NoModifier, at);
    // The marker separates the two events: a release sent early, during the refresh, would stand
    // before "lift" in the list.
    seen.push_back("lift");
    QTest::mouseRelease(key, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(seen, (std::vector<std::string>{"press 26", "lift", "release 26"}));
}

// A touch whose release never reached the bar (the pointer taken elsewhere) ends at the next
// press, so that key is not held for ever.
TEST_F(NxMenuTest, APressAfterALostReleaseEndsTheOldTouchFirst)
{
    std::vector<std::string> seen;
    QObject::connect(m_menu.get(), &NxView::NxMTab::NxMenu::tsKeyPressed,
                     [&](NxKeyboard::NxKey k) { seen.push_back("press " + std::to_string(int(k))); });
    QObject::connect(m_menu.get(), &NxView::NxMTab::NxMenu::tsKeyReleased,
                     [&](NxKeyboard::NxKey k) { seen.push_back("release " + std::to_string(int(k))); });
    QWidget* first = m_menu->childAt(keyCentre(1).x(), 20);
    ASSERT_NE(first, nullptr);
    QTest::mousePress(first, Qt::LeftButton, Qt::NoModifier,
                      first->mapFrom(m_menu.get(), QPoint(keyCentre(1).x(), 20)));
    // Key 1 is still held here, so the press on key 3 must first send release 22 and only then
    // press 24.
    touch(3);
    EXPECT_EQ(seen, (std::vector<std::string>{"press 22", "release 22", "press 24", "release 24"}));
}

// A key the screen hides while it is held leaves the finger's release to the bar: it still
// ends the touch.
TEST_F(NxMenuTest, AKeyHiddenWhileHeldIsReleasedOnTheBar)
{
    std::vector<std::string> seen;
    QObject::connect(m_menu.get(), &NxView::NxMTab::NxMenu::tsKeyPressed, [&](NxKeyboard::NxKey k) {
        seen.push_back("press " + std::to_string(int(k)));
        m_menu->setButtonVisible(2, false);
    });
    QObject::connect(m_menu.get(), &NxView::NxMTab::NxMenu::tsKeyReleased,
                     [&](NxKeyboard::NxKey k) { seen.push_back("release " + std::to_string(int(k))); });
    QWidget* key = m_menu->childAt(keyCentre(2).x(), 20);
    ASSERT_NE(key, nullptr);
    QTest::mousePress(key, Qt::LeftButton, Qt::NoModifier, key->mapFrom(m_menu.get(), QPoint(keyCentre(2).x(), 20)));
    seen.push_back("lift");
    // Key 2 is hidden by now, so the release is sent straight to the bar, in bar coordinates
    // without mapping.
    QTest::mouseRelease(m_menu.get(), Qt::LeftButton, Qt::NoModifier, QPoint(keyCentre(2).x(), 20));
    EXPECT_EQ(seen, (std::vector<std::string>{"press 23", "lift", "release 23"}));
}
