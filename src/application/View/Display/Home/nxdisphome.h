/*
 * Declares the home screen, a display whose tiles stand in for function keys. Touch slots come in
 * pressed and released pairs that emit key signals, while a further slot lights tiles by
 * identifier. The tile pointers are filled by buildUI() during construction, and the rest of the
 * class relies on that.
 */
#pragma once

#include "Context/nxcontextmgr.h"
#include "View/Display/nxdisplay.h"

#include <array>

namespace NxView {
namespace NxWidget {
class NxButton;
}
namespace NxDisp {

// Screen of display 53: one touch tile per instrument function. A touch is the function key
// for the keyboard manager; the tile of a held key, on the panel or here, is lit.
class NxDispHome : public NxDisplay {
    Q_OBJECT
public:
    // Sizes tiles() and the icon table and bounds the identifier check in the highlight slot. A
    // new tile must be added to both arrays and get its own slot pair and connections.
    static constexpr int BUTTON_COUNT = 11;

    NxDispHome(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);

    void updateAppColors() override;
    // Deliberately empty, as the tiles show no measured data.
    void updateContainer(NxContainer::NxContainer* container) override { Q_UNUSED(container) }

public slots:
    void updateMenuButtons() override;

private slots:
    void manageSetupButtonPressed();
    void managePhotoButtonPressed();
    void manageTrendButtonPressed();
    void manageAlarmButtonPressed();
    void manageWaveformButtonPressed();
    void manageTransientButtonPressed();
    void manageMonitoringButtonPressed();
    void manageHarmonicButtonPressed();
    void manageInrushButtonPressed();
    void manageEnergyButtonPressed();
    void managePowerButtonPressed();
    void manageSetupButtonReleased();
    void managePhotoButtonReleased();
    void manageTrendButtonReleased();
    void manageAlarmButtonReleased();
    void manageWaveformButtonReleased();
    void manageTransientButtonReleased();
    void manageMonitoringButtonReleased();
    void manageHarmonicButtonReleased();
    void manageInrushButtonReleased();
    void manageEnergyButtonReleased();
    void managePowerButtonReleased();
    // Identifiers outside 0 to BUTTON_COUNT - 1 are ignored.
    void buttonSelectedInHomeViewSlot(NxCtx::HomeButtonId id, bool selected);

private:
    void buildUI();
    // The tiles by home button identifier.
    std::array<NxWidget::NxButton*, BUTTON_COUNT> tiles() const;

    // Null until buildUI() has run; afterwards the Qt parent owns the buttons, so nothing here
    // deletes them.
    NxWidget::NxButton* setupButton = nullptr;
    NxWidget::NxButton* photoButton = nullptr;
    NxWidget::NxButton* trendButton = nullptr;
    NxWidget::NxButton* alarmButton = nullptr;
    NxWidget::NxButton* waveformButton = nullptr;
    NxWidget::NxButton* transientButton = nullptr;
    NxWidget::NxButton* monitoringButton = nullptr;
    NxWidget::NxButton* harmonicButton = nullptr;
    NxWidget::NxButton* inrushButton = nullptr;
    NxWidget::NxButton* energyButton = nullptr;
    NxWidget::NxButton* powerButton = nullptr;
};

} // namespace NxDisp
} // namespace NxView
