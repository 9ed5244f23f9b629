#include "Context/Device/nxled.h"

namespace NxCtx {

namespace {

const char* const tp_l_ledText[] = {"BAT_RS1",   "BAT_GS1", "BAT_GS2", "BAT_GS3", "BAT_GS4", "BAT_GS5", "UTC_SYNC",
                                    "RECORDING", "BT",      "WIFI",    "WPS",     "POWER_Y", "POWER_G", "SD_STATUS"};
const char* const tp_l_stateText[] = {"OFF", "BLINK_1HZ", "BLINK_3HZ", "ON"};

const NxConf::NxTextTable tc_c_ledTable{tp_l_ledText, int(sizeof(tp_l_ledText) / sizeof(tp_l_ledText[0]))};
const NxConf::NxTextTable tc_c_stateTable{tp_l_stateText, int(sizeof(tp_l_stateText) / sizeof(tp_l_stateText[0]))};

} // namespace

NxConf::NxTextTable const* NxLed::textTable()
{
    return &tc_c_ledTable;
}

NxConf::NxTextTable const* NxLedState::textTable()
{
    return &tc_c_stateTable;
}

} // namespace NxCtx
