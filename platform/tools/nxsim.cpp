// nxsim: drives the simulated board (keys, media, battery, sensors, GNSS, FPGA
// behaviours) that the board-library stand-ins share. See the README.

#include "nxals.h"
#include "nxfaccess.h"
#include "nxleds.h"
#include "nxpowerman.h"
#include "nxsimboard.h"
#include "nxsimeeprom.h"
#include "nxsimevents.h"
#include "nxsimfpga.h"
#include "nxsimnet.h"
#include "nxsimscenario.h"
#include "nxsimsoc.h"

#include "nxhostpath.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

using NxSim::Board;
using NxSim::Fpga;

namespace {

// The text is data as well as help: commandWords() and knownCommand() search it, so its layout is
// binding. A command starts a line after exactly two spaces or follows "| ", and a double space
// ends its syntax and begins the description. run() refuses a command that is not found here
// before it reaches any branch, so a new branch needs its usage line too. Continuation lines are
// indented deeper, which keeps their words from reading as commands.
const char* const USAGE = R"(usage: nxsim <command>
  status                                  show the board
  key press|release|tap <bit>             front-panel key (bit 0-31 of register 0x600)
  key script <bit>                        one change per byte of standard input: p press, r release
  charger on|off                          mains charger (bit 30 of register 0x600)
  battery <0-100>|absent|present|fail|ok  battery level and state
  battery meter 0|1|2                     coulomb meter: none, BQ2018, BQ34Z100
  battery reading <percent>|real          level field of the reading (negative: charging)
  battery full on|off|real                full flag of the reading
  media insert|remove|protect|unprotect <sd|usb|emmc>
  media free <sd|usb|emmc> <bytes>|real   fixed free space, or statvfs again
  temperature som|analog <celsius>|fail
  light <lux>                             ambient light
  gnss fix none|time|2d|3d [satellites]   GNSS receiver fix
  gnss connect|disconnect
  sensor A1|A2|A3|AN <word>               current-sensor identification word
  sensor-fault A1|A2|A3|AN on|off         supply fault of a current sensor
  irq keyboard|hps|fifo-full|fifo-alert|sensors|als
  reg get <address> | reg set <address> <value>
  fpga ready on|off | ready-after <reads>
  fpga fail-read on|off | fail-write on|off
  fpga ack-delay <polls> | ack never|normal
  fpga time-fail <count>|always|off
  fpga calibration normal|fail|busy|silent
                                          calibration engine: computes, reports a failed
                                          step, never leaves ready, never answers
  eeprom erase 0|1 | identity | calibration | unreachable 0|1 on|off
                                          erase: blank image; identity: factory record
                                          of EEPROM 0; calibration: of EEPROM 1, adjusted now
  power startup-type 0|1
  gpio <line> 0|1|free                    force the level a GPIO line reads
  net <interface> absent|down|up|running [mac]
                                          network interface of the system (lo, eth0, ...)
  service on|off                          service mode of the instrument (/opt/service-mode)
  get <group> <key> | set <group> <key> <value>
  soc [status]                            frame driver: pools asked, frames, releases, overruns
  soc fail init|descriptor|getframe on|off
  soc fail pool <soc type>|off            the pool of one SoC type (1-26) is refused
  scenario [show]                         the installation the FPGA measures (scenario.txt)
  scenario load <file>|default            replace it by a file, or by the brand's defaults
  scenario set <key> <value>              one key as in the file: frequency, V.rms, A1.phase,
                                          V.h3, A.ih2.5, pst, ...
  scenario event <kind> start=+<s> ...    add an event: dip swell interruption rvc transient
                                          surge inrush frequency signalling
  scenario clear-events                   remove every event
)";

// Returns 2, the exit code for a command line that does not fit; 1 stands for one that fits but
// whose action failed. Callers return this value straight on as the exit code.
int usage()
{
    std::fputs(USAGE, stderr);
    return 2;
}

