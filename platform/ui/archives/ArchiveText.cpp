/*
 * Turns the text form of an archive into a tree of ArchiveObject and back. ArchiveText::read hands
 * the text to a Reader, which checks size and header and then descends: readEntries takes the
 * keys, readValue picks a form from the first character or word, and readArray and readObject lead
 * back to readValue. These share one position_, while line_ and path_ follow along so that fail
 * can say where the reading stood. The Writer walks the tree in the same way and appends to one
 * string, in the grammar the Reader accepts.
 */
#include <OrvexSDKKit/platform/ui/archives/ArchiveText.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <set>

#include <OrvexSDKKit/platform/ui/archives/ArchiveError.h>

namespace platform {

namespace {

// A digit, dot or hyphen may follow but not start an identifier, so "main.view-2" is one
// identifier while a leading '-' means a number. Text such as .5 or +1 starts neither, and
// readValue refuses it.
bool isIdentifierStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool isIdentifierPart(char c) { return isIdentifierStart(c) || (c >= '0' && c <= '9') || c == '.' || c == '-'; }
bool isNumberStart(char c) { return (c >= '0' && c <= '9') || c == '-'; }

// Recursive descent over the text, with the nesting bounded so that no file
// can exhaust the stack. Every error names the file, the line and the key
// path being read.
class Reader {
public:
    // Keeps a view and a reference, not copies, so the text and the file name have to outlive the
    // Reader. One Reader serves one file, since position, line and identifiers are not reset.
    Reader(std::string_view text, const std::string& fileName) : text_(text), fileName_(fileName) {}

    ArchiveObjectPtr readFile() {
        if (text_.size() > ArchiveText::maximumSize)
            fail("the file is larger than " + std::to_string(ArchiveText::maximumSize) + " bytes");
        skipSpace();
        if (text_.substr(position_, ArchiveText::header.size()) != ArchiveText::header)
            fail("the file does not start with \"" + std::string(ArchiveText::header) + "\"");
        position_ += ArchiveText::header.size();
        // The header has to end here, or "orvex-archive 12" would pass as the header followed by a
        // stray 2.
        if (position_ < text_.size() && text_[position_] != '\n' && text_[position_] != '\r' &&
            text_[position_] != ' ' && text_[position_] != '\t')
            fail("the file does not start with \"" + std::string(ArchiveText::header) + "\"");
        auto root = std::make_shared<ArchiveObject>();
        readEntries(*root, '\0');
        return root;
    }

private:
    [[noreturn]] void fail(const std::string& problem) const {
        std::string path;
        // Keys are joined with dots and array steps are attached directly: "views", "[2]", "title"
        // give views[2].title. front() relies on no part being empty, which readIdentifier and
        // readArray ensure.
        for (const auto& part : path_) path += (part.front() == '[' || path.empty()) ? part : "." + part;
        ArchiveError::raise(ArchiveError::readCorrupt, fileName_ + ":" + std::to_string(line_), path, problem);
    }

    bool atEnd() const { return position_ >= text_.size(); }
    // The '\0' at the end equals no character the grammar looks for, so callers can compare
    // without testing atEnd first.
    char peek() const { return atEnd() ? '\0' : text_[position_]; }

    void skipSpace() {
        while (!atEnd()) {
            char c = text_[position_];
            if (c == '\n') {
                // Lines are counted only here. Strings refuse a raw line break and a comment stops
                // in front of it, so each '\n' that is consumed passes through this branch.
                ++line_;
                ++position_;
            } else if (c == ' ' || c == '\t' || c == '\r') {
                ++position_;
            } else if (c == '/' && position_ + 1 < text_.size() && text_[position_ + 1] == '/') {
                while (!atEnd() && text_[position_] != '\n') ++position_;
            } else {
                return;
            }
        }
    }

    void expect(char c, const char* what) {
        skipSpace();
        if (peek() != c) fail(std::string("expected ") + what + found());
        ++position_;
    }

    std::string found() const {
        if (atEnd()) return ", found the end of the file";
        char c = peek();
        // Control characters and bytes from 0x7f up are left out, since one byte of a multi-byte
        // UTF-8 character would make the message malformed.
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) return "";
        return std::string(", found '") + c + "'";
    }

