/*
 * Builds the path that carries frames from the SoC acquisition object to the measurement object,
 * and takes it down again. start() makes the pipe first, because each object is constructed with
 * one end of it, then creates the objects, their connections and their threads. Frames travel by
 * the nxAcqFrame signal, while the pipe runs the other way, from measurement to acquisition.
 * stop() silences the source, joins the measurement thread, then the acquisition thread, and frees
 * just what an ended thread no longer uses. A non-null m_measureThread marks the started state for
 * both.
 */
#include "Controler/nxcoreacquisition.h"

#include "Acquisition/nxacq.h"
#include "Acquisition/nxacqmeasure.h"
#include "Acquisition/nxacqmeasurethread.h"
#include "Acquisition/nxacqthread.h"
#include "Common/nxlog.h"
#include "Context/Device/nxcontextfpga.h"
#include "Context/nxcontextmgr.h"
#include "Controler/nxcore.h"
#include "SystemLog/nxsystemloglib.h"

#include <fcntl.h>
#include <unistd.h>

namespace NxControler {

namespace {
const auto coreAcquisitionLogger = NX_LOGGER("NxCore");
}

NxCoreAcquisition::NxCoreAcquisition(int joinLimitMs) : m_joinLimitMs(joinLimitMs) {}

NxCoreAcquisition::~NxCoreAcquisition()
{
    NxAcquisition::NxAcqMeasure* measure = m_measure;
    // No core is at hand here, so the quit slot is invoked by name; being queued, it runs in the
    // thread the measurement object lives in. If nothing was started, stop() returns before
    // calling this.
    stop([measure](QThread* thread) {
        QMetaObject::invokeMethod(measure, "quitAcqMeasure", Qt::QueuedConnection, Q_ARG(QThread*, thread),
                                  Q_ARG(NxControler::NxShutdownType, NxShutdownType(SHUTDOWN_SUDDEN)));
    });
}

void NxCoreAcquisition::logError(std::string const& line)
{
    NX_ERROR(coreAcquisitionLogger, "{}", line);
    NxSystemLog::NxSystemLogLib(NxSystemLog::SYSTEM_LOG_ERROR, line);
}

int NxCoreAcquisition::start(NxCore& core, NxCtx::NxContextFpga* fpga, NxCtx::NxContextMgr* manager,
                             NxContainer::NxLiveDisplayWrite* screen, NxContainer::NxLiveDisplayWrite* signal)
{
    // Already started: a second call keeps the running objects and reports success.
    if (m_measureThread)
        return 0;
    int fds[2] = {-1, -1};
    // Close-on-exec: the helpers the application runs must not hold the pipe open.
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        logError(fmt::format("func {} error creat pipe tubeMessage", Q_FUNC_INFO));
        return -1;
    }
    // The flags are read first so that O_NONBLOCK is added to those already set. The write end
    // stays blocking.
    const int flags = ::fcntl(fds[0], F_GETFL);
    if (flags < 0 || ::fcntl(fds[0], F_SETFL, flags | O_NONBLOCK) != 0) {
        logError(fmt::format("func {} the devtubeMessage is blocked ", Q_FUNC_INFO));
        ::close(fds[0]);
        ::close(fds[1]);
        return -1;
    }
    m_pipeRead = fds[0];
    m_pipeWrite = fds[1];
    m_writeClosed = false;

    // Created without a parent, since Qt does not move an object that has one to another thread.
    m_acq = new NxAcquisition::NxAcq(-1, m_pipeRead, nullptr);
    m_status = m_acq->init();
    if (fpga)
        QObject::connect(m_acq, &NxAcquisition::NxAcq::nxAcqready, fpga, &NxCtx::NxContextFpga::startHPS);
    m_measure = new NxAcquisition::NxAcqMeasure(m_pipeWrite, screen, signal, manager, nullptr);
    if (m_status >= 0)
        QObject::connect(m_acq, &NxAcquisition::NxAcq::nxAcqFrame, m_measure,
                         &NxAcquisition::NxAcqMeasure::receiveFrame);
    m_measureThread = new NxAcquisition::NxAcqMeasureThread(m_measure, nullptr);
    m_measure->moveGraphToThread(m_measureThread);
    QObject::connect(&core, &NxCore::quitAcqMeasure, m_measure, &NxAcquisition::NxAcqMeasure::quitAcqMeasure);
    g_semSyncAcqMeasure.acquire();
    // A failed SoC set-up still returns 0: the measurement side runs, m_status keeps the failure,
    // and stop() later deletes m_acq with no thread to join.
    if (m_status < 0)
        return 0;

    // The core deletes the acquisition object once its thread has ended, so that its
    // own direct calls never meet a deleted object.
    m_acqThread = new NxAcquisition::NxAcqThread(m_acq, nullptr);
    m_acq->moveToThread(m_acqThread);
    g_semSyncAcq.acquire();
    return 0;
}

// The descriptor number stays taken (by /dev/null) while a late writer may still use it.
void NxCoreAcquisition::closeWriteEnd()
{
    // Both time-outs in stop() can lead here; the flag lets the descriptor be replaced once only.
    if (m_writeClosed || m_pipeWrite < 0)
        return;
    m_writeClosed = true;
    const int devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (devNull >= 0) {
        ::dup2(devNull, m_pipeWrite);
        ::close(devNull);
    } else {
        ::close(m_pipeWrite);
        m_pipeWrite = -1;
    }
}

void NxCoreAcquisition::stop(std::function<void(QThread*)> const& askQuit)
{
    if (!m_measureThread)
        return;
    if (m_acq) {
        m_acq->stopAcq();
        QObject::disconnect(m_acq, &NxAcquisition::NxAcq::nxAcqFrame, m_measure,
                            &NxAcquisition::NxAcqMeasure::receiveFrame);
    }
    askQuit(m_measureThread);
    // The two joins are limited separately: with the default 5000 ms they can take 10000 ms
    // together.
    const bool measureEnded = m_measureThread->wait(m_joinLimitMs);
    if (!measureEnded) {
        logError(fmt::format("func {} nxAcqMeasureThread did not end within {} ms: release pipe closed", Q_FUNC_INFO,
                             m_joinLimitMs));
        closeWriteEnd();
    }
    bool acqEnded = true;
    if (m_acqThread) {
        m_acqThread->quit();
        acqEnded = m_acqThread->wait(m_joinLimitMs);
        if (!acqEnded) {
            logError(fmt::format("func {} nxAcqThread did not end within {} ms: release pipe closed", Q_FUNC_INFO,
                                 m_joinLimitMs));
            closeWriteEnd();
        }
    }

    // What a thread still running uses is left to it.
    if (measureEnded) {
        delete m_measureThread; // its end deleted the measurement object
        if (m_pipeWrite >= 0)
            ::close(m_pipeWrite);
        m_pipeWrite = -1;
    }
    if (acqEnded) {
        delete m_acqThread;
        delete m_acq;
        if (m_pipeRead >= 0)
            ::close(m_pipeRead);
        m_pipeRead = -1;
    }
    // Forgotten even after a time-out, so a later stop(), the destructor's included, returns at
    // once instead of waiting again.
    m_measureThread = nullptr;
    m_acqThread = nullptr;
    m_measure = nullptr;
    m_acq = nullptr;
}

} // namespace NxControler
