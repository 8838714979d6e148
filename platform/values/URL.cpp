/*
 * Splits URL text into components once, in fromString, and answers later questions from the stored
 * parts. User, password and host are stored decoded, while path, query and fragment stay encoded
 * until path() or queryItems() decodes them, so encoded separators are not mistaken for real ones.
 * The builders fileURL and appendingPathComponent assemble encoded text and pass it back through
 * fromString, which keeps text and components in step.
 */
#include <OrvexSDKKit/platform/values/URL.h>

#include <unistd.h>

#include <cctype>
#include <climits>
#include <cstdlib>

namespace platform {

namespace {

// Takes an unsigned char because the ctype functions are undefined for negative values other than
// EOF, which a plain char may hold.
bool isUnreserved(unsigned char c) { return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~'; }

bool isAllowedInURL(unsigned char c) {
    // Unreserved, reserved and the percent sign; everything else must be
    // encoded before it can stand in a URL.
    static constexpr std::string_view other = ":/?#[]@!$&'()*+,;=%";
    return isUnreserved(c) || other.find(static_cast<char>(c)) != std::string_view::npos;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// Decodes in a single pass and leaves malformed escapes as they are: "%4" and "%zz" stay
// unchanged. Decoded output is not scanned again, so "%2541" gives "%41" and not "A".
std::string URL::percentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            int high = hexValue(text[i + 1]);
            int low = hexValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                out.push_back(static_cast<char>(high * 16 + low));
                i += 2;
                continue;
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

// Works on bytes, so a UTF-8 "é" becomes "%C3%A9". A percent sign is encoded to "%25" unless it is
// in the allowed set, so text that is already encoded gets encoded twice.
std::string URL::percentEncode(std::string_view text, std::string_view allowed) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        if (isUnreserved(c) || allowed.find(ch) != std::string_view::npos) {
            out.push_back(ch);
        } else {
            out.push_back('%');
            out.push_back(digits[c >> 4]);
            out.push_back(digits[c & 0x0F]);
        }
    }
    return out;
}

std::optional<URL> URL::fromString(std::string_view text) {
    if (text.empty()) return std::nullopt;
    for (char ch : text)
        if (!isAllowedInURL(static_cast<unsigned char>(ch))) return std::nullopt;

    URL url;
    url.text_ = std::string(text);
    std::string_view rest = text;

    // The fragment must come off before the query, since a fragment may contain "?": "a#b?c" has
    // the fragment "b?c" and no query.
    if (auto hash = rest.find('#'); hash != std::string_view::npos) {
        url.fragment_ = std::string(rest.substr(hash + 1));
        rest = rest.substr(0, hash);
    }
    if (auto question = rest.find('?'); question != std::string_view::npos) {
        url.query_ = std::string(rest.substr(question + 1));
        rest = rest.substr(0, question);
    }
    // A scheme is letters, digits, "+", "-" and "." before the first ":",
    // beginning with a letter.
    if (auto colon = rest.find(':'); colon != std::string_view::npos && colon > 0) {
        auto candidate = rest.substr(0, colon);
        bool valid = std::isalpha(static_cast<unsigned char>(candidate[0]));
        for (char ch : candidate)
            valid = valid && (std::isalnum(static_cast<unsigned char>(ch)) || ch == '+' || ch == '-' || ch == '.');
        if (valid) {
            for (char ch : candidate)
                url.scheme_.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(ch))));
            rest = rest.substr(colon + 1);
        }
    }
    if (rest.substr(0, 2) == "//") {
        rest = rest.substr(2);
        auto slash = rest.find('/');
        std::string_view authority = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash);
        // The last "@" ends the user info, so "u@x@h" gives the user "u@x" and the host "h".
        if (auto at = authority.rfind('@'); at != std::string_view::npos) {
            auto userInfo = authority.substr(0, at);
            authority = authority.substr(at + 1);
            // Split before decoding, so that an encoded colon ("%3A") in the user name does not
            // start the password.
            if (auto colon = userInfo.find(':'); colon != std::string_view::npos) {
                url.user_ = percentDecode(userInfo.substr(0, colon));
                url.password_ = percentDecode(userInfo.substr(colon + 1));
            } else {
                url.user_ = percentDecode(userInfo);
            }
        }
        std::string_view hostPart = authority;
        std::string_view portPart;
        // An IPv6 address contains colons itself, so the brackets decide where the host ends:
        // "[::1]:80" gives the host "::1", without brackets, and port 80.
        if (!authority.empty() && authority.front() == '[') {
            auto close = authority.find(']');
            if (close == std::string_view::npos) return std::nullopt;
            hostPart = authority.substr(1, close - 1);
            auto after = authority.substr(close + 1);
            if (!after.empty()) {
                if (after.front() != ':') return std::nullopt;
                portPart = after.substr(1);
            }
        } else if (auto colon = authority.rfind(':'); colon != std::string_view::npos) {
            hostPart = authority.substr(0, colon);
            portPart = authority.substr(colon + 1);
        }
        if (!portPart.empty()) {
            int port = 0;
            for (char ch : portPart) {
                if (!std::isdigit(static_cast<unsigned char>(ch))) return std::nullopt;
                port = port * 10 + (ch - '0');
                // Checking after each digit keeps the value at 65535 or less before the next
                // multiplication, so a long run of digits cannot overflow the int.
                if (port > 65535) return std::nullopt;
            }
            url.port_ = port;
        }
        url.host_ = percentDecode(hostPart);
    }
    url.path_ = std::string(rest);
    return url;
}

