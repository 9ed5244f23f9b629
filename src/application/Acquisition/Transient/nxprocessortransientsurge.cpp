/*
 * Records a campaign of transient and surge captures: frames come in through process(), which
 * moves the status from RecWaiting to RecRunning, keeps the latest sample frames of each type and
 * hands capture frames to one writer per capture number. The campaign's start documents are built
 * by a worker living in another thread, and the captures' own files are held back until those
 * documents are out. stop() only begins the end: validateEnd(), called again as writers and files
 * finish, brings the status back to RecIdle once m_transients, m_surges, m_pending and the stop
 * document are all settled.
 */
#include "Acquisition/Transient/nxprocessortransientsurge.h"

#include "Acquisition/Transient/nxtransientframe.h"
#include "Acquisition/Transient/nxwritersurge.h"
#include "Acquisition/Transient/nxwritertransient.h"
#include "Acquisition/nxrecordingcampaign.h"
#include "Common/nxlocator.h"
#include "Common/nxlog.h"
#include "Configuration/nxconfiguration.h"
#include "ConfigurationEnums/nxstoptype.h"
#include "FrameRaw/nxframe.h"
#include "FrameRaw/nxframeraw0x.h"
#include "WriterReaderStorage/Builder/nxthreadjsonbinary.h"
#include "WriterReaderStorage/Builder/nxworkerjsonbinary.h"
#include "WriterReaderStorage/Writer/nxwriter.h"
#include "WriterReaderStorage/Writer/nxwritericp.h"
#include "WriterReaderStorage/Writer/nxwriterjson.h"
#include "WriterReaderStorage/Writer/nxwriterjsonsuperheader.h"

#include <QFileInfo>

#include <cstring>
#include <sys/stat.h>

