/*
 * Checks the alarm set-up page and its variant for the monitoring profile being edited: what each
 * row shows, which widgets are locked, where the focus goes and how keys, touches and validity
 * marks act. A test fills alarm slots in the live settings or in a profile, opens a page through
 * the context, and reads the result back from the page's child widgets. Forty slots are spread
 * over eight sub-pages of five rows, with slots counted from 0 and rows and sub-pages from 1.
 * Changes made with put() are not announced, so they must come before the page is built, whereas
 * setAlarmParameters() sends a signal that an open page follows after settle().
 */
#include "Configuration/Sections/nxconfalarm.h"
#include "Configuration/Sections/nxconfrtvalues.h"
#include "Container/Alarm/nxcontalarmvalid.h"
#include "Container/Trend/nxconttrendvalid.h"
#include "Context/Configuration/nxpopupvalue.h"
#include "Context/nxcontexthistoryitem.h"
#include "View/Display/Configuration/nxdispconfalarm.h"
#include "View/Display/Configuration/nxdispconfmonitoralarm.h"
#include "View/Widget/nxalarmeditor.h"
#include "View/Widget/nxalarmlabel.h"
#include "View/Widget/nxcheckboxlabel.h"
#include "View/Widget/nxeditpopup.h"
#include "View/Widget/nxiconbutton.h"
#include "View/Widget/nxmultifieldslineeditor.h"
#include "View/Widget/nxtitle.h"
#include "nxconfrecordingtestsupport.h"

#include <QLabel>

