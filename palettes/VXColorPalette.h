#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <OrvexSDKKit/palettes/VXColor.h>
#include <OrvexSDKKit/platform/values/Data.h>
#include <OrvexSDKKit/platform/base/Error.h>
#include <OrvexSDKKit/platform/base/ErrorEnum.h>
#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/platform/values/URL.h>
#include <OrvexSDKKit/platform/graphics/Color.h>
#include <OrvexSDKKit/platform/graphics/ColorList.h>
#include <OrvexSDKKit/platform/graphics/Image.h>

// A named, ordered list of colours, meant for the user interface, for
// terminals, or both. Palettes are read from and written to palette files
// (JSON). A palette's name never holds a ".", so that the first dot of a
// colour's full name separates palette and colour.
class ORVEXSDKKIT_EXPORT VXColorPalette : public platform::Object {
public:
    // The errors of reading a palette file.
    enum class Errors : std::int32_t {
        invalidJSONFormat = 0,
        invalidJSONPaletteName = 1,
        invalidJSONColors = 2,
    };

    // Every "." is removed from the name. No colours yet.
    VXColorPalette(std::string name, bool userInterface, bool terminal);
    // A user-interface palette.
    explicit VXColorPalette(std::string name);

    // Reads a palette file. Raises the platform's JSON reading error for text
    // that is no JSON, or VXColorPalette::Errors; a colour object that cannot
    // be read is skipped without an error.
    static std::shared_ptr<VXColorPalette> withJSONData(const platform::Data& data);
    // Host form: nothing, and the error in the out-parameter.
    static std::shared_ptr<VXColorPalette> withJSONData(const platform::Data& data, platform::ErrorPtr* error);
    // A user-interface palette of the list's colours, named by their keys.
    static std::shared_ptr<VXColorPalette> withColorList(const platform::ColorList& colorList);

    const std::string& name() const { return name_; }
    bool userInterface() const { return userInterface_; }
    bool terminal() const { return terminal_; }

    // The colours the palette shows and writes: its own, in insertion order.
    virtual std::vector<VXColorPtr> colors() const;

    // Links the colour to this palette and appends it; duplicates are allowed.
    void addColor(const VXColorPtr& color);
    std::int64_t numberOfColors() const;
    // Addressing and search work on the palette's own colours. Nothing for
    // an index outside them.
    VXColorPtr colorAtIndex(std::int64_t index) const;
    // The first position of that very colour object, or platform::notFound.
    std::int64_t indexOfColor(const VXColorPtr& color) const;
    // The colour of that name; a leading copy of this palette's name and a
    // dot ("Basic.Red" in "Basic") is ignored.
    VXColorPtr colorNamed(std::string_view name) const;
    // The first colour whose plain colour or a variant equals the given one.
    VXColorPtr colorContainingColor(const platform::ColorPtr& color) const;

    // The palette file of `colors()`. Raises VXNSColor::Errors when a plain
    // colour has no "#RRGGBB" form.
    platform::Data jsonData() const;
    // Host form: nothing, and the error in the out-parameter.
    std::optional<platform::Data> jsonData(platform::ErrorPtr* error) const;
    // Writes the palette file to a file URL, replacing the file as a whole:
    // a failure leaves an existing file untouched. Raises VXNSColor::Errors or
    // the platform's file write error.
    void writeToURL(const platform::URL& fileURL) const;
    // Host form: false, and the error in the out-parameter.
    bool writeToURL(const platform::URL& fileURL, platform::ErrorPtr* error) const;

    // The 16 by 16 point preview of a terminal palette: exactly sixteen
    // colours, four to a row from the top left, in 4 by 4 point cells inside
    // rounded corners; drawn from these colours each time it is rendered.
    // Any other number of colours stops the program.
    static platform::ImagePtr terminalPaletteImage(const std::vector<platform::ColorPtr>& ansiColors);
    // The same, each normal colour followed by its bright twin.
    static platform::ImagePtr terminalPaletteImage(platform::ColorPtr black, platform::ColorPtr brightBlack,
                                                   platform::ColorPtr red, platform::ColorPtr brightRed,
                                                   platform::ColorPtr green, platform::ColorPtr brightGreen,
                                                   platform::ColorPtr yellow, platform::ColorPtr brightYellow,
                                                   platform::ColorPtr blue, platform::ColorPtr brightBlue,
                                                   platform::ColorPtr magenta, platform::ColorPtr brightMagenta,
                                                   platform::ColorPtr cyan, platform::ColorPtr brightCyan,
                                                   platform::ColorPtr white, platform::ColorPtr brightWhite);

    std::string className() const override { return "VXColorPalette"; }

protected:
    // The one initialiser every other passes through.
    struct UnnormalizedName {};
    VXColorPalette(UnnormalizedName, std::string unnormalizedName, bool userInterface, bool terminal);

    const std::vector<VXColorPtr>& ownColors() const { return mutableColors_; }

private:
    std::string name_;
    bool userInterface_;
    bool terminal_;
    std::vector<VXColorPtr> mutableColors_;
};

using VXColorPalettePtr = std::shared_ptr<VXColorPalette>;

template <>
struct ORVEXSDKKIT_EXPORT platform::ErrorEnumInfo<VXColorPalette::Errors> {
    static constexpr std::string_view domain = "OrvexSDKKit.VXColorPalette.Errors";
    static std::string_view description(VXColorPalette::Errors error);
};
