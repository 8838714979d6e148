#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform::fido::detail {

// How far a key's CBOR answer may go before libcbor builds it: libcbor
// allocates what an array or map head declares before it has seen a single
// element, and frees nested items recursively.
struct CborLimits {
    // CTAP2 answers nest three levels deep at most (an attestation
    // statement's certificate array inside the answer's map); a key is given
    // room beyond that.
    std::size_t maxDepth = 16;
    // Every item takes a byte at least, and honest answers (the key's
    // information, an attestation) hold a few hundred items at most, in the
    // 2048 bytes libfido2 reads for most commands.
    std::size_t maxItems = 2048;
};

// The outcome of walking the first CBOR item of some bytes: its size, or why
// it is malformed or breaks a limit. The walk reads the bytes only, and what
// it keeps is bounded by the depth limit, never by a declared count.
struct CborCheck {
    std::optional<std::string> fault;
    std::size_t size = 0;
    explicit operator bool() const { return !fault; }
};

inline CborCheck checkCborItem(const std::uint8_t* data, std::size_t length, const CborLimits& limits = {});

// The value of the unsigned integer `key` in the definite map that `data`
// holds (already checked with checkCborItem), when there is one.
inline std::optional<std::uint64_t> cborMapUnsigned(const std::uint8_t* data, std::size_t length, std::uint64_t key);

namespace cbor {

inline constexpr std::uint8_t unsignedInteger = 0, byteString = 2, textString = 3, array = 4, map = 5, tag = 6,
                              simple = 7;
inline constexpr std::uint8_t indefinite = 31;

// One item's head: its major type, additional information and argument.
struct Head {
    std::uint8_t major = 0;
    std::uint8_t info = 0;
    std::uint64_t argument = 0;
    std::size_t size = 0;
};

inline std::optional<std::string> readHead(const std::uint8_t* data, std::size_t length, Head& head) {
    if (length == 0) return "it is cut short";
    head.major = data[0] >> 5;
    head.info = data[0] & 0x1F;
    head.size = 1;
    head.argument = head.info;
    if (head.info >= 28 && head.info <= 30) return "it holds a reserved CBOR head";
    if (head.info == indefinite) {
        if (head.major == unsignedInteger || head.major == 1 || head.major == tag)
            return "it holds an integer or tag of indefinite length";
        return std::nullopt;
    }
    if (head.info < 24) return std::nullopt;
    const std::size_t width = std::size_t{1} << (head.info - 24);
    if (length - 1 < width) return "it is cut short";
    head.argument = 0;
    for (std::size_t i = 0; i < width; ++i) head.argument = head.argument << 8 | data[1 + i];
    head.size += width;
    return std::nullopt;
}

// A container being walked: the items it still holds (definite), or the
// items seen so far until its break (indefinite). Strings of indefinite
// length hold chunks of their own major type.
struct Open {
    std::uint64_t remaining = 0;
    bool indefinite = false;
    std::uint8_t major = 0;
    std::uint64_t seen = 0;
};

}  // namespace cbor

inline CborCheck checkCborItem(const std::uint8_t* data, std::size_t length, const CborLimits& limits) {
    std::vector<cbor::Open> open;
    open.reserve(limits.maxDepth);
    std::size_t at = 0, items = 0;
    auto fail = [&](std::string why) { return CborCheck{std::move(why), at}; };
    // An item ended: the containers it completes end with it.
    auto finish = [&] {
        while (!open.empty()) {
            cbor::Open& innermost = open.back();
            if (innermost.indefinite) {
                ++innermost.seen;
                return;
            }
            if (--innermost.remaining > 0) return;
            open.pop_back();
        }
    };
    do {
        cbor::Head head;
        if (auto fault = cbor::readHead(data + at, length - at, head)) return fail(std::move(*fault));
        const bool inChunks = !open.empty() && open.back().indefinite &&
                              (open.back().major == cbor::byteString || open.back().major == cbor::textString);
        if (head.major == cbor::simple && head.info == cbor::indefinite) {
            if (open.empty() || !open.back().indefinite) return fail("it holds a break outside an indefinite item");
            if (open.back().major == cbor::map && open.back().seen % 2 != 0)
                return fail("a map ends between key and value");
            at += head.size;
            open.pop_back();
            finish();
            continue;
        }
        if (++items > limits.maxItems) return fail("it holds more than " + std::to_string(limits.maxItems) + " items");
        if (inChunks && (head.major != open.back().major || head.info == cbor::indefinite))
            return fail("a string of indefinite length holds a chunk of another kind");
        at += head.size;
        const std::uint64_t left = length - at;
        const bool container = head.major == cbor::array || head.major == cbor::map || head.major == cbor::tag ||
                               ((head.major == cbor::byteString || head.major == cbor::textString) &&
                                head.info == cbor::indefinite);
        if (head.major == cbor::byteString || head.major == cbor::textString) {
            if (head.info != cbor::indefinite && head.argument > left)
                return fail("a string declares " + std::to_string(head.argument) + " bytes where " +
                            std::to_string(left) + " are left");
            if (head.info != cbor::indefinite) at += static_cast<std::size_t>(head.argument);
        } else if (head.major == cbor::array && head.info != cbor::indefinite && head.argument > left) {
            return fail("an array declares " + std::to_string(head.argument) + " items where " + std::to_string(left) +
                        " bytes are left");
        } else if (head.major == cbor::map && head.info != cbor::indefinite && head.argument > left / 2) {
            return fail("a map declares " + std::to_string(head.argument) + " entries where " + std::to_string(left) +
                        " bytes are left");
        }
        if (!container) {
            finish();
            continue;
        }
        if (open.size() >= limits.maxDepth)
            return fail("it nests deeper than " + std::to_string(limits.maxDepth) + " levels");
        const bool endless = head.info == cbor::indefinite;
        const std::uint64_t holds = head.major == cbor::tag   ? 1
                                    : head.major == cbor::map ? head.argument * 2
                                                              : head.argument;
        if (!endless && holds == 0) {
            finish();
            continue;
        }
        open.push_back(cbor::Open{holds, endless, head.major, 0});
    } while (!open.empty());
    return CborCheck{std::nullopt, at};
}

inline std::optional<std::uint64_t> cborMapUnsigned(const std::uint8_t* data, std::size_t length, std::uint64_t key) {
    cbor::Head head;
    if (cbor::readHead(data, length, head) || head.major != cbor::map || head.info == cbor::indefinite)
        return std::nullopt;
    std::size_t at = head.size;
    for (std::uint64_t entry = 0; entry < head.argument; ++entry) {
        cbor::Head found;
        if (cbor::readHead(data + at, length - at, found)) return std::nullopt;
        const bool matches = found.major == cbor::unsignedInteger && found.argument == key;
        auto keySize = checkCborItem(data + at, length - at);
        if (!keySize) return std::nullopt;
        at += keySize.size;
        cbor::Head value;
        if (matches && !cbor::readHead(data + at, length - at, value) && value.major == cbor::unsignedInteger)
            return value.argument;
        auto valueSize = checkCborItem(data + at, length - at);
        if (!valueSize) return std::nullopt;
        at += valueSize.size;
    }
    return std::nullopt;
}

}  // namespace platform::fido::detail
