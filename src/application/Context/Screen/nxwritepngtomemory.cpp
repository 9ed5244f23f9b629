#include "Context/Screen/nxwritepngtomemory.h"

#include "Common/nxlog.h"

#include <csetjmp>

namespace NxCtx {

namespace {

const auto writePngLogger = NX_LOGGER("NxWritePngToMemory");

[[noreturn]] void nxWritePngError(png_structp png, png_const_charp text)
{
    NX_ERROR(writePngLogger, "PNG encoding failed: {}", text != nullptr ? text : "");
    png_longjmp(png, 1);
}

void nxWritePngWarning(png_structp, png_const_charp text)
{
    NX_WARN(writePngLogger, "PNG encoding: {}", text != nullptr ? text : "");
}

// Each encode builds and releases its own structures, so a failure leaves nothing behind.
struct NxWritePngState {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~NxWritePngState() { png_destroy_write_struct(&png, info != nullptr ? &info : nullptr); }
};

} // namespace

void PngWriteCallback(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

bool WritePngToMemory(int width, int height, uint8_t const* rgba, std::vector<uint8_t>& out)
{
    out.clear();
    NxWritePngState state;
    state.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nxWritePngError, nxWritePngWarning);
    if (state.png == nullptr)
        return false;
    state.info = png_create_info_struct(state.png);
    if (state.info == nullptr)
        return false;
    // Built before the jump point: nothing allocated after it is left to release on a jump.
    std::vector<png_bytep> rows(height > 0 ? std::size_t(height) : 0);
    const std::size_t stride = width > 0 ? std::size_t(width) * 4 : 0;
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i] = const_cast<png_bytep>(rgba + i * stride);
    if (setjmp(png_jmpbuf(state.png))) {
        out.clear();
        return false;
    }
    png_set_IHDR(state.png, state.info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_rows(state.png, state.info, rows.data());
    png_set_write_fn(state.png, &out, PngWriteCallback, nullptr);
    png_write_png(state.png, state.info, PNG_TRANSFORM_IDENTITY, nullptr);
    return !out.empty();
}

} // namespace NxCtx
