#include "Monitor/Dashboard/nxmonitordashboardvalue.h"
#include "Monitor/Dashboard/nxmonitoringexceedanceissue.h"
#include "Monitor/Dashboard/nxmonitoringharmthdissue.h"
#include "Monitor/Dashboard/nxmonitoringissuesmodel.h"
#include "Monitor/Dashboard/nxmonitoringrvcissue.h"
#include "Monitor/Results/nxmonitoringresult.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QDateTime>

#include <memory>
#include <vector>

using namespace NxMonit;

namespace NxMonitoringIssuesModelTestCases {

NxTimeAndOffset issuesTimeOf(QDateTime const& utc, quint32 nanos = 0)
{
    NxTimeAndOffset t;
    t.nUTCSec = quint64(utc.toSecsSinceEpoch());
    t.nNanoSec = nanos;
    t.nOffsetSec = 7200; // recorded elsewhere: never used by the table
    return t;
}

NxTimeAndOffset issuesSomeTime()
{
    return issuesTimeOf(QDateTime(QDate(2024, 3, 5), QTime(12, 0), Qt::UTC));
}

NxMonitoringIssue* issuesDip(double residual, double duration = 0.1, QString const& channels = QString(),
                             NxMonitorDivisionType type = DIV_DIPS)
{
    return new NxMonitoringIssue(type, issuesSomeTime(), duration, ChanPhase1, residual, 21.6, channels);
}

struct IssuesLine {
    int title;
    QVariant value;
    QVariant titleOption;
    int valueOption;
};

std::vector<IssuesLine> issuesLinesOf(QList<QVariant> const& list)
{
    std::vector<IssuesLine> lines;
    for (QVariant const& v : list) {
        EXPECT_EQ(v.userType(), qMetaTypeId<NxMonitorDashboardValue>());
        NxMonitorDashboardValue const d = v.value<NxMonitorDashboardValue>();
        lines.push_back({d.title(), d.value(), d.titleOption(), d.valueOption()});
    }
    return lines;
}

// The statistics an exceedance issue reads from its result.
std::unique_ptr<NxMonitoringResult> issuesResult(int meas, double minimum, double maximum, int coveragePerMil,
                                                 double sharePerMil)
{
    auto r = std::make_unique<NxMonitoringResult>();
    r->condition.measType = MeasurementType(meas);
    r->condition.coveragePerMil = quint16(coveragePerMil);
    r->minimum = minimum;
    r->maximum = maximum;
    r->shareInside = sharePerMil;
    return r;
}

class NxMonitoringIssuesModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_tester =
            std::make_unique<QAbstractItemModelTester>(&m_model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    }
    void TearDown() override { m_tester.reset(); }

