/*
 * Builds the records of trend frame types 8 to 15 from the measured windows. TrendRegisters takes
 * a snapshot of the programmed registers and decodes it, and TrendLayout turns the selection into
 * a packed list of entries with their offsets. TrendRecorder holds one Level per frame type:
 * advance() feeds it a window, closes its period when the time is up and begins the next. A closed
 * record waits in the Level, where due() announces it until the following advance() and fill()
 * copies it into a frame. The tables near the top tie each measure number to its entry sizes and
 * to the source of its values, so they must be changed together.
 */
#include "nxsimtrend.h"

#include "nxsimfpga.h"
#include "nxsimframes.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace NxSim {

namespace TrdLayout = FrameLayout;

namespace {

constexpr uint16_t TRD_REG_SELECTION = 0x900; // four words
constexpr uint16_t TRD_REG_RANGES = 0x904;    // A, U, V
constexpr uint16_t TRD_REG_PERIOD = 0x907;
constexpr uint16_t TRD_REG_START = 0x908;
constexpr uint16_t TRD_REG_STOP = 0x909;
constexpr uint16_t TRD_REG_COMMAND = Reg::TREND_COMMAND;
constexpr uint16_t TRD_REG_STATUS = Reg::TREND_STATUS; // read-only for the application, polled every second
constexpr uint32_t TRD_COMMAND_START = 1;
constexpr uint32_t TRD_PERIOD_NONE = 0xDEAD;
constexpr int64_t TRD_SECOND = 1000000000LL;
constexpr int TRD_LAST_MEASURE = 76;
constexpr int TRD_ANGLE_RANKS = 62;   // ranks 2 to 63
constexpr unsigned TRD_RECORD_AT = 8; // record offset 0 is frame offset 8

// Fixed periods of the trend frame types 9-15 (type 8 takes the programmed one).
const double tc_c_trdFixedPeriods[8] = {0, 0.2, 3, 10, 60, 600, 900, 7200};

// Entry sizes of each measure, in entry order, 0 after the last. Negative: sized by the
// ranks recorded (-1 four channels, -2 three channels, -3 the angles of L1-L3).
constexpr short TRD_RANKS4 = -1, TRD_RANKS3 = -2, TRD_ANGLES = -3;
// clang-format off
const short tc_c_trdEntrySizes[TRD_LAST_MEASURE + 1][10] = {
    {},                                     // 0
    {8, 8, 8, 8},                           // Utc, UtcEnd, UtcClasseA, UtcClasseAEnd
    {4},                                    // Hz
    {16, 16, 32, 16, 32},                   // Arms, min, its times, max, its times
    {12, 12, 24, 12, 24},                   // Urms
    {16, 16, 32, 16, 32},                   // Vrms
    {16}, {12}, {16}, {16}, {12}, {16},     // Apk+, Upk+, Vpk+, Apk-, Upk-, Vpk-
    {16}, {12}, {16},                       // Acf, Ucf, Vcf
    {12}, {12}, {12}, {12}, {12}, {12},     // Pinst, Pst, Plt, FHL, KF, FK
    {12}, {12}, {12}, {12},                 // a2, u2, a0, u0
    {12}, {12}, {12}, {12}, {12}, {12},     // Ad, Ud, Vd, Athdf, Uthdf, Vthdf
    {16}, {12}, {16},                       // Athdr, Uthdr, Vthdr
    {16}, {12}, {16},                       // Adc, Udc, Vdc
    {16, 16, 16, 16, 16},                   // P, PP, PPTime, PN, PNTime
    {16, 16},                               // Pdc, PdcTime
    {16, 16, 16, 16, 16, 16, 16, 16, 16},   // Q1 and its four quadrants with their times
    {16, 16}, {16, 16},                     // N, D with their times
    {16, 16, 16, 16, 16},                   // S, SP, SPTime, SN, SNTime
    {16, 16, 16}, {16, 16, 16}, {16, 16, 16}, // PF, PF1, tan phi: all, importing, exporting
    {TRD_RANKS4, 16, 16, TRD_ANGLES, TRD_ANGLES}, // A-h, fundamental, RMS, angle minima, maxima
    {TRD_RANKS3, 12, 12, TRD_ANGLES, TRD_ANGLES}, // U-h
    {TRD_RANKS4, 16, 16, TRD_ANGLES, TRD_ANGLES}, // V-h
    {TRD_RANKS4, 16, 16}, {TRD_RANKS3, 12, 12}, {TRD_RANKS4, 16, 16}, // A-ih, U-ih, V-ih
    {4}, {4}, {4}, {4}, {4}, {4},           // Aseqp, Useqp, Aseqn, Useqn, Aseqz, Useqz
    {4}, {4},                               // Athde, Vthde
    {16, 16, 16},                           // P1, P1P, P1N
    {16}, {4}, {4},                         // Ph, P1P, Q1P
    {16, 16, 16},                           // S1, S1P, S1N
    {16}, {16}, {4}, {4},                   // SNF, Sh, S1P, S1U
    {16}, {16}, {16},                       // DI, DV, Dh
    {4}, {16}, {4},                         // PF1P, PFNF, LUNB
    {9000, 9000},                           // UBIN, VBIN (750 bins)
    {9024, 9024},                           // UBINX, VBINX (752 bins)
};
// clang-format on

// Where entry 0 of a single-valued measure comes from: the value block of a 10/12-cycle
// frame of the period's values (offset in it) or its power block (offset in NxEnergy).
enum class TrdSource { None, Values, Energy };
struct TrdPlace {
    TrdSource source;
    unsigned offset;
};
// Measures without a row here (times, frequency, flicker, unbalance, harmonics, spectra) have a
// branch of their own in TrendRecorder::Level::close().
struct TrdPlaceOf {
    int measure;
    TrdPlace place;
};
// clang-format off
const TrdPlaceOf tc_c_trdPlaces[] = {
    {3, {TrdSource::Values, TrdLayout::V_RMS}},
    {4, {TrdSource::Values, TrdLayout::V_RMS + 16}},
    {5, {TrdSource::Values, TrdLayout::V_RMS + 28}},
    {6, {TrdSource::Values, TrdLayout::V_PK_POS}},
    {7, {TrdSource::Values, TrdLayout::V_PK_POS + 16}},
    {8, {TrdSource::Values, TrdLayout::V_PK_POS + 28}},
    {9, {TrdSource::Values, TrdLayout::V_PK_NEG}},
    {10, {TrdSource::Values, TrdLayout::V_PK_NEG + 16}},
    {11, {TrdSource::Values, TrdLayout::V_PK_NEG + 28}},
    {12, {TrdSource::Values, TrdLayout::V_CF}},
    {13, {TrdSource::Values, TrdLayout::V_CF + 16}},
    {14, {TrdSource::Values, TrdLayout::V_CF + 28}},
    {15, {TrdSource::Values, TrdLayout::V_PINST}},
    {18, {TrdSource::Values, TrdLayout::V_FHL}},
    {19, {TrdSource::Values, TrdLayout::V_KF}},
    {20, {TrdSource::Values, TrdLayout::V_FK}},
    {25, {TrdSource::Values, TrdLayout::V_DIST}},
    {26, {TrdSource::Values, TrdLayout::V_DIST + 12}},
    {27, {TrdSource::Values, TrdLayout::V_DIST + 24}},
    {28, {TrdSource::Values, TrdLayout::V_THDF}},
    {29, {TrdSource::Values, TrdLayout::V_THDF + 12}},
    {30, {TrdSource::Values, TrdLayout::V_THDF + 24}},
    {31, {TrdSource::Values, TrdLayout::V_THDR}},
    {32, {TrdSource::Values, TrdLayout::V_THDR + 16}},
    {33, {TrdSource::Values, TrdLayout::V_THDR + 28}},
    {34, {TrdSource::Energy, TrdLayout::E_ADC}},
    {35, {TrdSource::Energy, TrdLayout::E_UDC}},
    {36, {TrdSource::Energy, TrdLayout::E_VDC}},
    {37, {TrdSource::Energy, TrdLayout::E_P}},
    {38, {TrdSource::Energy, TrdLayout::E_PDC}},
    {39, {TrdSource::Energy, TrdLayout::E_Q1}},
    {40, {TrdSource::Energy, TrdLayout::E_N}},
    {41, {TrdSource::Energy, TrdLayout::E_D}},
    {42, {TrdSource::Energy, TrdLayout::E_S}},
    {43, {TrdSource::Energy, TrdLayout::E_PF}},
    {44, {TrdSource::Energy, TrdLayout::E_PF1}},
    {45, {TrdSource::Energy, TrdLayout::E_TAN}},
    {52, {TrdSource::Values, TrdLayout::V_UNB + 20}},
    {53, {TrdSource::Values, TrdLayout::V_UNB + 24}},
    {54, {TrdSource::Values, TrdLayout::V_UNB + 32}},
    {55, {TrdSource::Values, TrdLayout::V_UNB + 36}},
    {56, {TrdSource::Values, TrdLayout::V_UNB + 44}},
    {57, {TrdSource::Values, TrdLayout::V_UNB + 48}},
    {58, {TrdSource::Values, TrdLayout::V_THDE}},
    {59, {TrdSource::Values, TrdLayout::V_THDE + 4}},
    {60, {TrdSource::Energy, TrdLayout::E_P1}},
    {61, {TrdSource::Energy, TrdLayout::E_PH}},
    {62, {TrdSource::Energy, TrdLayout::E_P1P}},
    {63, {TrdSource::Energy, TrdLayout::E_Q1P}},
    {64, {TrdSource::Energy, TrdLayout::E_S1}},
    {65, {TrdSource::Energy, TrdLayout::E_SNF}},
    {66, {TrdSource::Energy, TrdLayout::E_SH}},
    {67, {TrdSource::Energy, TrdLayout::E_S1P}},
    {68, {TrdSource::Energy, TrdLayout::E_S1U}},
    {69, {TrdSource::Energy, TrdLayout::E_DI}},
    {70, {TrdSource::Energy, TrdLayout::E_DV}},
    {71, {TrdSource::Energy, TrdLayout::E_DH}},
    {72, {TrdSource::Energy, TrdLayout::E_PF1P}},
    {73, {TrdSource::Energy, TrdLayout::E_PFNF}},
    {74, {TrdSource::Energy, TrdLayout::E_LUNB}},
};
// clang-format on

TrdPlace trdPlace(int g)
{
    // A measure without a row gets TrdSource::None, for which close() fills the entry with 0xFF
    // bytes.
    for (const TrdPlaceOf& p : tc_c_trdPlaces)
        if (p.measure == g)
            return p.place;
    return {TrdSource::None, 0};
}

// The three components an unbalance measure records: its ratio, then the two sequences it
// is built from (offsets in the unbalance block).
const unsigned tc_c_trdUnbalanceParts[4][3] = {
    {0, 20, 32},  // a2: ratio, Aseqp, Aseqn
    {4, 24, 36},  // u2: ratio, Useqp, Useqn
    {12, 20, 44}, // a0: ratio, Aseqp, Aseqz
    {16, 24, 48}, // u0: ratio, Useqp, Useqz
};

// The window conditions the power measures split their period by (P and P1 as measured:
// positive imports; Q1 positive is inductive).
enum TrdCondition {
    // These values index the holds[] array in Level::add(), so both must keep the same order.
    TRD_ALL,
    TRD_P_POS,
    TRD_P_NEG,
    TRD_CAP_P_POS,
    TRD_CAP_P_NEG,
    TRD_IND_P_POS,
    TRD_IND_P_NEG,
    TRD_P1_POS,
    TRD_P1_NEG
};
// One auxiliary entry of a power measure. The row number is also the index into splitSum and
// splitCount. For example {39, 5, E_Q1, TRD_IND_P_POS} is the mean of Q1 over the windows where Q1
// and P are both at least 0, and {39, 6, -1, ...} the milliseconds those windows lasted.
struct TrdSplit {
    int measure;
    int entry;
    int quantity; // offset in NxEnergy, or -1: the time in ms the condition held
    TrdCondition condition;
};
const TrdSplit tc_c_trdSplits[] = {
    {37, 1, int(TrdLayout::E_P), TRD_P_POS},
    {37, 2, -1, TRD_P_POS},
    {37, 3, int(TrdLayout::E_P), TRD_P_NEG},
    {37, 4, -1, TRD_P_NEG},
    {38, 1, -1, TRD_ALL},
    {39, 1, int(TrdLayout::E_Q1), TRD_CAP_P_POS},
    {39, 2, -1, TRD_CAP_P_POS},
    {39, 3, int(TrdLayout::E_Q1), TRD_CAP_P_NEG},
    {39, 4, -1, TRD_CAP_P_NEG},
    {39, 5, int(TrdLayout::E_Q1), TRD_IND_P_POS},
    {39, 6, -1, TRD_IND_P_POS},
    {39, 7, int(TrdLayout::E_Q1), TRD_IND_P_NEG},
    {39, 8, -1, TRD_IND_P_NEG},
    {40, 1, -1, TRD_ALL},
    {41, 1, -1, TRD_ALL},
    {42, 1, int(TrdLayout::E_S), TRD_P_POS},
    {42, 2, -1, TRD_P_POS},
    {42, 3, int(TrdLayout::E_S), TRD_P_NEG},
    {42, 4, -1, TRD_P_NEG},
    {43, 1, int(TrdLayout::E_PF), TRD_P_POS},
    {43, 2, int(TrdLayout::E_PF), TRD_P_NEG},
    {44, 1, int(TrdLayout::E_PF1), TRD_P_POS},
    {44, 2, int(TrdLayout::E_PF1), TRD_P_NEG},
    {45, 1, int(TrdLayout::E_TAN), TRD_P_POS},
    {45, 2, int(TrdLayout::E_TAN), TRD_P_NEG},
    {60, 1, int(TrdLayout::E_P1), TRD_P1_POS},
    {60, 2, int(TrdLayout::E_P1), TRD_P1_NEG},
    {64, 1, int(TrdLayout::E_S1), TRD_P_POS},
    {64, 2, int(TrdLayout::E_S1), TRD_P_NEG},
};
constexpr int TRD_SPLITS = int(sizeof tc_c_trdSplits / sizeof tc_c_trdSplits[0]);

// Channels of the three harmonic families (A, U, V) and their counts in a record.
const int tc_c_trdFamilyFirst[3] = {FC_A1, FC_U1, FC_V1};
// Must agree with the entry sizes: 16 bytes per rank for the four channels of A and V, 12 for the
// three of U.
const int tc_c_trdFamilyChannels[3] = {4, 3, 4};
// A-hrms, U-hrms, V-hrms in the value block.
const unsigned tc_c_trdFamilyRms[3] = {TrdLayout::V_HRMS, TrdLayout::V_HRMS + 16, TrdLayout::V_HRMS + 28};

int trdFamily(int g)
{
    return (g - 46) % 3; // 46/49 A, 47/50 U, 48/51 V
}

float trdRead(const unsigned char* b, unsigned off)
{
    float v = 0;
    std::memcpy(&v, b + off, sizeof v);
    return v;
}

} // namespace

