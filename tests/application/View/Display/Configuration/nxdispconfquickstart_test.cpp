/*
 * Checks the quick-start pages of the five recording kinds with one set of helpers, most tests
 * looping over the kinds. A kind is turned into its context position and page id, and into its
 * section of the live configuration; the context is opened there first, then the page is built and
 * left to settle. Tests edit the section, the recording states or the keyboard and read the result
 * from the page's line editors, taken in row order from 0. Pages differ in how rows are counted,
 * in how durations are written and in which recordings lock them, and the helpers and tables carry
 * these differences.
 */
#include "Configuration/Sections/nxconfalarmquickstart.h"
#include "Configuration/Sections/nxconfinrushquickstart.h"
#include "Configuration/Sections/nxconfmonitorquickstart.h"
#include "Configuration/Sections/nxconftransientquickstart.h"
#include "Configuration/Sections/nxconftrendquickstart.h"
#include "View/Display/Configuration/nxdispconfalarmquickstart.h"
#include "View/Display/Configuration/nxdispconfinrushquickstart.h"
#include "View/Display/Configuration/nxdispconfmonitorquickstart.h"
#include "View/Display/Configuration/nxdispconftransientquickstart.h"
#include "View/Display/Configuration/nxdispconftrendquickstart.h"
#include "View/Widget/nxbutton.h"
#include "View/Widget/nxkeyboardcontrolkeywidget.h"
#include "View/Widget/nxkeyboardwidget.h"
#include "View/Widget/nxlineeditor.h"
#include "View/Widget/nxmultifieldslineeditor.h"
#include "nxconfrecordingtestsupport.h"

#include <QSignalSpy>

