/*
 * Builds a header from an icon and a text. The public constructors and the factory all end in the
 * private constructor, each with its own preset of size, spacing, font and colour. These values
 * are only stored at first; loadView later turns them into a horizontal stack of an image view and
 * a wrapping label.
 */
#include "VXPropertyPageHeader.h"

#include <OrvexSDKKit/platform/ui/controls/ImageCell.h>
#include <OrvexSDKKit/platform/ui/controls/ImageView.h>
#include <OrvexSDKKit/platform/ui/views/StackView.h>
#include <OrvexSDKKit/platform/ui/controls/TextField.h>
#include <OrvexSDKKit/propertypages/detail/PageLayout.h>

VXPropertyPageHeader::VXPropertyPageHeader(platform::ImagePtr icon, std::string headerText, VXImageSize size,
                                           std::int64_t spacing, platform::FontPtr font, platform::ColorPtr color)
    : headerText_(std::move(headerText)),
      icon_(std::move(icon)),
      size_(size),
      spacing_(spacing),
      font_(std::move(font)),
      color_(std::move(color)) {}

// The null font travels on to loadView, which then leaves the label's font as it was created.
VXPropertyPageHeader::VXPropertyPageHeader(platform::ImagePtr icon, std::string headerText)
    : VXPropertyPageHeader(std::move(icon), std::move(headerText), nullptr) {}

VXPropertyPageHeader::VXPropertyPageHeader(platform::ImagePtr icon, std::string headerText, platform::FontPtr font)
    : VXPropertyPageHeader(std::move(icon), std::move(headerText), VXImageSize::size48, 24, std::move(font),
                           platform::Color::label()) {}

std::shared_ptr<VXPropertyPageHeader> VXPropertyPageHeader::additionalOptionsHeader(platform::ImagePtr icon,
                                                                                    std::string headerText) {
    // Uses new because std::make_shared could not reach the private constructor, the only one that
    // takes a size and a spacing.
    return std::shared_ptr<VXPropertyPageHeader>(
        new VXPropertyPageHeader(std::move(icon), std::move(headerText), VXImageSize::size32, 8,
                                 platform::Font::systemFont(9), platform::Color::secondaryLabel()));
}

void VXPropertyPageHeader::loadView() {
    using namespace detail::pageLayout;
    auto stack = platform::create<platform::StackView>();
    stack->setOrientation(platform::StackView::Orientation::horizontal);
    stack->setAlignment(platform::StackView::Alignment::center);
    stack->setSpacing(static_cast<double>(spacing_));

    const double side = rawValue(size_);
    auto image = platform::ImageView::imageViewWithImage(icon_);
    // Proportional scaling lets icons smaller or larger than the square fit it without distortion.
    // The cast guards against a cell of another type, which is left as it is.
    if (auto cell = std::dynamic_pointer_cast<platform::ImageCell>(image->cell()))
        cell->setImageScaling(platform::ImageScaling::proportionallyUpOrDown);
    image->setFrameSize({side, side});
    // Fixes the side by constraints as well as by the frame above, since the stack may set a new
    // frame when it lays out its views.
    constrainToConstant(image, platform::LayoutConstraint::Attribute::width, side);
    constrainToConstant(image, platform::LayoutConstraint::Attribute::height, side);
    image->setContentHuggingPriority(required, horizontal);
    image->setContentHuggingPriority(required, vertical);

    auto label = platform::TextField::wrappingLabelWithString(headerText_);
    if (font_) label->setFont(font_);
    label->setTextColor(color_);
    label->setLineBreakMode(platform::LineBreakMode::byWordWrapping);
    // Low priorities here, against the icon's required hugging, make the label absorb changes in
    // width: it wraps onto more lines while the icon keeps its square.
    label->setContentCompressionResistancePriority(low, horizontal);
    label->setContentHuggingPriority(low, horizontal);

    stack->addArrangedSubview(image);
    stack->addArrangedSubview(label);
    setView(stack);
}
