#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

#include <OrvexSDKKit/platform/graphics/detail/ImageCodecs.h>

namespace platform::detail {
namespace {

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf escape;
};

[[noreturn]] void escapeOnError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->escape, 1);
}
void ignoreMessage(j_common_ptr) {}

// The library reports errors by jumping out; nothing with a destructor may
// live between the jump target and the library calls, so the pixels go into
// a bitmap made before the jump target, and the row buffer comes from the
// library's own pool, which jpeg_destroy_decompress frees on either path (a
// local changed after setjmp would hold a stale value after the jump).
bool decodeInto(const Data& data, BitmapPtr& bitmap) {
    jpeg_decompress_struct info;
    ErrorManager errors;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = escapeOnError;
    errors.base.output_message = ignoreMessage;
    if (setjmp(errors.escape)) {
        jpeg_destroy_decompress(&info);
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
    JSAMPARRAY rows = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                                info.output_width * 3, 1);
    while (info.output_scanline < info.output_height) {
        auto y = info.output_scanline;
        jpeg_read_scanlines(&info, rows, 1);
        const JSAMPLE* row = rows[0];
        auto* words = bitmap->words() + static_cast<std::size_t>(y) * bitmap->width();
        for (int x = 0; x < bitmap->width(); ++x)
            words[x] = 0xFF000000u | (std::uint32_t{row[x * 3]} << 16) | (std::uint32_t{row[x * 3 + 1]} << 8) |
                       row[x * 3 + 2];
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

}  // namespace

std::optional<DecodedBitmap> decodeJPEG(const Data& data) {
    BitmapPtr bitmap;
    if (!decodeInto(data, bitmap) || !bitmap) return std::nullopt;
    return DecodedBitmap{bitmap, std::nullopt};
}

}  // namespace platform::detail
