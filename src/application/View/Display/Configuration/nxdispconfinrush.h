#pragma once

#include "ConfigurationEnums/nxcurrentfilter.h"
#include "ConfigurationEnums/nxcurrenthysteresis.h"
#include "ConfigurationEnums/nxmeasurementunit.h"
#include "StateMachines/nxrecordingstatus.h"
#include "View/Display/Configuration/nxdispconf.h"

#include <QVector>

#include <cstdint>

namespace NxView {
namespace NxWidget {
class NxChannelIndicator;
} // namespace NxWidget

namespace NxDisp {

// Inrush trigger page (display 16): the current channel(s) that trigger a capture, marked
// invalid while their sensor is not recognised, the threshold with tags repeating the filter
// in the current-channel colours, and the hysteresis. Only an inrush recording locks it.
class NxDispConfInrush : public NxDispConf {
    Q_OBJECT
public:
    NxDispConfInrush(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);
    ~NxDispConfInrush() override;

    void updateAppColors() override;

public slots:
    void updateMenuButtons() override;
    void manageEditionMode(bool editionMode, bool confirmed) override;
    int16_t updateWarnings() override;
    void updateCurrentFilter(NxConf::NxCurrentFilter filter);
    void updateThreshold(unsigned short value, NxConf::NxMeasurementUnit unit);
    void updateHysteresis(NxConf::NxCurrentHysteresis hysteresis);
    void updateChannelColors(unsigned char* colors);
    void updateComponentStatus(NxCtx::NxRecordingStatus const& status);
    void slotSensorUpdated();

protected slots:
    void updateFocus(uint8_t row, uint8_t column) override;

private:
    void buildUI();
    void updateIndicators();
    void updateValues() {}
    void paintTags();
    bool recordingRuns() const;

    QVector<NxWidget::NxChannelIndicator*> m_tags;
    uint8_t m_channelColors[3] = {0, 0, 0};
    bool m_locked = false;
};

} // namespace NxDisp
} // namespace NxView
