#include "Configuration/Sections/nxconfsystem.h"
#include "View/Display/Configuration/nxdispconfcolors.h"
#include "View/Display/Configuration/nxdispconflcd.h"
#include "View/Display/Configuration/nxdispconfprofile.h"
#include "View/Display/Configuration/nxdispconfsystem.h"
#include "View/Widget/nxkeyboardcontrolkeywidget.h"
#include "View/Widget/nxkeyboardlineeditwidget.h"
#include "View/Widget/nxkeyboardwidget.h"
#include "View/Widget/nxwarningbar.h"
#include "nxconfsystemtestsupport.h"

namespace NxLockPageTest {

using NxView::NxDisp::NxDispConfSystem;
using NxView::NxWidget::NxButton;
using NxView::NxWidget::NxKeyboardWidget;
using NxView::NxWidget::NxLineEditor;

class NxLockPage : public NxConfSystemTest::NxConfSystemFixture {
protected:
    void SetUp() override
    {
        NxConfSystemFixture::SetUp();
        withLive([this](NxConf::NxConfiguration& c) { c.system(false)->setClock([this] { return m_now; }); });
    }
    std::unique_ptr<NxDispConfSystem> build()
    {
        showPage(NxCtx::CONFIG_SUBMODE_GENERAL, 4);
        select(1, 1);
        auto page = std::make_unique<NxDispConfSystem>(m_mgr.get(), m_menu.get(), NxView::NxDisp::DISPLAY_CONF_SYSTEM);
        page->show();
        settle();
        return page;
    }
    static NxButton* rowLabel(QWidget& page)
    {
        for (NxButton* b : page.findChildren<NxButton*>())
            if (b->width() == 360)
                return b;
        return nullptr;
    }
    static NxLineEditor* value(QWidget& page) { return page.findChild<NxLineEditor*>(); }
    static NxKeyboardWidget* keyboard(QWidget& page) { return page.findChild<NxKeyboardWidget*>(); }
    // What the keyboard's edit line shows.
    static QString shown(QWidget& page)
    {
        auto* line = keyboard(page)->findChild<NxView::NxWidget::NxKeyboardLineEditWidget*>();
        return static_cast<QLabel*>(line)->text();
    }
    static void type(NxKeyboardWidget* k, QString const& text)
    {
        k->slotKeyReleased(NxView::NxWidget::NxKeyboardSpecialKeyWidget::KEY_CLEAR);
        for (QChar c : text)
            k->slotKeyReleased(c.toLatin1());
    }
    // Enter opens the keyboard, the text is typed, enter hands it over.
    void enterPassword(QWidget& page, QString const& text)
    {
        enterKey();
        NxKeyboardWidget* k = keyboard(page);
        ASSERT_NE(k, nullptr);
        type(k, text);
        enterKey();
        ASSERT_EQ(keyboard(page), nullptr);
    }
    static bool locked()
    {
        bool on = false;
        withLive([&](NxConf::NxConfiguration& c) { on = c.system(false)->isLocked(); });
        return on;
    }
    std::vector<short> warnings() const
    {
        const QVector<short>* list = conf()->getWarnings();
        return std::vector<short>(list->begin(), list->end());
    }
    qint64 m_now = 1000;
};

TEST_F(NxLockPage, StoringAPasswordLocksAndTheSamePasswordUnlocks)
{
    auto page = build();
    EXPECT_EQ(page->objectName(), QStringLiteral("NxDispConfSystem"));
    EXPECT_EQ(rowLabel(*page)->text(), QStringLiteral("Password to lock setup"));
    EXPECT_EQ(value(*page)->label()->text(), QStringLiteral("--------"));
    EXPECT_TRUE(softKeyIs(4, 150, true, true));
    EXPECT_TRUE(softKeyIs(7, 173, true, false));

    auto lcd = std::make_unique<NxView::NxDisp::NxDispConfLcd>(m_mgr.get(), m_menu.get(),
                                                               NxView::NxDisp::DISPLAY_CONF_DISPLAY_LCD);
    NxButton* brightness = lcd->findChildren<NxButton*>().at(0);
    EXPECT_TRUE(lit(brightness)) << "row 1 of another page, unlocked";
    // The colours page selects row 1, column 2 as it opens: the profile page shows name 1.
    auto colours = std::make_unique<NxView::NxDisp::NxDispConfColors>(m_mgr.get(), m_menu.get(),
                                                                      NxView::NxDisp::DISPLAY_CONF_DISPLAY_COLORS);
    auto profiles = std::make_unique<NxView::NxDisp::NxDispConfProfile>(m_mgr.get(), m_menu.get(),
                                                                        NxView::NxDisp::DISPLAY_CONF_PROFILE);
    NxButton* nightLabel = colours->findChildren<NxButton*>().at(0);
    NxButton* firstName = nullptr;
    for (NxButton* b : profiles->findChildren<NxButton*>())
        if (!firstName && b->text() == QStringLiteral("USER1"))
            firstName = b;
    ASSERT_NE(firstName, nullptr);
    EXPECT_TRUE(lit(nightLabel));
    EXPECT_TRUE(lit(firstName));

    enterKey();
    NxKeyboardWidget* k = keyboard(*page);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->page(), NxView::NxWidget::KEYBOARD_LOWERCASE);
    EXPECT_EQ(k->getText(), QString()) << "opens empty";
    page->updateMenuButtons(); // the LCD page drew its own keys on the shared bar
    EXPECT_TRUE(softKeyIs(7, 64, true, false)) << "the dice";
    EXPECT_TRUE(softKeyIs(2, 213, true, false));
    type(k, QStringLiteral("pass1"));
    EXPECT_EQ(shown(*page), QStringLiteral("*****")) << "typed characters are masked";
    enterKey();
    EXPECT_TRUE(locked());
    EXPECT_EQ(rowLabel(*page)->text(), QStringLiteral("Password to unlock setup"));
    EXPECT_EQ(value(*page)->label()->text(), QStringLiteral("********"));
    EXPECT_TRUE(warnings().empty());
    EXPECT_FALSE(lit(brightness)) << "the other pages lose their focus";
    EXPECT_FALSE(lit(nightLabel));
    EXPECT_FALSE(lit(firstName));
    EXPECT_TRUE(lit(rowLabel(*page))) << "this one keeps it";
    EXPECT_TRUE(lit(value(*page)));
    lcd.reset();
    colours.reset();
    profiles.reset();

