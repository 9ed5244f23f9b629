#pragma once

#include <cstdint>

// This board's layout of the capture words its FPGA writes where the frame formats leave
// words reserved or open: the transient trigger block of the sample frames, the zero-crossing
// words, the capture numbers and the surge trigger. The board's frame producer writes them
// and the application's readers read them from here, so the two cannot disagree. Offsets are
// bytes from the start of a frame; SoC type = frame type + 1.
namespace NxSocFrameLayout {

// Sample frames (frame types 0-2: V, A, U of a phase; 3: VN, AN). The trigger block of
// each is the marker word (the two reserved 16-bit words before the first-sample words):
// non-zero when the frame holds the trigger of a capture; then per slot one trigger sample
// index per channel role (V, A, U), then one capture number per slot (-1: empty slot).
constexpr unsigned PHASE_TRANS_MARKER = 111248, PHASE_TRANS_FIRST = 111252, PHASE_ROLES = 3;
constexpr unsigned NEUTRAL_TRANS_MARKER = 74236, NEUTRAL_TRANS_FIRST = 74240, NEUTRAL_ROLES = 2;
constexpr unsigned TRANS_SLOTS = 3;
constexpr unsigned TRANS_MARKED = 1;
constexpr uint32_t TRANS_NONE = 0xFFFFFFFFu;

constexpr unsigned transTriggerIndexAt(unsigned first, unsigned roles, unsigned slot, unsigned role)
{
    return first + 4 * (slot * roles + role);
}
constexpr unsigned transCaptureNumberAt(unsigned first, unsigned roles, unsigned slot)
{
    return first + 4 * (TRANS_SLOTS * roles + slot);
}

// Zero-crossing words of the sample frames (one 16-bit word per channel, in role order):
// the index, 0 to 511, of the first sample of the first cycle at which the channel crosses
// zero upwards; NO_ZERO_CROSSING when it does not.
constexpr unsigned PHASE_ZERO_CROSSING = 111048, NEUTRAL_ZERO_CROSSING = 74040;
constexpr uint16_t NO_ZERO_CROSSING = 0xFFFF;

// Capture numbers: every capture, transient or surge, takes the next 16-bit number of one
// counter; it is the frame number (bytes 2 and 3) of its "Frame13", or of both its "Frame14"
// and "Frame15", and the number in the capture slots of the sample frames of a transient.

// Surge frames ("Frame14", "Frame15"): the number of surges of the capture, a 32-bit word
// at byte 24 of both. "TrigChannel" of a surge block has the one bit of the earth channel
// that triggered first (bit 0 L1E, 1 L2E, 2 L3E, 3 LNE); "TriggeredChannels" the bits of
// all those that passed their threshold. Each channel's 2048 samples are 500 ns apart, the
// trigger at sample 511: "SurgeUtc" stamps sample 0.
constexpr unsigned SURGE_COUNT = 24;
constexpr int SURGE_SAMPLES = 2048, SURGE_TRIGGER_SAMPLE = 511;
constexpr int64_t SURGE_STEP_NS = 500;

constexpr uint32_t surgeTrigChannelBit(int earthChannel)
{
    return 1u << earthChannel;
}

} // namespace NxSocFrameLayout
