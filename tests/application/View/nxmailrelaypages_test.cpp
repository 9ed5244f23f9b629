/*
 * Drives the e-mail and relay configuration pages the way a user and a remote client would, and
 * checks what is stored, shown and lit. A test first puts the configuration in a known state,
 * opens the tab, builds the page, then edits through the keyboard widget or emits key signals.
 * Changes made to the live configuration reach the page as events, so drain() comes before the
 * page is read whenever the change may be queued. Tab 3 goes with the e-mail page and tab 4 with
 * the relay page throughout. The last test runs both pages in a complete window and keeps pictures
 * of them by day and by night.
 */
#include "Configuration/Sections/nxconfemail.h"
#include "Configuration/Sections/nxconfhrx.h"
#include "Configuration/Sections/nxconfsystem.h"
#include "Configuration/nxdeviceinfosource.h"
#include "View/Display/Configuration/nxdispconfemail.h"
#include "View/Display/Configuration/nxdispconfhrx.h"
#include "View/Widget/nxkeyboardcontrolkeywidget.h"
#include "nxconfpagetestfixture.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>

#include <string>
#include <thread>

using namespace NxView::NxDisp;
using NxView::NxWidget::NxButton;
using NxView::NxWidget::NxLineEditor;

namespace nxmailrelaypages_test {

using NxConfPageTest::Live;

// The e-mail and relay pages.
class MailRelayPagesTest : public NxConfPageTest::ConfPageFixture {
protected:
    // Reads the stored value, not the page, so a test can tell what was saved from what is merely
    // displayed.
    static QString recipient()
    {
        auto live = Live::get();
        return live->email(false)->recipient();
    }
    static QString relayPassword()
    {
        auto live = Live::get();
        return live->hrx(false)->devicePassword();
    }
    // Switches the relay in the configuration only. Tests with a page already open call drain()
    // afterwards to let it follow.
    static void setRelay(bool on)
    {
        auto live = Live::get();
        live->hrx(false)->setEnable(on);
    }
};

// ---- E-mail ------------------------------------------------------------------------------

TEST_F(MailRelayPagesTest, EmailShowsTheRecipientCutToItsWidthAndFollowsARemoteChange)
{
    openTab(3);
    auto page = build<NxDispConfEmail>(DISPLAY_CONF_NETWORK_EMAIL);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->objectName(), QStringLiteral("DisplayConfEmail"));
    NxLineEditor* editor = editorOf(*page);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(shown(editor), QString()) << "empty recipient, empty editor";

    // Much wider than the row, so the page has to cut it.
    const QString longOne = QStringLiteral("maintenance.team.north.plant@very-long-company-domain.com");
    {
        auto live = Live::get();
        live->email(false)->setRecipient(longOne);
    }
    // Read without drain(): a change made in the page's own thread must show at once.
    const QString cut = shown(editor);
    EXPECT_TRUE(cut.endsWith(QStringLiteral("..."))) << cut.toStdString();
    EXPECT_LE(QFontMetrics(QApplication::font()).horizontalAdvance(cut), NxDispConfEmail::RECIPIENT_WIDTH);
    // Without the three dots, the cut text must be a plain beginning of the address.
    EXPECT_TRUE(longOne.startsWith(cut.left(cut.size() - 3)));

    // As the remote-control thread sets it: the change arrives queued and shows at once.
    std::thread remote([] {
        auto live = Live::get();
        live->email(false)->setRecipient(QStringLiteral("ops@plant.fr"));
    });
    // Joined before drain(), so the setter has returned and its change is already waiting in the
    // queue.
    remote.join();
    drain();
    EXPECT_EQ(shown(editor), QStringLiteral("ops@plant.fr"));
}

