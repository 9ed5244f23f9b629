// The sensors and ratios page of the configuration context: its keys are still to come; meanwhile
// it shows its screen, has no warning and leaves on back.

#include "Common/nxlocator.h"
#include "Context/Configuration/nxcontextconfiguration.h"
#include "Context/StateMachine/nxcontextstatemachines.h"

namespace NxCtx {

NxView::NxDisp::NxDisplayId NxContextConfiguration::displayIdSensorsRatios()
{
    switch (currentSubMenu()) {
    case 2:
        return NxView::NxDisp::DISPLAY_CONF_RATIO_A;
    case 3:
        return NxView::NxDisp::DISPLAY_CONF_SENSORS_REVERSE;
    default:
        return NxView::NxDisp::DISPLAY_CONF_RATIOS_VU;
    }
}

QVector<short> NxContextConfiguration::checkWarningsSensorsRatios()
{
    m_warnings.clear();
    return m_warnings;
}

void NxContextConfiguration::manageKeyPressedSensorsRatios(NxKeyboard::NxKey key)
{
    Q_UNUSED(key)
}

void NxContextConfiguration::manageKeyReleasedSensorsRatios(NxKeyboard::NxKey key)
{
    leavePageOnBack(key);
}

void NxContextConfiguration::manageObjectPressedSensorsRatios(uint8_t row, uint8_t column)
{
    Q_UNUSED(row)
    Q_UNUSED(column)
}

bool NxContextConfiguration::isEditableSensorsRatios()
{
    return !Nx::NxLocatorMt<NxContextStateMachines>::get()->countingOrRecordingOrProfileInProgress();
}

void NxContextConfiguration::selectFirstEditableSensor() {}

void NxContextConfiguration::updateRatiosConfig(NxConf::NxRatiosConfig config)
{
    Q_UNUSED(config)
}

void NxContextConfiguration::updateSimulatedSensor() {}

} // namespace NxCtx