    NxMonitoringIssuesModel m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

TEST(NxMonitoringIssueTest, ChannelsTextDerivedFromTheChannel)
{
    struct Case {
        int channel;
        char const* text;
    };
    for (Case c : {Case{0, "1"}, Case{1, "2"}, Case{2, "3"}, Case{3, "N"}, Case{4, ""}}) {
        NxMonitoringIssue const issue(DIV_DIPS, issuesSomeTime(), 0.0, ChanIndexType(c.channel), 0.0, 0.0, QString());
        EXPECT_EQ(issue.channels(), QString::fromLatin1(c.text)) << c.channel;
    }
    NxMonitoringIssue const given(DIV_DIPS, issuesSomeTime(), 0.0, ChanPhase1, 0.0, 0.0, QStringLiteral("1 2 3"));
    EXPECT_EQ(given.channels(), QStringLiteral("1 2 3"));
    NxMonitoringRvcIssue const rvc(issuesSomeTime(), 0.5, ChanPhase2, 6.25, 3.5, QString());
    EXPECT_EQ(rvc.type(), DIV_RVC);
    EXPECT_EQ(rvc.residualValue(), 0.0);
    EXPECT_EQ(rvc.error(), 0.0);
}

TEST_F(NxMonitoringIssuesModelTest, RowsOfEachKindOfIssue)
{
    m_model.appendIssue(new NxMonitoringRvcIssue(issuesSomeTime(), 0.52, ChanPhase2, 6.25, 3.5, QString()));
    m_model.appendIssue(issuesDip(180.25, 0.125));
    auto result = issuesResult(45, 1.0, 9.0, 950, 900);
    result->parameterText = QStringLiteral("V-h5 (%f)");
    result->appendIssueToResult(issuesSomeTime(), 0.0, ChanPhase3, 6.5, 0.0);
    m_model.appendIssue(result->issues().first());
    result.reset();
    ASSERT_EQ(m_model.rowCount(), 3);
    EXPECT_EQ(m_model.columnCount(), 9);
    EXPECT_EQ(m_model.rowCount(m_model.index(0, 0)), 0);
    EXPECT_EQ(m_model.columnCount(m_model.index(0, 0)), 0);

    struct Cell {
        int row;
        int column;
        QVariant value;
    };
    Cell const cells[] = {
        {0, 2, QStringLiteral("0.520")},
        {0, 3, QStringLiteral("2")},
        {0, 4, QVariant()},
        {0, 5, QVariant()},
        {0, 6, QVariant()},
        {0, 7, QStringLiteral("6.250")},
        {0, 8, QStringLiteral("3.500")},
        {1, 2, QStringLiteral("0.125")},
        {1, 3, QStringLiteral("1")},
        {1, 4, QVariant()},
        {1, 5, QStringLiteral("180.250")},
        {1, 6, QStringLiteral("21.6")},
        {1, 7, QVariant()},
        {1, 8, QVariant()},
        {2, 3, QStringLiteral("3")},
        {2, 4, QStringLiteral("V-h5 (%f)")},
        {2, 5, QStringLiteral("6.500")},
        {2, 6, QStringLiteral("0.0")},
    };
    for (Cell const& c : cells)
        EXPECT_EQ(m_model.data(m_model.index(c.row, c.column)), c.value) << c.row << "," << c.column;
    for (int column = 0; column < 9; ++column) {
        EXPECT_EQ(m_model.data(m_model.index(1, column), Qt::UserRole + 3), QVariant(QStringLiteral("1")));
        EXPECT_EQ(m_model.data(m_model.index(1, column), Qt::TextAlignmentRole), QVariant(132));
        EXPECT_FALSE(m_model.data(m_model.index(1, column), Qt::DecorationRole).isValid());
    }
    EXPECT_EQ(m_model.data(m_model.index(0, 0), Qt::UserRole + 8), QVariant(QStringLiteral("3.500")));
    EXPECT_FALSE(m_model.data(m_model.index(0, 0), Qt::UserRole + 9).isValid());
    EXPECT_FALSE(m_model.data(m_model.index(0, 0), Qt::ToolTipRole).isValid());
    EXPECT_FALSE(m_model.data(m_model.index(3, 0)).isValid());
    EXPECT_FALSE(m_model.data(QModelIndex(), Qt::TextAlignmentRole).isValid());
}

TEST_F(NxMonitoringIssuesModelTest, DateInUtcAndTimeInTheSessionsZone)
{
    QDateTime const utc(QDate(2024, 3, 5), QTime(23, 30), Qt::UTC);
    m_model.appendIssue(new NxMonitoringIssue(DIV_DIPS, issuesTimeOf(utc, 250999999), 0.0, ChanPhase1, 0, 0, {}));
    EXPECT_EQ(m_model.data(m_model.index(0, 0)), QVariant(QStringLiteral("05/03/24")));
    EXPECT_EQ(m_model.data(m_model.index(0, 1)), QVariant(QStringLiteral("23:30:00.250")));

    m_model.setDateTimeFormat(QStringLiteral("(GMT+01:00) Brussels, Copenhagen, Madrid, Paris"), false,
                              NxConf::NxDateFormat(NxConf::DATE_FORMAT_DMY));
    EXPECT_EQ(m_model.data(m_model.index(0, 0)), QVariant(QStringLiteral("05/03/24")));
    EXPECT_EQ(m_model.data(m_model.index(0, 1)), QVariant(QStringLiteral("00:30:00.250")));
    m_model.setDateTimeFormat(QStringLiteral("(GMT+01:00) Brussels, Copenhagen, Madrid, Paris"), false,
                              NxConf::NxDateFormat(NxConf::DATE_FORMAT_MDY));
    EXPECT_EQ(m_model.data(m_model.index(0, 0)), QVariant(QStringLiteral("03/05/24")));
    m_model.setDateTimeFormat(QStringLiteral("(GMT) Coordinated Universal Time"), false,
                              NxConf::NxDateFormat(NxConf::DATE_FORMAT_YMD));
    EXPECT_EQ(m_model.data(m_model.index(0, 0)), QVariant(QStringLiteral("24/03/05")));
    EXPECT_EQ(m_model.data(m_model.index(0, 1)), QVariant(QStringLiteral("23:30:00.250")));
}

TEST_F(NxMonitoringIssuesModelTest, HeadersFromTheCodeList)
{
    QVariant const none;
    m_model.createHeaders({0, 1, 2, none, none, 7, 8});
    EXPECT_FALSE(m_model.headerData(0, Qt::Horizontal).isValid()); // applied at updateHeaders only
    m_model.updateHeaders();
    QVariant const expected[] = {QStringLiteral("Date"),
                                 QStringLiteral("Time"),
                                 QStringLiteral("Duration (s)"),
                                 none,
                                 none,
                                 QStringLiteral("Value"),
                                 QStringLiteral("Error (%)"),
                                 none,
                                 none};
    for (int section = 0; section < 9; ++section)
        EXPECT_EQ(m_model.headerData(section, Qt::Horizontal), expected[section]) << section;
    EXPECT_EQ(m_model.headerData(3, Qt::Horizontal, Qt::TextAlignmentRole), QVariant(132));
    EXPECT_FALSE(m_model.headerData(7, Qt::Horizontal, Qt::TextAlignmentRole).isValid());
    EXPECT_FALSE(m_model.headerData(0, Qt::Vertical).isValid());
    EXPECT_FALSE(m_model.headerData(0, Qt::Horizontal, Qt::ToolTipRole).isValid());

    // A shorter list leaves the later sections as they were.
    m_model.createHeaders({0, 1, none, 3, 4, 7});
    m_model.updateHeaders();
    EXPECT_EQ(m_model.headerData(2, Qt::Horizontal), none);
    EXPECT_EQ(m_model.headerData(3, Qt::Horizontal), QVariant(QStringLiteral("Channel")));
    EXPECT_EQ(m_model.headerData(4, Qt::Horizontal), QVariant(QStringLiteral("Type")));
    EXPECT_EQ(m_model.headerData(6, Qt::Horizontal), QVariant(QStringLiteral("Error (%)")));

    m_model.createHeaders({5, 6, 9, 10, 11, -1, QStringLiteral("x")});
    m_model.updateHeaders();
    EXPECT_EQ(m_model.headerData(0, Qt::Horizontal), QVariant(QStringLiteral("Value (%)")));
    EXPECT_EQ(m_model.headerData(1, Qt::Horizontal), QVariant(QStringLiteral("Value (%f)")));
    EXPECT_EQ(m_model.headerData(2, Qt::Horizontal), QVariant(QStringLiteral("\u2206Umax (%)")));
    EXPECT_EQ(m_model.headerData(3, Qt::Horizontal), QVariant(QStringLiteral("\u2206Uss (%)")));
    for (int section : {4, 5, 6})
        EXPECT_FALSE(m_model.headerData(section, Qt::Horizontal).isValid()) << section;

    EXPECT_FALSE(m_model.setHeaderData(0, Qt::Vertical, QStringLiteral("x"), Qt::DisplayRole));
    EXPECT_FALSE(m_model.setHeaderData(0, Qt::Horizontal, QStringLiteral("x"), Qt::EditRole));
    EXPECT_TRUE(m_model.setHeaderData(0, Qt::Horizontal, QStringLiteral("x"), Qt::DisplayRole));
}

TEST_F(NxMonitoringIssuesModelTest, ClearKeepsHeadersStatusAndFormatting)
{
    m_model.createHeaders({0});
    m_model.updateHeaders();
    m_model.setStatus(NxMonitorDivisionStatus::ISSUES);
    m_model.setDateTimeFormat(QStringLiteral("(GMT+01:00) Brussels, Copenhagen, Madrid, Paris"), false,
                              NxConf::NxDateFormat(NxConf::DATE_FORMAT_DMY));
    m_model.appendIssue(issuesDip(200.0));
    m_model.appendIssue(issuesDip(190.0));
    EXPECT_EQ(m_model.evaluateIssues(), 2u);
    m_model.clear();
    EXPECT_EQ(m_model.rowCount(), 0);
    EXPECT_EQ(m_model.evaluateIssues(), 0u);
    EXPECT_EQ(m_model.getStatus(), NxMonitorDivisionStatus::ISSUES);
    EXPECT_EQ(m_model.headerData(0, Qt::Horizontal), QVariant(QStringLiteral("Date")));
    QDateTime const utc(QDate(2024, 3, 5), QTime(23, 30), Qt::UTC);
    m_model.appendIssue(new NxMonitoringIssue(DIV_DIPS, issuesTimeOf(utc), 0.0, ChanPhase1, 0, 0, {}));
    EXPECT_EQ(m_model.data(m_model.index(0, 1)), QVariant(QStringLiteral("00:30:00.000")));
    m_model.appendIssue(nullptr);
    EXPECT_EQ(m_model.rowCount(), 1);
}

TEST_F(NxMonitoringIssuesModelTest, ChannelLines)
{
    m_model.appendIssue(issuesDip(200.0, 0.1, QStringLiteral("1")));
    m_model.appendIssue(issuesDip(200.0, 0.1, QStringLiteral("1 2")));
    std::vector<IssuesLine> const lines = issuesLinesOf(m_model.evaluateChannelsHighlights());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].title, DSI_CHANNEL);
    EXPECT_EQ(lines[0].titleOption, QVariant(QStringLiteral("1")));
    EXPECT_EQ(lines[0].value, QVariant(QStringLiteral("2")));
    EXPECT_EQ(lines[0].valueOption, DSI_OCCURENCES);
    EXPECT_EQ(lines[1].titleOption, QVariant(QStringLiteral("2")));
    EXPECT_EQ(lines[1].value, QVariant(QStringLiteral("1")));
    EXPECT_EQ(lines[1].valueOption, DSI_OCCURENCE);
    // Dips: channel lines, then the disturbance lines; interruptions: none of them.
    EXPECT_EQ(issuesLinesOf(m_model.evaluateHighlights(DIV_DIPS)).size(), 4u);
    EXPECT_EQ(issuesLinesOf(m_model.evaluateHighlights(DIV_INTERRUPTIONS)).size(), 1u);
    EXPECT_EQ(issuesLinesOf(m_model.evaluateHighlights(DIV_NONE)).size(), 2u); // channel lines only
}

