/*
 * Tests the on-screen keyboard widget: walking its grid of keys, switching pages and layouts,
 * typing, validating, masking and proposing a text. Arrow keys come in as signals of a keyboard
 * manager, soft keys as a signal of a small test context, and touches as mouse clicks on the key
 * widgets. The tests then compare getText(), the displayed text, the focused key index and
 * inputAcceptable(). These are deliberately checked apart, since a text can match its pattern and
 * still not be acceptable, and a masked text is displayed differently from what is stored.
 */
#include "Configuration/nxconfiguration.h"
#include "Context/nxcontext.h"
#include "Context/nxcontextmgr.h"
#include "Keyboard/nxkeyboardmgr.h"
#include "View/Widget/nxkeyboardkeywidget.h"
#include "View/Widget/nxkeyboardlineeditwidget.h"
#include "View/Widget/nxkeyboardwidget.h"
#include "nxeditortestsupport.h"
#include "nxviewtestsupport.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QTest>

#include <memory>
#include <set>

using namespace NxView::NxWidget;
using NxKeyboard::NxKey;

namespace {

// A context that only carries its manager and the soft-key signal.
class NxKeyboardTestContext : public NxCtx::NxContext {
    Q_OBJECT
public:
    explicit NxKeyboardTestContext(NxCtx::NxContextMgr* manager) : NxContext(manager) {}
    // Entering and leaving the context does nothing, so whatever changes in the widget comes from
    // the signals a test sends.
    void activate() override {}
    void deactivate() override {}
    NxView::NxDisp::NxDisplayId displayId() override { return NxView::NxDisp::DISPLAY_NONE; }
    NxCtx::NxContextId type() override { return NxCtx::CONTEXT_CONFIGURATION; }
    // Emits the signal that a physical soft key would cause, which lets a test press a soft key
    // without a menu bar.
    void softKey(NxKey key) { emit signalPhysicalKeyboardSoftKey(key); }
};

class NxKeyboardWidgetTest : public NxViewTest::NxThemeFixture {
protected:
    void SetUp() override
    {
        NxThemeFixture::SetUp();
        // The manager's waveform context reads the wiring.
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(std::make_unique<NxConf::NxConfiguration>());
        // Each object is handed a bare pointer to the one before it, so they are created in this
        // order: keyboard manager, context manager, context, widget.
        m_keyboard = std::make_unique<NxKeyboard::NxKeyboardMgr>(nullptr);
        m_manager = std::make_unique<NxCtx::NxContextMgr>(QCoreApplication::instance(), m_keyboard.get(), nullptr);
        m_context = std::make_unique<NxKeyboardTestContext>(m_manager.get());
        m_widget = std::make_unique<NxKeyboardWidget>(m_context.get(), nullptr);
    }
    void TearDown() override
    {
        // Reverse order of creation, so that no object outlives one it points to. The
        // configuration is withdrawn only after the manager that reads it is gone.
        m_widget.reset();
        m_context.reset();
        m_manager.reset();
        m_keyboard.reset();
        Nx::NxLocatorMt<NxConf::NxConfiguration>::provide(nullptr);
        NxThemeFixture::TearDown();
    }

