#include "SystemLog/nxwriterlog.h"

#include "Common/nxlog.h"
#include "SystemLog/nxsystemlogconstants.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace NxSystemLog {

using NxWriterReaderStorage::NxStorageMsgValue;

NxWriterLog::NxWriterLog(QObject* receiver, e_storagedevice device, QString const& name, QObject* parent)
    : NxAcquisition::NxConnectFinished(parent), m_writer(2, true, false, this), m_receiver(receiver), m_device(device),
      m_name(name), m_timer(this), m_logger(NX_LOGGER("NxWriterSystemLogSdcard"))
{
    resetLog();
    m_fifoSec.clear();
    m_writer.setPriority(30);
    connectSig();
    m_extension = QString::fromLatin1(extFileLog);
    m_mainDirectory = QString::fromLatin1(dirLog);
    m_subDirectory = QString::fromLatin1(dirSystemEvent);
    m_error = false;
    m_resume = false;
    m_mode = 4;
    m_periodWrite = 1000;
    m_fifoLimit = 1048576;
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &NxWriterLog::slotTimerWrite);
}

NxWriterLog::~NxWriterLog() = default;

void NxWriterLog::connectSig()
{
    using NxWriterReaderStorage::NxWriter;
    connect(&m_writer, &NxWriter::openSync, this, &NxWriterLog::openSync, Qt::DirectConnection);
    connect(&m_writer, &NxWriter::writeSync, this, &NxWriterLog::writeSync, Qt::DirectConnection);
    connect(&m_writer, &NxWriter::lseekSync, this, &NxWriterLog::lseekSync, Qt::DirectConnection);
    connect(&m_writer, &NxWriter::closeSync, this, &NxWriterLog::closeSync, Qt::DirectConnection);
    connect(&m_writer, &NxWriter::errorWriter, this, &NxWriterLog::errorWriter, Qt::DirectConnection);
    connect(&m_writer, &NxWriter::removeSync, this, &NxWriterLog::fileDone, Qt::DirectConnection);
}

void NxWriterLog::connectFinished()
{
    connect(this, &NxConnectFinished::finished, this, &QObject::deleteLater, Qt::UniqueConnection);
    if (m_status == STATUS_STOPPED)
        emit finished(this);
    else
        askstopSystemLog();
}

bool NxWriterLog::setEventLog(Nx::NxEventLog const& event)
{
    pushEventLog(event);
    return true;
}

void NxWriterLog::pushEventLog(Nx::NxEventLog const& event)
{
    if (m_resume) {
        m_resume = false;
        m_error = false;
    } else if (m_error) {
        lineDropped();
        return;
    }
    const QString& line = event.log();
    bool append = false;
    switch (m_status) {
    case STATUS_STOPPED:
        if (!m_fifoSec.isEmpty()) {
            setFifo(m_fifoSec, true);
            m_fifoSec.clear();
        }
        append = DirectoryLog() && m_status == STATUS_MAIN_DIRECTORY && DirectorySystemEvent() &&
                 m_status == STATUS_SUB_DIRECTORY && openEventLogFile(event);
        break;
    case STATUS_MAIN_DIRECTORY:
        append = DirectorySystemEvent() && m_status == STATUS_SUB_DIRECTORY && openEventLogFile(event);
        break;
    case STATUS_SUB_DIRECTORY:
        append = openEventLogFile(event);
        break;
    case STATUS_OPEN:
        append = lseekEventLogFile();
        break;
    case STATUS_RUNNING:
        setEventLogInFile(event);
        return;
    case STATUS_STOP_PENDING:
    case STATUS_CLOSING:
        m_fifoSec += line;
        return;
    default:
        append = true;
        break;
    }
    if (append)
        setFifo(line, true);
    else
        lineDropped();
}

void NxWriterLog::setEventLogInFile(Nx::NxEventLog const& event)
{
    if (!m_files.contains(m_currentFile) || closing(m_currentFile)) {
        setErrorSystemLog(m_currentFile, NxWriterReaderStorage::OPEN_WRITE);
        lineDropped();
        return;
    }
    setFifo(event.log(), true);
}

void NxWriterLog::setFifo(QString const& text, bool fromLine)
{
    m_fifo += text;
    testRestartTimer(fromLine);
}

bool NxWriterLog::busy(QString const& file) const
{
    const auto it = m_files.constFind(file);
    return it != m_files.constEnd() && (*it == FILE_OPEN_REQUESTED || *it == FILE_WRITE_PENDING || int(*it) == 2);
}

