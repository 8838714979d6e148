/*
 * Reads and writes plain strings and PNG images on a pasteboard, and can mark a string as
 * concealed. The string setters meet in writeString, which declares the types before it fills
 * them. The marker type is process-wide state behind a mutex and is read anew for a concealed
 * write. The shorthand functions at the end work on the general pasteboard.
 */
#include <OrvexSDKKit/extensions/PasteboardExtensions.h>

#include <mutex>
#include <vector>

#include <OrvexSDKKit/extensions/ImageExtensions.h>

using platform::Pasteboard;
using platform::PasteboardType;

namespace {

struct ConcealedType {
    std::mutex mutex;
    PasteboardType type = "org.nspasteboard.ConcealedType";
};

ConcealedType& concealedType() {
    // Allocated once and not destroyed, so code that runs during program exit can still use the
    // mutex and the type.
    static auto& slot = *new ConcealedType;
    return slot;
}

void writeString(Pasteboard& pasteboard, const std::optional<std::string>& value, bool concealed) {
    std::vector<PasteboardType> types{Pasteboard::stringType};
    // The marker is read once into the list, so a concurrent change cannot make the declared type
    // differ from the one written below.
    if (concealed) types.push_back(VXNSPasteboardType::vx_concealedPasteboardType());
    pasteboard.declareTypes(types, nullptr);
    for (const auto& type : types) pasteboard.setString(value.value_or(""), type);
}

}  // namespace

namespace VXNSPasteboardType {

PasteboardType vx_concealedPasteboardType() {
    auto& slot = concealedType();
    std::lock_guard lock(slot.mutex);
    // The copy is made before the lock is released.
    return slot.type;
}

void setVx_concealedPasteboardType(const PasteboardType& type) {
    auto& slot = concealedType();
    std::lock_guard lock(slot.mutex);
    slot.type = type;
}

}  // namespace VXNSPasteboardType

bool vx_hasString(const Pasteboard& pasteboard) {
    return pasteboard.availableTypeFromArray({Pasteboard::stringType}) == Pasteboard::stringType;
}

std::optional<std::string> vx_stringValue(const Pasteboard& pasteboard) {
    return pasteboard.stringForType(Pasteboard::stringType);
}

void setVx_stringValue(Pasteboard& pasteboard, const std::optional<std::string>& value) {
    writeString(pasteboard, value, false);
}

void vx_setSensitiveStringValue(Pasteboard& pasteboard, const std::optional<std::string>& value) {
    writeString(pasteboard, value, true);
}

platform::ImagePtr vx_pngImageValue(const Pasteboard& pasteboard) {
    auto data = pasteboard.dataForType(Pasteboard::pngType);
    return data ? platform::Image::withData(*data) : nullptr;
}

void setVx_pngImageValue(Pasteboard& pasteboard, const platform::ImagePtr& image) {
    // Without an image or PNG data the declaration below still happens, so the old content goes
    // either way.
    auto png = image ? vx_pngData(*image) : std::nullopt;
    pasteboard.declareTypes({Pasteboard::pngType}, nullptr);
    if (png) pasteboard.setData(*png, Pasteboard::pngType);
}

void vx_copyToPasteboard(std::string_view text) { vx_copyToPasteboard(text, false); }

void vx_copyToPasteboard(std::string_view text, bool isSensitive) {
    auto pasteboard = Pasteboard::general();
    if (isSensitive) {
        vx_setSensitiveStringValue(*pasteboard, std::string(text));
    } else {
        setVx_stringValue(*pasteboard, std::string(text));
    }
}

namespace VXString {

std::optional<std::string> vx_fromPasteboard() { return vx_stringValue(*Pasteboard::general()); }

}  // namespace VXString
