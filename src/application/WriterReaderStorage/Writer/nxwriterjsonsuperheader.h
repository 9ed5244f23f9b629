#pragma once

#include "WriterReaderStorage/Writer/nxwriterjsonbinary.h"

namespace NxWriterReaderStorage {

// Writes the JSON layout descriptor of a transient or surge capture file (".ctcd", ".ctwd",
// ".stcd", ".stwd"): its 24-byte super header and one payload record, no footer.
class NxWriterJsonSuperHeader : public NxWriterJsonBinary {
    Q_OBJECT
public:
    NxWriterJsonSuperHeader(int priority = 2, bool localStorage = true, bool selfDeleting = false,
                            QObject* parent = nullptr);
    ~NxWriterJsonSuperHeader() override;

    int buildSerializer(NxSerializer::NxObjectSerializer const* payload, unsigned int payloadSize) override;

private:
    log4cplus::Logger m_logger;
};

} // namespace NxWriterReaderStorage
