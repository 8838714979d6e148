/*
 * Reads a profile dictionary into typed members once, at construction, with one reader call for
 * each entry of the field table. The macro joins "read" to the entry's kind, so a new kind needs
 * both an alias in the class and a reader of the matching name here. The two fonts are different:
 * they are parsed from the already read texts on first request and then cached.
 */
#include <OrvexSDKKit/palettes/VXiTerm2Bookmark.h>

#include <charconv>
#include <sstream>
#include <string_view>

#include <OrvexSDKKit/palettes/VXRGBColorComponents.h>

namespace {

using Value = platform::PropertyListValue;
using Dictionary = VXiTerm2Bookmark::Dictionary;

// Gives a pointer into the dictionary, null for an absent key, so the readers can tell a missing
// value from one of the wrong kind without copying it.
const Value* lookUp(const Dictionary& dictionary, const char* key) {
    auto found = dictionary.find(key);
    return found == dictionary.end() ? nullptr : &found->second;
}

// One reader per kind of value, named after the kind.
std::string readColorText(const Dictionary& profile, const char* key, const char* fallback) {
    const Value* value = lookUp(profile, key);
    const Dictionary* color = value ? value->dictionary() : nullptr;
    if (!color) return fallback;
    std::optional<double> components[3];
    const char* names[3] = {"Red Component", "Green Component", "Blue Component"};
    for (int i = 0; i < 3; ++i) {
        const Value* component = lookUp(*color, names[i]);
        components[i] = component ? component->exactDouble() : std::nullopt;
        // One missing or non-numeric component rejects the whole colour. Fractions 1.0, 0.5 and
        // 0.0 give "#FF8000".
        if (!components[i]) return fallback;
    }
    return VXRGBColorComponents(*components[0], *components[1], *components[2]).htmlColor();
}

std::string readText(const Dictionary& profile, const char* key, const char* fallback) {
    const Value* value = lookUp(profile, key);
    const std::string* text = value ? value->string() : nullptr;
    return text ? *text : fallback;
}

bool readBoolean(const Dictionary& profile, const char* key, bool fallback) {
    const Value* value = lookUp(profile, key);
    return value ? value->exactBool().value_or(fallback) : fallback;
}

std::int64_t readInteger(const Dictionary& profile, const char* key, std::int64_t fallback) {
    const Value* value = lookUp(profile, key);
    return value ? value->exactInt64().value_or(fallback) : fallback;
}

double readReal(const Dictionary& profile, const char* key, double fallback) {
    const Value* value = lookUp(profile, key);
    return value ? value->exactDouble().value_or(fallback) : fallback;
}

bool readYesText(const Dictionary& profile, const char* key, bool fallback) {
    const Value* value = lookUp(profile, key);
    const std::string* text = value ? value->string() : nullptr;
    // Another text, "yes" included, gives false; the fallback serves only when there is no text at
    // all.
    return text ? *text == "Yes" : fallback;
}

std::vector<std::string> readTexts(const Dictionary& profile, const char* key, std::vector<std::string> fallback) {
    const Value* value = lookUp(profile, key);
    const Value::Array* array = value ? value->array() : nullptr;
    if (!array) return fallback;
    std::vector<std::string> texts;
    for (const auto& element : *array) {
        const std::string* text = element.string();
        // One element that is not a text discards those already gathered, so the result is never a
        // partial list. An empty array gives an empty list, not the fallback.
        if (!text) return fallback;
        texts.push_back(*text);
    }
    return texts;
}

// The whole text as a number, as the standard text-to-double conversion
// reads it (an optional sign, decimal digits, an exponent); nothing for
// anything else.
std::optional<double> decimal(std::string_view text) {
    // std::from_chars does not accept a leading "+", so it is removed here. The second sign check
    // is needed because "+-5" would otherwise be read as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '+' || text.front() == '-')) return std::nullopt;
    }
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Stopping short of the end is a failure too, which rejects "12pt"; a number too large for a
    // double is reported through the error.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

// The readers use the member dictionary_, not the parameter, which has been moved from by then.
// This relies on dictionary_ being declared before the fields, since members are initialised in
// declaration order.
VXiTerm2Bookmark::VXiTerm2Bookmark(Dictionary dictionary)
    : dictionary_(std::move(dictionary))
#define VX_ITERM2_FIELD(kind, member, key, fallback) , member##_(read##kind(dictionary_, key, fallback))
#include <OrvexSDKKit/palettes/tables/iTerm2BookmarkFields.inc>
#undef VX_ITERM2_FIELD
{
}

VXiTerm2Bookmark::FontPtr VXiTerm2Bookmark::fontWithText(const std::string& text, bool antiAlias) {
    std::vector<std::string> pieces;
    std::istringstream words(text);
    for (std::string piece; std::getline(words, piece, ' ');) {
        // Repeated spaces produce empty pieces, dropped here, so "Monaco  12" still gives two.
        // "Courier New 12" gives three and therefore no font.
        if (!piece.empty()) pieces.push_back(piece);
    }
    if (pieces.size() != 2) return nullptr;
    auto size = decimal(pieces[1]);
    if (!size) return nullptr;
    return std::make_shared<const Font>(Font::Private{}, pieces[0], *size, antiAlias);
}

VXiTerm2Bookmark::FontPtr VXiTerm2Bookmark::normalFontProperties() {
    // The optional is empty only until the first read or assignment. A null font inside it means
    // there is none, so an unusable text is not parsed again.
    if (!normalFontProperties_) normalFontProperties_ = fontWithText(normalFont_, asciiAntiAliased_);
    return *normalFontProperties_;
}

void VXiTerm2Bookmark::setNormalFontProperties(FontPtr font) { normalFontProperties_ = std::move(font); }

VXiTerm2Bookmark::FontPtr VXiTerm2Bookmark::nonAsciiFontProperties() {
    if (!nonAsciiFontProperties_) nonAsciiFontProperties_ = fontWithText(nonAsciiFont_, nonAsciiAntiAliased_);
    return *nonAsciiFontProperties_;
}

// Assigning null still fills the optional, so later reads return null and do not go back to the
// profile's text.
void VXiTerm2Bookmark::setNonAsciiFontProperties(FontPtr font) { nonAsciiFontProperties_ = std::move(font); }
