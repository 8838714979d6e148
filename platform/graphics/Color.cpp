/*
 * Models a colour in one of three forms, components in a colour space, a named pair of light and
 * dark colours, or an image pattern, and converts, adjusts, compares and serialises it. The
 * factories give null for unusable input, so the other methods can rely on complete members. A
 * catalog colour has no components to read: it is first resolved against an appearance, by default
 * the thread's drawing appearance. Conversions between spaces pass through sRGB-encoded triples.
 * Methods that derive a colour return this object or a new one and leave the original's values
 * alone.
 */
#include <OrvexSDKKit/platform/graphics/Color.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <functional>

#include <OrvexSDKKit/platform/base/Error.h>

namespace platform {

// Spaces not listed count as RGB, so a new grey space must be added to the cases here or its
// colours will be expected to have three components.
ColorSpaceModel colorSpaceModel(ColorSpace space) {
    switch (space) {
        case ColorSpace::genericGray:
        case ColorSpace::extendedGray:
        case ColorSpace::deviceGray: return ColorSpaceModel::gray;
        default: return ColorSpaceModel::rgb;
    }
}

// Alpha is not counted; stored component vectors are one longer, with alpha last.
std::size_t numberOfColorComponents(ColorSpace space) {
    return colorSpaceModel(space) == ColorSpaceModel::gray ? 1 : 3;
}

std::string colorSpaceName(ColorSpace space) {
    switch (space) {
        case ColorSpace::sRGB: return "sRGB IEC61966-2.1";
        case ColorSpace::extendedSRGB: return "Extended sRGB";
        case ColorSpace::displayP3: return "Display P3";
        case ColorSpace::genericRGB: return "Generic RGB";
        case ColorSpace::deviceRGB: return "Device RGB";
        case ColorSpace::genericGray: return "Generic Gray";
        case ColorSpace::extendedGray: return "Extended Gray";
        case ColorSpace::deviceGray: return "Device Gray";
    }
    return "";
}

namespace {

using Triple = std::array<double, 3>;
using Matrix = std::array<Triple, 3>;

// The sRGB transfer curve, mirrored for negative values so that extended
// components survive a round trip.
double toLinear(double encoded) {
    // The curve works on the magnitude because pow() of a negative base with a fractional exponent
    // is not a number. 0.5 gives about 0.214 and -0.5 gives about -0.214.
    double magnitude = std::fabs(encoded);
    double linear = magnitude <= 0.04045 ? magnitude / 12.92 : std::pow((magnitude + 0.055) / 1.055, 2.4);
    return std::copysign(linear, encoded);
}

// Inverse of toLinear(); the threshold 0.0031308 is 0.04045 / 12.92, the point where the straight
// part ends.
double toEncoded(double linear) {
    double magnitude = std::fabs(linear);
    double encoded = magnitude <= 0.0031308 ? magnitude * 12.92 : 1.055 * std::pow(magnitude, 1 / 2.4) - 0.055;
    return std::copysign(encoded, linear);
}

Triple multiply(const Matrix& m, const Triple& v) {
    return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2], m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
            m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}

// The matrices hold for linear light only, so the components are decoded before the multiplication
// and encoded again after it.
Triple mapEncoded(const Triple& encoded, const Matrix& m) {
    Triple linear = multiply(m, {toLinear(encoded[0]), toLinear(encoded[1]), toLinear(encoded[2])});
    return {toEncoded(linear[0]), toEncoded(linear[1]), toEncoded(linear[2])};
}

// Linear Display P3 to linear sRGB and back (both with a D65 white point).
constexpr Matrix p3ToSRGB{
    {{1.2249401, -0.2249404, 0.0}, {-0.0420569, 1.0420571, 0.0}, {-0.0196376, -0.0786361, 1.0982735}}};
// The rows of both matrices sum to 1 within rounding, which keeps neutral colours neutral.
// Saturated colours can leave the range: pure P3 red becomes about (1.225, -0.042, -0.020) in
// linear sRGB, which is why the transfer curves must accept values below 0 and above 1.
constexpr Matrix sRGBToP3{
    {{0.8224621, 0.1775380, 0.0}, {0.0331941, 0.9668058, 0.0}, {0.0170827, 0.0723974, 0.9105199}}};

// Colour components of a space as sRGB-encoded red, green and blue.
Triple toSRGB(ColorSpace space, const std::vector<double>& c) {
    // A grey level is used directly as the sRGB-encoded level of all three channels.
    if (colorSpaceModel(space) == ColorSpaceModel::gray) return {c[0], c[0], c[0]};
    Triple rgb{c[0], c[1], c[2]};
    // Only Display P3 is recalculated; the numbers of the other RGB spaces are taken as sRGB
    // numbers unchanged.
    return space == ColorSpace::displayP3 ? mapEncoded(rgb, p3ToSRGB) : rgb;
}

std::vector<double> fromSRGB(ColorSpace space, const Triple& rgb) {
    if (colorSpaceModel(space) == ColorSpaceModel::gray) {
        // A neutral colour keeps its exact level; others take their luminance.
        if (rgb[0] == rgb[1] && rgb[1] == rgb[2]) return {rgb[0]};
        // Luminance is a weighted sum of linear light, so it is encoded again before it is
        // returned. Pure red has luminance 0.2126 and becomes a grey of about 0.498.
        double y = 0.2126 * toLinear(rgb[0]) + 0.7152 * toLinear(rgb[1]) + 0.0722 * toLinear(rgb[2]);
        return {toEncoded(y)};
    }
    Triple out = space == ColorSpace::displayP3 ? mapEncoded(rgb, sRGBToP3) : rgb;
    return {out[0], out[1], out[2]};
}

ColorPtr systemColor(const char* name, ColorPtr light, ColorPtr dark) {
    return Color::dynamic("System", name, std::move(light), std::move(dark));
}

// Takes channels from 0 to 255, so 149 becomes about 0.584; alpha is already a fraction.
ColorPtr rgb255(int r, int g, int b, double alpha = 1.0) { return Color::sRGB(r / 255.0, g / 255.0, b / 255.0, alpha); }

}  // namespace

