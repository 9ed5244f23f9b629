#pragma once

#include "ConfigurationEnums/nxphasordiagramdirection.h"
#include "ConfigurationEnums/nxphasordiagramref.h"
#include "ConfigurationEnums/nxpowerfactorsymbol.h"
#include "ConfigurationEnums/nxrealtimedisp.h"
#include "View/Display/Configuration/nxdispconf.h"

class QGridLayout;

namespace NxView {
namespace NxDisp {

// Real-time values options, the second view of the calculation group: aggregation of the live
// values, power-factor symbol, 10-second frequency, flagging and the phasor diagram's reference
// and direction. Every row is stepped or toggled in place; nothing is edited in a pop-up.
class NxDispConfRtValues : public NxDispConf {
    Q_OBJECT
public:
    NxDispConfRtValues(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);
    ~NxDispConfRtValues() override;

    void updateAppColors() override;

public slots:
    void updateMenuButtons() override;
    int16_t updateWarnings() override;
    void updateRealTimeValues(NxConf::NxRealTimeDisp value);
    void updatePowerFactorSymbol(NxConf::NxPowerFactorSymbol symbol);
    void updateTenSecFrequency(bool on);
    void updateFlagging(bool on);
    void updatePhasorDiagramRef(NxConf::NxPhasorDiagramRef ref);
    void updatePhasorDiagramDirection(NxConf::NxPhasorDiagramDirection direction);
    void manageNewCountingOrRecordingInProgress(bool locked);

protected slots:
    void manageObjectPressed() override;

private:
    void buildUI();

    QGridLayout* m_grid = nullptr;
};

} // namespace NxDisp
} // namespace NxView
