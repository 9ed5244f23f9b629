/*
 * Synthesizes the sampled measurement window that a simulated board would deliver, with its RMS,
 * harmonic, inter-harmonic, signalling and peak values, from a Scenario. Source voltages and
 * currents are built first, events are applied to them, and the frame channels are then formed as
 * weighted sums of those sources. An undisturbed window takes its values from the component list;
 * a window touched by an event or a frequency step is measured from its own samples instead. The
 * model remembers the end, phase and frequency of the previous window, so windows have to be
 * requested in ascending time for the waveform to run on. Separately, an aggregate condenses many
 * windows into one set of values.
 */
#include "nxsimsignal.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace NxSim {

namespace {

constexpr double SIG_PI = 3.14159265358979323846;
constexpr double SIG_TWO_PI = 2 * SIG_PI;

// One fundamental cycle of sine and cosine. A harmonic h at sample n reads entry (h * n) modulo
// the cycle length, which is exact for whole orders and spares a trigonometric call per sample.
struct SigTables {
    double sinT[SIG_SAMPLES_PER_CYCLE];
    double cosT[SIG_SAMPLES_PER_CYCLE];
    SigTables()
    {
        for (int i = 0; i < SIG_SAMPLES_PER_CYCLE; ++i) {
            sinT[i] = std::sin(SIG_TWO_PI * i / SIG_SAMPLES_PER_CYCLE);
            cosT[i] = std::cos(SIG_TWO_PI * i / SIG_SAMPLES_PER_CYCLE);
        }
    }
};

const SigTables& sigTables()
{
    // Built on the first call and shared afterwards; initialization of a local static is
    // thread-safe in C++.
    static const SigTables t;
    return t;
}

// Separates harmonics from inter-harmonics. The tolerance absorbs rounding in orders that come
// from a division, such as a tone frequency over the fundamental.
bool sigWhole(double order)
{
    return std::fabs(order - std::round(order)) < 1e-9;
}

struct SigTerm {
    int source;
    double weight;
};

// Frame channel k as a weighted sum of source channels: the currents and voltages directly,
// the phase-to-phase voltages as differences; a rebuilt source stands for minus the sum of
// the two other phases of its kind.
std::vector<SigTerm> sigTerms(int k, int rebuilt)
{
    // No channel needs more than two direct terms. Phase-to-phase channel p is phase p minus the
    // next one, and the modulo closes the ring: p = 2 gives V3 - V1.
    SigTerm direct[2] = {};
    int count = 0;
    if (k <= FC_AN) {
        direct[count++] = {SRC_A1 + k, 1};
    } else if (k >= FC_V1) {
        direct[count++] = {SRC_V1 + (k - FC_V1), 1};
    } else {
        const int p = k - FC_U1;
        direct[count++] = {SRC_V1 + p, 1};
        direct[count++] = {SRC_V1 + (p + 1) % 3, -1};
    }
    std::vector<SigTerm> out;
    // Adds to the weight of a source already listed, so each source appears once. Callers can then
    // apply a term without looking for duplicates.
    auto add = [&out](int source, double weight) {
        for (SigTerm& t : out)
            if (t.source == source) {
                t.weight += weight;
                return;
            }
        out.push_back({source, weight});
    };
    for (int i = 0; i < count; ++i) {
        const SigTerm& t = direct[i];
        if (t.source != rebuilt) {
            add(t.source, t.weight);
            continue;
        }
        // Substitutes minus the two other phases, each with the term's weight negated. With V1
        // rebuilt, V1 - V2 becomes (-V2 - V3) - V2, so the result is V2 with weight -2 and V3 with
        // weight -1.
        const int first = rebuilt < SRC_A1 ? SRC_V1 : SRC_A1;
        for (int q = first; q < first + 3; ++q)
            if (q != rebuilt)
                add(q, -t.weight);
    }
    return out;
}

// Components of frame channel k from the source channels.
std::vector<SignalComponent> sigComponents(const Scenario& s, int k, int rebuilt, double& dc)
{
    // Merges by order, so that equal frequencies add as phasors and not as powers; the angles can
    // be added directly because they refer to the same running phase. Two equal phasors of 230 V
    // that are 120 degrees apart thus give about 398 V phase to phase.
    auto source = [&](int src, std::vector<SignalComponent>& out, double sign) {
        // Without a given neutral current, the DC of AN is minus the sum of the three phase DCs.
        // window() applies the same rule when it builds the samples, and the two have to agree.
        dc += sign * (src == SRC_AN && !s.neutralCurrentSet ? -(s.ch[SRC_A1].dc + s.ch[SRC_A2].dc + s.ch[SRC_A3].dc)
                                                            : s.ch[src].dc);
        for (const SignalComponent& c : s.components(src)) {
            bool merged = false;
            for (SignalComponent& o : out)
                if (std::fabs(o.order - c.order) < 1e-9) {
                    o.phasor += sign * c.phasor;
                    merged = true;
                }
            if (!merged)
                out.push_back({c.order, sign * c.phasor});
        }
    };
    std::vector<SignalComponent> out;
    dc = 0;
    for (const SigTerm& t : sigTerms(k, rebuilt))
        source(t.source, out, t.weight);
    return out;
}

// Fills the values of channel k straight from its components, without sampling error. It expects
// freshly reset values, since orders that are absent are left untouched and the signalling level
// accumulates, and a list in which each order occurs once.
void sigAnalytic(const std::vector<SignalComponent>& comps, double dc, double f, const double msvHz[2], int k,
                 SignalValues& v)
{
    // Components of different frequency add as squares, DC included: 230 V with 3 % 3rd and 2 %
    // 5th harmonic gives 230 * sqrt(1 + 0.0009 + 0.0004), about 230.15 V.
    double sq = dc * dc;
    v.dc[k] = dc;
    v.harm[k][0] = std::fabs(dc);
    v.bins[k][0] = float(std::fabs(dc));
    double binSq[SIG_BINS] = {};
    double groupSq[SIG_GROUPS] = {};
    for (const SignalComponent& c : comps) {
        const double a = std::abs(c.phasor);
        sq += a * a;
        if (sigWhole(c.order)) {
            const int h = int(std::lround(c.order));
            if (h > 0 && h < SIG_HARMONICS) {
                // Plain assignment, not a sum: it relies on sigComponents having merged equal
                // orders.
                v.harm[k][h] = a;
                v.harmRad[k][h] = std::arg(c.phasor);
            }
        } else {
            // A group collects what lies between two harmonics and is numbered by the lower one:
            // orders 3.2 and 3.7 both go to group 3, and their squares add.
            const int g = int(std::floor(c.order));
            if (g >= 0 && g < SIG_GROUPS)
                groupSq[g] += a * a;
        }
        // Bins are absolute frequencies, so the same order can land in another bin when the
        // fundamental changes. Bin 0 is kept for DC, set above.
        const int bin = int(std::lround(c.order * f / SIG_BIN_HZ));
        if (bin > 0 && bin < SIG_BINS)
            binSq[bin] += a * a;
        // A signalling frequency of zero or less means that slot is off. Several components within
        // half a bin of the wanted frequency combine as root of the sum of squares.
        for (int m = 0; m < 2; ++m)
            if (msvHz[m] > 0 && std::fabs(c.order * f - msvHz[m]) < SIG_BIN_HZ / 2)
                v.msv[m][k] = std::sqrt(v.msv[m][k] * v.msv[m][k] + a * a);
    }
    for (int g = 0; g < SIG_GROUPS; ++g)
        v.group[k][g] = std::sqrt(groupSq[g]);
    for (int b = 1; b < SIG_BINS; ++b)
        v.bins[k][b] = float(std::sqrt(binSq[b]));
    v.rms[k] = std::sqrt(sq);
}

// Level of one frequency in a sampled window (RMS), by correlation.
double sigToneLevel(const std::vector<float>& x, double hz, double sampleRate)
{
    // Correlates with cosine and sine so that the result does not depend on the tone's phase. x
    // must not be empty, because its length is a divisor.
    double re = 0, im = 0;
    const double w = SIG_TWO_PI * hz / sampleRate;
    for (size_t n = 0; n < x.size(); ++n) {
        re += x[n] * std::cos(w * double(n));
        im += x[n] * std::sin(w * double(n));
    }
    // Over whole cycles a tone of amplitude A correlates to A * N / 2; multiplying by 2 / N
    // restores A, and the root of two turns it into RMS: amplitude 10 gives 7.07.
    return std::sqrt(re * re + im * im) * 2 / double(x.size()) / std::sqrt(2.0);
}

// Values of a window an event changed, from its own samples.
void sigFromSamples(const SignalWindow& w, double thetaStart, const double msvHz[2], int k, SignalValues& v)
{
    const std::vector<float>& x = w.samples[k];
    const SigTables& t = sigTables();
    const size_t n = x.size();
    double sum = 0, sq = 0;
    for (float s : x) {
        sum += s;
        sq += double(s) * s;
    }
    v.dc[k] = sum / double(n);
    v.rms[k] = std::sqrt(sq / double(n));
    v.harm[k][0] = std::fabs(v.dc[k]);
    // Clears the bins sigAnalytic wrote. Afterwards they hold DC and the whole harmonics found
    // below, while the inter-harmonic groups are left to sigEventGroups.
    std::fill(std::begin(v.bins[k]), std::end(v.bins[k]), 0.0f);
    v.bins[k][0] = float(v.harm[k][0]);
    for (int h = 1; h < SIG_HARMONICS; ++h) {
        double re = 0, im = 0;
        for (size_t i = 0; i < n; ++i) {
            // The window holds whole cycles of the fundamental, so harmonics do not leak into each
            // other here, and the product is reduced before it indexes the one-cycle tables.
            const int idx = int((size_t(h) * i) % SIG_SAMPLES_PER_CYCLE);
            re += x[i] * t.cosT[idx];
            im -= x[i] * t.sinT[idx];
        }
        re *= 2.0 / double(n);
        im *= 2.0 / double(n);
        v.harm[k][h] = std::sqrt(re * re + im * im) / std::sqrt(2.0);
        // x = sqrt2 R sin(h theta + phi): the correlation is -j sqrt2 R e^{j(h thetaStart + phi)}.
        v.harmRad[k][h] = std::remainder(std::atan2(im, re) + SIG_PI / 2 - h * thetaStart, SIG_TWO_PI);
        // The phase subtraction above refers the angle to the fundamental's zero phase instead of
        // the window start, which makes it comparable with the angle sigAnalytic stores.
        const int bin = int(std::lround(h * w.frequency / SIG_BIN_HZ));
        if (bin > 0 && bin < SIG_BINS)
            v.bins[k][bin] = float(v.harm[k][h]);
    }
    const double rate = w.frequency * SIG_SAMPLES_PER_CYCLE;
    // Replaces the level from sigAnalytic, since an event may have added or scaled the tone. The
    // rate follows from the window's frequency and its fixed number of samples per cycle.
    for (int m = 0; m < 2; ++m)
        v.msv[m][k] = msvHz[m] > 0 ? sigToneLevel(x, msvHz[m], rate) : 0;
}

// Inter-harmonic groups of a window events touched: the scenario's own inter-harmonics, with
// the RMS gain the events gave each source over the window, and the tones they added.
void sigEventGroups(const Scenario& s, int k, int rebuilt, const double gain[SRC_COUNT],
                    const std::vector<SignalComponent> added[SRC_COUNT], SignalValues& v)
{
    std::vector<SignalComponent> comps;
    auto source = [&](int src, double sign) {
        // The components are returned by value, so scaling them here leaves the scenario alone.
        // The gain is applied before the added tones are appended, as those already carry their
        // level over the window.
        std::vector<SignalComponent> own = s.components(src);
        for (SignalComponent& c : own)
            c.phasor *= gain[src];
        own.insert(own.end(), added[src].begin(), added[src].end());
        for (const SignalComponent& c : own) {
            // Whole orders belong to the harmonics, which sigFromSamples measures. An added tone
            // that falls exactly on a harmonic is therefore not counted in a group.
            if (sigWhole(c.order))
                continue;
            bool merged = false;
            for (SignalComponent& o : comps)
                if (std::fabs(o.order - c.order) < 1e-9) {
                    // Added tones have angle 0 on every phase, so an equal tone on L1 and L2
                    // cancels in the voltage between them, just as it does in the samples.
                    o.phasor += sign * c.phasor;
                    merged = true;
                }
            if (!merged)
                comps.push_back({c.order, sign * c.phasor});
        }
    };
    for (const SigTerm& t : sigTerms(k, rebuilt))
        source(t.source, t.weight);
    double groupSq[SIG_GROUPS] = {};
    for (const SignalComponent& c : comps) {
        const int g = int(std::floor(c.order));
        if (g >= 0 && g < SIG_GROUPS)
            groupSq[g] += std::norm(c.phasor);
    }
    for (int g = 0; g < SIG_GROUPS; ++g)
        v.group[k][g] = std::sqrt(groupSq[g]);
}

} // namespace

