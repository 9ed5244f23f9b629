#include "controlpanel/nxcontrolpanelfile.h"

#include "Common/nxlog.h"
#include "WriterReaderStorage/Storage/nxdirentrecord.h"

#include <QMetaObject>
#include <QMutexLocker>

#include <mutex>

#include <sys/stat.h>

namespace NxControlPanel {

NxControlPanelFileWorker* o_g_syncFileIoWorker = nullptr;

namespace {

const auto syncFileLogger = NX_LOGGER("NxControlPanelFile");

std::mutex l_g_syncFileMutex;
QThread* po_l_syncFileThread = nullptr;
int i_l_syncFileUsers = 0;

} // namespace

using NxWriterReaderStorage::NxDirentRecord;
using NxWriterReaderStorage::NxReader;
using NxWriterReaderStorage::NxReaderDir;
using NxWriterReaderStorage::NxWriter;

NxControlPanelFileWorker::NxControlPanelFileWorker(QObject* parent)
    : QObject(parent), m_readerDir(READ_CP_PRIORITY, true, false, this), m_reader(READ_CP_PRIORITY, true, false, this),
      m_writer(WRITE_CP_PRIORITY, true, false, this)
{
    // Every completion of every client is counted, so each request is matched to its own.
    connect(&m_readerDir, &NxReaderDir::openSync, this, &NxControlPanelFileWorker::onStepSync);
    connect(&m_readerDir, &NxReaderDir::readSync, this, &NxControlPanelFileWorker::onStepSync);
    connect(&m_readerDir, &NxReaderDir::closeSync, this, &NxControlPanelFileWorker::onIoSync);
    connect(&m_readerDir, &NxReaderDir::errorRead, this, &NxControlPanelFileWorker::onDirIoErrorSync);
    connect(&m_reader, &NxReader::openSync, this, &NxControlPanelFileWorker::onStepSync);
    connect(&m_reader, &NxReader::readSync, this, &NxControlPanelFileWorker::onIoSync);
    connect(&m_reader, &NxReader::closeSync, this, &NxControlPanelFileWorker::onIoSync);
    connect(&m_reader, &NxReader::errorRead, this, &NxControlPanelFileWorker::onIoErrorSync);
    connect(&m_writer, &NxWriter::openSync, this, &NxControlPanelFileWorker::onStepSync);
    connect(&m_writer, &NxWriter::writeSync, this, &NxControlPanelFileWorker::onIoSync);
    connect(&m_writer, &NxWriter::closeSync, this, &NxControlPanelFileWorker::onIoSync);
    connect(&m_writer, &NxWriter::removeSync, this, &NxControlPanelFileWorker::onIoSync);
    connect(&m_writer, &NxWriter::removeDirSync, this, &NxControlPanelFileWorker::onIoSync);
    connect(&m_writer, &NxWriter::errorWriter, this, &NxControlPanelFileWorker::onIoErrorSync);
}

NxControlPanelFileWorker::~NxControlPanelFileWorker() = default;

void NxControlPanelFileWorker::initFileAccess()
{
    QMutexLocker lock(&m_mutex);
    ++m_issued;
    accessPending = true;
}

int NxControlPanelFileWorker::waitForEndOfFileAccess()
{
    QMutexLocker lock(&m_mutex);
    while (accessPending)
        m_condition.wait(&m_mutex);
    return accessStatus;
}

int NxControlPanelFileWorker::getStatus() const
{
    QMutexLocker lock(&m_mutex);
    return accessStatus;
}

uint64_t NxControlPanelFileWorker::currentOperation()
{
    QMutexLocker lock(&m_mutex);
    return accessPending ? m_issued : 0;
}

std::deque<NxControlPanelFileWorker::Step>* NxControlPanelFileWorker::stepsOf(QObject* client)
{
    if (client == &m_readerDir)
        return &m_dirSteps;
    if (client == &m_reader)
        return &m_readSteps;
    if (client == &m_writer)
        return &m_writeSteps;
    return nullptr;
}

void NxControlPanelFileWorker::queueStep(QObject* client, uint64_t operation, bool last)
{
    stepsOf(client)->push_back(Step{operation, last});
}

void NxControlPanelFileWorker::completeStep(QObject* client, bool ok)
{
    std::deque<Step>* steps = stepsOf(client);
    if (steps == nullptr || steps->empty()) {
        NX_WARN(syncFileLogger, "a storage completion no request of ours waits for");
        return;
    }
    const Step step = steps->front();
    steps->pop_front();
    // A failed step of an operation nobody waits for (a file's open) shows in the next one.
    if (!ok && step.operation != 0)
        m_failedOperation = step.operation;
    if (step.last)
        finish(step.operation, m_failedOperation == step.operation ? -1 : 0);
}

void NxControlPanelFileWorker::finish(uint64_t operation, int status)
{
    QMutexLocker lock(&m_mutex);
    // Only the operation being waited for is ended: an older one's result changes nothing.
    if (operation == 0 || operation != m_issued || !accessPending)
        return;
    accessStatus = status;
    accessPending = false;
    m_condition.wakeAll();
}

void NxControlPanelFileWorker::openDirSlot(QString path)
{
    const uint64_t operation = currentOperation();
    m_dirPath = path;
    m_readerDir.open(path);
    queueStep(&m_readerDir, operation, false);
    if (m_readerDir.read(path, DIR_ENTRIES_MAX))
        queueStep(&m_readerDir, operation, false);
    else
        m_failedOperation = operation; // the previous listing was never released
    m_readerDir.close(path);
    queueStep(&m_readerDir, operation, true);
}

void NxControlPanelFileWorker::closeDirSlot()
{
    m_readerDir.setNoUsedContainer();
    m_dirPath.clear();
}

void NxControlPanelFileWorker::openFileToReadSlot(QString path)
{
    m_filePath = path;
    m_reader.open(path);
    queueStep(&m_reader, 0, false);
}

void NxControlPanelFileWorker::openFileToWriteSlot(QString path)
{
    m_filePath = path;
    m_writer.open(path, 0, false, true, false);
    queueStep(&m_writer, 0, false);
}

void NxControlPanelFileWorker::closeFileToReadSlot()
{
    const uint64_t operation = currentOperation();
    m_reader.close(m_filePath);
    queueStep(&m_reader, operation, true);
    m_filePath.clear();
}

void NxControlPanelFileWorker::closeFileToWriteSlot()
{
    const uint64_t operation = currentOperation();
    m_writer.close(m_filePath);
    queueStep(&m_writer, operation, true);
    m_filePath.clear();
}

void NxControlPanelFileWorker::readFileSlot(void* data, int length)
{
    const uint64_t operation = currentOperation();
    m_buffer.fromRawData(static_cast<unsigned char const*>(data), length > 0 ? unsigned(length) : 0u);
    m_buffer.setSizeToRead(length > 0 ? unsigned(length) : 0u);
    m_reader.read(m_filePath, &m_buffer);
    queueStep(&m_reader, operation, true);
}

void NxControlPanelFileWorker::writeFileSlot(void* data, int length)
{
    const uint64_t operation = currentOperation();
    m_buffer.fromRawData(static_cast<unsigned char const*>(data), length > 0 ? unsigned(length) : 0u);
    m_writer.write(m_filePath, &m_buffer);
    queueStep(&m_writer, operation, true);
}

void NxControlPanelFileWorker::deleteFileSlot(QString path)
{
    const uint64_t operation = currentOperation();
    m_filePath = path;
    struct stat st {};
    // lstat: a link goes itself, never what it points at.
    if (::lstat(path.toUtf8().constData(), &st) != 0) {
        finish(operation, -1);
    } else if (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)) {
        m_writer.remove(path);
        queueStep(&m_writer, operation, true);
    } else if (S_ISDIR(st.st_mode)) {
        m_writer.removeEmptyDir(path);
        queueStep(&m_writer, operation, true);
    } else {
        // A device, FIFO or socket is not the card's to remove: the wait ends as a failure.
        finish(operation, -1);
    }
}

