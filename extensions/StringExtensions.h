#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <OrvexSDKKit/platform/text/StringEncoding.h>
#include <OrvexSDKKit/platform/ui/text/AttributedString.h>
#include <OrvexSDKKit/platform/values/URL.h>
#include <OrvexSDKKit/core/VXLocalizer.h>

// True when the text is empty or holds only space separators and tabs; a
// line break is not blank.
ORVEXSDKKIT_EXPORT bool vx_isNilOrEmptyOrWhitespace(std::string_view text);
// Also true when there is no text at all.
ORVEXSDKKIT_EXPORT bool vx_isNilOrEmptyOrWhitespace(const std::optional<std::string>& text);
inline bool vx_isNilOrEmptyOrWhitespace(const std::string& text) {
    return vx_isNilOrEmptyOrWhitespace(std::string_view(text));
}
inline bool vx_isNilOrEmptyOrWhitespace(const char* text) {
    return vx_isNilOrEmptyOrWhitespace(std::string_view(text));
}

// Paths, with the platform's rules: "/" separates components, doubled and
// trailing separators are dropped (the root "/" stays).

// A file URL of the path; whether it names a directory is looked up.
ORVEXSDKKIT_EXPORT platform::URL vx_fileURL(std::string_view path);
// A file URL of the path, marked as a directory.
ORVEXSDKKIT_EXPORT platform::URL vx_directoryURL(std::string_view path);
// The path with one more component: one "/" between them, nothing before
// the component of an empty path.
ORVEXSDKKIT_EXPORT std::string vx_appendingPathComponent(std::string_view path, std::string_view component);
// The path with "." and the extension after its last component; nothing
// for an empty path, the root, or an extension holding a "/".
ORVEXSDKKIT_EXPORT std::optional<std::string> vx_appendingPathExtension(std::string_view path,
                                                                        std::string_view extension);
// The last component's text after its last "."; empty when it has none (a
// leading dot, as in ".profile", starts no extension).
ORVEXSDKKIT_EXPORT std::string vx_pathExtension(std::string_view path);
ORVEXSDKKIT_EXPORT std::string vx_lastPathComponent(std::string_view path);
ORVEXSDKKIT_EXPORT std::string vx_deletingLastPathComponent(std::string_view path);
ORVEXSDKKIT_EXPORT std::string vx_deletingPathExtension(std::string_view path);
// The components; an absolute path starts with "/", and a trailing "/" is
// a last component of its own.
ORVEXSDKKIT_EXPORT std::vector<std::string> vx_pathComponents(std::string_view path);
// "~" and "~/..." become the home folder, "~user/..." that user's.
ORVEXSDKKIT_EXPORT std::string vx_expandingTildeInPath(std::string_view path);
// The home folder at the start of the path becomes "~".
ORVEXSDKKIT_EXPORT std::string vx_abbreviatingWithTildeInPath(std::string_view path);
// An absolute path with symbolic links, "." and ".." resolved as far as
// the path exists (after expanding a tilde); a relative path as it is.
ORVEXSDKKIT_EXPORT std::string vx_resolvingSymlinksInPath(std::string_view path);

// Small edits.

ORVEXSDKKIT_EXPORT std::string vx_appendingEllipsis(std::string_view text);  // "…" behind the text
ORVEXSDKKIT_EXPORT std::string vx_appendingColon(std::string_view text);
// Every "&" removed, a doubled one too.
ORVEXSDKKIT_EXPORT std::string vx_stripAccelerators(std::string_view text);
// The text without the prefix (suffix) when it begins (ends) with it,
// comparing characters by canonical equivalence; else unchanged.
ORVEXSDKKIT_EXPORT std::string vx_trimmingPrefix(std::string_view text, std::string_view prefix);
ORVEXSDKKIT_EXPORT std::string vx_trimmingSuffix(std::string_view text, std::string_view suffix);
// The text padded on the left to `length` characters with characters of
// `pad`, taken from `startingAt` on and cycling; a text of that length or
// more is unchanged. Characters are user-perceived characters throughout.
// An empty pad leaves the text as it is; a start beyond the pad wraps.
ORVEXSDKKIT_EXPORT std::string vx_padding(std::string_view text, std::size_t length, std::string_view pad,
                                          std::size_t startingAt);
// The text with the character at `offset` (in characters) replaced by
// `character`; an offset outside the text leaves it unchanged.
ORVEXSDKKIT_EXPORT std::string vx_replacing(std::string_view text, std::size_t offset, std::string_view character);

// A string unique across processes and time on this machine and beyond.
ORVEXSDKKIT_EXPORT std::string vx_globallyUniqueString();
// A new empty string (the host's form).
inline std::string vx_emptyString() { return {}; }

// The text's UTF-8 bytes read as an RTF document; nothing when they are not
// one.
ORVEXSDKKIT_EXPORT platform::AttributedStringPtr vx_rtfAttributedString(std::string_view text);

// The text encodings of the platform, in its order or sorted by their
// readable names (case-insensitively, without a locale; equal names keep
// their order).
ORVEXSDKKIT_EXPORT std::vector<platform::StringEncoding> vx_availableStringEncodings(bool sortedByName);

// The query items of the text read as a URL, name to percent-decoded value;
// an item without a value maps to the empty string and a repeated name keeps
// its last value. Empty when the text is no URL or has no query.
ORVEXSDKKIT_EXPORT std::map<std::string, std::string> vx_urlQueryItems(std::string_view text);

// Localization shortcuts: the text is the key, the localizer the argument.

inline std::string vx_localized(const std::string& key, VXLocalizer& localizer) { return localizer.localize(key); }
// The localizer's printf-style form ("%@") with the arguments.
inline std::string vx_localized(const std::string& key, VXLocalizer& localizer,
                                const std::vector<std::string>& arguments) {
    return localizer.localize(key, arguments);
}
template <class... Texts>
requires(sizeof...(Texts) > 0 && (std::convertible_to<const Texts&, std::string_view> && ...)) std::string
    vx_localized(const std::string& key, VXLocalizer& localizer, const Texts&... arguments) {
    return localizer.localize(key, std::vector<std::string>{std::string(std::string_view(arguments))...});
}
// The localizer's composite form ("{0}") with the arguments.
template <class... Texts>
requires(std::convertible_to<const Texts&, std::string_view>&&...) std::string
    vx_localizedDotNETFormat(const std::string& key, VXLocalizer& localizer, const Texts&... arguments) {
    return localizer.localizeDotNETFormatString(key,
                                                std::vector<std::string>{std::string(std::string_view(arguments))...});
}
inline std::string vx_localizedDotNETFormat(const std::string& key, VXLocalizer& localizer,
                                            const std::vector<std::string>& arguments) {
    return localizer.localizeDotNETFormatString(key, arguments);
}
