#include "nxsimframes.h"

#include "nxsimcrc16.h"
#include "nxsimfpga.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstring>

namespace NxSim {

namespace FrmLayout = FrameLayout;

namespace {

constexpr double FRM_PI = 3.14159265358979323846;
constexpr int64_t FRM_SECOND = 1000000000LL;

// Registers the measurement side obeys.
constexpr uint16_t FRM_REG_WAVEFORM = 0x500; // FK coefficients q (bits 0-4, x10) and e (bits 5-8, x100)
constexpr uint16_t FRM_REG_MSV1 = 0x502, FRM_REG_MSV2 = 0x503; // mains-signalling frequencies (float)
constexpr uint16_t FRM_REG_NOMINAL_FREQ = 0x505;               // bit 0: 50 Hz (10 cycles a window)
constexpr uint16_t FRM_REG_TRANS_THRESHOLD = 0xA00;            // V1-VN, U1-U3, A1-AN (float)
constexpr uint16_t FRM_REG_TRANS_COMMAND = 0xA0E;              // 1: capture armed
constexpr uint16_t FRM_REG_SURGE_ON = 0xA10;                   // 1: surge detection on
constexpr uint16_t FRM_REG_SURGE_THRESHOLD = 0xA17;            // V1-VN (float)

// Input ranges (peak): beyond them a channel's flag word shows saturation.
constexpr double FRM_RANGE_V = 1700, FRM_RANGE_U = 3000, FRM_RANGE_A = 15000;
constexpr uint32_t FRM_FLAG_SATURATED = 0x1;

constexpr int FRM_SURGE_SAMPLES = 2048, FRM_SURGE_PRETRIGGER = 256;
constexpr int64_t FRM_SURGE_STEP_NS = 500;

// Flag words of a full header are in V1, A1, U1, V2, A2, U2, V3, A3, U3, VN, AN order.
const int tc_c_frmFlagChannels[11] = {FC_V1, FC_A1, FC_U1, FC_V2, FC_A2, FC_U2, FC_V3, FC_A3, FC_U3, FC_VN, FC_AN};
// The sample frames of phases 1-3 (V, A, U) and of the neutral (V, A).
const int tc_c_frmSampleChannels[4][3] = {
    {FC_V1, FC_A1, FC_U1}, {FC_V2, FC_A2, FC_U2}, {FC_V3, FC_A3, FC_U3}, {FC_VN, FC_AN, -1}};
// Transient blocks: V1, V2, V3, VN, A1, A2, A3, AN; threshold registers 0xA00 + index.
const int tc_c_frmTransChannels[8] = {FC_V1, FC_V2, FC_V3, FC_VN, FC_A1, FC_A2, FC_A3, FC_AN};
const int tc_c_frmTransThreshold[8] = {0, 1, 2, 3, 7, 8, 9, 10};

template <typename T> void frmPut(unsigned char* b, unsigned off, T v)
{
    std::memcpy(b + off, &v, sizeof v);
}
void frmFloat(unsigned char* b, unsigned off, double v)
{
    frmPut<float>(b, off, float(v));
}
void frmTime(unsigned char* b, unsigned off, int64_t ns)
{
    if (ns < 0)
        ns = 0;
    frmPut<uint32_t>(b, off, uint32_t(ns / FRM_SECOND));
    frmPut<uint32_t>(b, off + 4, uint32_t(ns % FRM_SECOND));
}
float frmRegFloat(Fpga* fpga, uint16_t address)
{
    const uint32_t bits = fpga ? fpga->peek(address) : 0;
    float f = 0;
    std::memcpy(&f, &bits, sizeof f);
    return std::isfinite(f) ? f : 0.0f;
}
double frmDeg(double rad)
{
    return std::remainder(rad, 2 * FRM_PI) * 180 / FRM_PI;
}
double frmRatio(double a, double b)
{
    return b > 0 ? a / b : 0;
}
std::complex<double> frmPhasor(const SignalValues& v, int k, int h = 1)
{
    return std::polar(v.harm[k][h], v.harmRad[k][h]);
}

// Positive, negative and zero sequence of three fundamental phasors.
void frmSequences(const SignalValues& v, int first, std::complex<double> seq[3])
{
    const std::complex<double> a = std::polar(1.0, 2 * FRM_PI / 3);
    const std::complex<double> x1 = frmPhasor(v, first), x2 = frmPhasor(v, first + 1), x3 = frmPhasor(v, first + 2);
    seq[0] = (x1 + a * x2 + a * a * x3) / 3.0;
    seq[1] = (x1 + a * a * x2 + a * x3) / 3.0;
    seq[2] = (x1 + x2 + x3) / 3.0;
}

double frmDistortion(const SignalValues& v, int k)
{
    return std::sqrt(std::max(0.0, v.rms[k] * v.rms[k] - v.harm[k][1] * v.harm[k][1] - v.dc[k] * v.dc[k]));
}

double frmHarmonicSum(const SignalValues& v, int k)
{
    double sq = 0;
    for (int h = 2; h < SIG_HARMONICS; ++h)
        sq += v.harm[k][h] * v.harm[k][h];
    return std::sqrt(sq);
}

// The value block of the 10/12-cycle, 150/180-cycle, 10-min and 2-h frames. head: shift of
// the offsets up to Pinst, tail: of those from FHL on.
void frmValueBlock(unsigned char* b, unsigned head, unsigned tail, const SignalValues& v, double fkQ, double fkE,
                   int bins)
{
    for (int k = 0; k < FC_COUNT; ++k) {
        const unsigned o = unsigned(4 * k);
        frmFloat(b, FrmLayout::V_RMS + head + o, v.rms[k]);
        frmFloat(b, FrmLayout::V_PK_POS + head + o, v.peakPos[k]);
        frmFloat(b, FrmLayout::V_PK_NEG + head + o, v.peakNeg[k]);
        frmFloat(b, FrmLayout::V_CF + head + o,
                 frmRatio(std::max(std::fabs(v.peakPos[k]), std::fabs(v.peakNeg[k])), v.rms[k]));
        frmFloat(b, FrmLayout::V_THDR + tail + o, 100 * frmRatio(frmHarmonicSum(v, k), v.rms[k]));
        double hsq = 0;
        for (int h = 0; h < SIG_HARMONICS; ++h) {
            frmFloat(b, FrmLayout::V_HARM + tail + unsigned(4 * (k * SIG_HARMONICS + h)), v.harm[k][h]);
            hsq += v.harm[k][h] * v.harm[k][h];
        }
        frmFloat(b, FrmLayout::V_HRMS + tail + o, std::sqrt(hsq));
        for (int g = 0; g < SIG_GROUPS; ++g)
            frmFloat(b, FrmLayout::V_INTER + tail + unsigned(4 * (k * SIG_GROUPS + g)), v.group[k][g]);
    }
    // Currents: harmonic loss factor, K factor and factor K.
    for (int p = 0; p < 3; ++p) {
        const int k = FC_A1 + p;
        double sum = 0, sumH2 = 0, sumQ = 0;
        for (int h = 1; h < SIG_HARMONICS; ++h) {
            const double i2 = v.harm[k][h] * v.harm[k][h];
            sum += i2;
            sumH2 += double(h) * h * i2;
            if (h >= 2)
                sumQ += std::pow(double(h), fkQ) * frmRatio(i2, v.harm[k][1] * v.harm[k][1]);
        }
        const double i1OverI = frmRatio(v.harm[k][1], v.rms[k]);
        frmFloat(b, FrmLayout::V_FHL + tail + unsigned(4 * p), frmRatio(sumH2, sum));
        frmFloat(b, FrmLayout::V_KF + tail + unsigned(4 * p), frmRatio(sumH2, v.rms[k] * v.rms[k]));
        frmFloat(b, FrmLayout::V_FK + tail + unsigned(4 * p),
                 std::sqrt(1 + fkE / (1 + fkE) * i1OverI * i1OverI * sumQ));
    }
    // Unbalance and sequences of the currents and the phase voltages.
    std::complex<double> a[3], u[3];
    frmSequences(v, FC_A1, a);
    frmSequences(v, FC_V1, u);
    const unsigned unb = FrmLayout::V_UNB + tail;
    frmFloat(b, unb + 0, 100 * frmRatio(std::abs(a[1]), std::abs(a[0])));
    frmFloat(b, unb + 4, 100 * frmRatio(std::abs(u[1]), std::abs(u[0])));
    frmFloat(b, unb + 12, 100 * frmRatio(std::abs(a[2]), std::abs(a[0])));
    frmFloat(b, unb + 16, 100 * frmRatio(std::abs(u[2]), std::abs(u[0])));
    frmFloat(b, unb + 20, std::abs(a[0]));
    frmFloat(b, unb + 24, std::abs(u[0]));
    frmFloat(b, unb + 32, std::abs(a[1]));
    frmFloat(b, unb + 36, std::abs(u[1]));
    frmFloat(b, unb + 44, std::abs(a[2]));
    frmFloat(b, unb + 48, std::abs(u[2]));
    // Phase angles between the phases (12, 23, 31) and from voltage to current.
    const int groups[3] = {FC_A1, FC_U1, FC_V1};
    for (int g = 0; g < 3; ++g)
        for (int p = 0; p < 3; ++p)
            frmFloat(b, FrmLayout::V_PHI + tail + unsigned(12 * g + 4 * p),
                     frmDeg(v.harmRad[groups[g] + p][1] - v.harmRad[groups[g] + (p + 1) % 3][1]));
    for (int p = 0; p < 3; ++p)
        frmFloat(b, FrmLayout::V_PHI + tail + 36 + unsigned(4 * p),
                 frmDeg(v.harmRad[FC_V1 + p][1] - v.harmRad[FC_A1 + p][1]));
    for (int g = 0; g < 3; ++g)
        for (int p = 0; p < 3; ++p) {
            const int k = groups[g] + p;
            frmFloat(b, FrmLayout::V_DIST + tail + unsigned(12 * g + 4 * p), frmDistortion(v, k));
            frmFloat(b, FrmLayout::V_THDF + tail + unsigned(12 * g + 4 * p),
                     100 * frmRatio(frmHarmonicSum(v, k), v.harm[k][1]));
            // Harmonic angles of ranks 2-63 from the fundamental.
            for (int r = 0; r < 62; ++r) {
                const int h = r + 2;
                frmFloat(b, FrmLayout::V_HANG + tail + unsigned(744 * g + 248 * p + 4 * r),
                         v.harm[k][h] > 0 ? frmDeg(v.harmRad[k][h] - h * v.harmRad[k][1]) : 0.0);
            }
        }
    // Mains-signalling levels: U1-U3 and V1-VN at each of the two frequencies.
    for (int m = 0; m < 2; ++m) {
        const unsigned base = FrmLayout::V_MSV + tail + unsigned(28 * m);
        for (int p = 0; p < 3; ++p)
            frmFloat(b, base + unsigned(4 * p), v.msv[m][FC_U1 + p]);
        for (int p = 0; p < 4; ++p)
            frmFloat(b, base + 12 + unsigned(4 * p), v.msv[m][FC_V1 + p]);
    }
    for (int g = 0; g < 2; ++g)
        for (int p = 0; p < 3; ++p) {
            const int k = (g == 0 ? FC_U1 : FC_V1) + p;
            const unsigned base = FrmLayout::V_BIN + tail + unsigned(4 * bins * (3 * g + p));
            for (int i = 0; i < bins; ++i)
                frmFloat(b, base + unsigned(4 * i), v.bins[k][i]);
        }
}

void frmSpectra(unsigned char* b, unsigned at, const SignalValues& v)
{
    for (int g = 0; g < 2; ++g)
        for (int p = 0; p < 3; ++p) {
            const int k = (g == 0 ? FC_U1 : FC_V1) + p;
            for (int i = 0; i < SIG_BINS; ++i)
                frmFloat(b, at + unsigned(4 * (SIG_BINS * (3 * g + p) + i)), v.bins[k][i]);
        }
}

// The power values (NxEnergy) of an interval, by phase and in total.
void frmEnergy(unsigned char* b, unsigned at, const SignalValues& v)
{
    double tot[32] = {};
    enum { P, P1, PDC, Q1, S, S1, PH, DI, DV, SH, ADC, VDC };
    for (int p = 0; p < 3; ++p) {
        const int kv = FC_V1 + p, ka = FC_A1 + p;
        double active = v.dc[kv] * v.dc[ka];
        for (int h = 1; h < SIG_HARMONICS; ++h)
            active += v.harm[kv][h] * v.harm[ka][h] * std::cos(v.harmRad[kv][h] - v.harmRad[ka][h]);
        const double phi = v.harmRad[kv][1] - v.harmRad[ka][1];
        const double p1 = v.harm[kv][1] * v.harm[ka][1] * std::cos(phi);
        const double q1 = v.harm[kv][1] * v.harm[ka][1] * std::sin(phi);
        const double pdc = v.dc[kv] * v.dc[ka];
        const double s = v.rms[kv] * v.rms[ka];
        const double s1 = v.harm[kv][1] * v.harm[ka][1];
        const double ph = active - p1 - pdc;
        const double vh = frmDistortion(v, kv), ah = frmDistortion(v, ka);
        const double di = v.harm[kv][1] * ah, dv = vh * v.harm[ka][1], sh = vh * ah;
        const unsigned o = unsigned(4 * p);
        frmFloat(b, at + FrmLayout::E_ADC + o, v.dc[ka]);
        frmFloat(b, at + FrmLayout::E_UDC + o, v.dc[FC_U1 + p]);
        frmFloat(b, at + FrmLayout::E_VDC + o, v.dc[kv]);
        frmFloat(b, at + FrmLayout::E_P + o, active);
        frmFloat(b, at + FrmLayout::E_P1 + o, p1);
        frmFloat(b, at + FrmLayout::E_PDC + o, pdc);
        frmFloat(b, at + FrmLayout::E_Q1 + o, q1);
        frmFloat(b, at + FrmLayout::E_N + o, std::sqrt(std::max(0.0, s * s - active * active)));
        frmFloat(b, at + FrmLayout::E_D + o, std::sqrt(std::max(0.0, s * s - active * active - q1 * q1)));
        frmFloat(b, at + FrmLayout::E_S + o, s);
        frmFloat(b, at + FrmLayout::E_PF + o, frmRatio(active, s));
        frmFloat(b, at + FrmLayout::E_PF1 + o, frmRatio(p1, s1));
        frmFloat(b, at + FrmLayout::E_TAN + o, p1 != 0 ? q1 / p1 : 0);
        frmFloat(b, at + FrmLayout::E_PH + o, ph);
        frmFloat(b, at + FrmLayout::E_DI + o, di);
        frmFloat(b, at + FrmLayout::E_DV + o, dv);
        frmFloat(b, at + FrmLayout::E_DH + o, std::sqrt(std::max(0.0, sh * sh - ph * ph)));
        frmFloat(b, at + FrmLayout::E_S1 + o, s1);
        frmFloat(b, at + FrmLayout::E_SNF + o, std::sqrt(std::max(0.0, s * s - s1 * s1)));
        frmFloat(b, at + FrmLayout::E_SH + o, sh);
        frmFloat(b, at + FrmLayout::E_PFNF + o, frmRatio(ph, sh));
        const double values[] = {active, p1, pdc, q1, s, s1, ph, di, dv, sh, v.dc[ka], v.dc[kv]};
        for (int i = 0; i < 12; ++i)
            tot[i] += values[i];
    }
    const unsigned t = 12;
    frmFloat(b, at + FrmLayout::E_ADC + t, tot[ADC]);
    frmFloat(b, at + FrmLayout::E_VDC + t, tot[VDC]);
    frmFloat(b, at + FrmLayout::E_P + t, tot[P]);
    frmFloat(b, at + FrmLayout::E_P1 + t, tot[P1]);
    frmFloat(b, at + FrmLayout::E_PDC + t, tot[PDC]);
    frmFloat(b, at + FrmLayout::E_Q1 + t, tot[Q1]);
    frmFloat(b, at + FrmLayout::E_N + t, std::sqrt(std::max(0.0, tot[S] * tot[S] - tot[P] * tot[P])));
    frmFloat(b, at + FrmLayout::E_D + t,
             std::sqrt(std::max(0.0, tot[S] * tot[S] - tot[P] * tot[P] - tot[Q1] * tot[Q1])));
    frmFloat(b, at + FrmLayout::E_S + t, tot[S]);
    frmFloat(b, at + FrmLayout::E_PF + t, frmRatio(tot[P], tot[S]));
    frmFloat(b, at + FrmLayout::E_PF1 + t, frmRatio(tot[P1], tot[S1]));
    frmFloat(b, at + FrmLayout::E_TAN + t, tot[P1] != 0 ? tot[Q1] / tot[P1] : 0);
    frmFloat(b, at + FrmLayout::E_PH + t, tot[PH]);
    frmFloat(b, at + FrmLayout::E_DI + t, tot[DI]);
    frmFloat(b, at + FrmLayout::E_DV + t, tot[DV]);
    frmFloat(b, at + FrmLayout::E_DH + t, std::sqrt(std::max(0.0, tot[SH] * tot[SH] - tot[PH] * tot[PH])));
    frmFloat(b, at + FrmLayout::E_S1 + t, tot[S1]);
    frmFloat(b, at + FrmLayout::E_SNF + t, std::sqrt(std::max(0.0, tot[S] * tot[S] - tot[S1] * tot[S1])));
    frmFloat(b, at + FrmLayout::E_SH + t, tot[SH]);
    frmFloat(b, at + FrmLayout::E_PFNF + t, frmRatio(tot[PH], tot[SH]));
    // Positive-sequence powers and the load unbalance.
    std::complex<double> vs[3], as[3];
    frmSequences(v, FC_V1, vs);
    frmSequences(v, FC_A1, as);
    const std::complex<double> s1p = 3.0 * vs[0] * std::conj(as[0]);
    frmFloat(b, at + FrmLayout::E_P1P, s1p.real());
    frmFloat(b, at + FrmLayout::E_Q1P, s1p.imag());
    frmFloat(b, at + FrmLayout::E_S1P, std::abs(s1p));
    frmFloat(b, at + FrmLayout::E_PF1P, frmRatio(s1p.real(), std::abs(s1p)));
    const double s1u = std::sqrt(std::max(0.0, tot[S1] * tot[S1] - std::norm(s1p)));
    frmFloat(b, at + FrmLayout::E_S1U, s1u);
    frmFloat(b, at + FrmLayout::E_LUNB, 100 * frmRatio(s1u, std::abs(s1p)));
}

struct FrmLevel {
    SignalAggregate aggregate;
    SignalValues closed;
    int64_t startNs = -1, endNs = -1;
    int64_t closedStart = 0, closedEnd = 0;
    bool closing = false; // the last instant was this level's boundary: start afresh
    bool valid = false;

