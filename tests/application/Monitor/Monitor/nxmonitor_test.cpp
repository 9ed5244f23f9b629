// Opening a monitoring campaign into the monitoring model: the campaign is written on the card
// as the recording writes it (documents, trend data, class-A event log), judged, and the eleven
// divisions, their issues, settings and highlights and the global status checked.
#include "../Results/nxmonitoringcampaignfixture.h"
#include "Campaign/Monitor/nxcampaignmonitor.h"
#include "Common/nxlocator.h"
#include "Common/nxwatchdogfeed.h"
#include "Monitor/ClassA/nxclassaevent.h"
#include "Monitor/Dashboard/nxmonitordashboardvalue.h"
#include "Monitor/Dashboard/nxmonitordivision.h"
#include "Monitor/Dashboard/nxmonitoringissue.h"
#include "Monitor/Dashboard/nxmonitoringissuesmodel.h"
#include "Monitor/Factory/nxfactoryprofiles.h"
#include "Monitor/Results/nxmonitoringresult.h"
#include "Monitor/Results/nxmonitoringresults.h"
#include "Monitor/Session/nxsessionmonitoring.h"
#include "Monitor/Tools/nxtimeandoffset.h"
#include "Monitor/nxmonitor.h"

#include <QDir>
#include <QSignalSpy>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace NxMonit;

namespace NxMonitorTestCases {

// The trailing slash is needed: names such as "Trend" and "MONIT01.msup" are appended to this path
// directly. The class-A path below is used in the same way.
const QString tc_c_monitorSession = QStringLiteral("/tmp/SD/6103/Monitoring/W/");
const QString tc_c_monitorClassA = QStringLiteral("/tmp/SD/6103/Log/Class-A_Events/");

// Each leaf of the documents built here is wrapped as {"Value": v}, so a bare number or string
// inserted without this helper would have a different shape from the rest.
QJsonObject monitorNode(QJsonValue const& v)
{
    return QJsonObject{{"Value", v}};
}

// Splits epoch seconds into whole seconds and rounded nanoseconds. The argument must not be
// negative, because the whole part is cast to an unsigned type. At present-day epoch values a
// double moves in steps of about 0.24 µs, so a fraction such as 0.3 s is stored only
// approximately, and tests should compare rounded times.
QString monitorStamp(double seconds)
{
    NxTimeAndOffset t;
    t.nUTCSec = quint64(seconds);
    t.nNanoSec = quint32(std::lround((seconds - std::floor(seconds)) * 1e9));
    QString s;
    t.SaveToJSONString(s);
    return s;
}

// The end is derived from start plus duration, so an event of 0.3 s at t0 + 3600 ends at t0 +
// 3600.3. The returned object is the base to which events and channel blocks add their own keys.
QJsonObject monitorTimes(double start, double seconds)
{
    return QJsonObject{{"StartTime", monitorNode(monitorStamp(start))},
                       {"EndTime", monitorNode(monitorStamp(start + seconds))}};
}

// One channel's block: its times and residual value.
QJsonObject monitorChannel(double start, double seconds, double residual)
{
    QJsonObject c = monitorTimes(start, seconds);
    c.insert("ResVal", monitorNode(residual));
    return c;
}

// Compact description of one logged disturbance, expanded to JSON by monitorEvent(). The types
// used are 1 for a dip, 2 for a swell, 4 for an interruption and 8 for a rapid voltage change.
struct MonitorEvent {
    int type;
    double start;
    double seconds;
    // Residual per phase; negative: not on that phase.
    double residual[3];
    // When false, the NominalValue key is left out altogether rather than written as zero, so a
    // reader has to find the nominal voltage elsewhere.
    bool nominal;
};

// Builds one disturbance entry: the event-wide keys first, then a ChannelN block for each phase
// that took part. Volts are absolute and refer to a nominal of 230 V.
QJsonObject monitorEvent(MonitorEvent const& e)
{
    QJsonObject o = monitorTimes(e.start, e.seconds);
    o.insert("Type", monitorNode(e.type));
    o.insert("MeasureType", monitorNode(0));
    o.insert("Hysteresis", monitorNode(2));
    // Limits at 10 % around 230 V: 230 * 1.1 = 253 V for a swell, 230 * 0.9 = 207 V for the other
    // types.
    o.insert("Threshold", monitorNode(e.type == 2 ? 253 : 207));
    if (e.nominal)
        o.insert("NominalValue", monitorNode(230));
    // As the recording writes it: the whole event carries the extreme of its channels.
    double extreme = -1;
    // The extreme is the largest residual for a swell and the smallest for the other types; -1
    // means none found yet. For {-1, 180, 150} in a dip, the first entry is skipped, 180 is taken
    // and then replaced by 150. If every phase is negative, -1 stays and is written as the
    // residual.
    for (double r : e.residual) {
        if (r >= 0 && (extreme < 0 || (e.type == 2 ? r > extreme : r < extreme)))
            extreme = r;
    }
    o.insert("ResVal", monitorNode(extreme));
    // The duration is written in nanoseconds, unlike the seconds held in MonitorEvent. Against 230
    // V, 23.0 V gives the 10.0 % and 11.5 V the 5.0 % that the highlights are expected to show.
    if (e.type == 8) {
        o.insert("Rvc", QJsonObject{{"DUmax", monitorNode(23.0)},
                                    {"DUss", monitorNode(11.5)},
                                    {"Duration", monitorNode(e.seconds * 1e9)}});
    }
    for (int c = 0; c < 3; ++c) {
        // An absent phase gets no block at all. This is how the second dip ends up listed on
        // channels "2 3" only.
        if (e.residual[c] < 0)
            continue;
        QJsonObject block = monitorChannel(e.start, e.seconds, e.residual[c]);
        if (e.type == 8) {
            block.insert("Rvc", QJsonObject{{"DUmax", monitorNode(23.0)},
                                            {"DUss", monitorNode(11.5)},
                                            {"Duration", monitorNode(e.seconds * 1e9)}});
        }
        // Block names count from 1 while the residual array counts from 0: residual[2] goes to
        // Channel3.
        o.insert(QStringLiteral("Channel%1").arg(c + 1), block);
    }
    return o;
}

// Does nothing; it only gives the watchdog feed a function to call while a test runs.
void monitorNoFeed() {}

// Fixture W: a week at 10 minutes. Hz out three times (±1 %, 99.5 % of time: passed), Vrms L1
// at 260 V for 60 periods (±10 %, 95 %: failed), L2 at 200 V for 30 (passed), Plt L3 1.2 for
// 100 periods against 1 (failed), h5 of L2 7 % for 80 against 6 (failed); dips, a swell, an
// interruption and a rapid voltage change in the class-A log.
class NxMonitorTest : public NxTest::MonitoringCampaignTest {
protected:
    // The base fixture is set up first, then the feed, then a new monitor. Every test therefore
    // starts with its own monitor, and no division status or issue carries over from the previous
    // test.
    void SetUp() override
    {
        MonitoringCampaignTest::SetUp();
        Nx::NxWatchdogFeed::install(&monitorNoFeed);
        Nx::NxLocatorMt<NxMonitor>::provide(std::make_unique<NxMonitor>());
    }
    // Undoes SetUp() in reverse order, so the monitor is withdrawn while the feed and the base
    // fixture are still in place.
    void TearDown() override
    {
        Nx::NxLocatorMt<NxMonitor>::provide(nullptr);
        Nx::NxWatchdogFeed::install(nullptr);
        MonitoringCampaignTest::TearDown();
    }

