#pragma once

#include "ConfigurationEnums/nxglobaltype.h"

#include <array>

namespace NxCtx {

// The quantities of the trend measurement page, one table per sub-page, and the titles the
// screens show for them. The configuration context turns a selected cell back into its
// quantity with them; the trend pages and screens draw from the same tables.

// Sub-page 1: 6 rows of 8, slot (row − 1) × 8 + (column − 1); 0 marks an empty place.
struct NxTrendStandardMeas {
    static constexpr int ROWS = 6;
    static constexpr int COLUMNS = 8;
    static constexpr int COUNT = ROWS * COLUMNS;
    static const std::array<NxConf::GlobalType, COUNT> to_i_identifiers;
    // Three titles per slot, one per power-factor symbol (1, 2, anything else); they differ
    // only for the fundamental power factor.
    static const std::array<std::array<const char*, 3>, COUNT> tpc_i_titles;
    // The column of tpc_i_titles for a power-factor symbol value.
    static int titleVariant(int powerFactorSymbol) { return powerFactorSymbol == 1 ? 0 : powerFactorSymbol == 2 ? 1 : 2; }
};

// Sub-page 2: one harmonic quantity per row.
struct NxTrendHarmonicMeas {
    static constexpr int COUNT = 3;
    static const std::array<NxConf::GlobalType, COUNT> to_i_identifiers;
    static const std::array<const char*, COUNT> tpc_i_titles;
};

// Sub-page 3: one inter-harmonic quantity per row.
struct NxTrendInterHarmonicMeas {
    static constexpr int COUNT = 3;
    static const std::array<NxConf::GlobalType, COUNT> to_i_identifiers;
    static const std::array<const char*, COUNT> tpc_i_titles;
};

// The title icon (a screen icon identifier) of each trend configuration number; 0 none.
extern const std::array<int, 5> te_l_trendIconId;

} // namespace NxCtx
