// The dashboard's tiles: where each part lands, what a tile paints for each status and count,
// and the settings lists with their channel circles.
#include "Configuration/Sections/nxconfcolors.h"
#include "Monitor/Dashboard/nxmonitordashboardvalue.h"
#include "View/Display/Monitor/nxdispmonitordivision.h"
#include "View/Display/Monitor/nxdispmonitordivisionslistview.h"
#include "View/nxmonitordivisionicons.h"
#include "nxmonitoroutcometestsupport.h"
#include "nxrecordingpainter.h"

#include <QPainter>

#include <algorithm>

namespace NxDispMonitorDivisionTestCases {

using NxMonit::NxMonitorDivisionStatus;
using NxView::NxDisp::NxDispMonitorDivision;
using NxView::NxDisp::NxDispMonitorDivisionsListView;

TEST(DispMonitorDivisionAreas, PartsOfATileInTheGridAndExpanded)
{
    struct Case {
        QRect tile;
        bool expanded;
        int titleTop, titleBottom;
        QRect settings, highlights, badge;
    };
    const Case cases[] = {
        {QRect(0, 0, 400, 300), false, 16, 59, QRect(QPoint(23, 67), QPoint(192, 276)),
         QRect(QPoint(207, 67), QPoint(376, 276)), QRect(QPoint(366, 2), QPoint(397, 33))},
        {QRect(0, 0, 400, 300), true, 16, 41, QRect(QPoint(23, 49), QPoint(192, 276)),
         QRect(QPoint(207, 49), QPoint(376, 276)), QRect(QPoint(334, 2), QPoint(397, 65))},
        // An odd inner width: the highlights panel ends one pixel short of x2 - 23.
        {QRect(0, 0, 401, 300), false, 16, 59, QRect(QPoint(23, 67), QPoint(192, 276)),
         QRect(QPoint(207, 67), QPoint(376, 276)), QRect(QPoint(367, 2), QPoint(398, 33))},
        {QRect(188, 161, 188, 161), false, 177, 197, QRect(QPoint(211, 205), QPoint(274, 298)),
         QRect(QPoint(289, 205), QPoint(352, 298)), QRect(QPoint(342, 163), QPoint(373, 194))},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.tile.width() << (c.expanded ? " expanded" : " grid"));
        const NxDispMonitorDivision::Areas a = NxDispMonitorDivision::tileAreas(c.tile, c.expanded);
        EXPECT_EQ(a.title.top(), c.titleTop);
        EXPECT_EQ(a.title.bottom(), c.titleBottom);
        EXPECT_EQ(a.settings, c.settings);
        EXPECT_EQ(a.highlights, c.highlights);
        EXPECT_EQ(a.badge, c.badge);
        EXPECT_EQ(a.issues.top(), c.titleBottom + 1);
        EXPECT_EQ(a.issues.bottom(), c.tile.bottom() - 16);
    }
}

class DispMonitorDivisionTest : public NxMonitorOutcomeTest::Fixture {
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        NxView::installMonitorDivisionIcons();
        auto model = NxMonitorOutcomeTest::Model::get();
        m_view = std::make_unique<NxDispMonitorDivisionsListView>(model->getMonitorDivisionsModel(), 1, 1, nullptr);
        m_view->setFixedSize(400, 300);
    }
    void releaseScreens() override { m_view.reset(); }

    NxDispMonitorDivision* delegate() const { return static_cast<NxDispMonitorDivision*>(m_view->itemDelegate()); }
    QStyleOptionViewItem option() const
    {
        QStyleOptionViewItem o;
        o.rect = QRect(0, 0, 400, 300);
        o.widget = m_view.get();
        return o;
    }
    // What the tile of a division draws, as texts, ellipses and images.
    NxMonitorOutcomeTest::RecordingEngine const& record(int row)
    {
        m_device = std::make_unique<NxMonitorOutcomeTest::RecordingDevice>();
        QPainter painter(m_device.get());
        delegate()->paint(&painter, option(), m_view->model()->index(row, 0));
        painter.end();
        return m_device->engine();
    }
    QImage render(int row)
    {
        QImage image(400, 300, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        delegate()->paint(&painter, option(), m_view->model()->index(row, 0));
        painter.end();
        return image;
    }
    static NxMonit::NxMonitorDivision* division(int type)
    {
        return NxMonitorOutcomeTest::Model::get()->getMonitorDivision(NxMonit::NxMonitorDivisionType(type));
    }

    std::unique_ptr<NxDispMonitorDivisionsListView> m_view;
    std::unique_ptr<NxMonitorOutcomeTest::RecordingDevice> m_device;
};

