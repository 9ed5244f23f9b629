/*
 * Drives set-up pages against a live context manager and checks what they draw and what they send
 * back. Selection travels inwards: a test writes it into the configuration context, emits a
 * signal, and the page reads the context again. Touches travel outwards through the keyboard
 * manager, whose signals the fixture collects in `reports` and `keys` for a test to compare. The
 * page base is tested on a small page with known rows, the set-up menu on the screen the display
 * factory builds, and the last test shows both in a main window. Pages are locals of a test, so
 * they are gone before TearDown() stops the manager.
 */
#include "Configuration/Sections/nxconfsystem.h"
#include "Configuration/nxconfiguration.h"
#include "ConfigurationEnums/nxstatuscore.h"
#include "Container/nxlivedisplay.h"
#include "Context/Configuration/nxcontextconfiguration.h"
#include "Context/Configuration/nxpopupvalue.h"
#include "Context/nxcontexthistoryitem.h"
#include "Context/nxcontextmgr.h"
#include "FileSystem/nxfilesystem.h"
#include "Keyboard/nxkeyboardmgr.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "View/Display/Configuration/nxdispconf.h"
#include "View/Display/Configuration/nxdispconfiguration.h"
#include "View/Display/nxdisplayfactory.h"
#include "View/Widget/nxbutton.h"
#include "View/Widget/nxdirectionbutton.h"
#include "View/Widget/nxdownbutton.h"
#include "View/Widget/nxeditpopup.h"
#include "View/Widget/nxiconbutton.h"
#include "View/Widget/nxkeyboardlineeditwidget.h"
#include "View/Widget/nxleftbutton.h"
#include "View/Widget/nxlineeditor.h"
#include "View/Widget/nxmultifieldslineeditor.h"
#include "View/Widget/nxrightbutton.h"
#include "View/Widget/nxtexticonbutton.h"
#include "View/Widget/nxtitle.h"
#include "View/Widget/nxupbutton.h"
#include "View/nxmainwindow.h"
#include "View/nxmenu.h"
#include "View/nxmenubutton.h"
#include "nxfakeboardmanager.h"
#include "nxsetupmanagerfixture.h"
#include "nxtestbus.h"
#include "nxtestroot.h"
#include "nxviewtestsupport.h"

#include <QLabel>
#include <QTest>

#include <memory>
#include <utility>
#include <vector>

using namespace NxView::NxDisp;
using NxView::NxWidget::NxButton;
using NxView::NxWidget::NxLineEditor;

namespace {

using NxSetupReport = std::pair<int, int>;

// A set-up page of four rows: a button, a line editor, a button and a line editor together,
// a disabled button; and an object in neither list.
class NxSetupTestPage : public NxDispConf {
public:
    // The widgets come first, then the two lists, then the connections; updateFocus() has to come
    // last because it works on the filled lists.
    NxSetupTestPage(NxCtx::NxContextMgr* manager, NxView::NxMTab::NxMenu* menu)
        : NxDispConf(manager, menu, DISPLAY_CONF_SYSTEM, QStringLiteral("SYSTEM"), 199, nullptr)
    {
        row1 = new NxButton(QStringLiteral("Lock"), 200, body());
        row2 = new NxLineEditor(NxView::NxWidget::LINE_EDITOR_ENTER, QStringLiteral("Site"), 0);
        row3 = new NxButton(QStringLiteral("Both"), 200, body());
        row3Editor = new NxLineEditor(NxView::NxWidget::LINE_EDITOR_ARROWS, QStringLiteral("50 Hz"), 0);
        row4 = new NxButton(QStringLiteral("Off"), 200, body());
        row4->setDisabled(true);
        loose = new NxButton(QStringLiteral("Gauge"), 200, body());
        auto* layout = new QVBoxLayout(body());
        for (QWidget* w : std::initializer_list<QWidget*>{row1, row2, row3, row3Editor, row4, loose})
            layout->addWidget(w);
        // The index in a list is the row less one, and a null entry holds the place of a row
        // without that kind of widget. Index 1 of `buttons` is null because row 2 is an editor
        // alone, and `lineEditors` ends at index 2, so row 4 lies past its end. Adding an editor
        // here also changes the row the tests expect for `loose`.
        buttons = {row1, nullptr, row3, row4};
        lineEditors = {nullptr, row2, row3Editor};
        // `loose` is connected like the others although no list holds it, so that its touches
        // reach the page and take the path for an unknown object.
        for (NxButton* b : {row1, row3, row4, loose}) {
            connect(b, &NxButton::pressed, this, &NxSetupTestPage::manageObjectPressed);
            connect(b, &NxButton::released, this, &NxSetupTestPage::manageObjectReleased);
        }
        // An editor is touched through its label: the label is what sends the signals and what the
        // tests press.
        for (NxLineEditor* e : {row2, row3Editor}) {
            connect(e->label(), &NxButton::pressed, this, &NxSetupTestPage::manageObjectPressed);
            connect(e->label(), &NxButton::released, this, &NxSetupTestPage::manageObjectReleased);
        }
        // The selection is already in the context when a page is built, so the first focus is
        // taken from there without waiting for a signal.
        updateFocus();
    }
    void openEditor(NxView::NxWidget::NxMultiFieldsLineEditor* content)
    {
        openEditPopup(content, new NxView::NxWidget::NxTitle(*title(), QStringLiteral("Nominal")));
    }
    void closeEditor() { closeEditPopup(); }
    void openKeyboard(QString const& text, NxView::NxWidget::NxKeyboardInputType type)
    {
        openVirtualKeyboard(*title(), QStringLiteral("Site"), text, type);
    }
    QString closeKeyboard() { return closeVirtualKeyboard(); }
    // Tells whether the text may be stored, and writes through `text` either the typed text or, on
    // a refusal, an empty string. The overload above hands back the text itself and gives no
    // verdict.
    bool closeKeyboard(bool confirmed, QString* text) { return closeVirtualKeyboard(confirmed, text); }
    NxView::NxWidget::NxEditPopup* popup() const { return editPopup; }
    NxView::NxWidget::NxKeyboardWidget* keyboard() const { return keyboardWidget; }

