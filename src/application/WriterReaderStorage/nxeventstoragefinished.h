#pragma once

#include "Common/nxqueue.h"
#include "FileSystem/nxfilesystem.h"
#include "WriterReaderStorage/nxstoragemsg.h"

#include <QEvent>

namespace Nx {

// One file request is done (type 1003): a copy of it, its outcome and the queue it came from.
class NxEventStorageFinished : public QEvent {
public:
    static constexpr QEvent::Type TYPE = QEvent::Type(1003);

    NxEventStorageFinished(NxWriterReaderStorage::NxStorageMsg message, NxFileSystem::NxFileSystemERROR status,
                           NxQueue<NxWriterReaderStorage::NxStorageMsg>* fifo, unsigned int param1);
    ~NxEventStorageFinished() override;

    NxWriterReaderStorage::NxStorageMsg Message() const { return m_message; }
    void setMessage(NxWriterReaderStorage::NxStorageMsg const& message) { m_message = message; }
    NxFileSystem::NxFileSystemERROR status() const { return m_status; }
    void setStatus(NxFileSystem::NxFileSystemERROR status) { m_status = status; }
    NxQueue<NxWriterReaderStorage::NxStorageMsg>* fifo() const { return m_fifo; }
    void setFifo(NxQueue<NxWriterReaderStorage::NxStorageMsg>* fifo) { m_fifo = fifo; }
    unsigned int param1() const { return m_param1; }
    void setParam1(unsigned int param1) { m_param1 = param1; }
    // Refused without running: it was handed over with an open that failed.
    bool refused() const { return m_refused; }
    void setRefused(bool refused) { m_refused = refused; }

private:
    NxWriterReaderStorage::NxStorageMsg m_message;
    NxFileSystem::NxFileSystemERROR m_status;
    NxQueue<NxWriterReaderStorage::NxStorageMsg>* m_fifo;
    unsigned int m_param1;
    bool m_refused = false;
};

} // namespace Nx