// `components` includes alpha as its last entry. The length is not checked here but in
// withComponents().
Color::Color(Private, ColorSpace space, std::vector<double> components)
    : type_(Type::componentBased), space_(space), components_(std::move(components)) {}

// Gives the colour no space or components of its own, so methods test type_ before they touch
// *space_ or components_.
Color::Color(Private, std::string catalogName, std::string colorName, ColorPtr light, ColorPtr dark)
    : type_(Type::catalog),
      catalogName_(std::move(catalogName)),
      colorName_(std::move(colorName)),
      light_(std::move(light)),
      dark_(std::move(dark)) {}

Color::Color(Private, ImagePtr pattern) : type_(Type::pattern), pattern_(std::move(pattern)) {}

ColorPtr Color::withComponents(ColorSpace space, std::vector<double> componentsAndAlpha) {
    // Grey spaces need two values and RGB spaces four. Later code indexes components_ and takes
    // back() as alpha without checking, so a wrong count has to stop here.
    if (componentsAndAlpha.size() != numberOfColorComponents(space) + 1) return nullptr;
    return std::make_shared<Color>(Private{}, space, std::move(componentsAndAlpha));
}

// `space` must be an RGB space: with a grey one the four values fail the count check and the
// result is null. withWhite() is the counterpart for grey spaces.
ColorPtr Color::withRGB(ColorSpace space, double red, double green, double blue, double alpha) {
    return withComponents(space, {red, green, blue, alpha});
}

ColorPtr Color::withWhite(ColorSpace space, double white, double alpha) {
    return withComponents(space, {white, alpha});
}

