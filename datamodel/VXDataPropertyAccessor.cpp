/*
 * Resolves an accessor's weakly held container and raises when none is left.
 */
#include <OrvexSDKKit/datamodel/VXDataPropertyAccessor.h>

#include <OrvexSDKKit/datamodel/VXDataPropertyAccessorErrors.h>
#include <OrvexSDKKit/datamodel/VXOrvexDocumentDataContexts.h>

// Asks the virtual dataContainer(), so an override takes effect here, unlike in readProperty and
// writeProperty.
std::shared_ptr<VXDataContainer> VXDataPropertyAccessor::dataContainerOrThrow() const {
    auto container = dataContainer();
    if (!container) platform::raise(VXDataPropertyAccessorErrors::dataContainerNilError);
    return container;
}

namespace VXDataPropertyAccessors {

Base::Base(const std::shared_ptr<VXDataContainer>& dataContainer) : dataContainer_(dataContainer) {}

// Defined here so that the header's templates can raise without including the error enum.
void Base::raiseDataContainerNil() { platform::raise(VXDataPropertyAccessorErrors::dataContainerNilError); }

std::shared_ptr<VXDataContainer> Base::dataContainer() const { return heldContainer(); }

void Base::setDataContainer(const std::shared_ptr<VXDataContainer>& dataContainer) { dataContainer_ = dataContainer; }

// The upcast needs the complete context class, which the header only forward-declares.
std::shared_ptr<VXDataContext> Base::contextOf(
    const std::shared_ptr<VXOrvexDocumentUnsafeReflectionDataContext>& context) {
    return context;
}

}  // namespace VXDataPropertyAccessors
