/*
 * Gathers the client queues announced in one thread and posts them to the manager as a single
 * event. Depth and list are thread_local, so no lock is needed, but an object must be destroyed in
 * the thread that made it. With two nested objects the depth goes 2, 1, 0 and the event leaves at
 * 0.
 */
#include "WriterReaderStorage/Storage/nxstorageannouncements.h"

#include "Common/nxlocator.h"
#include "WriterReaderStorage/Storage/nxstoragemanager.h"
#include "WriterReaderStorage/nxeventstorageenter.h"

#include <QCoreApplication>
#include <QVector>

namespace NxWriterReaderStorage {

namespace nx_storageannouncements {

struct Pending {
    int depth = 0;
    QVector<Nx::NxQueue<NxStorageMsg>*> queues;
};

thread_local Pending l_g_pending;

void post(QVector<Nx::NxQueue<NxStorageMsg>*> const& queues)
{
    if (queues.isEmpty())
        return;
    QCoreApplication::postEvent(&Nx::NxLocator<NxStorageManager>::get(), new Nx::NxEventStorageEnter(queues));
}

} // namespace nx_storageannouncements

NxStorageAnnouncements::NxStorageAnnouncements()
{
    ++nx_storageannouncements::l_g_pending.depth;
}

NxStorageAnnouncements::~NxStorageAnnouncements()
{
    nx_storageannouncements::Pending& pending = nx_storageannouncements::l_g_pending;
    if (--pending.depth > 0)
        return;
    QVector<Nx::NxQueue<NxStorageMsg>*> queues;
    // The list is emptied before posting, so the next outermost object starts without old queues.
    queues.swap(pending.queues);
    nx_storageannouncements::post(queues);
}

void NxStorageAnnouncements::announce(Nx::NxQueue<NxStorageMsg>* queue)
{
    nx_storageannouncements::Pending& pending = nx_storageannouncements::l_g_pending;
    if (pending.depth > 0)
        pending.queues.append(queue);
    else
        nx_storageannouncements::post({queue});
}

} // namespace NxWriterReaderStorage
