/*
 * Reduces an appearance to light or dark by putting the question to the appearance itself.
 */
#include <OrvexSDKKit/extensions/AppearanceExtensions.h>

using platform::Appearance;

std::string vx_nameButOnlyAquaOrDarkAqua(const Appearance& appearance) {
    return appearance.bestMatch({Appearance::aqua, Appearance::darkAqua}).value_or(Appearance::aqua);
}

bool vx_isDark(const Appearance& appearance) { return appearance.isDark(); }
