#include <OrvexSDKKit/passkeys/panels/detail/PanelText.h>

#include <OrvexSDKKit/passkeys/VXVavaVivBundleHelper.h>
#include <OrvexSDKKit/platform/text/StringFormat.h>

namespace passkeys::detail {

std::string localizedFormat(const std::string& key, const std::vector<std::string>& arguments) {
    const std::string format = VXVavaVivBundleHelper::localizedText(key);
    // Our formatter takes texts; an integer comes as its decimal text, so
    // "%lld" and "%n$lld" become "%@" and "%n$@". Copied piece by piece:
    // GCC 12 warns about overlapping copies in an in-place replace.
    std::string textual;
    textual.reserve(format.size());
    std::size_t from = 0;
    for (auto at = format.find("lld"); at != std::string::npos; at = format.find("lld", at + 3)) {
        const auto start = format.rfind('%', at);
        if (start == std::string::npos || start < from || format.find_first_not_of("0123456789$", start + 1) != at)
            continue;
        textual.append(format, from, at - from);
        textual.push_back('@');
        from = at + 3;
    }
    textual.append(format, from, std::string::npos);
    return platform::formatString(textual, arguments);
}

}  // namespace passkeys::detail