TEST_F(NxMonitoringIssuesModelTest, HarmonicsLines)
{
    auto result = issuesResult(130, 0.0, 0.0, 950, 900);
    std::vector<std::unique_ptr<NxMonitoringResult>> results;
    struct Order {
        char const* order;
        double residual;
    };
    for (Order o : {Order{"Vthdf (%f)", 8.25}, Order{"V-h5 (%f)", 9.0}, Order{"Vthdf (%f)", 8.75}}) {
        results.push_back(issuesResult(130, 0.0, 0.0, 950, 900));
        results.back()->parameterText = QString::fromLatin1(o.order);
        results.back()->appendIssueToResult(issuesSomeTime(), 0.0, ChanPhase1, o.residual, 0.0);
        m_model.appendIssue(results.back()->issues().first());
    }
    m_model.appendIssue(issuesDip(50.0)); // not a harmonic issue: skipped
    std::vector<IssuesLine> const lines = issuesLinesOf(m_model.evaluateHarmonicsHighlights());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].title, DSI_MAX_THDNF);
    EXPECT_EQ(lines[0].value, QVariant(QStringLiteral("8.8 %f")));
    EXPECT_EQ(lines[1].title, DSI_ISSUES);
    EXPECT_EQ(lines[1].value.toList(), (QVariantList{QStringLiteral("Vthdf (%f)"), QStringLiteral("V-h5 (%f)")}));

    NxMonitoringIssuesModel plain;
    results.push_back(issuesResult(45, 0.0, 0.0, 950, 900));
    results.back()->parameterText = QStringLiteral("V-h3 (%f)");
    for (int i = 0; i < 2; ++i)
        results.back()->appendIssueToResult(issuesSomeTime(), 0.0, ChanPhase1, 3.0, 0.0);
    for (NxMonitoringIssue* issue : results.back()->issues())
        plain.appendIssue(issue);
    std::vector<IssuesLine> const single = issuesLinesOf(plain.evaluateHarmonicsHighlights());
    ASSERT_EQ(single.size(), 1u);
    EXPECT_EQ(single[0].title, DSI_ISSUE);
    EXPECT_TRUE(NxMonitoringIssuesModel().evaluateHarmonicsHighlights().isEmpty());
    // Exact THD orders count too.
    NxMonitoringHarmTHDIssue* exact =
        new NxMonitoringHarmTHDIssue(nullptr, issuesSomeTime(), 0.0, ChanPhase1, 4.0, QStringLiteral("Athdf"), {});
    plain.appendIssue(exact);
    EXPECT_EQ(issuesLinesOf(plain.evaluateHarmonicsHighlights())[0].value, QVariant(QStringLiteral("4.0 %f")));
    plain.clear();
    results.clear();
}

