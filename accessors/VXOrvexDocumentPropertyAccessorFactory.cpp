/*
 * Maps data types to accessor classes and creates the accessor that fits a container. A table
 * built on first use pairs each listed data type with a class name, a type id and a creating
 * function. A lookup reads the container's data type, finds its entry and calls that function, or
 * falls back to Base. To support a new data type, include the header of its accessor class and add
 * a line to the mapping.
 */
#include <OrvexSDKKit/accessors/VXOrvexDocumentPropertyAccessorFactory.h>

#include <OrvexSDKKit/accessors/AppConnectionProperties.h>
#include <OrvexSDKKit/accessors/CrashReportLinkToDoProperties.h>
#include <OrvexSDKKit/accessors/FileTransferProperties.h>
#include <OrvexSDKKit/accessors/GatewayProperties.h>
#include <OrvexSDKKit/accessors/PerformanceProperties.h>
#include <OrvexSDKKit/accessors/PowerShellProperties.h>
#include <OrvexSDKKit/accessors/RemoteDesktopProperties.h>
#include <OrvexSDKKit/accessors/TeamViewerProperties.h>
#include <OrvexSDKKit/accessors/TerminalProperties.h>
#include <OrvexSDKKit/accessors/VNCProperties.h>
#include <OrvexSDKKit/accessors/WebProperties.h>
#include <OrvexSDKKit/datamodel/AppSettingsProperties.h>
#include <OrvexSDKKit/datamodel/CredentialProperties.h>
#include <OrvexSDKKit/datamodel/DocumentProperties.h>
#include <OrvexSDKKit/datamodel/InformationProperties.h>
#include <OrvexSDKKit/datamodel/TaskProperties.h>
#include <OrvexSDKKit/datamodel/VXDataContainer.h>
#include <OrvexSDKKit/datamodel/VXOrvexDocumentDataType.h>