namespace nx_dispconfalarmtest {

using NxCtx::NxRecordingStatus;
using NxView::NxDisp::NxDispConfAlarm;
using NxView::NxDisp::NxDispConfMonitorAlarm;
using NxView::NxWidget::NxAlarmEditor;
using NxView::NxWidget::NxCheckboxLabel;

// Sub-menu of the monitoring sub-mode that holds the alarm page. openMonitorPage() opens it, and a
// test later checks that soft key 2 does not leave it.
constexpr uint8_t SUB_MONITOR_ALARMS = 3;

// Fills in a complete alarm definition so that a test varies just the threshold and the enable
// flag. With 230 the row reads Urms, 10/12c, 3L, >, 230 V, 2%, 10s; tests for other measurements
// change the type afterwards.
NxConf::NxAlarmParameters urms(float threshold, bool enabled)
{
    NxConf::NxAlarmParameters p;
    p.setType(NxConf::ALARM_MEAS_URMS);
    p.setFrameType(NxConf::PERIOD_10_12C);
    p.setChannelConfig(NxConf::ALARM_TARGET_3L);
    p.setComparatorType(NxConf::ALARM_COMPARATOR_GREATER);
    p.setTriggeringThreshold(threshold);
    p.setTriggeringThresholdPrefix(NxConf::UNIT_PREFIX_UNIT);
    p.setMinimumDuration(10);
    p.setMinimumDurationUnit(NxConf::DURATION_UNIT_SECOND);
    p.setHysteresis(NxConf::ALARM_HYSTERESIS_2);
    p.setEnable(enabled);
    return p;
}

class AlarmPage : public NxConfRecordingTest::NxConfRecordingFixture {
protected:
    // Slot in place, unannounced: for pages built afterwards.
    static void put(int slot, NxConf::NxAlarmParameters const& p)
    {
        // The slot counts from 0 across all sub-pages. Slot 7, for example, lies on sub-page 7 / 5
        // + 1 = 2, in row 7 % 5 + 1 = 3.
        withLive([&](NxConf::NxConfiguration& c) { (*c.alarm(false))[static_cast<signed char>(slot)] = p; });
    }
    // setStatus() also runs the event loop, so an open page has already followed the status when
    // this returns.
    static void setAlarmStatus(NxRecordingStatus s) { setStatus(&NxCtx::NxContextStateMachines::alarmState, s); }
    // By default the selection is row 1, column 2, which is the editor of the first slot on the
    // sub-page.
    std::unique_ptr<NxDispConfAlarm> openPage(uint8_t subPage = 1, uint8_t row = 1, uint8_t column = 2)
    {
        open(NxCtx::CONFIG_SUBMODE_ALARM, 0, subPage, row, column);
        return build<NxDispConfAlarm>(NxView::NxDisp::DISPLAY_CONF_ALARM);
    }
    std::unique_ptr<NxDispConfAlarm> openMonitorPage(uint8_t row = 1, uint8_t column = 2)
    {
        open(NxCtx::CONFIG_SUBMODE_MONITORING, SUB_MONITOR_ALARMS, 1, row, column);
        // The monitoring page is also an NxDispConfAlarm, so the cast in build() succeeds and the
        // same row helpers work on both pages.
        return build<NxDispConfAlarm>(NxView::NxDisp::DISPLAY_CONF_MONITOR_ALARM_MEAS);
    }
    // The widgets of a row (1 to 5), in the page's grid.
    struct Row {
        NxCheckboxLabel* enable;
        NxAlarmEditor* editor;
        NxCheckboxLabel* mail;
        NxCheckboxLabel* sms;
    };
    static Row row(QWidget& page, int r)
    {
        // findChildren() lists children in the order they were added, and the indexes below depend
        // on that. Row 2 takes check boxes 3, 4 and 5 and editor 1. Another check box or a
        // different building order on the page would shift them.
        const auto boxes = page.findChildren<NxCheckboxLabel*>();
        const auto editors = page.findChildren<NxAlarmEditor*>();
        // Built row by row: the enable, mail and SMS boxes of each row in turn.
        return Row{boxes.at(3 * (r - 1)), editors.at(r - 1), boxes.at(3 * (r - 1) + 1), boxes.at(3 * (r - 1) + 2)};
    }
    static QStringList cells(NxAlarmEditor* editor)
    {
        // The order of the texts is measurement, period, channels, comparator, threshold,
        // hysteresis, duration, so the tests read the threshold at index 4 and the duration at
        // index 6.
        QStringList texts;
        for (QLabel* cell : editor->label()->findChildren<QLabel*>())
            texts << cell->text();
        return texts;
    }
    static QString subPageText(QWidget& page)
    {
        // Finds the sub-page counter by its ending, as in "2/8"; an empty string means the page
        // has no such label.
        for (QLabel* l : page.findChildren<QLabel*>())
            if (l->text().endsWith(QStringLiteral("/8")))
                return l->text();
        return QString();
    }
    // The enter button is shown on the selected editor, which makes it the sign of focus.
    // isVisibleTo() asks relative to the editor, so the answer does not depend on the page itself
    // being on screen.
    static bool editorLit(NxAlarmEditor* e) { return e->enterButton()->isVisibleTo(e); }
    // Looks at the first cell alone, which stands for the colour of the whole row's text.
    static bool editorDrawnIn(NxAlarmEditor* e, QColor const& c) { return drawsIn(e->label()->findChild<QLabel*>(), c); }
    // Which object of the page is lit, as (row, column); (0, 0) for none.
    static std::pair<int, int> lit(QWidget& page)
    {
        // Columns are 1 enable, 2 editor, 3 mail and 4 SMS. The whole page is scanned instead of
        // stopping at the first hit, so that a second lit object fails the count check below.
        std::pair<int, int> found{0, 0};
        int count = 0;
        for (int r = 1; r <= 5; ++r) {
            const Row w = row(page, r);
            const bool flags[4] = {w.enable->getHighlight(), editorLit(w.editor), w.mail->getHighlight(),
                                   w.sms->getHighlight()};
            for (int c = 0; c < 4; ++c)
                if (flags[c]) {
                    found = {r, c + 1};
                    ++count;
                }
        }
        EXPECT_LE(count, 1) << "one object lit at most";
        return found;
    }
};

TEST_F(AlarmPage, RowsShowTheSlotDefinitions)
{
    NxConf::NxAlarmParameters pf = urms(0.95f, false);
    // This measurement is shown as |PF|. It has no unit, which is why the expected threshold text
    // ends in a space after its three decimals.
    pf.setType(NxConf::AlarmMeasurement(28));
    NxConf::NxAlarmParameters harmonic = urms(5, false);
    harmonic.setType(NxConf::ALARM_MEAS_V_H);
    // The order becomes part of the name, padded to three digits: 5 gives V-h005. The threshold of
    // this measurement is shown in percent.
    harmonic.setHarmonicOrder(5);
    NxConf::NxAlarmParameters hundredths = urms(230, false);
    hundredths.setMinimumDuration(50);
    hundredths.setMinimumDurationUnit(NxConf::DURATION_UNIT_CENTISECOND);
    NxConf::NxAlarmParameters none = urms(230, true);
    // This type marks an empty slot. Enable and mail are set all the same, to show that the cells
    // turn to dashes while the boxes still follow the stored flags.
    none.setType(NxConf::ALARM_MEAS_END);
    none.setSendMailOnAlarm(true);
    put(0, urms(230, true));
    put(1, pf);
    put(2, harmonic);
    put(3, hundredths);
    put(4, none);
    auto page = openPage();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->objectName(), QStringLiteral("DispConfAlarm"));
    EXPECT_EQ(cells(row(*page, 1).editor), (QStringList{"Urms", "10/12c", "3L", ">", "230 V", "2%", "10s"}));
    EXPECT_TRUE(row(*page, 1).enable->ischecked());
    EXPECT_EQ(cells(row(*page, 2).editor).value(0), QStringLiteral("|PF|"));
    EXPECT_EQ(cells(row(*page, 2).editor).value(4), QStringLiteral("0.950 "));
    EXPECT_EQ(cells(row(*page, 3).editor).value(0), QStringLiteral("V-h005"));
    EXPECT_EQ(cells(row(*page, 3).editor).value(4), QStringLiteral("5 %"));
    EXPECT_EQ(cells(row(*page, 4).editor).value(6), QString::fromUtf8("50\xC2\xB9/\xE2\x82\x81\xE2\x82\x80\xE2\x82\x80s"));
    EXPECT_EQ(cells(row(*page, 5).editor), (QStringList{"-", "-", "-", "-", "-", "-", "-"}));
    EXPECT_TRUE(row(*page, 5).enable->ischecked()) << "the boxes still follow an empty slot";
    EXPECT_TRUE(row(*page, 5).mail->ischecked());
    for (int r = 1; r <= 5; ++r) {
        // The slot number is written with two digits, 01 to 05 on the first sub-page.
        EXPECT_EQ(row(*page, r).enable->getText(), QStringLiteral("0%1").arg(r));
        EXPECT_FALSE(row(*page, r).sms->isVisibleTo(page.get())) << "the SMS boxes stay hidden";
    }
    EXPECT_EQ(subPageText(*page), QStringLiteral("1/8"));
    EXPECT_EQ(page->findChild<NxView::NxWidget::NxTitle*>()->titleText(), QStringLiteral("ALARM MODE"));
    EXPECT_EQ(page->findChild<NxView::NxWidget::NxTitle*>()->titleIconId(), 4);
}

