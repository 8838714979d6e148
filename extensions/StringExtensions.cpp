/*
 * Helpers on UTF-8 text: blank tests, path edits, trimming and padding by user-perceived
 * characters, and small conversions. The edits that look for a last component or an extension
 * first pass the path through standardizedSeparators, so a trailing slash does not hide the name.
 * vx_fileURL and vx_resolvingSymlinksInPath also ask the file system, and the tilde functions need
 * homeFolder. Trimming and replacing split the text into grapheme clusters and rebuild it with
 * joined. The counter in vx_globallyUniqueString is the one piece of state kept between calls.
 */
#include <OrvexSDKKit/extensions/StringExtensions.h>

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <OrvexSDKKit/platform/text/Text.h>
#include <OrvexSDKKit/platform/ui/text/RTFReader.h>
#include <OrvexSDKKit/platform/values/UUID.h>

bool vx_isNilOrEmptyOrWhitespace(std::string_view text) {
    // ASCII has two whitespace characters; the first other one decides.
    std::size_t i = 0;
    // Bytes below 0x80 are whole characters in UTF-8, so the loop stops at the start of a scalar
    // and the rest can be decoded from there. An empty text passes both loops and counts as blank.
    for (; i < text.size() && static_cast<unsigned char>(text[i]) < 0x80; ++i)
        if (text[i] != ' ' && text[i] != '\t') return false;
    // From the first byte outside ASCII on, scalar by scalar.
    for (char32_t scalar : platform::unicodeScalars(text.substr(i)))
        if (!platform::isPlatformWhitespace(scalar)) return false;
    return true;
}

bool vx_isNilOrEmptyOrWhitespace(const std::optional<std::string>& text) {
    return !text || vx_isNilOrEmptyOrWhitespace(std::string_view(*text));
}

namespace {

namespace fs = std::filesystem;

// Doubled separators collapsed and a trailing one dropped, except the root.
std::string standardizedSeparators(std::string_view path) {
    // "a//b/" becomes "a/b", and "//" becomes "/" because the last separator is dropped only from
    // a longer text.
    std::string out;
    for (char c : path)
        if (c != '/' || out.empty() || out.back() != '/') out += c;
    if (out.size() > 1 && out.back() == '/') out.pop_back();
    return out;
}

// An empty user means the current one: a non-empty HOME wins over the user database. An empty
// result tells the callers that no home folder was found.
std::string homeFolder(std::string_view user) {
    if (user.empty()) {
        if (const char* home = std::getenv("HOME"); home && *home) return home;
        if (const passwd* entry = getpwuid(getuid())) return entry->pw_dir;
        return {};
    }
    const passwd* entry = getpwnam(std::string(user).c_str());
    return entry ? entry->pw_dir : std::string();
}

// The position of the extension's dot in the last component, if it has one.
std::optional<std::size_t> extensionDot(const std::string& standardized) {
    std::size_t start = standardized.rfind('/');
    start = start == std::string::npos ? 0 : start + 1;
    std::size_t dot = standardized.rfind('.');
    // A dot before the last component, as in "a.b/c", lies before start; a leading dot lies on it.
    // A dot at the very end has no extension behind it.
    if (dot == std::string::npos || dot <= start || dot + 1 == standardized.size()) return std::nullopt;
    return dot;
}

}  // namespace

platform::URL vx_fileURL(std::string_view path) {
    std::error_code error;
    // With the error code, a path that is missing or cannot be examined counts as no directory
    // instead of throwing.
    return platform::URL::fileURL(path, fs::is_directory(fs::path(std::string(path)), error));
}

platform::URL vx_directoryURL(std::string_view path) { return platform::URL::fileURL(path, true); }

std::string vx_appendingPathComponent(std::string_view path, std::string_view component) {
    // Returned without a joining slash, which would make a relative component absolute.
    if (path.empty()) return standardizedSeparators(component);
    if (component.empty()) return standardizedSeparators(path);
    return standardizedSeparators(std::string(path) + "/" + std::string(component));
}

std::optional<std::string> vx_appendingPathExtension(std::string_view path, std::string_view extension) {
    std::string base = standardizedSeparators(path);
    // Checked after the separators are cleaned, so "//" is refused as the root too, while "a/b/"
    // with "txt" gives "a/b.txt".
    if (base.empty() || base == "/" || extension.find('/') != std::string_view::npos) return std::nullopt;
    return base + "." + std::string(extension);
}