void SignalAggregate::clear()
{
    // Resets the sums and counters but leaves m_last alone; result() called before the next add()
    // therefore returns the window added last before the clear.
    m_sum = SignalValues();
    m_count = 0;
    m_powerCount = 0;
}

void SignalAggregate::add(const SignalValues& v)
{
    // RMS-like quantities accumulate as squares, to be divided and rooted in result(): 3 and 4
    // average to sqrt(12.5) = 3.54, not 3.5. Frequency and DC are summed as they are, so the sign
    // of DC survives.
    auto sq = [](double& acc, double x) { acc += x * x; };
    m_sum.frequency += v.frequency;
    for (int k = 0; k < FC_COUNT; ++k) {
        sq(m_sum.rms[k], v.rms[k]);
        m_sum.dc[k] += v.dc[k];
        // The first window sets the peaks directly. Comparing with the cleared sum would turn a
        // highest value of -5 into 0.
        m_sum.peakPos[k] = m_count ? std::max(m_sum.peakPos[k], v.peakPos[k]) : v.peakPos[k];
        m_sum.peakNeg[k] = m_count ? std::min(m_sum.peakNeg[k], v.peakNeg[k]) : v.peakNeg[k];
        for (int h = 0; h < SIG_HARMONICS; ++h)
            sq(m_sum.harm[k][h], v.harm[k][h]);
        for (int g = 0; g < SIG_GROUPS; ++g)
            sq(m_sum.group[k][g], v.group[k][g]);
        for (int m = 0; m < 2; ++m)
            sq(m_sum.msv[m][k], v.msv[m][k]);
        for (int b = 0; b < SIG_BINS; ++b)
            m_sum.bins[k][b] += v.bins[k][b] * v.bins[k][b];
    }
    // Windows without powers are not counted here; the separate counter lets result() tell whether
    // the sums cover every window.
    if (v.powers.set) {
        for (int c = 0; c < 4; ++c)
            for (int q = 0; q < SignalPowers::COUNT; ++q)
                m_sum.powers.value[c][q] += v.powers.value[c][q];
        m_sum.powers.p1p += v.powers.p1p;
        m_sum.powers.q1p += v.powers.q1p;
        m_sum.powers.s1p += v.powers.s1p;
        m_sum.powers.s1u += v.powers.s1u;
        ++m_powerCount;
    }
    m_last = v;
    ++m_count;
}

