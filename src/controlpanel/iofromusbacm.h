#pragma once

#include "controlpanel/nxcontrolpanelclock.h"
#include "controlpanel/nxtcpsendmessage.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <string>

namespace NxControlPanel {

// What the USB serial channel is given.
struct NxScpiUsbConfig {
    std::string devicePath; // the serial gadget the USB host talks to
    std::shared_ptr<NxControlPanelClock> clock;

    // The instrument's gadget "/dev/ttyGS0" (under the instrument root) and the system clock.
    static NxScpiUsbConfig defaults();
};

// Writer of the USB serial channel: an answer goes out in writes of at most 4096 bytes with
// 20 ms after each (about 200 kB/s, what the serial gadget is paced for), from the staging
// file or, for a long one, as it is made; a failed write drops the rest of the answer. The
// staging-file operations are the TCP writer's.
class NxUsbAcmSendMessage : public NxTcpSendMessage {
public:
    static constexpr int CHUNK = 4096;
    static constexpr std::chrono::milliseconds PAUSE{20};

    NxUsbAcmSendMessage() : NxTcpSendMessage(CHANNEL_USB) {}
    static NxUsbAcmSendMessage* GetInstance();

    // 1 when the whole answer was written, 0 otherwise. A host that takes nothing for the
    // stall bound is given up: its session ends, what it sent and what it was sent and has not
    // read are discarded, and no answer goes to it until its transport begins a new session.
    int sendMessageToClient() override;
    static constexpr const char* STALL_TEXT = "USB host took no answer byte for ";
    // Writes of at most CHUNK bytes, PAUSE after each; false when a write failed or the host
    // took nothing for the stall bound.
    static bool writePaced(int fd, const char* data, size_t length, NxControlPanelClock& pauses);
    // When the host was last given up (its quiet counts from then).
    std::chrono::steady_clock::time_point givenUpAt() const;

protected:
    // A long answer goes out as it is made, paced as a staged one.
    bool sendPiece(int fd, const char* data, size_t length) override;
    // The serial link stays; a host that stopped reading is given up.
    void abandonAnswer(int fd, unsigned long client) override;

private:
    std::atomic<std::chrono::steady_clock::rep> m_givenUpAt{0};
};

// Starts the manager thread "scpiRequestManagerUsb": it keeps the device open (tried again
// every 5 s while it cannot be opened or after the host has gone) and serves it with one
// worker "tScpiUsb<n>" at a time, whose bytes go into fifoUsb_id. Channel 1 answers through
// NxUsbAcmSendMessage. Returns 0, or -1 when the channel already runs or cannot start.
int startScpiOverUsb();
int startScpiOverUsb(const NxScpiUsbConfig& config);
// Ends the worker and the manager and closes the device (application exit).
void endScpiOverUsb();

} // namespace NxControlPanel
