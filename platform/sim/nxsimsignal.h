#pragma once

#include "nxsimscenario.h"

#include <cstdint>
#include <vector>

namespace NxSim {

// Channel index of the board's 11-channel blocks: A1, A2, A3, AN, U1, U2, U3, V1, V2, V3, VN.
enum FrameChannel { FC_A1, FC_A2, FC_A3, FC_AN, FC_U1, FC_U2, FC_U3, FC_V1, FC_V2, FC_V3, FC_VN, FC_COUNT };

constexpr int SIG_SAMPLES_PER_CYCLE = 512;
constexpr int SIG_MAX_CYCLES = 12;
constexpr int SIG_HARMONICS = 128;
constexpr int SIG_GROUPS = 127;
constexpr int SIG_BINS = 752;
constexpr double SIG_BIN_HZ = 5.0;

// The powers of an interval (those of the power block that a longer interval averages), per
// phase 0-2 and in total (3), as the hook-up of the window measured them.
struct SignalPowers {
    enum Quantity { P, P1, PDC, Q1, N, D, S, S1, PH, DI, DV, DH, SNF, SH, COUNT };
    double value[4][COUNT] = {};
    double p1p = 0, q1p = 0, s1p = 0, s1u = 0; // positive sequence, three phases
    bool set = false;
};

// What the FPGA measures of one interval, per channel: the values of every aggregated
// frame are computed from these.
struct SignalValues {
    double frequency = 0;
    double rms[FC_COUNT] = {};
    double dc[FC_COUNT] = {};
    double peakPos[FC_COUNT] = {};
    double peakNeg[FC_COUNT] = {};
    double harm[FC_COUNT][SIG_HARMONICS] = {};    // RMS of each order (0: |DC|)
    double harmRad[FC_COUNT][SIG_HARMONICS] = {}; // phase of each order
    double group[FC_COUNT][SIG_GROUPS] = {};      // inter-harmonic groups (between order g and g+1)
    double msv[2][FC_COUNT] = {};                 // mains-signalling levels at the two programmed frequencies
    float bins[FC_COUNT][SIG_BINS] = {};          // spectrum, 5 Hz bins from DC
    SignalPowers powers;                          // set for each window (signalPowers)
};

// Accumulates interval values class-A style: RMS quantities as the root mean square of the
// intervals', extremes as extremes, frequency and powers as the mean, phases of the latest.
class SignalAggregate {
public:
    void clear();
    void add(const SignalValues& v);
    bool empty() const { return m_count == 0; }
    SignalValues result() const;

private:
    SignalValues m_sum;
    SignalValues m_last;
    int m_count = 0;
    int m_powerCount = 0;
};

// One 10/12-cycle window: samples of the eleven channels and their values.
struct SignalWindow {
    int64_t startNs = 0;
    int64_t endNs = 0;
    int cycles = 10;
    double frequency = 50;
    bool disturbed = false; // an event touched it: its values come from its samples
    std::vector<float> samples[FC_COUNT];
    double halfRms[FC_COUNT][2 * SIG_MAX_CYCLES] = {};
    double halfPeakPos[FC_COUNT][2 * SIG_MAX_CYCLES] = {};
    double halfPeakNeg[FC_COUNT][2 * SIG_MAX_CYCLES] = {};
    SignalValues values;

    // The time between two samples as the window's stamps give it.
    double sampleStepNs() const { return double(endNs - startNs) / (cycles * SIG_SAMPLES_PER_CYCLE); }
};

// The phases (bit 0 L1 ... bit 3 N) whose sources make frame channel k, with a rebuilt source
// as SignalModel::window takes it: those whose events it shows.
unsigned channelPhases(int k, int rebuilt);

// Synthesises windows from a scenario, keeping the phase continuous from one to the next.
// Windows follow each other without a gap, as the FPGA's do: a window starts where the
// previous one ended and ends at the instant it is measured for, so its stamps never round
// apart at any frequency or drift, and the 10-minute ticks stay on window boundaries.
class SignalModel {
public:
    // msvHz: the two mains-signalling frequencies programmed (0: none). rebuilt: a phase's
    // voltage or current source (SRC_V1-V3, SRC_A1-A3) whose input the hook-up leaves out and
    // that the FPGA rebuilds as minus the sum of the two other phases of its kind, in every
    // channel that takes it; -1, none.
    void window(const Scenario& scenario, int64_t endNs, int cycles, const double msvHz[2], SignalWindow& out,
                int rebuilt = -1);

private:
    int64_t m_lastEndNs = -1;
    double m_lastTheta = 0;
    double m_lastFrequency = 0;
};

} // namespace NxSim
