#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/platform/values/Data.h>
#include <OrvexSDKKit/platform/graphics/Appearance.h>
#include <OrvexSDKKit/platform/graphics/Image.h>

namespace platform {

// The colour spaces colours are made in. The headless model has no display
// profile: device and generic ("calibrated") spaces are measured like sRGB,
// so only Display P3 and the grey/colour split change component values.
// Extended-range spaces differ from their standard twins only in name:
// components are never clamped, in any space, so a converted colour may lie
// outside [0, 1] and callers that need displayable values test for it.
enum class ColorSpace {
    sRGB,
    extendedSRGB,
    displayP3,
    genericRGB,  // the platform's "calibrated" RGB
    deviceRGB,
    genericGray,  // the platform's "calibrated" white
    extendedGray,
    deviceGray,
};

enum class ColorSpaceModel { gray, rgb };

ORVEXSDKKIT_EXPORT ColorSpaceModel colorSpaceModel(ColorSpace space);
// Colour components without alpha: 1 for grey spaces, 3 for RGB spaces.
ORVEXSDKKIT_EXPORT std::size_t numberOfColorComponents(ColorSpace space);
// The space's readable name ("sRGB IEC61966-2.1", "Display P3"...).
ORVEXSDKKIT_EXPORT std::string colorSpaceName(ColorSpace space);

// Red, green, blue and alpha of a colour in one RGB space.
struct ORVEXSDKKIT_EXPORT RGBA {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;
    friend bool operator==(const RGBA&, const RGBA&) = default;
};

class Color;
using ColorPtr = std::shared_ptr<Color>;

// An immutable colour: components in a colour space, a dynamic (catalogue)
// colour that takes one of two variants by appearance, or a pattern drawn
// from an image, which no colour space can express.
class ORVEXSDKKIT_EXPORT Color : public Object {
    struct Private {};

public:
    enum class Type { componentBased, catalog, pattern };

    // Use the factories below; the constructors are public only for
    // std::make_shared.
    Color(Private, ColorSpace space, std::vector<double> components);
    Color(Private, std::string catalogName, std::string colorName, ColorPtr light, ColorPtr dark);
    Color(Private, ImagePtr pattern);

    // Components in the given space followed by alpha; nothing when their
    // number does not fit the space.
    static ColorPtr withComponents(ColorSpace space, std::vector<double> componentsAndAlpha);
    static ColorPtr withRGB(ColorSpace space, double red, double green, double blue, double alpha = 1.0);
    static ColorPtr withWhite(ColorSpace space, double white, double alpha = 1.0);
    static ColorPtr sRGB(double red, double green, double blue, double alpha = 1.0);
    static ColorPtr extendedSRGB(double red, double green, double blue, double alpha = 1.0);
    static ColorPtr displayP3(double red, double green, double blue, double alpha = 1.0);
    static ColorPtr calibratedRGB(double red, double green, double blue, double alpha = 1.0);
    static ColorPtr deviceRGB(double red, double green, double blue, double alpha = 1.0);
    static ColorPtr calibratedWhite(double white, double alpha = 1.0);
    static ColorPtr deviceWhite(double white, double alpha = 1.0);
    // A colour that is `light` in light appearances and `dark` in dark ones,
    // named in a catalogue ("System", "systemRedColor"). Both variants must
    // be given; a dynamic variant is resolved in turn.
    static ColorPtr dynamic(std::string catalogName, std::string colorName, ColorPtr light, ColorPtr dark);
    static ColorPtr pattern(ImagePtr image);

    // Fixed colours, one shared instance each: black, white and greys in the
    // generic grey space, the rest in sRGB.
    static ColorPtr black();
    static ColorPtr white();
    static ColorPtr gray();
    static ColorPtr lightGray();
    static ColorPtr darkGray();
    static ColorPtr clear();
    static ColorPtr red();
    static ColorPtr green();
    static ColorPtr blue();
    static ColorPtr cyan();
    static ColorPtr yellow();
    static ColorPtr magenta();
    static ColorPtr orange();
    static ColorPtr purple();
    static ColorPtr brown();

