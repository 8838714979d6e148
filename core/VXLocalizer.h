#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Turns the English source text of a user text (the key) into the user's
// language. The host supplies its own through the registry or hands one to a
// component; VXBundleLocalizer reads a bundle's "Localizable" table.
class ORVEXSDKKIT_EXPORT VXLocalizer {
public:
    virtual ~VXLocalizer() = default;

    // localize:
    virtual std::string localize(const std::string& key) = 0;
    // localizeDotNETFormatString:arguments: - composite ("{0}") formatting.
    virtual std::string localizeDotNETFormatString(const std::string& key,
                                                   const std::vector<std::string>& arguments) = 0;
    // localize:arguments: - printf-style ("%@") formatting.
    virtual std::string localize(const std::string& key, const std::vector<std::string>& arguments) = 0;

    // Conveniences for every localizer: any number of text arguments, sent
    // as the arguments list of the forms above.
    template <class... Texts>
    requires(sizeof...(Texts) > 0 && (std::convertible_to<const Texts&, std::string_view> && ...)) std::string
        localize(const std::string& key, const Texts&... arguments) {
        return localize(key, std::vector<std::string>{std::string(std::string_view(arguments))...});
    }
    template <class... Texts>
    requires(std::convertible_to<const Texts&, std::string_view>&&...) std::string
        localizeDotNETFormatString(const std::string& key, const Texts&... arguments) {
        return localizeDotNETFormatString(key, std::vector<std::string>{std::string(std::string_view(arguments))...});
    }
};

using VXLocalizerPtr = std::shared_ptr<VXLocalizer>;
