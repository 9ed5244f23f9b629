/*
 * Keeps a header and a footer object, serialises each into its container and queues that container
 * like any other buffer. Serialising and writing are separate steps: call serializeHeader() or
 * serializeFooter() first, as the write sends the bytes of the last serialisation.
 */
#include "WriterReaderStorage/Writer/nxwriterbinary.h"

#include "Common/nxlog.h"

namespace NxWriterReaderStorage {

NxWriterBinary::NxWriterBinary(int priority, bool localStorage, bool selfDeleting, QObject* parent)
    : NxWriter(priority, localStorage, selfDeleting, parent), m_containerData(nullptr, 0, 0, false),
      m_containerHeader(nullptr, 0, 0, false), m_logger(NX_LOGGER("NxWriterBinary"))
{
    // The footer follows the last payload, wherever the file position is then.
    m_containerFooter.setOffset(-1);
}

NxWriterBinary::~NxWriterBinary() = default;

unsigned long long NxWriterBinary::getSizeMax() const
{
    // With 1000 bytes of data this gives 1000 + 8 + 16 = 1024. The cast widens the sum, so a large
    // m_maxSizeData does not wrap.
    return static_cast<unsigned long long>(m_maxSizeData) + NxTools::NxBinaryFiles::NxFooterBinaryFile::GetSize() +
           NxTools::NxBinaryFiles::NxHeaderBinaryFile::GetSize();
}

bool NxWriterBinary::serializeHeader()
{
    // The container refers to m_headerBytes, so replacing them during a write would pull the bytes
    // from under the storage thread.
    if (m_containerHeader.getUsed()) {
        NX_ERROR(m_logger, "header not serialised: its previous write is still pending");
        return false;
    }
    m_headerBytes = m_header.toByteArray();
    m_containerHeader.fromRawData(m_headerBytes);
    m_containerHeader.setOffset(0);
    return true;
}

bool NxWriterBinary::serializeFooter()
{
    if (m_containerFooter.getUsed()) {
        NX_ERROR(m_logger, "footer not serialised: its previous write is still pending");
        return false;
    }
    m_footerBytes = m_footer.toByteArray();
    m_containerFooter.fromRawData(m_footerBytes);
    m_containerFooter.setOffset(-1);
    return true;
}

void NxWriterBinary::writeHeader(QString const& name, QObject* requester)
{
    // Marks the container used until the completion, which is what serializeHeader() checks.
    NxWriter::write(name, &m_containerHeader, requester);
}

void NxWriterBinary::writeFooter(QString const& name, QObject* requester)
{
    NxWriter::write(name, &m_containerFooter, requester);
}

void NxWriterBinary::setContainerHeaderFooterinTrend(bool trend)
{
    m_containerHeader.setTrend(trend);
    m_containerFooter.setTrend(trend);
}

} // namespace NxWriterReaderStorage
