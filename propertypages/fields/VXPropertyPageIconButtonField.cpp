/*
 * Binds an icon chooser button to three stored properties: a list of encoded images, one small
 * image and an icon name. Loading reads them, decides whether any icon was chosen and hands the
 * button the current and default icons. Saving turns the button's state back into the three values
 * and writes them as a unit with the earlier values at hand. All three empty means the default
 * icon. The services are looked up once, when the implementation is built, and the image,
 * localization and UI services may each be absent.
 */
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageIconButtonField.h>

#include <OrvexSDKKit/controls/VXIconChooserButton.h>
#include <OrvexSDKKit/datamodel/VXDataPropertyValues.h>
#include <OrvexSDKKit/extensions/VXOrvexCustomImage.h>
#include <OrvexSDKKit/platform/base/Fatal.h>
#include <OrvexSDKKit/propertypages/fields/detail/FieldBinding.h>
#include <OrvexSDKKit/propertypages/fields/detail/KeysWrittenTogether.h>
#include <OrvexSDKKit/runtime/VXSDKServices.h>
#include <OrvexSDKKit/runtime/services/VXSDKImageService.h>
#include <OrvexSDKKit/runtime/services/VXSDKLocalizationService.h>
#include <OrvexSDKKit/runtime/services/VXSDKUIService.h>

#include <functional>
#include <optional>
#include <vector>

namespace {

using Impl = VXPropertyPageIconButtonFieldImpl;

// Without a localizer the English word is used. The ellipsis is added after translation, so one
// key serves both forms.
std::string iconText(VXLocalizer* localizer) { return localizer ? localizer->localize("Icon") : std::string("Icon"); }

// "Icon…": the label and tool tip name the button that opens a chooser.
std::string iconEllipsisText(VXLocalizer* localizer) { return iconText(localizer) + "\u2026"; }

// What the three properties hold, read or to be written.
struct StoredIcon {
    // A choice by name fills only `customImageName`, a choice by image only the other two, and the
    // default icon leaves all three empty.
    std::vector<std::string> customImageList;
    std::string customImage;
    std::string customImageName;
};

// The three writes; a refused one puts the keys already written back.
void writeTogether(VXDataContainer& container, const StoredIcon& choice, const StoredIcon& earlier) {
    // The returned functions keep references to the container and to `choice` or `earlier`, so
    // they must not outlive this call.
    auto list = [&](const StoredIcon& icon) {
        return [&container, &icon](platform::ErrorPtr* error) {
            return container.setStringArray(icon.customImageList, Impl::dataKeyCustomImageList, error);
        };
    };
    // The member pointer lets one helper write either string; the key is copied into the function.
    auto text = [&](const StoredIcon& icon, std::string StoredIcon::*member, const std::string& key) {
        return [&container, &icon, member, key](platform::ErrorPtr* error) {
            return container.setString(icon.*member, key, error);
        };
    };
    // Each pair holds a write and the write that undoes it. Both halves must use the same key, or
    // a rollback would restore the wrong property.
    detail::writeTogether({
        {list(choice), list(earlier)},
        {text(choice, &StoredIcon::customImage, Impl::dataKeyCustomImage),
         text(earlier, &StoredIcon::customImage, Impl::dataKeyCustomImage)},
        {text(choice, &StoredIcon::customImageName, Impl::dataKeyCustomImageName),
         text(earlier, &StoredIcon::customImageName, Impl::dataKeyCustomImageName)},
    });
}

// The host's encoding of the custom images, as the stored strings. The
// service hands back objects; those that are custom images are stored in
// their custom-image XML form, anything else is not a stored image.
std::vector<std::string> encodedList(VXSDKImageService* imageService,
                                     const std::vector<VXOrvexCustomImagePtr>& images) {
    // Without the image service the list is empty, though `choiceOf` can still store the small
    // image.
    if (!imageService) return {};
    std::vector<std::shared_ptr<platform::Object>> objects(images.begin(), images.end());
    std::vector<std::string> list;
    for (const auto& object : imageService->encodeCustomImages(objects))
        if (auto image = std::dynamic_pointer_cast<VXOrvexCustomImage>(object))
            list.push_back(image->xmlRepresentation());
    return list;
}

// The cases run from most to least specific: no custom icon, then a name, then an image. A button
// with the name "star" gives an empty list, an empty image and "star", even if it also holds an
// image.
StoredIcon choiceOf(const VXIconChooserButton& button, VXSDKImageService* imageService) {
    if (!button.hasCustomIcon()) return {};
    const auto& name = button.currentIconName();
    if (name && !name->empty()) return {{}, {}, *name};
    const auto image = button.currentIcon();
    // Marked as custom but with neither name nor image, the button is stored like the default
    // icon.
    if (!image) return {};
    const auto images = VXOrvexCustomImage::customImagesWith(*image, true);
    StoredIcon choice;
    // The first entry of size 16 wins: for sizes 32, 16, 16 it is the second. With none of that
    // size `customImage` stays empty and only the list carries the icon.
    for (const auto& entry : images)
        if (entry && entry->size() == 16) {
            choice.customImage = entry->data();
            break;
        }
    choice.customImageList = encodedList(imageService, images);
    return choice;
}

}  // namespace