std::string vx_pathExtension(std::string_view path) {
    std::string standardized = standardizedSeparators(path);
    auto dot = extensionDot(standardized);
    return dot ? standardized.substr(*dot + 1) : std::string();
}

std::string vx_lastPathComponent(std::string_view path) {
    std::string standardized = standardizedSeparators(path);
    if (standardized == "/") return standardized;
    std::size_t slash = standardized.rfind('/');
    return slash == std::string::npos ? standardized : standardized.substr(slash + 1);
}

std::string vx_deletingLastPathComponent(std::string_view path) {
    std::string standardized = standardizedSeparators(path);
    if (standardized == "/") return standardized;
    std::size_t slash = standardized.rfind('/');
    if (slash == std::string::npos) return {};
    // A slash at position 0 is the root itself and must stay: "/a" gives "/", not an empty text.
    return slash == 0 ? "/" : standardized.substr(0, slash);
}

std::string vx_deletingPathExtension(std::string_view path) {
    std::string standardized = standardizedSeparators(path);
    auto dot = extensionDot(standardized);
    // Only the last extension goes: "a.tar.gz" becomes "a.tar".
    return dot ? standardized.substr(0, *dot) : standardized;
}

// Works on the path as given, since standardizing would lose the trailing slash: "/a//b/" gives
// "/", "a", "b", "/".
std::vector<std::string> vx_pathComponents(std::string_view path) {
    std::vector<std::string> components;
    if (path.empty()) return components;
    if (path.front() == '/') components.emplace_back("/");
    std::string current;
    for (char c : path) {
        if (c == '/') {
            if (!current.empty()) components.push_back(std::move(current));
            // A moved-from string has an unspecified value, so it is cleared before the next
            // component.
            current.clear();
        } else {
            current += c;
        }
    }
    // The size test keeps the root "/" from being listed twice.
    if (!current.empty())
        components.push_back(std::move(current));
    else if (path.size() > 1 && path.back() == '/')
        components.emplace_back("/");
    return components;
}

std::string vx_expandingTildeInPath(std::string_view path) {
    if (!path.starts_with('~')) return std::string(path);
    std::size_t slash = path.find('/');
    // For "~ann/docs" the slash is at 4 and the user is the 3 characters "ann"; for "~" or
    // "~/docs" it is empty, which means the current user.
    std::string_view user = path.substr(1, slash == std::string_view::npos ? std::string_view::npos : slash - 1);
    std::string home = homeFolder(user);
    // An unknown user leaves the path as it was, tilde included.
    if (home.empty()) return std::string(path);
    return standardizedSeparators(home + std::string(slash == std::string_view::npos ? "" : path.substr(slash)));
}

std::string vx_abbreviatingWithTildeInPath(std::string_view path) {
    std::string home = standardizedSeparators(homeFolder({}));
    std::string standardized = standardizedSeparators(path);
    // With the root as home, nearly any absolute path would match, so nothing is abbreviated.
    if (home.empty() || home == "/") return standardized;
    if (standardized == home) return "~";
    // The slash in the comparison keeps "/home/annex" from matching the home "/home/ann". Copying
    // from home.size() on keeps the slash: "/home/ann/docs" becomes "~/docs".
    if (standardized.starts_with(home + "/")) return std::string("~").append(standardized, home.size());
    return standardized;
}

std::string vx_resolvingSymlinksInPath(std::string_view path) {
    std::string expanded = vx_expandingTildeInPath(path);
    if (!expanded.starts_with('/')) return standardizedSeparators(expanded);
    std::error_code error;
    // weakly_canonical resolves the part that exists and tidies the rest as text, so the path need
    // not exist. On an error, such as a loop of links, the expanded path is returned unresolved.
    fs::path resolved = fs::weakly_canonical(fs::path(expanded), error);
    if (error) return standardizedSeparators(expanded);
    return standardizedSeparators(resolved.string());
}

std::string vx_appendingEllipsis(std::string_view text) { return std::string(text) + "\u2026"; }

std::string vx_appendingColon(std::string_view text) { return std::string(text) + ":"; }

std::string vx_stripAccelerators(std::string_view text) {
    std::string out;
    // Going byte by byte is enough, because in UTF-8 the byte of "&" does not occur inside a
    // longer character.
    for (char c : text)
        if (c != '&') out += c;
    return out;
}