ColorPtr Color::sRGB(double r, double g, double b, double a) { return withRGB(ColorSpace::sRGB, r, g, b, a); }
ColorPtr Color::extendedSRGB(double r, double g, double b, double a) {
    return withRGB(ColorSpace::extendedSRGB, r, g, b, a);
}
ColorPtr Color::displayP3(double r, double g, double b, double a) { return withRGB(ColorSpace::displayP3, r, g, b, a); }
ColorPtr Color::calibratedRGB(double r, double g, double b, double a) {
    return withRGB(ColorSpace::genericRGB, r, g, b, a);
}
ColorPtr Color::deviceRGB(double r, double g, double b, double a) { return withRGB(ColorSpace::deviceRGB, r, g, b, a); }
ColorPtr Color::calibratedWhite(double w, double a) { return withWhite(ColorSpace::genericGray, w, a); }
ColorPtr Color::deviceWhite(double w, double a) { return withWhite(ColorSpace::deviceGray, w, a); }

ColorPtr Color::dynamic(std::string catalogName, std::string colorName, ColorPtr light, ColorPtr dark) {
    // resolved(), isEqual() and the deriving methods dereference both variants without a check, so
    // neither may be missing.
    if (!light || !dark) return nullptr;
    return std::make_shared<Color>(Private{}, std::move(catalogName), std::move(colorName), std::move(light),
                                   std::move(dark));
}

ColorPtr Color::pattern(ImagePtr image) {
    if (!image) return nullptr;
    return std::make_shared<Color>(Private{}, std::move(image));
}

// Defines an accessor that creates its colour on the first call and returns the same object from
// then on. Initialisation of the static is thread-safe, and the pointer is never freed, so the
// colour stays usable while the program shuts down.
#define ORVEX_SHARED_COLOR(function, expression)                   \
    ColorPtr Color::function() {                                   \
        static const ColorPtr& shared = *new ColorPtr(expression); \
        return shared;                                             \
    }

// The colours made with calibratedWhite() live in a grey space, so redComponent() and its siblings
// throw for them until they are converted with usingColorSpace().
ORVEX_SHARED_COLOR(black, calibratedWhite(0))
ORVEX_SHARED_COLOR(white, calibratedWhite(1))
ORVEX_SHARED_COLOR(gray, calibratedWhite(0.5))
ORVEX_SHARED_COLOR(lightGray, calibratedWhite(2.0 / 3.0))
ORVEX_SHARED_COLOR(darkGray, calibratedWhite(1.0 / 3.0))
ORVEX_SHARED_COLOR(clear, calibratedWhite(0, 0))
ORVEX_SHARED_COLOR(red, sRGB(1, 0, 0))
ORVEX_SHARED_COLOR(green, sRGB(0, 1, 0))
ORVEX_SHARED_COLOR(blue, sRGB(0, 0, 1))
ORVEX_SHARED_COLOR(cyan, sRGB(0, 1, 1))
ORVEX_SHARED_COLOR(yellow, sRGB(1, 1, 0))
ORVEX_SHARED_COLOR(magenta, sRGB(1, 0, 1))
ORVEX_SHARED_COLOR(orange, sRGB(1, 0.5, 0))
ORVEX_SHARED_COLOR(purple, sRGB(0.5, 0, 0.5))
ORVEX_SHARED_COLOR(brown, sRGB(0.6, 0.4, 0.2))

