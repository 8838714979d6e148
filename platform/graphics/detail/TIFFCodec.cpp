/*
 * Decodes TIFF data into a bitmap and encodes a bitmap as an LZW-compressed TIFF, with libtiff
 * working on a byte vector instead of a file. Both directions build a MemoryFile, open it through
 * the same callbacks and let the handle close the library's side. The MemoryFile has to outlive
 * the handle, because the callbacks keep a pointer to it. Resolution tags carry the size in
 * points: they are read as pixels per inch or centimetre and written as pixels per inch.
 */
#include <tiffio.h>

#include <algorithm>
#include <cstring>

#include <OrvexSDKKit/platform/graphics/detail/ImageCodecs.h>

namespace platform::detail {
namespace {

// The file in memory that the TIFF library reads from or writes to.
struct MemoryFile {
    std::vector<std::uint8_t> bytes;
    std::size_t position = 0;
};

// Gives what is left when fewer bytes remain than asked for, and 0 at or past the end, where a
// seek may have put the position.
tmsize_t readBytes(thandle_t handle, void* buffer, tmsize_t size) {
    auto* file = static_cast<MemoryFile*>(handle);
    if (size <= 0 || file->position >= file->bytes.size()) return 0;
    auto count = std::min<std::size_t>(static_cast<std::size_t>(size), file->bytes.size() - file->position);
    std::memcpy(buffer, file->bytes.data() + file->position, count);
    file->position += count;
    return static_cast<tmsize_t>(count);
}

tmsize_t writeBytes(thandle_t handle, void* buffer, tmsize_t size) {
    auto* file = static_cast<MemoryFile*>(handle);
    if (size <= 0) return 0;
    // The vector grows only when the write passes its end, so going back to patch an earlier
    // offset overwrites in place. After a seek past the end, the resize fills the gap with zeros.
    auto end = file->position + static_cast<std::size_t>(size);
    if (end > file->bytes.size()) file->bytes.resize(end);
    std::memcpy(file->bytes.data() + file->position, buffer, static_cast<std::size_t>(size));
    file->position = end;
    return size;
}

toff_t seekTo(thandle_t handle, toff_t offset, int whence) {
    auto* file = static_cast<MemoryFile*>(handle);
    // With 100 bytes and position 40, an offset of 10 leads to 50 from the current position, 110
    // from the end and 10 from the start.
    std::size_t base = whence == SEEK_CUR ? file->position : whence == SEEK_END ? file->bytes.size() : 0;
    file->position = base + static_cast<std::size_t>(offset);
    return file->position;
}

int closeFile(thandle_t) { return 0; }
toff_t fileSize(thandle_t handle) { return static_cast<MemoryFile*>(handle)->bytes.size(); }
int noMapping(thandle_t, void**, toff_t*) { return 0; }
void noUnmapping(thandle_t, void*, toff_t) {}

// Damaged files are an ordinary outcome here; the library's messages would
// only clutter the host's standard error.
int quiet(TIFF*, void*, const char*, const char*, va_list) { return 1; }

struct TIFFClose_ {
    void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};
using TIFFHandle = std::unique_ptr<TIFF, TIFFClose_>;

TIFFHandle open(MemoryFile& file, const char* mode) {
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetErrorHandlerExtR(options, quiet, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options, quiet, nullptr);
    // Caps a single allocation at four bytes for each pixel of the largest bitmap plus 1 MiB, so
    // sizes claimed by a damaged file cannot demand more.
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, static_cast<tmsize_t>(Bitmap::maximumPixelCount * 4 + (1 << 20)));
    TIFFHandle tiff(TIFFClientOpenExt("memory", mode, &file, readBytes, writeBytes, seekTo, closeFile, fileSize,
                                      noMapping, noUnmapping, options));
    TIFFOpenOptionsFree(options);
    return tiff;
}

}  // namespace