TEST_F(DispMonitorDivisionTest, CountsReadIssueOrIssuesAndUnknownShowsNoCount)
{
    struct Case {
        NxMonitorDivisionStatus::Status status;
        unsigned count;
        const char* number; // null: no count drawn
        const char* word;
        int images; // the status picture and the division's picture
    };
    const Case cases[] = {
        {NxMonitorDivisionStatus::CLEAN, 0, "0", "issue", 2},
        {NxMonitorDivisionStatus::ISSUES, 1, "1", "issue", 2},
        {NxMonitorDivisionStatus::ISSUES, 2, "2", "issues", 2},
        {NxMonitorDivisionStatus::WORKING, 0, "0", "issue", 1},
        // Judged without any value of a period: its mark is drawn, with no issue counted.
        {NxMonitorDivisionStatus::NOT_AVAILABLE, 0, "0", "issue", 2},
        {NxMonitorDivisionStatus::UNKNOWN, 3, nullptr, nullptr, 1},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(::testing::Message() << "status " << int(c.status) << " count " << c.count);
        division(0)->setStatus(c.status);
        division(0)->setNbIssues(c.count);
        auto const& drawn = record(0);
        EXPECT_TRUE(drawn.texts.contains(division(0)->name())) << drawn.texts.join('|').toStdString();
        EXPECT_EQ(drawn.images, c.images);
        if (c.number) {
            EXPECT_TRUE(drawn.texts.contains(QString::fromLatin1(c.number))) << drawn.texts.join('|').toStdString();
            EXPECT_TRUE(drawn.texts.contains(QString::fromLatin1(c.word))) << drawn.texts.join('|').toStdString();
        } else {
            EXPECT_EQ(drawn.texts, QStringList{division(0)->name()});
        }
    }
}

TEST_F(DispMonitorDivisionTest, FrameTakesTheStatusColour)
{
    auto const& colors = Nx::NxLocator<NxView::NxUiColors>::get();
    const struct {
        NxMonitorDivisionStatus::Status status;
        QColor colour;
    } cases[] = {{NxMonitorDivisionStatus::CLEAN, colors.getSuccess()},
                 {NxMonitorDivisionStatus::ISSUES, colors.getError()},
                 {NxMonitorDivisionStatus::NOT_AVAILABLE, colors.getError()},
                 {NxMonitorDivisionStatus::UNKNOWN, colors.getDispText()}};
    for (auto const& c : cases) {
        division(1)->setStatus(c.status);
        EXPECT_EQ(NxDispMonitorDivision::toColor(c.status), c.colour);
        // The frame's left edge, half way down, in the middle of its 2-pixel line.
        const QImage image = render(1);
        EXPECT_EQ(QColor(image.pixel(9, 150)), c.colour) << int(c.status);
    }
}

TEST_F(DispMonitorDivisionTest, ExpandedTileDrawsItsPanelsAndListsOthersNothing)
{
    division(2)->setStatus(NxMonitorDivisionStatus::ISSUES);
    division(2)->setNbIssues(4);
    m_view->setFocusedDivision(2);
    const QImage expanded = render(2);
    // The 1-pixel light grey outlines, smoothed over the pixel they run along.
    auto lightGreyLine = [&expanded](QPoint p) {
        const QColor c(expanded.pixel(p));
        return c.red() == c.green() && c.green() == c.blue() && c.red() > 0xA0 && c.red() < 0xF0;
    };
    for (QPoint p : {QPoint(23, 150), QPoint(192, 150), QPoint(207, 150), QPoint(376, 150), QPoint(100, 276)})
        EXPECT_TRUE(lightGreyLine(p)) << p.x() << "," << p.y();
    const QColor background = Nx::NxLocator<NxView::NxUiColors>::get().getDispBackground();
    // Between the panels, below the division's faded picture (which keeps to the middle of the
    // tile), the tile's background.
    EXPECT_EQ(QColor(expanded.pixel(200, 268)), background);
    auto const& drawn = record(2);
    EXPECT_TRUE(drawn.texts.contains(QStringLiteral("Settings")));
    EXPECT_TRUE(drawn.texts.contains(QStringLiteral("Highlights")));
    EXPECT_TRUE(drawn.texts.contains(QStringLiteral("4")));
    EXPECT_FALSE(drawn.texts.contains(QStringLiteral("issues")));
    // Another tile is not drawn at all while one is expanded.
    EXPECT_TRUE(record(3).texts.isEmpty());
    // In the grid the panels are not drawn.
    m_view->setFocusedDivision(-1);
    EXPECT_EQ(QColor(render(2).pixel(23, 150)), background);
}

// The share of a picture's columns in which a pixel differs from the one right of it: a small
// bitmap blown up changes only where one of its few source columns ends, a picture drawn at
// its size changes along every curve.
double changingColumns(QImage const& picture)
{
    int changing = 0;
    for (int x = 0; x + 1 < picture.width(); ++x)
        for (int y = 0; y < picture.height(); ++y)
            if (picture.pixel(x, y) != picture.pixel(x + 1, y)) {
                ++changing;
                break;
            }
    return picture.width() > 1 ? double(changing) / double(picture.width() - 1) : 0.0;
}