namespace NxQuickstartPagesTest {

using NxView::NxDisp::NxDispConfQuickstartPage;
using NxView::NxWidget::NxButton;
using NxView::NxWidget::NxKeyboardWidget;
using NxView::NxWidget::NxLineEditor;
using namespace NxConfRecordingTest;

enum Kind { TREND, ALARM, INRUSH, TRANSIENT, MONITOR };

// What a test needs to open one kind's page and find its rows. The name's row is not an index as
// it stands: on the trend page it is 4 for the editor at index 3, while the transient page counts
// from 0 and its row 2 is index 2.
struct PageOf {
    NxCtx::NxConfigSubMode mode;
    uint8_t subMenu;
    NxView::NxDisp::NxDisplayId id;
    int durationRow; // from 1
    int nameRow;     // as the context counts this page's rows
    const char* objectName;
};

PageOf pageOf(Kind kind)
{
    switch (kind) {
    case TREND:
        return {NxCtx::CONFIG_SUBMODE_TREND, 1, NxView::NxDisp::DISPLAY_CONF_TREND_QUICK_START, 1, 4,
                "DispConfTrendQuickstart"};
    case ALARM:
        return {NxCtx::CONFIG_SUBMODE_ALARM, 1, NxView::NxDisp::DISPLAY_CONF_ALARM_QUICK_START, 1, 3,
                "DispConfAlarmQuickstart"};
    case INRUSH:
        return {NxCtx::CONFIG_SUBMODE_INRUSH, 1, NxView::NxDisp::DISPLAY_CONF_INRUSH_QUICK_START, 1, 3,
                "DispConfInrushQuickStart"};
    case TRANSIENT:
        return {NxCtx::CONFIG_SUBMODE_TRANSIENT, 0, NxView::NxDisp::DISPLAY_CONF_TRANSIENT_QUICK_START, 1, 2,
                "DispConfTransientQuickStart"};
    case MONITOR:
    // Sharing the default label with the last kind makes every path return a value.
    default:
        // Here the duration is on row 2, because row 1 shows the configuration profile.
        return {NxCtx::CONFIG_SUBMODE_MONITORING, 1, NxView::NxDisp::DISPLAY_CONF_MONITOR_QUICK_START, 2, 3,
                "DispConfMonitorQuickstart"};
    }
}

class NxQuickstartPages : public NxConfRecordingFixture {
protected:
    // The base set-up has to run first, since it provides the context whose states are changed
    // here. Both states are put to idle because a recording in progress or on standby locks its
    // page, and tests other than the locking one need editors that can be used.
    void SetUp() override
    {
        NxConfRecordingFixture::SetUp();
        for (auto state : {&NxCtx::NxContextStateMachines::inrushState, &NxCtx::NxContextStateMachines::transientState})
            setStatus(state, NxCtx::RECORDING_IDLE);
    }
    // Gives access to the section through the base that the five kinds share, which is enough for
    // duration, unit and name. Counts, periods and profiles need the kind's own accessor. It is
    // called inside withLive(), on the configuration handed over there.
    static NxConf::NxConfQuickstartBase* quick(NxConf::NxConfiguration& c, Kind kind)
    {
        switch (kind) {
        case TREND:
            return c.trendQuickstart(false);
        case ALARM:
            return c.alarmQuickstart(false);
        case INRUSH:
            return c.inrushQuickstart(false);
        case TRANSIENT:
            return c.transientQuickstart(false);
        default:
            return c.monitorQuickstart(false);
        }
    }
    static QString storedName(Kind kind)
    {
        QString name;
        withLive([&](NxConf::NxConfiguration& c) { name = quick(c, kind)->name(); });
        return name;
    }
    // Opens the context on the kind's page with the given row selected, then builds the page
    // there. Rows start at 1 except on the transient page, where callers pass 0 to select the
    // first one. A null page is passed on to the caller, so only the resize is guarded.
    std::unique_ptr<NxDispConfQuickstartPage> page(Kind kind, uint8_t row = 1)
    {
        const PageOf p = pageOf(kind);
        open(p.mode, p.subMenu, 0, row, 2);
        auto built = build<NxDispConfQuickstartPage>(p.id);
        if (built)
            built->resize(800, 405);
        settle();
        return built;
    }
    // An index past the last editor gives null instead of an out-of-range access.
    static NxLineEditor* editor(QWidget& page, int index) { return page.findChildren<NxLineEditor*>().value(index); }
    // Collects the row labels in page order. Line editors contain buttons of their own, which are
    // left out by their parent; the text then picks the row titles from what remains. A new or
    // renamed row title has to be added to this list, or the indexes of the rows after it shift.
    static QList<NxButton*> labels(QWidget& page)
    {
        QList<NxButton*> out;
        for (NxButton* b : page.findChildren<NxButton*>())
            if (!qobject_cast<NxLineEditor*>(b->parentWidget()) &&
                QStringList{"Duration", "Set-up", "Period", "Max count", "Configuration", "Name"}.contains(b->text()))
                out << b;
        return out;
    }
    // A page without line editors also counts as disabled, the result starting from true.
    static bool allDisabled(QWidget& page)
    {
        bool all = true;
        for (NxLineEditor* e : page.findChildren<NxLineEditor*>())
            all = all && e->isDisabled();
        return all;
    }
    // This is not the opposite of allDisabled(): a page with some editors disabled gives false
    // from both. The index in `except` is skipped, for an editor that is disabled whatever the
    // recordings do; -1 skips none.
    static bool noneDisabled(QWidget& page, int except = -1)
    {
        bool none = true;
        const QList<NxLineEditor*> editors = page.findChildren<NxLineEditor*>();
        for (int i = 0; i < editors.size(); ++i)
            if (i != except)
                none = none && !editors.at(i)->isDisabled();
        return none;
    }
    // Sends both halves of a keystroke, then lets the page react before the caller looks at it.
    // The manager's functions are passed as member pointers, so one helper serves both keys.
    void key(void (NxKeyboard::NxKeyboardMgr::*pressed)(), void (NxKeyboard::NxKeyboardMgr::*released)())
    {
        (m_keyboard.get()->*pressed)();
        (m_keyboard.get()->*released)();
        settle();
    }
    void enterKey() { key(&NxKeyboard::NxKeyboardMgr::enterKeyPressed, &NxKeyboard::NxKeyboardMgr::enterKeyReleased); }
    void backKey() { key(&NxKeyboard::NxKeyboardMgr::backKeyPressed, &NxKeyboard::NxKeyboardMgr::backKeyReleased); }
    // Types `text` on the open keyboard as its keys do.
    static void type(QWidget& page, QString const& text)
    {
        auto* keyboard = page.findChild<NxKeyboardWidget*>();
        ASSERT_NE(keyboard, nullptr);
        if (text.isEmpty()) {
            keyboard->slotKeyReleased(NxView::NxWidget::NxKeyboardSpecialKeyWidget::KEY_CLEAR);
        } else {
            keyboard->setText(text.left(text.size() - 1));
            keyboard->slotKeyReleased(text.back().toLatin1());
        }
        EXPECT_EQ(keyboard->getText(), text);
    }
};

TEST_F(NxQuickstartPages, DurationsReadWithTheirKindsFilling)
{
    struct Case {
        uint8_t value;
        NxConf::DurationUnit unit;
        const char* padded;
        const char* plain;
    };
    // The padded form has two digits and a space before the unit, the plain one neither: 5 minutes
    // reads "05 min" or "5min". With 12 only the space differs.
    const Case cases[] = {{5, NxConf::DURATION_UNIT_MINUTE, "05 min", "5min"},
                          {12, NxConf::DURATION_UNIT_HOUR, "12 h", "12h"},
                          {1, NxConf::DURATION_UNIT_DAY, "01 d", "1d"}};
    for (Kind kind : {TREND, ALARM, INRUSH, TRANSIENT, MONITOR}) {
        const PageOf p = pageOf(kind);
        for (Case const& c : cases) {
            withLive([&](NxConf::NxConfiguration& conf) {
                quick(conf, kind)->setDuration(c.value);
                quick(conf, kind)->setDurationUnit(NxConf::NxDurationUnit(c.unit));
            });
            auto shown = page(kind);
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->objectName(), QLatin1String(p.objectName));
            // Inrush is the one kind that uses the plain form.
            const QString expected = QLatin1String(kind == INRUSH ? c.plain : c.padded);
            EXPECT_EQ(editor(*shown, p.durationRow - 1)->text(), expected) << p.objectName;
            // A change while shown comes back through the section.
            withLive([&](NxConf::NxConfiguration& conf) { quick(conf, kind)->setDuration(uint8_t(c.value + 1)); });
            settle();
            EXPECT_NE(editor(*shown, p.durationRow - 1)->text(), expected) << p.objectName;
            withLive([&](NxConf::NxConfiguration& conf) { quick(conf, kind)->setDuration(c.value); });
            settle();
            EXPECT_EQ(editor(*shown, p.durationRow - 1)->text(), expected) << p.objectName;
        }
    }
}

