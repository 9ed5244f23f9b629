#pragma once

#include "View/Display/Monitor/nxdispmonitoroutcome.h"

#include <cstdint>

namespace NxView {
namespace NxWidget {
class NxLiftWidget;
}
namespace NxDisp {

class NxDispMonitorDivisionsListView;

// Display 61: the loaded monitoring session's eleven divisions as tiles, eight a page paged
// with up and down; a touch expands a tile over the grid, a second one restores the grid.
class NxDispMonitorDashboard : public NxDispMonitorOutcome {
    Q_OBJECT
public:
    NxDispMonitorDashboard(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);

    void updateAppColors() override;

public slots:
    void updateMenuButtons() override;
    void liftUp();
    void liftDown();
    void slotFocused(bool on);

private:
    void buildUI();
    void showLiftPage(int16_t page);

    NxDispMonitorDivisionsListView* m_listView = nullptr;
    NxWidget::NxLiftWidget* m_lift = nullptr;
    int16_t m_liftPage = 0;
};

} // namespace NxDisp
} // namespace NxView
