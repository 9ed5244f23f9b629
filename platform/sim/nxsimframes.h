#pragma once

#include "nxsimsignal.h"

#include <cstdint>
#include <memory>
#include <mutex>

namespace NxSim {

// Byte layout of the frames the FPGA writes (offsets from the frame start). The board keeps
// its own copy: the application reads the same bytes through its frame records.
namespace FrameLayout {
// Sample frames (types 0-2; type 3 holds VN and AN in the first two blocks).
constexpr unsigned SAMPLE_BLOCK[3] = {24, 37032, 74040}; // V, A, U
constexpr unsigned SAMPLE_SCALE = 12288, SAMPLE_MAX = 12336, SAMPLE_SCALE_MAX = 24624, SAMPLE_MIN = 24672,
                   SAMPLE_SCALE_MIN = 36960;
// The zero-crossing words and the transient trigger block: nxsocframelayout.h.
constexpr unsigned PHASE_UTC = 111056, PHASE_STEP = 111152;
constexpr unsigned NEUTRAL_UTC = 74044, NEUTRAL_STEP = 74140;
// Half-cycle frame (type 19).
constexpr unsigned HALF_HZ = 80, HALF_UTC_HZ = 176, HALF_WINDOW_HZ = 368, HALF_RMS = 372, HALF_PK_POS = 1428,
                   HALF_PK_NEG = 2484, HALF_UTC = 3540, HALF_UTC_START = 5652;
// The value block of the 10/12-cycle frame (type 4); the 150/180-cycle frame shifts it.
constexpr unsigned V_RMS = 80, V_PK_POS = 124, V_PK_NEG = 168, V_CF = 212, V_PINST = 256, V_FHL = 268, V_KF = 280,
                   V_FK = 292, V_UNB = 304, V_PHI = 356, V_DIST = 404, V_THDF = 440, V_THDE = 476, V_THDR = 484,
                   V_HARM = 528, V_HRMS = 6160, V_INTER = 6204, V_HANG = 11792, V_XHR = 14024, V_MSV = 14528,
                   V_BIN = 14584, V_UTC_START = 32584;
constexpr unsigned F3_SHIFT_HEAD = 8, F3_SHIFT = 32, F3_PST = 276, F3_PLT = 288;
// Power block (NxEnergy) relative offsets.
constexpr unsigned E_ADC = 0, E_UDC = 16, E_VDC = 28, E_P = 44, E_P1 = 60, E_PDC = 76, E_Q1 = 92, E_N = 108, E_D = 124,
                   E_S = 140, E_PF = 156, E_PF1 = 172, E_TAN = 188, E_PH = 204, E_P1P = 220, E_Q1P = 224, E_DI = 228,
                   E_DV = 244, E_DH = 260, E_S1 = 276, E_S1P = 292, E_SNF = 296, E_SH = 312, E_S1U = 328, E_PF1P = 332,
                   E_PFNF = 336, E_LUNB = 352;
constexpr unsigned F2_ENERGY = 80, F2_UTC_START = 436;
constexpr unsigned F4_ENERGY = 80, F4_BIN = 436, F4_UTC_START = 18484;
constexpr unsigned LONG_WORDS = 80, LONG_UTC_START = 32616, LONG_ENERGY = 32632, LONG_BIN = 32988,
                   LONG_UTC_START2 = 51036;
constexpr unsigned FREQ_VALUE = 80, FREQ_UTC_START = 84;
// Transient characteristics (type 16).
constexpr unsigned TRANS_TRIG = 24, TRANS_BLOCK = 28, TRANS_BLOCK_SIZE = 148;
// Surge characteristics (type 17) and samples (type 18); the words of the capture in them:
// nxsocframelayout.h.
constexpr unsigned SURGE_BLOCK = 28, SURGE_BLOCK_SIZE = 108, SURGE_RAW = 28;
// Flag words of a full header (offset 16) are in V1, A1, U1, V2, A2, U2, V3, A3, U3, VN, AN order.
constexpr int FLAG_CHANNELS[FC_COUNT] = {FC_V1, FC_A1, FC_U1, FC_V2, FC_A2, FC_U2, FC_V3, FC_A3, FC_U3, FC_VN, FC_AN};
} // namespace FrameLayout

// The FPGA's measurement side: at every 200 ms instant of the board clock it measures one
// window of the scenario and keeps the 3 s, 10 s, 10-min and 2-h aggregates, then writes
// any frame type of that instant from them.
class FrameProducer {
public:
    static FrameProducer& instance();

    // Measures the window ending at the instant (read again: scenario, registers); an
    // instant already measured is not measured again.
    void advanceTo(int64_t instantNs);
    // Whether a frame that comes with the instant just measured is due: a trend frame (SoC
    // types 9-16) at its period's boundary, a transient or surge frame (17-19) with a capture.
    bool eventFrameDue(int socType);
    // Writes one frame of the SoC type as of the last instant, sealed with its CRC.
    void fill(int socType, unsigned char* buffer, unsigned size);

    // For tests: forget the running aggregates and the frame numbers.
    void reset();

private:
    FrameProducer();
    struct State;
    std::mutex m_mutex;
    std::unique_ptr<State> m_s;
};

} // namespace NxSim
