#include "Configuration/Sections/nxconfdatetime.h"
#include "Context/Configuration/nxpopupvalue.h"
#include "nxsetuppagefixture.h"
#include "tools/DateTimeZone/nxdatetimezone.h"

#include <QSignalSpy>

using namespace NxCtx;
using NxTest::SetupManualTimer;

namespace nxcontextconfigurationdatetime_test {

const QString tc_c_abuDhabi = QStringLiteral("(GMT+04:00) Abu Dhabi, Muscat");

class DateTimePageTest : public NxTest::SetupPageTest {
protected:
    static void setSource(NxConf::DateTimeSource source) { conf()->dateTime(false)->setTimeSource(source); }
    // Row 2 opened in the editor, then enter: the set is sent.
    void setByHand()
    {
        open(CONFIG_SUBMODE_DATE_TIME, 0, 1, 2);
        tap(ENTER);
        ASSERT_TRUE(m_conf->editionMode());
        ASSERT_EQ(m_conf->popUpValue()->kind(), POPUP_KIND_DATE_TIME);
        tap(ENTER);
    }
};

TEST_F(DateTimePageTest, ArrowsSkipTheRowsOfTheOtherSources)
{
    struct Case {
        NxConf::DateTimeSource source;
        bool recording;
        uint8_t from;
        int key;
        uint8_t to;
    } const cases[] = {
        {NxConf::DATE_TIME_SOURCE_MANUAL, false, 1, DOWN, 2}, {NxConf::DATE_TIME_SOURCE_MANUAL, false, 2, DOWN, 4},
        {NxConf::DATE_TIME_SOURCE_MANUAL, false, 4, UP, 2},   {NxConf::DATE_TIME_SOURCE_MANUAL, false, 1, UP, 6},
        {NxConf::DATE_TIME_SOURCE_MANUAL, false, 6, DOWN, 1}, {NxConf::DATE_TIME_SOURCE_NTP, false, 1, DOWN, 3},
        {NxConf::DATE_TIME_SOURCE_NTP, false, 3, UP, 1},      {NxConf::DATE_TIME_SOURCE_GPS, false, 1, DOWN, 4},
        {NxConf::DATE_TIME_SOURCE_GPS, false, 4, UP, 1},      {NxConf::DATE_TIME_SOURCE_MANUAL, true, 4, UP, 6},
        {NxConf::DATE_TIME_SOURCE_MANUAL, true, 6, DOWN, 4},  {NxConf::DATE_TIME_SOURCE_MANUAL, true, 5, UP, 4},
    };
    for (Case const& c : cases) {
        setSource(c.source);
        setRecording(c.recording);
        open(CONFIG_SUBMODE_DATE_TIME, 0, 1, c.from);
        press(c.key);
        EXPECT_EQ(row(), c.to) << "source " << c.source << " from " << int(c.from) << (c.key == UP ? " up" : " down")
                               << (c.recording ? " recording" : "");
        release(c.key);
    }
    setRecording(false);
}

TEST_F(DateTimePageTest, LeftAndRightStepTheSourceAndTheFormats)
{
    open(CONFIG_SUBMODE_DATE_TIME, 0, 1, 1);
    conf()->resetConfigurationChanged();
    tap(LEFT);
    EXPECT_EQ(conf()->dateTime(false)->timeSource(), NxConf::DATE_TIME_SOURCE_GPS) << "manual steps down to GNSS";
    EXPECT_NE(conf()->getConfigurationChanged(), 0u) << "the write marks the settings changed";
    tap(RIGHT);
    EXPECT_EQ(conf()->dateTime(false)->timeSource(), NxConf::DATE_TIME_SOURCE_MANUAL);

    conf()->dateTime(false)->setTimeFormat(NxConf::TIME_FORMAT_AM_PM);
    m_conf->setSelectedObjRow(5);
    tap(RIGHT);
    EXPECT_EQ(conf()->dateTime(false)->timeFormat(), NxConf::TIME_FORMAT_24H) << "\"am/pm\" right gives \"12/24\"";
    m_conf->setSelectedObjRow(4);
    tap(LEFT);
    EXPECT_EQ(conf()->dateTime(false)->dateFormat(), NxConf::DATE_FORMAT_YMD);

    // Touched while a recording runs, the source row takes no step.
    setRecording(true);
    m_conf->setSelectedObjRow(1);
    tap(LEFT);
    EXPECT_EQ(conf()->dateTime(false)->timeSource(), NxConf::DATE_TIME_SOURCE_MANUAL);
    setRecording(false);
}

TEST_F(DateTimePageTest, DaylightSavingTogglesOnEnterAndOnItsSwitch)
{
    open(CONFIG_SUBMODE_DATE_TIME, 0, 1, 6);
    tap(ENTER);
    EXPECT_TRUE(conf()->dateTime(false)->daylightSavingTime());
    touch(6, 2);
    EXPECT_FALSE(conf()->dateTime(false)->daylightSavingTime()) << "the switch of the selected row";
    touch(4, 1);
    EXPECT_EQ(row(), 4);
    EXPECT_FALSE(conf()->dateTime(false)->daylightSavingTime());
}

TEST_F(DateTimePageTest, AManualSetWaitsForTheClockAndClosesOnItsReport)
{
    conf()->dateTime(false)->setTimeZone(tc_c_abuDhabi);
    conf()->dateTime(false)->setDateFormat(NxConf::DATE_FORMAT_DMY);
    QSignalSpy sent(conf()->dateTime(false), &NxConf::NxConfDateTime::newDateTime);
    QSignalSpy icons(m_conf, &NxContextConfiguration::newPopUpIcon);
    open(CONFIG_SUBMODE_DATE_TIME, 0, 1, 2);
    tap(ENTER);
    ASSERT_TRUE(m_conf->editionMode());
    NxPopUpValue* value = m_conf->popUpValue();
    const QDateTime local = NxTools::NxDateTimeZone(tc_c_abuDhabi, false).currentDateTime();
    EXPECT_EQ(value->value().at(4), local.toString(QStringLiteral("yy"))) << "the local date is shown";
    // Right twice, then up: the year steps.
    tap(RIGHT);
    tap(RIGHT);
    tap(UP);
    const QDateTime edited = value->getDateTime();
    EXPECT_EQ(edited.date().year(), local.date().year() == 2099 ? 2000 : local.date().year() + 1);

    tap(ENTER);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.at(0).at(0).toDateTime(), edited.addSecs(-4 * 3600)) << "sent in UTC";
    EXPECT_TRUE(m_keyboard->locked()) << "no key until the clock is set";
    SetupManualTimer* watchdog = timerWithInterval(45000);
    ASSERT_NE(watchdog, nullptr);
    EXPECT_TRUE(watchdog->isActive());
    EXPECT_TRUE(watchdog->singleShot());