// Copies the registers once, so one advance() works on a single consistent set. Without an Fpga
// the result keeps its default values.
TrendRegisters TrendRegisters::read(const Fpga* fpga)
{
    TrendRegisters r;
    if (!fpga)
        return r;
    for (unsigned i = 0; i < 4; ++i)
        r.selection[i] = fpga->peek(uint16_t(TRD_REG_SELECTION + i));
    for (unsigned i = 0; i < 3; ++i)
        r.ranges[i] = fpga->peek(uint16_t(TRD_REG_RANGES + i));
    r.period = fpga->peek(TRD_REG_PERIOD);
    r.start = fpga->peek(TRD_REG_START);
    r.stop = fpga->peek(TRD_REG_STOP);
    r.command = fpga->peek(TRD_REG_COMMAND);
    return r;
}

// 0 is not started, 1 waiting for the start, 2 recording, 3 past the stop. With start 100 and stop
// 160, 99 s gives 1, 100 s gives 2 and 160 s gives 3. A stop that is not later than the start
// counts as no stop, so the status then stays at 2.
uint32_t TrendRegisters::status(int64_t instantNs) const
{
    if (command != TRD_COMMAND_START)
        return 0;
    // Widened before multiplying: 5 seconds in nanoseconds already exceed 32 bits.
    const int64_t startNs = int64_t(start) * TRD_SECOND;
    const int64_t stopNs = int64_t(stop) * TRD_SECOND;
    if (instantNs < startNs)
        return 1;
    return stop > start && instantNs >= stopNs ? 3 : 2;
}