bool NxWriterLog::closing(QString const& file) const
{
    const auto it = m_files.constFind(file);
    return it != m_files.constEnd() && (*it == FILE_CLOSE_REQUESTED || int(*it) == 6);
}

void NxWriterLog::startTimerIfPending()
{
    if (!m_timer.isActive() && !m_fifo.isEmpty())
        m_timer.start(m_periodWrite);
}

void NxWriterLog::testRestartTimer(bool fromLine)
{
    switch (m_status) {
    case STATUS_STOP_PENDING:
    case STATUS_CLOSING:
    case STATUS_STOPPED:
        return;
    case STATUS_RUNNING:
        if (!m_files.contains(m_currentFile) || closing(m_currentFile)) {
            setErrorSystemLog(m_currentFile, NxWriterReaderStorage::OPEN_WRITE);
        } else if (busy(m_currentFile)) {
            startTimerIfPending();
        } else if (fromLine && m_fifo.size() < m_fifoLimit) {
            startTimerIfPending();
        } else {
            m_timer.stop();
            writeEventLog(QString());
        }
        return;
    default:
        startTimerIfPending();
        return;
    }
}

void NxWriterLog::slotTimerWrite()
{
    testRestartTimer(false);
}

void NxWriterLog::sendData(QString const& text, bool rotate)
{
    // The buffer belongs to the storage thread until the previous write completes.
    if (m_buffer.getUsed()) {
        startTimerIfPending();
        return;
    }
    QString data;
    if (m_fifo.isEmpty()) {
        data = text;
        if (data.isEmpty())
            return;
    } else {
        if (!text.isEmpty())
            m_fifo += text;
        data = m_fifo;
        m_fifo.clear();
    }
    const QByteArray bytes = data.toUtf8();
    if (m_closing.isEmpty() || rotate) {
        m_buffer.copyToQByteArray(bytes);
        m_buffer.setOffset(-1);
    } else {
        // Over the closing text the last write left, and followed by it again.
        m_buffer.copyToQByteArray(bytes + m_closing);
        m_buffer.setOffset(m_length);
        m_sending = bytes.size();
        m_sendingTo = m_currentFile;
    }
    m_files[m_currentFile] = FILE_WRITE_PENDING;
    if (rotate)
        m_writer.writeRotate(m_currentFile, &m_buffer, 1048576);
    else
        m_writer.write(m_currentFile, &m_buffer);
}

void NxWriterLog::writeEventLog(QString const& text)
{
    sendData(text, false);
}

QString NxWriterLog::mainDirectoryPath() const
{
    QString path = NxFileSystem::NxFileSystem::mountDir(m_device);
    if (!m_name.isEmpty())
        path += QLatin1Char('/') + m_name;
    return path + QLatin1Char('/') + m_mainDirectory + QLatin1Char('/');
}

QString NxWriterLog::subDirectoryPath() const
{
    return mainDirectoryPath() + m_subDirectory + QLatin1Char('/');
}

QString NxWriterLog::filePath(QString const& baseName) const
{
    return subDirectoryPath() + baseName + m_extension;
}

bool NxWriterLog::openEventLogFile(Nx::NxEventLog const&)
{
    return requestOpen(filePath(QString::fromLatin1(defaultNameSystemLog)));
}

bool NxWriterLog::requestOpen(QString const& path)
{
    m_currentFile = path;
    if (m_files.contains(m_currentFile)) {
        setErrorSystemLog(m_currentFile, NxWriterReaderStorage::OPEN_WRITE);
        return false;
    }
    const QFileInfo before(m_currentFile);
    m_length = 0;
    if (before.exists()) {
        m_holding.insert(m_currentFile);
        m_length = before.size();
        // A document already closed goes on over its closing text.
        QFile file(m_currentFile);
        if (!m_closing.isEmpty() && m_length >= m_closing.size() && file.open(QIODevice::ReadOnly) &&
            file.seek(m_length - m_closing.size()) && file.read(m_closing.size()) == m_closing)
            m_length -= m_closing.size();
    }
    m_writer.open(m_currentFile, 100, false, false, true);
    m_files[m_currentFile] = FILE_OPEN_REQUESTED;
    m_status = STATUS_OPEN_REQUESTED;
    return true;
}

