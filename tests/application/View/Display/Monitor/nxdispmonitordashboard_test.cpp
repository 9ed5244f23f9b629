// Display 61 on the real monitoring model and outcome context: its title, the grid of eleven
// tiles paged with up and down, a touch that expands a tile and one that restores the grid.
#include "Campaign/Monitor/nxcampaignmonitor.h"
#include "Monitor/Dashboard/nxmonitordashboardvalue.h"
#include "Monitor/Dashboard/nxmonitordivisionsmodel.h"
#include "Monitor/Dashboard/nxmonitoringissue.h"
#include "Monitor/Dashboard/nxmonitoringissuesmodel.h"
#include "View/Display/Monitor/nxdispmonitordashboard.h"
#include "View/Display/Monitor/nxdispmonitordivision.h"
#include "View/Display/Monitor/nxdispmonitordivisionslistview.h"
#include "View/Widget/nxliftwidget.h"
#include "View/Widget/nxtitle.h"
#include "View/nxmonitordivisionicons.h"
#include "nxmonitoroutcometestsupport.h"
#include "nxviewtestsupport.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QSignalSpy>

namespace NxDispMonitorDashboardTestCases {

using NxMonit::NxMonitorDivisionStatus;
using NxView::NxDisp::NxDispMonitorDashboard;
using NxView::NxDisp::NxDispMonitorDivisionsListView;

class DispMonitorDashboardTest : public NxMonitorOutcomeTest::Fixture {
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        NxView::installMonitorDivisionIcons();
    }
    void releaseScreens() override
    {
        m_screen.reset();
        if (auto* model = NxMonitorOutcomeTest::Model::get().get())
            model->setCurrentCampaign(nullptr);
        m_campaign.reset();
    }
    NxDispMonitorDashboard* build()
    {
        m_screen = std::make_unique<NxDispMonitorDashboard>(m_mgr.get(), m_menu.get(),
                                                            NxView::NxDisp::DISPLAY_MONITOR_OUTCOME_DASHBOARD);
        m_screen->resize(800, 405);
        m_screen->show();
        settle();
        return m_screen.get();
    }
    void settle() const
    {
        QCoreApplication::processEvents();
        if (auto* v = view())
            v->doItemsLayout();
        QCoreApplication::processEvents();
    }
    NxDispMonitorDivisionsListView* view() const
    {
        return m_screen ? m_screen->findChild<NxDispMonitorDivisionsListView*>() : nullptr;
    }
    QRect tile(int row) const { return view()->visualRect(view()->model()->index(row, 0)); }
    bool tileShown(int row) const
    {
        const QRect r = tile(row);
        return !r.isEmpty() && view()->viewport()->rect().contains(r);
    }
    bool liftShown() const
    {
        return m_screen->findChild<NxView::NxWidget::NxLiftWidget*>()->isVisibleTo(m_screen.get());
    }
    void tap(int row) const
    {
        const QPoint at = tile(row).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view()->viewport(), &press);
        QCoreApplication::sendEvent(view()->viewport(), &release);
        settle();
    }
    void loadCampaign(QString const& name)
    {
        m_campaign = std::make_unique<NxCamp::NxCampaignMonitor>();
        m_campaign->setName(name);
        NxMonitorOutcomeTest::Model::get()->setCurrentCampaign(m_campaign.get());
    }
    // A judged session: statuses and counts over the eleven divisions.
    static void judge()
    {
        const struct {
            int type;
            NxMonitorDivisionStatus::Status status;
            unsigned count;
        } divisions[] = {
            {0, NxMonitorDivisionStatus::ISSUES, 1},  {1, NxMonitorDivisionStatus::CLEAN, 0},
            {2, NxMonitorDivisionStatus::CLEAN, 0},   {3, NxMonitorDivisionStatus::ISSUES, 2},
            {4, NxMonitorDivisionStatus::CLEAN, 0},   {5, NxMonitorDivisionStatus::ISSUES, 12},
            {6, NxMonitorDivisionStatus::WORKING, 0}, {7, NxMonitorDivisionStatus::CLEAN, 0},
            {8, NxMonitorDivisionStatus::CLEAN, 0},   {9, NxMonitorDivisionStatus::UNKNOWN, 0},
            {10, NxMonitorDivisionStatus::CLEAN, 0},
        };
        for (auto const& d : divisions) {
            auto* division =
                NxMonitorOutcomeTest::Model::get()->getMonitorDivision(NxMonit::NxMonitorDivisionType(d.type));
            division->setNbIssues(d.count);
            division->setStatus(d.status);
        }
        // The dips tile's settings and the highlights of its one issue.
        using NxMonit::NxMonitorDashboardValue;
        auto* dips = NxMonitorOutcomeTest::Model::get()->getMonitorDivision(NxMonit::DIV_DIPS);
        NxMonit::NxTimeAndOffset t;
        t.nUTCSec = quint64(QDateTime(QDate(2026, 3, 5), QTime(8, 12, 5), Qt::UTC).toSecsSinceEpoch());
        dips->getIssuesModel()->appendIssue(
            new NxMonit::NxMonitoringIssue(NxMonit::DIV_DIPS, t, 1.25, NxMonit::ChanIndexType(0), 150.7, 34.5, QString()));
        dips->setSettings({QVariant::fromValue(NxMonitorDashboardValue(NxMonit::DSI_THRESH_MIN, QStringLiteral("90 %"))),
                           QVariant::fromValue(NxMonitorDashboardValue(NxMonit::DSI_HYSTERESIS, QStringLiteral("2 %")))});
        dips->setHighlights(dips->getIssuesModel()->evaluateHighlights(NxMonit::DIV_DIPS));
    }

    std::unique_ptr<NxDispMonitorDashboard> m_screen;
    std::unique_ptr<NxCamp::NxCampaignMonitor> m_campaign;
};