    NxButton* row1;
    NxLineEditor* row2;
    NxButton* row3;
    NxLineEditor* row3Editor;
    NxButton* row4;
    NxButton* loose;
};

class NxSetupPagesTest : public NxViewTest::NxSetupManagerFixture {
protected:
    void SetUp() override
    {
        // An ASSERT that fails inside startManager() leaves that function alone. The wrapper makes
        // SetUp() return as well, so the lines below never use a keyboard manager that was not
        // built.
        ASSERT_NO_FATAL_FAILURE(startManager(true));
        m_keyboard->grab();
        // Each signal adds one entry, row first, in order of arrival. The lambda holds `this`,
        // which is sound because stopManager() destroys the sender, and the connection with it,
        // while the fixture still exists.
        QObject::connect(m_keyboard.get(), &NxKeyboard::NxKeyboardMgr::objectPressed,
                         [this](uint8_t row, uint8_t column) {
                             reports.push_back({row, column});
                         });
        // The bounds match the six entries of the table in watchKey().
        for (int k = 15; k <= 20; ++k)
            watchKey(NxKeyboard::NxKey(k));
    }
    void TearDown() override
    {
        stopManager();
    }
    // Records the touch keys the keyboard manager passes on, as +key at press and -key at release.
    void watchKey(NxKeyboard::NxKey key)
    {
        using K = NxKeyboard::NxKeyboardMgr;
        // Pointers to member signals let one pair of connections below serve whichever key is
        // asked for.
        struct Pair {
            void (K::*pressed)();
            void (K::*released)();
        };
        // The order is fixed by the index, the key less 15: 15 is up, 16 down, 17 left, 18 right,
        // 19 back and 20 enter. A key outside 15 to 20 would read beyond the table.
        const Pair pairs[] = {{&K::upKeyPressed, &K::upKeyReleased},     {&K::downKeyPressed, &K::downKeyReleased},
                              {&K::leftKeyPressed, &K::leftKeyReleased}, {&K::rightKeyPressed, &K::rightKeyReleased},
                              {&K::backKeyPressed, &K::backKeyReleased}, {&K::enterKeyPressed, &K::enterKeyReleased}};
        const Pair p = pairs[key - 15];
        QObject::connect(m_keyboard.get(), p.pressed, [this, key] { keys.push_back(int(key)); });
        QObject::connect(m_keyboard.get(), p.released, [this, key] { keys.push_back(-int(key)); });
    }
    NxCtx::NxContextConfiguration* conf() const { return m_mgr->contextConfiguration(); }
    // Both setters run before the signal, so a page that reacts to it finds the new pair complete.
    // The signal carries 0, 0 rather than the selection: after select(3, 1) a page lights row 3
    // because it asks the context, not because of the arguments.
    void select(uint8_t row, uint8_t column)
    {
        conf()->setSelectedObjRow(row);
        conf()->setSelectedObjColumn(column);
        emit conf()->newObjectSelected(0, 0);
    }
    // The state is read from a dynamic property. A property that was never set converts to false,
    // so a widget not yet styled counts as unlit.
    static bool lit(NxButton* b) { return b->property("NxHighlight").toBool(); }
    static bool lit(NxLineEditor* e) { return e->label()->property("NxHighlight").toBool(); }
    // Press and release are separate helpers because a page may report at either one, and the
    // tests look at `reports` in between.
    static void press(QWidget* w) { QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, w->rect().center()); }
    static void lift(QWidget* w) { QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, w->rect().center()); }
    static void touch(QWidget* w)
    {
        press(w);
        lift(w);
    }
    // Works as a toggle in these tests: the first call with a text locks, and a second call with
    // the same text unlocks.
    static void setPassword(QString const& password)
    {
        Nx::NxLocatorMt<NxConf::NxConfiguration>::get()->system(false)->setPassword(password);
    }
    QImage softKeyShot(int i) { return grab(*m_menu->findChildren<NxView::NxMTab::NxMenuButton*>().at(i)); }
    // Draws the expected soft key on a fresh bar without a manager. The size must equal the one
    // the fixture gives m_menu, 800 by 41, since the two pictures are compared pixel by pixel.
    static QImage referenceKey(int i, NxView::NxIconId icon, bool enabled, bool highlighted)
    {
        NxView::NxMTab::NxMenu bar(nullptr);
        bar.resize(800, 41);
        bar.setButtonIcon(uchar(i), icon);
        bar.setButtonDisabled(uchar(i), !enabled);
        bar.setButtonHighlighting(uchar(i), highlighted);
        return grab(*bar.findChildren<NxView::NxMTab::NxMenuButton*>().at(i));
    }
    void showSubMenu(unsigned char subMenu)
    {
        // The configuration context is appended only when it is not current already, so switching
        // between sub-menus reuses one history entry. It also makes sure that a current item
        // exists before the next line uses it.
        if (m_mgr->getCurrentHistoryItem() == nullptr || m_mgr->getCurrentHistoryItem()->getContext() != conf())
            m_mgr->appendToHistory(conf(), QVariant::fromValue(NxCtx::CONFIG_SUBMODE_GENERAL), subMenu, true);
        m_mgr->getCurrentHistoryItem()->setSubMenu(subMenu);
        // Both signals follow the change, so listeners read the new sub-menu: a menu that is
        // already open changes its grid without being rebuilt.
        emit conf()->newSubMenu();
        emit conf()->newMenuButtons();
    }

    std::vector<NxSetupReport> reports;
    // Holds signed key numbers, so a single sequence shows both the order of the keys and that
    // each press had its release.
    std::vector<int> keys;
};

