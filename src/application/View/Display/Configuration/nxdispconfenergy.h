#pragma once

#include "ConfigurationEnums/nxenergyunit.h"
#include "View/Display/Configuration/nxdispconf.h"

class QGridLayout;

namespace NxView {
namespace NxDisp {

// Energy basic tariff, the first view of the energy group: the displayed energy unit (stepped
// with the arrows), the currency symbol and the base tariff (edited in a pop-up). Currency and
// tariff are locked while energy counting runs; the unit never is.
class NxDispConfEnergy : public NxDispConf {
    Q_OBJECT
public:
    NxDispConfEnergy(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);
    ~NxDispConfEnergy() override;

    void updateAppColors() override;

public slots:
    void updateMenuButtons() override;
    void manageEditionMode(bool editionMode, bool confirmed) override;
    int16_t updateWarnings() override;
    void updateEnergyUnit(NxConf::NxEnergyUnit unit);
    void updateCurrency(QString symbol);
    void updateBaseTariff(double tariff);
    void manageEnergyInProgress(bool counting);

private:
    void buildUI();

    QGridLayout* m_grid = nullptr;
};

} // namespace NxDisp
} // namespace NxView
