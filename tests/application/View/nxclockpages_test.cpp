/*
 * Tests the date and time page and the time zone page against a live configuration. A test
 * typically opens the tab, changes settings, builds the page and compares its editors, radio
 * buttons and soft keys with the expected state. Where a time is shown, the page gets its own UTC
 * clock, so the expected texts do not depend on the real time. Setting changes reach an open page
 * through signals; where these pass through the event loop, drain must run before the check.
 * Editors and zone rows are sorted by position, so index 0 is the top row.
 */
#include "Configuration/Sections/nxconfdatetime.h"
#include "Configuration/Sections/nxconfsystem.h"
#include "Context/Configuration/nxpopupvalue.h"
#include "View/Display/Configuration/nxdispconfdatetime.h"
#include "View/Display/Configuration/nxdispconftimezone.h"
#include "View/Widget/nxeditpopup.h"
#include "View/Widget/nxmultifieldslineeditor.h"
#include "View/Widget/nxradiobutton.h"
#include "nxconfpagetestfixture.h"

#include <QFontMetrics>
#include <QSignalSpy>

using namespace NxView::NxDisp;
using NxConfPageTest::Live;
using NxView::NxWidget::NxButton;
using NxView::NxWidget::NxLineEditor;
using NxView::NxWidget::NxRadioButton;