TEST_F(MailRelayPagesTest, EmailStoresOnlyAConfirmedValidAddress)
{
    {
        // A known, valid recipient to begin with: a refused or cancelled entry is recognised by
        // this address still being there.
        auto live = Live::get();
        live->email(false)->setRecipient(QStringLiteral("ops@plant.fr"));
    }
    openTab(3);
    auto page = build<NxDispConfEmail>(DISPLAY_CONF_NETWORK_EMAIL);
    ASSERT_TRUE(page);
    // stored is what the configuration must hold after the case, whether the typed text was taken
    // or not.
    struct Case {
        const char* typed;
        bool confirm;
        const char* stored;
    };
    // Kept in a named string because the case below holds only its c_str() pointer, which must
    // stay valid through the loop.
    const std::string tooLong = std::string(70, 'm') + "@m.com";
    const Case cases[] = {
        {"a@b.cdefg", true, "ops@plant.fr"},      // last label of five letters
        {"ab.cd", true, "ops@plant.fr"},          // no at sign
        {tooLong.c_str(), true, "ops@plant.fr"},  // more than 64 characters before the at sign
        {"site@grid.org", false, "ops@plant.fr"}, // valid but cancelled
        {"site@grid.org", true, "site@grid.org"}, // stored
        {"x.y-z@pl.eu", true, "x.y-z@pl.eu"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.typed);
        // Row 1, column 2 is the recipient's editor.
        beginEdit(1, 2);
        auto* keyboard = page->findChild<NxView::NxWidget::NxKeyboardWidget*>();
        ASSERT_NE(keyboard, nullptr);
        auto* line = keyboard->findChild<NxView::NxWidget::NxKeyboardLineEditWidget*>();
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->text(), recipient()) << "opens on the stored recipient";
        // The keyboard opens on the stored recipient, so it is emptied first and the typed text
        // becomes the whole entry.
        keyboard->setText(QString());
        type(keyboard, QString::fromLatin1(c.typed));
        endEdit(c.confirm);
        QCoreApplication::processEvents();
        const bool refused = c.confirm && QString::fromLatin1(c.stored) != QString::fromLatin1(c.typed);
        if (refused) {
            // Not taken: the keyboard stays on the text and says why; back drops it.
            keyboard = page->findChild<NxView::NxWidget::NxKeyboardWidget*>();
            ASSERT_NE(keyboard, nullptr);
            EXPECT_EQ(keyboard->getText(), QString::fromLatin1(c.typed));
            bool said = false;
            // isVisibleTo() asks whether the label would be visible once the keyboard is, so a
            // hidden message doesn't count and the page needn't be on the screen.
            for (QLabel* label : keyboard->findChildren<QLabel*>())
                said =
                    said || (label->isVisibleTo(keyboard) &&
                             label->text() ==
                                 QStringLiteral("Not taken: one e-mail address, at most 64 characters before the @"));
            EXPECT_TRUE(said);
            // Leaves the refused entry, so that the check below finds no keyboard and the next
            // case can open its own.
            endEdit(false);
        }
        EXPECT_EQ(page->findChild<NxView::NxWidget::NxKeyboardWidget*>(), nullptr);
        // Configuration and row are both compared: a page showing a text that wasn't stored would
        // fail here.
        EXPECT_EQ(recipient(), QString::fromLatin1(c.stored));
        EXPECT_EQ(shown(editorOf(*page)), QString::fromLatin1(c.stored));
    }
}