namespace VXDataPropertyAccessors::OrvexDocument {

namespace {

// The argument serves as the type and, through #Class, as its name:
// VX_ACCESSOR_TYPE(Gateway::SecureGateway) gives the text "Gateway::SecureGateway". The name
// therefore follows the spelling used in the list below.
#define VX_ACCESSOR_TYPE(Class) PropertyAccessorType::of<Class>(#Class)

DataTypeToPropertyAccessorTypeMapping buildMapping() {
    using Types = VXOrvexDocumentDataType;
    DataTypeToPropertyAccessorTypeMapping mapping;
    auto add = [&mapping](const Types::Constant& dataType, PropertyAccessorType type) {
        // emplace keeps the entry already there, so a second add for an equal data type would be
        // dropped without notice.
        mapping.emplace(dataType, std::move(type));
    };
    add(Types::folder(), VX_ACCESSOR_TYPE(Folder));
    add(Types::document(), VX_ACCESSOR_TYPE(Folder::Document));
    add(Types::dynamicFolder(), VX_ACCESSOR_TYPE(Folder::DynamicFolder));
    add(Types::trash(), VX_ACCESSOR_TYPE(Folder::Trash));
    add(Types::information(), VX_ACCESSOR_TYPE(Information));
    add(Types::todo(), VX_ACCESSOR_TYPE(ToDo));
    add(Types::appSettings(), VX_ACCESSOR_TYPE(AppSettings));
    add(Types::crashReport(), VX_ACCESSOR_TYPE(CrashReport));
    // Gateway, Task, Connection and Connection::Management only qualify names in this list and
    // have no entry of their own, whereas Folder and Credential do.
    add(Types::orvexServer(), VX_ACCESSOR_TYPE(Gateway::OrvexServer));
    add(Types::secureGateway(), VX_ACCESSOR_TYPE(Gateway::SecureGateway));
    add(Types::remoteDesktopGateway(), VX_ACCESSOR_TYPE(Gateway::RemoteDesktopGateway));
    add(Types::credential(), VX_ACCESSOR_TYPE(Credential));
    add(Types::dynamicCredential(), VX_ACCESSOR_TYPE(Credential::DynamicCredential));
    add(Types::commandTask(), VX_ACCESSOR_TYPE(Task::CommandTask));
    add(Types::keySequenceTask(), VX_ACCESSOR_TYPE(Task::KeySequenceTask));
    add(Types::remoteDesktopConnection(), VX_ACCESSOR_TYPE(Connection::RemoteDesktop));
    add(Types::vncConnection(), VX_ACCESSOR_TYPE(Connection::VNC));
    add(Types::terminalConnection(), VX_ACCESSOR_TYPE(Connection::Terminal));
    add(Types::webConnection(), VX_ACCESSOR_TYPE(Connection::Web));
    add(Types::fileTransferConnection(), VX_ACCESSOR_TYPE(Connection::FileTransfer));
    add(Types::teamViewerConnection(), VX_ACCESSOR_TYPE(Connection::TeamViewer));
    // Accessors made for the management kinds are Connections but not Connection::Management, so a
    // cast to the latter is no way to recognise them.
    add(Types::vmwareConnection(), VX_ACCESSOR_TYPE(Connection::Management::VMware));
    add(Types::windowsEventsConnection(), VX_ACCESSOR_TYPE(Connection::Management::WindowsEvents));
    add(Types::windowsProcessesConnection(), VX_ACCESSOR_TYPE(Connection::Management::WindowsProcesses));
    add(Types::windowsServicesConnection(), VX_ACCESSOR_TYPE(Connection::Management::WindowsServices));
    add(Types::terminalServicesConnection(), VX_ACCESSOR_TYPE(Connection::Management::TerminalServices));
    add(Types::powerShellConnection(), VX_ACCESSOR_TYPE(Connection::Management::PowerShell));
    add(Types::hyperVConnection(), VX_ACCESSOR_TYPE(Connection::Management::HyperV));
    add(Types::proxmoxConnection(), VX_ACCESSOR_TYPE(Connection::Management::Proxmox));
    add(Types::appConnection(), VX_ACCESSOR_TYPE(Connection::App));
    add(Types::performanceConnection(), VX_ACCESSOR_TYPE(Connection::Performance));
    return mapping;
}

#undef VX_ACCESSOR_TYPE

}  // namespace

const DataTypeToPropertyAccessorTypeMapping& dataTypeToPropertyAccessorTypeMapping() {
    // The map is allocated and never deleted, so code that runs during static destruction can
    // still use it. The language runs the initialiser of a local static once, even when several
    // threads arrive together.
    static const auto& mapping = *new DataTypeToPropertyAccessorTypeMapping(buildMapping());
    return mapping;
}

std::shared_ptr<Base> propertyAccessor(const std::shared_ptr<VXDataContainer>& dataContainer) {
    const auto& mapping = dataTypeToPropertyAccessorTypeMapping();
    // A null container is treated like one without a data type.
    auto dataType = dataContainer ? dataContainer->dataType() : nullptr;
    // The lookup is skipped for a null data type, so no null key is hashed or compared here.
    auto entry = dataType ? mapping.find(VXStringWrapperPtr(dataType)) : mapping.end();
    // Reached for a null container, a null data type and an unlisted one alike. The Base is handed
    // the container as it came, which may be null.
    if (entry == mapping.end()) return std::make_shared<Base>(dataContainer);
    // For a container of type webConnection the entry is Connection::Web, and its function returns
    // a new Connection::Web as a pointer to Base. Nothing is cached, so two calls give two
    // accessors.
    return entry->second.create(dataContainer);
}

}  // namespace VXDataPropertyAccessors::OrvexDocument

// Forwards to propertyAccessor, so that callers need not name the nested namespace.
std::shared_ptr<VXDataPropertyAccessors::OrvexDocument::Base> orvexDocumentPropertyAccessor(
    const std::shared_ptr<VXDataContainer>& dataContainer) {
    return VXDataPropertyAccessors::OrvexDocument::propertyAccessor(dataContainer);
}
