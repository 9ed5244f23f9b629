#pragma once

#include <QMetaType>
#include <cstdint>

namespace NxCtx {

// Power supply as the board manager reports it (exchanged by name).
enum BatteryStatus : int32_t {
    CHARGER_OFF_UNKNOWN_BAT = 0,
    CHARGER_ON_NO_BAT = 1,
    CHARGER_OFF_BAT_PRWT = 2, // no charger, battery at its pre-warning level
    CHARGER_OFF_BAT_INF_20 = 3,
    CHARGER_OFF_BAT_INF_40 = 4,
    CHARGER_OFF_BAT_INF_60 = 5,
    CHARGER_OFF_BAT_INF_80 = 6,
    CHARGER_OFF_BAT_INF_100 = 7,
    CHARGER_ON_BAT_INF_20 = 8,
    CHARGER_ON_BAT_INF_40 = 9,
    CHARGER_ON_BAT_INF_60 = 10,
    CHARGER_ON_BAT_INF_80 = 11,
    CHARGER_ON_BAT_INF_100 = 12,
    CHARGER_ON_BAT_FULL = 13
};

// True exactly while the battery charges (8 to 12).
inline bool batteryCharging(BatteryStatus status)
{
    return status >= CHARGER_ON_BAT_INF_20 && status <= CHARGER_ON_BAT_INF_100;
}

} // namespace NxCtx

Q_DECLARE_METATYPE(NxCtx::BatteryStatus)
