#pragma once

#include "ConfigurationEnums/nxdccalcmethod.h"
#include "ConfigurationEnums/nxharmratiosref.h"
#include "ConfigurationEnums/nxnominalfreq.h"
#include "ConfigurationEnums/nxpltcalcmethod.h"
#include "View/Display/Configuration/nxdispconf.h"

#include <cstdint>

class QGridLayout;

namespace NxConf {
struct NxMsvTemplateCurve;
}

namespace NxView {
namespace NxDisp {

// Calculation methods: nominal values (sub-menu 0), waveform methods (2), harmonic and
// mains-signalling settings (3) and the mains-signalling template curve (4), whose reset is
// offered on soft key 6 once the curve differs from the default. One object shows one
// sub-menu; the context builds a new page for another.
class NxDispConfCalcul : public NxDispConf {
    Q_OBJECT
public:
    NxDispConfCalcul(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);
    ~NxDispConfCalcul() override;

public slots:
    void updateMenuButtons() override;
    void handleDeleteRequest(bool on) override;
    void manageNewCountingOrRecordingInProgress(bool inProgress);
    void updateEditorWarning(bool high);
    void updateFocus(uint8_t row = 0, uint8_t column = 0) override;
    void updateNominalFreq(NxConf::NxNominalFreq value);
    void updateNominalV(uint32_t value);
    void updateNominalU(uint32_t value);
    void updatePltCalcMethod(NxConf::NxPltCalcMethod value);
    void updateDcCalcMethod(NxConf::NxDcCalcMethod value);
    void updateFkCoeffQ(float value);
    void updateFkCoeffE(float value);
    void updateRatedLoadCurrent(float value);
    void updateHarmRatiosRef(NxConf::NxHarmRatiosRef value);
    void updateMSV1(uint32_t value);
    void updateMSV2(uint32_t value);
    void updateMSVDuration(uint32_t value);
    void updateMSVThreshold(float value);
    void updateMsvTemplateCurve(const NxConf::NxMsvTemplateCurve* curve);
    void manageEditionMode(bool editionMode, bool confirmed) override;
    int16_t updateWarnings() override;

private:
    void buildUI();
    void updateComponents();
    uint8_t subMenu() const;
    // The editor of `row` (from 1) when the page shows `onSubMenu`, else null.
    NxWidget::NxLineEditor* editorOf(uint8_t onSubMenu, int row) const;
    void addRow(QString const& label, uint8_t type, int width = 0, int height = 0);

    QGridLayout* m_grid = nullptr;
    bool m_templateChanged = false;
};

} // namespace NxDisp
} // namespace NxView
