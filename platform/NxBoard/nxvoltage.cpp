#include "nxvoltage.h"

#include "nxbatmonitor.h"
#include "nxsimboard.h"

NxVoltage::NxVoltage() = default;
NxVoltage::~NxVoltage() = default;

unsigned short NxVoltage::GetAdcVoltageReference()
{
    return static_cast<unsigned short>(NxSim::Board::instance().intValue("voltage", "adc_reference", 2500));
}

int NxVoltage::SetAdcVoltageReference(unsigned short millivolts)
{
    return NxSim::Board::instance().setInt("voltage", "adc_reference", millivolts) ? 0 : -1;
}

unsigned short NxVoltage::GetBatteryVoltage()
{
    return NxBatmonitor::simulatedVoltage();
}
