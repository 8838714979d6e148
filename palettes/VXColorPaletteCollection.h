#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <OrvexSDKKit/palettes/VXColor.h>
#include <OrvexSDKKit/palettes/VXColorContext.h>
#include <OrvexSDKKit/palettes/VXColorPalette.h>
#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/platform/graphics/Color.h>

// The ordered palettes one context offers, with their user-interface and
// terminal subsets, and colour addresses ("palette name.colour name").
class ORVEXSDKKIT_EXPORT VXColorPaletteCollection : public platform::Object {
public:
    VXColorPaletteCollection() = default;
    explicit VXColorPaletteCollection(std::vector<VXColorPalettePtr> colorPalettes);

    // One user-interface palette per colour list the system offers, new on
    // every call.
    static std::shared_ptr<VXColorPaletteCollection> systemColorPaletteCollection();

    // Counts, positions and indexed access read the lists through these
    // members, so a subclass that redefines a list changes all of them.
    virtual std::vector<VXColorPalettePtr> colorPalettes() const;
    virtual std::vector<VXColorPalettePtr> userInterfaceColorPalettes() const;
    virtual std::vector<VXColorPalettePtr> terminalColorPalettes() const;

    std::int64_t numberOfColorPalettes() const;
    // Nothing for an index outside the list.
    VXColorPalettePtr colorPaletteAtIndex(std::int64_t index) const;
    // The first position of that very palette object, or platform::notFound.
    std::int64_t indexOfColorPalette(const VXColorPalettePtr& palette) const;
    std::int64_t numberOfUserInterfaceColorPalettes() const;
    VXColorPalettePtr userInterfaceColorPaletteAtIndex(std::int64_t index) const;
    std::int64_t indexOfUserInterfaceColorPalette(const VXColorPalettePtr& palette) const;
    std::int64_t numberOfTerminalColorPalettes() const;
    VXColorPalettePtr terminalColorPaletteAtIndex(std::int64_t index) const;
    std::int64_t indexOfTerminalColorPalette(const VXColorPalettePtr& palette) const;

    // Appends; the same palette may be added twice.
    void addColorPalette(const VXColorPalettePtr& palette);
    // The first palette of exactly that name.
    virtual VXColorPalettePtr colorPaletteNamed(std::string_view name) const;
    // The colour of an address "palette.colour" (split at the first dot);
    // nothing without a dot, or with one at either end.
    VXColorPtr colorNamed(std::string_view fullName) const;
    // The first palette's answer to colorContainingColor.
    VXColorPtr colorContainingColor(const platform::ColorPtr& color) const;
    // The first colour of any palette (a terminal palette's slot colours
    // included) that holds the colour: among its plain colour and variants,
    // or, with a context, as the colour it shows in that context.
    VXColorPtr colorMatchingColor(const platform::ColorPtr& color, std::optional<VXColorContext> context) const;

    std::string className() const override { return "VXColorPaletteCollection"; }

private:
    // The three lists this class gives, in step with one another. A
    // subclass may give its lists otherwise, so the counting and indexing
    // members read these only for an object of this very class.
    std::vector<VXColorPalettePtr> mutableColorPalettes_;
    std::vector<VXColorPalettePtr> userInterfaceColorPalettes_;
    std::vector<VXColorPalettePtr> terminalColorPalettes_;
};

using VXColorPaletteCollectionPtr = std::shared_ptr<VXColorPaletteCollection>;
