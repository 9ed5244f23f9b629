/*
 * Runs one alarm campaign at a time: frames go through the alarm detector, ended alarms go to a
 * log writer, and documents describing the campaign are written at its start and stop. The status
 * moves from waiting to running on the first frame inside the programmed window, then to stopping
 * and back to idle. File work is asynchronous, so names still under way are kept in m_pending and
 * m_removals, and completions call validateEndAlarm again to see whether the campaign can end.
 * Card room is held first, then start documents, log records and stop documents follow.
 */
#include "Acquisition/Alarm/nxprocessoralarm.h"

#include "Acquisition/Alarm/nxalarmdetection.h"
#include "Acquisition/Alarm/nxeventalarm.h"
#include "Acquisition/Alarm/nxwriteralarm.h"
#include "Acquisition/Tools/nxframerawtools.h"
#include "Acquisition/nxrecordingcampaign.h"
#include "Common/nxadvancedtimestamp.h"
#include "Common/nxlocator.h"
#include "Common/nxlog.h"
#include "Configuration/Sections/nxconfalarm.h"
#include "Configuration/Sections/nxconfharmonic.h"
#include "Configuration/Sections/nxconfhookup.h"
#include "Configuration/Sections/nxconfnominal.h"
#include "Configuration/nxconfiguration.h"
#include "ConfigurationEnums/nxstoptype.h"
#include "FileSystem/nxfilesystem.h"
#include "FrameRaw/nxframe.h"
#include "WriterReaderStorage/Writer/nxwritericp.h"
#include "WriterReaderStorage/Writer/nxwriterjson.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <initializer_list>

