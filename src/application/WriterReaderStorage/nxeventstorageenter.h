#pragma once

#include "Common/nxqueue.h"
#include "WriterReaderStorage/nxstoragemsg.h"

#include <QEvent>

namespace Nx {

// A storage client queued file requests (type 1002). The queue belongs to the client.
class NxEventStorageEnter : public QEvent {
public:
    static constexpr QEvent::Type TYPE = QEvent::Type(1002);

    NxEventStorageEnter();
    explicit NxEventStorageEnter(NxQueue<NxWriterReaderStorage::NxStorageMsg>* messages);
    ~NxEventStorageEnter() override;

    NxQueue<NxWriterReaderStorage::NxStorageMsg>* ptMessages() const { return m_messages; }
    void setPtMessages(NxQueue<NxWriterReaderStorage::NxStorageMsg>* messages) { m_messages = messages; }

private:
    NxQueue<NxWriterReaderStorage::NxStorageMsg>* m_messages = nullptr;
};

} // namespace Nx
