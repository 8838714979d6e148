#pragma once

// Checks that property list bytes are safe to hand to libplist, which
// trusts its input: version 2.2 asserts on U+0000 in a UTF-16 string,
// recurses once per nesting level and copies shared objects. Private to the
// library.

#include <cstdint>
#include <span>
#include <string_view>

namespace platform::detail {

// Whether the bytes are a binary property list ("bplist00") whose trailer,
// offset table and object references are consistent and whose objects all
// lie within the bytes: every reference names an object, no object contains
// itself, no value lies deeper than `maximumDepth` (the top value is at
// depth 0), no string or key holds U+0000, every key is a string, and the
// values the references spell out, shared ones counted each time, are no
// more than one per byte plus a little. One pass, iterative, with memory
// proportional to the number of objects.
bool binaryPropertyListIsSound(std::span<const std::uint8_t> bytes, int maximumDepth);

// Whether the text is an XML document that holds no NUL byte and no
// character reference that may stand for U+0000, whose elements lie no
// deeper than `maximumDepth` (the root element at depth 1) and whose
// comments, CDATA sections, processing instructions, document type and
// attribute values hold no '<' or '>'. libplist's own parser sees the same
// elements in such a document however it reads those constructs, so the
// depth is its depth, and no string it makes holds a NUL.
bool xmlPropertyListIsPlain(std::string_view text, int maximumDepth);

}  // namespace platform::detail
