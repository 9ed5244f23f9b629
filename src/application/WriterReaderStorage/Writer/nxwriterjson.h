#pragma once

#include "WriterReaderStorage/Storage/nxcontainerstorage.h"
#include "WriterReaderStorage/Writer/nxwriter.h"

#include <QJsonObject>

namespace NxSerializer {
class NxObjectSerializer;
}

namespace NxWriterReaderStorage {

// Writes one JSON document as a whole file from its own buffer.
class NxWriterJson : public NxWriter {
    Q_OBJECT
public:
    NxWriterJson(int priority = 2, bool localStorage = true, bool selfDeleting = false, QObject* parent = nullptr);
    ~NxWriterJson() override;

    int buildSerializer(NxSerializer::NxObjectSerializer const* serializer);
    int writeDataInContainer(QJsonObject& json);

    using NxWriter::open;
    using NxWriter::write;
    // The document replaces the file: it is always emptied at the open, so a shorter
    // document never keeps the tail of a longer one.
    void open(QString const& name, bool allocate, bool truncate, bool checkSpace, QObject* requester = nullptr);
    void write(QString const& name, QObject* requester = nullptr);

    // Open, write and close in one go. Durable: the document replaces the file in one
    // step (NxFileSystem::NxAtomicFile), so a power loss leaves the old or the new
    // document, never a mixture.
    void writeDocument(QString const& name, bool durable, QObject* requester = nullptr);

    unsigned int getSizeContainer() const { return m_buffer.getSize(); }
    void setContainerJsonToTrend(bool trend) { m_buffer.setTrend(trend); }
    NxContainerStorage* container() { return &m_buffer; }

private:
    NxContainerStorage m_buffer{false};
    log4cplus::Logger m_logger;
};

} // namespace NxWriterReaderStorage
