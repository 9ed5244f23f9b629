#include "nxbatmonitor.h"

#include "nxsimboard.h"
#include "nxsimfpga.h"

#include <algorithm>

namespace {
int level()
{
    return std::clamp(NxSim::board().intValue("battery", "level", 80), 0, 100);
}
bool present()
{
    return NxSim::board().intValue("battery", "present", 1) != 0;
}
bool chargerConnected()
{
    NxSim::Fpga* fpga = NxSim::Fpga::current();
    return fpga && (fpga->peek(NxSim::Reg::KEYS) & NxSim::Reg::CHARGER_BIT);
}
} // namespace

NxBatmonitor::NxBatmonitor() = default;
NxBatmonitor::~NxBatmonitor() = default;

unsigned short NxBatmonitor::simulatedVoltage()
{
    return present() ? static_cast<unsigned short>(3300 + 9 * level()) : 0;
}

int NxBatmonitor::update(bool connected)
{
    return NxSim::board().setInt("battery", "charger_reported", connected ? 1 : 0) ? 0 : -1;
}

int NxBatmonitor::getCmeterType()
{
    return present() ? NxSim::board().intValue("battery", "cmeter", CMETER_BQ34Z100) : CMETER_NONE;
}

int NxBatmonitor::getBatteryInfo(cmeter_data* data)
{
    if (!data || NxSim::board().intValue("battery", "fail", 0))
        return -1;
    *data = cmeter_data{};
    if (!present())
        return 0;
    const int l = level();
    const bool charger = chargerConnected();
    if (charger && l < 100) {
        data->level = -std::max(l, 1);
        data->current = 800;
    } else if (charger) {
        data->level = 100;
    } else {
        data->level = l;
        data->full = l >= 100;
        data->current = -400;
    }
    // Fixed figures of the reading, for exercising every band a meter can report.
    if (NxSim::board().hasValue("battery", "reported_level"))
        data->level = NxSim::board().intValue("battery", "reported_level", data->level);
    if (NxSim::board().hasValue("battery", "full"))
        data->full = NxSim::board().intValue("battery", "full", 0) != 0;
    data->empty = l == 0;
    data->voltage = simulatedVoltage();
    data->temperature = static_cast<uint16_t>(NxSim::board().intValue("battery", "temperature", 25));
    return 0;
}

int NxBatmonitor::prepareForShutdown()
{
    return NxSim::board().setInt("battery", "prepared_for_shutdown", 1) ? 0 : -1;
}
