#pragma once

#include "Configuration/Sections/nxconfsensorsratios.h"
#include "View/Display/Configuration/nxdispconf.h"

#include <QVector>

#include <cstdint>

namespace NxView {
namespace NxWidget {
class NxChannelIndicator;
} // namespace NxWidget

namespace NxDisp {

// Sensors reversal page: one row per current input (1, 2, 3, N) with the check box of its
// reversal, offered only while a sensor is recognised on the input; otherwise the row says
// why. The configuration context toggles the reversal; the page only follows it.
class NxDispConfSensorsReverse : public NxDispConf {
    Q_OBJECT
public:
    NxDispConfSensorsReverse(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);
    ~NxDispConfSensorsReverse() override;

public slots:
    void updateMenuButtons() override;
    int16_t updateWarnings() override;
    void updateSensor(uint8_t channel, NxConf::NxSensorStatus status, NxConf::NxSensorType type);
    void updateSensorInversion(uint8_t channel, bool reversed);
    void updateChannelColors(uint8_t* colors);
    void manageCountingOrRecordingInProgress(bool locked);

private:
    void buildUI();

    uint8_t m_colorIndex[4] = {0, 0, 0, 0};
    QVector<NxWidget::NxChannelIndicator*> m_tags;
    bool m_locked = false;
};

} // namespace NxDisp
} // namespace NxView