    // A condition with an absolute upper limit in the parameter's own unit, to be respected for
    // 950 per mille, that is 95 %, of the periods.
    static QJsonObject high(const char* type, int limit)
    {
        return QJsonObject{{"SlowVariationType", monitorNode(type)},
                           {"HighLimit", monitorNode(limit)},
                           {"PerMilOfAggPeriods", monitorNode(950)}};
    }
    // A condition given as a band around the nominal value, with all three numbers in per mille.
    // For example (10, 10, 995) on 50 Hz allows 49.50 to 50.50 Hz and asks for it during 99.5 % of
    // the periods.
    static QJsonObject relative(QString const& type, int below, int above, int coverage, QString const& period)
    {
        return QJsonObject{{"SlowVariationType", monitorNode(type)},
                           {"PercentOfNominal", monitorNode(true)},
                           {"PerMilBelowNominal", monitorNode(below)},
                           {"PerMilAboveNominal", monitorNode(above)},
                           {"PerMilOfAggPeriods", monitorNode(coverage)},
                           {"Period", monitorNode(period)}};
    }
    // The conditions the expected counts in the tests rest on. The h5 entry is an ordinary upper
    // limit extended with its harmonic order and a scale in percent of the fundamental, which the
    // issue rows show as "V-h5 (%f)".
    static std::vector<QJsonObject> weekConditions()
    {
        QJsonObject h5 = high("V-h", 6);
        h5.insert("HarmonicOrder", monitorNode(5));
        h5.insert("HarmonicScale", monitorNode("PercentF"));
        return {relative("Hz", 10, 10, 995, "10min"), relative("Vrms", 100, 100, 950, "Default"),
                high("Plt", 1),
                high("u2", 2),
                high("Vthdf", 8),
                h5};
    }

