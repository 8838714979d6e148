/*
 * Sets up a session from the host's configuration and reports its status changes. Construction
 * copies the container, its ID, its name and the tab out of the configuration, so the
 * configuration object need not outlive it. Afterwards a subclass calls setStatus(), which records
 * the value and then passes the session and a description of the change to the delegate.
 */
#include <OrvexSDKKit/runtime/sessions/VXConnectionSessionBase.h>

#include <OrvexSDKKit/datamodel/VXDataContainer.h>
#include <OrvexSDKKit/accessors/VXOrvexDocumentPropertyAccessorFactory.h>
#include <OrvexSDKKit/platform/base/Error.h>
#include <OrvexSDKKit/platform/base/Fatal.h>
#include <OrvexSDKKit/runtime/sessions/VXConnectionIcons.h>

namespace {

// Only platform errors turn into an empty name; other exception types still leave the constructor.
std::string readName(const std::shared_ptr<VXDataContainer>& container) {
    try {
        return orvexDocumentPropertyAccessor(container)->name();
    } catch (const platform::ErrorException&) {
        // A session opens even when its object's name cannot be read.
        return {};
    }
}

}  // namespace

VXConnectionSessionConfiguration::VXConnectionSessionConfiguration(std::shared_ptr<VXDataContainer> dataContainer,
                                                                   std::shared_ptr<platform::TabViewItem> tabViewItem,
                                                                   std::shared_ptr<platform::Window> parentWindow)
    : dataContainer_(std::move(dataContainer)),
      tabViewItem_(std::move(tabViewItem)),
      parentWindow_(std::move(parentWindow)) {
    if (!dataContainer_) platform::fatal("VXConnectionSessionConfiguration needs a data container");
}

VXConnectionSessionBase::VXConnectionSessionBase(std::shared_ptr<VXSDKServices> sdkServices,
                                                 const std::shared_ptr<VXConnectionSessionConfiguration>& configuration)
    : sdkServices_(std::move(sdkServices)) {
    if (!sdkServices_) platform::fatal("VXConnectionSessionBase needs the SDK services");
    // Both checks come before the first dereference of the configuration.
    if (!configuration) platform::fatal("VXConnectionSessionBase needs a configuration");
    dataContainer_ = configuration->dataContainer();
    contextObjectID_ = dataContainer_->id();
    // Read once, so a later rename of the object does not show in name(). It needs dataContainer_,
    // which is assigned two lines earlier.
    name_ = readName(dataContainer_);
    tabViewItem_ = configuration->tabViewItem();
}

std::vector<std::shared_ptr<platform::MenuItem>>
VXConnectionSessionBase::pluginActionMenuItemsForConnectionDataContainers(
    const std::vector<std::shared_ptr<VXDataContainer>>&) {
    // No plug-in actions by default; a subclass overrides this to offer some.
    return {};
}

std::shared_ptr<VXConnectionIconsProtocol> VXConnectionSessionBase::icons() {
    return VXConnectionIcons::defaultConnectionIcons();
}

void VXConnectionSessionBase::setStatus(VXConnectionStatus status, std::int64_t errorCode,
                                        std::optional<std::string> errorMessage) {
    // Stored before the delegate is called, so a delegate that asks the session for status()
    // already gets the new value.
    status_ = status;
    auto information = std::make_shared<VXConnectionStatusInformation>(status, errorCode, std::move(errorMessage));
    // The lock keeps the delegate alive for the duration of the call; if it is gone, the status is
    // still stored but nobody is told.
    if (auto delegate = delegate_.lock()) {
        // The object base and the session interface are separate bases of this class, so reaching
        // one from the other takes a dynamic cast. The result shares ownership with the existing
        // pointers.
        auto self = std::dynamic_pointer_cast<VXConnectionSession>(shared_from_this());
        delegate->connectionSessionDidChangeStatus(self, information);
    }
}
