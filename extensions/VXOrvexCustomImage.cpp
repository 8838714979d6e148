/*
 * Turns images into Base64 entries and back, and single entries into XML and back. Going out, the
 * image's bitmaps are matched to the entry widths and each result is encoded; coming in, each
 * entry is decoded and its stored size becomes the size in points. XML is written with pugixml and
 * read with libxml2, through small helpers that walk the node tree. Checking, splitting and
 * rebuilding images pass through onMainThread, so their helpers already run there, while the XML
 * work and the encoding of a single bitmap stay on the caller's thread.
 */
#include <OrvexSDKKit/extensions/VXOrvexCustomImage.h>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <pugixml.hpp>

#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>

#include <OrvexSDKKit/extensions/DataImageExtensions.h>
#include <OrvexSDKKit/extensions/ImageExtensions.h>
#include <OrvexSDKKit/extensions/MainThreadExtensions.h>
#include <OrvexSDKKit/extensions/StringExtensions.h>
#include <OrvexSDKKit/platform/values/Base64.h>
#include <OrvexSDKKit/platform/base/Fatal.h>
#include <OrvexSDKKit/platform/graphics/VectorImageRep.h>

using platform::BitmapImageRep;
using platform::Image;

namespace {

constexpr const char* rootName = "OrvexCustomImage";
// The writer and the reader share these two names, so changing one makes XML that was stored
// earlier unreadable.
constexpr const char* imageDataName = "ImageData";
constexpr const char* sizeName = "Size";
// The normalised widths, in the order the entries are listed.
constexpr std::int64_t entryWidths[] = {16, 32, 48, 64, 96};

// Result must be default constructible, since it exists before the work assigns it. Capturing by
// reference depends on vx_syncOnMain not returning until the work has run.
template <class Result>
Result onMainThread(const std::function<Result()>& work) {
    Result result{};
    vx_syncOnMain([&] { result = work(); });
    return result;
}

// An optional sign and one or more ASCII digits, nothing else, within 64 bits.
std::optional<std::int64_t> parseInt64(const std::string& text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // Catches both empty text and a sign with no digit behind it.
    if (i == text.size()) return std::nullopt;
    std::uint64_t magnitude = 0;
    // The negative side reaches one further than the positive one, 2^63 against 2^63 - 1.
    const std::uint64_t limit = negative ? std::uint64_t{1} << 63 : (std::uint64_t{1} << 63) - 1;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        auto digit = static_cast<std::uint64_t>(text[i] - '0');
        // Tested before multiplying, so that the magnitude cannot wrap. For a positive number at
        // 922337203685477580, a next digit 7 still fits exactly, while 8 lowers the bound to
        // 922337203685477579 and is refused.
        if (magnitude > (limit - digit) / 10) return std::nullopt;
        magnitude = magnitude * 10 + digit;
    }
    // A magnitude of 2^63 does not fit the signed type before negation, so the minimum is returned
    // directly.
    if (negative)
        return magnitude == (std::uint64_t{1} << 63) ? std::numeric_limits<std::int64_t>::min()
                                                     : -static_cast<std::int64_t>(magnitude);
    return static_cast<std::int64_t>(magnitude);
}

// libxml2 keeps process-wide tables that must be set up once, before any
// two threads parse.
void initialiseXMLParser() {
    static std::once_flag once;
    std::call_once(once, [] { xmlInitParser(); });
}

// Frees the whole tree with the document, so node pointers must not be used after the owning
// unique_ptr is gone; the helpers below return copied strings.
struct DocumentFree {
    void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
};

// A name as written, with its prefix.
bool hasName(const xmlNode* node, const char* name) {
    const auto* local = reinterpret_cast<const char*>(node->name);
    // A default namespace has no prefix and is compared by its local name alone. With a prefix,
    // x:Size does not match Size.
    if (!node->ns || !node->ns->prefix) return std::strcmp(local, name) == 0;
    std::string qualified = reinterpret_cast<const char*>(node->ns->prefix);
    qualified.append(":").append(local);
    return qualified == name;
}

// The text of one node of content: text and CDATA as they are, a reference
// to an entity of the document type as written, since entities are never
// expanded.
void appendContent(const xmlNode* node, std::string& text) {
    // Comments and processing instructions match neither branch and add nothing.
    if ((node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) && node->content)
        text += reinterpret_cast<const char*>(node->content);
    else if (node->type == XML_ENTITY_REF_NODE)
        text.append("&").append(reinterpret_cast<const char*>(node->name)).append(";");
}

// The whole text below an element, walked without recursion so that deep
// nesting cannot exhaust the stack.
std::string textContent(const xmlNode* element) {
    std::string text;
    // Visits nodes in document order: for a Size element holding a child with the text 3, followed
    // by the text 2, the result is 32.
    const xmlNode* node = element->children;
    while (node) {
        appendContent(node, text);
        // Only elements are entered. In libxml2 an entity reference also has a child pointer,
        // which leads to the entity's declaration, and following it would leave this tree.
        if (node->type == XML_ELEMENT_NODE && node->children) {
            node = node->children;
            continue;
        }
        while (node && node != element && !node->next) node = node->parent;
        // The climb stops at a node with a next sibling or at the starting element. The element's
        // own siblings lie outside the wanted text, so reaching it ends the walk.
        node = node && node != element ? node->next : nullptr;
    }
    return text;
}

