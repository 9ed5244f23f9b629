/*
 * Bundles a finished request with its outcome; the message is taken by value and moved in, while
 * the queue stays a bare pointer that the event never deletes.
 */
#include "WriterReaderStorage/nxeventstoragefinished.h"

namespace Nx {

NxEventStorageFinished::NxEventStorageFinished(NxWriterReaderStorage::NxStorageMsg message,
                                               NxFileSystem::NxFileSystemERROR status,
                                               NxQueue<NxWriterReaderStorage::NxStorageMsg>* fifo,
                                               unsigned int param1)
    : QEvent(TYPE), m_message(std::move(message)), m_status(status), m_fifo(fifo), m_param1(param1)
{
}

NxEventStorageFinished::~NxEventStorageFinished() = default;

} // namespace Nx
