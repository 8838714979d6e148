/*
 * Parses RTF in one pass and builds an attributed string from it. The main loop splits the input
 * into braces, control words and plain bytes, and the current destination decides whether a byte
 * goes to the body, a font name, a colour entry or nowhere. Body bytes wait until the format
 * changes or a character arrives by another way; they are then decoded in the code page of the
 * run's font and joined to the run. Fonts and colours are looked up as runs are decoded and
 * flushed, so their tables have to come before the text that uses them.
 */
#include <OrvexSDKKit/platform/ui/text/RTFReader.h>

#include <unicode/ucnv.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include <OrvexSDKKit/platform/graphics/Color.h>
#include <OrvexSDKKit/platform/text/Text.h>

namespace platform {
namespace {

constexpr int defaultCodePage = 1252;
// 24 half-points are 12 points; attributesOf() does the halving.
constexpr int defaultFontSizeInHalfPoints = 24;
constexpr int largestFontSizeInHalfPoints = 32767;
constexpr std::string_view defaultFontName = "Helvetica";

// Turns bytes of a Windows code page (the only kind RTF names) into UTF-8;
// bytes that do not decode become U+FFFD.
class CodePageDecoder {
public:
    // Converts in two calls: the first has no buffer and only reports the length needed, the
    // second fills a string of exactly that length. A failure gives an empty string.
    std::string decode(std::string_view bytes, int codePage) {
        UConverter* converter = converterFor(codePage);
        UErrorCode status = U_ZERO_ERROR;
        ucnv_resetToUnicode(converter);
        const auto length = static_cast<std::int32_t>(bytes.size());
        const std::int32_t needed = ucnv_toUChars(converter, nullptr, 0, bytes.data(), length, &status);
        // Overflow is the normal outcome of the measuring call, so only other errors stop here.
        if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return {};
        std::u16string units(static_cast<std::size_t>(needed), u'\0');
        // ICU functions do nothing when handed a failed status, so the overflow error has to be
        // cleared before the second call.
        status = U_ZERO_ERROR;
        ucnv_resetToUnicode(converter);
        // There is no room for a terminating zero, which ICU reports as a warning that U_FAILURE
        // lets through.
        ucnv_toUChars(converter, units.data(), needed, bytes.data(), length, &status);
        if (U_FAILURE(status)) return {};
        return utf8(units);
    }

private:
    struct Closer {
        void operator()(UConverter* converter) const { ucnv_close(converter); }
    };
    using ConverterPtr = std::unique_ptr<UConverter, Closer>;

    static ConverterPtr open(int codePage) {
        if (codePage == 65001) return open("UTF-8");
        if (codePage == 10000) return open("macintosh");
        // The first name ICU knows wins: 1252 opens as "windows-1252", and the other prefixes
        // serve numbers that have no such alias.
        for (const char* prefix : {"windows-", "cp", "ibm-"}) {
            if (auto converter = open(prefix + std::to_string(codePage))) return converter;
        }
        return nullptr;
    }
    static ConverterPtr open(const std::string& name) {
        UErrorCode status = U_ZERO_ERROR;
        ConverterPtr converter(ucnv_open(name.c_str(), &status));
        if (U_FAILURE(status)) return nullptr;
        return converter;
    }

    // Opens a converter on first use and keeps it. A page that cannot be opened is entered in the
    // map with the converter of page 1252, so the search is not repeated; the test for
    // defaultCodePage ends the recursion when 1252 itself fails, and the result is then null.
    UConverter* converterFor(int codePage) {
        auto found = converters_.find(codePage);
        if (found != converters_.end()) return found->second;
        ConverterPtr converter = open(codePage);
        if (!converter) {
            UConverter* fallback = codePage == defaultCodePage ? nullptr : converterFor(defaultCodePage);
            converters_.emplace(codePage, fallback);
            return fallback;
        }
        UConverter* raw = converter.get();
        owned_.push_back(std::move(converter));
        converters_.emplace(codePage, raw);
        return raw;
    }