namespace {

// Joins the half-open range from `from` up to, but not including, `to`.
std::string joined(const std::vector<std::string>& characters, std::size_t from, std::size_t to) {
    std::string out;
    for (std::size_t i = from; i < to; ++i) out += characters[i];
    return out;
}

}  // namespace

std::string vx_trimmingPrefix(std::string_view text, std::string_view prefix) {
    const auto characters = platform::graphemeClusters(text);
    const std::size_t count = platform::characterCount(prefix);
    if (count == 0 || count > characters.size()) return std::string(text);
    // Whole characters are compared in decomposed form, so a precomposed "é" matches "e" with a
    // combining accent, while the prefix "e" alone does not match "é" and cannot cut it apart.
    if (platform::canonicalDecomposition(joined(characters, 0, count)) != platform::canonicalDecomposition(prefix))
        return std::string(text);
    return joined(characters, count, characters.size());
}

std::string vx_trimmingSuffix(std::string_view text, std::string_view suffix) {
    const auto characters = platform::graphemeClusters(text);
    const std::size_t count = platform::characterCount(suffix);
    if (count == 0 || count > characters.size()) return std::string(text);
    // The check above ensures that count is no larger than the size, so this unsigned subtraction
    // cannot wrap.
    const std::size_t start = characters.size() - count;
    if (platform::canonicalDecomposition(joined(characters, start, characters.size())) !=
        platform::canonicalDecomposition(suffix))
        return std::string(text);
    return joined(characters, 0, start);
}

std::string vx_padding(std::string_view text, std::size_t length, std::string_view pad, std::size_t startingAt) {
    const std::size_t count = platform::characterCount(text);
    const auto padCharacters = platform::graphemeClusters(pad);
    // Guards both steps below: length - count would wrap for a long text, and an empty pad would
    // mean a remainder by zero.
    if (count >= length || padCharacters.empty()) return std::string(text);
    std::string out;
    // With text "7", length 3, pad "ab" and start 1, the indices are 1 and 0, which gives "ba7".
    for (std::size_t i = 0; i < length - count; ++i) out += padCharacters[(startingAt + i) % padCharacters.size()];
    return out + std::string(text);
}

std::string vx_replacing(std::string_view text, std::size_t offset, std::string_view character) {
    auto characters = platform::graphemeClusters(text);
    if (offset >= characters.size()) return std::string(text);
    // The replacement may be of any length; an empty one removes the character.
    characters[offset] = std::string(character);
    return joined(characters, 0, characters.size());
}

std::string vx_globallyUniqueString() {
    static std::atomic<std::uint64_t> counter{0};
    char tail[64];
    // The counter sets calls within the process apart, even from several threads, since fetch_add
    // is atomic. For process 42 the first tail is "-42-0000000000000001".
    std::snprintf(tail, sizeof tail, "-%d-%016llX", static_cast<int>(getpid()),
                  static_cast<unsigned long long>(counter.fetch_add(1) + 1));
    return platform::UUID().uuidString() + tail;
}

platform::AttributedStringPtr vx_rtfAttributedString(std::string_view text) {
    return platform::attributedStringWithRTF(text);
}

std::vector<platform::StringEncoding> vx_availableStringEncodings(bool sortedByName) {
    std::vector<platform::StringEncoding> encodings = platform::availableStringEncodings();
    if (sortedByName) {
        // The folded names are the sort key; the stable sort is what keeps encodings with equal
        // names in the platform's order.
        std::stable_sort(encodings.begin(), encodings.end(), [](auto a, auto b) {
            return platform::foldCase(platform::localizedNameOfStringEncoding(a)) <
                   platform::foldCase(platform::localizedNameOfStringEncoding(b));
        });
    }
    return encodings;
}

std::map<std::string, std::string> vx_urlQueryItems(std::string_view text) {
    std::map<std::string, std::string> items;
    auto url = platform::URL::fromString(text);
    if (!url || !url->query()) return items;
    // Later items overwrite earlier ones, so a query "a=1&a=2&b" gives a as "2" and b as an empty
    // string. The map orders by name, not by position in the query.
    for (auto& [name, value] : url->queryItems()) items[name] = value.value_or("");
    return items;
}