void TrendRegisters::writeStatus(Fpga* fpga, uint32_t status)
{
    if (fpga)
        fpga->poke(TRD_REG_STATUS, status);
}

// Maps a measure to its selection bit; the numbering has gaps. Measures 2-22 take bits 0-20 of
// word 0 and 23-30 bits 22-29, skipping bit 21. In word 1, 31-53 take bits 0-22, 54-55 bits 24-25
// and 56-57 bits 27-28, so measure 56 is bit 56 - 29 = 27. Measures 58-76 start again at bit 0 of
// word 2. Measure 1, the times, is recorded whatever the selection says.
bool TrendRegisters::selects(int g) const
{
    if (g == 1)
        return true;
    int word = 0, bit = 0;
    if (g >= 2 && g <= 22)
        bit = g - 2;
    else if (g >= 23 && g <= 30)
        bit = g - 1;
    else if (g >= 31 && g <= 53)
        word = 1, bit = g - 31;
    else if (g == 54 || g == 55)
        word = 1, bit = g - 30;
    else if (g == 56 || g == 57)
        word = 1, bit = g - 29;
    else if (g >= 58 && g <= TRD_LAST_MEASURE)
        word = 2, bit = g - 58;
    else
        return false;
    return (selection[word] >> bit) & 1u;
}

