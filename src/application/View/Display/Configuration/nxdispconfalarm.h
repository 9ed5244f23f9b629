#pragma once

#include "Configuration/Sections/nxalarmparameters.h"
#include "ConfigurationEnums/nxpowerfactorsymbol.h"
#include "StateMachines/nxrecordingstatus.h"
#include "View/Display/Configuration/nxdispconf.h"

#include <QVector>

#include <cstdint>

class QLabel;

namespace NxContainer {
class NxContAlarmValid;
}

namespace NxView {
namespace NxWidget {
class NxAlarmEditor;
class NxCheckboxLabel;
} // namespace NxWidget

namespace NxDisp {

// "ALARM MODE": the forty alarm slots, five to a sub-page on eight sub-pages. Each row shows
// the slot's number with its enable box, its definition in an alarm editor, the e-mail box and
// a hidden SMS box. Rows taking part in a running recording are locked, slots the present wiring
// cannot evaluate are drawn in red. The configuration context edits; the page follows the
// alarm settings' change signal. Built in init, which the display factory calls.
class NxDispConfAlarm : public NxDispConf {
    Q_OBJECT
public:
    static constexpr int ROWS = 5;
    static constexpr int SUB_PAGES = 8;

    NxDispConfAlarm(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);
    ~NxDispConfAlarm() override;

    void init() override;
    void updateAppColors() override;
    // Keeps an alarm-validity container (not owned) and shows it; other kinds are ignored.
    void updateContainer(NxContainer::NxContainer* container) override;

public slots:
    void updateMenuButtons() override;
    void manageEditionMode(bool on = false, bool flag = false) override;
    int16_t updateWarnings() override;
    void updateDisplay(uint8_t slot, NxConf::NxAlarmParameters parameters);
    void newPowerFactorSymbolSlot(NxConf::NxPowerFactorSymbol symbol);
    void manageNewRecordingState(NxCtx::NxRecordingStatus status);

protected slots:
    void manageObjectPressed() override;
    void updateFocus(uint8_t row = 0, uint8_t column = 0) override;

protected:
    // Whether the recording the page follows runs, and whether the settings shown are read-only.
    virtual void getContextInfos(bool& recording, bool& readOnly);
    virtual void updateTitleBar();
    // The status of the recording that locks the rows.
    virtual NxCtx::NxRecordingStatus recordingStatus() const;
    // The settings shown are those of the monitoring profile being edited.
    virtual bool monitoringProfile() const { return false; }

    void updateComponents();

private:
    void buildUI();
    // Row operations, given a slot index: they act only on a slot of the current sub-page.
    void updateRowStatus(uint8_t slot, NxCtx::NxRecordingStatus status);
    void updateRowContent(uint8_t slot);
    void updateValidity(uint8_t slot, bool valid);
    void updateValues();
    // The row (0 to 4) of a slot of the current sub-page, -1 for any other slot.
    int rowOfSlot(uint8_t slot) const;
    uint8_t firstSlot() const;

    QVector<NxWidget::NxCheckboxLabel*> m_enableBoxes;
    QVector<NxWidget::NxAlarmEditor*> m_editors;
    QVector<NxWidget::NxCheckboxLabel*> m_mailBoxes;
    QVector<NxWidget::NxCheckboxLabel*> m_smsBoxes;
    QLabel* m_mailIcon = nullptr;
    QLabel* m_subPageLabel = nullptr;
    // The last one delivered; the live display owns it.
    NxContainer::NxContAlarmValid* m_validity = nullptr;
    NxConf::NxPowerFactorSymbol m_powerFactorSymbol;
};

} // namespace NxDisp
} // namespace NxView