TEST_F(AlarmPage, PowerFactorSymbolNamesTheFundamentalFactor)
{
    struct Case {
        NxConf::PowerFactorSymbol symbol;
        const char* shown;
    };
    NxConf::NxAlarmParameters dpf = urms(0.5f, false);
    dpf.setType(NxConf::AlarmMeasurement(29));
    put(0, dpf);
    // Runs through the three symbols with the same slot; just the name in the first cell may
    // change, while the threshold keeps its three decimals and no unit.
    for (Case c : {Case{NxConf::PowerFactorSymbol(1), "|cos phi|"}, Case{NxConf::PowerFactorSymbol(2), "|DPF|"},
                   Case{NxConf::PowerFactorSymbol(3), "|PF1|"}}) {
        // The parameter hides the fixture's conf() inside this lambda; here it is the live
        // configuration, not the context.
        withLive([&](NxConf::NxConfiguration& conf) {
            conf.rtValues(false)->setPowerFactorSymbol(NxConf::NxPowerFactorSymbol(c.symbol));
        });
        // A new page is built for each symbol, so the check covers the symbol as read while
        // building.
        auto page = openPage();
        EXPECT_EQ(cells(row(*page, 1).editor).value(0), QString::fromLatin1(c.shown));
        EXPECT_EQ(cells(row(*page, 1).editor).value(4), QStringLiteral("0.500 "));
    }
}

TEST_F(AlarmPage, SubPageEightShowsTheLastFiveSlots)
{
    // The last slot: sub-page 8 starts at 7 * 5 = 35, so slot 39 is its row 5. The labels count
    // from 1 and run from 36 to 40.
    put(39, urms(250, false));
    auto page = openPage(8);
    EXPECT_EQ(subPageText(*page), QStringLiteral("8/8"));
    for (int r = 1; r <= 5; ++r)
        EXPECT_EQ(row(*page, r).enable->getText(), QString::number(35 + r));
    EXPECT_EQ(cells(row(*page, 5).editor).value(4), QStringLiteral("250 V"));
    // Slot 35 was not filled, so its row shows a dash.
    EXPECT_EQ(cells(row(*page, 1).editor).value(0), QStringLiteral("-"));
}