    std::string readIdentifier(const char* what) {
        skipSpace();
        if (!isIdentifierStart(peek())) fail(std::string("expected ") + what + found());
        std::size_t start = position_;
        while (!atEnd() && isIdentifierPart(text_[position_])) ++position_;
        return std::string(text_.substr(start, position_ - start));
    }

    // Entries up to the closing character ('\0' for the end of the file).
    void readEntries(ArchiveObject& object, char closing) {
        // Lives for one call, so a key may recur in another object but not in this one. The
        // entries themselves keep the order of the text.
        std::set<std::string, std::less<>> keys;
        for (;;) {
            skipSpace();
            // For the root only the real end closes. Comparing peek() with '\0' would also stop at
            // a zero byte inside the text and silently drop what follows.
            if (closing == '\0' ? atEnd() : peek() == closing) break;
            if (atEnd()) fail("the file ends before '" + std::string(1, closing) + "'");
            std::string key = readIdentifier("a key");
            if (!keys.insert(key).second) {
                // Pushed before failing so that the reported path ends in the repeated key.
                path_.push_back(key);
                fail("the key appears twice");
            }
            // The key stays on the path while its value is read, so an error deep inside still
            // names it. No separator is needed after the value: "a = 1 b = 2" on one line gives
            // two entries.
            path_.push_back(key);
            expect('=', "'='");
            ArchiveValue value = readValue();
            path_.pop_back();
            object.entries.emplace_back(std::move(key), std::move(value));
        }
        if (closing != '\0') ++position_;
    }

    // Holds one level for as long as a readArray or readObject call runs. The destructor gives it
    // back, so siblings do not add up: a thousand objects side by side in one array use one level
    // at a time.
    struct DepthGuard {
        explicit DepthGuard(Reader& reader) : reader_(reader) {
            if (++reader_.depth_ >= ArchiveText::maximumDepth)
                reader_.fail("objects and arrays nest deeper than " + std::to_string(ArchiveText::maximumDepth) +
                             " levels");
        }
        ~DepthGuard() { --reader_.depth_; }
        DepthGuard(const DepthGuard&) = delete;
        DepthGuard& operator=(const DepthGuard&) = delete;
        Reader& reader_;
    };

    // The first character settles the kind, except for words. There true and false come first, so
    // no class can have those names; then a '(' marks a built-in form and anything else an object.
    // "rect(" therefore starts a rectangle, but "rect {" an object of class rect.
    ArchiveValue readValue() {
        skipSpace();
        char c = peek();
        if (c == '"') return readString();
        if (isNumberStart(c)) return readNumber();
        if (c == '@') {
            ++position_;
            // The name is only recorded, not looked up, so a reference may come before the object
            // it names. "@owner" is accepted here although readObject refuses "#owner".
            return ArchiveReference{readIdentifier("an identifier after '@'")};
        }
        if (c == '[') return readArray();
        if (!isIdentifierStart(c)) fail("expected a value" + found());
        std::string word = readIdentifier("a value");
        if (word == "true") return true;
        if (word == "false") return false;
        skipSpace();
        if (peek() == '(') {
            if (word == "rect") return readRect();
            if (word == "color") return readColor();
            if (word == "font") return readFont();
            if (word == "image") return readImage();
            fail("unknown value form \"" + word + "(\"");
        }
        return readObject(std::move(word));
    }

    // Checks the grammar by hand before converting: digits, then an optional fraction and
    // exponent, each with at least one digit. So 1.5e-3 passes while "1." and "-" fail. from_chars
    // alone would also take words such as inf and stop without an error before a bad tail.
    double readNumber() {
        skipSpace();
        std::size_t start = position_;
        if (peek() == '-') ++position_;
        auto digits = [this] {
            std::size_t from = position_;
            while (!atEnd() && text_[position_] >= '0' && text_[position_] <= '9') ++position_;
            return position_ > from;
        };
        bool valid = digits();
        if (valid && peek() == '.') {
            ++position_;
            valid = digits();
        }
        if (valid && (peek() == 'e' || peek() == 'E')) {
            ++position_;
            if (peek() == '+' || peek() == '-') ++position_;
            valid = digits();
        }
        if (!valid) fail(atEnd() ? "the file ends inside a number" : "malformed number");
        double value = 0;
        auto [end, error] = std::from_chars(text_.data() + start, text_.data() + position_, value);
        // A well-formed number can still fit no double, such as 1e999.
        if (error != std::errc() || end != text_.data() + position_ || !std::isfinite(value))
            fail("the number is out of range");
        return value;
    }