std::optional<DecodedBitmap> decodeTIFF(const Data& data) {
    MemoryFile file{data.bytes()};
    auto tiff = open(file, "rm");
    if (!tiff) return std::nullopt;
    std::uint32_t width = 0, height = 0;
    if (!TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width) ||
        !TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height))
        return std::nullopt;
    char message[1024];
    if (!TIFFRGBAImageOK(tiff.get(), message)) return std::nullopt;
    // Comes before the raster is allocated, so a size that Bitmap refuses costs no raster memory.
    auto bitmap = Bitmap::create(width, height);
    if (!bitmap) return std::nullopt;

    // The RGBA interface hands out premultiplied samples, R in the low byte.
    std::vector<std::uint32_t> raster(static_cast<std::size_t>(width) * height);
    if (!TIFFReadRGBAImageOriented(tiff.get(), width, height, raster.data(), ORIENTATION_TOPLEFT, 1))
        return std::nullopt;
    // A file with associated alpha may hold colour samples above their
    // alpha, which premultiplied pixels cannot be; they are cut to the alpha.
    for (std::size_t i = 0; i < raster.size(); ++i) {
        // For alpha 0x80 and red 0xFF the red becomes 0x80. The word is rebuilt as alpha, red,
        // green, blue from the high byte down, since the library has red and blue the other way
        // round.
        const auto abgr = raster[i];
        const std::uint32_t alpha = TIFFGetA(abgr);
        auto sample = [alpha](std::uint32_t value) { return std::min(value, alpha); };
        bitmap->words()[i] = (alpha << 24) | (sample(TIFFGetR(abgr)) << 16) | (sample(TIFFGetG(abgr)) << 8) |
                             sample(TIFFGetB(abgr));
    }

    DecodedBitmap decoded{bitmap, std::nullopt};
    float xResolution = 0, yResolution = 0;
    std::uint16_t unit = RESUNIT_INCH;
    TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_RESOLUTIONUNIT, &unit);
    if (unit != RESUNIT_NONE && TIFFGetField(tiff.get(), TIFFTAG_XRESOLUTION, &xResolution) &&
        TIFFGetField(tiff.get(), TIFFTAG_YRESOLUTION, &yResolution) && xResolution > 0 && yResolution > 0) {
        // Turns pixels per centimetre into pixels per inch. At 144 per inch, 300 pixels give 300 *
        // 72 / 144 = 150 points.
        double perInch = unit == RESUNIT_CENTIMETER ? 2.54 : 1.0;
        decoded.pointSize = Size{width * 72.0 / (xResolution * perInch), height * 72.0 / (yResolution * perInch)};
    }
    return decoded;
}

std::optional<Data> encodeTIFF(const Bitmap& bitmap, Size pointSize) {
    MemoryFile file;
    {
        // The inner scope closes the handle before the bytes are moved out; closing writes what
        // the library still holds, including the directory.
        auto tiff = open(file, "w");
        if (!tiff) return std::nullopt;
        auto* t = tiff.get();
        std::uint16_t extra[] = {EXTRASAMPLE_ASSOCALPHA};
        TIFFSetField(t, TIFFTAG_IMAGEWIDTH, static_cast<std::uint32_t>(bitmap.width()));
        TIFFSetField(t, TIFFTAG_IMAGELENGTH, static_cast<std::uint32_t>(bitmap.height()));
        TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
        TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 4);
        TIFFSetField(t, TIFFTAG_EXTRASAMPLES, 1, extra);
        TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
        TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
        // The strip size is derived from the width and sample layout, so those tags must already
        // be set.
        TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(t, 0));
        if (pointSize.width > 0 && pointSize.height > 0) {
            TIFFSetField(t, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
            // 200 pixels over 100 points are written as 144 pixels per inch, which decodeTIFF
            // turns back into 100 points.
            TIFFSetField(t, TIFFTAG_XRESOLUTION, static_cast<float>(bitmap.width() * 72.0 / pointSize.width));
            TIFFSetField(t, TIFFTAG_YRESOLUTION, static_cast<float>(bitmap.height() * 72.0 / pointSize.height));
        }
        std::vector<std::uint8_t> row(static_cast<std::size_t>(bitmap.width()) * 4);
        for (int y = 0; y < bitmap.height(); ++y) {
            const auto* words = bitmap.words() + static_cast<std::size_t>(y) * bitmap.width();
            for (int x = 0; x < bitmap.width(); ++x) {
                auto w = words[x];
                row[x * 4 + 0] = (w >> 16) & 0xFF;
                row[x * 4 + 1] = (w >> 8) & 0xFF;
                row[x * 4 + 2] = w & 0xFF;
                row[x * 4 + 3] = w >> 24;
            }
            if (TIFFWriteScanline(t, row.data(), static_cast<std::uint32_t>(y), 0) < 0) return std::nullopt;
        }
    }
    return Data(std::move(file.bytes));
}

}  // namespace platform::detail