// Gives 0 for a type that is not to be recorded. The low half holds one enable bit per type, the
// high half the seconds for type 8: 0x001E0001 gives type 8 a period of 30 s and the others none.
// The "none" pattern has to be tested first, since 0xDEAD has bits 0, 2, 3, 5 and 7 set and would
// otherwise enable types 8, 10, 11, 13 and 15.
double TrendRegisters::periodSeconds(int frameType) const
{
    const int bit = frameType - 8;
    if (bit < 0 || bit > 7 || (period & 0xFFFF) == TRD_PERIOD_NONE || !(period & (1u << bit)))
        return 0;
    return bit == 0 ? double(period >> 16) : tc_c_trdFixedPeriods[bit];
}

// Lays the selected measures out in ascending order without gaps, so leaving one out moves every
// later entry. Measure 1 takes four entries of 8 bytes, which puts measure 2, if selected, at
// HEADER + 32. The registers are copied, and later register writes do not change an existing
// layout.
TrendLayout::TrendLayout(const TrendRegisters& registers, int frameType) : m_registers(registers)
{
    unsigned offset = HEADER;
    for (int g = 1; g <= TRD_LAST_MEASURE; ++g) {
        // The two full spectra go only into type 10, the 3-second trend.
        if (!registers.selects(g) || ((g == 75 || g == 76) && frameType != 10))
            continue;
        const size_t ranks = g >= 46 && g <= 51 ? this->ranks(g).size() : 0;
        const size_t angles = g >= 46 && g <= 48 ? angleRanks(g).size() : 0;
        for (int k = 0; k < 10 && tc_c_trdEntrySizes[g][k] != 0; ++k) {
            // Negative codes are replaced by a size that depends on the ranks: three recorded
            // ranks make 16 * 3 = 48 bytes for A-h and 12 * 3 = 36 for U-h.
            const short code = tc_c_trdEntrySizes[g][k];
            unsigned size = unsigned(code);
            if (code == TRD_RANKS4)
                size = unsigned(16 * ranks);
            else if (code == TRD_RANKS3)
                size = unsigned(12 * ranks);
            else if (code == TRD_ANGLES) {
                // The angle entries come last in their measure, so leaving the loop skips both of
                // them and nothing else. This happens when no recorded rank lies in 2 to 63.
                if (angles == 0)
                    break;
                size = unsigned(12 * angles);
            }
            m_entries.push_back({g, k, offset, size});
            offset += size;
        }
    }
    m_size = offset;
}