    // Writes the campaign for the given conditions, with switches for leaving out the trend data
    // or the event log and for adding an unbalance. The faults in the trend are the same whatever
    // the conditions, so a fault has an effect only if the list holds a condition for it.
    void writeWeek(std::vector<QJsonObject> const& list, bool withTrend = true, bool withEvents = true,
                   bool unbalanced = false)
    {
        // Seven days of 144 ten-minute periods make 1008 points. The faults below occupy index
        // ranges that do not overlap, so each period breaks one limit at most; keep it so when
        // adding another, or the counts become harder to predict.
        std::vector<NxTest::NxMonitoringCampaignPoint> points(1008);
        // 3 % unbalance for 100 periods, against 2 % for 95 % of them.
        for (unsigned i = 0; unbalanced && i < 100; ++i)
            points[300 + i].u2 = 3.0f;
        // Three of 1008 periods are out, which leaves 99.7 % within the limit, just above the
        // required 99.5 %.
        for (unsigned i : {100u, 500u, 900u})
            points[i].hz = 50.6f;
        // 60 of 1008 periods leave 94.0 % within the limit, below the required 95 %, so the
        // condition fails and each of the 60 periods becomes an issue.
        for (unsigned i = 0; i < 60; ++i)
            points[200 + i].v[0] = 260.0f;
        // 30 of 1008 periods leave 97.0 % within the limit. The condition passes for this phase
        // and its periods add no issue, which is why the expected minimum of the Vrms division is
        // 230 V and not 200 V.
        for (unsigned i = 0; i < 30; ++i)
            points[400 + i].v[1] = 200.0f;
        // 100 of 1008 periods leave 90.1 % within the limit, and the 80 periods of h5 below leave
        // 92.1 %; both are under 95 %.
        for (unsigned i = 0; i < 100; ++i)
            points[600 + i].plt[2] = 1.2f;
        for (unsigned i = 0; i < 80; ++i)
            points[800 + i].h5[1] = 7.0f;
        writeSession(tc_c_monitorSession, conditions(list), 600, points);
        // The session is written whole and its Trend directory removed afterwards, so the
        // documents stay as they would be with trend data.
        if (!withTrend)
            QDir(m_root.host(tc_c_monitorSession + "Trend")).removeRecursively();
        if (!withEvents)
            return;
        const double t0 = NxTest::tc_c_campaignT0;
        // One event an hour, from one to five hours after the start. The first dip is the longer
        // one (0.3 s) and both go down to 150 V, so the division's longest duration and lowest
        // residual can be told from the list.
        const MonitorEvent events[] = {
            {1, t0 + 3600, 0.3, {150.0, -1, -1}, true},
            {1, t0 + 7200, 0.2, {-1, 180.0, 150.0}, true},
            {2, t0 + 10800, 0.1, {260.0, -1, -1}, true},
            {4, t0 + 14400, 190.0, {2.0, 1.0, 3.0}, true},
            {8, t0 + 18000, 0.5, {225.0, -1, -1}, true},
        };
        QJsonObject log;
        int n = 0;
        for (MonitorEvent const& e : events)
            log.insert(QStringLiteral("Disturbance%1").arg(++n), monitorEvent(e));
        // The log holds all events in one object under Disturbance1 to Disturbance5, in a file
        // named after the start of the campaign.
        m_root.writeFile(tc_c_monitorClassA + monitorStamp(t0) + ".class", QJsonDocument(log).toJson());
    }

    // The sequence the monitoring context runs, under the monitor's lock.
    bool open(NxCamp::NxCampaignMonitor* campaign, QString const& dir)
    {
        // The handle is kept until the function returns, so filling the divisions and setting the
        // settings happen as one step. division() asks the locator for its own handle and must not
        // be called in between.
        auto monitor = Nx::NxLocatorMt<NxMonitor>::get();
        auto session = std::make_unique<NxSessionMonitoring>();
        monitor->setCurrentCampaign(campaign);
        const bool loaded = session->LoadFromDir(dir);
        if (loaded)
            monitor->fillMonitorDivisions(session.get());
        else
            monitor->clearMonitorDivisions(session.get());
        // Settings are passed on even when loading failed, so the profile can still be shown
        // beside emptied divisions.
        monitor->setAllSettings(session->getAllSettings());
        // The session is emptied here and destroyed on return. Whatever a test reads afterwards
        // must therefore be held by the monitor and its divisions.
        session->clear();
        return loaded;
    }

