#pragma once

#include "WriterReaderStorage/Reader/nxreader.h"
#include "WriterReaderStorage/Storage/nxcontainerstorage.h"

#include <QJsonObject>

namespace NxWriterReaderStorage {

// Reads a whole JSON file into its own buffer; getJson() parses it once the read is done.
class NxReaderJson : public NxReader {
    Q_OBJECT
public:
    NxReaderJson(int priority = 2, bool localStorage = true, bool selfDeleting = false, QObject* parent = nullptr);
    ~NxReaderJson() override;

    using NxReader::read;
    // Queues a read of the whole file (its length now); nothing (false) while the buffer is
    // in use or when the file cannot be found.
    bool read(QString const& name);
    // Forgets a document read and not taken, once nothing is in flight: the next read reads
    // the file afresh.
    void drop();
    // False until a read has completed; then the document (empty when it does not parse;
    // a missing final "}" is repaired once) and the buffer is free again.
    bool getJson(QJsonObject& out);
    // The same, the bytes handed as they are for a caller that parses them its own way (a log
    // whose end a cut may have taken); false until a read has completed.
    bool takeBytes(QByteArray& out);
    // The document's bytes as a read would leave them, when they come by another road than
    // the storage thread (the fuzz targets drive the readers' parsing so).
    void feed(QByteArray const& bytes);

    void eventStorage(Nx::NxEvent* event) override;

private:
    NxContainerStorage m_buffer{false};
    log4cplus::Logger m_logger;
};

} // namespace NxWriterReaderStorage
