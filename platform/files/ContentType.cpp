/*
 * Turns filename extensions into type identifiers and answers whether one type is a kind of
 * another, using two constant tables. A lookup takes the first row with the extension or makes up
 * a dynamic type, then has to pass the conformance test before it is returned. Conformance climbs
 * from parent to parent by name until a name has no row.
 */
#include <OrvexSDKKit/platform/files/ContentType.h>

#include <algorithm>
#include <array>
#include <cctype>

namespace platform {

namespace {

struct KnownType {
    std::string_view extension;
    std::string_view identifier;
    // The identifier's direct parent kind; every chain ends in public.data
    // or public.folder.
    std::string_view parent;
};

// The extensions this system knows by name. Several extensions may share
// one type; the first of them is the type's preferred one.
constexpr std::array knownTypes{
    KnownType{"png", "public.png", "public.image"},
    KnownType{"jpg", "public.jpeg", "public.image"},
    KnownType{"jpeg", "public.jpeg", "public.image"},
    KnownType{"gif", "com.compuserve.gif", "public.image"},
    KnownType{"bmp", "com.microsoft.bmp", "public.image"},
    KnownType{"tif", "public.tiff", "public.image"},
    KnownType{"tiff", "public.tiff", "public.image"},
    KnownType{"icns", "com.apple.icns", "public.image"},
    KnownType{"ico", "com.microsoft.ico", "public.image"},
    KnownType{"psd", "com.adobe.photoshop-image", "public.image"},
    KnownType{"svg", "public.svg-image", "public.image"},
    KnownType{"heic", "public.heic", "public.image"},
    KnownType{"webp", "org.webmproject.webp", "public.image"},
    KnownType{"pdf", "com.adobe.pdf", "public.data"},
    KnownType{"txt", "public.plain-text", "public.text"},
    KnownType{"text", "public.plain-text", "public.text"},
    KnownType{"rtf", "public.rtf", "public.text"},
    KnownType{"html", "public.html", "public.text"},
    KnownType{"htm", "public.html", "public.text"},
    KnownType{"xml", "public.xml", "public.text"},
    KnownType{"json", "public.json", "public.text"},
    KnownType{"csv", "public.comma-separated-values-text", "public.text"},
    KnownType{"plist", "com.apple.property-list", "public.data"},
    KnownType{"zip", "public.zip-archive", "public.data"},
    KnownType{"gz", "org.gnu.gnu-zip-archive", "public.data"},
    KnownType{"app", "com.apple.application-bundle", "public.folder"},
    KnownType{"bundle", "com.apple.bundle", "public.folder"},
    KnownType{"framework", "com.apple.framework", "public.folder"},
};

// Kinds that are not spelled with an extension, with their parents.
constexpr std::array abstractKinds{
    KnownType{"", "public.image", "public.data"},
    KnownType{"", "public.text", "public.data"},
};

// The lambda takes unsigned char because tolower is undefined for negative values, which bytes
// above 127 become where char is signed.
std::string lowercased(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

// Empty when the identifier has no row, which ends the climb in conformsTo(). A new parent kind
// therefore needs a row in abstractKinds: without one its types would not reach public.data and
// the default lookup would refuse them. The result points into the constant tables and stays
// valid.
std::string_view parentOf(std::string_view identifier) {
    for (const auto& known : knownTypes)
        if (known.identifier == identifier) return known.parent;
    for (const auto& kind : abstractKinds)
        if (kind.identifier == identifier) return kind.parent;
    return {};
}

}  // namespace

std::optional<ContentType> ContentType::typeWithFilenameExtension(std::string_view filenameExtension,
                                                                  const std::string& conformingTo) {
    if (filenameExtension.empty()) return std::nullopt;
    // Only a bare extension is accepted: "gz" is looked up, while ".gz" and "tar.gz" give nothing.
    if (filenameExtension.find_first_of("/. \t\n") != std::string_view::npos) return std::nullopt;
    const std::string extension = lowercased(filenameExtension);
    std::optional<ContentType> type;
    // For "JPEG" the lowercased "jpeg" matches the second public.jpeg row. The inner search then
    // starts again from the top and finds "jpg", which becomes the preferred extension. That
    // search cannot come back empty, since it reaches the current row at the latest.
    for (const auto& known : knownTypes) {
        if (known.extension != extension) continue;
        // The preferred extension is the first one listed for the type.
        auto preferred = std::find_if(knownTypes.begin(), knownTypes.end(),
                                      [&](const KnownType& k) { return k.identifier == known.identifier; });
        type = ContentType(std::string(known.identifier), std::string(preferred->extension));
        break;
    }
    // Built from the lowercased text, so "XYZ" and "xyz" both give "dyn.ext.xyz" and compare
    // equal.
    if (!type) type = ContentType("dyn.ext." + extension, extension);
    // With the default argument "app" ends here: its chain is com.apple.application-bundle,
    // public.folder, and never meets public.data.
    if (!type->conformsTo(conformingTo)) return std::nullopt;
    return type;
}

bool ContentType::conformsTo(const std::string& identifier) const {
    // Dynamic identifiers have no table row, so the climb below would stop at the type itself and
    // miss public.data.
    if (isDynamic()) return identifier == identifier_ || identifier == dataIdentifier;
    // For public.png the names tried are public.png, public.image and public.data; the last has no
    // parent, so the loop ends.
    for (std::string_view kind = identifier_; !kind.empty(); kind = parentOf(kind))
        if (kind == identifier) return true;
    return false;
}

}  // namespace platform