namespace nxclockpages_test {

const QString tc_c_clockUtc = QStringLiteral("(GMT) Coordinated Universal Time");
const QString tc_c_clockParis = QStringLiteral("(GMT+01:00) Brussels, Copenhagen, Madrid, Paris");
const QString tc_c_clockTonga = QStringLiteral("(GMT+13:00) Nuku'alofa");

// The date and time page and the time zone page.
class ClockPagesTest : public NxConfPageTest::ConfPageFixture {
protected:
    void openDateTime() { openTab(0, NxCtx::CONFIG_SUBMODE_DATE_TIME); }
    void openTimeZone() { openTab(1, NxCtx::CONFIG_SUBMODE_TIME_ZONE); }
    template <typename Set> static void settings(Set set)
    {
        // The handle is a local, gone when settings returns, so it is not held while a test builds
        // a page or processes events.
        auto live = Live::get();
        set(*live->dateTime(false));
    }
    // A zone without summer time, the day first and a 24-hour clock.
    static void dayFirst24h(QString const& zone)
    {
        settings([&zone](NxConf::NxConfDateTime& d) {
            d.setTimeZone(zone);
            d.setDaylightSavingTime(false);
            d.setDateFormat(NxConf::DATE_FORMAT_DMY);
            d.setTimeFormat(NxConf::TIME_FORMAT_24H);
        });
    }
    static QString ntpServer()
    {
        auto live = Live::get();
        return live->dateTime(false)->ntpServer();
    }
    // The six editors, top to bottom.
    static std::vector<NxLineEditor*> editorsOf(QWidget& page)
    {
        std::vector<NxLineEditor*> all;
        for (auto* e : page.findChildren<NxLineEditor*>())
            all.push_back(e);
        // findChildren follows the object tree, not the screen, hence the sort by height in page
        // coordinates. It needs a page already laid out, which is why build shows the page first.
        std::stable_sort(all.begin(), all.end(), [&page](NxLineEditor* a, NxLineEditor* b) {
            return a->mapTo(&page, QPoint()).y() < b->mapTo(&page, QPoint()).y();
        });
        return all;
    }
    static std::vector<NxRadioButton*> zoneRowsOf(QWidget& page)
    {
        std::vector<NxRadioButton*> all;
        for (auto* r : page.findChildren<NxRadioButton*>())
            all.push_back(r);
        // Sorted like the editors: index 4 is the fifth row on screen, which the page reports as
        // row 5.
        std::stable_sort(all.begin(), all.end(), [&page](NxRadioButton* a, NxRadioButton* b) {
            return a->mapTo(&page, QPoint()).y() < b->mapTo(&page, QPoint()).y();
        });
        return all;
    }
    static QString indicatorOf(QWidget& page)
    {
        // The slash fits an indicator such as 4/13, and the width tells it from other labels with
        // a slash. No match gives an empty string, which fails the comparison in the tests.
        for (QLabel* l : page.findChildren<QLabel*>())
            if (l->text().contains(QLatin1Char('/')) && l->width() == 200)
                return l->text();
        return QString();
    }
    // Focus is read from the style sheet, so a change to how a focused row is styled must be
    // followed here.
    static bool focused(NxRadioButton* r) { return r->styleSheet().contains(QStringLiteral("border-radius")); }
    void startTrend(bool on)
    {
        // Sets the status directly on the trend state machine, which the rows lock on. Tests drain
        // afterwards so that the page has taken the change.
        auto machines = Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::get();
        machines->trendState()->setStatus(on ? NxCtx::RECORDING_IN_PROGRESS : NxCtx::RECORDING_IDLE);
    }
};

// ---- Date and time -----------------------------------------------------------------------

TEST_F(ClockPagesTest, DateTimeRowsLockWhileATrendRunsAccordingToTheSource)
{
    openDateTime();
    struct Case {
        NxConf::DateTimeSource source;
        const char* text;
        // For rows 1 to 3, whether they can be used with the trend stopped and with it running.
        // NTP, for example, idles as true, false, true: row 2, the date, is locked while row 3,
        // the server, is open.
        bool idle[3];
        bool busy[3];
    };
    const Case cases[] = {{NxConf::DATE_TIME_SOURCE_MANUAL, "Manual", {true, true, false}, {false, false, false}},
                          {NxConf::DATE_TIME_SOURCE_NTP, "NTP", {true, false, true}, {false, false, false}},
                          {NxConf::DATE_TIME_SOURCE_GPS, "GPS", {true, false, false}, {false, false, false}}};
    for (Case const& c : cases) {
        // The source is set before the build, so each case starts on a fresh page; the previous
        // one went at the end of its pass through the loop.
        settings([&c](NxConf::NxConfDateTime& d) { d.setTimeSource(c.source); });
        auto page = build<NxDispConfDateTime>(DISPLAY_CONF_DATE_TIME);
        ASSERT_TRUE(page);
        EXPECT_EQ(page->objectName(), QStringLiteral("DispConfDateTime"));
        const auto editors = editorsOf(*page);
        ASSERT_EQ(editors.size(), 6u);
        EXPECT_EQ(shown(editors[0]), QString::fromLatin1(c.text));
        const auto rows = rowButtonsOf(*page);
        ASSERT_EQ(rows.size(), 6u);
        // The editor and the label of a row must lock together. Rows 4 to 6 stay open in both
        // states, whatever the source.
        const auto expectRows = [&](bool const* enabled, const char* when) {
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(!editors[i]->isDisabled(), enabled[i]) << c.text << " " << when << " row " << i + 1;
                EXPECT_EQ(!rows[i]->isDisabled(), enabled[i]) << c.text << " " << when << " label " << i + 1;
            }
            for (int i = 3; i < 6; ++i)
                EXPECT_FALSE(editors[i]->isDisabled()) << "row " << i + 1 << " never locked";
        };
        expectRows(c.idle, "idle");
        startTrend(true);
        drain();
        expectRows(c.busy, "recording");
        // Stopping the trend checks that the rows unlock, and leaves the next case an idle start.
        startTrend(false);
        drain();
        expectRows(c.idle, "stopped");
    }
}