    // Keys delivered meanwhile change nothing.
    const QVector<QString> before = value->value();
    tap(UP);
    tap(BACK);
    EXPECT_EQ(value->value(), before);
    EXPECT_TRUE(m_conf->editionMode());

    icons.clear();
    emit m_dateTime->newSyncStatus(false, false, NxConf::DATE_TIME_SOURCE_MANUAL, false);
    ASSERT_EQ(icons.size(), 1);
    EXPECT_EQ(icons.at(0).at(0).toInt(), 111) << "the hourglass while the clock is set";
    emit m_dateTime->newSyncStatus(false, true, NxConf::DATE_TIME_SOURCE_MANUAL, false);
    EXPECT_EQ(icons.last().at(0).toInt(), 0);
    EXPECT_FALSE(m_conf->editionMode()) << "the editor closes";
    EXPECT_FALSE(m_keyboard->locked()) << "the keys are grabbed again";
    EXPECT_FALSE(watchdog->isActive());

    // A second edit can start at once.
    tap(ENTER);
    EXPECT_TRUE(m_conf->editionMode());
}

TEST_F(DateTimePageTest, WithoutAReportTheWarningShowsAfter45SecondsAndTheEditStays)
{
    QSignalSpy icons(m_conf, &NxContextConfiguration::newPopUpIcon);
    setByHand();
    emit m_dateTime->newSyncStatus(false, true, NxConf::DATE_TIME_SOURCE_NTP, false);
    EXPECT_TRUE(m_conf->editionMode()) << "an NTP report never closes a manual edit";
    EXPECT_TRUE(m_keyboard->locked());
    EXPECT_TRUE(icons.isEmpty());

    SetupManualTimer* watchdog = timerWithInterval(45000);
    ASSERT_NE(watchdog, nullptr);
    watchdog->fire();
    ASSERT_FALSE(icons.isEmpty());
    EXPECT_EQ(icons.last().at(0).toInt(), 267);
    EXPECT_TRUE(m_conf->editionMode()) << "the value can be corrected";
    EXPECT_FALSE(m_keyboard->locked());

    // Up works again; back drops the edit.
    const QVector<QString> before = m_conf->popUpValue()->value();
    tap(UP);
    EXPECT_NE(m_conf->popUpValue()->value(), before);
    EXPECT_EQ(icons.last().at(0).toInt(), 0);
    tap(BACK);
    EXPECT_FALSE(m_conf->editionMode());
    EXPECT_EQ(subMode(), CONFIG_SUBMODE_DATE_TIME);
}

TEST_F(DateTimePageTest, TheKeysComeBackAfter45SecondsAlsoWhenAnotherScreenTookOver)
{
    setByHand();
    ASSERT_TRUE(m_keyboard->locked());
    m_mgr->appendToHistory(m_conf, QVariant::fromValue(CONFIG_SUBMODE_GENERAL), 0, false);
    SetupManualTimer* watchdog = timerWithInterval(45000);
    ASSERT_NE(watchdog, nullptr);
    watchdog->fire();
    EXPECT_FALSE(m_keyboard->locked());
}