    void add(const SignalValues& v, int64_t from, int64_t to)
    {
        if (closing) {
            aggregate.clear();
            startNs = -1;
            closing = false;
        }
        aggregate.add(v);
        if (startNs < 0)
            startNs = from;
        endNs = to;
    }
    void close()
    {
        closed = aggregate.result();
        closedStart = startNs;
        closedEnd = endNs;
        closing = true;
        valid = true;
    }
};

} // namespace

struct FrameProducer::State {
    SignalModel model;
    SignalWindow window;
    Scenario scenario;
    int64_t instantNs = -1;
    int64_t previousNs = -1;
    FrmLevel level3s, level10s, level10min, level2h;
    uint16_t numFrame[27] = {};
    uint32_t flags[FC_COUNT] = {};
    double fkQ = 1.7, fkE = 0.1;
    // Event captures of the last instant.
    const ScenarioEvent* transient = nullptr;
    unsigned transientChannels = 0; // bit per transient block
    int transientFirst[FC_COUNT];
    const ScenarioEvent* surge = nullptr;
    unsigned surgeChannels = 0; // bit 0 L1E ... bit 3 LNE
    uint32_t sensorWord = 0;
};

FrameProducer& FrameProducer::instance()
{
    static FrameProducer* producer = new FrameProducer; // used by producer threads until exit
    return *producer;
}

FrameProducer::FrameProducer() : m_s(std::make_unique<State>()) {}

void FrameProducer::reset()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_s = std::make_unique<State>();
}