TEST_F(MailRelayPagesTest, EmailKeyEightFollowsTheRelayAndStaysEnabled)
{
    openTab(3);
    // Key indices count from 0, so index 7 is key 8. Its icon changes from 197 with the relay on
    // to 198 with it off, while the last field stays false both times.
    for (bool relay : {true, false}) {
        setRelay(relay);
        drain();
        // The page is built after the switch has been drained, so this checks the keys a page
        // opens with, not a change on an open page.
        auto page = build<NxDispConfEmail>(DISPLAY_CONF_NETWORK_EMAIL);
        ASSERT_TRUE(page);
        expectKeys({{0, 76, false},
                    {1, 263, false},
                    {2, 271, false},
                    {3, 127, true},
                    {4, 118, false},
                    {7, NxView::NxIconId(relay ? 197 : 198), false}},
                   relay ? "relay on" : "relay off");
    }
    // A model without Wi-Fi: its key blank, the others in place.
    m_mgr->contextWifi()->setSupported(false);
    auto page = build<NxDispConfEmail>(DISPLAY_CONF_NETWORK_EMAIL);
    ASSERT_TRUE(page);
    // Index 2 is missing from this list because it is the blank key. Key 8 has icon 198, as the
    // loop above ended with the relay off.
    expectKeys({{0, 76, false}, {1, 263, false}, {3, 127, true}, {4, 118, false}, {7, 198, false}}, "no wifi");

    // In edit mode: the keyboard keys alone.
    beginEdit(1, 2);
    // The page's own keys, key 8 included, give way to the five keys of the keyboard.
    expectKeys({{0, 124, true}, {1, 123, false}, {2, 213, false}, {3, 183, false}, {4, 10, false}}, "keyboard");
    endEdit(false);
}

TEST_F(MailRelayPagesTest, EmailRowIsNotHighlightedWhileTheSetUpIsLocked)
{
    openTab(3);
    // The selection is made before the page is built, and the page has to open with that row lit.
    conf()->setSelectedObjRow(1);
    conf()->setSelectedObjColumn(2);
    auto page = build<NxDispConfEmail>(DISPLAY_CONF_NETWORK_EMAIL);
    ASSERT_TRUE(page);
    EXPECT_TRUE(lit(editorOf(*page)));
    {
        auto live = Live::get();
        // Setting a password on an open set-up locks it; the same password given again further
        // down opens it.
        live->system(false)->setPassword(QStringLiteral("1234"));
    }
    drain();
    EXPECT_FALSE(lit(editorOf(*page)));
    // The lock must take the highlight from the labels of the rows as well as from the editor.
    for (NxButton* b : rowButtonsOf(*page))
        EXPECT_FALSE(lit(b));
    {
        auto live = Live::get();
        live->system(false)->setPassword(QStringLiteral("1234")); // the right one unlocks
    }
}

TEST_F(MailRelayPagesTest, EmailShowsTheMailWarningsInTheLastSlot)
{
    openTab(3);
    auto page = build<NxDispConfEmail>(DISPLAY_CONF_NETWORK_EMAIL);
    ASSERT_TRUE(page);
    // Both codes lead to the same picture, 267, in the last slot.
    for (short code : {short(305), short(309)}) {
        // Emptied for each code, so that the count of 1 returned by updateWarnings() can only come
        // from the code just added.
        conf()->getWarnings()->clear();
        conf()->getWarnings()->append(code);
        EXPECT_EQ(page->updateWarnings(), 1);
        const auto shownSlots = warningSlots(*page);
        for (int i = 0; i < 7; ++i)
            EXPECT_TRUE(shownSlots[i].isNull()) << code << " slot " << i;
        EXPECT_EQ(shownSlots[7], warningPicture(267)) << code;
    }
    conf()->getWarnings()->clear();
    // A code the page doesn't handle must leave all slots empty, even though it is in the shared
    // list.
    conf()->getWarnings()->append(303);
    page->updateWarnings();
    for (QImage const& s : warningSlots(*page))
        EXPECT_TRUE(s.isNull()) << "not a code of this page";
    conf()->getWarnings()->clear();
}

TEST_F(MailRelayPagesTest, EmailKeyEightWithTheRelayOffRaisesWarning305)
{
    // Key 8 raises the warning only because the relay is off here.
    setRelay(false);
    openTab(3);
    auto page = build<NxDispConfEmail>(DISPLAY_CONF_NETWORK_EMAIL);
    ASSERT_TRUE(page);
    conf()->getWarnings()->clear();
    // Pressed and released together make one complete key stroke.
    emit m_keyboard->menu8KeyPressed();
    emit m_keyboard->menu8KeyReleased();
    drain();
    // updateWarnings() isn't called by this test: the key stroke itself must lead to the picture
    // appearing.
    EXPECT_EQ(warningSlots(*page)[7], warningPicture(267));
    conf()->getWarnings()->clear();
}

