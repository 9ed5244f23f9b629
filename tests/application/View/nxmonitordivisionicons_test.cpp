/*
 * Checks that a monitor division's icon path comes from whichever icon service is installed when
 * the model is read. The test provides a day service, installs the resolver, reads two divisions
 * through the model, then swaps in the night service and reads again.
 */
#include "Common/nxlocator.h"
#include "Monitor/Dashboard/nxmonitordivision.h"
#include "Monitor/Dashboard/nxmonitordivisionsmodel.h"
#include "Monitor/Dashboard/nxmonitoriconsource.h"
#include "View/nxmonitordivisionicons.h"
#include "View/nxuidayicons.h"
#include "View/nxuinighticons.h"

#include <gtest/gtest.h>

#include <memory>

namespace NxMonitorDivisionIconsTestCases {

TEST(NxMonitorDivisionIconsTest, DivisionIconPathsFollowTheInstalledIconService)
{
    Nx::NxLocator<NxView::NxUiIcons>::provide(std::make_unique<NxView::NxUiDayIcons>());
    NxView::installMonitorDivisionIcons();
    NxMonit::NxMonitorDivision dips(NxMonit::DIV_DIPS, QStringLiteral("DIPS"), 290);
    NxMonit::NxMonitorDivision arms(NxMonit::DIV_ARMS, QStringLiteral("ARMS_"), 287);
    NxMonit::NxMonitorDivisionsModel model;
    model.appendDivision(&dips);
    model.appendDivision(&arms);

    QString const day = NxView::NxUiDayIcons().getIcon(290, NxView::Screen);
    // Without this guard, two empty paths would compare equal and prove nothing.
    ASSERT_FALSE(day.isEmpty());
    EXPECT_EQ(model.data(model.index(0, 0), NxMonit::NxMonitorDivisionsModel::IconUrlRole), QVariant(day));
    // The second division is read by column instead of by role; both ways must give the path.
    EXPECT_EQ(model.data(model.index(1, NxMonit::NxMonitorDivisionsModel::IconUrlColumn)),
              QVariant(NxView::NxUiDayIcons().getIcon(287, NxView::Screen)));

    // A theme switch replaces the service: the next read follows it.
    Nx::NxLocator<NxView::NxUiIcons>::provide(std::make_unique<NxView::NxUiNightIcons>());
    EXPECT_EQ(model.data(model.index(0, 0), NxMonit::NxMonitorDivisionsModel::IconUrlRole),
              QVariant(NxView::NxUiNightIcons().getIcon(290, NxView::Screen)));

    // The locator and the resolver outlive this test, so later tests find the day icons and no
    // resolver.
    Nx::NxLocator<NxView::NxUiIcons>::provide(std::make_unique<NxView::NxUiDayIcons>());
    NxMonit::setMonitorIconResolver(nullptr);
}

} // namespace NxMonitorDivisionIconsTestCases