namespace NxAcquisition {

namespace {

const auto processorTransientSurgeLogger = NX_LOGGER("NxProcessorTransientSurge");

constexpr int tc_c_processorTransientSurgePriority = 10;
// Depth of each sample-frame queue. manageNumCamp() needs at least two entries, the marked frame
// just pushed and the one before it, so a depth below 2 would leave no frame from before the
// trigger.
constexpr int tc_c_processorTransientSurgeQueue = 3;
// More pending captures than this keep only their characteristics.
constexpr uint32_t tc_c_processorTransientSurgeMaxPending = 5;

// The frame types this processor can ask of its source. linkFrame() takes those testFrame()
// accepts, while unlinkFrame() goes through them all.
const NxFrameRaw::NxFrameType tc_c_processorTransientSurgeTypes[] = {
    NxFrameRaw::FRAME_13, NxFrameRaw::FRAME_14, NxFrameRaw::FRAME_15, NxFrameRaw::FRAME_0A,
    NxFrameRaw::FRAME_0B, NxFrameRaw::FRAME_0C, NxFrameRaw::FRAME_0D};

// Entry i is the file suffix for descriptor writer i and layout i: waveform, neutral waveform,
// surge waveform, measure, surge measure. The same order is repeated in initLayouts(),
// startBytes(), initThreadJson() and startTransient(), so a change of order here must be made in
// each of them.
const char* const tc_c_processorTransientSurgeDescriptors[5] = {"_L123.ctwd", "_LN.ctwd", ".stwd", ".ctcd", ".stcd"};

// False both for a path that cannot be read and for one that is not a directory. stat() follows
// symbolic links, so a link to a directory counts as one.
bool processorTransientSurgeIsDir(QString const& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

NxProcessorTransientSurge::NxProcessorTransientSurge(NxProcessorSrcBase* source, QObject* parent, QObject* contextMgr)
    : NxConnectFinished(parent), NxProcessorSinkBase(source), m_contextMgr(contextMgr)
{
    using namespace NxWriterReaderStorage;
    setProcessorName("NxProcessorTransientSurge");
    const int p = tc_c_processorTransientSurgePriority;
    m_kindMarker = new NxWriterIcp(p, true, false, this);
    m_campaignMarker = new NxWriterIcp(p, true, false, this);
    m_ssiWriter = new NxWriterJson(p, true, false, this);
    m_startWriter = new NxWriterJson(p, true, false, this);
    m_stopWriter = new NxWriterJson(p, true, false, this);
    m_confWriter = new NxWriterJson(p, true, false, this);
    for (auto& descriptor : m_descriptors)
        descriptor = new NxWriterJsonSuperHeader(p, true, false, this);
    // The writers of the campaign's own files share the same two slots. The reservation and the
    // start room are not in this list because attach() wires them with callbacks of their own
    // below.
    std::vector<NxWriter*> writers{m_kindMarker,  m_campaignMarker, m_ssiWriter,
                                   m_startWriter, m_stopWriter,     m_confWriter};
    writers.insert(writers.end(), m_descriptors.begin(), m_descriptors.end());
    for (NxWriter* w : writers) {
        w->setPriority(p);
        connect(w, &NxWriter::closeSync, this, &NxProcessorTransientSurge::closeStaticFileSlot);
        connect(w, &NxWriter::errorWriter, this, &NxProcessorTransientSurge::errorWriterSlot);
    }
    // The stop document's room is held by the reservation until it is written.
    m_stopWriter->setContainerJsonToTrend(true);
    m_stopReservation = new NxWriter(p, true, false, this);
    m_stopDocuments.attach(
        m_stopReservation, this, [this](QString path) { closeStaticFileSlot(path); },
        [this] {
            m_stopDocuments.removed();
            validateEnd();
        },
        [this](QString path, NxStorageMsgValue code, bool noRoom) { errorWriterSlot(path, code, noRoom); });
    m_startRoomWriter = new NxWriter(p, true, false, this);
    m_startRoom.attach(
        m_startRoomWriter, this,
        [this](QString path) {
            // The room is no campaign file: nobody is told of it.
            m_pending.remove(path);
            validateEnd();
        },
        [this] {
            m_startRoom.removed();
            // The documents waited for their room as for a build.
            if (m_jsonPending && m_recorded) {
                // m_recorded separates documents that waited for this room from a campaign stopped
                // before its first record: there nothing is to be written, and validateEnd() alone
                // carries on.
                m_jsonPending = false;
                m_startRoom.advance([this] { writeJson(); });
            }
            validateEnd();
        },
        [this](QString path, NxStorageMsgValue code, bool noRoom) { errorWriterSlot(path, code, noRoom); });
    for (auto& queue : m_queues)
        queue = std::make_unique<NxTools::NxFifoFrame>(tc_c_processorTransientSurgeQueue);
    // The layouts come first: initThreadJson() reads their getAllSize() for the descriptor list it
    // gives the worker.
    initLayouts();
    initThreadJson();
}

NxProcessorTransientSurge::~NxProcessorTransientSurge()
{
    unlinkAll();
    // The capture writers go first: their end must not reach a processor being destroyed.
    const QList<QObject*> writers = m_records.keys();
    // With the records emptied and the signals cut, deleting a writer cannot run
    // destroyWriterTransientSurgeSlot(), which would change the counts, post events and call
    // validateEnd() on an object half torn down.
    m_records.clear();
    for (QObject* writer : writers) {
        disconnect(writer, nullptr, this, nullptr);
        delete writer;
    }
    releaseQueues();
    // The thread object goes before the worker that was moved to it. The worker has no parent, as
    // moveToThread() requires, so it must be deleted by hand.
    m_thread.reset();
    delete m_worker;
}

void NxProcessorTransientSurge::initLayouts()
{
    initLayouts({&m_waveLayout, &m_waveNeutralLayout, &m_surgeWaveLayout, &m_measLayout, &m_surgeMeasLayout}, m_system);
}

void NxProcessorTransientSurge::initLayouts(NxTools::NxBinaryFiles::NxFrameBinary* const (&layouts)[5],
                                            NxConf::NxDistributionSystem system)
{
    using namespace NxTools::NxBinaryFiles;
    // The kinds stand in the order in which every caller lists its layouts; layouts[1] is the
    // neutral waveform, which writeJson() leaves out when its status says it was not initialised.
    const NxMeasurementBinary kinds[5] = {TransientWaveform, TransientWaveformNeutral, SurgeWaveform, TransientMeasure,
                                          SurgeMeasure};
    for (int i = 0; i < 5; ++i)
        layouts[i]->init(kinds[i], system);
}

// Computes the card space the start files take, before any campaign exists: it uses the current
// configuration and local layouts, not the members. The total is the kind folder's marker plus the
// start room, which covers the programme's state document, five descriptors and the other start
// files. syncBuildJsonSlot() makes the same sum from the sizes really built, so a start document
// added to one must be added to the other.
uint64_t NxProcessorTransientSurge::startBytes(NxConf::NxConfProgTransient const& programmed)
{
    using NxRecordingCampaign::documentSize;
    using NxRecordingCampaign::markerSize;
    using NxRecordingCampaign::onCard;
    NxConf::NxDistributionSystem system;
    {
        // The inner block drops the configuration handle as soon as the system is read, so it is
        // not kept during the serialising below.
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        system = configuration->hookUp(false)->distributionSystem();
    }
    Layouts layouts;
    NxTools::NxBinaryFiles::NxFrameBinary* const each[5] = {&layouts.wave, &layouts.waveNeutral, &layouts.surgeWave,
                                                            &layouts.meas, &layouts.surgeMeas};
    initLayouts(each, system);
    uint64_t others =
        markerSize() + documentSize(NxConf::NxConfSsiSerializer()) + documentSize(NxConf::NxConfTransientSerializer());
    // Each descriptor is really serialised by a temporary writer, since its size depends on the
    // layout for this distribution system.
    for (NxTools::NxBinaryFiles::NxFrameBinary* layout : each) {
        NxWriterReaderStorage::NxWriterJsonSuperHeader descriptor;
        others += uint64_t(descriptor.buildSerializer(layout, unsigned(layout->getAllSize())));
    }
    return onCard(markerSize()) + onCard(startRoomSize(documentSize(programmed), 5, others));
}

void NxProcessorTransientSurge::initThreadJson()
{
    const QVector<NxWriterReaderStorage::NxWriterIcp*> markers{m_campaignMarker};
    const QVector<NxTools::NxWriterSerializer> documents{
        {m_ssiWriter, &m_ssiSerializer}, {m_confWriter, &m_transientSerializer}, {m_startWriter, &m_programmed}};
    NxTools::NxBinaryFiles::NxFrameBinary* layouts[5] = {&m_waveLayout, &m_waveNeutralLayout, &m_surgeWaveLayout,
                                                         &m_measLayout, &m_surgeMeasLayout};
    QVector<NxTools::NxBinaryWriterSerializer> descriptors;
    for (int i = 0; i < 5; ++i)
        descriptors.append({m_descriptors[size_t(i)], layouts[i], int(layouts[i]->getAllSize())});
    m_worker = new NxTools::NxWorkerJsonBinary(&markers, &documents, &descriptors);
    m_thread = std::make_unique<NxTools::NxThreadJsonBinary>();
    m_thread->setObjectName(QStringLiteral("threadJsonTransient"));
    m_worker->moveToThread(m_thread.get());
    // The worker lives in another thread, so Qt's automatic connection queues both signals:
    // buildJson() runs over there, and syncBuildJsonSlot() runs back in this object's thread,
    // where the members can be changed without a lock.
    connect(this, &NxProcessorTransientSurge::startBuildSerializerJsonSignal, m_worker,
            &NxTools::NxWorkerJsonBinary::buildJson);
    connect(m_worker, &NxTools::NxWorkerJsonBinary::okFinishedBuildJson, this,
            &NxProcessorTransientSurge::syncBuildJsonSlot);
}

// Tells which frames the programme needs. Detection set to surge drops "Frame13", detection set to
// transient drops "Frame14" and "Frame15", and any other value keeps all three. Sample frames
// depend on the wiring: with mask 1 only FRAME_0A passes.
bool NxProcessorTransientSurge::testFrame(NxFrameRaw::NxFrameType type) const
{
    const int detection = m_programmed.getDetectionType().value();
    switch (type) {
    case NxFrameRaw::FRAME_13:
        return detection != NxConf::DETECTION_SURGE;
    case NxFrameRaw::FRAME_14:
    case NxFrameRaw::FRAME_15:
        return detection != NxConf::DETECTION_TRANSIENT;
    case NxFrameRaw::FRAME_0A:
    case NxFrameRaw::FRAME_0B:
    case NxFrameRaw::FRAME_0C:
    case NxFrameRaw::FRAME_0D:
        return (sampleMask() & (1 << int(type))) != 0;
    default:
        return false;
    }
}

int NxProcessorTransientSurge::sampleMask() const
{
    // Surge detection still needs one sample-frame type, because process() takes the start of the
    // campaign and the time of its end from sample frames, not from capture frames.
    if (m_programmed.getDetectionType().value() == NxConf::DETECTION_SURGE)
        return 1;
    switch (m_system.value()) {
    case NxConf::DISTRIBUTION_1P_2W:
    case NxConf::DISTRIBUTION_SPLIT_2W:
        return 1;
    case NxConf::DISTRIBUTION_1P_3W:
    case NxConf::DISTRIBUTION_SPLIT_3W:
    case NxConf::DISTRIBUTION_SPLIT_4W:
    case NxConf::DISTRIBUTION_3P_3W:
    case NxConf::DISTRIBUTION_3P_4W:
    case NxConf::DISTRIBUTION_3P_5W:
        return NxWriterTransient::maskOf(m_system);
    default:
        return 1;
    }
}

void NxProcessorTransientSurge::linkFrame()
{
    if (!m_upstream)
        return;
    for (NxFrameRaw::NxFrameType type : tc_c_processorTransientSurgeTypes)
        if (testFrame(type))
            m_upstream->link(type, *this);
}

void NxProcessorTransientSurge::unlinkFrame()
{
    if (!m_upstream)
        return;
    // Goes through all the types without asking testFrame(), so the result does not depend on the
    // programme.
    for (NxFrameRaw::NxFrameType type : tc_c_processorTransientSurgeTypes)
        m_upstream->unlink(type, *this);
}

void NxProcessorTransientSurge::startTransient(NxConf::NxConfProgTransient& programmed,
                                               NxConf::NxConfTransient& transient, QString const& kindFolder,
                                               NxProcessorSrcBase* source)
{
    // One campaign at a time: a call while another is waiting, running or stopping is refused with
    // ErrorBusy and changes nothing of it.
    if (m_status != RecIdle) {
        manageError(ErrorBusy, QString());
        return;
    }
    {
        // The programme and the settings are copied. From here the distribution system and the
        // frequency stay fixed for the whole campaign, even if the configuration changes
        // meanwhile.
        auto configuration = Nx::NxLocatorMt<NxConf::NxConfiguration>::get();
        m_system = configuration->hookUp(false)->distributionSystem();
        m_frequency = configuration->nominal(false)->nominalFreq();
        m_programmed = programmed;
        m_transient = transient;
    }
    m_upstream = source;
    // Reset so that a campaign stopped before any sample frame does not take the end time of the
    // one before.
    m_lastFrameEnd = Nx::NxTimeSpec();
    initLayouts();
    NxTools::NxBinaryFiles::NxFrameBinary* layouts[5] = {&m_waveLayout, &m_waveNeutralLayout, &m_surgeWaveLayout,
                                                         &m_measLayout, &m_surgeMeasLayout};
    // Posted to the worker's thread ahead of the build request that buildHeaderFile() emits
    // further down, so the new sizes are set before the documents are built. The lambda copies the
    // pointers and the size because the local array is gone by the time it runs.
    for (int i = 0; i < 5; ++i)
        QMetaObject::invokeMethod(
            m_worker, [worker = m_worker, writer = m_descriptors[size_t(i)], layout = layouts[i],
                       size = int(layouts[i]->getAllSize())] { worker->newSizeMaxJsonBinary(writer, layout, size); });
    // Cycles in one sample frame: 10 at 50 Hz and 12 otherwise, which at 60 Hz also makes 200 ms.
    // getStartAndStop() relies on it to find the last time stamp.
    m_cycles = m_frequency.value() == NxConf::NOMINAL_FREQ_50HZ ? 10 : 12;
    m_error = ErrorNone;
    m_transientCreated = m_transientRecorded = m_surgeCreated = m_surgeRecorded = 0;
    m_pending.clear();
    m_startDocuments.clear();
    m_stopDocuments.clear();
    m_startRoom.clear();
    m_recorded = false;

    m_kindFolder = kindFolder;
    // The folder names must end with a slash, since file names are appended to them directly. A
    // failed creation returns with the status still RecIdle, before anything is linked or built.
    if (!processorTransientSurgeIsDir(m_kindFolder)) {
        if (m_fs.mkdir(m_kindFolder, 0775) != 0) {
            manageError(ErrorDirectory, m_kindFolder);
            return;
        }
        syncCreatDirSlot(m_kindFolder);
    }
    const QString marker = m_kindFolder + QStringLiteral("Transient.icp");
    if (!QFileInfo::exists(marker)) {
        m_kindMarker->buildIcpString();
        // Entered in m_pending before the write is asked for, so that the end of the campaign
        // waits for this file too.
        m_pending.insert(marker, 0);
        m_kindMarker->writeMarker(marker);
    }
    // The start documents are built now and their room held once they are: what a cut left
    // of an earlier campaign's is given back first.
    m_startRoom.name(m_kindFolder, NxRecordingCampaign::campaignFolder(m_kindFolder, m_programmed.getStart()),
                     QStringLiteral("tss"));
    buildHeaderFile();
    linkFrame();
    // Set last: process() turns frames away while the status is RecIdle, so none is taken before
    // the preparation is complete.
    setStatusRec(RecWaiting);
}

// Reads the frame's time span from its raw bytes. The stamps are 8 bytes apart, one per cycle:
// with 10 cycles the last is at offset 72 from the first, with 12 at offset 88. The start is the
// first stamp less m_cycles times the first step. FRAME_0D has its own layout, and the other
// sample types share that of FRAME_0A. The fields are copied with memcpy because nothing here
// assures their alignment.
void NxProcessorTransientSurge::getStartAndStop(NxFrame const& frame, Nx::NxTimeSpec* start, Nx::NxTimeSpec* end) const
{
    const bool neutral = frame.frameType() == NxFrameRaw::FRAME_0D;
    const unsigned utc = neutral ? unsigned(offsetof(NxFrameRaw::NxFrameRaw0D, LxUtcSamples))
                                 : unsigned(offsetof(NxFrameRaw::NxFrameRaw0A, LxUtcSamples));
    const unsigned step = neutral ? unsigned(offsetof(NxFrameRaw::NxFrameRaw0D, LxUtcStepSamples))
                                  : unsigned(offsetof(NxFrameRaw::NxFrameRaw0A, LxUtcStepSamples));
    auto const* bytes = static_cast<unsigned char const*>(frame.data());
    Nx::NxTimeSpec first, last, firstStep;
    std::memcpy(&first, bytes + utc, sizeof first);
    std::memcpy(&last, bytes + utc + 8u * unsigned(m_cycles - 1), sizeof last);
    std::memcpy(&firstStep, bytes + step, sizeof firstStep);
    *end = last;
    *start = first - firstStep * m_cycles;
}

bool NxProcessorTransientSurge::process(NxFrame& frame)
{
    // Each frame is marked in use on entry and must be given back exactly once. A refused frame is
    // given back at once and a capture frame at the end of this method. A sample frame is given
    // back when it leaves its queue, pushed out by a newer one or emptied by releaseQueues().
    emitUseFrame(frame);
    const NxFrameRaw::NxFrameType type = frame.frameType();
    if (m_status == RecStopping || m_status == RecIdle || !testFrame(type)) {
        emitUnuseFrame(frame);
        return false;
    }
    if (type <= NxFrameRaw::FRAME_0D) {
        NxTools::NxFifoFrame& queue = *m_queues[size_t(type)];
        // The oldest frame goes before the new one is pushed, so a queue never holds more than its
        // maximum; with a depth of 3, the fourth frame pushes out the first.
        if (queue.getNb() >= queue.getNbMax()) {
            NxFrame oldest = queue.pop();
            emitUnuseFrame(oldest);
        }
        queue.push(frame);
        Nx::NxTimeSpec start, end;
        getStartAndStop(frame, &start, &end);
        m_lastFrameEnd = end;
        if (m_status == RecRunning) {
            manageFrame0x(frame);
        } else if (m_status == RecWaiting) {
            // A marked frame starts the recording even if it begins before the programmed time, so
            // its capture is not lost. Without a mark the frame must begin at or after that time.
            // The status changes first because setStatusRec() sets m_folder, which the capture
            // writers are given.
            if (NxTransientFrame::markerWord(frame) != 0) {
                setStatusRec(RecRunning);
                manageFrame0x(frame);
            } else if (start >= m_programmed.getStart().toTimeSpec()) {
                setStatusRec(RecRunning);
            }
        }
        return true;
    }
    // A capture frame also starts a waiting campaign, whatever the programmed start.
    if (m_status == RecWaiting)
        setStatusRec(RecRunning);
    if (m_status == RecRunning)
        manageFrameCapture(frame);
    emitUnuseFrame(frame);
    return true;
}

void NxProcessorTransientSurge::manageFrame0x(NxFrame& frame)
{
    // Without transient detection no "Frame13" comes: a marked frame makes no capture.
    if (NxTransientFrame::markerWord(frame) != 0 && m_programmed.getDetectionType().value() != NxConf::DETECTION_SURGE)
        for (int s = 0; s < NxTransientFrame::SLOTS; ++s) {
            const int32_t c = NxTransientFrame::captureNumber(frame, s);
            if (c != -1)
                manageNumCamp(frame, uint16_t(c));
        }
    push(frame);
}

// Gives a capture its marked frame and the one before it, which may hold the samples ahead of the
// trigger. process() has already queued the marked frame, so the frame before is the last but one.
// If the queue has only the marked frame, an error is reported and the writer carries on without
// the earlier one.
void NxProcessorTransientSurge::manageNumCamp(NxFrame& frame, uint16_t capture)
{
    // Capture numbers are stored as short, so 40000 becomes -25536. Insertions, lookups and
    // records all use the same cast, and a lookup without it would miss.
    NxWriterTransientSurge* writer = m_transients.value(short(capture), nullptr);
    if (!writer)
        writer = creatWriterTransientSurge(capture, true, 0);
    if (!writer)
        return;
    writer->process(frame);
    NxTools::NxFifoFrame& queue = *m_queues[size_t(frame.frameType())];
    if (queue.getNb() >= 2) {
        writer->process(queue.beforeLast());
        return;
    }
    const QString text = QStringLiteral("fifo empty frame %1").arg(int(frame.frameType()));
    manageError(ErrorWrite, text);
    NxTransientFrame::logError(processorTransientSurgeLogger,
                               fmt::format("func {},thread ID {}  frame type {} name file {} num camp {}", Q_FUNC_INFO,
                                           NxTransientFrame::threadId(), int(frame.frameType()), text.toStdString(),
                                           int(capture)));
}

void NxProcessorTransientSurge::manageFrameCapture(NxFrame& frame)
{
    const uint16_t capture = NxTransientFrame::number(frame);
    const bool transient = frame.frameType() == NxFrameRaw::FRAME_13;
    NxWriterTransientSurge* writer = transient
                                         ? static_cast<NxWriterTransientSurge*>(m_transients.value(short(capture)))
                                         : static_cast<NxWriterTransientSurge*>(m_surges.value(short(capture)));
    // The first frame of an unknown number opens the capture, and its surge count is the one kept
    // for the totals. Transients and surges have separate maps, so the same number may exist in
    // both.
    if (!writer)
        writer = creatWriterTransientSurge(capture, transient, transient ? 0 : NxTransientFrame::surgeCount(frame));
    if (writer)
        writer->process(frame);
}

// Opens the writer of a new capture, counts it, links it to its frames and records how to undo
// this. Returns null once the programmed count is reached, and callers then drop the capture.
NxWriterTransientSurge* NxProcessorTransientSurge::creatWriterTransientSurge(uint16_t capture, bool transient,
                                                                             int surgeCount)
{
    const uint32_t detected = getNbTransientAndSurgeEventsDetected();
    if (detected >= uint32_t(m_programmed.getCount()))
        return nullptr;
    // The comparison is strict: with 8 detected and 3 recorded, 5 are pending and the new capture
    // is kept whole; with 9 and 3, 6 are pending and it keeps only its measures.
    const bool measuresOnly =
        detected - getNbTransientAndSurgeEventsRecorded() > tc_c_processorTransientSurgeMaxPending;
    const int index = int(detected);
    WriterRecord record;
    record.capture = short(capture);
    NxWriterTransientSurge* writer = nullptr;
    if (transient) {
        auto* w = new NxWriterTransient(m_frequency, m_system, index, m_folder, short(capture),
                                        m_transient.nbCyclesBeforeTrigger(), m_upstream, measuresOnly, this);
        ++m_transientCreated;
        link(NxFrameRaw::FRAME_13, *w);
        const int mask = NxWriterTransient::maskOf(m_system);
        for (int k = 0; k < 4; ++k)
            if (mask & (1 << k))
                link(NxFrameRaw::NxFrameType(k), *w);
        m_transients.insert(short(capture), w);
        record.kind = WRITER_TRANSIENT;
        record.sink = w;
        writer = w;
    } else {
        // One surge capture counts for the surges it holds, limited to 0 to 4. The same number is
        // stored in the record so that the recorded total later grows by what was added here.
        const int surges = std::clamp(surgeCount, 0, 4);
        auto* w = new NxWriterSurge(m_frequency, m_system, index, m_folder, capture, m_upstream, measuresOnly, this);
        m_surgeCreated += uint32_t(surges);
        link(NxFrameRaw::FRAME_14, *w);
        link(NxFrameRaw::FRAME_15, *w);
        m_surges.insert(short(capture), w);
        record.kind = WRITER_SURGE;
        record.surges = surges;
        record.sink = w;
        writer = w;
    }
    m_records.insert(writer, record);
    // Its files wait for the campaign's start documents still on their way.
    if (m_jsonPending || m_startDocuments.awaited())
        writer->holdRequests();
    connect(writer, &NxWriterTransientSurge::errorWriter, this, &NxProcessorTransientSurge::errorWriterSlot);
    connect(writer, &NxWriterTransientSurge::closeSync, this, &NxProcessorTransientSurge::syncCloseFileSlot);
    connect(writer, &QObject::destroyed, this, &NxProcessorTransientSurge::destroyWriterTransientSurgeSlot);
    return writer;
}

// Runs when a capture writer is destroyed, which is how this class learns that a capture is over.
// By then the derived parts of the object are gone, so its kind, number and surge count come from
// the record kept at creation.
void NxProcessorTransientSurge::destroyWriterTransientSurgeSlot(QObject* writer)
{
    if (!m_records.contains(writer))
        return;
    const WriterRecord record = m_records.take(writer);
    for (NxFrameRaw::NxFrameType type :
         {NxFrameRaw::FRAME_13, NxFrameRaw::FRAME_0A, NxFrameRaw::FRAME_0B, NxFrameRaw::FRAME_0C, NxFrameRaw::FRAME_0D,
          NxFrameRaw::FRAME_14, NxFrameRaw::FRAME_15})
        unlink(type, *record.sink);
    if (record.kind == WRITER_TRANSIENT) {
        if (m_transients.remove(record.capture) > 0)
            ++m_transientRecorded;
    } else if (m_surges.remove(record.capture) > 0) {
        m_surgeRecorded += uint32_t(record.surges);
    }
    // Reaching the count is only reported here. The campaign goes on until stop() is called, while
    // creatWriterTransientSurge() refuses new captures.
    if (getNbTransientAndSurgeEventsRecorded() >= uint32_t(m_programmed.getCount()))
        NxRecordingCampaign::postEvent(m_contextMgr, m_programmed.getName(), Nx::MODE_TRANSIENT_SURGE,
                                       Nx::SUBMODE_STATUS, StatusCaptureCountReached);
    validateEnd();
}

void NxProcessorTransientSurge::setStatusRec(NxStatusRec status)
{
    // The signal goes out before m_status changes, so a slot called directly still reads the
    // former status from this object.
    emit newStatusRec(status, m_programmed);
    m_status = status;
    const QString name = m_programmed.getName();
    if (status == RecRunning) {
        m_folder = NxRecordingCampaign::campaignFolder(m_kindFolder, m_programmed.getStart());
        // An existing folder is accepted: creation is tried first and the directory test decides
        // only when it fails.
        if (m_fs.mkdir(m_folder, 0775) != 0 && !processorTransientSurgeIsDir(m_folder)) {
            manageError(ErrorDirectory, m_folder);
            return;
        }
        syncCreatDirSlot(m_folder);
        m_recorded = true;
        // The documents need both the end of the build and the first record. Whichever comes last
        // starts the write, here or in syncBuildJsonSlot().
        if (!m_jsonPending)
            writeStartDocuments();
        NxRecordingCampaign::postEvent(m_contextMgr, name, Nx::MODE_TRANSIENT_SURGE, Nx::SUBMODE_STATUS,
                                       StatusRecordingStarted);
    } else if (status == RecIdle) {
        NxRecordingCampaign::postEvent(m_contextMgr, name, Nx::MODE_TRANSIENT_SURGE, Nx::SUBMODE_STATUS,
                                       StatusRecordingStopped, m_lastFrameEnd);
        emit finished(this);
    }
}

void NxProcessorTransientSurge::buildHeaderFile()
{
    m_jsonPending = true;
    emit startBuildSerializerJsonSignal();
}

void NxProcessorTransientSurge::syncBuildJsonSlot()
{
    m_jsonPending = false;
    if (m_recorded) {
        writeStartDocuments();
    } else if (m_status == RecWaiting) {
        // The sizes the worker built, taken before any document is queued: their containers
        // are the storage thread's until the writes complete. The room takes the stop's
        // reservation too.
        const uint64_t stateSize = m_startWriter->getSizeContainer();
        uint64_t others = m_campaignMarker->container()->getSize() + m_ssiWriter->getSizeContainer() +
                          m_confWriter->getSizeContainer();
        for (auto* descriptor : m_descriptors)
            others += descriptor->getSizeContainer();
        m_pending.insert(m_startRoom.path(), 0);
        m_startRoom.hold(startRoomSize(stateSize, int(m_descriptors.size()), others));
    } else if (!m_startDocuments.awaited()) {
        // Stopped before its first record: no start document is to come.
        releaseWriters();
    }
    validateEnd();
}

void NxProcessorTransientSurge::writeStartDocuments()
{
    // Until the room is given back the documents wait as for a build.
    m_startRoom.setDue(true);
    // When the room cannot be given back at once, m_jsonPending is raised again. This keeps new
    // captures' files held and validateEnd() waiting until the room's removal callback calls
    // writeJson().
    if (!m_startRoom.advance([this] { writeJson(); }))
        m_jsonPending = true;
}

void NxProcessorTransientSurge::writeJson()
{
    const QString base = m_folder + m_programmed.getName();
    const QString marker = base + QStringLiteral(".icp");
    // Each path is noted in m_pending, which holds back the end of the campaign, and in
    // m_startDocuments, which holds back the captures' files. Both are set before the write, so a
    // file that closes quickly finds its entries.
    m_pending.insert(marker, 0);
    m_startDocuments.expect(marker);
    const bool held = m_startRoom.held();
    NxRecordingCampaign::inHeldRoom(
        {m_campaignMarker->container(), m_ssiWriter->container(), m_startWriter->container(), m_confWriter->container()},
        held);
    for (auto* descriptor : m_descriptors)
        NxRecordingCampaign::inHeldRoom({descriptor->container()}, held);
    m_campaignMarker->writeMarker(marker);
    // Built at the start: the programme may have moved since.
    m_startWriter->buildSerializer(&m_programmed);
    const std::pair<NxWriterReaderStorage::NxWriterJson*, QString> documents[] = {
        {m_ssiWriter, base + QStringLiteral(".ssi")},
        {m_startWriter, base + QStringLiteral("_start.tss")},
        {m_confWriter, base + QStringLiteral(".tsup")}};
    for (auto const& document : documents) {
        m_pending.insert(document.second, 0);
        m_startDocuments.expect(document.second);
        document.first->writeDocument(document.second, true);
    }
    for (int i = 0; i < 5; ++i) {
        if (i == 1 && !m_waveNeutralLayout.getStatusInit())
            continue;
        const QString path = base + QString::fromLatin1(tc_c_processorTransientSurgeDescriptors[i]);
        m_pending.insert(path, 0);
        m_startDocuments.expect(path);
        m_descriptors[size_t(i)]->writeDocument(path, true);
    }
    const QString reservation = reservationPath();
    m_pending.insert(reservation, 0);
    // The room kept for the stop document is sized from the start document, as both hold the same
    // programme state.
    m_stopDocuments.reserve(reservation, NxRecordingCampaign::stopReservationSize(m_startWriter->getSizeContainer(), 1),
                            !held);
}

QString NxProcessorTransientSurge::reservationPath() const
{
    return m_folder + m_programmed.getName() + QStringLiteral("_stop.tss.tmp");
}

void NxProcessorTransientSurge::startDocumentEnded(QString const& path)
{
    if (m_startDocuments.ended(path))
        releaseWriters();
}

void NxProcessorTransientSurge::sessionDocumentsWritten()
{
    if (m_startDocuments.sessionEnded())
        releaseWriters();
}

// Lets the open captures write their files. Captures opened later are not held, as long as no
// build is pending and no start document is awaited.
void NxProcessorTransientSurge::releaseWriters()
{
    for (NxWriterTransient* writer : m_transients)
        writer->releaseRequests();
    for (NxWriterSurge* writer : m_surges)
        writer->releaseRequests();
}

void NxProcessorTransientSurge::writeStopFile()
{
    const QString path = m_folder + m_programmed.getName() + QStringLiteral("_stop.tss");
    m_pending.insert(path, 0);
    NxRecordingCampaign::writeStateDocument(*m_stopWriter, m_programmed, path);
}

void NxProcessorTransientSurge::releaseQueues()
{
    for (auto& queue : m_queues)
        while (queue->getNb() > 0) {
            NxFrame frame = queue->pop();
            emitUnuseFrame(frame);
        }
}

bool NxProcessorTransientSurge::stop(NxConf::NxStopType const& stopType)
{
    // A second stop changes nothing. From RecIdle the idle status is set again, so the caller
    // still gets the finished signal it may be waiting for.
    if (m_status == RecStopping)
        return true;
    if (m_status == RecIdle) {
        setStatusRec(RecIdle);
        return true;
    }
    releaseQueues();
    // The stop type and time go into the programme before the status changes, because newStatusRec
    // carries the programme to its listeners.
    m_programmed.setStopType(stopType.value());
    m_programmed.setStop(Nx::NxAdvancedTimeSpec(m_lastFrameEnd, 0));
    // Must be read before the status becomes RecStopping, which would hide that the campaign was
    // still waiting.
    const bool noStopFile = m_status == RecWaiting || stopType.value() == NxConf::STOP_TYPE_ERROR;
    setStatusRec(RecStopping);
    unlinkFrame();
    // The writers are copied to a list first: a writer that ends takes itself out of the map
    // through destroyWriterTransientSurgeSlot(), which would upset a loop over the map itself.
    const QList<NxWriterTransient*> transients = m_transients.values();
    for (NxWriterTransient* writer : transients)
        writer->stop();
    const QList<NxWriterSurge*> surges = m_surges.values();
    for (NxWriterSurge* writer : surges)
        writer->stop();
    // The stop document follows the start files and every capture's files: it never stands
    // without them, and the reservation gives its room back once they are closed.
    m_stopDocuments.setDue(!noStopFile);
    // No start document of the campaign or its session is on its way or to come.
    if (!m_jsonPending && !m_startDocuments.awaited())
        releaseWriters();
    validateEnd();
    return true;
}

void NxProcessorTransientSurge::moveStopProgrammed(Nx::NxTimeSpec const& stop)
{
    // The programmed stop can move only until stop() begins; after that the stop document may be
    // on its way.
    if (m_status == RecWaiting || m_status == RecRunning)
        m_programmed.setStopProgrammed(Nx::NxAdvancedTimeSpec(stop, 0));
}

// Tries to finish a stopping campaign and returns at the first thing not ready; the event that
// ends the wait calls it again. The order matters: captures and the build first, then the start
// room, then the stop document, and last the files still in m_pending.
void NxProcessorTransientSurge::validateEnd()
{
    if (m_status != RecStopping || m_jsonPending || !m_transients.isEmpty() || !m_surges.isEmpty())
        return;
    // A campaign stopped before its first record gives its start room back.
    if (!m_startRoom.advance([this] { writeJson(); }))
        return;
    if (!m_stopDocuments.advance([this] { writeStopFile(); }))
        return;
    if (m_pending.isEmpty())
        setStatusRec(RecIdle);
}

void NxProcessorTransientSurge::closeStaticFileSlot(QString path)
{
    NxRecordingCampaign::postEvent(m_contextMgr, path, Nx::MODE_TRANSIENT_SURGE, Nx::SUBMODE_FILE_DONE, FileWritten);
    // The path leaves m_pending before validateEnd() looks at it; otherwise the last file to close
    // would keep the campaign in RecStopping.
    m_pending.remove(path);
    startDocumentEnded(path);
    validateEnd();
}

// Files of a capture are only announced. They are not in m_pending, because the end of the
// campaign waits for their writer to leave its map instead.
void NxProcessorTransientSurge::syncCloseFileSlot(QString path)
{
    NxRecordingCampaign::postEvent(m_contextMgr, path, Nx::MODE_TRANSIENT_SURGE, Nx::SUBMODE_FILE_DONE, FileWritten);
}

void NxProcessorTransientSurge::syncCreatDirSlot(QString path)
{
    if (path.endsWith('/'))
        path.chop(1);
    NxRecordingCampaign::postEvent(m_contextMgr, path, Nx::MODE_TRANSIENT_SURGE, Nx::SUBMODE_FILE_DONE,
                                   FileFolderCreated);
}

void NxProcessorTransientSurge::errorWriterSlot(QString path, NxWriterReaderStorage::NxStorageMsgValue code,
                                                bool noRoom)
{
    // A document that fails at its close has still ended, so the captures waiting for it are let
    // go.
    if (code == NxWriterReaderStorage::CLOSE_WRITE)
        startDocumentEnded(path);
    const NxErrorAcq error = NxRecordingCampaign::errorOfStorage(code, noRoom, m_error);
    if (error != ErrorNone)
        manageError(error, path);
}

void NxProcessorTransientSurge::manageError(NxErrorAcq code, QString const& path)
{
    // A failed file leaves m_pending, since no close will come to remove it and the stop would
    // wait for ever. ErrorMemoryFull is kept against later file errors, which may only follow from
    // it.
    if (NxRecordingCampaign::isFileError(code)) {
        m_pending.remove(path);
        if (m_error != ErrorMemoryFull)
            m_error = code;
    } else if (code == ErrorSize) {
        m_error = code;
    }
    NxRecordingCampaign::postEvent(m_contextMgr, path, Nx::MODE_TRANSIENT_SURGE, Nx::SUBMODE_ERROR, code);
    validateEnd();
}

// Makes the object delete itself once finished. The unique connection keeps repeated calls from
// adding a second one, and deleteLater() waits for the event loop, so the slot that emitted the
// signal can return first. An active campaign is stopped as an automatic shutdown and finishes
// later through validateEnd().
void NxProcessorTransientSurge::connectFinished()
{
    connect(this, &NxConnectFinished::finished, this, &QObject::deleteLater, Qt::UniqueConnection);
    if (m_status == RecIdle)
        emit finished(this);
    else
        stop(NxConf::NxStopType(NxConf::STOP_TYPE_AUTOMATIC_SHUTDOWN));
}

} // namespace NxAcquisition