// ---- Relay -------------------------------------------------------------------------------

TEST_F(MailRelayPagesTest, RelayAcceptsTwelveCharactersOfTheFourClassesOnly)
{
    {
        auto live = Live::get();
        // A password that already meets the rules, so the first refused case has a valid one to
        // fall back on.
        live->hrx(false)->setDevicePassword(QStringLiteral("Start#Pass12345"));
    }
    // The password row can be edited only while the relay is off; with it on, the editor is
    // disabled.
    setRelay(false);
    openTab(4);
    auto page = build<NxDispConfHRX>(DISPLAY_CONF_NETWORK_HRX);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->objectName(), QStringLiteral("DisplayConfHRX"));
    struct Case {
        const char* typed;
        bool stored;
    };
    const Case cases[] = {
        {"Abcdefgh1#x", false},  // 11 characters
        {"Abcdefgh1#xy", true},  // 12, the four classes
        {"abcdefgh1#xy", false}, // no upper case
        {"Abcdefghij#y", false}, // no digit
        {"Abcdefgh12xy", false}, // no special character
        {"Abcdefgh1,xy", false}, // the comma is not one
    };
    // Follows the stored password through the loop. A refused case leaves it unchanged, and the
    // next keyboard must open on it again.
    QString expected = relayPassword();
    for (Case const& c : cases) {
        beginEdit(NxDispConfHRX::ROW_PASSWORD, 2);
        auto* keyboard = page->findChild<NxView::NxWidget::NxKeyboardWidget*>();
        ASSERT_NE(keyboard, nullptr);
        auto* line = keyboard->findChild<NxView::NxWidget::NxKeyboardLineEditWidget*>();
        ASSERT_NE(line, nullptr);
        EXPECT_FALSE(line->masked());
        // The qualified call reads the text the label really displays, whatever the class's own
        // text() returns, so a password hidden by stars would be noticed.
        EXPECT_EQ(line->QLabel::text(), expected) << "opened on the stored password, in clear";
        // The clear key first: typing goes on from the stored text.
        keyboard->slotKeyReleased(NxView::NxWidget::NxKeyboardSpecialKeyWidget::KEY_CLEAR);
        type(keyboard, QString::fromLatin1(c.typed));
        EXPECT_EQ(line->QLabel::text(), QString::fromLatin1(c.typed)) << "typed in clear";
        endEdit(true);
        // Of the six cases only "Abcdefgh1#xy" is taken; the ones before it keep the start
        // password and the ones after it keep this one.
        if (c.stored)
            expected = QString::fromLatin1(c.typed);
        EXPECT_EQ(relayPassword(), expected) << c.typed;
        EXPECT_TRUE(NxViewTest::showsStartOf(shown(editorOf(*page)), expected)) << "the page shows the stored one";
    }
    // Typing on from the stored password makes a longer one.
    beginEdit(NxDispConfHRX::ROW_PASSWORD, 2);
    // No clear key this time, so "Abcdefgh1#xy" becomes "Abcdefgh1#xyZ". Its 13 characters are
    // accepted: twelve is the least, not the exact length.
    type(page->findChild<NxView::NxWidget::NxKeyboardWidget*>(), QStringLiteral("Z"));
    endEdit(true);
    EXPECT_EQ(relayPassword(), expected + QLatin1Char('Z'));
}

