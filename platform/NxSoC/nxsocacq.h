#pragma once

#include <memory>

// Acquisition frame types, numbered from 1 by the SoC.
typedef int frametype;

// Frame buffers of the acquisition driver. On the simulated board the FPGA side fills
// the buffers of types 1-8 and 20-24 at their cadences on the board clock, once started
// and while the application's measurement processor runs (bit 1 of register 0x106).
// A filled buffer waits in arrival order until getFrame hands it out; releaseFrame gives
// back the oldest handed-out buffer of the type. A frame that finds its pool full is
// dropped (an overrun). Every call may come from any thread.
class NxSocAcq {
public:
    NxSocAcq();
    ~NxSocAcq();
    NxSocAcq(const NxSocAcq&) = delete;
    NxSocAcq& operator=(const NxSocAcq&) = delete;

    // 0 when the driver is open; -1 otherwise.
    int init();
    // Readable (POLLIN) while a filled buffer waits; -1 before init or on failure.
    int getFileDesc();
    // One pool of count buffers of size bytes for the type; -1 when refused (no such
    // frame, buffers smaller than its frames, a pool already there, no buffer).
    int allocBuffer(frametype type, unsigned int size, unsigned int count);
    int startAcq();
    int stopAcq();
    // The oldest filled buffer: 0, or -1 when there is none or it was lost.
    int getFrame(frametype* type, unsigned short** frame);
    // 0, or -1 when no buffer of the type is handed out.
    int releaseFrame(frametype type);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
