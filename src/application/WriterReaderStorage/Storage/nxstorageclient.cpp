/*
 * Builds storage requests, puts them into a client's queue and recognises the events that answer
 * them. The manager is told of a queue only when enqueueing reports that it must be, and that
 * notice goes through NxStorageAnnouncements, which may hold it back until a group of requests is
 * complete.
 */
#include "WriterReaderStorage/Storage/nxstorageclient.h"

#include "Common/nxevent.h"
#include "Common/nxlocator.h"
#include "WriterReaderStorage/Storage/nxstorageannouncements.h"
#include "WriterReaderStorage/Storage/nxstoragemanager.h"

#include <QCoreApplication>

namespace NxWriterReaderStorage {

NxStorageMsg makeStorageRequest(NxStorageMsgValue code, QString const& name, QObject* client, QObject* requester,
                                int priority, bool localStorage)
{
    NxStorageMsg msg;
    msg.msgValue = code;
    msg.priority = priority;
    msg.localStorage = localStorage;
    msg.client = client;
    msg.requester = requester ? requester : client;
    msg.fileName = name;
    return msg;
}

void submitStorageRequest(Nx::NxQueue<NxStorageMsg>* queue, NxStorageMsg const& msg)
{
    // The static initialiser registers the type once, at the first request, even if several
    // threads arrive together.
    static const int registered =
        qRegisterMetaType<NxWriterReaderStorage::NxStorageMsgValue>("NxWriterReaderStorage::NxStorageMsgValue");
    (void)registered;
    // A queue the manager is already serving gets to the new request by itself.
    if (queue->enqueueAnnounced(msg))
        NxStorageAnnouncements::announce(queue);
}

void submitStorageRequests(Nx::NxQueue<NxStorageMsg>* queue, QVector<NxStorageMsg> const& msgs)
{
    if (msgs.isEmpty())
        return;
    if (msgs.size() == 1) {
        submitStorageRequest(queue, msgs.first());
        return;
    }
    // The requests enter in one call, so one announcement at most covers them all.
    if (queue->enqueueAllAnnounced(msgs))
        NxStorageAnnouncements::announce(queue);
}

void withdrawStorageClient(Nx::NxQueue<NxStorageMsg>* queue)
{
    NxStorageManager::withdrawClient(queue);
}

Nx::NxEvent* storageCompletion(QEvent* event)
{
    // The type has to be checked before the cast, as mode() exists only in NxEvent.
    if (event->type() != Nx::NxEvent::TYPE)
        return nullptr;
    auto* e = static_cast<Nx::NxEvent*>(event);
    return e->mode() == Nx::MODE_STORAGE ? e : nullptr;
}

} // namespace NxWriterReaderStorage
