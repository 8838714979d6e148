#include <OrvexSDKKit/platform/bundles/detail/PropertyListCheck.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include <pugixml.hpp>

namespace platform::detail {

namespace {

constexpr std::string_view binaryMagic = "bplist00";
constexpr std::size_t trailerSize = 32;

std::uint64_t bigEndian(const std::uint8_t* at, std::size_t width) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < width; ++i) value = value << 8 | at[i];
    return value;
}

// One object as far as the walk needs it: where its references start and
// how many there are (keys first, then values, for a dictionary).
struct ObjectShape {
    bool isContainer = false;
    std::uint64_t references = 0;
    std::uint64_t count = 0;
    std::uint64_t keyCount = 0;
    bool isString = false;
};

class BinaryWalk {
public:
    BinaryWalk(std::span<const std::uint8_t> bytes, int maximumDepth)
        : bytes_(bytes), maximumDepth_(static_cast<std::uint64_t>(std::max(maximumDepth, 0))) {}

    bool sound() {
        if (!readTrailer()) return false;
        states_.assign(objectCount_, State::unseen);
        heights_.assign(objectCount_, 0);
        expanded_.assign(objectCount_, 0);
        return walkFrom(root_);
    }

private:
    enum class State : std::uint8_t { unseen, open, scalar, string, container };

    struct Frame {
        std::uint64_t object;
        ObjectShape shape;
        std::uint64_t next = 0;
        std::uint64_t height = 0;    // levels below this object
        std::uint64_t expanded = 1;  // values spelled out, this one included
    };

    bool readTrailer() {
        if (bytes_.size() < binaryMagic.size() + 1 + trailerSize) return false;
        if (std::memcmp(bytes_.data(), binaryMagic.data(), binaryMagic.size()) != 0) return false;
        const std::uint8_t* trailer = bytes_.data() + bytes_.size() - trailerSize;
        offsetSize_ = trailer[6];
        referenceSize_ = trailer[7];
        objectCount_ = bigEndian(trailer + 8, 8);
        root_ = bigEndian(trailer + 16, 8);
        tableOffset_ = bigEndian(trailer + 24, 8);
        if (offsetSize_ < 1 || offsetSize_ > 8 || referenceSize_ < 1 || referenceSize_ > 8) return false;
        // Objects lie between the header and the offset table, the table
        // between the objects and the trailer.
        const std::uint64_t tableLimit = bytes_.size() - trailerSize;
        if (tableOffset_ <= binaryMagic.size() || tableOffset_ > tableLimit) return false;
        if (objectCount_ == 0 || objectCount_ > (tableLimit - tableOffset_) / offsetSize_) return false;
        if (root_ >= objectCount_) return false;
        // A file spells out one value per reference unless objects are shared
        // (writers share strings and numbers, rarely containers); more values
        // than bytes can only come from sharing built to multiply.
        maximumValues_ = bytes_.size() + 4096;
        return true;
    }

    // The length that follows a marker whose low nibble is 0xF: an integer
    // object of 1, 2, 4 or 8 bytes.
    std::optional<std::uint64_t> length(std::uint8_t info, std::uint64_t& at) const {
        if (info != 0xF) return info;
        if (at >= tableOffset_) return std::nullopt;
        std::uint8_t marker = bytes_[at];
        if ((marker >> 4) != 0x1 || (marker & 0xF) > 3) return std::nullopt;
        std::uint64_t width = std::uint64_t{1} << (marker & 0xF);
        if (width > tableOffset_ - at - 1) return std::nullopt;
        std::uint64_t value = bigEndian(bytes_.data() + at + 1, width);
        at += 1 + width;
        return value;
    }

