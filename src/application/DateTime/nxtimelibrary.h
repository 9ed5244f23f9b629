#pragma once

#include "nxtime.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace NxTimeApp {

// What the date and time manager asks of one time-library object (the board's NxTime,
// whose static calls are members here); replaceable so that runs can be scripted.
class NxTimeLibrary {
public:
    virtual ~NxTimeLibrary() = default;

    virtual int init() = 0;
    virtual int gpsDisableFrames() = 0;
    virtual int gpsSetPMconfig(bool a, bool b, bool c) = 0;
    virtual int gpsEnableAntenna(bool on) = 0;
    virtual int gpsEnablePPS(bool enable, bool gnssLocked) = 0;
    virtual int chronyTerminate(int timeoutMs) = 0;
    virtual int chronySetNTPserver(const char* host, unsigned int minPoll, unsigned int maxPoll, bool pool) = 0;
    virtual int chronyStartNTP() = 0;
    virtual int chronyStartPPS() = 0;
    virtual int chronyStartGPS() = 0;
    virtual int gpsWaitPvtInfo(bool* valid, e_gpsmode* mode, unsigned char* satellites, int timeoutMs) = 0;
    virtual int getSynchronizedSrc(char* name, unsigned int size) = 0;
    virtual int getSyncAccuracy(double* accuracy) = 0;
};

// The time the runs wait on. sleepMs returns early once interrupt() was called (the
// manager is being destroyed); after that every sleep returns at once.
class NxSyncClock {
public:
    virtual ~NxSyncClock() = default;
    virtual int64_t nowMs() = 0;
    virtual void sleepMs(int64_t ms) = 0;
    virtual void interrupt() = 0;
};

// Everything the manager reaches outside the application.
struct NxDateTimeEnvironment {
    std::function<std::unique_ptr<NxTimeLibrary>()> makeTimeLibrary;
    // Copies the system time into the FPGA clock; 0 when done.
    std::function<int()> updateSoCTime;
    // Sets the system clock to whole seconds since 1970 (UTC).
    std::function<void(int64_t seconds)> setSystemClock;
    std::shared_ptr<NxSyncClock> clock;

    // The board's time library, SoC time and clock, with a steady clock for the waits.
    static NxDateTimeEnvironment board();
};

} // namespace NxTimeApp
