#include "WriterReaderStorage/nxeventstorageenter.h"

namespace Nx {

NxEventStorageEnter::NxEventStorageEnter() : QEvent(TYPE) {}

NxEventStorageEnter::NxEventStorageEnter(NxQueue<NxWriterReaderStorage::NxStorageMsg>* messages)
    : QEvent(TYPE), m_messages(messages)
{
}

NxEventStorageEnter::~NxEventStorageEnter() = default;

} // namespace Nx
