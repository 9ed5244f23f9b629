#pragma once

#include "nxsimscenario.h"
#include "nxsimsignal.h"
#include "nxsimvalues.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace NxSim {

class Fpga;

// The trend registers as the FPGA context programs them (0x900-0x90A).
struct TrendRegisters {
    uint32_t selection[4] = {0x00000001, 0x40000000, 0x80000000, 0xC0000000};
    uint32_t ranges[3] = {}; // harmonic range words of the currents, U and V (0x904-0x906)
    uint32_t period = 0x0000DEAD;
    uint32_t start = 0; // seconds of the board clock
    uint32_t stop = 0;  // seconds; not after the start: no programmed stop
    uint32_t command = 0;

    static TrendRegisters read(const Fpga* fpga);
    // The trend status word (0x90B) at an instant: 0 stopped, 1 before the programmed start,
    // 2 within the programmed interval, 3 once its programmed stop is reached.
    uint32_t status(int64_t instantNs) const;
    static void writeStatus(Fpga* fpga, uint32_t status);
    // Whether the selection words select a measure (NxGlobalType value; 1, the time, always).
    bool selects(int measure) const;
    // Period of a trend frame type (8-15) in seconds; 0 when the period code leaves it out.
    double periodSeconds(int frameType) const;
};

// One entry of a trend record: which measure (NxGlobalType value), which of its entries
// (0 the measure itself, then its minimum, maximum, times, ...), where and how large.
struct TrendEntry {
    int measure;
    int entry;
    unsigned offset;
    unsigned size;
};

// Byte layout of one trend record (the frame from its Marking word on: record offset o is
// frame offset o + 8) for the registers and a frame type: the 72 header bytes, then the
// entries of every selected measure in ascending measure order, no padding.
class TrendLayout {
public:
    static constexpr unsigned HEADER = 72;

    TrendLayout() = default;
    TrendLayout(const TrendRegisters& registers, int frameType);

    const std::vector<TrendEntry>& entries() const { return m_entries; }
    unsigned size() const { return m_size; }
    const TrendEntry* find(int measure, int entry) const;
    // Ranks a harmonic (46-48) or inter-harmonic (49-51) measure records, ascending, and
    // the harmonic ranks (2 to 63) whose angles it records.
    std::vector<int> ranks(int measure) const;
    std::vector<int> angleRanks(int measure) const;

private:
    TrendRegisters m_registers;
    std::vector<TrendEntry> m_entries;
    unsigned m_size = HEADER;
};

// The FPGA's trend side: while the trend command is 1 and the board clock lies in the
// programmed interval, every frame type the period code selects aggregates the windows of
// its period, from one boundary of its period to the next, and is due at that boundary.
// A period or selection change applies from the next boundary; a stop drops the period
// under way.
class TrendRecorder {
public:
    TrendRecorder();
    ~TrendRecorder();

    // Takes the window measured at the instant: its per-channel flag words (disturbance bits)
    // and its saturation word (first marking word); a period's are those of its windows ORed.
    void advance(const TrendRegisters& registers, const Scenario& scenario, const SignalWindow& window,
                 const uint32_t flags[FC_COUNT], uint32_t saturation, const ValueOptions& options, int64_t instantNs);
    bool due(int frameType) const;
    // Writes the marking, the flag words and the record of the last period of the type
    // (frame offsets 8, 16-59 and 80 on); the caller writes the rest of the header and seals the frame.
    void fill(int frameType, unsigned char* frame, unsigned size) const;

private:
    struct Level;
    std::unique_ptr<Level> m_levels[8];
};

} // namespace NxSim