TEST_F(ClockPagesTest, DateTimePatternFollowsTheFormatsAndFallsBackToYearFirstWithAmPm)
{
    struct Case {
        NxConf::DateFormat date;
        NxConf::TimeFormat time;
        const char* pattern;
    };
    // The last two cases fall back as a whole: with one format unset the other is dropped too, so
    // day first without a time format still gives yy/MM/dd hh:mm ap.
    const Case cases[] = {{NxConf::DATE_FORMAT_DMY, NxConf::TIME_FORMAT_24H, "dd/MM/yy hh:mm"},
                          {NxConf::DATE_FORMAT_DMY, NxConf::TIME_FORMAT_AM_PM, "dd/MM/yy hh:mm ap"},
                          {NxConf::DATE_FORMAT_MDY, NxConf::TIME_FORMAT_24H, "MM/dd/yy hh:mm"},
                          {NxConf::DATE_FORMAT_MDY, NxConf::TIME_FORMAT_AM_PM, "MM/dd/yy hh:mm ap"},
                          {NxConf::DATE_FORMAT_YMD, NxConf::TIME_FORMAT_24H, "yy/MM/dd hh:mm"},
                          {NxConf::DATE_FORMAT_YMD, NxConf::TIME_FORMAT_AM_PM, "yy/MM/dd hh:mm ap"},
                          {NxConf::DATE_FORMAT_NONE, NxConf::TIME_FORMAT_24H, "yy/MM/dd hh:mm ap"},
                          {NxConf::DATE_FORMAT_DMY, NxConf::TIME_FORMAT_NONE, "yy/MM/dd hh:mm ap"}};
    for (Case const& c : cases)
        EXPECT_EQ(NxDispConfDateTime::dateTimePattern(c.date, c.time), QString::fromLatin1(c.pattern))
            << int(c.date) << "/" << int(c.time);

    openDateTime();
    settings([](NxConf::NxConfDateTime& d) {
        d.setTimeZone(tc_c_clockUtc);
        d.setDateFormat(NxConf::DATE_FORMAT_YMD);
        d.setTimeFormat(NxConf::TIME_FORMAT_AM_PM);
    });
    auto page = build<NxDispConfDateTime>(DISPLAY_CONF_DATE_TIME);
    ASSERT_TRUE(page);
    // Row 2 is read after this call without a drain, so replacing the clock has to refresh the row
    // at once. With an am/pm pattern Qt counts the hours to 12, and 15:04 shows as 03:04.
    page->setUtcClock([] { return QDateTime(QDate(2026, 7, 14), QTime(15, 4), Qt::UTC); });
    const auto editors = editorsOf(*page);
    EXPECT_EQ(shown(editors[1]),
              QDateTime(QDate(2026, 7, 14), QTime(15, 4)).toString(QStringLiteral("yy/MM/dd hh:mm ap")));
    EXPECT_EQ(shown(editors[3]), QStringLiteral("YY/MM/DD"));
    EXPECT_EQ(shown(editors[4]), QStringLiteral("AM/PM"));
    // The page is still open: the format change alone has to redraw rows 2, 4 and 5, with no
    // rebuild and no drain.
    settings([](NxConf::NxConfDateTime& d) {
        d.setDateFormat(NxConf::DATE_FORMAT_DMY);
        d.setTimeFormat(NxConf::TIME_FORMAT_24H);
    });
    EXPECT_EQ(shown(editors[1]), QStringLiteral("14/07/26 15:04"));
    EXPECT_EQ(shown(editors[3]), QStringLiteral("DD/MM/YY"));
    EXPECT_EQ(shown(editors[4]), QStringLiteral("12/24"));
}

TEST_F(ClockPagesTest, DateTimeRowTwoHoldsTheLastRefreshAndDaylightSavingShiftsIt)
{
    openDateTime();
    dayFirst24h(tc_c_clockParis);
    auto page = build<NxDispConfDateTime>(DISPLAY_CONF_DATE_TIME);
    ASSERT_TRUE(page);
    QDateTime now(QDate(2026, 7, 14), QTime(15, 4), Qt::UTC);
    // Captured by reference, so moving now moves the page's clock without telling the page.
    page->setUtcClock([&now] { return now; });
    NxLineEditor* row2 = editorsOf(*page)[1];
    EXPECT_EQ(shown(row2), QStringLiteral("14/07/26 16:04")) << "standard offset only";

    now = now.addSecs(600);
    drain();
    EXPECT_EQ(shown(row2), QStringLiteral("14/07/26 16:04")) << "no timer: the last refresh";

    // The clock stands at 15:14 UTC by then; one hour for the zone and one for summer time give
    // 17:14. The ten minutes show because the change makes the page read its clock again.
    settings([](NxConf::NxConfDateTime& d) { d.setDaylightSavingTime(true); });
    EXPECT_EQ(shown(row2), QStringLiteral("14/07/26 17:14")) << "the switch refreshes, one hour of summer time on";
    EXPECT_TRUE(row2->isEnabled());
    // Daylight saving is still switched on here, yet must add nothing to UTC.
    settings([](NxConf::NxConfDateTime& d) { d.setTimeZone(tc_c_clockUtc); });
    EXPECT_EQ(shown(row2), QStringLiteral("14/07/26 15:14")) << "UTC has no summer time";
}

