#pragma once

#include "Common/nxwatchdogfeed.h"
#include "nxsocmanager.h"

namespace NxTest {

// Feeds the FPGA's watchdog as the instrument's start-up arranges it (a read of SoC register
// 0x104), for the families below the acquisition that only call the feeder.
class BoardWatchdogFeed {
public:
    BoardWatchdogFeed() { Nx::NxWatchdogFeed::install(&feed); }
    ~BoardWatchdogFeed() { Nx::NxWatchdogFeed::install(nullptr); }
    BoardWatchdogFeed(BoardWatchdogFeed const&) = delete;
    BoardWatchdogFeed& operator=(BoardWatchdogFeed const&) = delete;

private:
    static void feed()
    {
        unsigned int word = 0;
        NxSocManager::getSoCRegister(0x104, &word);
    }
};

} // namespace NxTest
