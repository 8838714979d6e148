/*
 * Builds a horizontal banner from an icon and a wrapping sentence with a link. The constructor
 * only takes what it needs from the page, and setUp() later creates the subviews from it. The
 * optional flag picks one of two sentences, which are also the keys for localization.
 */
#include <OrvexSDKKit/propertypages/OrvexServerInfo.h>

#include <OrvexSDKKit/controls/VXHyperlinkTextField.h>
#include <OrvexSDKKit/extensions/VXImageInfo.h>
#include <OrvexSDKKit/platform/graphics/Color.h>
#include <OrvexSDKKit/platform/ui/text/Font.h>
#include <OrvexSDKKit/platform/ui/controls/ImageCell.h>
#include <OrvexSDKKit/platform/ui/controls/ImageView.h>
#include <OrvexSDKKit/platform/ui/controls/SymbolImage.h>
#include <OrvexSDKKit/propertypages/VXPropertyPageViewController.h>
#include <OrvexSDKKit/propertypages/detail/PageLayout.h>
#include <OrvexSDKKit/runtime/VXSDKServices.h>
#include <OrvexSDKKit/runtime/services/VXSDKOrvexServerService.h>

namespace {

namespace layout = detail::pageLayout;

// The bracketed name is the part shown as a link. The whole sentence, brackets included, is passed
// to the localizer, so changing it here changes the lookup key as well.
constexpr const char* requiresSentence =
    "This management connection requires [[[Orvex Server]]], a product which allows you to gather information and "
    "execute management tasks securely on your managed servers.";
constexpr const char* supportsSentence =
    "This management connection supports [[[Orvex Server]]], a product which allows you to gather information and "
    "execute management tasks securely on your managed servers.";

platform::ImageViewPtr serverIcon() {
    auto icon = platform::ImageView::imageViewWithImage(platform::SymbolImage::systemSymbol("seal.fill"));
    // Takes the place of the symbol that the view was created with.
    icon->setImage(VXPropertyPageViewController::cachedIcon(VXImageInfo::orvexServer(), VXImageSize::size32));
    using Attribute = platform::LayoutConstraint::Attribute;
    // Fixes the view at 32 by 32 points; the scaling below fits an image of another size into that
    // square without distorting it.
    layout::constrainToConstant(icon, Attribute::width, 32);
    layout::constrainToConstant(icon, Attribute::height, 32);
    std::static_pointer_cast<platform::ImageCell>(icon->cell())
        ->setImageScaling(platform::ImageScaling::proportionallyUpOrDown);
    return icon;
}

}  // namespace

OrvexServerInfo::OrvexServerInfo(const VXPropertyPageViewController& propertyPage, bool orvexServerIsOptional)
    : StackView(platform::Rect{}),
      localizer_(propertyPage.localizer()),
      orvexServerIsOptional_(orvexServerIsOptional) {}

// Meant to run once for each banner: every call adds another icon and text, and the localizer is
// gone after the first.
void OrvexServerInfo::setUp() {
    StackView::setUp();
    setOrientation(Orientation::horizontal);
    setSpacing(10);
    setContentHuggingPriority(750, layout::vertical);
    addArrangedSubview(serverIcon());

    const char* sentence = orvexServerIsOptional_ ? supportsSentence : requiresSentence;
    auto text = platform::create<VXHyperlinkTextField>();
    // Without a localizer the English sentence is used as it stands. The link address is read
    // once, here, so the server service must exist before the banner is built.
    text->setStringValue(localizer_ ? localizer_->localize(sentence) : std::string(sentence),
                         VXSDKServices::shared()->orvexServerService()->orvexServerWebsiteURL());
    // Gives way to the icon, keeps its height.
    text->setContentCompressionResistancePriority(layout::givesWay, layout::horizontal);
    text->setContentHuggingPriority(layout::required, layout::vertical);
    text->setFont(platform::Font::systemFont(9));
    text->setBordered(false);
    text->setBezeled(false);
    text->setBackgroundColor(platform::Color::control());
    text->setTextColor(platform::Color::secondaryLabel());
    // Single-line mode has to be off for the wrapping set below to take effect, so that a narrow
    // page breaks the sentence between words.
    text->setUsesSingleLineMode(false);
    text->cell()->setWraps(true);
    text->setLineBreakMode(platform::LineBreakMode::byWordWrapping);
    addArrangedSubview(text);
    localizer_.reset();
}