// A date applied shows on row 2 once the clock has it: the date-time manager, connected before
// the page (queued, as the core makes it), sets the clock after the setting has signalled.
TEST_F(ClockPagesTest, DateTimeRowTwoShowsTheAppliedDate)
{
    openDateTime();
    dayFirst24h(tc_c_clockUtc);
    // The order of declaration matters: page is destroyed first, then clock, which ends its
    // connection, and now last, so neither lambda is left with a dead variable.
    QDateTime now(QDate(2026, 7, 14), QTime(15, 4), Qt::UTC);
    QObject clock;
    {
        auto live = Live::get();
        QObject::connect(live->dateTime(false), &NxConf::NxConfDateTime::newDateTime, &clock,
                         [&now](QDateTime applied) { now = applied; }, Qt::QueuedConnection);
    }
    auto page = build<NxDispConfDateTime>(DISPLAY_CONF_DATE_TIME);
    ASSERT_TRUE(page);
    page->setUtcClock([&now] { return now; });
    NxLineEditor* row2 = editorsOf(*page)[1];
    ASSERT_EQ(shown(row2), QStringLiteral("14/07/26 15:04"));

    settings([](NxConf::NxConfDateTime& d) {
        d.setDateTime(QDateTime(QDate(2024, 3, 4), QTime(8, 0), Qt::UTC));
    });
    // Until events run, now still holds 15:04 of July 14. A page that read its clock straight from
    // the signal would show that old date.
    drain();
    EXPECT_EQ(now, QDateTime(QDate(2024, 3, 4), QTime(8, 0), Qt::UTC));
    EXPECT_EQ(shown(row2), QStringLiteral("04/03/24 08:00")) << "the new date, not the one before it";
}

TEST_F(ClockPagesTest, DateTimeNtpServerIsCutAndOnlyAHostNameWithADotIsStored)
{
    openDateTime();
    const QString longName = QStringLiteral("ntp-primary.timekeeping.plant-north.example.org");
    // The full name is stored and only the text on the row is cut, so the first case below still
    // expects the whole longName.
    settings([&longName](NxConf::NxConfDateTime& d) {
        d.setTimeSource(NxConf::DATE_TIME_SOURCE_NTP);
        d.setNtpServer(longName);
    });
    auto page = build<NxDispConfDateTime>(DISPLAY_CONF_DATE_TIME);
    ASSERT_TRUE(page);
    NxLineEditor* row3 = editorsOf(*page)[2];
    const QString cut = shown(row3);
    EXPECT_TRUE(cut.endsWith(QStringLiteral("..."))) << cut.toStdString();
    EXPECT_LE(QFontMetrics(QApplication::font()).horizontalAdvance(cut), NxDispConfDateTime::NTP_SERVER_WIDTH);

    struct Case {
        const char* typed;
        bool confirm;
        QString stored;
    };
    // The order matters: the first two cases must leave longName in place, one because the name
    // has no dot, the other because the edit is cancelled. The last one stores a new name, so it
    // cannot come earlier.
    const Case cases[] = {{"ntpserver", true, longName},
                          {"time.plant.fr", false, longName},
                          {"time.plant.fr", true, QStringLiteral("time.plant.fr")}};
    for (Case const& c : cases) {
        beginEdit(NxDispConfDateTime::ROW_NTP_SERVER, 2);
        auto* keyboard = page->findChild<NxView::NxWidget::NxKeyboardWidget*>();
        ASSERT_NE(keyboard, nullptr);
        expectKeys({{0, 124, true}, {1, 123, false}, {2, 213, false}, {3, 183, false}, {4, 10, false}}, "keyboard");
        // Clears whatever the edit opened with, so that the typed text alone is confirmed.
        keyboard->setText(QString());
        type(keyboard, QString::fromLatin1(c.typed));
        endEdit(c.confirm);
        EXPECT_EQ(ntpServer(), c.stored) << c.typed;
    }
    // row3 was found before the edits and is read after them, so the page must keep its editors
    // through an edit.
    EXPECT_EQ(shown(row3), QStringLiteral("time.plant.fr"));
}

