#pragma once

#include "Common/nxqueue.h"
#include "WriterReaderStorage/nxstoragemsg.h"

#include <QVector>

class QEvent;
class QObject;

namespace Nx {
class NxEvent;
}

namespace NxWriterReaderStorage {

// What the client writer and readers share: building a request, queuing it to the storage
// manager, and recognising the manager's completion events.

// A request of the client with every field its code does not use left zero (fd -1).
NxStorageMsg makeStorageRequest(NxStorageMsgValue code, QString const& name, QObject* client, QObject* requester,
                                int priority, bool localStorage);

// Queues a request on a client's queue and tells the storage manager when it is not
// already serving that queue.
void submitStorageRequest(Nx::NxQueue<NxStorageMsg>* queue, NxStorageMsg const& msg);

// submitStorageRequest for several requests, which the manager finds together.
void submitStorageRequests(Nx::NxQueue<NxStorageMsg>* queue, QVector<NxStorageMsg> const& msgs);

// The client's end (from its destructor): the manager forgets its queue and posts it
// nothing more (NxStorageManager::withdraw).
void withdrawStorageClient(Nx::NxQueue<NxStorageMsg>* queue);

// The completion event of a storage request, or null for any other event.
Nx::NxEvent* storageCompletion(QEvent* event);

} // namespace NxWriterReaderStorage