// ---- Page base -----------------------------------------------------------------------------

TEST_F(NxSetupPagesTest, PageFocusFollowsTheSelectedRow)
{
    NxSetupTestPage page(m_mgr.get(), m_menu.get());
    // Rows count from 1, which leaves 0 free to mean that nothing is selected.
    select(0, 0);
    for (NxButton* b : {page.row1, page.row3, page.row4})
        EXPECT_FALSE(lit(b)) << "row 0 selects nothing";
    EXPECT_FALSE(lit(page.row2));
    EXPECT_FALSE(lit(page.row3Editor));

    select(1, 1);
    EXPECT_TRUE(lit(page.row1));
    EXPECT_FALSE(lit(page.row2));
    select(3, 1);
    EXPECT_FALSE(lit(page.row1));
    EXPECT_TRUE(lit(page.row3)) << "a row with both highlights both";
    EXPECT_TRUE(lit(page.row3Editor));
    EXPECT_TRUE(page.row3Editor->leftButton()->isVisibleTo(&page)) << "the focused editor shows its arrows";
    EXPECT_FALSE(page.row2->enterButton()->isVisibleTo(&page));
    // Column 2 is the editor column, column 1 the button column. Moving the focus must also take
    // the arrows away from the editor that loses it.
    select(2, 2);
    EXPECT_FALSE(page.row3Editor->leftButton()->isVisibleTo(&page));
    EXPECT_TRUE(page.row2->enterButton()->isVisibleTo(&page));
    select(4, 1);
    EXPECT_FALSE(lit(page.row4)) << "a disabled button is not highlighted";
    // Row 9 is past the end of both lists, which have 4 and 3 entries, and must be accepted
    // without lighting the last row.
    select(9, 1);
    EXPECT_FALSE(lit(page.row4));
}

TEST_F(NxSetupPagesTest, PageTouchReportsAtPressThenOnTheSelectionAtRelease)
{
    NxSetupTestPage page(m_mgr.get(), m_menu.get());
    page.show();
    // The selection is placed on another row first, because whether a touch reports at the press
    // or at the release depends on what is selected when the press comes.
    select(1, 1);
    press(page.row2->label());
    EXPECT_EQ(reports, (std::vector<NxSetupReport>{{2, 2}})) << "a new object at the press";
    lift(page.row2->label());
    EXPECT_EQ(reports.size(), 1u) << "nothing at its release";

    // The selection is moved by hand so that the second touch meets an object that is selected
    // already.
    select(2, 2); // what the context does with the report
    reports.clear();
    press(page.row2->label());
    EXPECT_TRUE(reports.empty()) << "the selected object: nothing at the press";
    lift(page.row2->label());
    EXPECT_EQ(reports, (std::vector<NxSetupReport>{{2, 2}}));

    reports.clear();
    // Row 2 is still the selection here, so row 3 counts as new and reports once, at its press.
    touch(page.row3);
    touch(page.loose);
    touch(page.loose);
    // (line editors + 1, 255) for an object in neither list, at the press every time.
    EXPECT_EQ(reports, (std::vector<NxSetupReport>{{3, 1}, {4, 255}, {4, 255}}));
}

