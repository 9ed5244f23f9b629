#pragma once

#include "Common/nxqueue.h"
#include "WriterReaderStorage/Storage/nxcontainerstorage.h"
#include "WriterReaderStorage/nxstoragemsg.h"

#include <QObject>
#include <QString>

#include <log4cplus/logger.h>

namespace Nx {
class NxEvent;
}

namespace NxWriterReaderStorage {

// Lists directories through the storage manager into its own entry buffer: a 32-bit
// count followed by 268-byte entry records (see NxDirentRecord).
class NxReaderDir : public QObject {
    Q_OBJECT
public:
    NxReaderDir(int priority = 2, bool localStorage = true, bool selfDeleting = false, QObject* parent = nullptr);
    ~NxReaderDir() override;

    int priority() const { return m_priority; }
    void setPriority(int const& priority) { m_priority = priority; }
    Nx::NxQueue<NxStorageMsg>* fifo() { return &m_queue; }
    void setLocalStorage(bool on) { m_localStorage = on; }

    void open(QString const& dirPath);
    // At most n entries; false (nothing queued) while the previous listing is not released.
    bool read(QString const& dirPath, unsigned int n);
    void close(QString const& dirPath);
    // The listing that arrived and is not released yet: count and first record; else null.
    unsigned char const* getDirent(unsigned int* count) const;
    void setNoUsedContainer() { m_buffer.setUsed(false); }
    NxContainerStorage const& container() const { return m_buffer; }

    bool event(QEvent* event) override;

signals:
    void openSync(QString name);
    void readSync(QString name);
    void closeSync(QString name);
    void errorRead(QString name, NxWriterReaderStorage::NxStorageMsgValue code);
    void finished(QObject* reader);

public slots:
    virtual void eventStorage(Nx::NxEvent* event);

private:
    NxStorageMsg request(NxStorageMsgValue code, QString const& name) const;

    int m_priority;
    Nx::NxQueue<NxStorageMsg> m_queue;
    bool m_localStorage;
    NxContainerStorage m_buffer{false};
    bool m_selfDeleting;
    log4cplus::Logger m_logger;
};

} // namespace NxWriterReaderStorage