void NxWriterLog::openSync(QString const& file)
{
    if (m_files.contains(file))
        m_files[file] = FILE_OPEN;
    if (file != m_currentFile)
        return;
    if (m_status == STATUS_OPEN_REQUESTED) {
        m_status = STATUS_OPEN;
        lseekEventLogFile();
    } else if (m_status == STATUS_STOP_PENDING) {
        if (m_fifo.isEmpty())
            setwaitStopLog();
        else
            lseekEventLogFile();
    }
}

bool NxWriterLog::lseekEventLogFile()
{
    const auto it = m_files.constFind(m_currentFile);
    if (it != m_files.constEnd() && *it == FILE_OPEN) {
        if (m_status == STATUS_OPEN) {
            m_writer.lseek(m_currentFile, 0, SEEK_END);
            m_status = STATUS_SEEK_REQUESTED;
            return true;
        }
        if (m_status == STATUS_STOP_PENDING) {
            m_writer.lseek(m_currentFile, 0, SEEK_END);
            return true;
        }
    }
    setErrorSystemLog(m_currentFile, NxWriterReaderStorage::LSEEK);
    return false;
}

void NxWriterLog::lseekSync(QString const& file)
{
    if (m_files.contains(file))
        m_files[file] = FILE_READY;
    if (file != m_currentFile)
        return;
    if (m_status == STATUS_SEEK_REQUESTED) {
        m_status = STATUS_RUNNING;
    } else if (m_status == STATUS_STOP_PENDING) {
        if (m_fifo.isEmpty())
            setwaitStopLog();
        else
            writeEventLog(QString());
    }
}

void NxWriterLog::writeSync(QString const& file)
{
    m_holding.insert(file);
    if (file == m_sendingTo && file == m_currentFile)
        m_length += m_sending;
    m_sendingTo.clear();
    if (m_files.contains(file))
        m_files[file] = FILE_READY;
    if (file == m_currentFile && m_status == STATUS_STOP_PENDING) {
        if (m_fifo.isEmpty())
            setwaitStopLog();
        else
            writeEventLog(QString());
    }
}

void NxWriterLog::closeSync(QString const& file)
{
    if (m_files.contains(file) && !m_holding.contains(file)) {
        // The file stays known until it is gone, so the log does not end before.
        m_writer.remove(file);
        return;
    }
    fileDone(file);
}

void NxWriterLog::fileDone(QString const& file)
{
    m_holding.remove(file);
    m_files.remove(file);
    if (m_status == STATUS_CLOSING && m_files.isEmpty())
        setStopSystemLog();
}

void NxWriterLog::errorWriter(QString const& file, NxStorageMsgValue op, bool noRoom)
{
    if (!m_files.contains(file))
        return;
    m_noRoom = noRoom;
    struct Handled {
        bool& noRoom;
        ~Handled() { noRoom = false; }
    } handled{m_noRoom};
    switch (op) {
    case NxWriterReaderStorage::OPEN_WRITE:
        m_holding.remove(file);
        m_files.remove(file);
        setErrorSystemLog(file, op);
        m_fifoSec.clear();
        break;
    case NxWriterReaderStorage::WRITE:
    case NxWriterReaderStorage::WRITE_ROTATE:
        m_sendingTo.clear();
        m_files[file] = FILE_READY;
        setErrorSystemLog(file, op);
        m_fifoSec.clear();
        break;
    case NxWriterReaderStorage::LSEEK:
        m_files[file] = FILE_OPEN;
        setErrorSystemLog(file, op);
        m_fifoSec.clear();
        break;
    case NxWriterReaderStorage::CLOSE_WRITE:
        m_holding.remove(file);
        m_files.remove(file);
        setErrorSystemLog(file, op);
        if (m_status == STATUS_CLOSING && m_files.isEmpty())
            setStopSystemLog();
        break;
    case NxWriterReaderStorage::REMOVE:
        NX_WARN(m_logger, "empty log file {} could not be removed", file);
        fileDone(file);
        break;
    default:
        break;
    }
}

bool NxWriterLog::getStatDirectoryLog() const
{
    return QFileInfo(mainDirectoryPath()).isDir();
}

bool NxWriterLog::getStatDirectorySystemEvent() const
{
    return QFileInfo(subDirectoryPath()).isDir();
}