// The light and dark values of the system's published palette.
ORVEX_SHARED_COLOR(systemRed, systemColor("systemRedColor", rgb255(255, 59, 48), rgb255(255, 69, 58)))
ORVEX_SHARED_COLOR(systemOrange, systemColor("systemOrangeColor", rgb255(255, 149, 0), rgb255(255, 159, 10)))
ORVEX_SHARED_COLOR(systemYellow, systemColor("systemYellowColor", rgb255(255, 204, 0), rgb255(255, 214, 10)))
ORVEX_SHARED_COLOR(systemGreen, systemColor("systemGreenColor", rgb255(40, 205, 65), rgb255(50, 215, 75)))
ORVEX_SHARED_COLOR(systemBlue, systemColor("systemBlueColor", rgb255(0, 122, 255), rgb255(10, 132, 255)))
ORVEX_SHARED_COLOR(systemPurple, systemColor("systemPurpleColor", rgb255(175, 82, 222), rgb255(191, 90, 242)))
ORVEX_SHARED_COLOR(systemPink, systemColor("systemPinkColor", rgb255(255, 45, 85), rgb255(255, 55, 95)))
ORVEX_SHARED_COLOR(systemBrown, systemColor("systemBrownColor", rgb255(162, 132, 94), rgb255(172, 142, 104)))
ORVEX_SHARED_COLOR(systemGray, systemColor("systemGrayColor", rgb255(142, 142, 147), rgb255(152, 152, 157)))
ORVEX_SHARED_COLOR(controlAccent, systemColor("controlAccentColor", rgb255(0, 122, 255), rgb255(10, 132, 255)))
ORVEX_SHARED_COLOR(label, systemColor("labelColor", calibratedWhite(0, 0.85), calibratedWhite(1, 0.85)))
ORVEX_SHARED_COLOR(secondaryLabel,
                   systemColor("secondaryLabelColor", calibratedWhite(0, 0.5), calibratedWhite(1, 0.55)))
ORVEX_SHARED_COLOR(tertiaryLabel, systemColor("tertiaryLabelColor", calibratedWhite(0, 0.26), calibratedWhite(1, 0.25)))
ORVEX_SHARED_COLOR(quaternaryLabel,
                   systemColor("quaternaryLabelColor", calibratedWhite(0, 0.1), calibratedWhite(1, 0.1)))
ORVEX_SHARED_COLOR(text, systemColor("textColor", calibratedWhite(0), calibratedWhite(1)))
ORVEX_SHARED_COLOR(textBackground, systemColor("textBackgroundColor", calibratedWhite(1), rgb255(30, 30, 30)))
ORVEX_SHARED_COLOR(selectedText, systemColor("selectedTextColor", calibratedWhite(0), calibratedWhite(1)))
ORVEX_SHARED_COLOR(selectedTextBackground,
                   systemColor("selectedTextBackgroundColor", rgb255(179, 215, 255), rgb255(63, 99, 139)))
ORVEX_SHARED_COLOR(control, systemColor("controlColor", calibratedWhite(1), calibratedWhite(1, 0.25)))
ORVEX_SHARED_COLOR(controlText, systemColor("controlTextColor", calibratedWhite(0, 0.85), calibratedWhite(1, 0.85)))
ORVEX_SHARED_COLOR(controlBackground, systemColor("controlBackgroundColor", calibratedWhite(1), rgb255(30, 30, 30)))
ORVEX_SHARED_COLOR(windowBackground, systemColor("windowBackgroundColor", rgb255(236, 236, 236), rgb255(50, 50, 50)))
ORVEX_SHARED_COLOR(separator, systemColor("separatorColor", calibratedWhite(0, 0.1), calibratedWhite(1, 0.1)))
ORVEX_SHARED_COLOR(selectedContentBackground,
                   systemColor("selectedContentBackgroundColor", rgb255(0, 99, 225), rgb255(0, 88, 208)))
ORVEX_SHARED_COLOR(link, systemColor("linkColor", rgb255(0, 104, 218), rgb255(65, 156, 255)))

#undef ORVEX_SHARED_COLOR