TEST_F(NxSetupPagesTest, PageLockHidesTheFocusButKeepsTheTouches)
{
    NxSetupTestPage page(m_mgr.get(), m_menu.get());
    page.show();
    select(1, 1);
    ASSERT_TRUE(lit(page.row1));
    // No selection signal follows: the page has to notice the lock by itself and drop its
    // highlight.
    setPassword(QStringLiteral("1234"));
    EXPECT_FALSE(lit(page.row1)) << "hidden at once";
    touch(page.row3);
    EXPECT_EQ(reports, (std::vector<NxSetupReport>{{3, 1}}));
    // The selection moves while nothing is shown. That is why unlocking further down must light
    // row 3 and not the row that was lit before the lock.
    select(3, 1);
    EXPECT_FALSE(lit(page.row3));
    {
        // A page built while locked starts without focus too.
        NxSetupTestPage other(m_mgr.get(), m_menu.get());
        // Row 3 is selected at this point, so an unlit button shows that the constructor's own
        // updateFocus() respects the lock.
        EXPECT_FALSE(lit(other.row3));
    }
    // The same text for the second time, which unlocks.
    setPassword(QStringLiteral("1234"));
    EXPECT_TRUE(lit(page.row3)) << "unlocking shows it at once";
}

TEST_F(NxSetupPagesTest, PageEditorFollowsTheValueAndTurnsTouchesIntoKeys)
{
    NxSetupTestPage page(m_mgr.get(), m_menu.get());
    page.show();
    NxCtx::NxPopUpValue* value = conf()->popUpValue();
    ASSERT_NE(value, nullptr);
    // The value object belongs to the context, not to this test, so fields from before are dropped
    // first.
    value->clear();
    // Gives the fields 2, 3, 0 and V. The flag is false for V alone, which makes the unit a field
    // that cannot be edited.
    for (auto const& f : {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("0"), QStringLiteral("V")})
        value->append(f, f != QStringLiteral("V"));
    // Columns count from 1: column 2 is the second field, the 3. The cursor is set before the
    // pop-up opens, so the first highlight has to come from the context.
    value->setSelectedColumn(2);
    conf()->setEditionMode(true);
    // One width for each field; the list must stay as long as the number of fields appended above.
    auto* editor = new NxView::NxWidget::NxMultiFieldsLineEditor(value->value(), value->editableValue(),
                                                                 QVector<unsigned short>{30, 30, 30, 40});
    page.openEditor(editor);
    ASSERT_NE(page.popup(), nullptr);
    EXPECT_TRUE(page.popup()->isVisible());
    // The labels are looked up again at each call because their texts change during the test.
    // Empty ones are skipped, so only fields with a text are left.
    const auto fields = [&] {
        std::vector<QLabel*> out;
        for (QLabel* l : editor->findChildren<QLabel*>())
            if (!l->text().isEmpty())
                out.push_back(l);
        return out;
    };
    const QString focus =
        QStringLiteral("background-color : %1").arg(Nx::NxLocator<NxView::NxUiColors>::get().getFocus().name());
    // Joins the texts of all highlighted fields. A highlight left behind on an old field would
    // make the result longer, for example "34", and fail the comparison.
    const auto highlighted = [&] {
        QString which;
        for (QLabel* l : fields())
            if (l->styleSheet().contains(focus))
                which += l->text();
        return which;
    };
    const QString first = highlighted();
    EXPECT_EQ(first, QStringLiteral("3")) << "the field under the cursor";

    // The position counts from 1 like the cursor, so this changes the 3 under it. The value alone
    // redraws nothing; the signal on the next line does.
    value->replace(2, QStringLiteral("4"), true);
    emit conf()->newPopupValue();
    EXPECT_EQ(highlighted(), QStringLiteral("4")) << "new texts, the highlight stays on field 2";
    // Field 3 holds the 0. The cursor move is announced by the signal pages use for their row
    // focus, not by newPopupValue().
    value->setSelectedColumn(3);
    emit conf()->newObjectSelected(0, 0);
    EXPECT_EQ(highlighted(), QStringLiteral("0")) << "the cursor moved";

    // In edition the buttons of the pop-up stand for panel keys: a touch arrives as a key press
    // and its release. The order here, left, right, up, down, back, enter, is that of the numbers
    // expected below.
    touch(editor->leftButton());
    touch(editor->rightButton());
    touch(editor->upButton());
    touch(editor->downButton());
    touch(page.popup()->backButton());
    touch(page.popup()->enterButton());
    EXPECT_EQ(keys, (std::vector<int>{17, -17, 18, -18, 15, -15, 16, -16, 19, -19, 20, -20}));

    // This is the opposite direction: the context says that a panel key went down or up, and the
    // matching button on screen only mirrors it.
    emit conf()->leftKeySelected(true, false);
    EXPECT_TRUE(editor->leftButton()->highlight()) << "lit while the panel key is down";
    emit conf()->leftKeySelected(false, false);
    EXPECT_FALSE(editor->leftButton()->highlight());
    emit conf()->enterKeySelected(true, false);
    EXPECT_TRUE(page.popup()->enterButton()->property("NxHighlight").toBool());

    // The pop-up must be gone on return. No events are processed before the checks, so a deletion
    // left to the event loop would still show up among the page's children.
    page.closeEditor();
    EXPECT_EQ(page.popup(), nullptr);
    EXPECT_TRUE(page.findChildren<NxView::NxWidget::NxEditPopup*>().isEmpty());
    // Nothing of the pop-up is left to hear the context.
    emit conf()->newPopupValue();
    // A connection that outlived the pop-up would run on destroyed widgets here. The test has no
    // value to compare; getting past these signals is the check.
    emit conf()->leftKeySelected(true, false);
    conf()->setEditionMode(false);
}

