#pragma once

#include "Common/nxobjectserializer.h"

#include <QByteArray>

namespace NxTools::NxBinaryFiles {

// The 8 bytes that close the trend files: payload number and CRC. Little-endian on file.
class NxFooterBinaryFile : public NxSerializer::NxObjectSerializer {
public:
    NxFooterBinaryFile() = default;

    unsigned int getPayloadNumber() const { return m_payloadNumber; }
    void setPayloadNumber(unsigned int number) { m_payloadNumber = number; }
    unsigned int getCrc() const { return m_crc; }
    void setCrc(unsigned int crc) { m_crc = crc; }

    static constexpr int GetSize() { return 8; }
    QByteArray toByteArray() const;
    // False, and the footer unchanged, when fewer than 8 bytes are given.
    bool fromArray(void const* bytes, int length);
    bool fromByteArray(QByteArray const& bytes);

    // Footers cannot be read back from a descriptor: always 5.
    int read(QJsonObject const& json) override;
    void write(QJsonObject& json) const override;

private:
    unsigned int m_payloadNumber = 0;
    unsigned int m_crc = 0;
};

} // namespace NxTools::NxBinaryFiles
