#pragma once

#include "WriterReaderStorage/Writer/nxwriterjson.h"

namespace NxWriterReaderStorage {

// Writes the JSON layout descriptor of a trend file (".trdd", ".tred"): the fields of its
// 16-byte header, of one payload record and of its 8-byte footer, with their offsets.
class NxWriterJsonBinary : public NxWriterJson {
    Q_OBJECT
public:
    NxWriterJsonBinary(int priority = 2, bool localStorage = true, bool selfDeleting = false,
                       QObject* parent = nullptr);
    ~NxWriterJsonBinary() override;

    // The descriptor, with the payload entries of `payload` (a record layout), into the
    // container in place of what it held; the number of bytes of text.
    virtual int buildSerializer(NxSerializer::NxObjectSerializer const* payload, unsigned int payloadSize);

protected:
    // "Header", "Payload" and, with a footer, "Footer": each its "Size" and "Struct".
    int buildDescriptor(NxSerializer::NxObjectSerializer const& header, int headerSize,
                        NxSerializer::NxObjectSerializer const* payload, unsigned int payloadSize,
                        NxSerializer::NxObjectSerializer const* footer, int footerSize);

private:
    log4cplus::Logger m_logger;
};

} // namespace NxWriterReaderStorage
