#pragma once

#include "Common/nxthread.h"

#include <QSemaphore>

#include <functional>
#include <poll.h>
#include <string>

// Released once by the acquisition thread when the SoC acquisition has started.
extern QSemaphore g_semSyncAcq;

namespace NxAcquisition {

class NxAcq;

// The real-time thread between the SoC and the measurement side: it waits on the SoC
// frame device and on the release pipe, hands out one frame and serves one release
// message per pass, frame first. It has no event loop and ends on a quit message or
// when the pipe's write end is closed.
class NxAcqThread : public Nx::NxThread {
    Q_OBJECT
public:
    using PollFunction = std::function<int(pollfd*, nfds_t, int)>;
    static constexpr int POLL_TIMEOUT_MS = 10000;

    // Starts at once, with the creating thread's priority. The poll function is a seam
    // for tests; ::poll by default.
    explicit NxAcqThread(NxAcq* acq, QObject* parent = nullptr, PollFunction pollFunction = PollFunction());
    ~NxAcqThread() override;

protected:
    void run() override;

private:
    // False when the loop ends (quit message, or no writer left).
    bool readMessage(int fd);
    static void logError(std::string const& line);

    NxAcq* m_acq;
    PollFunction m_poll;
};

} // namespace NxAcquisition
