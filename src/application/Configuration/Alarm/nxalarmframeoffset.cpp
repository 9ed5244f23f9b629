/*
 * Translates an alarm's measurement, period and channel into a position inside an acquisition
 * frame, using constant tables of byte offsets. toFrameOffset turns the channel into a small
 * index, lets locateAlarm pick the table for the period, and copies the resulting AlarmLocation to
 * its output pointers. A combination that no table row covers keeps the frame type FRAME_NONE, and
 * isLocated builds on that by probing single channels. isTaken joins this answer with isOffered,
 * and the two mask functions scan targets and periods through it. The code keeps no mutable state
 * of its own between calls.
 */
#include "Configuration/Alarm/nxalarmframeoffset.h"

#include "Configuration/Alarm/nxalarm.h"
#include "Configuration/Trend/nxmeastoframeoffset.h"
#include "ConfigurationEnums/nxchannelindex.h"
#include "ConfigurationEnums/nxglobaltype.h"

namespace NxTools {
namespace NxAlarm {

namespace {

using NxConf::AlarmMeasurement;

// The first three values index the rows of tc_c_alarmPhaseMasks, so their order must match it.
// FAMILY_SYSTEM has no row there, and phaseMask filters it out before indexing.
enum AlarmFamily : int { FAMILY_V, FAMILY_A, FAMILY_U, FAMILY_SYSTEM };

// Marks an absent offset, which is why AlarmHarmonicRow::neutral is signed.
constexpr int tc_c_alarmNone = -1;
// Rows are families, columns L1 to L3, and the set bit is 3 * column + family: U on L2 is bit 3 *
// 1 + 2 = 5, hence 0x020.
constexpr unsigned long tc_c_alarmPhaseMasks[3][3] = {
    {0x001, 0x008, 0x040}, {0x002, 0x010, 0x080}, {0x004, 0x020, 0x100}};

// Half-cycle values in "Frame1b": L1 offset, neutral present, family.
struct AlarmHalfCycleRow {
    AlarmMeasurement measurement;
    // Byte offset of the first L1 value. Each further channel lies 96 bytes on, room for 24 values
    // of 4 bytes.
    unsigned long first;
    // When false, index 3 must be refused: for URMS, 756 + 3 * 96 = 1044 is already the L1 offset
    // of VRMS.
    bool neutral;
    // Chooses the time stamp block as well as the status mask, because measurements of one family
    // share their time stamps here.
    AlarmFamily family;
};

const AlarmHalfCycleRow tc_c_alarmHalfCycleRows[] = {
    {NxConf::ALARM_MEAS_URMS, 756, false, FAMILY_U},       {NxConf::ALARM_MEAS_VRMS, 1044, true, FAMILY_V},
    {NxConf::ALARM_MEAS_ARMS, 372, true, FAMILY_A},        {NxConf::ALARM_MEAS_UPK_PLUS, 1812, false, FAMILY_U},
    {NxConf::ALARM_MEAS_VPK_PLUS, 2100, true, FAMILY_V},   {NxConf::ALARM_MEAS_APK_PLUS, 1428, true, FAMILY_A},
    {NxConf::ALARM_MEAS_UPK_MINUS, 2868, false, FAMILY_U}, {NxConf::ALARM_MEAS_VPK_MINUS, 3156, true, FAMILY_V},
    {NxConf::ALARM_MEAS_APK_MINUS, 2484, true, FAMILY_A},
};

// Single values of "Frame1a" and "Frame3": L1 offsets (system value for FAMILY_SYSTEM).
struct AlarmCycleRow {
    AlarmMeasurement measurement;
    // Offset in FRAME_1A. Channels follow 4 bytes apart, so VRMS on N is at 108 + 12 = 120.
    int cycles1012;
    // Offset in FRAME_3. It lies 8 bytes past the other column in the rows up to ACF and 32 bytes
    // past it from UTHDF on, so one constant cannot replace this column.
    int cycles150180;
    bool neutral;
    AlarmFamily family;
    // 0x124 unites the U bits of the three phases (0x004, 0x020 and 0x100), 0x092 the A bits and
    // 0x049 the V bits. It is 0 in the phase rows, whose mask comes from phaseMask.
    unsigned long systemMask;
};

const AlarmCycleRow tc_c_alarmCycleRows[] = {
    {NxConf::ALARM_MEAS_URMS, 96, 104, false, FAMILY_U, 0},
    {NxConf::ALARM_MEAS_VRMS, 108, 116, true, FAMILY_V, 0},
    {NxConf::ALARM_MEAS_ARMS, 80, 88, true, FAMILY_A, 0},
    {NxConf::ALARM_MEAS_UPK_PLUS, 140, 148, false, FAMILY_U, 0},
    {NxConf::ALARM_MEAS_VPK_PLUS, 152, 160, true, FAMILY_V, 0},
    {NxConf::ALARM_MEAS_APK_PLUS, 124, 132, true, FAMILY_A, 0},
    {NxConf::ALARM_MEAS_UPK_MINUS, 184, 192, false, FAMILY_U, 0},
    {NxConf::ALARM_MEAS_VPK_MINUS, 196, 204, true, FAMILY_V, 0},
    {NxConf::ALARM_MEAS_APK_MINUS, 168, 176, true, FAMILY_A, 0},
    {NxConf::ALARM_MEAS_UCF, 228, 236, false, FAMILY_U, 0},
    {NxConf::ALARM_MEAS_VCF, 240, 248, true, FAMILY_V, 0},
    {NxConf::ALARM_MEAS_ACF, 212, 220, true, FAMILY_A, 0},
    {NxConf::ALARM_MEAS_UTHDF, 452, 484, false, FAMILY_U, 0},
    {NxConf::ALARM_MEAS_VTHDF, 464, 496, false, FAMILY_V, 0},
    {NxConf::ALARM_MEAS_ATHDF, 440, 472, false, FAMILY_A, 0},
    {NxConf::ALARM_MEAS_UTHDR, 500, 532, false, FAMILY_U, 0},
    {NxConf::ALARM_MEAS_VTHDR, 512, 544, true, FAMILY_V, 0},
    {NxConf::ALARM_MEAS_ATHDR, 484, 516, true, FAMILY_A, 0},
    {NxConf::ALARM_MEAS_FHL, 268, 300, false, FAMILY_V, 0},
    {NxConf::ALARM_MEAS_FK, 292, 324, false, FAMILY_V, 0},
    {NxConf::ALARM_MEAS_KF, 280, 312, false, FAMILY_V, 0},
    {NxConf::ALARM_MEAS_U2, 308, 340, false, FAMILY_SYSTEM, 0x124},
    {NxConf::ALARM_MEAS_A2, 304, 336, false, FAMILY_SYSTEM, 0x092},
    {NxConf::ALARM_MEAS_U0, 320, 352, false, FAMILY_SYSTEM, 0x049},
    {NxConf::ALARM_MEAS_A0, 316, 348, false, FAMILY_SYSTEM, 0x092},
    {NxConf::ALARM_MEAS_VMSV1, 14540, 14572, true, FAMILY_V, 0},
    {NxConf::ALARM_MEAS_UMSV1, 14528, 14560, false, FAMILY_V, 0},
    {NxConf::ALARM_MEAS_VMSV2, 14568, 14600, true, FAMILY_V, 0},
    {NxConf::ALARM_MEAS_UMSV2, 14556, 14588, false, FAMILY_V, 0},
    {NxConf::ALARM_MEAS_UD, 416, 448, false, FAMILY_U, 0},
    {NxConf::ALARM_MEAS_VD, 428, 460, false, FAMILY_V, 0},
    {NxConf::ALARM_MEAS_AD, 404, 436, false, FAMILY_A, 0},
};

// DC and power values of "Frame2" and "Frame4": L1 offset, then N or S when present. The DC
// rows name their quantity: the word after L3 is the neutral's only where it is not the phases'
// sum, which is never the neutral's value.
struct AlarmPowerRow {
    AlarmMeasurement measurement;
    unsigned long first;
    NxConf::GlobalType neutral; // GT_NONE: no neutral
    // True where the word after L3 is the total requested through channel S. No row sets both this
    // and a neutral, since both would claim the same word at first + 12.
    bool sum;
    AlarmFamily family;
};

const AlarmPowerRow tc_c_alarmPowerRows[] = {
    {NxConf::ALARM_MEAS_UDC, 96, NxConf::GT_NONE, false, FAMILY_U},
    {NxConf::ALARM_MEAS_VDC, 108, NxConf::GT_Vdc, false, FAMILY_V},
    {NxConf::ALARM_MEAS_ADC, 80, NxConf::GT_Adc, false, FAMILY_A},
    {NxConf::ALARM_MEAS_P, 124, NxConf::GT_NONE, true, FAMILY_V},
    {NxConf::ALARM_MEAS_PDC, 156, NxConf::GT_NONE, true, FAMILY_V},
    {NxConf::ALARM_MEAS_Q1, 172, NxConf::GT_NONE, true, FAMILY_V},
    {NxConf::ALARM_MEAS_N, 188, NxConf::GT_NONE, true, FAMILY_V},
    {NxConf::ALARM_MEAS_D, 204, NxConf::GT_NONE, true, FAMILY_V},
    {NxConf::ALARM_MEAS_S, 220, NxConf::GT_NONE, true, FAMILY_V},
    {NxConf::ALARM_MEAS_PF, 236, NxConf::GT_NONE, true, FAMILY_V},
    {NxConf::ALARM_MEAS_DPF, 252, NxConf::GT_NONE, true, FAMILY_V},
    {NxConf::ALARM_MEAS_TAN_PHI, 268, NxConf::GT_NONE, true, FAMILY_V},
};

// Ratios of the harmonic aggregates at 10/12 cycles (150/180 cycles: 88 bytes on).
struct AlarmHarmonicRow {
    AlarmMeasurement measurement;
    // Covers L1 to L3 alone: for A_H the block after L3 starts at 11300 + 3 * 512 = 12836, which
    // is U_H on L1.
    unsigned long fundamental; // L1, ratio to the fundamental
    unsigned long rms;         // L1, ratio to the RMS value
    // N has this single base, so a request for the ratio to the fundamental on N also yields the
    // ratio to the RMS value.
    int neutral;               // ratio to the RMS value, tc_c_alarmNone without neutral
    // Ranks per channel at 4 bytes each, which sets the distance between channels: 128 ranks give
    // 512 bytes, 127 give 508.
    unsigned entries;
    AlarmFamily family;
};

const AlarmHarmonicRow tc_c_alarmHarmonicRows[] = {
    {NxConf::ALARM_MEAS_U_H, 12836, 2128, tc_c_alarmNone, 128, FAMILY_U},
    {NxConf::ALARM_MEAS_V_H, 14372, 3664, 5200, 128, FAMILY_V},
    {NxConf::ALARM_MEAS_A_H, 11300, 80, 1616, 128, FAMILY_A},
    {NxConf::ALARM_MEAS_U_IH, 17432, 7744, tc_c_alarmNone, 127, FAMILY_U},
    {NxConf::ALARM_MEAS_V_IH, 18956, 9268, 10792, 127, FAMILY_V},
    {NxConf::ALARM_MEAS_A_IH, 15908, 5712, 7236, 127, FAMILY_A},
};

// Starts out as "not located", and these defaults reach the caller when no row matches.
struct AlarmLocation {
    NxFrameRaw::NxFrameType frameType = NxFrameRaw::FRAME_NONE;
    NxAcquisition::NxFrameSomType somType = NxAcquisition::FRAME_SOM_NONE;
    unsigned long value = 0;
    unsigned long time = 0;
    unsigned long mask = 0;
    // One value per frame, except at the half-cycle period, where toFrameOffset overwrites it.
    unsigned int count = 1;
};

// Setting the frame type is what marks success. The som type and the count are left alone.
void alarmLocated(AlarmLocation& loc, NxFrameRaw::NxFrameType frame, unsigned long value, unsigned long time,
                  unsigned long mask)
{
    loc.frameType = frame;
    loc.value = value;
    loc.time = time;
    loc.mask = mask;
}

// 0 to 2 for L1 to L3, 3 for N, 4 for S, 5 for no channel, -1 otherwise.
int alarmChannel(NxConf::Channel channel)
{
    switch (channel) {
    case NxConf::CHANNEL_L1:
    case NxConf::CHANNEL_L2:
    case NxConf::CHANNEL_L3:
        // Relies on L1 to L3 being numbered 1 to 3 in sequence.
        return channel - 1;
    case NxConf::CHANNEL_N:
        return 3;
    case NxConf::CHANNEL_S:
        return 4;
    case NxConf::CHANNEL_EMPTY:
        // Index of the quantities that belong to no single channel: frequency and the
        // FAMILY_SYSTEM rows accept it and refuse the others.
        return 5;
    default:
        return -1;
    }
}

// Gives 0 for the neutral and for system values, which have no column or row in the mask table. k
// must not be negative: callers check that before they get here.
unsigned long phaseMask(AlarmFamily family, int k)
{
    return k < 3 && family != FAMILY_SYSTEM ? tc_c_alarmPhaseMasks[family][k] : 0;
}

// Frequency belongs to no phase, so dist becomes its status mask, and a request for a phase, N or
// S leaves loc not located.
void frequency(NxConf::Period period, int k, unsigned long dist, AlarmLocation& loc)
{
    if (k != 5)
        return;
    switch (period) {
    case NxConf::PERIOD_HALF_CYCLE:
        // Room for 24 values of 4 bytes runs from 80 up to 176, where the time stamp begins.
        alarmLocated(loc, NxFrameRaw::FRAME_1B, 80, 176, dist);
        break;
    case NxConf::PERIOD_10_12C:
        // The 10/12-cycle frequency sits in FRAME_1B, unlike the 10/12-cycle table rows, which are
        // in FRAME_1A.
        alarmLocated(loc, NxFrameRaw::FRAME_1B, 368, 5660, dist);
        break;
    case NxConf::PERIOD_150_180C:
        alarmLocated(loc, NxFrameRaw::FRAME_150180C, 80, 92, dist);
        break;
    case NxConf::PERIOD_10S:
        alarmLocated(loc, NxFrameRaw::FRAME_10S, 80, 92, dist);
        break;
    default:
        break;
    }
}

// Each table branch returns once its tables are searched, so a measurement missing for its period,
// or refused for its channel, leaves loc at FRAME_NONE and never reaches a table of another
// period. Frequency goes first because no table lists it.
void locateAlarm(AlarmMeasurement m, NxConf::Period period, int k, unsigned rank, bool toFundamental,
                 unsigned long dist, AlarmLocation& loc)
{
    if (m == NxConf::ALARM_MEAS_HZ) {
        frequency(period, k, dist, loc);
        return;
    }
    if (period == NxConf::PERIOD_HALF_CYCLE) {
        for (AlarmHalfCycleRow const& row : tc_c_alarmHalfCycleRows) {
            if (row.measurement != m)
                continue;
            if (k >= 0 && (k < 3 || (k == 3 && row.neutral))) {
                // The family blocks adjoin, with 192 bytes per channel: A has four channels, so U
                // starts at 3540 + 768 = 4308, and U has three, so V starts at 4308 + 576 = 4884.
                // VRMS on N thus has its values at 1332 and its time stamp at 5460.
                const unsigned long time = row.family == FAMILY_A ? 3540 : row.family == FAMILY_U ? 4308 : 4884;
                alarmLocated(loc, NxFrameRaw::FRAME_1B, row.first + 96ul * unsigned(k), time + 192ul * unsigned(k),
                             phaseMask(row.family, k));
            }
            return;
        }
        return;
    }
    const bool c1012 = period == NxConf::PERIOD_10_12C;
    const bool c150180 = period == NxConf::PERIOD_150_180C;
    if (c1012 || c150180) {
        const NxFrameRaw::NxFrameType frame = c1012 ? NxFrameRaw::FRAME_1A : NxFrameRaw::FRAME_3;
        for (AlarmCycleRow const& row : tc_c_alarmCycleRows) {
            if (row.measurement != m)
                continue;
            const int base = c1012 ? row.cycles1012 : row.cycles150180;
            // One time stamp serves all single values of the frame, so it takes no channel step.
            const unsigned long time = c1012 ? 32592 : 32624;
            if (row.family == FAMILY_SYSTEM) {
                // A system quantity is one word without a channel step, so asking for it on a
                // phase or on N locates nothing.
                if (k == 5)
                    alarmLocated(loc, frame, unsigned(base), time, row.systemMask);
            } else if (k >= 0 && (k < 3 || (k == 3 && row.neutral))) {
                alarmLocated(loc, frame, unsigned(base + 4 * k), time, phaseMask(row.family, k));
            }
            return;
        }
        for (AlarmHarmonicRow const& row : tc_c_alarmHarmonicRows) {
            if (row.measurement != m)
                continue;
            // The settings keep ranks inside the arrays; a rank past them would read the next channel.
            if (rank >= row.entries)
                return;
            // The 150/180-cycle aggregate repeats the layout 88 bytes further on, time stamp
            // included: 79392 + 88 = 79480.
            const unsigned long shift = c1012 ? 0 : 88;
            const unsigned long stride = row.entries * 4ul;
            unsigned long base = 0;
            if (k >= 0 && k < 3)
                base = (toFundamental ? row.fundamental : row.rms) + stride * unsigned(k);
            else if (k == 3 && row.neutral != tc_c_alarmNone)
                base = unsigned(row.neutral);
            else
                return;
            // alarmLocated does not write the som type, so it is set here, once rank and channel
            // have been accepted.
            loc.somType = c1012 ? NxAcquisition::FRAME_SOM_1012_CYCLES : NxAcquisition::FRAME_SOM_150180_CYCLES;
            // V_H on L2 at rank 5, as a ratio to the RMS value over 150/180 cycles, gives 3664 +
            // 512 + 88 + 20 = 4284.
            alarmLocated(loc, frame, base + shift + 4ul * rank, c1012 ? 79392 : 79480, phaseMask(row.family, k));
            return;
        }
        return;
    }
    if (period == NxConf::PERIOD_200MS || period == NxConf::PERIOD_3S) {
        const bool p200 = period == NxConf::PERIOD_200MS;
        for (AlarmPowerRow const& row : tc_c_alarmPowerRows) {
            if (row.measurement != m)
                continue;
            const NxFrameRaw::NxFrameType frame = p200 ? NxFrameRaw::FRAME_2 : NxFrameRaw::FRAME_4;
            const unsigned long time = p200 ? 444 : 18492;
            // After the three phases, the word at first + 12 serves N or S: P on S is read at 124
            // + 12 = 136. The sum takes dist as its mask and the neutral takes 0.
            if (k >= 0 && k < 3)
                alarmLocated(loc, frame, row.first + 4ul * unsigned(k), time, phaseMask(row.family, k));
            else if ((k == 3 && row.neutral != NxConf::GT_NONE &&
                      !NxTools::NxTrend::neutralIsPhasesSum(NxConf::NxGlobalType(row.neutral), NxConf::NxPeriod(period))) ||
                     (k == 4 && row.sum))
                alarmLocated(loc, frame, row.first + 12, time, k == 4 ? dist : 0);
            return;
        }
        return;
    }
    // PST and PLT are held per phase and at one period each, so other channels and periods stay
    // not located.
    if (k >= 0 && k < 3) {
        if (m == NxConf::ALARM_MEAS_PST && period == NxConf::PERIOD_10MIN)
            alarmLocated(loc, NxFrameRaw::FRAME_10MIN, 276 + 4ul * unsigned(k), 32624, phaseMask(FAMILY_V, k));
        else if (m == NxConf::ALARM_MEAS_PLT && period == NxConf::PERIOD_2H)
            alarmLocated(loc, NxFrameRaw::FRAME_2H, 288 + 4ul * unsigned(k), 32624, phaseMask(FAMILY_V, k));
    }
}

} // namespace

void toFrameOffset(NxConf::NxAlarmMeasurement measurement, NxConf::NxPeriod period, NxConf::NxChannel channel,
                   NxConf::NxNominalFreq nominalFreq, unsigned char harmonicRank, NxConf::NxHarmRatiosRef harmRatiosRef,
                   NxConf::NxDistributionSystem distributionSystem, NxFrameRaw::NxFrameType* frameType,
                   NxAcquisition::NxFrameSomType* frameSomType, unsigned long* valueOffset,
                   unsigned long* timeStampOffset, unsigned long* statusMask, unsigned int* valueCount)
{
    // Starting from the defaults gives all six outputs a value even when the measurement is out of
    // range: FRAME_NONE, FRAME_SOM_NONE, zeros and a count of 1.
    AlarmLocation loc;
    const int m = int(measurement.value());
    if (m >= 0 && m < NxConf::ALARM_MEAS_END) {
        locateAlarm(measurement.value(), period.value(), alarmChannel(channel.value()), harmonicRank,
                    harmRatiosRef.value() == NxConf::HARM_RATIOS_REF_FUNDAMENTAL,
                    NxContainer::NxDistToChannelIndex(distributionSystem), loc);
        // The count is set whether or not a location was found, so callers must judge success by
        // the frame type. At 50 Hz, 20 of the 24 places are used; any other nominal frequency
        // counts as 24.
        if (period.value() == NxConf::PERIOD_HALF_CYCLE)
            loc.count = nominalFreq.value() == NxConf::NOMINAL_FREQ_50HZ ? 20 : 24;
    }
    *frameType = loc.frameType;
    *frameSomType = loc.somType;
    *valueOffset = loc.value;
    *timeStampOffset = loc.time;
    *statusMask = loc.mask;
    *valueCount = loc.count;
}

namespace {

// The fixed settings do not influence the answer: nominal frequency changes the count, the ratio
// reference the offset and the distribution system the mask, while rank 0 lies inside each
// harmonic row.
bool channelLocated(NxConf::NxAlarmMeasurement measurement, NxConf::NxPeriod period, NxConf::Channel channel)
{
    NxFrameRaw::NxFrameType frame = NxFrameRaw::FRAME_NONE;
    NxAcquisition::NxFrameSomType som = NxAcquisition::FRAME_SOM_NONE;
    unsigned long value = 0, time = 0, mask = 0;
    unsigned int count = 0;
    toFrameOffset(measurement, period, NxConf::NxChannel(channel), NxConf::NxNominalFreq(NxConf::NOMINAL_FREQ_50HZ), 0,
                  NxConf::NxHarmRatiosRef(NxConf::HARM_RATIOS_REF_RMS),
                  NxConf::NxDistributionSystem(NxConf::DISTRIBUTION_3P_4W), &frame, &som, &value, &time, &mask, &count);
    return frame != NxFrameRaw::FRAME_NONE;
}

// Highest values the mask loops visit. A target or period numbered above them would not appear in
// the masks, so these bounds must follow the enumerations.
constexpr int tc_c_lastTarget = 5;
constexpr int tc_c_lastPeriod = 8;

} // namespace

bool isLocated(NxConf::NxAlarmMeasurement measurement, NxConf::NxPeriod period, NxConf::NxAlarmTarget target)
{
    const NxConf::AlarmMeasurement m = measurement.value();
    if (m == NxConf::ALARM_MEAS_END)
        return true;
    // Tested on L1 whatever the target is, because the checks below would let a target with phases
    // pass without looking for a value.
    if ((m == NxConf::ALARM_MEAS_UD || m == NxConf::ALARM_MEAS_VD || m == NxConf::ALARM_MEAS_AD) &&
        !channelLocated(measurement, period, NxConf::CHANNEL_L1))
        return false;
    // True when the target's channel mask holds the N bit and nothing else.
    const bool neutralOnly = toMaskChannelIdx(target) == (1u << NxConf::CHANNEL_N);
    // The last term lets a neutral-only target through when L1 has no location either, as with
    // frequency, and leaves that decision to isOffered in isTaken. UTHDF over 10/12 cycles has L1
    // but no N, so it is refused.
    return !neutralOnly || channelLocated(measurement, period, NxConf::CHANNEL_N) ||
           !channelLocated(measurement, period, NxConf::CHANNEL_L1);
}

bool isTaken(NxConf::NxAlarmMeasurement measurement, NxConf::NxPeriod period, NxConf::NxAlarmTarget target,
             NxConf::NxAlarmComparatorType comparator)
{
    return isOffered(measurement, period, target, comparator) && isLocated(measurement, period, target);
}

uint32_t getTakenTargetMask(NxConf::NxAlarmMeasurement measurement, NxConf::NxPeriod period)
{
    uint32_t mask = 0;
    for (int t = 1; t <= tc_c_lastTarget; ++t) {
        const NxConf::NxAlarmTarget target{NxConf::AlarmTarget(t)};
        // isTaken needs a comparator, which is no parameter here, so the measurement's default one
        // is used.
        if (isTaken(measurement, period, target, getDefaultInequality(measurement)))
            mask |= 1u << t;
    }
    return mask;
}

uint32_t getTakenPeriodMask(NxConf::NxAlarmMeasurement measurement, NxConf::NxAlarmTarget target)
{
    uint32_t mask = 0;
    for (int p = 1; p <= tc_c_lastPeriod; ++p) {
        const NxConf::NxPeriod period{NxConf::Period(p)};
        // Going through the target mask keeps both functions in agreement on each pair. A target
        // taken at periods 2 and 4 gives 0x14, and target 0 gives 0 because its bit is never set.
        if (getTakenTargetMask(measurement, period) & (1u << int(target.value())))
            mask |= 1u << p;
    }
    return mask;
}

} // namespace NxAlarm
} // namespace NxTools