// An expanded tile draws its division's pictogram at the size it shows it, one image pixel to
// one screen pixel, smooth along its curves rather than as blocks of its small bitmap.
TEST_F(DispMonitorDivisionTest, ExpandedTilesDrawTheirPictogramsAtTheSizeShown)
{
    for (int type : {int(NxMonit::DIV_DIPS), int(NxMonit::DIV_SWELLS), int(NxMonit::DIV_INTERRUPTIONS)}) {
        SCOPED_TRACE(::testing::Message() << "division " << type);
        division(type)->setStatus(NxMonitorDivisionStatus::ISSUES);
        division(type)->setNbIssues(2);
        m_view->setFocusedDivision(type);
        auto const& drawn = record(type);
        ASSERT_FALSE(drawn.drawnImages.empty());
        // The division's picture is the largest one.
        auto const& picture =
            *std::max_element(drawn.drawnImages.begin(), drawn.drawnImages.end(), [](auto const& a, auto const& b) {
                return a.first.width() * a.first.height() < b.first.width() * b.first.height();
            });
        EXPECT_GE(picture.first.height(), 200.0);
        EXPECT_EQ(picture.first.size().toSize(), picture.second.size());
        EXPECT_GE(changingColumns(picture.second), 0.4);
    }
    m_view->setFocusedDivision(-1);
}

TEST_F(DispMonitorDivisionTest, ListsDrawChannelCirclesAndJoinListValues)
{
    QColor v2, vn;
    {
        // The drawing takes the configuration lock itself.
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        v2 = NxConf::paletteColor(configuration->colors(false)->color(NxConf::COLOR_INDEX_V2));
        vn = NxConf::paletteColor(configuration->colors(false)->color(NxConf::COLOR_INDEX_VN));
    }
    ASSERT_NE(v2, vn);
    const QList<QPair<QString, QVariant>> items = {
        {QStringLiteral("Channel2"), QStringLiteral("230 V")},
        {QStringLiteral("Limits"), QVariantList{QStringLiteral("a"), QStringLiteral("b")}},
        {QStringLiteral("ChannelN"), 3},
        {QStringLiteral("channel1"), QStringLiteral("x")},
    };
    NxMonitorOutcomeTest::RecordingDevice device;
    QPainter painter(&device);
    delegate()->displayList(&painter, QRect(10, 10, 300, 200), QStringLiteral("Settings"), items, 2.0f);
    painter.end();
    auto const& drawn = device.engine();
    ASSERT_EQ(drawn.ellipsePens.size(), 2u);
    EXPECT_EQ(drawn.ellipsePens[0], v2);
    EXPECT_EQ(drawn.ellipsePens[1], vn);
    const QString all = drawn.texts.join(QLatin1Char('|'));
    EXPECT_TRUE(drawn.texts.contains(QStringLiteral("a; b; "))) << all.toStdString();
    EXPECT_TRUE(drawn.texts.contains(QStringLiteral("2"))) << all.toStdString();
    EXPECT_TRUE(drawn.texts.contains(QStringLiteral("230 V"))) << all.toStdString();
    // Letter case matters: "channel1" is an ordinary label.
    EXPECT_TRUE(drawn.texts.contains(QStringLiteral("channel1: "))) << all.toStdString();
    EXPECT_FALSE(drawn.texts.contains(QStringLiteral("Channel2: "))) << all.toStdString();
    EXPECT_FALSE(NxDispMonitorDivision().getColorFromChannelString(QLatin1Char('X')).isValid());
}

TEST_F(DispMonitorDivisionTest, AnExpandedTileJudgedWithoutValuesHighlightsItsStatisticsAsNotAvailable)
{
    const QList<QVariant> lines{
        NxMonit::NxMonitorDashboardValue(24, QStringLiteral("0")).toVariant(),
        NxMonit::NxMonitorDashboardValue(39, QStringLiteral("not available"), QStringLiteral("(95.0 %)")).toVariant()};
    const struct {
        NxMonitorDivisionStatus::Status status;
        bool highlights;
    } cases[] = {{NxMonitorDivisionStatus::NOT_AVAILABLE, true}, {NxMonitorDivisionStatus::CLEAN, false}};
    for (auto const& c : cases) {
        SCOPED_TRACE(int(c.status));
        division(7)->setStatus(c.status);
        division(7)->setNbIssues(0);
        division(7)->setHighlights(lines);
        m_view->setFocusedDivision(7);
        auto const& drawn = record(7);
        EXPECT_EQ(drawn.texts.contains(QStringLiteral("Highlights")), c.highlights)
            << drawn.texts.join('|').toStdString();
        EXPECT_EQ(drawn.texts.contains(QStringLiteral("not available")), c.highlights)
            << drawn.texts.join('|').toStdString();
        m_view->setFocusedDivision(-1);
    }
}

} // namespace NxDispMonitorDivisionTestCases
