#pragma once

#include <cstdint>
#include <ctime>
#include <initializer_list>
#include <string>
#include <vector>

namespace NxSim {

// State of the simulated board, shared by every process that links the stand-ins.
// Slow-changing values (battery, media, LEDs, power, GNSS, ...) are one small text file
// each under "<folder>/<group>/<key>"; the FPGA register file and the EEPROM images are
// binary files beside them (see NxSim::Fpga and NxSim::Eeprom). Everything is owner-only.
class Board {
public:
    static Board& instance();

    // "<root>/var/lib/nxsim" by default; NX_SIM_DIR overrides it. Read on every call,
    // so a test that changes NX_ROOT gets a fresh board.
    std::string folder() const;
    // Creates the folder (0700) when missing; returns it.
    std::string ensureFolder() const;

    std::string value(const std::string& group, const std::string& key, const std::string& fallback = "") const;
    // Several values of one group as they stood together, in the order of the keys; an
    // empty text for a value not set.
    std::vector<std::string> values(const std::string& group, std::initializer_list<const char*> keys) const;
    int intValue(const std::string& group, const std::string& key, int fallback) const;
    long long int64Value(const std::string& group, const std::string& key, long long fallback) const;
    double doubleValue(const std::string& group, const std::string& key, double fallback) const;
    bool hasValue(const std::string& group, const std::string& key) const;
    bool setValue(const std::string& group, const std::string& key, const std::string& value);
    bool setInt(const std::string& group, const std::string& key, long long value);
    bool removeValue(const std::string& group, const std::string& key);
    // Adds one to an integer value (starting from 0); returns the new count.
    long long increment(const std::string& group, const std::string& key);

    // The board's own clock offset: the "system time" of the simulated board is the
    // host's real time plus this offset. The host clock is never changed.
    static int64_t realtimeNs();
    // The host's own clock, whatever the board's time library makes of the C library's
    // clock calls in this process.
    static int hostClock(clockid_t id, timespec* ts);
    // Counts every change of a value made by this process: a reader that keeps a value
    // in memory reads it again when this moved.
    static uint64_t changes();
    int64_t boardTimeNs() const;
    void setBoardTimeNs(int64_t boardNs);

private:
    Board() = default;
};

// The one board of this process.
inline Board& board()
{
    return Board::instance();
}

// Strict number parsing for texts from files and the command line.
bool parseInt(const std::string& text, long long& out);
bool parseDouble(const std::string& text, double& out);
// Creates every missing folder of a path with mode 0700.
bool makeDirs(const std::string& path);

} // namespace NxSim