const std::vector<ColorPtr>& Color::systemColors() {
    // The first call also creates each listed colour that does not exist yet. The entries are the
    // same shared objects that the accessors return.
    static const auto& all = *new std::vector<ColorPtr>{
        systemRed(),
        systemOrange(),
        systemYellow(),
        systemGreen(),
        systemBlue(),
        systemPurple(),
        systemPink(),
        systemBrown(),
        systemGray(),
        controlAccent(),
        label(),
        secondaryLabel(),
        tertiaryLabel(),
        quaternaryLabel(),
        text(),
        textBackground(),
        selectedText(),
        selectedTextBackground(),
        control(),
        controlText(),
        controlBackground(),
        windowBackground(),
        separator(),
        selectedContentBackground(),
        link(),
    };
    return all;
}

std::optional<ColorSpace> Color::colorSpace() const { return space_; }

// Needs a colour owned by a shared_ptr, which the factories ensure with make_shared. In a const
// method shared_from_this() yields a pointer to const, hence the const cast before the downcast.
ColorPtr Color::self() const {
    return std::static_pointer_cast<Color>(std::const_pointer_cast<Object>(shared_from_this()));
}

double Color::rgbComponent(std::size_t index, const char* name) const {
    // The type is tested first because only component colours have a space to read. Grey and
    // catalog colours are refused, not converted, and `name` puts the caller's accessor into the
    // message.
    if (type_ != Type::componentBased || colorSpaceModel(*space_) != ColorSpaceModel::rgb)
        throw Exception("NSInvalidArgumentException",
                        std::string("-") + name +
                            " not valid for this colour; convert it to an RGB colour space first");
    return components_[index];
}

double Color::redComponent() const { return rgbComponent(0, "redComponent"); }
double Color::greenComponent() const { return rgbComponent(1, "greenComponent"); }
double Color::blueComponent() const { return rgbComponent(2, "blueComponent"); }

double Color::whiteComponent() const {
    // Mirrors rgbComponent(): even a neutral RGB colour is refused until it is converted to a grey
    // space.
    if (type_ != Type::componentBased || colorSpaceModel(*space_) != ColorSpaceModel::gray)
        throw Exception("NSInvalidArgumentException",
                        "-whiteComponent not valid for this colour; convert it to a grey colour space first");
    return components_[0];
}

double Color::alphaComponent() const {
    switch (type_) {
        case Type::componentBased: return components_.back();
        // The answer follows the drawing appearance: secondaryLabel() gives 0.5 in light and 0.55
        // in dark.
        case Type::catalog: return resolved(*Appearance::currentDrawing())->alphaComponent();
        case Type::pattern: return 1.0;
    }
    return 1.0;
}

// Does not convert: the values are in the colour's own RGB space, which may be Display P3, and
// grey, catalog and pattern colours give nothing. Use sRGBComponents() for comparable values.
std::optional<RGBA> Color::rgba() const {
    if (type_ != Type::componentBased || colorSpaceModel(*space_) != ColorSpaceModel::rgb) return std::nullopt;
    return RGBA{components_[0], components_[1], components_[2], components_[3]};
}

ColorPtr Color::usingColorSpace(ColorSpace space) const {
    switch (type_) {
        case Type::pattern: return nullptr;
        // The result is fixed to the appearance current at this moment and no longer follows light
        // and dark.
        case Type::catalog: return resolved(*Appearance::currentDrawing())->usingColorSpace(space);
        case Type::componentBased: break;
    }
    // Returning the same object also spares the components a rounding trip through the transfer
    // curves.
    if (space_ == space) return self();
    auto converted = fromSRGB(space, toSRGB(*space_, components_));
    // Alpha takes no part in the conversion and goes back to the end, where withComponents()
    // expects it. Nothing is clamped: P3 red at alpha 0.5 becomes about (1.093, -0.227, -0.150,
    // 0.5) in sRGB.
    converted.push_back(components_.back());
    return withComponents(space, std::move(converted));
}

// Converting first lets grey and catalog colours answer too; nothing comes back for a pattern or a
// catalog colour that resolves to one.
std::optional<RGBA> Color::sRGBComponents() const {
    auto converted = usingColorSpace(ColorSpace::sRGB);
    return converted ? converted->rgba() : std::nullopt;
}