// The label and tool tip carry the ellipsis, the bulk-edit text does not. These are the field's
// starting values, which a `configure` callback can replace.
VXPropertyPageIconButtonField::VXPropertyPageIconButtonField(const std::shared_ptr<VXLocalizer>& localizer) {
    setPropertyNames({Impl::dataKeyCustomImageList, Impl::dataKeyCustomImage, Impl::dataKeyCustomImageName});
    setLabelText(iconEllipsisText(localizer.get()));
    setTooltipText(iconEllipsisText(localizer.get()));
    setBulkEditText(iconText(localizer.get()));
}

VXPropertyPageIconButtonField::VXPropertyPageIconButtonField() {
    platform::fatal("VXPropertyPageIconButtonField must be created with a localizer");
}

std::shared_ptr<VXPropertyPageFieldImpl> VXPropertyPageIconButtonField::makeImplementation() {
    return detail::implementationFor<VXPropertyPageIconButtonFieldImpl>(*this);
}

// The base is initialised before the member, so it takes its copy of the pointer before `field_`
// moves from the parameter. `field_` keeps the concrete type beside the base's general one.
VXPropertyPageIconButtonFieldImpl::VXPropertyPageIconButtonFieldImpl(
    std::shared_ptr<VXPropertyPageIconButtonField> backingField)
    : VXPropertyPageFieldImpl(backingField), field_(std::move(backingField)) {
    const auto services = VXSDKServices::shared();
    if (const auto& localization = services->localizationService()) localizer_ = localization->localizer();
    imageService_ = services->imageService();
    uiService_ = services->uiService();
    if (uiService_) iconChooserButtonDelegate_ = uiService_->iconChooserButtonDelegate();
}

