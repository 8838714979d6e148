#include <OrvexSDKKit/platform/ui/pasteboard/PasteboardImage.h>

#include <OrvexSDKKit/platform/files/ContentType.h>
#include <OrvexSDKKit/platform/values/URL.h>

namespace platform {

namespace {

std::optional<URL> imageFileURL(const Pasteboard& pasteboard) {
    auto text = pasteboard.stringForType(Pasteboard::fileURLType);
    if (!text) return std::nullopt;
    auto url = URL::fromString(*text);
    if (!url || !url->isFileURL()) return std::nullopt;
    auto type = ContentType::typeWithFilenameExtension(url->pathExtension(), ContentType::imageIdentifier);
    if (!type) return std::nullopt;
    return url;
}

}  // namespace

const std::vector<PasteboardType>& imageReadablePasteboardTypes() {
    static const auto& types = *new std::vector<PasteboardType>{Pasteboard::pngType, "public.tiff", "public.jpeg"};
    return types;
}

bool canReadImageFromPasteboard(const Pasteboard& pasteboard) {
    return pasteboard.availableTypeFromArray(imageReadablePasteboardTypes()) || imageFileURL(pasteboard);
}

ImagePtr imageFromPasteboard(const Pasteboard& pasteboard) {
    if (auto type = pasteboard.availableTypeFromArray(imageReadablePasteboardTypes()))
        if (auto data = pasteboard.dataForType(*type))
            if (auto image = Image::withData(*data)) return image;
    if (auto url = imageFileURL(pasteboard)) return Image::contentsOfFile(url->path());
    return nullptr;
}

}  // namespace platform