// The words a command takes, from its lines of the usage text (up to the description).
std::vector<std::string> commandWords(const std::string& cmd)
{
    // For "key" two usage lines match, "press|release|tap <bit>" and "script <bit>", and give
    // press, release, tap, bit, script, bit. Placeholder names are kept like the literal words,
    // and duplicates do not matter because refused() just searches the list.
    std::vector<std::string> words;
    const std::string text = USAGE;
    // The first form finds a command at the start of a line, the second one after a bar on a
    // shared line, as "set" in "get <group> <key> | set <group> <key> <value>". The closing space
    // keeps "sensor" from matching "sensor-fault".
    for (const std::string& start : {"\n  " + cmd + " ", "| " + cmd + " "}) {
        for (size_t at = text.find(start); at != std::string::npos; at = text.find(start, at + 1)) {
            // Searching from at + 1 steps over the line break that the first form begins with.
            // From at itself, end would equal at and the unsigned length below would wrap around
            // and take in the rest of the text.
            const size_t end = text.find('\n', at + 1);
            std::string line = text.substr(at + start.size(), end - at - start.size());
            // On a line without a description find() gives npos, and substr() then keeps the line
            // whole.
            line = line.substr(0, line.find("  "));
            std::string word;
            // The added space closes the last word: without it the "off" of "on|off" would be
            // collected but not stored. Neighbouring separators, as in "> <", leave the word empty
            // and are skipped.
            for (const char c : line + " ") {
                if (c == ' ' || c == '|' || c == '[' || c == ']' || c == '<' || c == '>') {
                    if (!word.empty())
                        words.push_back(word);
                    word.clear();
                } else {
                    word += c;
                }
            }
        }
    }
    return words;
}

// Uses the same two search forms as commandWords(), so the two must change together. run() asks it
// before a board is opened; refused() asks it to tell an unknown command from unfitting arguments.
bool knownCommand(const std::string& cmd)
{
    const std::string text = USAGE;
    return text.find("\n  " + cmd + " ") != std::string::npos || text.find("| " + cmd + " ") != std::string::npos;
}

// Names what was refused (the command, or the first argument that is neither one of its
// words nor a number), then shows the usage.
int refused(const std::vector<std::string>& a)
{
    if (a.empty()) {
        std::fputs("nxsim: no command given\n", stderr);
        return usage();
    }
    const std::vector<std::string> words = commandWords(a[0]);
    if (!knownCommand(a[0])) {
        std::fprintf(stderr, "nxsim: unknown command '%s'\n", a[0].c_str());
        return usage();
    }
    long long number = 0;
    double real = 0;
    for (size_t i = 1; i < a.size(); ++i) {
        const bool word = std::find(words.begin(), words.end(), a[i]) != words.end();
        // Stops at the first argument that explains the refusal: for "key pres 3" that is 'pres',
        // neither a usage word nor a number. The parsed values themselves are not used.
        if (!word && !NxSim::parseInt(a[i], number) && !NxSim::parseDouble(a[i], real)) {
            std::fprintf(stderr, "nxsim: %s: '%s' is not accepted here\n", a[0].c_str(), a[i].c_str());
            return usage();
        }
    }
    // Reached when each argument taken alone is a usage word or a number, so their count, order or
    // range is at fault. "key press 32" ends here, as 32 parses but bits stop at 31; "charger"
    // alone ends here too and prints " none".
    std::string given;
    for (size_t i = 1; i < a.size(); ++i)
        given += " " + a[i];
    std::fprintf(stderr, "nxsim: %s: the arguments do not fit (missing, extra or out of range):%s\n", a[0].c_str(),
                 given.empty() ? " none" : given.c_str());
    return usage();
}

// Both bounds are inclusive. The text is parsed into out before the range is tested, so after a
// false result out may hold a value out of range and must not be used.
bool number(const std::string& text, long long& out, long long lo, long long hi)
{
    return NxSim::parseInt(text, out) && out >= lo && out <= hi;
}

// Takes exactly "on", "1", "off" and "0", in lower case; with other text out keeps its former
// value.
bool onOff(const std::string& text, bool& out)
{
    if (text == "on" || text == "1")
        out = true;
    else if (text == "off" || text == "0")
        out = false;
    else
        return false;
    return true;
}

