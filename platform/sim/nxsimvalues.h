#pragma once

#include "nxsimsignal.h"

#include <cstdint>
#include <cstring>

namespace NxSim {

// Little-endian writes into a frame, at any byte offset (frames are packed).
template <typename T> void putValue(unsigned char* frame, unsigned offset, T value)
{
    std::memcpy(frame + offset, &value, sizeof value);
}
inline void putFloat(unsigned char* frame, unsigned offset, double value)
{
    putValue<float>(frame, offset, float(value));
}
// A board-clock time stamp: seconds, then nanoseconds (negative times as 0).
void putTime(unsigned char* frame, unsigned offset, int64_t ns);

// A value the hook-up does not measure (the containers' incompatible marker).
constexpr uint32_t VAL_INCOMPATIBLE = 0xFFFFFFFEu;
inline void putIncompatible(unsigned char* frame, unsigned offset)
{
    putValue<uint32_t>(frame, offset, VAL_INCOMPATIBLE);
}

// The inputs the hook-up connects, from the connection code the application programs
// (register 0x504): bits 0-1 the phase count (1 single, 2 split, 3 three phases), bit 2 the
// neutral, bit 3 the earth; on three phases, bits 4-5 name a phase (1-3) whose input is left
// out and that the FPGA rebuilds as minus the sum of the two others: its current with bit 6
// (three wires, the reference phase of two wattmeters), its voltage with bit 7 (two and a
// half elements, a balanced source). Code 0, not programmed yet, connects everything.
struct Wiring {
    int phases = 3;
    bool neutral = true;
    bool earth = true;
    int rebuilt = -1; // the source rebuilt (SourceChannel), or -1

    static Wiring fromCode(uint32_t code);
    // Whether the channel (FrameChannel) is measured.
    bool wired(int channel) const;
    // Whether phase 0-2 has a voltage measured, to neutral or to the next phase (its flicker).
    bool phaseVoltage(int phase) const { return wired(FC_V1 + phase) || wired(FC_U1 + phase); }
    // The voltage whose product with the phase's current is the power of phase 0-2: its V,
    // U1 for split phases without neutral; -1 when the phase has no power of its own.
    int powerVoltage(int phase) const;
    // Three phases without neutral: the total is measured, no phase power.
    bool totalOnly() const { return phases == 3 && !neutral; }
};

// What the measurement side is told besides the signal: the FK coefficients (register 0x500),
// the instantaneous flicker of the phase voltages and the hook-up.
struct ValueOptions {
    double fkQ = 1.7;
    double fkE = 0.1;
    double pinst = 0;
    Wiring wiring;
};

// Instantaneous flicker sensation that, held steady, gives the short-term severity pst.
double steadyPinst(double pst);
// Angle of harmonic h of channel k from its fundamental, degrees (0 where the order is absent).
double harmonicAngleDeg(const SignalValues& v, int k, int h);

// The textbook values of an interval as the FPGA lays them out: the value block of the
// 10/12-cycle frame (offsets of FrameLayout; head shifts those up to Pinst, tail those from FHL
// on, as the longer frames need), the power block (NxEnergy) at an offset, and the two spectra
// of 752 bins. What the hook-up does not measure holds the incompatible marker; the totals
// are those of the phases it measures.
void writeValueBlock(unsigned char* frame, unsigned head, unsigned tail, const SignalValues& v,
                     const ValueOptions& options, int bins);
// The powers of one window with the hook-up (the per-phase powers of the phases it measures and
// their sum); a longer interval's are the mean of its windows' (SignalAggregate).
SignalPowers signalPowers(const SignalValues& v, const Wiring& wiring);
void writeEnergy(unsigned char* frame, unsigned at, const SignalValues& v, const Wiring& wiring);
void writeSpectra(unsigned char* frame, unsigned at, const SignalValues& v, const Wiring& wiring);

} // namespace NxSim
