#pragma once

#include <png.h>

#include <cstdint>
#include <vector>

namespace NxCtx {

// Encodes width x height RGBA pixels (8 bits a channel, rows from the top, no padding) as
// one PNG stream: colour type RGBA, no interlacing, default compression and filters.
// Returns true with the whole stream in out; false with out empty when libpng fails.
bool WritePngToMemory(int width, int height, uint8_t const* rgba, std::vector<uint8_t>& out);

// libpng's write function: appends the bytes to the vector given as the I/O pointer.
void PngWriteCallback(png_structp png, png_bytep data, png_size_t length);

} // namespace NxCtx