TEST_F(ClockPagesTest, DateTimeKeysPopupAndLock)
{
    openDateTime();
    settings([](NxConf::NxConfDateTime& d) { d.setTimeSource(NxConf::DATE_TIME_SOURCE_MANUAL); });
    // Selected before the page is built, so the page has to come up with row 2 already lit.
    conf()->setSelectedObjRow(NxDispConfDateTime::ROW_DATE_TIME);
    conf()->setSelectedObjColumn(2);
    auto page = build<NxDispConfDateTime>(DISPLAY_CONF_DATE_TIME);
    ASSERT_TRUE(page);
    // Key 1 names the page, lit and disabled.
    const auto shownKeys = m_menu->findChildren<NxView::NxMTab::NxMenuButton*>();
    EXPECT_FALSE(shownKeys.at(0)->isEnabled());
    // Disabled yet highlighted is a state expectKeys cannot express, hence the direct comparison
    // of pictures.
    EXPECT_EQ(softKeyShot(0), referenceKey(0, 60, false, true));
    EXPECT_TRUE(shownKeys.at(1)->isEnabled());
    EXPECT_EQ(softKeyShot(1), referenceKey(1, 226, true, false));
    for (int i = 2; i < 8; ++i)
        EXPECT_FALSE(shownKeys.at(i)->isEnabled()) << i;
    NxLineEditor* row2 = editorsOf(*page)[1];
    EXPECT_TRUE(lit(row2));

    // The pop-up shows the context's fields, sixteen widths whatever their number.
    NxCtx::NxPopUpValue* value = conf()->popUpValue();
    value->clear();
    // One field per character, flagged true for a digit: 12 digits and 4 separators make 16
    // fields.
    for (QChar ch : QStringLiteral("14/07/2026 15:04"))
        value->append(QString(ch), ch.isDigit());
    value->setSelectedColumn(1);
    beginEdit(NxDispConfDateTime::ROW_DATE_TIME, 2);
    auto* fields = page->findChild<NxView::NxWidget::NxMultiFieldsLineEditor*>();
    ASSERT_NE(fields, nullptr);
    for (int i = 0; i < 8; ++i)
        EXPECT_FALSE(shownKeys.at(i)->isEnabled()) << "blank in the pop-up, key " << i + 1;
    // An icon change is sent once with the pop-up open and once after it has closed; the page must
    // cope with both.
    emit conf()->newPopUpIcon(111);
    endEdit(false);
    // There is no drain before this check: the pop-up must be gone at once, not left to a deferred
    // delete.
    EXPECT_EQ(page->findChild<NxView::NxWidget::NxMultiFieldsLineEditor*>(), nullptr);
    emit conf()->newPopUpIcon(267);

    {
        // The first setPassword locks the set-up, and the same password given again unlocks it.
        // The selection stays where it was, but a locked page lights no editor.
        auto live = Live::get();
        live->system(false)->setPassword(QStringLiteral("1234"));
    }
    drain();
    for (NxLineEditor* e : editorsOf(*page))
        EXPECT_FALSE(lit(e));
    {
        auto live = Live::get();
        live->system(false)->setPassword(QStringLiteral("1234")); // the right one unlocks
    }
}

// ---- Time zone ---------------------------------------------------------------------------

TEST_F(ClockPagesTest, TimeZoneOpensOnTheConfiguredZonesPage)
{
    openTimeZone();
    // The zone is set before the build, as the page must open on the page and row that hold it.
    settings([](NxConf::NxConfDateTime& d) { d.setTimeZone(tc_c_clockUtc); });
    auto page = build<NxDispConfTimeZone>(DISPLAY_CONF_TIME_ZONE);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->objectName(), QStringLiteral("DispConfTimeZone"));
    // With six zones to a page, page 4 and row 5 make zone 3 * 6 + 5 = 23. The context counts rows
    // from 1 and the vector from 0, hence index 4 below.
    EXPECT_EQ(conf()->subPage(), 4);
    EXPECT_EQ(conf()->selectedObjRow(), 5);
    EXPECT_EQ(conf()->selectedObjColumn(), 1);
    EXPECT_EQ(indicatorOf(*page), QStringLiteral("4/13"));
    const auto rows = zoneRowsOf(*page);
    ASSERT_EQ(rows.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(rows[i]->isChecked(), i == 4) << i;
        EXPECT_EQ(focused(rows[i]), i == 4) << i;
    }
    EXPECT_EQ(rows[4]->text(), tc_c_clockUtc);

    // Keys: back to the date page, this page, previous and next.
    const auto shownKeys = m_menu->findChildren<NxView::NxMTab::NxMenuButton*>();
    EXPECT_EQ(softKeyShot(0), referenceKey(0, 60, true, false));
    EXPECT_EQ(softKeyShot(1), referenceKey(1, 226, false, true));
    EXPECT_EQ(softKeyShot(2), referenceKey(2, 160, true, false));
    EXPECT_EQ(softKeyShot(3), referenceKey(3, 158, true, false));
    for (int i = 4; i < 8; ++i)
        EXPECT_FALSE(shownKeys.at(i)->isEnabled());
}

