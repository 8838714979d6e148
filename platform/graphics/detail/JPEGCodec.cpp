#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

#include <OrvexSDKKit/platform/graphics/detail/ImageCodecs.h>

namespace platform::detail {
namespace {

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf escape;
};

[[noreturn]] void escapeOnError(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->escape, 1); }
void ignoreMessage(j_common_ptr) {}

// The library reports errors by jumping out; nothing with a destructor may
// live between the jump target and the library calls, so the pixels go into
// a bitmap made before the jump target.
bool decodeInto(const Data& data, BitmapPtr& bitmap) {
    jpeg_decompress_struct info;
    ErrorManager errors;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = escapeOnError;
    errors.base.output_message = ignoreMessage;
    std::uint8_t* row = nullptr;
    if (setjmp(errors.escape)) {
        jpeg_destroy_decompress(&info);
        std::free(row);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data.data(), static_cast<unsigned long>(data.size()));
    jpeg_read_header(&info, TRUE);
    if (!Bitmap::acceptsSize(info.image_width, info.image_height)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    bitmap = Bitmap::create(info.output_width, info.output_height);
    row = static_cast<std::uint8_t*>(std::malloc(static_cast<std::size_t>(info.output_width) * 3));
    while (info.output_scanline < info.output_height) {
        auto y = info.output_scanline;
        JSAMPROW rows[] = {row};
        jpeg_read_scanlines(&info, rows, 1);
        auto* words = bitmap->words() + static_cast<std::size_t>(y) * bitmap->width();
        for (int x = 0; x < bitmap->width(); ++x)
            words[x] = 0xFF000000u | (std::uint32_t{row[x * 3]} << 16) | (std::uint32_t{row[x * 3 + 1]} << 8) |
                       row[x * 3 + 2];
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::free(row);
    return true;
}

}  // namespace

std::optional<DecodedBitmap> decodeJPEG(const Data& data) {
    BitmapPtr bitmap;
    if (!decodeInto(data, bitmap) || !bitmap) return std::nullopt;
    return DecodedBitmap{bitmap, std::nullopt};
}

}  // namespace platform::detail
