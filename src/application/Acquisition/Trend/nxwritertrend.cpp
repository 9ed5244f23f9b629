/*
 * Records the live frames of one type on the card as a series of numbered data files, with one
 * descriptor per period folder. The first frame creates the folder, starts the descriptor build on
 * another thread and opens file 1. Frames are then gathered in a ring of buffers whose writes
 * finish asynchronously, and eventStorage() frees each buffer and sends what gathered meanwhile.
 * The state runs from Idle through WaitingFirstFrame, Writing and Stopping back to Idle. The final
 * step waits for every pending file, removal and descriptor build, then emits finished, which also
 * schedules the writer's deletion.
 */
#include "Acquisition/Trend/nxwritertrend.h"

#include "Acquisition/Trend/nxtrendsize.h"
#include "Common/nxevent.h"
#include "Common/nxlog.h"
#include "Configuration/Trend/nxaggregationperiodtrend.h"
#include "FileSystem/nxfilesystem.h"
#include "FrameRaw/nxframe.h"
#include "SystemLog/nxsystemloglib.h"
#include "WriterReaderStorage/Builder/nxthreadjsonbinary.h"
#include "WriterReaderStorage/Builder/nxworkerjsonbinary.h"
#include "WriterReaderStorage/Writer/nxwriterjsonbinary.h"
#include "tools/Crc/nxcrc32.h"
#include "tools/JsonBinary/nxheaderbinaryfile.h"

#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <cstring>