TEST_F(DispMonitorDashboardTest, TitleIsDashboardOrTheCampaignNameAsPlainText)
{
    build();
    auto* title = m_screen->findChild<NxView::NxWidget::NxTitle*>();
    EXPECT_EQ(title->titleText(), QStringLiteral("DASHBOARD"));
    releaseScreens();
    loadCampaign(QStringLiteral("<b>SITE 4</b>"));
    build();
    title = m_screen->findChild<NxView::NxWidget::NxTitle*>();
    EXPECT_EQ(title->titleText(), QStringLiteral("<b>SITE 4</b>"));
    EXPECT_EQ(title->titleLabel()->textFormat(), Qt::PlainText);
    EXPECT_TRUE(keyIs(0, 80, true, true));
    EXPECT_TRUE(keyIs(4, 65));
}

TEST_F(DispMonitorDashboardTest, EightTilesOfTheGridAndUpDownPageThroughTheEleven)
{
    build();
    EXPECT_EQ(view()->size(), QSize(756, 323));
    EXPECT_EQ(view()->model()->rowCount(), 11);
    EXPECT_EQ(tile(0).size(), QSize(188, 161));
    for (int row = 0; row < 8; ++row)
        EXPECT_TRUE(tileShown(row)) << row;
    EXPECT_FALSE(tileShown(8));
    outcome()->manageUpKeyReleased();
    settle();
    EXPECT_TRUE(tileShown(8));
    EXPECT_TRUE(tileShown(10));
    EXPECT_FALSE(tileShown(0));
    outcome()->manageDownKeyReleased();
    settle();
    EXPECT_TRUE(tileShown(0));
    EXPECT_FALSE(tileShown(8));
    // Down from page 0 goes to the last page.
    outcome()->manageDownKeyReleased();
    settle();
    EXPECT_TRUE(tileShown(8));
}

