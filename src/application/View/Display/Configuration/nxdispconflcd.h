#pragma once

#include "View/Display/Configuration/nxdispconf.h"

#include <cstdint>

namespace NxView {
namespace NxWidget {
class NxBrightnessEditor;
class NxLineEditor;
} // namespace NxWidget

namespace NxDisp {

// Display 11: the backlight level (row 1) and the automatic display shutdown (row 3). Row 2,
// automatic brightness, is built and kept hidden: the instrument offers no light sensor.
class NxDispConfLcd : public NxDispConf {
    Q_OBJECT
public:
    NxDispConfLcd(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);
    ~NxDispConfLcd() override;

    void updateAppColors() override;

public slots:
    void updateMenuButtons() override;
    int16_t updateWarnings() override;
    void updateAutomaticBrightnessState(bool automatic, int8_t level);
    void updateBrightnessLevel(bool automatic, uint8_t level);
    void updateAutomaticShutDownState(bool on);

protected slots:
    void manageObjectPressed() override;
    void updateFocus(uint8_t row = 0, uint8_t column = 0) override;

private:
    void buildUI();

    NxWidget::NxBrightnessEditor* m_brightness = nullptr;
    NxWidget::NxLineEditor* m_automaticBrightness = nullptr;
    NxWidget::NxLineEditor* m_automaticShutDown = nullptr;
};

} // namespace NxDisp
} // namespace NxView
