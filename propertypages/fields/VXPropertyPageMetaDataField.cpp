/*
 * Fills an object metadata view from a data container as the page loads. Loading gives up quietly
 * when the binding does not run or the view is of another kind, and calls the description's load
 * handler only after the view has been filled.
 */
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageMetaDataField.h>

#include <OrvexSDKKit/propertypages/fields/detail/FieldBinding.h>
#include <OrvexSDKKit/propertypages/metadata/VXOrvexObjectMetadataView.h>

std::shared_ptr<VXPropertyPageFieldImpl> VXPropertyPageMetaDataField::makeImplementation() {
    return detail::implementationFor<VXPropertyPageMetaDataFieldImpl>(*this);
}

VXPropertyPageMetaDataFieldImpl::VXPropertyPageMetaDataFieldImpl(
    std::shared_ptr<VXPropertyPageMetaDataField> backingField)
    : VXPropertyPageFieldImpl(backingField), field_(std::move(backingField)) {}

void VXPropertyPageMetaDataFieldImpl::loadDynamic(const Ptr& field, const VXDataContainerPtr& dataContainer) {
    auto& description = *field_;
    if (!detail::bindingRuns(detail::loading, description, field, dataContainer)) return;
    auto view = std::dynamic_pointer_cast<VXOrvexObjectMetadataView>(description.view());
    if (!view) return;
    if (!dataContainer) VXGenericError::raiseHostFailure(nullptr);
    // The metadata is built in full before the view is touched, so a read that throws changes
    // nothing on screen and skips the handler below.
    view->setMetadata(VXOrvexObjectMetadataView::Metadata::withDataContainer(dataContainer));
    description.didLoadDynamic(field, dataContainer);
}