TEST_F(DispMonitorDashboardTest, ATapExpandsATileAndASecondOneRestoresTheGrid)
{
    build();
    QSignalSpy focused(view(), &NxDispMonitorDivisionsListView::focused);
    ASSERT_TRUE(liftShown());
    tap(5);
    ASSERT_EQ(focused.count(), 1);
    EXPECT_TRUE(focused.at(0).at(0).toBool());
    EXPECT_EQ(tile(5).size(), QSize(756, 323));
    for (int row : {0, 4, 6, 10})
        EXPECT_EQ(tile(row).size(), QSize(0, 0)) << row;
    EXPECT_FALSE(liftShown());
    EXPECT_EQ(outcome()->focusedDivision(), 5);
    // Up and down do nothing while a tile is expanded.
    outcome()->manageUpKeyReleased();
    settle();
    EXPECT_EQ(tile(5).size(), QSize(756, 323));
    tap(5);
    ASSERT_EQ(focused.count(), 2);
    EXPECT_FALSE(focused.at(1).at(0).toBool());
    EXPECT_EQ(tile(5).size(), QSize(188, 161));
    EXPECT_EQ(tile(0).size(), QSize(188, 161));
    EXPECT_TRUE(liftShown());
    EXPECT_EQ(outcome()->focusedDivision(), -1);
}

TEST_F(DispMonitorDashboardTest, ARebuiltDashboardRestoresTheFocusedDivision)
{
    build();
    tap(3);
    releaseScreens();
    build();
    EXPECT_EQ(view()->focusedDivision(), 3);
    EXPECT_EQ(tile(3).size(), QSize(756, 323));
    EXPECT_FALSE(liftShown());
    // A division the model does not have leaves the grid.
    releaseScreens();
    outcome()->setFocusedDivision(11);
    build();
    EXPECT_EQ(view()->focusedDivision(), -1);
    EXPECT_EQ(outcome()->focusedDivision(), -1);
    EXPECT_EQ(tile(3).size(), QSize(188, 161));
    EXPECT_TRUE(liftShown());
}

// At the shipped font every tile's title is drawn whole, on the grid and expanded, and beside
// its verdict mark, never under it.
TEST_F(DispMonitorDashboardTest, EveryTitleIsDrawnWholeBesideItsMark)
{
    NxViewTest::ShippedFont shipped;
    judge();
    build();
    using NxView::NxDisp::NxDispMonitorDivision;
    auto const check = [this](int row, bool expanded) {
        const QString name =
            view()->model()->index(row, 0).data(NxMonit::NxMonitorDivisionsModel::NameRole).toString();
        ASSERT_FALSE(name.isEmpty()) << row;
        const NxDispMonitorDivision::Areas areas = NxDispMonitorDivision::tileAreas(tile(row), expanded);
        EXPECT_FALSE(areas.title.intersects(areas.badge)) << name.toStdString() << (expanded ? " expanded" : "");
        const NxDispMonitorDivision::Title title =
            NxDispMonitorDivision::fitTitle(view()->viewport()->font(), name, areas.title.width(), expanded);
        EXPECT_EQ(title.lines.join(QLatin1Char(' ')), name);
        EXPECT_GE(title.font.pointSize(), 8) << name.toStdString();
        for (QString const& line : title.lines)
            EXPECT_LE(QFontMetrics(title.font).horizontalAdvance(line), areas.title.width())
                << name.toStdString() << (expanded ? " expanded" : "");
    };
    const int rows = view()->model()->rowCount();
    ASSERT_EQ(rows, 11);
    for (int row = 0; row < rows; ++row) {
        for (int page = 0; page < 2 && !tileShown(row); ++page) {
            outcome()->manageUpKeyReleased();
            settle();
        }
        ASSERT_TRUE(tileShown(row)) << row;
        check(row, false);
        tap(row);
        check(row, true);
        tap(row);
    }
}

TEST_F(DispMonitorDashboardTest, Screenshots)
{
    judge();
    loadCampaign(QStringLiteral("SITE_A"));
    for (bool night : {false, true}) {
        setNight(night);
        build();
        const QImage grid = screenShot(*m_screen, night ? "monitor_dashboard_night" : "monitor_dashboard_day");
        EXPECT_EQ(grid.size(), QSize(800, 480));
        releaseScreens();
        loadCampaign(QStringLiteral("SITE_A"));
    }
    setNight(false);
    build();
    tap(0);
    screenShot(*m_screen, "monitor_dashboard_dips_expanded");
    tap(0);
    outcome()->manageUpKeyReleased();
    settle();
    screenShot(*m_screen, "monitor_dashboard_page2");
}

} // namespace NxDispMonitorDashboardTestCases