// Group and key names become file names in the board folder: letters, digits and '_' only.
bool safeName(const std::string& s)
{
    // An empty name would address the folder itself. As '.' and '/' are not in the set below, a
    // name such as "../x" is refused and cannot lead out of the board folder.
    if (s.empty() || s.size() > 64)
        return false;
    for (char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
            return false;
    return true;
}

int status(Fpga& fpga)
{
    Board& b = Board::instance();
    // This copy is taken once, while the peek() calls below read the registers one at a time; a
    // board in use by another program can change between two lines of the output.
    const NxSim::FpgaStatus s = fpga.status();
    std::printf("board folder     %s\n", b.folder().c_str());
    std::printf("power            %s (startups %lld, shutdowns %lld, reboots %lld, startup type %d)\n",
                b.value("power", "state", "off").c_str(), b.int64Value("power", "startups", 0),
                b.int64Value("power", "shutdowns", 0), b.int64Value("power", "reboots", 0),
                NxPowerman().getStartupType());
    std::printf("fpga ready       %s (reg 263 = 0x%x, ready after %u reads)\n",
                (fpga.peek(NxSim::Reg::READY) & NxSim::Reg::READY_BIT) ? "yes" : "no", fpga.peek(NxSim::Reg::READY),
                s.readyAfterReads);
    std::printf("fpga faults      reads %s, writes %s, time updates failing %u\n", s.failReads ? "fail" : "ok",
                s.failWrites ? "fail" : "ok", s.timeFailCount);
    std::printf("ack word         last 0x%08x 0x%08x 0x%08x 0x%08x, acknowledged %u, delay %u polls%s\n", s.lastAck[0],
                s.lastAck[1], s.lastAck[2], s.lastAck[3], s.ackCount, s.ackDelayPolls, s.ackNever ? ", never" : "");
    std::printf("watchdog reads   %llu\n", (unsigned long long)s.watchdogReads);
    // In the order of the NxSim::Calibration values, the same order as the modes table of the
    // "fpga calibration" command in run(). The mask with 3 keeps the index within the four names
    // whatever value is stored.
    const char* const calibrationModes[] = {"normal", "fail", "busy", "silent"};
    std::printf("calibration      %s, command 0x%x, status 0x%x\n", calibrationModes[uint32_t(s.calibration) & 3u],
                fpga.peek(NxSim::Reg::CALIBRATION_COMMAND), fpga.peek(NxSim::Reg::CALIBRATION_STATUS));
    std::printf("sensor status    0x%x (controls 0x%x 0x%x 0x%x 0x%x)\n", fpga.peek(NxSim::Reg::SENSOR_STATUS),
                fpga.peek(NxSim::Reg::SENSOR_CONTROL), fpga.peek(NxSim::Reg::SENSOR_CONTROL + 1),
                fpga.peek(NxSim::Reg::SENSOR_CONTROL + 2), fpga.peek(NxSim::Reg::SENSOR_CONTROL + 3));
    std::printf("soc time         %lld ns (%u updates)\n", (long long)s.socTimeNs, s.timeUpdates);
    // Read once, so that the printed word and the charger state come from the same moment: the
    // charger shares this register with the keys. A word of 0x40000000 is bit 30 alone, the
    // charger on with no key pressed.
    const uint32_t keys = fpga.peek(NxSim::Reg::KEYS);
    std::printf("keys (0x600)     0x%08x, charger %s\n", keys, (keys & NxSim::Reg::CHARGER_BIT) ? "on" : "off");
    std::printf("battery          %d %% %s\n", b.intValue("battery", "level", 80),
                b.intValue("battery", "present", 1) ? "" : "(absent)");
    std::printf("temperature      som %s, analog %s\n", b.value("temperature", "som", "45").c_str(),
                b.value("temperature", "analog", "38").c_str());
    std::printf("light            %s lux\n", b.value("als", "lux", "120").c_str());
    std::printf("gnss             %s, mode %d, %d satellites\n",
                b.intValue("gnss", "connected", 1) ? "connected" : "disconnected", b.intValue("gnss", "mode", 3),
                b.intValue("gnss", "satellites", 9));
    NxFaccess media;
    // The same number serves as e_storagedevice and as the index of NxSim::Media, so the two
    // numberings have to agree.
    for (int d = 0; d < 3; ++d) {
        const auto dev = e_storagedevice(d);
        int st = 0;
        // Free space is asked for a mounted medium only; -1 is printed otherwise, which tells "not
        // mounted" from a full medium with 0 bytes.
        const long long free = media.isMounted(dev) ? media.getFreeSpace(NxSim::Media::defaultMountPoint(d), &st) : -1;
        std::printf("media %-5s      %s%s%s, free %lld\n", NxSim::Media::name(d),
                    media.isDeviceInserted(dev) ? "inserted" : "absent", media.isMounted(dev) ? ", mounted" : "",
                    media.isDeviceWriteProtected(dev) ? ", write-protected" : "", free);
    }
    NxLeds leds;
    std::printf("leds            ");
    // Only the even LED numbers from 0 to 26 are shown, fourteen in all. The state is preset to
    // LED_OFF in each round, so a call that stores nothing does not repeat the previous LED's
    // state.
    for (int led = 0; led <= 26; led += 2) {
        e_led_state state = LED_OFF;
        leds.getLedState(e_leds(led), &state);
        std::printf(" %d:%d", led, int(state));
    }
    std::printf("\n");
    return 0;
}

// The frame driver of the board: what it did and its fault switches.
int socCommand(const std::vector<std::string>& a)
{
    const size_t n = a.size();
    if (n == 1 || (n == 2 && a[1] == "status")) {
        std::printf("state            %s\n", NxSim::Soc::state().c_str());
        std::printf("pools asked      %s\n", NxSim::Soc::asked().c_str());
        std::printf("%s\n", Board::instance().value("soc", "counts").c_str());
        std::printf("faults           init %d, pool %d, descriptor %d, getframe %d\n", int(NxSim::Soc::failInit()),
                    NxSim::Soc::failPool(), int(NxSim::Soc::failDescriptor()), int(NxSim::Soc::failGetFrame()));
        return 0;
    }
    bool on = false;
    long long v = 0;
    if (n == 4 && a[1] == "fail" && a[2] == "pool") {
        // "off" is stored as type 0. The numbers accepted below start at 1, so no real SoC type
        // can be confused with it.
        if (a[3] == "off")
            return NxSim::Soc::setFail("pool", 0) ? 0 : 1;
        if (number(a[3], v, 1, NxSim::SocCounts::TYPES - 1))
            return NxSim::Soc::setFail("pool", v) ? 0 : 1;
    }
    // "pool" is left out of this list on purpose of its value: it takes a type number, not a
    // switch, so "soc fail pool on" gets the usage text.
    if (n == 4 && a[1] == "fail" && (a[2] == "init" || a[2] == "descriptor" || a[2] == "getframe") && onOff(a[3], on))
        return NxSim::Soc::setFail(a[2], on) ? 0 : 1;
    return usage();
}

// The scenario file of the board: shown, replaced, changed key by key, events added.
int scenarioCommand(const std::vector<std::string>& a)
{
    const size_t n = a.size();
    // The changing commands work on this copy in memory and write the whole scenario back. When a
    // change is rejected they return before the write, and the stored file stays as it was.
    NxSim::Scenario scenario = NxSim::ScenarioFile::current();
    std::string error;
    if (n == 1 || (n == 2 && a[1] == "show")) {
        std::fputs(scenario.text().c_str(), stdout);
        return 0;
    }
    if (n == 3 && a[1] == "load") {
        // Loading starts from the brand's defaults, not from the current scenario, so earlier
        // changes and events are not carried into the new one. With "default" nothing is read and
        // the defaults are written as they are; a file of that very name has to be given with a
        // path, as "./default".
        NxSim::Scenario next = NxSim::Scenario::defaults(NxSim::ScenarioFile::brand());
        if (a[2] != "default") {
            FILE* f = std::fopen(a[2].c_str(), "r");
            if (!f) {
                std::fprintf(stderr, "nxsim: scenario: cannot read %s\n", a[2].c_str());
                return 1;
            }
            std::string text;
            char buf[4096];
            size_t got = 0;
            // Appends by the count that was read, since the buffer has no terminating zero; the
            // last block is usually shorter than 4096 bytes.
            while ((got = std::fread(buf, 1, sizeof buf, f)) > 0)
                text.append(buf, got);
            std::fclose(f);
            if (!next.parse(text, Board::instance().boardTimeNs(), &error)) {
                std::fprintf(stderr, "nxsim: scenario: %s: %s\n", a[2].c_str(), error.c_str());
                return 1;
            }
        }
        return NxSim::ScenarioFile::write(next) ? 0 : 1;
    }
    if (n == 4 && a[1] == "set") {
        if (!scenario.set(a[2], a[3], &error)) {
            std::fprintf(stderr, "nxsim: scenario: %s\n", error.c_str());
            return 1;
        }
        return NxSim::ScenarioFile::write(scenario) ? 0 : 1;
    }
    if (n >= 3 && a[1] == "event") {
        std::string text;
        // Joins the words from the third on with single spaces: "scenario event dip start=+5"
        // gives "dip start=+5". The event therefore needs no quoting in the shell.
        for (size_t i = 2; i < n; ++i)
            text += (i > 2 ? " " : "") + a[i];
        if (!scenario.addEvent(text, Board::instance().boardTimeNs(), &error)) {
            std::fprintf(stderr, "nxsim: scenario: %s\n", error.c_str());
            return 1;
        }
        return NxSim::ScenarioFile::write(scenario) ? 0 : 1;
    }
    if (n == 2 && a[1] == "clear-events") {
        scenario.events.clear();
        return NxSim::ScenarioFile::write(scenario) ? 0 : 1;
    }
    return usage();
}

int run(const std::vector<std::string>& a)
{
    if (a.empty() || !knownCommand(a[0]))
        return refused(a); // before a board is made for nothing
    const std::string folder = Board::instance().folder();
    // A variable that is set but empty counts as not set. The notice below appears when neither
    // variable has a value, and goes to stderr so that the output of "get" or "reg get" stays just
    // the value.
    const auto unset = [](const char* name) {
        const char* value = std::getenv(name);
        return !value || !*value;
    };
    if (unset("NX_ROOT") && unset("NX_SIM_DIR"))
        std::fprintf(stderr, "nxsim: NX_ROOT is not set: using the board in %s\n", folder.c_str());
    // Has to be tested before Fpga::current(), which opens the board and creates a new one where
    // there is none; afterwards a new board could not be told from an old one.
    const bool fresh = ::access((folder + "/fpga-registers.bin").c_str(), F_OK) != 0;
    Fpga* fpga = Fpga::current();
    if (!fpga) {
        std::fprintf(stderr, "nxsim: cannot open the board in %s\n", folder.c_str());
        return 1;
    }
    if (fresh)
        std::fprintf(stderr, "nxsim: no board in %s yet: created a new one\n", folder.c_str());
    Board& b = Board::instance();
    const std::string& cmd = a[0];
    const size_t n = a.size();
    // Scratch values for the whole chain below: number() and onOff() fill them inside a condition,
    // and they have a meaning only in the branch whose condition then held.
    long long v = 0;
    bool on = false;

    // Each branch tests the word count before it indexes an argument, and that order must be kept,
    // as a shorter command line would be read past its end. A branch that finds nothing fitting
    // does not report it but falls through to refused() at the end.
    if (cmd == "status" && n == 1)
        return status(*fpga);
    if (cmd == "soc")
        return socCommand(a);
    if (cmd == "scenario")
        return scenarioCommand(a);
    if (cmd == "key" && n == 3 && number(a[2], v, 0, 31)) {
        if (a[1] == "press" || a[1] == "release") {
            fpga->setKey(unsigned(v), a[1] == "press");
            return 0;
        }
        if (a[1] == "script") {
            // One change per byte of standard input: 'p' presses, 'r' releases, until its end.
            char c = 0;
            // Bytes other than 'p' and 'r' are skipped without notice, so line breaks may separate
            // the changes: "p", a line break and "r" are one press and one release.
            while (std::fread(&c, 1, 1, stdin) == 1)
                if (c == 'p' || c == 'r')
                    fpga->setKey(unsigned(v), c == 'p');
            return 0;
        }
        if (a[1] == "tap") {
            fpga->setKey(unsigned(v), true);
            // Keeps the key down for 300 ms, so that a program watching the register has time to
            // see the press; the command does not return before the release.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            fpga->setKey(unsigned(v), false);
            return 0;
        }
    }
    if (cmd == "charger" && n == 2 && onOff(a[1], on)) {
        fpga->setCharger(on);
        return 0;
    }
    if (cmd == "battery" && n == 2) {
        if (number(a[1], v, 0, 100))
            return b.setInt("battery", "level", v) ? 0 : 1;
        if (a[1] == "absent" || a[1] == "present")
            return b.setInt("battery", "present", a[1] == "present") ? 0 : 1;
        if (a[1] == "fail" || a[1] == "ok")
            return b.setInt("battery", "fail", a[1] == "fail") ? 0 : 1;
    }
    if (cmd == "battery" && n == 3) {
        if (a[1] == "meter" && number(a[2], v, 0, 2))
            return b.setInt("battery", "cmeter", v) ? 0 : 1;
        // "real" removes the stored key instead of writing a value: the override exists just as
        // long as its key does. The level itself is a separate key, so an overridden reading
        // leaves it untouched.
        if ((a[1] == "reading" || a[1] == "full") && a[2] == "real")
            return b.removeValue("battery", a[1] == "reading" ? "reported_level" : "full") ? 0 : 1;
        // Much wider than the 0 to 100 of the level, as a reading may be negative (charging) or
        // implausible.
        if (a[1] == "reading" && number(a[2], v, -1000, 1000))
            return b.setInt("battery", "reported_level", v) ? 0 : 1;
        if (a[1] == "full" && onOff(a[2], on))
            return b.setInt("battery", "full", on) ? 0 : 1;
    }
    if (cmd == "media" && n == 3) {
        const int d = NxSim::Media::fromName(a[2]);
        if (d >= 0 && (a[1] == "insert" || a[1] == "remove")) {
            const bool in = a[1] == "insert";
            const NxSim::Media::Change change = NxSim::Media::setInserted(d, in);
            // Printed before the failure is looked at, so files that were moved are named whether
            // or not the change succeeded.
            for (const std::string& path : change.setAside)
                std::printf("media %s: %s, its name the medium's: set aside as %s\n", a[2].c_str(),
                            in ? "made in the empty mount point" : "left by an earlier round", path.c_str());
            // An empty failure text is the sign of success; entries that were set aside do not
            // make the command fail.
            if (change.failure.empty())
                return 0;
            // The medium keeps its former state, so a failed insert reports "absent" and a failed
            // remove "inserted". With entries in notPutBack the sentence ends in "but", and the
            // lines of the loop below complete it.
            std::fprintf(stderr, "nxsim: media %s: %s; the medium stays %s, %s, nothing was overwritten\n",
                         a[2].c_str(), change.failure.c_str(), in ? "absent" : "inserted",
                         change.notPutBack.empty() ? "its files where they were" : "its files where they were but");
            for (const std::string& entry : change.notPutBack)
                std::fprintf(stderr, "nxsim: media %s: could not put back %s\n", a[2].c_str(), entry.c_str());
            return 1;
        }
        if (d >= 0 && (a[1] == "protect" || a[1] == "unprotect")) {
            NxSim::Media::setWriteProtected(d, a[1] == "protect");
            return 0;
        }
    }
    if (cmd == "media" && n == 4 && a[1] == "free") {
        const int d = NxSim::Media::fromName(a[2]);
        if (d >= 0 && a[3] == "real") {
            // -1 lifts the limit. Typed numbers start at 0, so it can be reached through "real"
            // alone, and 0 remains usable for a full medium.
            NxSim::Media::setFreeLimit(d, -1);
            return 0;
        }
        if (d >= 0 && number(a[3], v, 0, (1LL << 62))) {
            NxSim::Media::setFreeLimit(d, v);
            return 0;
        }
    }
    if (cmd == "temperature" && n == 3 && (a[1] == "som" || a[1] == "analog")) {
        // The typed text is stored, not the parsed number, because "fail" shares the key with the
        // temperatures. The range check is there to validate the text; v is not used further.
        if (a[2] == "fail" || number(a[2], v, -100, 300))
            return b.setValue("temperature", a[1], a[2]) ? 0 : 1;
    }
    if (cmd == "light" && n == 2) {
        double lux = 0;
        // A NaN fails the comparison with 0, so it is refused like a value out of range.
        if (NxSim::parseDouble(a[1], lux) && lux >= 0 && lux <= 200000) {
            NxSim::setAmbientLight(float(lux));
            return 0;
        }
    }
    if (cmd == "gnss" && n == 2 && (a[1] == "connect" || a[1] == "disconnect"))
        return b.setInt("gnss", "connected", a[1] == "connect") ? 0 : 1;
    if (cmd == "gnss" && (n == 3 || n == 4) && a[1] == "fix") {
        const char* const modes[] = {"none", "time", "2d", "3d"};
        int mode = -1;
        // The place in the table is the stored mode: none 0, time 1, 2d 2, 3d 3. An unknown word
        // leaves -1 and falls through to refused().
        for (int m = 0; m < 4; ++m)
            if (a[2] == modes[m])
                mode = m;
        // The satellite count is checked before the first value is written, so a bad count leaves
        // the receiver as it was.
        if (mode >= 0 && (n == 3 || number(a[3], v, 0, 64))) {
            b.setInt("gnss", "connected", 1);
            b.setInt("gnss", "mode", mode);
            b.setInt("gnss", "valid", mode > 0);
            // Without a count the stored one is kept, except that "none" sets it to 0: after "gnss
            // fix 3d 12", "gnss fix 2d" still has 12 satellites.
            if (n == 4)
                b.setInt("gnss", "satellites", v);
            else if (mode == 0)
                b.setInt("gnss", "satellites", 0);
            return 0;
        }
    }
    if (cmd == "sensor" && n == 3) {
        const char* const inputs[] = {"A1", "A2", "A3", "AN"};
        // The place of the name is the sensor number given to the FPGA, A1 being 0 and AN 3; the
        // table of "sensor-fault" below must keep the same order.
        for (unsigned i = 0; i < 4; ++i)
            if (a[1] == inputs[i] && number(a[2], v, 0, 0xFFFFFFFFLL)) {
                fpga->setSensorWord(i, uint32_t(v));
                return 0;
            }
    }
    if (cmd == "sensor-fault" && n == 3 && onOff(a[2], on)) {
        const char* const inputs[] = {"A1", "A2", "A3", "AN"};
        for (unsigned i = 0; i < 4; ++i)
            if (a[1] == inputs[i]) {
                fpga->setSensorFault(i, on);
                return 0;
            }
    }
    if (cmd == "irq" && n == 2) {
        // In the order of the event numbers. The loop runs to EVENT_COUNT, so a new event needs
        // its name here, or the table would be read past its end.
        const char* const names[] = {"keyboard", "hps", "fifo-full", "fifo-alert", "sensors", "als"};
        for (int s = 0; s < NxSim::EVENT_COUNT; ++s)
            if (a[1] == names[s]) {
                NxSim::Events::signal(s);
                return 0;
            }
    }
    // The bound keeps the cast to 16 bits exact: 0x10600 would otherwise be cut to 0x600 and
    // address the key register.
    if (cmd == "reg" && n == 3 && a[1] == "get" && number(a[2], v, 0, 0xFFFF)) {
        std::printf("0x%08x\n", fpga->peek(uint16_t(v)));
        return 0;
    }
    if (cmd == "reg" && n == 4 && a[1] == "set" && number(a[2], v, 0, 0xFFFF)) {
        long long value = 0;
        if (number(a[3], value, 0, 0xFFFFFFFFLL)) {
            fpga->poke(uint16_t(v), uint32_t(value));
            return 0;
        }
    }
    if (cmd == "fpga" && n == 3) {
        if (a[1] == "ready" && onOff(a[2], on)) {
            fpga->setBits(NxSim::Reg::READY, NxSim::Reg::READY_BIT, on);
            return 0;
        }
        if (a[1] == "ready-after" && number(a[2], v, 0, 0xFFFFFFFFLL)) {
            fpga->setReadyAfterReads(uint32_t(v));
            return 0;
        }
        if (a[1] == "fail-read" && onOff(a[2], on)) {
            fpga->setFailReads(on);
            return 0;
        }
        if (a[1] == "fail-write" && onOff(a[2], on)) {
            fpga->setFailWrites(on);
            return 0;
        }
        if (a[1] == "ack-delay" && number(a[2], v, 0, 0xFFFFFFFFLL)) {
            fpga->setAckDelayPolls(uint32_t(v));
            return 0;
        }
        if (a[1] == "ack" && (a[2] == "never" || a[2] == "normal")) {
            fpga->setAckNever(a[2] == "never");
            return 0;
        }
        if (a[1] == "calibration") {
            const char* const modes[] = {"normal", "fail", "busy", "silent"};
            // The index is cast to NxSim::Calibration, so the names must stay in the order of its
            // values, as in status().
            for (uint32_t m = 0; m < 4; ++m)
                if (a[2] == modes[m]) {
                    fpga->setCalibration(NxSim::Calibration(m));
                    return 0;
                }
        }
        if (a[1] == "time-fail") {
            if (a[2] == "always" || a[2] == "off") {
                fpga->setTimeFailCount(a[2] == "always" ? 0xFFFFFFFFu : 0u);
                return 0;
            }
            // Stops one short of the 32-bit maximum, because 0xFFFFFFFF is the value that "always"
            // stores above.
            if (number(a[2], v, 0, 0xFFFFFFFELL)) {
                fpga->setTimeFailCount(uint32_t(v));
                return 0;
            }
        }
    }
    if (cmd == "eeprom") {
        if (n == 3 && a[1] == "erase" && number(a[2], v, 0, 1))
            return NxSim::Eeprom::erase(int(v)) ? 0 : 1;
        if (n == 2 && a[1] == "identity")
            return NxSim::Eeprom::writeDefaultIdentity() ? 0 : 1;
        if (n == 2 && a[1] == "calibration")
            return NxSim::Eeprom::writeDefaultCalibration() ? 0 : 1;
        if (n == 4 && a[1] == "unreachable" && number(a[2], v, 0, 1) && onOff(a[3], on)) {
            NxSim::Eeprom::setUnreachable(int(v), on);
            return 0;
        }
    }
    if (cmd == "power" && n == 3 && a[1] == "startup-type" && number(a[2], v, 0, 1))
        return b.setInt("power", "startup_type", v) ? 0 : 1;
    if (cmd == "gpio" && n == 3 && number(a[1], v, 0, 1023)) {
        const std::string key = std::to_string(v) + "_forced";
        if (a[2] == "free")
            return b.removeValue("gpio", key) ? 0 : 1;
        long long level = 0;
        if (number(a[2], level, 0, 1))
            return b.setInt("gpio", key, level) ? 0 : 1;
    }
    if (cmd == "net" && (n == 3 || n == 4) && safeName(a[1]) && NxSim::Net::validState(a[2])) {
        // An absent interface takes no MAC address, and an address that normalizeMac() turns into
        // an empty string is refused. Both are caught before anything is set.
        if (n == 4 && (a[2] == "absent" || NxSim::Net::normalizeMac(a[3]).empty()))
            return usage();
        return NxSim::Net::set(a[1], a[2], n == 4 ? a[3] : std::string()) ? 0 : 1;
    }
    if (cmd == "service" && n == 2 && onOff(a[1], on)) {
        // The instrument's switch, not the board's: a regular file of the root's owner.
        const std::string file = NxPlatform::hostPath(std::string("/opt/service-mode"));
        // The existence of the file is the switch. Finding it already gone counts as success, so
        // "off" can be repeated.
        if (!on)
            return ::unlink(file.c_str()) == 0 || errno == ENOENT ? 0 : 1;
        const std::string folder = file.substr(0, file.rfind('/'));
        // Creates the last folder level only, and accepts one that is already there; if the level
        // above is missing, the command fails with 1.
        if (::mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST)
            return 1;
        // Without O_TRUNC or O_EXCL an existing file is accepted and its content kept, so "on" can
        // be repeated too. O_NOFOLLOW makes the call fail if the name itself is a symbolic link.
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
        return fd >= 0 && ::close(fd) == 0 ? 0 : 1;
    }
    if (cmd == "get" && n == 3 && safeName(a[1]) && safeName(a[2])) {
        // Tells a key that is not set, exit code 1 and no output, from one that holds an empty
        // text, which prints an empty line and returns 0.
        if (!b.hasValue(a[1], a[2]))
            return 1;
        std::printf("%s\n", b.value(a[1], a[2]).c_str());
        return 0;
    }
    if (cmd == "set" && n == 4 && safeName(a[1]) && safeName(a[2]) && a[3].find('\n') == std::string::npos)
        return b.setValue(a[1], a[2], a[3]) ? 0 : 1;
    // All that matched no branch, or matched one but failed its inner checks, arrives here;
    // refused() reads the arguments again to say why.
    return refused(a);
}

} // namespace

// The exit code is 0 when the command was carried out, 1 when it failed and 2 when the command
// line did not fit. Help that was asked for goes to stdout with 0, whereas the same text after an
// error goes to stderr.
int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && (args[0] == "-h" || args[0] == "--help")) {
        std::fputs(USAGE, stdout);
        return 0;
    }
    return run(args);
}
