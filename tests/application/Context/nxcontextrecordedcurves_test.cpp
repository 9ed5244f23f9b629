#include "Campaign/Trend/nxcampaigntrend.h"
#include "Context/Recording/nxcontexttrend.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace NxCtx;

TEST(NxContextTrendCurves, EnergyUnitByQuantityAndTheOpenCampaign)
{
    NxContextTrend trend(nullptr);
    const struct {
        int quantity;
        int unit;
    } cases[] = {{37, 1}, {38, 1}, {39, 7}, {40, 7}, {41, 7}, {42, 6}};
    for (auto const& c : cases) {
        trend.setMeasure({NxConf::NxGlobalType(NxConf::GlobalType(c.quantity)), QString()});
        trend.setEnergy(1.0, NxConf::NxEnergyUnit(NxConf::ENERGY_UNIT_WH));
        EXPECT_EQ(trend.energyUnit().value(), c.unit) << c.quantity;
    }
    trend.setEnergy(1.0, NxConf::NxEnergyUnit(NxConf::ENERGY_UNIT_J));
    EXPECT_EQ(trend.energyUnit().value(), int(NxConf::ENERGY_UNIT_J));

    EXPECT_EQ(trend.getCampaign(-1), nullptr);
    auto campaign = std::make_shared<NxCamp::NxCampaignTrend>();
    campaign->setReference(QStringLiteral("T"));
    campaign->setDirectory(QStringLiteral("/t"));
    trend.setOpenCampaign(campaign);
    EXPECT_EQ(trend.getCampaign(-1), campaign.get());

    QSignalSpy left(&trend, &NxContextTrend::newLeftCursor);
    QSignalSpy position(&trend, &NxContextTrend::newCursorPosition);
    trend.setCursorTimes(5, NxContextTrend::NO_TIME);
    trend.setCursorPosition(12.0);
    ASSERT_EQ(left.count(), 1);
    EXPECT_EQ(left.at(0).at(0).toULongLong(), 5ULL);
    ASSERT_EQ(position.count(), 1);
    EXPECT_DOUBLE_EQ(trend.cursor()->position(), 12.0);
}