    // The locator handle lasts only for this call; the pointer returned stays owned by the monitor
    // and must not be used after TearDown().
    static NxMonitorDivision* division(NxMonitorDivisionType type)
    {
        return Nx::NxLocatorMt<NxMonitor>::get()->getMonitorDivision(type);
    }
    // Flattens the fields to one string, used to explain a failed check and to compare a whole
    // settings list, order included.
    static QString text(NxMonitorDivisionFields const& fields)
    {
        QString s;
        for (auto const& f : fields)
            s += "(" + f.first + " | " + f.second.toString() + ")";
        return s;
    }
    // Returns the first field with this title, so a title repeated for a second condition cannot
    // be reached this way. An absent title gives "<missing>" and not an empty value, since some
    // headings are expected to be empty and would otherwise match when they are not there.
    static QVariant field(NxMonitorDivisionFields const& fields, QString const& title)
    {
        for (auto const& f : fields) {
            if (f.first == title)
                return f.second;
        }
        return QVariant(QStringLiteral("<missing>"));
    }
};


// Expected state of one division after opening. The highlights are a selection: titles that are
// not listed are not checked.
struct DivisionCase {
    NxMonitorDivisionType type;
    NxMonitorDivisionStatus::Status status;
    unsigned issues;
    // (title, value) pairs expected among the highlights.
    std::vector<std::pair<const char*, const char*>> highlights;
};

// Pins the full result of opening the standard week: status and issue count of every division
// first, then chosen issue cells, then the settings lines. A change to writeWeek() or
// weekConditions() shows up here.
TEST_F(NxMonitorTest, OpeningTheWeekFillsTheElevenDivisionsFromTheJudgedResults)
{
    writeWeek(weekConditions());
    NxCamp::NxCampaignMonitor campaign;
    QSignalSpy global(Nx::NxLocatorMt<NxMonitor>::get()->globalMonitor(), &NxMonitor::globalStatusChanged);
    ASSERT_TRUE(open(&campaign, tc_c_monitorSession));
    // One evaluation per division set or reset.
    EXPECT_EQ(global.count(), 11);
    EXPECT_EQ(Nx::NxLocatorMt<NxMonitor>::get()->getGlobalStatus(), NxMonitorDivisionStatus::ISSUES);

    using S = NxMonitorDivisionStatus;
    // The issue counts follow from the fixture: one per logged event, and one per out-of-limit
    // period for conditions that failed. Frequency stays at 0 despite its three bad periods
    // because its condition passed. The two current divisions are unknown, as no current is
    // judged.
    const DivisionCase cases[] = {
        {DIV_DIPS, S::ISSUES, 2,
         {{"Channel1", "1 occurence"}, {"Channel2", "1 occurence"}, {"Channel3", "1 occurence"},
          {"Min. residual value", "150.000 V"}, {"Max. duration", "0.3 s"}}},
        {DIV_INTERRUPTIONS, S::ISSUES, 1, {{"Min. residual value", "0.000 V"}, {"Max. duration", "190.0 s"}}},
        {DIV_SWELLS, S::ISSUES, 1, {{"Max. residual value", "260.000 V"}}},
        {DIV_RVC, S::ISSUES, 1, {{"Max. ΔUmax", "10.0 %"}, {"Max. ΔUss", "5.0 %"}}},
        {DIV_UNBALANCE, S::CLEAN, 0, {{"# out-of-limit periods", "0"}}},
        {DIV_HARMONICS, S::ISSUES, 80, {{"Channel2", "80 occurences"}}},
        {DIV_FLICKER, S::ISSUES, 100, {{"Channel3", "100 occurences"}}},
        {DIV_VRMS, S::ISSUES, 60,
         {{"Channel1", "60 occurences"}, {"Min. residual value", "230.00 V"}, {"Max. residual value", "260.00 V"},
          {"    Occurences within limit (95.0 %)", "94.0 %"}, {"# out-of-limit periods", "60"}}},
        {DIV_FREQUENCY, S::CLEAN, 0, {}},
        {DIV_ARMS, S::UNKNOWN, 0, {}},
        {DIV_HARMONICS_CURRENT, S::UNKNOWN, 0, {}},
    };
    for (DivisionCase const& c : cases) {
        NxMonitorDivision* d = division(c.type);
        SCOPED_TRACE(d->name().toStdString());
        EXPECT_EQ(d->status(), c.status);
        EXPECT_EQ(d->nbIssues(), c.issues);
        // The counter and the model are filled from the same issues, and a difference between them
        // would show the user a number that does not match the list.
        EXPECT_EQ(d->getIssuesModel()->rowCount(), int(c.issues));
        for (auto const& h : c.highlights)
            EXPECT_EQ(field(d->highlightFields(), QString::fromUtf8(h.first)).toString(), QString::fromUtf8(h.second))
                << text(d->highlightFields()).toStdString();
        if (c.status == S::UNKNOWN) {
            EXPECT_TRUE(d->settings().isEmpty());
            EXPECT_TRUE(d->highlights().isEmpty());
        }
    }

    // The issue rows: time, start, duration, channels, parameter, residual, error.
    auto cell = [](NxMonitorDivisionType type, int row, int column) {
        NxMonitoringIssuesModel* m = division(type)->getIssuesModel();
        return m->data(m->index(row, column)).toString();
    };
    EXPECT_EQ(cell(DIV_DIPS, 0, 3), "1");
    // The error column is the depth against the nominal value: (230 - 150) / 230 = 34.8 %.
    EXPECT_EQ(cell(DIV_DIPS, 0, 6), "34.8");
    EXPECT_EQ(cell(DIV_DIPS, 1, 3), "2 3");
    EXPECT_EQ(cell(DIV_DIPS, 1, 5), "150.000");
    EXPECT_EQ(cell(DIV_DIPS, 1, 6), "34.8");
    // The log gives residuals of 1 to 3 V for the interruption, yet the row shows 0 V and an error
    // of 100 %: an interruption counts as a complete loss of voltage.
    EXPECT_EQ(cell(DIV_INTERRUPTIONS, 0, 5), "0.000");
    EXPECT_EQ(cell(DIV_INTERRUPTIONS, 0, 6), "100.0");
    EXPECT_EQ(cell(DIV_HARMONICS, 0, 4), "V-h5 (%f)");
    // The harmonic rows of the three phases tell their phase apart: the channel is a column.
    EXPECT_EQ(cell(DIV_HARMONICS, 0, 3), "2");
    NxMonitoringIssuesModel* harmonics = division(DIV_HARMONICS)->getIssuesModel();
    // The headers are refreshed before they are read, so the check sees the titles for the
    // division's present content.
    harmonics->updateHeaders();
    EXPECT_EQ(harmonics->headerData(3, Qt::Horizontal).toString(), "Channel");
    EXPECT_EQ(cell(DIV_DIPS, 0, 0), "04/03/24");
    // This campaign was given no time zone, so the dip logged 3600 s after the start reads as
    // 01:00.
    EXPECT_EQ(cell(DIV_DIPS, 0, 1), "01:00:00.000");

    // The settings lines of the profile.
    NxMonitorDivisionFields const& dips = division(DIV_DIPS)->settingFields();
    EXPECT_EQ(field(dips, "Electrical connection").toString(), " 3-phase 5-wire");
    EXPECT_EQ(field(dips, "F").toString(), "50 Hz");
    EXPECT_EQ(field(dips, "Nominal value V").toString(), "230 V");
    EXPECT_EQ(field(dips, "Nominal value U").toString(), "400 V");
    EXPECT_EQ(field(dips, "Thresholds (%)").toList(), (QVariantList{5.0, 40.0, 70.0, 80.0, 90.0}));
    EXPECT_EQ(field(dips, "Durations (ms)").toList(), (QVariantList{200u, 500u, 1000u, 5000u, 60000u}));
    EXPECT_EQ(field(dips, "Hysteresis").toString(), "2 %");
    NxMonitorDivisionFields const& inter = division(DIV_INTERRUPTIONS)->settingFields();
    EXPECT_EQ(field(inter, "Min short Inter. duration").toString(), "10 ms");
    EXPECT_EQ(field(inter, "Min long Inter. duration").toString(), "1 min");
    NxMonitorDivisionFields const& vrms = division(DIV_VRMS)->settingFields();
    EXPECT_EQ(field(vrms, "Nominal value").toString(), "230 V");
    // A heading that groups the limit lines below it and has no value of its own.
    EXPECT_EQ(field(vrms, "  Limits for 95 % of time").toString(), "");
    // The limits are shown in percent and in volts: 230 V less 10 % is 207 V, and 230 V plus 10 %
    // is 253 V.
    EXPECT_EQ(field(vrms, "    Low (<) limit").toString(), "-10.0 % ( 207.00 V ) ");
    EXPECT_EQ(field(vrms, "    High (>) limit").toString(), "+10.0 % ( 253.00 V ) ");
    // The Vrms condition asks for the "Default" period, which comes out here as ten minutes.
    EXPECT_EQ(field(vrms, "    Aggregation period").toString(), "600 s");
    // The flicker limit of 1 as judged, not its thousandths.
    EXPECT_EQ(field(division(DIV_FLICKER)->settingFields(), "    High (>) limit").toString(), "1");
    NxMonitorDivisionFields const& thd = division(DIV_HARMONICS)->settingFields();
    EXPECT_EQ(field(thd, "Max harmonic for THD").toUInt(), 40u);
    EXPECT_EQ(field(thd, "Number of harmonics").toString(), "1");
    EXPECT_EQ(field(thd, "High (>) THD limit").toString(), "+8.0 %f");
    // Compares the whole list, so an extra line, a lost line or a changed order fails, which the
    // lookups by title above would not notice.
    EXPECT_EQ(text(division(DIV_FREQUENCY)->settingFields()),
              "(Nominal value | 50 Hz)(  Limits for 99.5 % of time | )(    Low (<) limit | -1.0 % ( 49.50 Hz ) )"
              "(    High (>) limit | +1.0 % ( 50.50 Hz ) )(    Aggregation period | 600 s)");
}

TEST_F(NxMonitorTest, OtherProfilesListAtMostTwoFrequencyConditionsAndNoUnbalanceWithoutOne)
{
    writeWeek({relative("Hz", 10, 10, 995, "10min"), relative("Hz", 20, 20, 990, "10min"),
               relative("Hz", 30, 30, 1000, "10min"), relative("Vrms", 100, 100, 950, "Default")},
              true, false);
    NxCamp::NxCampaignMonitor campaign;
    ASSERT_TRUE(open(&campaign, tc_c_monitorSession));
    NxMonitorDivisionFields const& hz = division(DIV_FREQUENCY)->settingFields();
    // One line for the nominal value and four for each condition shown (heading, low limit, high
    // limit, period): 1 + 2 * 4 = 9. A third condition would make 13. The size is asserted because
    // the next check reads index 5, the heading of the second condition.
    ASSERT_EQ(hz.size(), 9) << text(hz).toStdString();
    EXPECT_EQ(hz[5].first, "  Limits for 99 % of time");
    EXPECT_TRUE(division(DIV_UNBALANCE)->settings().isEmpty());
    // No event in the log: the event divisions are clean.
    EXPECT_EQ(division(DIV_DIPS)->status(), NxMonitorDivisionStatus::CLEAN);
}

// Opens the complete week first, so that the divisions hold issues, then opens it again without
// trend data. Without the first step the test could not tell emptied divisions from divisions that
// were never filled.
TEST_F(NxMonitorTest, ACampaignWithoutTrendDataShowsTheProfileAndNoIssue)
{
    writeWeek(weekConditions());
    NxCamp::NxCampaignMonitor campaign;
    ASSERT_TRUE(open(&campaign, tc_c_monitorSession));
    ASSERT_EQ(division(DIV_VRMS)->nbIssues(), 60u);
    QDir(m_root.host(tc_c_monitorSession + "Trend")).removeRecursively();
    // The event log is still on the card, but the load fails as a whole, so the event divisions
    // are emptied along with the others.
    EXPECT_FALSE(open(&campaign, tc_c_monitorSession));
    for (int t = 0; t < 11; ++t) {
        NxMonitorDivision* d = division(NxMonitorDivisionType(t));
        SCOPED_TRACE(d->name().toStdString());
        EXPECT_EQ(d->status(), NxMonitorDivisionStatus::UNKNOWN);
        EXPECT_EQ(d->nbIssues(), 0u);
        EXPECT_EQ(d->getIssuesModel()->rowCount(), 0);
        EXPECT_TRUE(d->highlights().isEmpty());
    }
    EXPECT_EQ(field(division(DIV_DIPS)->settingFields(), "Nominal value V").toString(), "230 V");
    EXPECT_EQ(field(division(DIV_VRMS)->settingFields(), "    Aggregation period").toString(), "600 s");
    EXPECT_EQ(Nx::NxLocatorMt<NxMonitor>::get()->getGlobalStatus(), NxMonitorDivisionStatus::UNKNOWN);
}

// Sets no expectation on whether the load succeeds, which is why the result of open() is ignored.
// What counts is that no division is left in the WORKING state and that no cell shows a number
// that is not finite.
TEST_F(NxMonitorTest, DamagedDocumentsFailSoundly)
{
    writeWeek(weekConditions());
    m_root.writeFile(tc_c_monitorSession + "MONIT01.msup", "{ not json");
    // The escape \x02 ends at the "g", which is no hexadecimal digit. A text starting with a to f
    // would be read as part of the escape.
    m_root.writeFile(tc_c_monitorClassA + monitorStamp(NxTest::tc_c_campaignT0) + ".class", "\x01\x02garbage");
    NxCamp::NxCampaignMonitor campaign;
    open(&campaign, tc_c_monitorSession);
    for (int t = 0; t < 11; ++t) {
        NxMonitorDivision* d = division(NxMonitorDivisionType(t));
        EXPECT_NE(d->status(), NxMonitorDivisionStatus::WORKING);
        // Columns 5 and 6 are the residual and the error, the computed ones, where a division by a
        // zero or absent nominal value would show as "inf" or "nan".
        for (int r = 0; r < d->getIssuesModel()->rowCount(); ++r)
            for (int c = 5; c < 7; ++c) {
                NxMonitoringIssuesModel* m = d->getIssuesModel();
                const QString v = m->data(m->index(r, c)).toString();
                EXPECT_FALSE(v.contains("nan") || v.contains("inf")) << v.toStdString();
            }
    }
}

// Checks lifetimes: open() has already destroyed the session when the rows are read, and the
// campaign is destroyed while the monitor is still in use.
TEST_F(NxMonitorTest, TheIssuesOutliveTheSessionAndTheCampaignItsObject)
{
    writeWeek(weekConditions());
    auto campaign = std::make_unique<NxCamp::NxCampaignMonitor>();
    campaign->setStart(QDateTime::fromSecsSinceEpoch(NxTest::tc_c_campaignT0, Qt::UTC));
    campaign->setStop(QDateTime::fromSecsSinceEpoch(NxTest::tc_c_campaignT0 + 7 * 86400, Qt::UTC));
    campaign->setTimeZone(QStringLiteral("(GMT+01:00) Brussels, Copenhagen, Madrid, Paris"));
    ASSERT_TRUE(open(campaign.get(), tc_c_monitorSession));
    auto monitor = Nx::NxLocatorMt<NxMonitor>::get();
    EXPECT_TRUE(monitor->getCampaignStart().contains("04/03/24")) << monitor->getCampaignStart().toStdString();
    EXPECT_TRUE(monitor->getCampaignStart().contains("01:00")) << monitor->getCampaignStart().toStdString();
    EXPECT_EQ(monitor->getCampaign(), campaign.get());
    // The session is gone: the rows still answer, in the campaign's zone.
    NxMonitoringIssuesModel* vrms = monitor->getDivisionIssuesModel(DIV_VRMS);
    ASSERT_EQ(vrms->rowCount(), 60);
    // The first out-of-limit period, listed at 09:30 UTC, an hour later in the zone.
    EXPECT_EQ(vrms->data(vrms->index(0, 1)).toString(), "10:30:00.000");
    EXPECT_EQ(vrms->data(vrms->index(59, 5)).toString(), "260.000");
    const QString start = monitor->getCampaignStart();
    campaign.reset();
    // The monitor does not own the campaign, so its pointer has to become null when the campaign
    // goes. The start text outlives it, so it cannot be read from the campaign on each call.
    EXPECT_EQ(monitor->getCampaign(), nullptr);
    EXPECT_EQ(monitor->getCampaignStart(), start);
}

// Exercises the pieces directly, without open(): the session computes the depth of hand-made
// events, a division type out of range is refused, and the global status is derived from divisions
// set by hand.
TEST_F(NxMonitorTest, DepthFromTheSessionNominalInvalidDivisionsAndTheGlobalRule)
{
    writeWeek(weekConditions(), true, false);
    NxSessionMonitoring s;
    ASSERT_TRUE(s.LoadFromDir(tc_c_monitorSession));
    NxClassAEvent dip;
    dip.eType = ClassAEventType::Dip;
    NxTimeAndOffset at;
    at.nUTCSec = NxTest::tc_c_campaignT0 + 60;
    // Three channels take part. Indices 1 and 4 get the same 150 V below, and the expected answer
    // is index 1, ChanPhase2.
    for (int c : {0, 1, 4}) {
        dip.chanData[c].tStart = at;
        dip.chanData[c].tEnd = at;
    }
    dip.chanData[0].dResVal = 180.0;
    dip.chanData[1].dResVal = 150.0;
    dip.chanData[4].dResVal = 150.0;
    // No "NominalValue" in the log: the session's 230 V.
    double residual = 0.0;
    double depth = 0.0;
    // Starts on a channel that none of the checks expects, so a call that leaves it untouched is
    // noticed.
    ChanIndexType channel = ChanNeutral;
    s.computeExceedanceIssue(dip, residual, depth, channel);
    EXPECT_EQ(residual, 150.0);
    EXPECT_NEAR(depth, 80.0 * 100.0 / 230.0, 1e-9);
    EXPECT_EQ(channel, ChanPhase2);
    // A swell keeps the largest.
    dip.eType = ClassAEventType::Swell;
    // The same channel data is judged again with only the type changed, so the different answer
    // comes from the event type alone.
    s.computeExceedanceIssue(dip, residual, depth, channel);
    EXPECT_EQ(residual, 180.0);
    EXPECT_EQ(channel, ChanPhase1);
    // Nothing present: nothing changed.
    NxClassAEvent none;
    none.eType = ClassAEventType::Dip;
    // An arbitrary marker: finding 7 again after the call shows that the output was not written,
    // not even with zero.
    residual = 7.0;
    s.computeExceedanceIssue(none, residual, depth, channel);
    EXPECT_EQ(residual, 7.0);

    NxMonitoringIssuesModel model;
    // DIV_NONE comes right after the eleven real divisions (0 to 10), hence the 11 in the logged
    // message. The call yields no rows and reports the bad type.
    EXPECT_EQ(s.retrieveDivisionIssues(DIV_NONE, &model), 0);
    bool logged = false;
    for (std::string const& line : systemLines())
        logged = logged || line.find("invalid div 11") != std::string::npos;
    EXPECT_TRUE(logged);
    EXPECT_EQ(NxMonitor::createMonitorDivision(DIV_NONE), nullptr);
    // The factory function hands over a plain pointer that the caller owns; holding it in a
    // unique_ptr frees it at the end of the test.
    std::unique_ptr<NxMonitorDivision> made(NxMonitor::createMonitorDivision(DIV_HARMONICS_CURRENT));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name(), "HARMONICS THD - CURRENT");
    EXPECT_EQ(made->iconId(), 292);

