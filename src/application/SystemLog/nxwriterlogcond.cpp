#include "SystemLog/nxwriterlogcond.h"

#include "Common/nxlocator.h"
#include "Common/nxlog.h"
#include "Configuration/nxconfiguration.h"
#include "StateMachines/nxcontextstatemachines.h"

#include <map>
#include <mutex>

namespace NxSystemLog {

namespace {
constexpr int ALARM = 1;
constexpr int INRUSH = 2;
constexpr int TRANSIENT = 4;
constexpr int TREND = 8;

// One record per writer: the file it has open or is opening.
std::mutex o_g_filesInUseMutex;
std::map<NxWriterLogCond const*, QString> o_g_filesInUse;
} // namespace

NxWriterLogCond::NxWriterLogCond(QObject* receiver, QString const& name, QObject* parent)
    : NxWriterLog(receiver, NxFileSystem::SD_CARD, name, parent), m_start(Nx::ERROR_TIME),
      m_logger(NX_LOGGER("NxWriterLogCond"))
{
    {
        auto machines = Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::get();
        connect(machines->alarmState(), &NxCtx::NxRecordingState::newStatus, this, &NxWriterLogCond::alarmStatus);
        connect(machines->inrushState(), &NxCtx::NxRecordingState::newStatus, this, &NxWriterLogCond::inrushStatus);
        connect(machines->monitorState(), &NxCtx::NxRecordingState::newStatus, this,
                &NxWriterLogCond::monitoringStatus);
        connect(machines->transientState(), &NxCtx::NxRecordingState::newStatus, this,
                &NxWriterLogCond::transientStatus);
        connect(machines->trendState(), &NxCtx::NxRecordingState::newStatus, this, &NxWriterLogCond::trendStatus);
    }
    m_start = Nx::NxAdvancedTimeSpec(Nx::ERROR_TIME);
    m_recordingMask = 15;
    m_monitoringCondition = LOG_MONITORING_ANY;
    resetLog();
    m_running = 0;
    m_monitoringRunning = 0;
}

NxWriterLogCond::~NxWriterLogCond()
{
    std::lock_guard<std::mutex> lock(o_g_filesInUseMutex);
    o_g_filesInUse.erase(this);
}

QStringList NxWriterLogCond::filesInUse()
{
    std::lock_guard<std::mutex> lock(o_g_filesInUseMutex);
    QStringList files;
    for (auto const& record : o_g_filesInUse)
        files.append(record.second);
    return files;
}

void NxWriterLogCond::publishFileInUse()
{
    std::lock_guard<std::mutex> lock(o_g_filesInUseMutex);
    if (m_files.contains(m_currentFile))
        o_g_filesInUse[this] = m_currentFile;
    else
        o_g_filesInUse.erase(this);
}

bool NxWriterLogCond::testStatRecording() const
{
    return (m_recordingMask & m_running) != 0 &&
           (m_monitoringCondition == LOG_MONITORING_ANY || int(m_monitoringCondition) == m_monitoringRunning);
}

bool NxWriterLogCond::testLogRecording(Nx::NxAdvancedTimeSpec const& time) const
{
    return testStatRecording() && time >= m_start;
}

void NxWriterLogCond::connectFinished()
{
    m_finishing = true;
    NxWriterLog::connectFinished();
}

bool NxWriterLogCond::setEventLog(Nx::NxEventLog const& event)
{
    if (testLogRecording(event.time())) {
        if ((m_status == STATUS_STOP_PENDING || m_status == STATUS_CLOSING) && !m_heldStart)
            m_heldStart.emplace(event.time());
        pushEventLog(event);
    } else {
        m_error = false;
        m_resume = false;
    }
    return true;
}

bool NxWriterLogCond::openEventLogFile(Nx::NxEventLog const& event)
{
    QString zone;
    bool daylight = false;
    {
        auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        zone = conf->dateTime(false)->timeZone();
        daylight = conf->dateTime(false)->daylightSavingTime();
    }
    const bool opening = requestOpen(filePath(event.time().toString(zone, daylight)));
    publishFileInUse();
    return opening;
}

void NxWriterLogCond::setErrorSystemLog(QString const& path, NxWriterReaderStorage::NxStorageMsgValue op)
{
    ManageError(path, op);
    if (testStatRecording())
        m_error = true;
    setwaitStopLog();
}

void NxWriterLogCond::fileDone(QString const& file)
{
    NxWriterLog::fileDone(file);
    publishFileInUse();
    openNextWithHeldLines();
}

void NxWriterLogCond::errorWriter(QString const& file, NxWriterReaderStorage::NxStorageMsgValue op, bool noRoom)
{
    NxWriterLog::errorWriter(file, op, noRoom);
    publishFileInUse();
    if (op == NxWriterReaderStorage::CLOSE_WRITE)
        openNextWithHeldLines();
}

void NxWriterLogCond::openNextWithHeldLines()
{
    if (m_status != STATUS_STOPPED || fifoSecIsEmpty())
        return;
    const std::optional<Nx::NxAdvancedTimeSpec> start = m_heldStart;
    m_heldStart.reset();
    if (m_finishing || !start) {
        clearFifoSec();
        return;
    }
    // An empty line: the held ones go first into the file named after the first of them.
    pushEventLog(Nx::NxEventLog(QString(), *start));
    // Their recording stopped again meanwhile: that file closes once it holds them.
    if (!testStatRecording())
        changeStatSystemLog();
}

// The recordings' states are the state machines', not the file's: a file that closes
// while another recording starts keeps them.
void NxWriterLogCond::resetLog()
{
    NxWriterLog::resetLog();
}

void NxWriterLogCond::recStatus(NxCtx::NxRecordingStatus status, int bit)
{
    const int before = m_running;
    if (status == NxCtx::RECORDING_IN_PROGRESS) {
        if (!(m_running & bit)) {
            m_running |= bit;
            if (testStatRecording())
                getStartTimeNextRecord();
        }
    } else {
        m_running &= ~bit;
    }
    if (before != m_running)
        changeStatSystemLog();
}

void NxWriterLogCond::alarmStatus(NxCtx::NxRecordingStatus status)
{
    recStatus(status, ALARM);
}
void NxWriterLogCond::inrushStatus(NxCtx::NxRecordingStatus status)
{
    recStatus(status, INRUSH);
}
void NxWriterLogCond::transientStatus(NxCtx::NxRecordingStatus status)
{
    recStatus(status, TRANSIENT);
}
void NxWriterLogCond::trendStatus(NxCtx::NxRecordingStatus status)
{
    recStatus(status, TREND);
}

void NxWriterLogCond::monitoringStatus(NxCtx::NxRecordingStatus status)
{
    const int before = m_monitoringRunning;
    if (status == NxCtx::RECORDING_IN_PROGRESS) {
        if (m_monitoringRunning == 0) {
            m_monitoringRunning = 1;
            if (testStatRecording())
                getStartTimeNextRecord();
        }
    } else {
        m_monitoringRunning = 0;
    }
    if (before != m_monitoringRunning)
        changeStatSystemLog();
}

void NxWriterLogCond::changeStatSystemLog()
{
    if (testStatRecording())
        return;
    m_resume = true;
    askstopSystemLog();
}

void NxWriterLogCond::getStartTimeNextRecord()
{
    auto conf = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
    Nx::NxAdvancedTimeSpec start(Nx::ERROR_TIME);
    auto consider = [&start](Nx::NxAdvancedTimeSpec const& candidate) {
        if (!(candidate > start))
            start = candidate;
    };
    if (m_running & ALARM)
        consider(conf->progAlarm(false)->getStart());
    if (m_running & TREND)
        consider(conf->progTrend(false)->getStart());
    if (m_running & INRUSH)
        consider(conf->progInrush(false)->getStart());
    if (m_running & TRANSIENT)
        consider(conf->progTransient(false)->getStart());
    if (m_monitoringRunning)
        consider(conf->progMonitor(false)->getStart());
    m_start = start;
}

} // namespace NxSystemLog