void NxControlPanelFileWorker::onIoSync(QString)
{
    completeStep(sender(), true);
}

void NxControlPanelFileWorker::onIoErrorSync(QString)
{
    completeStep(sender(), false);
}

void NxControlPanelFileWorker::onDirIoErrorSync(QString)
{
    completeStep(sender(), false);
    m_readerDir.setNoUsedContainer();
}

void NxControlPanelFileWorker::onStepSync(QString)
{
    completeStep(sender(), true);
}

void NxControlPanelFileWorker::connectDirReader(NxControlPanelFileMgnt* handle)
{
    connect(handle, &NxControlPanelFileMgnt::openDirSignal, this, &NxControlPanelFileWorker::openDirSlot,
            Qt::QueuedConnection);
    connect(handle, &NxControlPanelFileMgnt::closeDirSignal, this, &NxControlPanelFileWorker::closeDirSlot,
            Qt::QueuedConnection);
}

void NxControlPanelFileWorker::disconnectDirReader(NxControlPanelFileMgnt* handle)
{
    disconnect(handle, &NxControlPanelFileMgnt::openDirSignal, this, &NxControlPanelFileWorker::openDirSlot);
    disconnect(handle, &NxControlPanelFileMgnt::closeDirSignal, this, &NxControlPanelFileWorker::closeDirSlot);
}

