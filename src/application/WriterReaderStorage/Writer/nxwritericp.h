#pragma once

#include "WriterReaderStorage/Storage/nxcontainerstorage.h"
#include "WriterReaderStorage/Writer/nxwriter.h"

namespace NxWriterReaderStorage {

// Writes the campaign-type marker file: three lines "AppName=", "GeneratedBy=",
// "FileFormat=" with their values, each ended by CR LF.
class NxWriterIcp : public NxWriter {
    Q_OBJECT
public:
    NxWriterIcp(int priority = 2, bool localStorage = true, bool selfDeleting = false, QObject* parent = nullptr);
    ~NxWriterIcp() override;

    int buildIcpString();

    using NxWriter::open;
    using NxWriter::write;
    // Always empties the file: a marker never keeps the tail of a longer one.
    void open(QString const& name, bool allocate, bool truncate, bool checkSpace, QObject* requester = nullptr);
    void write(QString const& name, QObject* requester = nullptr);
    // The marker written whole or not at all (NxWriter::writeWhole).
    void writeMarker(QString const& name, bool checkSpace = false, QObject* requester = nullptr);

    QString getAppName() const { return m_appName; }
    QString getGenerateBy() const { return m_generateBy; }
    void setGenerateBy(QString const& text) { m_generateBy = text; }
    NxContainerStorage* container() { return &m_buffer; }

private:
    NxContainerStorage m_buffer{false};
    QString m_appName;
    QString m_generateBy;
    QString m_fileFormat;
    log4cplus::Logger m_logger;
};

} // namespace NxWriterReaderStorage