TEST_F(MailRelayPagesTest, RelayEnableDropsTheSelectionAndDisableSelectsThePasswordAgain)
{
    setRelay(false);
    openTab(4);
    auto page = build<NxDispConfHRX>(DISPLAY_CONF_NETWORK_HRX);
    ASSERT_TRUE(page);
    // The editor and the label are looked up once and used to the end, so the page must update
    // them in place rather than build new ones.
    NxLineEditor* editor = editorOf(*page);
    const auto rows = rowButtonsOf(*page);
    ASSERT_EQ(rows.size(), 3u);
    NxButton* passwordLabel = rows[2];
    // No test code has selected the row; with the relay off the page does it by itself.
    EXPECT_EQ(conf()->selectedObjRow(), NxDispConfHRX::ROW_PASSWORD);
    EXPECT_TRUE(lit(editor));
    EXPECT_TRUE(lit(passwordLabel));

    setRelay(true);
    drain();
    // Row 0 stands for no selection. It goes together with the disabled editor, so enter can't
    // open a row that may not be edited.
    EXPECT_EQ(conf()->selectedObjRow(), 0);
    EXPECT_FALSE(lit(editor));
    EXPECT_FALSE(lit(passwordLabel));
    EXPECT_TRUE(editor->isDisabled());
    EXPECT_TRUE(passwordLabel->isDisabled());

    setRelay(false);
    drain();
    // Switching the relay off selects the row again without any key stroke.
    EXPECT_EQ(conf()->selectedObjRow(), NxDispConfHRX::ROW_PASSWORD);
    EXPECT_TRUE(lit(editor));
    EXPECT_FALSE(editor->isDisabled());

    // The set-up locked: selected but never lit.
    {
        auto live = Live::get();
        live->system(false)->setPassword(QStringLiteral("1234"));
    }
    drain();
    // The lock removes the light but keeps the selection, unlike switching the relay on, which
    // drops both.
    EXPECT_EQ(conf()->selectedObjRow(), NxDispConfHRX::ROW_PASSWORD);
    EXPECT_FALSE(lit(editor));
    EXPECT_FALSE(lit(passwordLabel));
    {
        auto live = Live::get();
        live->system(false)->setPassword(QStringLiteral("1234")); // the right one unlocks
    }
    drain();
    // The kept selection lights up again as soon as the set-up is open, without being made anew.
    EXPECT_TRUE(lit(editor));
}

TEST_F(MailRelayPagesTest, RelayPasswordChangedRemotelyReplacesTheOpenKeyboardsText)
{
    setRelay(false);
    openTab(4);
    auto page = build<NxDispConfHRX>(DISPLAY_CONF_NETWORK_HRX);
    ASSERT_TRUE(page);
    beginEdit(NxDispConfHRX::ROW_PASSWORD, 2);
    auto* keyboard = page->findChild<NxView::NxWidget::NxKeyboardWidget*>();
    ASSERT_NE(keyboard, nullptr);
    // An unconfirmed entry, which the remote change must replace completely.
    type(keyboard, QStringLiteral("Half"));
    std::thread remote([] {
        auto live = Live::get();
        live->hrx(false)->setDevicePassword(QStringLiteral("Remote#Set#9876"));
    });
    remote.join();
    drain();
    auto* line = keyboard->findChild<NxView::NxWidget::NxKeyboardLineEditWidget*>();
    ASSERT_NE(line, nullptr);
    // The displayed line, the keyboard's own text and the row behind it all have to follow. If one
    // of them kept the old text, enter could store something other than what the user sees.
    EXPECT_EQ(line->QLabel::text(), QStringLiteral("Remote#Set#9876"));
    EXPECT_EQ(keyboard->getText(), QStringLiteral("Remote#Set#9876"));
    EXPECT_TRUE(NxViewTest::showsStartOf(shown(editorOf(*page)), QStringLiteral("Remote#Set#9876")));
    endEdit(true);
    EXPECT_EQ(relayPassword(), QStringLiteral("Remote#Set#9876")) << "nothing typed since: the remote one stays";
}

