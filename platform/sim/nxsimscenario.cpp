/*
 * Turns the "key = value" text of an installation into a Scenario and back, and works out from it
 * the frequency and the signal components of a source. ScenarioFile::current is the way in for
 * readers: it compares the file's identity with the last one seen, parses the text again on a
 * change and hands out a copy. Scenario::parse sends event lines to addEvent and the others to
 * set, while text() writes lines in the form they read. The last reading is shared between threads
 * under a mutex; a Scenario itself has no lock.
 */
#include "nxsimscenario.h"

#include "nxsimboard.h"
#include "nxsimfpga.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <sstream>
#include <sys/stat.h>

namespace NxSim {

namespace {

constexpr double SCN_PI = 3.14159265358979323846;
// Indexed by the SRC_ constants, so the order must follow theirs; the same names serve for reading
// and writing.
const char* const tc_c_scenarioChannelNames[SRC_COUNT] = {"V1", "V2", "V3", "VN", "A1", "A2", "A3", "AN"};
// The index is cast to and from ScenarioEventKind, so the order must match that enumeration.
const char* const tc_c_scenarioEventNames[] = {"dip",   "swell",  "interruption", "rvc",       "transient",
                                               "surge", "inrush", "frequency",    "signalling"};

const char* const tc_c_scenarioHeader =
    "# The installation the simulated board measures (read again whenever it changes).\n"
    "# key = value lines; '#' starts a comment. Channels V1 V2 V3 VN A1 A2 A3 AN; V and A\n"
    "# set the three phases at once. <ch>.rms fundamental RMS (V, A); <ch>.phase degrees\n"
    "# (voltages absolute, currents from the voltage of their phase); <ch>.dc; <ch>.h<n> =\n"
    "# harmonic n in % of the fundamental, <ch>.h<n>.phase its phase; <ch>.ih<x> an\n"
    "# inter-harmonic of order x in %. frequency (Hz), drift (Hz) and drift_period (s) of a\n"
    "# slow drift; pst, plt flicker severities; sensors: identification word of the current\n"
    "# inputs. AN, unless given, is what the phase currents do not bring back.\n"
    "# event = <kind> start=<board s | +s> duration=<s> [depth=<%>] [phases=123N] [peak=<V|A>]\n"
    "#         [decay=<s>] [frequency=<Hz>] [current=1]; kinds: dip swell interruption rvc\n"
    "#         transient surge inrush frequency signalling\n";

// Gives an inclusive range of channel indexes. "V" and "A" cover the three phases only; VN and AN
// must be named themselves.
bool scenarioChannelOf(const std::string& name, int& first, int& last)
{
    if (name == "V") {
        first = SRC_V1, last = SRC_V3;
        return true;
    }
    if (name == "A") {
        first = SRC_A1, last = SRC_A3;
        return true;
    }
    for (int c = 0; c < SRC_COUNT; ++c)
        if (name == tc_c_scenarioChannelNames[c]) {
            first = last = c;
            return true;
        }
    return false;
}

// Finds the tone of this order or appends one at 0 %, so a phase line may come before its
// percentage line. The pointer holds only until the next tone is added to the channel, as the
// vector may move.
ScenarioTone* scenarioTone(ScenarioChannel& ch, double order)
{
    for (ScenarioTone& t : ch.tones)
        if (std::fabs(t.order - order) < 1e-9)
            return &t;
    ch.tones.push_back(ScenarioTone{order, 0, 0});
    return &ch.tones.back();
}

std::string scenarioNumber(double v)
{
    // Ten significant digits keep typed values short, such as 0.1, but are too few for board times
    // in nanoseconds; ScenarioEvent::text handles those apart.
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.10g", v);
    return buf;
}

std::string scenarioTrim(const std::string& s)
{
    const size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos)
        return std::string();
    const size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// Seconds with up to nine decimals, exactly: board times need every nanosecond.
bool scenarioNanoseconds(const std::string& text, int64_t& out)
{
    const size_t dot = text.find('.');
    const std::string whole = text.substr(0, dot);
    if (whole.empty() || whole.size() > 10 || whole.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const long long seconds = std::stoll(whole);
    std::string fraction = dot == std::string::npos ? std::string() : text.substr(dot + 1);
    if (fraction.size() > 9 || fraction.find_first_not_of("0123456789") != std::string::npos)
        return false;
    // Padding on the right turns the decimals into nanoseconds: "1.5" has the fraction "5", which
    // becomes 500000000, so the result is 1500000000.
    fraction.resize(9, '0');
    out = int64_t(seconds) * 1000000000LL + std::stoll(fraction);
    return true;
}

} // namespace

// One separate bit per kind, so several events can be combined in one word. Transient, surge,
// inrush and frequency events have no bit and give 0.
uint32_t ScenarioEvent::disturbanceBit() const
{
    switch (kind) {
    case ScenarioEventKind::Dip:
        return 1;
    case ScenarioEventKind::Swell:
        return 2;
    case ScenarioEventKind::Interruption:
        return 4;
    case ScenarioEventKind::Rvc:
        return 8;
    case ScenarioEventKind::Signalling:
        return 16;
    default:
        return 0;
    }
}

bool ScenarioEvent::overlaps(int64_t fromNs, int64_t toNs) const
{
    // Transients, surges and inrush currents last as long as their decay.
    double lasting = duration;
    if (kind == ScenarioEventKind::Transient || kind == ScenarioEventKind::Surge || kind == ScenarioEventKind::Inrush)
        lasting = std::max(duration, 8 * decay);
    // Both intervals are half-open: an event that ends exactly at fromNs or starts exactly at toNs
    // does not overlap. A transient with duration 0 and decay 0.0002 s lasts 8 decays, about 1.6
    // ms.
    const int64_t endNs = startNs + int64_t(lasting * 1e9);
    return startNs < toNs && endNs > fromNs;
}

std::string ScenarioEvent::text() const
{
    std::string s = tc_c_scenarioEventNames[int(kind)];
    // Whole seconds and nanoseconds are printed apart, because a double would round them:
    // 12000000005 ns becomes "12.000000005", which scenarioNanoseconds reads back exactly.
    s += " start=" + scenarioNumber(double(startNs / 1000000000LL)) + "." + [&] {
        char b[16];
        std::snprintf(b, sizeof b, "%09lld", (long long)(startNs % 1000000000LL));
        return std::string(b);
    }();
    s += " duration=" + scenarioNumber(duration);
    if (depth != 0)
        s += " depth=" + scenarioNumber(depth);
    std::string ph;
    const char* const names[] = {"1", "2", "3", "N"};
    for (int i = 0; i < 4; ++i)
        if (phases & (1u << i))
            ph += names[i];
    // Written even when no phase is set, since addEvent takes a missing field as phases 1, 2 and
    // 3.
    s += " phases=" + ph;
    if (peak != 0)
        s += " peak=" + scenarioNumber(peak);
    if (decay != 0)
        s += " decay=" + scenarioNumber(decay);
    if (frequency != 0)
        s += " frequency=" + scenarioNumber(frequency);
    if (current)
        s += " current=1";
    return s;
}

Scenario Scenario::defaults(int brand)
{
    Scenario s;
    const bool us = brand == 1;
    s.frequency = us ? 60 : 50;
    const double v = us ? 120 : 230;
    for (int p = 0; p < 3; ++p) {
        ScenarioChannel& vc = s.ch[SRC_V1 + p];
        vc.rms = v;
        vc.phaseDeg = 0.0 - 120.0 * p;
        vc.tones = {{3, 3, 0}, {5, 2, 0}};
        ScenarioChannel& ac = s.ch[SRC_A1 + p];
        ac.rms = 5;
        ac.phaseDeg = -std::acos(0.9) * 180 / SCN_PI;
        ac.tones = {{3, 3, 0}, {5, 2, 0}};
    }
    return s;
}

// Checks the value before it stores anything, so a false return leaves the scenario as it was.
// error may be null.
bool Scenario::set(const std::string& keyIn, const std::string& valueIn, std::string* error)
{
    const std::string key = scenarioTrim(keyIn);
    const std::string value = scenarioTrim(valueIn);
    auto fail = [&](const std::string& why) {
        if (error)
            *error = key + ": " + why;
        return false;
    };
    // A relative start counts from the board clock here; parse() calls addEvent itself to pass its
    // own instant.
    if (key == "event")
        return addEvent(value, Board::instance().boardTimeNs(), error);
    if (key == "sensors") {
        long long w = 0;
        if (!parseInt(value, w) || w < 0 || w > 0xFFFFFFFFLL)
            return fail("not a 32-bit word");
        sensorWord = uint32_t(w);
        return true;
    }
    double x = 0;
    // The remaining keys all take a finite number, so NaN and infinity are refused once for all of
    // them.
    if (!parseDouble(value, x) || !std::isfinite(x))
        return fail("not a number: '" + value + "'");
    if (key == "frequency") {
        if (x < 40 || x > 70)
            return fail("outside 40-70 Hz");
        frequency = x;
        return true;
    }
    if (key == "drift" || key == "drift_period" || key == "pst" || key == "plt") {
        // The lower limit of 1 s on drift_period also keeps frequencyAt from dividing by zero. pst
        // and plt have no upper limit.
        if (x < 0 || (key == "drift" && x > 5) || (key == "drift_period" && x < 1))
            return fail("out of range");
        (key == "drift" ? drift : key == "drift_period" ? driftPeriod : key == "pst" ? pst : plt) = x;
        return true;
    }
    const size_t dot = key.find('.');
    int first = 0, last = 0;
    if (dot == std::string::npos || !scenarioChannelOf(key.substr(0, dot), first, last))
        return fail("unknown key");
    const std::string field = key.substr(dot + 1);
    // Applies one change to the whole channel range and returns true, so callers can return its
    // result directly.
    auto each = [&](auto&& apply) {
        for (int c = first; c <= last; ++c)
            apply(ch[c]);
        // Any field given for AN, even a phase alone, ends the computed neutral current:
        // components() then uses the channel's own values.
        if (first <= SRC_AN && last >= SRC_AN)
            neutralCurrentSet = true;
        return true;
    };
    if (field == "rms") {
        if (x < 0 || x > 1e6)
            return fail("out of range");
        return each([&](ScenarioChannel& c) { c.rms = x; });
    }
    if (field == "phase") {
        // Voltage phases are absolute, so "V.phase = 10" must spread to 10, -110 and -230 degrees.
        // "A.phase" gives the three currents the same angle, as each counts from its own voltage.
        if (first == SRC_V1 && last == SRC_V3) {
            for (int p = 0; p < 3; ++p)
                ch[SRC_V1 + p].phaseDeg = x - 120.0 * p;
            return true;
        }
        return each([&](ScenarioChannel& c) { c.phaseDeg = x; });
    }
    if (field == "dc")
        return each([&](ScenarioChannel& c) { c.dc = x; });
    const bool inter = field.compare(0, 2, "ih") == 0;
    if (field.size() > 1 && field[0] == 'h' && !inter) {
        const size_t pdot = field.find('.');
        long long order = 0;
        // The order lies between the 'h' and the dot: in "h5.phase" the dot is at 2, so one
        // character, "5", is taken. Order 1 is refused because the fundamental is set through rms
        // and phase.
        if (!parseInt(field.substr(1, pdot == std::string::npos ? std::string::npos : pdot - 1), order) || order < 2 ||
            order > 127)
            return fail("harmonic order outside 2-127");
        const bool isPhase = pdot != std::string::npos;
        if (isPhase && field.substr(pdot) != ".phase")
            return fail("unknown key");
        // Only the percentage is limited; a phase may be any finite angle.
        if (!isPhase && (x < 0 || x > 100))
            return fail("outside 0-100 %");
        return each([&](ScenarioChannel& c) {
            ScenarioTone* t = scenarioTone(c, double(order));
            (isPhase ? t->phaseDeg : t->percent) = x;
        });
    }
    if (inter) {
        // Whole orders are refused here so that a tone has one spelling, "h" for whole orders and
        // "ih" for the rest, which is also how text() tells them apart.
        double order = 0;
        if (!parseDouble(field.substr(2), order) || order <= 0 || order >= 127 ||
            std::fabs(order - std::round(order)) < 1e-9)
            return fail("inter-harmonic order not between two harmonics of 0-127");
        if (x < 0 || x > 100)
            return fail("outside 0-100 %");
        return each([&](ScenarioChannel& c) { scenarioTone(c, order)->percent = x; });
    }
    return fail("unknown key");
}

// Builds the event aside and appends it only after the last check, so a refused line adds nothing.
// The fields may come in any order, and a repeated one replaces the earlier value.
bool Scenario::addEvent(const std::string& textIn, int64_t nowNs, std::string* error)
{
    std::istringstream in(textIn);
    std::string kindName;
    in >> kindName;
    auto fail = [&](const std::string& why) {
        if (error)
            *error = "event: " + why;
        return false;
    };
    ScenarioEvent e;
    int kind = -1;
    for (int k = 0; k < int(sizeof tc_c_scenarioEventNames / sizeof *tc_c_scenarioEventNames); ++k)
        if (kindName == tc_c_scenarioEventNames[k])
            kind = k;
    if (kind < 0)
        return fail("unknown kind '" + kindName + "'");
    e.kind = ScenarioEventKind(kind);
    bool haveStart = false, havePhases = false;
    std::string item;
    while (in >> item) {
        const size_t eq = item.find('=');
        if (eq == std::string::npos)
            return fail("'" + item + "' is not name=value");
        const std::string name = item.substr(0, eq), value = item.substr(eq + 1);
        if (name == "phases") {
            e.phases = 0;
            for (char c : value) {
                // The position in "123N" is the bit number: "13N" gives 1 + 4 + 8 = 13.
                const size_t at = std::string("123N").find(c);
                if (at == std::string::npos)
                    return fail("phases are 1, 2, 3, N");
                e.phases |= 1u << at;
            }
            havePhases = true;
            continue;
        }
        double x = 0;
        // A leading '+' is accepted for start only: "+2.5" at board time 10 s starts the event at
        // 12.5 s.
        const bool relative = name == "start" && !value.empty() && value[0] == '+';
        const std::string number = relative ? value.substr(1) : value;
        if (!parseDouble(number, x) || !std::isfinite(x) || x < 0)
            return fail("'" + item + "' is not a number of 0 or more");
        if (name == "start") {
            int64_t ns = 0;
            // The digits are read again as text, since x cannot hold every nanosecond of a long
            // board time. Exponents such as "1e3" are therefore refused for a start.
            if (!scenarioNanoseconds(number, ns))
                return fail("'" + item + "' is not a time in seconds");
            e.startNs = relative ? nowNs + ns : ns;
            haveStart = true;
        } else if (name == "duration") {
            e.duration = x;
        } else if (name == "depth") {
            e.depth = x;
        } else if (name == "peak") {
            e.peak = x;
        } else if (name == "decay") {
            e.decay = x;
        } else if (name == "frequency") {
            e.frequency = x;
        } else if (name == "current") {
            e.current = x != 0;
        } else {
            return fail("unknown field '" + name + "'");
        }
    }
    if (!haveStart)
        return fail("no start");
    // The neutral is affected only when it is named.
    if (!havePhases)
        e.phases = 0x7;
    // An interruption with no depth, or with depth 0, loses the whole voltage.
    if (e.kind == ScenarioEventKind::Interruption && e.depth == 0)
        e.depth = 100;
    // Beyond 100 % the remaining voltage would be negative; a swell has no such limit.
    if (e.kind == ScenarioEventKind::Dip && e.depth > 100)
        return fail("a dip loses at most 100 %");
    if (e.kind == ScenarioEventKind::FrequencyStep && (e.frequency < 40 || e.frequency > 70))
        return fail("frequency outside 40-70 Hz");
    // overlaps() takes 8 decays as the length of these kinds, so a decay of 0 with no duration
    // would leave them without any extent. The default gives about 1.6 ms, and the one for inrush
    // 0.8 s.
    if ((e.kind == ScenarioEventKind::Transient || e.kind == ScenarioEventKind::Surge) && e.decay == 0)
        e.decay = 0.0002;
    if (e.kind == ScenarioEventKind::Inrush && e.decay == 0)
        e.decay = 0.1;
    events.push_back(e);
    return true;
}

// All or nothing: lines change a copy, which replaces this scenario only when the last one is
// accepted. Keys not in the text keep their present values, and events are added to those already
// there, so a caller that wants a fresh list clears it first.
bool Scenario::parse(const std::string& text, int64_t nowNs, std::string* error)
{
    Scenario next = *this;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counts blank and comment lines too, so the number in the error matches the line in the
        // file.
        ++number;
        line = scenarioTrim(line.substr(0, line.find('#')));
        if (line.empty())
            continue;
        // Splits at the first '=' only; an event line has more of them in its value.
        const size_t eq = line.find('=');
        std::string why;
        bool ok = eq != std::string::npos;
        if (ok) {
            const std::string key = scenarioTrim(line.substr(0, eq)), value = line.substr(eq + 1);
            // All relative starts of one text count from the same nowNs, which keeps their
            // spacing.
            ok = key == "event" ? next.addEvent(scenarioTrim(value), nowNs, &why) : next.set(key, value, &why);
        } else {
            why = "not key = value";
        }
        if (!ok) {
            if (error)
                *error = "line " + std::to_string(number) + ": " + why;
            return false;
        }
    }
    *this = next;
    return true;
}

// The header consists of comment lines, which parse() skips, so the result can be read back as it
// is.
std::string Scenario::text() const
{
    std::ostringstream out;
    out << tc_c_scenarioHeader << "frequency = " << scenarioNumber(frequency) << "\ndrift = " << scenarioNumber(drift)
        << "\ndrift_period = " << scenarioNumber(driftPeriod) << "\npst = " << scenarioNumber(pst)
        << "\nplt = " << scenarioNumber(plt) << "\nsensors = 0x" << std::hex << sensorWord << std::dec << "\n";
    for (int c = 0; c < SRC_COUNT; ++c) {
        // Writing AN would make the next reading treat it as given and stop computing it from the
        // phases.
        if (c == SRC_AN && !neutralCurrentSet)
            continue;
        const std::string n = tc_c_scenarioChannelNames[c];
        const ScenarioChannel& k = ch[c];
        out << n << ".rms = " << scenarioNumber(k.rms) << "\n"
            << n << ".phase = " << scenarioNumber(k.phaseDeg) << "\n";
        if (k.dc != 0)
            out << n << ".dc = " << scenarioNumber(k.dc) << "\n";
        // Tones are written even at 0 %: a reading starts from the defaults, which hold harmonics
        // 3 and 5, and a missing line would bring those back.
        for (const ScenarioTone& t : k.tones) {
            if (std::fabs(t.order - std::round(t.order)) < 1e-9) {
                out << n << ".h" << int(std::lround(t.order)) << " = " << scenarioNumber(t.percent) << "\n";
                if (t.phaseDeg != 0)
                    out << n << ".h" << int(std::lround(t.order)) << ".phase = " << scenarioNumber(t.phaseDeg) << "\n";
            } else {
                out << n << ".ih" << scenarioNumber(t.order) << " = " << scenarioNumber(t.percent) << "\n";
            }
        }
    }
    for (const ScenarioEvent& e : events)
        out << "event = " << e.text() << "\n";
    return out.str();
}

// With 50 Hz, a drift of 0.1 Hz and a period of 60 s, the sine peaks at 15 s and gives 50.1 Hz.
double Scenario::frequencyAt(int64_t ns) const
{
    double f = frequency;
    // fmod comes first so that the sine gets an angle within one turn, however large the board
    // time is.
    if (drift != 0 && driftPeriod > 0)
        f += drift * std::sin(2 * SCN_PI * std::fmod(double(ns) / 1e9, driftPeriod) / driftPeriod);
    // A step replaces the drifting value instead of adding to it, and where steps overlap the last
    // in the list wins. A step with no duration covers no instant.
    for (const ScenarioEvent& e : events)
        if (e.kind == ScenarioEventKind::FrequencyStep && e.overlaps(ns, ns + 1))
            f = e.frequency;
    return f;
}

// Lists RMS phasors by order, the fundamental first for a channel with its own values. The dc part
// and the events are not included.
std::vector<SignalComponent> Scenario::components(int source) const
{
    std::vector<SignalComponent> out;
    // Computed so that the four currents sum to zero at each order. With the default scenario the
    // fundamentals cancel, while the third harmonics, 3 % of 5 A each, are in phase and add up to
    // 0.45 A. The recursion goes one level deep, as it asks for phase currents only.
    if (source == SRC_AN && !neutralCurrentSet) {
        // The neutral carries what the phases do not bring back.
        for (int p = SRC_A1; p <= SRC_A3; ++p)
            for (const SignalComponent& c : components(p)) {
                bool merged = false;
                for (SignalComponent& o : out)
                    if (std::fabs(o.order - c.order) < 1e-9) {
                        // Subtracted, because the neutral phasor is the negative of the phases'
                        // sum. Orders that cancel stay in the list with a phasor near zero.
                        o.phasor -= c.phasor;
                        merged = true;
                    }
                if (!merged)
                    out.push_back({c.order, -c.phasor});
            }
        return out;
    }
    const ScenarioChannel& k = ch[source];
    double phi = k.phaseDeg;
    // A phase current's angle counts from its voltage, so turning a voltage turns its current too.
    // The index relies on the voltages being the first entries of ch, in the order of the
    // currents. AN, when given, has an absolute angle.
    if (source >= SRC_A1 && source <= SRC_A3)
        phi += ch[source - SRC_A1].phaseDeg;
    const double phiRad = phi * SCN_PI / 180;
    out.push_back({1, std::polar(k.rms, phiRad)});
    // The fundamental's angle is multiplied by the order, which shifts the tone by the same time
    // as the fundamental and keeps the wave shape equal on all phases.
    for (const ScenarioTone& t : k.tones)
        out.push_back({t.order, std::polar(k.rms * t.percent / 100, t.order * phiRad + t.phaseDeg * SCN_PI / 180)});
    return out;
}

std::string ScenarioFile::path()
{
    return Board::instance().folder() + "/scenario.txt";
}

// Takes the second-lowest byte of the register: 0x0100 gives 1. Without an FPGA the result is 0,
// which selects the 50 Hz defaults.
int ScenarioFile::brand()
{
    Fpga* fpga = Fpga::current();
    return fpga ? int((fpga->peek(Reg::VERS_MODEL_BRAND) >> 8) & 0xFF) : 0;
}

bool ScenarioFile::write(const Scenario& scenario)
{
    Board::instance().ensureFolder();
    // The temporary file is in the same folder because rename replaces the target in one step only
    // within a file system; a reader then finds the old text or the new one, not half of it.
    const std::string file = path(), temp = file + ".new";
    {
        std::ofstream out(temp, std::ios::trunc);
        out << scenario.text();
        // Flushed and checked before the rename, so a write that failed, for instance on a full
        // disk, does not replace the good file.
        if (!out.flush())
            return false;
    }
    ::chmod(temp.c_str(), 0600);
    return std::rename(temp.c_str(), file.c_str()) == 0;
}

Scenario ScenarioFile::current(bool* changed)
{
    // The last reading, asked by producer threads until the process ends: never destroyed.
    struct Seen {
        // Guards all the fields below and is held during the file access too, so callers arriving
        // together wait for one reading instead of each doing their own.
        std::mutex mutex;
        std::string path;
        struct timespec mtime {};
        // No file has size -1, so the first call cannot match and reads the file.
        off_t size = -1;
        ino_t inode = 0;
        Scenario scenario = Scenario::defaults(0);
    };
    static Seen* seen = new Seen;
    std::lock_guard<std::mutex> lock(seen->mutex);
    if (changed)
        *changed = false;
    const std::string file = path();
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) {
        // A missing file is created with the defaults for the board's brand, so deleting it resets
        // the installation. When it cannot be created, the defaults are still returned.
        write(Scenario::defaults(brand()));
        if (::stat(file.c_str(), &st) != 0) {
            seen->scenario = Scenario::defaults(brand());
            return seen->scenario;
        }
    }
    // The inode is compared because write() puts a new file in place, which could have the same
    // size and time as the old one. The path is compared because the board's folder is part of it.
    if (file == seen->path && st.st_mtim.tv_sec == seen->mtime.tv_sec && st.st_mtim.tv_nsec == seen->mtime.tv_nsec &&
        st.st_size == seen->size && st.st_ino == seen->inode)
        return seen->scenario;
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    // Starts from the defaults, not from the last scenario, so a key deleted from the file returns
    // to its default. Relative event starts count from this reading, so any later change to the
    // file moves them.
    Scenario next = Scenario::defaults(brand());
    next.events.clear();
    // A file that does not parse keeps the installation as it was.
    if (next.parse(text.str(), Board::instance().boardTimeNs()) || file != seen->path)
        seen->scenario = next;
    // Stored even after a failed parse, so a bad file is not parsed again until it changes, and
    // changed is set then as well. The values come from the stat done before the reading, so a
    // file replaced in between is noticed at the next call.
    seen->path = file;
    seen->mtime = st.st_mtim;
    seen->size = st.st_size;
    seen->inode = st.st_ino;
    if (changed)
        *changed = true;
    return seen->scenario;
}

} // namespace NxSim
