/*
 * Follows the alarm, transient and trend recordings as one session and keeps its folder and
 * documents on the card. A start makes the campaign folder, holds room there for the stop state
 * and has a worker thread build the start documents; the first recording to run gets them written.
 * Status reports from the recordings and completions from the writers arrive as slots, and those
 * that may be the last thing awaited lead to validateEnd(), the gate to the idle state. m_pending
 * holds the paths still being written: an entry goes in before its write is asked for and must
 * come out on close or failure, or the session never ends.
 */
#include "Acquisition/Monitor/nxprocessormonitor.h"

#include "Acquisition/Alarm/nxprocessoralarm.h"
#include "Acquisition/Tools/nxframerawtools.h"
#include "Acquisition/Transient/nxprocessortransientsurge.h"
#include "Acquisition/Trend/nxprocessortrend.h"
#include "Acquisition/nxprocessorsrcbase.h"
#include "Acquisition/nxrecordingcampaign.h"
#include "Common/nxevent.h"
#include "Common/nxlocator.h"
#include "Common/nxlog.h"
#include "Configuration/Sections/nxconfprogalarm.h"
#include "Configuration/Sections/nxconfprogtransient.h"
#include "Configuration/Sections/nxconfprogtrend.h"
#include "Configuration/Sections/nxconftrend.h"
#include "Configuration/nxconfiguration.h"
#include "ConfigurationEnums/nxstoptype.h"
#include "FileSystem/nxfilesystem.h"
#include "FrameRaw/nxframe.h"
#include "SystemLog/nxsystemloglib.h"
#include "WriterReaderStorage/Builder/nxthreadjsonbinary.h"
#include "WriterReaderStorage/Builder/nxworkerjsonbinary.h"
#include "WriterReaderStorage/Writer/nxwriter.h"
#include "WriterReaderStorage/Writer/nxwritericp.h"
#include "WriterReaderStorage/Writer/nxwriterjson.h"

#include <QFileInfo>
#include <QThread>

