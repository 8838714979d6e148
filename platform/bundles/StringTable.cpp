/*
 * Turns the bytes of a strings file into a key-to-text table and works out which languages the
 * user prefers. Parsing first brings the bytes to UTF-8, then hands them to the XML property list
 * reader or to the text parser, which writes straight into the table's entries. The language list
 * comes from an override or from the environment; each thread caches its answer and takes the
 * mutex only when the override counter or its environment snapshot shows a change. Faults in
 * tables go to a replaceable handler, with the system log as the default.
 */
#include <OrvexSDKKit/platform/bundles/StringTable.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string_view>

#include <unistd.h>

#include <OrvexSDKKit/platform/bundles/PropertyList.h>
#include <OrvexSDKKit/platform/bundles/detail/PreferredLanguages.h>
#include <OrvexSDKKit/platform/system/SystemLog.h>
#include <OrvexSDKKit/platform/text/Text.h>

namespace platform {

namespace {

constexpr char32_t replacement = 0xFFFD;

bool isHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Joins byte pairs into 16-bit units, then units into code points. An odd last byte is dropped and
// reported, and the text before it is still returned.
std::string fromUTF16(std::string_view bytes, bool bigEndian, std::string* problem) {
    std::vector<char32_t> units;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        auto first = static_cast<unsigned char>(bytes[i]);
        auto second = static_cast<unsigned char>(bytes[i + 1]);
        units.push_back(bigEndian ? (first << 8 | second) : (second << 8 | first));
    }
    if (bytes.size() % 2 != 0 && problem) *problem = "ends in the middle of a UTF-16 character";
    std::u32string scalars;
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t unit = units[i];
        if (isHighSurrogate(unit) && i + 1 < units.size() && isLowSurrogate(units[i + 1])) {
            // The high half gives the upper ten bits and the low half the lower ten: D83D DE00
            // becomes 0x10000 + 0xF400 + 0x200 = 0x1F600. The increment consumes the low half, so
            // the loop does not read it again.
            scalars.push_back(0x10000 + ((unit - 0xD800) << 10) + (units[++i] - 0xDC00));
        } else {
            // A surrogate without its partner is no character, so U+FFFD takes its place.
            scalars.push_back(isHighSurrogate(unit) || isLowSurrogate(unit) ? replacement : unit);
        }
    }
    return utf8(scalars);
}

