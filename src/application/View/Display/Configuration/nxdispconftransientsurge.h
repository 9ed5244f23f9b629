#pragma once

#include "ConfigurationEnums/nxfiltersurge.h"
#include "View/Display/Configuration/nxdispconftransientmeas.h"

namespace NxView {
namespace NxDisp {

// Surge trigger page (display 44): the earth-voltage channel set and one surge threshold per
// channel or group, rows counted from 0 (row 0 the set). Focus, touches, the locks, colours and
// warnings are the transient page's.
class NxDispConfTransientSurge : public NxDispConfTransientMeas {
    Q_OBJECT
public:
    NxDispConfTransientSurge(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);

    void init() override;

public slots:
    void updateMenuButtons() override;
    void manageEditionMode(bool editionMode, bool confirmed) override;
    void updateComponents();
    void updateThreshold(char kind, uint16_t value, NxConf::NxMeasurementUnit unit, uint8_t channel);

protected slots:
    void updateTitleBar() override;

protected:
    void initSurge(bool monitoring);

private:
    void buildUI();
    void updateChannelFilter();
    void updateValues();
    void updateIndicators();

    NxConf::NxFilterSurge m_surge{NxConf::FILTER_SURGE_V1E_V2E_V3E_VNE};
};

} // namespace NxDisp
} // namespace NxView
