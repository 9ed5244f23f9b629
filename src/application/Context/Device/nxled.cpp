#include "nxled.h"

namespace NxCtx {

namespace {

const char* const tc_c_ledTexts[] = {"BAT_RS1",   "BAT_GS1", "BAT_GS2", "BAT_GS3", "BAT_GS4", "BAT_GS5", "UTC_SYNC",
                                     "RECORDING", "BT",      "WIFI",    "WPS",     "POWER_Y", "POWER_G", "SD_STATUS"};
const NxConf::NxTextTable tc_c_ledTable{tc_c_ledTexts, int(sizeof(tc_c_ledTexts) / sizeof(tc_c_ledTexts[0]))};

const char* const tc_c_stateTexts[] = {"OFF", "BLINK_1HZ", "BLINK_3HZ", "ON"};
const NxConf::NxTextTable tc_c_stateTable{tc_c_stateTexts, int(sizeof(tc_c_stateTexts) / sizeof(tc_c_stateTexts[0]))};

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