TEST_F(ClockPagesTest, TimeZoneLastPageShowsOneZoneTheOtherRowsHiddenInPlace)
{
    openTimeZone();
    settings([](NxConf::NxConfDateTime& d) { d.setTimeZone(tc_c_clockUtc); });
    auto page = build<NxDispConfTimeZone>(DISPLAY_CONF_TIME_ZONE);
    ASSERT_TRUE(page);
    drain();
    const auto rows = zoneRowsOf(*page);
    // The same six buttons serve every page of zones, so their geometry can be compared after a
    // page change. A layout that closed up over hidden rows would show as a difference.
    std::vector<QRect> before;
    for (NxRadioButton* r : rows)
        before.push_back(r->geometry());

    // A zone on another page: no visible row checked.
    settings([](NxConf::NxConfDateTime& d) { d.setTimeZone(tc_c_clockTonga); });
    // The new zone does not turn the page: page 4 stays up, and its old mark must go.
    for (NxRadioButton* r : rows)
        EXPECT_FALSE(r->isChecked());

    // One zone after twelve pages of six makes 12 * 6 + 1 = 73 zones.
    emit conf()->newPage(13);
    drain();
    EXPECT_EQ(indicatorOf(*page), QStringLiteral("13/13"));
    EXPECT_TRUE(rows[0]->isVisible());
    EXPECT_EQ(rows[0]->text(), tc_c_clockTonga);
    EXPECT_TRUE(rows[0]->isChecked()) << "its page shows it checked";
    for (int i = 1; i < 6; ++i)
        EXPECT_FALSE(rows[i]->isVisible()) << i;
    EXPECT_EQ(rows[0]->geometry(), before[0]) << "in place";

    emit conf()->newPage(1);
    drain();
    // Back on page 1 the hidden rows return where they were; none is checked, as the configured
    // zone is on page 13.
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(rows[i]->isVisible());
        EXPECT_EQ(rows[i]->geometry(), before[i]);
        EXPECT_FALSE(rows[i]->isChecked());
    }
    EXPECT_EQ(rows[0]->text(), QStringLiteral("(GMT-11:00) Midway Island, Samoa"));
}

TEST_F(ClockPagesTest, TimeZoneTouchOnTheSelectedRowReportsAtRelease)
{
    openTimeZone();
    settings([](NxConf::NxConfDateTime& d) { d.setTimeZone(tc_c_clockUtc); });
    auto page = build<NxDispConfTimeZone>(DISPLAY_CONF_TIME_ZONE);
    ASSERT_TRUE(page);
    // The context moves the selection on a report: kept where it is for this check.
    QObject::disconnect(page.get(), &NxDisplay::tsObjectPressed, nullptr, nullptr);
    // Created after the disconnect, which drops every receiver of the signal and would have taken
    // the spy with it.
    QSignalSpy reports(page.get(), &NxDisplay::tsObjectPressed);
    const auto rows = zoneRowsOf(*page);
    QTest::mousePress(rows[4], Qt::LeftButton);
    EXPECT_EQ(reports.count(), 0) << "nothing at press on the selection";
    QTest::mouseRelease(rows[4], Qt::LeftButton);
    ASSERT_EQ(reports.count(), 1);
    EXPECT_EQ(reports.at(0).at(0).toInt(), 5);
    EXPECT_EQ(reports.at(0).at(1).toInt(), 1);

    QTest::mousePress(rows[1], Qt::LeftButton);
    ASSERT_EQ(reports.count(), 2) << "another row reports at press";
    EXPECT_EQ(reports.at(1).at(0).toInt(), 2);
    // The release must add nothing here, or one touch would be reported twice.
    QTest::mouseRelease(rows[1], Qt::LeftButton);
    EXPECT_EQ(reports.count(), 2);
}