// The table's text as UTF-8, whatever encoding the file used.
std::string decode(std::string_view bytes, std::string* problem) {
    auto startsWith = [&](std::string_view prefix) { return bytes.substr(0, prefix.size()) == prefix; };
    if (startsWith("\xFF\xFE")) return fromUTF16(bytes.substr(2), false, problem);
    if (startsWith("\xFE\xFF")) return fromUTF16(bytes.substr(2), true, problem);
    // The mark must go before parsing, or it would stand in front of the first key or brace.
    if (startsWith("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    // UTF-16 without a mark still shows itself by the zero byte of ASCII.
    if (bytes.size() >= 2 && bytes[1] == '\0' && bytes[0] != '\0') return fromUTF16(bytes, false, problem);
    if (bytes.size() >= 2 && bytes[0] == '\0' && bytes[1] != '\0') return fromUTF16(bytes, true, problem);
    std::string text = utf8(unicodeScalars(bytes));
    // A round trip that changes the bytes shows that they were not well-formed UTF-8. The
    // converted text is still returned, so its entries can be read.
    if (text != bytes && problem) *problem = "is not valid UTF-8";
    return text;
}

// The text form of a strings file: an old-style property-list dictionary,
// with or without its braces.
class TextParser {
public:
    // Keeps a view of the text and a reference to the entries, so both must outlive the parser.
    TextParser(std::string_view text, std::unordered_map<std::string, std::string>& entries, std::string* problem)
        : text_(text), entries_(entries), problem_(problem) {}

    // Reads entries until the end of the text or the closing brace. The first fault stops it, and
    // the entries stored by then stay in the table.
    void parse() {
        if (!skipSpace()) return;
        bool braced = peek() == '{';
        if (braced) ++pos_;
        while (true) {
            if (!skipSpace()) return;
            if (atEnd()) {
                if (braced) fail("the closing \"}\" is missing");
                return;
            }
            if (braced && peek() == '}') {
                ++pos_;
                // Only white space and comments may follow the brace. An unclosed comment there is
                // reported by skipSpace itself, whose message is therefore not overwritten.
                if (skipSpace() && !atEnd()) fail("text after the closing \"}\"");
                return;
            }
            if (!entry()) return;
        }
    }

private:
    // Reads one "key;" or "key = value;" and stores it only once its semicolon is seen. False
    // means that the fault has already been reported. A repeated key takes the later value.
    bool entry() {
        auto key = string("a key");
        if (!key || !skipSpace()) return false;
        if (!atEnd() && peek() == ';') {
            ++pos_;
            entries_.insert_or_assign(*key, *key);
            return true;
        }
        if (atEnd() || peek() != '=') return fail("expected \"=\" or \";\" after \"" + *key + "\"");
        ++pos_;
        if (!skipSpace()) return false;
        auto value = string("the value of \"" + *key + "\"");
        if (!value || !skipSpace()) return false;
        if (atEnd() || peek() != ';') return fail("expected \";\" after the value of \"" + *key + "\"");
        ++pos_;
        entries_.insert_or_assign(*key, std::move(*value));
        return true;
    }

    // Reads a quoted or a bare text at the current position; `what` only words the error message.
    // Nothing is returned after a fault, which is already reported by then.
    std::optional<std::string> string(const std::string& what) {
        if (atEnd()) {
            fail("expected " + what);
            return std::nullopt;
        }
        if (peek() == '"') return quoted();
        std::size_t start = pos_;
        while (!atEnd() && isUnquotedCharacter(peek())) ++pos_;
        if (pos_ == start) {
            fail("expected " + what);
            return std::nullopt;
        }
        return std::string(text_.substr(start, pos_ - start));
    }

    // The slash belongs to the bare characters, so a comment mark inside a bare word is part of
    // it: a//b is one key. Comments count only where skipSpace looks for them.
    static bool isUnquotedCharacter(char c) {
        auto u = static_cast<unsigned char>(c);
        return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') ||
               std::string_view("_$+/:.-").find(c) != std::string_view::npos;
    }

    std::optional<std::string> quoted() {
        std::size_t start = pos_++;
        std::string out;
        while (!atEnd()) {
            char c = text_[pos_++];
            if (c == '"') return out;
            if (c != '\\') {
                out.push_back(c);
            } else if (!escape(out)) {
                break;
            }
        }
        // Going back to the opening quote makes the message name the line where the text began,
        // not the last line of the file.
        pos_ = start;
        fail("a quoted text is not closed");
        return std::nullopt;
    }

    // Handles what follows a backslash and appends the result. It returns false only when the text
    // ends right after the backslash, which quoted() treats as a missing closing quote.
    bool escape(std::string& out) {
        if (atEnd()) return false;
        char c = text_[pos_++];
        switch (c) {
            case 'a': out.push_back('\a'); return true;
            case 'b': out.push_back('\b'); return true;
            case 'f': out.push_back('\f'); return true;
            case 'n': out.push_back('\n'); return true;
            case 'r': out.push_back('\r'); return true;
            case 't': out.push_back('\t'); return true;
            case 'v': out.push_back('\v'); return true;
            case 'U':
            case 'u': out += unicodeEscape(); return true;
            default: break;
        }
        if (c >= '0' && c <= '7') {
            // Up to three octal digits: a byte of the old 8-bit encoding, read
            // as Latin-1.
            char32_t value = static_cast<char32_t>(c - '0');
            for (int digits = 1; digits < 3 && !atEnd() && peek() >= '0' && peek() <= '7'; ++digits)
                value = value * 8 + static_cast<char32_t>(text_[pos_++] - '0');
            // Three digits can exceed a byte, so the mask keeps the low eight bits: \101 gives 65,
            // "A", while \777 gives 511 and is cut to 255.
            out += utf8(std::u32string(1, value & 0xFF));
            return true;
        }
        out.push_back(c);  // \" \' \\ and any other character stand for themselves
        return true;
    }

    // "\U" and up to four hexadecimal digits: a UTF-16 unit; a surrogate pair
    // is written as two escapes.
    std::string unicodeEscape() {
        char32_t unit = hexUnit();
        if (isHighSurrogate(unit) && text_.substr(pos_, 2).size() == 2 && text_[pos_] == '\\' &&
            (text_[pos_ + 1] == 'U' || text_[pos_ + 1] == 'u')) {
            std::size_t mark = pos_;
            pos_ += 2;
            char32_t low = hexUnit();
            if (isLowSurrogate(low)) return utf8(std::u32string(1, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00)));
            // The second escape was no low half, so it is left for quoted() to read by itself:
            // \UD800\U0041 yields U+FFFD and then "A".
            pos_ = mark;
        }
        if (isHighSurrogate(unit) || isLowSurrogate(unit)) unit = replacement;
        return utf8(std::u32string(1, unit));
    }

    // Stops at the first character that is no hexadecimal digit, so \U41; reads 0x41 and leaves
    // the semicolon. With no digit at all the result is 0.
    char32_t hexUnit() {
        char32_t value = 0;
        for (int digits = 0; digits < 4 && !atEnd() && std::isxdigit(static_cast<unsigned char>(peek())); ++digits) {
            char h = text_[pos_++];
            // Setting bit 0x20 turns upper case into lower case, so "F" and "f" both give 15.
            value = value * 16 + static_cast<char32_t>(h <= '9' ? h - '0' : (h | 0x20) - 'a' + 10);
        }
        return value;
    }

    // Skips white space and comments; false (with the fault) for a comment
    // that is never closed.
    bool skipSpace() {
        while (!atEnd()) {
            char c = peek();
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
                ++pos_;
            } else if (text_.substr(pos_, 2) == "//") {
                auto end = text_.find('\n', pos_);
                pos_ = end == std::string_view::npos ? text_.size() : end + 1;
            } else if (text_.substr(pos_, 2) == "/*") {
                auto end = text_.find("*/", pos_ + 2);
                // The position still stands at the comment's opening, so the reported line is the
                // one where it starts.
                if (end == std::string_view::npos) return fail("a comment is not closed");
                pos_ = end + 2;
            } else {
                break;
            }
        }
        return true;
    }

    // Counts the line breaks before the current position, so the position must be at the fault
    // when this is called. It always returns false, which lets callers return its result directly.
    bool fail(const std::string& what) {
        if (problem_) {
            auto line = 1 + std::count(text_.begin(), text_.begin() + static_cast<std::ptrdiff_t>(pos_), '\n');
            *problem_ = "line " + std::to_string(line) + ": " + what;
        }
        return false;
    }

    bool atEnd() const { return pos_ >= text_.size(); }
    char peek() const { return text_[pos_]; }

    std::string_view text_;
    std::size_t pos_ = 0;
    std::unordered_map<std::string, std::string>& entries_;
    std::string* problem_;
};