    // Owns each opened converter once, since several code pages in converters_ may point to the
    // same fallback.
    std::vector<ConverterPtr> owned_;
    std::unordered_map<int, UConverter*> converters_;
};

// The code page of a font's character set; nothing for the character sets
// that leave it to the document.
std::optional<int> codePageOfCharacterSet(long characterSet) {
    // These are Windows character set numbers: 128 (Shift-JIS) gives 932, and 204 (Russian) gives
    // 1251.
    switch (characterSet) {
        case 0: return 1252;
        case 2: return 1252;  // symbol fonts: their bytes are taken as they come
        case 77: return 10000;
        case 128: return 932;
        case 129: return 949;
        case 130: return 1361;
        case 134: return 936;
        case 136: return 950;
        case 161: return 1253;
        case 162: return 1254;
        case 163: return 1258;
        case 177: return 1255;
        case 178: return 1256;
        case 186: return 1257;
        case 204: return 1251;
        case 222: return 874;
        case 238: return 1250;
        case 254: return 437;
        case 255: return 850;
        default: return std::nullopt;
    }
}

// Compared as a whole to tell whether new text continues the current run. An unset font stands for
// the document's default font, and color is an index into the colour table.
struct CharacterFormat {
    bool bold = false;
    bool italic = false;
    std::optional<UnderlineStyle> underline;
    int fontSizeInHalfPoints = defaultFontSizeInHalfPoints;
    std::optional<long> font;
    long color = 0;
    friend bool operator==(const CharacterFormat&, const CharacterFormat&) = default;
};

// Where the bytes of the current group go. Subgroups inherit it, and skipped lasts until its group
// closes because controlWord() returns early for it.
enum class Destination { body, fontTable, colorTable, skipped };

// What a group changes; a group starts with its parent's and gives it back
// when it closes.
struct GroupState {
    Destination destination = Destination::body;
    CharacterFormat format;
    long fallbackCount = 1;  // characters after a "\u" escape that stand in for it
};

// Without a codePage, text in this font is decoded in the document's code page.
struct FontEntry {
    std::string name;
    std::optional<int> codePage;
};

// Destinations whose text is not part of the document's body.
bool isSkippedDestination(std::string_view word) {
    static const std::unordered_set<std::string_view> words = {
        "stylesheet",
        "info",
        "pict",
        "object",
        "header",
        "headerl",
        "headerr",
        "headerf",
        "footer",
        "footerl",
        "footerr",
        "footerf",
        "footnote",
        "annotation",
        "fldinst",
        "listtable",
        "listoverridetable",
        "revtbl",
        "rsidtbl",
        "generator",
        "xmlnstbl",
        "filetbl",
        "themedata",
        "colorschememapping",
        "datastore",
        "latentstyles",
        "pgdsctbl",
        "nonshppict",
        "template",
        "userprops",
        "txe",
        "xe",
        "tc",
        "author",
        "operator",
        "title",
        "subject",
        "keywords",
        "comment",
        "doccomm",
        "creatim",
        "revtim",
        "printim",
        "buptim",
    };
    return words.contains(word);
}

// The control words that stand for one character.
std::optional<std::string_view> characterOfControlWord(std::string_view word) {
    // "\line" becomes U+2028 rather than a newline, so a break inside a paragraph stays distinct
    // from the end of one.
    static const std::unordered_map<std::string_view, std::string_view> characters = {
        {"par", "\n"},           {"line", "\u2028"},      {"tab", "\t"},        {"emdash", "\u2014"},
        {"endash", "\u2013"},    {"bullet", "\u2022"},    {"lquote", "\u2018"}, {"rquote", "\u2019"},
        {"ldblquote", "\u201C"}, {"rdblquote", "\u201D"},
    };
    auto found = characters.find(word);
    if (found == characters.end()) return std::nullopt;
    return found->second;
}

// Sets the underline an underline control word asks for (none: underlining
// ends) and tells whether the word was one. An out-parameter rather than a
// nested optional, which GCC 12 at -O3 takes for a read of unset memory.
bool applyUnderlineControlWord(std::string_view word, std::optional<long> parameter,
                               std::optional<UnderlineStyle>& underline) {
    UnderlineStyle style = UnderlineStyle::single;
    if (word == "ulnone") {
        underline.reset();
        return true;
    } else if (word == "ul" || word == "ulw" || word == "uld" || word == "uldash" || word == "uldashd" ||
               word == "uldashdd" || word == "ulwave" || word == "ulhwave") {
        style = UnderlineStyle::single;
    } else if (word == "uldb" || word == "ululdbwave") {
        style = UnderlineStyle::doubled;
    } else if (word.starts_with("ulth")) {
        // The prefix takes in the whole thick family, such as "ulth", "ulthd" and "ulthdash".
        style = UnderlineStyle::thick;
    } else {
        return false;
    }
    if (parameter == 0) {
        underline.reset();
    } else {
        underline = style;
    }
    return true;
}

// Plain ASCII tests do not depend on the locale, and bytes above 127 are never letters.
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
// Gives -1 for anything but a hex digit, which ends the digit loop in controlSymbol().
int hexValue(char c) {
    if (isDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

constexpr std::string_view replacementCharacter = "\uFFFD";

// Holds the state of a single parse, and read() does not reset it, so each document needs its own
// Reader. The input is a view, so its bytes must stay alive while read() runs.
class Reader {
public:
    explicit Reader(std::string_view input) : input_(input) {}

    // An opening brace saves a copy of the state and a closing one restores it, so formats and
    // destinations end with their group. Input that stops early leaves the loop and still reaches
    // flushRun().
    AttributedStringPtr read() {
        if (input_.size() > RTFReaderLimits::maximumInputSize || !input_.starts_with("{\\rtf")) return nullptr;
        result_ = std::make_shared<AttributedString>();
        while (position_ < input_.size()) {
            const char c = input_[position_++];
            if (c == '{') {
                // parents_ has one entry per open group, so 512 levels are accepted and the 513th
                // gives up the whole result.
                if (parents_.size() >= RTFReaderLimits::maximumGroupDepth) return nullptr;
                // A brace ends a pending fallback, so a character after it is kept even if the
                // escape before it had none.
                fallbackToSkip_ = 0;
                ignorableDestination_ = false;
                parents_.push_back(state_);
            } else if (c == '}') {
                fallbackToSkip_ = 0;
                ignorableDestination_ = false;
                // The last entry may lack its semicolon. This has to run before the parent's state
                // comes back, because the destination is lost then.
                if (state_.destination == Destination::fontTable) finishFontEntry();
                if (parents_.empty()) break;
                state_ = parents_.back();
                parents_.pop_back();
                if (parents_.empty()) break;  // the document's own group has closed
            } else if (c == '\\') {
                readControl();
            } else if (c != '\r' && c != '\n' && c != '\0') {
                // Raw line ends and zero bytes do not get here, so they neither show as text nor
                // use up a fallback character.
                ignorableDestination_ = false;
                if (!skippingFallback()) textByte(c);
            }
        }
        flushRun();
        return result_;
    }

private:
    // One control word or symbol after its backslash.
    void readControl() {
        if (position_ >= input_.size()) return;
        if (!isLetter(input_[position_])) {
            controlSymbol(input_[position_++]);
            return;
        }
        const std::size_t start = position_;
        while (position_ < input_.size() && isLetter(input_[position_])) ++position_;
        const std::string_view word = input_.substr(start, position_ - start);
        std::optional<long> parameter;
        // A minus sign belongs to the word only if a digit follows; in "\b-x" the hyphen stays
        // text.
        const bool negative = position_ + 1 < input_.size() && input_[position_] == '-' &&
                              isDigit(input_[position_ + 1]);
        if (negative) ++position_;
        if (position_ < input_.size() && isDigit(input_[position_])) {
            // Parameters are 16-bit in practice; longer ones saturate.
            std::int64_t value = 0;
            while (position_ < input_.size() && isDigit(input_[position_])) {
                // Capping after every digit keeps the product far inside 64 bits, however many
                // digits follow.
                value = std::min<std::int64_t>(value * 10 + (input_[position_++] - '0'), 0x7fffffff);
            }
            parameter = static_cast<long>(negative ? -value : value);
        }
        // One space only ends the control word and is not text, so of two spaces after "\b" one is
        // shown.
        if (position_ < input_.size() && input_[position_] == ' ') ++position_;
        controlWord(word, parameter);
    }

    void controlSymbol(char symbol) {
        // Takes up to two hex digits: "\'e9" gives 14 * 16 + 9 = 233. The byte goes the way of
        // plain bytes, so it is decoded together with its neighbours, and the whole escape counts
        // as one fallback character.
        if (symbol == '\'') {
            int value = 0;
            int digits = 0;
            while (digits < 2 && position_ < input_.size() && hexValue(input_[position_]) >= 0) {
                value = value * 16 + hexValue(input_[position_++]);
                ++digits;
            }
            ignorableDestination_ = false;
            if (digits > 0 && !skippingFallback()) textByte(static_cast<char>(value));
            return;
        }
        if (symbol == '*') {
            // Holds only for the control word that follows; text, a brace or another symbol clears
            // it.
            ignorableDestination_ = true;
            return;
        }
        ignorableDestination_ = false;
        if (skippingFallback()) return;
        switch (symbol) {
            case '\\':
            case '{':
            case '}': textByte(symbol); break;
            case '~': text("\u00A0"); break;
            case '_': text("\u2011"); break;
            // A backslash before a raw line end acts like "\par". Of a "\r\n" pair the first byte
            // gives the newline and the main loop drops the second.
            case '\n':
            case '\r': text("\n"); break;
            default: break;  // "\-" (an optional hyphen) and the index marks show nothing
        }
    }

    void controlWord(std::string_view word, std::optional<long> parameter) {
        if (word == "bin") {
            // Binary data: its bytes are no RTF, whatever they look like.
            const auto count = static_cast<std::size_t>(std::max<long>(parameter.value_or(0), 0));
            // This comes before the early returns below, so binary data is jumped over in skipped
            // groups too; a brace among its bytes would otherwise upset the group nesting. The
            // count is cut to what is left of the input.
            position_ += std::min(count, input_.size() - position_);
        }
        const bool startsIgnorableDestination = std::exchange(ignorableDestination_, false);
        if (state_.destination == Destination::skipped) return;
        // The "\*" mark wins over the word itself, so a marked destination is skipped even if its
        // word is one handled below.
        if (startsIgnorableDestination || isSkippedDestination(word)) {
            state_.destination = Destination::skipped;
            return;
        }
        // A whole control word counts as one fallback character.
        if (skippingFallback()) return;

        if (word == "fonttbl") {
            state_.destination = Destination::fontTable;
        } else if (word == "colortbl") {
            state_.destination = Destination::colorTable;
            // A later colour table replaces the earlier one, so its indexes start from 0 again.
            colors_.clear();
        } else if (state_.destination == Destination::fontTable) {
            fontTableWord(word, parameter);
        } else if (state_.destination == Destination::colorTable) {
            colorTableWord(word, parameter);
        } else {
            bodyWord(word, parameter);
        }
    }

    void fontTableWord(std::string_view word, std::optional<long> parameter) {
        if (word == "f") {
            // Stores an entry that was still open before its fields are reused for the new one.
            finishFontEntry();
            fontEntryIndex_ = parameter.value_or(0);
        } else if (word == "fcharset") {
            fontEntryCodePage_ = codePageOfCharacterSet(parameter.value_or(0));
        }
    }

    void colorTableWord(std::string_view word, std::optional<long> parameter) {
        // Out-of-range values are clamped, so 300 becomes 255, and a missing parameter counts as
        // 0.
        const auto component = static_cast<int>(std::clamp<long>(parameter.value_or(0), 0, 255));
        if (word == "red") colorComponents_[0] = component;
        if (word == "green") colorComponents_[1] = component;
        if (word == "blue") colorComponents_[2] = component;
    }

    void bodyWord(std::string_view word, std::optional<long> parameter) {
        CharacterFormat& format = state_.format;
        if (auto character = characterOfControlWord(word)) {
            text(*character);
        } else if (word == "u") {
            if (parameter) unicodeEscape(*parameter);
            fallbackToSkip_ = state_.fallbackCount;
        } else if (word == "uc") {
            state_.fallbackCount = std::max<long>(parameter.value_or(1), 0);
        } else if (word == "b") {
            // "\b" alone turns bold on and "\b0" turns it off; italic works the same way.
            format.bold = parameter.value_or(1) != 0;
        } else if (word == "i") {
            format.italic = parameter.value_or(1) != 0;
        } else if (applyUnderlineControlWord(word, parameter, format.underline)) {
            // the underline is set
        } else if (word == "fs") {
            const long size = parameter.value_or(defaultFontSizeInHalfPoints);
            // Zero and negative sizes fall back to the default, and large ones are capped before
            // the cast to int.
            format.fontSizeInHalfPoints = static_cast<int>(size > 0 ? std::min<long>(size, largestFontSizeInHalfPoints)
                                                                    : defaultFontSizeInHalfPoints);
        } else if (word == "f") {
            format.font = parameter.value_or(0);
        } else if (word == "cf") {
            format.color = parameter.value_or(0);
        } else if (word == "plain") {
            // The font becomes unset too, so the "\deff" font applies again. The fallback count is
            // not part of the format and stays.
            format = CharacterFormat{};
        } else if (word == "deff") {
            defaultFont_ = parameter.value_or(0);
        } else if (word == "ansi") {
            documentCodePage_ = 1252;
        } else if (word == "mac") {
            documentCodePage_ = 10000;
        } else if (word == "pc") {
            documentCodePage_ = 437;
        } else if (word == "pca") {
            documentCodePage_ = 850;
        } else if (word == "ansicpg" && parameter && *parameter > 0) {
            // The number is not checked here; the decoder uses page 1252 for one it cannot open.
            documentCodePage_ = static_cast<int>(*parameter);
        }
    }

    // Counts one character of a "\u" escape's fallback off; true while the
    // fallback lasts, so that its character is left out.
    bool skippingFallback() {
        if (fallbackToSkip_ <= 0) return false;
        --fallbackToSkip_;
        return true;
    }

    // Body bytes are only collected, because one character may arrive as several: under page 932,
    // "\'82\'a0" is a single character, and decoding each byte alone would break it.
    void textByte(char byte) {
        switch (state_.destination) {
            case Destination::body:
                startText();
                // A high surrogate still waiting came before this byte, so its replacement has to
                // be written first.
                emitPendingHighSurrogate();
                pendingBytes_.push_back(byte);
                break;
            case Destination::fontTable:
                if (byte == ';') {
                    finishFontEntry();
                } else {
                    fontEntryName_.push_back(byte);
                }
                break;
            case Destination::colorTable:
                // Only the semicolon matters here, as the components come in as control words. A
                // table that opens with a bare ";" gets an automatic colour at index 0.
                if (byte == ';') finishColorEntry();
                break;
            case Destination::skipped: break;
        }
    }

    void text(std::string_view utf8) {
        if (state_.destination != Destination::body) return;
        startText();
        // Waiting bytes stand earlier in the document than this text, so they are decoded before
        // it is appended.
        decodePendingBytes();
        emitPendingHighSurrogate();
        runText_.append(utf8);
    }

    // The parameter is a UTF-16 unit as a signed 16-bit number; larger
    // values are taken as a scalar.
    void unicodeEscape(long value) {
        if (state_.destination != Destination::body) return;
        // Undoes the signed form: -10179 + 65536 = 55357, which is 0xD83D.
        if (value < 0) value += 0x10000;
        if (value < 0 || value > 0x10FFFF) value = 0xFFFD;
        startText();
        decodePendingBytes();
        const auto unit = static_cast<char32_t>(value);
        // Held back because its low half comes in the next escape. The fallback between the two
        // does not disturb it, since skipped characters do not reach textByte().
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            emitPendingHighSurrogate();
            highSurrogate_ = unit;
            return;
        }
        if (unit >= 0xDC00 && unit <= 0xDFFF) {
            if (!highSurrogate_) {
                runText_.append(replacementCharacter);
                return;
            }
            // For 0xD83D and 0xDE00 this is 0x10000 + 0xF400 + 0x200 = 0x1F600.
            const char32_t scalar = 0x10000 + ((*highSurrogate_ - 0xD800) << 10) + (unit - 0xDC00);
            highSurrogate_.reset();
            runText_.append(utf8(std::u32string_view(&scalar, 1)));
            return;
        }
        emitPendingHighSurrogate();
        runText_.append(utf8(std::u32string_view(&unit, 1)));
    }

    // Text is about to be added: a change of format since the last text
    // starts a new run.
    void startText() {
        if (!runFormat_ || *runFormat_ != state_.format) {
            // The old run has to be flushed before runFormat_ changes, because its bytes are
            // decoded and its attributes built from the old format.
            flushRun();
            runFormat_ = state_.format;
        }
    }

    // A high surrogate that is not followed by its low half.

    void emitPendingHighSurrogate() {
        if (!highSurrogate_) return;
        highSurrogate_.reset();
        runText_.append(replacementCharacter);
    }

    void decodePendingBytes() {
        if (pendingBytes_.empty() || !runFormat_) return;
        runText_.append(decoder_.decode(pendingBytes_, codePageOf(*runFormat_)));
        pendingBytes_.clear();
    }

    // Bytes and a high surrogate never wait together: textByte() writes out the surrogate before
    // adding a byte, and unicodeEscape() decodes the bytes before keeping a surrogate. The order
    // of these two calls therefore cannot swap text.
    void flushRun() {
        decodePendingBytes();
        emitPendingHighSurrogate();
        if (!runText_.empty() && runFormat_) result_->append(runText_, attributesOf(*runFormat_));
        runText_.clear();
    }

    // Null when the font table has no such index; callers then use the document's code page and
    // the default font name.
    const FontEntry* fontOf(const CharacterFormat& format) const {
        auto found = fonts_.find(format.font.value_or(defaultFont_));
        return found == fonts_.end() ? nullptr : &found->second;
    }

    int codePageOf(const CharacterFormat& format) const {
        const FontEntry* font = fontOf(format);
        return font && font->codePage ? *font->codePage : documentCodePage_;
    }

    TextAttributes attributesOf(const CharacterFormat& format) const {
        TextAttributes attributes;
        const FontEntry* font = fontOf(format);
        const std::string name = font && !font->name.empty() ? font->name : std::string(defaultFontName);
        attributes.font = std::make_shared<Font>(name, format.fontSizeInHalfPoints / 2.0, std::nullopt,
                                                 FontTraits{.bold = format.bold, .italic = format.italic});
        // Index 0 and indexes beyond the table leave the colour unset.
        if (format.color > 0 && static_cast<std::size_t>(format.color) < colors_.size()) {
            attributes.foregroundColor = colors_[static_cast<std::size_t>(format.color)];
        }
        attributes.underlineStyle = format.underline;
        return attributes;
    }

    // Runs at a semicolon, at the next "\f" and at a closing brace, so often no entry is open;
    // without an index nothing is stored and the fields are just cleared. A repeated index
    // overwrites the earlier entry.
    void finishFontEntry() {
        if (fontEntryIndex_) {
            std::string name = decoder_.decode(fontEntryName_, fontEntryCodePage_.value_or(documentCodePage_));
            const auto first = name.find_first_not_of(' ');
            // Trims spaces at both ends, so " Arial " becomes "Arial". A name of spaces alone
            // becomes empty, and attributesOf() then uses the default name.
            name = first == std::string::npos ? std::string()
                                              : name.substr(first, name.find_last_not_of(' ') - first + 1);
            fonts_[*fontEntryIndex_] = {std::move(name), fontEntryCodePage_};
        }
        fontEntryIndex_.reset();
        fontEntryCodePage_.reset();
        fontEntryName_.clear();
    }

    void finishColorEntry() {
        // Automatic means that no component was given: a bare ";" stores null, while
        // "\red0\green0\blue0;" stores black.
        const bool automatic = !colorComponents_[0] && !colorComponents_[1] && !colorComponents_[2];
        colors_.push_back(automatic ? nullptr
                                    : Color::sRGB(colorComponents_[0].value_or(0) / 255.0,
                                                  colorComponents_[1].value_or(0) / 255.0,
                                                  colorComponents_[2].value_or(0) / 255.0));
        colorComponents_ = {};
    }

    std::string_view input_;
    std::size_t position_ = 0;
    GroupState state_;
    // One saved state per open group, the last being what the next closing brace restores.
    std::vector<GroupState> parents_;
    bool ignorableDestination_ = false;  // a "\*" came just before
    long fallbackToSkip_ = 0;

    int documentCodePage_ = defaultCodePage;
    long defaultFont_ = 0;
    std::map<long, FontEntry> fonts_;
    std::optional<long> fontEntryIndex_;
    std::optional<int> fontEntryCodePage_;
    std::string fontEntryName_;
    std::vector<ColorPtr> colors_;
    std::array<std::optional<int>, 3> colorComponents_;

    CodePageDecoder decoder_;
    AttributedStringPtr result_;
    // The format of the text in runText_ and pendingBytes_. It may differ from state_.format until
    // more text arrives, and is unset before the first text.
    std::optional<CharacterFormat> runFormat_;
    std::string runText_;
    std::string pendingBytes_;  // text in the run's code page, decoded together so multi-byte characters hold
    std::optional<char32_t> highSurrogate_;
};

}  // namespace

AttributedStringPtr attributedStringWithRTF(std::string_view bytes) { return Reader(bytes).read(); }

}  // namespace platform
