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

// What the measurement side is told besides the signal: the FK coefficients (register 0x500)
// and the instantaneous flicker of the phase voltages.
struct ValueOptions {
    double fkQ = 1.7;
    double fkE = 0.1;
    double pinst = 0;
};

// Instantaneous flicker sensation that, held steady, gives the short-term severity pst.
double steadyPinst(double pst);
// Angle of harmonic h of channel k from its fundamental, degrees (0 where the order is absent).
double harmonicAngleDeg(const SignalValues& v, int k, int h);

// The textbook values of an interval as the FPGA lays them out: the value block of the
// 10/12-cycle frame (offsets of FrameLayout; head shifts those up to Pinst, tail those from FHL
// on, as the longer frames need), the power block (NxEnergy) at an offset, and the two spectra
// of 752 bins.
void writeValueBlock(unsigned char* frame, unsigned head, unsigned tail, const SignalValues& v,
                     const ValueOptions& options, int bins);
void writeEnergy(unsigned char* frame, unsigned at, const SignalValues& v);
void writeSpectra(unsigned char* frame, unsigned at, const SignalValues& v);

} // namespace NxSim