TEST_F(MailRelayPagesTest, RelayDiceProposalIsStoredOnlyAfterEnter)
{
    {
        auto live = Live::get();
        live->hrx(false)->setDevicePassword(QStringLiteral("Start#Pass12345"));
    }
    setRelay(false);
    openTab(4);
    auto page = build<NxDispConfHRX>(DISPLAY_CONF_NETWORK_HRX);
    ASSERT_TRUE(page);
    conf()->setSelectedObjRow(NxDispConfHRX::ROW_PASSWORD);
    conf()->setSelectedObjColumn(2);
    // Plays one key stroke: press, release, then the events they cause. The two arguments are
    // pointers to signals, called on the keyboard manager; emit is an empty macro, so the
    // parentheses after it belong to the member pointer call.
    const auto key = [this](void (NxKeyboard::NxKeyboardMgr::*pressed)(),
                            void (NxKeyboard::NxKeyboardMgr::*released)()) {
        emit(m_keyboard.get()->*pressed)();
        emit(m_keyboard.get()->*released)();
        drain();
    };
    using K = NxKeyboard::NxKeyboardMgr;
    // Goes through the real enter key instead of beginEdit(), so the way from the key to the
    // keyboard is checked too.
    key(&K::enterKeyPressed, &K::enterKeyReleased);
    auto* keyboard = page->findChild<NxView::NxWidget::NxKeyboardWidget*>();
    ASSERT_NE(keyboard, nullptr) << "enter on the password opens the keyboard";
    // Compared with the keyboard of the e-mail page there is one key more, index 7 with icon 64,
    // the one that makes the proposal.
    expectKeys({{0, 124, true}, {1, 123, false}, {2, 213, false}, {3, 183, false}, {4, 10, false}, {7, 64, false}},
               "keyboard");
    key(&K::menu8KeyPressed, &K::menu8KeyReleased);
    auto* line = keyboard->findChild<NxView::NxWidget::NxKeyboardLineEditWidget*>();
    const QString proposal = line->QLabel::text();
    // A proposal shorter than twelve characters would be refused by the page's own rule.
    ASSERT_GE(proposal.size(), 12);
    EXPECT_EQ(proposal, keyboard->getText()) << "in clear, to be noted";
    EXPECT_EQ(relayPassword(), QStringLiteral("Start#Pass12345")) << "not stored before enter";
    key(&K::backKeyPressed, &K::backKeyReleased);
    EXPECT_EQ(page->findChild<NxView::NxWidget::NxKeyboardWidget*>(), nullptr);
    EXPECT_EQ(relayPassword(), QStringLiteral("Start#Pass12345")) << "back: nothing stored";

    key(&K::enterKeyPressed, &K::enterKeyReleased);
    ASSERT_NE(page->findChild<NxView::NxWidget::NxKeyboardWidget*>(), nullptr);
    key(&K::menu8KeyPressed, &K::menu8KeyReleased);
    // Read before enter, because the keyboard is gone once the text has been stored.
    const QString second = page->findChild<NxView::NxWidget::NxKeyboardWidget*>()->getText();
    key(&K::enterKeyPressed, &K::enterKeyReleased);
    EXPECT_EQ(page->findChild<NxView::NxWidget::NxKeyboardWidget*>(), nullptr);
    EXPECT_EQ(relayPassword(), second);
    EXPECT_TRUE(NxViewTest::showsStartOf(shown(editorOf(*page)), second)) << "shown once stored";
}

TEST_F(MailRelayPagesTest, RelayDeviceNameIsTheWarrantyNumberOrTheListPlaceholder)
{
    openTab(4);
    const QString none = QStringLiteral("No version information is available");
    struct Case {
        QString warranty;
        int entries;
        QString shown;
    };
    // The name is entry 15 of the version list. With 19 entries it is shown as it stands, even
    // when it is the "no information" text; with 3 entries there is no entry 15 and the page shows
    // "---".
    const Case cases[] = {{QStringLiteral("W2417-0042"), 19, QStringLiteral("W2417-0042")},
                          {none, 19, none},
                          {QString(), 3, QStringLiteral("---")}};
    for (Case const& c : cases) {
        QVector<QString> versions(c.entries, none);
        if (c.entries > 15)
            versions[15] = c.warranty;
        // The function holds its own copy of the list, so it can still be called after this
        // round's variable is gone. It is set before the page is built, which then opens with the
        // name already there.
        NxConf::NxDeviceInfoSource::set([versions] { return versions; }, nullptr);
        auto page = build<NxDispConfHRX>(DISPLAY_CONF_NETWORK_HRX);
        ASSERT_TRUE(page);
        const auto rows = rowButtonsOf(*page);
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_EQ(rows[1]->text(), c.shown);
        // The first two rows are for reading only; the password is the only one to edit.
        EXPECT_TRUE(rows[0]->isDisabled());
        EXPECT_TRUE(rows[1]->isDisabled());
    }
}

