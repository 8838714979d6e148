#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/platform/graphics/BitmapImageRep.h>
#include <OrvexSDKKit/platform/graphics/Image.h>
#include <OrvexSDKKit/core/VXLogger.h>

class VXOrvexCustomImage;
using VXOrvexCustomImagePtr = std::shared_ptr<VXOrvexCustomImage>;

// One bitmap of a user's custom icon, kept as text: the Base64 form of its
// encoded bytes (PNG, or TIFF when PNG is not possible) and its width in
// pixels. The class operations turn any image into the normalised set of
// entries (16, 32, 48, 64 and 96 pixels), build an image back from entries,
// and write and read one entry as custom-image XML:
//
//   <?xml version="1.0" encoding="utf-8"?><OrvexCustomImage ImageData="..." Size="32"/>
//
// Entries never change after they are made. The image operations run on the
// main thread: called from another thread they wait for it.
class ORVEXSDKKIT_EXPORT VXOrvexCustomImage : public platform::Object {
public:
    // initWithData:size: stores both unchanged.
    VXOrvexCustomImage(std::string data, std::int64_t size);
    VXOrvexCustomImage() = delete;

    // The bitmap's PNG (else TIFF) bytes; nothing when it gives none.
    static VXOrvexCustomImagePtr withBitmapImageRepresentation(const platform::BitmapImageRep& representation);

    const std::string& data() const { return data_; }
    std::int64_t size() const { return size_; }

    std::string xmlRepresentation() const;
    // Reads any well-formed variant: any root name, each field as an
    // attribute of the root or else as the text of a direct child element.
    // Nothing when the XML is malformed, `Size` is not a plain decimal 64-bit
    // integer or `ImageData` is blank. No DTD is processed and no external
    // entity is loaded.
    static VXOrvexCustomImagePtr customImageFrom(const std::string& xml);

    // True when every representation is square and there is a vector one or
    // a bitmap at least 16 pixels wide.
    static bool isConformingImage(const platform::Image& image);
    // The entries 16, 32, 48, 64 and 96 as far as the image's bitmaps give
    // them (exact widths as they are, the rest scaled down from larger
    // bitmaps, 16 also up from a smaller one); with the flag, an image that
    // gives none is rendered as one generated entry instead.
    static std::vector<VXOrvexCustomImagePtr> customImagesWith(const platform::Image& image,
                                                               bool createBitmapRepresentationIfNonExists = true);
    // An image of the entries that decode, each sized size × size points;
    // every entry that does not decode is logged as a warning and left out.
    static platform::ImagePtr nsImage(const std::vector<VXOrvexCustomImagePtr>& customImages,
                                      const VXLoggerPtr& logger);

    std::string className() const override { return "VXOrvexCustomImage"; }

private:
    std::string data_;
    std::int64_t size_;
};
