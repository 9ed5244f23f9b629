#pragma once

#include <string>

namespace NxSim {

// State of the simulated board, shared by every process that links the stand-ins:
// one small text file per value under the board folder, so NxApp, NxBoardManager,
// nxsim and the tests see and change the same board.
class Board {
public:
    static Board& instance();

    // "<root>/var/lib/nxsim" by default; NX_SIM_DIR overrides it.
    std::string folder() const;

    std::string value(const std::string& group, const std::string& key, const std::string& fallback = "") const;
    int intValue(const std::string& group, const std::string& key, int fallback) const;
    bool setValue(const std::string& group, const std::string& key, const std::string& value);

private:
    Board() = default;
};

} // namespace NxSim