// Null when the measure is not selected or the entry was left out. The pointer refers into this
// layout's own list and is valid no longer than the list.
const TrendEntry* TrendLayout::find(int measure, int entry) const
{
    for (const TrendEntry& e : m_entries)
        if (e.measure == measure && e.entry == entry)
            return &e;
    return nullptr;
}

std::vector<int> TrendLayout::ranks(int g) const
{
    std::vector<int> out;
    if (g < 46 || g > 51)
        return out;
    // One word per family. Bits 0-6 and 7-14 hold the first and last harmonic, and bit 15 asks for
    // even ranks as well; bits 16-22 and 23-30 hold the first and last inter-harmonic group. For
    // example 0x8C82 gives harmonics 2 to 25, and 0x0C82 only the odd ones, 3 to 25. A last rank
    // below the first gives an empty list.
    const uint32_t w = m_registers.ranges[trdFamily(g)];
    if (g <= 48) {
        const int first = int(w & 0x7F), last = int((w >> 7) & 0xFF);
        const bool oddOnly = !(w & 0x8000u);
        for (int r = first; r <= last; ++r)
            if (!oddOnly || r % 2 == 1)
                out.push_back(r);
    } else {
        const int first = int((w >> 16) & 0x7F), last = int((w >> 23) & 0xFF);
        for (int r = first; r <= last; ++r)
            out.push_back(r);
    }
    return out;
}

// Limits the ranks to those angleMin and angleMax have room for, in the same order. The
// constructor sizes the entries from this list and close() writes them from it, so the two cannot
// disagree.
std::vector<int> TrendLayout::angleRanks(int g) const
{
    std::vector<int> out;
    if (g < 46 || g > 48)
        return out;
    for (int r : ranks(g))
        if (r >= 2 && r <= 63)
            out.push_back(r);
    return out;
}

// One trend frame type: the period under way and the record of the last one closed.
struct TrendRecorder::Level {
    bool running = false;
    // Fixed when the period begins; a period register changed meanwhile takes effect at the next
    // begin().
    int64_t periodNs = 0;
    int64_t startNs = 0;
    TrendLayout layout;
    SignalAggregate aggregate;
    uint32_t flags[FC_COUNT] = {};
    double rmsMin[FC_COUNT] = {}, rmsMax[FC_COUNT] = {};
    int64_t rmsMinNs[FC_COUNT] = {}, rmsMaxNs[FC_COUNT] = {};
    // First index is 3 * family + phase (A, U, V; neutral left out), second is rank - 2.
    double angleMin[9][TRD_ANGLE_RANKS] = {}, angleMax[9][TRD_ANGLE_RANKS] = {};
    // Per split row, then phases 0-2 and the total at 3. Holds a sum of values to be divided by
    // splitCount, or milliseconds for the time rows.
    double splitSum[TRD_SPLITS][4] = {};
    int splitCount[TRD_SPLITS][4] = {};
    // Zero makes the next window seed the minima and maxima, which is why begin() need not reset
    // them.
    int windows = 0;

    bool due = false;
    std::vector<unsigned char> record; // frame bytes, as written from offset 0
    // Copies made at the close, apart from the running flags, because the next period usually
    // begins in the same advance() and clears those before fill() is called.
    uint32_t closedFlags[FC_COUNT] = {};
    uint32_t saturation = 0, closedSaturation = 0;

    // Resets what the period accumulates but leaves due, record and the closed copies alone: they
    // still belong to the period just closed and may not have been fetched.
    void begin(const TrendRegisters& registers, int frameType, int64_t periodNsIn, int64_t startNsIn)
    {
        running = true;
        periodNs = periodNsIn;
        startNs = startNsIn;
        layout = TrendLayout(registers, frameType);
        aggregate.clear();
        std::fill(std::begin(flags), std::end(flags), 0u);
        saturation = 0;
        std::memset(splitSum, 0, sizeof splitSum);
        std::memset(splitCount, 0, sizeof splitCount);
        windows = 0;
    }

