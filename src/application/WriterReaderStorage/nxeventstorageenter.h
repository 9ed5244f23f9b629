#pragma once

#include "Common/nxqueue.h"
#include "WriterReaderStorage/nxstoragemsg.h"

#include <QEvent>
#include <QVector>

namespace Nx {

// Storage clients queued file requests (type 1002). The queues belong to the clients; the
// first is ptMessages(), any others of the same announcement follow in order.
class NxEventStorageEnter : public QEvent {
public:
    static constexpr QEvent::Type TYPE = QEvent::Type(1002);

    NxEventStorageEnter();
    explicit NxEventStorageEnter(NxQueue<NxWriterReaderStorage::NxStorageMsg>* messages);
    explicit NxEventStorageEnter(QVector<NxQueue<NxWriterReaderStorage::NxStorageMsg>*> const& queues);
    ~NxEventStorageEnter() override;

    NxQueue<NxWriterReaderStorage::NxStorageMsg>* ptMessages() const { return m_messages; }
    void setPtMessages(NxQueue<NxWriterReaderStorage::NxStorageMsg>* messages) { m_messages = messages; }
    QVector<NxQueue<NxWriterReaderStorage::NxStorageMsg>*> const& following() const { return m_following; }

private:
    NxQueue<NxWriterReaderStorage::NxStorageMsg>* m_messages = nullptr;
    QVector<NxQueue<NxWriterReaderStorage::NxStorageMsg>*> m_following;
};

} // namespace Nx
