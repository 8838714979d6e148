/*
 * Builds one archive object in memory, key by key, and can hand it out as a tree or as text. The
 * encoding methods all end in one private step that checks the key and appends the value, so
 * entries keep the order of the calls. Checks come before the append, and a refused value leaves
 * the object as it was. Nested encoders are copied into their parent at the time of the call, so
 * children have to be filled first.
 */
#include <OrvexSDKKit/platform/ui/archives/ArchiveEncoder.h>

#include <cmath>

#include <OrvexSDKKit/platform/base/Error.h>
#include <OrvexSDKKit/platform/ui/archives/ArchiveText.h>

namespace platform {

namespace {

// "row-2.title" passes; "2row", "-x" and the words true and false do not. The ranges are plain
// ASCII, so accented letters are refused whatever the locale.
bool isName(const std::string& name) {
    if (name.empty()) return false;
    auto start = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    if (!start(name.front())) return false;
    for (char c : name)
        if (!start(c) && !(c >= '0' && c <= '9') && c != '.' && c != '-') return false;
    return name != "true" && name != "false";
}

void checkName(const std::string& name, const char* what) {
    if (!isName(name))
        throw Exception("NSInvalidArgumentException", std::string(what) + " \"" + name + "\" cannot be archived");
}

}  // namespace

ArchiveEncoder::ArchiveEncoder() : object_(std::make_shared<ArchiveObject>()) {}

// An empty class name is refused here, so only the default constructor makes an object without
// one. An empty identifier means none and skips the check.
ArchiveEncoder::ArchiveEncoder(const std::string& className, const std::string& identifier)
    : object_(std::make_shared<ArchiveObject>()) {
    checkName(className, "The class name");
    if (!identifier.empty()) checkName(identifier, "The identifier");
    // Refused only as an object's own identifier; encodeReference accepts it, which is how an
    // archive points at its owner.
    if (identifier == "owner")
        throw Exception("NSInvalidArgumentException", "The identifier \"owner\" names the file's owner");
    object_->className = className;
    object_->identifier = identifier;
}

void ArchiveEncoder::put(const std::string& key, ArchiveValue value) {
    checkName(key, "The key");
    if (object_->find(key)) throw Exception("NSInvalidArgumentException", "The key \"" + key + "\" is written twice");
    object_->entries.emplace_back(key, std::move(value));
}

void ArchiveEncoder::encode(const std::string& key, double value) {
    if (!std::isfinite(value))
        throw Exception("NSInvalidArgumentException", "The number under \"" + key + "\" is not finite");
    put(key, value);
}

// Archives have one number type. The decoder takes whole numbers back up to 2^53 in size.
void ArchiveEncoder::encode(const std::string& key, std::int64_t value) { encode(key, static_cast<double>(value)); }

void ArchiveEncoder::encode(const std::string& key, bool value) { put(key, value); }

void ArchiveEncoder::encode(const std::string& key, const std::string& value) { put(key, value); }

void ArchiveEncoder::encode(const std::string& key, Rect value) { put(key, value); }

void ArchiveEncoder::encode(const std::string& key, const Color& value) {
    if (value.type() == Color::Type::catalog && !value.colorName().empty()) {
        // Only names the decoder can look up again are stored by name, with filler components. Any
        // other catalog colour falls through to its sRGB values.
        for (const auto& system : Color::systemColors())
            if (system->colorName() == value.colorName()) return put(key, ArchiveColor{0, 0, 0, 1, value.colorName()});
    }
    auto rgba = value.sRGBComponents();
    if (!rgba) throw Exception("NSInvalidArgumentException", "The colour under \"" + key + "\" has no sRGB form");
    // The empty name tells the decoder to use the components.
    put(key, ArchiveColor{rgba->red, rgba->green, rgba->blue, rgba->alpha, {}});
}

void ArchiveEncoder::encode(const std::string& key, const Font& value) {
    put(key, ArchiveFont{value.fontName(), value.pointSize()});
}

void ArchiveEncoder::encode(const std::string& key, const Image& value) { encodeImageNamed(key, value.name()); }

// Whether such an image exists is not checked here; an unknown name raises on decoding.
void ArchiveEncoder::encodeImageNamed(const std::string& key, const std::string& name) {
    if (name.empty()) throw Exception("NSInvalidArgumentException", "The image under \"" + key + "\" has no name");
    put(key, ArchiveImage{name});
}

// The target need not exist yet: it may be written later or come from outside the archive.
void ArchiveEncoder::encodeReference(const std::string& key, const std::string& identifier) {
    checkName(identifier, "The identifier");
    put(key, ArchiveReference{identifier});
}

// A copy of what the object holds now: an archive can then never hold itself.
void ArchiveEncoder::encodeObject(const std::string& key, const ArchiveEncoder& object) {
    // Adding the same encoder twice makes two archive objects. If it has an identifier, the
    // decoder then refuses the archive because the identifier names two objects; use
    // encodeReference for the second place.
    put(key, ArchiveObjectPtr(std::make_shared<ArchiveObject>(*object.object_)));
}

void ArchiveEncoder::encodeObjects(const std::string& key, const std::vector<ArchiveEncoder>& objects) {
    ArchiveValue::Array values;
    for (const auto& object : objects)
        values.emplace_back(ArchiveObjectPtr(std::make_shared<ArchiveObject>(*object.object_)));
    // An empty list still writes its key, and decodes just like an absent one.
    put(key, std::move(values));
}

void ArchiveEncoder::encodeStrings(const std::string& key, const std::vector<std::string>& strings) {
    ArchiveValue::Array values(strings.begin(), strings.end());
    put(key, std::move(values));
}

std::string ArchiveEncoder::text() const { return ArchiveText::write(*object_); }

}  // namespace platform