SignalValues SignalAggregate::result() const
{
    // Starts from the last window, so fields not averaged below, such as the harmonic angles,
    // carry its values.
    SignalValues r = m_last;
    if (m_count == 0)
        return r;
    const double n = m_count;
    r.frequency = m_sum.frequency / n;
    for (int k = 0; k < FC_COUNT; ++k) {
        r.rms[k] = std::sqrt(m_sum.rms[k] / n);
        r.dc[k] = m_sum.dc[k] / n;
        r.peakPos[k] = m_sum.peakPos[k];
        r.peakNeg[k] = m_sum.peakNeg[k];
        for (int h = 0; h < SIG_HARMONICS; ++h)
            r.harm[k][h] = std::sqrt(m_sum.harm[k][h] / n);
        for (int g = 0; g < SIG_GROUPS; ++g)
            r.group[k][g] = std::sqrt(m_sum.group[k][g] / n);
        for (int m = 0; m < 2; ++m)
            r.msv[m][k] = std::sqrt(m_sum.msv[m][k] / n);
        for (int b = 0; b < SIG_BINS; ++b)
            r.bins[k][b] = float(std::sqrt(m_sum.bins[k][b] / n));
    }
    // Powers average as they are (their signs kept), not rebuilt from the RMS values.
    r.powers = SignalPowers();
    // Powers are reported if every window had them. With two out of three, the sums would cover
    // less time than the other values, so the result is left as a fresh SignalPowers.
    if (m_powerCount == m_count) {
        for (int c = 0; c < 4; ++c)
            for (int q = 0; q < SignalPowers::COUNT; ++q)
                r.powers.value[c][q] = m_sum.powers.value[c][q] / n;
        r.powers.p1p = m_sum.powers.p1p / n;
        r.powers.q1p = m_sum.powers.q1p / n;
        r.powers.s1p = m_sum.powers.s1p / n;
        r.powers.s1u = m_sum.powers.s1u / n;
        r.powers.set = true;
    }
    return r;
}