    // Adds one window to the period under way. Flags and saturation are OR-ed, so a single marked
    // window marks the whole record.
    void add(const SignalWindow& w, const uint32_t windowFlags[FC_COUNT], uint32_t windowSaturation,
             const Wiring& wiring, int64_t instantNs)
    {
        const SignalValues& v = w.values;
        aggregate.add(v);
        saturation |= windowSaturation;
        for (int k = 0; k < FC_COUNT; ++k) {
            flags[k] |= windowFlags[k];
            // Strict comparison: among equal extremes the earliest instant is kept.
            if (windows == 0 || v.rms[k] < rmsMin[k]) {
                rmsMin[k] = v.rms[k];
                rmsMinNs[k] = instantNs;
            }
            if (windows == 0 || v.rms[k] > rmsMax[k]) {
                rmsMax[k] = v.rms[k];
                rmsMaxNs[k] = instantNs;
            }
        }
        for (int f = 0; f < 3; ++f)
            for (int p = 0; p < 3; ++p)
                for (int i = 0; i < TRD_ANGLE_RANKS; ++i) {
                    // Index i stands for rank i + 2, the offset that close() undoes when it reads
                    // the arrays.
                    const double a = harmonicAngleDeg(v, tc_c_trdFamilyFirst[f] + p, i + 2);
                    double& lo = angleMin[3 * f + p][i];
                    double& hi = angleMax[3 * f + p][i];
                    lo = windows == 0 ? a : std::min(lo, a);
                    hi = windows == 0 ? a : std::max(hi, a);
                }
        // The power values of the window decide which split each window counts in.
        unsigned char energy[400];
        writeEnergy(energy, 0, v, wiring);
        // Length of the window in milliseconds, the amount a time row gains when its condition
        // holds.
        const double ms = double(w.endNs - w.startNs) / 1e6;
        for (int c = 0; c < 4; ++c) {
            const double p = trdRead(energy, TrdLayout::E_P + unsigned(4 * c));
            const double q = trdRead(energy, TrdLayout::E_Q1 + unsigned(4 * c));
            const double p1 = trdRead(energy, TrdLayout::E_P1 + unsigned(4 * c));
            // In the order of TrdCondition. Zero counts as importing and as inductive, so a window
            // falls on exactly one side of each sign. With P = -500 and Q1 = 200, TRD_P_NEG and
            // TRD_IND_P_NEG hold: Q1 goes into entry 7 of measure 39 and the window's duration
            // into entry 8.
            const bool holds[] = {true,           p >= 0,           p < 0,           q < 0 && p >= 0,
                                  q < 0 && p < 0, q >= 0 && p >= 0, q >= 0 && p < 0, p1 >= 0,
                                  p1 < 0};
            for (int i = 0; i < TRD_SPLITS; ++i) {
                const TrdSplit& s = tc_c_trdSplits[i];
                if (!holds[s.condition])
                    continue;
                splitSum[i][c] += s.quantity < 0 ? ms : trdRead(energy, unsigned(s.quantity) + unsigned(4 * c));
                ++splitCount[i][c];
            }
        }
        // Counted last, since the seeding of the extremes above relies on the count before this
        // window.
        ++windows;
    }