TEST_F(NxSetupPagesTest, PageKeyboardGivesTheTypedTextOnlyWhenConfirmedAndAcceptable)
{
    NxSetupTestPage page(m_mgr.get(), m_menu.get());
    page.show();
    page.openKeyboard(QStringLiteral("North"), NxView::NxWidget::KEYBOARD_INPUT_SELECTION_NAME);
    ASSERT_NE(page.keyboard(), nullptr);
    auto* line = page.keyboard()->findChild<NxView::NxWidget::NxKeyboardLineEditWidget*>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(), QStringLiteral("North"));
    bool suffixed = false;
    // The pop-up may hold several titles, so one match is enough. The expected text is the page
    // title and the field name passed to openVirtualKeyboard(), joined by a dash.
    for (auto* t : page.popup()->findChildren<NxView::NxWidget::NxTitle*>())
        suffixed = suffixed || t->titleText() == QStringLiteral("SYSTEM \u2013 Site");
    EXPECT_TRUE(suffixed);
    touch(page.popup()->enterButton());
    EXPECT_EQ(keys, (std::vector<int>{20, -20}));
    // Types a character without touching a key on the screen. It is added to the opening text,
    // hence "North2" below.
    page.keyboard()->slotKeyReleased('2');
    // Closing takes down both the keyboard and the pop-up around it, and both pointers must be
    // null afterwards.
    EXPECT_EQ(page.closeKeyboard(), QStringLiteral("North2"));
    EXPECT_EQ(page.keyboard(), nullptr);
    EXPECT_EQ(page.popup(), nullptr);

    struct Case {
        const char* typed;
        bool confirmed;
        bool stored;
    };
    // A selection name is 1 to 12 of letters, digits, "-", "_" and "&".
    for (Case c : {Case{"Plant-7", true, true}, Case{"Plant.7", true, false}, Case{"Plant-7", false, false}}) {
        // Opened empty, so the typed characters are the whole text. The second case fails on its
        // dot although it is confirmed; the third is acceptable but not confirmed.
        page.openKeyboard(QString(), NxView::NxWidget::KEYBOARD_INPUT_SELECTION_NAME);
        for (const char* p = c.typed; *p; ++p)
            page.keyboard()->slotKeyReleased(*p);
        // Starts with a marker so that a refusal is seen to overwrite it with an empty string, not
        // merely to leave the caller's text alone.
        QString text = QStringLiteral("stale");
        EXPECT_EQ(page.closeKeyboard(c.confirmed, &text), c.stored) << c.typed << c.confirmed;
        EXPECT_EQ(text, c.stored ? QString::fromLatin1(c.typed) : QString()) << c.typed;
    }
    QString untouched = QStringLiteral("stale");
    // The opening text would pass as a selection name, so the refusal comes from the absence of
    // typing and not from the characters.
    page.openKeyboard(QStringLiteral("North"), NxView::NxWidget::KEYBOARD_INPUT_SELECTION_NAME);
    EXPECT_FALSE(page.closeKeyboard(true, &untouched)) << "nothing typed, nothing stored";
    EXPECT_EQ(page.closeKeyboard(), QString()) << "no keyboard open";
}