    // System colours of the "System" catalogue: dynamic, one shared instance
    // each, resolved against the appearance in use.
    static ColorPtr systemRed();
    static ColorPtr systemOrange();
    static ColorPtr systemYellow();
    static ColorPtr systemGreen();
    static ColorPtr systemBlue();
    static ColorPtr systemPurple();
    static ColorPtr systemPink();
    static ColorPtr systemBrown();
    static ColorPtr systemGray();
    static ColorPtr controlAccent();
    static ColorPtr label();
    static ColorPtr secondaryLabel();
    static ColorPtr tertiaryLabel();
    static ColorPtr quaternaryLabel();
    static ColorPtr text();
    static ColorPtr textBackground();
    static ColorPtr selectedText();
    static ColorPtr selectedTextBackground();
    static ColorPtr control();
    static ColorPtr controlText();
    static ColorPtr controlBackground();
    static ColorPtr windowBackground();
    static ColorPtr separator();
    static ColorPtr selectedContentBackground();
    static ColorPtr link();
    // Every system colour above, in that order.
    static const std::vector<ColorPtr>& systemColors();

    Type type() const { return type_; }
    // The space of a component-based colour; nothing for the other types.
    std::optional<ColorSpace> colorSpace() const;
    // Components and alpha of a component-based colour; empty otherwise.
    const std::vector<double>& components() const { return components_; }

    // Components of an RGB colour (white() of a grey one). Asking a colour of
    // another kind raises platform::Exception "NSInvalidArgumentException",
    // as the platform does: convert it first.
    double redComponent() const;
    double greenComponent() const;
    double blueComponent() const;
    double whiteComponent() const;
    // Alpha of any colour: a dynamic colour's resolved variant, 1 for a pattern.
    double alphaComponent() const;
    // The components of an RGB colour, nothing for any other.
    std::optional<RGBA> rgba() const;

    // The same colour in another space: a dynamic colour is first resolved
    // against the current drawing appearance. Nothing for a pattern, which
    // no space can express. A colour already in the space is returned as is.
    ColorPtr usingColorSpace(ColorSpace space) const;
    // Shortcut: the colour's components in sRGB, when it has some.
    std::optional<RGBA> sRGBComponents() const;

    // The variant for an appearance: a dynamic colour's light or dark colour,
    // any other colour itself.
    ColorPtr resolved(const Appearance& appearance) const;
    ColorPtr withAlphaComponent(double alpha) const;

    // How controls shade a colour for an interaction state, with the
    // platform's raw values.
    enum class SystemEffect { none = 0, pressed = 1, deepPressed = 2, disabled = 3, rollover = 4 };
    // The colour as a control in that state shows it: pressed darkens to
    // 80 % (deep pressed 60 %), rollover lightens by 10 %, disabled halves
    // the alpha; a dynamic colour shades both variants, a pattern stays.
    ColorPtr withSystemEffect(SystemEffect effect) const;
    // The colour mixed with another in sRGB: fraction 0 is this colour, 1
    // the other (alpha mixed too). Nothing when either has no sRGB form.
    ColorPtr blendedColorWithFraction(double fraction, const Color& other) const;
    // Towards black by the level (0 to 1), as shadows are drawn.
    ColorPtr shadowWithLevel(double level) const;

    // The colour as the pasteboard's colour type carries it (its sRGB
    // components as text), and back. Nothing for a colour without an sRGB
    // form and for bytes that hold no such colour.
    std::optional<Data> pasteboardPropertyList() const;
    static ColorPtr withPasteboardPropertyList(const Data& data);

    // Catalogue and colour name of a dynamic colour; empty otherwise.
    const std::string& catalogName() const { return catalogName_; }
    const std::string& colorName() const { return colorName_; }
    const ImagePtr& patternImage() const { return pattern_; }

    // Equal when of the same type and: the same space and components; the
    // same catalogue and name; the same pattern image.
    bool isEqual(const Object& other) const override;
    std::size_t hash() const override;
    std::string className() const override { return "Color"; }

private:
    ColorPtr self() const;
    double rgbComponent(std::size_t index, const char* name) const;

    Type type_;
    std::optional<ColorSpace> space_;
    std::vector<double> components_;
    std::string catalogName_;
    std::string colorName_;
    ColorPtr light_;
    ColorPtr dark_;
    ImagePtr pattern_;
};

// Object equality between two possibly absent colours (two absent ones are equal).
ORVEXSDKKIT_EXPORT bool colorsEqual(const ColorPtr& a, const ColorPtr& b);

}  // namespace platform
