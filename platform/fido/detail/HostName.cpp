#include <OrvexSDKKit/platform/fido/detail/HostName.h>

#include <arpa/inet.h>
#include <unicode/uidna.h>

#include <algorithm>
#include <cstdint>
#include <memory>

namespace platform::fido::detail {

namespace {

std::optional<std::string> canonicalAddress(int family, const std::string& text) {
    unsigned char address[16];
    if (inet_pton(family, text.c_str(), address) != 1) return std::nullopt;
    char buffer[INET6_ADDRSTRLEN];
    if (!inet_ntop(family, address, buffer, sizeof buffer)) return std::nullopt;
    return std::string(buffer);
}

// Characters that end or escape a host in a URL, and controls; checked
// after mapping too, since full-width forms map onto some of them.
bool hasForbiddenCharacter(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f || std::string_view("#%/:<>?@[\\]^|").find(c) != std::string_view::npos;
    });
}

bool isDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<std::string> toASCII(std::string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UIDNA, decltype(&uidna_close)> idna(
        uidna_openUTS46(UIDNA_NONTRANSITIONAL_TO_ASCII | UIDNA_CHECK_BIDI | UIDNA_CHECK_CONTEXTJ, &status),
        uidna_close);
    if (U_FAILURE(status)) return std::nullopt;
    UIDNAInfo info = UIDNA_INFO_INITIALIZER;
    std::string result(text.size() * 4 + 64, '\0');
    const auto length = uidna_nameToASCII_UTF8(idna.get(), text.data(), static_cast<int32_t>(text.size()),
                                               result.data(), static_cast<int32_t>(result.size()), &info, &status);
    // As browsers do, hyphen placement and DNS lengths are not checked.
    constexpr std::uint32_t tolerated = UIDNA_ERROR_LEADING_HYPHEN | UIDNA_ERROR_TRAILING_HYPHEN |
                                        UIDNA_ERROR_HYPHEN_3_4 | UIDNA_ERROR_EMPTY_LABEL | UIDNA_ERROR_LABEL_TOO_LONG |
                                        UIDNA_ERROR_DOMAIN_NAME_TOO_LONG;
    if (U_FAILURE(status) || (info.errors & ~tolerated) != 0) return std::nullopt;
    result.resize(static_cast<std::size_t>(length));
    return result;
}

}  // namespace

std::optional<HostName> parseHostName(std::string_view text) {
    if (text.empty()) return std::nullopt;
    if (text.front() == '[') {
        if (text.size() < 3 || text.back() != ']') return std::nullopt;
        auto address = canonicalAddress(AF_INET6, std::string(text.substr(1, text.size() - 2)));
        if (!address) return std::nullopt;
        return HostName{*address, true, true};
    }
    // Percent escapes and the characters that end a host never belong in one.
    if (hasForbiddenCharacter(text)) return std::nullopt;
    auto ascii = toASCII(text);
    if (!ascii || ascii->empty() || hasForbiddenCharacter(*ascii)) return std::nullopt;
    // A name whose last label is a number is an IPv4 address or nothing.
    std::string_view name = *ascii;
    if (name.back() == '.') name.remove_suffix(1);
    const auto lastDot = name.rfind('.');
    const auto lastLabel = lastDot == std::string_view::npos ? name : name.substr(lastDot + 1);
    if (isDigits(lastLabel)) {
        auto address = canonicalAddress(AF_INET, std::string(name));
        if (!address) return std::nullopt;
        return HostName{*address, true, false};
    }
    return HostName{*ascii, false, false};
}

}  // namespace platform::fido::detail