TEST_F(NxQuickstartPages, CountsPeriodsAndSetUps)
{
    withLive([](NxConf::NxConfiguration& c) {
        c.transientQuickstart(false)->setCount(1);
        c.alarmQuickstart(false)->setMaxCount(20000);
        c.inrushQuickstart(false)->setCount(1);
    });
    // Each page lives until the end of its statement, so only one of them exists at a time. The
    // same count of 1 reads "0001" for transient and "1" for inrush.
    EXPECT_EQ(editor(*page(TRANSIENT), 1)->text(), QStringLiteral("0001"));
    EXPECT_EQ(editor(*page(ALARM), 1)->text(), QStringLiteral("20000"));
    EXPECT_EQ(editor(*page(INRUSH), 1)->text(), QStringLiteral("1"));

    auto trend = page(TREND);
    // Stores both values in one live edit and lets the page on show catch up. The period is an
    // index into the enumeration, not a time: 1 shows "200 ms" and 19 shows "2 h".
    const auto setTrend = [](int config, int period) {
        withLive([&](NxConf::NxConfiguration& c) {
            c.trendQuickstart(false)->setConfigUsed(uint8_t(config));
            c.trendQuickstart(false)->setAggregationPeriod(
                NxConf::NxAggregationPeriod(NxConf::AggregationPeriod(period)));
        });
        settle();
    };
    setTrend(1, 1);
    EXPECT_EQ(editor(*trend, 2)->text(), QStringLiteral("200 ms"));
    // The set-up is shown as an icon, so the label's picture is compared instead of a text.
    const QImage one = grab(*editor(*trend, 1)->label());
    setTrend(4, 19);
    EXPECT_EQ(editor(*trend, 2)->text(), QStringLiteral("2 h"));
    const QImage four = grab(*editor(*trend, 1)->label());
    EXPECT_NE(one, four);
    // The same editor given icon 235 directly draws what set-up 4 drew.
    editor(*trend, 1)->setIcon(235);
    EXPECT_EQ(grab(*editor(*trend, 1)->label()), four);
    // Drawing icon 232 directly must match the picture taken for set-up 1, which ties that set-up
    // to its icon as was done for set-up 4.
    editor(*trend, 1)->setIcon(232);
    EXPECT_EQ(grab(*editor(*trend, 1)->label()), one);
    setTrend(3, 19);
    EXPECT_NE(grab(*editor(*trend, 1)->label()), four);
    // A configuration number outside 2 to 4 shows icon 232, as set-up 1 does.
    trend->updateSetup(7);
    EXPECT_EQ(grab(*editor(*trend, 1)->label()), one);
}