TEST_F(AlarmPage, RowStatusFollowsTheRecordingStatus)
{
    put(0, urms(230, true));
    put(1, urms(230, false));
    // Slot 2 stays empty (measurement 53).
    struct Case {
        NxRecordingStatus status;
        int slotRow;
        bool enable, editor, mail, sms;
    };
    // Row 1 is an enabled slot, row 2 a defined but disabled one, row 3 an empty one. Standby and
    // recording lock the enabled slot and leave the other two as when idle. Not ready and stopping
    // lock even the disabled slot. An empty slot offers its editor, since a measurement has to be
    // chosen before enable or mail make sense. The SMS box stays enabled throughout these cases.
    const Case cases[] = {
        {NxCtx::RECORDING_IDLE, 1, true, true, true, true},
        {NxCtx::RECORDING_IDLE, 2, true, true, true, true},
        {NxCtx::RECORDING_IDLE, 3, false, true, false, true},
        {NxCtx::RECORDING_STANDBY, 1, false, false, false, true},
        {NxCtx::RECORDING_STANDBY, 2, true, true, true, true},
        {NxCtx::RECORDING_STANDBY, 3, false, true, false, true},
        {NxCtx::RECORDING_IN_PROGRESS, 1, false, false, false, true},
        {NxCtx::RECORDING_IN_PROGRESS, 2, true, true, true, true},
        {NxCtx::RECORDING_IN_PROGRESS, 3, false, true, false, true},
        {NxCtx::RECORDING_NOT_READY, 2, false, false, false, true},
        {NxCtx::RECORDING_STOPPING, 2, false, false, false, true},
    };
    // The same page stays open through the whole table, so each case also tests the change from
    // the status before it.
    auto page = openPage();
    for (Case const& c : cases) {
        // The page follows the state's signal, after the alarm context took the status.
        setAlarmStatus(c.status);
        const Row w = row(*page, c.slotRow);
        EXPECT_EQ(w.enable->getEnabled(), c.enable) << int(c.status) << " row " << c.slotRow;
        // The editor's lock is read from its text colour, hence the negation: drawn in the
        // disabled colour means not editable.
        EXPECT_EQ(editorDrawnIn(w.editor, colors().getDisabled()), !c.editor) << int(c.status) << " row " << c.slotRow;
        EXPECT_EQ(w.mail->getEnabled(), c.mail) << int(c.status) << " row " << c.slotRow;
        EXPECT_EQ(w.sms->getEnabled(), c.sms) << int(c.status) << " row " << c.slotRow;
        // A page built on that status shows the same.
        auto fresh = openPage();
        EXPECT_EQ(row(*fresh, c.slotRow).enable->getEnabled(), c.enable) << "built on " << int(c.status);
    }
}

TEST_F(AlarmPage, RecordingMovesTheFocusToTheFirstFreeRow)
{
    put(0, urms(230, true));
    put(1, urms(231, true));
    put(2, urms(232, false));
    setAlarmStatus(NxCtx::RECORDING_IN_PROGRESS);
    // Asks for row 1, column 1, but rows 1 and 2 hold enabled slots and are locked by the
    // recording. Row 3 is the first free one, and the focus lands on its editor in column 2.
    auto page = openPage(1, 1, 1);
    EXPECT_EQ(conf()->selectedObjRow(), 3);
    EXPECT_EQ(conf()->selectedObjColumn(), 2);
    EXPECT_EQ(lit(*page), std::make_pair(3, 2));

    // The notification columns keep their row.
    conf()->setSelectedObjRow(1);
    // Row 1 is locked by the recording, yet a selection in column 3 stays on it instead of moving
    // to row 3.
    conf()->setSelectedObjColumn(3);
    emit conf()->newObjectSelected(0, 0);
    EXPECT_EQ(lit(*page), std::make_pair(1, 3));

    // Every slot recording: nothing is lit in columns 1 and 2.
    for (int s = 0; s < 5; ++s)
        put(s, urms(230 + s, true));
    // All five slots are enabled and the recording is still running, so the search for a free row
    // finds none.
    auto full = openPage(1, 2, 2);
    EXPECT_EQ(lit(*full), std::make_pair(0, 0));
    EXPECT_EQ(conf()->selectedObjRow(), 2) << "no free row: the selection stays";

    // Idle again, a disabled row's selected object is lit too.
    setAlarmStatus(NxCtx::RECORDING_NOT_READY);
    // With this status the row is locked as well, but the focus is neither moved nor hidden: the
    // requested row 4, column 1 is what is lit.
    auto locked = openPage(1, 4, 1);
    EXPECT_EQ(lit(*locked), std::make_pair(4, 1));
}

