#pragma once

#include "WriterReaderStorage/Writer/nxwriterjsonbinary.h"

namespace NxWriterReaderStorage {

// Writes the JSON layout descriptor of an inrush file (".icdd", ".icwd"): its inrush header
// of the current version and one payload record, no footer.
class NxWriterJsonSuperHeaderInrush : public NxWriterJsonBinary {
    Q_OBJECT
public:
    NxWriterJsonSuperHeaderInrush(int priority = 2, bool localStorage = true, bool selfDeleting = false,
                                  QObject* parent = nullptr);
    ~NxWriterJsonSuperHeaderInrush() override;

    int buildSerializer(NxSerializer::NxObjectSerializer const* payload, unsigned int payloadSize) override;

private:
    log4cplus::Logger m_logger;
};

} // namespace NxWriterReaderStorage