    std::optional<ObjectShape> shapeOf(std::uint64_t object) const {
        std::uint64_t at = bigEndian(bytes_.data() + tableOffset_ + object * offsetSize_, offsetSize_);
        if (at < binaryMagic.size() || at >= tableOffset_) return std::nullopt;
        std::uint8_t marker = bytes_[at++];
        std::uint8_t info = marker & 0xF;
        auto fits = [&](std::uint64_t size) { return size <= tableOffset_ - at; };
        ObjectShape shape;
        switch (marker >> 4) {
            case 0x0:  // false, true
                if (info != 0x8 && info != 0x9) return std::nullopt;
                return shape;
            case 0x1:  // integers of 1 to 16 bytes
                if (info > 4 || !fits(std::uint64_t{1} << info)) return std::nullopt;
                return shape;
            case 0x2:  // reals of 4 or 8 bytes
                if ((info != 2 && info != 3) || !fits(std::uint64_t{1} << info)) return std::nullopt;
                return shape;
            case 0x3:  // dates
                if (info != 3 || !fits(8)) return std::nullopt;
                return shape;
            case 0x4:    // data
            case 0x5: {  // ASCII strings
                auto size = length(info, at);
                if (!size || !fits(*size)) return std::nullopt;
                if ((marker >> 4) == 0x5) {
                    if (std::memchr(bytes_.data() + at, 0, *size)) return std::nullopt;
                    shape.isString = true;
                }
                return shape;
            }
            case 0x6: {  // UTF-16 strings, big-endian, counted in units
                auto units = length(info, at);
                if (!units || *units > (tableOffset_ - at) / 2) return std::nullopt;
                for (std::uint64_t unit = 0; unit < *units; ++unit)
                    if (bytes_[at + 2 * unit] == 0 && bytes_[at + 2 * unit + 1] == 0) return std::nullopt;
                shape.isString = true;
                return shape;
            }
            case 0x8: {  // archiver references
                std::uint64_t size = std::uint64_t{info} + 1;
                if ((size != 1 && size != 2 && size != 4 && size != 8) || !fits(size)) return std::nullopt;
                return shape;
            }
            case 0xA:    // arrays
            case 0xC:    // sets
            case 0xD: {  // dictionaries: the keys' references, then the values'
                auto count = length(info, at);
                std::uint64_t perEntry = (marker >> 4) == 0xD ? 2 : 1;
                if (!count || *count > (tableOffset_ - at) / referenceSize_ / perEntry) return std::nullopt;
                shape.isContainer = true;
                shape.references = at;
                shape.count = *count * perEntry;
                shape.keyCount = perEntry == 2 ? *count : 0;
                return shape;
            }
            default: return std::nullopt;
        }
    }

    // Takes a finished object (height and values spelled out) into the
    // container on top of the stack; false when that goes too deep or
    // spells out too much.
    bool addToTop(std::uint64_t height, std::uint64_t expanded) {
        Frame& parent = stack_.back();
        // The parent lies at depth stack_.size() - 1, the child one deeper.
        if (stack_.size() + height > maximumDepth_) return false;
        parent.height = std::max(parent.height, height + 1);
        parent.expanded += expanded;
        return parent.expanded <= maximumValues_;
    }

    bool open(std::uint64_t object, const ObjectShape& shape) {
        // A container lies at depth stack_.size(); the walk refuses before
        // a child could lie past the limit.
        if (stack_.size() > maximumDepth_) return false;
        states_[object] = State::open;
        stack_.push_back({object, shape});
        return true;
    }