    NxKeyboardKeyWidget* key(int index) const
    {
        // Keys are numbered row by row, ten to a row: index 38 is row 3, column 8. The index must
        // name a filled cell, because the item is used without a null check.
        auto* grid = m_widget->findChild<QGridLayout*>();
        return static_cast<NxKeyboardKeyWidget*>(grid->itemAtPosition(index / 10, index % 10)->widget());
    }
    // The index of the key that has the focus look; -1 for none, -2 for more than one.
    int focused() const
    {
        // The first focused key replaces -1 by its index. Any further one turns the result into
        // -2, which then stays, so two focused keys can never pass for one.
        int found = -1;
        for (int i = 0; i < NxKeyboardWidget::KEY_COUNT; ++i)
            if (key(i)->property("keyFocus").toBool())
                found = found == -1 ? i : -2;
        return found;
    }
    // Emits the release signals, as the widget acts when a key is let go. Any key not listed,
    // KEY_BACK included, is sent as the back key.
    void arrow(NxKey k)
    {
        switch (k) {
        case NxKeyboard::KEY_UP:
            emit m_keyboard->upKeyReleased();
            break;
        case NxKeyboard::KEY_DOWN:
            emit m_keyboard->downKeyReleased();
            break;
        case NxKeyboard::KEY_LEFT:
            emit m_keyboard->leftKeyReleased();
            break;
        case NxKeyboard::KEY_RIGHT:
            emit m_keyboard->rightKeyReleased();
            break;
        case NxKeyboard::KEY_ENTER:
            emit m_keyboard->enterKeyReleased();
            break;
        default:
            emit m_keyboard->backKeyReleased();
            break;
        }
    }
    void touch(int index) { QTest::mouseClick(key(index), Qt::LeftButton); }
    // The characters of the defined keys of the current page.
    std::set<char> definedKeys() const
    {
        // A set drops order and position, so a test states which characters a page offers without
        // fixing where they are.
        std::set<char> keys;
        for (int i = 0; i < NxKeyboardWidget::CHARACTER_KEY_COUNT; ++i)
            if (key(i)->property("defined").toBool())
                keys.insert(key(i)->ident());
        return keys;
    }
    // Returned as a plain label because the tests need its text and its image, nothing more. With
    // masking on, this text is asterisks while getText() holds the characters.
    QLabel* display() const { return m_widget->findChild<NxKeyboardLineEditWidget*>(); }
    // Types by touch: for each character the lowercase, uppercase and symbols pages are opened in
    // turn until one has a key for it. The keyboard is left on the page of the last character
    // found, and a character on none of the pages is skipped without a failure.
    void typeText(const QString& text)
    {
        for (QChar c : text) {
            const char wanted = c.toLatin1();
            for (NxKeyboardPage page : {KEYBOARD_LOWERCASE, KEYBOARD_UPPERCASE, KEYBOARD_SYMBOLS}) {
                m_widget->setPage(page);
                int at = -1;
                for (int i = 0; i < NxKeyboardWidget::CHARACTER_KEY_COUNT && at < 0; ++i)
                    if (key(i)->ident() == wanted)
                        at = i;
                if (at >= 0) {
                    touch(at);
                    // Leaves the page loop after the touch. Otherwise a character present on
                    // several pages would be typed once for each of them.
                    break;
                }
            }
        }
    }

    std::unique_ptr<NxKeyboard::NxKeyboardMgr> m_keyboard;
    std::unique_ptr<NxCtx::NxContextMgr> m_manager;
    std::unique_ptr<NxKeyboardTestContext> m_context;
    std::unique_ptr<NxKeyboardWidget> m_widget;
};

} // namespace

// Each step starts from the key reached by the step before. Up from 5 wraps to 35 in the same
// column, left from 30 wraps to 39 in the same row, and right brings it back to 30. Enter and back
// are included to show that they do not move the focus.
TEST_F(NxKeyboardWidgetTest, ArrowsWalkTheGridAndWrap)
{
    EXPECT_EQ(focused(), 0);
    for (int i = 0; i < 5; ++i)
        arrow(NxKeyboard::KEY_RIGHT);
    ASSERT_EQ(focused(), 5);
    struct Step {
        NxKey key;
        int expected;
    };
    const Step steps[] = {{NxKeyboard::KEY_UP, 35},    {NxKeyboard::KEY_DOWN, 5},   {NxKeyboard::KEY_LEFT, 4},
                          {NxKeyboard::KEY_DOWN, 14},  {NxKeyboard::KEY_DOWN, 24},  {NxKeyboard::KEY_DOWN, 34},
                          {NxKeyboard::KEY_LEFT, 33},  {NxKeyboard::KEY_LEFT, 32},  {NxKeyboard::KEY_LEFT, 31},
                          {NxKeyboard::KEY_LEFT, 30},  {NxKeyboard::KEY_LEFT, 39},  {NxKeyboard::KEY_RIGHT, 30},
                          {NxKeyboard::KEY_ENTER, 30}, {NxKeyboard::KEY_BACK, 30}};
    for (const Step& s : steps) {
        arrow(s.key);
        EXPECT_EQ(focused(), s.expected) << int(s.key);
    }
    // The focused key wears a focus-coloured border.
    const QImage clear = NxEditorTest::shot(*key(30));
    // Pixels are counted, so the test does not depend on the exact place of the border. The
    // neighbouring key must have none of the colour.
    EXPECT_GT(NxEditorTest::countColour(clear, NxView::YELLOW), 40);
    EXPECT_EQ(NxEditorTest::countColour(NxEditorTest::shot(*key(31)), NxView::YELLOW), 0);
}