TEST_F(AlarmPage, ASignalForAnotherSubPageChangesNothing)
{
    auto page = openPage();
    const QImage before = grab(*page);
    // Index 11 is the twelfth slot, on sub-page 11 / 5 + 1 = 3. The return value 0 means the
    // parameters were accepted.
    withLive([](NxConf::NxConfiguration& c) { EXPECT_EQ(c.alarm(false)->setAlarmParameters(11, urms(240, false)), 0); });
    settle();
    EXPECT_EQ(grab(*page), before) << "slot 12 lies on sub-page 3";
    // Index 3 is row 4 of the sub-page on show. Checking before and after settle() proves that the
    // row is redrawn from the event loop and not while the configuration is held.
    withLive([](NxConf::NxConfiguration& c) { EXPECT_EQ(c.alarm(false)->setAlarmParameters(3, urms(240, true)), 0); });
    EXPECT_EQ(cells(row(*page, 4).editor).value(4), QStringLiteral("-")) << "queued: not before the event loop";
    settle();
    EXPECT_EQ(cells(row(*page, 4).editor).value(4), QStringLiteral("240 V"));
    EXPECT_TRUE(row(*page, 4).enable->ischecked());
}

TEST_F(AlarmPage, EnterOpensTheSixteenFieldPopUpAndBackLeavesTheSlot)
{
    put(0, urms(230, false));
    auto page = openPage(1, 1, 2);
    conf()->manageEnterKeyPressed();
    conf()->manageEnterKeyReleased();
    auto* popup = page->findChild<NxView::NxWidget::NxEditPopup*>();
    ASSERT_NE(popup, nullptr);
    // Widths in pixels, one for each digit, text or separator field in order. The missing Field16
    // checked after the loop proves there are exactly sixteen.
    const unsigned short widths[] = {85, 20, 20, 20, 100, 40, 20, 20, 20, 20, 20, 50, 55, 20, 20, 50};
    for (int i = 0; i < 16; ++i) {
        auto* field = popup->findChild<QLabel*>(QStringLiteral("Field%1").arg(i));
        ASSERT_NE(field, nullptr) << i;
        EXPECT_EQ(field->width(), widths[i]) << "field " << i;
    }
    EXPECT_EQ(popup->findChild<QLabel*>(QStringLiteral("Field16")), nullptr);
    // An empty list demands that all eight soft keys are blank and disabled while the pop-up is
    // open.
    expectKeys({}, "in edition mode");
    // A page built again while editing shows the pop-up again.
    auto again = build<NxDispConfAlarm>(NxView::NxDisp::DISPLAY_CONF_ALARM);
    EXPECT_NE(again->findChild<NxView::NxWidget::NxEditPopup*>(), nullptr);
    // The second page is destroyed before the next keys, so the first one alone reacts to them.
    again.reset();
    // Changes the first field in the pop-up and then leaves with back, so the slot must still hold
    // Urms and 230 afterwards.
    conf()->manageUpKeyPressed();
    conf()->manageUpKeyReleased();
    conf()->manageBackKeyPressed();
    conf()->manageBackKeyReleased();
    settle();
    EXPECT_EQ(page->findChild<NxView::NxWidget::NxEditPopup*>(), nullptr);
    withLive([](NxConf::NxConfiguration& c) {
        EXPECT_EQ(c.alarm(false)->getAlarmParameters(0).getType(), NxConf::ALARM_MEAS_URMS);
        EXPECT_FLOAT_EQ(c.alarm(false)->getAlarmParameters(0).getTriggeringThreshold(), 230.0f);
    });
    expectKeys({{0, 207, true, true}, {1, 181, true, false}, {2, 160, true, false}, {3, 158, true, false}},
               "after the edit");
}