ColorPtr Color::resolved(const Appearance& appearance) const {
    if (type_ != Type::catalog) return self();
    // A variant may itself be a catalog colour, so resolution repeats until it reaches a component
    // or pattern colour. Callers can therefore use the result without meeting the catalog case
    // again.
    return (appearance.isDark() ? dark_ : light_)->resolved(appearance);
}

ColorPtr Color::withAlphaComponent(double alpha) const {
    switch (type_) {
        case Type::componentBased: {
            auto components = components_;
            components.back() = alpha;
            return withComponents(*space_, std::move(components));
        }
        case Type::catalog:
            // Changes both variants and stays dynamic under the same names, so the result still
            // follows the appearance. It differs from the original through its variants, which
            // isEqual() compares.
            return dynamic(catalogName_, colorName_, light_->withAlphaComponent(alpha),
                           dark_->withAlphaComponent(alpha));
        case Type::pattern: return self();
    }
    return self();
}

ColorPtr Color::withSystemEffect(SystemEffect effect) const {
    if (effect == SystemEffect::none || type_ == Type::pattern) return self();
    if (type_ == Type::catalog) {
        // The effect's number is added to the name, so the adjusted colour is distinct from its
        // base by name as well. Applying another effect appends a second suffix.
        return dynamic(catalogName_, colorName_ + ".effect" + std::to_string(static_cast<int>(effect)),
                       light_->withSystemEffect(effect), dark_->withSystemEffect(effect));
    }
    auto components = components_;
    if (effect == SystemEffect::disabled) {
        // Disabled colours fade instead of changing hue: alpha 0.85 becomes 0.425.
        components.back() *= 0.5;
    } else {
        // Factors below 1 scale towards black, so 0.5 becomes 0.4 when pressed and 0.3 when deeply
        // pressed. The factor 1.1 instead covers a tenth of the distance to 1, so 0.5 becomes 0.55
        // and a component within 0 to 1 cannot pass 1.
        const double factor = effect == SystemEffect::pressed ? 0.8 : effect == SystemEffect::deepPressed ? 0.6 : 1.1;
        // The bound stops before the last entry, which is alpha.
        for (std::size_t i = 0; i + 1 < components.size(); ++i)
            components[i] = factor > 1 ? components[i] + (1 - components[i]) * (factor - 1) : components[i] * factor;
    }
    return withComponents(*space_, std::move(components));
}

// Compares representations, not appearance on screen: white in a grey space and white in sRGB are
// unequal, and components must match exactly. Patterns are equal only when they share the same
// image object.
bool Color::isEqual(const Object& other) const {
    auto* color = dynamic_cast<const Color*>(&other);
    if (!color || color->type_ != type_) return false;
    switch (type_) {
        case Type::componentBased: return space_ == color->space_ && components_ == color->components_;
        case Type::catalog:
            return catalogName_ == color->catalogName_ && colorName_ == color->colorName_ &&
                   light_->isEqual(*color->light_) && dark_->isEqual(*color->dark_);
        case Type::pattern: return pattern_ == color->pattern_;
    }
    return false;
}

std::size_t Color::hash() const {
    std::size_t seed = static_cast<std::size_t>(type_);
    // The shifted seed makes the result depend on order, so swapping red and blue normally gives
    // another hash.
    auto combine = [&seed](std::size_t value) { seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2); };
    switch (type_) {
        case Type::componentBased:
            combine(static_cast<std::size_t>(*space_));
            for (double component : components_) combine(std::hash<double>{}(component));
            break;
        case Type::catalog:
            // The variants are left out. Equal colours still hash alike because their names match;
            // a label colour with another alpha lands on the same hash and isEqual() tells the two
            // apart.
            combine(std::hash<std::string>{}(catalogName_));
            combine(std::hash<std::string>{}(colorName_));
            break;
        case Type::pattern: combine(std::hash<const void*>{}(pattern_.get())); break;
    }
    return seed;
}