void FrameProducer::advanceTo(int64_t instantNs)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    State& s = *m_s;
    // One FPGA for every frame driver of the process: an instant is measured once.
    if (instantNs == s.instantNs)
        return;
    s.scenario = ScenarioFile::current();
    Fpga* fpga = Fpga::current();
    // The scenario's current sensors are plugged in (once per change of the scenario's word,
    // so that nxsim sensor still changes one input).
    if (fpga && s.sensorWord != s.scenario.sensorWord) {
        s.sensorWord = s.scenario.sensorWord;
        for (unsigned i = 0; i < 4; ++i)
            if (fpga->peek(uint16_t(Reg::SENSOR_IDENT + i)) != s.sensorWord)
                fpga->setSensorWord(i, s.sensorWord);
    }
    const uint32_t nominal = fpga ? fpga->peek(FRM_REG_NOMINAL_FREQ) : 1;
    const int cycles = (nominal & 0x1) ? 10 : 12;
    const uint32_t wave = fpga ? fpga->peek(FRM_REG_WAVEFORM) : 0;
    s.fkQ = (wave & 0x1F) ? (wave & 0x1F) / 10.0 : 1.7;
    s.fkE = ((wave >> 5) & 0xF) ? ((wave >> 5) & 0xF) / 100.0 : 0.1;
    const double msv[2] = {frmRegFloat(fpga, FRM_REG_MSV1), frmRegFloat(fpga, FRM_REG_MSV2)};

    s.previousNs = s.instantNs;
    s.instantNs = instantNs;
    s.model.window(s.scenario, instantNs, cycles, msv, s.window);
    const SignalWindow& w = s.window;
    for (int k = 0; k < FC_COUNT; ++k) {
        const double range = k <= FC_AN ? FRM_RANGE_A : k <= FC_U3 ? FRM_RANGE_U : FRM_RANGE_V;
        const bool saturated = std::max(std::fabs(w.values.peakPos[k]), std::fabs(w.values.peakNeg[k])) > range;
        s.flags[k] = saturated ? FRM_FLAG_SATURATED : 0;
    }

    // Aggregates: 3 s and 10 s of windows; 10 min and 2 h of the 3 s values.
    s.level3s.add(w.values, w.startNs, w.endNs);
    s.level10s.add(w.values, w.startNs, w.endNs);
    if (instantNs % (3 * FRM_SECOND) == 0) {
        s.level3s.close();
        s.level10min.add(s.level3s.closed, s.level3s.closedStart, s.level3s.closedEnd);
        s.level2h.add(s.level3s.closed, s.level3s.closedStart, s.level3s.closedEnd);
    }
    if (instantNs % (10 * FRM_SECOND) == 0)
        s.level10s.close();
    if (instantNs % (600 * FRM_SECOND) == 0)
        s.level10min.close();
    if (instantNs % (7200 * FRM_SECOND) == 0)
        s.level2h.close();

    // Captures: an event that starts in this window and exceeds a programmed threshold.
    s.transient = nullptr;
    s.transientChannels = 0;
    s.surge = nullptr;
    s.surgeChannels = 0;
    std::fill(std::begin(s.transientFirst), std::end(s.transientFirst), -1);
    const bool transientArmed = fpga && fpga->peek(FRM_REG_TRANS_COMMAND) == 1;
    const bool surgeOn = fpga && fpga->peek(FRM_REG_SURGE_ON) == 1;
    const int64_t from = std::max(w.startNs, s.previousNs >= 0 ? s.previousNs : w.startNs);
    const double step = 1.0 / (w.frequency * SIG_SAMPLES_PER_CYCLE);
    for (const ScenarioEvent& e : s.scenario.events) {
        if (e.startNs < from || e.startNs >= w.endNs)
            continue;
        if (transientArmed && !s.transient &&
            (e.kind == ScenarioEventKind::Transient || e.kind == ScenarioEventKind::Surge)) {
            for (int b = 0; b < 8; ++b) {
                const bool voltage = b < 4;
                if (voltage == e.current || !(e.phases & (1u << (b % 4))))
                    continue;
                const double threshold =
                    frmRegFloat(fpga, uint16_t(FRM_REG_TRANS_THRESHOLD + tc_c_frmTransThreshold[b]));
                if (threshold > 0 && e.peak > threshold) {
                    s.transientChannels |= 1u << b;
                    const int k = tc_c_frmTransChannels[b];
                    s.transientFirst[k] = int(std::ceil(double(e.startNs - w.startNs) / 1e9 / step - 0.5));
                }
            }
            if (s.transientChannels)
                s.transient = &e;
        }
        if (surgeOn && !s.surge && e.kind == ScenarioEventKind::Surge && !e.current) {
            for (int c = 0; c < 4; ++c) {
                const double threshold = frmRegFloat(fpga, uint16_t(FRM_REG_SURGE_THRESHOLD + c));
                if ((e.phases & (1u << c)) && threshold > 0 && e.peak > threshold)
                    s.surgeChannels |= 1u << c;
            }
            if (s.surgeChannels)
                s.surge = &e;
        }
    }
}