    // Splits the scalar into groups of six bits from the right, so 0x20AC becomes E2 82 AC.
    // readEscape has already ruled out surrogates and values above 0x10FFFF.
    static void appendUTF8(std::string& out, std::uint32_t scalar) {
        if (scalar < 0x80) {
            out += static_cast<char>(scalar);
        } else if (scalar < 0x800) {
            out += static_cast<char>(0xC0 | (scalar >> 6));
            out += static_cast<char>(0x80 | (scalar & 0x3F));
        } else if (scalar < 0x10000) {
            out += static_cast<char>(0xE0 | (scalar >> 12));
            out += static_cast<char>(0x80 | ((scalar >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (scalar & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (scalar >> 18));
            out += static_cast<char>(0x80 | ((scalar >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((scalar >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (scalar & 0x3F));
        }
    }

    // The length of a well-formed UTF-8 sequence starting here, or 0.
    std::size_t utf8SequenceLength() const {
        // Must not be called at the end, since the lead byte is read without a check. Later bytes
        // are tested against left, so a sequence cut off by the end of the text gives 0.
        auto byte = [this](std::size_t i) { return static_cast<unsigned char>(text_[position_ + i]); };
        const std::size_t left = text_.size() - position_;
        const unsigned char lead = byte(0);
        auto continuation = [&](std::size_t i) { return i < left && (byte(i) & 0xC0) == 0x80; };
        // C0 and C1 are not accepted as leads because they could only encode values below 0x80,
        // which take one byte. A stray continuation byte, 80 to BF, matches no range and ends in
        // the final 0.
        if (lead >= 0xC2 && lead <= 0xDF) return continuation(1) ? 2 : 0;
        if (lead >= 0xE0 && lead <= 0xEF) {
            if (!continuation(1) || !continuation(2)) return 0;
            if (lead == 0xE0 && byte(1) < 0xA0) return 0;   // overlong
            if (lead == 0xED && byte(1) >= 0xA0) return 0;  // surrogate
            return 3;
        }
        if (lead >= 0xF0 && lead <= 0xF4) {
            if (!continuation(1) || !continuation(2) || !continuation(3)) return 0;
            // F0 followed by less than 90 would be an overlong form of a three-byte character; F4
            // followed by 90 or more would lie beyond 0x10FFFF, the last code point.
            if (lead == 0xF0 && byte(1) < 0x90) return 0;
            if (lead == 0xF4 && byte(1) >= 0x90) return 0;
            return 4;
        }
        return 0;
    }

    std::string readString() {
        expect('"', "'\"'");
        std::string out;
        for (;;) {
            if (atEnd()) fail("the file ends inside a string");
            const char c = text_[position_];
            if (c == '"') {
                ++position_;
                return out;
            }
            if (c == '\n') fail("a line break inside a string (write \\n)");
            // Raw tabs fall under this too and have to be written as \t.
            if (static_cast<unsigned char>(c) < 0x20) fail("a control character inside a string");
            if (c == '\\') {
                ++position_;
                out += readEscape();
                continue;
            }
            if (static_cast<unsigned char>(c) < 0x80) {
                out += c;
                ++position_;
                continue;
            }
            const std::size_t length = utf8SequenceLength();
            if (length == 0) fail("a string that is not UTF-8");
            out.append(text_.substr(position_, length));
            position_ += length;
        }
    }

    std::string readEscape() {
        // After a backslash that ends the text, peek() gives '\0' and the default case reports it.
        const char c = peek();
        ++position_;
        switch (c) {
            case '"': return "\"";
            case '\\': return "\\";
            case 'n': return "\n";
            case 't': return "\t";
            case 'r': return "\r";
            case 'u': break;
            default: fail("unknown escape in a string");
        }
        if (peek() != '{') fail("expected '{' after \\u");
        ++position_;
        std::uint32_t scalar = 0;
        std::size_t digits = 0;
        for (; !atEnd() && text_[position_] != '}'; ++position_, ++digits) {
            const char h = text_[position_];
            int value = (h >= '0' && h <= '9')   ? h - '0'
                        : (h >= 'a' && h <= 'f') ? h - 'a' + 10
                        : (h >= 'A' && h <= 'F') ? h - 'A' + 10
                                                 : -1;
            // A seventh digit is refused, so scalar stays at or below 0xFFFFFF and cannot overflow
            // 32 bits. Leading zeros count as digits.
            if (value < 0 || digits >= 6) fail("malformed \\u{...} escape");
            scalar = scalar * 16 + static_cast<std::uint32_t>(value);
        }
        if (atEnd() || digits == 0) fail("malformed \\u{...} escape");
        ++position_;
        if (scalar > 0x10FFFF || (scalar >= 0xD800 && scalar <= 0xDFFF)) fail("\\u{...} names no character");
        std::string out;
        appendUTF8(out, scalar);
        return out;
    }

    void readComma() { expect(',', "','"); }

    Rect readRect() {
        expect('(', "'('");
        double x = readNumber();
        readComma();
        double y = readNumber();
        readComma();
        double width = readNumber();
        readComma();
        double height = readNumber();
        expect(')', "')'");
        return {x, y, width, height};
    }

    ArchiveColor readColor() {
        expect('(', "'('");
        skipSpace();
        ArchiveColor color;
        if (peek() == '"') {
            color.systemName = readString();
            // An empty systemName is how the Writer recognises a colour given as numbers, so a
            // colour with an empty name would not be written back as it was read.
            if (color.systemName.empty()) fail("a system colour needs a name");
        } else {
            color.red = readNumber();
            readComma();
            color.green = readNumber();
            readComma();
            color.blue = readNumber();
            readComma();
            color.alpha = readNumber();
        }
        expect(')', "')'");
        return color;
    }

    ArchiveFont readFont() {
        expect('(', "'('");
        ArchiveFont font;
        skipSpace();
        font.name = readString();
        readComma();
        font.size = readNumber();
        expect(')', "')'");
        return font;
    }

    ArchiveImage readImage() {
        expect('(', "'('");
        skipSpace();
        ArchiveImage image{readString()};
        if (image.name.empty()) fail("an image needs a name");
        expect(')', "')'");
        return image;
    }

    ArchiveValue::Array readArray() {
        DepthGuard guard(*this);
        expect('[', "'['");
        ArchiveValue::Array values;
        // After a comma the next round may find ']', so a trailing comma is accepted, and "[]"
        // ends in the first round. "[,]" fails because readValue meets the comma instead of a
        // value.
        for (std::size_t index = 0;; ++index) {
            skipSpace();
            if (peek() == ']') break;
            // In steps: GCC 12 warns about the overlap of a chain of `+` at -O3.
            std::string step = "[";
            step.append(std::to_string(index));
            step.push_back(']');
            path_.push_back(std::move(step));
            values.push_back(readValue());
            path_.pop_back();
            skipSpace();
            if (peek() == ',') {
                ++position_;
                continue;
            }
            if (peek() != ']') fail("expected ',' or ']'" + found());
        }
        ++position_;
        return values;
    }

    // readValue has already consumed the class name. The optional '#' name must be unique in the
    // whole file, not just among siblings, because a reference carries nothing but that name;
    // identifiers_ is therefore shared by all objects of one Reader.
    ArchiveObjectPtr readObject(std::string className) {
        DepthGuard guard(*this);
        auto object = std::make_shared<ArchiveObject>();
        object->className = std::move(className);
        skipSpace();
        if (peek() == '#') {
            ++position_;
            object->identifier = readIdentifier("an identifier after '#'");
            if (object->identifier == "owner") fail("\"owner\" names the file's owner and cannot name an object");
            if (!identifiers_.insert(object->identifier).second)
                fail("the identifier \"" + object->identifier + "\" names two objects");
        }
        expect('{', "'{' after the class name");
        // Also steps over the '}', so the position is behind the object afterwards.
        readEntries(*object, '}');
        return object;
    }

    std::string_view text_;
    const std::string& fileName_;
    std::size_t position_ = 0;
    std::size_t line_ = 1;
    // Starts at 1 because the root counts as a level but gets no DepthGuard.
    std::size_t depth_ = 1;
    std::vector<std::string> path_;
    std::set<std::string, std::less<>> identifiers_;
};

// Writes the shortest text that reads back as the same double.
std::string numberText(double value) {
    char buffer[64];
    // Without a precision, to_chars needs at most 24 characters for a double, as in
    // -1.7976931348623157e+308, so the buffer suffices and the error can be dropped. 320.0 gives
    // "320" and 0.1 gives "0.1".
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    (void)error;
    std::string text(buffer, end);
    if (text == "-0") text = "-0.0";
    return text;
}

std::string quoted(const std::string& text) {
    std::string out = "\"";
    // Unsigned, so that bytes from 0x80 up miss the c < 0x20 test and multi-byte UTF-8 characters
    // are copied unchanged.
    for (unsigned char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            case '\r': out += "\\r"; break;
            default:
                if (c < 0x20 || c == 0x7f) {
                    const char* hex = "0123456789abcdef";
                    out += "\\u{";
                    if (c >= 0x10) out += hex[c >> 4];
                    out += hex[c & 0xF];
                    out += "}";
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}

class Writer {
public:
    std::string write(const ArchiveObject& root) {
        out_ = std::string(ArchiveText::header) + "\n";
        writeEntries(root, 0);
        return out_;
    }

private:
    void indent(std::size_t level) { out_.append(level * 4, ' '); }

    void writeEntries(const ArchiveObject& object, std::size_t level) {
        for (const auto& [key, value] : object.entries) {
            indent(level);
            // Keys go out unquoted, as do class names and identifiers, so they must already fit
            // readIdentifier for the text to read back.
            out_ += key + " = ";
            // The value starts on the key's line and gets the same level, which puts its closing
            // bracket under the key.
            writeValue(value, level);
            out_ += "\n";
        }
    }

    void writeValue(const ArchiveValue& value, std::size_t level) {
        const auto& storage = value.storage();
        if (auto number = std::get_if<double>(&storage)) {
            out_ += numberText(*number);
        } else if (auto flag = std::get_if<bool>(&storage)) {
            out_ += *flag ? "true" : "false";
        } else if (auto text = std::get_if<std::string>(&storage)) {
            out_ += quoted(*text);
        } else if (auto rect = std::get_if<Rect>(&storage)) {
            out_ += "rect(" + numberText(rect->origin.x) + ", " + numberText(rect->origin.y) + ", " +
                    numberText(rect->size.width) + ", " + numberText(rect->size.height) + ")";
        } else if (auto color = std::get_if<ArchiveColor>(&storage)) {
            if (!color->systemName.empty())
                out_ += "color(" + quoted(color->systemName) + ")";
            else
                out_ += "color(" + numberText(color->red) + ", " + numberText(color->green) + ", " +
                        numberText(color->blue) + ", " + numberText(color->alpha) + ")";
        } else if (auto font = std::get_if<ArchiveFont>(&storage)) {
            out_ += "font(" + quoted(font->name) + ", " + numberText(font->size) + ")";
        } else if (auto image = std::get_if<ArchiveImage>(&storage)) {
            out_ += "image(" + quoted(image->name) + ")";
        } else if (auto reference = std::get_if<ArchiveReference>(&storage)) {
            out_ += "@" + reference->identifier;
        } else if (auto object = std::get_if<ArchiveObjectPtr>(&storage)) {
            // An object value must hold a non-null pointer here.
            writeObject(**object, level);
        } else if (auto array = std::get_if<ArchiveValue::Array>(&storage)) {
            if (array->empty()) {
                out_ += "[]";
                return;
            }
            out_ += "[\n";
            for (const auto& element : *array) {
                indent(level + 1);
                writeValue(element, level + 1);
                // The last element gets a comma as well, which readArray accepts.
                out_ += ",\n";
            }
            indent(level);
            out_ += "]";
        }
    }

    // An object of class Button with the identifier ok gives "Button #ok {", its entries one level
    // deeper, and "}" at its own level. Without an identifier the '#' part is left out.
    void writeObject(const ArchiveObject& object, std::size_t level) {
        out_ += object.className;
        if (!object.identifier.empty()) out_ += " #" + object.identifier;
        out_ += " {\n";
        writeEntries(object, level + 1);
        indent(level);
        out_ += "}";
    }

    std::string out_;
};

}  // namespace

// The Reader ends with this call, so its view and reference stay valid throughout. An error leaves
// as an exception, and no partly read tree is returned.
ArchiveObjectPtr ArchiveText::read(std::string_view text, const std::string& fileName) {
    return Reader(text, fileName).readFile();
}

std::string ArchiveText::write(const ArchiveObject& root) { return Writer().write(root); }

}  // namespace platform
