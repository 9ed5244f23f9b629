/*
 * Runs an inrush recording campaign from its programmed start to its last file. Incoming
 * half-cycle frames drive the status from waiting through running and ending to stopping, and the
 * detector's result is turned into start and stop signals for one RMS writer and the waveform
 * writers. Campaign documents are built on a worker thread and written through queued storage
 * requests, whose completions come back as slots. Those slots share a few sets and counters of
 * outstanding work, and each calls validateEndInrush(), which lets the campaign become idle only
 * when nothing is left. Capture writers hold their requests until the start documents have ended.
 */
#include "Acquisition/Inrush/nxprocessorinrush.h"

#include "Acquisition/Inrush/nxwriterinrushrms.h"
#include "Acquisition/Inrush/nxwriterinrushwaveform.h"
#include "Acquisition/nxrecordingcampaign.h"
#include "Common/nxlocator.h"
#include "Common/nxlog.h"
#include "Configuration/Sections/nxconfhookup.h"
#include "Configuration/Sections/nxconfnominal.h"
#include "Configuration/nxconfiguration.h"
#include "FileSystem/nxfilesystem.h"
#include "FrameRaw/nxframe.h"
#include "FrameRaw/nxframeraw1b.h"
#include "StateMachines/nxcontextstatemachines.h"
#include "SystemLog/nxsystemloglib.h"
#include "WriterReaderStorage/Builder/nxthreadjsonbinary.h"
#include "WriterReaderStorage/Builder/nxworkerjsonbinary.h"
#include "WriterReaderStorage/Writer/nxwriter.h"
#include "WriterReaderStorage/Writer/nxwritericp.h"
#include "WriterReaderStorage/Writer/nxwriterjson.h"
#include "WriterReaderStorage/Writer/nxwriterjsonsuperheaderinrush.h"

#include <QFileInfo>

#include <cstring>