    auto monitor = Nx::NxLocatorMt<NxMonitor>::get();
    // The session above was never given to the monitor, so all its divisions are still unknown.
    // The steps that follow show the order of precedence: one clean division lifts the global
    // status to CLEAN, and one with issues overrides it.
    EXPECT_EQ(monitor->getGlobalStatus(), NxMonitorDivisionStatus::UNKNOWN);
    monitor->getMonitorDivision(DIV_FREQUENCY)->setStatus(NxMonitorDivisionStatus::CLEAN);
    EXPECT_EQ(monitor->getGlobalStatus(), NxMonitorDivisionStatus::CLEAN);
    monitor->getMonitorDivision(DIV_ARMS)->setStatus(NxMonitorDivisionStatus::ISSUES);
    EXPECT_EQ(monitor->getGlobalStatus(), NxMonitorDivisionStatus::ISSUES);
    // Clearing the status leaves the divisions alone.
    monitor->clearStatus();
    EXPECT_EQ(monitor->getGlobalStatus(), NxMonitorDivisionStatus::UNKNOWN);
    EXPECT_EQ(monitor->getMonitorDivision(DIV_ARMS)->status(), NxMonitorDivisionStatus::ISSUES);
    EXPECT_EQ(monitor->getMonitorDivisionsModel()->rowCount(), 11);
}

