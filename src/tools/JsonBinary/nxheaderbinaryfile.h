#pragma once

#include "Common/nxobjectserializer.h"

#include <QByteArray>
#include <QString>

namespace NxTools::NxBinaryFiles {

// The 16-byte header that starts every binary recording file: magic number (the file
// suffix), format version and the geometry of the payloads. Little-endian on file.
class NxHeaderBinaryFile : public NxSerializer::NxObjectSerializer {
public:
    NxHeaderBinaryFile();
    explicit NxHeaderBinaryFile(QString const& suffix);
    ~NxHeaderBinaryFile() override = default;
    NxHeaderBinaryFile(NxHeaderBinaryFile const&) = default;
    NxHeaderBinaryFile& operator=(NxHeaderBinaryFile const&) = default;

    unsigned int getMagicNumber() const { return m_magicNumber; }
    void setMagicNumber(unsigned int magic) { m_magicNumber = magic; }
    // The first four bytes of the text in the local 8-bit encoding, zero-padded.
    void setMagicNumber(QString const& text);
    unsigned char getMajor() const { return m_major; }
    void setMajor(unsigned char major) { m_major = major; }
    unsigned char getMinor() const { return m_minor; }
    void setMinor(unsigned char minor) { m_minor = minor; }
    unsigned short getPayloadOffset() const { return m_payloadOffset; }
    void setPayloadOffset(unsigned short offset) { m_payloadOffset = offset; }
    unsigned int getPayloadSize() const { return m_payloadSize; }
    void setPayloadSize(unsigned int size) { m_payloadSize = size; }
    unsigned int getPayloadNumber() const { return m_payloadNumber; }
    void setPayloadNumber(unsigned int number) { m_payloadNumber = number; }

    // Version of the application, payload offset 16, no payload yet (number 0xFFFFFFFF).
    virtual void resetHeader();

    static constexpr int GetSize() { return 16; }
    QByteArray toByteArray() const;
    // Decodes the record from `length` bytes; false, and the record unchanged, when they
    // are too few for its layout (a damaged or cut file).
    virtual bool fromArray(void const* bytes, int length);
    // The same over the array, with the layout of the record's own type.
    bool fromByteArray(QByteArray const& bytes);

    // CRC from 0 over the 16 header bytes; not stored.
    unsigned int computeCrc() const;

    // Header records cannot be read back from a descriptor: always 5.
    int read(QJsonObject const& json) override;
    // Layout entries of the 16 base bytes.
    void write(QJsonObject& json) const override;

protected:
    // Writes the 16 base bytes at `out`.
    void serializeBase(unsigned char* out) const;
    // Reads the 16 base bytes; the caller has checked there are enough.
    void decodeBase(unsigned char const* in);

private:
    unsigned int m_magicNumber = 0;
    unsigned char m_major = 0;
    unsigned char m_minor = 0;
    unsigned short m_payloadOffset = 0;
    unsigned int m_payloadSize = 0;
    unsigned int m_payloadNumber = 0;
};

} // namespace NxTools::NxBinaryFiles
