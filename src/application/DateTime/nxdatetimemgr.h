#pragma once

#include "ConfigurationEnums/nxdatetimesource.h"
#include "DateTime/nxtimelibrary.h"

#include <log4cplus/loglevel.h>

#include <QDateTime>
#include <QFuture>
#include <QObject>
#include <QString>
#include <QTimer>

#include <atomic>
#include <cstdint>
#include <memory>

namespace NxTimeApp {

// Keeps the instrument clock and the FPGA time synchronised from the configured source
// (manual, NTP, GNSS with PPS). A run works on the global thread pool; the manager lives in
// the GUI thread, restarts runs when the source or its settings change, retries failed runs,
// and freezes the state it reports while energy counting or a recording is in progress.
class NxDateTimeMgr : public QObject {
    Q_OBJECT
public:
    // Results of a run.
    static constexpr int RUN_FPGA_UPDATED = 1;
    static constexpr int RUN_ENDED = 0;
    static constexpr int RUN_FAILED = -1;
    static constexpr int WATCHER_FAILED = -2;

    // Chrony source states.
    static constexpr int CHRONY_NOT_SYNCHRONISED = 0;
    static constexpr int CHRONY_PPS = 1;
    static constexpr int CHRONY_OTHER = 2;
    static constexpr int CHRONY_GPPS = 3;
    static constexpr int CHRONY_FAILED = 4;

    static constexpr int INACTIVITY_TIMEOUT_MS = 86400000;
    static constexpr int INACTIVITY_RESTART_COUNT = 40;
    static constexpr int FPGA_ATTEMPTS = 6;
    static constexpr int MAX_RETRIES = 2;

    // On the board's time library, SoC time and clock.
    NxDateTimeMgr();
    explicit NxDateTimeMgr(NxDateTimeEnvironment environment, QObject* parent = nullptr);
    ~NxDateTimeMgr() override;

    bool isSynchronized() const { return m_synchronised; }
    bool isFirstSynchronized() const { return m_firstSynchronised; }
    bool isSynchronizedBeforRecording() const { return m_synchronisedBeforeRecording; }

    // What chrony is synchronised on: 0 not yet, 1 "PPS", 2 another source, 3 "GPPS",
    // 4 the library did not answer. A source counts only with an accuracy below 0.2.
    static int getChronySource(NxTimeLibrary& library);

signals:
    void newSyncStatus(bool b_a_inRecording, bool b_a_sync, NxConf::NxDateTimeSource o_a_timeSrc, bool b_a_satInView);
    void notifyFpgaSync();
    void criticalError();
    void endThread();
    void newNumSV(uint8_t satellites);

public slots:
    void newCountingOrRecordingInProgressSlot(bool inProgress);
    void newTimeSourceSlot(NxConf::NxDateTimeSource source);
    void newDateTimeSlot(QDateTime dateTime);
    void newNtpServerSlot(QString host);
    void endThreadSlot();
    void newNumSVSlot(uint8_t satellites);
    void gpsInactiveTimeoutSlot();

private:
    int initNxTime();
    void startSynchroThread();
    void startRun(NxConf::NxDateTimeSource source, bool keepRestartRequest = false);
    void startWatcher();
    int synchroThread(NxConf::NxDateTimeSource source, QString ntpServer);
    int prepare(NxConf::NxDateTimeSource source, QString const& ntpServer, int& pollMs, uint8_t& satellites);
    int waitForChrony(NxConf::NxDateTimeSource source, int pollMs, uint8_t& satellites);
    int readFrame(int timeoutMs, uint8_t& satellites);
    int updateFpga();
    int numSVTheard();
    bool ending() const { return m_stopping; }
    void emitStatus();
    void report(log4cplus::LogLevel level, const char* text, int systemLogLevel);
    void reportFailure(const char* text, int systemLogLevel);

    NxDateTimeEnvironment m_env;
    NxConf::NxDateTimeSource m_currentSource{NxConf::DATE_TIME_SOURCE_MANUAL};
    QString m_ntpServer;
    std::atomic<bool> m_allowed{true};
    bool m_synchronisedBeforeRecording = false;
    NxConf::NxDateTimeSource m_sourceAtRecordingStart{NxConf::DATE_TIME_SOURCE_MANUAL};
    uint8_t m_satellitesAtRecordingStart = 0;
    QTimer m_inactivityTimer{this};
    int m_inactivityCount = 0;
    uint8_t m_satellitesInView = 0;
    bool m_synchronised = false;
    std::atomic<bool> m_firstSynchronised{false};
    std::atomic<bool> m_restartRequested{false};
    std::atomic<bool> m_stopping{false};
    QFuture<int> m_worker;
    // From a task's start until its end was handled: a finished task whose endThread is
    // still queued counts as running, so its result is never confused with a newer task's.
    bool m_workerActive = false;
    int m_retryCount = 0;
    std::unique_ptr<NxTimeLibrary> m_time;
};

} // namespace NxTimeApp
