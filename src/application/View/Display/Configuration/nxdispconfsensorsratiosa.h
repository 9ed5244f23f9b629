#pragma once

#include "Configuration/Sections/nxconfsensorsratios.h"
#include "Configuration/Sections/nxvoltageratio.h"
#include "ConfigurationEnums/nxratiosconfig.h"
#include "Context/Device/nxbrand.h"
#include "View/Display/Configuration/nxdispconf.h"

#include <QVector>

#include <cstdint>

class QFrame;
class QLabel;

namespace NxView {
namespace NxWidget {
class NxChannelIndicator;
} // namespace NxWidget

namespace NxDisp {

// Current sensors and ratios page: per current input (1, 2, 3, N) the sensor found on it, its
// state, a mark when the input is reversed, and the one setting that scales that sensor (the
// ratio of an adapter box or a 5 A clamp, the range of a flexible sensor, the sensitivity of
// the KH70 clamp); above them the grouping of the programmable ratios. Row r >= 2 is channel
// r - 2. The configuration context selects and edits; the page only follows.
class NxDispConfSensorsRatiosA : public NxDispConf {
    Q_OBJECT
public:
    NxDispConfSensorsRatiosA(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);
    ~NxDispConfSensorsRatiosA() override;
    void updateAppColors() override;

    // Channels whose sensor is an adapter box or a clamp in its 5 A range.
    uint8_t howManyAdapterOrKP115Sensors() const;

public slots:
    void updateMenuButtons() override;
    int16_t updateWarnings() override;
    void manageEditionMode(bool on, bool confirmed) override;
    void updateFocus(uint8_t row = 0, uint8_t column = 0) override;
    void manageObjectPressed() override;
    void updateSensor(uint8_t channel, NxConf::NxSensorStatus status, NxConf::NxSensorType type);
    void updateSensorInversion(uint8_t channel, bool reversed);
    void updateRatiosAConfig(NxConf::NxRatiosConfig mode);
    void updateRatiosA(uint8_t channel, NxConf::NxCurrentRatio ratio);
    void updateTransducerKH70(uint8_t channel, NxConf::NxTransducerKH70 value);
    void updateRangeFlex(uint8_t channel, NxConf::NxRangeFlex range);
    void updateChannelColors(uint8_t* colors);
    void manageCountingOrRecordingInProgress(bool locked);

private:
    void buildUI();
    // Changes the editor's type only when it differs; the editor then has a new label, which
    // gets back its touch wiring, text and disabled state.
    void reshapeEditor(int index, uint8_t type);
    void wireEditorLabel(int index);

    NxCtx::NxBrand m_brand;
    uint8_t m_colorIndex[4] = {0, 0, 0, 0};
    NxWidget::NxButton* m_setupLabel = nullptr;
    QVector<NxWidget::NxChannelIndicator*> m_tags;
    QVector<QLabel*> m_reverseMarks;
    QVector<QFrame*> m_rowFrames;
    QVector<NxWidget::NxButton*> m_pictures;
    NxConf::NxSensorType m_types[4] = {NxConf::NxSensorType(0), NxConf::NxSensorType(0), NxConf::NxSensorType(0),
                                       NxConf::NxSensorType(0)};
    bool m_locked = false;
};

} // namespace NxDisp
} // namespace NxView
