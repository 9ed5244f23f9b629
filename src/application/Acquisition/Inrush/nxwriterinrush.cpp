#include "Acquisition/Inrush/nxwriterinrush.h"

#include "Common/nxadvancedtimestamp.h"
#include "Common/nxevent.h"
#include "Common/nxlog.h"
#include "SystemLog/nxsystemloglib.h"
#include "tools/Crc/nxcrc32.h"

#include <QThread>

#include <algorithm>

namespace NxAcquisition {

NxWriterInrush::NxWriterInrush(NxProcessorSrcBase* source, NxConf::NxConfProgInrush* programmed,
                               NxConf::NxDistributionSystem const& system, NxConf::NxNominalFreq const& frequency,
                               const char* extension, NxTools::NxBinaryFiles::NxMeasurementBinary kind,
                               unsigned int samplesPerBlock, QObject* parent)
    : NxWriter(PRIORITY, true, false, parent), NxProcessorSinkBase(source), m_system(system), m_frequency(frequency),
      m_logger(NX_LOGGER("NxWriterInrushWaveform")), m_extension(QString::fromLatin1(extension)), m_kind(kind),
      m_samplesPerBlock(samplesPerBlock)
{
    Q_UNUSED(programmed)
    for (auto& container : m_recordContainers)
        container = std::make_unique<NxWriterReaderStorage::NxContainerStorage>(false);
    m_header.resetHeader();
}

NxWriterInrush::~NxWriterInrush()
{
    for (NxFrame& frame : m_bufferedFrames)
        emitUnuseFrame(frame);
    m_bufferedFrames.clear();
    m_pendingTriggers.clear();
    for (auto& container : m_recordContainers)
        container->deAllocData();
    m_headerContainer.deAllocData();
}

std::string NxWriterInrush::threadId()
{
    return fmt::format("{}", reinterpret_cast<uintptr_t>(QThread::currentThreadId()));
}

void NxWriterInrush::logError(std::string const& line) const
{
    NX_ERROR(m_logger, "{}", line);
    NxSystemLog::NxSystemLogLib(NxSystemLog::SYSTEM_LOG_ERROR, line);
}

void NxWriterInrush::logWarning(std::string const& line) const
{
    NX_WARN(m_logger, "{}", line);
    NxSystemLog::NxSystemLogLib(NxSystemLog::SYSTEM_LOG_WARN, line);
}

void NxWriterInrush::init()
{
    m_blocksPerFrame = m_frequency.value() == NxConf::NOMINAL_FREQ_50HZ ? 10 : 12;
    m_lastEndTime = Nx::NxTimeSpec();
    m_pendingTriggers.clear();
    freeFrames(m_bufferedFrames.size());
    m_fileStates.clear();
    m_headerContainer.deAllocData();
    m_headerContainer.allocData(NxTools::NxBinaryFiles::NxHeaderInrushBinaryFile::SIZE);
    m_headerContainer.setOffset(0);
    if (!m_initialised)
        connect(this, &NxWriter::finished, this, &QObject::deleteLater);
    m_initialised = true;
    m_layout.init(m_kind, m_system);
    for (auto& container : m_recordContainers) {
        container->deAllocData();
        container->allocData(RECORDS_PER_CONTAINER * recordSize());
        container->setOffset(-1);
    }
}

void NxWriterInrush::resetToRun()
{
    m_state = InrushWait;
    m_header.resetHeader();
    m_containerIndex = 0;
    m_recordsAppended = 0;
    m_recordsWritten = 0;
    m_payloadCrc = 0;
    m_headerContainer.clear();
    for (auto& container : m_recordContainers)
        container->clear();
    m_currentFile.clear();
}

int NxWriterInrush::getNbContainerFree() const
{
    return int(std::count_if(m_recordContainers.begin(), m_recordContainers.end(),
                             [](auto const& c) { return !c->getUsed(); }));
}

bool NxWriterInrush::isRecordContainer(NxWriterReaderStorage::NxContainerStorage const* container) const
{
    return std::any_of(m_recordContainers.begin(), m_recordContainers.end(),
                       [container](auto const& c) { return c.get() == container; });
}

void NxWriterInrush::startInrush(Nx::NxTimeSpec trigger, QString captureFolder, NxConf::NxCurrentFilter channel,
                                 uint32_t halfCycle)
{
    NxInrushTrig capture;
    capture.captureFolder = captureFolder;
    capture.channel = channel;
    capture.triggerTime = trigger;
    capture.triggerHalfCycle = halfCycle;
    m_pendingTriggers.push_back(capture);
}

void NxWriterInrush::stopInrush(Nx::NxTimeSpec trigger, Nx::NxTimeSpec end, uint32_t halfCycle)
{
    for (NxInrushTrig& capture : m_pendingTriggers) {
        if (capture.triggerTime == trigger) {
            capture.ended = 1;
            capture.endTime = end;
            capture.endHalfCycle = halfCycle;
            return;
        }
    }
    logError(fmt::format("func {},thread ID {} run thread AcqMeasureNo find inrush end in the inrush vector",
                         Q_FUNC_INFO, threadId()));
    failInternal();
}

void NxWriterInrush::failInternal()
{
    const QString path = m_currentFile;
    stop(false);
    emit errorWriter(path, NxWriterReaderStorage::WRITE);
}

bool NxWriterInrush::stopTime(NxFrame& frame, NxConf::NxCurrentFilter channel, Nx::NxTimeSpec* start,
                              Nx::NxTimeSpec* stop)
{
    Nx::NxTimeSpec first, last;
    const bool ok = getStartAndStop(frame, channel, first, last);
    if (start)
        *start = first;
    if (stop)
        *stop = last;
    return ok;
}

void NxWriterInrush::startFirstQueued()
{
    NxInrushTrig capture = m_pendingTriggers.front();
    for (size_t i = 0; i < m_bufferedFrames.size(); ++i) {
        Nx::NxTimeSpec stop;
        // A trigger on a frame's last position belongs to that frame.
        if (stopTime(m_bufferedFrames[i], capture.channel, nullptr, &stop) && stop >= capture.triggerTime) {
            startRec(i, capture);
            // A capture that waited for the previous file may have ended meanwhile: its end
            // is among the frames just written.
            if (m_state == InrushRec)
                endFirstQueued(false);
            return;
        }
    }
}

// The frame holding the end: the first that reaches it, or with `containing` the first
// whose span holds it or that starts after it.
void NxWriterInrush::endFirstQueued(bool containing)
{
    NxInrushTrig capture = m_pendingTriggers.front();
    if (!capture.ended)
        return;
    for (size_t i = 0; i < m_bufferedFrames.size(); ++i) {
        Nx::NxTimeSpec start, stop;
        if (!stopTime(m_bufferedFrames[i], capture.channel, &start, &stop))
            continue;
        const bool found = containing
                               ? (start <= capture.endTime && stop >= capture.endTime) || start >= capture.endTime
                               : stop >= capture.endTime;
        if (found) {
            askEndRec(i, capture, InrushEndRec);
            return;
        }
    }
}

bool NxWriterInrush::process(NxFrame& frame)
{
    emitUseFrame(frame);
    if (frame.frameType() != m_expectedFrameType) {
        logError(fmt::format("func {},thread ID {} invalid frame type got {} expected Frame0x", Q_FUNC_INFO, threadId(),
                             int(frame.frameType())));
        emitUnuseFrame(frame);
        return false;
    }
    switch (m_state) {
    case InrushWait:
        m_bufferedFrames.push_back(frame);
        if (!m_pendingTriggers.empty())
            startFirstQueued();
        break;
    case InrushRec:
        m_bufferedFrames.push_back(frame);
        if (m_pendingTriggers.empty()) {
            logError(fmt::format("func {},thread ID {} run thread AcqMeasure pas de inrush dans le vecteur inrush "
                                 "alors qu'un enregistrement est en cour bug",
                                 Q_FUNC_INFO, threadId()));
            failInternal();
            return false;
        }
        if (!writeData(frame))
            return true;
        endFirstQueued(false);
        break;
    case InrushEndRec:
        m_bufferedFrames.push_back(frame);
        break;
    case InrushStop:
    case InrushFinished:
        emitUnuseFrame(frame);
        break;
    }
    return true;
}

void NxWriterInrush::endFrame1B(Nx::NxTimeSpec frameTime)
{
    m_lastEndTime = frameTime;
    if (m_state == InrushWait && !m_pendingTriggers.empty()) {
        startFirstQueued();
    } else if (m_state == InrushRec && !m_pendingTriggers.empty()) {
        endFirstQueued(true);
    } else if (m_state == InrushRec) {
        logError(fmt::format("func {},thread ID {} run thread AcqMeasure the inrush is empty during a rec it is not "
                             "possible",
                             Q_FUNC_INFO, threadId()));
        failInternal();
    }
    TestFreeFrame();
}

void NxWriterInrush::freeFrames(size_t count)
{
    count = std::min(count, m_bufferedFrames.size());
    for (size_t i = 0; i < count; ++i)
        emitUnuseFrame(m_bufferedFrames[i]);
    m_bufferedFrames.erase(m_bufferedFrames.begin(), m_bufferedFrames.begin() + long(count));
}

void NxWriterInrush::TestFreeFrame()
{
    if (m_state == InrushStop || m_state == InrushFinished) {
        freeFrames(m_bufferedFrames.size());
        return;
    }
    // While a file is completed its capture has left the queue: what is queued then waits,
    // and keeps its frames back as in InrushWait.
    Nx::NxTimeSpec horizon = m_lastEndTime;
    if (!m_pendingTriggers.empty() && (m_state != InrushRec || m_pendingTriggers.size() >= 2))
        horizon = m_pendingTriggers.front().triggerTime - Nx_INRUSH_DEFAULT_PRETRIG;
    if (Nx_INRUSH_DEFAULT_PRETRIG < horizon)
        horizon = horizon - Nx_INRUSH_DEFAULT_PRETRIG;
    for (size_t i = m_bufferedFrames.size(); i-- > 0;) {
        Nx::NxTimeSpec stop;
        if (getStop(m_bufferedFrames[i], stop) && stop < horizon) {
            freeFrames(i + 1);
            return;
        }
    }
}

void NxWriterInrush::EmptyContainer()
{
    auto& container = *m_recordContainers[size_t(m_containerIndex)];
    if (!container.getUsed() && container.getSize() > 0) {
        write(m_currentFile, &container);
        m_containerIndex = (m_containerIndex + 1) % CONTAINERS;
    }
}

void NxWriterInrush::startRec(size_t index, NxInrushTrig& capture)
{
    if (m_state != InrushWait) {
        logError(fmt::format("func {},thread ID {} no state {} to start REC", Q_FUNC_INFO, threadId(), int(m_state)));
        return;
    }
    m_state = InrushRec;
    capture.windowStart = capture.triggerTime - Nx_INRUSH_DEFAULT_PRETRIG;
    buildFileName(capture.captureFolder);
    m_header.setMagicNumber(m_extension);
    m_header.setPayloadSize(recordSize());

    // The pre-trigger may lie in older held frames: records start with the frame holding
    // the window start.
    size_t first = 0;
    Nx::NxTimeSpec start, stop;
    for (; first < index; ++first)
        if (stopTime(m_bufferedFrames[first], capture.channel, &start, &stop) && stop >= capture.windowStart)
            break;
    stopTime(m_bufferedFrames[first], capture.channel, &start, &stop);
    if (capture.windowStart < start)
        capture.windowStart = start;
    m_header.PayloadStart = 0;
    m_header.IndexStart = std::max<int16_t>(0, FindIndexRecordStart(m_bufferedFrames[first], capture));
    m_header.PayloadTrigger = int32_t(index - first);
    m_header.IndexTrigger = FindIndexRecordTrigger(m_bufferedFrames[index], capture);
    if (m_header.IndexTrigger < 0) {
        // Before the frame's first position: the last position of the record before, if any.
        m_header.IndexTrigger = 0;
        if (index > first) {
            m_header.PayloadTrigger -= 1;
            m_header.IndexTrigger = int16_t(m_blocksPerFrame * m_samplesPerBlock - 1);
        }
    }
    m_header.TriggerChannel = int32_t(capture.channel.value());
    m_headerContainer.clear();
    const QByteArray bytes = m_header.toByteArray();
    m_headerContainer.append(bytes);
    open(m_currentFile, uint64_t(NxTools::NxBinaryFiles::NxHeaderInrushBinaryFile::SIZE) + recordSize(), false, false,
         true);
    write(m_currentFile, &m_headerContainer);
    // Copies: a failed record stops the writer, which lets the held frames go.
    const Frames records(m_bufferedFrames.begin() + long(first), m_bufferedFrames.end());
    for (NxFrame const& record : records) {
        NxFrame frame = record;
        if (!writeData(frame))
            return;
    }
}

bool NxWriterInrush::writeData(NxFrame& frame)
{
    auto& container = *m_recordContainers[size_t(m_containerIndex)];
    if (container.getUsed()) {
        logError(fmt::format("func {},thread ID {} run thread AcqMeasure pas de container en mode inrush waveform "
                             "disponible to_i_containerData {} pour frame de type {}",
                             Q_FUNC_INFO, threadId(), m_containerIndex, int(frame.frameType())));
        failInternal();
        return false;
    }
    ++m_recordsAppended;
    setPayloadToContainer(frame, container);
    if (container.getSize() >= container.getSizeMax()) {
        write(m_currentFile, &container);
        m_containerIndex = (m_containerIndex + 1) % CONTAINERS;
    }
    return true;
}

bool NxWriterInrush::askEndRec(size_t index, NxInrushTrig& capture, NxStateInrushWriter next)
{
    if (next != InrushEndRec && next != InrushStop) {
        logWarning(
            fmt::format("func {},thread ID {} Error the mode inrush WaveForm {}is not supported to this function",
                        Q_FUNC_INFO, threadId(), int(next)));
        return false;
    }
    m_state = next;
    EmptyContainer();
    m_header.IndexStop = FindIndexRecordStop(m_bufferedFrames[index], capture);
    m_header.setPayloadNumber(m_recordsAppended);
    m_header.PayloadStop = int32_t(m_recordsAppended) - int32_t(m_bufferedFrames.size() - index);
    if (next == InrushEndRec) {
        if (!m_pendingTriggers.empty() && m_pendingTriggers.front().endTime == capture.endTime)
            m_pendingTriggers.erase(m_pendingTriggers.begin());
        else
            logError(fmt::format(
                "func {},thread ID {} No find inrush with time {}", Q_FUNC_INFO, threadId(),
                Nx::NxAdvancedTimeSpec(capture.endTime).toString(QStringLiteral("UTC"), false).toStdString()));
    } else {
        m_pendingTriggers.clear();
    }
    auto file = m_fileStates.find(m_currentFile);
    if (file == m_fileStates.end()) {
        logError(fmt::format("func {},thread ID {} no find in map file {}", Q_FUNC_INFO, threadId(),
                             m_currentFile.toStdString()));
        m_state = InrushStop;
        close();
        emit errorWriter(m_currentFile, NxWriterReaderStorage::WRITE);
    } else if (file.value() == NxStateFileInrush::FileOpen) {
        close();
    } else if (file.value() != NxStateFileInrush::FileWriting) {
        logError(fmt::format("func {},thread ID {} Error status file {}from current file {}", Q_FUNC_INFO, threadId(),
                             int(file.value()), m_currentFile.toStdString()));
        m_state = InrushStop;
        close();
        emit errorWriter(m_currentFile, NxWriterReaderStorage::WRITE);
    }
    return true;
}

void NxWriterInrush::close()
{
    auto file = m_fileStates.find(m_currentFile);
    if (file == m_fileStates.end()) {
        if (m_state == InrushStop || m_state == InrushFinished)
            validateEndInrush();
        return;
    }
    if (file.value() != NxStateFileInrush::FileOpen)
        return;
    if (m_recordsWritten != m_recordsAppended) {
        // Only the confirmed records are on the medium: the stop is the last of them.
        m_header.setPayloadNumber(m_recordsWritten);
        if (m_header.PayloadStop > int32_t(m_recordsWritten) - 1) {
            m_header.PayloadStop = int32_t(m_recordsWritten) - 1;
            m_header.IndexStop = int16_t(m_blocksPerFrame * m_samplesPerBlock - 1);
        }
    }
    m_header.Crc32Payload = m_payloadCrc;
    m_header.computeCrc();
    m_headerContainer.clear();
    m_headerContainer.append(m_header.toByteArray());
    write(m_currentFile, &m_headerContainer);
    close(m_currentFile, this, 0);
}

void NxWriterInrush::stop(bool flush)
{
    freeFrames(m_bufferedFrames.size());
    m_pendingTriggers.clear();
    const QStringList others = m_fileStates.keys();
    for (QString const& path : others)
        if (path != m_currentFile)
            close(path, nullptr, 0);
    switch (m_state) {
    case InrushWait:
        m_state = InrushStop;
        validateEndInrush();
        break;
    case InrushRec:
        m_state = InrushStop;
        if (flush)
            EmptyContainer();
        m_header.IndexStop = int16_t(m_blocksPerFrame * m_samplesPerBlock - 1);
        m_header.setPayloadNumber(m_recordsAppended);
        m_header.PayloadStop = int32_t(m_recordsAppended) - 1;
        if (!m_fileStates.contains(m_currentFile))
            validateEndInrush();
        else if (m_fileStates.value(m_currentFile) == NxStateFileInrush::FileOpen)
            close();
        break;
    case InrushEndRec:
        m_state = InrushStop;
        break;
    case InrushStop:
        break;
    case InrushFinished:
        emit finished(this);
        break;
    }
}

void NxWriterInrush::validateEndInrush()
{
    if (m_state != InrushStop && m_state != InrushFinished)
        return;
    if (m_state == InrushStop) {
        freeFrames(m_bufferedFrames.size());
        m_pendingTriggers.clear();
    }
    if (m_fileStates.isEmpty()) {
        m_state = InrushFinished;
        emit finished(this);
    }
}

void NxWriterInrush::open(QString const& name, unsigned long long size, bool allocate, bool truncate, bool checkSpace,
                          QObject* requester)
{
    m_fileStates[name] = NxStateFileInrush::FileOpen;
    NxWriter::open(name, size, allocate, truncate, checkSpace, requester);
}

void NxWriterInrush::write(QString const& name, NxWriterReaderStorage::NxContainerStorage* buffer, QObject* requester)
{
    m_fileStates[name] = NxStateFileInrush::FileWriting;
    NxWriter::write(name, buffer, requester);
}

void NxWriterInrush::close(QString const& name, QObject* requester, int finalLength)
{
    m_fileStates[name] = NxStateFileInrush::FileClosing;
    NxWriter::close(name, requester, finalLength);
}

void NxWriterInrush::eventStorage(Nx::NxEvent* event)
{
    using namespace NxWriterReaderStorage;
    const QString path = event->name();
    const int code = event->first();
    auto* container = static_cast<NxContainerStorage*>(event->pointer());
    auto file = m_fileStates.find(path);
    const bool known = file != m_fileStates.end();
    // A file is open again once none of its writes is in flight: its header may be rewritten.
    const auto writesDone = [this] {
        return !m_headerContainer.getUsed() && std::none_of(m_recordContainers.begin(), m_recordContainers.end(),
                                                            [](auto const& c) { return c->getUsed(); });
    };
    const bool ending = m_state == InrushEndRec || m_state == InrushStop;

    if (event->subMode() != 0) {
        logError(fmt::format("func {},thread ID {} error sur fichier {} avec  param1 {}", Q_FUNC_INFO, threadId(),
                             path.toStdString(), code));
        if (code == WRITE) {
            if (container)
                container->setUsed(false);
            if (!known) {
                NxWriter::close(path, nullptr, 0);
            } else if (file.value() != NxStateFileInrush::FileClosing) {
                if (file.value() == NxStateFileInrush::FileWriting && writesDone())
                    file.value() = NxStateFileInrush::FileOpen;
                if (m_state == InrushRec || ending) {
                    if (path == m_currentFile && isRecordContainer(container)) {
                        container->clear();
                        if (file.value() == NxStateFileInrush::FileOpen)
                            close();
                    } else if (path != m_currentFile) {
                        close(path, nullptr, 0);
                    }
                } else {
                    logWarning(fmt::format("func {},thread ID {} the status inrush {} is not possible during a sync "
                                           "write",
                                           Q_FUNC_INFO, threadId(), int(m_state)));
                }
            }
        } else if (code == CLOSE_WRITE) {
            m_fileStates.remove(path);
            if (m_state < InrushStop)
                m_state = InrushStop;
            else if (m_state == InrushFinished)
                logWarning(fmt::format("func {},thread ID {} the status irush {} is not possible during a erro close",
                                       Q_FUNC_INFO, threadId(), int(m_state)));
            validateEndInrush();
        } else if (code == OPEN_WRITE) {
            m_fileStates.remove(path);
            validateEndInrush();
        }
        emit errorWriter(path, NxStorageMsgValue(code), event->second() != 0);
        return;
    }

    switch (code) {
    case OPEN_WRITE:
        emit openSync(path);
        if (m_state == InrushRec)
            break;
        if (ending) {
            if (!known)
                validateEndInrush();
            else if (file.value() == NxStateFileInrush::FileOpen) {
                if (path == m_currentFile)
                    close();
                else
                    close(path, nullptr, 0);
            }
        } else {
            logWarning(fmt::format("func {},thread ID {} the status irush {} is not possible during a OPEN_WRITE",
                                   Q_FUNC_INFO, threadId(), int(m_state)));
        }
        break;
    case WRITE:
        if (container)
            container->setUsed(false);
        if (!known) {
            logError(fmt::format("func {},thread ID {} run thread AcqMeasure the file {} is not th map file it is an "
                                 "error",
                                 Q_FUNC_INFO, threadId(), path.toStdString()));
            stop(false);
            emit errorWriter(path, WRITE);
            return;
        }
        if (file.value() == NxStateFileInrush::FileWriting && writesDone())
            file.value() = NxStateFileInrush::FileOpen;
        if (m_state == InrushRec || ending) {
            if (path == m_currentFile && isRecordContainer(container)) {
                m_recordsWritten += container->getSize() / std::max(1u, recordSize());
                m_payloadCrc =
                    NxTools::NxCrc::NxCrc32::calculate(container->getData(), int(container->getSize()), m_payloadCrc);
                container->clear();
            }
            // Once its close is queued the file takes nothing more.
            if (ending && path == m_currentFile && file.value() != NxStateFileInrush::FileClosing) {
                if (m_recordsWritten == m_recordsAppended) {
                    close();
                } else {
                    EmptyContainer();
                    // Nothing more can come: the file is completed with what reached the medium.
                    if (writesDone())
                        close();
                }
            }
        } else {
            logWarning(fmt::format("func {},thread ID {} the status inrush {} is not possible during a sync write",
                                   Q_FUNC_INFO, threadId(), int(m_state)));
        }
        emit writeSync(path);
        break;
    case REMOVE:
        emit removeSync(path);
        break;
    case REMOVE_DIR:
        emit removeDirSync(path);
        break;
    case CLOSE_WRITE:
        emit closeSync(path);
        m_fileStates.remove(path);
        if (m_state == InrushEndRec && path == m_currentFile) {
            resetToRun();
            endFrame1B(m_lastEndTime);
        } else if (m_state == InrushStop) {
            validateEndInrush();
        }
        break;
    default:
        break;
    }
}

} // namespace NxAcquisition
