/*
 * Carries pointers to request queues to the storage side, without owning them.
 */
#include "WriterReaderStorage/nxeventstorageenter.h"

namespace Nx {

NxEventStorageEnter::NxEventStorageEnter() : QEvent(TYPE) {}

NxEventStorageEnter::NxEventStorageEnter(NxQueue<NxWriterReaderStorage::NxStorageMsg>* messages)
    : QEvent(TYPE), m_messages(messages)
{
}

// Queues {a, b, c} give a first and {b, c} following; an empty list gives null and nothing
// following.
NxEventStorageEnter::NxEventStorageEnter(QVector<NxQueue<NxWriterReaderStorage::NxStorageMsg>*> const& queues)
    : QEvent(TYPE), m_messages(queues.value(0, nullptr)), m_following(queues.mid(1))
{
}

NxEventStorageEnter::~NxEventStorageEnter() = default;

} // namespace Nx