TEST_F(AlarmPage, ValidityContainerTurnsSlotsRed)
{
    put(0, urms(230, false));
    put(1, urms(231, false));
    // Row 0 is none of the five rows, so no editor has the focus and the text colour reflects
    // validity alone.
    auto page = openPage(1, 0, 2);
    NxContainer::NxContAlarmValid valid;
    // The container counts slots from 0, so index 1 is row 2.
    valid.setAlarmValid(1, false);
    NxContainer::NxContTrendValid other;
    // updateContainer() is handed containers of different types, so the page must check the type
    // before it reads alarm marks from one.
    page->updateContainer(&other);
    EXPECT_FALSE(editorDrawnIn(row(*page, 2).editor, colors().getError())) << "another container is ignored";
    page->updateContainer(&valid);
    EXPECT_TRUE(editorDrawnIn(row(*page, 2).editor, colors().getError()));
    EXPECT_FALSE(editorDrawnIn(row(*page, 1).editor, colors().getError()));
    // Marks stay as they are while a pop-up is edited.
    conf()->setInEditionMode(true);
    // The slot is valid again in the container, but the red text must survive this update because
    // edition mode is on.
    valid.setAlarmValid(1, true);
    page->updateContainer(&valid);
    EXPECT_TRUE(editorDrawnIn(row(*page, 2).editor, colors().getError()));
    conf()->setInEditionMode(false);
    // The same container is passed again after editing, and this time the page takes over the
    // valid mark.
    page->updateContainer(&valid);
    EXPECT_FALSE(editorDrawnIn(row(*page, 2).editor, colors().getError()));
}

TEST_F(AlarmPage, SoftKeysStepTheSubPages)
{
    auto page = openPage();
    expectKeys({{0, 207, true, true}, {1, 181, true, false}, {2, 160, true, false}, {3, 158, true, false}},
               "display 5");
    put(10, urms(230, true));
    // Menu key 3 steps back and wraps from sub-page 1 to 8. Menu key 4 steps forward, so pressing
    // it twice goes from 8 to 1 and then to 2.
    conf()->manageMenu3KeyPressed();
    conf()->manageMenu3KeyReleased();
    EXPECT_EQ(conf()->subPage(), 8);
    conf()->manageMenu4KeyPressed();
    conf()->manageMenu4KeyReleased();
    conf()->manageMenu4KeyPressed();
    conf()->manageMenu4KeyReleased();
    EXPECT_EQ(conf()->subPage(), 2);
    // Sub-page 2 starts after the first five slots, so its labels run from 06 to 10.
    auto second = build<NxDispConfAlarm>(NxView::NxDisp::DISPLAY_CONF_ALARM);
    EXPECT_EQ(subPageText(*second), QStringLiteral("2/8"));
    EXPECT_EQ(row(*second, 1).enable->getText(), QStringLiteral("06"));
    EXPECT_EQ(row(*second, 5).enable->getText(), QStringLiteral("10"));
    EXPECT_EQ(lit(*second), std::make_pair(1, 2)) << "column 2, first configurable row";
}

TEST_F(AlarmPage, PasswordHidesTheFocus)
{
    auto page = openPage(1, 2, 2);
    EXPECT_EQ(lit(*page), std::make_pair(2, 2));
    // There is no settle() before the check: the password change has to reach the page directly.
    withLive([](NxConf::NxConfiguration& c) { c.system(false)->setPassword(QStringLiteral("1234")); });
    EXPECT_EQ(lit(*page), std::make_pair(0, 0));
    // The second entry unlocks.
    withLive([](NxConf::NxConfiguration& c) { c.system(false)->setPassword(QStringLiteral("1234")); });
    // After unlocking, a selection signal is sent so that the page works out its focus again; the
    // stored selection (2, 2) was kept all along.
    emit conf()->newObjectSelected(0, 0);
    EXPECT_EQ(lit(*page), std::make_pair(2, 2));
}

TEST_F(AlarmPage, PasswordOnTheMonitoringPageTakesNoSecondLock)
{
    // The page needs an editable profile, because a read-only one would light nothing even without
    // a password.
    editProfile(QStringLiteral("SITE_B"), false);
    auto page = openMonitorPage(1, 2);
    EXPECT_EQ(lit(*page), std::make_pair(1, 2));
    // The password signal arrives under the configuration lock: the focus must not ask for it.
    withLive([](NxConf::NxConfiguration& c) { c.system(false)->setPassword(QStringLiteral("77")); });
    EXPECT_EQ(lit(*page), std::make_pair(0, 0));
    withLive([](NxConf::NxConfiguration& c) { c.system(false)->setPassword(QStringLiteral("77")); });
    emit conf()->newObjectSelected(0, 0);
    EXPECT_EQ(lit(*page), std::make_pair(1, 2));
}