// The root's attribute, else the whole text of its first child element of
// that name, else empty.
std::string field(const xmlNode* root, const char* name) {
    // A matching attribute ends the search even when its value is empty; a child element of the
    // same name is then not looked at.
    for (const xmlAttr* attribute = root->properties; attribute; attribute = attribute->next) {
        // xmlAttr and xmlNode begin with the same fields as far as ns, which makes this cast work.
        // hasName must therefore not read anything behind ns, where the two differ.
        if (!hasName(reinterpret_cast<const xmlNode*>(attribute), name)) continue;
        std::string value;
        // An unexpanded entity reference splits the value into several nodes, so all of them are
        // joined.
        for (const xmlNode* part = attribute->children; part; part = part->next) appendContent(part, value);
        return value;
    }
    for (const xmlNode* child = root->children; child; child = child->next)
        if (child->type == XML_ELEMENT_NODE && hasName(child, name)) return textContent(child);
    return {};
}

std::vector<platform::BitmapImageRepPtr> bitmapsOf(const Image& image) {
    std::vector<platform::BitmapImageRepPtr> bitmaps;
    for (const auto& representation : image.representations())
        if (auto bitmap = std::dynamic_pointer_cast<BitmapImageRep>(representation)) bitmaps.push_back(bitmap);
    return bitmaps;
}

// The bitmap for one entry width: an exact width as it is, else the
// narrowest wider one scaled down, else (16 only) the widest narrower one
// scaled up. Only widths are compared.
platform::BitmapImageRepPtr pick(const std::vector<platform::BitmapImageRepPtr>& bitmaps, std::int64_t width) {
    // With a single 40 pixel bitmap, 16 and 32 are scaled from it and 48, 64 and 96 get null. With
    // bitmaps of 10 and 12 pixels, 16 is scaled up from 12 and the other widths get null.
    platform::BitmapImageRepPtr candidate;
    for (const auto& bitmap : bitmaps) {
        // An exact match wins at once, even when a wider candidate was found earlier. The strict
        // comparison below keeps the first of several equally wide candidates.
        if (bitmap->pixelsWide() == width) return bitmap;
        if (bitmap->pixelsWide() > width && (!candidate || bitmap->pixelsWide() < candidate->pixelsWide()))
            candidate = bitmap;
    }
    if (!candidate && width == 16)
        for (const auto& bitmap : bitmaps)
            if (bitmap->pixelsWide() > 0 && (!candidate || bitmap->pixelsWide() > candidate->pixelsWide()))
                candidate = bitmap;
    if (!candidate) return nullptr;
    // The resizing function takes encoded bytes, so the candidate passes through TIFF. The target
    // is square whatever the candidate's height.
    auto tiff = candidate->TIFFRepresentation();
    if (!tiff) return nullptr;
    auto side = static_cast<double>(width);
    return vx_resizedImageRepresentation(*tiff, {side, side});
}

platform::ImagePtr normalised(const Image& image, bool createBitmapRepresentationIfNonExists) {
    auto copy = std::dynamic_pointer_cast<Image>(image.copy());
    // Read from the original, so emptying the copy below does not lose the bitmaps to pick from.
    auto bitmaps = bitmapsOf(image);
    std::vector<platform::BitmapImageRepPtr> picks;
    for (auto width : entryWidths) picks.push_back(pick(bitmaps, width));
    copy->removeAllRepresentations();
    for (const auto& picked : picks) copy->addRepresentation(picked);
    if (!copy->representations().empty()) return copy;
    // Reached when no width could be served, for example when the image has only vector
    // representations.
    if (!createBitmapRepresentationIfNonExists) return nullptr;

    // The first copy has lost its representations by now, so rendering needs a fresh one. Resizing
    // that copy also leaves the caller's image as it was.
    auto sized = std::dynamic_pointer_cast<Image>(image.copy());
    vx_setUniformSize(*sized, 16, true);
    auto generated = vx_generatedBitmapImageRepresentation(*sized);
    if (!generated) return nullptr;
    copy->addRepresentation(generated);
    return copy;
}

}  // namespace

VXOrvexCustomImage::VXOrvexCustomImage(std::string data, std::int64_t size) : data_(std::move(data)), size_(size) {}

VXOrvexCustomImagePtr VXOrvexCustomImage::withBitmapImageRepresentation(const BitmapImageRep& representation) {
    auto bytes = representation.representationUsingType(BitmapImageRep::FileType::png);
    if (!bytes) bytes = representation.TIFFRepresentation();
    if (!bytes) return nullptr;
    auto text = platform::base64Encode(*bytes);
    if (text.empty()) return nullptr;
    // Only the width is kept, since an entry stands for a square bitmap; nsImage uses it for both
    // sides.
    return std::make_shared<VXOrvexCustomImage>(std::move(text), representation.pixelsWide());
}

