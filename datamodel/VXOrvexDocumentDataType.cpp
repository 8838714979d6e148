/*
 * Expands the list of data types into accessors that build their constant on first call, then
 * assembles groups from those same constants. setUp registers a selector for each constant and
 * group, which simply calls the accessor. A new type needs only an entry in the header's list, but
 * joins a group only when it is also added to that group here.
 */
#include <OrvexSDKKit/datamodel/VXOrvexDocumentDataType.h>

using Catalogue = VXOrvexDocumentDataType;

#define VX_DEFINE_DATA_TYPE(name)                                                \
    const Catalogue::Constant& Catalogue::name() {                               \
        static auto& constant = VXStringWrapper::newConstant<VXDataType>(#name); \
        return constant;                                                         \
    }
VX_ORVEX_DOCUMENT_DATA_TYPES(VX_DEFINE_DATA_TYPE)
#undef VX_DEFINE_DATA_TYPE

namespace {

// Moves the members into a vector that is never freed, so references to a group outlast static
// destruction.
const Catalogue::Group& newGroup(Catalogue::Group members) { return *new Catalogue::Group(std::move(members)); }

}  // namespace

const Catalogue::Group& Catalogue::remoteConnectionTypes() {
    // Calling the accessors creates any constant not yet used, so a group does not depend on
    // initialisation order.
    static auto& group = newGroup({remoteDesktopConnection(), vncConnection(), teamViewerConnection(),
                                   terminalConnection(), webConnection(), fileTransferConnection()});
    return group;
}

const Catalogue::Group& Catalogue::managementConnectionTypes() {
    static auto& group = newGroup({windowsEventsConnection(), windowsServicesConnection(), windowsProcessesConnection(),
                                   terminalServicesConnection(), vmwareConnection(), hyperVConnection(),
                                   proxmoxConnection(), powerShellConnection()});
    return group;
}

const Catalogue::Group& Catalogue::gatewayTypes() {
    static auto& group = newGroup({orvexServer(), secureGateway(), remoteDesktopGateway()});
    return group;
}

const Catalogue::Group& Catalogue::taskTypes() {
    static auto& group = newGroup({commandTask(), keySequenceTask()});
    return group;
}

void Catalogue::setUp() {
#define VX_REGISTER_CONSTANT(name) \
    registerSelector(#name, [](const platform::Arguments&) -> std::any { return name(); });
    // Returning a group through std::any copies the vector, but the copy's pointers still refer to
    // the same constants.
    VX_ORVEX_DOCUMENT_DATA_TYPES(VX_REGISTER_CONSTANT)
    VX_ORVEX_DOCUMENT_DATA_TYPE_GROUPS(VX_REGISTER_CONSTANT)
#undef VX_REGISTER_CONSTANT
}