TEST_F(AlarmPage, TouchesNameRowAndColumn)
{
    put(0, urms(230, false));
    put(1, urms(231, false));
    auto page = openPage(1, 1, 2);
    std::vector<std::pair<int, int>> touched;
    // Object touches and key touches arrive through separate signals, so they are gathered in two
    // lists and compared after all presses.
    QObject::connect(page.get(), &NxView::NxDisp::NxDisplay::tsObjectPressed,
                     [&](uint8_t r, uint8_t c) { touched.emplace_back(r, c); });
    std::vector<int> keys;
    QObject::connect(page.get(), &NxView::NxDisp::NxDisplay::tsKeyPressed, [&](NxKeyboard::NxKey k) { keys.push_back(k); });
    QTest::mousePress(row(*page, 2).enable, Qt::LeftButton);
    QTest::mousePress(row(*page, 2).editor->label(), Qt::LeftButton);
    QTest::mousePress(row(*page, 2).mail, Qt::LeftButton);
    // The right mouse button must report nothing, which is why `touched` ends with three entries
    // and not four.
    QTest::mousePress(row(*page, 2).editor->label(), Qt::RightButton);
    // Row 1 has the focus, so its enter button is shown. Touching it reports key 20, the enter
    // key, and no object.
    QTest::mousePress(row(*page, 1).editor->enterButton(), Qt::LeftButton);
    EXPECT_EQ(touched, (std::vector<std::pair<int, int>>{{2, 1}, {2, 2}, {2, 3}}));
    EXPECT_EQ(keys, std::vector<int>{20});
}

// ---- display 23: the monitoring profile being edited ----

TEST_F(AlarmPage, MonitoringPageShowsTheProfileBeingEdited)
{
    // The live slot and the profile's slot get different thresholds, 230 and 207, so the text on
    // the page tells which of the two it reads.
    put(0, urms(230, false));
    editProfile(QStringLiteral("SITE_A"), false, [](NxConf::NxConfigurationWithoutMonitorMgnt& p) {
        EXPECT_EQ(p.alarm(false)->setAlarmParameters(0, urms(207, true)), 0);
    });
    auto page = openMonitorPage();
    // build() checked just the common base type; this confirms that the factory made the
    // monitoring variant.
    ASSERT_NE(dynamic_cast<NxDispConfMonitorAlarm*>(page.get()), nullptr);
    auto* title = page->findChild<NxView::NxWidget::NxTitle*>();
    EXPECT_EQ(title->titleText(), QStringLiteral("MONITORING MODE - ALARM"));
    EXPECT_EQ(title->titleIconId(), 138);
    EXPECT_EQ(title->profileLabel()->text(), QStringLiteral("SITE_A"));
    EXPECT_EQ(cells(row(*page, 1).editor).value(4), QStringLiteral("207 V")) << "the profile's slot, not the live one";
    EXPECT_TRUE(row(*page, 1).enable->ischecked());
    EXPECT_EQ(lit(*page), std::make_pair(1, 2));
    // Key index 1 is left out, so it must be blank: it has an icon on the plain alarm page but
    // none here.
    expectKeys({{0, 207, true, true}, {2, 160, true, false}, {3, 158, true, false}}, "display 23");

    // A change of the profile's slot redraws the row; a change of the live one does not.
    withLive([](NxConf::NxConfiguration& c) { EXPECT_EQ(c.alarm(false)->setAlarmParameters(0, urms(300, false)), 0); });
    settle();
    EXPECT_EQ(cells(row(*page, 1).editor).value(4), QStringLiteral("207 V"));
    withLive([](NxConf::NxConfiguration& c) {
        // The edited profile is reached through the live configuration, so its slot is changed
        // under the same lock. Its signal, unlike that of the live slot, redraws the row.
        EXPECT_EQ(c.getEditableConfigMonitor()->alarm(false)->setAlarmParameters(0, urms(210, true)), 0);
    });
    settle();
    EXPECT_EQ(cells(row(*page, 1).editor).value(4), QStringLiteral("210 V"));

    // Soft key 2 has no quick start here: the page stays.
    conf()->manageMenu2KeyPressed();
    conf()->manageMenu2KeyReleased();
    EXPECT_EQ(m_mgr->getCurrentHistoryItem()->getSubMenu(), SUB_MONITOR_ALARMS);
    EXPECT_EQ(conf()->displayId(), NxView::NxDisp::DISPLAY_CONF_MONITOR_ALARM_MEAS);

    // The monitoring recording locks the profile's enabled slot; an alarm recording does not.
    setStatus(&NxCtx::NxContextStateMachines::alarmState, NxCtx::RECORDING_IN_PROGRESS);
    // The mail box serves as the probe for the lock: it is enabled on a defined, free slot and
    // disabled once the row is locked.
    EXPECT_TRUE(row(*page, 1).mail->getEnabled());
    setStatus(&NxCtx::NxContextStateMachines::monitorState, NxCtx::RECORDING_IN_PROGRESS);
    EXPECT_FALSE(row(*page, 1).mail->getEnabled());
    // Row 2 is an empty slot, so the recording leaves its editor usable.
    EXPECT_TRUE(row(*page, 2).editor->isEnabled());
}