namespace NxAcquisition {

namespace {

const auto writerTrendLogger = NX_LOGGER("NxWriterTrend");

constexpr int tc_c_writerTrendPriority = 35;
constexpr int tc_c_writerTrendRemovalPriority = 2;
// Recording times covered by the first five files. Later files take the largest data part, so
// early records sit in short files that close soon.
constexpr uint32_t tc_c_writerTrendPlanSeconds[] = {30, 60, 300, 900, 3600};

void writerTrendLogError(std::string const& line)
{
    NX_ERROR(writerTrendLogger, "{}", line);
    NxSystemLog::NxSystemLogLib(NxSystemLog::SYSTEM_LOG_ERROR, line);
}

std::string writerTrendThreadId()
{
    return fmt::format("{}", reinterpret_cast<uintptr_t>(QThread::currentThreadId()));
}

// A buffer takes up to this many bytes of records (never fewer than its period's count):
// while the card is busy with earlier writes, the records that arrive meanwhile leave
// together in the next write instead of one request each.
constexpr uint32_t tc_c_writerTrendBufferBytes = 16384;

// Buffers of the ring and the records a buffer gathers before it goes to a free card, by period.
void writerTrendRing(NxConf::AggregationPeriod period, uint16_t* buffers, uint32_t* perBuffer)
{
    *perBuffer = period == NxConf::AGGREGATION_200MS ? 5 : 1;
    // Short periods get more buffers because their records keep coming while a slow write is under
    // way. At 200 ms a buffer waits for 5 records, which is one second of data.
    if (period == NxConf::AGGREGATION_200MS || period == NxConf::AGGREGATION_1S)
        *buffers = 8;
    else if (period == NxConf::AGGREGATION_3S)
        *buffers = 3;
    else
        *buffers = 2;
}

double writerTrendRecordsPerMinute(NxConf::AggregationPeriod period)
{
    // 0.2 s is not exact as a float: the short periods have their counts as such.
    if (period == NxConf::AGGREGATION_200MS)
        return 300.0;
    if (period == NxConf::AGGREGATION_1S)
        return 60.0;
    if (period == NxConf::AGGREGATION_3S)
        return 20.0;
    // A 30 s period gives 2 records per minute. A period of zero gives 0 instead of a division by
    // zero.
    const double seconds = NxConf::NxAggregationPeriodTrend::toSeconds(period);
    return seconds > 0.0 ? 60.0 / seconds : 0.0;
}

} // namespace

NxWriterTrend::NxWriterTrend(NxProcessorSrcBase* source, NxConf::NxConfTrend* configuration,
                             NxFrameRaw::NxFrameType type, NxConf::AggregationPeriod period, QString const& folder,
                             QObject* parent)
    : NxWriterBinary(tc_c_writerTrendPriority, true, false, parent), NxProcessorSinkBase(source)
{
    setProcessorName("NxWriterTrend");
    // Both helper writers must exist before buildWriterTrend(), which connects their signals. The
    // thread comes last because its worker is given the layout and record size set by
    // initWriterTrend().
    m_descriptor = new NxWriterReaderStorage::NxWriterJsonBinary(tc_c_writerTrendPriority, true, false, this);
    m_removal = new NxWriterReaderStorage::NxWriter(tc_c_writerTrendRemovalPriority, true, false, this);
    buildWriterTrend();
    initWriterTrend(configuration, type, period, folder);
    initThreadJsonBinary();
}

NxWriterTrend::~NxWriterTrend()
{
    // The thread stops before its worker goes, so no build runs on a deleted worker.
    m_thread.reset();
    delete m_worker;
    for (auto& buffer : m_ring)
        buffer->deAllocData();
}

void NxWriterTrend::buildWriterTrend()
{
    m_state = Idle;
    m_index = 0;
    m_payloadNumber = 0;
    m_crc = 0;
    m_removals.clear();
    m_removedBytes = 0;
    m_descriptorPending = false;
    m_fileNumber = 1;
    m_oldestFile = 1;
    setContainerHeaderFooterinTrend(true);
    m_descriptor->setContainerJsonToTrend(true);
    m_openingHeader.fromRawData(m_openingHeaderBytes, sizeof m_openingHeaderBytes);
    m_openingHeader.setOffset(0);
    m_openingHeader.setTrend(true);
    connect(this, &NxWriter::closeSync, this, &NxWriterTrend::closeSyncFileBinary);
    connect(m_descriptor, &NxWriter::closeSync, this, &NxWriterTrend::closeSyncFileJson);
    connect(m_descriptor, &NxWriter::errorWriter, this, &NxWriterTrend::errorFileJson);
    connect(m_removal, &NxWriter::removeSync, this, &NxWriterTrend::removeSyncFile);
    connect(m_removal, &NxWriter::errorWriter, this, &NxWriterTrend::errorRemove);
    // Once finished is emitted the object goes away at the next return to its event loop, so a
    // receiver must not keep the pointer.
    connect(this, &NxWriter::finished, this, &QObject::deleteLater);
}

// Prepares the writer for a recording. It changes nothing and returns false unless the writer is
// Idle with no file, removal or descriptor build outstanding.
bool NxWriterTrend::initWriterTrend(NxConf::NxConfTrend* configuration, NxFrameRaw::NxFrameType type,
                                    NxConf::AggregationPeriod period, QString folder)
{
    // The descriptor thread reads the layout until its build is back.
    if (!m_pending.isEmpty() || !m_removals.isEmpty() || m_state != Idle || m_descriptorPending)
        return false;
    m_frameType = type;
    m_period = period;
    if (!folder.endsWith('/'))
        folder += '/';
    m_folder = folder;
    // Holds just the base folder for now. The period's own subfolder is added when the first frame
    // arrives.
    m_periodFolder = folder;
    m_state = WaitingFirstFrame;
    m_layout.init(configuration, type);
    m_recordSize = m_layout.m_sizeFrame;
    m_index = 0;
    m_payloadNumber = 0;
    m_crc = 0;
    m_fileNumber = 1;
    m_oldestFile = 1;
    m_files.clear();
    getHeader().setMagicNumber(QStringLiteral(".trd"));
    getHeader().setPayloadSize(m_recordSize);
    // Each file opens with a header of its own: a file cut short by a crash or a power cut is
    // read as one still being written, its records counted from its size. Only the payload
    // number waits for the close. The bytes are the same for every file of this writer.
    NxTools::NxBinaryFiles::NxHeaderBinaryFile opening(QStringLiteral(".trd"));
    opening.setPayloadSize(m_recordSize);
    const QByteArray openingBytes = opening.toByteArray();
    // The copy is bounded by the smaller of the two sizes, so neither the array nor the byte array
    // is overrun.
    std::memcpy(m_openingHeaderBytes, openingBytes.constData(),
                std::min<size_t>(sizeof m_openingHeaderBytes, size_t(openingBytes.size())));

    // Turns the planned times into bytes. With 100-byte records at one per second, q is 6000 and
    // the plan is 3000, 6000, 30000, 90000 and 360000 bytes. Each entry holds at least one record
    // and is capped at the largest data part. The product is made in 64 bits because q times 3600
    // can exceed 32.
    const double perMinute = writerTrendRecordsPerMinute(period);
    const auto q = static_cast<uint32_t>(m_recordSize * perMinute);
    m_plan.clear();
    for (uint32_t seconds : tc_c_writerTrendPlanSeconds) {
        const uint64_t planned = uint64_t(q) * seconds / 60;
        m_plan.append(std::max<uint32_t>(m_recordSize,
                                         uint32_t(std::min<uint64_t>(NxTrendFileSize::LARGEST_DATA_PART, planned))));
    }
    // nbMaxFrame() depends on this value and is called by initThreadJsonBinary() before any file
    // starts. The entry stays in the plan, and startNewFile() takes it out for file 1.
    m_largestData = m_plan.first();

    writerTrendRing(period, &m_count, &m_perBuffer);
    // Records of 100 bytes give room for 163 per buffer. A record larger than the buffer allowance
    // yields 0 here, and the period's own count then applies. The test on the record size avoids a
    // division by zero.
    const uint32_t capacity = std::max(m_perBuffer, m_recordSize ? tc_c_writerTrendBufferBytes / m_recordSize : 0);
    for (auto& buffer : m_ring)
        buffer->deAllocData();
    m_ring.clear();
    m_inFlight = 0;
    for (uint16_t i = 0; i < m_count; ++i) {
        auto buffer = std::make_unique<NxWriterReaderStorage::NxContainerStorage>(true);
        buffer->allocData(capacity * m_recordSize);
        buffer->setOffset(-1);
        m_ring.push_back(std::move(buffer));
    }
    return true;
}

void NxWriterTrend::initThreadJsonBinary()
{
    const QVector<NxTools::NxBinaryWriterSerializer> descriptors{
        {m_descriptor, &m_layout, int(nbMaxFrame() * m_recordSize)}};
    m_worker = new NxTools::NxWorkerJsonBinary(nullptr, nullptr, &descriptors);
    m_thread = std::make_unique<NxTools::NxThreadJsonBinary>();
    // The worker lives in the other thread, so the build request is queued to it and runs there.
    // Its answer comes back to syncBuildJsonDesc() in the writer's own thread.
    m_worker->moveToThread(m_thread.get());
    connect(this, &NxWriterTrend::startBuildSerializerJsonBinary, m_worker, &NxTools::NxWorkerJsonBinary::buildJson);
    connect(m_worker, &NxTools::NxWorkerJsonBinary::okFinishedBuildJson, this, &NxWriterTrend::syncBuildJsonDesc);
}

// The record limit of the current file. It changes whenever startNewFile() moves m_largestData on,
// so the limits of earlier files have to be looked up in m_files.
uint32_t NxWriterTrend::nbMaxFrame() const
{
    if (m_recordSize == 0)
        return 0;
    return std::max<uint32_t>(1, m_largestData / m_recordSize);
}

double NxWriterTrend::duringMaxTime() const
{
    return nbMaxFrame() * double(NxConf::NxAggregationPeriodTrend::toSeconds(m_period));
}

unsigned long long NxWriterTrend::getSizeMax() const
{
    return NxTools::NxBinaryFiles::NxHeaderBinaryFile::GetSize() + uint64_t(nbMaxFrame()) * m_recordSize +
           NxTools::NxBinaryFiles::NxFooterBinaryFile::GetSize();
}

// A buffer stays used until the storage event of its write clears the mark.
int NxWriterTrend::getNbContainerFree() const
{
    return int(std::count_if(m_ring.begin(), m_ring.end(), [](auto const& b) { return !b->getUsed(); }));
}

// File 7 is 0007.trd~ while it is being written and 0007.trd once closed. Numbers above 9999
// simply get longer.
QString NxWriterTrend::dataPath(uint32_t number, bool closed) const
{
    return m_periodFolder + QStringLiteral("%1").arg(number, 4, 10, QLatin1Char('0')) +
           (closed ? QStringLiteral(".trd") : QStringLiteral(".trd~"));
}

uint32_t NxWriterTrend::plannedRecords(uint32_t number) const
{
    // File numbers start at 1 and the list at 0. A number with no entry gives 0 records.
    return number >= 1 && number <= m_files.size() ? m_files[number - 1].records : 0;
}

uint64_t NxWriterTrend::plannedFileSize(uint32_t number) const
{
    return NxTools::NxBinaryFiles::NxHeaderBinaryFile::GetSize() + uint64_t(plannedRecords(number)) * m_recordSize +
           NxTools::NxBinaryFiles::NxFooterBinaryFile::GetSize();
}

double NxWriterTrend::plannedDuring(uint32_t number) const
{
    return plannedRecords(number) * double(NxConf::NxAggregationPeriodTrend::toSeconds(m_period));
}

bool NxWriterTrend::process(NxFrame& frame)
{
    if (m_state == WaitingFirstFrame) {
        const QString period = NxConf::NxAggregationPeriod(m_period).toText();
        m_periodFolder += period + "/";
        m_descriptorPath = m_periodFolder + period + ".trdd";
        NxFileSystem::NxFileSystem fs;
        // Nothing is queued yet at this point, so a failure here lets stopWriter() go straight to
        // Idle and emit finished before the error is reported.
        if (fs.mkdir(m_periodFolder, 0775) != 0) {
            stopWriter();
            emit errorWriter(period, NxWriterReaderStorage::MKDIR_FAILED);
            return false;
        }
        emit syncCreatDirectory(m_periodFolder);
        // The data file's requests wait until its descriptor is on the card.
        m_descriptorWritten = false;
        holdRequests();
        // Raised before the request is emitted, so that a stop or a new initialisation knows the
        // worker may still be reading the layout.
        m_descriptorPending = true;
        emit startBuildSerializerJsonBinary();
        startNewFile();
        const bool written = writeData(frame);
        int utcAt = 0;
        Nx::NxTimeSpec first;
        // The time is copied only if the layout contains it and it fits in the record. The record
        // itself begins 8 bytes into the frame data.
        if (m_layout.getOffset(NxConf::NxGlobalType(NxConf::GT_Utc), &utcAt, 1) && utcAt >= 0 &&
            utcAt + int(sizeof first) <= int(m_recordSize))
            std::memcpy(&first, static_cast<unsigned char*>(frame.data()) + 8 + utcAt, sizeof first);
        // The recording is dated one period before the first record's time. removeFile() adds the
        // file durations to this origin.
        m_start = Nx::NxAdvancedTimeSpec(first) - NxConf::NxAggregationPeriodTrend::ToTimespec(m_period);
        // writeData() may already have stopped the writer, and that state must not be replaced by
        // Writing.
        if (m_state == WaitingFirstFrame)
            m_state = Writing;
        return written;
    }
    if (m_state == Writing) {
        // A full file is closed by the frame that follows its last record. finishFile() has to
        // come first, because startNewFile() replaces the path, the checksum and the record count
        // it works with.
        if (m_payloadNumber >= nbMaxFrame()) {
            finishFile();
            ++m_fileNumber;
            startNewFile();
        }
        return writeData(frame);
    }
    // Frames that arrive while stopping or idle are dropped without being reported as a failure.
    return true;
}

void NxWriterTrend::startNewFile()
{
    m_payloadNumber = 0;
    m_crc = 0;
    m_currentPath = dataPath(m_fileNumber, false);
    // The planned sizes are used up one per file. When none is left, all further files take the
    // largest data part.
    if (m_plan.isEmpty()) {
        m_largestData = NxTrendFileSize::LARGEST_DATA_PART;
    } else {
        m_largestData = m_plan.first();
        m_plan.removeFirst();
    }
    if (m_files.size() < m_fileNumber)
        m_files.resize(m_fileNumber);
    // Must follow the choice of m_largestData, which nbMaxFrame() reads. removeFile() later dates
    // and sizes the file from this number.
    m_files[m_fileNumber - 1].records = nbMaxFrame();
    m_onCard.insert(m_currentPath, 0);
    // No allocation: a cut leaves only the opening header and the records written so far.
    NxWriter::open(m_currentPath, getSizeMax(), false, true, false);
    m_pending.insert(m_currentPath, FileOpen);
    // The opening header is queued before any record, so that the records come after it in the
    // file.
    NxWriter::write(m_currentPath, &m_openingHeader);
}

bool NxWriterTrend::writeData(NxFrame& frame)
{
    auto& buffer = *m_ring[m_index];
    // The ring has come round to a buffer whose write is not finished, so there is nowhere to put
    // the record. The recording stops rather than leave a gap in the file.
    if (buffer.getUsed()) {
        writerTrendLogError(fmt::format("func {},thread ID {} run thread AcqMeasure pas de container disponible "
                                        "m_indexContainer {} pour frame de type {}",
                                        Q_FUNC_INFO, writerTrendThreadId(), m_index, int(frame.frameType())));
        const QString path = m_currentPath;
        stopWriter();
        emit errorWriter(path, NxWriterReaderStorage::WRITE);
        return false;
    }
    emitUseFrame(frame);
    auto const* record = static_cast<unsigned char const*>(frame.data()) + 8;
    // There is room for this record because a buffer that cannot take another one is sent by the
    // test below.
    buffer.append(record, m_recordSize);
    // The checksum carries on from the previous record and runs over the records alone.
    // finishFile() adds the header at the end.
    m_crc = NxTools::NxCrc::NxCrc32::calculate(record, int(m_recordSize), m_crc);
    ++m_payloadNumber;
    // A buffer goes when full, with the file's last record, or as soon as it holds its
    // period's count and no earlier write is still on its way (the usual case on the card).
    if (m_payloadNumber >= nbMaxFrame() || buffer.getSize() + m_recordSize > buffer.getSizeMax() ||
        (m_inFlight == 0 && buffer.getSize() >= m_perBuffer * m_recordSize))
        sendBuffer();
    emitUnuseFrame(frame);
    return true;
}

void NxWriterTrend::sendBuffer()
{
    auto& buffer = *m_ring[m_index];
    // A buffer already on its way must not be queued twice, and an empty one has nothing to write.
    if (buffer.getUsed() || buffer.getSize() == 0)
        return;
    ++m_inFlight;
    NxWriter::write(m_currentPath, &buffer);
    // Buffers are used in strict rotation, so with 8 of them index 7 is followed by 0.
    m_index = (m_index + 1) % m_count;
}

void NxWriterTrend::ringWriteDone()
{
    if (m_inFlight > 0)
        --m_inFlight;
    // What gathered while the card was busy leaves now.
    auto const& buffer = *m_ring[m_index];
    // A path no longer in m_pending is read as closing, so nothing is sent to a file that has
    // ended. Fewer records than the period's count keep waiting for writeData().
    if (m_state == Writing && m_inFlight == 0 && m_pending.value(m_currentPath, FileClosing) == FileOpen &&
        buffer.getSize() >= m_perBuffer * m_recordSize)
        sendBuffer();
}

// Queues the end of the current file. The caller must have sent the last buffer: writeData() does
// so with the file's last record, and stopWriter() does it explicitly. A second call finds the
// file no longer open and does nothing.
void NxWriterTrend::finishFile()
{
    auto it = m_pending.find(m_currentPath);
    if (it == m_pending.end() || it.value() != FileOpen)
        return;
    getHeader().setMagicNumber(QStringLiteral(".trd"));
    getHeader().setPayloadSize(m_recordSize);
    getHeader().setPayloadNumber(m_payloadNumber);
    // Each closing file has its own header and footer bytes: the previous file's may still
    // be on their way to the card when this one ends (a stop just after a new file).
    auto ends = std::make_unique<FileEnds>();
    ends->headerBytes = getHeader().toByteArray();
    // The header is added to the checksum after the records, so its payload number must be final
    // by now. The footer carries the result.
    const uint32_t crc =
        NxTools::NxCrc::NxCrc32::calculate(ends->headerBytes.constData(), ends->headerBytes.size(), m_crc);
    getFooter().setPayloadNumber(m_payloadNumber);
    getFooter().setCrc(crc);
    ends->footerBytes = getFooter().toByteArray();
    ends->header.fromRawData(ends->headerBytes);
    ends->header.setOffset(0);
    ends->footer.fromRawData(ends->footerBytes);
    ends->footer.setOffset(-1);
    // The closing header goes to offset 0, in place of the opening one, and the close is queued
    // after both writes.
    NxWriter::write(m_currentPath, &ends->footer);
    NxWriter::write(m_currentPath, &ends->header);
    NxWriter::close(m_currentPath);
    // The queued writes still need these bytes. Moving the pointer leaves the object where it is,
    // and it is kept until the file's close succeeds or fails.
    m_fileEnds[m_currentPath] = std::move(ends);
    it.value() = FileClosing;
}

// Ends the recording, at once if nothing is outstanding. Otherwise the writer stays in Stopping
// and validateEndWriterTrend() finishes the job. Calling it again while stopping or idle has no
// effect.
void NxWriterTrend::stopWriter()
{
    if (m_state == Stopping || m_state == Idle)
        return;
    if (m_pending.contains(m_currentPath) && m_pending.value(m_currentPath) == FileOpen) {
        sendBuffer();
        finishFile();
        m_state = Stopping;
    } else if (!m_pending.isEmpty() || !m_removals.isEmpty() || m_descriptorPending) {
        m_state = Stopping;
    } else {
        m_state = Idle;
        emit finished(this);
    }
}

// Called after each piece of outstanding work ends. Leaving Stopping before the signal keeps
// finished from being emitted twice for one stop.
void NxWriterTrend::validateEndWriterTrend()
{
    if (m_state == Stopping && m_pending.isEmpty() && m_removals.isEmpty() && !m_descriptorPending) {
        m_state = Idle;
        emit finished(this);
    }
}

// A close can mean three things. A file that was cut back is now done and keeps its name, a file
// with a failed write still has to be cut back, and a normal file loses its final ~ to show that
// it is complete.
void NxWriterTrend::closeSyncFileBinary(QString path)
{
    m_pending.remove(path);
    m_fileEnds.erase(path);
    if (m_cutBack.remove(path)) {
        validateEndWriterTrend();
        return;
    }
    if (m_failed.contains(path)) {
        keepWholeRecords(path);
        validateEndWriterTrend();
        return;
    }
    m_onCard.remove(path);
    if (path.endsWith(QLatin1String(".trd~"))) {
        NxFileSystem::NxFileSystem fs;
        QString closed = path;
        closed.chop(1);
        fs.rename(path, closed);
    }
    validateEndWriterTrend();
}

void NxWriterTrend::keepWholeRecords(QString const& path)
{
    // Counts the records confirmed before the first failed write. take() also drops the entry, as
    // the count is not needed again.
    const uint32_t records = m_onCard.take(path);
    m_failed.remove(path);
    // The path becomes pending again, so a stop waits for this second round of requests.
    m_pending.insert(path, FileClosing);
    if (records == 0) {
        NxWriter::remove(path);
        return;
    }
    // Its header is the opening one (records counted from the size) or the closing one,
    // whose count the reader bounds by the size.
    m_cutBack.insert(path);
    NxWriter::open(path, 0, false, false, false);
    // The file is closed at the length of its header and confirmed records. For 12 records of 100
    // bytes, that is the header plus 1200 bytes.
    NxWriter::close(path, nullptr,
                    int(NxTools::NxBinaryFiles::NxHeaderBinaryFile::GetSize() + uint64_t(records) * m_recordSize));
}

void NxWriterTrend::syncBuildJsonDesc()
{
    m_descriptorPending = false;
    // The descriptor file becomes pending before the end check, so a stop cannot complete between
    // the build and its writing.
    m_pending.insert(m_descriptorPath, FileClosing);
    m_descriptor->writeDocument(m_descriptorPath, true);
    validateEndWriterTrend();
}

// One of the two conditions for releasing the held requests. The other is the descriptor's own
// write, and they may be met in either order.
void NxWriterTrend::setCampaignDescribed(bool described)
{
    m_campaignDescribed = described;
    releaseWhenReadable();
}

void NxWriterTrend::releaseWhenReadable()
{
    // A failed descriptor releases them too: the records are kept, and the file finishes.
    if (m_descriptorWritten && m_campaignDescribed)
        releaseRequests();
}

void NxWriterTrend::closeSyncFileJson(QString path)
{
    m_pending.remove(path);
    m_descriptorWritten = true;
    releaseWhenReadable();
    validateEndWriterTrend();
}

void NxWriterTrend::errorFileJson(QString path, NxWriterReaderStorage::NxStorageMsgValue code, bool noRoom)
{
    // Only a close error ends the descriptor file. Other codes are passed on, and the file remains
    // pending.
    if (code == NxWriterReaderStorage::CLOSE_WRITE) {
        m_pending.remove(path);
        m_descriptorWritten = true;
        releaseWhenReadable();
        validateEndWriterTrend();
    }
    emit errorWriter(path, code, noRoom);
}

void NxWriterTrend::eventStorage(Nx::NxEvent* event)
{
    const QString name = event->name();
    const int code = event->first();
    auto* buffer = static_cast<NxWriterReaderStorage::NxContainerStorage*>(event->pointer());
    // Header and footer containers also come back through here. Comparing addresses singles out
    // the ring buffers, which alone are cleared and counted in m_inFlight.
    const bool ringBuffer =
        buffer && std::any_of(m_ring.begin(), m_ring.end(), [buffer](auto const& b) { return b.get() == buffer; });
    if (event->subMode() != 0) {
        writerTrendLogError(fmt::format("func {},thread ID {} error sur fichier {} avec  param1 {}", Q_FUNC_INFO,
                                        writerTrendThreadId(), name.toStdString(), code));
        if (code == NxWriterReaderStorage::WRITE) {
            if (buffer) {
                buffer->setUsed(false);
                if (ringBuffer) {
                    buffer->clear();
                    if (m_inFlight > 0)
                        --m_inFlight;
                }
            }
            // What follows the failed write may lie anywhere after what it left: the file
            // keeps the records before it, and closes without its header and footer.
            m_failed.insert(name);
            // Marking the file as closing makes a later finishFile() leave it alone. When the
            // close comes back, closeSyncFileBinary() finds the path in m_failed and cuts the file
            // to its whole records.
            auto open = m_pending.find(name);
            if (open != m_pending.end() && open.value() == FileOpen) {
                NxWriter::close(name);
                open.value() = FileClosing;
            }
        }
        // No further event is expected for this path, so all trace of it is dropped. Otherwise a
        // stop would wait for it forever.
        if (code == NxWriterReaderStorage::CLOSE_WRITE || code == NxWriterReaderStorage::REMOVE) {
            m_pending.remove(name);
            m_fileEnds.erase(name);
            m_onCard.remove(name);
            m_failed.remove(name);
            m_cutBack.remove(name);
            validateEndWriterTrend();
        }
        emit errorWriter(name, NxWriterReaderStorage::NxStorageMsgValue(code), event->second() != 0);
        return;
    }
    if (code == NxWriterReaderStorage::WRITE && buffer) {
        buffer->setUsed(false);
        if (ringBuffer) {
            // Records count as on the card only while no write of the file has failed. The size
            // must be read before clear(), and 16300 bytes of 100-byte records add 163.
            auto counted = m_onCard.find(name);
            if (counted != m_onCard.end() && !m_failed.contains(name) && m_recordSize != 0)
                counted.value() += buffer->getSize() / m_recordSize;
            buffer->clear();
            ringWriteDone();
        }
        emit writeSync(name);
        return;
    }
    if (code == NxWriterReaderStorage::REMOVE) {
        // An emptied file that held no whole record.
        m_pending.remove(name);
        validateEndWriterTrend();
        return;
    }
    NxWriter::eventStorage(event);
}

// Deletes the oldest closed files that end no later than newStart. The answer is a signal with the
// bytes freed, sent when the last deletion has come back.
void NxWriterTrend::removeFile(Nx::NxAdvancedTimeSpec const& newStart)
{
    m_removedBytes = 0;
    uint32_t count = 0;
    if (m_state == Writing && m_removals.isEmpty()) {
        // Each closed file is dated and sized from its own plan: the first five are shorter.
        double fileStart = m_start.toNanoSeconds() / 1e9;
        // Files already removed still count in the dating, which is why m_files keeps their
        // entries.
        for (uint32_t k = 1; k < m_oldestFile; ++k)
            fileStart += plannedDuring(k);
        const double limit = newStart.toNanoSeconds() / 1e9;
        // The current file is left out. If recording starts at 1000 s with files of 30 s and 60 s,
        // they end at 1030 and 1090, so a new start of 1050 removes just the first.
        for (uint32_t k = m_oldestFile; k < m_fileNumber; ++k) {
            fileStart += plannedDuring(k);
            if (fileStart > limit)
                break;
            m_removals.append(k);
            ++count;
        }
        for (uint32_t k : m_removals)
            m_removal->remove(dataPath(k, true));
        // The oldest number moves on without waiting for the results, so a file whose deletion
        // fails is not tried again.
        m_oldestFile += count;
    }
    // With no deletion under way for this call, nothing would come back later to send the answer.
    if (count == 0)
        emit syncRemoveFileTrend(0, this);
}

void NxWriterTrend::removalDone(QString const& path, bool removed)
{
    const QString last = QFileInfo(path).fileName();
    bool ok = false;
    // Recovers the file number from the name, so 0007.trd gives 7. Names that are not numbers, or
    // were not asked for, are ignored.
    const uint32_t number = last.left(last.indexOf('.')).toUInt(&ok, 10);
    if (!ok || !m_removals.contains(number))
        return;
    m_removals.removeAll(number);
    // A failed deletion adds no bytes but still counts as answered, so the total goes out even if
    // some files remain.
    if (removed)
        m_removedBytes += plannedFileSize(number);
    if (m_removals.isEmpty())
        emit syncRemoveFileTrend(m_removedBytes, this);
    validateEndWriterTrend();
}

void NxWriterTrend::removeSyncFile(QString path)
{
    removalDone(path, true);
}

void NxWriterTrend::errorRemove(QString path, NxWriterReaderStorage::NxStorageMsgValue code)
{
    Q_UNUSED(code)
    removalDone(path, false);
}

// Gives the size of a full file for a configuration without needing a writer. It uses the largest
// data part, not the shorter plan of the first five files. Each output pointer may be null if its
// value is not wanted.
uint32_t NxWriterTrend::getSizeMaxFiletrdAndDuring(NxConf::NxConfTrend* configuration, NxFrameRaw::NxFrameType type,
                                                   NxConf::AggregationPeriod period, double* fullDuring,
                                                   uint32_t* recordSize, uint32_t* records)
{
    NxTools::NxTrend::NxFrameTrend layout;
    layout.init(configuration, type);
    const NxTrendFileSize size = NxTrendFileSize::of(layout.m_sizeFrame, NxTrendFileSize::LARGEST_DATA_PART, period);
    if (fullDuring)
        *fullDuring = size.fullDuring;
    if (recordSize)
        *recordSize = size.recordSize;
    if (records)
        *records = size.records;
    return size.fullSize;
}

} // namespace NxAcquisition
