#pragma once

#include "ConfigurationEnums/nxenumtools.h"

namespace NxCtx {

enum BatteryStatus : uint8_t {
    CHARGER_OFF_UNKNOWN_BAT = 0,
    CHARGER_ON_NO_BAT,
    CHARGER_OFF_BAT_PRWT,
    CHARGER_OFF_BAT_INF_20,
    CHARGER_OFF_BAT_INF_40,
    CHARGER_OFF_BAT_INF_60,
    CHARGER_OFF_BAT_INF_80,
    CHARGER_OFF_BAT_INF_100,
    CHARGER_ON_BAT_INF_20,
    CHARGER_ON_BAT_INF_40,
    CHARGER_ON_BAT_INF_60,
    CHARGER_ON_BAT_INF_80,
    CHARGER_ON_BAT_INF_100,
    CHARGER_ON_BAT_FULL
};

// Battery and charger state, by the names the board manager sends.
class NxBatteryStatus : public NxConf::NxEnumTools<NxBatteryStatus, BatteryStatus> {
public:
    NxBatteryStatus(BatteryStatus value = CHARGER_OFF_UNKNOWN_BAT) : NxEnumTools(value) {}

    static NxConf::NxTextTable const* textTable();
    bool fromText(QString const& text, QVariant const& = QVariant()) { return parseFrom(0, text); }

    // What the power-supply state shows for a status: bars 0 to 5 (6 unknown),
    // blinking, and whether the battery is charging.
    struct Display {
        uint8_t level;
        bool blinking;
        bool charging;
    };
    static Display display(BatteryStatus status);
};

// True exactly while the battery charges.
inline bool batteryCharging(BatteryStatus status)
{
    return NxBatteryStatus::display(status).charging;
}

} // namespace NxCtx

Q_DECLARE_METATYPE(NxCtx::BatteryStatus)