// The shipped warning and warning-hourglass pictures differ, so a slot tells 304 from 305.
TEST_F(MailRelayPagesTest, RelayStateWarningsShareSlotFiveAndVanishInEditMode)
{
    // If the two pictures were equal, the comparisons below couldn't tell connecting from failed.
    ASSERT_NE(warningPicture(267), warningPicture(268));
    setRelay(false);
    openTab(4);
    auto page = build<NxDispConfHRX>(DISPLAY_CONF_NETWORK_HRX);
    ASSERT_TRUE(page);
    struct Case {
        bool relay;
        NxCtx::NxHrxConnectionState state;
        NxView::NxIconId icon;
    };
    // An icon of 0 stands for an empty slot. A failed connection shows 267 with the relay on or
    // off, so the picture follows the state and not the switch.
    const Case cases[] = {{true, NxCtx::HRX_CONNECTING, 268},
                          {true, NxCtx::HRX_CONNECTED, 149},
                          {true, NxCtx::HRX_CONNECTION_FAILED, 267},
                          {false, NxCtx::HRX_CONNECTION_FAILED, 267},
                          {false, NxCtx::HRX_DISCONNECTED, 0}};
    for (Case const& c : cases) {
        // The switch is made and drained first, so the connection state of the case is the last
        // change the page hears of.
        setRelay(c.relay);
        drain();
        conf()->setHrxConnectionState(c.state);
        drain();
        page->updateWarnings();
        const auto shownSlots = warningSlots(*page);
        for (int i = 0; i < 8; ++i) {
            // Index 4 is the fifth slot; a picture anywhere else is an error in every case.
            if (i != 4) {
                EXPECT_TRUE(shownSlots[i].isNull()) << int(c.state) << " slot " << i;
            }
        }
        if (c.icon) {
            EXPECT_EQ(shownSlots[4], warningPicture(c.icon)) << int(c.state);
        } else {
            EXPECT_TRUE(shownSlots[4].isNull());
        }
    }
    // A state that does show a picture outside edit mode, even with the relay off as the loop left
    // it. Empty slots below can thus only come from the editing.
    conf()->setHrxConnectionState(NxCtx::HRX_CONNECTION_FAILED);
    beginEdit(NxDispConfHRX::ROW_PASSWORD, 2);
    page->updateWarnings();
    for (QImage const& s : warningSlots(*page))
        EXPECT_TRUE(s.isNull()) << "none while editing";
    endEdit(false);
    conf()->setHrxConnectionState(NxCtx::HRX_DISCONNECTED);
}

// ---- Screenshots -------------------------------------------------------------------------

