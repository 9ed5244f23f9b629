#pragma once

#include "View/Display/Configuration/nxdispconf.h"

#include <QList>

namespace NxView {
namespace NxWidget {
class NxTextIconButton;
}
namespace NxDisp {

// The set-up menu, display 14: a grid of 5 rows by 2 columns of entries, each opening a set-up
// page; sub-menu 1 holds the system set-up, any other the measurement and recording set-up.
// Its selection is the configuration context's menu row and column, and the configuration lock
// does not hide it. The monitoring overview reuses the grid and its touches.
class NxDispConfiguration : public NxDispConf {
    Q_OBJECT
public:
    static constexpr int GRID_ROWS = 5;

    NxDispConfiguration(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id, bool build);

    void updateAppColors() override;

public slots:
    void updateMenuButtons() override;

protected:
    // Builds the grid into the body; not virtual, so that a subclass built without it may call it.
    void buildUI();

    QList<NxWidget::NxTextIconButton*> column1Buttons;
    QList<NxWidget::NxTextIconButton*> column2Buttons;

protected slots:
    void updateFocus(uint8_t row = 0, uint8_t column = 0) override;
    void updateComponents();
    void manageObjectPressed() override;
    void manageObjectReleased() override;
    int16_t updateWarnings() override;
};

} // namespace NxDisp
} // namespace NxView
