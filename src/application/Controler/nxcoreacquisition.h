#pragma once

#include <QThread>

#include <functional>
#include <string>

namespace NxAcquisition {
class NxAcq;
class NxAcqMeasure;
} // namespace NxAcquisition
namespace NxContainer {
class NxLiveDisplayWrite;
}
namespace NxCtx {
class NxContextFpga;
class NxContextMgr;
} // namespace NxCtx

namespace NxControler {

class NxCore;

// The core's acquisition side: the SoC acquisition object and its thread, the
// measurement object and its thread, and the release pipe between them. Started once the
// profile is loaded, stopped first at shutdown. GUI thread only.
class NxCoreAcquisition {
public:
    // How long the shutdown waits for each thread.
    static constexpr int JOIN_LIMIT_MS = 5000;

    explicit NxCoreAcquisition(int joinLimitMs = JOIN_LIMIT_MS);
    // Stops what still runs (the measurement side is asked to quit directly).
    ~NxCoreAcquisition();
    NxCoreAcquisition(const NxCoreAcquisition&) = delete;
    NxCoreAcquisition& operator=(const NxCoreAcquisition&) = delete;

    // Creates the pipe, both objects and both threads (no acquisition thread when the SoC
    // cannot be set up); the core's quitAcqMeasure reaches the measurement object and
    // nxAcqready the FPGA context (when there is one). -1 when the pipe cannot be made.
    int start(NxCore& core, NxCtx::NxContextFpga* fpga, NxCtx::NxContextMgr* manager,
              NxContainer::NxLiveDisplayWrite* screen, NxContainer::NxLiveDisplayWrite* signal);
    // Stops the SoC acquisition, has askQuit tell the measurement thread to end, then
    // joins it and the acquisition thread, each within the time limit. A thread that does
    // not end in time is logged and left behind; the pipe's write end is closed so that
    // the acquisition thread ends anyway.
    void stop(std::function<void(QThread*)> const& askQuit);

    // Result of the SoC set-up: negative when it failed.
    int status() const { return m_status; }
    QThread* measurementThread() const { return m_measureThread; }
    QThread* acquisitionThread() const { return m_acqThread; }

private:
    void closeWriteEnd();
    static void logError(std::string const& line);

    int m_joinLimitMs;
    int m_status = -1;
    int m_pipeRead = -1;
    int m_pipeWrite = -1;
    bool m_writeClosed = false;
    NxAcquisition::NxAcq* m_acq = nullptr;
    NxAcquisition::NxAcqMeasure* m_measure = nullptr;
    QThread* m_acqThread = nullptr;
    QThread* m_measureThread = nullptr;
};

} // namespace NxControler