TEST_F(NxKeyboardWidgetTest, GivenTextIsNotAcceptableUntilAKeyIsTyped)
{
    m_widget->setInputType(KEYBOARD_INPUT_CAMPAIGN_NAME);
    // ABC matches the campaign pattern, so the refusal below is due to nothing having been typed
    // yet, not to the text.
    m_widget->setText(QStringLiteral("ABC"));
    EXPECT_FALSE(m_widget->inputAcceptable());
    arrow(NxKeyboard::KEY_RIGHT);
    EXPECT_FALSE(m_widget->inputAcceptable()) << "an arrow key types nothing";
    // A blank key of the few-symbols page types nothing but counts.
    m_context->softKey(NxKeyboard::KEY_MENU_3);
    // For a campaign name the symbols page has just three characters, and key 0 carries none of
    // them. The touch adds nothing to the text but still counts as the user having typed.
    touch(0);
    EXPECT_EQ(m_widget->getText(), QStringLiteral("ABC"));
    EXPECT_TRUE(m_widget->inputAcceptable());
    // ...and moves the focus to the first blank key.
    EXPECT_EQ(focused(), 0);
}

TEST_F(NxKeyboardWidgetTest, SoftKeyFiveTypesTheFocusedKeyAndBackspaceAndClearEdit)
{
    // An empty text makes the first backspace an edge case: it changes nothing, yet it counts as a
    // typed key.
    m_widget->setText(QString());
    touch(38);
    EXPECT_EQ(m_widget->getText(), QString()) << "backspace on an empty text";
    EXPECT_TRUE(m_widget->inputAcceptable());
    // The touched key took the focus: from 38 down twice and right is 19.
    ASSERT_EQ(focused(), 38);
    // Down from 38 wraps to 8, down again gives 18, and right gives 19, the p key.
    arrow(NxKeyboard::KEY_DOWN);
    arrow(NxKeyboard::KEY_DOWN);
    arrow(NxKeyboard::KEY_RIGHT);
    // Soft key 5 types p, soft key 2 switches to the uppercase page, and soft key 5 types the same
    // position again as P. The focus stays on 19 through the change of page.
    m_context->softKey(NxKeyboard::KEY_MENU_5);
    m_context->softKey(NxKeyboard::KEY_MENU_2);
    m_context->softKey(NxKeyboard::KEY_MENU_5);
    EXPECT_EQ(m_widget->getText(), QStringLiteral("pP"));
    EXPECT_EQ(focused(), 19);
    // Key 38 removes one character, pP becoming p, while key 39 empties the whole text.
    touch(38);
    EXPECT_EQ(m_widget->getText(), QStringLiteral("p"));
    touch(39);
    EXPECT_EQ(m_widget->getText(), QString());
    EXPECT_EQ(focused(), 39);
}

TEST_F(NxKeyboardWidgetTest, SymbolsPageFollowsTheInputType)
{
    struct Case {
        NxKeyboardInputType type;
        std::set<char> keys;
    };
    // The two backslash escapes each stand for a single character, so the literal holds 31
    // characters, which the last line of the test confirms.
    const std::string all = "#$%&'`\"()*/[\\]^{|}~._-+@!?:;<=>";
    const Case cases[] = {{KEYBOARD_INPUT_CAMPAIGN_NAME, {'&', '_', '-'}},
                          {KEYBOARD_INPUT_SELECTION_NAME, {'&', '_', '-'}},
                          {KEYBOARD_INPUT_PROFILE_NAME, {'.', '_', '-', '@'}},
                          {KEYBOARD_INPUT_EMAIL, std::set<char>(all.begin(), all.end())},
                          {KEYBOARD_INPUT_PASSWORD, std::set<char>(all.begin(), all.end())}};
    // One widget goes through all the types, so every change of type must rebuild the symbols
    // page. A page kept from the selection name, for example, would lack the dot and the @ of the
    // profile name.
    for (const Case& c : cases) {
        m_widget->setInputType(c.type);
        m_context->softKey(NxKeyboard::KEY_MENU_3);
        EXPECT_EQ(definedKeys(), c.keys) << int(c.type);
    }
    EXPECT_EQ(all.size(), 31u);
}

