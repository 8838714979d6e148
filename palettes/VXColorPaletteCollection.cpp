/*
 * Keeps palettes in the order they were added, with two more lists for the user-interface and the
 * terminal ones, and searches colours across them. Additions pass through addColorPalette, which
 * keeps the three lists in step. Counting and index access share one helper that reads the stored
 * list directly or asks a subclass for its own. Searches go palette by palette and return the
 * first hit, so the order of adding decides between duplicates.
 */
#include <OrvexSDKKit/palettes/VXColorPaletteCollection.h>

#include <algorithm>
#include <typeinfo>

#include <OrvexSDKKit/platform/values/NotFound.h>
#include <OrvexSDKKit/platform/graphics/ColorList.h>

namespace {

using Palettes = std::vector<VXColorPalettePtr>;

// Gives null for an index outside the list, negative ones included.
VXColorPalettePtr at(const Palettes& palettes, std::int64_t index) {
    if (index < 0 || index >= static_cast<std::int64_t>(palettes.size())) return nullptr;
    return palettes[static_cast<std::size_t>(index)];
}

// Finds the same palette object, not one with an equal name or equal colours.
std::int64_t indexOf(const Palettes& palettes, const VXColorPalettePtr& palette) {
    auto found = std::find(palettes.begin(), palettes.end(), palette);
    return found == palettes.end() ? platform::notFound : found - palettes.begin();
}

std::int64_t count(const Palettes& palettes) { return static_cast<std::int64_t>(palettes.size()); }

}  // namespace

VXColorPaletteCollection::VXColorPaletteCollection(std::vector<VXColorPalettePtr> colorPalettes) {
    // Goes through the common adding path, so null entries are dropped and the lists by kind are
    // filled as well.
    for (auto& palette : colorPalettes) addColorPalette(palette);
}

// Each call builds new palettes and colours, so objects from two calls never match by pointer.
// withColorList makes user-interface palettes, hence the terminal list stays empty.
std::shared_ptr<VXColorPaletteCollection> VXColorPaletteCollection::systemColorPaletteCollection() {
    auto collection = std::make_shared<VXColorPaletteCollection>();
    for (const auto& list : platform::ColorList::availableColorLists()) {
        collection->addColorPalette(VXColorPalette::withColorList(*list));
    }
    return collection;
}

Palettes VXColorPaletteCollection::colorPalettes() const { return mutableColorPalettes_; }
Palettes VXColorPaletteCollection::userInterfaceColorPalettes() const { return userInterfaceColorPalettes_; }
Palettes VXColorPaletteCollection::terminalColorPalettes() const { return terminalColorPalettes_; }

namespace {

// One of the collection's lists without copying it where the collection is
// of the base class (a picker over thousands of colours asks for a palette
// by index once per colour), else as the subclass gives it.
template <typename Use>
auto withList(const VXColorPaletteCollection& collection, Palettes (VXColorPaletteCollection::*list)() const,
              const Palettes& own, Use use) {
    // Compares the exact type: an object of a subclass has to take the slower path even if it
    // overrides nothing.
    if (typeid(collection) == typeid(VXColorPaletteCollection)) return use(own);
    // The list returned here is a temporary that lives until `use` returns, so `use` must give
    // back a value such as a count or a shared pointer, not a reference into the list.
    return use((collection.*list)());
}

}  // namespace

std::int64_t VXColorPaletteCollection::numberOfColorPalettes() const {
    return withList(*this, &VXColorPaletteCollection::colorPalettes, mutableColorPalettes_, count);
}
VXColorPalettePtr VXColorPaletteCollection::colorPaletteAtIndex(std::int64_t index) const {
    return withList(*this, &VXColorPaletteCollection::colorPalettes, mutableColorPalettes_,
                    [&](const Palettes& list) { return at(list, index); });
}
std::int64_t VXColorPaletteCollection::indexOfColorPalette(const VXColorPalettePtr& palette) const {
    return withList(*this, &VXColorPaletteCollection::colorPalettes, mutableColorPalettes_,
                    [&](const Palettes& list) { return indexOf(list, palette); });
}

