#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <string>

#include <OrvexSDKKit/platform/graphics/Image.h>

namespace platform {

// One of the system's symbol images, by its symbol name, with the text
// that describes it to assistive technology. The system's symbols are not
// here, so it draws a plain stand-in of the symbol size.
class ORVEXSDKKIT_EXPORT SymbolImage : public Image {
public:
    // The platform's list-view template image, as the system names it.
    static inline const std::string listViewTemplateName = "NSListViewTemplate";

    static std::shared_ptr<SymbolImage> systemSymbol(std::string symbolName, std::string accessibilityDescription = {});

    const std::string& symbolName() const { return symbolName_; }
    const std::string& accessibilityDescription() const { return accessibilityDescription_; }
    std::string className() const override { return "SymbolImage"; }

    SymbolImage(std::string symbolName, std::string accessibilityDescription);

private:
    std::string symbolName_;
    std::string accessibilityDescription_;
};

}  // namespace platform
