#pragma once

#include "Common/nxqueue.h"
#include "WriterReaderStorage/nxstoragemsg.h"

#include <QObject>
#include <QString>

#include <log4cplus/logger.h>

namespace Nx {
class NxEvent;
}

namespace NxWriterReaderStorage {

class NxContainerStorage;

// Reads files through the storage manager without blocking; outcomes come back as signals.
class NxReader : public QObject {
    Q_OBJECT
public:
    NxReader(int priority = 2, bool localStorage = true, bool selfDeleting = false, QObject* parent = nullptr);
    ~NxReader() override;

    int priority() const { return m_priority; }
    void setPriority(int const& priority) { m_priority = priority; }
    Nx::NxQueue<NxStorageMsg>* fifo() { return &m_queue; }
    void setLocalStorage(bool on) { m_localStorage = on; }

    void open(QString const& name, QObject* requester = nullptr);
    // Reads getSize() bytes (see setSizeToRead) at the buffer's offset. A file shorter
    // than that leaves the buffer's size at the bytes really read.
    void read(QString const& name, NxContainerStorage* buffer, QObject* requester = nullptr);
    void close(QString const& name, QObject* requester = nullptr);

    bool event(QEvent* event) override;

signals:
    void openSync(QString name);
    void readSync(QString name);
    void closeSync(QString name);
    void errorRead(QString name, NxWriterReaderStorage::NxStorageMsgValue code);
    void finished(QObject* reader);

public slots:
    virtual void eventStorage(Nx::NxEvent* event);

protected:
    NxStorageMsg request(NxStorageMsgValue code, QString const& name, QObject* requester) const;
    bool selfDeleting() const { return m_selfDeleting; }

private:
    int m_priority;
    Nx::NxQueue<NxStorageMsg> m_queue;
    bool m_localStorage;
    bool m_selfDeleting;
    log4cplus::Logger m_logger;
};

} // namespace NxWriterReaderStorage