TEST_F(NxQuickstartPages, RecordingsLockTheirPagesAndMonitoringAllButInrush)
{
    // Pairs a recording state, reached through a member pointer, with the kinds whose pages it
    // locks. Kinds not listed must stay usable while that recording runs.
    struct Case {
        NxCtx::NxRecordingState* (NxCtx::NxContextStateMachines::*state)();
        std::vector<Kind> locked;
    };
    // Monitoring locks four pages, its own among them, and leaves inrush free; each other
    // recording locks just its own page.
    const Case cases[] = {
        {&NxCtx::NxContextStateMachines::monitorState, {TREND, ALARM, TRANSIENT, MONITOR}},
        {&NxCtx::NxContextStateMachines::trendState, {TREND}},
        {&NxCtx::NxContextStateMachines::alarmState, {ALARM}},
        {&NxCtx::NxContextStateMachines::transientState, {TRANSIENT}},
        {&NxCtx::NxContextStateMachines::inrushState, {INRUSH}},
    };
    for (Case const& c : cases) {
        for (Kind kind : {TREND, ALARM, INRUSH, TRANSIENT, MONITOR}) {
            const bool lock = std::find(c.locked.begin(), c.locked.end(), kind) != c.locked.end();
            // Locked from the start, and while shown.
            setStatus(c.state, NxCtx::RECORDING_IN_PROGRESS);
            auto built = page(kind);
            // For a kind that is not locked this asks only that some editor is still enabled,
            // which also holds for inrush with its disabled count.
            EXPECT_EQ(allDisabled(*built), lock) << pageOf(kind).objectName;
            setStatus(c.state, NxCtx::RECORDING_IDLE);
            // On the inrush page the editor at index 1 is skipped, being disabled even when
            // nothing records.
            EXPECT_TRUE(noneDisabled(*built, kind == INRUSH ? 1 : -1)) << pageOf(kind).objectName;
            setStatus(c.state, NxCtx::RECORDING_STANDBY);
            EXPECT_EQ(allDisabled(*built), lock) << pageOf(kind).objectName << " standby";
            // Back to idle before the next kind or state, or this recording's lock would show up
            // in the following cases.
            setStatus(c.state, NxCtx::RECORDING_IDLE);
        }
    }
    // The inrush count is never offered.
    auto inrush = page(INRUSH, 2);
    EXPECT_TRUE(editor(*inrush, 1)->isDisabled());
}

TEST_F(NxQuickstartPages, TheNameLabelSendsItsRowAsTheContextCountsIt)
{
    for (Kind kind : {TREND, ALARM, INRUSH, TRANSIENT, MONITOR}) {
        auto built = page(kind, kind == TRANSIENT ? 0 : 1);
        QSignalSpy spy(built.get(), &NxView::NxDisp::NxDisplay::tsObjectPressed);
        const QList<NxButton*> rows = labels(*built);
        // The transient page counts its rows from 0, so its name row is the index itself. On the
        // other pages it is one more: row 3 of the alarm page is index 2.
        const int index = kind == TRANSIENT ? pageOf(kind).nameRow : pageOf(kind).nameRow - 1;
        // Guards the at() below, which must not be called with an index past the list.
        ASSERT_GT(rows.size(), index) << pageOf(kind).objectName;
        emit rows.at(index)->pressed();
        ASSERT_EQ(spy.count(), 1) << pageOf(kind).objectName;
        // The signal carries the context's row number, not the list index: 4 for trend, 2 for
        // transient.
        EXPECT_EQ(spy.at(0).at(0).toInt(), pageOf(kind).nameRow) << pageOf(kind).objectName;
        EXPECT_EQ(spy.at(0).at(1).toInt(), 1) << pageOf(kind).objectName;
    }
}