TEST_F(AlarmPage, ReadOnlyProfileLocksEveryRowAndLightsNothing)
{
    editProfile(QStringLiteral("EN50160_LV"), true, [](NxConf::NxConfigurationWithoutMonitorMgnt& p) {
        // The slot is defined, disabled and idle, so in an editable profile it could be changed.
        // Any lock seen below therefore comes from the profile being read-only.
        EXPECT_EQ(p.alarm(false)->setAlarmParameters(1, urms(207, false)), 0);
    });
    auto page = openMonitorPage(2, 2);
    EXPECT_EQ(lit(*page), std::make_pair(0, 0));
    // Here even the SMS boxes are disabled, unlike in the recording cases, where they stay
    // enabled.
    for (int r = 1; r <= 5; ++r) {
        const Row w = row(*page, r);
        EXPECT_FALSE(w.enable->getEnabled()) << r;
        EXPECT_FALSE(w.mail->getEnabled()) << r;
        EXPECT_FALSE(w.sms->getEnabled()) << r;
        EXPECT_TRUE(editorDrawnIn(w.editor, colors().getDisabled())) << r;
    }
    // Row 2 was selected when the page opened, so this tries each of its four columns in turn.
    for (uint8_t c = 1; c <= 4; ++c) {
        conf()->setSelectedObjColumn(c);
        emit conf()->newObjectSelected(0, 0);
        EXPECT_EQ(lit(*page), std::make_pair(0, 0)) << int(c);
    }
    // The keys that would edit do nothing: enter on slot 2 opens no pop-up.
    conf()->setSelectedObjColumn(2);
    conf()->manageEnterKeyPressed();
    conf()->manageEnterKeyReleased();
    EXPECT_FALSE(conf()->editionMode());
    EXPECT_EQ(page->findChild<NxView::NxWidget::NxEditPopup*>(), nullptr);
    // The sub-page keys still pass.
    conf()->manageMenu4KeyPressed();
    conf()->manageMenu4KeyReleased();
    // Starting from sub-page 1, one step forward gives 2: moving between sub-pages changes nothing
    // in the profile and stays allowed.
    EXPECT_EQ(conf()->subPage(), 2);
}

TEST_F(AlarmPage, ScreenWithAnInvalidAndALockedRow)
{
    put(0, urms(230, true));
    put(1, urms(253, false));
    NxConf::NxAlarmParameters harmonic = urms(5, false);
    harmonic.setType(NxConf::ALARM_MEAS_V_H);
    harmonic.setHarmonicOrder(5);
    harmonic.setSendMailOnAlarm(true);
    put(2, harmonic);
    setAlarmStatus(NxCtx::RECORDING_IN_PROGRESS);
    // The page and its selection are placed in the history before screen() builds the window. Row
    // 2 is chosen because its slot is disabled and so stays free during the recording.
    open(NxCtx::CONFIG_SUBMODE_ALARM, 0, 1, 2, 2);
    NxContainer::NxContAlarmValid valid;
    // Index 2 is the harmonic slot in row 3, so one picture shows a locked, a selected and an
    // invalid row together.
    valid.setAlarmValid(2, false);
    // The container is passed in after the display has been created, since a mark needs a page to
    // land on. It is captured by reference, which holds because screen() runs the callback before
    // it returns.
    const QImage shot = screen(NxView::NxDisp::DISPLAY_CONF_ALARM, QStringLiteral("alarm-subpage1.png"),
                               [&](NxView::NxDisp::NxDisplay* d) { d->updateContainer(&valid); });
    EXPECT_EQ(shot.size(), QSize(800, 480));
    auto* page = dynamic_cast<NxDispConfAlarm*>(m_window->display());
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(editorDrawnIn(row(*page, 3).editor, colors().getError()));
    EXPECT_TRUE(editorDrawnIn(row(*page, 1).editor, colors().getDisabled()));
}

} // namespace nx_dispconfalarmtest
