/*
 * Feeds binary and XML property lists to propertyListWithData and checks that sound ones give the
 * right values and damaged ones give nothing at all. BinaryList builds binary files from raw
 * objects, numbered in the order they are added; finish() then lays out the header, objects,
 * offset table and trailer. Since nothing is validated on the way, a test can write false lengths,
 * references and trailer fields. The damaged files sit in one table, each built when its own test
 * runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/bundles/PropertyListSerialization.h>
#include <OrvexSDKKit/testing/gtest/CaseNames.h>

namespace {

using platform::Data;
using platform::PropertyListValue;
using Bytes = std::vector<std::uint8_t>;

// Writes binary property lists object by object, with 4-byte offsets and
// references, so that a test can damage any part of one.
class BinaryList {
public:
    // The trailer's last three fields, 8 bytes each.
    enum class Field { objectCount = 24, root = 16, tableOffset = 8 };
    // Works on a copy. Each Field's value is its distance from the end of the file, so the eight
    // new bytes are written starting that far back.
    static Data patched(const Data& file, Field field, std::uint64_t value) {
        Bytes bytes = file.bytes();
        Bytes encoded;
        append(encoded, value, 8);
        std::copy(encoded.begin(), encoded.end(), bytes.end() - static_cast<int>(field));
        return Data(std::move(bytes));
    }

    // Adds an object and gives its number.
    std::uint32_t add(Bytes object) {
        // Numbers start at 0 and references use them, so an object may name one that is added
        // later: an array added first refers to the next object as 1.
        objects_.push_back(std::move(object));
        return static_cast<std::uint32_t>(objects_.size() - 1);
    }

    // Packs the type into the high four bits and a length below 15 into the low four; four ASCII
    // characters give 0x54. From 15 on, the low bits are 0xF and the length follows as an integer
    // object of eight bytes. The length is not compared with the content, which the damaged lists
    // use.
    static Bytes marker(std::uint8_t type, std::uint64_t length) {
        if (length < 15) return {static_cast<std::uint8_t>(type << 4 | length)};
        Bytes bytes{static_cast<std::uint8_t>(type << 4 | 0xF), 0x13};
        append(bytes, length, 8);
        return bytes;
    }
    // The low bits hold the power of two that gives the width, so 7 in two bytes becomes 0x11,
    // 0x00, 0x07. Callers should keep to widths of 1, 2, 4, 8 or 16, the ones for which marker and
    // byte count agree.
    static Bytes integer(std::uint64_t value, int width = 8) {
        std::uint8_t power = width == 16 ? 4 : width == 8 ? 3 : width == 4 ? 2 : width == 2 ? 1 : 0;
        Bytes bytes{static_cast<std::uint8_t>(0x10 | power)};
        // Sixteen bytes are written as a zero upper half and the value below it. That keeps a
        // value past the signed range positive, whereas the same bits in eight bytes read as
        // negative.
        if (width == 16) append(bytes, 0, 8);
        append(bytes, value, width == 16 ? 8 : width);
        return bytes;
    }
    static Bytes ascii(const std::string& text) {
        Bytes bytes = marker(0x5, text.size());
        bytes.insert(bytes.end(), text.begin(), text.end());
        return bytes;
    }
    // The length counts 16-bit units, not bytes or characters: an emoji outside the basic plane
    // takes two units and so four bytes.
    static Bytes utf16(const std::u16string& text) {
        Bytes bytes = marker(0x6, text.size());
        for (char16_t unit : text) append(bytes, unit, 2);
        return bytes;
    }
    static Bytes array(const std::vector<std::uint32_t>& references) {
        Bytes bytes = marker(0xA, references.size());
        for (auto reference : references) append(bytes, reference, 4);
        return bytes;
    }
    // Stores the references to the keys first and then those to the values. The marker gives the
    // number of pairs, taken from the keys, so both lists need the same size.
    static Bytes dictionary(const std::vector<std::uint32_t>& keys, const std::vector<std::uint32_t>& values) {
        Bytes bytes = marker(0xD, keys.size());
        for (auto reference : keys) append(bytes, reference, 4);
        for (auto reference : values) append(bytes, reference, 4);
        return bytes;
    }

    // Root is the number of the object where reading starts, so tests that add the container first
    // can leave it at 0. The builder is not changed.
    Data finish(std::uint64_t root = 0) const {
        Bytes bytes{'b', 'p', 'l', 'i', 's', 't', '0', '0'};
        std::vector<std::uint64_t> offsets;
        for (const auto& object : objects_) {
            // Noted before the object is appended, so it marks the object's first byte; the first
            // one is 8, just past the header.
            offsets.push_back(bytes.size());
            bytes.insert(bytes.end(), object.begin(), object.end());
        }
        std::uint64_t tableOffset = bytes.size();
        for (auto offset : offsets) append(bytes, offset, 4);
        // Starts the trailer of 32 bytes: six zeros, two size bytes and three fields of eight
        // bytes. The field distances in patched() rely on these three coming last.
        bytes.insert(bytes.end(), 6, 0);
        bytes.push_back(4);  // offset size
        bytes.push_back(4);  // reference size
        append(bytes, objects_.size(), 8);
        append(bytes, root, 8);
        append(bytes, tableOffset, 8);
        return Data(std::move(bytes));
    }

private:
    // Writes the highest byte first, as the format requires: 0x0102 in two bytes shifts by 8 and
    // then by 0. The cast keeps the low eight bits of each shift.
    static void append(Bytes& bytes, std::uint64_t value, int width) {
        for (int shift = 8 * (width - 1); shift >= 0; shift -= 8)
            bytes.push_back(static_cast<std::uint8_t>(value >> shift));
    }
    std::vector<Bytes> objects_;
};

// The value goes in without escaping, so a test can pass broken markup or a NUL byte through to
// the reader.
std::string xmlList(const std::string& value) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">" +
           value + "</plist>\n";
}

// Arrays nested `levels` deep around an empty one.
Data nestedBinary(int levels) {
    // For two levels, object 0 refers to 1, object 1 refers to 2, and object 2 is the empty array,
    // so the file holds levels + 1 objects.
    BinaryList list;
    for (int level = 0; level < levels; ++level) list.add(BinaryList::array({static_cast<std::uint32_t>(level + 1)}));
    list.add(BinaryList::array({}));
    return list.finish();
}

Data nestedXML(int levels) {
    std::string value;
    // Runs once more than levels because the innermost, empty array is written too, which gives
    // the same shape as nestedBinary.
    for (int level = 0; level <= levels; ++level) value += "<array>";
    for (int level = 0; level <= levels; ++level) value += "</array>";
    return Data::fromString(xmlList(value));
}

TEST(PropertyListSerialization, ReadsBinaryAndXMLValues) {
    BinaryList list;
    auto name = list.add(BinaryList::ascii("name"));
    // This object is referred to twice, as the value of "name" and as the last array item; sharing
    // alone is no damage.
    auto text = list.add(BinaryList::utf16(u"caf\u00e9 \U0001F600"));
    auto numbers = list.add(BinaryList::ascii("numbers"));
    // All bits set in an eight-byte integer are read as signed, so the expected value is -1.
    auto minusOne = list.add(BinaryList::integer(std::numeric_limits<std::uint64_t>::max()));
    auto seven = list.add(BinaryList::integer(7, 2));
    auto items = list.add(BinaryList::array({minusOne, seven, text}));
    list.add(BinaryList::dictionary({name, numbers}, {text, items}));
    // The dictionary was added last, after the six objects it leads to, so the root is 6 and not
    // the default.
    auto value = platform::propertyListWithData(list.finish(6));
    ASSERT_TRUE(value);
    ASSERT_TRUE(value->dictionary());
    EXPECT_EQ(*value->dictionary()->at("name").string(), "caf\u00e9 \U0001F600");
    const auto& array = *value->dictionary()->at("numbers").array();
    ASSERT_EQ(array.size(), 3u);
    EXPECT_EQ(array[0].exactInt64(), -1);
    EXPECT_EQ(array[1].exactInt64(), 7);
    EXPECT_EQ(*array[2].string(), "caf\u00e9 \U0001F600");
}

// Puts 2^64 - 1 into a binary and an XML list. It fits neither an Int64 nor, exactly, a double, so
// both exact conversions must fail, while the Number underneath still gives the full unsigned
// value.
TEST(PropertyListSerialization, UnsignedValuesPastTheSignedRangeFailTheIntegerCheck) {
    BinaryList list;
    list.add(BinaryList::array({1}));
    list.add(BinaryList::integer(std::numeric_limits<std::uint64_t>::max(), 16));
    const Data files[] = {
        list.finish(),
        Data::fromString(xmlList("<array><integer>18446744073709551615</integer></array>")),
    };
    for (const auto& file : files) {
        auto value = platform::propertyListWithData(file);
        // Joins both conditions so that the array is dereferenced below only when it exists.
        ASSERT_TRUE(value && value->array());
        const auto& number = value->array()->front();
        EXPECT_FALSE(number.exactInt64());
        EXPECT_FALSE(number.exactDouble());
        ASSERT_TRUE(number.number());
        EXPECT_EQ(number.number()->uint64Value(), std::numeric_limits<std::uint64_t>::max());
    }
}

TEST(PropertyListSerialization, WalksLongArraysInOrder) {
    constexpr std::uint32_t count = 65536;
    BinaryList list;
    std::vector<std::uint32_t> references;
    // Shifted by one because the array itself is object 0.
    for (std::uint32_t i = 0; i < count; ++i) references.push_back(i + 1);
    list.add(BinaryList::array(references));
    for (std::uint32_t i = 0; i < count; ++i) list.add(BinaryList::integer(i, 4));
    auto value = platform::propertyListWithData(list.finish());
    ASSERT_TRUE(value && value->array());
    ASSERT_EQ(value->array()->size(), count);
    // Samples sixteen places across the array, enough to notice a shift or a swap without 65536
    // separate checks.
    for (std::uint32_t i = 0; i < count; i += 4099) EXPECT_EQ((*value->array())[i].exactInt64(), i);
}

TEST(PropertyListSerialization, NestingUpToTheLimitReadsInBothFormats) {
    for (const auto& file : {nestedBinary(512), nestedXML(512)}) {
        auto value = platform::propertyListWithData(file);
        ASSERT_TRUE(value);
        int depth = 0;
        // Follows the first element down to the empty array and counts the arrays around it, so
        // the innermost one is not part of the 512.
        for (const PropertyListValue* level = &*value; !level->array()->empty(); level = &level->array()->front())
            ++depth;
        EXPECT_EQ(depth, 512);
    }
}

// Keeps a function rather than finished data, so the very large files are built only while their
// own test runs.
struct DamagedList {
    const char* name;
    std::function<Data()> make;
    friend void PrintTo(const DamagedList& list, std::ostream* out) { *out << list.name; }
};

using namespace std::string_literals;

const DamagedList damagedLists[] = {
    {"NulInAUTF16String",
     [] {
         BinaryList list;
         list.add(BinaryList::array({1}));
         // The explicit length of 3 keeps the NUL inside the string; from the bare literal, the
         // text would end before it.
         list.add(BinaryList::utf16(std::u16string(u"a\0b", 3)));
         return list.finish();
     }},
    {"NulInAUTF16Key",
     [] {
         BinaryList list;
         list.add(BinaryList::dictionary({1}, {2}));
         list.add(BinaryList::utf16(std::u16string(u"k\0", 2)));
         list.add(BinaryList::ascii("value"));
         return list.finish();
     }},
    {"NulInAnASCIIKey",
     [] {
         BinaryList list;
         list.add(BinaryList::dictionary({1}, {2}));
         list.add(BinaryList::ascii(std::string("k\0", 2)));
         list.add(BinaryList::ascii("value"));
         return list.finish();
     }},
    {"KeyThatIsNoString",
     [] {
         BinaryList list;
         // Key and value both refer to the integer, so the one thing wrong is the type of the key.
         list.add(BinaryList::dictionary({1}, {1}));
         list.add(BinaryList::integer(1));
         return list.finish();
     }},
    {"BinaryNestedPastTheLimit", [] { return nestedBinary(513); }},
    {"BinaryNested100000Deep", [] { return nestedBinary(100000); }},
    {"XMLNestedPastTheLimit", [] { return nestedXML(513); }},
    {"XMLNested1000000Deep", [] { return nestedXML(1000000); }},
    {"XMLNestingHiddenInAttributes",
     [] {
         std::string value;
         // To an XML parser these are 100000 empty elements side by side. A scan that ended each
         // tag at the first closing bracket, the one inside the quotes, would take them for arrays
         // nested that deep.
         for (int level = 0; level < 100000; ++level) value += "<array a=\">\"/>";
         return Data::fromString(xmlList(value));
     }},
    // pugixml ends the processing instruction at the first "?>", libplist
    // only outside quotes, and then meets the NUL.
    {"XMLNulPastAQuotedProcessingInstructionEnd",
     [] { return Data::fromString("<?l \"?><t/>\0\"?><string>\0</string>"s); }},
    {"XMLNestingHiddenPastANul",
     [] { return Data::fromString("<?l \"?><t/>\0\"?>"s + nestedXML(1000000).toString()); }},
    {"XMLNulInAString", [] { return Data::fromString(xmlList("<string>a\0b</string>"s)); }},
    {"XMLNulInAKey", [] { return Data::fromString(xmlList("<dict><key>k\0</key><string>v</string></dict>"s)); }},
    {"XMLDecimalReferenceToU0000", [] { return Data::fromString(xmlList("<string>a&#0;b</string>")); }},
    {"XMLHexadecimalReferenceToU0000", [] { return Data::fromString(xmlList("<string>a&#x0000;b</string>")); }},
    {"XMLReferenceToU0000InAKey",
     [] { return Data::fromString(xmlList("<dict><key>&#X0;</key><string>v</string></dict>")); }},
    {"HugeArrayCount",
     [] {
         BinaryList list;
         // At four bytes a reference, this count needs more than 64 bits can hold and wraps to a
         // bogus size. The file has room for a single reference.
         Bytes array = BinaryList::marker(0xA, 0x7FFFFFFFFFFFFFFF);
         array.insert(array.end(), {0, 0, 0, 0});
         list.add(array);
         return list.finish();
     }},
    {"HugeDictionaryCount",
     [] {
         BinaryList list;
         // Each pair takes eight bytes, so the size is 2^65 + 8, which wraps to 8 in 64 bits.
         // Exactly eight bytes follow, so a bounds check on the wrapped product would let the
         // count through.
         Bytes dictionary = BinaryList::marker(0xD, 0x4000000000000001);
         dictionary.insert(dictionary.end(), {0, 0, 0, 1, 0, 0, 0, 1});
         list.add(dictionary);
         list.add(BinaryList::ascii("k"));
         return list.finish();
     }},
    {"HugeStringLength",
     [] {
         BinaryList list;
         list.add(BinaryList::array({1}));
         // The largest 64-bit length: adding any position to it wraps round, while one character
         // is really there.
         Bytes text = BinaryList::marker(0x5, 0xFFFFFFFFFFFFFFFF);
         text.push_back('a');
         list.add(text);
         return list.finish();
     }},
    {"HugeUTF16Length",
     [] {
         BinaryList list;
         list.add(BinaryList::array({1}));
         // Two bytes for each unit give 2^64 + 2, which wraps to 2, just the number of bytes that
         // follow.
         Bytes text = BinaryList::marker(0x6, 0x8000000000000001);
         text.insert(text.end(), {0, 'a'});
         list.add(text);
         return list.finish();
     }},
    {"HugeObjectCount",
     [] {
         BinaryList list;
         list.add(BinaryList::array({}));
         // The file holds one object, but the trailer now claims 2^60 of them.
         return BinaryList::patched(list.finish(), BinaryList::Field::objectCount, 0x1000000000000000);
     }},
    {"ReferencePastTheEnd",
     [] {
         BinaryList list;
         // The first reference is good and the second names object 5, though only 0 and 1 exist.
         list.add(BinaryList::array({1, 5}));
         list.add(BinaryList::integer(1));
         return list.finish();
     }},
    {"RootPastTheEnd",
     [] {
         BinaryList list;
         list.add(BinaryList::array({}));
         // With a single object the only valid root is 0, so 1 is the nearest number past the end.
         return BinaryList::patched(list.finish(), BinaryList::Field::root, 1);
     }},
    {"OffsetTablePastTheEnd",
     [] {
         BinaryList list;
         list.add(BinaryList::array({}));
         // Close to the top of the 64-bit range and far beyond the file.
         return BinaryList::patched(list.finish(), BinaryList::Field::tableOffset, 0xFFFFFFFFFFFFFF00);
     }},
    {"OffsetPastTheObjects",
     [] {
         BinaryList list;
         list.add(BinaryList::array({1}));
         list.add(BinaryList::integer(1));
         // The second offset of the table points into the table itself.
         Bytes bytes = list.finish().bytes();
         // Steps back over the 32-byte trailer to the last byte of the table, the low byte of the
         // second offset. That offset goes from 13 to 255, while the objects end before byte 22.
         bytes[bytes.size() - 32 - 1] = 0xFF;
         return Data(bytes);
     }},
    {"ArrayInsideItself",
     [] {
         BinaryList list;
         // The array's only element is itself, so following references without remembering the
         // path would never end.
         list.add(BinaryList::array({0}));
         return list.finish();
     }},
    {"TwoArraysInsideEachOther",
     [] {
         BinaryList list;
         // The root is not part of the cycle: it leads to array 2, which holds array 3, which
         // holds array 2 again. Watching for a return to the root would not be enough.
         list.add(BinaryList::dictionary({1}, {2}));
         list.add(BinaryList::ascii("loop"));
         list.add(BinaryList::array({3}));
         list.add(BinaryList::array({2}));
         return list.finish();
     }},
    {"SharingThatDoublesEachLevel",
     [] {
         // 64 objects that would spell out 2^64 values.
         BinaryList list;
         // Names the next object twice at each level. The chain is 64 arrays deep, well within the
         // 512 that are allowed, so the nesting limit alone would not refuse it.
         for (std::uint32_t level = 0; level < 64; ++level) list.add(BinaryList::array({level + 1, level + 1}));
         list.add(BinaryList::integer(1));
         return list.finish();
     }},
    {"NoObjects", [] { return BinaryList().finish(); }},
    {"HeaderAndTrailerOnly",
     [] {
         Bytes bytes{'b', 'p', 'l', 'i', 's', 't', '0', '0'};
         // The added bytes are zeros, so the trailer claims no objects and gives both the offset
         // size and the reference size as 0.
         bytes.resize(8 + 32);
         return Data(bytes);
     }},
};

// Leaves out the document type that xmlList writes, so these tests also show that a list reads
// without one.
std::string xmlPropertyList(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body + "</plist>";
}

// `levels` containers, each the only value of the one around it, with a text
// at the bottom.
std::string nested(int levels, bool dictionaries) {
    // Each dictionary needs a key in front of its value, so the opening text brings one along; an
    // array needs nothing more.
    std::string open = dictionaries ? "<dict><key>k</key>" : "<array>";
    std::string close = dictionaries ? "</dict>" : "</array>";
    std::string body;
    for (int i = 0; i < levels; ++i) body += open;
    body += "<string>bottom</string>";
    for (int i = 0; i < levels; ++i) body += close;
    return xmlPropertyList(body);
}

std::optional<PropertyListValue> read(const std::string& text) {
    return platform::propertyListWithData(platform::Data::fromString(text));
}

// Files nest a few levels; a list nested thousands deep is made to exhaust
// the reader's stack and is refused whole, arrays and dictionaries alike.
TEST(PropertyListSerialization, NestingIsBoundedAndADeeperListIsRefusedWhole) {
    for (bool dictionaries : {false, true}) {
        SCOPED_TRACE(dictionaries ? "dictionaries" : "arrays");
        auto deepButFine = read(nested(512, dictionaries));
        ASSERT_TRUE(deepButFine);
        // Points into the value read above, which has to stay alive for the whole walk.
        const PropertyListValue* value = &*deepButFine;
        // Goes down one container a step, so after 512 steps the pointer must be at the text. A
        // level lost or added would make one of the assertions fail.
        for (int level = 0; level < 512; ++level) {
            if (dictionaries) {
                ASSERT_TRUE(value->dictionary()) << level;
                value = &value->dictionary()->at("k");
            } else {
                ASSERT_TRUE(value->array()) << level;
                value = &value->array()->front();
            }
        }
        ASSERT_TRUE(value->string());
        EXPECT_EQ(*value->string(), "bottom");

        EXPECT_FALSE(read(nested(5000, dictionaries)));
    }
}

// Only a reference that stands for U+0000 spoils a list; the others read as
// their characters, in keys and strings alike.
TEST(PropertyListSerialization, CharacterReferencesReadAsTheirCharacters) {
    // The key is spelt with a hexadecimal K, a decimal e and a plain y. The value mixes both
    // notations, a leading zero, an upper-case X and a character beyond 16 bits, and must come out
    // as two line feeds, a space, an A and U+10000.
    auto list = read(
        xmlPropertyList("<dict><key>&#x4B;&#101;y</key><string>&#10;&#x0A;&#X20;&#65;&#x10000;</string></dict>"));
    ASSERT_TRUE(list);
    ASSERT_TRUE(list->dictionary());
    // The lookup uses the decoded name, so it would throw if the references in the key had been
    // left as written.
    const auto& value = list->dictionary()->at("Key");
    ASSERT_TRUE(value.string());
    EXPECT_EQ(*value.string(), "\n\n A\U00010000");
}

class DamagedPropertyList : public ::testing::TestWithParam<DamagedList> {};

// Passes when no value comes back. A crash or an endless walk on one of these files would show up
// here too, under the name of its row.
TEST_P(DamagedPropertyList, GivesNothing) { EXPECT_FALSE(platform::propertyListWithData(GetParam().make())); }

INSTANTIATE_TEST_SUITE_P(Files, DamagedPropertyList, ::testing::ValuesIn(damagedLists),
                         testkit::NamedBy<&DamagedList::name>());

}  // namespace
