/*
 * Runs a trend campaign from start to stop. startTrend() creates a writer per selected frame type,
 * claims card space and has the JSON documents built on a worker thread. process() takes the
 * campaign to recording with its first frame, folds the extremes and pushes frames to the writers.
 * stopTrend() closes the writers, after which the stop documents are written. Completions call
 * validateEndTrend(), which returns to idle only when no writer, document build, reserved room or
 * entry of m_pending is left.
 */
#include "Acquisition/Trend/nxprocessortrend.h"

#include "Acquisition/Trend/nxtrendsize.h"
#include "Acquisition/Trend/nxwritertrend.h"
#include "Acquisition/nxrecordingcampaign.h"
#include "Common/nxlog.h"
#include "Configuration/Trend/nxaggregationperiodtrend.h"
#include "ConfigurationEnums/nxstoptype.h"
#include "FileSystem/nxfilesystem.h"
#include "FrameRaw/nxframe.h"
#include "SystemLog/nxsystemloglib.h"
#include "WriterReaderStorage/Builder/nxthreadjsonbinary.h"
#include "WriterReaderStorage/Builder/nxworkerjsonbinary.h"
#include "WriterReaderStorage/Writer/nxwriter.h"
#include "WriterReaderStorage/Writer/nxwriterbinary.h"
#include "WriterReaderStorage/Writer/nxwritericp.h"
#include "WriterReaderStorage/Writer/nxwriterjson.h"
#include "WriterReaderStorage/Writer/nxwriterjsonbinary.h"
#include "tools/Crc/nxcrc32.h"
#include "tools/JsonBinary/nxfooterbinaryfile.h"
#include "tools/JsonBinary/nxheaderbinaryfile.h"

#include <QFileInfo>
#include <QThread>

#include <cstring>

