#pragma once

#include "tools/JsonBinary/nxheaderbinaryfile.h"

#include <cstdint>

namespace NxTools::NxBinaryFiles {

// The header of the inrush files: the base header, the start, stop and trigger positions
// of the capture, 16 reserved bytes and the header and payload CRCs (62 bytes). Files of
// version 1.9 and older have a 40-byte form without trigger position.
class NxHeaderInrushBinaryFile : public NxHeaderBinaryFile {
public:
    static constexpr int SIZE = 62;
    static constexpr int SIZE_OLD = 40;

    NxHeaderInrushBinaryFile();
    explicit NxHeaderInrushBinaryFile(QString const& suffix);
    NxHeaderInrushBinaryFile(NxHeaderInrushBinaryFile const&) = default;
    NxHeaderInrushBinaryFile& operator=(NxHeaderInrushBinaryFile const&) = default;
    // Copies the six base fields only: the inrush fields keep their values.
    NxHeaderInrushBinaryFile& operator=(NxHeaderBinaryFile const& other);

    // 62, or 40 for a version of major at most 1 and minor at most 9.
    int size() const;

    // Payload offset = size(), positions -1, trigger channel 1, CRCs 0.
    void resetExtraHeader();
    void resetHeader() override;

    // Always the 62-byte form.
    QByteArray toByteArray() const;
    // Either form, by the version in the first 16 bytes; false, and the record unchanged,
    // when the bytes are fewer than that form needs.
    bool fromArray(void const* bytes, int length) override;

    // CRC from 0 over bytes 0 to 53 of the 62-byte form, stored as the header CRC.
    unsigned int computeCrc();

    int read(QJsonObject const& json) override;
    void write(QJsonObject& json) const override;

    int32_t PayloadStart = -1;
    int16_t IndexStart = -1;
    int32_t PayloadStop = -1;
    int16_t IndexStop = -1;
    int32_t TriggerChannel = 1; // 1 A1, 2 A2, 3 A3
    int32_t PayloadTrigger = -1;
    int16_t IndexTrigger = -1;
    uint32_t Crc32Header = 0;
    uint32_t Crc32Payload = 0;

private:
    static int sizeOfVersion(unsigned char major, unsigned char minor);
    void serialize(unsigned char* out) const;
};

} // namespace NxTools::NxBinaryFiles
