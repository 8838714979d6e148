/*
 * Converts a password strength from its raw number and finds the name, colour or label text that
 * stands for it. The colour and label lookups share one template, which clamps the level first and
 * then picks among five values given very weak first. The raw value conversion and the name lookup
 * do not clamp, so a number above the range gives no value or an empty string there. Each default
 * set is built on first use and then handed out again as the same object.
 */
#include <OrvexSDKKit/controls/VXPasswordStrength.h>

#include <OrvexSDKKit/core/VXLocalizer.h>
#include <OrvexSDKKit/platform/base/Fatal.h>

// The raw value is unsigned, so the upper bound is the only check needed: 4 gives great, while 5
// gives no value instead of being clamped.
std::optional<VXPasswordStrength> VXPasswordStrengthFromRawValue(std::uint64_t rawValue) {
    if (rawValue > 4) return std::nullopt;
    return static_cast<VXPasswordStrength>(rawValue);
}

std::string VXPasswordStrengthName(VXPasswordStrength strength) {
    switch (strength) {
        case VXPasswordStrength::veryWeak: return "Very Weak";
        case VXPasswordStrength::weak: return "Weak";
        case VXPasswordStrength::soSo: return "So-so";
        case VXPasswordStrength::fair: return "Fair";
        case VXPasswordStrength::great: return "Great";
    }
    // Reached only by a value outside the five levels, which a cast can produce. A raw 7 has an
    // empty name here, although its label is that of great.
    return "";
}

const std::array<VXPasswordStrength, 5>& VXPasswordStrengthAllCases() {
    static constexpr std::array<VXPasswordStrength, 5> all{VXPasswordStrength::veryWeak, VXPasswordStrength::weak,
                                                           VXPasswordStrength::soSo, VXPasswordStrength::fair,
                                                           VXPasswordStrength::great};
    return all;
}

// Compares the raw number, because a cast value may match no enumerator: 9 becomes great, and 0 to
// 4 come back unchanged.
VXPasswordStrength VXPasswordStrengthClamped(VXPasswordStrength strength) {
    return static_cast<std::uint64_t>(strength) > 4 ? VXPasswordStrength::great : strength;
}

namespace {

// Returns a reference to one of its arguments, not a copy, so callers must pass objects that
// outlive the result. Both callers pass their own members.
template <class T>
const T& pickForStrength(VXPasswordStrength strength, const T& veryWeak, const T& weak, const T& soSo, const T& fair,
                         const T& great) {
    switch (VXPasswordStrengthClamped(strength)) {
        case VXPasswordStrength::veryWeak: return veryWeak;
        case VXPasswordStrength::weak: return weak;
        case VXPasswordStrength::soSo: return soSo;
        case VXPasswordStrength::fair: return fair;
        // Great leaves the switch to reach the final return, so every path returns a value without
        // a default label.
        case VXPasswordStrength::great: break;
    }
    return great;
}

// Runs inside the constructor's initialiser list, so a null colour is caught before it is stored.
platform::ColorPtr required(platform::ColorPtr color) {
    if (!color) platform::fatal("VXPasswordFieldStrengthColors needs a colour for every strength");
    return color;
}

// Scales channels of 0 to 255 to the range 0 to 1, always opaque; 51 would become 0.2. The divisor
// is a floating-point number because integer division would turn everything below 255 into 0.
platform::ColorPtr calibrated(int red, int green, int blue) {
    return platform::Color::calibratedRGB(red / 255.0, green / 255.0, blue / 255.0, 1.0);
}

}  // namespace

VXPasswordFieldStrengthColors::VXPasswordFieldStrengthColors(platform::ColorPtr veryWeakColor,
                                                             platform::ColorPtr weakColor, platform::ColorPtr soSoColor,
                                                             platform::ColorPtr fairColor,
                                                             platform::ColorPtr greatColor)
    : veryWeakColor_(required(std::move(veryWeakColor))),
      weakColor_(required(std::move(weakColor))),
      soSoColor_(required(std::move(soSoColor))),
      fairColor_(required(std::move(fairColor))),
      greatColor_(required(std::move(greatColor))) {}

std::shared_ptr<VXPasswordFieldStrengthColors> VXPasswordFieldStrengthColors::default_() {
    // The pointer is allocated and never deleted, so the set stays usable while other static
    // objects are destroyed at exit. The language runs this initialiser once, even when threads
    // race to it.
    static auto& shared = *new std::shared_ptr<VXPasswordFieldStrengthColors>(
        std::make_shared<VXPasswordFieldStrengthColors>(calibrated(197, 0, 0), calibrated(216, 54, 22),
                                                        calibrated(245, 118, 24), calibrated(214, 196, 0),
                                                        calibrated(122, 209, 81)));
    return shared;
}

// The reference points into this object and is valid only as long as the object lives.
const platform::ColorPtr& VXPasswordFieldStrengthColors::colorForStrength(VXPasswordStrength strength) const {
    return pickForStrength(strength, veryWeakColor_, weakColor_, soSoColor_, fairColor_, greatColor_);
}

VXPasswordFieldStrengthLabels::VXPasswordFieldStrengthLabels(std::string veryWeakLabel, std::string weakLabel,
                                                             std::string soSoLabel, std::string fairLabel,
                                                             std::string greatLabel)
    : veryWeakLabel_(std::move(veryWeakLabel)),
      weakLabel_(std::move(weakLabel)),
      soSoLabel_(std::move(soSoLabel)),
      fairLabel_(std::move(fairLabel)),
      greatLabel_(std::move(greatLabel)) {}

std::shared_ptr<VXPasswordFieldStrengthLabels> VXPasswordFieldStrengthLabels::default_() {
    static auto& shared = *new std::shared_ptr<VXPasswordFieldStrengthLabels>(
        std::make_shared<VXPasswordFieldStrengthLabels>("Very Weak", "Weak", "So-so", "Fair", "Great"));
    return shared;
}

std::shared_ptr<VXPasswordFieldStrengthLabels> VXPasswordFieldStrengthLabels::defaultWithLocalizer(
    VXLocalizer& localizer) {
    // Asked one by one so that the localizer sees the keys in level order.
    auto veryWeak = localizer.localize("Very Weak");
    auto weak = localizer.localize("Weak");
    auto soSo = localizer.localize("So-so");
    auto fair = localizer.localize("Fair");
    auto great = localizer.localize("Great");
    // C++ leaves the evaluation order of function arguments open, so localizing inside this call
    // could lose the level order.
    return std::make_shared<VXPasswordFieldStrengthLabels>(std::move(veryWeak), std::move(weak), std::move(soSo),
                                                           std::move(fair), std::move(great));
}

const std::string& VXPasswordFieldStrengthLabels::labelForStrength(VXPasswordStrength strength) const {
    return pickForStrength(strength, veryWeakLabel_, weakLabel_, soSoLabel_, fairLabel_, greatLabel_);
}

// Gives copies, placed so that a level's raw value is its index: element 3 is the fair label.
std::vector<std::string> VXPasswordFieldStrengthLabels::allLabels() const {
    return {veryWeakLabel_, weakLabel_, soSoLabel_, fairLabel_, greatLabel_};
}
