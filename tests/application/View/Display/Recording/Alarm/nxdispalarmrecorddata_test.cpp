// The alarm record data screen on the real alarm context and alarm campaigns on the card:
// nine events a page, dates and times in the campaign's zone with repeats left blank, the
// filter column and its empty cases, the row texts, soft keys and warning slots.
#include "../nxrecordlisttestsupport.h"
#include "Acquisition/Alarm/nxalarmtarget.h"
#include "Acquisition/Alarm/nxserializeralarm.h"
#include "Campaign/Alarm/nxalarmstruct.h"
#include "Configuration/Sections/nxconfalarm.h"
#include "Configuration/Sections/nxconfprogalarm.h"
#include "Configuration/Serializers/nxconfserializer.h"
#include "Context/Configuration/nxpageset.h"
#include "Context/Device/nxcontextdevice.h"
#include "Context/Recording/nxcontextalarm.h"
#include "Context/Screen/nxcontexthome.h"
#include "View/Display/Recording/Alarm/nxdispalarmrecorddata.h"
#include "View/Header/nxheader.h"
#include "View/Header/nxheaderhelp.h"
#include "View/Widget/nxalarmrow.h"
#include "View/Widget/nxfilterwidget.h"
#include "View/nxuicolors.h"
#include "View/nxuiicons.h"
#include "nxtestbus.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

#include <cmath>
#include <vector>

namespace NxAlarmRecordDataTest {

using NxView::NxDisp::NxDispAlarmRecordData;
using Live = Nx::NxLocatorMt<NxConf::NxConfiguration>;

// Relative to the card's root: sd() puts the mount path in front, and the trailing slash lets
// folderOf() append the campaign's name directly.
const QString tc_c_alarmFolder = QStringLiteral("6103/Alarm/");
// 2025-01-01 00:00:00 UTC.
const qint64 tc_c_day0 = 1735689600LL;

// One alarm of a campaign's log. The tests fill it by position, as in {t, channel, ending}, so the
// order of the fields matters; only the start has no default, which makes {t} a complete event.
struct Event {
    qint64 startS;
    NxConf::Channel channel = NxConf::CHANNEL_L1;
    // Cast to the alarm's type of ending in record(). The endings test expects no mark for 1, 2
    // and 6, and a raised 5 for 5.
    int ending = 1;
    long long durationNs = 2000000000LL;
    NxConf::AlarmMeasurement measure = NxConf::ALARM_MEAS_VRMS;
    uint8_t order = 0;
    float extremum = 260.0f;
};

// Writes campaigns as files on the card, lets the alarm context scan and open them as a user
// would, then reads the result from the widgets of a screen built by the test itself. Calls go in
// this order: campaign(), openFirst(), then the checks; a test that needs no record calls build()
// alone.
class NxDispAlarmRecordDataTest : public NxRecordListTest::TrendCardFixture {
protected:
    void SetUp() override
    {
        // A failed assertion leaves SetUp here, before the base fixture builds anything.
        ASSERT_TRUE(m_bus.isRunning());
        TrendCardFixture::SetUp();
        // Borrowed from the context manager, which has to exist first, hence after the base SetUp.
        m_alarm = m_mgr->contextAlarm();
        m_mgr->contextDevice()->slotSdcard(true);
        QCoreApplication::processEvents();
    }
    // The screen goes before the header because it was constructed with a raw pointer to it.
    void releaseScreens() override
    {
        m_screen.reset();
        m_header.reset();
    }

