#pragma once

#include "Common/nxfiltermode.h"
#include "ConfigurationEnums/nxdistributionsystem.h"
#include "ConfigurationEnums/nxmissingchannel.h"
#include "View/Display/Configuration/nxdispconf.h"

#include <cstdint>

class QLabel;

namespace NxView {
namespace NxWidget {
class NxDispConfHookupFilter;
class NxHookup;
class NxLeftButton;
class NxRightButton;
} // namespace NxWidget

namespace NxDisp {

// Electrical connection page: the scheme's name, its wiring drawing between the left and right
// arrows that step the distribution system, the metering sentence and, on three-phase schemes,
// the column of missing channels stepped by the up and down keys. The configuration context
// changes the settings; the page only follows them.
class NxDispConfHookUp : public NxDispConf {
    Q_OBJECT
public:
    NxDispConfHookUp(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);
    ~NxDispConfHookUp() override;

    void updateAppColors() override;

signals:
    void newFilterMap(Nx::NxFilterMap_t map);

public slots:
    void updateMenuButtons() override;
    int16_t updateWarnings() override;
    void updateDistributionSystem(NxConf::NxDistributionSystem system);
    void updateMissingChannel(NxConf::NxMissingChannel channel);
    void updateFilterMap();
    void updateHookupWidget(uint8_t* colors);
    void manageNewCountingOrRecordingInProgress(bool inProgress);

private:
    void buildUI();
    void updateComponents();

    NxConf::NxDistributionSystem m_system;
    NxConf::NxMissingChannel m_missing;
    Nx::NxFilterMap_t m_filterMap;
    QLabel* m_scheme = nullptr;
    NxWidget::NxLeftButton* m_left = nullptr;
    NxWidget::NxRightButton* m_right = nullptr;
    NxWidget::NxHookup* m_hookup = nullptr;
    NxWidget::NxDispConfHookupFilter* m_filter = nullptr;
    QLabel* m_description = nullptr;
};

} // namespace NxDisp
} // namespace NxView