bool NxWriterLog::creatDirectoryLog()
{
    QString path = mainDirectoryPath();
    path.chop(1);
    // The model folder of a fresh card is created too: the card's log is not lost for it.
    if (NxFileSystem::NxFileSystem::mkdir_r(path, 0775) == 0 && QFileInfo(path).isDir()) {
        m_status = STATUS_MAIN_DIRECTORY;
        return true;
    }
    setErrorSystemLog(path, NxWriterReaderStorage::MKDIR_FAILED);
    return false;
}

bool NxWriterLog::creatDirectorySystemEvent()
{
    NxFileSystem::NxFileSystem fs;
    QString path = subDirectoryPath();
    path.chop(1);
    if (fs.mkdir(path, 0775) == 0 && QFileInfo(path).isDir()) {
        m_status = STATUS_SUB_DIRECTORY;
        return true;
    }
    setErrorSystemLog(path, NxWriterReaderStorage::MKDIR_FAILED);
    return false;
}

bool NxWriterLog::DirectoryLog()
{
    if (getStatDirectoryLog()) {
        m_status = STATUS_MAIN_DIRECTORY;
        return true;
    }
    return creatDirectoryLog();
}

bool NxWriterLog::DirectorySystemEvent()
{
    if (getStatDirectorySystemEvent()) {
        m_status = STATUS_SUB_DIRECTORY;
        return true;
    }
    if (!creatDirectorySystemEvent()) {
        setErrorSystemLog(m_subDirectory, NxWriterReaderStorage::MKDIR_FAILED);
        return false;
    }
    return true;
}

void NxWriterLog::askstopSystemLog()
{
    if (m_status == STATUS_STOP_PENDING || m_status == STATUS_CLOSING || m_status == STATUS_STOPPED)
        return;
    if (!m_fifo.isEmpty()) {
        if (!m_files.contains(m_currentFile)) {
            setErrorSystemLog(m_currentFile, NxWriterReaderStorage::OPEN_WRITE);
            return;
        }
        if (busy(m_currentFile)) {
            m_status = STATUS_STOP_PENDING;
            return;
        }
        if (!closing(m_currentFile))
            writeEventLog(QString());
    }
    setwaitStopLog();
}

void NxWriterLog::setwaitStopLog()
{
    if (m_status == STATUS_CLOSING || m_status == STATUS_STOPPED)
        return;
    bool sent = false;
    for (auto it = m_files.begin(); it != m_files.end(); ++it) {
        if (*it == FILE_CLOSE_REQUESTED)
            continue;
        m_writer.close(it.key(), nullptr, 0);
        *it = FILE_CLOSE_REQUESTED;
        sent = true;
    }
    if (sent)
        m_status = STATUS_CLOSING;
    else
        setStopSystemLog();
}

void NxWriterLog::setStopSystemLog()
{
    if (m_status == STATUS_STOPPED || !m_files.isEmpty())
        return;
    resetLog();
    emit finished(this);
}

void NxWriterLog::resetLog()
{
    m_currentFile.clear();
    m_status = STATUS_STOPPED;
    m_timer.stop();
    if (!m_buffer.getUsed())
        m_buffer.deAllocData();
    m_fifo.clear();
}

void NxWriterLog::setErrorSystemLog(QString const& path, NxStorageMsgValue op)
{
    ManageError(path, op);
    m_error = true;
    setwaitStopLog();
}

void NxWriterLog::ManageError(QString const& path, NxStorageMsgValue op)
{
    int code = 0;
    switch (op) {
    case NxWriterReaderStorage::OPEN_WRITE:
    case NxWriterReaderStorage::OPEN_DIR:
        code = -3;
        break;
    case NxWriterReaderStorage::WRITE:
        code = -4;
        break;
    case NxWriterReaderStorage::REMOVE:
    case NxWriterReaderStorage::REMOVE_DIR:
        code = -7;
        break;
    case NxWriterReaderStorage::CLOSE_DIR:
    case NxWriterReaderStorage::CLOSE_WRITE:
        code = -5;
        break;
    case NxWriterReaderStorage::MKDIR_FAILED:
        code = -2;
        break;
    case NxWriterReaderStorage::LSEEK:
        code = -9;
        break;
    default:
        code = 0;
        break;
    }
    NX_WARN(m_logger, "log file {}: operation {} failed", path, int(op));
    if (m_receiver)
        QCoreApplication::postEvent(m_receiver, new Nx::NxEvent(path, Nx::NxMode(m_mode), Nx::SUBMODE_ERROR, code, 0,
                                                                nullptr, Nx::NxTimeSpec()));
}

} // namespace NxSystemLog