TEST_F(NxQuickstartPages, TheNameIsStoredOnlyWhenValidatedAndAcceptable)
{
    struct Case {
        const char* typed;
        bool byEnter;
        const char* stored;
    };
    // The cases build on one another and cannot be reordered. "WALK1" is stored first; the empty
    // text, the lower-case "abc" and the eleven characters of "TOOLONGNAME" are then refused, and
    // "OTHER" is dropped because back closes the keyboard. "WALK1" therefore stays until "B_2&-"
    // replaces it.
    const Case cases[] = {{"WALK1", true, "WALK1"},       {"", true, "WALK1"},       {"abc", true, "WALK1"},
                          {"TOOLONGNAME", true, "WALK1"}, {"OTHER", false, "WALK1"}, {"B_2&-", true, "B_2&-"}};
    // Row 4 is the trend page's name row, so enter opens the keyboard there.
    auto trend = page(TREND, 4);
    for (Case const& c : cases) {
        enterKey();
        auto* keyboard = trend->findChild<NxKeyboardWidget*>();
        ASSERT_NE(keyboard, nullptr) << c.typed;
        EXPECT_EQ(keyboard->page(), NxView::NxWidget::KEYBOARD_UPPERCASE);
        // Each entry gives position, number, enabled and lit, the key at position 1 being lit for
        // the upper-case page.
        expectKeys({{1, 123, true, true}, {2, 214, true, false}, {3, 183, true, false}, {4, 10, true, false}},
                   "keyboard");
        type(*trend, QString::fromLatin1(c.typed));
        if (c.byEnter)
            enterKey();
        else
            backKey();
        EXPECT_EQ(trend->findChild<NxKeyboardWidget*>(), nullptr) << c.typed;
        EXPECT_EQ(storedName(TREND), QLatin1String(c.stored)) << c.typed;
        EXPECT_EQ(editor(*trend, 3)->text(), QLatin1String(c.stored)) << c.typed;
    }
    expectKeys({{0, 207, true, false}, {1, 181, true, true}}, "trend");
    // The keyboard reopens with the stored name.
    enterKey();
    EXPECT_EQ(trend->findChild<NxKeyboardWidget*>()->getText(), QStringLiteral("B_2&-"));
    backKey();
}

TEST_F(NxQuickstartPages, APageBuiltInEditionReopensItsEditor)
{
    withLive([](NxConf::NxConfiguration& c) { c.alarmQuickstart(false)->setName(QStringLiteral("AL_7")); });
    // On the Name row the keyboard, with the stored name; on Duration the pop-up editor.
    open(NxCtx::CONFIG_SUBMODE_ALARM, 1, 0, 3, 2);
    // Edition mode is set before the page is built, so no key press opens the editor: the page has
    // to do so itself from the context's state.
    conf()->setEditionMode(true);
    auto named = build<NxDispConfQuickstartPage>(NxView::NxDisp::DISPLAY_CONF_ALARM_QUICK_START);
    auto* keyboard = named->findChild<NxKeyboardWidget*>();
    ASSERT_NE(keyboard, nullptr);
    EXPECT_EQ(keyboard->getText(), QStringLiteral("AL_7"));
    // Validated untouched, the keyboard has nothing typed to accept: the name stays.
    named->manageEditionMode(false, true);
    EXPECT_EQ(named->findChild<NxKeyboardWidget*>(), nullptr);
    EXPECT_EQ(storedName(ALARM), QStringLiteral("AL_7"));
    // The page is destroyed before edition mode is switched off, so it cannot react to the change,
    // and before the next page is built on the same context.
    named.reset();
    conf()->setEditionMode(false);

    open(NxCtx::CONFIG_SUBMODE_TREND, 1, 0, 1, 2);
    conf()->setEditionMode(true);
    auto duration = build<NxDispConfQuickstartPage>(NxView::NxDisp::DISPLAY_CONF_TREND_QUICK_START);
    EXPECT_EQ(duration->findChild<NxKeyboardWidget*>(), nullptr);
    // The trend page opens on row 1, its duration, which is edited field by field in a pop-up and
    // not with the keyboard.
    EXPECT_NE(duration->findChild<NxView::NxWidget::NxMultiFieldsLineEditor*>(), nullptr);
    expectKeys({}, "pop-up");
    duration.reset();
    conf()->setEditionMode(false);
}

