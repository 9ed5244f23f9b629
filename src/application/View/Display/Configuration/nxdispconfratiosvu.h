#pragma once

#include "Configuration/Sections/nxvoltageratio.h"
#include "ConfigurationEnums/nxratiosconfig.h"
#include "View/Display/Configuration/nxdispconf.h"

#include <QMetaObject>
#include <QVector>

#include <cstdint>

namespace NxConf {
class NxConfSensorsRatios;
}

namespace NxView {
namespace NxWidget {
class NxChannelIndicator;
} // namespace NxWidget

namespace NxDisp {

// Voltage ratios page, in two views of one page chosen by the context's sub-menu: the four
// simple-voltage ratios (sub-menu 0) or the three phase-to-phase ratios, each with its
// grouping mode. Rows the grouping makes redundant are hidden; the tags beside a shown ratio
// say which channels share it. The configuration context edits; the page only follows.
class NxDispConfRatiosVU : public NxDispConf {
    Q_OBJECT
public:
    NxDispConfRatiosVU(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);
    ~NxDispConfRatiosVU() override;

public slots:
    void updateMenuButtons() override;
    int16_t updateWarnings() override;
    void manageEditionMode(bool on, bool confirmed) override;
    void updateRatiosVConfig(NxConf::NxRatiosConfig mode);
    void updateRatiosUConfig(NxConf::NxRatiosConfig mode);
    void updateRatios(uint8_t channel, NxConf::NxVoltageRatio ratio, bool withNeutral);
    void updateRatiosV(uint8_t channel, NxConf::NxVoltageRatio ratio) { updateRatios(channel, ratio, true); }
    void updateRatiosU(uint8_t channel, NxConf::NxVoltageRatio ratio) { updateRatios(channel, ratio, false); }
    void manageNewSubMenu();
    void updateChannelColors(uint8_t* colors);
    void manageCountingOrRecordingInProgress(bool locked);

private:
    void buildUI();
    void updateComponents();
    uint8_t subMenu() const;
    // Reads the shown view's mode and ratios and follows only that view's signals; the caller
    // holds the configuration lock.
    void followView(NxConf::NxConfSensorsRatios* sensors);

    QVector<NxWidget::NxChannelIndicator*> m_tags;
    NxConf::NxRatiosConfig m_mode{NxConf::RATIOS_CONFIG_ALL_1_1};
    uint8_t m_colorIndex[4] = {0, 0, 0, 0};
    QMetaObject::Connection m_modeConnection;
    QMetaObject::Connection m_ratioConnection;
};

} // namespace NxDisp
} // namespace NxView
