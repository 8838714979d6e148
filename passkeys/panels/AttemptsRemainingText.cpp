/*
 * Words the attempts left: 1 has its own singular text, and other counts, 0 included, fill the
 * plural format.
 */
#include <OrvexSDKKit/passkeys/FidoUI.h>

#include <OrvexSDKKit/passkeys/VXVavaVivBundleHelper.h>
#include <OrvexSDKKit/passkeys/panels/detail/PanelText.h>

std::string FidoUI::attemptsRemainingText(std::int64_t count) {
    if (count == 1) return VXVavaVivBundleHelper::localizedText("1 attempt remaining");
    return passkeys::detail::localizedFormat("%lld attempts remaining", {std::to_string(count)});
}