    // Turns the accumulated period into frame bytes. The averaged values are first written as an
    // ordinary value block and power block, and most entries are then copied out of these, which
    // gives the trend the same encoding as the other frames. The extremes, times and splits come
    // from the Level's own arrays.
    void close(const Scenario& scenario, const ValueOptions& options, int64_t endNs, unsigned frameSize)
    {
        running = false;
        due = true;
        // Starts from zeros, so space no entry reaches stays zero.
        record.assign(frameSize, 0);
        std::copy(std::begin(flags), std::end(flags), std::begin(closedFlags));
        closedSaturation = saturation;
        const SignalValues r = aggregate.result();
        std::vector<unsigned char> values(TrdLayout::V_UTC_START + 16, 0);
        writeValueBlock(values.data(), 0, 0, r, options, 750);
        unsigned char energy[400];
        writeEnergy(energy, 0, r, options.wiring);
        const Wiring& wiring = options.wiring;
        std::vector<unsigned char> spectra;
        unsigned char* b = record.data();
        const unsigned end = frameSize - 12; // CRC, pad and stop word follow
        for (const TrendEntry& e : layout.entries()) {
            const unsigned at = e.offset + TRD_RECORD_AT;
            // Tested before any write so that neither the trailer nor memory beyond the record is
            // touched. Entries lie in ascending order, and the first that does not fit also ends
            // the record for smaller ones after it.
            if (at + e.size > end)
                break; // a selection too large for the frame: what fits is written
            const int g = e.measure, k = e.entry;
            if (g == 1) {
                // Entries 0 and 2 take the start of the period, 1 and 3 its end.
                putTime(b, at, k % 2 == 0 ? startNs : endNs);
            } else if (g == 2) {
                putFloat(b, at, r.frequency);
            } else if (g >= 3 && g <= 5 && k > 0) {
                // Entry 1 holds the minima and 3 the maxima, 4 bytes per channel; entries 2 and 4
                // hold their instants, 8 bytes per channel. Instants are written for unwired
                // channels too.
                const int first = g == 3 ? FC_A1 : g == 4 ? FC_U1 : FC_V1;
                const unsigned count = g == 4 ? 3 : 4;
                for (unsigned c = 0; c < count; ++c) {
                    const int ch = first + int(c);
                    if (!wiring.wired(ch) && (k == 1 || k == 3))
                        putIncompatible(b, at + 4 * c);
                    else if (k == 1 || k == 3)
                        putFloat(b, at + 4 * c, k == 1 ? rmsMin[ch] : rmsMax[ch]);
                    else
                        putTime(b, at + 8 * c, k == 2 ? rmsMinNs[ch] : rmsMaxNs[ch]);
                }
            } else if (g == 16 || g == 17) {
                // Flicker is not accumulated: the scenario's values at the moment of closing are
                // written.
                for (unsigned c = 0; c < 3; ++c)
                    if (wiring.phaseVoltage(int(c)))
                        putFloat(b, at + 4 * c, g == 16 ? scenario.pst : scenario.plt);
                    else
                        putIncompatible(b, at + 4 * c);
            } else if (g >= 21 && g <= 24) {
                for (unsigned c = 0; c < 3; ++c)
                    std::memcpy(b + at + 4 * c, values.data() + TrdLayout::V_UNB + tc_c_trdUnbalanceParts[g - 21][c],
                                4);
            } else if (g >= 46 && g <= 51) {
                const int f = trdFamily(g);
                const int first = tc_c_trdFamilyFirst[f];
                const unsigned channels = unsigned(tc_c_trdFamilyChannels[f]);
                if (k == 0) {
                    // All ranks of one channel come before those of the next. With ranks 1, 3 and
                    // 5, rank 5 of the second channel lies at 4 * (1 * 3 + 2) = 20 bytes into the
                    // entry.
                    const std::vector<int> ranks = layout.ranks(g);
                    for (unsigned c = 0; c < channels; ++c)
                        for (size_t i = 0; i < ranks.size(); ++i) {
                            const unsigned o = at + unsigned(4 * (c * ranks.size() + i));
                            const int rank = ranks[i];
                            // The range word can ask for ranks up to 255, beyond the arrays.
                            // Harmonics from 128 and groups from 127 are therefore written as all
                            // ones instead of being read.
                            if (!wiring.wired(first + int(c)))
                                putIncompatible(b, o);
                            else if (g <= 48 ? rank < SIG_HARMONICS : rank < SIG_GROUPS)
                                putFloat(b, o, g <= 48 ? r.harm[first + int(c)][rank] : r.group[first + int(c)][rank]);
                            else
                                putValue<uint32_t>(b, o, 0xFFFFFFFFu);
                        }
                } else if (k == 1) {
                    // The fundamental is harmonic order 1, for the inter-harmonic measures as
                    // well.
                    for (unsigned c = 0; c < channels; ++c)
                        if (wiring.wired(first + int(c)))
                            putFloat(b, at + 4 * c, r.harm[first + int(c)][1]);
                        else
                            putIncompatible(b, at + 4 * c);
                } else if (k == 2) {
                    std::memcpy(b + at, values.data() + tc_c_trdFamilyRms[f], e.size);
                } else {
                    // Reached for the harmonic measures alone, as the inter-harmonic ones have
                    // just three entries. Entry 3 gives the minima and 4 the maxima, for the three
                    // phases without neutral.
                    const std::vector<int> ranks = layout.angleRanks(g);
                    for (unsigned p = 0; p < 3; ++p)
                        for (size_t i = 0; i < ranks.size(); ++i)
                            putFloat(b, at + unsigned(4 * (p * ranks.size() + i)),
                                     (k == 3 ? angleMin : angleMax)[3 * f + int(p)][ranks[i] - 2]);
                }
            } else if (g == 75) {
                // Each half is 750 bins of 4 bytes for three channels, 9000 bytes; the U half
                // comes first.
                std::memcpy(b + at, values.data() + (k == 0 ? TrdLayout::V_BIN : TrdLayout::V_BIN + 9000), e.size);
            } else if (g == 76) {
                // The 752-bin spectra are computed for the first of the two entries and reused for
                // the second; records without measure 76 skip the work.
                if (spectra.empty()) {
                    spectra.assign(2 * 9024, 0);
                    writeSpectra(spectra.data(), 0, r, wiring);
                }
                std::memcpy(b + at, spectra.data() + (k == 0 ? 0 : 9024), e.size);
            } else if (k == 0) {
                // Copied as bytes, so the markers the block holds for channels without a value
                // reach the record unchanged.
                const TrdPlace place = trdPlace(g);
                if (place.source == TrdSource::Values)
                    std::memcpy(b + at, values.data() + place.offset, e.size);
                else if (place.source == TrdSource::Energy)
                    std::memcpy(b + at, energy + place.offset, e.size);
                else
                    std::memset(b + at, 0xFF, e.size);
            } else {
                // The auxiliary entries of the power measures: means and times by condition.
                bool written = false;
                // Looks for the row of this measure and entry. Time rows write their sum as it is;
                // the others divide by the number of matching windows, so 300 over 3 windows gives
                // 100, and no matching window gives 0 rather than a division by zero. The total at
                // index 3 is written whatever the hook-up.
                for (int i = 0; i < TRD_SPLITS && !written; ++i) {
                    const TrdSplit& s = tc_c_trdSplits[i];
                    if (s.measure != g || s.entry != k)
                        continue;
                    for (unsigned c = 0; c < 4; ++c) {
                        const int n = splitCount[i][c];
                        // A phase the hook-up gives no power has none of its splits either.
                        if (c < 3 && wiring.powerVoltage(int(c)) < 0)
                            putIncompatible(b, at + 4 * c);
                        else
                            putFloat(b, at + 4 * c, s.quantity < 0 ? splitSum[i][c] : n ? splitSum[i][c] / n : 0.0);
                    }
                    written = true;
                }
                if (!written)
                    std::memset(b + at, 0xFF, e.size);
            }
        }
    }
};