TEST_F(NxSetupPagesTest, PagePasswordKeyboardOpensEmptyMaskedAndWithoutTheSecretInItsTitle)
{
    NxSetupTestPage page(m_mgr.get(), m_menu.get());
    page.show();
    // The text handed over is the stored password. The editor must drop it: the line starts empty,
    // and none of the page's labels may contain it.
    page.openKeyboard(QStringLiteral("hunter2"), NxView::NxWidget::KEYBOARD_INPUT_PASSWORD);
    auto* line = page.keyboard()->findChild<NxView::NxWidget::NxKeyboardLineEditWidget*>();
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->masked());
    EXPECT_EQ(line->text(), QString());
    for (QLabel* l : page.findChildren<QLabel*>())
        EXPECT_FALSE(l->text().contains(QStringLiteral("hunter2"))) << l->objectName().toStdString();
    // The other keyboard adds the field name to its title; this one must show the bare page title.
    for (auto* t : page.popup()->findChildren<NxView::NxWidget::NxTitle*>())
        EXPECT_EQ(t->titleText(), QStringLiteral("SYSTEM"));
    page.keyboard()->slotKeyReleased('x');
    // The qualified call reads what the base label draws, which is the mask, whereas text() of the
    // widget itself is what the keyboard edits.
    EXPECT_EQ(line->QLabel::text(), QStringLiteral("*"));
    page.closeKeyboard();
}

// ---- Set-up menu -------------------------------------------------------------------------

class NxSetupMenuUnderTest {
public:
    // Takes the screen from the display factory, without a header, and shows it so that the layout
    // has given the buttons their places before grid() sorts by position.
    NxSetupMenuUnderTest(NxCtx::NxContextMgr* mgr, NxView::NxMTab::NxMenu* menu)
        : screen(NxDisplayFactory(NxCtx::MODEL_MIDDLE).getNewFactory(DISPLAY_CONF_GENERAL, mgr, menu, nullptr))
    {
        screen->show();
    }
    // Column 1 then column 2, rows 1 to 5, in grid order.
    std::vector<NxView::NxWidget::NxTextIconButton*> grid() const
    {
        std::vector<NxView::NxWidget::NxTextIconButton*> all;
        for (auto* b : screen->findChildren<NxView::NxWidget::NxTextIconButton*>())
            all.push_back(b);
        // Buttons are ordered by where they appear, not by when they were created. Positions are
        // mapped to the screen because the buttons may sit in different parents; x below 400 means
        // column 1, and y orders the rows within a column.
        std::stable_sort(all.begin(), all.end(), [this](auto* a, auto* b) {
            const QPoint pa = a->mapTo(screen.get(), QPoint());
            const QPoint pb = b->mapTo(screen.get(), QPoint());
            const bool leftA = pa.x() < 400;
            const bool leftB = pb.x() < 400;
            return leftA != leftB ? leftA : pa.y() < pb.y();
        });
        return all;
    }
    // Five rows to a column: column 2, row 4 gives (2 - 1) * 5 + 4 - 1 = 8, the ninth button. The
    // arguments are column then row, while reports carry row then column.
    NxView::NxWidget::NxTextIconButton* at(int column, int row) const { return grid().at((column - 1) * 5 + row - 1); }
    std::unique_ptr<NxDisplay> screen;
};

TEST_F(NxSetupPagesTest, MenuGridsSwitchTheirLabelsAndDisableTheEmptyEntries)
{
    showSubMenu(0);
    NxSetupMenuUnderTest ui(m_mgr.get(), m_menu.get());
    EXPECT_EQ(ui.screen->objectName(), QStringLiteral("DisplayConfig"));
    ASSERT_EQ(ui.grid().size(), 10u);
    const char* measurement[] = {"Trend mode",          "Transient mode", "Inrush mode",     "Electrical connection",
                                 "Calculation methods", "Alarm mode",     "Monitoring mode", "Energy mode",
                                 "Sensors / Ratios",    "Nameplate"};
    const int measurementIcons[] = {231, 227, 112, 110, 35, 4, 137, 70, 186, 142};
    // The same grid order as above. An empty text goes with icon 0 and marks a place without an
    // entry, at indexes 3, 4 and 9.
    const char* system[] = {"Language", "Date / Time", "Display", "", "", "Memory", "Network", "Update", "About", ""};
    const int systemIcons[] = {122, 60, 66, 0, 0, 135, 146, 248, 3, 0};
    const auto check = [&](const char* const* texts, const int* icons) {
        const auto grid = ui.grid();
        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(grid[i]->text(), QString::fromUtf8(texts[i])) << i;
            EXPECT_EQ(grid[i]->iconId(), icons[i]) << i;
            // Being enabled follows from the icon: an entry without one cannot be touched.
            EXPECT_EQ(grid[i]->isEnabled(), icons[i] != 0) << i;
        }
    };
    check(measurement, measurementIcons);
    showSubMenu(1);
    check(system, systemIcons);
    // Going back has to enable again the three places the second grid had disabled, and restore
    // their texts and icons.
    showSubMenu(0);
    check(measurement, measurementIcons);
}

