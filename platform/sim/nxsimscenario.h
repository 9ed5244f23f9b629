#pragma once

#include <complex>
#include <cstdint>
#include <string>
#include <vector>

namespace NxSim {

// The installation the simulated board measures. Source channels: V1, V2, V3, VN, A1, A2,
// A3, AN; the phase-to-phase voltages are derived from the phase voltages.
enum SourceChannel { SRC_V1, SRC_V2, SRC_V3, SRC_VN, SRC_A1, SRC_A2, SRC_A3, SRC_AN, SRC_COUNT };

struct ScenarioTone {
    double order = 0;   // multiple of the fundamental frequency; not whole: an inter-harmonic
    double percent = 0; // RMS, percent of the channel's fundamental
    double phaseDeg = 0;
};

struct ScenarioChannel {
    double rms = 0;      // fundamental RMS
    double phaseDeg = 0; // voltages: absolute; currents: from the voltage of the same phase
    double dc = 0;
    std::vector<ScenarioTone> tones;
};

enum class ScenarioEventKind { Dip, Swell, Interruption, Rvc, Transient, Surge, Inrush, FrequencyStep, Signalling };

struct ScenarioEvent {
    ScenarioEventKind kind = ScenarioEventKind::Dip;
    int64_t startNs = 0;  // board clock
    double duration = 0;  // s
    double depth = 0;     // percent: dip/interruption lose it, swell/rvc gain it, signalling level
    unsigned phases = 0;  // bit 0 L1, bit 1 L2, bit 2 L3, bit 3 N
    double peak = 0;      // transient, surge: added peak (V or A); inrush: peak RMS current (A)
    double decay = 0;     // s: time constant of transients, surges, inrush; ramp of an rvc
    double frequency = 0; // frequency step: new frequency; signalling: tone frequency (Hz)
    bool current = false; // transient on the currents instead of the voltages

    bool overlaps(int64_t fromNs, int64_t toNs) const;
    // Bit of a voltage event in the per-channel flag words (1 dip, 2 swell, 4 interruption,
    // 8 rapid voltage change, 16 mains signalling); 0 for the other kinds.
    uint32_t disturbanceBit() const;
    std::string text() const;
};

// One signal component of a channel: order of the fundamental, RMS phasor (angle from the
// fundamental's running phase times the order).
struct SignalComponent {
    double order;
    std::complex<double> phasor;
};

struct Scenario {
    double frequency = 50;
    double drift = 0;         // Hz, amplitude of a slow sinusoidal drift
    double driftPeriod = 600; // s
    double pst = 0.3;
    double plt = 0.3;
    bool neutralCurrentSet = false;   // AN given, not the sum of the phase currents
    uint32_t sensorWord = 0x00B000B0; // identification word of the four current inputs
    ScenarioChannel ch[SRC_COUNT];
    std::vector<ScenarioEvent> events;

    // The brand's installation: brand 1 120 V / 60 Hz, else 230 V / 50 Hz; a balanced load
    // of 5 A at PF 0.9 lagging; 3 % 3rd and 2 % 5th harmonic.
    static Scenario defaults(int brand);

    // key = value, as in the scenario file; false (and the scenario unchanged) when refused.
    bool set(const std::string& key, const std::string& value, std::string* error = nullptr);
    // "dip start=<s> duration=<s> depth=<%> phases=123N ..." (start in board-clock seconds,
    // or +s from nowNs).
    bool addEvent(const std::string& text, int64_t nowNs, std::string* error = nullptr);
    // Every line of a scenario file; refuses the whole text on the first bad line.
    bool parse(const std::string& text, int64_t nowNs, std::string* error = nullptr);
    std::string text() const;

    // Frequency at a board instant (drift and frequency steps included).
    double frequencyAt(int64_t ns) const;
    // The steady components of a source channel (fundamental, harmonics, inter-harmonics).
    std::vector<SignalComponent> components(int source) const;
};

// The scenario file of the board folder ("<board>/scenario.txt"): created from the defaults
// of the board's brand when missing, read again whenever it changes.
class ScenarioFile {
public:
    static std::string path();
    // The current scenario; changed tells whether it was (re)read since the last call.
    static Scenario current(bool* changed = nullptr);
    static bool write(const Scenario& scenario);
    static int brand();
};

} // namespace NxSim