TEST_F(NxQuickstartPages, SoftKeysOfEachKind)
{
    auto alarm = page(ALARM);
    expectKeys({{0, 207, true, false}, {1, 181, true, true}}, "alarm");
    // Each page is dropped before the next is built, so that only one of them acts on the context
    // and its soft keys.
    alarm.reset();
    auto transient = page(TRANSIENT, 0);
    expectKeys({{0, 227, true, false}, {1, 181, true, true}, {4, 229, true, false}}, "transient");
    transient.reset();
    auto monitor = page(MONITOR);
    // For monitoring the key at position 1 stays lit though it is disabled, unlike on the two
    // pages above.
    expectKeys({{0, 126, true, false}, {1, 181, false, true}}, "monitoring");
}

TEST_F(NxQuickstartPages, TheMonitoringProfileRowShowsThePoolsProfileAndItsPadlock)
{
    editProfile(QStringLiteral("FACTORY"), true);
    editProfile(QStringLiteral("SITE_A"), false);
    // Only stores the name. Once a page is on show the caller has to settle before reading it,
    // while the first choice is made before the page exists.
    const auto choose = [](QString const& name) {
        withLive([&](NxConf::NxConfiguration& c) { c.monitorQuickstart(false)->setConfigFilename(name); });
    };
    choose(QStringLiteral("SITE_A"));
    auto monitor = page(MONITOR);
    EXPECT_EQ(editor(*monitor, 0)->text(), QStringLiteral("SITE_A"));
    // The whole editor is grabbed, not just its label, so the picture takes in the text together
    // with the padlock.
    const QImage open = grab(*editor(*monitor, 0));
    choose(QStringLiteral("FACTORY"));
    settle();
    EXPECT_EQ(editor(*monitor, 0)->text(), QStringLiteral("FACTORY"));
    const QImage locked = grab(*editor(*monitor, 0));
    EXPECT_NE(open, locked);
    // A name the pool does not hold shows its first profile, the read-only one.
    choose(QStringLiteral("GONE"));
    settle();
    EXPECT_EQ(editor(*monitor, 0)->text(), QStringLiteral("FACTORY"));
    // An equal picture shows that the fallback draws the first profile completely, padlock
    // included, and not just its name.
    EXPECT_EQ(grab(*editor(*monitor, 0)), locked);
}

TEST_F(NxQuickstartPages, ScreensOfTheFivePages)
{
    // The pool must hold the profile that the monitoring section names, so that its page has that
    // very entry to show.
    editProfile(QStringLiteral("FACTORY"), true);
    withLive([](NxConf::NxConfiguration& c) {
        c.monitorQuickstart(false)->setConfigFilename(QStringLiteral("FACTORY"));
        c.trendQuickstart(false)->setName(QStringLiteral("WALK1"));
    });
    for (Kind kind : {TREND, ALARM, INRUSH, TRANSIENT, MONITOR}) {
        const PageOf p = pageOf(kind);
        // The first row is selected on each page, which is 0 for transient and 1 elsewhere.
        open(p.mode, p.subMenu, 0, kind == TRANSIENT ? 0 : 1, 2);
        const QImage shot = screen(p.id, QStringLiteral("quickstart-%1.png").arg(QLatin1String(p.objectName)));
        // Only the size of the full screen is checked, 800 by 480, which is taller than the 405
        // given to a page built alone by page().
        EXPECT_EQ(shot.size(), QSize(800, 480));
    }
}

} // namespace NxQuickstartPagesTest