std::string VXOrvexCustomImage::xmlRepresentation() const {
    pugi::xml_document document;
    auto declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-8";
    auto root = document.append_child(rootName);
    auto imageData = root.append_attribute(imageDataName);
    // pugixml reports a failed append as an empty handle and ignores values set on it, so without
    // this check the XML could silently lack its data.
    if (!imageData) platform::fatal("Failed to create \"ImageData\" attribute");
    imageData.set_value(data_.c_str(), data_.size());
    auto size = root.append_attribute(sizeName);
    if (!size) platform::fatal("Failed to create \"Size\" attribute");
    size.set_value(std::to_string(size_).c_str());

    std::ostringstream out;
    // The no-declaration flag only stops pugixml from adding a default declaration; the node
    // appended above is still written. Raw format adds no indentation or line breaks.
    document.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return out.str();
}

VXOrvexCustomImagePtr VXOrvexCustomImage::customImageFrom(const std::string& xml) {
    // A conforming parser: anything not well formed gives nothing. Text and
    // white space stay as written; entities are neither expanded nor
    // loaded, and nothing is fetched from the network.
    initialiseXMLParser();
    // xmlReadMemory takes the length as an int, so longer text is refused before the cast could
    // change it.
    if (xml.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return nullptr;
    // Leaving out XML_PARSE_NOENT is what keeps entity references as nodes for appendContent. The
    // last two flags stop libxml2 from printing its messages.
    constexpr int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    std::unique_ptr<xmlDoc, DocumentFree> document(
        xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, "UTF-8", options));
    if (!document) return nullptr;
    const xmlNode* root = xmlDocGetRootElement(document.get());
    if (!root) return nullptr;
    auto data = field(root, imageDataName);
    auto sizeText = field(root, sizeName);
    if (sizeText.empty()) return nullptr;
    // White space is not trimmed, so a Size of 32 with a leading space gives nothing.
    auto size = parseInt64(sizeText);
    if (!size) return nullptr;
    // Only blank data is refused here; whether the text decodes to a bitmap shows in nsImage.
    if (vx_isNilOrEmptyOrWhitespace(data)) return nullptr;
    return std::make_shared<VXOrvexCustomImage>(std::move(data), *size);
}

bool VXOrvexCustomImage::isConformingImage(const Image& image) {
    return onMainThread<bool>([&] {
        if (image.representations().empty()) return false;
        bool vectorOrLargeBitmap = false;
        for (const auto& representation : image.representations()) {
            // One representation that is not square rejects the whole image, whatever the others
            // are. An 8 by 8 bitmap alone fails, adding a 32 by 32 one passes, and adding a 32 by
            // 16 one fails again.
            if (representation->pixelsWide() != representation->pixelsHigh()) return false;
            if (auto pdf = std::dynamic_pointer_cast<platform::PDFImageRep>(representation)) {
                // A PDF's bounds are compared as well as its pixel sizes, so both must be square.
                if (pdf->bounds().width() != pdf->bounds().height()) return false;
                vectorOrLargeBitmap = true;
            } else if (std::dynamic_pointer_cast<BitmapImageRep>(representation) &&
                       representation->pixelsWide() >= 16) {
                vectorOrLargeBitmap = true;
            }
        }
        return vectorOrLargeBitmap;
    });
}

std::vector<VXOrvexCustomImagePtr> VXOrvexCustomImage::customImagesWith(const Image& image,
                                                                        bool createBitmapRepresentationIfNonExists) {
    return onMainThread<std::vector<VXOrvexCustomImagePtr>>([&] {
        std::vector<VXOrvexCustomImagePtr> entries;
        auto normal = normalised(image, createBitmapRepresentationIfNonExists);
        // No usable bitmap gives an empty list, not an error; a bitmap that cannot be encoded is
        // likewise left out below.
        if (!normal) return entries;
        for (const auto& bitmap : bitmapsOf(*normal))
            if (auto entry = withBitmapImageRepresentation(*bitmap)) entries.push_back(entry);
        return entries;
    });
}

platform::ImagePtr VXOrvexCustomImage::nsImage(const std::vector<VXOrvexCustomImagePtr>& customImages,
                                               const VXLoggerPtr& logger) {
    auto image = onMainThread<platform::ImagePtr>([&] {
        auto result = std::make_shared<Image>();
        for (const auto& entry : customImages) {
            // Null entries and entries without data are skipped silently; the warning is kept for
            // data that fails to decode.
            if (!entry || entry->data().empty()) continue;
            auto bitmap = vx_bitmapImageRepWithBase64String(entry->data());
            if (!bitmap) {
                if (logger)
                    logger->log("Decoding custom image failed.", VXLogLevel::warning, VXLogCategory::resource(),
                                "Failed to create NSBitmapImageRep from image data");
                continue;
            }
            auto side = static_cast<double>(entry->size());
            // The size in points comes from the entry, not from the decoded pixels.
            bitmap->setSize({side, side});
            result->addRepresentation(bitmap);
        }
        return result;
    });
    // The work returns an image even for an empty list, so null could only be the initial value of
    // onMainThread, left there because the work did not run.
    if (!image) platform::fatal("finalImage is nil but that should never happen");
    return image;
}