TEST_F(NxMonitoringIssuesModelTest, DisturbanceLines)
{
    m_model.appendIssue(issuesDip(180.2, 0.25));
    m_model.appendIssue(issuesDip(150.7, 1.5));
    m_model.appendIssue(issuesDip(100.0, 9.0, {}, DIV_SWELLS)); // another division: skipped
    std::vector<IssuesLine> const dips = issuesLinesOf(m_model.evaluateDisturbanceHighlights(DIV_DIPS));
    ASSERT_EQ(dips.size(), 2u);
    EXPECT_EQ(dips[0].title, DSI_MIN_RESIDUAL_VALUE);
    EXPECT_EQ(dips[0].value, QVariant(QStringLiteral("150.700 V")));
    EXPECT_EQ(dips[1].title, DSI_MAX_DURATION);
    EXPECT_EQ(dips[1].value, QVariant(QStringLiteral("1.5 s")));

    NxMonitoringIssuesModel swells;
    std::vector<IssuesLine> const empty = issuesLinesOf(swells.evaluateHighlights(DIV_SWELLS));
    ASSERT_EQ(empty.size(), 1u);
    EXPECT_EQ(empty[0].title, DSI_MAX_DURATION);
    EXPECT_EQ(empty[0].value, QVariant(QStringLiteral("0.0 s")));
    swells.appendIssue(issuesDip(260.0, 0.5, {}, DIV_SWELLS));
    swells.appendIssue(issuesDip(281.5, 0.2, {}, DIV_SWELLS));
    std::vector<IssuesLine> const high = issuesLinesOf(swells.evaluateDisturbanceHighlights(DIV_SWELLS));
    EXPECT_EQ(high[0].title, DSI_MAX_RESIDUAL_VALUE);
    EXPECT_EQ(high[0].value, QVariant(QStringLiteral("281.500 V")));
}