    enterPassword(*page, QStringLiteral("pass1"));
    EXPECT_FALSE(locked());
    EXPECT_EQ(rowLabel(*page)->text(), QStringLiteral("Password to lock setup"));
    EXPECT_EQ(value(*page)->label()->text(), QStringLiteral("--------"));
}

TEST_F(NxLockPage, ThreeWrongPasswordsLockTheEntryOutForThirtySeconds)
{
    setPassword(QStringLiteral("right"));
    auto page = build();
    for (int attempt = 1; attempt <= 3; ++attempt) {
        enterPassword(*page, QStringLiteral("wrong"));
        EXPECT_EQ(warnings(), (std::vector<short>{500})) << attempt;
    }
    enterPassword(*page, QStringLiteral("right"));
    EXPECT_EQ(warnings(), (std::vector<short>{501})) << "locked out, even the right password";
    EXPECT_TRUE(locked());
    const QImage warned = grab(*page->findChild<NxView::NxWidget::NxWarningBar*>());
    QString text;
    EXPECT_TRUE(page->warningMessage(501, &text, nullptr, nullptr));
    EXPECT_EQ(text, QStringLiteral("Too many failed attempts, input is prohibited for 30 seconds!"));
    m_now += NxConf::NxConfSystem::LOCKOUT_MS - 1;
    enterPassword(*page, QStringLiteral("right"));
    EXPECT_EQ(warnings(), (std::vector<short>{501}));
    m_now += 1;
    enterPassword(*page, QStringLiteral("right"));
    EXPECT_TRUE(warnings().empty());
    EXPECT_FALSE(locked());
    EXPECT_EQ(page->updateWarnings(), 0);
    EXPECT_NE(grab(*page->findChild<NxView::NxWidget::NxWarningBar*>()), warned) << "the bar showed the warning";
}

TEST_F(NxLockPage, EveryAcceptedTextReachesTheSettings)
{
    auto page = build();
    enterPassword(*page, QString());
    EXPECT_FALSE(locked()) << "an empty text keeps the set-up unlocked";
    EXPECT_TRUE(warnings().empty());

    setPassword(QStringLiteral("right"));
    enterPassword(*page, QString());
    EXPECT_EQ(warnings(), (std::vector<short>{500})) << "an empty text is a wrong password";

    enterPassword(*page, QString(51, QLatin1Char('a')));
    EXPECT_EQ(warnings(), (std::vector<short>{500})) << "over 50 characters";
    enterPassword(*page, QStringLiteral("right"));
    EXPECT_FALSE(locked()) << "the text the validator refused cost no attempt";

    touch(value(*page)->label());
    enterKey();
    type(keyboard(*page), QStringLiteral("typed"));
    backKey();
    EXPECT_EQ(keyboard(*page), nullptr);
    EXPECT_FALSE(locked()) << "an edit left with back stores nothing";
}

TEST_F(NxLockPage, TheDiceProposesAPasswordInClearAndOnlyEnterStoresIt)
{
    auto page = build();
    enterKey();
    key(&NxKeyboard::NxKeyboardMgr::menu8KeyPressed, &NxKeyboard::NxKeyboardMgr::menu8KeyReleased);
    const QString proposal = keyboard(*page)->getText();
    EXPECT_FALSE(proposal.isEmpty());
    EXPECT_EQ(shown(*page), proposal) << "a proposal is shown so that it can be noted";
    EXPECT_FALSE(locked());
    EXPECT_EQ(rowLabel(*page)->text(), QStringLiteral("Password to lock setup"));
    enterKey();
    EXPECT_TRUE(locked());
    enterPassword(*page, proposal);
    EXPECT_FALSE(locked()) << "the proposal was the password stored";
}

} // namespace NxLockPageTest
