/*
 * Turns the measured quantities of one interval into the bytes of the result frames, deriving
 * sequences, distortions, powers and ratios on the way. writeValueBlock() first writes its numbers
 * whatever the hook-up, then markValueBlock() overwrites those the wiring does not measure;
 * writeSpectra() and writeEnergy() decide while writing. All of them rely on Wiring, which
 * fromCode() decodes: wired() tells which channels are connected, powerVoltage() which voltage
 * goes with a phase's current. signalPowers() gives the powers that writeEnergy() falls back on
 * when the interval carries none.
 */
#include "nxsimvalues.h"

#include "nxsimframes.h"

#include <algorithm>
#include <cmath>
#include <complex>

namespace NxSim {

namespace ValLayout = FrameLayout;

namespace {

constexpr double VAL_PI = 3.14159265358979323846;

// The remainder is taken to the nearest whole turn, so the result lies between -180 and 180
// degrees: 270 degrees comes out as -90.
double valDeg(double rad)
{
    return std::remainder(rad, 2 * VAL_PI) * 180 / VAL_PI;
}
// A zero denominator gives 0, so a dead channel yields neither infinity nor NaN in a frame. So
// does a negative one: signed denominators need their own test, as E_TAN has.
double valRatio(double a, double b)
{
    return b > 0 ? a / b : 0;
}
std::complex<double> valPhasor(const SignalValues& v, int k, int h = 1)
{
    return std::polar(v.harm[k][h], v.harmRad[k][h]);
}

// Positive, negative and zero sequence of the three phasors of one order (1: fundamental).
void valSequences(const SignalValues& v, int first, std::complex<double> seq[3], int h = 1)
{
    // The operator a turns a phasor by 120 degrees. For a balanced set with phase 2 lagging phase
    // 1 by 120 degrees, x2 = a*a*x1 and x3 = a*x1: seq[0] becomes x1 and the two others cancel to
    // 0.
    const std::complex<double> a = std::polar(1.0, 2 * VAL_PI / 3);
    const std::complex<double> x1 = valPhasor(v, first, h), x2 = valPhasor(v, first + 1, h),
                               x3 = valPhasor(v, first + 2, h);
    seq[0] = (x1 + a * x2 + a * a * x3) / 3.0;
    seq[1] = (x1 + a * a * x2 + a * x3) / 3.0;
    seq[2] = (x1 + x2 + x3) / 3.0;
}

// What remains of the RMS value once the fundamental and the direct component are taken out, so it
// also holds content between the harmonics, unlike valHarmonicSum(). RMS 5, fundamental 4 and no
// direct part give 3. The floor at 0 keeps rounding on a pure sine from producing a NaN.
double valDistortion(const SignalValues& v, int k)
{
    return std::sqrt(std::max(0.0, v.rms[k] * v.rms[k] - v.harm[k][1] * v.harm[k][1] - v.dc[k] * v.dc[k]));
}

double valHarmonicSum(const SignalValues& v, int k)
{
    double sq = 0;
    // Starts at order 2: order 0 and the fundamental are not distortion.
    for (int h = 2; h < SIG_HARMONICS; ++h)
        sq += v.harm[k][h] * v.harm[k][h];
    return std::sqrt(sq);
}

// Harmonic distortion of the three phases together: the harmonic content of L1-L3 over their
// fundamentals (percent).
double valThdEquivalent(const SignalValues& v, int first)
{
    // Squares are summed over the phases before the roots, so a heavily loaded phase weighs more
    // than in a mean of three ratios. Fundamentals 2, 2 and 1 make 3; a harmonic content of 0.3 on
    // one phase alone then gives 10 percent.
    double harmonics = 0, fundamentals = 0;
    for (int p = 0; p < 3; ++p) {
        const double h = valHarmonicSum(v, first + p);
        harmonics += h * h;
        fundamentals += v.harm[first + p][1] * v.harm[first + p][1];
    }
    return 100 * valRatio(std::sqrt(harmonics), std::sqrt(fundamentals));
}

// Harmonic sequence ratios: the positive, negative and zero sequence parts of the harmonics
// (orders 2 and up, each split into its own sequences) over the fundamental's positive
// sequence (percent).
void valHarmonicSequenceRatios(const SignalValues& v, int first, double out[3])
{
    std::complex<double> seq[3];
    valSequences(v, first, seq);
    // Must be read here: the loop below reuses seq for the harmonic orders.
    const double reference = std::abs(seq[0]);
    double sq[3] = {};
    for (int h = 2; h < SIG_HARMONICS; ++h) {
        // Only a shortcut: three zero phasors would add nothing to the sums.
        if (v.harm[first][h] == 0 && v.harm[first + 1][h] == 0 && v.harm[first + 2][h] == 0)
            continue;
        valSequences(v, first, seq, h);
        for (int i = 0; i < 3; ++i)
            sq[i] += std::norm(seq[i]);
    }
    for (int i = 0; i < 3; ++i)
        out[i] = 100 * valRatio(std::sqrt(sq[i]), reference);
}

// The values of the value block that the hook-up does not measure: those of its channels
// left unconnected, and the three-phase quantities without three phases.
void markValueBlock(unsigned char* b, unsigned head, unsigned tail, const Wiring& wiring, int bins)
{
    // Offsets and strides below must mirror those of writeValueBlock(), since a mark replaces a
    // number already written at the same place.
    auto on = [&wiring](int k) { return wiring.wired(k); };
    for (int k = 0; k < FC_COUNT; ++k) {
        if (on(k))
            continue;
        const unsigned o = unsigned(4 * k);
        for (unsigned at : {ValLayout::V_RMS + head, ValLayout::V_PK_POS + head, ValLayout::V_PK_NEG + head,
                            ValLayout::V_CF + head, ValLayout::V_THDR + tail, ValLayout::V_HRMS + tail})
            putIncompatible(b, at + o);
        for (int h = 0; h < SIG_HARMONICS; ++h)
            putIncompatible(b, ValLayout::V_HARM + tail + unsigned(4 * (k * SIG_HARMONICS + h)));
        for (int g = 0; g < SIG_GROUPS; ++g)
            putIncompatible(b, ValLayout::V_INTER + tail + unsigned(4 * (k * SIG_GROUPS + g)));
    }
    for (int p = 0; p < 3; ++p) {
        if (!wiring.phaseVoltage(p))
            putIncompatible(b, ValLayout::V_PINST + head + unsigned(4 * p));
        // These three factors exist for the currents only, so the current channel alone decides.
        if (!on(FC_A1 + p))
            for (unsigned at : {ValLayout::V_FHL, ValLayout::V_KF, ValLayout::V_FK})
                putIncompatible(b, at + tail + unsigned(4 * p));
        // Three wires: the angle from the phase's voltage to its current still is, taken from
        // the neutral point the three voltages make; split phases without neutral take it
        // from U1, as their power.
        if (!(wiring.powerVoltage(p) >= 0 || wiring.totalOnly()) || !on(FC_A1 + p))
            putIncompatible(b, ValLayout::V_PHI + tail + 36 + unsigned(4 * p));
    }
    const bool threePhases = wiring.phases == 3;
    // A3 is wired only with three phases, and V3 only with three phases and a neutral. Testing the
    // third channel therefore tests the whole group: three wires without neutral keep the current
    // figure and lose the voltage one.
    if (!on(FC_A3))
        putIncompatible(b, ValLayout::V_THDE + tail);
    if (!on(FC_V3))
        putIncompatible(b, ValLayout::V_THDE + tail + 4);
    for (int i = 0; i < 3; ++i) {
        if (!on(FC_A3))
            putIncompatible(b, ValLayout::V_XHR + tail + unsigned(8 * i));
        if (!on(FC_V3))
            putIncompatible(b, ValLayout::V_XHR + tail + unsigned(8 * i) + 4);
    }
    // The ten offsets are the ones writeValueBlock() fills in this area. The phase count alone
    // decides, so three wires without neutral keep the voltage sequences too.
    if (!threePhases)
        for (unsigned part : {0u, 4u, 12u, 16u, 20u, 24u, 32u, 36u, 44u, 48u})
            putIncompatible(b, ValLayout::V_UNB + tail + part);
    const int groups[3] = {FC_A1, FC_U1, FC_V1};
    for (int g = 0; g < 3; ++g)
        for (int p = 0; p < 3; ++p) {
            const int k = groups[g] + p;
            // Entry p is the angle from phase p to the next, the last one wrapping round to phase
            // 1, so both channels must be there. With two phases and a neutral, 12 stays for A and
            // V while 23 and 31 are marked.
            if (!on(k) || !on(groups[g] + (p + 1) % 3))
                putIncompatible(b, ValLayout::V_PHI + tail + unsigned(12 * g + 4 * p));
            if (on(k))
                continue;
            putIncompatible(b, ValLayout::V_DIST + tail + unsigned(12 * g + 4 * p));
            putIncompatible(b, ValLayout::V_THDF + tail + unsigned(12 * g + 4 * p));
            // 62 ranks of 4 bytes make the 248 bytes of a phase, and three phases the 744 of a
            // group.
            for (int r = 0; r < 62; ++r)
                putIncompatible(b, ValLayout::V_HANG + tail + unsigned(744 * g + 248 * p + 4 * r));
        }
    for (int m = 0; m < 2; ++m) {
        const unsigned base = ValLayout::V_MSV + tail + unsigned(28 * m);
        for (int p = 0; p < 3; ++p)
            if (!on(FC_U1 + p))
                putIncompatible(b, base + unsigned(4 * p));
        for (int p = 0; p < 4; ++p)
            if (!on(FC_V1 + p))
                putIncompatible(b, base + 12 + unsigned(4 * p));
    }
    for (int g = 0; g < 2; ++g)
        for (int p = 0; p < 3; ++p) {
            if (on((g == 0 ? FC_U1 : FC_V1) + p))
                continue;
            const unsigned base = ValLayout::V_BIN + tail + unsigned(4 * bins * (3 * g + p));
            for (int i = 0; i < bins; ++i)
                putIncompatible(b, base + unsigned(4 * i));
        }
}

} // namespace

void putTime(unsigned char* b, unsigned off, int64_t ns)
{
    // A negative instant is written as zero; converted to unsigned it would become a huge time.
    if (ns < 0)
        ns = 0;
    // Whole seconds, then the nanoseconds left over: 1500000000 ns is written as 1 and 500000000.
    putValue<uint32_t>(b, off, uint32_t(ns / 1000000000LL));
    putValue<uint32_t>(b, off + 4, uint32_t(ns % 1000000000LL));
}

Wiring Wiring::fromCode(uint32_t code)
{
    Wiring w;
    // A phase count of 0 leaves the default wiring, whatever the other bits say.
    if ((code & 0x3) == 0)
        return w;
    w.phases = int(code & 0x3);
    w.neutral = (code & 0x4) != 0;
    w.earth = (code & 0x8) != 0;
    // Bits 4-5 number the rebuilt input from 1, and count only with three phases. Bit 7 makes it a
    // voltage, else bit 6 a current; with neither, nothing is rebuilt. Code 0xA7 reads as three
    // phases, neutral, no earth, and input 2 of the voltages: SRC_V1 + 1.
    const int missing = int((code >> 4) & 0x3);
    if (w.phases == 3 && missing > 0) {
        if (code & 0x80)
            w.rebuilt = SRC_V1 + missing - 1;
        else if (code & 0x40)
            w.rebuilt = SRC_A1 + missing - 1;
    }
    return w;
}

bool Wiring::wired(int channel) const
{
    switch (channel) {
    case FC_V1:
    case FC_V2:
    case FC_V3:
        // With two phases and a neutral V1 and V2 are wired and V3 is not; without neutral none
        // is.
        return neutral && channel - FC_V1 < phases;
    case FC_U1:
        return phases >= 2;
    case FC_U2:
    case FC_U3:
        return phases == 3;
    case FC_A1:
        return true;
    case FC_A2:
        // Split phases without neutral: one load between the two, one current.
        return phases == 3 || (phases == 2 && neutral);
    case FC_A3:
        return phases == 3;
    case FC_VN:
    case FC_AN:
        return neutral && earth;
    default:
        return false;
    }
}

// Returns the channel of the voltage that makes a phase's power with its current, or -1. With a
// neutral it is the phase's own V. Split phases without neutral have one load, counted on phase 0
// with U1. Three wires give -1 for each phase, which is why callers also ask totalOnly().
int Wiring::powerVoltage(int phase) const
{
    if (phase < 0 || phase > 2)
        return -1;
    if (neutral)
        return wired(FC_V1 + phase) && wired(FC_A1 + phase) ? FC_V1 + phase : -1;
    return phases == 2 && phase == 0 ? FC_U1 : -1;
}

// Moving the start of the window turns order h by h times as much as the fundamental, so the
// difference does not depend on where the window starts. Fundamental at 30 degrees and order 5 at
// 170 give 170 - 150 = 20. An absent harmonic has no meaningful angle and reports 0.
double harmonicAngleDeg(const SignalValues& v, int k, int h)
{
    return v.harm[k][h] > 0 ? valDeg(v.harmRad[k][h] - h * v.harmRad[k][1]) : 0.0;
}

// Instantaneous flicker sensation that, held steady, gives the short-term severity pst:
// every percentile of the 10-min statistics equals it and Pst = sqrt(0.5096 Pinst).
double steadyPinst(double pst)
{
    // A severity of 1 needs a steady sensation of about 1.962.
    return pst * pst / 0.5096;
}

// The value block of the 10/12-cycle, 150/180-cycle, 10-min and 2-h frames. head: shift of
// the offsets up to Pinst, tail: of those from FHL on.
void writeValueBlock(unsigned char* b, unsigned head, unsigned tail, const SignalValues& v, const ValueOptions& options,
                     int bins)
{
    const double fkQ = options.fkQ, fkE = options.fkE;
    for (int p = 0; p < 3; ++p)
        putFloat(b, ValLayout::V_PINST + head + unsigned(4 * p), options.pinst);
    putFloat(b, ValLayout::V_THDE + tail, valThdEquivalent(v, FC_A1));
    putFloat(b, ValLayout::V_THDE + tail + 4, valThdEquivalent(v, FC_V1));
    double ratioA[3], ratioV[3];
    valHarmonicSequenceRatios(v, FC_A1, ratioA);
    valHarmonicSequenceRatios(v, FC_V1, ratioV);
    for (int i = 0; i < 3; ++i) {
        putFloat(b, ValLayout::V_XHR + tail + unsigned(8 * i), ratioA[i]);
        putFloat(b, ValLayout::V_XHR + tail + unsigned(8 * i) + 4, ratioV[i]);
    }
    for (int k = 0; k < FC_COUNT; ++k) {
        const unsigned o = unsigned(4 * k);
        putFloat(b, ValLayout::V_RMS + head + o, v.rms[k]);
        putFloat(b, ValLayout::V_PK_POS + head + o, v.peakPos[k]);
        putFloat(b, ValLayout::V_PK_NEG + head + o, v.peakNeg[k]);
        // Crest factor from the larger of the two peaks in absolute value, since the waveform may
        // be asymmetric; 0 on a dead channel.
        putFloat(b, ValLayout::V_CF + head + o,
                 valRatio(std::max(std::fabs(v.peakPos[k]), std::fabs(v.peakNeg[k])), v.rms[k]));
        // Relative to the total RMS value, whereas V_THDF below is relative to the fundamental. A
        // harmonic content of 3 with fundamental 4 and RMS 5 gives 60 percent here and 75 there.
        putFloat(b, ValLayout::V_THDR + tail + o, 100 * valRatio(valHarmonicSum(v, k), v.rms[k]));
        // Sums every order from 0, fundamental included, unlike valHarmonicSum().
        double hsq = 0;
        for (int h = 0; h < SIG_HARMONICS; ++h) {
            putFloat(b, ValLayout::V_HARM + tail + unsigned(4 * (k * SIG_HARMONICS + h)), v.harm[k][h]);
            hsq += v.harm[k][h] * v.harm[k][h];
        }
        putFloat(b, ValLayout::V_HRMS + tail + o, std::sqrt(hsq));
        for (int g = 0; g < SIG_GROUPS; ++g)
            putFloat(b, ValLayout::V_INTER + tail + unsigned(4 * (k * SIG_GROUPS + g)), v.group[k][g]);
    }
    // Currents: harmonic loss factor, K factor and factor K.
    for (int p = 0; p < 3; ++p) {
        // Fundamental 10 and fifth harmonic 2: sum = 104 and sumH2 = 100 + 25 * 4 = 200, so V_FHL
        // is about 1.92. V_KF divides the same 200 by the squared RMS value, which may hold more
        // than the harmonics. V_FK is 1 for a pure sine, and also for a dead current, whose ratios
        // are all 0.
        const int k = FC_A1 + p;
        double sum = 0, sumH2 = 0, sumQ = 0;
        for (int h = 1; h < SIG_HARMONICS; ++h) {
            const double i2 = v.harm[k][h] * v.harm[k][h];
            sum += i2;
            sumH2 += double(h) * h * i2;
            if (h >= 2)
                sumQ += std::pow(double(h), fkQ) * valRatio(i2, v.harm[k][1] * v.harm[k][1]);
        }
        const double i1OverI = valRatio(v.harm[k][1], v.rms[k]);
        putFloat(b, ValLayout::V_FHL + tail + unsigned(4 * p), valRatio(sumH2, sum));
        putFloat(b, ValLayout::V_KF + tail + unsigned(4 * p), valRatio(sumH2, v.rms[k] * v.rms[k]));
        putFloat(b, ValLayout::V_FK + tail + unsigned(4 * p),
                 std::sqrt(1 + fkE / (1 + fkE) * i1OverI * i1OverI * sumQ));
    }
    // Unbalance and sequences of the currents and the phase voltages.
    std::complex<double> a[3], u[3];
    valSequences(v, FC_A1, a);
    valSequences(v, FC_V1, u);
    const unsigned unb = ValLayout::V_UNB + tail;
    // Index 0 is the positive sequence, 1 the negative, 2 the zero. Currents and voltages
    // alternate: first the negative and zero parts as percentages of the positive one, then the
    // magnitudes of the three.
    putFloat(b, unb + 0, 100 * valRatio(std::abs(a[1]), std::abs(a[0])));
    putFloat(b, unb + 4, 100 * valRatio(std::abs(u[1]), std::abs(u[0])));
    putFloat(b, unb + 12, 100 * valRatio(std::abs(a[2]), std::abs(a[0])));
    putFloat(b, unb + 16, 100 * valRatio(std::abs(u[2]), std::abs(u[0])));
    putFloat(b, unb + 20, std::abs(a[0]));
    putFloat(b, unb + 24, std::abs(u[0]));
    putFloat(b, unb + 32, std::abs(a[1]));
    putFloat(b, unb + 36, std::abs(u[1]));
    putFloat(b, unb + 44, std::abs(a[2]));
    putFloat(b, unb + 48, std::abs(u[2]));
    // Phase angles between the phases (12, 23, 31) and from voltage to current.
    const int groups[3] = {FC_A1, FC_U1, FC_V1};
    // A balanced system in normal phase order gives +120 three times: for 31, valDeg() folds -240
    // - 0 back to 120.
    for (int g = 0; g < 3; ++g)
        for (int p = 0; p < 3; ++p)
            putFloat(b, ValLayout::V_PHI + tail + unsigned(12 * g + 4 * p),
                     valDeg(v.harmRad[groups[g] + p][1] - v.harmRad[groups[g] + (p + 1) % 3][1]));
    for (int p = 0; p < 3; ++p) {
        // Where powerVoltage() gives none, the V channel stands in. That angle is kept only for a
        // hook-up that measures the total alone; markValueBlock() replaces it in the other cases.
        // A current lagging by 30 degrees gives +30.
        const int kv = options.wiring.powerVoltage(p);
        putFloat(b, ValLayout::V_PHI + tail + 36 + unsigned(4 * p),
                 valDeg(v.harmRad[kv >= 0 ? kv : FC_V1 + p][1] - v.harmRad[FC_A1 + p][1]));
    }
    for (int g = 0; g < 3; ++g)
        for (int p = 0; p < 3; ++p) {
            const int k = groups[g] + p;
            putFloat(b, ValLayout::V_DIST + tail + unsigned(12 * g + 4 * p), valDistortion(v, k));
            putFloat(b, ValLayout::V_THDF + tail + unsigned(12 * g + 4 * p),
                     100 * valRatio(valHarmonicSum(v, k), v.harm[k][1]));
            // Harmonic angles of ranks 2-63 from the fundamental.
            for (int r = 0; r < 62; ++r) {
                const int h = r + 2;
                putFloat(b, ValLayout::V_HANG + tail + unsigned(744 * g + 248 * p + 4 * r), harmonicAngleDeg(v, k, h));
            }
        }
    // Mains-signalling levels: U1-U3 and V1-VN at each of the two frequencies.
    for (int m = 0; m < 2; ++m) {
        const unsigned base = ValLayout::V_MSV + tail + unsigned(28 * m);
        for (int p = 0; p < 3; ++p)
            putFloat(b, base + unsigned(4 * p), v.msv[m][FC_U1 + p]);
        for (int p = 0; p < 4; ++p)
            putFloat(b, base + 12 + unsigned(4 * p), v.msv[m][FC_V1 + p]);
    }
    for (int g = 0; g < 2; ++g)
        for (int p = 0; p < 3; ++p) {
            const int k = (g == 0 ? FC_U1 : FC_V1) + p;
            const unsigned base = ValLayout::V_BIN + tail + unsigned(4 * bins * (3 * g + p));
            for (int i = 0; i < bins; ++i)
                putFloat(b, base + unsigned(4 * i), v.bins[k][i]);
        }
    // Has to come last, and with the same head, tail and bins as the writes above: bins is also
    // the stride between channels, so another value would mark the wrong places.
    markValueBlock(b, head, tail, options.wiring, bins);
}

// Same channel order as the bins of the value block, U1-U3 then V1-V3, but with SIG_BINS entries
// per channel and its own marking of unconnected ones.
void writeSpectra(unsigned char* b, unsigned at, const SignalValues& v, const Wiring& wiring)
{
    for (int g = 0; g < 2; ++g)
        for (int p = 0; p < 3; ++p) {
            const int k = (g == 0 ? FC_U1 : FC_V1) + p;
            const bool on = wiring.wired(k);
            for (int i = 0; i < SIG_BINS; ++i) {
                const unsigned o = at + unsigned(4 * (SIG_BINS * (3 * g + p) + i));
                if (on)
                    putFloat(b, o, v.bins[k][i]);
                else
                    putIncompatible(b, o);
            }
        }
}

// Fills value[0] to value[2] with the phases and value[3] with the total. Quantities that add up
// are summed phase by phase; those made with a root are then worked out separately for each phase
// and for the total.
SignalPowers signalPowers(const SignalValues& v, const Wiring& wiring)
{
    using Q = SignalPowers;
    SignalPowers w;
    w.set = true;
    double* tot = w.value[3];
    for (int p = 0; p < 3; ++p) {
        const int ka = FC_A1 + p;
        const int own = wiring.powerVoltage(p);
        // A phase without a power voltage contributes nothing, except when the three wires measure
        // only their total.
        if (own < 0 && !wiring.totalOnly())
            continue;
        // Without neutral the three phases' sum is still the power the three wires carry.
        const int kv = own >= 0 ? own : FC_V1 + p;
        // Only voltage and current of the same order give mean power, so the direct product and
        // one term per order make the whole.
        double active = v.dc[kv] * v.dc[ka];
        for (int h = 1; h < SIG_HARMONICS; ++h)
            active += v.harm[kv][h] * v.harm[ka][h] * std::cos(v.harmRad[kv][h] - v.harmRad[ka][h]);
        // Positive when the current lags the voltage, so Q1 is positive for an inductive load.
        const double phi = v.harmRad[kv][1] - v.harmRad[ka][1];
        double* x = w.value[p];
        x[Q::P] = active;
        x[Q::P1] = v.harm[kv][1] * v.harm[ka][1] * std::cos(phi);
        x[Q::Q1] = v.harm[kv][1] * v.harm[ka][1] * std::sin(phi);
        x[Q::PDC] = v.dc[kv] * v.dc[ka];
        x[Q::S] = v.rms[kv] * v.rms[ka];
        x[Q::S1] = v.harm[kv][1] * v.harm[ka][1];
        // Equals the sum over the orders from 2 up. It is negative when the harmonics carry power
        // against the voltage's reference direction.
        x[Q::PH] = active - x[Q::P1] - x[Q::PDC];
        const double vh = valDistortion(v, kv), ah = valDistortion(v, ka);
        x[Q::DI] = v.harm[kv][1] * ah;
        x[Q::DV] = vh * v.harm[ka][1];
        x[Q::SH] = vh * ah;
        // N, D, DH and SNF are left out because roots do not add. Phases with S = 5, P = 4 and S =
        // 5, P = 3 have N = 3 and 4, but their total S = 10, P = 7 has N = 7.14, not 7.
        for (int q : {Q::P, Q::P1, Q::PDC, Q::Q1, Q::S, Q::S1, Q::PH, Q::DI, Q::DV, Q::SH})
            tot[q] += x[q];
    }
    // The list holds pointers into w, so the results land in w itself. The floors at 0 matter for
    // a pure resistance, where S equals P and rounding may leave a tiny negative difference.
    for (double* x : {w.value[0], w.value[1], w.value[2], w.value[3]}) {
        x[Q::N] = std::sqrt(std::max(0.0, x[Q::S] * x[Q::S] - x[Q::P] * x[Q::P]));
        // D takes the fundamental reactive power out of N as well: S = 13, P = 12 and Q1 = 3 give
        // N = 5 and D = 4.
        x[Q::D] = std::sqrt(std::max(0.0, x[Q::S] * x[Q::S] - x[Q::P] * x[Q::P] - x[Q::Q1] * x[Q::Q1]));
        x[Q::DH] = std::sqrt(std::max(0.0, x[Q::SH] * x[Q::SH] - x[Q::PH] * x[Q::PH]));
        x[Q::SNF] = std::sqrt(std::max(0.0, x[Q::S] * x[Q::S] - x[Q::S1] * x[Q::S1]));
    }
    if (wiring.phases == 3) {
        std::complex<double> vs[3], as[3];
        valSequences(v, FC_V1, vs);
        valSequences(v, FC_A1, as);
        // The conjugate of the current gives the imaginary part the same sign as Q1: positive when
        // the current lags.
        const std::complex<double> s1p = 3.0 * vs[0] * std::conj(as[0]);
        w.p1p = s1p.real();
        w.q1p = s1p.imag();
        w.s1p = std::abs(s1p);
        // The part of the summed fundamental apparent power that the positive sequence does not
        // explain, 0 for a balanced load. A total S1 of 50 with s1p = 48 gives 14.
        w.s1u = std::sqrt(std::max(0.0, tot[Q::S1] * tot[Q::S1] - std::norm(s1p)));
    }
    return w;
}

// The power values (NxEnergy) of an interval, by phase and in total: the phases the hook-up
// measures, and their sum; three phases without neutral measure the total alone. The powers
// are the interval's own (the mean of its windows'), the ratios made of them.
void writeEnergy(unsigned char* b, unsigned at, const SignalValues& v, const Wiring& wiring)
{
    using Q = SignalPowers;
    // Powers already set must be kept, since a mean of products is not the product of the means:
    // windows of 1 V, 1 A and 3 V, 3 A average 5 W, while 2 V times 2 A gives 4.
    const SignalPowers w = v.powers.set ? v.powers : signalPowers(v, wiring);
    double dcTotal[2] = {}; // A, V
    // Must name every offset putPowers() writes. One missing here would leave an unmeasured phase
    // with whatever the buffer held.
    const unsigned perPhase[] = {ValLayout::E_P,  ValLayout::E_P1, ValLayout::E_PDC, ValLayout::E_Q1,
                                 ValLayout::E_N,  ValLayout::E_D,  ValLayout::E_S,   ValLayout::E_PF,
                                 ValLayout::E_PF1, ValLayout::E_TAN, ValLayout::E_PH, ValLayout::E_DI,
                                 ValLayout::E_DV, ValLayout::E_DH, ValLayout::E_S1,  ValLayout::E_SNF,
                                 ValLayout::E_SH, ValLayout::E_PFNF};
    // The offset o picks the column: 0, 4 and 8 for the phases, 12 for the total.
    auto putPowers = [&](unsigned o, const double* x) {
        putFloat(b, at + ValLayout::E_P + o, x[Q::P]);
        putFloat(b, at + ValLayout::E_P1 + o, x[Q::P1]);
        putFloat(b, at + ValLayout::E_PDC + o, x[Q::PDC]);
        putFloat(b, at + ValLayout::E_Q1 + o, x[Q::Q1]);
        putFloat(b, at + ValLayout::E_N + o, x[Q::N]);
        putFloat(b, at + ValLayout::E_D + o, x[Q::D]);
        putFloat(b, at + ValLayout::E_S + o, x[Q::S]);
        putFloat(b, at + ValLayout::E_PF + o, valRatio(x[Q::P], x[Q::S]));
        putFloat(b, at + ValLayout::E_PF1 + o, valRatio(x[Q::P1], x[Q::S1]));
        // Not valRatio(), which would give 0 for a negative P1. A generating phase with P1 = -100
        // and Q1 = 50 must report -0.5.
        putFloat(b, at + ValLayout::E_TAN + o, x[Q::P1] != 0 ? x[Q::Q1] / x[Q::P1] : 0);
        putFloat(b, at + ValLayout::E_PH + o, x[Q::PH]);
        putFloat(b, at + ValLayout::E_DI + o, x[Q::DI]);
        putFloat(b, at + ValLayout::E_DV + o, x[Q::DV]);
        putFloat(b, at + ValLayout::E_DH + o, x[Q::DH]);
        putFloat(b, at + ValLayout::E_S1 + o, x[Q::S1]);
        putFloat(b, at + ValLayout::E_SNF + o, x[Q::SNF]);
        putFloat(b, at + ValLayout::E_SH + o, x[Q::SH]);
        putFloat(b, at + ValLayout::E_PFNF + o, valRatio(x[Q::PH], x[Q::SH]));
    };
    for (int p = 0; p < 3; ++p) {
        const unsigned o = unsigned(4 * p);
        const int ka = FC_A1 + p, ku = FC_U1 + p, kvn = FC_V1 + p;
        // Direct voltages and currents of the inputs the hook-up connects.
        if (wiring.wired(ka)) {
            putFloat(b, at + ValLayout::E_ADC + o, v.dc[ka]);
            dcTotal[0] += v.dc[ka];
        } else {
            putIncompatible(b, at + ValLayout::E_ADC + o);
        }
        if (wiring.wired(ku))
            putFloat(b, at + ValLayout::E_UDC + o, v.dc[ku]);
        else
            putIncompatible(b, at + ValLayout::E_UDC + o);
        if (wiring.wired(kvn)) {
            putFloat(b, at + ValLayout::E_VDC + o, v.dc[kvn]);
            dcTotal[1] += v.dc[kvn];
        } else {
            putIncompatible(b, at + ValLayout::E_VDC + o);
        }
        // Applies to all three phases of a three-wire hook-up, whose powers then appear only in
        // the total column. The direct values above follow the wiring of each input instead.
        if (wiring.powerVoltage(p) < 0) {
            for (unsigned off : perPhase)
                putIncompatible(b, at + off + o);
            continue;
        }
        putPowers(o, w.value[p]);
    }
    const unsigned t = 12;
    // Needs no test: A1 is wired in every hook-up, so there is at least one current to sum.
    putFloat(b, at + ValLayout::E_ADC + t, dcTotal[0]);
    if (wiring.neutral)
        putFloat(b, at + ValLayout::E_VDC + t, dcTotal[1]);
    else
        putIncompatible(b, at + ValLayout::E_VDC + t); // no phase-to-neutral voltage at all
    putPowers(t, w.value[3]);
    // Positive-sequence powers and the load unbalance: three phases only.
    if (wiring.phases != 3) {
        // signalPowers() computes these only for three phases, so here they are marked rather than
        // written.
        for (unsigned off : {ValLayout::E_P1P, ValLayout::E_Q1P, ValLayout::E_S1P, ValLayout::E_PF1P,
                             ValLayout::E_S1U, ValLayout::E_LUNB})
            putIncompatible(b, at + off);
        return;
    }
    putFloat(b, at + ValLayout::E_P1P, w.p1p);
    putFloat(b, at + ValLayout::E_Q1P, w.q1p);
    putFloat(b, at + ValLayout::E_S1P, w.s1p);
    putFloat(b, at + ValLayout::E_PF1P, valRatio(w.p1p, w.s1p));
    putFloat(b, at + ValLayout::E_S1U, w.s1u);
    // In percent of the positive-sequence power: s1u = 14 over s1p = 48 gives about 29.2.
    putFloat(b, at + ValLayout::E_LUNB, 100 * valRatio(w.s1u, w.s1p));
}

} // namespace NxSim
