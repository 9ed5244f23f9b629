// The trend curves of the DC values, whose records hold the phases' sum after L3 (the file
// names it "S"): under the neutral's name nothing of it is drawn, shown at the cursor or
// searched for, in every wiring that offers the neutral's filter.
#include "View/Widget/nxmeasurelabel.h"
#include "nxdisptrendtestsupport.h"

#include <QDir>
#include <QImage>
#include <QPainter>

using namespace NxRecordedCurveTest;

namespace {

class NxDispTrendNeutralDcTest : public TrendFixture {
protected:
    // The index of the filter in the context's map, -1 when it is not offered.
    int filterIndex(Nx::FilterMode f) const
    {
        const Nx::NxFilterMap_t map = m_trend->filterMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            if (it.value() == f)
                return it.key();
        return -1;
    }
    void choose(int index)
    {
        m_trend->setFilters(m_trend->filterMap(), uint8_t(index));
        emit m_trend->newFilterSelected(uint8_t(index));
    }
    void keepShot(QString const& name)
    {
        const QByteArray dir = qgetenv("NX_VIEW_SHOTS");
        if (dir.isEmpty())
            return;
        m_menu->resize(800, 41);
        QImage shot(800, 480, QImage::Format_ARGB32);
        shot.fill(Qt::black);
        QPainter painter(&shot);
        painter.drawImage(0, 34, m_screen->grab().toImage());
        painter.drawImage(0, 439, m_menu->grab().toImage());
        painter.end();
        shot.save(QString::fromLocal8Bit(dir) + QStringLiteral("/nx_trend_") + name + QStringLiteral(".png"));
    }
};

} // namespace

TEST_F(NxDispTrendNeutralDcTest, TheNeutralsFilterShowsNoSumOfThePhases)
{
    struct Quantity {
        int type;
        const char* name;
        float phases[3];
        const char* unit;
    };
    // DC on V1 and V2 (A1 and A2), none on the third phase: the record's fourth value is the sum.
    const Quantity quantities[] = {{34, "Adc", {2.0f, 1.0f, 0.0f}, "A"}, {36, "Vdc", {10.0f, 5.0f, 0.0f}, "V"}};
    for (Quantity const& q : quantities) {
        const float sum = q.phases[0] + q.phases[1] + q.phases[2];
        const NxCtx::NxTrendPlotData page = trendPage(120, [&](int, int line) -> std::array<double, 3> {
            const double v = line < 3 ? q.phases[line] : sum;
            return {v, v, v};
        });
        for (NxConf::DistributionSystem system :
             {NxConf::DISTRIBUTION_1P_3W, NxConf::DISTRIBUTION_SPLIT_4W, NxConf::DISTRIBUTION_3P_5W}) {
            SCOPED_TRACE(std::string(q.name) + " system " + std::to_string(system));
            show(q.type, Nx::FILTER_L1, 1, page);
            m_trend->updateFilterMap(NxConf::NxDistributionSystem(system));
            const int n = filterIndex(Nx::FILTER_N);
            ASSERT_GE(n, 0) << "the wiring offers the neutral's filter";
            EXPECT_FALSE(m_trend->hasNeutralValue());

            // L1: its own curve, its value at the cursor, its extremes searched.
            choose(filterIndex(Nx::FILTER_L1));
            place(10.0);
            EXPECT_GT(viewer().getCurves(0)->dataSize(), 0u);
            EXPECT_TRUE(m_trend->isAvailableExtremum());

            choose(n);
            place(10.0);
            EXPECT_EQ(int(m_screen->filterMode()), int(Nx::FILTER_N));
            EXPECT_EQ(viewer().getCurves(0)->dataSize(), 0u) << "a curve of the sum under N";
            const QString shown = m_screen->cursorValues()->singlePane()->label()->text();
            EXPECT_TRUE(shown.startsWith(QStringLiteral("----"))) << shown.toStdString();
            EXPECT_FALSE(m_trend->isAvailableExtremum());
            // The extreme keys do nothing: the cursor stays.
            const double before = m_trend->cursor()->position();
            m_trend->manageMenu6KeyPressed();
            m_trend->manageMenu6KeyReleased();
            EXPECT_EQ(m_trend->cursor()->position(), before);
            keepShot(QStringLiteral("%1_system%2_N").arg(QLatin1String(q.name)).arg(int(system)));

            // Every line: the three phases, no value for the neutral.
            const int all = filterIndex(Nx::FILTER_4L);
            if (all >= 0) {
                choose(all);
                place(10.0);
                auto* channel = m_screen->cursorValues()->channelPane();
                for (int k = 0; k < 3; ++k)
                    EXPECT_FALSE(channel->label(k)->text().startsWith(QStringLiteral("----"))) << k;
                EXPECT_TRUE(channel->label(3)->text().startsWith(QStringLiteral("----")))
                    << channel->label(3)->text().toStdString();
                EXPECT_GT(viewer().getCurves(1)->dataSize(), 0u);
                EXPECT_EQ(viewer().getCurves(3)->dataSize(), 0u) << "a curve of the sum under N";
                keepShot(QStringLiteral("%1_system%2_4L").arg(QLatin1String(q.name)).arg(int(system)));
            }
        }
    }
}

// The neutral's RMS values are its own: under N they are drawn and shown.
TEST_F(NxDispTrendNeutralDcTest, TheNeutralsOwnValuesStayUnderItsName)
{
    const NxCtx::NxTrendPlotData page = trendPage(120, [](int, int line) -> std::array<double, 3> {
        const double v = 1.0 + line;
        return {v, v - 0.5, v + 0.5};
    });
    show(3, Nx::FILTER_N, 1, page);
    EXPECT_TRUE(m_trend->hasNeutralValue());
    place(10.0);
    EXPECT_GT(viewer().getCurves(0)->dataSize(), 0u);
    EXPECT_EQ(m_screen->cursorValues()->rmsMinMaxPane()->label(1)->text(), QStringLiteral("  4.000 A"));
}