TEST_F(MailRelayPagesTest, ScreenshotsOfTheMailAndRelayPages)
{
    // The window keeps a pointer to this factory, and m_window belongs to the fixture. Hence the
    // reset() at the end of each round, before the factory goes out of scope.
    NxDisplayFactory factory(NxCtx::MODEL_MIDDLE);
    // Entry 15 is the one the relay page shows as its device name; the others are fillers.
    NxConf::NxDeviceInfoSource::set(
        [] {
            QVector<QString> v(19, QStringLiteral("-"));
            v[15] = QStringLiteral("W2417-0042");
            return v;
        },
        nullptr);
    {
        auto live = Live::get();
        live->email(false)->setRecipient(QStringLiteral("maintenance.north@plant-example.com"));
        live->hrx(false)->setDevicePassword(QStringLiteral("Start#Pass12345"));
    }
    for (bool night : {false, true}) {
        // The theme is chosen before the window is created, so the pages are drawn in its colours
        // from the start.
        setNight(night);
        const NxView::NxUiColors& colors = Nx::NxLocator<NxView::NxUiColors>::get();
        const QString suffix = night ? QStringLiteral("_night.png") : QStringLiteral("_day.png");
        openTab(3);
        m_window = std::make_unique<NxView::NxMainWindow>(m_mgr.get(), nullptr, &m_screenLive, &m_signalLive);
        m_window->setDisplayFactory(&factory);
        m_window->show();
        // The selection is in place before the page opens, so the picture shows the recipient's
        // row lit.
        conf()->setSelectedObjRow(1);
        conf()->setSelectedObjColumn(2);
        m_window->setDisplay(DISPLAY_CONF_NETWORK_EMAIL);
        drain();
        ASSERT_NE(m_window->findChild<NxDispConfEmail*>(), nullptr);
        // As key 8 leaves it: the context's list, announced.
        conf()->getWarnings()->append(309);
        emit conf()->newWarnings();
        drain();
        EXPECT_FALSE(warningSlots(*m_window->findChild<NxDispConfEmail*>())[7].isNull());
        QImage shot = grab(*m_window);
        keep(shot, QStringLiteral("network_email") + suffix);
        EXPECT_EQ(shot.width(), 800);
        EXPECT_GE(shot.height(), 480);
        // One point near the left edge stands for the background. It must have the colour of the
        // theme in use, so a page that stayed in its day colours would fail at night.
        EXPECT_EQ(shot.pixelColor(5, 34 + 100), colors.getDispBackground());
        conf()->getWarnings()->clear();

        openTab(4);
        // Set before the display changes: the page must pick up a state that already exists when
        // it opens.
        conf()->setHrxConnectionState(NxCtx::HRX_CONNECTION_FAILED);
        m_window->setDisplay(DISPLAY_CONF_NETWORK_HRX);
        drain();
        auto* relay = m_window->findChild<NxDispConfHRX*>();
        ASSERT_NE(relay, nullptr);
        EXPECT_EQ(warningSlots(*relay)[4], warningPicture(267)) << "305";
        EXPECT_TRUE(NxViewTest::showsStartOf(shown(editorOf(*relay)), QStringLiteral("Start#Pass12345"))) << "clear";
        shot = grab(*m_window);
        keep(shot, QStringLiteral("network_relay") + suffix);
        EXPECT_EQ(shot.pixelColor(5, 34 + 100), colors.getDispBackground());
        conf()->setHrxConnectionState(NxCtx::HRX_DISCONNECTED);

        conf()->setSelectedObjRow(NxDispConfHRX::ROW_PASSWORD);
        conf()->setSelectedObjColumn(2);
        conf()->setEditionMode(true);
        drain();
        // Sends a fixed text by signal instead of pressing key 8, so the kept picture shows the
        // same proposal in each run.
        emit conf()->signalSetTextInKeyboardEditLine(QStringLiteral("Gen3rated!Pass#77"));
        drain();
        shot = grab(*m_window);
        keep(shot, QStringLiteral("network_relay_proposal") + suffix);
        auto* keyboard = relay->findChild<NxView::NxWidget::NxKeyboardWidget*>();
        ASSERT_NE(keyboard, nullptr);
        // The first key typed after a proposal replaces it, leaving "x" alone, whereas typing
        // after the stored password adds to it.
        type(keyboard, QStringLiteral("x"));
        drain();
        shot = grab(*m_window);
        keep(shot, QStringLiteral("network_relay_typed") + suffix);
        auto* line = keyboard->findChild<NxView::NxWidget::NxKeyboardLineEditWidget*>();
        EXPECT_EQ(line->QLabel::text(), QStringLiteral("x")) << "typed in clear";
        // The keyboard is closed and the events are drained while the window still exists, so the
        // next round starts outside edit mode.
        conf()->setEditionMode(false);
        drain();
        m_window.reset();
    }
}

} // namespace nxmailrelaypages_test