TEST_F(DateTimePageTest, OnlyTheManualSourceOpensTheDateAndTheNtpSourceTheServer)
{
    setSource(NxConf::DATE_TIME_SOURCE_NTP);
    open(CONFIG_SUBMODE_DATE_TIME, 0, 1, 2);
    tap(ENTER);
    EXPECT_FALSE(m_conf->editionMode()) << "no date by hand with NTP";
    QSignalSpy modes(m_conf, &NxContext::editionModeSelected);
    m_conf->setSelectedObjRow(3);
    tap(ENTER);
    EXPECT_TRUE(m_conf->editionMode());
    ASSERT_EQ(modes.size(), 1);
    EXPECT_TRUE(modes.at(0).at(1).toBool()) << "the screen opens its keyboard";
    QSignalSpy softKeys(m_conf, &NxContext::signalPhysicalKeyboardSoftKey);
    tap(SOFT3);
    EXPECT_EQ(softKeys.size(), 1);
    tap(ENTER);
    EXPECT_FALSE(m_conf->editionMode());
    EXPECT_EQ(modes.last().at(0).toBool(), false);
    EXPECT_EQ(modes.last().at(1).toBool(), true) << "the screen applies the server name";

    setSource(NxConf::DATE_TIME_SOURCE_MANUAL);
    setRecording(true);
    m_conf->setSelectedObjRow(2);
    tap(ENTER);
    EXPECT_FALSE(m_conf->editionMode()) << "no date by hand while a recording runs";
    setRecording(false);
}

// ---- time zones ----

class TimeZonePageTest : public NxTest::SetupPageTest {
protected:
    void openZones(uint8_t page, uint8_t zoneRow)
    {
        open(CONFIG_SUBMODE_DATE_TIME, 0, 1, 1);
        tap(SOFT2);
        ASSERT_EQ(subMode(), CONFIG_SUBMODE_TIME_ZONE);
        m_conf->setSubPage(page);
        m_conf->setSelectedObjRow(zoneRow);
    }
};

TEST_F(TimeZonePageTest, SeventyThreeZonesMakeThirteenPagesThatWrap)
{
    ASSERT_EQ(conf()->dateTime(false)->timezoneLabels.size(), 73);
    struct Case {
        uint8_t page, row;
        int key;
        uint8_t toPage, toRow;
    } const cases[] = {
        {1, 1, UP, 13, 1}, {13, 1, DOWN, 1, 1},  {2, 1, UP, 1, 6},     {1, 6, DOWN, 2, 1},   {1, 3, DOWN, 1, 4},
        {1, 3, UP, 1, 2},  {12, 6, DOWN, 13, 1}, {1, 4, SOFT3, 13, 1}, {13, 1, SOFT4, 1, 1}, {5, 3, SOFT4, 6, 1},
    };
    for (Case const& c : cases) {
        openZones(c.page, c.row);
        QSignalSpy pages(m_conf, &NxContextConfiguration::newPage);
        tap(c.key);
        EXPECT_EQ(m_conf->subPage(), c.toPage) << "page " << int(c.page) << " row " << int(c.row) << " key " << c.key;
        EXPECT_EQ(row(), c.toRow) << "page " << int(c.page) << " row " << int(c.row) << " key " << c.key;
        if (c.toPage != c.page) {
            ASSERT_EQ(pages.size(), 1);
            EXPECT_EQ(pages.at(0).at(0).toInt(), c.toPage);
        }
    }
}

TEST_F(TimeZonePageTest, EnterStoresTheLabelAndAnEmptyRowStoresUtc)
{
    openZones(9, 3);
    const QString expected = conf()->dateTime(false)->timezoneLabels.at(6 * 8 + 2);
    tap(ENTER);
    EXPECT_EQ(conf()->dateTime(false)->timeZone(), expected);
    EXPECT_EQ(subMode(), CONFIG_SUBMODE_TIME_ZONE) << "the page stays open";

    // Page 13 holds one label: a touch selects row 4, a second touch stores.
    openZones(13, 1);
    touch(4, 1);
    EXPECT_EQ(row(), 4);
    EXPECT_EQ(conf()->dateTime(false)->timeZone(), expected);
    touch(4, 1);
    EXPECT_EQ(conf()->dateTime(false)->timeZone(), QString::fromLatin1(NxTools::NxDateTimeZone::DEFAULT_LABEL));
}

TEST_F(TimeZonePageTest, SoftKey1GoesBackWithoutLengtheningTheHistory)
{
    for (bool recording : {false, true}) {
        openZones(3, 2);
        const int steps = m_mgr->historySize();
        setRecording(recording);
        tap(SOFT1);
        EXPECT_EQ(subMode(), CONFIG_SUBMODE_DATE_TIME);
        EXPECT_EQ(m_mgr->historySize(), steps - 1) << "the time-zone step is dropped";
        EXPECT_EQ(row(), recording ? 4 : 1);
        setRecording(false);
    }
}

} // namespace nxcontextconfigurationdatetime_test