// Positions count within this kind only. With A for the interface, B for terminals and C for both,
// C has index 2 among all palettes but index 1 in the interface list and in the terminal list.
std::int64_t VXColorPaletteCollection::numberOfUserInterfaceColorPalettes() const {
    return withList(*this, &VXColorPaletteCollection::userInterfaceColorPalettes, userInterfaceColorPalettes_, count);
}
VXColorPalettePtr VXColorPaletteCollection::userInterfaceColorPaletteAtIndex(std::int64_t index) const {
    return withList(*this, &VXColorPaletteCollection::userInterfaceColorPalettes, userInterfaceColorPalettes_,
                    [&](const Palettes& list) { return at(list, index); });
}
std::int64_t VXColorPaletteCollection::indexOfUserInterfaceColorPalette(const VXColorPalettePtr& palette) const {
    return withList(*this, &VXColorPaletteCollection::userInterfaceColorPalettes, userInterfaceColorPalettes_,
                    [&](const Palettes& list) { return indexOf(list, palette); });
}

std::int64_t VXColorPaletteCollection::numberOfTerminalColorPalettes() const {
    return withList(*this, &VXColorPaletteCollection::terminalColorPalettes, terminalColorPalettes_, count);
}
VXColorPalettePtr VXColorPaletteCollection::terminalColorPaletteAtIndex(std::int64_t index) const {
    return withList(*this, &VXColorPaletteCollection::terminalColorPalettes, terminalColorPalettes_,
                    [&](const Palettes& list) { return at(list, index); });
}
std::int64_t VXColorPaletteCollection::indexOfTerminalColorPalette(const VXColorPalettePtr& palette) const {
    return withList(*this, &VXColorPaletteCollection::terminalColorPalettes, terminalColorPalettes_,
                    [&](const Palettes& list) { return indexOf(list, palette); });
}

// A palette of both kinds enters all three lists, one of neither kind only the main list. Adding
// the same palette twice lists it twice.
void VXColorPaletteCollection::addColorPalette(const VXColorPalettePtr& palette) {
    if (!palette) return;
    mutableColorPalettes_.push_back(palette);
    // A palette's kinds are fixed when it is made, so the lists of each kind
    // follow the additions.
    if (palette->userInterface()) userInterfaceColorPalettes_.push_back(palette);
    if (palette->terminal()) terminalColorPalettes_.push_back(palette);
}

// Names are compared exactly, and a name containing a dot finds nothing because palette names hold
// none.
VXColorPalettePtr VXColorPaletteCollection::colorPaletteNamed(std::string_view name) const {
    for (const auto& palette : mutableColorPalettes_) {
        if (palette->name() == name) return palette;
    }
    return nullptr;
}

VXColorPtr VXColorPaletteCollection::colorNamed(std::string_view fullName) const {
    auto dot = fullName.find('.');
    // Both sides of the first dot must be non-empty, so "Red", ".Red" and "Basic." find nothing.
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == fullName.size()) return nullptr;
    auto palette = colorPaletteNamed(fullName.substr(0, dot));
    // Whatever follows the first dot is the colour's name, further dots included:
    // "Basic.Light.Red" looks for "Light.Red" in "Basic". If several palettes share the name, only
    // the first is searched.
    return palette ? palette->colorNamed(fullName.substr(dot + 1)) : nullptr;
}

VXColorPtr VXColorPaletteCollection::colorContainingColor(const platform::ColorPtr& color) const {
    for (const auto& palette : mutableColorPalettes_) {
        if (auto found = palette->colorContainingColor(color)) return found;
    }
    return nullptr;
}

VXColorPtr VXColorPaletteCollection::colorMatchingColor(const platform::ColorPtr& color,
                                                        std::optional<VXColorContext> context) const {
    if (!color) return nullptr;
    for (const auto& palette : colorPalettes()) {
        for (const auto& candidate : palette->colors()) {
            // With a context, only the colour shown in that context counts: a black colour with a
            // white light variant matches white but not black in the light context. Without one,
            // either matches. The dereference relies on colorForContext falling back to the plain
            // colour, which is never null.
            bool matches = context ? color->isEqual(*candidate->colorForContext(*context))
                                   : candidate->containsColor(color);
            if (matches) return candidate;
        }
    }
    return nullptr;
}
