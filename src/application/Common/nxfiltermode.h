#pragma once

#include <QMap>
#include <QMetaType>
#include <QString>
#include <cstdint>

namespace Nx {

// Channels a screen shows. The high bits give the group: currents below 16, simple voltages
// from 16, phase-to-phase from 32, "L" groups from 64, single phase-to-phase from 128, lines,
// neutral and sum from 256, any 512, frequency 768, voltages to earth from 1024.
enum FilterMode : int16_t {
    FILTER_2A = 2,
    FILTER_3A = 3,
    FILTER_4A = 4,
    FILTER_A1A2 = 5,
    FILTER_A2A3 = 6,
    FILTER_A3A1 = 7,
    FILTER_3A_ALT = 8,
    FILTER_A1 = 9,
    FILTER_A2 = 10,
    FILTER_A3 = 11,
    FILTER_A1AN = 12,
    FILTER_2V = 18,
    FILTER_3V = 19,
    FILTER_4V = 20,
    FILTER_V1 = 21,
    FILTER_V1V2 = 22,
    FILTER_V2V3 = 23,
    FILTER_V3V1 = 24,
    FILTER_3V_ALT = 25,
    FILTER_V1VN = 26,
    FILTER_U = 34,
    FILTER_2U = 35,
    FILTER_3U = 36,
    FILTER_2L = 66,
    FILTER_3L = 67,
    FILTER_4L = 68,
    FILTER_U1 = 129,
    FILTER_U2 = 130,
    FILTER_U3 = 131,
    FILTER_L1 = 257,
    FILTER_L2 = 258,
    FILTER_L3 = 259,
    FILTER_N = 260,
    FILTER_SUM = 261,
    FILTER_ANY = 513,
    FILTER_HZ = 769,
    FILTER_V1E = 1025,
    FILTER_V2E = 1026,
    FILTER_V3E = 1027,
    FILTER_VNE = 1028
};

// Display text, translated in the measurement context; "unknowned" for any other value.
QString toString(FilterMode const& mode);

// Channel filter per sub-menu number.
using NxFilterMap_t = QMap<unsigned char, FilterMode>;

} // namespace Nx

Q_DECLARE_METATYPE(Nx::FilterMode)
