#include <gtest/gtest.h>

#include <string>

#include <OrvexSDKKit/platform/bundles/PropertyListSerialization.h>

namespace {

using platform::PropertyListValue;

std::string xmlPropertyList(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body + "</plist>";
}

// `levels` containers, each the only value of the one around it, with a text
// at the bottom.
std::string nested(int levels, bool dictionaries) {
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
        const PropertyListValue* value = &*deepButFine;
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

}  // namespace