std::string_view trimmedStart(std::string_view text) {
    auto start = text.find_first_not_of(" \t\r\n");
    return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

// gettext's view of a locale name: "de_CH.UTF-8@euro" is the language tag
// "de-CH"; "C" and "POSIX" name no language.
std::optional<std::string> languageTag(std::string_view locale) {
    // Cutting the suffix first makes "C.UTF-8" count as "C".
    locale = locale.substr(0, locale.find_first_of(".@"));
    if (locale.empty() || locale == "C" || locale == "POSIX") return std::nullopt;
    std::string tag(locale);
    std::replace(tag.begin(), tag.end(), '_', '-');
    return tag;
}

// An unset variable and an empty one look the same to callers, so an empty LC_ALL falls through to
// LC_MESSAGES.
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Guards the override and the shared languages. The mutex is never destroyed, so code that runs
// while the process exits can still lock it.
std::mutex& preferenceMutex() {
    static auto& mutex = *new std::mutex();
    return mutex;
}

// No value means that the environment decides; an empty list is an override that asks for no
// language. Access it only under preferenceMutex().
std::optional<std::vector<std::string>>& preferenceOverride() {
    static auto& languages = *new std::optional<std::vector<std::string>>();
    return languages;
}

// Behind a mutex rather than in an atomic shared pointer: GCC 12's atomic
// shared pointer unlocks with relaxed ordering, which ThreadSanitizer
// reports as a race and which would hide real ones.
struct ProblemHandlerSlot {
    std::mutex mutex;
    std::shared_ptr<const StringTableProblemHandler> handler;
};

ProblemHandlerSlot& problemHandler() {
    static auto& slot = *new ProblemHandlerSlot();
    return slot;
}

}  // namespace

