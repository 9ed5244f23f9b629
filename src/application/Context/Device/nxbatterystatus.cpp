/*
 * Gives the battery status its names and its on-screen form. Both tables are indexed by the status
 * value, so their entries must stay in the order of the enumeration.
 */
#include "Context/Device/nxbatterystatus.h"

namespace NxCtx {

namespace {

const char* const tc_c_batteryStatusTexts[] = {"CHARGER_OFF_UNKNOWN_BAT", "CHARGER_ON_NO_BAT",       "CHARGER_OFF_BAT_PRWT",
                                 "CHARGER_OFF_BAT_INF_20",  "CHARGER_OFF_BAT_INF_40",  "CHARGER_OFF_BAT_INF_60",
                                 "CHARGER_OFF_BAT_INF_80",  "CHARGER_OFF_BAT_INF_100", "CHARGER_ON_BAT_INF_20",
                                 "CHARGER_ON_BAT_INF_40",   "CHARGER_ON_BAT_INF_60",   "CHARGER_ON_BAT_INF_80",
                                 "CHARGER_ON_BAT_INF_100",  "CHARGER_ON_BAT_FULL"};

const NxConf::NxTextTable tc_c_batteryStatusTable{tc_c_batteryStatusTexts, int(sizeof(tc_c_batteryStatusTexts) / sizeof(tc_c_batteryStatusTexts[0]))};

// Level, blinking, charging. For example status 9, CHARGER_ON_BAT_INF_40, gives {2, true, true}; a
// full battery shows 5 bars and does not count as charging.
const NxBatteryStatus::Display tc_c_display[] = {
    {6, true, false},  {6, false, false}, {0, true, false},  {1, false, false}, {2, false, false},
    {3, false, false}, {4, false, false}, {5, false, false}, {1, true, true},   {2, true, true},
    {3, true, true},   {4, true, true},   {5, true, true},   {5, false, false}};

} // namespace

NxConf::NxTextTable const* NxBatteryStatus::textTable()
{
    return &tc_c_batteryStatusTable;
}

NxBatteryStatus::Display NxBatteryStatus::display(BatteryStatus status)
{
    // A value past the table is shown as unknown instead of reading beyond its end.
    if (size_t(status) < sizeof(tc_c_display) / sizeof(tc_c_display[0]))
        return tc_c_display[status];
    return {6, false, false};
}

} // namespace NxCtx
