#include "Campaign/nxcampaignextractor.h"

#include "Campaign/nxcampaign.h"
#include "Common/nxlog.h"
#include "Common/nxwatchdogfeed.h"
#include "WriterReaderStorage/Reader/nxreader.h"
#include "WriterReaderStorage/Storage/nxstorageannouncements.h"

namespace NxCamp {

NxCampaignExtractor::NxCampaignExtractor() : QObject(nullptr), m_logger(NX_LOGGER("NxCampaignExtractor")) {}

NxCampaignExtractor::~NxCampaignExtractor()
{
    // The open file is closed: its reader then keeps its buffer until the storage thread
    // has answered, so that a read still under way never lands in freed memory.
    if (m_status != Idle && m_status != EndedInError && !m_fileReaders.isEmpty()) {
        NxFileReader* open = m_fileReaders.first();
        open->close(open->path());
    }
    flushFileReader();
}

int NxCampaignExtractor::status(bool reset)
{
    const int s = m_status;
    if (reset)
        m_status = Idle;
    return s;
}

void NxCampaignExtractor::abortExtraction()
{
    if (m_status == Extracting)
        m_status = AbortRequested;
}

bool NxCampaignExtractor::flushData()
{
    clearExtractedData();
    return true;
}

void NxCampaignExtractor::addFileReader(QString const& path)
{
    if (m_status != Idle)
        return;
    // Far enough behind the files read next, a file waits by its path alone: its reader is
    // one its predecessors are done with, when its turn comes near.
    if (!m_waitingPaths.isEmpty() || m_fileReaders.size() >= QUEUED_READERS) {
        m_waitingPaths.append(path);
        return;
    }
    queueReader(path);
    if (m_fileReaders.size() == 1)
        m_fileReaders.first()->open(path);
}

void NxCampaignExtractor::queueReader(QString const& path)
{
    // A reader kept from an earlier file: still connected, its storage client still its own.
    if (!m_idleReaders.isEmpty() && m_idleReaders.last()->recycle(path)) {
        m_fileReaders.append(m_idleReaders.takeLast());
        return;
    }
    auto* reader = new NxFileReader(BinaryFile, path);
    NxWriterReaderStorage::NxReader* storage = reader->binaryReader();
    // Each completion names its reader: QObject::sender() would walk the connections of
    // every file queued, for every completion of a long queue. Each is counted, so that a
    // reader is kept for another file only once nothing more can come for it.
    connect(storage, &NxWriterReaderStorage::NxReader::openSync, this, [this, reader](QString p) {
        reader->completed();
        fileOpened(indexOfReader(reader), p);
    });
    connect(storage, &NxWriterReaderStorage::NxReader::readSync, this, [this, reader](QString p) {
        reader->completed();
        fileRead(indexOfReader(reader), p);
    });
    connect(storage, &NxWriterReaderStorage::NxReader::closeSync, this, [this, reader](QString p) {
        reader->completed();
        fileClosed(indexOfReader(reader), p);
    });
    connect(storage, &NxWriterReaderStorage::NxReader::errorRead, this,
            [this, reader](QString p, NxWriterReaderStorage::NxStorageMsgValue operation) {
                reader->completed();
                fileFailed(indexOfReader(reader), p, operation);
            });
    m_fileReaders.append(reader);
}

void NxCampaignExtractor::removeFileReader(unsigned int index, bool openNext)
{
    if (index < static_cast<unsigned int>(m_fileReaders.size())) {
        NxFileReader* reader = m_fileReaders.takeAt(static_cast<int>(index));
        // Kept only when every request it queued is answered: nothing more can come for it.
        if (reader->pending() == 0 && m_idleReaders.size() < FILES_TOGETHER) {
            m_idleReaders.append(reader);
        } else {
            if (QObject* storage = reader->readerObject())
                storage->disconnect(this);
            reader->deleteLater();
        }
    }
    if (!openNext)
        return;
    while (!m_waitingPaths.isEmpty() && m_fileReaders.size() < QUEUED_READERS)
        queueReader(m_waitingPaths.takeFirst());
    if (m_fileReaders.isEmpty()) {
        m_status = Idle;
        releaseIdleReaders();
        emit newDataStatus();
    } else {
        startTogether();
    }
}

bool NxCampaignExtractor::readsOnce(NxFileReader* reader) const
{
    Q_UNUSED(reader)
    return false;
}

bool NxCampaignExtractor::keepsFileDamage(NxFileReader* reader)
{
    Q_UNUSED(reader)
    return false;
}

bool NxCampaignExtractor::readsOnAfterDamage() const
{
    return false;
}

void NxCampaignExtractor::startTogether()
{
    // Their completions then come in queue order, the files one after the other.
    if (m_fileReaders.isEmpty() || m_fileReaders.first()->started())
        return;
    NxWriterReaderStorage::NxStorageAnnouncements together;
    for (int i = 0; i < m_fileReaders.size() && i < FILES_TOGETHER; ++i) {
        NxFileReader* reader = m_fileReaders.at(i);
        const bool once = m_status == Extracting && readsOnce(reader);
        if (!once) {
            if (i == 0)
                reader->open(reader->path());
            break;
        }
        // The open first: it sizes the file the kind's first read is measured against.
        reader->openOnce(reader->path());
        const NxReadIterator order = manageFileOpen(reader);
        if (order.read)
            reader->read(reader->path(), order.offset, order.size);
        reader->close(reader->path());
    }
}

void NxCampaignExtractor::flushFileReader()
{
    m_waitingPaths.clear();
    while (!m_fileReaders.isEmpty())
        removeFileReader(static_cast<unsigned int>(m_fileReaders.size() - 1), false);
    releaseIdleReaders();
}

void NxCampaignExtractor::releaseIdleReaders()
{
    // Later, as any reader: the signal being handled may be one of theirs.
    for (NxFileReader* reader : qAsConst(m_idleReaders)) {
        if (QObject* storage = reader->readerObject())
            storage->disconnect(this);
        reader->deleteLater();
    }
    m_idleReaders.clear();
}

int NxCampaignExtractor::indexOfSender() const
{
    QObject* from = sender();
    for (int i = 0; i < m_fileReaders.size(); ++i) {
        if (m_fileReaders.at(i)->readerObject() == from)
            return i;
    }
    return -1;
}

void NxCampaignExtractor::onFileOpen(QString path)
{
    fileOpened(indexOfSender(), path);
}

void NxCampaignExtractor::fileOpened(int i, QString const& path)
{
    if (i < 0)
        return;
    NxFileReader* reader = m_fileReaders.at(i);
    // A file read once had its read asked with its open.
    if (reader->whole())
        return;
    if (m_status == Extracting) {
        const NxReadIterator order = manageFileOpen(reader);
        if (order.read && reader->read(path, order.offset, order.size))
            return;
    }
    reader->close(path);
}

void NxCampaignExtractor::onFileRead(QString path)
{
    fileRead(indexOfSender(), path);
}

void NxCampaignExtractor::fileRead(int i, QString const& path)
{
    // Every completion: a long extraction keeps the FPGA's watchdog fed.
    if (!m_feedsPerRecord)
        Nx::NxWatchdogFeed::feed();
    if (i < 0)
        return;
    NxFileReader* reader = m_fileReaders.at(i);
    if (m_status == Extracting) {
        const NxReadIterator order = manageFileRead(reader);
        if (order.read && m_status == Extracting && reader->read(path, order.offset, order.size))
            return;
    }
    reader->close(path);
}

void NxCampaignExtractor::onFileClose(QString path)
{
    fileClosed(indexOfSender(), path);
}

void NxCampaignExtractor::fileClosed(int i, QString const& path)
{
    if (i < 0)
        return;
    NxFileReader* reader = m_fileReaders.at(i);
    if (reader->userData() == NxFileReader::FAILED_FILE) {
        NX_WARN(m_logger, "data file {} could not be read", path);
        const bool captureDamage = keepsFileDamage(reader);
        if (captureDamage && readsOnAfterDamage()) {
            removeFileReader(static_cast<unsigned int>(i), true);
            return;
        }
        flushFileReader();
        clearExtractedData();
        if (m_campaign && !captureDamage)
            m_campaign->setError(CampaignFileError);
        m_status = EndedInError;
        emit extractionError();
        return;
    }
    if (m_status == AbortRequested || m_status == FlushRequested) {
        const bool flush = m_status == FlushRequested;
        removeFileReader(static_cast<unsigned int>(i), false);
        flushFileReader();
        clearExtractedData();
        if (flush) {
            m_status = Idle;
            flushData();
        } else {
            m_status = EndedInError;
            emit extractionError();
        }
        return;
    }
    removeFileReader(static_cast<unsigned int>(i), true);
}

void NxCampaignExtractor::onFileError(QString path, NxWriterReaderStorage::NxStorageMsgValue operation)
{
    fileFailed(indexOfSender(), path, operation);
}

void NxCampaignExtractor::fileFailed(int i, QString const& path, NxWriterReaderStorage::NxStorageMsgValue operation)
{
    if (i < 0)
        return;
    NxFileReader* reader = m_fileReaders.at(i);
    reader->setUserData(NxFileReader::FAILED_FILE);
    if (operation == NxWriterReaderStorage::READ) {
        reader->close(path);
        return;
    }
    // A failed open or close: nothing more comes for this file; its end is handled here,
    // as the close would be.
    fileClosed(i, path);
}

} // namespace NxCamp