TEST_F(ClockPagesTest, TimeZoneLockedShowsNoFocus)
{
    openTimeZone();
    {
        auto live = Live::get();
        live->system(false)->setPassword(QStringLiteral("1234"));
    }
    settings([](NxConf::NxConfDateTime& d) { d.setTimeZone(tc_c_clockUtc); });
    auto page = build<NxDispConfTimeZone>(DISPLAY_CONF_TIME_ZONE);
    ASSERT_TRUE(page);
    for (NxRadioButton* r : zoneRowsOf(*page))
        EXPECT_FALSE(focused(r));
    EXPECT_TRUE(zoneRowsOf(*page)[4]->isChecked()) << "the mark still shows";
    {
        auto live = Live::get();
        live->system(false)->setPassword(QStringLiteral("1234")); // the right one unlocks
    }
    // Unlocking has to bring the focus back on the open page, without a rebuild.
    drain();
    EXPECT_TRUE(focused(zoneRowsOf(*page)[4]));
}

// ---- Screenshots -------------------------------------------------------------------------

TEST_F(ClockPagesTest, ScreenshotsOfTheDateTimeAndTimeZonePages)
{
    // Declared outside the loop, so it is still alive when m_window.reset() drops the window that
    // was given its address.
    NxDisplayFactory factory(NxCtx::MODEL_MIDDLE);
    settings([](NxConf::NxConfDateTime& d) {
        d.setTimeZone(tc_c_clockParis);
        d.setTimeSource(NxConf::DATE_TIME_SOURCE_NTP);
        d.setNtpServer(QStringLiteral("ntp-primary.timekeeping.plant-north.example.org"));
        d.setDaylightSavingTime(true);
    });
    for (bool night : {false, true}) {
        // The theme is switched before the window is built and the colours are read, so the
        // picture and the expected colour belong to the same theme.
        setNight(night);
        const NxView::NxUiColors& colors = Nx::NxLocator<NxView::NxUiColors>::get();
        const QString suffix = night ? QStringLiteral("_night.png") : QStringLiteral("_day.png");
        openDateTime();
        m_window = std::make_unique<NxView::NxMainWindow>(m_mgr.get(), nullptr, &m_screenLive, &m_signalLive);
        m_window->setDisplayFactory(&factory);
        m_window->show();
        conf()->setSelectedObjRow(NxDispConfDateTime::ROW_NTP_SERVER);
        conf()->setSelectedObjColumn(2);
        m_window->setDisplay(DISPLAY_CONF_DATE_TIME);
        drain();
        auto* dateTime = m_window->findChild<NxDispConfDateTime*>();
        ASSERT_NE(dateTime, nullptr);
        dateTime->setUtcClock([] { return QDateTime(QDate(2026, 7, 14), QTime(15, 4), Qt::UTC); });
        drain();
        QImage shot = grab(*m_window);
        keep(shot, QStringLiteral("clock_datetime") + suffix);
        EXPECT_EQ(shot.width(), 800);
        EXPECT_GE(shot.height(), 480);
        // One pixel near the left edge, 5 across and 134 down, must show the background of the
        // current theme.
        EXPECT_EQ(shot.pixelColor(5, 34 + 100), colors.getDispBackground());

        openTimeZone();
        m_window->setDisplay(DISPLAY_CONF_TIME_ZONE);
        drain();
        ASSERT_NE(m_window->findChild<NxDispConfTimeZone*>(), nullptr);
        shot = grab(*m_window);
        keep(shot, QStringLiteral("clock_timezone") + suffix);
        EXPECT_EQ(shot.pixelColor(5, 34 + 100), colors.getDispBackground());
        emit conf()->newPage(13);
        drain();
        shot = grab(*m_window);
        keep(shot, QStringLiteral("clock_timezone_last") + suffix);
        m_window.reset();
    }
}

} // namespace nxclockpages_test