// Key 10 is q in one layout and a in the other, and key 29 changes from @ to m. Soft key 2 in
// between shows that the uppercase page follows the chosen layout too, and the focus stays on 10
// throughout.
TEST_F(NxKeyboardWidgetTest, CountryKeySwitchesLayoutsAndKeepsTheFocus)
{
    arrow(NxKeyboard::KEY_DOWN);
    EXPECT_EQ(key(10)->ident(), 'q');
    m_context->softKey(NxKeyboard::KEY_MENU_4);
    EXPECT_EQ(m_widget->country(), KEYBOARD_AZERTY);
    EXPECT_EQ(key(10)->ident(), 'a');
    EXPECT_EQ(key(29)->ident(), 'm');
    EXPECT_EQ(focused(), 10);
    m_context->softKey(NxKeyboard::KEY_MENU_2);
    EXPECT_EQ(key(10)->ident(), 'A');
    m_context->softKey(NxKeyboard::KEY_MENU_4);
    m_context->softKey(NxKeyboard::KEY_MENU_1);
    EXPECT_EQ(m_widget->country(), KEYBOARD_QWERTY);
    EXPECT_EQ(key(29)->ident(), '@');
    EXPECT_EQ(focused(), 10);
}

TEST_F(NxKeyboardWidgetTest, AmpersandKeyShowsAndTypesOne)
{
    m_widget->setPage(KEYBOARD_SYMBOLS);
    // Qt takes a single ampersand in a label as a shortcut marker and does not draw it. The
    // caption therefore has two, while the key types one.
    EXPECT_EQ(key(4)->text(), QStringLiteral("&&"));
    touch(4);
    EXPECT_EQ(m_widget->getText(), QStringLiteral("&"));
}

TEST_F(NxKeyboardWidgetTest, EveryPatternCompiles)
{
    // An expression with a syntax error never matches, so it would refuse every input without any
    // message. The loop covers the types numbered 0 to 9.
    for (int t = 0; t <= 9; ++t)
        EXPECT_TRUE(NxKeyboardWidget::validatorOf(NxKeyboardInputType(t)).isValid()) << t;
}