void NxControlPanelFileWorker::connectReader(NxControlPanelFileMgnt* handle)
{
    connect(handle, &NxControlPanelFileMgnt::openFileSignal, this, &NxControlPanelFileWorker::openFileToReadSlot,
            Qt::QueuedConnection);
    connect(handle, &NxControlPanelFileMgnt::readFileSignal, this, &NxControlPanelFileWorker::readFileSlot,
            Qt::QueuedConnection);
    connect(handle, &NxControlPanelFileMgnt::closeFileSignal, this, &NxControlPanelFileWorker::closeFileToReadSlot,
            Qt::QueuedConnection);
}

void NxControlPanelFileWorker::disconnectReader(NxControlPanelFileMgnt* handle)
{
    disconnect(handle, &NxControlPanelFileMgnt::openFileSignal, this, &NxControlPanelFileWorker::openFileToReadSlot);
    disconnect(handle, &NxControlPanelFileMgnt::readFileSignal, this, &NxControlPanelFileWorker::readFileSlot);
    disconnect(handle, &NxControlPanelFileMgnt::closeFileSignal, this, &NxControlPanelFileWorker::closeFileToReadSlot);
}

void NxControlPanelFileWorker::connectWriter(NxControlPanelFileMgnt* handle)
{
    connect(handle, &NxControlPanelFileMgnt::openFileSignal, this, &NxControlPanelFileWorker::openFileToWriteSlot,
            Qt::QueuedConnection);
    connect(handle, &NxControlPanelFileMgnt::writeFileSignal, this, &NxControlPanelFileWorker::writeFileSlot,
            Qt::QueuedConnection);
    connect(handle, &NxControlPanelFileMgnt::closeFileSignal, this, &NxControlPanelFileWorker::closeFileToWriteSlot,
            Qt::QueuedConnection);
}

void NxControlPanelFileWorker::disconnectWriter(NxControlPanelFileMgnt* handle)
{
    disconnect(handle, &NxControlPanelFileMgnt::openFileSignal, this, &NxControlPanelFileWorker::openFileToWriteSlot);
    disconnect(handle, &NxControlPanelFileMgnt::writeFileSignal, this, &NxControlPanelFileWorker::writeFileSlot);
    disconnect(handle, &NxControlPanelFileMgnt::closeFileSignal, this,
               &NxControlPanelFileWorker::closeFileToWriteSlot);
}

void NxControlPanelFileWorker::connectDeleter(NxControlPanelFileMgnt* handle)
{
    connect(handle, &NxControlPanelFileMgnt::deleteFileSignal, this, &NxControlPanelFileWorker::deleteFileSlot,
            Qt::QueuedConnection);
}

void NxControlPanelFileWorker::disconnectDeleter(NxControlPanelFileMgnt* handle)
{
    disconnect(handle, &NxControlPanelFileMgnt::deleteFileSignal, this, &NxControlPanelFileWorker::deleteFileSlot);
}

NxControlPanelFileMgnt::NxControlPanelFileMgnt(NxControlPanelFileWorker* worker) : m_worker(worker) {}

NxControlPanelFileMgnt::~NxControlPanelFileMgnt()
{
    if (m_listing)
        closedir();
    if (m_fileOpen)
        close();
}

int NxControlPanelFileMgnt::opendir(QString const& path)
{
    if (m_worker == nullptr)
        return -1;
    if (m_listing)
        closedir();
    m_worker->connectDirReader(this);
    m_listing = true;
    m_worker->initFileAccess();
    emit openDirSignal(path);
    m_position = 0;
    return m_worker->waitForEndOfFileAccess();
}