TrendRecorder::TrendRecorder()
{
    for (auto& level : m_levels)
        level = std::make_unique<Level>();
}

// Defined here because destroying the levels needs the complete Level type, which exists in this
// source file.
TrendRecorder::~TrendRecorder() = default;

// To be called once per window, with the instant at which that window ends. For each type the
// window is added first, the period closed if complete, and a new one begun last. A window ending
// on a boundary thus counts in the period it completes and not in the next: a 3 s period begun at
// 6 s takes the windows ending after 6 s up to and including 9 s, and the following one begins at
// 9 s.
void TrendRecorder::advance(const TrendRegisters& registers, const Scenario& scenario, const SignalWindow& window,
                            const uint32_t flags[FC_COUNT], uint32_t saturation, const ValueOptions& options,
                            int64_t instantNs)
{
    const bool started = registers.command == TRD_COMMAND_START;
    const int64_t startNs = int64_t(registers.start) * TRD_SECOND;
    const bool stopSet = registers.stop > registers.start;
    const int64_t stopNs = int64_t(registers.stop) * TRD_SECOND;
    for (int t = 0; t < 8; ++t) {
        Level& l = *m_levels[t];
        // A record is announced for one call only, though its bytes remain until the next close.
        l.due = false;
        // Rounded, not truncated, because 0.2 has no exact binary form and the boundary test below
        // needs exact nanoseconds.
        const int64_t periodNs = started ? int64_t(std::llround(registers.periodSeconds(8 + t) * 1e9)) : 0;
        // A period that ends exactly at the stop is still closed, as only instants beyond the stop
        // drop it. Overrunning the period by any amount also drops it, so a record never covers a
        // longer time than its type promises.
        if (l.running) {
            // Stopped, or instants missed (measurement off): the period under way is dropped.
            if (!started || (stopSet && instantNs > stopNs) || instantNs - l.startNs > l.periodNs) {
                l.running = false;
            } else {
                l.add(window, flags, saturation, options.wiring, instantNs);
                if (instantNs - l.startNs >= l.periodNs)
                    l.close(scenario, options, instantNs, 50008);
            }
        }
        // Periods begin on whole multiples of their length in board time, not at the programmed
        // start: with a start of 1000 s, the 600 s trend begins at 1200 s. The test for a period
        // above 0 must precede the modulo, which would otherwise divide by zero. No period begins
        // at the stop itself.
        if (!l.running && periodNs > 0 && instantNs % periodNs == 0 && instantNs >= startNs &&
            (!stopSet || instantNs < stopNs))
            l.begin(registers, 8 + t, periodNs, instantNs);
    }
}

bool TrendRecorder::due(int frameType) const
{
    return frameType >= 8 && frameType <= 15 && m_levels[frameType - 8]->due;
}

// Fills the body and the flag words of a frame. Other header bytes and the last 12 bytes, the
// trailer, are left to the caller. The check for 92 bytes keeps the unsigned length size - 80 - 12
// from wrapping around.
void TrendRecorder::fill(int frameType, unsigned char* frame, unsigned size) const
{
    if (frameType < 8 || frameType > 15 || size < 92)
        return;
    const Level& l = *m_levels[frameType - 8];
    // Before the first close the record is empty and the sizes differ, so the body is zeroed
    // instead of copied.
    if (l.record.size() == size)
        std::memcpy(frame + 80, l.record.data() + 80, size - 80 - 12);
    else
        std::memset(frame + 80, 0, size - 80 - 12);
    putValue<uint32_t>(frame, 8, l.closedSaturation);
    // The flag words follow the frame's own channel order, which FLAG_CHANNELS translates to
    // FrameChannel.
    for (int i = 0; i < FC_COUNT; ++i)
        putValue<uint32_t>(frame, 16 + unsigned(4 * i), l.closedFlags[TrdLayout::FLAG_CHANNELS[i]]);
}

} // namespace NxSim
