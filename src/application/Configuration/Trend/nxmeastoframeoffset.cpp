#include "Configuration/Trend/nxmeastoframeoffset.h"

#include "ConfigurationEnums/nxchannelindex.h"

#include <QString>

namespace NxTools {
namespace NxTrend {

namespace {

using NxFrameRaw::NxFrameType;

// Status-mask patterns; a value of 0 or more is the mask itself.
enum MaskPattern : int { MASK_V = -1, MASK_A = -2, MASK_U = -3, MASK_DIST = -4, MASK_A_N128 = -5, MASK_NONE = -6 };
// Which channels a measure has: the system channel alone, L1 to L3, or L1 to L3 and N.
enum Channels : int { CH_SYSTEM, CH_L123, CH_L123N, CH_L123S, CH_ANY };

constexpr int tc_c_none = -1;
constexpr uint32_t tc_c_phaseMasks[3][3] = {{1, 8, 64}, {2, 16, 128}, {4, 32, 256}}; // V, A, U

// What one lookup produces.
struct Location {
    NxFrameType frameType = NxFrameRaw::FRAME_NONE;
    uint32_t valueOffset = 0;
    bool writeValueOffset = true;
    NxAcquisition::NxFrameSomType somType = NxAcquisition::FRAME_SOM_NONE;
    uint32_t timeStamp = 0;
    uint32_t mask = 0;
    uint32_t count = 1;
};

struct Request {
    int measure;
    QString name;
    NxConf::Channel channel;
    NxConf::Period period;
    bool fiftyHz;
    unsigned rank;
    bool ratioToFundamental;
    uint32_t distMask;
    NxConf::NxHarmonicRapport rapport;
};

// Channel number 0 (L1) to 3 (N or S), -1 when the measure has no such channel.
int channelIndex(Channels kind, NxConf::Channel channel)
{
    switch (kind) {
    case CH_SYSTEM:
        return channel == NxConf::CHANNEL_EMPTY ? 0 : -1;
    case CH_L123:
        return channel >= NxConf::CHANNEL_L1 && channel <= NxConf::CHANNEL_L3 ? channel - 1 : -1;
    case CH_L123N:
        return channel >= NxConf::CHANNEL_L1 && channel <= NxConf::CHANNEL_N ? channel - 1 : -1;
    case CH_L123S:
        if (channel == NxConf::CHANNEL_S)
            return 3;
        return channel >= NxConf::CHANNEL_L1 && channel <= NxConf::CHANNEL_L3 ? channel - 1 : -1;
    case CH_ANY:
        return 0;
    }
    return -1;
}

// Mask of channel k (0 L1 .. 3 N/S) for a pattern.
uint32_t maskOf(int pattern, int k, uint32_t distMask)
{
    if (pattern >= 0)
        return uint32_t(pattern);
    if (pattern == MASK_DIST)
        return distMask;
    if (pattern == MASK_NONE)
        return 0;
    if (k == 3)
        return pattern == MASK_A_N128 ? 128 : 0;
    const int family = pattern == MASK_V ? 0 : pattern == MASK_U ? 2 : 1;
    return tc_c_phaseMasks[family][k];
}

void located(Location& loc, NxFrameType frame, uint32_t value, uint32_t time, uint32_t mask)
{
    loc.frameType = frame;
    loc.valueOffset = value;
    loc.timeStamp = time;
    loc.mask = mask;
}

// Cycle-aggregated values: offsets of the first channel per period, tc_c_none when absent.
struct CycleRow {
    const char* name;
    Channels channels;
    int halfCycle;
    int halfCycleTime;
    int cycles1012;
    int cycles150180;
    int longPeriod;
    int maskCycles;
    int maskLong;
};

const CycleRow tc_c_cycleRows[] = {
    {"Arms", CH_L123N, 372, 3540, 80, 88, 88, MASK_A, MASK_A},
    {"Urms", CH_L123, 756, 4308, 96, 104, 104, MASK_U, MASK_A},
    {"Vrms", CH_L123N, 1044, 4884, 108, 116, 116, MASK_V, MASK_A},
    {"Apk+", CH_L123N, 1428, 3540, 124, 132, 132, MASK_A, MASK_A},
    {"Upk+", CH_L123, 1812, 4308, 140, 148, 148, MASK_U, MASK_A},
    {"Vpk+", CH_L123N, 2100, 4884, 152, 160, 160, MASK_V, MASK_A},
    {"Apk-", CH_L123N, 2484, 3540, 168, 176, 176, MASK_A, MASK_A},
    {"Upk-", CH_L123, 2868, 4308, 184, 192, 192, MASK_U, MASK_A},
    {"Vpk-", CH_L123N, 3156, 4884, 196, 204, 204, MASK_V, MASK_A},
    {"Acf", CH_L123N, tc_c_none, 0, 212, 220, 220, MASK_A, MASK_A},
    {"Ucf", CH_L123, tc_c_none, 0, 228, 236, 236, MASK_U, MASK_A},
    {"Vcf", CH_L123N, tc_c_none, 0, 240, 248, 248, MASK_V, MASK_A},
    {"Pinst", CH_L123, tc_c_none, 0, 256, 264, 264, MASK_V, MASK_A},
    {"FHL", CH_L123, tc_c_none, 0, 268, 300, 300, MASK_V, MASK_V},
    {"KF", CH_L123, tc_c_none, 0, 280, 312, 312, MASK_V, MASK_A},
    {"FK", CH_L123, tc_c_none, 0, 292, 324, 324, MASK_V, MASK_V},
    {"a2", CH_SYSTEM, tc_c_none, 0, 304, 336, 336, 146, 146},
    {"u2", CH_SYSTEM, tc_c_none, 0, 308, 340, 340, 292, 292},
    {"a0", CH_SYSTEM, tc_c_none, 0, 316, 348, 348, 146, 146},
    {"u0", CH_SYSTEM, tc_c_none, 0, 320, 352, 352, 292, 2},
    {"Aseqp", CH_SYSTEM, tc_c_none, 0, 324, 356, 356, 0, 2},
    {"Useqp", CH_SYSTEM, tc_c_none, 0, 328, 360, 360, 0, 2},
    {"Aseqn", CH_SYSTEM, tc_c_none, 0, 336, 368, 368, 0, 2},
    {"Useqn", CH_SYSTEM, tc_c_none, 0, 340, 372, 372, 0, 2},
    {"Aseqz", CH_SYSTEM, tc_c_none, 0, 348, 380, 380, 0, 2},
    {"Useqz", CH_SYSTEM, tc_c_none, 0, 352, 384, 384, 0, 2},
    {"A12-phi", CH_SYSTEM, tc_c_none, 0, 356, 388, 388, 0, 2},
    {"A23-phi", CH_SYSTEM, tc_c_none, 0, 360, 392, 392, 0, 2},
    {"A31-phi", CH_SYSTEM, tc_c_none, 0, 364, 396, 396, 0, 2},
    {"U12-phi", CH_SYSTEM, tc_c_none, 0, 368, 400, 400, 0, 2},
    {"U23-phi", CH_SYSTEM, tc_c_none, 0, 372, 404, 404, 0, 2},
    {"U31-phi", CH_SYSTEM, tc_c_none, 0, 376, 408, 408, 0, 2},
    {"V12-phi", CH_SYSTEM, tc_c_none, 0, 380, 412, 412, 0, 2},
    {"V23-phi", CH_SYSTEM, tc_c_none, 0, 384, 416, 416, 0, 2},
    {"V31-phi", CH_SYSTEM, tc_c_none, 0, 388, 420, 420, 0, 2},
    {"VA1-phi", CH_SYSTEM, tc_c_none, 0, 392, 424, 424, 0, 2},
    {"VA2-phi", CH_SYSTEM, tc_c_none, 0, 396, 428, 428, 0, 2},
    {"VA3-phi", CH_SYSTEM, tc_c_none, 0, 400, 432, 432, 0, 2},
    {"Ad", CH_L123, tc_c_none, 0, 404, 436, 436, MASK_A, MASK_A},
    {"Ud", CH_L123, tc_c_none, 0, 416, 448, 448, MASK_U, MASK_A},
    {"Vd", CH_L123, tc_c_none, 0, 428, 460, 460, MASK_V, MASK_A},
    {"Athdf", CH_L123, tc_c_none, 0, 440, 472, 472, MASK_A, MASK_A},
    {"Uthdf", CH_L123, tc_c_none, 0, 452, 484, 484, MASK_U, MASK_A},
    {"Vthdf", CH_L123, tc_c_none, 0, 464, 496, 496, MASK_V, MASK_A},
    {"Athde", CH_SYSTEM, tc_c_none, 0, 476, 508, 508, 0, 2},
    {"Vthde", CH_SYSTEM, tc_c_none, 0, 480, 512, 512, 0, 2},
    {"Athdr", CH_L123N, tc_c_none, 0, 484, 516, 516, MASK_A, MASK_A},
    {"Uthdr", CH_L123, tc_c_none, 0, 500, 532, 532, MASK_U, MASK_A},
    {"Vthdr", CH_L123N, tc_c_none, 0, 512, 544, 544, MASK_V, MASK_A},
    {"A-hrms", CH_L123N, tc_c_none, 0, 6160, 6192, 6192, MASK_A_N128, MASK_A},
    {"U-hrms", CH_L123, tc_c_none, 0, 6176, 6208, 6208, MASK_A, MASK_A},
    {"V-hrms", CH_L123N, tc_c_none, 0, 6188, 6220, 6220, MASK_A_N128, MASK_A},
    {"AXHRP", CH_SYSTEM, tc_c_none, 0, 14024, 14056, 14056, 4, 2},
    {"VXHRP", CH_SYSTEM, tc_c_none, 0, 14028, 14060, 14060, 4, 2},
    {"AXHRN", CH_SYSTEM, tc_c_none, 0, 14032, 14064, 14064, 4, 2},
    {"VXHRN", CH_SYSTEM, tc_c_none, 0, 14036, 14068, 14068, 4, 2},
    {"AXHRZ", CH_SYSTEM, tc_c_none, 0, 14040, 14072, 14072, 4, 2},
    {"VXHRZ", CH_SYSTEM, tc_c_none, 0, 14044, 14076, 14076, 4, 2},
    {"UMSV1", CH_L123, tc_c_none, 0, 14528, 14560, 14560, MASK_V, MASK_A},
    {"VMSV1", CH_L123N, tc_c_none, 0, 14540, 14572, 14572, MASK_V, MASK_A},
    {"UMSV2", CH_L123, tc_c_none, 0, 14556, 14588, 14588, MASK_V, MASK_A},
    {"VMSV2", CH_L123N, tc_c_none, 0, 14568, 14600, 14600, MASK_V, MASK_A},
    {"UBIN", CH_L123, tc_c_none, 0, 14584, 14616, 14616, MASK_A, MASK_A},
    {"VBIN", CH_L123, tc_c_none, 0, 23584, 23616, 23616, MASK_A, MASK_A},
};

bool cycleMeasure(Request const& r, Location& loc)
{
    const QString& n = r.name;
    // Frequencies: the distribution mask is set before the channel is tested.
    if (n == QLatin1String("Hz") || n == QLatin1String("Hz0.5c")) {
        const bool halfOnly = n == QLatin1String("Hz0.5c");
        NxFrameType frame = NxFrameRaw::FRAME_NONE;
        uint32_t value = 0, time = 0;
        switch (r.period) {
        case NxConf::PERIOD_HALF_CYCLE:
            frame = NxFrameRaw::FRAME_1B, value = 80, time = 176;
            loc.count = r.fiftyHz ? 20 : 24;
            break;
        case NxConf::PERIOD_10_12C:
            frame = NxFrameRaw::FRAME_1B, value = 368, time = 5660;
            break;
        case NxConf::PERIOD_150_180C:
            frame = NxFrameRaw::FRAME_150180C, value = 80, time = 92;
            break;
        case NxConf::PERIOD_10S:
            frame = NxFrameRaw::FRAME_10S, value = 80, time = 92;
            break;
        default:
            return true;
        }
        if (halfOnly && r.period != NxConf::PERIOD_HALF_CYCLE)
            return true;
        loc.mask = r.distMask;
        if (r.channel == NxConf::CHANNEL_EMPTY)
            located(loc, frame, value, time, r.distMask);
        return true;
    }
    for (CycleRow const& row : tc_c_cycleRows) {
        if (n != QLatin1String(row.name))
            continue;
        const int k = channelIndex(row.channels, r.channel);
        switch (r.period) {
        case NxConf::PERIOD_HALF_CYCLE:
            if (row.halfCycle == tc_c_none)
                return true;
            loc.count = r.fiftyHz ? 20 : 24;
            if (k >= 0)
                located(loc, NxFrameRaw::FRAME_1B, uint32_t(row.halfCycle + 96 * k),
                        uint32_t(row.halfCycleTime + 192 * k), maskOf(row.maskCycles, k, r.distMask));
            return true;
        case NxConf::PERIOD_10_12C:
        case NxConf::PERIOD_150_180C: {
            if (k < 0)
                return true;
            const bool c1012 = r.period == NxConf::PERIOD_10_12C;
            const int base = c1012 ? row.cycles1012 : row.cycles150180;
            const int stride = n.endsWith(QLatin1String("BIN")) ? 3000 : 4;
            located(loc, c1012 ? NxFrameRaw::FRAME_1A : NxFrameRaw::FRAME_3, uint32_t(base + stride * k),
                    c1012 ? 32592 : 32624, maskOf(row.maskCycles, k, r.distMask));
            return true;
        }
        case NxConf::PERIOD_3S:
            // Only the voltage spectra have a 3-second place, in "Frame4".
            if (n == QLatin1String("UBIN") || n == QLatin1String("VBIN")) {
                if (k >= 0)
                    located(loc, NxFrameRaw::FRAME_4, uint32_t((n == QLatin1String("UBIN") ? 436 : 9460) + 3008 * k),
                            18492, maskOf(MASK_A, k, r.distMask));
            }
            return true;
        case NxConf::PERIOD_10MIN:
        case NxConf::PERIOD_2H: {
            // The signalling voltages of the neutral are not kept over long periods.
            const bool noNeutral = n == QLatin1String("VMSV1") || n == QLatin1String("VMSV2");
            if (k < 0 || (noNeutral && k == 3))
                return true;
            const int stride = n.endsWith(QLatin1String("BIN")) ? 3000 : 4;
            located(loc, r.period == NxConf::PERIOD_10MIN ? NxFrameRaw::FRAME_10MIN : NxFrameRaw::FRAME_2H,
                    uint32_t(row.longPeriod + stride * k), 51044, maskOf(row.maskLong, k, r.distMask));
            return true;
        }
        default:
            return true;
        }
    }
    // Flicker: "Pst" over 10 minutes only, "Plt" over 10 minutes and 2 hours.
    if (n == QLatin1String("Pst") || n == QLatin1String("Plt")) {
        const bool pst = n == QLatin1String("Pst");
        const bool ok = r.period == NxConf::PERIOD_10MIN || (!pst && r.period == NxConf::PERIOD_2H);
        const int k = channelIndex(CH_L123, r.channel);
        if (ok && k >= 0)
            located(loc, r.period == NxConf::PERIOD_10MIN ? NxFrameRaw::FRAME_10MIN : NxFrameRaw::FRAME_2H,
                    uint32_t((pst ? 276 : 288) + 4 * k), 32624, maskOf(MASK_V, k, r.distMask));
        return true;
    }
    return false;
}

// Extremes that only the software aggregates hold: offsets of L1, L2, L3 and N (tc_c_none).
struct AggregateRow {
    const char* name;
    NxConf::Period period;
    NxAcquisition::NxFrameSomType som;
    uint32_t time;
    int offsets[4];
};

const AggregateRow tc_c_aggregateRows[] = {
    {"ArmsMin", NxConf::PERIOD_10_12C, NxAcquisition::FRAME_SOM_HALF_CYCLES, 256, {80, 84, 88, 92}},
    {"UrmsMin", NxConf::PERIOD_10_12C, NxAcquisition::FRAME_SOM_HALF_CYCLES, 256, {96, 100, 104, tc_c_none}},
    {"VrmsMin", NxConf::PERIOD_10_12C, NxAcquisition::FRAME_SOM_HALF_CYCLES, 256, {108, 112, 116, 120}},
    {"ArmsMax", NxConf::PERIOD_10_12C, NxAcquisition::FRAME_SOM_HALF_CYCLES, 256, {124, 128, 132, 136}},
    {"UrmsMax", NxConf::PERIOD_10_12C, NxAcquisition::FRAME_SOM_HALF_CYCLES, 256, {140, 144, 148, tc_c_none}},
    {"VrmsMax", NxConf::PERIOD_10_12C, NxAcquisition::FRAME_SOM_HALF_CYCLES, 256, {152, 156, 160, 164}},
    {"ApkmMIN", NxConf::PERIOD_10_12C, NxAcquisition::FRAME_SOM_HALF_CYCLES, 256, {168, 172, 176, 180}},
    {"UpkmMIN", NxConf::PERIOD_10_12C, NxAcquisition::FRAME_SOM_HALF_CYCLES, 256, {184, 188, 192, tc_c_none}},
    {"VpkmMIN", NxConf::PERIOD_10_12C, NxAcquisition::FRAME_SOM_HALF_CYCLES, 256, {196, 200, 204, 208}},
    {"ApkpMAX", NxConf::PERIOD_10_12C, NxAcquisition::FRAME_SOM_HALF_CYCLES, 256, {212, 216, 220, 224}},
    {"UpkpMAX", NxConf::PERIOD_10_12C, NxAcquisition::FRAME_SOM_HALF_CYCLES, 256, {228, 232, 236, tc_c_none}},
    {"VpkpMAX", NxConf::PERIOD_10_12C, NxAcquisition::FRAME_SOM_HALF_CYCLES, 256, {240, 244, 248, 252}},
    {"UBINMAX", NxConf::PERIOD_10_12C, NxAcquisition::FRAME_SOM_1012_CYCLES, 79392, {61280, 64280, 67280, tc_c_none}},
    {"VBINMAX", NxConf::PERIOD_10_12C, NxAcquisition::FRAME_SOM_1012_CYCLES, 79392, {70280, 73280, 76280, tc_c_none}},
    {"ApkmMIN", NxConf::PERIOD_150_180C, NxAcquisition::FRAME_SOM_150180_CYCLES, 79480, {80, 84, 88, 92}},
    {"UpkmMIN", NxConf::PERIOD_150_180C, NxAcquisition::FRAME_SOM_150180_CYCLES, 79480, {96, 100, 104, tc_c_none}},
    {"VpkmMIN", NxConf::PERIOD_150_180C, NxAcquisition::FRAME_SOM_150180_CYCLES, 79480, {108, 112, 116, 120}},
    {"ApkpMAX", NxConf::PERIOD_150_180C, NxAcquisition::FRAME_SOM_150180_CYCLES, 79480, {124, 128, 132, 136}},
    {"UpkpMAX", NxConf::PERIOD_150_180C, NxAcquisition::FRAME_SOM_150180_CYCLES, 79480, {140, 144, 148, tc_c_none}},
    {"VpkpMAX", NxConf::PERIOD_150_180C, NxAcquisition::FRAME_SOM_150180_CYCLES, 79480, {152, 156, 160, 164}},
    {"UBINMAX",
     NxConf::PERIOD_150_180C,
     NxAcquisition::FRAME_SOM_150180_CYCLES,
     79480,
     {61368, 64368, 67368, tc_c_none}},
    {"VBINMAX",
     NxConf::PERIOD_150_180C,
     NxAcquisition::FRAME_SOM_150180_CYCLES,
     79480,
     {70368, 73368, 76368, tc_c_none}},
};

bool aggregateMeasure(Request const& r, Location& loc)
{
    bool known = false;
    for (AggregateRow const& row : tc_c_aggregateRows) {
        if (r.name != QLatin1String(row.name))
            continue;
        known = true;
        if (row.period != r.period)
            continue;
        loc.somType = row.som;
        const int k = channelIndex(CH_L123N, r.channel);
        if (k >= 0 && row.offsets[k] != tc_c_none) {
            static constexpr uint32_t masks[4] = {4, 32, 256, 256};
            located(loc, NxFrameRaw::FRAME_NONE, uint32_t(row.offsets[k]), row.time, masks[k]);
        }
        return true;
    }
    return known;
}

// Powers and DC values: offset of L1 in "Frame2" and "Frame4"; the long frames add 32552.
struct PowerRow {
    const char* name;
    Channels channels;
    int offset;
    int maskPhase;
    int maskSum; // at 200 ms and 3 s
    int maskLong;
};

const PowerRow tc_c_powerRows[] = {
    {"Adc", CH_L123S, 80, MASK_A, 0, MASK_A},
    {"Udc", CH_L123, 96, MASK_U, 0, MASK_A},
    {"Vdc", CH_L123S, 108, MASK_V, 0, MASK_A},
    {"P", CH_L123S, 124, MASK_V, MASK_DIST, MASK_A},
    {"P1", CH_L123S, 140, MASK_V, MASK_DIST, MASK_A},
    {"Pdc", CH_L123S, 156, MASK_V, MASK_DIST, MASK_A},
    {"Q1", CH_L123S, 172, MASK_V, MASK_DIST, MASK_A},
    {"N", CH_L123S, 188, MASK_V, MASK_DIST, MASK_A},
    {"D", CH_L123S, 204, MASK_V, MASK_DIST, MASK_A},
    {"S", CH_L123S, 220, MASK_V, MASK_DIST, MASK_A},
    {"PF", CH_L123S, 236, MASK_V, MASK_DIST, MASK_A},
    {"PF1", CH_L123S, 252, MASK_V, MASK_DIST, MASK_A},
    {"tan phi", CH_L123S, 268, MASK_V, MASK_DIST, MASK_A},
    {"Ph", CH_L123S, 284, MASK_V, MASK_DIST, MASK_A},
    {"P1P", CH_SYSTEM, 300, 1, 1, 2},
    {"Q1P", CH_SYSTEM, 304, 1, 1, 2},
    {"DI", CH_L123S, 308, MASK_V, MASK_DIST, MASK_A},
    {"DV", CH_L123S, 324, MASK_V, MASK_DIST, MASK_A},
    {"Dh", CH_L123S, 340, MASK_V, MASK_DIST, MASK_A},
    {"S1", CH_L123S, 356, MASK_V, MASK_DIST, MASK_A},
    {"S1P", CH_SYSTEM, 372, 1, 1, 2},
    {"SNF", CH_L123S, 376, MASK_V, MASK_DIST, MASK_A},
    {"Sh", CH_L123S, 392, MASK_V, MASK_DIST, MASK_A},
    {"S1U", CH_SYSTEM, 408, 1, 1, 2},
    {"PF1P", CH_SYSTEM, 412, 1, 1, 2},
    {"PFNF", CH_L123S, 416, MASK_V, MASK_DIST, MASK_A},
    {"LUNB", CH_SYSTEM, 432, 1, 1, 2},
};

// The energy counters, in the order of their groups in the energy aggregate.
const char* const tc_c_energyNames[] = {"PdchCapacitive",
                                        "PdchGenerated",
                                        "PhConsumed",
                                        "PhGenerated",
                                        "Q1hCapacitiveConsumed",
                                        "Q1hCapacitiveGenerated",
                                        "Q1hInductiveConsumed",
                                        "Q1hInductiveGenerated",
                                        "NhConsumed",
                                        "NhGenerated",
                                        "DhConsumed",
                                        "DhGenerated",
                                        "ShConsumed",
                                        "ShGenerated"};

bool powerMeasure(Request const& r, Location& loc)
{
    const bool shortPeriod = r.period == NxConf::PERIOD_200MS || r.period == NxConf::PERIOD_3S;
    const bool longPeriod = r.period == NxConf::PERIOD_10MIN || r.period == NxConf::PERIOD_2H;
    for (PowerRow const& row : tc_c_powerRows) {
        if (r.name != QLatin1String(row.name))
            continue;
        if (shortPeriod) {
            const int k = channelIndex(row.channels, r.channel);
            if (k < 0)
                return true;
            const uint32_t mask =
                k == 3 ? maskOf(row.maskSum, k, r.distMask)
                       : (row.channels == CH_SYSTEM ? uint32_t(row.maskPhase) : maskOf(row.maskPhase, k, r.distMask));
            const bool p200 = r.period == NxConf::PERIOD_200MS;
            located(loc, p200 ? NxFrameRaw::FRAME_2 : NxFrameRaw::FRAME_4, uint32_t(row.offset + 4 * k),
                    p200 ? 444 : 18492, mask);
        } else if (longPeriod) {
            // Long frames: "Adc" has the neutral in place of the sum, the sums have mask 0.
            const bool adc = r.name == QLatin1String("Adc");
            const int k = channelIndex(adc ? CH_L123N : row.channels, r.channel);
            if (k < 0)
                return true;
            const uint32_t mask =
                row.channels == CH_SYSTEM ? uint32_t(row.maskLong) : (k == 3 ? 0 : maskOf(row.maskLong, k, r.distMask));
            located(loc, r.period == NxConf::PERIOD_10MIN ? NxFrameRaw::FRAME_10MIN : NxFrameRaw::FRAME_2H,
                    uint32_t(row.offset + 32552 + 4 * k), 18492 + 32552, mask);
        }
        return true;
    }
    for (int g = 0; g < 14; ++g) {
        if (r.name != QLatin1String(tc_c_energyNames[g]))
            continue;
        if (!shortPeriod)
            return true;
        loc.somType = NxAcquisition::FRAME_SOM_ENERGY;
        const int k = channelIndex(CH_L123S, r.channel);
        static constexpr uint32_t masks[4] = {4, 32, 256, 256};
        if (k >= 0)
            located(loc, NxFrameRaw::FRAME_NONE, uint32_t(80 + 20 * g + 4 * k), 0, masks[k]);
        return true;
    }
    if (r.name == QLatin1String("UtcStart") || r.name == QLatin1String("UtcEnd")) {
        if (!shortPeriod)
            return true;
        loc.somType = NxAcquisition::FRAME_SOM_ENERGY;
        if (r.channel == NxConf::CHANNEL_EMPTY)
            located(loc, NxFrameRaw::FRAME_NONE, r.name == QLatin1String("UtcStart") ? 360 : 368, 0, 4);
        return true;
    }
    return false;
}

// Rank-indexed values: L1 bases at 10/12 cycles.
struct HarmonicRow {
    const char* name;
    Channels channels;
    unsigned entries; // per channel
    bool fundamental; // entry 1, rank ignored
    int raw;
    int ratioRms; // tc_c_none: no ratio form (the angles)
    int ratioFun;
    bool longAlways; // at 10 min and 2 h also without the raw form asked
};

const HarmonicRow tc_c_harmonicRows[] = {
    {"A-h", CH_L123N, 128, false, 528, 80, 11300, false},
    {"U-h", CH_L123, 128, false, 2576, 2128, 12836, false},
    {"V-h", CH_L123N, 128, false, 4112, 3664, 14372, false},
    {"A-ih", CH_L123N, 127, false, 6204, 5712, 15908, true},
    {"U-ih", CH_L123, 127, false, 8236, 7744, 17432, true},
    {"V-ih", CH_L123N, 127, false, 9760, 9268, 18956, true},
    {"A-hFund", CH_L123N, 128, true, 528, 80, 11300, false},
    {"U-hFund", CH_L123, 128, true, 2576, 2128, 12836, true},
    {"V-hFund", CH_L123N, 128, true, 4112, 3664, 14372, false},
    {"A-ihFund", CH_L123N, 127, true, 6204, 5712, 15908, true},
    {"U-ihFund", CH_L123, 127, true, 8236, 7744, 17432, true},
    {"V-ihFund", CH_L123N, 127, true, 9760, 9268, 18956, true},
    {"A-hang", CH_L123, 62, false, 11792, tc_c_none, tc_c_none, true},
    {"U-hang", CH_L123, 62, false, 12536, tc_c_none, tc_c_none, true},
    {"V-hang", CH_L123, 62, false, 13280, tc_c_none, tc_c_none, true},
};

bool harmonicMeasure(Request const& r, Location& loc)
{
    for (HarmonicRow const& row : tc_c_harmonicRows) {
        if (r.name != QLatin1String(row.name))
            continue;
        const bool angles = row.ratioRms == tc_c_none;
        const bool inter = row.entries == 127;
        const unsigned entry = row.fundamental ? 1 : r.rank;
        const unsigned stride = row.entries * 4;
        const int k = channelIndex(row.channels, r.channel);
        const bool c1012 = r.period == NxConf::PERIOD_10_12C;
        const bool c150180 = r.period == NxConf::PERIOD_150_180C;
        if (c1012 || c150180) {
            const NxFrameType frame = c1012 ? NxFrameRaw::FRAME_1A : NxFrameRaw::FRAME_3;
            if (angles || r.rapport != NxConf::HARMONIC_RAPPORT_RATIO) {
                // A rank past its array would point into the next channel or the next block.
                if (k < 0 || entry >= row.entries)
                    return true;
                const uint32_t mask = angles ? maskOf(MASK_U, k, r.distMask)
                                             : (k == 3 ? (inter ? 128u : 0u) : maskOf(MASK_A, k, r.distMask));
                located(loc, frame, uint32_t(row.raw + (c1012 ? 0 : 32)) + stride * unsigned(k) + 4 * entry,
                        c1012 ? 32592 : 32624, mask);
                return true;
            }
            loc.somType = c1012 ? NxAcquisition::FRAME_SOM_1012_CYCLES : NxAcquisition::FRAME_SOM_150180_CYCLES;
            if (k < 0 || entry >= row.entries)
                return true;
            // The neutral has no ratio to the fundamental.
            const bool fun = r.ratioToFundamental && k < 3;
            const uint32_t base = uint32_t((fun ? row.ratioFun : row.ratioRms) + (c1012 ? 0 : 88));
            const int pattern = r.name.startsWith(QLatin1Char('A'))   ? MASK_A
                                : r.name.startsWith(QLatin1Char('U')) ? MASK_U
                                                                      : MASK_V;
            located(loc, frame, base + stride * unsigned(k) + 4 * entry, c1012 ? 79392 : 79480,
                    k == 3 ? 0 : maskOf(pattern, k, r.distMask));
            return true;
        }
        if (r.period == NxConf::PERIOD_10MIN || r.period == NxConf::PERIOD_2H) {
            const bool given = row.longAlways || r.rapport == NxConf::HARMONIC_RAPPORT_RAW;
            if (!given || k < 0 || entry >= row.entries)
                return true;
            const uint32_t mask = angles ? maskOf(MASK_A, k, r.distMask) : maskOf(MASK_A_N128, k, r.distMask);
            located(loc, r.period == NxConf::PERIOD_10MIN ? NxFrameRaw::FRAME_10MIN : NxFrameRaw::FRAME_2H,
                    uint32_t(row.raw + 32) + stride * unsigned(k) + 4 * entry, 51044, mask);
        }
        return true;
    }
    return false;
}

// Sample blocks of the window, at 10/12 cycles: offset in the phase frames and in "Frame0D".
struct SampleRow {
    const char* name;
    int phase;
    int neutral; // tc_c_none: no neutral
    bool timed;  // also gives the window's sample time stamps and mask A
};

const SampleRow tc_c_sampleRows[] = {
    {"VxRawSamples", 24, 24, false},
    {"VxScaleSamples", 12312, 12312, false},
    {"VxRawSamplesMax", 12360, 12360, false},
    {"VxScaleSamplesMax", 24648, 24648, false},
    {"VxRawSamplesMin", 24696, 24696, false},
    {"VxScaleSamplesMin", 36984, 36984, false},
    {"AxRawSamples", 37032, 37032, true},
    {"AxScaleSamples", 49320, 49320, false},
    {"AxRawSamplesMax", 49368, 49368, false},
    {"AxScaleSamplesMax", 61656, 61656, false},
    {"AxRawSamplesMin", 61704, 61704, false},
    {"AxScaleSamplesMin", 73992, 73992, false},
    {"UxRawSamples", 74040, tc_c_none, true},
    {"UxScaleSamples", 86328, tc_c_none, false},
    {"UxRawSamplesMax", 86376, tc_c_none, false},
    {"UxScaleSamplesMax", 98664, tc_c_none, false},
    {"UxRawSamplesMin", 98712, tc_c_none, false},
    {"UxScaleSamplesMin", 111000, tc_c_none, false},
    {"VxZeroCrossingSamples", 111048, 74040, false},
    {"AxZeroCrossingSamples", 111050, 74042, false},
    {"UxZeroCrossingSamples", 111052, tc_c_none, false},
};

const char* const tc_c_wholeSampleNames[] = {"ASamples",    "USamples",    "VSamples",    "ASamplesMax", "USamplesMax",
                                             "VSamplesMax", "ASamplesMin", "USamplesMin", "VSamplesMin"};

const NxFrameType tc_c_sampleFrames[4] = {NxFrameRaw::FRAME_0A, NxFrameRaw::FRAME_0B, NxFrameRaw::FRAME_0C,
                                          NxFrameRaw::FRAME_0D};

struct TransientRow {
    const char* name;
    uint32_t offset;
};

const TransientRow tc_c_transientRows[] = {
    {"TransTrigChannel", 24}, {"TransNbV1", 28},   {"TransNbU1", 28},       {"TransCharacV1", 32},
    {"TransCharacU1", 32},    {"TransNbV2", 176},  {"TransNbU2", 176},      {"TransCharacV2", 180},
    {"TransCharacU2", 180},   {"TransNbV3", 324},  {"TransNbU3", 324},      {"TransCharacV3", 328},
    {"TransCharacU3", 328},   {"TransNbVN", 472},  {"TransCharacVN", 476},  {"TransNbA1", 620},
    {"TransCharacA1", 624},   {"TransNbA2", 768},  {"TransCharacA2", 772},  {"TransNbA3", 916},
    {"TransCharacA3", 920},   {"TransNbAN", 1064}, {"TransCharacAN", 1068},
};

struct SurgeRow {
    const char* name;
    NxFrameType frame;
    uint32_t first;
};

const SurgeRow tc_c_surgeRows[] = {
    {"SurgeCharac", NxFrameRaw::FRAME_14, 28},
    {"SurgeCharacV1E", NxFrameRaw::FRAME_14, 56},
    {"SurgeCharacV2E", NxFrameRaw::FRAME_14, 76},
    {"SurgeCharacV3E", NxFrameRaw::FRAME_14, 96},
    {"SurgeCharacVNE", NxFrameRaw::FRAME_14, 116},
    {"SurgeRawSamplesV1E", NxFrameRaw::FRAME_15, 28},
    {"SurgeScaleSamplesV1E", NxFrameRaw::FRAME_15, 4124},
    {"SurgeRawSamplesV2E", NxFrameRaw::FRAME_15, 4128},
    {"SurgeScaleSamplesV2E", NxFrameRaw::FRAME_15, 8224},
    {"SurgeRawSamplesV3E", NxFrameRaw::FRAME_15, 8228},
    {"SurgeScaleSamplesV3E", NxFrameRaw::FRAME_15, 12324},
    {"SurgeRawSamplesVNE", NxFrameRaw::FRAME_15, 12328},
    {"SurgeScaleSamplesVNE", NxFrameRaw::FRAME_15, 16424},
    {"SurgeUtcStep", NxFrameRaw::FRAME_15, 16428},
    {"SurgeUtc", NxFrameRaw::FRAME_15, 16436},
};

bool sampleMeasure(Request const& r, Location& loc)
{
    const int k = channelIndex(CH_L123N, r.channel);
    for (SampleRow const& row : tc_c_sampleRows) {
        if (r.name != QLatin1String(row.name))
            continue;
        if (r.period != NxConf::PERIOD_10_12C || k < 0 || (k == 3 && row.neutral == tc_c_none))
            return true;
        located(loc, tc_c_sampleFrames[k], uint32_t(k == 3 ? row.neutral : row.phase),
                row.timed ? (k == 3 ? 74044 : 111056) : 0, row.timed ? maskOf(MASK_A, k, r.distMask) : 0);
        return true;
    }
    // Time and trigger words, by value: the trigger names stand twice in the measure table.
    struct WordRow {
        int measure;
        int phase;
        int neutral;
    };
    static constexpr WordRow words[] = {{128, 111056, 74044}, {129, 111152, 74140},     {130, 111252, 74240},
                                        {131, 111256, 74244}, {132, 111260, tc_c_none}, {133, 111264, 74248},
                                        {134, 111268, 74252}, {135, 111272, tc_c_none}};
    for (WordRow const& w : words) {
        if (r.measure != w.measure)
            continue;
        if (k >= 0 && (k < 3 || w.neutral != tc_c_none))
            located(loc, tc_c_sampleFrames[k], uint32_t(k == 3 ? w.neutral : w.phase), 0, 0);
        return true;
    }
    for (const char* whole : tc_c_wholeSampleNames) {
        if (r.name != QLatin1String(whole))
            continue;
        const bool u = r.name.startsWith(QLatin1Char('U'));
        if (r.period == NxConf::PERIOD_10_12C && k >= 0 && !(u && k == 3)) {
            loc.frameType = tc_c_sampleFrames[k];
            loc.writeValueOffset = false;
        }
        return true;
    }
    for (TransientRow const& row : tc_c_transientRows) {
        if (r.name == QLatin1String(row.name)) {
            located(loc, NxFrameRaw::FRAME_13, row.offset, 0, 0);
            return true;
        }
    }
    for (SurgeRow const& row : tc_c_surgeRows) {
        if (r.name != QLatin1String(row.name))
            continue;
        // Four surges a frame, numbered from 1.
        if (r.rank >= 1 && r.rank <= 4)
            located(loc, row.frame, row.first + (row.frame == NxFrameRaw::FRAME_14 ? 108u : 16416u) * (r.rank - 1), 0,
                    0);
        return true;
    }
    return false;
}

Location locate(Request const& r)
{
    Location loc;
    if (r.measure < 2 || r.measure > 255)
        return loc;
    if (cycleMeasure(r, loc) || aggregateMeasure(r, loc) || powerMeasure(r, loc) || harmonicMeasure(r, loc) ||
        sampleMeasure(r, loc))
        return loc;
    return loc;
}

void write(Location const& loc, uint32_t* valueOffset, uint32_t* timeStampOffset, uint32_t* statusMask,
           uint32_t* valueCount)
{
    if (loc.writeValueOffset)
        *valueOffset = loc.valueOffset;
    if (statusMask)
        *statusMask = loc.mask;
    if (valueCount)
        *valueCount = loc.count;
    if (timeStampOffset)
        *timeStampOffset = loc.timeStamp;
}

} // namespace

void MeasToFrameOffset(NxConf::NxGlobalType globalType, NxConf::NxChannel channel, NxConf::NxPeriod period,
                       NxConf::NxNominalFreq nominalFreq, uint8_t harmonicRank, NxConf::NxHarmRatiosRef harmRatiosRef,
                       NxConf::NxDistributionSystem distributionSystem, NxFrameRaw::NxFrameType* frameType,
                       uint32_t* valueOffset, NxAcquisition::NxFrameSomType* frameSomType,
                       NxConf::NxHarmonicRapport harmonicRapport, uint32_t* timeStampOffset, uint32_t* statusMask,
                       uint32_t* valueCount)
{
    const Request request{int(globalType.value()),
                          globalType.toText(),
                          channel.value(),
                          period.value(),
                          nominalFreq.value() == NxConf::NOMINAL_FREQ_50HZ,
                          harmonicRank,
                          harmRatiosRef.value() == NxConf::HARM_RATIOS_REF_FUNDAMENTAL,
                          NxContainer::NxDistToChannelIndex(distributionSystem),
                          harmonicRapport};
    const Location loc = locate(request);
    *frameSomType = loc.somType;
    *frameType = loc.frameType;
    write(loc, valueOffset, timeStampOffset, statusMask, valueCount);
}

bool neutralIsPhasesSum(NxConf::NxGlobalType globalType, NxConf::NxPeriod period)
{
    auto located = [&](NxConf::Channel channel) {
        const Request request{int(globalType.value()),
                              globalType.toText(),
                              channel,
                              period.value(),
                              true,
                              0,
                              false,
                              NxContainer::NxDistToChannelIndex(NxConf::NxDistributionSystem(NxConf::DISTRIBUTION_3P_4W)),
                              NxConf::HARMONIC_RAPPORT_RATIO};
        return locate(request).frameType != NxFrameRaw::FRAME_NONE;
    };
    return located(NxConf::CHANNEL_S) && !located(NxConf::CHANNEL_N);
}

void MeasToFrameOffset(NxConf::NxGlobalType globalType, NxConf::NxChannel channel, NxConf::NxPeriod period,
                       NxConf::NxNominalFreq nominalFreq, uint8_t harmonicRank, NxConf::NxHarmRatiosRef harmRatiosRef,
                       NxConf::NxDistributionSystem distributionSystem, NxAcquisition::NxSnapshotFrame* snapshotFrame,
                       uint32_t* valueOffset, NxConf::NxHarmonicRapport harmonicRapport, uint32_t* timeStampOffset,
                       uint32_t* statusMask, uint32_t* valueCount)
{
    NxFrameRaw::NxFrameType frame = NxFrameRaw::FRAME_NONE;
    NxAcquisition::NxFrameSomType som = NxAcquisition::FRAME_SOM_NONE;
    MeasToFrameOffset(globalType, channel, period, nominalFreq, harmonicRank, harmRatiosRef, distributionSystem, &frame,
                      valueOffset, &som, harmonicRapport, timeStampOffset, statusMask, valueCount);
    using namespace NxAcquisition;
    switch (frame) {
    case NxFrameRaw::FRAME_0A:
    case NxFrameRaw::FRAME_0B:
    case NxFrameRaw::FRAME_0C:
    case NxFrameRaw::FRAME_0D:
        *snapshotFrame = NxSnapshotFrame(SNAPSHOT_FRAME_0A + frame);
        return;
    case NxFrameRaw::FRAME_1A:
        *snapshotFrame = SNAPSHOT_FRAME_1A;
        return;
    case NxFrameRaw::FRAME_2:
        *snapshotFrame = SNAPSHOT_FRAME_2;
        return;
    case NxFrameRaw::FRAME_3:
        *snapshotFrame = SNAPSHOT_FRAME_3;
        return;
    case NxFrameRaw::FRAME_4:
        *snapshotFrame = SNAPSHOT_FRAME_4;
        return;
    case NxFrameRaw::FRAME_1B:
        *snapshotFrame = SNAPSHOT_FRAME_1B;
        return;
    case NxFrameRaw::FRAME_10MIN:
    case NxFrameRaw::FRAME_2H:
    case NxFrameRaw::FRAME_10S:
    case NxFrameRaw::FRAME_150180C:
        *snapshotFrame = NxSnapshotFrame(SNAPSHOT_FRAME_10MIN + (frame - NxFrameRaw::FRAME_10MIN));
        return;
    default:
        break;
    }
    switch (som) {
    case FRAME_SOM_ENERGY:
        *snapshotFrame = SNAPSHOT_ENERGY;
        break;
    case FRAME_SOM_HALF_CYCLES:
        *snapshotFrame = SNAPSHOT_HALF_CYCLES;
        break;
    case FRAME_SOM_1012_CYCLES:
        *snapshotFrame = SNAPSHOT_1012_CYCLES;
        break;
    case FRAME_SOM_150180_CYCLES:
        *snapshotFrame = SNAPSHOT_150180_CYCLES;
        break;
    case FRAME_SOM_3_SECONDS:
        *snapshotFrame = SNAPSHOT_3_SECONDS;
        break;
    default:
        *snapshotFrame = SNAPSHOT_NONE;
        break;
    }
}

} // namespace NxTrend
} // namespace NxTools
