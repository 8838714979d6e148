/*
 * Builds a small panel of captions and values and fills it from a metadata object. The metadata is
 * read from a container through an accessor, independently of any view. setUp() creates the text
 * fields, with captions translated once and values empty; setMetadata() then writes the values and
 * their tool tips. Until setUp() has run the field pointers are null, so metadata has to be
 * assigned after it to be shown.
 */
#include <OrvexSDKKit/propertypages/metadata/VXOrvexObjectMetadataView.h>

#include <OrvexSDKKit/accessors/VXOrvexDocumentPropertyAccessorFactory.h>
#include <OrvexSDKKit/platform/bundles/Bundle.h>
#include <OrvexSDKKit/platform/graphics/Color.h>
#include <OrvexSDKKit/platform/text/DateFormatter.h>
#include <OrvexSDKKit/platform/ui/archives/ArchiveDecoder.h>
#include <OrvexSDKKit/platform/ui/text/Font.h>
#include <OrvexSDKKit/runtime/localization/VXBundleLocalizer.h>

namespace {

// Shared by every view, made on first use.
const platform::ColorPtr& secondaryTextColor() {
    // A function-local static is initialised once, even when several threads arrive together, and
    // the same object is returned from then on.
    static const auto color = platform::Color::secondaryLabel();
    return color;
}

const platform::FontPtr& smallFont() {
    static const auto font = platform::Font::systemFont(platform::Font::smallSystemFontSize());
    return font;
}

// The pointer to member picks the creation or the modification date, so both share one format.
// Without metadata the text is empty.
std::string dateText(const VXOrvexObjectMetadataView::MetadataPtr& metadata,
                     platform::Date (VXOrvexObjectMetadataView::Metadata::*date)() const) {
    if (!metadata) return {};
    return platform::DateFormatter::localizedString(((*metadata).*date)(), platform::DateFormatter::Style::mediumStyle,
                                                    platform::DateFormatter::Style::mediumStyle);
}

// The tool tip repeats the text because the field cuts off what does not fit. An empty text clears
// both, which removes the values of an earlier object.
void show(const platform::TextFieldPtr& field, const std::string& text) {
    if (!field) return;
    field->setStringValue(text);
    field->setToolTip(text);
}

}  // namespace

std::shared_ptr<VXOrvexObjectMetadataView::Metadata> VXOrvexObjectMetadataView::Metadata::withDataContainer(
    const VXDataContainerPtr& dataContainer) {
    // Separate statements fix the order of the reads; as arguments of one call they could be
    // evaluated in any order, and a different failure could be raised first.
    auto accessor = orvexDocumentPropertyAccessor(dataContainer);
    const auto created = accessor->created();
    auto createdBy = accessor->createdBy();
    const auto modified = accessor->modified();
    auto modifiedBy = accessor->modifiedBy();
    return platform::create<Metadata>(created, std::move(createdBy), modified, std::move(modifiedBy));
}

VXOrvexObjectMetadataView::VXOrvexObjectMetadataView() : VXOrvexObjectMetadataView(platform::Rect{}) {}

VXOrvexObjectMetadataView::VXOrvexObjectMetadataView(platform::Rect frame)
    : VXOrvexObjectMetadataView(frame, std::make_shared<VXBundleLocalizer>(platform::Bundle::main())) {}

// The localizer may be null: setUp() then uses the caption keys themselves.
VXOrvexObjectMetadataView::VXOrvexObjectMetadataView(platform::Rect frame, std::shared_ptr<VXLocalizer> localizer)
    : View(frame), localizer_(std::move(localizer)) {}

VXOrvexObjectMetadataView::VXOrvexObjectMetadataView(platform::ArchiveDecoder& decoder,
                                                     std::shared_ptr<VXLocalizer> localizer)
    : View(decoder), localizer_(std::move(localizer)) {}

VXOrvexObjectMetadataView::VXOrvexObjectMetadataView(platform::ArchiveDecoder& decoder)
    : VXOrvexObjectMetadataView(decoder, std::make_shared<VXBundleLocalizer>(platform::Bundle::main())) {}

void VXOrvexObjectMetadataView::setUp() {
    View::setUp();
    // The colon is added after translation, so the key is looked up without it. With no localizer,
    // "Created" becomes "Created:".
    auto caption = [&](const char* key) { return (localizer_ ? localizer_->localize(key) : std::string(key)) + ":"; };
    const auto createdCaption = caption("Created");
    const auto modifiedCaption = caption("Modified");
    const auto createdByCaption = caption("Created by");
    const auto modifiedByCaption = caption("Modified by");
    // Two columns of caption and value share the rows at 40 and 20. In the first, the caption
    // covers 12 to 101 and the value 115 to 245; the second starts at 247 and repeats the same
    // widths and gap, ending at 480. Changing one width means moving what follows it.
    textFieldDateCreatedLabel_ = addText(createdCaption, {12, 40, 89, 17}, true);
    textFieldDateCreated_ = addText("", {115, 40, 130, 17}, false);
    textFieldDateModifiedLabel_ = addText(modifiedCaption, {12, 20, 89, 17}, true);
    textFieldDateModified_ = addText("", {115, 20, 130, 17}, false);
    textFieldCreatedByLabel_ = addText(createdByCaption, {247, 40, 89, 17}, true);
    textFieldCreatedBy_ = addText("", {350, 40, 130, 17}, false);
    textFieldModifiedByLabel_ = addText(modifiedByCaption, {247, 20, 89, 17}, true);
    textFieldModifiedBy_ = addText("", {350, 20, 130, 17}, false);
}

// Makes a text field that looks like a plain label: no border, bezel or background, and neither
// selectable nor editable. Captions are right-aligned so that they end next to their values. The
// field is added to this view and also returned, so the caller can keep it for later updates.
platform::TextFieldPtr VXOrvexObjectMetadataView::addText(const std::string& text, platform::Rect frame,
                                                          bool isCaption) {
    auto field = std::make_shared<platform::TextField>(frame);
    field->setStringValue(text);
    if (isCaption) field->setAlignment(platform::TextAlignment::right);
    field->setBordered(false);
    field->setBezeled(false);
    field->setDrawsBackground(false);
    field->setTextColor(secondaryTextColor());
    field->setFont(smallFont());
    field->setSelectable(false);
    field->setEditable(false);
    // Long names stay on one line and end in an ellipsis.
    field->setUsesSingleLineMode(true);
    field->setLineBreakMode(platform::LineBreakMode::byTruncatingTail);
    addSubview(field);
    return field;
}

// The new metadata is stored first, since the texts below are taken from metadata_. Null is
// allowed and empties the four values, leaving the captions alone.
void VXOrvexObjectMetadataView::setMetadata(MetadataPtr metadata) {
    metadata_ = std::move(metadata);
    show(textFieldDateCreated_, dateText(metadata_, &Metadata::dateCreated));
    show(textFieldCreatedBy_, metadata_ ? metadata_->createdBy() : std::string());
    show(textFieldDateModified_, dateText(metadata_, &Metadata::dateModified));
    show(textFieldModifiedBy_, metadata_ ? metadata_->modifiedBy() : std::string());
}