// Accepts null on either side, which isEqual() cannot: two nulls are equal, and a null never
// equals a colour.
bool colorsEqual(const ColorPtr& a, const ColorPtr& b) {
    if (!a || !b) return !a && !b;
    return a->isEqual(*b);
}

}  // namespace platform

namespace platform {

ColorPtr Color::blendedColorWithFraction(double fraction, const Color& other) const {
    auto mine = sRGBComponents();
    auto theirs = other.sRGBComponents();
    // Clamping would let a NaN fraction through, so it is refused beforehand. Infinite fractions
    // are refused too, while finite ones outside 0 to 1 are clamped.
    if (!mine || !theirs || !std::isfinite(fraction)) return nullptr;
    fraction = std::clamp(fraction, 0.0, 1.0);
    // Mixes the encoded sRGB values, alpha included: a quarter of the way from 0.2 to 0.6 is 0.3.
    // Catalog colours enter with their current variant, so the result is not dynamic.
    auto mix = [fraction](double a, double b) { return a + (b - a) * fraction; };
    return sRGB(mix(mine->red, theirs->red), mix(mine->green, theirs->green), mix(mine->blue, theirs->blue),
                mix(mine->alpha, theirs->alpha));
}

ColorPtr Color::shadowWithLevel(double level) const {
    auto alpha = sRGBComponents();
    if (!alpha) return nullptr;
    // At level 0.25 a channel of 0.8 drops to 0.6. The blend mixes alpha as well, which is why the
    // original alpha was read beforehand.
    auto shadow = blendedColorWithFraction(level, *black());
    // A shadow darkens; it keeps the colour's own opacity.
    return shadow ? shadow->withAlphaComponent(alpha->alpha) : nullptr;
}

namespace {
// Shared by the writer and the reader. It must view a whole string literal, because data() is
// passed to snprintf as a terminated string.
constexpr std::string_view pasteboardPrefix = "sRGB";
}

std::optional<Data> Color::pasteboardPropertyList() const {
    auto rgba = sRGBComponents();
    if (!rgba) return std::nullopt;
    char text[128];
    // Seventeen significant digits bring each double back exactly. A number takes at most 24
    // characters, so prefix, spaces, four numbers and terminator need at most 105 of the 128
    // bytes. Opaque red is written as "sRGB 1 0 0 1".
    std::snprintf(text, sizeof text, "%s %.17g %.17g %.17g %.17g", pasteboardPrefix.data(), rgba->red, rgba->green,
                  rgba->blue, rgba->alpha);
    return Data::fromString(text);
}

// Reads the form written by pasteboardPropertyList() and gives null for any departure from it, so
// a partly parsed colour is never returned.
ColorPtr Color::withPasteboardPropertyList(const Data& data) {
    const std::string text = data.toString();
    if (text.size() > 256 || text.compare(0, pasteboardPrefix.size(), pasteboardPrefix) != 0) return nullptr;
    std::array<double, 4> values{};
    std::size_t position = pasteboardPrefix.size();
    for (auto& value : values) {
        // Each number needs a space before it; "sRGB 1 0 0" fails here on the fourth pass because
        // the text has ended.
        if (position >= text.size() || text[position] != ' ') return nullptr;
        ++position;
        const char* start = text.c_str() + position;
        char* end = nullptr;
        value = std::strtod(start, &end);
        // An unmoved `end` means that no number was found. strtod also accepts "nan" and "inf", so
        // finiteness is tested along with the range 0 to 1.
        if (end == start || !std::isfinite(value) || value < 0 || value > 1) return nullptr;
        position += std::size_t(end - start);
    }
    // Refuses leftover text, such as a fifth number or a trailing line break.
    if (position != text.size()) return nullptr;
    return sRGB(values[0], values[1], values[2], values[3]);
}

}  // namespace platform