bool FrameProducer::eventFrameDue(int socType)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (socType == 17)
        return m_s->transient != nullptr;
    if (socType == 18 || socType == 19)
        return m_s->surge != nullptr;
    return false;
}

void FrameProducer::fill(int socType, unsigned char* b, unsigned size)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    State& s = *m_s;
    const SignalWindow& w = s.window;
    const int type = socType - 1;
    if (size < 24 + 12 || type < 0 || type > 23)
        return;
    // Constructed state: every measured value invalid, header, times and trailer 0.
    std::memset(b, 0xFF, size);
    const bool full = !(type <= 3 || (type >= 16 && type <= 18));
    std::memset(b, 0, full ? 80 : 24);
    frmPut<uint16_t>(b, 2, s.numFrame[type]++);
    if (full)
        for (int i = 0; i < 11; ++i)
            frmPut<uint32_t>(b, 16 + unsigned(4 * i), s.flags[tc_c_frmFlagChannels[i]]);
    const unsigned utcEnd = 8;

    if (type <= 3) {
        const int count = w.cycles * SIG_SAMPLES_PER_CYCLE;
        const int blocks = type == 3 ? 2 : 3;
        const bool neutral = type == 3;
        std::memset(b + 24, 0, size - 24 - 12);
        for (int blk = 0; blk < blocks; ++blk) {
            const int k = tc_c_frmSampleChannels[type][blk];
            const std::vector<float>& x = w.samples[k];
            const unsigned at = FrmLayout::SAMPLE_BLOCK[blk];
            uint16_t crossings = 0;
            for (int c = 0; c < SIG_MAX_CYCLES; ++c) {
                float peak = 0;
                for (int n = c * SIG_SAMPLES_PER_CYCLE; c < w.cycles && n < (c + 1) * SIG_SAMPLES_PER_CYCLE; ++n)
                    peak = std::max(peak, std::fabs(x[size_t(n)]));
                const float scale = peak > 0 ? peak / 32000.0f : 1.0f;
                for (unsigned seq : {FrmLayout::SAMPLE_SCALE, FrmLayout::SAMPLE_SCALE_MAX, FrmLayout::SAMPLE_SCALE_MIN})
                    frmPut<float>(b, at + seq + unsigned(4 * c), scale);
                if (c >= w.cycles)
                    continue;
                for (int n = c * SIG_SAMPLES_PER_CYCLE; n < (c + 1) * SIG_SAMPLES_PER_CYCLE; ++n) {
                    const auto raw = int16_t(std::lround(x[size_t(n)] / scale));
                    for (unsigned seq : {0u, FrmLayout::SAMPLE_MAX, FrmLayout::SAMPLE_MIN})
                        frmPut<int16_t>(b, at + seq + unsigned(2 * n), raw);
                }
            }
            for (int n = 1; n < count; ++n)
                if (x[size_t(n - 1)] < 0 && x[size_t(n)] >= 0)
                    ++crossings;
            frmPut<uint16_t>(
                b, (neutral ? FrmLayout::NEUTRAL_ZERO_CROSSING : FrmLayout::PHASE_ZERO_CROSSING) + unsigned(2 * blk),
                crossings);
            // The transient first-sample words: the sample where a captured transient begins.
            const unsigned trans = (neutral ? FrmLayout::NEUTRAL_TRANS : FrmLayout::PHASE_TRANS) + unsigned(4 * blk);
            frmPut<uint32_t>(b, trans, s.transientFirst[k] >= 0 ? uint32_t(s.transientFirst[k]) : 0xFFFFFFFFu);
        }
        const unsigned transWords = neutral ? 9 : 12;
        for (unsigned i = unsigned(blocks); i < transWords; ++i)
            frmPut<uint32_t>(b, (neutral ? FrmLayout::NEUTRAL_TRANS : FrmLayout::PHASE_TRANS) + 4 * i, 0xFFFFFFFFu);
        const double period = 1e9 / w.frequency;
        for (int c = 0; c < w.cycles; ++c) {
            frmTime(b, (neutral ? FrmLayout::NEUTRAL_UTC : FrmLayout::PHASE_UTC) + unsigned(8 * c),
                    w.startNs + int64_t(std::llround(c * period)));
            frmTime(b, (neutral ? FrmLayout::NEUTRAL_STEP : FrmLayout::PHASE_STEP) + unsigned(8 * c),
                    int64_t(std::llround(period / SIG_SAMPLES_PER_CYCLE)));
        }
    } else if (type == 19) {
        const int halves = 2 * w.cycles;
        const double half = 1e9 / w.frequency / 2;
        std::memset(b + FrmLayout::HALF_UTC_HZ, 0, 192);
        std::memset(b + FrmLayout::HALF_UTC, 0, FrmLayout::HALF_UTC_START + 16 - FrmLayout::HALF_UTC);
        for (int i = 0; i < halves; ++i) {
            const int64_t endHalf = w.startNs + int64_t(std::llround((i + 1) * half));
            frmFloat(b, FrmLayout::HALF_HZ + unsigned(4 * i), w.frequency);
            frmTime(b, FrmLayout::HALF_UTC_HZ + unsigned(8 * i), endHalf);
            for (int k = 0; k < FC_COUNT; ++k) {
                const unsigned o = unsigned(4 * (k * 24 + i));
                frmFloat(b, FrmLayout::HALF_RMS + o, w.halfRms[k][i]);
                frmFloat(b, FrmLayout::HALF_PK_POS + o, w.halfPeakPos[k][i]);
                frmFloat(b, FrmLayout::HALF_PK_NEG + o, w.halfPeakNeg[k][i]);
                frmTime(b, FrmLayout::HALF_UTC + unsigned(8 * (k * 24 + i)), endHalf);
            }
        }
        frmFloat(b, FrmLayout::HALF_WINDOW_HZ, w.frequency);
        frmTime(b, FrmLayout::HALF_UTC_START, w.startNs);
        frmTime(b, FrmLayout::HALF_UTC_START + utcEnd, w.endNs);
    } else if (type == 4) {
        frmValueBlock(b, 0, 0, w.values, s.fkQ, s.fkE, 750);
        frmTime(b, FrmLayout::V_UTC_START, w.startNs);
        frmTime(b, FrmLayout::V_UTC_START + utcEnd, w.endNs);
    } else if (type == 5) {
        frmEnergy(b, FrmLayout::F2_ENERGY, w.values);
        frmTime(b, FrmLayout::F2_UTC_START, w.startNs);
        frmTime(b, FrmLayout::F2_UTC_START + utcEnd, w.endNs);
    } else if (type == 6 || type == 7 || type == 23) {
        const FrmLevel& l = s.level3s;
        if (type == 6) {
            frmValueBlock(b, FrmLayout::F3_SHIFT_HEAD, FrmLayout::F3_SHIFT, l.closed, s.fkQ, s.fkE, 750);
            frmTime(b, FrmLayout::V_UTC_START + FrmLayout::F3_SHIFT, l.closedStart);
            frmTime(b, FrmLayout::V_UTC_START + FrmLayout::F3_SHIFT + utcEnd, l.closedEnd);
        } else if (type == 7) {
            frmEnergy(b, FrmLayout::F4_ENERGY, l.closed);
            frmSpectra(b, FrmLayout::F4_BIN, l.closed);
            frmTime(b, FrmLayout::F4_UTC_START, l.closedStart);
            frmTime(b, FrmLayout::F4_UTC_START + utcEnd, l.closedEnd);
        } else {
            frmFloat(b, FrmLayout::FREQ_VALUE, l.closed.frequency);
            frmTime(b, FrmLayout::FREQ_UTC_START, l.closedStart);
            frmTime(b, FrmLayout::FREQ_UTC_START + utcEnd, l.closedEnd);
        }
    } else if (type == 22) {
        frmFloat(b, FrmLayout::FREQ_VALUE, s.level10s.closed.frequency);
        frmTime(b, FrmLayout::FREQ_UTC_START, s.level10s.closedStart);
        frmTime(b, FrmLayout::FREQ_UTC_START + utcEnd, s.level10s.closedEnd);
    } else if (type == 20 || type == 21) {
        const FrmLevel& l = type == 20 ? s.level10min : s.level2h;
        frmPut<uint32_t>(b, FrmLayout::LONG_WORDS, 0);
        frmPut<uint32_t>(b, FrmLayout::LONG_WORDS + 4, 0);
        frmValueBlock(b, FrmLayout::F3_SHIFT_HEAD, FrmLayout::F3_SHIFT, l.closed, s.fkQ, s.fkE, 750);
        for (int p = 0; p < 3; ++p) {
            frmFloat(b, FrmLayout::F3_PST + unsigned(4 * p), s.scenario.pst);
            frmFloat(b, FrmLayout::F3_PLT + unsigned(4 * p), s.scenario.plt);
        }
        frmTime(b, FrmLayout::LONG_UTC_START, l.closedStart);
        frmTime(b, FrmLayout::LONG_UTC_START + utcEnd, l.closedEnd);
        frmEnergy(b, FrmLayout::LONG_ENERGY, l.closed);
        frmSpectra(b, FrmLayout::LONG_BIN, l.closed);
        frmTime(b, FrmLayout::LONG_UTC_START2, l.closedStart);
        frmTime(b, FrmLayout::LONG_UTC_START2 + utcEnd, l.closedEnd);
    } else if (type == 16) {
        std::memset(b + FrmLayout::TRANS_TRIG, 0, 4);
        for (int blk = 0; blk < 8; ++blk) {
            const unsigned at = FrmLayout::TRANS_BLOCK + unsigned(FrmLayout::TRANS_BLOCK_SIZE * blk);
            frmPut<uint32_t>(b, at, 0);
            for (int i = 0; i < 6; ++i) {
                frmTime(b, at + 4 + unsigned(24 * i), 0);
                frmTime(b, at + 4 + unsigned(24 * i) + 16, 0);
            }
            if (!s.transient || !(s.transientChannels & (1u << blk)))
                continue;
            const int k = tc_c_frmTransChannels[blk];
            if (!(b[FrmLayout::TRANS_TRIG] | b[FrmLayout::TRANS_TRIG + 1]))
                frmPut<uint32_t>(b, FrmLayout::TRANS_TRIG, 1u << blk);
            frmPut<uint32_t>(b, at, 1);
            // The largest excursion of the channel from the transient's start on.
            const std::vector<float>& x = w.samples[k];
            const double step = 1e9 / (w.frequency * SIG_SAMPLES_PER_CYCLE);
            int first = std::max(0, s.transientFirst[k]), peakAt = first;
            for (int n = first; n < int(x.size()); ++n)
                if (std::fabs(x[size_t(n)]) > std::fabs(x[size_t(peakAt)]))
                    peakAt = n;
            frmTime(b, at + 4, s.transient->startNs);
            frmFloat(b, at + 12, x.empty() ? 0.0 : x[size_t(peakAt)]);
            frmFloat(b, at + 16, w.values.rms[k]);
            frmTime(b, at + 20, w.startNs + int64_t(std::llround(peakAt * step)));
        }
    } else if (type == 17 || type == 18) {
        std::memset(b + 24, 0, 4);
        const ScenarioEvent* e = s.surge;
        unsigned firstBit = 0;
        for (int c = 0; c < 3; ++c)
            if (!firstBit && (s.surgeChannels & (1u << c)))
                firstBit = 0x2u << c;
        if (type == 17) {
            for (int blk = 0; blk < 4; ++blk) {
                const unsigned at = FrmLayout::SURGE_BLOCK + unsigned(FrmLayout::SURGE_BLOCK_SIZE * blk);
                std::memset(b + at, 0, 24);
                for (int c = 0; c < 4; ++c) {
                    const unsigned part = at + 28 + unsigned(20 * c);
                    frmTime(b, part, 0);
                    frmTime(b, part + 12, 0);
                }
                if (!e || blk > 0)
                    continue;
                const int64_t peakNs = e->startNs + int64_t(std::llround(e->decay * 1e9 / 10));
                frmPut<uint32_t>(b, at, firstBit);
                frmPut<uint32_t>(b, at + 4, s.surgeChannels);
                frmTime(b, at + 8, e->startNs);
                frmTime(b, at + 16, peakNs);
                frmFloat(b, at + 24, e->peak);
                for (int c = 0; c < 4; ++c) {
                    if (!(s.surgeChannels & (1u << c)))
                        continue;
                    const unsigned part = at + 28 + unsigned(20 * c);
                    frmTime(b, part, e->startNs);
                    frmFloat(b, part + 8, e->peak);
                    frmTime(b, part + 12, peakNs);
                }
            }
        } else {
            for (int blk = 0; blk < 4; ++blk) {
                const unsigned at = FrmLayout::SURGE_RAW + unsigned(16416 * blk);
                std::memset(b + at, 0, 16416);
                for (int c = 0; c < 4; ++c) {
                    const unsigned ch = at + unsigned(4100 * c);
                    const bool hit = e && blk == 0 && (s.surgeChannels & (1u << c));
                    const double scale = hit ? e->peak / 32000.0 : 1.0;
                    frmFloat(b, ch + 4096, scale);
                    if (!hit)
                        continue;
                    for (int n = FRM_SURGE_PRETRIGGER; n < FRM_SURGE_SAMPLES; ++n) {
                        const double t = double((n - FRM_SURGE_PRETRIGGER) * FRM_SURGE_STEP_NS) / 1e9;
                        frmPut<int16_t>(b, ch + unsigned(2 * n),
                                        int16_t(std::lround(e->peak * std::exp(-t / e->decay) / scale)));
                    }
                }
                if (e && blk == 0) {
                    frmTime(b, at + 16400, FRM_SURGE_STEP_NS);
                    frmTime(b, at + 16408, e->startNs - FRM_SURGE_PRETRIGGER * FRM_SURGE_STEP_NS);
                } else {
                    frmTime(b, at + 16400, 0);
                    frmTime(b, at + 16408, 0);
                }
            }
        }
    } else {
        // Trend frames come with the trend recording, from the trend registers.
        std::memset(b + 80, 0, size - 80 - 12);
    }
    sealFrame(b, size);
}

} // namespace NxSim
