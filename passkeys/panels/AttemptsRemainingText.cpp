#include <OrvexSDKKit/passkeys/FidoUI.h>

#include <OrvexSDKKit/passkeys/VXVavaVivBundleHelper.h>
#include <OrvexSDKKit/platform/text/StringFormat.h>

namespace {

// The table's format takes a signed 64-bit integer ("%lld", or "%1$lld" in a
// translation that moves it); our formatter takes texts.
std::string withIntegerArgument(std::string format, std::int64_t value) {
    for (const char* placeholder : {"%1$lld", "%lld"}) {
        for (auto at = format.find(placeholder); at != std::string::npos; at = format.find(placeholder, at))
            format.replace(at, std::char_traits<char>::length(placeholder), "%@");
    }
    return platform::formatString(format, {std::to_string(value)});
}

}  // namespace

std::string FidoUI::attemptsRemainingText(std::int64_t count) {
    if (count == 1) return VXVavaVivBundleHelper::localizedText("1 attempt remaining");
    return withIntegerArgument(VXVavaVivBundleHelper::localizedText("%lld attempts remaining"), count);
}