TEST_F(NxKeyboardWidgetTest, ValidatorsAcceptAndRefuse)
{
    struct Case {
        NxKeyboardInputType type;
        const char* text;
        bool accepted;
    };
    const Case cases[] = {
        {KEYBOARD_INPUT_CAMPAIGN_NAME, "AB_1-&", true},
        {KEYBOARD_INPUT_CAMPAIGN_NAME, "ABCDEFGH", true},
        {KEYBOARD_INPUT_CAMPAIGN_NAME, "Ab_1", false},
        {KEYBOARD_INPUT_CAMPAIGN_NAME, "ABCDEFGHI", false},
        {KEYBOARD_INPUT_CAMPAIGN_NAME, "", false},
        {KEYBOARD_INPUT_SELECTION_NAME, "Sel-1_&abcde", true},
        {KEYBOARD_INPUT_SELECTION_NAME, "Sel.1", false},
        {KEYBOARD_INPUT_FREE_TEXT, "", true},
        {KEYBOARD_INPUT_FREE_TEXT, "any text, even with $ymbols", true},
        {KEYBOARD_INPUT_EMAIL, "jean.dupont@example.com", true},
        {KEYBOARD_INPUT_EMAIL, "a-b_c@mail.example.fr", true},
        {KEYBOARD_INPUT_EMAIL, "jean@localhost", false},
        {KEYBOARD_INPUT_EMAIL, "@example.com", false},
        {KEYBOARD_INPUT_EMAIL, "jean dupont@example.com", false},
        {KEYBOARD_INPUT_EMAIL, "jean@example.c", false},
        {KEYBOARD_INPUT_HOST_NAME, "pool.ntp.org", true},
        {KEYBOARD_INPUT_HOST_NAME, "ntp-1.example", true},
        {KEYBOARD_INPUT_HOST_NAME, "localhost", false},
        {KEYBOARD_INPUT_HOST_NAME, "pool..org", false},
        {KEYBOARD_INPUT_HOST_NAME, "pool.ntp.", false},
        {KEYBOARD_INPUT_PROFILE_NAME, "a.b_c-@1", true},
        {KEYBOARD_INPUT_PROFILE_NAME, "a.b_c-@12", false},
        {KEYBOARD_INPUT_TIME, "23:59", true},
        {KEYBOARD_INPUT_TIME, "24:00", false},
        {KEYBOARD_INPUT_DATE, "17/12/2026", true},
        {KEYBOARD_INPUT_PASSWORD, "Abcdefghij1k", false},
        {KEYBOARD_INPUT_PASSWORD, "Abcdefghij1k#", true},
        {KEYBOARD_INPUT_PASSWORD, "Abcdefghij1]", true},
        {KEYBOARD_INPUT_PASSWORD, "Abcdefghij1\\", true},
        {KEYBOARD_INPUT_PASSWORD, "Abcdefghij1-", true},
        {KEYBOARD_INPUT_PASSWORD, "abcdefghij1#", false},
        {KEYBOARD_INPUT_PASSWORD, "ABCDEFGHIJ1#", false},
        {KEYBOARD_INPUT_PASSWORD, "Abcdefghijk#", false},
        {KEYBOARD_INPUT_PASSWORD, "Abcdefgh1#x", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NxKeyboardWidget::validatorOf(c.type).match(QString::fromLatin1(c.text)).hasMatch(), c.accepted)
            << int(c.type) << " " << c.text;
    // Checks both sides of the limit for free text: 51 characters are refused, and the first 50 of
    // them are accepted.
    const QString tooLong(51, QLatin1Char('x'));
    EXPECT_FALSE(NxKeyboardWidget::validatorOf(KEYBOARD_INPUT_FREE_TEXT).match(tooLong).hasMatch());
    EXPECT_TRUE(NxKeyboardWidget::validatorOf(KEYBOARD_INPUT_FREE_TEXT).match(tooLong.left(50)).hasMatch());
}

TEST_F(NxKeyboardWidgetTest, DisplayColourFollowsAcceptability)
{
    // The widget is not shown in this test, so it is given its preferred size before its display
    // is painted.
    m_widget->resize(m_widget->sizeHint());
    m_widget->setInputType(KEYBOARD_INPUT_CAMPAIGN_NAME);
    m_widget->setText(QStringLiteral("abc"));
    EXPECT_GT(NxEditorTest::countColour(NxEditorTest::shot(*display()), NxView::RED), 20);
    // The colour depends on the pattern alone. This given text is painted black although nothing
    // was typed, a state in which inputAcceptable() is still false.
    m_widget->setText(QStringLiteral("ABC"));
    const QImage ok = NxEditorTest::shot(*display());
    EXPECT_EQ(NxEditorTest::countColour(ok, NxView::RED), 0);
    EXPECT_GT(NxEditorTest::countColour(ok, NxView::BLACK), 20);
}

TEST_F(NxKeyboardWidgetTest, PasswordOpensEmptyAndShowsOnlyMasks)
{
    // The text is set before the type here and after it further down, because an existing text
    // must disappear in either order.
    m_widget->setText(QStringLiteral("Old-Secret-99"));
    m_widget->setInputType(KEYBOARD_INPUT_PASSWORD);
    EXPECT_EQ(m_widget->getText(), QString());
    EXPECT_EQ(display()->text(), QString());
    m_widget->setText(QStringLiteral("Old-Secret-99"));
    EXPECT_EQ(m_widget->getText(), QString()) << "a secret given to a masked keyboard is not shown";
    // These are 11 characters, one short of the minimum and without a symbol. The # that follows
    // supplies both, giving the 12 asterisks expected below.
    typeText(QStringLiteral("Abcdefghij1"));
    EXPECT_FALSE(m_widget->inputAcceptable());
    typeText(QStringLiteral("#"));
    EXPECT_EQ(m_widget->getText(), QStringLiteral("Abcdefghij1#"));
    EXPECT_EQ(display()->text(), QString(12, QLatin1Char('*')));
    EXPECT_TRUE(m_widget->inputAcceptable());
    // Any pass phrase, masked on request.
    m_widget->setInputType(KEYBOARD_INPUT_FREE_TEXT);
    // Masking can be switched on for a type other than the password. The display must be empty
    // afterwards, so none of the characters typed before carry over.
    m_widget->setMasked(true);
    EXPECT_EQ(display()->text(), QString());
    typeText(QStringLiteral("ab"));
    EXPECT_EQ(display()->text(), QStringLiteral("**"));
    EXPECT_EQ(m_widget->getText(), QStringLiteral("ab"));
}

TEST_F(NxKeyboardWidgetTest, AuxTextIsHiddenUntilSet)
{
    // A child of a hidden widget is never reported as visible, so without show() the first
    // visibility check would prove nothing.
    m_widget->show();
    QLabel* aux = nullptr;
    // The auxiliary label is recognised by its italic font. If several labels were italic, the
    // last one found would be used.
    for (QLabel* l : m_widget->findChildren<QLabel*>())
        if (l->font().italic())
            aux = l;
    ASSERT_NE(aux, nullptr);
    EXPECT_FALSE(aux->isVisible());
    m_widget->setAuxText(QStringLiteral("> 11 characters"));
    EXPECT_TRUE(aux->isVisible());
    EXPECT_EQ(aux->text(), QStringLiteral("> 11 characters"));
}

#include "nxkeyboardwidget_test.moc"

TEST_F(NxKeyboardWidgetTest, ProposalShowsInClearCountsAsTypedAndGoesAtTheFirstKey)
{
    m_widget->setMasked(true);
    EXPECT_FALSE(m_widget->inputAcceptable());
    // A proposal differs from setText() in two ways: it is displayed in clear on a masked
    // keyboard, and it counts as typed, so it can be confirmed at once.
    m_widget->setProposal(QStringLiteral("Kx4-Tq9-Lm2"));
    EXPECT_EQ(display()->text(), QStringLiteral("Kx4-Tq9-Lm2")) << "in clear, so that it can be noted";
    EXPECT_EQ(m_widget->getText(), QStringLiteral("Kx4-Tq9-Lm2"));
    EXPECT_TRUE(m_widget->inputAcceptable()) << "confirmable untouched";
    m_widget->slotKeyboardDirKeyReleased(NxKeyboard::KEY_RIGHT);
    EXPECT_EQ(m_widget->getText(), QStringLiteral("Kx4-Tq9-Lm2")) << "walking the keys keeps it";
    // A second proposal replaces the first and is again shown in clear.
    m_widget->setProposal(QStringLiteral("Second-one"));
    EXPECT_EQ(display()->text(), QStringLiteral("Second-one"));

    // The result is z alone, not the proposal with z added. typeText() also sets the page before
    // it touches the key, and it is the typed character that removes the proposal.
    typeText(QStringLiteral("z"));
    EXPECT_EQ(m_widget->getText(), QStringLiteral("z")) << "typing starts afresh";
    EXPECT_EQ(display()->text(), QStringLiteral("*")) << "and masked again";
    EXPECT_TRUE(m_widget->inputAcceptable());

    // On a keyboard that does not mask, the first key also replaces the proposal.
    m_widget->setMasked(false);
    m_widget->setText(QStringLiteral("stored"));
    // One character more than the 50 that free text allows. Counting as typed does not exempt a
    // proposal from the pattern.
    m_widget->setProposal(QString(51, QLatin1Char('p')));
    EXPECT_FALSE(m_widget->inputAcceptable()) << "the validator still rules";
    // All 51 characters go at the first key, and q is displayed as itself because masking is off.
    typeText(QStringLiteral("q"));
    EXPECT_EQ(display()->text(), QStringLiteral("q"));
}