// The verdict of a session too short to hold one value of its conditions' period (ten
// minutes), of one whose values pass and of one whose values fail: a period without values
// never passes, and its statistics are not available.
TEST_F(NxMonitorTest, ASessionWithoutAnyValueOfItsPeriodIsNotPassed)
{
    using S = NxMonitorDivisionStatus;
    // One recording and its verdict. The period is in seconds, v1 is the voltage of the first
    // phase at every point, and the global status may differ from the division's: without a value
    // the division is NOT_AVAILABLE with no issue, while the global status is ISSUES.
    struct Case {
        const char* name;
        unsigned period;
        unsigned points;
        float v1;
        S::Status vrms;
        unsigned issues;
        S::Status global;
        std::vector<std::pair<const char*, const char*>> highlights;
    };
    const Case cases[] = {
        // Five one-minute points: no ten-minute value at all.
        {"no value", 60, 5, 230.0f, S::NOT_AVAILABLE, 0, S::ISSUES,
         {{"# measures", "0"}, {"    Occurences within limit (95.0 %)", "not available"}}},
        {"passes", 600, 6, 230.0f, S::CLEAN, 0, S::CLEAN, {}},
        {"fails", 600, 6, 260.0f, S::ISSUES, 6, S::ISSUES, {{"    Occurences within limit (95.0 %)", "0.0 %"}}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the session of the previous case, so that no file of a longer recording is left
        // to be read with the new one.
        QDir(m_root.host(tc_c_monitorSession)).removeRecursively();
        std::vector<NxTest::NxMonitoringCampaignPoint> points(c.points);
        for (auto& p : points)
            p.v[0] = c.v1;
        writeSession(tc_c_monitorSession, conditions({relative("Vrms", 100, 100, 950, "Default")}), c.period,
                     points);
        NxCamp::NxCampaignMonitor campaign;
        {
            // Follows the steps of open(), but written out, because the results have to be
            // inspected before the session is cleared. The block also releases the monitor before
            // division() asks for it again.
            auto monitor = Nx::NxLocatorMt<NxMonitor>::get();
            auto session = std::make_unique<NxSessionMonitoring>();
            monitor->setCurrentCampaign(&campaign);
            ASSERT_TRUE(session->LoadFromDir(tc_c_monitorSession));
            NxMonitoringResult const* v1 = nullptr;
            for (int i = 0; i < session->GetResults().GetNumExceedanceResultRows(MeasurementType(0)); ++i) {
                NxMonitoringResult const* r = session->GetResults().GetExceedanceResultConst(0, unsigned(i));
                // The condition gives a result for each phase, and only the first phase carries
                // the voltage of the case, so the row is chosen by both parameter and channel.
                if (r->condition.measType == MeasVrms && r->channel.chanIndex == ChanPhase1)
                    v1 = r;
            }
            ASSERT_NE(v1, nullptr);
            // A result without values must not count as passed, although no value was out of
            // limits either.
            EXPECT_EQ(v1->passed, c.vrms == S::CLEAN);
            if (c.vrms == S::NOT_AVAILABLE) {
                EXPECT_EQ(v1->count, 0u);
                // Compared exactly, since this is a marker and not a computed number; an average
                // over zero values would not equal it.
                for (double statistic : {v1->minimum, v1->maximum, v1->average, v1->value95})
                    EXPECT_EQ(statistic, F_NA_VALUE);
            }
            monitor->fillMonitorDivisions(session.get());
            monitor->setAllSettings(session->getAllSettings());
            session->clear();
        }
        NxMonitorDivision* vrms = division(DIV_VRMS);
        EXPECT_EQ(vrms->status(), c.vrms);
        EXPECT_EQ(vrms->nbIssues(), c.issues);
        EXPECT_EQ(Nx::NxLocatorMt<NxMonitor>::get()->getGlobalStatus(), c.global);
        for (auto const& h : c.highlights)
            EXPECT_EQ(field(vrms->highlightFields(), QString::fromUtf8(h.first)).toString(), QString::fromUtf8(h.second))
                << text(vrms->highlightFields()).toStdString();
    }
}

// The share of the values of a period is worked out by the session for every condition.
TEST_F(NxMonitorTest, TheShareOfAPeriodWithoutValuesIsNotAvailable)
{
    // Five points of 60 s cover five minutes, less than the ten-minute period, so the frequency
    // condition has nothing to judge.
    writeSession(tc_c_monitorSession, conditions({relative("Hz", 10, 10, 995, "Default")}), 60,
                 std::vector<NxTest::NxMonitoringCampaignPoint>(5));
    NxSessionMonitoring session;
    ASSERT_TRUE(session.LoadFromDir(tc_c_monitorSession));
    QStringList shares;
    for (QVariant const& line : session.getAllSettings().value(DIV_FREQUENCY)) {
        NxMonitorDashboardValue const v = line.value<NxMonitorDashboardValue>();
        // The lines are picked by the number of their title. The expected list has two entries, so
        // the test also fails if one of them is not produced at all.
        if (v.title() == 44 || v.title() == 5)
            shares << v.value().toString();
    }
    EXPECT_EQ(shares, (QStringList{"not available", "not available"}));
}

// One week with every kind of event (dips, a swell, an interruption, a rapid voltage change)
// and slow variations out of every limit the fixture records, judged under each factory
// profile: a division the profile leaves out shows the neutral mark, and the global verdict is
// made of what the profile judges alone.
TEST_F(NxMonitorTest, EachFactoryProfileJudgesOnlyWhatItIncludes)
{
    using S = NxMonitorDivisionStatus;
    // The week fails every judged division but the frequency; no current is recorded.
    constexpr S::Status U = S::UNKNOWN, C = S::CLEAN, I = S::ISSUES;
    // Expected verdicts under one profile. The divisions are listed in the order of the
    // enumeration, because the test uses the division type as the index.
    struct Case {
        const char* profile;
        // Dips, interruptions, swells, RVC, balancing, THD, flicker, Vrms, frequency, Arms, A THD.
        std::vector<S::Status> divisions;
        S::Status global;
    };
    const Case cases[] = {
        {"EN50160_LV", {I, I, I, I, I, I, I, I, C, U, U}, I},   {"EN50160_MV", {I, I, I, I, I, I, I, I, C, U, U}, I},
        {"EN50160_HV", {I, I, I, I, I, I, I, I, C, U, U}, I},   {"IEC62749_LV", {I, I, I, I, I, I, I, I, C, U, U}, I},
        {"IEC62749_MV", {I, I, I, I, I, I, I, I, C, U, U}, I},  {"IEC62749_HV", {I, I, I, I, I, I, I, I, C, U, U}, I},
        {"POWER_REPORT", {U, U, U, U, U, U, U, U, U, U, U}, U},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.profile);
        QDir(m_root.host(tc_c_monitorSession)).removeRecursively();
        // The unbalance is switched on here, as the balancing division is expected to fail under
        // the profiles that include it.
        writeWeek(weekConditions(), true, true, true);
        NxFactoryProfiles::Profile const* profile = NxFactoryProfiles::find(QLatin1String(c.profile));
        ASSERT_NE(profile, nullptr);
        const QString msup = m_root.host(tc_c_monitorSession + "MONIT01.msup");
        QFile in(msup);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        QJsonObject document = QJsonDocument::fromJson(in.readAll()).object();
        // Closed before the same path is written again below.
        in.close();
        // Only this part of the document is taken from the factory profile. The conditions written
        // by writeWeek() stay, so differences between the cases come from what each profile
        // includes and not from its limits.
        document.insert("MonitorExtraParameters",
                        NxFactoryProfiles::document(*profile).value("MonitorExtraParameters").toObject());
        writeJson(tc_c_monitorSession + "MONIT01.msup", document);
        NxCamp::NxCampaignMonitor campaign;
        ASSERT_TRUE(open(&campaign, tc_c_monitorSession));
        std::string seen;
        // All statuses are collected before any is checked, so the message of one failed division
        // shows the state of the other ten as well.
        for (int t = 0; t < 11; ++t)
            seen += std::to_string(int(division(NxMonitorDivisionType(t))->status())) + " ";
        for (int t = 0; t < 11; ++t)
            EXPECT_EQ(division(NxMonitorDivisionType(t))->status(), c.divisions[size_t(t)]) << t << ": " << seen;
        EXPECT_EQ(Nx::NxLocatorMt<NxMonitor>::get()->getGlobalStatus(), c.global) << seen;
    }
}

} // namespace NxMonitorTestCases