namespace NxAcquisition {

namespace {

const auto processorMonitorLogger = NX_LOGGER("NxProcessorMonitor");

constexpr int tc_c_processorMonitorPriority = 10;

void processorMonitorLogWarn(std::string const& line)
{
    // The line is passed as an argument, not as the format, so braces in a file name are printed
    // as they are.
    NX_WARN(processorMonitorLogger, "{}", line);
    NxSystemLog::NxSystemLogLib(NxSystemLog::SYSTEM_LOG_WARN, line);
}

std::string processorMonitorThreadId()
{
    return fmt::format("{}", reinterpret_cast<uintptr_t>(QThread::currentThreadId()));
}

// Severity order of the stop types, from "Date_Reached" (and anything unknown) upwards.
int processorMonitorSeverity(NxConf::StopType type)
{
    switch (type) {
    case NxConf::STOP_TYPE_MANUAL:
        return 1;
    case NxConf::STOP_TYPE_MAX_NUMBER_CAMPAIGN:
        return 2;
    case NxConf::STOP_TYPE_MEMORY_FULL:
        return 3;
    case NxConf::STOP_TYPE_ERROR:
        return 4;
    case NxConf::STOP_TYPE_AUTOMATIC_SHUTDOWN:
        return 5;
    default:
        return 0;
    }
}

// Takes the path by value: the chop changes this copy, not the caller's string. "/a/b/" gives
// "/a/b"; a path without a final slash comes back as it was.
QString processorMonitorWithoutSlash(QString path)
{
    if (path.endsWith('/'))
        path.chop(1);
    return path;
}

} // namespace

// Creates the writers with this object as parent, wires their completions to the slots, then sets
// up the worker thread. The writers must exist before initThreadJson(), which hands three
// documents and a marker to the worker.
NxProcessorMonitor::NxProcessorMonitor(NxProcessorSrcBase* source, QObject* parent, QObject* receiver)
    : NxConnectFinished(parent), NxProcessorSinkBase(source), m_receiver(receiver)
{
    using namespace NxWriterReaderStorage;
    setProcessorName("NxProcessorMonitor");
    m_folderMarker = new NxWriterIcp(tc_c_processorMonitorPriority, true, false, this);
    m_campaignMarker = new NxWriterIcp(tc_c_processorMonitorPriority, true, false, this);
    m_ssiWriter = new NxWriterJson(tc_c_processorMonitorPriority, true, false, this);
    m_startWriter = new NxWriterJson(tc_c_processorMonitorPriority, true, false, this);
    m_stopWriter = new NxWriterJson(tc_c_processorMonitorPriority, true, false, this);
    // The stop state's room is held by its reservation until it is written: the free-space
    // rule, which counts the card's other reservation against it, is not its.
    m_stopWriter->setContainerJsonToTrend(true);
    m_confWriter = new NxWriterJson(tc_c_processorMonitorPriority, true, false, this);
    m_reservationWriter = new NxWriter(tc_c_processorMonitorPriority, true, false, this);
    m_removalWriter = new NxWriter(tc_c_processorMonitorPriority, true, false, this);
    m_startRoomWriter = new NxWriter(tc_c_processorMonitorPriority, true, false, this);
    // The reservation and start room writers are left out of this loop: the attach() calls below
    // bring their closes and errors to the same slots and give each its own step on removal.
    for (NxWriter* w : std::initializer_list<NxWriter*>{m_folderMarker, m_campaignMarker, m_ssiWriter, m_startWriter,
                                                        m_stopWriter, m_confWriter, m_removalWriter}) {
        connect(w, &NxWriter::closeSync, this, &NxProcessorMonitor::closeStaticFileSlot);
        connect(w, &NxWriter::errorWriter, this, &NxProcessorMonitor::errorWriterSlot);
    }
    m_stopDocuments.attach(
        m_reservationWriter, this, [this](QString path) { closeStaticFileSlot(path); },
        [this] {
            // The end of the session may be waiting for just this removal, so it is tried again
            // here.
            m_stopDocuments.removed();
            validateEnd();
        },
        [this](QString path, NxStorageMsgValue code, bool noRoom) { errorWriterSlot(path, code, noRoom); });
    m_startRoom.attach(
        m_startRoomWriter, this, [this](QString path) { closeStaticFileSlot(path); },
        [this] {
            m_startRoom.removed();
            // The documents waited for their room as for a build.
            if (m_building) {
                // Lowered before advance(): writeStartDocuments() had raised it to stand for this
                // wait, and validateEnd() below gives up at once while it is set.
                m_building = false;
                m_startRoom.advance([this] { writeJson(); });
            }
            validateEnd();
        },
        [this](QString path, NxStorageMsgValue code, bool noRoom) { errorWriterSlot(path, code, noRoom); });
    connect(m_removalWriter, &NxWriter::removeDirSync, this, &NxProcessorMonitor::removeStaticDirSync);
    initThreadJson();
}

NxProcessorMonitor::~NxProcessorMonitor()
{
    // The thread object goes before the worker that lives in it. The worker can have no parent, as
    // moveToThread() refuses an object with one, so it is deleted by hand.
    m_thread.reset();
    delete m_worker;
}

// The worker gets the addresses of m_startState and the two serializers, and it reads them in its
// own thread: they must not change between the build signal and syncBuildJsonSlot(). Both
// connections cross threads, so Qt queues them and the slot runs back in this object's thread. The
// stop state is not in the list, as its size is needed at once and it is built in this thread.
void NxProcessorMonitor::initThreadJson()
{
    const QVector<NxWriterReaderStorage::NxWriterIcp*> markers{m_campaignMarker};
    const QVector<NxTools::NxWriterSerializer> documents{
        {m_ssiWriter, &m_ssiSerializer}, {m_confWriter, &m_monitorSerializer}, {m_startWriter, &m_startState}};
    m_worker = new NxTools::NxWorkerJsonBinary(&markers, &documents, nullptr);
    m_thread = std::make_unique<NxTools::NxThreadJsonBinary>();
    m_thread->setObjectName(QStringLiteral("threadJsonMonitor"));
    m_worker->moveToThread(m_thread.get());
    connect(this, &NxProcessorMonitor::startBuildSerializerJsonSignal, m_worker,
            &NxTools::NxWorkerJsonBinary::buildJson);
    connect(m_worker, &NxTools::NxWorkerJsonBinary::okFinishedBuildJson, this, &NxProcessorMonitor::syncBuildJsonSlot);
}

// A tie goes to a. Manual (1) against Memory Full (3) gives b, Memory Full; two types of severity
// 0 give a plain "Date_Reached", so an unknown value is not passed on.
NxConf::NxStopType NxProcessorMonitor::cmpStopType(NxConf::NxStopType const& a, NxConf::NxStopType const& b)
{
    const int severityA = processorMonitorSeverity(a.value());
    const int severityB = processorMonitorSeverity(b.value());
    const int severity = std::max(severityA, severityB);
    if (severity == 0)
        return NxConf::NxStopType(NxConf::STOP_TYPE_DATE_REACHED);
    return severityA >= severityB ? a : b;
}

bool NxProcessorMonitor::startMonitor(NxConf::NxConfProgMonitor& programmed, QString const& folder,
                                      NxProcessorSrcBase* source)
{
    // A refused start leaves the running session's folder and programme alone.
    if (m_status != RecIdle) {
        manageError(ErrorBusy, QString());
        return false;
    }
    m_folder = folder;
    const bool found = QFileInfo(m_folder).isDir();
    // mkdir_r() is called only for a missing folder, and 0 is its success; a folder that was there
    // already counts as made.
    const bool made = found || NxFileSystem::NxFileSystem::mkdir_r(m_folder) == 0;
    m_programmed = programmed;
    m_linked = source;
    m_lastTime = Nx::NxTimeSpec();
    m_error = ErrorNone;
    m_removalPending = false;
    m_removing = false;
    // What the last session left in these helpers and flags is cleared before the new one reserves
    // room or expects a document.
    m_stopDocuments.clear();
    m_startRoom.clear();
    m_recorded = false;
    m_startDocuments.clear();
    m_documentsWritten = false;
    if (!made) {
        m_documentsWritten = true;
        NxRecordingCampaign::postEvent(m_receiver, m_folder, Nx::MODE_MONITOR, Nx::SUBMODE_ERROR, ErrorDirectory);
        return false;
    }
    if (!found)
        syncCreatDirSlot(m_folder);

    const QString marker = m_folder + (m_folder.endsWith('/') ? "" : "/") + QStringLiteral("Monitoring.icp");
    if (!QFileInfo::exists(marker)) {
        // The kind folder's marker is written only where it is missing. Its path is pending before
        // the write, so even a session stopped at once waits for it to close.
        m_folderMarker->buildIcpString();
        m_pending.insert(marker, true);
        m_folderMarker->writeMarker(marker, true);
    }
    linkFrame();
    // Comes after m_folder and m_programmed are set, since the waiting state derives the campaign
    // folder from both.
    setMonitorStatus(RecWaiting);
    return true;
}

// Groups the sizes as syncBuildJsonSlot() does with the built ones: the state by itself, and
// marker, identity and settings together as `others`. A document added to writeJson() has to be
// counted in both places. onCard() is applied to each of the three files, not to their sum.
uint64_t NxProcessorMonitor::startBytes(NxConf::NxConfProgMonitor const& programmed)
{
    using NxRecordingCampaign::documentSize;
    using NxRecordingCampaign::markerSize;
    using NxRecordingCampaign::onCard;
    const uint64_t stateSize = documentSize(programmed);
    const uint64_t others =
        markerSize() + documentSize(NxConf::NxConfSsiSerializer()) + documentSize(NxConf::NxConfMonitorSerializer());
    return onCard(markerSize()) + onCard(stopRoomSize(stateSize)) + onCard(startRoomSize(stateSize, others));
}

uint64_t NxProcessorMonitor::sessionStartBytes(NxConf::NxConfProgTrend const& trendProgramme,
                                               NxConf::NxConfTrend const& trend)
{
    NxConf::NxConfProgMonitor session;
    NxConf::NxConfProgAlarm alarm;
    NxConf::NxConfProgTransient transient;
    {
        // Copies taken in a scope of their own, so that the lock is released before the
        // startBytes() calls below, which may take it themselves.
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        session = *configuration->progMonitor(false);
        alarm = *configuration->progAlarm(false);
        transient = *configuration->progTransient(false);
    }
    // The trend's start room is met by its sister recordings' checks on the card.
    return startBytes(session) + NxProcessorAlarm::startBytes(alarm) + NxProcessorTransientSurge::startBytes(transient) +
           NxProcessorTrend::startRoomBytes(trendProgramme, trend);
}

// Enters a state and does its entry work. m_status changes first, because the work can come back
// through manageError() and validateEnd(), which must see the new state.
void NxProcessorMonitor::setMonitorStatus(NxStatusRec status)
{
    m_status = status;
    const QString name = m_programmed.getName();
    switch (status) {
    case RecWaiting: {
        // base() appends the session's name straight to m_dir, so this path has to end with a
        // slash.
        m_dir = NxRecordingCampaign::campaignFolder(m_folder, m_programmed.getStart());
        // Read before the mkdir below, after which the folder would be found either way.
        // stopMonitor() relies on it to leave a folder alone that was there before.
        m_dirFound = QFileInfo(m_dir).isDir();
        if (NxFileSystem::NxFileSystem().mkdir(m_dir, NxFileSystem::NxFileSystem::DIR_MODE) != 0) {
            // No start document will come without the folder, so campaigns waiting for them are
            // released before the error is reported.
            documentsWritten();
            manageError(ErrorDirectory, m_dir);
            return;
        }
        // The stop's room is held from now on, and the start documents' once they are
        // built; what a cut left of an earlier session's is given back first.
        m_startRoom.name(m_folder, m_dir, QStringLiteral("mss"));
        {
            const QString room = NxRecordingCampaign::waitingRoom(m_dir, QStringLiteral("_stop.mss.tmp"));
            // buildSerializer() gives the size of the state as built now, and the room is reserved
            // from it.
            const auto stateSize = uint64_t(m_stopWriter->buildSerializer(&m_programmed));
            m_pending.insert(room, true);
            m_stopDocuments.reserve(room, stopRoomSize(stateSize));
        }
        buildHeaderFile();
        NxRecordingCampaign::postEvent(m_receiver, name, Nx::MODE_MONITOR, Nx::SUBMODE_STATUS, StatusStartAccepted);
        return;
    }
    case RecRunning: {
        // The folder is announced at the first record and not when it is made, as a stop before
        // then may take it away again.
        syncCreatDirSlot(m_dir);
        m_recorded = true;
        // Reports from the recordings may change m_programmed before the documents are written, so
        // the start state is later built from this copy.
        m_recordedState = m_programmed;
        // The stop's room goes with the session, its removal with the session's.
        const QString room = NxRecordingCampaign::waitingRoom(m_dir, QStringLiteral("_stop.mss.tmp"));
        // The same path as at the reservation, since it is the key looked up in m_pending. While
        // it is still there the room's own write has not ended, and the file is not moved.
        if (!m_pending.contains(room))
            m_stopDocuments.moveTo(reservationPath());
        // With the build still running nothing is written here: syncBuildJsonSlot() finds
        // m_recorded set and does it.
        if (!m_building)
            writeStartDocuments();
        NxRecordingCampaign::postEvent(m_receiver, name, Nx::MODE_MONITOR, Nx::SUBMODE_STATUS, StatusRecordingStarted);
        return;
    }
    case RecStopping:
        // Nothing of the session is on its way or to come: its campaigns wait no more.
        if (!m_building && !m_startDocuments.pending())
            documentsWritten();
        return;
    case RecIdle:
        documentsWritten();
        NxRecordingCampaign::postEvent(m_receiver, name, Nx::MODE_MONITOR, Nx::SUBMODE_STATUS, StatusRecordingStopped);
        emit finished(this);
        return;
    default:
        return;
    }
}

void NxProcessorMonitor::buildHeaderFile()
{
    m_startState = m_programmed;
    // Raised before the signal and lowered in syncBuildJsonSlot(). Meanwhile validateEnd() cannot
    // finish the session and the documents are not written.
    m_building = true;
    emit startBuildSerializerJsonSignal();
}

void NxProcessorMonitor::syncBuildJsonSlot()
{
    m_building = false;
    // m_recorded is tested before the status: a session that recorded and is already stopping
    // still gets its start documents. One stopped before any record matches neither branch and
    // only has its end checked.
    if (m_recorded) {
        writeStartDocuments();
    } else if (m_status == RecWaiting) {
        // The sizes the worker built, taken before any document is queued: their containers
        // are the storage thread's until the writes complete.
        const uint64_t stateSize = m_startWriter->getSizeContainer();
        const uint64_t others = m_campaignMarker->container()->getSize() + m_ssiWriter->getSizeContainer() +
                                m_confWriter->getSizeContainer();
        // Pending before hold(), so the room's write also keeps the session from ending.
        m_pending.insert(m_startRoom.path(), true);
        m_startRoom.hold(startRoomSize(stateSize, others));
    }
    validateEnd();
}

void NxProcessorMonitor::writeStartDocuments()
{
    // Until the room is given back the documents wait as for a build.
    m_startRoom.setDue(true);
    // A false from advance() means that the writing is still to come. The flag then blocks the end
    // until the room's removal callback lowers it and advances again.
    if (!m_startRoom.advance([this] { writeJson(); }))
        m_building = true;
}

// Queues the four start documents. For a session named S they are S.icp, S.ssi, S_start.mss and
// S.msup in m_dir. Each path is entered twice before its write: in m_pending, which holds back the
// session's end, and in m_startDocuments, which decides when the campaigns are told.
void NxProcessorMonitor::writeJson()
{
    const QString marker = base() + QStringLiteral(".icp");
    m_pending.insert(marker, true);
    m_startDocuments.expect(marker);
    // Read once, so that the containers and the marker's write follow the same answer.
    const bool held = m_startRoom.held();
    NxRecordingCampaign::inHeldRoom(
        {m_campaignMarker->container(), m_ssiWriter->container(), m_startWriter->container(), m_confWriter->container()},
        held);
    m_campaignMarker->writeMarker(marker, !held);
    // As the first record found the programme: it may have moved since the build at the start.
    m_startWriter->buildSerializer(&m_recordedState);
    const std::pair<NxWriterReaderStorage::NxWriterJson*, QString> documents[] = {
        {m_ssiWriter, base() + QStringLiteral(".ssi")},
        {m_startWriter, base() + QStringLiteral("_start.mss")},
        {m_confWriter, base() + QStringLiteral(".msup")}};
    for (auto const& document : documents) {
        m_pending.insert(document.second, true);
        m_startDocuments.expect(document.second);
        document.first->writeDocument(document.second, true);
    }
}

// Starts the stop; the end itself comes later through validateEnd(). Returns true also when a stop
// is already under way, whose type then stays, and false when there was no session.
bool NxProcessorMonitor::stopMonitor(NxConf::NxStopType const& stopType)
{
    if (m_status == RecStopping)
        return true;
    if (m_status == RecIdle) {
        // Entering the idle state again emits finished(), so a caller waiting for that signal gets
        // it even without a session.
        setMonitorStatus(RecIdle);
        return false;
    }
    unlinkFrame();
    NxConf::NxStopType effective = stopType;
    const NxConf::NxStopType subStops[SUB_COUNT] = {
        m_programmed.getAlarmStatusStop(), m_programmed.getTransientStatusStop(), m_programmed.getTrendStatusStop()};
    // A recording that is still waiting or running has not reported its stop type yet and is
    // passed over. A Manual stop after the transient ended on Memory Full becomes Memory Full; on
    // a tie the requested type stays.
    for (int sub = 0; sub < SUB_COUNT; ++sub)
        if (m_sub[sub] == RecStopping || m_sub[sub] == RecIdle)
            effective = cmpStopType(effective, subStops[sub]);
    m_programmed.setStopType(effective);
    m_programmed.setStop(Nx::NxAdvancedTimeSpec(m_lastTime, 0));
    // Kept before setMonitorStatus() changes the status, as the removal and the quiet stop both
    // depend on it.
    const bool waiting = m_status == RecWaiting;
    // Only a folder this session made is taken away again.
    if (waiting)
        m_removalPending = !m_dirFound;
    // A quiet stop writes no stop state: nothing was recorded, or the caller asked for an Error
    // stop. The type tested is the requested one, so an Error that came only from a recording
    // still gets its stop state written.
    const bool quiet = waiting || stopType == NxConf::STOP_TYPE_ERROR;
    setMonitorStatus(RecStopping);
    // The stop state goes on the card once every recording of the session has closed its
    // files: a session listed as ended has all its records readable.
    m_stopDocuments.setDue(!quiet);
    // If the recordings have all ended already, no further report from them will come, so the end
    // is tried right away.
    validateEnd();
    return true;
}

// Run by m_stopDocuments.advance() from validateEnd(). The types are compared again because a
// recording still running at stopMonitor() reports its own afterwards: Date_Reached there and
// Memory Full here give Memory Full.
void NxProcessorMonitor::writeStopFile()
{
    // Every recording has ended by now: the session's stop is the most severe of theirs.
    NxConf::NxStopType effective = m_programmed.getStatusStop();
    for (NxConf::NxStopType const& sub :
         {m_programmed.getAlarmStatusStop(), m_programmed.getTransientStatusStop(), m_programmed.getTrendStatusStop()})
        effective = cmpStopType(effective, sub);
    m_programmed.setStopType(effective);
    // Written whole beside the final name and renamed over it: a cut leaves it complete or
    // absent, never the reservation's zeros under the state file's name.
    const QString path = stopPath();
    m_pending.insert(path, true);
    NxRecordingCampaign::writeStateDocument(*m_stopWriter, m_programmed, path);
}

// Keeps only the time of the latest frame, which stopMonitor() uses as the session's stop time.
// Returns false for another frame type or once the session is stopping.
bool NxProcessorMonitor::process(NxFrame& frame)
{
    if (frame.frameType() != NxFrameRaw::FRAME_1B) {
        logInvalidFrameType(processorMonitorLogger, frame.frameType());
        return false;
    }
    if (m_status == RecStopping || m_status == RecIdle)
        return false;
    emitUseFrame(frame);
    Nx::NxAdvancedTimeSpec start;
    Nx::NxAdvancedTimeSpec sample;
    unsigned short number = 0;
    // A frame whose time cannot be read leaves the last good time in place.
    if (NxTools::NxFrameRawTools::getTimeStampAndNumFrame(frame, start, sample, number))
        m_lastTime = sample.toTimeSpec();
    emitUnuseFrame(frame);
    return true;
}

void NxProcessorMonitor::moveStopProgrammed(Nx::NxTimeSpec const& stop)
{
    // Once the stop has begun the programmed stop time is left as it was.
    if (m_status == RecWaiting || m_status == RecRunning)
        m_programmed.setStopProgrammed(Nx::NxAdvancedTimeSpec(stop, 0));
}

void NxProcessorMonitor::newStatusRecAlarm(NxStatusRec status, NxConf::NxConfProgRec const& programmed)
{
    newStatusRecSub(SUB_ALARM, status, programmed);
}

void NxProcessorMonitor::newStatusRecTransient(NxStatusRec status, NxConf::NxConfProgRec const& programmed)
{
    newStatusRecSub(SUB_TRANSIENT, status, programmed);
}

void NxProcessorMonitor::newStatusRecTrend(NxStatusRec status, NxConf::NxConfProgRec const& programmed)
{
    newStatusRecSub(SUB_TREND, status, programmed);
}

void NxProcessorMonitor::newStatusRecSub(SubRecording sub, NxStatusRec status, NxConf::NxConfProgRec const& programmed)
{
    if (m_sub[sub] == status)
        return;
    // A recording's stop time and type are set as it starts to stop: the end that follows
    // keeps them.
    const bool stops = status == RecStopping || (status == RecIdle && m_sub[sub] != RecStopping);
    // Running to Stopping records the stop data, and so does Running straight to Idle; Stopping to
    // Idle comes through here and leaves them alone.
    if (!stops) {
        m_sub[sub] = status;
        updateMonitorStatus();
        return;
    }
    const Nx::NxAdvancedTimeSpec stop = programmed.getStop();
    const NxConf::NxStopType stopType = programmed.getStatusStop();
    switch (sub) {
    case SUB_ALARM:
        m_programmed.setAlarmStopTime(stop);
        m_programmed.setAlarmStatusStop(stopType);
        break;
    case SUB_TRANSIENT:
        m_programmed.setTransientStopTime(stop);
        m_programmed.setTransientStatusStop(stopType);
        break;
    default:
        m_programmed.setTrendStopTime(stop);
        m_programmed.setTrendStatusStop(stopType);
        break;
    }
    // Set after the stop time and type, because updateMonitorStatus() may call stopMonitor(),
    // which reads the type of each recording that is stopping or idle.
    m_sub[sub] = status;
    updateMonitorStatus();
}

void NxProcessorMonitor::updateMonitorStatus()
{
    if (m_status == RecIdle)
        return;
    int running = 0;
    int stopping = 0;
    int idle = 0;
    for (NxStatusRec s : m_sub) {
        running += s == RecRunning;
        stopping += s == RecStopping;
        idle += s == RecIdle;
    }
    // One running recording is enough to start the session, and none of the steps below is taken
    // while one runs.
    if (running > 0) {
        if (m_status == RecWaiting)
            setMonitorStatus(RecRunning);
        return;
    }
    // The last active recording is stopping, so the session stops with it. Date_Reached has the
    // lowest severity, so the recordings' own reasons win: a trend stopping on Memory Full gives
    // Memory Full. With two stopping, this waits until one of them is idle.
    if (stopping == 1 && idle == SUB_COUNT - 1) {
        stopMonitor(NxConf::NxStopType(NxConf::STOP_TYPE_DATE_REACHED));
        return;
    }
    if (idle == SUB_COUNT)
        validateEnd();
}

// Safe to call repeatedly: it does nothing until the session is stopping and all three recordings
// are idle, then takes the next step that is due. Folder removal comes first, then start
// documents, stop state and pending writes, and last the idle state. False means that something of
// the end is still awaited.
bool NxProcessorMonitor::validateEnd()
{
    if (m_status != RecStopping)
        return true;
    for (NxStatusRec s : m_sub)
        if (s != RecIdle)
            return true;
    if (m_removalPending) {
        // Cleared as the removal starts, so it is asked for once. m_removing then holds the end
        // until the removal is reported done or failed.
        m_removalPending = false;
        m_removing = true;
        m_removalWriter->removeDir(m_dir);
        return true;
    }
    // The rooms are given back once the start documents are on their way (or never to come).
    if (m_building || !m_startRoom.advance([this] { writeJson(); }) ||
        !m_stopDocuments.advance([this] { writeStopFile(); }))
        return false;
    if (!m_pending.isEmpty() || m_removing)
        return false;
    setMonitorStatus(RecIdle);
    return true;
}

void NxProcessorMonitor::startDocumentEnded(QString const& path)
{
    if (m_startDocuments.ended(path))
        documentsWritten();
}

void NxProcessorMonitor::documentsWritten()
{
    if (m_documentsWritten)
        return;
    // Set before the signal, so that a slot asking sessionDocumentsPending() already gets false.
    // The flag also limits the signal to one per session, until startMonitor() lowers it.
    m_documentsWritten = true;
    emit sessionDocumentsWritten();
}

void NxProcessorMonitor::closeStaticFileSlot(QString path)
{
    NxRecordingCampaign::postEvent(m_receiver, path, Nx::MODE_MONITOR, Nx::SUBMODE_FILE_DONE, FileWritten);
    // Comes before validateEnd(), so the campaigns are told about the documents before the session
    // can finish.
    startDocumentEnded(path);
    m_pending.remove(path);
    validateEnd();
}

void NxProcessorMonitor::removeStaticDirSync(QString path)
{
    Q_UNUSED(path)
    m_removing = false;
    validateEnd();
}

void NxProcessorMonitor::syncCreatDirSlot(QString path)
{
    NxRecordingCampaign::postEvent(m_receiver, processorMonitorWithoutSlash(path), Nx::MODE_MONITOR,
                                   Nx::SUBMODE_FILE_DONE, FileFolderCreated);
}

void NxProcessorMonitor::errorWriterSlot(QString path, NxWriterReaderStorage::NxStorageMsgValue code, bool noRoom)
{
    // A start document that failed counts as ended too, and before the return below, or the
    // campaigns would wait for it in vain.
    if (code == NxWriterReaderStorage::CLOSE_WRITE)
        startDocumentEnded(path);
    const NxErrorAcq error = NxRecordingCampaign::errorOfStorage(code, noRoom, m_error);
    if (error == ErrorNone)
        return;
    // A removal that failed is over too: the session must still finish.
    if (code == NxWriterReaderStorage::REMOVE_DIR)
        m_removing = false;
    manageError(error, path);
}

void NxProcessorMonitor::manageError(NxErrorAcq code, QString const& path)
{
    if (NxRecordingCampaign::isFileError(code)) {
        // A failed file is no longer awaited; without this the session would never reach idle.
        m_pending.remove(path);
        // Memory full stays the session's error: a later file error does not replace it.
        if (m_error != ErrorMemoryFull)
            m_error = code;
    } else if (code == ErrorSize) {
        m_error = code;
    }
    if (code != ErrorBusy)
        processorMonitorLogWarn(fmt::format("func {},thread ID {} error {} on {}", Q_FUNC_INFO,
                                            processorMonitorThreadId(), int(code), path.toStdString()));
    NxRecordingCampaign::postEvent(m_receiver, path, Nx::MODE_MONITOR, Nx::SUBMODE_ERROR, code);
    // The failed file may have been the last thing awaited.
    validateEnd();
}

void NxProcessorMonitor::linkFrame()
{
    if (m_linked)
        m_linked->link(NxFrameRaw::FRAME_1B, *this);
}

void NxProcessorMonitor::unlinkFrame()
{
    // The frame type has to match the one in linkFrame(), which is also the only one process()
    // accepts.
    if (m_linked)
        m_linked->unlink(NxFrameRaw::FRAME_1B, *this);
}

void NxProcessorMonitor::connectFinished()
{
    // The unique connection keeps a repeated call from adding a second one. deleteLater() waits
    // for the event loop, so the method that emits finished() can still return into a living
    // object.
    connect(this, &NxConnectFinished::finished, this, &QObject::deleteLater, Qt::UniqueConnection);
    // An idle monitor finishes at once. Otherwise finished() comes from the idle state, after the
    // recordings have ended and the files are closed; a stop already under way just runs on.
    if (m_status == RecIdle)
        emit finished(this);
    else
        stopMonitor(NxConf::NxStopType(NxConf::STOP_TYPE_AUTOMATIC_SHUTDOWN));
}

} // namespace NxAcquisition
