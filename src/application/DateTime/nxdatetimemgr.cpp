#include "DateTime/nxdatetimemgr.h"

#include "Common/nxlocator.h"
#include "Common/nxlog.h"
#include "Configuration/nxconfiguration.h"
#include "Configuration/nxnetworktext.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "SystemLog/nxsystemloglib.h"

#include <QThreadPool>
#include <QtConcurrent>

#include <cstring>

namespace NxTimeApp {

namespace {

const auto dateTimeMgrLogger = NX_LOGGER("NxDateTimeMgr");

constexpr int MANUAL_POLL_MS = 3000;
constexpr int SOURCE_POLL_MS = 6000;
constexpr int CHRONY_STOP_MS = 1000;
constexpr int FIX_WAIT_MS = 2000;
constexpr int FRAME_WAIT_MS = 1100;
constexpr int NO_FRAME_YET = 255;

const NxConf::NxDateTimeSource kManual{NxConf::DATE_TIME_SOURCE_MANUAL};

bool isGnss(NxConf::NxDateTimeSource const& s)
{
    return s == NxConf::DATE_TIME_SOURCE_GPS;
}

} // namespace

NxDateTimeMgr::NxDateTimeMgr() : NxDateTimeMgr(NxDateTimeEnvironment::board()) {}

NxDateTimeMgr::NxDateTimeMgr(NxDateTimeEnvironment environment, QObject* parent)
    : QObject(parent), m_env(std::move(environment))
{
    qRegisterMetaType<NxConf::NxDateTimeSource>("NxConf::NxDateTimeSource");
    qRegisterMetaType<uint8_t>("uint8_t");

    m_inactivityTimer.setSingleShot(true);
    m_inactivityTimer.setInterval(INACTIVITY_TIMEOUT_MS);
    initNxTime();

    {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        NxConf::NxConfDateTime* dateTime = conf->dateTime(false);
        connect(dateTime, &NxConf::NxConfDateTime::newTimeSource, this, &NxDateTimeMgr::newTimeSourceSlot,
                Qt::QueuedConnection);
        connect(dateTime, &NxConf::NxConfDateTime::newDateTime, this, &NxDateTimeMgr::newDateTimeSlot,
                Qt::QueuedConnection);
        connect(dateTime, &NxConf::NxConfDateTime::newNtpServer, this, &NxDateTimeMgr::newNtpServerSlot,
                Qt::QueuedConnection);
        connect(this, &NxDateTimeMgr::endThread, this, &NxDateTimeMgr::endThreadSlot, Qt::QueuedConnection);
        connect(this, &NxDateTimeMgr::newNumSV, this, &NxDateTimeMgr::newNumSVSlot, Qt::QueuedConnection);
        connect(&m_inactivityTimer, &QTimer::timeout, this, &NxDateTimeMgr::gpsInactiveTimeoutSlot);
        m_currentSource = dateTime->timeSource();
        const QString host = dateTime->ntpServer();
        if (NxConf::NxNetworkText::isHost(host))
            m_ntpServer = host;
        else
            NX_WARN(dateTimeMgrLogger, "NTP server refused: not a host name or IPv4 address");
    }
    {
        auto machines = Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::get();
        connect(machines.get(), &NxCtx::NxContextStateMachines::newCountingOrRecordingInProgress, this,
                &NxDateTimeMgr::newCountingOrRecordingInProgressSlot, Qt::QueuedConnection);
        m_allowed = !machines->countingOrRecordingInProgress();
    }

    // The first run always sets the FPGA from the system clock.
    startRun(kManual);
}

NxDateTimeMgr::~NxDateTimeMgr()
{
    m_stopping = true;
    m_restartRequested = true;
    if (m_env.clock)
        m_env.clock->interrupt();
    m_worker.waitForFinished();
    m_time.reset();
}

void NxDateTimeMgr::report(log4cplus::LogLevel level, const char* text, int systemLogLevel)
{
    NX_LOG_AT(level, dateTimeMgrLogger, "{}", text);
    NxSystemLog::NxSystemLogLib(NxSystemLog::NxSystemLogType(systemLogLevel), text);
}

void NxDateTimeMgr::reportFailure(const char* text, int systemLogLevel)
{
    report(log4cplus::ERROR_LOG_LEVEL, text, systemLogLevel);
}

int NxDateTimeMgr::initNxTime()
{
    m_time.reset();
    m_time = m_env.makeTimeLibrary();
    int rc = m_time ? 0 : -1;
    if (rc == 0)
        rc = m_time->init();
    if (rc == 0)
        rc = m_time->gpsDisableFrames();
    if (rc == 0)
        rc = m_time->gpsSetPMconfig(true, true, true);
    if (rc == 0)
        rc = m_time->gpsEnableAntenna(true);
    if (rc == 0)
        rc = m_time->gpsEnablePPS(false, false);
    if (rc != 0) {
        reportFailure("Failed to initialize NxTime", NxSystemLog::SYSTEM_LOG_ERROR);
        return -1;
    }
    return 0;
}

void NxDateTimeMgr::emitStatus()
{
    if (m_allowed)
        emit newSyncStatus(false, false, m_currentSource, false);
    else
        emit newSyncStatus(true, m_synchronisedBeforeRecording, m_sourceAtRecordingStart,
                           m_satellitesAtRecordingStart != 0);
}

void NxDateTimeMgr::startSynchroThread()
{
    m_inactivityTimer.stop();
    m_inactivityCount = 0;
    m_satellitesInView = 0;
    emitStatus();
    if (m_workerActive) {
        m_restartRequested = true;
        return;
    }
    startRun(m_allowed ? m_currentSource : kManual);
}

void NxDateTimeMgr::startRun(NxConf::NxDateTimeSource source, bool keepRestartRequest)
{
    if (!keepRestartRequest)
        m_restartRequested = false;
    m_synchronised = false;
    m_workerActive = true;
    const QString host = m_ntpServer;
    m_worker =
        QtConcurrent::run(QThreadPool::globalInstance(), [this, source, host] { return synchroThread(source, host); });
}

void NxDateTimeMgr::startWatcher()
{
    m_workerActive = true;
    m_worker = QtConcurrent::run(QThreadPool::globalInstance(), [this] { return numSVTheard(); });
}

int NxDateTimeMgr::getChronySource(NxTimeLibrary& library)
{
    char name[25];
    std::memset(name, 0, sizeof(name));
    const int rc = library.getSynchronizedSrc(name, sizeof(name) - 1);
    name[sizeof(name) - 1] = '\0';
    if (rc == -1)
        return CHRONY_FAILED;
    if (rc != 1)
        return CHRONY_NOT_SYNCHRONISED;
    double accuracy = 0.0;
    if (library.getSyncAccuracy(&accuracy) != 1 || !(accuracy < 0.2))
        return CHRONY_NOT_SYNCHRONISED;
    if (std::strcmp(name, "GPPS") == 0)
        return CHRONY_GPPS;
    if (std::strcmp(name, "PPS") == 0)
        return CHRONY_PPS;
    return name[0] != '\0' ? CHRONY_OTHER : CHRONY_NOT_SYNCHRONISED;
}

// Worker thread.
int NxDateTimeMgr::synchroThread(NxConf::NxDateTimeSource source, QString ntpServer)
{
    int pollMs = MANUAL_POLL_MS;
    uint8_t satellites = 0;
    int result = prepare(source, ntpServer, pollMs, satellites);
    if (result == RUN_FPGA_UPDATED)
        result = waitForChrony(source, pollMs, satellites);
    if (result == RUN_FPGA_UPDATED)
        result = updateFpga();
    emit endThread();
    return result;
}

// RUN_FPGA_UPDATED to go on, otherwise the run's result.
int NxDateTimeMgr::prepare(NxConf::NxDateTimeSource source, QString const& ntpServer, int& pollMs, uint8_t& satellites)
{
    // The library could not be made at start-up: nothing to synchronise with.
    if (!m_time) {
        reportFailure("Failed to initialize NxTime", NxSystemLog::SYSTEM_LOG_ERROR);
        return RUN_FAILED;
    }
    NxTimeLibrary& lib = *m_time;
    if (source == NxConf::DATE_TIME_SOURCE_NTP) {
        lib.gpsEnablePPS(false, false);
        if (lib.chronyTerminate(CHRONY_STOP_MS) != 0) {
            reportFailure("Failed to kill chronyd", NxSystemLog::SYSTEM_LOG_ERROR);
            return RUN_FAILED;
        }
        // The host comes from settings a remote client can change.
        if (!NxConf::NxNetworkText::isHost(ntpServer)) {
            reportFailure("NTP server refused: not a host name or IPv4 address", NxSystemLog::SYSTEM_LOG_ERROR);
            return RUN_FAILED;
        }
        const QByteArray host = ntpServer.toUtf8();
        lib.chronySetNTPserver(host.constData(), 1, 6, true);
        lib.chronyStartNTP();
        pollMs = SOURCE_POLL_MS;
        return RUN_FPGA_UPDATED;
    }
    if (isGnss(source)) {
        lib.gpsEnablePPS(false, true);
        if (lib.chronyTerminate(CHRONY_STOP_MS) != 0) {
            reportFailure("Failed to kill chronyd", NxSystemLog::SYSTEM_LOG_ERROR);
            return RUN_FAILED;
        }
        lib.chronyStartPPS();
        for (;;) {
            if (ending() || m_restartRequested)
                return RUN_ENDED;
            const int frame = readFrame(FIX_WAIT_MS, satellites);
            if (frame < 0)
                return RUN_FAILED;
            if (m_restartRequested)
                return RUN_ENDED;
            if (frame == 1)
                break;
        }
        if (lib.chronyTerminate(CHRONY_STOP_MS) != 0) {
            reportFailure("Failed to kill chronyd", NxSystemLog::SYSTEM_LOG_ERROR);
            return RUN_FAILED;
        }
        lib.chronyStartGPS();
        pollMs = SOURCE_POLL_MS;
        return RUN_FPGA_UPDATED;
    }
    lib.gpsEnablePPS(false, false);
    if (lib.chronyTerminate(CHRONY_STOP_MS) != 0) {
        reportFailure("Failed to kill chronyd", NxSystemLog::SYSTEM_LOG_ERROR);
        return RUN_FAILED;
    }
    lib.chronyStartPPS();
    pollMs = MANUAL_POLL_MS;
    return RUN_FPGA_UPDATED;
}

// One navigation frame (outputs cleared first): -1 when the receiver failed, 1 with a valid
// fix, else 0. A changed satellite count is emitted.
int NxDateTimeMgr::readFrame(int timeoutMs, uint8_t& satellites)
{
    bool valid = false;
    e_gpsmode mode = GPS_MODE_NO_FIX;
    unsigned char count = 0;
    if (m_time->gpsWaitPvtInfo(&valid, &mode, &count, timeoutMs) == -1) {
        reportFailure("Failed to wait GPS PVT frame", NxSystemLog::SYSTEM_LOG_ERROR);
        return -1;
    }
    if (count != satellites) {
        satellites = count;
        emit newNumSV(satellites);
    }
    return mode > GPS_MODE_NO_FIX && valid ? 1 : 0;
}

// RUN_FPGA_UPDATED once chrony is synchronised on PPS, otherwise the run's result.
int NxDateTimeMgr::waitForChrony(NxConf::NxDateTimeSource source, int pollMs, uint8_t& satellites)
{
    NxTimeLibrary& lib = *m_time;
    NxSyncClock& clock = *m_env.clock;
    int64_t queryMs = 0;
    for (;;) {
        clock.sleepMs(pollMs - queryMs);
        if (ending())
            return RUN_ENDED;
        if (isGnss(source) && readFrame(FRAME_WAIT_MS, satellites) < 0)
            return RUN_FAILED;
        if (m_firstSynchronised && m_restartRequested)
            return RUN_ENDED;
        const int64_t start = clock.nowMs();
        const int state = getChronySource(lib);
        queryMs = clock.nowMs() - start;
        switch (state) {
        case CHRONY_NOT_SYNCHRONISED:
            break;
        case CHRONY_PPS:
            return RUN_FPGA_UPDATED;
        case CHRONY_OTHER:
        case CHRONY_GPPS:
            if (lib.chronyTerminate(CHRONY_STOP_MS) != 0) {
                reportFailure("Failed to kill chronyd", NxSystemLog::SYSTEM_LOG_ERROR);
                return RUN_FAILED;
            }
            lib.chronyStartPPS();
            pollMs = MANUAL_POLL_MS;
            break;
        default:
            reportFailure("Failed to get chrony source", NxSystemLog::SYSTEM_LOG_ERROR);
            return RUN_FAILED;
        }
    }
}

int NxDateTimeMgr::updateFpga()
{
    for (int attempt = 0; attempt < FPGA_ATTEMPTS; ++attempt) {
        if (ending())
            return RUN_ENDED;
        // Once set, the FPGA clock stays untouched during counting or recording.
        if (!m_allowed && m_firstSynchronised)
            return RUN_ENDED;
        const bool updated = m_env.updateSoCTime() == 0;
        if (updated)
            m_firstSynchronised = true;
        if (m_firstSynchronised && m_restartRequested)
            return updated ? RUN_FPGA_UPDATED : RUN_ENDED;
        if (updated)
            return RUN_FPGA_UPDATED;
    }
    reportFailure("Failed to synchronize date/time to FPGA !", NxSystemLog::SYSTEM_LOG_ERROR);
    return RUN_FAILED;
}

// Worker thread: follows the satellite count after a GNSS synchronisation.
int NxDateTimeMgr::numSVTheard()
{
    int previous = NO_FRAME_YET;
    for (;;) {
        bool valid = false;
        e_gpsmode mode = GPS_MODE_NO_FIX;
        unsigned char count = 0;
        if (m_time->gpsWaitPvtInfo(&valid, &mode, &count, FRAME_WAIT_MS) == -1) {
            reportFailure("Failed to wait GPS PVT frame", NxSystemLog::SYSTEM_LOG_ERROR);
            emit endThread();
            return WATCHER_FAILED;
        }
        if (m_restartRequested || ending()) {
            emit endThread();
            return RUN_ENDED;
        }
        if (int(count) != previous) {
            previous = count;
            emit newNumSV(count);
        }
    }
}

void NxDateTimeMgr::endThreadSlot()
{
    if (!m_workerActive)
        return;
    const int r = m_worker.result();
    m_workerActive = false;

    if (r == RUN_ENDED || r == RUN_FPGA_UPDATED) {
        m_retryCount = 0;
        if (r == RUN_FPGA_UPDATED)
            emit notifyFpgaSync();
        if (m_restartRequested) {
            startSynchroThread();
            return;
        }
        m_synchronised = r == RUN_FPGA_UPDATED;
        if (m_allowed) {
            emit newSyncStatus(false, m_synchronised, m_currentSource, m_satellitesInView != 0);
            if (isGnss(m_currentSource))
                startWatcher();
        }
        return;
    }

    ++m_retryCount;
    initNxTime();
    if (m_retryCount <= MAX_RETRIES) {
        if (!m_firstSynchronised)
            startRun(kManual, true); // a restart asked for meanwhile follows once the FPGA is set
        else if (r == WATCHER_FAILED && !m_restartRequested)
            startWatcher();
        else
            startSynchroThread();
        return;
    }
    m_retryCount = 0;
    if (m_firstSynchronised)
        report(log4cplus::FATAL_LOG_LEVEL, "Several attempt to synchronization FPGA date/time but nxTime as failed !",
               5);
    else
        report(log4cplus::FATAL_LOG_LEVEL,
               "Several attempt to first synchronization FPGA date/time but nxTime as failed !",
               NxSystemLog::SYSTEM_LOG_FATAL);
    emit criticalError();
    if (m_allowed)
        emit newSyncStatus(false, false, m_currentSource, false);
}

void NxDateTimeMgr::newTimeSourceSlot(NxConf::NxDateTimeSource source)
{
    if (source == m_currentSource || !m_allowed)
        return;
    m_currentSource = source;
    startSynchroThread();
}

void NxDateTimeMgr::newDateTimeSlot(QDateTime dateTime)
{
    if (m_currentSource != NxConf::DATE_TIME_SOURCE_MANUAL || !m_allowed)
        return;
    if (m_env.setSystemClock)
        m_env.setSystemClock(dateTime.toMSecsSinceEpoch() / 1000);
    startSynchroThread();
}

void NxDateTimeMgr::newNtpServerSlot(QString host)
{
    if (host == m_ntpServer)
        return;
    if (!NxConf::NxNetworkText::isHost(host)) {
        NX_WARN(dateTimeMgrLogger, "NTP server refused: not a host name or IPv4 address");
        return;
    }
    m_ntpServer = host;
    if (m_currentSource == NxConf::DATE_TIME_SOURCE_NTP && m_allowed)
        startSynchroThread();
}

void NxDateTimeMgr::newCountingOrRecordingInProgressSlot(bool inProgress)
{
    if (inProgress != m_allowed)
        return;
    m_allowed = !inProgress;
    if (inProgress) {
        m_synchronisedBeforeRecording = m_synchronised;
        m_sourceAtRecordingStart = m_currentSource;
        m_satellitesAtRecordingStart = m_satellitesInView;
        if (!m_synchronised)
            report(log4cplus::WARN_LOG_LEVEL, "Starting Record, but the FPGA as not been synchronized !",
                   NxSystemLog::SYSTEM_LOG_WARN);
    } else {
        m_synchronisedBeforeRecording = false;
        m_sourceAtRecordingStart = kManual;
        m_satellitesAtRecordingStart = 0;
    }
    startSynchroThread();
}

void NxDateTimeMgr::newNumSVSlot(uint8_t satellites)
{
    if (!m_allowed || satellites == m_satellitesInView)
        return;
    if (satellites != 0) {
        m_inactivityTimer.stop();
        m_inactivityCount = 0;
    } else if (!m_inactivityTimer.isActive()) {
        m_inactivityTimer.start();
    }
    if ((satellites != 0) != (m_satellitesInView != 0))
        emit newSyncStatus(false, m_synchronised, m_currentSource, satellites != 0);
    m_satellitesInView = satellites;
}

void NxDateTimeMgr::gpsInactiveTimeoutSlot()
{
    ++m_inactivityCount;
    m_inactivityTimer.start();
    if (m_inactivityCount >= INACTIVITY_RESTART_COUNT && isGnss(m_currentSource) && m_allowed)
        startSynchroThread();
}

} // namespace NxTimeApp
