#pragma once

#include "nxsimfpga.h"
#include "nxsimsoc.h"

#include "nxtestlog.h"

#include <memory>

namespace NxAcqTest {

using NxTest::LogLines;

constexpr int64_t TICK_NS = 200000000LL;
constexpr int64_t SECOND_NS = 1000000000LL;
// A 2-hour boundary of the board clock.
constexpr int64_t BASE_NS = 7200LL * 200000 * SECOND_NS;

// The board's producer on a clock of the test's own, measuring.
inline std::shared_ptr<NxSim::ManualSocClock> manualBoardClock(int64_t startNs = BASE_NS - TICK_NS)
{
    auto clock = std::make_shared<NxSim::ManualSocClock>(startNs);
    NxSim::Soc::setClock(clock);
    NxSim::Fpga::current()->setBits(0x106, 0x2, true);
    return clock;
}

} // namespace NxAcqTest