    bool walkFrom(std::uint64_t root) {
        auto rootShape = shapeOf(root);
        if (!rootShape) return false;
        if (!rootShape->isContainer) return true;
        if (!open(root, *rootShape)) return false;
        while (!stack_.empty()) {
            Frame& frame = stack_.back();
            if (frame.next == frame.shape.count) {
                std::uint64_t object = frame.object;
                std::uint64_t height = frame.height;
                std::uint64_t expanded = frame.expanded;
                stack_.pop_back();
                states_[object] = State::container;
                heights_[object] = height;
                expanded_[object] = expanded;
                if (!stack_.empty() && !addToTop(height, expanded)) return false;
                continue;
            }
            bool isKey = frame.next < frame.shape.keyCount;
            std::uint64_t reference = bigEndian(bytes_.data() + frame.shape.references + frame.next * referenceSize_,
                                                referenceSize_);
            ++frame.next;
            if (reference >= objectCount_) return false;
            switch (states_[reference]) {
                case State::open:  // an object inside itself
                    return false;
                case State::string:
                    if (!addToTop(0, 1)) return false;
                    break;
                case State::scalar:
                case State::container:
                    if (isKey || !addToTop(heights_[reference], expanded_[reference])) return false;
                    break;
                case State::unseen: {
                    auto shape = shapeOf(reference);
                    if (!shape || (isKey && !shape->isString)) return false;
                    if (!shape->isContainer) {
                        states_[reference] = shape->isString ? State::string : State::scalar;
                        heights_[reference] = 0;
                        expanded_[reference] = 1;
                        if (!addToTop(0, 1)) return false;
                    } else if (!open(reference, *shape)) {
                        return false;
                    }
                    break;
                }
            }
        }
        return true;
    }

    std::span<const std::uint8_t> bytes_;
    std::uint64_t maximumDepth_;
    std::uint64_t offsetSize_ = 0;
    std::uint64_t referenceSize_ = 0;
    std::uint64_t objectCount_ = 0;
    std::uint64_t root_ = 0;
    std::uint64_t tableOffset_ = 0;
    std::uint64_t maximumValues_ = 0;
    std::vector<State> states_;
    std::vector<std::uint64_t> heights_;
    std::vector<std::uint64_t> expanded_;
    std::vector<Frame> stack_;
};

// Whether a numeric character reference anywhere in the text ("&#0;",
// "&#x0000;") may stand for U+0000: one with no digit other than 0 up to
// its ";".
bool mayReferenceNul(std::string_view text) {
    for (auto at = text.find("&#"); at != std::string_view::npos; at = text.find("&#", at + 2)) {
        std::string_view body = text.substr(at + 2);
        body = body.substr(0, body.find(';'));
        const bool hexadecimal = !body.empty() && (body.front() == 'x' || body.front() == 'X');
        if (hexadecimal) body.remove_prefix(1);
        if (body.find_first_of(hexadecimal ? "123456789abcdefABCDEF" : "123456789") == std::string_view::npos)
            return true;
    }
    return false;
}

}  // namespace

bool binaryPropertyListIsSound(std::span<const std::uint8_t> bytes, int maximumDepth) {
    return BinaryWalk(bytes, maximumDepth).sound();
}

bool xmlPropertyListIsPlain(std::string_view text, int maximumDepth) {
    // libplist asserts on a NUL inside a string, and pugixml ends the
    // document at the first NUL, so that what follows one would go
    // unchecked: wherever a NUL lies, the two parsers read different
    // documents (a processing instruction ends at the first "?>" for
    // pugixml, but not inside quotes for libplist).
    if (text.find('\0') != std::string_view::npos || mayReferenceNul(text)) return false;
    pugi::xml_document document;
    if (!document.load_buffer(text.data(), text.size(), pugi::parse_full & ~pugi::parse_escapes)) return false;
    auto holdsMarkup = [](const char* value) { return std::strpbrk(value, "<>") != nullptr; };
    // Depth first without recursion: down to the first child, else on to the
    // next sibling of the nearest ancestor that has one.
    int depth = 0;
    pugi::xml_node node = document.first_child();
    while (node) {
        if (node.type() == pugi::node_element) {
            if (depth + 1 > maximumDepth) return false;
            for (auto attribute : node.attributes())
                if (holdsMarkup(attribute.value())) return false;
        } else if (node.type() != pugi::node_pcdata && holdsMarkup(node.value())) {
            return false;
        }
        if (auto child = node.first_child()) {
            ++depth;
            node = child;
            continue;
        }
        while (node && !node.next_sibling()) {
            node = node.parent();
            --depth;
            if (node == document) node = pugi::xml_node();
        }
        if (node) node = node.next_sibling();
    }
    return true;
}

}  // namespace platform::detail