    QString sd(QString const& relative) const { return m_root.host(QStringLiteral("/tmp/SD/") + relative); }
    // The name encodes the start in UTC: day 0 gives 6103/Alarm/2025-01-01_00h00m00+00h00. The
    // offset is fixed, whatever zone campaign() is given.
    static QString folderOf(int day)
    {
        return tc_c_alarmFolder +
               QDateTime::fromSecsSinceEpoch(tc_c_day0, Qt::UTC).addDays(day).toString("yyyy-MM-dd_HH'h'mm'm'ss") +
               "+00h00";
    }
    // Creates missing folders and replaces an existing file. A failed open returns from this
    // helper only: the test is marked failed, but the caller goes on. The file is closed when f
    // goes out of scope.
    void file(QString const& relative, QByteArray const& content) const
    {
        const QString path = sd(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
    }
    static QByteArray json(QJsonObject const& o) { return QJsonDocument(o).toJson(QJsonDocument::Compact); }
    // A campaign named after its day, starting at 00:00 UTC, programmed for one hour and stopped
    // by hand after ten minutes. Events are not held to that window: the paging test puts its
    // first one at 01:00.
    static QByteArray state(int day, bool stopped, QString const& zone)
    {
        NxConf::NxConfProgAlarm p;
        p.setName(QStringLiteral("C%1").arg(day));
        QDateTime start = QDateTime::fromSecsSinceEpoch(tc_c_day0, Qt::UTC).addDays(day);
        QDateTime programmedStop = start.addSecs(3600);
        QDateTime stop = start.addSecs(600);
        p.setStart(Nx::NxAdvancedTimeSpec(start, 0));
        p.setStopProgrammed(Nx::NxAdvancedTimeSpec(programmedStop, 0));
        // Only the stop file carries the actual stop and its type; the start file has just the
        // programmed one.
        if (stopped) {
            p.setStop(Nx::NxAdvancedTimeSpec(stop, 0));
            p.setStopType(NxConf::NxStopType(NxConf::STOP_TYPE_MANUAL));
        }
        QJsonObject o;
        p.write(o);
        Q_UNUSED(zone)
        return json(o);
    }
    static QByteArray hookup()
    {
        QJsonObject o;
        NxConf::NxConfSerializer::writeHookUp(o);
        NxConf::NxConfSerializer::writeDate(o);
        return json(o);
    }
    // Uses the application's own alarm serializer, so the log has the layout that this serializer
    // writes. The end is the start plus the duration in nanoseconds, and the extremum falls on the
    // start.
    static QJsonObject record(Event const& e)
    {
        NxAcquisition::NxAlarmTarget a;
        a.AlarmType = NxConf::NxAlarmMeasurement(e.measure);
        a.StartTime = Nx::NxTimeSpec(unsigned(e.startS), 0);
        a.EndTime = a.StartTime + e.durationNs;
        a.ExtremumTime = a.StartTime;
        a.ExtremumValue = e.extremum;
        a.HarmonicOrder = e.order;
        a.Channel = NxConf::NxChannel(e.channel);
        a.InequalityDirection = NxConf::NxAlarmComparatorType(NxConf::ALARM_COMPARATOR_GREATER);
        a.TypeOfEnding = NxTools::NxAlarm::NxAlarmTypeOfEnding(NxTools::NxAlarm::AlarmTypeOfEnding(e.ending));
        NxAcquisition::NxSerializerAlarm s;
        s.setAlarm(a);
        QJsonObject o;
        s.writeValue(o);
        return o;
    }
    // A finished campaign of that day, recorded in the zone, with its event log.
    void campaign(int day, std::vector<Event> const& events, QString const& zone)
    {
        // Must come before the files are written: none of the writers below puts the zone argument
        // into its JSON, so the zone can reach them only through the current configuration.
        setZone(zone, false);
        const QString dir = folderOf(day);
        file(dir + "/A_start.acs", state(day, false, zone));
        file(dir + "/A_stop.acs", state(day, true, zone));
        file(dir + "/A_start.acup", hookup());
        file(dir + "/A_stop.acup", "{}");
        QJsonObject o;
        // Keys run AlarmNum00001, AlarmNum00002 and so on. QJsonObject sorts by key, and the zero
        // padding keeps that order equal to the event order: without it, 10 would come before 2.
        for (size_t i = 0; i < events.size(); ++i)
            o.insert(QStringLiteral("AlarmNum%1").arg(int(i + 1), 5, 10, QLatin1Char('0')), record(events[i]));
        // A campaign without events gets no log file at all, rather than an empty object.
        if (!events.empty())
            file(dir + "/A.kx", json(o));
        // Back to UTC before the screen is opened, so a local time shown later has to come from
        // the campaign and not from the current setting.
        setZone(QStringLiteral("(GMT) Coordinated Universal Time"), false);
    }
    // The alarm function on its record list, the card scanned, enter on the first campaign.
    void openFirst()
    {
        // One test calls this twice, so the second call must not start from the record opened by
        // the first.
        m_mgr->clearHistoryUntil(m_mgr->contextHome(), QVariant());
        m_alarm->setSubMode(NxCtx::ALARM_SUBMODE_RECORD_LIST);
        m_alarm->init();
        m_mgr->switchDisplayContext(m_alarm, QVariant::fromValue(NxCtx::ALARM_SUBMODE_RECORD_LIST), 0, true);
        // The scan runs while events are processed. Both conditions are needed: the list must be
        // complete and no campaign may still be being read.
        ASSERT_TRUE(NxTest::waitFor([&] { return m_alarm->readingFinished() && !m_alarm->isCampaignReading(); }));
        ASSERT_GE(m_alarm->recordList().size(), 1);
        // Enter starts another read, which must end before the display id is checked and the
        // screen is built on the data.
        m_alarm->manageEnterKeyReleased();
        ASSERT_TRUE(NxTest::waitFor([&] { return !m_alarm->isCampaignReading(); }));
        ASSERT_EQ(m_alarm->displayId(), NxView::NxDisp::DISPLAY_ALARM_RECORD_DATA);
        build();
    }
    // Builds a fresh header and screen on the contexts as they stand. The old screen is dropped
    // first, because assigning m_header destroys the header it points to.
    void build()
    {
        m_screen.reset();
        m_header = std::make_unique<NxView::NxHead::NxHeader>(m_mgr.get(), nullptr);
        m_screen = std::make_unique<NxDispAlarmRecordData>(m_mgr.get(), m_menu.get(),
                                                           NxView::NxDisp::DISPLAY_ALARM_RECORD_DATA, m_header.get());
        QCoreApplication::processEvents();
    }
    // isVisibleTo() asks whether the row would show if the screen did, so the count holds even
    // when the screen itself is not on display.
    int shownRows() const
    {
        int n = 0;
        for (int i = 0; i < NxDispAlarmRecordData::ROWS; ++i)
            n += m_screen->row(i)->isVisibleTo(m_screen.get()) ? 1 : 0;
        return n;
    }
    // What row i's columns show, left to right: a hidden column shows nothing.
    QStringList rowTexts(int i) const
    {
        QStringList out;
        // Positions follow the order in which the row's labels are found: 0 is the date, 1 the
        // time, 6 the duration and the last one the ending mark. Hidden labels add an empty string
        // instead of being skipped, which keeps these positions fixed.
        NxView::NxWidget::NxAlarmRow* row = m_screen->row(i);
        for (QLabel* l : row->findChildren<QLabel*>())
            out << (l->isVisibleTo(row) ? l->text() : QString());
        return out;
    }

    NxTest::PrivateSystemBus m_bus;
    NxCtx::NxContextAlarm* m_alarm = nullptr;
    // Declared before the screen, so that it is also destroyed after it.
    std::unique_ptr<NxView::NxHead::NxHeader> m_header;
    std::unique_ptr<NxDispAlarmRecordData> m_screen;
};

TEST_F(NxDispAlarmRecordDataTest, TenEventsMakeTwoPages)
{
    std::vector<Event> events;
    // Two minutes apart, from 01:00 to 01:18.
    for (int i = 0; i < 10; ++i)
        events.push_back({tc_c_day0 + 3600 + 120 * i});
    campaign(0, events, QStringLiteral("(GMT) Coordinated Universal Time"));
    // An assertion inside openFirst() returns from openFirst() only. This wrapper ends the test
    // too, before m_screen is used while still null.
    ASSERT_NO_FATAL_FAILURE(openFirst());
    EXPECT_EQ(m_screen->objectName(), QStringLiteral("DisplayAlarmRecordData"));
    EXPECT_FALSE(m_screen->messageShown());
    EXPECT_EQ(shownRows(), 9);
    EXPECT_TRUE(m_screen->filterColumn()->isVisibleTo(m_screen.get()));
    EXPECT_EQ(m_screen->pageLabel()->text(), QStringLiteral("1/2"));
    keyIs(0, 160);
    keyIs(1, 158);
    keyIs(4, 86, true, true);
    keyIs(5, 135);
    for (int k : {2, 3, 6, 7})
        keyIs(k, 0, false);
    keepShot(*m_screen, QStringLiteral("alarmdata_page1"));

    m_alarm->manageMenu2KeyPressed();
    m_alarm->manageMenu2KeyReleased();
    QCoreApplication::processEvents();
    EXPECT_EQ(m_screen->pageLabel()->text(), QStringLiteral("2/2"));
    EXPECT_TRUE(m_screen->pageLabel()->isVisibleTo(m_screen.get()));
    // The tenth event moves up to row 0 and the other eight rows are hidden.
    EXPECT_EQ(shownRows(), 1);
    EXPECT_TRUE(m_screen->row(0)->isVisibleTo(m_screen.get()));
    // The paging keys look the same on the last page; with a single page, WarningsAndMemoryKey
    // expects 161 and 159 instead.
    keyIs(0, 160);
    keyIs(1, 158);
}

TEST_F(NxDispAlarmRecordDataTest, RepeatedDateAndTimeAreLeftBlankAndLocalTimeIsTheCampaigns)
{
    // 23:10 UTC, three events within the minute, then one the next day.
    const qint64 t = tc_c_day0 + 23 * 3600 + 10 * 60;
    // In local time, one hour ahead in January, the events fall at 00:10 three times and at 02:10,
    // all on 2 January.
    campaign(0, {{t}, {t + 5}, {t + 20}, {t + 7200}}, QStringLiteral("(GMT+01:00) Amsterdam, Berlin, Bern, Rome, Stockholm, Vienna"));
    ASSERT_NO_FATAL_FAILURE(openFirst());
    ASSERT_EQ(shownRows(), 4);
    const QStringList first = rowTexts(0);
    ASSERT_GE(first.size(), 2);
    // One hour east of UTC: past midnight, on the 2nd.
    EXPECT_EQ(first.at(0), QStringLiteral("02/01/25"));
    EXPECT_EQ(first.at(1), QStringLiteral("00:10"));
    // These start 5 and 20 seconds after the first. The column shows minutes, so they count as
    // repeats.
    for (int i : {1, 2}) {
        EXPECT_TRUE(rowTexts(i).at(0).isEmpty()) << i;
        EXPECT_TRUE(rowTexts(i).at(1).isEmpty()) << i;
    }
    // In UTC this event would be on a new date, 2 January after 1 January. The blank shows that
    // dates are compared in the campaign's zone.
    EXPECT_TRUE(rowTexts(3).at(0).isEmpty()) << "a new time shows, the same date stays blank";
    EXPECT_EQ(rowTexts(3).at(1), QStringLiteral("02:10"));
}

TEST_F(NxDispAlarmRecordDataTest, FilterWithoutMatchKeepsTheColumnAndAnEmptyCampaignHidesIt)
{
    campaign(0, {{tc_c_day0 + 60, NxConf::CHANNEL_L1}, {tc_c_day0 + 120, NxConf::CHANNEL_L3}},
             QStringLiteral("(GMT) Coordinated Universal Time"));
    ASSERT_NO_FATAL_FAILURE(openFirst());
    EXPECT_EQ(shownRows(), 2);
    // Down twice: the filter on L2, which no event matches.
    m_alarm->manageDownKeyReleased();
    m_alarm->manageDownKeyReleased();
    QCoreApplication::processEvents();
    // The filter acts on the context's own list, so that is checked before the screen.
    ASSERT_TRUE(m_alarm->alarmList().isEmpty());
    EXPECT_TRUE(m_screen->messageShown());
    EXPECT_EQ(m_screen->message(), QStringLiteral("No alarm to display"));
    EXPECT_TRUE(m_screen->filterColumn()->isVisibleTo(m_screen.get()));
    keepShot(*m_screen, QStringLiteral("alarmdata_filter_l2"));

    // With the first campaign gone, the empty one is the only record that openFirst() can open.
    QDir(sd(folderOf(0))).removeRecursively();
    campaign(1, {}, QStringLiteral("(GMT) Coordinated Universal Time"));
    ASSERT_NO_FATAL_FAILURE(openFirst());
    EXPECT_TRUE(m_screen->messageShown());
    EXPECT_EQ(m_screen->message(), QStringLiteral("No alarm to display"));
    // The message is the same as for a filter without match; only the hidden column tells the two
    // cases apart.
    EXPECT_FALSE(m_screen->filterColumn()->isVisibleTo(m_screen.get()));
}

TEST_F(NxDispAlarmRecordDataTest, WithoutASelectedRecordNothingIsRead)
{
    // The factory builds the screen whatever the context holds.
    build();
    EXPECT_TRUE(m_screen->messageShown());
    EXPECT_EQ(m_screen->message(), QStringLiteral("No alarm to display"));
    EXPECT_EQ(shownRows(), 0);
    // Passing false switches the message to the reading state, still without a record and without
    // the filter column.
    m_screen->updateComponents(false);
    EXPECT_EQ(m_screen->message(), QStringLiteral("In progress..."));
    EXPECT_FALSE(m_screen->filterColumn()->isVisibleTo(m_screen.get()));
}

// The text functions are static, so they are checked on hand-made alarms, without a campaign or a
// screen.
TEST_F(NxDispAlarmRecordDataTest, RowTexts)
{
    auto make = [](NxConf::AlarmMeasurement m, float value, unsigned long long ns, uint8_t order) {
        NxCamp::NxAlarmStruct a;
        a.fill(Nx::NxTimeSpec(unsigned(tc_c_day0), 0), Nx::NxTimeSpec(unsigned(tc_c_day0), 0) + (long long)ns,
               NxConf::NxChannel(NxConf::CHANNEL_L1), NxConf::NxAlarmMeasurement(m), value,
               NxConf::NxAlarmComparatorType(NxConf::ALARM_COMPARATOR_GREATER), 1, order);
        return a;
    };
    const QVariant symbol;
    // Order 5 is padded to three digits and appended for a harmonic. The RMS alarm below has the
    // same order, yet its text must not show it.
    const NxCamp::NxAlarmStruct harmonic = make(NxConf::ALARM_MEAS_V_H, 3.0f, 1000000000ULL, 5);
    EXPECT_EQ(NxDispAlarmRecordData::typeText(harmonic, symbol), harmonic.measurement.toEnhancedText(symbol) + "005");
    const NxCamp::NxAlarmStruct rms = make(NxConf::ALARM_MEAS_VRMS, 250.5f, 1000000000ULL, 5);
    EXPECT_EQ(NxDispAlarmRecordData::typeText(rms, symbol), rms.measurement.toEnhancedText(symbol));

    // A NaN extremum gives dashes, but the unit stays.
    const NxCamp::NxAlarmStruct invalid = make(NxConf::ALARM_MEAS_VRMS, std::nanf(""), 0, 0);
    EXPECT_EQ(NxDispAlarmRecordData::extremumText(invalid), QStringLiteral("---- ") + invalid.value.unit());

    // Two neighbouring units are shown, the second with two digits: 75 s is 1 min 15, and 51 h is
    // 2 days and 3 hours. 50 ms is five hundredths of a second; 4 ms is less than one hundredth
    // and gets the "<" form.
    const struct {
        unsigned long long ns;
        const char* text;
    } durations[] = {
        {50000000ULL, "0s05"},
        {75000000000ULL, "1min15"},
        {(3ULL * 3600 + 5 * 60) * 1000000000ULL, "3h05"},
        {51ULL * 3600 * 1000000000ULL, "2d03"},
        {4000000ULL, "< 0s00"},
    };
    for (auto const& d : durations)
        EXPECT_EQ(NxDispAlarmRecordData::durationText(make(NxConf::ALARM_MEAS_VRMS, 1.0f, d.ns, 0)),
                  QString::fromLatin1(d.text))
            << d.ns;
}

TEST_F(NxDispAlarmRecordDataTest, EndingMarksAndErrorColour)
{
    const qint64 t = tc_c_day0 + 60;
    campaign(0, {{t, NxConf::CHANNEL_L1, 1}, {t + 10, NxConf::CHANNEL_L1, 2}, {t + 20, NxConf::CHANNEL_L1, 6},
                 {t + 30, NxConf::CHANNEL_L1, 5}},
             QStringLiteral("(GMT) Coordinated Universal Time"));
    ASSERT_NO_FATAL_FAILURE(openFirst());
    ASSERT_EQ(shownRows(), 4);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(rowTexts(i).last().isEmpty()) << i;
    // The label's text is compared as rich text source, so the tag is part of the expected string.
    EXPECT_EQ(rowTexts(3).last(), QStringLiteral("<sup>5"));
    // The duration of the abnormal ending is drawn in the error colour, the others are not.
    const QColor error = Nx::NxLocator<NxView::NxUiColors>::get().getError();
    // One pixel of exactly this colour is enough; blended pixels at the edges of the glyphs do not
    // count.
    auto durationPixelsIn = [&](int i, QColor const& c) {
        QLabel* duration = m_screen->row(i)->findChildren<QLabel*>().at(6);
        const QImage img = grab(*duration);
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixelColor(x, y) == c)
                    return true;
        return false;
    };
    EXPECT_TRUE(durationPixelsIn(3, error));
    EXPECT_FALSE(durationPixelsIn(0, error));
    keepShot(*m_screen, QStringLiteral("alarmdata_endings"));
}

TEST_F(NxDispAlarmRecordDataTest, WarningsAndMemoryKey)
{
    // A single event makes a single page, which is why the two paging keys are expected in their
    // other state.
    campaign(0, {{tc_c_day0 + 60}}, QStringLiteral("(GMT) Coordinated Universal Time"));
    ASSERT_NO_FATAL_FAILURE(openFirst());
    keyIs(0, 161, false);
    keyIs(1, 159, false);
    keyIs(5, 135);
    // The context's flag reaches the key only once the menu buttons are updated.
    m_alarm->setScheduleDisplayStatus(false);
    m_screen->updateMenuButtons();
    keyIs(5, 0, false);

    // Warning 102 lights slot 0 and 101 lights slot 1, while 100 and 114 light none. Even so,
    // updateWarnings() must return 1 for each of them.
    const struct {
        short code;
        std::vector<int> lit;
    } cases[] = {{102, {0}}, {101, {1}}, {100, {}}, {114, {}}};
    for (auto const& c : cases) {
        // Leaves only the case's own warning pending, so a slot lit by the previous case cannot
        // pass for this one.
        m_alarm->clearWarnings();
        m_alarm->addWarning(c.code);
        EXPECT_EQ(m_screen->updateWarnings(), 1);
        EXPECT_EQ(litSlots(*m_screen), c.lit) << c.code;
        // The hourglass, without text.
        if (!c.lit.empty()) {
            auto* bar = m_screen->findChild<NxView::NxWidget::NxWarningBar*>();
            QLabel* slot = bar->findChildren<QLabel*>().at(c.lit.front());
            // Both images are brought to the same format, because QImage does not treat images of
            // different formats as equal.
            const QImage hourglass = QPixmap(Nx::NxLocator<NxView::NxUiIcons>::get().getIcon(268, NxView::Screen))
                                         .toImage()
                                         .convertToFormat(QImage::Format_ARGB32);
            EXPECT_EQ(slot->pixmap(Qt::ReturnByValue).toImage().convertToFormat(QImage::Format_ARGB32), hourglass)
                << c.code;
        }
    }
    // Warning 100: the header's help blinks the warning icon within three ticks.
    auto* help = m_header->findChild<NxView::NxHead::NxHeaderHelp*>();
    ASSERT_NE(help, nullptr);
    const QImage warningIcon = QPixmap(Nx::NxLocator<NxView::NxUiIcons>::get().getIcon(267, NxView::Header))
                                   .toImage()
                                   .convertToFormat(QImage::Format_ARGB32);
    // The icon blinks, so a single look could fall on the wrong phase. The three ticks always run,
    // even once the icon has been seen.
    auto warned = [&] {
        bool seen = false;
        for (int tick = 0; tick < 3; ++tick) {
            // Called by name through the meta-object. The header lives in this thread, so the call
            // runs at once and the pixmap read next is already updated.
            QMetaObject::invokeMethod(m_header.get(), "updateBlinkingIcons");
            seen = seen || help->pixmap(Qt::ReturnByValue).toImage().convertToFormat(QImage::Format_ARGB32) ==
                               warningIcon;
        }
        return seen;
    };
    // Checks the state without a warning first, so the later match can only come from warning 100.
    // Each change of the warnings is followed by updateMenuButtons() before the header is looked
    // at.
    m_alarm->clearWarnings();
    m_screen->updateMenuButtons();
    EXPECT_FALSE(warned());
    m_alarm->addWarning(100);
    m_screen->updateMenuButtons();
    EXPECT_TRUE(warned());
    m_alarm->clearWarnings();
    m_screen->updateMenuButtons();
    EXPECT_FALSE(warned());
}

} // namespace NxAlarmRecordDataTest
