#pragma once

#include "ConfigurationEnums/nxdistributionsystem.h"
#include "Context/Configuration/nxcontextconfiguration.h"
#include "Context/nxcontextfilter.h"
#include "Context/nxcontextnavigable.h"
#include "StateMachines/nxrecordingstatus.h"

#include <QMetaType>

namespace NxCtx {

// What the energy screen shows: the consumed or the generated meters of every phase, or
// both meters of one channel.
enum NxEnergySubMode : int32_t {
    ENERGY_SUBMODE_NONE = 0,
    ENERGY_SUBMODE_CONSUMED = 1,
    ENERGY_SUBMODE_GENERATED = 2,
    ENERGY_SUBMODE_CHANNEL = 3
};

// Energies or their cost.
enum NxEnergyDisplayMethod : int32_t { ENERGY_METHOD_METERS = 1, ENERGY_METHOD_MONEY = 2 };

// Controller of the energy screen: its channel filter, sub-mode, display method and the
// question whether to reset the meters. Start, pause and reset go to the counting
// context, which alone moves the counting state; its status comes back here.
class NxContextEnergy : public NxContextFilter, public NxContextNavigable<NxEnergySubMode> {
    Q_OBJECT
public:
    static constexpr NxEnergySubMode defaultSubMode = ENERGY_SUBMODE_CHANNEL;

    explicit NxContextEnergy(NxContextMgr* manager);
    ~NxContextEnergy() override;

    void activate() override;
    // Leaves its channel filter with the manager, which the other measurement screens share.
    void deactivate() override;
    NxView::NxDisp::NxDisplayId displayId() override { return NxView::NxDisp::DISPLAY_ENERGY; }
    NxContextId type() override { return CONTEXT_ENERGY; }
    QVector<short> checkWarnings(NxKeyboard::NxKey key, bool flag) override;
    // Follows the filter the manager keeps, which another screen may have changed.
    int8_t filterSelected() override;
    // The energy-state command: 0 pause, 1 start, 3 reset; 0 when done, else 24.
    int execControlPanelRequest(int command, int value, void* pointer) override;

    NxEnergyDisplayMethod displayMethod() const { return m_displayMethod; }
    NxCountingStatus countingStatus() const { return m_countingStatus; }
    bool resetEnergySelected() const { return m_resetAsked; }
    bool getResetEnergyCountAsked() const { return m_resetAsked; }
    // The sub-mode of the current step when it is this context's; the remembered one
    // without a step of its own; 0 when the step's sub-mode cannot be read.
    NxEnergySubMode currentSubMode() const;
    // The filter at an index of the map; 0 (no filter) where there is no entry.
    Nx::FilterMode filterModeAt(int index) const;

public slots:
    void updateFilterMap(NxConf::NxDistributionSystem system);
    // The argument is not used: the selected filter decides.
    void updateSubMode(uint8_t unused = 0);
    void updateCountingStatus(NxCtx::NxCountingStatus status);

    void manageEnterKeyPressed();
    void manageEnterKeyReleased();
    void manageUpKeyPressed();
    void manageUpKeyReleased();
    void manageDownKeyPressed();
    void manageDownKeyReleased();
    void manageMenu1KeyPressed();
    void manageMenu1KeyReleased();
    void manageMenu2KeyPressed();
    void manageMenu2KeyReleased();
    void manageMenu3KeyPressed();
    void manageMenu3KeyReleased();
    void manageMenu4KeyPressed();
    void manageMenu4KeyReleased();
    void manageMenu5KeyPressed();
    void manageMenu5KeyReleased();
    void manageMenu7KeyPressed();
    void manageMenu7KeyReleased();
    void manageMenu8KeyPressed();
    void manageMenu8KeyReleased();

signals:
    void newSubMode();
    void newDisplayMethod();
    void energyCountingResetSelected(bool open);
    void setupShortcutRequest(NxCtx::NxConfigSubMode subMode);

private:
    void storeSubMode(NxEnergySubMode subMode);
    void setDisplayMethod(NxEnergyDisplayMethod method);
    void selectFilter(int index);

    NxCountingStatus m_countingStatus = COUNTING_IDLE;
    NxEnergyDisplayMethod m_displayMethod = ENERGY_METHOD_METERS;
    bool m_resetAsked = false;
};

} // namespace NxCtx

Q_DECLARE_METATYPE(NxCtx::NxEnergySubMode)
Q_DECLARE_METATYPE(NxCtx::NxEnergyDisplayMethod)
