/*
 * Checks how a palette collection filters, indexes and searches its palettes, and how a colour
 * manager finds colours by full name in the collection it was given. The helpers build small
 * palettes in memory, and most lookups compare shared pointers, so a match means the very same
 * object and not an equal one. The manager tests change palettes after handing them over, which
 * shows when its index is rebuilt.
 */
#include <gtest/gtest.h>

#include "PaletteTestSupport.h"
#include <OrvexSDKKit/palettes/VXColorManager.h>
#include <OrvexSDKKit/palettes/VXColorPaletteCollection.h>
#include <OrvexSDKKit/platform/values/NotFound.h>

namespace {

using palettetests::hex;

// Colours are added in list order. addColor also ties a colour to its palette, so a colour passed
// to two palettes ends up named by the later one.
VXColorPalettePtr paletteWith(const char* name, bool userInterface, bool terminal,
                              std::initializer_list<VXColorPtr> colors) {
    auto palette = std::make_shared<VXColorPalette>(name, userInterface, terminal);
    for (const auto& color : colors) palette->addColor(color);
    return palette;
}

VXColorPtr colorOf(const char* name, const char* plain) { return std::make_shared<VXColor>(name, hex(plain)); }

TEST(VXColorPaletteCollection, KeepsSubsetsByFlag) {
    auto ui = paletteWith("UI", true, false, {});
    auto term = paletteWith("Term", false, true, {});
    auto both = paletteWith("Both", true, true, {});
    VXColorPaletteCollection collection({ui, term, both});

    EXPECT_EQ(collection.numberOfColorPalettes(), 3);
    EXPECT_EQ(collection.numberOfUserInterfaceColorPalettes(), 2);
    // An index counts within the subset: `both` is at 1 here, after `ui`, but at 2 in the whole
    // collection.
    EXPECT_EQ(collection.userInterfaceColorPaletteAtIndex(1), both);
    EXPECT_EQ(collection.indexOfUserInterfaceColorPalette(term), platform::notFound);
    EXPECT_EQ(collection.numberOfTerminalColorPalettes(), 2);
    EXPECT_EQ(collection.terminalColorPaletteAtIndex(0), term);
    EXPECT_EQ(collection.indexOfTerminalColorPalette(both), 1);
    EXPECT_EQ(collection.colorPaletteAtIndex(-1), nullptr);
    EXPECT_EQ(collection.colorPaletteAtIndex(3), nullptr);
    EXPECT_EQ(collection.terminalColorPaletteAtIndex(2), nullptr);
    EXPECT_EQ(collection.indexOfColorPalette(both), 2);
    // Palettes are found by identity; a new one with the same name and flags is not in the
    // collection.
    EXPECT_EQ(collection.indexOfColorPalette(paletteWith("UI", true, false, {})), platform::notFound);

    VXColorPaletteCollection single({both});
    EXPECT_EQ(single.numberOfUserInterfaceColorPalettes(), 1);
    EXPECT_EQ(single.numberOfTerminalColorPalettes(), 1);
}

TEST(VXColorPaletteCollection, SubsetFormsFollowARedefinedSubset) {
    struct OnlyFirst : VXColorPaletteCollection {
        using VXColorPaletteCollection::VXColorPaletteCollection;
        // Answers the first palette although its flag is off, so the result differs from what
        // filtering by flag would give.
        std::vector<VXColorPalettePtr> userInterfaceColorPalettes() const override { return {colorPalettes()[0]}; }
    };
    auto first = paletteWith("A", false, false, {});
    OnlyFirst collection({first, paletteWith("B", true, false, {})});
    EXPECT_EQ(collection.numberOfUserInterfaceColorPalettes(), 1);
    // The index is what tells the two apart: filtering by flag would also count one palette, but
    // it would be "B".
    EXPECT_EQ(collection.userInterfaceColorPaletteAtIndex(0), first);
    EXPECT_EQ(collection.indexOfUserInterfaceColorPalette(first), 0);
}

TEST(VXColorPaletteCollection, ResolvesAddressesAtTheFirstDot) {
    auto red = colorOf("Red", "#FF0000");
    auto nested = colorOf("X.Y", "#00FF00");
    VXColorPaletteCollection collection({paletteWith("Basic", true, false, {red, nested})});
    struct Case {
        const char* address;
        VXColorPtr expected;
    };
    // Only the first dot splits palette from colour. "Basic.X.Y" asks "Basic" for "X.Y", and
    // "Basic.Basic.Red" asks it for "Basic.Red", from which the palette strips its own name once
    // more. Case counts, and an address without a palette part finds nothing.
    const Case cases[] = {
        {"Basic.Red", red},     {"Red", nullptr},         {".Red", nullptr},     {"Basic.", nullptr},
        {"Other.Red", nullptr}, {"Basic.Basic.Red", red}, {"Basic.X.Y", nested}, {"basic.Red", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(collection.colorNamed(c.address), c.expected);
    }
    EXPECT_EQ(collection.colorPaletteNamed("Basic")->name(), "Basic");
    EXPECT_EQ(collection.colorPaletteNamed("basic"), nullptr);
}

TEST(VXColorPaletteCollection, MatchesColorsWithAndWithoutContext) {
    auto plainOnly = colorOf("Plain", "#101010");
    auto varied = colorOf("Varied", "#202020");
    varied->setDarkColor(hex("#303030"));
    varied->setLightColor(hex("#404040"));
    VXColorPaletteCollection collection(
        {paletteWith("Neither", false, false, {plainOnly}), paletteWith("UI", true, false, {varied})});

    // Without a context the variants are searched too, so the light value finds the colour.
    EXPECT_EQ(collection.colorMatchingColor(hex("#404040"), std::nullopt), varied);
    EXPECT_EQ(collection.colorMatchingColor(hex("#303030"), VXColorContext::dark), varied);
    // With a context the variant stands in for the plain colour: the dark value is #303030, so the
    // plain #202020 no longer matches.
    EXPECT_EQ(collection.colorMatchingColor(hex("#202020"), VXColorContext::dark), nullptr);
    // A colour without a dark variant is compared by its plain value. Its palette has neither flag
    // set, so the search is not limited to a subset.
    EXPECT_EQ(collection.colorMatchingColor(hex("#101010"), VXColorContext::dark), plainOnly);
    EXPECT_EQ(collection.colorMatchingColor(hex("#404040"), VXColorContext::light), varied);
    EXPECT_EQ(collection.colorMatchingColor(hex("#999999"), std::nullopt), nullptr);
    EXPECT_EQ(collection.colorContainingColor(hex("#303030")), varied);
}

TEST(VXColorPaletteCollection, OffersOneUserInterfacePalettePerSystemList) {
    auto system = VXColorPaletteCollection::systemColorPaletteCollection();
    auto lists = platform::ColorList::availableColorLists();
    ASSERT_EQ(system->numberOfColorPalettes(), static_cast<std::int64_t>(lists.size()));
    EXPECT_EQ(system->numberOfUserInterfaceColorPalettes(), system->numberOfColorPalettes());
    EXPECT_EQ(system->colorPaletteAtIndex(0)->name(), *lists[0]->name());
    EXPECT_TRUE(system->colorNamed("Apple.Red"));
    // A second call builds new palettes, so callers can't compare system palettes by pointer
    // across calls.
    EXPECT_NE(VXColorPaletteCollection::systemColorPaletteCollection()->colorPaletteAtIndex(0),
              system->colorPaletteAtIndex(0));
}

TEST(VXColorManager, StartsEmptyWithBlackAndWhiteAutomaticColors) {
    VXColorManager manager;
    // A manager that was given no collection answers null instead of failing.
    EXPECT_EQ(manager.colorNamed("A.Red"), nullptr);
    EXPECT_EQ(manager.colorNamed(""), nullptr);
    EXPECT_TRUE(manager.automaticColor()->isEqual(*platform::Color::black()));
    EXPECT_TRUE(manager.automaticDarkColor()->isEqual(*platform::Color::white()));
    EXPECT_EQ(VXColorManager::shared(), VXColorManager::shared());
}

TEST(VXColorManager, IndexesEveryColorUnderItsFullName) {
    auto redA = colorOf("Red", "#FF0000");
    auto redB = colorOf("Red", "#800000");
    auto a = paletteWith("A", true, false, {redA});
    VXColorManager manager;
    // Palette `a` is listed twice on purpose: a repeated palette must not disturb the index.
    manager.setColorPalettes(std::make_shared<VXColorPaletteCollection>(
        std::vector<VXColorPalettePtr>{a, paletteWith("B", false, true, {redB}), a}));
    EXPECT_EQ(manager.colorNamed("A.Red"), redA);
    EXPECT_EQ(manager.colorNamed("B.Red"), redB);
    EXPECT_EQ(manager.colorNamed("Red"), nullptr);

    auto late = colorOf("Late", "#00FF00");
    a->addColor(late);
    EXPECT_EQ(manager.colorNamed("A.Late"), nullptr) << "found only after the next assignment";
    // Assigning the collection it already holds must still rebuild the index; a shortcut for an
    // unchanged pointer would leave "A.Late" unfound.
    manager.setColorPalettes(manager.colorPalettes());
    EXPECT_EQ(manager.colorNamed("A.Late"), late);

    // The change is made inside the callback, and the new colour is found afterwards without
    // another assignment.
    manager.modifyColorPalettes([](VXColorPaletteCollectionPtr& collection) {
        collection->addColorPalette(paletteWith("C", true, false, {colorOf("Blue", "#0000FF")}));
    });
    EXPECT_TRUE(manager.colorNamed("C.Blue"));
    // A null collection is allowed and empties the index.
    manager.setColorPalettes(nullptr);
    EXPECT_EQ(manager.colorNamed("A.Red"), nullptr);
}

TEST(VXColorManager, NamesAColorByThePaletteThatAddedItLast) {
    auto shared = colorOf("Red", "#FF0000");
    auto first = paletteWith("First", true, false, {shared});
    auto second = paletteWith("Second", true, false, {shared});
    VXColorManager manager;
    manager.setColorPalettes(std::make_shared<VXColorPaletteCollection>(std::vector<VXColorPalettePtr>{first}));
    // The full name comes from the palette the colour is tied to, not from the one it was reached
    // through. The manager holds only `first`, yet the colour is listed as "Second.Red" because
    // `second` added it last.
    EXPECT_EQ(manager.colorNamed("First.Red"), nullptr);
    EXPECT_EQ(manager.colorNamed("Second.Red"), shared);
}

TEST(VXColorManager, PrefersTheRequestedVariant) {
    auto lightOnly = colorOf("Light", "#808080");
    lightOnly->setLightColor(hex("#FFFFFF"));
    VXColorManager manager;
    manager.setColorPalettes(
        std::make_shared<VXColorPaletteCollection>(std::vector{paletteWith("P", true, false, {lightOnly})}));
    // The flag asks for the dark variant when true and the light one when false. This colour has
    // no dark variant, so true falls back to the plain #808080.
    EXPECT_EQ(palettetests::hexOf(manager.colorNamed("P.Light", false)), "#FFFFFF");
    EXPECT_EQ(palettetests::hexOf(manager.colorNamed("P.Light", true)), "#808080");
    EXPECT_EQ(palettetests::hexOf(manager.colorNamed("P.Light", VXColorContext::light)), "#FFFFFF");
    EXPECT_EQ(manager.colorNamed("P.Missing", true), nullptr);
}

}  // namespace
