#pragma once

#include "ConfigurationEnums/nxdistributionsystem.h"
#include "Context/Configuration/nxcontextconfiguration.h"
#include "Context/nxcontextfilter.h"
#include "Context/nxcontextnavigable.h"

#include <QMetaType>
#include <QVariant>

namespace NxCtx {

// What the power screens show: 1 the powers of every phase, 2 their power factors, 3 the
// motor estimates (its own screen), 4 one channel with powers and factors side by side.
enum NxPowerSubMode : int32_t {
    POWER_SUBMODE_POWERS = 1,
    POWER_SUBMODE_FACTORS = 2,
    POWER_SUBMODE_MOTOR = 3,
    POWER_SUBMODE_CHANNEL = 4,
    POWER_SUBMODE_DEFAULT = POWER_SUBMODE_CHANNEL
};

// Controller of the power screen and the motor power screen. It offers the channel filters
// of the wiring, follows them with its sub-mode, opens the motor screen as a step of its own
// and sends the user to the motor set-up page.
class NxContextPower : public NxContextFilter, public NxContextNavigable<NxPowerSubMode> {
    Q_OBJECT
public:
    static constexpr NxPowerSubMode defaultSubMode = POWER_SUBMODE_DEFAULT;

    explicit NxContextPower(NxContextMgr* manager);
    ~NxContextPower() override;

    void activate() override;
    QVector<short> checkWarnings(NxKeyboard::NxKey key, bool flag) override;
    // Leaves its channel filter with the manager, which the other measurement screens share.
    void deactivate() override;
    // 79 for the motor step, 78 otherwise.
    NxView::NxDisp::NxDisplayId displayId() override;
    NxContextId type() override { return CONTEXT_POWER; }
    // Re-synchronised with the manager's filter, which another screen may have changed.
    int8_t filterSelected() override;

    // The sub-mode of a history step; false when the step holds none of this context's.
    static bool readSubMode(QVariant const& value, NxPowerSubMode* subMode);
    // The filter at the selected index, 0 when the map has none there.
    Nx::FilterMode selectedFilter() const;

signals:
    void newSubMode();
    void setupShortcutRequest(NxCtx::NxConfigSubMode subMode);

public slots:
    void updateFilterMap(NxConf::NxDistributionSystem system);
    // The argument is not used: the selected filter decides.
    void updateSubMode(uint8_t unused = 0);

    void manageUpKeyPressed();
    void manageUpKeyReleased();
    void manageDownKeyPressed();
    void manageDownKeyReleased();
    void manageMenu1KeyPressed();
    void manageMenu1KeyReleased();
    void manageMenu2KeyPressed();
    void manageMenu2KeyReleased();
    void manageMenu5KeyPressed();
    void manageMenu5KeyReleased();
    void manageMenu6KeyPressed();
    void manageMenu6KeyReleased();

private:
    // The sub-mode of the current step; false without a step or a readable sub-mode.
    bool currentSubMode(NxPowerSubMode* subMode) const;
    void storeSubMode(NxPowerSubMode subMode);
    void highlightButtons(bool powers, bool factors, bool setup, bool motor);
    // Steps the index by delta around the map and hands the new filter to the manager.
    void stepFilter(int delta);
    // Back from the motor screen to the power table that suits the filter.
    void leaveMotor(NxPowerSubMode allPhases);
    // Menu keys 1 and 2: the table from the other one, or from the motor screen.
    void showTable(NxPowerSubMode table, NxPowerSubMode other);
};

} // namespace NxCtx

Q_DECLARE_METATYPE(NxCtx::NxPowerSubMode)