TEST_F(NxSetupPagesTest, MenuFocusFollowsTheMenuSelectionEvenWhenLocked)
{
    showSubMenu(1);
    setPassword(QStringLiteral("1234"));
    NxSetupMenuUnderTest ui(m_mgr.get(), m_menu.get());
    const QColor focus = Nx::NxLocator<NxView::NxUiColors>::get().getFocus();
    const auto colourOf = [&](NxView::NxWidget::NxTextIconButton* b) {
        // Samples a point midway across the button and 3 pixels below its top edge, and takes that
        // colour as the sign of focus.
        return grab(*ui.screen).pixelColor(b->mapTo(ui.screen.get(), QPoint(b->width() / 2, 3)));
    };
    EXPECT_EQ(colourOf(ui.at(1, 1)), focus) << "row 1, column 1 at first";
    // The menu keeps its own selection, set by setSelectedColumn() and setSelectedRow(). The pages
    // use the separate object row and column that select() writes.
    conf()->setSelectedColumn(2);
    conf()->setSelectedRow(4);
    emit conf()->newObjectSelected(0, 0);
    NxView::NxWidget::NxTextIconButton* about = ui.at(2, 4);
    EXPECT_EQ(about->text(), QStringLiteral("About"));
    EXPECT_EQ(colourOf(about), focus) << "the lock hides nothing here";
    EXPECT_NE(colourOf(ui.at(1, 1)), focus);
    // Counts over the whole grid, so a second button left in the focus colour would be noticed.
    int lit = 0;
    for (auto* b : ui.grid())
        lit += colourOf(b) == focus ? 1 : 0;
    EXPECT_EQ(lit, 1);
}

TEST_F(NxSetupPagesTest, MenuNightReloadsTheIconsAndTheFocusColour)
{
    showSubMenu(0);
    NxSetupMenuUnderTest ui(m_mgr.get(), m_menu.get());
    // The first label with a picture is the icon; the label with the text has none.
    const auto iconImage = [&](NxView::NxWidget::NxTextIconButton* b) {
        for (QLabel* l : b->findChildren<QLabel*>())
            if (!l->pixmap(Qt::ReturnByValue).isNull())
                return l->pixmap(Qt::ReturnByValue).toImage();
        return QImage();
    };
    // Asks the icon set in force at the moment of the call, so for the night picture it has to run
    // after setNight().
    const auto expected = [](NxView::NxIconId id) {
        return QPixmap(Nx::NxLocator<NxView::NxUiIcons>::get().getIcon(id, NxView::Screen)).toImage();
    };
    ASSERT_FALSE(iconImage(ui.at(1, 1)).isNull());
    const QImage dayTrend = iconImage(ui.at(1, 1));
    setNight(true);
    // Switching the theme does not by itself redraw a screen that is open; this call makes it load
    // its icons and colours again.
    ui.screen->updateAppColors();
    const QImage nightTrend = expected(231);
    // Without a difference between the two sets, the next check would pass even if no icon had
    // been reloaded.
    EXPECT_NE(dayTrend, nightTrend) << "the two sets draw it differently";
    EXPECT_EQ(iconImage(ui.at(1, 1)), nightTrend);
    const QColor focus = Nx::NxLocator<NxView::NxUiColors>::get().getFocus();
    NxView::NxWidget::NxTextIconButton* selected = ui.at(1, 1);
    EXPECT_EQ(grab(*ui.screen).pixelColor(selected->mapTo(ui.screen.get(), QPoint(selected->width() / 2, 3))), focus);
}

TEST_F(NxSetupPagesTest, MenuTouchSelectsFirstAndOpensOnTheSecondRelease)
{
    showSubMenu(0);
    NxSetupMenuUnderTest ui(m_mgr.get(), m_menu.get());
    press(ui.at(2, 3));
    EXPECT_EQ(reports, (std::vector<NxSetupReport>{{3, 2}}));
    lift(ui.at(2, 3));
    EXPECT_EQ(reports.size(), 1u);
    // No signal is sent: the menu must look up the selection when it is pressed. The button is
    // then the selected one, so its report moves from the press to the release.
    conf()->setSelectedColumn(2);
    conf()->setSelectedRow(3);
    reports.clear();
    press(ui.at(2, 3));
    EXPECT_TRUE(reports.empty());
    lift(ui.at(2, 3));
    EXPECT_EQ(reports, (std::vector<NxSetupReport>{{3, 2}}));
    showSubMenu(1);
    reports.clear();
    // Column 1, row 5 is index 4, an empty place in the second grid.
    touch(ui.at(1, 5));
    EXPECT_TRUE(reports.empty()) << "an empty entry is disabled";
}