TEST_F(NxMonitoringIssuesModelTest, RvcLinesAlwaysThree)
{
    std::vector<IssuesLine> const empty = issuesLinesOf(m_model.evaluateHighlights(DIV_RVC));
    ASSERT_EQ(empty.size(), 3u);
    EXPECT_EQ(empty[0].title, DSI_MAX_DURATION);
    EXPECT_EQ(empty[0].value, QVariant(QStringLiteral("0.000 s")));
    EXPECT_EQ(empty[1].title, DSI_MAX_DELTA_UMAX);
    EXPECT_EQ(empty[1].value, QVariant(QStringLiteral("0.0 %")));
    EXPECT_EQ(empty[2].title, DSI_MAX_DELTA_USS);
    EXPECT_EQ(empty[2].value, QVariant(QStringLiteral("0.0 %")));
    m_model.appendIssue(new NxMonitoringRvcIssue(issuesSomeTime(), 0.52, ChanPhase2, 6.25, 3.5, QString()));
    m_model.appendIssue(new NxMonitoringRvcIssue(issuesSomeTime(), 0.125, ChanPhase1, 7.5, 1.0, QString()));
    std::vector<IssuesLine> const lines = issuesLinesOf(m_model.evaluateHighlights(DIV_RVC));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].value, QVariant(QStringLiteral("0.520 s")));
    EXPECT_EQ(lines[1].value, QVariant(QStringLiteral("7.5 %")));
    EXPECT_EQ(lines[2].value, QVariant(QStringLiteral("3.5 %")));
}

