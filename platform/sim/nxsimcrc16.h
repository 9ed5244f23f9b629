#pragma once

#include <cstddef>
#include <cstdint>

namespace NxSim {

// The FPGA's frame CRC: CRC-16/UMTS (polynomial 0x8005, initial 0, no reflection, no
// final XOR). The board keeps its own copy: the application checks frames with its own.
uint16_t crc16(const unsigned char* data, size_t size);

// Writes the CRC of the first size - 12 bytes of a frame at size - 12 (low byte first),
// clears the pad and sets the stop word.
void sealFrame(unsigned char* frame, size_t size);

} // namespace NxSim