TEST_F(NxSetupPagesTest, MenuSoftKeysSwitchGridsAndOpenTheLockAndProfilePages)
{
    for (unsigned char subMenu : {0, 1}) {
        showSubMenu(subMenu);
        // The menu page is what fills the soft keys, so it has to stay alive while they are
        // compared.
        NxSetupMenuUnderTest ui(m_mgr.get(), m_menu.get());
        const auto keys = m_menu->findChildren<NxView::NxMTab::NxMenuButton*>();
        struct Key {
            int index;
            NxView::NxIconId icon;
            bool highlighted;
        };
        // The first two keys choose the grid and the one in use is highlighted. Icon 0 again means
        // an unused, disabled key.
        const Key expected[] = {{0, 200, subMenu == 0}, {1, 201, subMenu == 1}, {2, 0, false}, {3, 0, false},
                                {4, 150, false},        {5, 0, false},          {6, 0, false}, {7, 173, false}};
        for (Key const& k : expected) {
            EXPECT_EQ(keys.at(k.index)->isEnabled(), k.icon != 0) << k.index;
            EXPECT_EQ(softKeyShot(k.index), referenceKey(k.index, k.icon, k.icon != 0, k.highlighted))
                << k.index << " sub-menu " << int(subMenu);
        }
    }
}

// ---- Screenshots -------------------------------------------------------------------------

void nxSetupKeep(QImage const& image, QString const& name)
{
    // Pictures are written only when the variable names a folder; otherwise the test runs its
    // checks and leaves no files.
    const QByteArray dir = qgetenv("NX_VIEW_SHOTS");
    if (!dir.isEmpty())
        image.save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + name);
}

// Builds the test page for the set-up identifier it is asked for.
class NxSetupShotFactory : public NxDisplayFactory {
public:
    NxSetupShotFactory() : NxDisplayFactory(NxCtx::MODEL_MIDDLE) {}
    NxDisplay* getNewFactory(NxDisplayId id, NxCtx::NxContextMgr* manager, NxView::NxMTab::NxMenu* menu,
                             NxView::NxHead::NxHeader* header) override
    {
        if (id != DISPLAY_CONF_SYSTEM)
            return NxDisplayFactory::getNewFactory(id, manager, menu, header);
        // Only the system page is replaced, and the last one built is remembered, because the
        // window does not hand it to the test as an NxSetupTestPage.
        page = new NxSetupTestPage(manager, menu);
        return page;
    }
    NxSetupTestPage* page = nullptr;
};

TEST_F(NxSetupPagesTest, ScreenshotsOfTheSetupMenuAndAPageWithItsKeyboard)
{
    for (bool night : {false, true}) {
        // The theme is set before the window is built, and the colours are fetched after it, so
        // both belong to the same pass.
        setNight(night);
        const NxView::NxUiColors& colors = Nx::NxLocator<NxView::NxUiColors>::get();
        const QString suffix = night ? QStringLiteral("_night.png") : QStringLiteral("_day.png");
        showSubMenu(0);
        NxSetupShotFactory factory;
        m_window = std::make_unique<NxView::NxMainWindow>(m_mgr.get(), nullptr, &m_screenLive, &m_signalLive);
        m_window->setDisplayFactory(&factory);
        m_window->show();
        // Chosen before the display is created, so the menu opens with its second entry focused.
        conf()->setSelectedColumn(1);
        conf()->setSelectedRow(2);
        m_window->setDisplay(DISPLAY_CONF_GENERAL);
        // Lets pending layout and paint events run, so the picture shows the finished screen.
        QCoreApplication::processEvents();
        QImage shot = grab(*m_window);
        nxSetupKeep(shot, QStringLiteral("setup_menu") + suffix);
        EXPECT_EQ(shot.width(), 800);
        EXPECT_GE(shot.height(), 480);
        EXPECT_EQ(shot.pixelColor(5, 34 + 100), colors.getDispBackground());

        m_window->setDisplay(DISPLAY_CONF_SYSTEM);
        QCoreApplication::processEvents();
        ASSERT_NE(factory.page, nullptr);
        factory.page->openKeyboard(QStringLiteral("North"), NxView::NxWidget::KEYBOARD_INPUT_SELECTION_NAME);
        QCoreApplication::processEvents();
        shot = grab(*m_window);
        nxSetupKeep(shot, QStringLiteral("setup_keyboard") + suffix);
        EXPECT_EQ(shot.width(), 800);
        factory.page->closeKeyboard();
        // The window was given the address of `factory`, a local of this pass, and is itself a
        // fixture member. It has to go first, before the factory leaves scope.
        m_window.reset();
    }
}

} // namespace