// Picks the format by the first characters after white space: "bplist" is refused, "<" means XML,
// and the rest is read as the text form.
StringTable StringTable::parse(std::string_view bytes, std::string* problem) {
    if (problem) problem->clear();
    StringTable table;
    std::string encodingProblem;
    std::string text = decode(bytes, &encodingProblem);
    std::string_view start = trimmedStart(text);
    if (start.substr(0, 6) == "bplist") {
        if (problem) *problem = "binary property lists are not supported";
    } else if (start.substr(0, 1) == "<") {
        auto entries = readPropertyListDictionary(text);
        if (entries) {
            table.entries_.insert(entries->begin(), entries->end());
        } else if (problem) {
            *problem = "is not a property list with a dictionary at its top";
        }
    } else {
        TextParser(text, table.entries_, problem).parse();
    }
    // A fault found by the parser takes precedence; the encoding fault is passed on only when
    // there is no other.
    if (problem && problem->empty()) *problem = encodingProblem;
    return table;
}

void StringTable::addEntriesMissingFrom(const StringTable& fallback) {
    // emplace leaves an existing key alone, so this table's own texts win.
    for (const auto& [key, value] : fallback.entries_) entries_.emplace(key, value);
}

std::optional<std::string> StringTable::lookup(const std::string& key) const {
    auto found = entries_.find(key);
    if (found == entries_.end()) return std::nullopt;
    return found->second;
}

namespace {

// The first non-empty locale variable decides. If it names no language, the result is empty even
// when LANGUAGE is set.
std::vector<std::string> languagesFromEnvironment() {
    std::string locale = environment("LC_ALL");
    if (locale.empty()) locale = environment("LC_MESSAGES");
    if (locale.empty()) locale = environment("LANG");
    auto localeTag = languageTag(locale);
    if (!localeTag) return {};
    // A LANGUAGE list replaces the locale's language, as it does for gettext.
    std::vector<std::string> languages;
    std::string list = environment("LANGUAGE");
    // Each step moves past the colon, so after the last item start is size + 1 and the loop ends.
    // "de_CH:fr" gives de-CH and fr; empty items are skipped because languageTag returns nothing
    // for them.
    for (std::size_t start = 0; start <= list.size();) {
        auto end = list.find(':', start);
        if (end == std::string::npos) end = list.size();
        if (auto tag = languageTag(std::string_view(list).substr(start, end - start))) languages.push_back(*tag);
        start = end + 1;
    }
    if (languages.empty()) languages.push_back(*localeTag);
    return languages;
}

// The environment as a thread last read it, in a form that tells cheaply
// whether it may have changed since. setenv, unsetenv and putenv replace an
// entry in place, append one at the end (after growing the array, which may
// move it) or close up the gap after a removed one; so the array's place,
// its length, its last entry and the entries that decide the languages tell
// every change that matters. The deciding entries' texts are kept too, in
// case a putenv string was edited in place.
class EnvironmentSnapshot {
public:
    void take() {
        deciding_.clear();
        array_ = environ;
        count_ = 0;
        last_ = nullptr;
        for (char** entry = environ; entry && *entry; ++entry, ++count_) {
            std::string_view text(*entry);
            if (decidesLanguages(text)) deciding_.push_back({count_, *entry, std::string(text)});
            last_ = *entry;
        }
    }
    bool isCurrent() const {
        if (environ != array_) return false;
        if (!array_) return true;
        // The array never shrinks in place, so its first count_ + 1 slots are there.
        if (array_[count_] != nullptr || (count_ > 0 && array_[count_ - 1] != last_)) return false;
        for (const auto& entry : deciding_) {
            const char* now = array_[entry.index];
            // Comparing one byte more than the text's length includes the final zero, so LANG=de
            // edited in place to LANG=de_CH is noticed.
            if (now != entry.address || std::strncmp(now, entry.text.c_str(), entry.text.size() + 1) != 0) return false;
        }
        return true;
    }

private:
    // These names must cover the variables languagesFromEnvironment() reads, or a change to one
    // could go unnoticed. The equals sign keeps LANG from matching LANGUAGE.
    static bool decidesLanguages(std::string_view entry) {
        for (std::string_view name : {"LANGUAGE=", "LC_ALL=", "LC_MESSAGES=", "LANG="})
            if (entry.starts_with(name)) return true;
        return false;
    }

