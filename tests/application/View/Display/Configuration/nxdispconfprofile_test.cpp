#include "Configuration/Sections/nxconfprofile.h"
#include "View/Display/Configuration/nxdispconfprofile.h"
#include "View/Widget/nxenterresetbutton.h"
#include "View/Widget/nxkeyboardcontrolkeywidget.h"
#include "View/Widget/nxkeyboardwidget.h"
#include "View/Widget/nxresetbutton.h"
#include "nxconfsystemtestsupport.h"

namespace NxProfilePageTest {

using NxView::NxDisp::NxDispConfProfile;
using NxView::NxWidget::NxButton;
using NxView::NxWidget::NxEnterResetButton;
using NxView::NxWidget::NxKeyboardWidget;
using NxView::NxWidget::NxRadioButton;

class NxProfilePage : public NxConfSystemTest::NxConfSystemFixture {
protected:
    // The context is moved to the page's sub-mode before the page is constructed on it. The caller
    // owns the page; as a local of the test it is destroyed before the fixture's context.
    std::unique_ptr<NxDispConfProfile> build()
    {
        showPage(NxCtx::CONFIG_SUBMODE_GENERAL, 7);
        auto page = std::make_unique<NxDispConfProfile>(m_mgr.get(), m_menu.get(), NxView::NxDisp::DISPLAY_CONF_PROFILE);
        page->show();
        settle();
        return page;
    }
    static QList<NxRadioButton*> radios(QWidget& page) { return page.findChildren<NxRadioButton*>(); }
    // The three name buttons, in line order.
    static QList<NxButton*> names(QWidget& page)
    {
        // Name buttons have no type of their own, so they are told apart by their width of 160 and
        // by not being icon buttons. A change of that width in the page has to be made here too.
        QList<NxButton*> found;
        for (NxButton* b : page.findChildren<NxButton*>())
            if (b->width() == 160 && !qobject_cast<NxView::NxWidget::NxIconButton*>(b))
                found.append(b);
        return found;
    }
    static QList<NxEnterResetButton*> enters(QWidget& page) { return page.findChildren<NxEnterResetButton*>(); }
    // Gives the indexes, from 0, of the enter buttons that are not hidden within the page.
    // Visibility is taken relative to the page, so it does not depend on the page's own window
    // being on screen.
    static std::vector<int> entersShown(QWidget& page)
    {
        std::vector<int> shown;
        const QList<NxEnterResetButton*> all = enters(page);
        for (int k = 0; k < all.size(); ++k)
            if (all.at(k)->isVisibleTo(&page))
                shown.push_back(k);
        return shown;
    }
    static QString storedName(int k)
    {
        QString name;
        withLive([&](NxConf::NxConfiguration& c) { name = c.profile(false)->profileName(NxConf::NxProfileId(k)); });
        return name;
    }
    void down() { key(&NxKeyboard::NxKeyboardMgr::downKeyPressed, &NxKeyboard::NxKeyboardMgr::downKeyReleased); }
    // Renames the profile of the selected line by the keyboard: enter, the text, enter.
    void rename(QWidget& page, QString const& text)
    {
        enterKey();
        auto* keyboard = page.findChild<NxKeyboardWidget*>();
        ASSERT_NE(keyboard, nullptr);
        // Typed as the keys do; the text before the last key as the keyboard's own text.
        if (text.isEmpty()) {
            // An empty text has no last character to type, so the clear key produces it.
            keyboard->slotKeyReleased(NxView::NxWidget::NxKeyboardSpecialKeyWidget::KEY_CLEAR);
        } else {
            keyboard->setText(text.left(text.size() - 1));
            keyboard->slotKeyReleased(text.back().toLatin1());
        }
        EXPECT_EQ(keyboard->getText(), text);
        enterKey();
    }
};

TEST_F(NxProfilePage, TheResetKeyIsDisabledOnTheCurrentProfilesLine)
{
    auto page = build();
    EXPECT_EQ(page->objectName(), QStringLiteral("DisplayProfile"));
    ASSERT_EQ(radios(*page).size(), 3);
    ASSERT_EQ(names(*page).size(), 3);
    EXPECT_EQ(names(*page).at(1)->text(), QStringLiteral("USER2"));
    EXPECT_TRUE(checked(radios(*page).at(0)));
    EXPECT_FALSE(checked(radios(*page).at(1)));
    EXPECT_EQ(conf()->selectedObjRow(), 1);
    // The key at position 6 changes number with its state: 62 when disabled on the current
    // profile's line, 61 when enabled on another line.
    EXPECT_TRUE(softKeyIs(6, 62, false, false)) << "the current profile cannot be reset";
    EXPECT_TRUE(softKeyIs(7, 173, true, true));
    EXPECT_TRUE(softKeyIs(4, 150, true, false));
    EXPECT_TRUE(softKeyIs(0, 200, true, false));
    down();
    EXPECT_EQ(conf()->selectedObjRow(), 2);
    EXPECT_TRUE(softKeyIs(6, 61, true, false));
    withLive([](NxConf::NxConfiguration& c) { c.profile(false)->setCurrentProfile(NxConf::PROFILE_NONE); });
    settle();
    for (NxRadioButton* r : radios(*page))
        EXPECT_FALSE(checked(r)) << "profile 3 has no line";
    select(1, 1);
    page->updateMenuButtons();
    EXPECT_TRUE(softKeyIs(6, 61, true, false)) << "every line may be reset";
}

TEST_F(NxProfilePage, EnterOnARadioButtonMakesThatProfileCurrent)
{
    auto page = build();
    select(2, 1);
    enterKey();
    settle();
    // Starts from the profile that is current beforehand, so the check passes only if the live
    // value was really read and had changed.
    NxConf::NxProfileId current = NxConf::PROFILE_USER1;
    withLive([&](NxConf::NxConfiguration& c) { current = c.profile(false)->currentProfile(); });
    EXPECT_EQ(current, NxConf::PROFILE_USER2);
    EXPECT_FALSE(checked(radios(*page).at(0)));
    EXPECT_TRUE(checked(radios(*page).at(1)));
}

TEST_F(NxProfilePage, ANameIsEditedOnTheLowerCasePageAndOnlyAValidOneIsStored)
{
    auto page = build();
    select(2, 2);
    enterKey();
    auto* keyboard = page->findChild<NxKeyboardWidget*>();
    ASSERT_NE(keyboard, nullptr);
    EXPECT_EQ(keyboard->page(), NxView::NxWidget::KEYBOARD_LOWERCASE);
    EXPECT_EQ(keyboard->getText(), QStringLiteral("USER2"));
    EXPECT_TRUE(softKeyIs(0, 124, true, true)) << "lower case lit";
    EXPECT_TRUE(softKeyIs(2, 214, true, false));
    EXPECT_TRUE(softKeyIs(6, 0, false, false));
    backKey();
    // The keyboard has to be gone from the page's children, not merely hidden, because the next
    // rename looks it up again by type.
    EXPECT_EQ(page->findChild<NxKeyboardWidget*>(), nullptr);

    // Nine characters, a space and an empty text are each refused, and both the stored name and
    // the button keep USER2. The accepted "Site-2@b" below has eight characters.
    for (QString const& refused : {QStringLiteral("ABCDEFGHI"), QStringLiteral("AB CD"), QString()}) {
        rename(*page, refused);
        EXPECT_EQ(storedName(1), QStringLiteral("USER2")) << refused.toStdString();
        EXPECT_EQ(names(*page).at(1)->text(), QStringLiteral("USER2"));
    }
    rename(*page, QStringLiteral("Site-2@b"));
    EXPECT_EQ(storedName(1), QStringLiteral("Site-2@b"));
    EXPECT_EQ(names(*page).at(1)->text(), QStringLiteral("Site-2@b"));

    withLive([](NxConf::NxConfiguration& c) { c.profile(false)->resetProfileName(NxConf::PROFILE_USER2); });
    settle();
    EXPECT_EQ(names(*page).at(1)->text(), QStringLiteral("USER2")) << "a reset shows at once";
}

TEST_F(NxProfilePage, TheEnterButtonFollowsTheFocusedNameUnlessAResetIsPending)
{
    auto page = build();
    select(1, 1);
    EXPECT_TRUE(entersShown(*page).empty());
    EXPECT_TRUE(focusStyled(radios(*page).at(0)));
    select(3, 2);
    EXPECT_EQ(entersShown(*page), (std::vector<int>{2}));
    EXPECT_TRUE(lit(names(*page).at(2)));
    EXPECT_FALSE(focusStyled(radios(*page).at(0)));
    conf()->setDeleteSelected(true);
    emit conf()->deleteRequested(true);
    EXPECT_TRUE(entersShown(*page).empty());
    EXPECT_TRUE(page->findChild<NxView::NxWidget::NxResetButton*>()->isVisibleTo(page.get()));
    conf()->setDeleteSelected(false);
    emit conf()->deleteRequested(false);
    EXPECT_EQ(entersShown(*page), (std::vector<int>{2}));

    // Earlier selections may have been recorded, so the list is emptied first. Touches are
    // reported as line and column: the first name gives {1, 2}, the second radio button {2, 1}.
    objects.clear();
    touch(names(*page).at(0));
    touch(radios(*page).at(1));
    EXPECT_EQ(objects, (std::vector<std::pair<int, int>>{{1, 2}, {2, 1}}));
}

TEST_F(NxProfilePage, ALockedSetupShowsNoFocusAndNoEnterButton)
{
    auto page = build();
    // The lock is set once the page is on show, and the selections made after it must light
    // neither a name nor a radio button.
    setPassword(QStringLiteral("profile"));
    select(2, 2);
    EXPECT_TRUE(entersShown(*page).empty());
    EXPECT_FALSE(lit(names(*page).at(1)));
    select(2, 1);
    EXPECT_FALSE(focusStyled(radios(*page).at(1)));
}

} // namespace NxProfilePageTest
