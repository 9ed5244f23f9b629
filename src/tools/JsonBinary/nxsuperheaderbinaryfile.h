#pragma once

#include "tools/JsonBinary/nxheaderbinaryfile.h"

namespace NxTools::NxBinaryFiles {

// The base header followed by the CRC of the header and the CRC of the payload (24 bytes):
// the header of the transient and surge capture files.
class NxSuperHeaderBinaryFile : public NxHeaderBinaryFile {
public:
    NxSuperHeaderBinaryFile();
    explicit NxSuperHeaderBinaryFile(QString const& suffix);

    unsigned int getCrcHeader() const { return m_crcHeader; }
    void setCrcHeader(unsigned int crc) { m_crcHeader = crc; }
    unsigned int getCrcPayload() const { return m_crcPayload; }
    void setCrcPayload(unsigned int crc) { m_crcPayload = crc; }

    // Payload offset 24, both CRCs 0.
    void resetExtraHeader();
    void resetHeader() override;

    static constexpr int GetSize() { return NxHeaderBinaryFile::GetSize() + 8; }
    QByteArray toByteArray() const;
    bool fromArray(void const* bytes, int length) override;

    // CRC of the 16 base bytes only (the CRC fields are not covered), stored as the header CRC.
    unsigned int computeCrc();

    int read(QJsonObject const& json) override;
    void write(QJsonObject& json) const override;

private:
    unsigned int m_crcHeader = 0;
    unsigned int m_crcPayload = 0;
};

} // namespace NxTools::NxBinaryFiles
