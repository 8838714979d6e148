/*
 * Recognises encoded images by their leading bytes and converts PNG data to and from bitmaps
 * through cairo's stream functions. Decoding checks the size in the header before cairo reads the
 * data, then copies the pixels into a Bitmap row by row. The callbacks get their state through
 * cairo's closure pointer: a read position for decoding, the growing output for encoding.
 */
#include <cstring>

#include <OrvexSDKKit/platform/graphics/detail/Cairo.h>
#include <OrvexSDKKit/platform/graphics/detail/ImageCodecs.h>

namespace platform::detail {
namespace {

constexpr unsigned char pngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Puts the first byte highest: 00 00 01 2C gives 300.
std::uint32_t bigEndian32(const std::uint8_t* bytes) {
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) |
           bytes[3];
}

struct ReadCursor {
    const Data* data;
    std::size_t offset = 0;
};

cairo_status_t readChunk(void* closure, unsigned char* out, unsigned int length) {
    auto* cursor = static_cast<ReadCursor*>(closure);
    // The offset never passes the size, so the subtraction cannot wrap; a request beyond the end
    // fails as a whole instead of being partly filled.
    if (cursor->data->size() - cursor->offset < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(out, cursor->data->data() + cursor->offset, length);
    cursor->offset += length;
    return CAIRO_STATUS_SUCCESS;
}

cairo_status_t writeChunk(void* closure, const unsigned char* bytes, unsigned int length) {
    static_cast<Data*>(closure)->append(Data(bytes, length));
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

// Each test checks the length first, so short or empty data falls through to unknown.
EncodedFormat sniffFormat(const Data& data) {
    const auto* b = data.data();
    if (data.size() >= 8 && std::memcmp(b, pngSignature, 8) == 0) return EncodedFormat::png;
    if (data.size() >= 4 && ((b[0] == 'I' && b[1] == 'I' && b[2] == 42 && b[3] == 0) ||
                             (b[0] == 'M' && b[1] == 'M' && b[2] == 0 && b[3] == 42)))
        return EncodedFormat::tiff;
    if (data.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) return EncodedFormat::jpeg;
    return EncodedFormat::unknown;
}

std::optional<DecodedBitmap> decodePNG(const Data& data) {
    // The header chunk comes first: signature, length, "IHDR", width, height.
    if (data.size() < 24 || std::memcmp(data.data() + 12, "IHDR", 4) != 0) return std::nullopt;
    std::int64_t width = bigEndian32(data.data() + 16), height = bigEndian32(data.data() + 20);
    auto bitmap = Bitmap::create(width, height);
    if (!bitmap) return std::nullopt;

    ReadCursor cursor{&data};
    CairoSurface surface(cairo_image_surface_create_from_png_stream(readChunk, &cursor));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return std::nullopt;
    auto format = cairo_image_surface_get_format(surface.get());
    // The bitmap was sized from the header, so the copy below needs cairo to report the same size.
    // Other formats are refused because the copy reads one 32-bit word per pixel.
    if (cairo_image_surface_get_width(surface.get()) != width ||
        cairo_image_surface_get_height(surface.get()) != height ||
        (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24))
        return std::nullopt;
    cairo_surface_flush(surface.get());
    const unsigned char* rows = cairo_image_surface_get_data(surface.get());
    int stride = cairo_image_surface_get_stride(surface.get());
    // Cairo's rows advance by its stride in bytes, the bitmap's by its width in words. RGB24
    // leaves the top byte undefined, so it is set to opaque.
    for (int y = 0; y < bitmap->height(); ++y) {
        auto* source = reinterpret_cast<const std::uint32_t*>(rows + static_cast<std::size_t>(y) * stride);
        auto* target = bitmap->words() + static_cast<std::size_t>(y) * bitmap->width();
        for (int x = 0; x < bitmap->width(); ++x)
            target[x] = format == CAIRO_FORMAT_RGB24 ? (source[x] | 0xFF000000u) : source[x];
    }
    return DecodedBitmap{bitmap, std::nullopt};
}

std::optional<Data> encodePNG(const Bitmap& bitmap) {
    auto surface = surfaceOver(bitmap);
    Data out;
    if (cairo_surface_write_to_png_stream(surface.get(), writeChunk, &out) != CAIRO_STATUS_SUCCESS) return std::nullopt;
    return out;
}

}  // namespace platform::detail