namespace NxAcquisition {

namespace {

const auto processorTrendLogger = NX_LOGGER("NxProcessorTrend");

constexpr int tc_c_processorTrendPriority = 10;

void processorTrendLogDebug(std::string const& line)
{
    NX_DEBUG(processorTrendLogger, "{}", line);
    NxSystemLog::NxSystemLogLib(NxSystemLog::SYSTEM_LOG_DEBUG, line);
}

std::string processorTrendThreadId()
{
    return fmt::format("{}", reinterpret_cast<uintptr_t>(QThread::currentThreadId()));
}

// The inverse, frame type minus 8, is used in process() to find the writer's slot; the two
// mappings have to stay in step.
NxFrameRaw::NxFrameType processorTrendType(int slot)
{
    return static_cast<NxFrameRaw::NxFrameType>(NxFrameRaw::FRAME_5 + slot);
}

// Where a trend frame holds the start and the end of its record's period.
constexpr unsigned tc_c_processorTrendRecordStart = 80;
constexpr unsigned tc_c_processorTrendRecordEnd = 88;

} // namespace

NxProcessorTrend::NxProcessorTrend(NxProcessorSrcBase* source, QObject* parent, QObject* contextMgr)
    : NxConnectFinished(parent), NxProcessorSinkBase(source), m_contextMgr(contextMgr)
{
    using namespace NxWriterReaderStorage;
    setProcessorName("NxProcessorTrend");
    m_kindMarker = new NxWriterIcp(tc_c_processorTrendPriority, true, false, this);
    m_campaignMarker = new NxWriterIcp(tc_c_processorTrendPriority, true, false, this);
    m_ssiWriter = new NxWriterJson(tc_c_processorTrendPriority, true, false, this);
    m_startWriter = new NxWriterJson(tc_c_processorTrendPriority, true, false, this);
    m_stopWriter = new NxWriterJson(tc_c_processorTrendPriority, true, false, this);
    m_confWriter = new NxWriterJson(tc_c_processorTrendPriority, true, false, this);
    m_minMaxWriter = new NxWriterBinary(tc_c_processorTrendPriority, true, false, this);
    m_minMaxDescriptor = new NxWriterJsonBinary(tc_c_processorTrendPriority, true, false, this);
    // Writes no document: it creates and removes the files that hold room on the card for the
    // start and stop documents.
    m_stopReservation = new NxWriter(tc_c_processorTrendPriority, true, false, this);
    connect(m_stopReservation, &NxWriter::closeSync, this, &NxProcessorTrend::closeSlotFileStatic);
    connect(m_stopReservation, &NxWriter::removeSync, this, &NxProcessorTrend::reservationRemoved);
    // A failed removal counts as done. Otherwise the path would stay in m_reservations and
    // validateEndTrend() would wait for it without end.
    connect(m_stopReservation, &NxWriter::errorWriter, this, [this](QString path, NxStorageMsgValue code, bool noRoom) {
        if (code == REMOVE)
            reservationRemoved(path); // the documents are tried all the same
        else
            errorWriterSlot(path, code, noRoom);
    });
    for (NxWriterJson* w :
         {m_ssiWriter, m_startWriter, m_stopWriter, m_confWriter, static_cast<NxWriterJson*>(m_minMaxDescriptor)})
        w->setContainerJsonToTrend(true);
    m_minMaxWriter->setContainerHeaderFooterinTrend(true);
    // m_stopReservation is not in this list, since its errors go through the handler above.
    for (NxWriter* w :
         std::initializer_list<NxWriter*>{m_kindMarker, m_campaignMarker, m_ssiWriter, m_startWriter, m_stopWriter,
                                          m_confWriter, m_minMaxWriter, m_minMaxDescriptor}) {
        connect(w, &NxWriter::closeSync, this, &NxProcessorTrend::closeSlotFileStatic);
        connect(w, &NxWriter::errorWriter, this, &NxProcessorTrend::errorWriterSlot);
    }
    initThreadJson();
}

NxProcessorTrend::~NxProcessorTrend()
{
    // The thread object goes before the worker that lives on it. The worker was created without a
    // parent, as moveToThread() requires, so it is deleted by hand.
    m_thread.reset();
    delete m_worker;
    // The writers are children too, but QObject would delete them only after the members are gone,
    // and they were given a pointer to m_trend.
    for (NxWriterTrend*& writer : m_writers) {
        delete writer;
        writer = nullptr;
    }
}

void NxProcessorTrend::initThreadJson()
{
    const QVector<NxWriterReaderStorage::NxWriterIcp*> markers{m_campaignMarker};
    // The stop document is not among these: its stop type and stop time are known only in
    // stopTrend().
    const QVector<NxTools::NxWriterSerializer> documents{
        {m_ssiWriter, &m_ssiSerializer}, {m_confWriter, &m_trendSerializer}, {m_startWriter, &m_programmed}};
    // The layout has not been initialised yet, so this size is provisional;
    // CalculateSizeHeaderFile() sends the worker the real one before a build is started.
    const QVector<NxTools::NxBinaryWriterSerializer> descriptors{
        {m_minMaxDescriptor, &m_minMaxLayout, int(m_minMaxLayout.m_sizeFrame)}};
    m_worker = new NxTools::NxWorkerJsonBinary(&markers, &documents, &descriptors);
    m_thread = std::make_unique<NxTools::NxThreadJsonBinary>();
    m_thread->setObjectName(QStringLiteral("fileWriterManager"));
    m_worker->moveToThread(m_thread.get());
    // The worker lives on the other thread, so both connections are queued: buildJson runs there,
    // and syncBuildJson comes back on this object's thread.
    connect(this, &NxProcessorTrend::startBuildSerializerJson, m_worker, &NxTools::NxWorkerJsonBinary::buildJson);
    connect(m_worker, &NxTools::NxWorkerJsonBinary::okFinishedBuildJson, this, &NxProcessorTrend::syncBuildJson);
}

uint32_t NxProcessorTrend::CalculateSizeHeaderFile(NxConf::NxConfTrend& trend)
{
    m_minMax.init(&trend);
    // The descriptor is built on the JSON thread while the records are folded into m_minMax:
    // it reads a layout of its own, set here only while no build is pending (before a start).
    if (!m_jsonPending)
        m_minMaxLayout.init(&trend);
    // Runs on the worker's thread. Posted before startTrend() emits the build signal, it is also
    // handled before that build.
    QMetaObject::invokeMethod(
        m_worker, [worker = m_worker, descriptor = m_minMaxDescriptor, layout = &m_minMaxLayout,
                   size = int(m_minMaxLayout.m_sizeFrame)] { worker->newSizeMaxJsonBinary(descriptor, layout, size); });
    return m_minMax.m_sizeFrame + NxTools::NxBinaryFiles::NxFooterBinaryFile::GetSize() +
           NxTools::NxBinaryFiles::NxHeaderBinaryFile::GetSize() + NxTrendFileSize::FIXED_PART;
}

bool NxProcessorTrend::anyWriter() const
{
    for (NxWriterTrend* writer : m_writers)
        if (writer)
            return true;
    return false;
}

bool NxProcessorTrend::startTrend(NxConf::NxConfProgTrend& programmed, NxConf::NxConfTrend& trend,
                                  QString const& kindFolder)
{
    // A refused start must leave the running campaign's copies alone.
    if (m_status != RecIdle) {
        ManageErrorTrend(ErrorBusy, QString());
        return false;
    }
    // The writers and the worker are given pointers to these members, so overwriting them would
    // change a campaign under way.
    m_programmed = programmed;
    m_trend = trend;
    const QString name = m_programmed.getName();
    m_error = ErrorNone;
    m_pending.clear();
    m_startDocuments.clear();
    m_reservations.clear();
    m_reservationRemoving = false;
    m_startRoomDue = false;
    m_startRoomHeld = false;
    m_recorded = false;
    m_stopFilesDue = false;
    m_lastFrameTime = Nx::NxAdvancedTimeSpec();
    // A start that fails below returns false with the status still RecWaiting; stopTrend() is what
    // brings it back to idle.
    setStatusRec(RecWaiting);
    m_kindFolder = kindFolder;

    NxFileSystem::NxFileSystem fs;
    const QFileInfo kind(m_kindFolder);
    if (!kind.isDir() && fs.mkdir(m_kindFolder, 0775) != 0) {
        ManageErrorTrend(ErrorDirectory, m_kindFolder);
        return false;
    }
    const QString markerPath = m_kindFolder + QStringLiteral("Trend") + QStringLiteral(".icp");
    // The marker belongs to the kind folder and is shared by its campaigns, so an existing one is
    // neither counted nor rewritten.
    const bool writeMarker = !QFileInfo::exists(markerPath);
    uint64_t markerSize = 0;
    if (writeMarker)
        markerSize = uint64_t(m_kindMarker->buildIcpString());
    m_folder = NxRecordingCampaign::campaignFolder(m_kindFolder, m_programmed.getStart());

    uint64_t total = CalculateSizeHeaderFile(m_trend) + markerSize;
    // Worked in nanoseconds, then turned into seconds: a stop one hour after the start gives 3600.
    // A stop at or before the start counts as a span of 0.
    const long long spanNs = m_programmed.getStopProgrammed().toNanoSeconds() - m_programmed.getStart().toNanoSeconds();
    const double during = spanNs > 0 ? spanNs / 1e9 : 0.0;
    // Starts at the type of the last slot, 8 + 7. With slots 1 and 2 selected it ends at 9, the
    // only type process() then takes the extremes from.
    m_lowestType = 15;
    const uint16_t mask = m_programmed.getListFrame();
    for (int slot = 0; slot < 8; ++slot) {
        if (!(mask & (1u << slot)))
            continue;
        const NxFrameRaw::NxFrameType type = processorTrendType(slot);
        m_lowestType = std::min<uint16_t>(m_lowestType, uint16_t(8 + slot));
        const NxConf::AggregationPeriod period =
            NxConf::NxAggregationPeriodTrend::toPeriodFromFrame(m_programmed.getAggregationPeriod(), type);
        auto* writer = new NxWriterTrend(source(), &m_trend, type, period, m_folder, this);
        // The writer waits for the campaign's documents; describeWriters() lifts this once they
        // have ended.
        writer->setCampaignDescribed(false);
        m_writers[slot] = writer;
        connect(writer, &NxWriterReaderStorage::NxWriter::errorWriter, this, &NxProcessorTrend::errorWriterSlot);
        connect(writer, &NxWriterReaderStorage::NxWriter::finished, this, &NxProcessorTrend::destroyedTrend);
        connect(writer, &NxWriterTrend::syncRemoveFileTrend, this, &NxProcessorTrend::syncRemoveFileTrend);
        connect(writer, &NxWriterReaderStorage::NxWriter::writeSync, this, &NxProcessorTrend::syncWriteFile);
        connect(writer, &NxWriterTrend::syncCreatDirectory, this, &NxProcessorTrend::syncCreatDir);
        NxTrendFileSize file;
        file.fullSize = uint32_t(writer->getSizeMax());
        file.fullDuring = writer->duringMaxTime();
        file.recordSize = writer->getSizeFrame();
        file.periodSeconds = NxConf::NxAggregationPeriodTrend::toSeconds(period);
        // The same sum per type as in DuringToSize(), so the estimate shown before a start and the
        // space claimed here have to change together.
        total += file.shareFor(during) + NxWriterTrend::getSizeMaxJsonFile();
        link(type, *writer);
    }
    // Claims the estimated size on the card. Later moves of the start or stop adjust this amount,
    // and the return to idle resets it.
    if (!fs.setOffset(NxFileSystem::SD_CARD, int64_t(total))) {
        ManageErrorTrend(ErrorSize, name);
        return false;
    }
    if (writeMarker) {
        // Entered before the request, so that its completion finds the path to remove.
        m_pending.insert(markerPath, true);
        m_kindMarker->writeMarker(markerPath);
    }
    // The stop's room is held from now on, and the start documents' once they are built: a
    // card that fills before the first record still takes the campaign's start and stop.
    // Until the campaign's folder is made they wait in the kind folder, under its name; what
    // a cut left there of an earlier campaign is given back first.
    NxRecordingCampaign::removeWaitingRooms(m_kindFolder, QStringLiteral("trs"));
    m_stopRoom = NxRecordingCampaign::waitingRoom(m_folder, QStringLiteral("_stop.trs.tmp"));
    m_startRoom = NxRecordingCampaign::waitingRoom(m_folder, QStringLiteral("_start.trs.tmp"));
    const uint64_t extremesSize = NxTools::NxBinaryFiles::NxHeaderBinaryFile::GetSize() + m_minMax.m_sizeFrame +
                                  NxTools::NxBinaryFiles::NxFooterBinaryFile::GetSize();
    // Built this early only to learn its size for the reservation.
    const auto stateSize = uint64_t(m_stopWriter->buildSerializer(&m_programmed));
    reserve(reservationPath(), stopRoomSize(stateSize, extremesSize), true);
    // Returns at once. The start room is reserved in syncBuildJson(), when the sizes of the built
    // documents are known.
    BuildHeaderFile();
    NxRecordingCampaign::postEvent(m_contextMgr, name, Nx::MODE_TREND, Nx::SUBMODE_STATUS, StatusStartAccepted);
    return true;
}

bool NxProcessorTrend::process(NxFrame& frame)
{
    // The frame is claimed for the length of this call, and each return below has to release it.
    emitUseFrame(frame);
    if (m_error != ErrorNone) {
        emitUnuseFrame(frame);
        return false;
    }
    auto* data = static_cast<unsigned char*>(frame.data());
    // A period begun before the campaign's start is not the campaign's: the board may still be
    // closing one of a trend programmed before, and the campaign starts with its own first.
    // The start is compared in the whole seconds the board is programmed with.
    Nx::NxTimeSpec begun;
    // Copied out because the record sits at a byte offset in a raw buffer, with no promise of
    // alignment for the type.
    std::memcpy(&begun, data + tc_c_processorTrendRecordStart, sizeof begun);
    // An invalid or default time is not judged and the frame goes on. For a start at 10:00:00.5, a
    // period begun at 10:00:00.0 is accepted, as the seconds are equal.
    if (begun.isValid() && begun != Nx::DEFAULT_TIME && begun.seconds < m_programmed.getStart().toTimeSpec().seconds) {
        emitUnuseFrame(frame);
        return false;
    }
    if (m_status == RecWaiting) {
        processorTrendLogDebug(fmt::format("----func {},thread ID {} first frame trend num frame {}", Q_FUNC_INFO,
                                           processorTrendThreadId(), int(frame.frameType())));
        setStatusRec(RecRunning);
    } else if (m_status != RecRunning) {
        emitUnuseFrame(frame);
        return false;
    }
    const int slot = int(frame.frameType()) - 8;
    if (slot >= 0 && slot < 8 && m_writers[slot]) {
        // With types 9 and 10 selected, only 9 updates m_minMax; frames of type 10 just go to
        // their writer.
        if (frame.frameType() == m_lowestType)
            m_minMax.setMeasureMinMax(m_writers[slot]->getFrameTrend(), data + 8);
        Nx::NxTimeSpec last;
        std::memcpy(&last, data + tc_c_processorTrendRecordEnd, sizeof last);
        // stopTrend() takes this as the campaign's stop, so the stop is the end of the last period
        // received and not the moment of the request.
        m_lastFrameTime = last;
    }
    push(frame);
    emitUnuseFrame(frame);
    return false;
}

void NxProcessorTrend::setStatusRec(NxStatusRec status)
{
    // Emitted before m_status changes: a directly connected slot that asks this object still sees
    // the former state.
    emit newStatusRec(status, m_programmed);
    m_status = status;
    const QString name = m_programmed.getName();
    if (status == RecRunning) {
        NxFileSystem::NxFileSystem fs;
        // The folder is made with the first accepted record, so a campaign stopped while waiting
        // leaves none behind.
        if (fs.mkdir(m_folder, 0775) != 0) {
            ManageErrorTrend(ErrorDirectory, m_folder);
            return;
        }
        syncCreatDir(m_folder);
        m_recorded = true;
        // The stop's room goes with the campaign, its removal with the campaign's.
        const QString inside = m_folder + name + QStringLiteral("_stop.trs.tmp");
        // Only a room whose file is closed is moved. If it is still pending or the rename fails,
        // it keeps its old path in m_reservations and is removed from there at the end.
        if (m_reservations.contains(m_stopRoom) && !m_pending.contains(m_stopRoom) &&
            fs.rename(m_stopRoom, inside) == 0) {
            m_reservations.remove(m_stopRoom);
            m_stopRoom = inside;
            m_reservations.insert(m_stopRoom);
        }
        // With a build still running, syncBuildJson() writes the documents instead, because
        // m_recorded is now set.
        if (!m_jsonPending)
            writeStartDocuments();
        NxRecordingCampaign::postEvent(m_contextMgr, name, Nx::MODE_TREND, Nx::SUBMODE_STATUS, StatusRecordingStarted);
    } else if (status == RecIdle) {
        NxFileSystem::NxFileSystem().resetOffset(NxFileSystem::SD_CARD);
        NxRecordingCampaign::postEvent(m_contextMgr, name, Nx::MODE_TREND, Nx::SUBMODE_STATUS, StatusRecordingStopped,
                                       m_lastFrameTime.toTimeSpec());
        emit finished(this);
    }
}

void NxProcessorTrend::BuildHeaderFile()
{
    // Holds back validateEndTrend() and the start documents until syncBuildJson() clears it.
    m_jsonPending = true;
    emit startBuildSerializerJson();
}

void NxProcessorTrend::syncBuildJson()
{
    m_jsonPending = false;
    // Recording began during the build, so the documents are due now and no room has to be kept
    // for them.
    if (m_recorded) {
        writeStartDocuments();
    } else if (m_status == RecWaiting) {
        // The sizes the worker built, taken before any document is queued: their containers
        // are the storage thread's until the writes complete.
        const uint64_t stateSize = m_startWriter->getSizeContainer();
        const uint64_t descriptorSize = m_minMaxDescriptor->getSizeContainer();
        // Each data writer's layout descriptor is about the size of the extremes' one.
        int writers = 0;
        for (NxWriterTrend* writer : m_writers)
            writers += writer ? 1 : 0;
        // One descriptor for the extremes and one per writer: three writers count four times
        // descriptorSize.
        const uint64_t others = m_campaignMarker->container()->getSize() + m_ssiWriter->getSizeContainer() +
                                m_confWriter->getSizeContainer() + (1 + writers) * descriptorSize;
        reserve(startRoomPath(), startRoomSize(stateSize, writers, others), false);
    }
    // A stop requested during the build was held by m_jsonPending and can go on now.
    validateEndTrend();
}

void NxProcessorTrend::reserve(QString const& path, uint64_t size, bool checkSpace)
{
    // The path is tracked twice: in m_pending until the room's file is closed, and in
    // m_reservations until it is removed.
    m_pending.insert(path, true);
    m_reservations.insert(path);
    m_stopReservation->open(path, size, true, false, checkSpace);
    m_stopReservation->close(path);
}

void NxProcessorTrend::writeStartDocuments()
{
    // The documents already wait for the room's removal, and reservationRemoved() will write them.
    if (m_startRoomDue)
        return;
    m_startRoomHeld = m_reservations.contains(startRoomPath());
    if (!m_startRoomHeld) {
        writeJson();
        return;
    }
    // A room on the card already is given back at once: the records held for the documents
    // wait no longer than they did.
    if (!m_pending.contains(startRoomPath())) {
        NxFileSystem::NxFileSystem().remove(startRoomPath());
        m_reservations.remove(startRoomPath());
        writeJson();
        return;
    }
    // Until the room is given back the campaign waits as for a build.
    m_startRoomDue = true;
    // Besides delaying the end of the campaign, this keeps stopTrend() from releasing the writers
    // before the documents are queued.
    m_jsonPending = true;
    m_stopReservation->remove(startRoomPath());
}

void NxProcessorTrend::writeJson()
{
    const QString base = m_folder + m_programmed.getName();
    const QString marker = base + QStringLiteral(".icp");
    // Each path is entered in both m_pending and m_startDocuments before its write is queued: the
    // first holds the campaign's end, the second the data writers.
    m_pending.insert(marker, true);
    m_startDocuments.expect(marker);
    NxRecordingCampaign::inHeldRoom({m_campaignMarker->container(), m_ssiWriter->container(),
                                     m_startWriter->container(), m_confWriter->container(),
                                     m_minMaxDescriptor->container()},
                                    m_startRoomHeld);
    m_campaignMarker->writeMarker(marker);
    // Built at the start: its programmed stop may have moved since.
    m_startWriter->buildSerializer(&m_programmed);
    const std::pair<NxWriterReaderStorage::NxWriterJson*, QString> documents[] = {
        {m_ssiWriter, base + QStringLiteral(".ssi")},
        {m_startWriter, base + QStringLiteral("_start.trs")},
        {m_confWriter, base + QStringLiteral(".trup")},
        {m_minMaxDescriptor, base + QStringLiteral(".tred")}};
    for (auto const& document : documents) {
        m_pending.insert(document.second, true);
        m_startDocuments.expect(document.second);
        document.first->writeDocument(document.second, true);
    }
}

QString NxProcessorTrend::reservationPath() const
{
    return m_stopRoom;
}

QString NxProcessorTrend::startRoomPath() const
{
    return m_startRoom;
}

void NxProcessorTrend::reservationRemoved(QString const& path)
{
    m_reservations.remove(path);
    if (m_reservations.isEmpty())
        m_reservationRemoving = false;
    // The start documents were waiting for this room. The flags are cleared first, so that the
    // campaign is no longer seen as building.
    if (m_startRoomDue && path == startRoomPath()) {
        m_startRoomDue = false;
        m_jsonPending = false;
        writeJson();
    }
    validateEndTrend();
}

void NxProcessorTrend::startDocumentEnded(QString const& path)
{
    if (m_startDocuments.ended(path))
        describeWriters();
}

void NxProcessorTrend::sessionDocumentsWritten()
{
    if (m_startDocuments.sessionEnded())
        describeWriters();
}

// Safe to repeat, as it only sets the same flag on the writers still present; stopTrend() may call
// it again after the documents have ended.
void NxProcessorTrend::describeWriters()
{
    for (NxWriterTrend* writer : m_writers)
        if (writer)
            writer->setCampaignDescribed(true);
}

bool NxProcessorTrend::stopTrend(NxConf::NxStopType const& stopType)
{
    const bool error = stopType == NxConf::STOP_TYPE_ERROR;
    if (m_status == RecStopping)
        return !error;
    if (m_status == RecIdle) {
        // Goes through the idle status again so that a caller waiting for the stopped event or
        // finished() receives it even though nothing was running.
        setStatusRec(RecIdle);
        return !error;
    }
    // Both are stored before setStatusRec(), whose signal passes m_programmed on, and before the
    // stop document is built from it.
    m_programmed.setStopType(stopType.value());
    m_programmed.setStop(m_lastFrameTime);
    const NxStatusRec previous = m_status;
    setStatusRec(RecStopping);
    emit disconnectAllFrameTrend(m_programmed.getListFrame());
    // Nothing awaited (the campaign's documents and its session's written, or never to come):
    // its last records wait for nothing else.
    if (!m_jsonPending && !m_startDocuments.awaited())
        describeWriters();
    // A campaign still waiting has no folder, and one stopped by an error is not closed as a
    // normal one: neither gets stop documents, and the function returns false.
    const bool quiet = error || previous == RecWaiting;
    m_stopFilesDue = !quiet;
    for (NxWriterTrend* writer : m_writers)
        if (writer)
            writer->stopWriter();
    // With no writer left, no finished signal will come to carry the stop on, so the end is
    // checked here as well.
    validateEndTrend();
    return !quiet;
}

void NxProcessorTrend::writeStopFiles()
{
    const QString base = m_folder + m_programmed.getName();
    const QString stopPath = base + QStringLiteral("_stop.trs");
    m_pending.insert(stopPath, true);
    NxRecordingCampaign::writeStateDocument(*m_stopWriter, m_programmed, stopPath);

    const QString minMaxPath = base + QStringLiteral(".tre");
    NxTools::NxBinaryFiles::NxHeaderBinaryFile& header = m_minMaxWriter->getHeader();
    header.resetHeader();
    header.setMagicNumber(QStringLiteral(".tre"));
    header.setPayloadSize(m_minMax.m_sizeFrame);
    header.setPayloadNumber(1);
    m_minMaxWriter->serializeHeader();
    // Without a buffer, a zero-filled record of the layout's size is written, so the payload still
    // has the length given in the header.
    QByteArray record = m_minMax.buffer() ? *m_minMax.buffer() : QByteArray(int(m_minMax.m_sizeFrame), '\0');
    const QByteArray headerBytes = header.toByteArray();
    // The header's CRC is the seed for the record's, so the footer holds one CRC over both in file
    // order. The header has to be complete by now: a field changed later would no longer match.
    uint32_t crc = NxTools::NxCrc::NxCrc32::calculate(headerBytes.constData(), headerBytes.size(), 0);
    crc = NxTools::NxCrc::NxCrc32::calculate(record.constData(), record.size(), crc);
    m_minMaxWriter->getFooter().setPayloadNumber(1);
    m_minMaxWriter->getFooter().setCrc(crc);
    m_minMaxWriter->serializeFooter();
    // The payload is a member, not a local, because the queued write still reads it after this
    // function has returned.
    m_minMaxPayload.deAllocData();
    m_minMaxPayload.allocData(uint32_t(record.size()));
    m_minMaxPayload.append(reinterpret_cast<unsigned char const*>(record.constData()), uint32_t(record.size()));
    m_minMaxPayload.setOffset(-1);
    m_pending.insert(minMaxPath, true);
    m_minMaxWriter->writeWhole(
        minMaxPath, {m_minMaxWriter->getContainerHeader(), &m_minMaxPayload, m_minMaxWriter->getContainerFooter()},
        false);
}

void NxProcessorTrend::destroyedTrend(QObject* object)
{
    for (int slot = 0; slot < 8; ++slot) {
        NxWriterTrend* writer = m_writers[slot];
        // The sender arrives as a plain QObject, so it is found by address and not by its frame
        // type.
        if (writer && static_cast<QObject*>(writer) == object) {
            disconnect(writer, nullptr, this, nullptr);
            unlink(processorTrendType(slot), *writer);
            // An empty slot tells anyWriter() that this data file is finished, and keeps the
            // destructor from deleting the writer again.
            m_writers[slot] = nullptr;
        }
    }
    validateEndTrend();
}

void NxProcessorTrend::validateEndTrend()
{
    // Called after almost any completion, so it has to do nothing until the stop has been
    // requested, the writers are gone and the build is over.
    if (m_status != RecStopping || anyWriter() || m_jsonPending)
        return;
    // Every data file is closed: the reservations give their room back to the stop documents.
    if (!m_reservations.isEmpty()) {
        if (!m_reservationRemoving) {
            m_reservationRemoving = true;
            // Works on a copy, since reservationRemoved() takes entries out of m_reservations and
            // may be reached while the loop runs.
            const QSet<QString> held = m_reservations;
            for (QString const& path : held)
                m_stopReservation->remove(path);
        }
        return;
    }
    if (m_stopFilesDue) {
        // Cleared first, because the stop documents' own completions come back here and must not
        // write them again.
        m_stopFilesDue = false;
        writeStopFiles();
    }
    // When the stop documents have just been queued, m_pending holds their paths, and the step to
    // idle waits for their completions.
    if (m_pending.isEmpty())
        setStatusRec(RecIdle);
}

void NxProcessorTrend::closeSlotFileStatic(QString path)
{
    NxRecordingCampaign::postEvent(m_contextMgr, path, Nx::MODE_TREND, Nx::SUBMODE_FILE_DONE, FileWritten);
    startDocumentEnded(path);
    m_pending.remove(path);
    validateEndTrend();
}

void NxProcessorTrend::syncWriteFile(QString path)
{
    NxRecordingCampaign::postEvent(m_contextMgr, path, Nx::MODE_TREND, Nx::SUBMODE_FILE_DONE, FileWritten);
}

void NxProcessorTrend::syncCreatDir(QString path)
{
    // Folder events carry the path without its final slash: "a/b/" is posted as "a/b".
    if (path.endsWith('/'))
        path.chop(1);
    NxRecordingCampaign::postEvent(m_contextMgr, path, Nx::MODE_TREND, Nx::SUBMODE_FILE_DONE, FileFolderCreated);
}

void NxProcessorTrend::errorWriterSlot(QString path, NxWriterReaderStorage::NxStorageMsgValue code, bool noRoom)
{
    // A start document whose close fails has ended as well; the data writers must not go on
    // waiting for it.
    if (code == NxWriterReaderStorage::CLOSE_WRITE)
        startDocumentEnded(path);
    const NxErrorAcq error = NxRecordingCampaign::errorOfStorage(code, noRoom, m_error);
    if (error != ErrorNone)
        ManageErrorTrend(error, path);
}

void NxProcessorTrend::ManageErrorTrend(NxErrorAcq code, QString const& path)
{
    Nx::NxTimeSpec time;
    if (code == ErrorSize) {
        m_error = code;
        processorTrendLogDebug(
            fmt::format("----func {},thread ID {} error size", Q_FUNC_INFO, processorTrendThreadId()));
        // Asked only for the duration: the event then tells how long a campaign the card could
        // take. For other errors the time stays at its default.
        DuringToSize(m_programmed, m_trend, nullptr, &time);
    } else if (NxRecordingCampaign::isFileError(code)) {
        // A failed file sends no close, so its path is taken out here, or the campaign could not
        // reach idle.
        m_pending.remove(path);
        // The full card explains what fails after it.
        if (m_error != ErrorMemoryFull)
            m_error = code;
    }
    NxRecordingCampaign::postEvent(m_contextMgr, path, Nx::MODE_TREND, Nx::SUBMODE_ERROR, code, time);
    validateEndTrend();
}

void NxProcessorTrend::syncRemoveFileTrend(uint64_t bytes, NxWriterTrend* writer)
{
    Q_UNUSED(writer)
    --m_removing;
    // The claimed space shrinks by what the writer reports as removed.
    if (bytes != 0)
        NxFileSystem::NxFileSystem().subOffset(NxFileSystem::SD_CARD, int64_t(bytes));
    // The event is posted once, after the last writer has answered; the counter is also kept from
    // going below zero.
    if (m_removing <= 0) {
        m_removing = 0;
        NxRecordingCampaign::postEvent(m_contextMgr, m_programmed.getName(), Nx::MODE_TREND, Nx::SUBMODE_TREND_MOVED,
                                       0);
    }
}

bool NxProcessorTrend::moveStartTrend(Nx::NxTimeSpec const& newStart)
{
    // Refused while files of an earlier move are still being removed, as both moves would share
    // the one counter.
    if (m_removing != 0)
        return false;
    m_programmed.setStart(Nx::NxAdvancedTimeSpec(newStart, 0));
    const bool none = !anyWriter();
    for (NxWriterTrend* writer : m_writers) {
        if (!writer)
            continue;
        ++m_removing;
        writer->removeFile(m_programmed.getStart());
    }
    // With no writer, syncRemoveFileTrend() will not be called, so the event that ends the move is
    // posted here.
    if (none)
        NxRecordingCampaign::postEvent(m_contextMgr, m_programmed.getName(), Nx::MODE_TREND, Nx::SUBMODE_TREND_MOVED,
                                       0);
    return true;
}

uint64_t NxProcessorTrend::bytesFor(double seconds, bool shrinking) const
{
    uint64_t bytes = 0;
    for (int slot = 0; slot < 8; ++slot) {
        NxWriterTrend* writer = m_writers[slot];
        if (!writer)
            continue;
        NxTrendFileSize file;
        file.fullSize = uint32_t(writer->getSizeMax());
        file.fullDuring = writer->duringMaxTime();
        file.recordSize = writer->getSizeFrame();
        // The record period is worked back from a full file: 3600 s in 60 records gives 60 s. It
        // is 0 when either value is missing, which avoids a division by zero.
        file.periodSeconds = file.fullDuring > 0 && writer->nbMaxFrame() ? file.fullDuring / writer->nbMaxFrame() : 0;
        uint64_t term = file.shareFor(seconds);
        // When space is given back, each writer's share is lowered by 24 bytes, but not below
        // zero: 100 becomes 76 and 10 becomes 0. The claim therefore stays slightly larger than
        // the plain difference.
        if (shrinking)
            term = term > 24 ? term - 24 : 0;
        bytes += term;
    }
    return bytes;
}

double NxProcessorTrend::byteRate() const
{
    double rate = 0.0;
    // Bytes per second over all writers. One without a duration is skipped, as it would divide by
    // zero.
    for (NxWriterTrend* writer : m_writers)
        if (writer && writer->duringMaxTime() > 0)
            rate += double(writer->getSizeMax()) / writer->duringMaxTime();
    return rate;
}

bool NxProcessorTrend::moveStopTrendProgmmed(NxConf::NxConfProgTrend& newSettings, Nx::NxTimeSpec* result)
{
    if (m_status != RecWaiting && m_status != RecRunning)
        return false;
    const long long current = m_programmed.getStopProgrammed().toNanoSeconds();
    const long long wanted = newSettings.getStopProgrammed().toNanoSeconds();
    const bool grow = current < wanted;
    // The distance between the two stops in seconds, positive either way; grow tells the
    // direction. Moving the stop from 10 s to 25 s gives 15 with grow set.
    const double delta = (grow ? wanted - current : current - wanted) / 1e9;
    const uint64_t bytes = bytesFor(delta, !grow);
    NxFileSystem::NxFileSystem fs;
    // The claim on the card changes first, and the new stop is stored only if that succeeded, so a
    // refused move leaves both as they were.
    if (grow ? fs.addOffset(NxFileSystem::SD_CARD, int64_t(bytes))
             : fs.subOffset(NxFileSystem::SD_CARD, int64_t(bytes))) {
        m_programmed.setStopProgrammed(newSettings.getStopProgrammed());
        if (result)
            *result = newSettings.getStopProgrammed().toTimeSpec();
        return true;
    }
    if (result) {
        // For a refused extension the result is a length of time the card could still take. In the
        // other cases it is a stop time.
        if (grow) {
            const double rate = byteRate();
            const int64_t free = fs.getFreeSpace(NxFileSystem::SD_CARD);
            // A free space of 1,000,000 bytes at 100 bytes per second gives 10,000 s, and 5
            // percent less is reported: 9,500 s. A rate of 0 gives 0.
            const double x = rate > 0 ? double(free > 0 ? free : 0) / rate : 0.0;
            *result = Nx::NxTimeSpec(double(float(x - x * 5 / 100)));
        } else {
            *result = m_programmed.getStopProgrammed().toTimeSpec();
        }
    }
    return false;
}

void NxProcessorTrend::connectFinished()
{
    // The unique connection lets this be called more than once without a second deleteLater.
    connect(this, &NxConnectFinished::finished, this, &QObject::deleteLater, Qt::UniqueConnection);
    // When idle, finished() is emitted here; otherwise it follows from the stop, once
    // setStatusRec() reaches idle.
    if (m_status == RecIdle)
        emit finished(this);
    else
        stopTrend(NxConf::NxStopType(NxConf::STOP_TYPE_AUTOMATIC_SHUTDOWN));
}

void NxProcessorTrend::extremesOf(NxConf::NxConfTrend const& trend, NxTools::NxTrend::NxFrameTrendMinMax* extremes)
{
    // init() takes a configuration that is not const, so it is given a local copy and the caller's
    // stays untouched.
    NxConf::NxConfTrend layoutOf;
    layoutOf = trend;
    extremes->init(&layoutOf);
}

int NxProcessorTrend::writersOf(NxConf::NxConfProgTrend const& programmed)
{
    int writers = 0;
    // One writer per set bit, as in startTrend(): a frame list of binary 1011 gives 3.
    for (int bit = 0; bit < 8; ++bit)
        writers += (programmed.getListFrame() & (1u << bit)) != 0 ? 1 : 0;
    return writers;
}

uint64_t NxProcessorTrend::startBytes(NxConf::NxConfProgTrend const& programmed, NxConf::NxConfTrend const& trend)
{
    using NxRecordingCampaign::documentSize;
    using NxRecordingCampaign::markerSize;
    using NxRecordingCampaign::onCard;
    NxTools::NxTrend::NxFrameTrendMinMax extremes;
    extremesOf(trend, &extremes);
    const uint64_t extremesSize = NxTools::NxBinaryFiles::NxHeaderBinaryFile::GetSize() + extremes.m_sizeFrame +
                                  NxTools::NxBinaryFiles::NxFooterBinaryFile::GetSize();
    // The kind's marker is also in the estimated size, which holds it until the stop.
    return onCard(markerSize()) + markerSize() + onCard(stopRoomSize(documentSize(programmed), extremesSize));
}

// Estimates before a start what syncBuildJson() reserves from the built documents. A document
// added to writeJson() has to be counted in both places.
uint64_t NxProcessorTrend::startRoomBytes(NxConf::NxConfProgTrend const& programmed, NxConf::NxConfTrend const& trend)
{
    using NxRecordingCampaign::documentSize;
    using NxRecordingCampaign::markerSize;
    NxTools::NxTrend::NxFrameTrendMinMax extremes;
    extremesOf(trend, &extremes);
    NxWriterReaderStorage::NxWriterJsonBinary descriptorWriter;
    // The descriptor is built by a temporary writer just to measure it; nothing is written to the
    // card.
    const auto descriptorSize = uint64_t(descriptorWriter.buildSerializer(&extremes, extremes.m_sizeFrame));
    const int writers = writersOf(programmed);
    const uint64_t others = markerSize() + documentSize(NxConf::NxConfSsiSerializer()) +
                            documentSize(NxConf::NxConfTrendSerializer()) + uint64_t(1 + writers) * descriptorSize;
    return NxRecordingCampaign::onCard(startRoomSize(documentSize(programmed), writers, others));
}

// Tells whether a campaign fits on the card and, on request, its size and, if it does not fit, a
// duration that would. size and duration may be null, and alongside is added to the fixed part.
bool NxProcessorTrend::DuringToSize(NxConf::NxConfProgTrend& programmed, NxConf::NxConfTrend& trend, uint64_t* size,
                                    Nx::NxTimeSpec* duration, uint64_t alongside)
{
    const long long spanNs = programmed.getStopProgrammed().toNanoSeconds() - programmed.getStart().toNanoSeconds();
    const double during = spanNs > 0 ? spanNs / 1e9 : 0.0;

    NxTools::NxTrend::NxFrameTrendMinMax minMax;
    minMax.init(&trend);
    // The part that does not depend on the campaign's length; it is taken off again below to find
    // how long a campaign would fit.
    const uint64_t base = uint64_t(NxTools::NxBinaryFiles::NxHeaderBinaryFile::GetSize()) + minMax.m_sizeFrame +
                          NxTools::NxBinaryFiles::NxFooterBinaryFile::GetSize() + NxTrendFileSize::FIXED_PART +
                          startBytes(programmed, trend) + alongside;

    uint64_t total = base;
    uint64_t allowances = 0;
    double rate = 0.0;
    const uint16_t mask = programmed.getListFrame();
    for (int bit = 0; bit < 8; ++bit) {
        if (!(mask & (1u << bit)))
            continue;
        const auto type = static_cast<NxFrameRaw::NxFrameType>(NxFrameRaw::FRAME_5 + bit);
        const NxConf::AggregationPeriod period =
            NxConf::NxAggregationPeriodTrend::toPeriodFromFrame(programmed.getAggregationPeriod(), type);
        NxTrendFileSize file;
        file.periodSeconds = NxConf::NxAggregationPeriodTrend::toSeconds(period);
        file.fullSize = NxWriterTrend::getSizeMaxFiletrdAndDuring(&trend, type, period, &file.fullDuring,
                                                                  &file.recordSize, &file.records);
        total += file.shareFor(during) + NxWriterTrend::getSizeMaxJsonFile();
        // Kept apart from the total because this space is needed per type however short the
        // campaign is.
        allowances += NxWriterTrend::getSizeMaxJsonFile();
        rate += file.rate();
    }
    // Filled before the card is looked at, so the caller has the size even when the card is
    // write-protected.
    if (size)
        *size = total;

    NxFileSystem::NxFileSystem fs;
    if (fs.isDeviceWriteProtected(NxFileSystem::SD_CARD)) {
        if (duration)
            *duration = Nx::NxTimeSpec();
        return false;
    }
    const int64_t free = fs.getFreeSpace(NxFileSystem::SD_CARD);
    // The space currently claimed is added back, so that a claim already made does not count
    // against the campaign being estimated.
    const uint64_t available = uint64_t(free > 0 ? free : 0) + uint64_t(fs.getOffset(NxFileSystem::SD_CARD));
    const bool fits = available > total;
    if (duration) {
        *duration = Nx::NxTimeSpec();
        // The comparisons come before the subtraction because the values are unsigned and would
        // wrap. With 1,100,000 available, a base of 80,000, allowances of 20,000 and a rate of
        // 100, x is 10,000 s and 9,500 s is reported. The duration stays at its default when the
        // campaign fits.
        if (!fits && available > base && available - base > allowances && rate > 0.0) {
            const double x = double(available - base - allowances) / rate;
            *duration = Nx::NxTimeSpec(double(float(x - x * 5 / 100)));
        }
    }
    return fits;
}

} // namespace NxAcquisition