namespace NxAcquisition {

namespace {

const auto processorAlarmLogger = NX_LOGGER("NxProcessorAlarm");

const QString tc_c_processorAlarmReservation = QStringLiteral(".tmp");

} // namespace

NxProcessorAlarm::NxProcessorAlarm(NxProcessorSrcBase* source, QObject* parent, QObject* receiver)
    : NxConnectFinished(parent), NxProcessorSinkBase(source), m_receiver(receiver)
{
    using namespace NxWriterReaderStorage;
    setProcessorName("NxProcessorAlarm");
    m_kindMarker = new NxWriterIcp(STORAGE_PRIORITY, true, false, this);
    m_campaignMarker = new NxWriterIcp(STORAGE_PRIORITY, true, false, this);
    m_ssiWriter = new NxWriterJson(STORAGE_PRIORITY, true, false, this);
    m_startStateWriter = new NxWriterJson(STORAGE_PRIORITY, true, false, this);
    m_stopStateWriter = new NxWriterJson(STORAGE_PRIORITY, true, false, this);
    m_startSettingsWriter = new NxWriterJson(STORAGE_PRIORITY, true, false, this);
    m_stopSettingsWriter = new NxWriterJson(STORAGE_PRIORITY, true, false, this);
    // The stop documents' room is held by their reservations until they are written: the
    // free-space rule, which counts the card's other reservation against them, is not theirs.
    m_stopStateWriter->setContainerJsonToTrend(true);
    m_stopSettingsWriter->setContainerJsonToTrend(true);
    m_stopStateReservation = new NxWriter(STORAGE_PRIORITY, true, false, this);
    m_stopSettingsReservation = new NxWriter(STORAGE_PRIORITY, true, false, this);
    m_startRoomWriter = new NxWriter(STORAGE_PRIORITY, true, false, this);
    // m_startRoomWriter is not in this list: its results go to the callbacks given to m_startRoom
    // below, and connecting it here as well would announce the room as a written file.
    for (NxWriter* w : std::initializer_list<NxWriter*>{m_kindMarker, m_campaignMarker, m_ssiWriter, m_startStateWriter,
                                                        m_stopStateWriter, m_startSettingsWriter, m_stopSettingsWriter,
                                                        m_stopStateReservation, m_stopSettingsReservation}) {
        connect(w, &NxWriter::closeSync, this, &NxProcessorAlarm::closeSlotFileStatic);
        connect(w, &NxWriter::removeSync, this, &NxProcessorAlarm::removeSlotFileStatic);
        connect(w, &NxWriter::errorWriter, this, &NxProcessorAlarm::errorWriterSlot);
    }
    m_startRoom.attach(
        m_startRoomWriter, this,
        [this](QString path) {
            // The room is no campaign file: nobody is told of it.
            m_pending.remove(path);
            validateEndAlarm();
        },
        [this] {
            m_startRoom.removed();
            writeStartDocuments();
            releaseLog();
            validateEndAlarm();
        },
        [this](QString path, NxStorageMsgValue code, bool noRoom) { errorWriterSlot(path, code, noRoom); });
    m_detection = new NxAlarmDetection(this);
    // Direct calls mean newStartAlarm and newAlarm run inside alarmProcess or forceEndAllAlarm,
    // before these return. The m_inDetection flag and the order of steps in stopAlarm rely on
    // that.
    connect(m_detection, &NxAlarmDetection::newStartAlarm, this, &NxProcessorAlarm::newStartAlarm,
            Qt::DirectConnection);
    connect(m_detection, &NxAlarmDetection::newAlarm, this, &NxProcessorAlarm::newAlarm, Qt::DirectConnection);
}

NxProcessorAlarm::~NxProcessorAlarm()
{
    unlinkAll();
}

void NxProcessorAlarm::setAlarmConf(unsigned char slot, NxConf::NxAlarmParameters const& parameters)
{
    m_detection->setAlarmConf(slot, parameters);
}

void NxProcessorAlarm::setNominalFreq(NxConf::NxNominalFreq const& frequency)
{
    m_detection->setNominalFreq(frequency);
}

void NxProcessorAlarm::setHarmonicRatioRef(NxConf::NxHarmRatiosRef const& reference)
{
    m_detection->setHarmonicRatioRef(reference);
}

void NxProcessorAlarm::setDistributionSystem(NxConf::NxDistributionSystem const& system)
{
    m_detection->setDistributionSystem(system);
}

NxConf::NxNominalFreq NxProcessorAlarm::nominalFreq() const
{
    return m_detection->nominalFreq();
}

NxConf::NxHarmRatiosRef NxProcessorAlarm::harmonicRatioRef() const
{
    return m_detection->harmonicRatioRef();
}

NxConf::NxDistributionSystem NxProcessorAlarm::distributionSystem() const
{
    return m_detection->distributionSystem();
}

bool NxProcessorAlarm::startAlarm(NxConf::NxConfProgAlarm const& programmed, QString const& folder)
{
    // A refused start leaves the running campaign and its programme alone.
    if (m_status != RecIdle) {
        ManageErrorAlarm(ErrorBusy, QString());
        return false;
    }
    m_programmed = programmed;
    m_error = ErrorNone;
    m_last = Nx::NxTimeSpec();
    m_maxReached = false;
    setStatusRec(RecWaiting);
    m_alarmCount = 0;
    m_detection->initStartAlarmDetection();

    m_kindFolder = folder;
    NxFileSystem::NxFileSystem fs;
    if (!QFileInfo(m_kindFolder).isDir() && fs.mkdir(m_kindFolder, 0775) != 0) {
        ManageErrorAlarm(ErrorDirectory, m_kindFolder);
        ManageErrorAlarm(ErrorBusy, QString());
        return false;
    }
    const QString marker = m_kindFolder + QStringLiteral("Alarm.icp");
    if (!QFileInfo::exists(marker)) {
        m_kindMarker->buildIcpString();
        m_pending.insert(marker, true);
        m_kindMarker->writeMarker(marker, true);
    }
    m_folder = NxRecordingCampaign::campaignFolder(m_kindFolder, m_programmed.getStart());
    // The start documents' room and their stop reservations' is held from now on; what a cut
    // left of an earlier campaign's is given back first.
    m_startRoom.clear();
    m_startRoom.name(m_kindFolder, m_folder, QStringLiteral("acs"));
    m_stopFilesWaiting = false;
    {
        int detectors = 0;
        // One detector is counted per channel present in each enabled slot; index 0 is skipped.
        // Two enabled slots with three channels each and a third, disabled one give 6, the number
        // that sizes the log's room.
        for (int k = 0; k < NxAlarmDetection::SLOT_COUNT; ++k) {
            NxAlarmAcq const& slot = m_detection->slot(k);
            for (int c = 1; slot.Parameters.getEnable() && c < NxAlarmAcq::TARGET_COUNT; ++c)
                detectors += slot.hasChannel(c) ? 1 : 0;
        }
        const auto settingsSize = uint64_t(m_startSettingsWriter->buildSerializer(&m_alarmSerializer));
        const auto stateSize = uint64_t(m_startStateWriter->buildSerializer(&m_programmed));
        const uint64_t others =
            uint64_t(m_campaignMarker->buildIcpString()) + uint64_t(m_ssiWriter->buildSerializer(&m_ssiSerializer));
        // Entered before the hold is requested, so that its completion finds the name to remove
        // and a stop in between cannot reach idle with the room still on its way.
        m_pending.insert(m_startRoom.path(), true);
        m_startRoom.hold(startRoomSize(settingsSize, stateSize, others, detectors));
    }
    m_writer = new NxWriterAlarm(this, m_folder, m_programmed.getName());
    connect(m_writer, &QObject::destroyed, this, &NxProcessorAlarm::destroyedAlarm);
    // The log waits for the campaign's start documents on the card.
    m_startDocuments.clear();
    m_writer->storageWriter()->holdRequests();
    NxRecordingCampaign::postEvent(m_receiver, m_programmed.getName(), Nx::MODE_ALARM, Nx::SUBMODE_STATUS,
                                   StatusStartAccepted);
    return true;
}

// False is returned only for a frame type the detectors do not take. A frame skipped because of
// the status or a bad time stamp still returns true, and each path gives the frame back through
// emitUnuseFrame, pairing the emitUseFrame at entry.
bool NxProcessorAlarm::process(NxFrame& frame)
{
    emitUseFrame(frame);
    switch (frame.frameType()) {
    case NxFrameRaw::FRAME_1A:
    case NxFrameRaw::FRAME_2:
    case NxFrameRaw::FRAME_3:
    case NxFrameRaw::FRAME_4:
    case NxFrameRaw::FRAME_1B:
    case NxFrameRaw::FRAME_10S:
    case NxFrameRaw::FRAME_150180C:
        break;
    default:
        emitUnuseFrame(frame);
        logInvalidFrameType(processorAlarmLogger, frame.frameType());
        return false;
    }
    if (m_status != RecWaiting && m_status != RecRunning) {
        emitUnuseFrame(frame);
        return true;
    }
    // A frame without a valid time stamp says nothing about the window: it is skipped, it
    // does not end the campaign.
    Nx::NxAdvancedTimeSpec first, end;
    unsigned short number = 0;
    if (!NxTools::NxFrameRawTools::getTimeStampAndNumFrame(frame, first, end, number) || !end.toTimeSpec().isValid()) {
        emitUnuseFrame(frame);
        return true;
    }
    // alarmProcess judges the window by this status, and the transitions below apply only if
    // m_status still equals it afterwards. With a window from 10:00 to 11:00, a waiting campaign
    // turns running on a frame from 10:00 on, and a running one stops at the first frame no longer
    // before 11:00.
    const NxStatusRec status = m_status;
    m_inDetection = true;
    const bool inWindow = m_detection->alarmProcess(frame, m_programmed.getStart().toTimeSpec(),
                                                    m_programmed.getStopProgrammed().toTimeSpec(), &m_last, status);
    m_inDetection = false;
    // The alarm limit is handled here, after the detectors have finished the frame, and goes
    // before the window test: a frame that both reaches the limit and leaves the window ends with
    // the maximum-number stop type.
    if (m_maxReached) {
        m_maxReached = false;
        stopAlarm(NxConf::NxStopType(NxConf::STOP_TYPE_MAX_NUMBER_CAMPAIGN));
    } else if (status == RecWaiting && inWindow && m_status == RecWaiting) {
        setStatusRec(RecRunning);
    } else if (status == RecRunning && !inWindow && m_status == RecRunning) {
        stopAlarm(NxConf::NxStopType(NxConf::STOP_TYPE_DATE_REACHED));
    }
    emitUnuseFrame(frame);
    return true;
}

void NxProcessorAlarm::setStatusRec(NxStatusRec status)
{
    emit newStatusRec(status, m_programmed);
    m_status = status;
    const QString name = m_programmed.getName();
    if (status == RecRunning) {
        NxFileSystem::NxFileSystem fs;
        if (fs.mkdir(m_folder, 0775) != 0) {
            ManageErrorAlarm(ErrorDirectory, m_folder);
            return;
        }
        QString created = m_folder;
        if (created.endsWith(QLatin1Char('/')))
            created.chop(1);
        NxRecordingCampaign::postEvent(m_receiver, created, Nx::MODE_ALARM, Nx::SUBMODE_FILE_DONE, FileFolderCreated);
        m_startRoom.setDue(true);
        writeStartDocuments();
        NxRecordingCampaign::postEvent(m_receiver, name, Nx::MODE_ALARM, Nx::SUBMODE_STATUS, StatusRecordingStarted);
    } else if (status == RecIdle) {
        NxRecordingCampaign::postEvent(m_receiver, name, Nx::MODE_ALARM, Nx::SUBMODE_STATUS, StatusRecordingStopped,
                                       m_last);
        emit finished(this);
    }
}

uint64_t NxProcessorAlarm::startRoomSize(uint64_t settingsSize, uint64_t stateSize, uint64_t others, int detectors)
{
    return NxRecordingCampaign::stopReservationSize(
        settingsSize + stateSize, 6, others + settingsSize + stateSize + NxWriterAlarm::logRoom(detectors));
}

// Computes the same room without a running campaign: slots are loaded into temporaries from the
// configuration, and neither m_detection nor the writers are used. The kind folder's marker is
// added separately because startAlarm writes it outside the held room; it is counted even when the
// folder already has one.
uint64_t NxProcessorAlarm::startBytes(NxConf::NxConfProgAlarm const& programmed)
{
    using NxRecordingCampaign::documentSize;
    using NxRecordingCampaign::markerSize;
    using NxRecordingCampaign::onCard;
    int detectors = 0;
    {
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        for (int k = 0; k < NxAlarmDetection::SLOT_COUNT; ++k) {
            const NxConf::NxAlarmParameters parameters = configuration->alarm(false)->getAlarmParameters(uint8_t(k));
            if (!parameters.getEnable())
                continue;
            NxAlarmAcq slot;
            slot.load(uint8_t(k), parameters, configuration->nominal(false)->nominalFreq(),
                      configuration->harmonic(false)->harmRatiosRef(),
                      configuration->hookUp(false)->distributionSystem());
            for (int c = 1; c < NxAlarmAcq::TARGET_COUNT; ++c)
                detectors += slot.hasChannel(c) ? 1 : 0;
        }
    }
    const uint64_t settingsSize = documentSize(NxConf::NxConfAlarmSerializer());
    const uint64_t stateSize = documentSize(programmed);
    const uint64_t others = markerSize() + documentSize(NxConf::NxConfSsiSerializer());
    return onCard(markerSize()) + onCard(startRoomSize(settingsSize, stateSize, others, detectors));
}

// Writes one start document and reserves room for its stop counterpart under the .tmp name. The
// reservation is three times the document's size plus extra: a document of 2000 bytes with 5000
// extra reserves 11000. Both names enter m_pending, while only the document itself is expected by
// m_startDocuments, so the log does not wait for the reservation through that list.
int NxProcessorAlarm::writeStartDocument(NxWriterReaderStorage::NxWriterJson& writer,
                                         NxSerializer::NxObjectSerializer const& document, QString const& path,
                                         QString const& stopPath, uint64_t extra)
{
    m_pending.insert(path, true);
    m_startDocuments.expect(path);
    NxRecordingCampaign::writeStateDocument(writer, document, path);
    const int size = int(writer.getSizeContainer());
    NxWriterReaderStorage::NxWriter& reservation =
        &writer == m_startStateWriter ? *m_stopStateReservation : *m_stopSettingsReservation;
    const QString reserved = stopPath + tc_c_processorAlarmReservation;
    m_pending.insert(reserved, true);
    reservation.open(reserved, 3ull * unsigned(size) + extra, true, false, !m_startRoom.held());
    reservation.close(reserved);
    return size;
}

// Called when recording starts and again when the room is gone. A false from advance leaves
// everything to a later call; a stop that came in between has set m_stopFilesWaiting, and its
// files are requested here, once the reservations they remove have been asked for.
void NxProcessorAlarm::writeStartDocuments()
{
    if (!m_startRoom.advance([this] { BuildHeaderFile(); }))
        return;
    if (m_stopFilesWaiting) {
        m_stopFilesWaiting = false;
        writeStopFiles();
    }
}

int NxProcessorAlarm::BuildHeaderFile()
{
    const QString base = m_folder + m_programmed.getName();
    const bool held = m_startRoom.held();
    NxRecordingCampaign::inHeldRoom({m_campaignMarker->container(), m_ssiWriter->container(),
                                     m_startSettingsWriter->container(), m_startStateWriter->container()},
                                    held);
    int total = 0;
    const QString marker = base + QStringLiteral(".icp");
    total += m_campaignMarker->buildIcpString();
    m_pending.insert(marker, true);
    m_startDocuments.expect(marker);
    m_campaignMarker->writeMarker(marker, !held);

    const QString identity = base + QStringLiteral(".ssi");
    m_pending.insert(identity, true);
    m_startDocuments.expect(identity);
    NxRecordingCampaign::writeStateDocument(*m_ssiWriter, m_ssiSerializer, identity);
    total += int(m_ssiWriter->getSizeContainer());

    total += writeStartDocument(*m_startSettingsWriter, m_alarmSerializer, base + QStringLiteral("_start.acup"),
                                base + QStringLiteral("_stop.acup"));
    // The state's reservation also holds the room of the log's last records, the alarms
    // still active when the campaign stops: a card filled meanwhile still takes them.
    int detectors = 0;
    for (int k = 0; k < NxAlarmDetection::SLOT_COUNT; ++k) {
        NxAlarmAcq const& slot = m_detection->slot(k);
        for (int c = 1; slot.Parameters.getEnable() && c < NxAlarmAcq::TARGET_COUNT; ++c)
            detectors += slot.hasChannel(c) ? 1 : 0;
    }
    total += writeStartDocument(*m_startStateWriter, m_programmed, base + QStringLiteral("_start.acs"),
                                base + QStringLiteral("_stop.acs"), NxWriterAlarm::logRoom(detectors));
    return total;
}

void NxProcessorAlarm::newStartAlarm(NxAlarmTarget target)
{
    if (m_receiver)
        QCoreApplication::postEvent(m_receiver, new Nx::NxEventAlarm(m_programmed.getName(), target));
}

// Counts ended alarms and stops the campaign when the programmed number is reached. The count is
// raised first and compared for equality: with a limit of 3 the third alarm triggers the stop, and
// a limit of 0 is not met by the first alarm or those that follow. Alarms ended by the stop itself
// arrive in status stopping and are logged without triggering another.
void NxProcessorAlarm::newAlarm(NxAlarmTarget target)
{
    ++m_alarmCount;
    if (m_writer)
        m_writer->newAlarm(target);
    if (m_alarmCount != m_programmed.numMaxAlarm() || (m_status != RecWaiting && m_status != RecRunning))
        return;
    // Stopping inside alarmProcess would force-end detectors it is still working through, so the
    // stop is left to process once the frame is done.
    if (m_inDetection)
        m_maxReached = true;
    else
        stopAlarm(NxConf::NxStopType(NxConf::STOP_TYPE_MAX_NUMBER_CAMPAIGN));
}

// Can be called in each status. Idle is announced again and finishes at once, stopping returns
// without a second stop, and otherwise the end comes from validateEndAlarm, here or after the last
// file completes.
bool NxProcessorAlarm::stopAlarm(NxConf::NxStopType const& stopType)
{
    if (m_status == RecIdle) {
        setStatusRec(RecIdle);
        return true;
    }
    if (m_status == RecStopping)
        return true;
    // Set before the status change, which passes m_programmed to its receivers; the stop documents
    // serialise the same object later. The stop time is the last time stamp examined, not the
    // moment of the call.
    m_programmed.setStopType(stopType.value());
    m_programmed.setStop(Nx::NxAdvancedTimeSpec(m_last, 0));
    // Read before the status turns to stopping. A campaign still waiting has no folder or start
    // documents to complete, and one ended by an error gets no stop documents either.
    const bool quiet = m_status == RecWaiting || stopType == NxConf::STOP_TYPE_ERROR;
    setStatusRec(RecStopping);
    emit disconnectAllFrameAlarm();
    if (!quiet) {
        // The log's last records go out once the reservations have given their room back.
        if (m_writer)
            m_writer->storageWriter()->holdRequests();
        // Active alarms come back through newAlarm during this call, so the log writer must still
        // be there and is told to finish only afterwards.
        m_detection->forceEndAllAlarm(NxTools::NxAlarm::NxStatusStopTypetoNxAlarmTypeOfEnding(stopType), m_last);
        // The stop's reservations come with the start documents.
        if (m_startRoom.holding())
            m_stopFilesWaiting = true;
        else
            writeStopFiles();
    }
    releaseLog();
    // The log writer's destruction comes back through destroyedAlarm, which clears m_writer; until
    // then neither the stop documents nor the idle status can follow.
    if (m_writer)
        m_writer->connectFinished();
    validateEndAlarm();
    return true;
}

// Each stop document is written whole beside its final name and renamed over it, so a cut
// leaves it complete or absent; its reservation has kept the room and is given back first,
// so that a full card takes it. The documents wait for the log to be closed: a stop on the
// card never stands beside records still to come, and it says whether the card was full.
void NxProcessorAlarm::writeStopFiles()
{
    // Only the removals are started here. The final paths enter m_pending already, although their
    // writes come later in writeStopDocuments, so validateEndAlarm cannot report the campaign
    // ended in between.
    m_stopDocumentsDue = true;
    const QString base = m_folder + m_programmed.getName();
    NxWriterReaderStorage::NxWriter* reservations[] = {m_stopStateReservation, m_stopSettingsReservation};
    const QString paths[] = {base + QStringLiteral("_stop.acs"), base + QStringLiteral("_stop.acup")};
    for (int k = 0; k < 2; ++k) {
        // The reservation's own close may still be on its way: the removal is waited for on
        // its own, or that close would end the wait before the file is gone.
        const QString reserved = paths[k] + tc_c_processorAlarmReservation;
        m_removals.insert(reserved);
        m_pending.insert(paths[k], true);
        reservations[k]->remove(reserved);
    }
}

void NxProcessorAlarm::reservationRemoved(QString const& reserved)
{
    if (!m_removals.remove(reserved))
        return;
    releaseLog();
    writeStopDocuments();
}

// Reached from both the reservations' removal and the log's destruction, in either order; the last
// of these events passes the test. Clearing m_stopDocumentsDue makes later calls do nothing, so
// the documents are written once per stop.
void NxProcessorAlarm::writeStopDocuments()
{
    if (!m_stopDocumentsDue || !m_removals.isEmpty() || m_writer)
        return;
    m_stopDocumentsDue = false;
    // Alarms the log lost for want of room: the campaign ended on a full card.
    if (m_error == ErrorMemoryFull)
        m_programmed.setStopType(NxConf::STOP_TYPE_MEMORY_FULL);
    const QString base = m_folder + m_programmed.getName();
    NxRecordingCampaign::writeStateDocument(*m_stopStateWriter, m_programmed, base + QStringLiteral("_stop.acs"));
    NxRecordingCampaign::writeStateDocument(*m_stopSettingsWriter, m_alarmSerializer,
                                            base + QStringLiteral("_stop.acup"));
}

// Called whenever something awaited may have ended. True means nothing is left to end, which
// includes a campaign that is not stopping; false means files, removals, the log or the start room
// are still outstanding. Reaching idle changes the status, so further calls do nothing.
bool NxProcessorAlarm::validateEndAlarm()
{
    if (m_status != RecStopping)
        return true;
    // A campaign stopped before its first record gives its start room back.
    if (!m_startRoom.advance([this] { BuildHeaderFile(); }))
        return false;
    if (m_writer || !m_pending.isEmpty() || !m_removals.isEmpty() || m_stopFilesWaiting)
        return false;
    setStatusRec(RecIdle);
    return true;
}

void NxProcessorAlarm::closeSlotFileStatic(QString path)
{
    NxRecordingCampaign::postEvent(m_receiver, path, Nx::MODE_ALARM, Nx::SUBMODE_FILE_DONE, FileWritten);
    m_pending.remove(path);
    startDocumentEnded(path);
    validateEndAlarm();
}

void NxProcessorAlarm::startDocumentEnded(QString const& path)
{
    if (m_startDocuments.ended(path))
        releaseLog();
}

void NxProcessorAlarm::sessionDocumentsWritten()
{
    if (m_startDocuments.sessionEnded())
        releaseLog();
}

void NxProcessorAlarm::releaseLog()
{
    // No start document of the campaign or its session on its way or to come, and at a stop
    // no reservation still holding its room.
    if (m_writer && !m_startRoom.holding() && !m_startDocuments.awaited() && m_removals.isEmpty() &&
        !m_stopFilesWaiting)
        m_writer->storageWriter()->releaseRequests();
}

void NxProcessorAlarm::removeSlotFileStatic(QString path)
{
    reservationRemoved(path);
    validateEndAlarm();
}

void NxProcessorAlarm::destroyedAlarm(QObject* object)
{
    if (object == static_cast<QObject*>(m_writer))
        m_writer = nullptr;
    writeStopDocuments();
    validateEndAlarm();
}

void NxProcessorAlarm::errorWriterSlot(QString path, NxWriterReaderStorage::NxStorageMsgValue code, bool noRoom)
{
    // A start document whose close failed counts as ended too; otherwise the log would stay held
    // with no further report to release it.
    if (code == NxWriterReaderStorage::CLOSE_WRITE)
        startDocumentEnded(path);
    const NxErrorAcq error = NxRecordingCampaign::errorOfStorage(code, noRoom, m_error);
    if (code == NxWriterReaderStorage::REMOVE) {
        // A reservation's: over too, the document is tried all the same. No card error: a full
        // card may never have given the reservation its room.
        reservationRemoved(path);
        validateEndAlarm();
        return;
    }
    if (error != ErrorNone)
        ManageErrorAlarm(error, path);
}

// Records and announces an error. For a file error the path leaves m_pending, so a failed file
// does not block the end. Memory full is kept when another file error follows, because
// writeStopDocuments reads it to choose the stop type.
void NxProcessorAlarm::ManageErrorAlarm(NxErrorAcq code, QString const& path)
{
    if (NxRecordingCampaign::isFileError(code)) {
        m_pending.remove(path);
        if (m_error != ErrorMemoryFull)
            m_error = code;
    }
    NxRecordingCampaign::postEvent(m_receiver, path, Nx::MODE_ALARM, Nx::SUBMODE_ERROR, code);
    validateEndAlarm();
}

// Errors posted to this object go through ManageErrorAlarm like those of its own writers. Finished
// files are passed on as a copy, because Qt deletes the delivered event. Other sub-modes are
// accepted without effect.
bool NxProcessorAlarm::event(QEvent* event)
{
    if (event->type() != Nx::NxEvent::TYPE)
        return NxConnectFinished::event(event);
    auto* e = static_cast<Nx::NxEvent*>(event);
    if (e->subMode() == Nx::SUBMODE_ERROR)
        ManageErrorAlarm(NxErrorAcq(e->first()), e->name());
    else if (e->subMode() == Nx::SUBMODE_FILE_DONE && m_receiver)
        QCoreApplication::postEvent(m_receiver, new Nx::NxEvent(*e));
    return true;
}

// process reads the programmed stop for each frame, so a new time counts from the next one. Once
// the stop has begun the request is ignored, and the stop documents keep the programme the
// campaign ended with.
void NxProcessorAlarm::moveStopProgrammed(Nx::NxTimeSpec const& stop)
{
    if (m_status == RecWaiting || m_status == RecRunning)
        m_programmed.setStopProgrammed(Nx::NxAdvancedTimeSpec(stop, 0));
}

// Asks the processor to end and delete itself. The connection is made before finished is emitted
// here, deletion is deferred because that signal comes from the object's own methods, and
// UniqueConnection keeps repeated calls from adding another. An idle processor finishes at once;
// otherwise finished follows when the stop reaches idle.
void NxProcessorAlarm::connectFinished()
{
    connect(this, &NxConnectFinished::finished, this, &QObject::deleteLater, Qt::UniqueConnection);
    if (m_status == RecIdle)
        emit finished(this);
    else
        stopAlarm(NxConf::NxStopType(NxConf::STOP_TYPE_AUTOMATIC_SHUTDOWN));
}

} // namespace NxAcquisition
