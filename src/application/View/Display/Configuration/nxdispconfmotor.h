#pragma once

#include "ConfigurationEnums/nxnominalfreq.h"
#include "View/Display/Configuration/nxdispconf.h"

namespace NxView {
namespace NxDisp {

// Motor nameplate: rated voltage, current, power, power factor, speed and, with a variator, its
// output frequency; soft key 3 switches the variator, keys 6 and 7 choose 50 or 60 Hz. A value
// out of the motor's range is shown as it is, with a warning icon.
class NxDispConfMotor : public NxDispConf {
    Q_OBJECT
public:
    NxDispConfMotor(NxCtx::NxContextMgr* manager, NxMTab::NxMenu* menu, NxDisplayId id);
    ~NxDispConfMotor() override;

    void updateAppColors() override;

public slots:
    void updateMenuButtons() override;
    void manageEditionMode(bool editionMode, bool confirmed) override;
    void updateVoltage(ushort volts);
    void updateCurrent(float amps);
    void updatePower(float kw);
    void updateCosphi(float cosphi);
    void updateRpmFreq(NxConf::NxNominalFreq frequency, ushort rpm);
    void updateVariatorFrequency(float hz);
    void updateVariator(bool on);
    void updateEditorWarning(bool flag);

protected slots:
    void manageObjectPressed() override;

private:
    void buildUI();
    void updateComponents();
    void updateValues();
    void showValue(int row, float value, int decimals, QString const& unit, bool warn);
    void updateFrequencyKeys();

    bool m_variator = true;
    bool m_fiftyHz = true;
};

} // namespace NxDisp
} // namespace NxView