URL URL::fileURL(std::string_view path, bool isDirectory) {
    std::string absolute(path);
    if (absolute.empty() || absolute.front() != '/') {
        char buffer[PATH_MAX];
        std::string cwd = getcwd(buffer, sizeof buffer) ? buffer : "/";
        if (cwd.back() != '/') cwd.push_back('/');
        absolute = cwd + absolute;
    }
    if (isDirectory && absolute.back() != '/') absolute.push_back('/');
    auto url = fromString("file://" + percentEncode(absolute, "/!$&'()*+,;=:@"));
    return *url;
}

std::string URL::path() const {
    std::string decoded = percentDecode(path_);
    if (decoded.size() > 1 && decoded.back() == '/') decoded.pop_back();
    return decoded;
}

// Splits on separators first and decodes afterwards, so "%26" or "%3D" stays inside its item. The
// first "=" divides: "a=b=c&d" gives "a" with "b=c", then "d" without a value. A query that is
// present but empty gives one item with an empty name.
std::vector<std::pair<std::string, std::optional<std::string>>> URL::queryItems() const {
    std::vector<std::pair<std::string, std::optional<std::string>>> items;
    if (!query_) return items;
    std::string_view rest = *query_;
    while (true) {
        auto amp = rest.find('&');
        auto item = rest.substr(0, amp);
        auto equals = item.find('=');
        if (equals == std::string_view::npos) {
            items.emplace_back(percentDecode(item), std::nullopt);
        } else {
            items.emplace_back(percentDecode(item.substr(0, equals)), percentDecode(item.substr(equals + 1)));
        }
        if (amp == std::string_view::npos) break;
        rest = rest.substr(amp + 1);
    }
    return items;
}

std::string URL::lastPathComponent() const {
    std::string decoded = path();
    if (decoded == "/") return decoded;
    auto slash = decoded.rfind('/');
    return slash == std::string::npos ? decoded : decoded.substr(slash + 1);
}

// A dot at the start marks a hidden name, not an extension: ".profile" gives an empty string,
// "a.tar.gz" gives "gz".
std::string URL::pathExtension() const {
    std::string last = lastPathComponent();
    auto dot = last.rfind('.');
    if (dot == std::string::npos || dot == 0) return {};
    return last.substr(dot + 1);
}

std::optional<URL> URL::appendingPathComponent(std::string_view component, bool isDirectory) const {
    std::string base = text_;
    std::string suffix;
    if (auto cut = base.find_first_of("?#"); cut != std::string::npos) {
        suffix = base.substr(cut);
        base.resize(cut);
    }
    if (base.empty() || base.back() != '/') base.push_back('/');
    base += percentEncode(component, "!$&'()*+,;=:@");
    if (isDirectory) base.push_back('/');
    return fromString(base + suffix);
}

}  // namespace platform