TEST_F(NxMonitoringIssuesModelTest, CoverageLinesTakeTheFirstIssueOfEachCoverage)
{
    auto a = issuesResult(4, 200.0, 250.0, 950, 900);
    auto b = issuesResult(4, 190.0, 245.0, 950, 970);
    auto c = issuesResult(4, 210.0, 262.5, 1000, 995);
    for (auto* r : {a.get(), b.get(), c.get()}) {
        r->appendIssueToResult(issuesSomeTime(), 0.0, ChanPhase1, 255.0, 0.0);
        m_model.appendIssue(r->issues().first());
    }
    std::vector<IssuesLine> const lines = issuesLinesOf(m_model.evaluateRmsHighlights(DIV_VRMS));
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].title, DSI_MIN_RESIDUAL_VALUE);
    EXPECT_EQ(lines[0].value, QVariant(QStringLiteral("190.00 V")));
    EXPECT_EQ(lines[1].title, DSI_MAX_RESIDUAL_VALUE);
    EXPECT_EQ(lines[1].value, QVariant(QStringLiteral("262.50 V")));
    EXPECT_EQ(lines[2].title, DSI_OCCURENCES_WITHIN_LIMIT);
    EXPECT_EQ(lines[2].titleOption, QVariant(QStringLiteral("(95.0 %)")));
    EXPECT_EQ(lines[2].value, QVariant(QStringLiteral("90.0 %")));
    EXPECT_EQ(lines[3].titleOption, QVariant(QStringLiteral("(100.0 %)")));
    EXPECT_EQ(lines[3].value, QVariant(QStringLiteral("99.5 %")));
    EXPECT_EQ(lines[4].title, DSI_NB_OUT_OF_LIMIT_PERIODS);
    EXPECT_EQ(lines[4].value, QVariant(QStringLiteral("3")));
    EXPECT_EQ(issuesLinesOf(m_model.evaluateRmsHighlights(DIV_ARMS))[0].value, QVariant(QStringLiteral("190.00 A")));
    // The results go: the lines stay the same from the handed values.
    a.reset();
    b.reset();
    c.reset();
    EXPECT_EQ(issuesLinesOf(m_model.evaluateRmsHighlights(DIV_VRMS))[2].value, QVariant(QStringLiteral("90.0 %")));
}

// A tile whose division has no issue still shows its extremes, with the rules' starting values.
TEST_F(NxMonitoringIssuesModelTest, ExtremeLinesWithoutIssuesShowTheStartingValues)
{
    struct Case {
        NxMonitorDivisionType type;
        std::vector<std::pair<int, const char*>> lines;
    };
    const Case cases[] = {
        {DIV_VRMS, {{DSI_MIN_RESIDUAL_VALUE, "inf V"}, {DSI_MAX_RESIDUAL_VALUE, "-inf V"}, {DSI_NB_OUT_OF_LIMIT_PERIODS, "0"}}},
        {DIV_ARMS, {{DSI_MIN_RESIDUAL_VALUE, "inf A"}, {DSI_MAX_RESIDUAL_VALUE, "-inf A"}, {DSI_NB_OUT_OF_LIMIT_PERIODS, "0"}}},
        {DIV_FREQUENCY, {{DSI_MIN_RESIDUAL_VALUE, "1000.00 Hz"}, {DSI_MAX_RESIDUAL_VALUE, "0.00 Hz"}}},
        {DIV_UNBALANCE, {{DSI_MAX_UNBALANCE, "0.000 %"}, {DSI_NB_OUT_OF_LIMIT_PERIODS, "0"}}},
        {DIV_FLICKER, {{DSI_MAX_RESIDUAL_PST, "0.0"}, {DSI_MAX_RESIDUAL_PLT, "0.0"}}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(int(c.type));
        std::vector<IssuesLine> const lines = issuesLinesOf(m_model.evaluateHighlights(c.type));
        ASSERT_EQ(lines.size(), c.lines.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].title, c.lines[i].first) << i;
            EXPECT_EQ(lines[i].value, QVariant(QString::fromLatin1(c.lines[i].second))) << i;
        }
    }
    EXPECT_TRUE(m_model.evaluateHighlights(DIV_HARMONICS).isEmpty());

    // Pst issues alone: the Plt line is still there, at its starting value.
    auto pst = issuesResult(15, 0.2, 1.42, 950, 930);
    pst->appendIssueToResult(issuesSomeTime(), 0.0, ChanPhase1, 1.42, 0.0);
    NxMonitoringIssuesModel flicker;
    flicker.appendIssue(pst->issues().first());
    std::vector<IssuesLine> const kl = issuesLinesOf(flicker.evaluateFlickerHighlights());
    ASSERT_EQ(kl.size(), 3u);
    EXPECT_EQ(kl[0].value, QVariant(QStringLiteral("1.4")));
    EXPECT_EQ(kl[1].title, DSI_MAX_RESIDUAL_PLT);
    EXPECT_EQ(kl[1].value, QVariant(QStringLiteral("0.0")));
}