namespace NxAcquisition {

namespace {

const auto processorInrushLogger = NX_LOGGER("NxProcessorInrush");

constexpr int tc_c_processorInrushPriority = 10;
// Longest capture, counted from its trigger: 600 s, or 10 minutes, when waveforms are recorded and
// 1800 s, or 30 minutes, for RMS alone.
constexpr long long tc_c_processorInrushLongestWaveNs = 600LL * 1000000000LL;
constexpr long long tc_c_processorInrushLongestRmsNs = 1800LL * 1000000000LL;
// These positions must stay equal to the time stamp table of the detector, because its mask bits
// are turned back into times with them.
constexpr unsigned tc_c_processorInrushUtc[3] = {3540, 3732, 3924};
constexpr unsigned tc_c_processorInrushFrameEnd = 5660;

// Copies the stamp out of the raw frame because its bytes need not be aligned for the type. The
// offset is not checked against the frame's size.
Nx::NxTimeSpec processorInrushTime(NxFrame const& frame, unsigned offset)
{
    Nx::NxTimeSpec t;
    std::memcpy(&t, static_cast<unsigned char const*>(frame.data()) + offset, sizeof t);
    return t;
}

// If no state machines are provided the answer is false, so process() goes on working without
// them.
bool processorInrushIdle()
{
    if (!Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::isProvided())
        return false;
    return Nx::NxLocatorMt<NxCtx::NxContextStateMachines>::get()->inrushState()->status() == NxCtx::RECORDING_IDLE;
}

} // namespace

NxProcessorInrush::NxProcessorInrush(NxProcessorSrcBase* source, QObject* parent, QObject* eventReceiver)
    : NxConnectFinished(parent), NxProcessorSinkBase(source), m_eventReceiver(eventReceiver)
{
    using namespace NxWriterReaderStorage;
    setProcessorName("NxProcessorInrush");
    // All of these writers are children of this object and live across campaigns, unlike the
    // capture writers, which startInrush() creates anew each time.
    m_kindMarker = new NxWriterIcp(tc_c_processorInrushPriority, true, false, this);
    m_campaignMarker = new NxWriterIcp(tc_c_processorInrushPriority, true, false, this);
    m_ssiWriter = new NxWriterJson(tc_c_processorInrushPriority, true, false, this);
    m_startWriter = new NxWriterJson(tc_c_processorInrushPriority, true, false, this);
    m_stopWriter = new NxWriterJson(tc_c_processorInrushPriority, true, false, this);
    m_settingsWriter = new NxWriterJson(tc_c_processorInrushPriority, true, false, this);
    m_rmsDescriptor = new NxWriterJsonSuperHeaderInrush(tc_c_processorInrushPriority, true, false, this);
    m_waveDescriptor = new NxWriterJsonSuperHeaderInrush(tc_c_processorInrushPriority, true, false, this);
    m_reservation = new NxWriter(tc_c_processorInrushPriority, true, false, this);
    m_startRoomWriter = new NxWriter(tc_c_processorInrushPriority, true, false, this);
    // The reservation, the start room and the capture remover are left out of this loop: their
    // outcomes need other handling and are wired separately below.
    for (NxWriter* w :
         std::initializer_list<NxWriter*>{m_kindMarker, m_campaignMarker, m_ssiWriter, m_startWriter, m_stopWriter,
                                          m_settingsWriter, m_rmsDescriptor, m_waveDescriptor}) {
        connect(w, &NxWriter::closeSync, this, &NxProcessorInrush::closeStaticFileSlot);
        connect(w, &NxWriter::errorWriter, this, &NxProcessorInrush::errorWriterSlot);
    }
    m_captureRemover = new NxWriter(tc_c_processorInrushPriority, true, false, this);
    connect(m_captureRemover, &NxWriter::removeSync, this, &NxProcessorInrush::captureFileGone);
    connect(m_captureRemover, &NxWriter::removeDirSync, this, &NxProcessorInrush::captureFileGone);
    // A failed removal is counted as finished. Otherwise its path would stay in m_removals and the
    // campaign could never become idle.
    connect(m_captureRemover, &NxWriter::errorWriter, this, [this](QString path, NxStorageMsgValue, bool) {
        NX_WARN(processorInrushLogger, "cut capture's {} not removed", path);
        captureFileGone(path);
    });
    // The stop document's room is held by the reservation until it is written.
    m_stopWriter->setContainerJsonToTrend(true);
    // The three callbacks cover the room being written, given back and failing. Once it has been
    // given back the end check runs again, since the stop document may now be due.
    m_stopDocuments.attach(
        m_reservation, this, [this](QString path) { closeStaticFileSlot(path); },
        [this] {
            m_stopDocuments.removed();
            validateEndInrush();
        },
        [this](QString path, NxStorageMsgValue code, bool noRoom) { errorWriterSlot(path, code, noRoom); });
    m_startRoom.attach(
        m_startRoomWriter, this,
        [this](QString path) {
            // The room is no campaign file: nobody is told of it.
            m_stateFiles.remove(path);
            validateEndInrush();
        },
        [this] {
            m_startRoom.removed();
            // The documents waited for their room as for a build.
            if (m_jsonPending && m_recorded) {
                // Cleared before the attempt, because validateEndInrush() refuses to finish while
                // it is set.
                m_jsonPending = false;
                m_startRoom.advance([this] { writeJson(); });
            }
            validateEndInrush();
        },
        [this](QString path, NxStorageMsgValue code, bool noRoom) { errorWriterSlot(path, code, noRoom); });
    // The layouts come before initThreadJson(), which reads their sizes for the descriptors.
    m_rmsLayout.init(NxTools::NxBinaryFiles::InrushMeasure, m_system);
    m_waveLayout.init(NxTools::NxBinaryFiles::InrushWaveform, m_system);
    initThreadJson();
}

NxProcessorInrush::~NxProcessorInrush()
{
    unlinkAll();
    // The thread stops before its worker goes, so no build runs on a deleted worker.
    m_thread.reset();
    delete m_worker;
    // Writers that finished by themselves were already set to null by destroyInrushSlot(), so only
    // those of an interrupted campaign are deleted here.
    delete m_rmsWriter;
    for (NxWriterInrushWaveForm*& writer : m_waveWriters) {
        delete writer;
        writer = nullptr;
    }
}

void NxProcessorInrush::initThreadJson()
{
    const QVector<NxWriterReaderStorage::NxWriterIcp*> markers{m_campaignMarker};
    const QVector<NxTools::NxWriterSerializer> documents{
        {m_ssiWriter, &m_ssiSerializer}, {m_settingsWriter, &m_settingsSerializer}, {m_startWriter, &m_programmed}};
    const QVector<NxTools::NxBinaryWriterSerializer> descriptors{
        {m_rmsDescriptor, &m_rmsLayout, int(m_rmsLayout.getAllSize())},
        {m_waveDescriptor, &m_waveLayout, int(m_waveLayout.getAllSize())}};
    m_worker = new NxTools::NxWorkerJsonBinary(&markers, &documents, &descriptors);
    m_thread = std::make_unique<NxTools::NxThreadJsonBinary>();
    m_thread->setObjectName(QStringLiteral("threadJsonInrush"));
    // With the worker living in the other thread, the build signal is queued to it and its answer
    // is queued back. The slot that handles the answer therefore runs in this object's thread, not
    // during the build.
    m_worker->moveToThread(m_thread.get());
    connect(this, &NxProcessorInrush::startBuildSerializerJsonSignal, m_worker,
            &NxTools::NxWorkerJsonBinary::buildJson);
    connect(m_worker, &NxTools::NxWorkerJsonBinary::okFinishedBuildJson, this, &NxProcessorInrush::syncBuildJsonSlot);
}

uint32_t NxProcessorInrush::calculateSizeHeaderFile(NxConf::NxConfInrush& settings)
{
    Q_UNUSED(settings)
    return 0;
}

// True while a capture writer has not yet reported finished; the campaign cannot end before that.
bool NxProcessorInrush::anyWriter() const
{
    if (m_rmsWriter)
        return true;
    for (NxWriterInrushWaveForm* writer : m_waveWriters)
        if (writer)
            return true;
    return false;
}

// File names are appended directly, so m_campaignFolder has to end with a slash. It is set when
// the campaign starts recording.
QString NxProcessorInrush::stopPath() const
{
    return m_campaignFolder + m_programmed.getName() + QStringLiteral("_stop") + QStringLiteral(".iss");
}

// Capture files close into closeInrushFileSlot(), which counts them by capture, while campaign
// documents close into closeStaticFileSlot().
void NxProcessorInrush::connectWriter(NxWriterInrush* writer)
{
    using NxWriterReaderStorage::NxWriter;
    // Its captures wait for the campaign's start documents on the card.
    writer->holdRequests();
    connect(this, &NxProcessorInrush::startInrushSignal, writer, &NxWriterInrush::startInrush);
    connect(this, &NxProcessorInrush::stopInrushSignal, writer, &NxWriterInrush::stopInrush);
    connect(writer, &NxWriter::errorWriter, this, &NxProcessorInrush::errorWriterSlot);
    // Told while the writer still exists; its deletion follows later.
    connect(writer, &NxWriter::finished, this, &NxProcessorInrush::destroyInrushSlot);
    connect(writer, &NxWriter::writeSync, this, &NxProcessorInrush::syncWriteFileSlot);
    connect(writer, &NxWriter::closeSync, this, &NxProcessorInrush::closeInrushFileSlot);
}

// Takes copies of the programme and settings, resets all campaign state, creates the writers and
// asks for the document build. The return value is 0 on every path; a failure shows only through
// manageErrorInrush().
int NxProcessorInrush::startInrush(NxConf::NxConfProgInrush& programmed, NxConf::NxConfInrush& settings,
                                   QString const& folder)
{
    // A refused start leaves the running campaign's copies, layouts and detector alone.
    if (m_status != RecIdle) {
        manageErrorInrush(ErrorBusy, QString());
        return 0;
    }
    NxConf::NxDistributionSystem system;
    NxConf::NxNominalFreq frequency;
    {
        // The configuration handle lives only inside these braces, so it is gone before files are
        // touched or signals sent.
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        system = configuration->hookUp(false)->distributionSystem();
        frequency = configuration->nominal(false)->nominalFreq();
    }
    m_programmed = programmed;
    m_settings = settings;
    m_lastFrameTime = Nx::NxTimeSpec();
    // Cleared so that the first frame is not compared with the last time of an earlier campaign.
    m_frameTime = Nx::NxTimeSpec();
    m_programmed.setStop(Nx::NxAdvancedTimeSpec(NxConf::DEFAULT_STOP_TIME));

    m_trigThreshold = m_settings.getThreshold();
    m_backThreshold = NxInrushDetection::backThresholdOf(m_trigThreshold, m_settings.getHysteresis());
    m_system = system;
    m_rmsLayout.init(NxTools::NxBinaryFiles::InrushMeasure, m_system);
    m_waveLayout.init(NxTools::NxBinaryFiles::InrushWaveform, m_system);
    // This call and the build signal sent at the end both go to the worker's event queue, which
    // keeps their order: the new size is in place before the build. The layout is passed by
    // address and must not change until then.
    QMetaObject::invokeMethod(
        m_worker, [worker = m_worker, descriptor = m_waveDescriptor, layout = &m_waveLayout,
                   size = int(m_waveLayout.getAllSize())] { worker->newSizeMaxJsonBinary(descriptor, layout, size); });
    m_frequency = frequency;

    m_captureState = 0;
    m_detector.setNominalFrequency(m_frequency);
    m_detector.setTrigThreshold(m_trigThreshold);
    m_detector.setBackThreshold(m_backThreshold);
    m_detector.setValidPhases(m_settings.getCurrentFilter());

    m_errorCode = ErrorNone;
    m_captureNumber = 1;
    // The first counter falls when a capture's end is detected and blocks further starts at 0; the
    // second falls when all files of a capture are closed and stops the campaign at 0. With a
    // count of 3, the third end shuts out a fourth capture while its files are still being
    // written.
    m_capturesToEnd = m_capturesToClose = m_programmed.getCount();
    // One file for the RMS writer; each waveform writer created below adds one.
    m_writersPerCapture = 1;
    m_captureFolders.clear();
    m_captureFiles.clear();
    m_cutCaptures.clear();
    m_removals.clear();
    m_kindFolder = folder;
    m_triggerTime = Nx::ERROR_TIME;
    m_stopDocuments.clear();
    m_startRoom.clear();
    m_recorded = false;

    NxFileSystem::NxFileSystem fs;
    if (!QFileInfo(m_kindFolder).isDir()) {
        // On failure the status is still idle and no writer exists yet, so returning is enough.
        if (fs.mkdir(m_kindFolder, 0775) != 0) {
            manageErrorInrush(ErrorDirectory, m_kindFolder);
            return 0;
        }
        syncCreatDirSlot(m_kindFolder);
    }
    const QString markerPath = m_kindFolder + QStringLiteral("Inrush") + QStringLiteral(".icp");
    // The marker belongs to the folder shared by the campaigns, so it is written only when it is
    // not there yet.
    const bool writeMarker = !QFileInfo::exists(markerPath);
    if (writeMarker)
        m_kindMarker->buildIcpString();

    m_startDocuments.clear();
    m_rmsWriter = new NxWriterInrushRMS(source(), &m_programmed, m_system, m_frequency, this);
    connectWriter(m_rmsWriter);
    link(NxFrameRaw::FRAME_1B, *m_rmsWriter);

    if (writeMarker) {
        // The path is entered before the write is requested. Its close or error takes it out
        // again, and the campaign does not end while it is listed.
        m_stateFiles.insert(markerPath, NxStateFileInrush::FileOpen);
        m_kindMarker->writeMarker(markerPath, true);
    }

    if (m_programmed.waveform()) {
        // One waveform file a line of the wiring, as its readers expect.
        const unsigned mask = m_system.curveLines();
        // Bit c of the mask selects channel L1 + c. A mask of 7 creates writers in slots 0 to 2,
        // and with the RMS file each capture then has 4 files.
        for (int c = 0; c < 4; ++c) {
            if (!(mask & (1u << c)))
                continue;
            auto* writer = new NxWriterInrushWaveForm(source(), &m_programmed,
                                                      NxConf::NxChannel(NxConf::Channel(NxConf::CHANNEL_L1 + c)),
                                                      m_system, m_frequency, this);
            m_waveWriters[size_t(c)] = writer;
            connectWriter(writer);
            ++m_writersPerCapture;
        }
    }
    setStatusRec(RecWaiting);
    // The start documents are built now and their room held once they are: what a cut left
    // of an earlier campaign's is given back first.
    m_startRoom.name(m_kindFolder, NxRecordingCampaign::campaignFolder(m_kindFolder, m_programmed.getStart()),
                     QStringLiteral("iss"));
    buildHeaderFile();
    return 0;
}

// Changes the status, announces it and does the work tied to entering it: the folder and start
// documents on running, the finished signal on idle. Other statuses are only stored and announced.
void NxProcessorInrush::setStatusRec(NxStatusRec status)
{
    m_status = status;
    emit newStatusRec(status, m_programmed);
    const QString name = m_programmed.getName();
    if (status == RecRunning) {
        m_campaignFolder = NxRecordingCampaign::campaignFolder(m_kindFolder, m_programmed.getStart());
        NxFileSystem::NxFileSystem fs;
        if (fs.mkdir(m_campaignFolder, 0775) != 0) {
            manageErrorInrush(ErrorDirectory, m_campaignFolder);
            return;
        }
        syncCreatDirSlot(m_campaignFolder);
        // From here on the campaign has something on the card. A build that completes later sees
        // this flag and writes the documents itself.
        m_recorded = true;
        if (!m_jsonPending)
            writeStartDocuments();
        NxRecordingCampaign::postEvent(m_eventReceiver, name, Nx::MODE_INRUSH, Nx::SUBMODE_STATUS,
                                       StatusRecordingStarted);
    } else if (status == RecIdle) {
        NxRecordingCampaign::postEvent(m_eventReceiver, name, Nx::MODE_INRUSH, Nx::SUBMODE_STATUS,
                                       StatusRecordingStopped);
        // A deleteLater() attached by connectFinished() acts only back in the event loop, so the
        // members below can still be used.
        emit finished(this);
        m_captureFolders.clear();
        m_captureState = 0;
    }
}

void NxProcessorInrush::buildHeaderFile()
{
    // Raised before the signal, so the end of the campaign is held back for as long as the build
    // is running.
    m_jsonPending = true;
    emit startBuildSerializerJsonSignal();
}

void NxProcessorInrush::syncBuildJsonSlot()
{
    m_jsonPending = false;
    // Three outcomes: recording has begun and the documents are written now; the campaign still
    // waits and only room is held for them; or it was stopped early, and the writers are let go.
    // The first also covers a campaign already stopping, since m_recorded stays set.
    if (m_recorded) {
        writeStartDocuments();
    } else if (m_status == RecWaiting) {
        // The sizes the worker built, taken before any document is queued: their containers
        // are the storage thread's until the writes complete. The room takes the stop's
        // reservation too.
        const uint64_t stateSize = m_startWriter->getSizeContainer();
        const uint64_t others = m_campaignMarker->container()->getSize() + m_ssiWriter->getSizeContainer() +
                                m_settingsWriter->getSizeContainer() + m_rmsDescriptor->getSizeContainer() +
                                m_waveDescriptor->getSizeContainer();
        m_stateFiles.insert(m_startRoom.path(), NxStateFileInrush::FileOpen);
        m_startRoom.hold(NxRecordingCampaign::stopReservationSize(stateSize, 7, others));
    } else if (!m_startDocuments.pending()) {
        // Stopped before its first record: no start document is to come.
        releaseWriters();
    }
    validateEndInrush();
}

void NxProcessorInrush::writeStartDocuments()
{
    // Until the room is given back the documents wait as for a build.
    m_startRoom.setDue(true);
    // When the room has not been given back yet, the pending flag goes up again and the removal
    // callback from the constructor makes the second attempt.
    if (!m_startRoom.advance([this] { writeJson(); }))
        m_jsonPending = true;
}

// Queues the whole set of start documents. Each path is listed in m_stateFiles and expected in
// m_startDocuments before its write, so a completion always finds its entry. The capture writers
// are released when the last expected one ends.
void NxProcessorInrush::writeJson()
{
    const QString base = m_campaignFolder + m_programmed.getName();
    const QString marker = base + QStringLiteral(".icp");
    m_stateFiles.insert(marker, NxStateFileInrush::FileOpen);
    m_startDocuments.expect(marker);
    // Read once, so the containers, the marker and the reservation are all treated alike.
    const bool held = m_startRoom.held();
    NxRecordingCampaign::inHeldRoom({m_campaignMarker->container(), m_ssiWriter->container(), m_startWriter->container(),
                                     m_settingsWriter->container(), m_rmsDescriptor->container(),
                                     m_waveDescriptor->container()},
                                    held);
    // Markers ask for their room: a full card refuses them rather than keep them empty.
    m_campaignMarker->writeMarker(marker, !held);
    // Built at the start: the programme may have moved since.
    m_startWriter->buildSerializer(&m_programmed);
    const std::pair<NxWriterReaderStorage::NxWriterJson*, QString> before[] = {
        {m_ssiWriter, base + QStringLiteral(".ssi")}, {m_startWriter, base + QStringLiteral("_start.iss")}};
    for (auto const& document : before) {
        m_stateFiles.insert(document.second, NxStateFileInrush::FileOpen);
        m_startDocuments.expect(document.second);
        document.first->writeDocument(document.second, true);
    }
    // Room for the stop document, three times the start document; the built start text
    // is measured rather than built again while its write is in flight.
    const QString reservation = reservationPath();
    // Listed as a state file but not expected as a start document: the campaign's end waits for
    // it, the captures do not.
    m_stateFiles.insert(reservation, NxStateFileInrush::FileOpen);
    m_stopDocuments.reserve(reservation, NxRecordingCampaign::stopReservationSize(m_startWriter->getSizeContainer(), 1),
                            !held);
    const std::pair<NxWriterReaderStorage::NxWriterJson*, QString> after[] = {
        {m_settingsWriter, base + QStringLiteral(".isup")},
        {m_rmsDescriptor, base + QStringLiteral(".icdd")},
        {m_waveDescriptor, base + QStringLiteral(".icwd")}};
    for (auto const& document : after) {
        m_stateFiles.insert(document.second, NxStateFileInrush::FileOpen);
        m_startDocuments.expect(document.second);
        document.first->writeDocument(document.second, true);
    }
}

void NxProcessorInrush::writeStopFile()
{
    const QString path = stopPath();
    // Keeps the campaign from becoming idle until this last document is closed or has failed.
    m_stateFiles.insert(path, NxStateFileInrush::FileOpen);
    NxRecordingCampaign::writeStateDocument(*m_stopWriter, m_programmed, path);
}

// Handles one half-cycle frame: picks its time, detects, passes it to the writers and then decides
// on a stop or a status change. False means the frame was not taken at all; a frame of a wrong
// type is logged, given back and answered with true.
bool NxProcessorInrush::process(NxFrame& frame)
{
    if (processorInrushIdle())
        return false;
    emitUseFrame(frame);
    if (frame.frameType() != NxFrameRaw::FRAME_1B) {
        const std::string line =
            fmt::format("Invalid frame type got {} expected Frame1b", NxFrameRaw::frameTypeName(frame.frameType()));
        NX_ERROR(processorInrushLogger, "{}", line);
        NxSystemLog::NxSystemLogLib(NxSystemLog::SYSTEM_LOG_ERROR, line);
        emitUnuseFrame(frame);
        return true;
    }
    Nx::NxTimeSpec now;
    // Without a usable half-cycle time the stamp at the end of the frame is taken.
    const bool timed = frame.convertTo<NxFrameRaw::NxFrameRaw1b>().getOldestTimeHcWithoutAn(m_system, 0, &now);
    if (!timed || !now.isValid())
        now = processorInrushTime(frame, tc_c_processorInrushFrameEnd);
    // A time before the previous frame's is replaced by the first half-cycle stamp of phase 1.
    if (now < m_frameTime)
        now = processorInrushTime(frame, tc_c_processorInrushUtc[0]);
    m_frameTime = now;
    const long long start = m_programmed.getStart().toNanoSeconds();
    const long long stopProgrammed = m_programmed.getStopProgrammed().toNanoSeconds();
    const long long longest =
        m_programmed.waveform() ? tc_c_processorInrushLongestWaveNs : tc_c_processorInrushLongestRmsNs;

    // After an error, frames are only given back: no detection, no writing and no automatic stop.
    if (m_errorCode != ErrorNone) {
        emitUnuseFrame(frame);
        return true;
    }
    // Detection comes before push(), so the writers are told of a start or end before they receive
    // the frame its half-cycle index refers to. The frame that moves the status to running is not
    // analysed; detection begins with the next one.
    if (m_status == RecRunning || m_status == RecEnding)
        inrushProcess(frame);
    else if (m_status == RecWaiting && now.toNanoSeconds() >= start)
        setStatusRec(RecRunning);

    push(frame);
    // The end-of-frame call follows push(), when the frame has already been passed on.
    if (m_rmsWriter)
        m_rmsWriter->endFrame1B(m_frameTime);
    for (NxWriterInrushWaveForm* writer : m_waveWriters)
        if (writer)
            writer->endFrame1B(m_frameTime);

    // A capture is too long only beyond the limit: with waveforms, exactly 600 s after the trigger
    // still goes on.
    const bool tooLong = m_triggerTime.isValid() && now > m_triggerTime + longest;
    // The first capture moves the status to ending, which is kept after that capture ends. The
    // programmed stop time is tested only while no capture is in progress, so a running one may
    // pass it and is bounded by its longest duration instead.
    if (m_status == RecRunning && m_captureState != 0) {
        if (tooLong)
            stopInrush(NxConf::NxStopType(NxConf::STOP_TYPE_DATE_REACHED));
        else if (m_capturesToClose == 0)
            stopInrush(NxConf::NxStopType(NxConf::STOP_TYPE_MAX_NUMBER_CAMPAIGN));
        else
            setStatusRec(RecEnding);
    } else if ((m_status == RecRunning || m_status == RecEnding) && m_captureState == 0) {
        if (now.toNanoSeconds() > stopProgrammed)
            stopInrush(NxConf::NxStopType(NxConf::STOP_TYPE_DATE_REACHED));
        else if (m_capturesToClose == 0)
            stopInrush(NxConf::NxStopType(NxConf::STOP_TYPE_MAX_NUMBER_CAMPAIGN));
    } else if (m_status == RecEnding) {
        if (tooLong)
            stopInrush(NxConf::NxStopType(NxConf::STOP_TYPE_DATE_REACHED));
        else if (m_capturesToClose == 0)
            stopInrush(NxConf::NxStopType(NxConf::STOP_TYPE_MAX_NUMBER_CAMPAIGN));
    } else if (m_status == RecWaiting && now.toNanoSeconds() >= start) {
        setStatusRec(RecRunning);
    }
    emitUnuseFrame(frame);
    return true;
}

// Turns the detector's masks into numbered capture folders and writer signals, half-cycle by
// half-cycle.
void NxProcessorInrush::inrushProcess(NxFrame& frame)
{
    NxInrushDetectionResult result;
    m_detector.frameAnalyze(frame, m_captureState, &result);
    const int slotCount = m_frequency.value() == NxConf::NOMINAL_FREQ_50HZ ? 20 : 24;
    // The last half-cycle stamp of phase 1, which becomes the stop time of the campaign. At 50 Hz
    // it lies at 3540 + 8 * 19 = 3692, at 60 Hz at 3540 + 8 * 23 = 3724.
    m_lastFrameTime = processorInrushTime(frame, tc_c_processorInrushUtc[0] + 8u * unsigned(slotCount - 1));
    // Stored before the early return below, because a frame without a start or end still has to
    // carry the state on.
    m_captureState = result.captureState;
    const uint32_t triggers[3] = {result.triggerMaskA1, result.triggerMaskA2, result.triggerMaskA3};
    const uint32_t ends[3] = {result.endMaskA1, result.endMaskA2, result.endMaskA3};
    if (!(triggers[0] | triggers[1] | triggers[2] | ends[0] | ends[1] | ends[2]))
        return;
    for (int i = 0; i < slotCount; ++i) {
        const uint32_t b = 1u << i;
        // The end belongs to the capture in progress: it goes before a start in the same
        // half-cycle, which would otherwise take its trigger time.
        if (((ends[0] | ends[1] | ends[2]) & b) && m_capturesToEnd != 0) {
            --m_capturesToEnd;
            // The stamp is taken from the phase whose mask has the bit, the one that triggered the
            // capture.
            const int phase = (ends[0] & b) ? 0 : (ends[1] & b) ? 1 : 2;
            const Nx::NxTimeSpec end = processorInrushTime(frame, tc_c_processorInrushUtc[phase] + 8u * unsigned(i));
            emit stopInrushSignal(m_triggerTime, end, uint32_t(i));
        }
        if (((triggers[0] | triggers[1] | triggers[2]) & b) && m_capturesToEnd != 0) {
            // The number is padded to four digits, so the first capture goes into 0001 and the
            // twelfth into 0012.
            QString folder = m_campaignFolder + QStringLiteral("%1").arg(m_captureNumber, 4, 10, QLatin1Char('0'));
            ++m_captureNumber;
            NxFileSystem::NxFileSystem fs;
            // A failure leaves the remaining half-cycles of this frame unhandled, and no writer is
            // told of the start.
            if (fs.mkdir(folder, 0775) != 0) {
                manageErrorInrush(ErrorDirectory, folder);
                return;
            }
            syncCreatDirSlot(folder);
            // The slash is added after the folder is announced. closeInrushFileSlot() looks
            // captures up by the path including it.
            folder += QLatin1Char('/');
            m_captureFolder = folder;
            const int phase = (triggers[0] & b) ? 0 : (triggers[1] & b) ? 1 : 2;
            m_triggerTime = processorInrushTime(frame, tc_c_processorInrushUtc[phase] + 8u * unsigned(i));
            // The number of files still to close for this capture, entered before the writers are
            // told to begin.
            m_captureFolders.insert(folder, m_writersPerCapture);
            // Phases count from 0 here and filters from 1, so phase 0 is passed as filter value 1.
            emit startInrushSignal(m_triggerTime, folder, NxConf::NxCurrentFilter(NxConf::CurrentFilter(phase + 1)),
                                   uint32_t(i));
        }
    }
}

// Begins the stop and returns true in every case; the end itself may come much later through
// validateEndInrush(). A second call while stopping changes nothing, and a call when idle only
// announces idle again.
bool NxProcessorInrush::stopInrush(NxConf::NxStopType const& stopType)
{
    if (m_status == RecStopping)
        return true;
    if (m_status == RecIdle) {
        setStatusRec(RecIdle);
        return true;
    }
    // Worked out before the status changes, since it depends on the old one. A campaign that never
    // left waiting, or that stops on an error, gets no stop document.
    const bool noStopFile = m_status == RecWaiting || stopType == NxConf::STOP_TYPE_ERROR;
    setStatusRec(RecStopping);
    emit disconnectFrameInrushSignal();
    m_programmed.setStopType(stopType);
    // The stop document is decided before the writers stop: one of them may end the
    // campaign at once. It follows the start files and every capture file, and the
    // reservation gives its room back once they are closed.
    if (!noStopFile)
        m_programmed.setStop(Nx::NxAdvancedTimeSpec(m_lastFrameTime));
    m_stopDocuments.setDue(!noStopFile);
    // A writer that finishes inside stop() sets its own pointer to null through
    // destroyInrushSlot(), which is why each pointer is tested just before use.
    if (m_rmsWriter)
        m_rmsWriter->stop(true);
    for (NxWriterInrushWaveForm* writer : m_waveWriters)
        if (writer)
            writer->stop(true);
    // No start document is on its way or to come: nothing is to wait for.
    if (!m_jsonPending && !m_startDocuments.pending())
        releaseWriters();
    // Covers the case where nothing is outstanding and no later completion would trigger the
    // check.
    validateEndInrush();
    return true;
}

// Lifts the hold set in connectWriter(). Writers that are already gone are passed over.
void NxProcessorInrush::releaseWriters()
{
    if (m_rmsWriter)
        m_rmsWriter->releaseRequests();
    for (NxWriterInrushWaveForm* writer : m_waveWriters)
        if (writer)
            writer->releaseRequests();
}

void NxProcessorInrush::startDocumentEnded(QString const& path)
{
    // Reached for failed closes as well as good ones, so a start document that cannot be written
    // does not hold the captures back for ever.
    if (m_startDocuments.ended(path))
        releaseWriters();
}

// In any other status the new end is dropped. An accepted one takes effect with the next frame, as
// process() reads the programmed stop each time.
void NxProcessorInrush::moveStopProgrammed(Nx::NxTimeSpec const& stop)
{
    // With a capture in progress it records too: the capture ends first, then the campaign at
    // its new end, as a remote or page move of the end has been answered.
    if (m_status == RecWaiting || m_status == RecRunning || m_status == RecEnding)
        m_programmed.setStopProgrammed(Nx::NxAdvancedTimeSpec(stop));
}

// Advances the end of the campaign as far as it can go and returns true only when idle is reached.
// A false return is no failure: the completion still awaited calls this again. The order matters:
// writers first, then the start room, cut captures, the stop document and finally the remaining
// state files.
bool NxProcessorInrush::validateEndInrush()
{
    if (m_status != RecStopping || m_jsonPending || anyWriter())
        return false;
    // A campaign stopped before its first record gives its start room back.
    if (!m_startRoom.advance([this] { writeJson(); }))
        return false;
    // With no writer left, no further file can be added to a capture that is being removed.
    removeCutCaptures();
    if (!m_removals.isEmpty())
        return false;
    if (!m_stopDocuments.advance([this] { writeStopFile(); }))
        return false;
    if (!m_stateFiles.isEmpty())
        return false;
    setStatusRec(RecIdle);
    return true;
}

void NxProcessorInrush::noteCaptureFile(QString const& path, bool cut)
{
    // The folder is kept with its slash. For a campaign folder ending in C1/, a file in C1/0001/
    // is noted, while a document directly in C1/ is not. The test for an empty campaign folder is
    // needed because every path starts with an empty string.
    const QString folder = path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
    if (m_campaignFolder.isEmpty() || folder == m_campaignFolder || !folder.startsWith(m_campaignFolder))
        return;
    m_captureFiles[folder].insert(path);
    // One cut file condemns the whole folder, including files that closed well.
    if (cut)
        m_cutCaptures.insert(folder);
}

// A capture a full card or a failing write cut short leaves no file of it: the reader
// takes a capture's files whole or not at all.
void NxProcessorInrush::removeCutCaptures()
{
    for (QString const& folder : qAsConst(m_cutCaptures)) {
        for (QString const& path : m_captureFiles.value(folder)) {
            // Each path is listed before its removal is requested, so the end check cannot find
            // the set empty too early.
            m_removals.insert(path);
            m_captureRemover->remove(path);
        }
        // The directory is named without its slash and requested after its files, since it can
        // only be removed once empty.
        const QString dir = folder.left(folder.size() - 1);
        m_removals.insert(dir);
        m_captureRemover->removeEmptyDir(dir);
    }
    // Emptied so that the next end check does not ask for the same removals again.
    m_cutCaptures.clear();
}

void NxProcessorInrush::captureFileGone(QString const& path)
{
    // Called for failed removals too; the path must be spelled as it was when requested.
    m_removals.remove(path);
    validateEndInrush();
}

// Detaches a finished writer and forgets it without deleting it. Both signal directions are cut,
// so nothing from it or to it arrives during the time until its deletion. Only the RMS writer was
// linked to the frames here, so only it is unlinked.
void NxProcessorInrush::destroyInrushSlot(QObject* writer)
{
    if (m_rmsWriter && writer == static_cast<QObject*>(m_rmsWriter)) {
        unlink(NxFrameRaw::FRAME_1B, *m_rmsWriter);
        disconnect(m_rmsWriter, nullptr, this, nullptr);
        disconnect(this, nullptr, m_rmsWriter, nullptr);
        m_rmsWriter = nullptr;
    }
    for (NxWriterInrushWaveForm*& wave : m_waveWriters) {
        if (wave && writer == static_cast<QObject*>(wave)) {
            disconnect(wave, nullptr, this, nullptr);
            disconnect(this, nullptr, wave, nullptr);
            wave = nullptr;
        }
    }
    validateEndInrush();
}

void NxProcessorInrush::closeStaticFileSlot(QString path)
{
    NxRecordingCampaign::postEvent(m_eventReceiver, path, Nx::MODE_INRUSH, Nx::SUBMODE_FILE_DONE, FileWritten);
    // Entries are cleared before the end check, which would otherwise still count this file as
    // open.
    m_stateFiles.remove(path);
    startDocumentEnded(path);
    validateEndInrush();
}

void NxProcessorInrush::closeInrushFileSlot(QString path)
{
    // Good files are remembered as well, because another file of the same capture may yet be cut
    // and all of them then have to go.
    noteCaptureFile(path, false);
    NxRecordingCampaign::postEvent(m_eventReceiver, path, Nx::MODE_INRUSH, Nx::SUBMODE_FILE_DONE, FileWritten);
    const QString folder = path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
    auto it = m_captureFolders.find(folder);
    if (it == m_captureFolders.end())
        return;
    // With one RMS and three waveform files the count runs from 4 to 0, and only the fourth close
    // counts the capture as done. The stop this may bring is decided in process() with the next
    // frame.
    if (--it.value() == 0) {
        m_captureFolders.erase(it);
        --m_capturesToClose;
    }
}

void NxProcessorInrush::syncWriteFileSlot(QString path)
{
    NxRecordingCampaign::postEvent(m_eventReceiver, path, Nx::MODE_INRUSH, Nx::SUBMODE_FILE_DONE, FileWritten);
}

void NxProcessorInrush::syncCreatDirSlot(QString path)
{
    // Folders are announced without a trailing slash, whichever way the caller spelled them.
    if (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    NxRecordingCampaign::postEvent(m_eventReceiver, path, Nx::MODE_INRUSH, Nx::SUBMODE_FILE_DONE, FileFolderCreated);
}

void NxProcessorInrush::errorWriterSlot(QString path, NxWriterReaderStorage::NxStorageMsgValue code, bool noRoom)
{
    // A failed close is the last thing heard of that document, so it counts as ended.
    if (code == NxWriterReaderStorage::CLOSE_WRITE)
        startDocumentEnded(path);
    const NxErrorAcq error = NxRecordingCampaign::errorOfStorage(code, noRoom, m_errorCode);
    // Noted before the error is handled, because that runs the end check, which must already know
    // of the cut capture. A failed removal does not mark a capture as cut.
    noteCaptureFile(path, NxRecordingCampaign::isFileError(error) && error != ErrorRemove);
    if (error != ErrorNone)
        manageErrorInrush(error, path);
}

// Stores the error, tells the event receiver and checks whether the campaign can end. For a file
// error the path leaves m_stateFiles, as no close will follow to take it out.
void NxProcessorInrush::manageErrorInrush(NxErrorAcq code, QString const& path)
{
    if (NxRecordingCampaign::isFileError(code)) {
        m_stateFiles.remove(path);
        // A full card stays the recorded reason: later file errors caused in its wake do not
        // replace it.
        if (m_errorCode != ErrorMemoryFull)
            m_errorCode = code;
    } else if (code == ErrorSize) {
        m_errorCode = code;
    }
    NxRecordingCampaign::postEvent(m_eventReceiver, path, Nx::MODE_INRUSH, Nx::SUBMODE_ERROR, code);
    validateEndInrush();
}

// Makes the object delete itself once it is finished. When idle it finishes at once; otherwise a
// stop is started and the signal comes from setStatusRec() on reaching idle. The unique connection
// keeps a repeated call from attaching the deletion twice.
void NxProcessorInrush::connectFinished()
{
    connect(this, &NxConnectFinished::finished, this, &QObject::deleteLater, Qt::UniqueConnection);
    if (m_status == RecIdle)
        emit finished(this);
    else
        stopInrush(NxConf::NxStopType(NxConf::STOP_TYPE_AUTOMATIC_SHUTDOWN));
}

} // namespace NxAcquisition
