#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <string>

#include <OrvexSDKKit/core/VXLocalizer.h>
#include <OrvexSDKKit/platform/ui/views/StackView.h>

class VXPropertyPageViewController;

// The one-line banner of management pages: the server product's icon and a
// sentence saying that the page's connection requires the product (or, when
// it is optional, supports it), with the product's name linking to its web
// site. The page lends its localizer and icon cache; the banner keeps no
// reference to it. Made with platform::create<>().
class ORVEXSDKKIT_EXPORT OrvexServerInfo : public platform::StackView {
public:
    explicit OrvexServerInfo(const VXPropertyPageViewController& propertyPage, bool orvexServerIsOptional = false);

    void setUp() override;
    std::string className() const override { return "OrvexServerInfo"; }

private:
    // Only until the banner is built.
    std::shared_ptr<VXLocalizer> localizer_;
    bool orvexServerIsOptional_;
};
