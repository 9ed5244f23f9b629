#pragma once

#include "StateMachines/nxrecordingstatus.h"
#include "SystemLog/nxsystemlogconstants.h"
#include "SystemLog/nxwriterlog.h"

#include <QStringList>

#include <optional>

namespace NxSystemLog {

// The per-recording log on the SD card: writes only while an alarm, inrush, transient or
// trend recording runs, into one file per period of recording activity named after the
// local time of its first line.
class NxWriterLogCond : public NxWriterLog {
    Q_OBJECT
public:
    NxWriterLogCond(QObject* receiver, QString const& name, QObject* parent = nullptr);
    ~NxWriterLogCond() override;

    void setRecording(int mask) { m_recordingMask = mask; }
    int getRecording() const { return m_recordingMask; }
    void setMonitoring(NxLogMonitoring condition) { m_monitoringCondition = condition; }
    NxLogMonitoring getMonitoring() const { return m_monitoringCondition; }
    int runningKinds() const { return m_running; }
    Nx::NxAdvancedTimeSpec startOfRecordings() const { return m_start; }

    // The files the per-recording logs (this one and the flagging log) have open or are
    // opening, one per writer that holds one; any thread may ask (a deletion of them is
    // refused while the recording writes).
    static QStringList filesInUse();

    bool testStatRecording() const;
    bool testLogRecording(Nx::NxAdvancedTimeSpec const& time) const;

public slots:
    void connectFinished() override;
    bool setEventLog(Nx::NxEventLog const& event) override;
    void errorWriter(QString const& file, NxWriterReaderStorage::NxStorageMsgValue op, bool noRoom = false) override;
    bool openEventLogFile(Nx::NxEventLog const& event) override;
    void setErrorSystemLog(QString const& path, NxWriterReaderStorage::NxStorageMsgValue op) override;
    void resetLog() override;
    virtual void changeStatSystemLog();
    virtual void getStartTimeNextRecord();

    void alarmStatus(NxCtx::NxRecordingStatus status);
    void inrushStatus(NxCtx::NxRecordingStatus status);
    void transientStatus(NxCtx::NxRecordingStatus status);
    void trendStatus(NxCtx::NxRecordingStatus status);
    void monitoringStatus(NxCtx::NxRecordingStatus status);

protected:
    void fileDone(QString const& file) override;

private:
    void recStatus(NxCtx::NxRecordingStatus status, int bit);
    // Lines that came while the file closed begin the next file as soon as it is closed.
    void openNextWithHeldLines();
    // Publishes this writer's current file while it holds it, withdraws it once closed; the
    // other writers' records stay.
    void publishFileInUse();

    int m_running = 0;
    Nx::NxAdvancedTimeSpec m_start;
    int m_recordingMask = 15;
    int m_monitoringRunning = 0;
    NxLogMonitoring m_monitoringCondition = LOG_MONITORING_ANY;
    std::optional<Nx::NxAdvancedTimeSpec> m_heldStart; // the first line held while the file closed
    bool m_finishing = false;                          // the application ends: no next file
    log4cplus::Logger m_logger;
};

} // namespace NxSystemLog