// A gate that says no, or a view that is not an icon chooser, ends the load quietly and without
// the did-load step.
void VXPropertyPageIconButtonFieldImpl::loadDynamic(const Ptr& field, const VXDataContainerPtr& dataContainer) {
    auto& description = *field_;
    if (!detail::bindingRuns(detail::loading, description, field, dataContainer)) return;
    auto button = std::dynamic_pointer_cast<VXIconChooserButton>(description.view());
    if (!button) return;
    // Checked only after the button is found, so a missing container is reported just when there
    // is something to load into.
    if (!dataContainer) VXGenericError::raiseHostFailure(nullptr);
    button->setLocalizer(localizer_);
    button->setDelegate(iconChooserButtonDelegate_);
    const auto currentIcon = imageService_ ? imageService_->iconForDataContainer(dataContainer, true) : nullptr;
    const auto name = VXDataPropertyValues::String::read(*dataContainer, dataKeyCustomImageName);
    const auto defaultIcon = imageService_ ? imageService_->iconForOrvexDocumentDataType(dataContainer->dataType(), 16)
                                           : nullptr;
    const auto smallImage = VXDataPropertyValues::String::read(*dataContainer, dataKeyCustomImage);
    const auto list = VXDataPropertyValues::StringArray::read(*dataContainer, dataKeyCustomImageList);
    // One non-empty property is enough, so a stored name without any image still counts as chosen.
    const bool hasChosenIcon = !smallImage.empty() || !list.empty() || !name.empty();
    button->setToolTip(iconEllipsisText(localizer_.get()));
    button->setHasCustomIcon(hasChosenIcon);
    button->setCurrentIcon(currentIcon);
    // An empty stored name becomes no name at all rather than a name of zero length.
    button->setCurrentIconName(name.empty() ? std::nullopt : std::optional<std::string>(name));
    button->setDefaultIcon(defaultIcon);
    // Set after the other icon properties, so with nothing chosen the default icon is the last
    // image given to the button.
    if (!hasChosenIcon) button->setImage(defaultIcon);
    description.didLoadDynamic(field, dataContainer);
}

void VXPropertyPageIconButtonFieldImpl::saveDynamic(const Ptr& field, const VXDataContainerPtr& dataContainer) {
    auto& description = *field_;
    if (!detail::bindingRuns(detail::saving, description, field, dataContainer)) return;
    auto button = std::dynamic_pointer_cast<VXIconChooserButton>(description.view());
    if (!button) return;
    if (!dataContainer) VXGenericError::raiseHostFailure(nullptr);
    // The choice is worked out, encoding included, before the first write, so a failure here
    // leaves the container as it was.
    const auto choice = choiceOf(*button, imageService_.get());
    // Read first: a failed write puts these back.
    StoredIcon earlier;
    auto& container = *dataContainer;
    earlier.customImageList = detail::earlierValue(container, &VXDataContainer::stringArrayForKey,
                                                   dataKeyCustomImageList);
    earlier.customImage = detail::earlierValue(container, &VXDataContainer::stringForKey, dataKeyCustomImage);
    earlier.customImageName = detail::earlierValue(container, &VXDataContainer::stringForKey, dataKeyCustomImageName);
    writeTogether(container, choice, earlier);
    // Reached only once `writeTogether` has returned, so the handler sees the new values in the
    // container.
    description.didSaveDynamic(field, dataContainer);
}

// This and the read-only toggle share one helper. The `Toggle` value tells it which flag it was
// given, since true has opposite senses for the two.
void VXPropertyPageIconButtonFieldImpl::didToggleDynamicEnabled(const Ptr& field, bool enabled) {
    detail::toggleEnabled<VXIconChooserButton>(*field_, field, detail::Toggle::enabled, enabled);
}

void VXPropertyPageIconButtonFieldImpl::didToggleDynamicReadOnly(const Ptr& field, bool readOnly) {
    detail::toggleEnabled<VXIconChooserButton>(*field_, field, detail::Toggle::readOnly, readOnly);
}

// --- Factories ---

std::shared_ptr<VXPropertyPageIconButtonField> VXPropertyPageField::iconButton(
    const std::shared_ptr<VXLocalizer>& localizer, const Configure<VXPropertyPageIconButtonField>& configure) {
    // Unlike `iconButtonWithView`, this attaches no control; a view must be set before load or
    // save can do anything.
    auto field = platform::create<VXPropertyPageIconButtonField>(localizer);
    if (configure) configure(*field);
    return field;
}

std::shared_ptr<VXPropertyPageIconButtonField> VXPropertyPageField::iconButton(
    const Configure<VXPropertyPageIconButtonField>& configure) {
    const auto& localization = VXSDKServices::shared()->localizationService();
    // With no localization service a null localizer is passed on, and the field's texts fall back
    // to "Icon".
    return iconButton(localization ? localization->localizer() : nullptr, configure);
}