const NxCpDirEntry* NxControlPanelFileMgnt::readdir()
{
    if (m_worker == nullptr || !m_listing || m_worker->getStatus() != 0)
        return nullptr;
    unsigned int count = 0;
    unsigned char const* first = m_worker->getReaderDir()->getDirent(&count);
    if (count > NxControlPanelFileWorker::DIR_ENTRIES_MAX)
        count = NxControlPanelFileWorker::DIR_ENTRIES_MAX;
    if (first == nullptr || m_position >= count)
        return nullptr;
    unsigned char const* record = NxDirentRecord::at(first, m_position++);
    m_entry.d_type = NxDirentRecord::type(record);
    m_entry.d_name = NxDirentRecord::name(record);
    return &m_entry;
}

int NxControlPanelFileMgnt::closedir()
{
    if (m_worker == nullptr || !m_listing)
        return -1;
    emit closeDirSignal();
    m_worker->disconnectDirReader(this);
    m_listing = false;
    return m_worker->getStatus();
}

int NxControlPanelFileMgnt::remove(const char* path)
{
    struct stat st {};
    if (m_worker == nullptr || path == nullptr || ::lstat(path, &st) != 0)
        return -1;
    m_worker->connectDeleter(this);
    m_worker->initFileAccess();
    emit deleteFileSignal(QString::fromUtf8(path));
    const int status = m_worker->waitForEndOfFileAccess();
    m_worker->disconnectDeleter(this);
    return status;
}

int NxControlPanelFileMgnt::open(QString const& path, TFileAccessType type)
{
    if (m_worker == nullptr)
        return -1;
    if (m_fileOpen)
        close();
    m_type = type;
    if (m_type == FILE_ACCESS_WRITE)
        m_worker->connectWriter(this);
    else
        m_worker->connectReader(this);
    m_fileOpen = true;
    emit openFileSignal(path);
    return m_worker->getStatus();
}

int NxControlPanelFileMgnt::read(void* data, int length)
{
    if (m_worker == nullptr || !m_fileOpen)
        return -1;
    m_worker->initFileAccess();
    emit readFileSignal(data, length);
    return m_worker->waitForEndOfFileAccess();
}

int NxControlPanelFileMgnt::write(void* data, int length)
{
    if (m_worker == nullptr || !m_fileOpen)
        return -1;
    m_worker->initFileAccess();
    emit writeFileSignal(data, length);
    return m_worker->waitForEndOfFileAccess();
}

int NxControlPanelFileMgnt::close()
{
    if (m_worker == nullptr || !m_fileOpen)
        return -1;
    m_worker->initFileAccess();
    emit closeFileSignal();
    const int status = m_worker->waitForEndOfFileAccess();
    if (m_type == FILE_ACCESS_WRITE)
        m_worker->disconnectWriter(this);
    else
        m_worker->disconnectReader(this);
    m_fileOpen = false;
    return status;
}

void startSyncFileWorker()
{
    std::lock_guard<std::mutex> lock(l_g_syncFileMutex);
    if (i_l_syncFileUsers++ > 0)
        return;
    po_l_syncFileThread = new QThread();
    po_l_syncFileThread->setObjectName(QStringLiteral("NxCtrlPanelSyncFile"));
    o_g_syncFileIoWorker = new NxControlPanelFileWorker();
    o_g_syncFileIoWorker->moveToThread(po_l_syncFileThread);
    po_l_syncFileThread->start(QThread::InheritPriority);
}

void endSyncFileWorker()
{
    std::lock_guard<std::mutex> lock(l_g_syncFileMutex);
    if (i_l_syncFileUsers == 0 || --i_l_syncFileUsers > 0)
        return;
    NxControlPanelFileWorker* worker = o_g_syncFileIoWorker;
    o_g_syncFileIoWorker = nullptr;
    // Its storage clients withdraw from the storage manager on the thread they live on.
    QMetaObject::invokeMethod(
        worker, [worker] { delete worker; }, Qt::BlockingQueuedConnection);
    po_l_syncFileThread->quit();
    po_l_syncFileThread->wait();
    delete po_l_syncFileThread;
    po_l_syncFileThread = nullptr;
}

} // namespace NxControlPanel
