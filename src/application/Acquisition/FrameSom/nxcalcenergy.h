#pragma once

#include "Acquisition/FrameSom/nxframeenergy.h"
#include "Common/nxadvancedtimestamp.h"
#include "FrameRaw/nxframechannels.h"

#include <QString>

#include <cstdint>

namespace NxConf {
struct NxBillingTimeWindow;
}

namespace NxTools {
class NxDateTimeZone;
}

namespace NxAcquisition {

// Result of a tariff-window search.
struct NxFindTimeWindow {
    Nx::NxAdvancedTimeSpec time;
    Nx::NxAdvancedTimeSpec windowStart;
    uint8_t weekDay = 0; // 0 Sunday to 6 Saturday
    float tariff = 0.0f;
    bool found = false;
};

// The running sums behind one counter set. A float sum rounds every 200 ms step to its own
// precision and drifts by percents within weeks; these hold a year of frames, and the set's
// float values are their rounded copies.
struct NxEnergyTotals {
    double value[NxEnergySom::GROUPS][4] = {};
};

// Energies of one power frame, their sums, their cost by tariff windows.
class NxCalcEnergy {
public:
    static void calEnergy(NxFrameRaw::NxEnergy const& powers, NxEnergySom& energy, float periodSeconds);
    static void errorEnergy(NxFrameRaw::NxEnergy const& powers, NxEnergySom& sums);
    // Adds into the totals and writes them, rounded, into the sums.
    static void cumulate(NxEnergySom const& energy, NxEnergyTotals& totals, NxEnergySom& sums);
    static void cumuleMoney(NxEnergySom const& energy, float tariff, NxEnergyTotals& totals, NxEnergySom& money);
    static void reset(NxEnergySom& sums);
    static void reset(NxEnergyTotals& totals);

    static NxFindTimeWindow findWindowsTime(NxConf::NxBillingTimeWindow const* windows, int count,
                                            Nx::NxAdvancedTimeSpec const& time, bool daylightSaving,
                                            QString const& zoneLabel);
    static float findTariff(NxConf::NxBillingTimeWindow const* windows, int count, Nx::NxTimeSpec const& time,
                            float baseTariff, bool daylightSaving, QString const& zoneLabel);
    // The same searches with a zone built once by the caller.
    static NxFindTimeWindow findWindowsTime(NxConf::NxBillingTimeWindow const* windows, int count,
                                            Nx::NxAdvancedTimeSpec const& time, NxTools::NxDateTimeZone const& zone);
    static float findTariff(NxConf::NxBillingTimeWindow const* windows, int count, Nx::NxTimeSpec const& time,
                            float baseTariff, NxTools::NxDateTimeZone const& zone);
};

} // namespace NxAcquisition
