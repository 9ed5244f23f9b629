#pragma once

#include "WriterReaderStorage/Storage/nxcontainerstorage.h"
#include "WriterReaderStorage/Writer/nxwriter.h"
#include "tools/JsonBinary/nxfooterbinaryfile.h"
#include "tools/JsonBinary/nxheaderbinaryfile.h"

#include <QByteArray>

namespace NxWriterReaderStorage {

// Client writer of the files made of a 16-byte header at the start, payload records and
// an 8-byte footer at the end (the trend files). The owner fills the header and footer;
// their containers carry the serialised bytes to file offset 0 and to the end of the file.
class NxWriterBinary : public NxWriter {
    Q_OBJECT
public:
    NxWriterBinary(int priority = 2, bool localStorage = true, bool selfDeleting = false, QObject* parent = nullptr);
    ~NxWriterBinary() override;

    unsigned int maxSizeData() const { return m_maxSizeData; }
    void setMaxSizeData(unsigned int const& size) { m_maxSizeData = size; }
    // Data, footer and header: the size announced when the file is opened.
    unsigned long long getSizeMax() const;

    // The header and footer as they are now, into their containers. False, and nothing
    // changed, while the container is still being written.
    bool serializeHeader();
    bool serializeFooter();

    void writeHeader(QString const& name, QObject* requester = nullptr);
    void writeFooter(QString const& name, QObject* requester = nullptr);

    NxTools::NxBinaryFiles::NxHeaderBinaryFile& getHeader() { return m_header; }
    NxTools::NxBinaryFiles::NxFooterBinaryFile& getFooter() { return m_footer; }
    NxContainerStorage* getContainerData() { return &m_containerData; }
    NxContainerStorage* getContainerHeader() { return &m_containerHeader; }
    NxContainerStorage* getContainerFooter() { return &m_containerFooter; }
    // The trend flag of the header and footer containers; the data container keeps its own.
    void setContainerHeaderFooterinTrend(bool trend);

private:
    NxContainerStorage m_containerData;
    NxContainerStorage m_containerHeader;
    NxContainerStorage m_containerFooter;
    NxTools::NxBinaryFiles::NxHeaderBinaryFile m_header;
    NxTools::NxBinaryFiles::NxFooterBinaryFile m_footer;
    // Keep the serialised bytes alive while their containers refer to them.
    QByteArray m_headerBytes;
    QByteArray m_footerBytes;
    unsigned int m_maxSizeData = 0;
    log4cplus::Logger m_logger;
};

} // namespace NxWriterReaderStorage