    struct Entry {
        std::size_t index;
        const char* address;
        std::string text;
    };
    char** array_ = nullptr;
    std::size_t count_ = 0;
    const char* last_ = nullptr;
    std::vector<Entry> deciding_;
};

// The generation is 0 until a first list is stored and then rises only when the list differs, so
// equal generations mean equal languages across threads.
struct SharedLanguages {
    std::uint64_t generation = 0;
    std::vector<std::string> languages;
};

// The last answer any thread found, under preferenceMutex().
SharedLanguages& sharedLanguages() {
    static auto& languages = *new SharedLanguages();
    return languages;
}

// Changes with every setPreferredLanguages call.
std::atomic<std::uint64_t>& overrideGeneration() {
    static auto& generation = *new std::atomic<std::uint64_t>(0);
    return generation;
}

// One thread's cached answer with what is needed to tell whether it still holds. The environment
// snapshot matters only while fromOverride is false.
struct ThreadLanguages {
    bool valid = false;
    bool fromOverride = false;
    std::uint64_t overrideGeneration = 0;
    EnvironmentSnapshot environment;
    detail::PreferredLanguages answer;
};

}  // namespace

// Returns the cached answer without locking while it is current, otherwise rebuilds it under the
// mutex. The reference is to thread-local storage: a later call on the same thread may change what
// it shows, and it ends with the thread.
const detail::PreferredLanguages& detail::currentPreferredLanguages() {
    thread_local ThreadLanguages mine;
    auto overrides = overrideGeneration().load(std::memory_order_acquire);
    if (mine.valid && mine.overrideGeneration == overrides && (mine.fromOverride || mine.environment.isCurrent()))
        return mine.answer;

    std::lock_guard lock(preferenceMutex());
    std::vector<std::string> languages;
    // Read again under the mutex, because the setter changes list and counter while holding it;
    // the two read here thus belong together.
    mine.overrideGeneration = overrideGeneration().load(std::memory_order_relaxed);
    mine.fromOverride = preferenceOverride().has_value();
    if (mine.fromOverride) {
        languages = *preferenceOverride();
    } else {
        // The snapshot comes before the variables are read, so a change in between makes it
        // outdated and the next call reads again.
        mine.environment.take();
        languages = languagesFromEnvironment();
    }
    auto& shared = sharedLanguages();
    // The test for 0 gives even an empty first list a generation, though it equals the initial
    // empty list.
    if (shared.generation == 0 || shared.languages != languages) {
        shared.languages = std::move(languages);
        ++shared.generation;
    }
    mine.answer = {shared.generation, shared.languages};
    mine.valid = true;
    return mine.answer;
}

std::vector<std::string> preferredLanguages() { return detail::currentPreferredLanguages().languages; }

// Passing no value hands the choice back to the environment. Other threads notice the raised
// counter on their next query.
void setPreferredLanguages(std::optional<std::vector<std::string>> languages) {
    std::lock_guard lock(preferenceMutex());
    preferenceOverride() = std::move(languages);
    overrideGeneration().fetch_add(1, std::memory_order_release);
}

void setStringTableProblemHandler(StringTableProblemHandler handler) {
    // An empty function becomes a null pointer, which reportStringTableProblem takes as the
    // default.
    auto installed = handler ? std::make_shared<const StringTableProblemHandler>(std::move(handler)) : nullptr;
    auto& slot = problemHandler();
    std::lock_guard lock(slot.mutex);
    slot.handler = std::move(installed);
}

void reportStringTableProblem(const std::string& path, const std::string& problem) {
    std::shared_ptr<const StringTableProblemHandler> handler;
    {
        auto& slot = problemHandler();
        std::lock_guard lock(slot.mutex);
        // The copy keeps the handler alive if another thread replaces it meanwhile, and lets it
        // run outside the lock, so a handler may itself install another one without deadlock.
        handler = slot.handler;
    }
    if (handler) {
        (*handler)(path, problem);
        return;
    }
    systemLog("The string table " + path + " is malformed: " + problem);
}

}  // namespace platform