TEST_F(NxMonitoringIssuesModelTest, FrequencyUnbalanceAndFlickerLines)
{
    auto f = issuesResult(1, 49.72, 50.31, 995, 992);
    f->appendIssueToResult(issuesSomeTime(), 0.0, ChanPhase1, 50.31, 0.0);
    NxMonitoringIssuesModel freq;
    freq.appendIssue(f->issues().first());
    std::vector<IssuesLine> const fl = issuesLinesOf(freq.evaluateHighlights(DIV_FREQUENCY));
    ASSERT_EQ(fl.size(), 3u);
    EXPECT_EQ(fl[0].value, QVariant(QStringLiteral("49.72 Hz")));
    EXPECT_EQ(fl[1].value, QVariant(QStringLiteral("50.31 Hz")));
    EXPECT_EQ(fl[2].title, DSI_OCCURENCES_WITHIN_LIMIT);

    auto u = issuesResult(21, 0.1, 2.9, 950, 940);
    u->appendIssueToResult(issuesSomeTime(), 0.0, ChanPhase1, 2.125, 0.0);
    u->appendIssueToResult(issuesSomeTime(), 0.0, ChanPhase1, 2.5, 0.0);
    NxMonitoringIssuesModel unb;
    for (NxMonitoringIssue* issue : u->issues())
        unb.appendIssue(issue);
    std::vector<IssuesLine> const ul = issuesLinesOf(unb.evaluateHighlights(DIV_UNBALANCE));
    ASSERT_EQ(ul.size(), 3u);
    EXPECT_EQ(ul[0].title, DSI_MAX_UNBALANCE);
    EXPECT_EQ(ul[0].value, QVariant(QStringLiteral("2.500 %")));
    EXPECT_EQ(ul[2].value, QVariant(QStringLiteral("2")));

    auto pst = issuesResult(15, 0.2, 1.42, 950, 930);
    auto plt = issuesResult(16, 0.3, 0.91, 1000, 960);
    pst->appendIssueToResult(issuesSomeTime(), 0.0, ChanPhase1, 1.42, 0.0);
    plt->appendIssueToResult(issuesSomeTime(), 0.0, ChanPhase2, 0.91, 0.0);
    NxMonitoringIssuesModel flicker;
    flicker.appendIssue(pst->issues().first());
    flicker.appendIssue(plt->issues().first());
    std::vector<IssuesLine> const kl = issuesLinesOf(flicker.evaluateFlickerHighlights());
    ASSERT_EQ(kl.size(), 4u);
    EXPECT_EQ(kl[0].title, DSI_MAX_RESIDUAL_PST);
    EXPECT_EQ(kl[0].value, QVariant(QStringLiteral("1.4")));
    EXPECT_EQ(kl[1].title, DSI_MAX_RESIDUAL_PLT);
    EXPECT_EQ(kl[1].value, QVariant(QStringLiteral("0.9")));
    EXPECT_EQ(kl[2].titleOption, QVariant(QStringLiteral("(95.0 %)")));
    EXPECT_EQ(kl[3].titleOption, QVariant(QStringLiteral("(100.0 %)")));
    // Channel lines come first on the flicker tile.
    EXPECT_EQ(issuesLinesOf(flicker.evaluateHighlights(DIV_FLICKER)).size(), 6u);
}

TEST_F(NxMonitoringIssuesModelTest, ResetsAndFillsPassTheModelTester)
{
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 4; ++i)
            m_model.appendIssue(issuesDip(200.0 + i));
        m_model.appendIssue(new NxMonitoringRvcIssue(issuesSomeTime(), 0.5, ChanPhase2, 6.0, 3.0, QString()));
        EXPECT_EQ(m_model.rowCount(), 5);
        m_model.clear();
    }
    EXPECT_EQ(m_model.rowCount(), 0);
}

} // namespace NxMonitoringIssuesModelTestCases
