#pragma once

#include "Common/nxconnectfinished.h"
#include "Common/nxevent.h"
#include "Common/nxeventlog.h"
#include "FileSystem/nxfilesystem.h"
#include "WriterReaderStorage/Storage/nxcontainerstorage.h"
#include "WriterReaderStorage/Writer/nxwriter.h"
#include "WriterReaderStorage/nxstoragemsg.h"

#include <QByteArray>
#include <QMap>
#include <QSet>
#include <QString>
#include <QTimer>

#include <log4cplus/logger.h>

namespace NxSystemLog {

// State of one log file.
enum NxStateFileSystemLog : int {
    FILE_OPEN_REQUESTED = 0,
    FILE_OPEN = 1,
    FILE_READY = 3,
    FILE_WRITE_PENDING = 4,
    FILE_CLOSE_REQUESTED = 5
};

// Writer status.
enum NxStatusSystemLog : int {
    STATUS_MAIN_DIRECTORY = 1,
    STATUS_SUB_DIRECTORY = 3,
    STATUS_OPEN_REQUESTED = 4,
    STATUS_OPEN = 5,
    STATUS_SEEK_REQUESTED = 6,
    STATUS_RUNNING = 7,
    STATUS_STOP_PENDING = 8,
    STATUS_CLOSING = 9,
    STATUS_STOPPED = 10
};

// Turns log lines into appends to one text file without blocking: lines collect in a
// FIFO and go out as one write at most once per write period, or at once when the FIFO
// reaches its limit. Every file operation goes through a storage writer.
class NxWriterLog : public NxAcquisition::NxConnectFinished {
    Q_OBJECT
public:
    NxWriterLog(QObject* receiver, e_storagedevice device, QString const& name, QObject* parent = nullptr);
    ~NxWriterLog() override;

    int getPeriodWrite() const { return m_periodWrite; }
    void setPeriodWrite(int ms) { m_periodWrite = ms; }
    int getSizeMaxFifotoWrite() const { return m_fifoLimit; }
    void setSizeMaxFifotoWrite(int n) { m_fifoLimit = n; }
    int getMode() const { return m_mode; }
    void setMode(int mode) { m_mode = mode; }
    int getStatusSystemLog() const { return m_status; }
    QString getMainDirectory() const { return m_mainDirectory; }
    void setMainDirectory(QString const& dir) { m_mainDirectory = dir; }
    QString getSubDirectory() const { return m_subDirectory; }
    void setSubDirectory(QString const& dir) { m_subDirectory = dir; }
    QString getExtFile() const { return m_extension; }
    void setExtFile(QString const& ext) { m_extension = ext; }
    bool fifoIsEmpty() const { return m_fifo.isEmpty(); }
    void clearFifo() { m_fifo.clear(); }
    void setFifoSec(QString const& text) { m_fifoSec += text; }
    bool fifoSecIsEmpty() const { return m_fifoSec.isEmpty(); }
    void clearFifoSec() { m_fifoSec.clear(); }
    bool errorFlag() const { return m_error; }
    QString currentFile() const { return m_currentFile; }
    bool timerActive() const { return m_timer.isActive(); }
    int timerInterval() const { return m_timer.interval(); }
    NxWriterReaderStorage::NxWriter* storageWriter() { return &m_writer; }
    // The text that ends the file's document ("" for a log of lines): it follows every write
    // on the card and the next write goes over it, so the file is a whole document after
    // each write, also when the card fills or the power goes before the stop.
    void setClosingText(QString const& text) { m_closing = text.toUtf8(); }

public slots:
    void connectFinished() override;
    virtual bool setEventLog(Nx::NxEventLog const& event);
    virtual void openSync(QString const& file);
    virtual void writeSync(QString const& file);
    virtual void lseekSync(QString const& file);
    virtual void closeSync(QString const& file);
    // noRoom: the medium had no room for the request.
    virtual void errorWriter(QString const& file, NxWriterReaderStorage::NxStorageMsgValue op, bool noRoom = false);
    virtual bool openEventLogFile(Nx::NxEventLog const& event);
    virtual bool lseekEventLogFile();
    virtual void writeEventLog(QString const& text);
    virtual void askstopSystemLog();
    virtual void setErrorSystemLog(QString const& path, NxWriterReaderStorage::NxStorageMsgValue op);
    virtual void ManageError(QString const& path, NxWriterReaderStorage::NxStorageMsgValue op);
    virtual void resetLog();
    virtual void connectSig();
    // The write period has passed.
    void slotTimerWrite();

protected:
    void pushEventLog(Nx::NxEventLog const& event);
    void setFifo(QString const& text, bool fromLine);
    void testRestartTimer(bool fromLine);
    void setEventLogInFile(Nx::NxEventLog const& event);
    void setwaitStopLog();
    void setStopSystemLog();
    void startTimerIfPending();
    bool busy(QString const& file) const;
    bool closing(QString const& file) const;
    // Path of a new file whose base name is given.
    QString filePath(QString const& baseName) const;
    // Makes the path the current file and asks to open it (100 bytes of room, no
    // truncation); false when it is already known.
    bool requestOpen(QString const& path);
    QString mainDirectoryPath() const;
    QString subDirectoryPath() const;
    bool getStatDirectoryLog() const;
    bool getStatDirectorySystemEvent() const;
    bool creatDirectoryLog();
    bool creatDirectorySystemEvent();
    bool DirectoryLog();
    bool DirectorySystemEvent();
    // Sends the FIFO (and the given text) as one write request of the current file.
    void sendData(QString const& text, bool rotate);
    // A line that is not written.
    virtual void lineDropped() {}
    // The file holds something: it was there before its open, or a write of it completed. One
    // that holds nothing is removed once closed: a card that took nothing leaves no empty log.
    bool holdsSomething(QString const& file) const { return m_holding.contains(file); }
    // The close of a file has completed, or its removal after it: the file is done with.
    virtual void fileDone(QString const& file);

    NxWriterReaderStorage::NxWriter m_writer;
    // While a failed request is handled: the medium had no room for it.
    bool m_noRoom = false;
    QString m_currentFile;
    QString m_fifo;
    QString m_fifoSec;
    NxWriterReaderStorage::NxContainerStorage m_buffer{false};
    QMap<QString, NxStateFileSystemLog> m_files;
    int m_status = STATUS_STOPPED;
    bool m_error = false;
    bool m_resume = false;
    QObject* m_receiver;
    e_storagedevice m_device;
    QString m_name;
    QString m_extension;
    QString m_mainDirectory;
    QString m_subDirectory;
    int m_mode = 4;
    int m_fifoLimit = 1048576;
    QTimer m_timer;
    int m_periodWrite = 1000;
    log4cplus::Logger m_logger;

private:
    QSet<QString> m_holding;
    QByteArray m_closing;
    // The current file's document on the card, its closing text left out, and the bytes of
    // the write on its way to it.
    int64_t m_length = 0;
    int64_t m_sending = 0;
    QString m_sendingTo;
};

} // namespace NxSystemLog
