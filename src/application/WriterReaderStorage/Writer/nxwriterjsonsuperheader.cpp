/*
 * Builds the descriptor of files that start with a super header, reusing the inherited builder
 * with that header and no footer.
 */
#include "WriterReaderStorage/Writer/nxwriterjsonsuperheader.h"

#include "Common/nxlog.h"
#include "tools/JsonBinary/nxsuperheaderbinaryfile.h"

namespace NxWriterReaderStorage {

NxWriterJsonSuperHeader::NxWriterJsonSuperHeader(int priority, bool localStorage, bool selfDeleting, QObject* parent)
    : NxWriterJsonBinary(priority, localStorage, selfDeleting, parent), m_logger(NX_LOGGER("NxWriterJsonSuperHeader"))
{
}

NxWriterJsonSuperHeader::~NxWriterJsonSuperHeader() = default;

int NxWriterJsonSuperHeader::buildSerializer(NxSerializer::NxObjectSerializer const* payload, unsigned int payloadSize)
{
    const NxTools::NxBinaryFiles::NxSuperHeaderBinaryFile header;
    // The null footer makes the 0 after it unused. While the container is still being written, the
    // size is that of the previous text, and the debug line below reports that one.
    const int size = buildDescriptor(header, header.GetSize(), payload, payloadSize, nullptr, 0);
    NX_DEBUG(m_logger, "descriptor of {} bytes for payloads of {} bytes", size, payloadSize);
    return size;
}

} // namespace NxWriterReaderStorage
