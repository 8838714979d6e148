// Property lists in both formats, as every reader of preferences and bundle
// information gets them; the walk touches every value the reader made.
#include <OrvexSDKKit/platform/bundles/PropertyList.h>
#include <OrvexSDKKit/platform/bundles/PropertyListSerialization.h>

#include <support/FuzzCheck.h>

namespace {

std::size_t walk(const platform::PropertyListValue& value) {
    std::size_t count = 1;
    if (const auto* array = value.array()) {
        for (const auto& item : *array) count += walk(item);
    } else if (const auto* dictionary = value.dictionary()) {
        for (const auto& [key, item] : *dictionary) count += key.size() + walk(item);
    } else {
        (void)value.exactBool();
        (void)value.exactInt64();
        (void)value.exactDouble();
    }
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    if (auto list = platform::propertyListWithData(fuzz::data(bytes, size))) walk(*list);
    const auto text = fuzz::text(bytes, size);
    auto entries = platform::readPropertyListDictionary(text);
    auto scalars = platform::readPropertyListScalars(text);
    // Both read the same top-level dictionary, one with the kinds.
    FUZZ_CHECK(entries.has_value() == scalars.has_value());
    if (entries) {
        FUZZ_CHECK(entries->size() == scalars->size());
        for (const auto& [key, scalar] : *scalars) FUZZ_CHECK(entries->at(key) == scalar.text);
    }
    return 0;
}
