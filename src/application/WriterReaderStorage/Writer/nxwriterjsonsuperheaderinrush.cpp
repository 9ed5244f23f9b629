/*
 * Builds the descriptor of inrush files: it swaps in the inrush header and leaves the section
 * layout, the busy check and the filling of the container to the inherited builder.
 */
#include "WriterReaderStorage/Writer/nxwriterjsonsuperheaderinrush.h"

#include "Common/nxlog.h"
#include "tools/JsonBinary/nxheaderinrushbinaryfile.h"

namespace NxWriterReaderStorage {

NxWriterJsonSuperHeaderInrush::NxWriterJsonSuperHeaderInrush(int priority, bool localStorage, bool selfDeleting,
                                                             QObject* parent)
    : NxWriterJsonBinary(priority, localStorage, selfDeleting, parent),
      m_logger(NX_LOGGER("NxWriterJsonSuperHeaderInrush"))
{
}

NxWriterJsonSuperHeaderInrush::~NxWriterJsonSuperHeaderInrush() = default;

int NxWriterJsonSuperHeaderInrush::buildSerializer(NxSerializer::NxObjectSerializer const* payload,
                                                   unsigned int payloadSize)
{
    const NxTools::NxBinaryFiles::NxHeaderInrushBinaryFile header;
    // The header's size is asked of the same object whose fields are listed, so "Size" and
    // "Struct" describe one header.
    const int size = buildDescriptor(header, header.size(), payload, payloadSize, nullptr, 0);
    NX_DEBUG(m_logger, "descriptor of {} bytes for payloads of {} bytes", size, payloadSize);
    return size;
}

} // namespace NxWriterReaderStorage
