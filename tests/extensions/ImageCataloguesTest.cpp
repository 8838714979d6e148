/*
 * Checks the image and symbol catalogues and the fixed image sizes. Both catalogues are lists of
 * macro calls; the helpers here define the macro, include the list and so obtain all entries
 * without repeating them. The tests then compare flags, names and counts with fixed expectations,
 * which means that adding or removing an entry requires new numbers here. Equality, hashing and
 * the step from symbol to resource name are tested on single values.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include <OrvexSDKKit/extensions/VXImageInfo.h>
#include <OrvexSDKKit/extensions/VXImageSize.h>
#include <OrvexSDKKit/extensions/VXSymbolIconName.h>

namespace {

// The info is held by reference, which works because the accessors return long-lived constants.
// The member name serves as the failure label and as the key for the colour list.
struct Entry {
    const char* member;
    const VXImageInfo& info;
};

std::vector<Entry> imageCatalogue() {
    // The macro turns each catalogue line into one initialiser of this list, with the member's
    // name as text. It must be defined before the include and is removed after it so that the name
    // can be defined again.
    return {
#define VX_IMAGE_INFO(member, name, isTemplate, isVector) {#member, VXImageInfo::member()},
#include <OrvexSDKKit/extensions/VXImageInfoCatalogue.inc>
#undef VX_IMAGE_INFO
    };
}

// Pointers are collected, so the accessors must return references to lasting objects.
std::vector<const VXSymbolIconName*> symbolCatalogue() {
    return {
#define VX_SYMBOL_ICON(member, symbolName) &VXSymbolIconName::member(),
#include <OrvexSDKKit/extensions/VXSymbolIconCatalogue.inc>
#undef VX_SYMBOL_ICON
    };
}

bool endsWith(const std::string& text, const std::string& end) {
    // The length is tested first; otherwise the subtraction would wrap around for a short text and
    // compare would throw.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST(VXImageInfoCatalogue, FlagsFollowTheResources) {
    auto catalogue = imageCatalogue();
    // A changed count stops the test before the entries are examined.
    ASSERT_EQ(catalogue.size(), 69u);
    // Members whose images keep their own colours. A member missing from this set is expected to
    // be a template, so a new coloured image has to be listed here by its member name, not its
    // resource name.
    const std::set<std::string> ownColours = {"logo320x87",
                                              "logoDark320x87",
                                              "logo550x260",
                                              "logoDark550x260",
                                              "zkLogo550x260",
                                              "zkLogoDark550x260",
                                              "buttonsStarOn",
                                              "buttonsStarOnSmall",
                                              "buttonsShowOnlyConnectedOn",
                                              "buttonsShowOnlyConnectedOnSmall",
                                              "orvexServer",
                                              "overviewBg",
                                              "information",
                                              "warning",
                                              "error",
                                              "debug",
                                              "verbose",
                                              "dashboardSwitchTutorialLight",
                                              "dashboardSwitchTutorialDark",
                                              "windowScreenshotLight",
                                              "windowScreenshotDark",
                                              "todoCompleted",
                                              "todoCompletedHover"};
    std::set<std::string> names;
    int vectors = 0;
    for (const auto& [member, info] : catalogue) {
        EXPECT_EQ(info.isVector, endsWith(info.name, ".pdf")) << member;
        EXPECT_EQ(info.isTemplate, !ownColours.count(member)) << member;
        // The flag adds one when true, which gives the number of vector images.
        vectors += info.isVector;
        // The set merges equal names, so its final size falls below 69 if two members point to the
        // same resource.
        names.insert(info.name);
    }
    EXPECT_EQ(vectors, 36);
    EXPECT_EQ(names.size(), 69u) << "every resource is named once";
}

TEST(VXImageInfoCatalogue, ConstantsAreValuesWithFieldEquality) {
    // The next two lines change one flag at a time, so an equality that ignored either would be
    // noticed.
    EXPECT_EQ(VXImageInfo("Key.pdf", true, true), VXImageInfo::key());
    EXPECT_NE(VXImageInfo("Key.pdf", false, true), VXImageInfo::key());
    EXPECT_NE(VXImageInfo("Key.pdf", true, false), VXImageInfo::key());
    // Two calls must give the same address, meaning one shared constant and not a fresh copy.
    EXPECT_EQ(&VXImageInfo::key(), &VXImageInfo::key());
    EXPECT_EQ(VXImageInfo::buttonsRadar().name, "Buttons.Radar.pdf");
    EXPECT_EQ(VXImageInfo::buttonsStarTemplate2x().name, "Buttons.StarButton_Template@2x.png");
    EXPECT_TRUE(VXImageInfo::orvexServer().isVector);
    EXPECT_FALSE(VXImageInfo::orvexServer().isTemplate);
    EXPECT_TRUE(VXImageInfo::buttonsFilterButton().isTemplate);
    EXPECT_FALSE(VXImageInfo::buttonsFilterButton().isVector);
    std::hash<VXImageInfo> hash;
    // Equal values must hash alike, or lookups in unordered containers would miss them.
    EXPECT_EQ(hash(VXImageInfo("Key.pdf", true, true)), hash(VXImageInfo::key()));
}

TEST(VXSymbolIconName, ResourceNameAndImageFollowTheSymbol) {
    VXSymbolIconName gear("gear");
    EXPECT_EQ(gear.fullName(), "sf-gear.pdf");
    EXPECT_EQ(gear.imageInfo(), VXImageInfo("sf-gear.pdf", true, true));
    // An empty symbol name gets no special treatment: prefix and extension are simply joined.
    EXPECT_EQ(VXSymbolIconName("").fullName(), "sf-.pdf");
    EXPECT_EQ(VXImageInfo::symbolIcon(VXSymbolIconName::orvexAppsPlugin()),
              VXImageInfo("sf-orvexapps.plugin.pdf", true, true));
    EXPECT_EQ(VXSymbolIconName("gear"), VXSymbolIconName::gear());
    // Initialising with "=" compiles only while the constructor from text is not explicit.
    VXSymbolIconName fromConstant = "orvexapps.plugin";
    EXPECT_EQ(fromConstant, VXSymbolIconName::orvexAppsPlugin());
    EXPECT_EQ(std::hash<VXSymbolIconName>{}(VXSymbolIconName("gear")), std::hash<VXSymbolIconName>{}(gear));
}

TEST(VXSymbolIconName, CatalogueNamesEverySymbolOnce) {
    auto catalogue = symbolCatalogue();
    ASSERT_EQ(catalogue.size(), 61u);
    // Filling this set relies on both the hash and the equality of symbols. Its size equals the
    // catalogue's only if no symbol appears twice.
    std::unordered_set<VXSymbolIconName> distinct;
    int own = 0;
    for (const auto* symbol : catalogue) {
        EXPECT_EQ(symbol->fullName(), "sf-" + symbol->rawValue() + ".pdf");
        distinct.insert(*symbol);
        // Searching backwards from position 0 can match only at the start, so this counts the
        // symbols with that prefix.
        own += symbol->rawValue().rfind("orvexapps.", 0) == 0;
    }
    EXPECT_EQ(distinct.size(), 61u);
    EXPECT_EQ(own, 18);
    EXPECT_EQ(VXSymbolIconName::infoCircleFill().rawValue(), "info.circle.fill");
    EXPECT_EQ(VXSymbolIconName::orvexAppsOrvexDocServerFill().rawValue(), "orvexapps.orvexdoc.server.fill");
}

TEST(VXImageSize, RawValuesSizesAndDescriptions) {
    const std::uint32_t sizes[] = {14, 16, 18, 24, 28, 32, 48, 96, 128, 256};
    for (auto value : sizes) {
        // Each supported number goes to a size and back, then to a square and a text: 14 gives 14
        // by 14 and "14x14".
        auto size = VXImageSizeFromRawValue(value);
        ASSERT_TRUE(size) << value;
        EXPECT_EQ(rawValue(*size), value);
        EXPECT_EQ(cgSize(*size), (platform::Size{double(value), double(value)}));
        EXPECT_EQ(description(*size), std::to_string(value) + "x" + std::to_string(value));
    }
    // Zero, two values lying between supported sizes and one just above the largest give an empty
    // result; there is no rounding to the nearest size.
    for (std::uint32_t value : {0u, 15u, 20u, 257u}) EXPECT_FALSE(VXImageSizeFromRawValue(value)) << value;
    EXPECT_EQ(VXImageSizeFromRawValue(128), VXImageSize::size128);
    EXPECT_EQ(description(VXImageSize::size128), "128x128");
}

}  // namespace
