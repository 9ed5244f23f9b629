#pragma once

#include "Configuration/Sections/nxconfenergy.h"
#include "ConfigurationEnums/nxtimeformat.h"
#include "View/Display/Configuration/nxdispconf.h"

#include <QVector>

class QGridLayout;
class QLabel;

namespace NxView {
namespace NxWidget {
class NxCheckboxLabel;
}

namespace NxDisp {

// Energy specific tariffs, the second view of the energy group: one of the eight billing time
// windows at a time (the context's sub-page n shows window n - 1), with its enabled flag, its
// days as seven check boxes on row 2 (columns 2 to 8), start, duration and tariff.
class NxDispConfTimeWindows : public NxDispConf {
    Q_OBJECT
public:
    NxDispConfTimeWindows(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);
    ~NxDispConfTimeWindows() override;

    void updateAppColors() override;

public slots:
    void updateMenuButtons() override;
    void manageEditionMode(bool editionMode, bool confirmed) override;
    int16_t updateWarnings() override;
    void updateBillingTimeWindow(uchar index, NxConf::NxBillingTimeWindow window);
    void manageNewSubPage();
    void manageEnergyInProgress(bool counting);
    void updateTimeFormat(NxConf::NxTimeFormat format);

protected slots:
    void manageObjectPressed() override;
    void updateFocus(uint8_t row = 0, uint8_t column = 0) override;

private:
    void buildUI();
    uint8_t currentSubPage() const;
    // The window of sub-page n, read under the configuration lock and shown after releasing it:
    // showing takes the state machines, which must never nest inside the configuration lock.
    void showWindowOfSubPage(uint8_t subPage);

    QGridLayout* m_grid = nullptr;
    QVector<NxWidget::NxCheckboxLabel*> m_days;
    QLabel* m_pageIndex = nullptr;
    NxConf::NxTimeFormat m_timeFormat;
};

} // namespace NxDisp
} // namespace NxView