// Bit mask of the phases a frame channel depends on, laid out like the phases of an event: bits 0
// to 2 for L1 to L3, bit 3 for N. The first phase-to-phase voltage gives 3 (L1 and L2), but 6 (L2
// and L3) when V1 is rebuilt. A channel out of range gives 0.
unsigned channelPhases(int k, int rebuilt)
{
    unsigned phases = 0;
    if (k < 0 || k >= FC_COUNT)
        return phases;
    for (const SigTerm& t : sigTerms(k, rebuilt))
        phases |= 1u << (t.source < SRC_A1 ? t.source - SRC_V1 : t.source - SRC_A1);
    return phases;
}

void SignalModel::window(const Scenario& s, int64_t endNs, int cycles, const double msvHz[2], SignalWindow& w,
                         int rebuilt)
{
    // One of the six phase sources can be rebuilt; the neutrals and any other value become -1,
    // which matches no source, so nothing is replaced.
    if (rebuilt != SRC_V1 && rebuilt != SRC_V2 && rebuilt != SRC_V3 && rebuilt != SRC_A1 && rebuilt != SRC_A2 &&
        rebuilt != SRC_A3)
        rebuilt = -1;
    // At least one cycle keeps the divisions by the sample count valid, and the upper limit bounds
    // the half-cycle indices used at the end.
    cycles = std::clamp(cycles, 1, SIG_MAX_CYCLES);
    // Samples the frequency 100 ms before the end, which is the middle of a 10-cycle window at 50
    // Hz or a 12-cycle one at 60 Hz. The whole window is built with this one frequency.
    const double f = s.frequencyAt(endNs - 100000000LL);
    const int64_t durationNs = int64_t(std::llround(cycles / f * 1e9));
    // A late instant or two stretch the window (up to three and a half windows, within what
    // the application takes for one); a longer gap (measurement stopped, clock set) starts
    // the sequence afresh.
    const bool follows = m_lastEndNs >= 0 && endNs > m_lastEndNs && 2 * (endNs - m_lastEndNs) <= 7 * durationNs;
    w.endNs = endNs;
    w.startNs = follows ? m_lastEndNs : endNs - durationNs;
    w.cycles = cycles;
    w.frequency = f;
    w.values = SignalValues();
    w.values.frequency = f;
    // The fundamental's running phase stays continuous from window to window.
    double theta;
    // Three cases: a following window starts at the previous end, so nothing is added to the
    // phase; after a gap of up to one second the phase advances by the idle time at the last
    // frequency; otherwise it comes from the position within the clock's second. The double modulo
    // keeps that position positive: -0.25 s becomes 0.75 s.
    if (m_lastEndNs >= 0 && endNs > m_lastEndNs && endNs - m_lastEndNs <= 1000000000LL)
        theta = m_lastTheta + SIG_TWO_PI * m_lastFrequency * double(w.startNs - m_lastEndNs) / 1e9;
    else
        theta = SIG_TWO_PI * f * double(((w.startNs % 1000000000LL) + 1000000000LL) % 1000000000LL) / 1e9;
    theta = std::remainder(theta, SIG_TWO_PI);
    m_lastEndNs = endNs;
    // The samples always span exactly the requested cycles, even in a stretched window, so the
    // phase at the end is the start phase plus that many turns. These three members must be
    // updated after theta is computed from their old values.
    m_lastTheta = theta + SIG_TWO_PI * cycles;
    m_lastFrequency = f;

    // Points into the scenario's event list, which must stay unchanged during this call. A
    // frequency step is not kept, since the frequency read above already includes it, but it still
    // marks the window as disturbed.
    std::vector<const ScenarioEvent*> active;
    bool stepped = false;
    for (const ScenarioEvent& e : s.events) {
        if (!e.overlaps(w.startNs, endNs))
            continue;
        if (e.kind == ScenarioEventKind::FrequencyStep)
            stepped = true;
        else
            active.push_back(&e);
    }
    // A slow drift keeps a window steady; an event or a frequency step does not.
    w.disturbed = !active.empty() || stepped;

    const int count = cycles * SIG_SAMPLES_PER_CYCLE;
    const double step = w.sampleStepNs() / 1e9;
    const SigTables& t = sigTables();
    std::vector<float> src[SRC_COUNT];
    // What the events do to the steady part of each source, for its inter-harmonic groups:
    // the RMS gain of its envelope over the window and the tones they add (order, RMS).
    double gain[SRC_COUNT];
    std::vector<SignalComponent> added[SRC_COUNT];
    for (int c = 0; c < SRC_COUNT; ++c) {
        gain[c] = 1;
        std::vector<float>& x = src[c];
        x.assign(size_t(count), 0.0f);
        const std::vector<SignalComponent> comps = s.components(c);
        double dc = s.ch[c].dc;
        if (c == SRC_AN && !s.neutralCurrentSet)
            dc = -(s.ch[SRC_A1].dc + s.ch[SRC_A2].dc + s.ch[SRC_A3].dc);
        // Summed in double and narrowed to float once the events are applied, so rounding does not
        // build up over many components.
        std::vector<double> acc(size_t(count), dc);
        for (const SignalComponent& comp : comps) {
            const double amp = std::sqrt(2.0) * std::abs(comp.phasor);
            if (amp == 0)
                continue;
            const double a0 = comp.order * theta + std::arg(comp.phasor);
            if (sigWhole(comp.order)) {
                const int h = int(std::lround(comp.order));
                // Uses sin(a0 + b) = sin(a0) cos(b) + cos(a0) sin(b), with b read from the tables.
                // Inter-harmonics do not repeat within a cycle and so need a sine per sample.
                const double s0 = amp * std::sin(a0), c0 = amp * std::cos(a0);
                for (int n = 0; n < count; ++n) {
                    const int idx = int((size_t(h) * size_t(n)) % SIG_SAMPLES_PER_CYCLE);
                    acc[size_t(n)] += s0 * t.cosT[idx] + c0 * t.sinT[idx];
                }
            } else {
                const double dw = SIG_TWO_PI * comp.order / SIG_SAMPLES_PER_CYCLE;
                for (int n = 0; n < count; ++n)
                    acc[size_t(n)] += amp * std::sin(a0 + dw * n);
            }
        }
        // Events change the phases they name from their start on.
        const bool voltage = c <= SRC_VN;
        // Voltages and currents share the phase bits: bit 0 selects both V1 and A1, and the
        // event's kind decides below which of them changes.
        const unsigned bit = 1u << (voltage ? c : c - SRC_A1);
        std::vector<double> envelope;
        // Events act in list order on the running samples, so a dip also scales a transient added
        // by an earlier event but not one added by a later event.
        for (const ScenarioEvent* e : active) {
            if (!(e->phases & bit))
                continue;
            // Must name every kind that writes to the envelope in the switch below; otherwise that
            // case would index an empty vector.
            const bool scales = e->kind == ScenarioEventKind::Dip || e->kind == ScenarioEventKind::Interruption ||
                                e->kind == ScenarioEventKind::Swell || e->kind == ScenarioEventKind::Rvc ||
                                e->kind == ScenarioEventKind::Inrush;
            if (scales && envelope.empty())
                envelope.assign(size_t(count), 1.0);
            int toneSamples = 0;
            // Half a step earlier than the true start, so edges snap to the nearest sample: with 1
            // ms steps, a start at 2.4 ms takes effect at sample 2 and one at 2.6 ms at sample 3.
            // It is negative for an event begun in an earlier window, which lets decays carry on.
            const double rs = double(e->startNs - w.startNs) / 1e9 - step / 2;
            const double re = rs + e->duration;
            for (int n = 0; n < count; ++n) {
                const double r = n * step;
                const double since = r - rs - step / 2;
                switch (e->kind) {
                case ScenarioEventKind::Dip:
                case ScenarioEventKind::Interruption:
                    if (voltage && r >= rs && r < re) {
                        // A depth of 40 leaves 60 % of everything built so far, DC and harmonics
                        // included: 230 V becomes 138 V.
                        acc[size_t(n)] *= 1 - e->depth / 100;
                        envelope[size_t(n)] *= 1 - e->depth / 100;
                    }
                    break;
                case ScenarioEventKind::Swell:
                    if (voltage && r >= rs && r < re) {
                        acc[size_t(n)] *= 1 + e->depth / 100;
                        envelope[size_t(n)] *= 1 + e->depth / 100;
                    }
                    break;
                case ScenarioEventKind::Rvc:
                    if (voltage && r >= rs && r < re) {
                        // A trapezoid: the change ramps in, holds and ramps out. With a ramp of
                        // 0.1 s and a depth of 5, the factor 0.05 s after the start is 1.025. The
                        // ramp lasts at least one step, which avoids a division by zero.
                        const double ramp = std::max(e->decay, step);
                        const double edge = std::min({1.0, (r - rs) / ramp, (re - r) / ramp});
                        acc[size_t(n)] *= 1 + edge * e->depth / 100;
                        envelope[size_t(n)] *= 1 + edge * e->depth / 100;
                    }
                    break;
                case ScenarioEventKind::Transient:
                case ScenarioEventKind::Surge:
                    // The comparison picks the voltages when the current flag is off and the
                    // currents when it is on. The pulse is added, not scaled, so it does not enter
                    // the envelope.
                    if (voltage != e->current && r >= rs)
                        acc[size_t(n)] += e->peak * std::exp(-since / e->decay);
                    break;
                case ScenarioEventKind::Inrush:
                    if (!voltage && r >= rs && s.ch[c].rms > 0) {
                        // Falls from peak / rms towards 1: with 5 A steady and a 40 A peak, the
                        // factor is 8 at the start and about 3.6 after one time constant. The
                        // check on rms above prevents a division by zero.
                        const double factor = 1 + (e->peak / s.ch[c].rms - 1) * std::exp(-since / e->decay);
                        acc[size_t(n)] *= factor;
                        envelope[size_t(n)] *= factor;
                    }
                    break;
                case ScenarioEventKind::Signalling:
                    if (voltage && r >= rs && r < re) {
                        // Counts the samples that carry the tone, for its RMS over the window
                        // below. The tone's phase comes from the clock's position within the
                        // second, not from the window start, and is the same on each phase.
                        ++toneSamples;
                        acc[size_t(n)] +=
                            std::sqrt(2.0) * s.ch[c].rms * e->depth / 100 *
                            std::sin(SIG_TWO_PI * e->frequency * (r + double(w.startNs % 1000000000LL) / 1e9));
                    }
                    break;
                case ScenarioEventKind::FrequencyStep:
                    break;
                }
            }
            // Spreads the tone's level over the whole window: 5 % of 230 V is 11.5 V, and present
            // in half the samples it counts as 8.13 V. A 175 Hz tone at 50 Hz gets order 3.5.
            if (toneSamples > 0)
                added[c].push_back(
                    {e->frequency / f,
                     std::complex<double>(s.ch[c].rms * e->depth / 100 * std::sqrt(double(toneSamples) / count), 0)});
        }
        if (!envelope.empty()) {
            // RMS of the envelope: a 40 % dip over half the window gives sqrt((1 + 0.36) / 2),
            // about 0.82. Sources without a scaling event keep a gain of 1.
            double sq = 0;
            for (double g : envelope)
                sq += g * g;
            gain[c] = std::sqrt(sq / count);
        }
        for (int n = 0; n < count; ++n)
            x[size_t(n)] = float(acc[size_t(n)]);
    }
    for (int k = 0; k < FC_COUNT; ++k) {
        std::vector<float>& x = w.samples[k];
        const std::vector<SigTerm> terms = sigTerms(k, rebuilt);
        // A channel that is just one source is copied. Others are summed from sources that already
        // contain their events, so a dip on L1 also shows in the phase-to-phase voltages that use
        // V1.
        if (terms.size() == 1 && terms.front().weight == 1) {
            x = src[terms.front().source];
            continue;
        }
        x.assign(size_t(count), 0.0f);
        for (const SigTerm& term : terms) {
            const std::vector<float>& y = src[term.source];
            const float weight = float(term.weight);
            for (int n = 0; n < count; ++n)
                x[size_t(n)] += weight * y[size_t(n)];
        }
    }

    for (int k = 0; k < FC_COUNT; ++k) {
        const std::vector<float>& x = w.samples[k];
        // A disturbed window keeps the scenario's inter-harmonic groups; the rest comes from
        // its samples.
        // The components first: they set dc, which an argument beside them would read unset.
        double dc = 0;
        const std::vector<SignalComponent> comps = sigComponents(s, k, rebuilt, dc);
        sigAnalytic(comps, dc, f, msvHz, k, w.values);
        // Runs after sigAnalytic because it overwrites those results; the samples supply
        // everything except the groups, which the second call replaces.
        if (w.disturbed) {
            sigFromSamples(w, theta, msvHz, k, w.values);
            sigEventGroups(s, k, rebuilt, gain, added, w.values);
        }
        const int half = SIG_SAMPLES_PER_CYCLE / 2;
        double pkPos = -1e300, pkNeg = 1e300;
        for (int hc = 0; hc < 2 * cycles; ++hc) {
            double sq = 0, hi = -1e300, lo = 1e300;
            for (int n = hc * half; n < (hc + 1) * half; ++n) {
                const double v = x[size_t(n)];
                sq += v * v;
                hi = std::max(hi, v);
                lo = std::min(lo, v);
            }
            // A steady window reports the exact RMS for each half cycle, and a disturbed one the
            // measured RMS, so that an event shows in the half cycles it touches. Peaks come from
            // the samples in both cases.
            w.halfRms[k][hc] = w.disturbed ? std::sqrt(sq / half) : w.values.rms[k];
            w.halfPeakPos[k][hc] = hi;
            w.halfPeakNeg[k][hc] = lo;
            pkPos = std::max(pkPos, hi);
            pkNeg = std::min(pkNeg, lo);
        }
        w.values.peakPos[k] = pkPos;
        w.values.peakNeg[k] = pkNeg;
    }
}

} // namespace NxSim
