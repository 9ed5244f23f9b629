#pragma once

#include "Common/nxqueue.h"
#include "WriterReaderStorage/nxstoragemsg.h"

#include <QObject>
#include <QString>
#include <QVector>

#include <log4cplus/logger.h>

namespace Nx {
class NxEvent;
}

namespace NxWriterReaderStorage {

class NxContainerStorage;

// Writes, seeks, closes and removes files without blocking: each call queues one request
// to the storage manager and returns; the outcome comes back as a signal in the writer's
// thread. The requests of one writer run in the order of the calls.
class NxWriter : public QObject {
    Q_OBJECT
public:
    NxWriter(int priority = 2, bool localStorage = true, bool selfDeleting = false, QObject* parent = nullptr);
    ~NxWriter() override;

    // The requests made while one is alive reach the storage manager together when it
    // ends, in their order: the manager then sees a file's open, writes and close at once
    // and hands them to the storage thread as one run. Nested ones end with the outermost.
    class RequestBatch {
    public:
        explicit RequestBatch(NxWriter* writer);
        ~RequestBatch();
        RequestBatch(RequestBatch const&) = delete;
        RequestBatch& operator=(RequestBatch const&) = delete;

    private:
        NxWriter* m_writer;
    };

    // While held, the writer keeps its requests, in their order, and hands them to the
    // storage manager together at the release: what they write waits for what another
    // writer puts on the medium first (the document that makes it readable).
    void holdRequests();
    void releaseRequests();
    bool requestsHeld() const { return m_held; }

    int priority() const { return m_priority; }
    void setPriority(int priority) { m_priority = priority; }
    Nx::NxQueue<NxStorageMsg>* fifo() { return &m_queue; }
    bool localStorage() const { return m_localStorage; }
    void setLocalStorage(bool on) { m_localStorage = on; }

    bool event(QEvent* event) override;

    void writeRotate(QString const& name, NxContainerStorage* buffer, unsigned long long maxSize,
                     QObject* requester = nullptr);
    void lseek(QString const& name, long offset, int whence, QObject* requester = nullptr);
    void remove(QString const& name, QObject* requester = nullptr);
    void removeDir(QString const& name, QObject* requester = nullptr);
    // As removeDir for an empty folder only; one with entries fails and keeps them.
    void removeEmptyDir(QString const& name, QObject* requester = nullptr);

signals:
    void openSync(QString name);
    void writeSync(QString name);
    void closeSync(QString name);
    void lseekSync(QString name);
    void removeSync(QString name);
    void removeDirSync(QString name);
    // noRoom: the medium had no room for the request.
    void errorWriter(QString name, NxWriterReaderStorage::NxStorageMsgValue code, bool noRoom = false);
    void finished(QObject* writer);

public slots:
    virtual void open(QString const& name, unsigned long long size, bool allocate, bool truncate, bool checkSpace,
                      QObject* requester = nullptr);
    virtual void write(QString const& name, NxWriterReaderStorage::NxContainerStorage* buffer,
                       QObject* requester = nullptr);
    virtual void close(QString const& name, QObject* requester = nullptr, int finalLength = 0);
    // The buffers, in order, as the file's whole content: written beside it and put in its
    // place in one step once all of it is written (NxFileSystem::NxAtomicFile), so that a
    // cut or a full medium leaves the previous file or none, never a part.
    void writeWhole(QString const& name, QVector<NxContainerStorage*> const& buffers, bool checkSpace,
                    QObject* requester = nullptr);
    virtual void eventStorage(Nx::NxEvent* event);

protected:
    NxStorageMsg request(NxStorageMsgValue code, QString const& name, QObject* requester) const;
    void submit(NxStorageMsg const& msg);
    bool selfDeleting() const { return m_selfDeleting; }

private:
    int m_priority;
    Nx::NxQueue<NxStorageMsg> m_queue;
    bool m_localStorage;
    bool m_selfDeleting;
    int m_batchDepth = 0;
    bool m_held = false;
    QVector<NxStorageMsg> m_batched; // requests of the open RequestBatch, or held
    log4cplus::Logger m_logger;
};

} // namespace NxWriterReaderStorage
