#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <vector>

#include <OrvexSDKKit/datamodel/VXDataType.h>
#include <OrvexSDKKit/platform/base/Object.h>

// Every predefined document object type, in declaration order. Each
// constant's raw value is its own name. (The formatter would stair-step
// the list.)
// clang-format off
#define VX_ORVEX_DOCUMENT_DATA_TYPES(X)                                                                      \
    X(base) X(folder) X(document) X(dynamicFolder) X(trash) X(information) X(todo) X(appSettings)            \
    X(crashReport) X(orvexServer) X(secureGateway) X(remoteDesktopGateway) X(credential) X(dynamicCredential) \
    X(commandTask) X(keySequenceTask) X(remoteDesktopConnection) X(vncConnection) X(terminalConnection)      \
    X(webConnection) X(fileTransferConnection) X(teamViewerConnection) X(vmwareConnection)                   \
    X(windowsEventsConnection) X(windowsProcessesConnection) X(windowsServicesConnection)                    \
    X(terminalServicesConnection) X(powerShellConnection) X(hyperVConnection) X(proxmoxConnection)           \
    X(appConnection) X(performanceConnection)
// clang-format on

// The groups of data types, each a list of the very constants above.
#define VX_ORVEX_DOCUMENT_DATA_TYPE_GROUPS(X) \
    X(remoteConnectionTypes) X(managementConnectionTypes) X(gatewayTypes) X(taskTypes)

// The catalogue of the document's object types, reached as
// VXDataType::orvexDocument. Every constant and group is created once, on
// first use, and the same object is returned ever after. An instance holds
// nothing but answers the constants and groups through dispatch as well.
class ORVEXSDKKIT_EXPORT VXOrvexDocumentDataType : public platform::Object {
public:
    using Constant = std::shared_ptr<VXDataType>;
    using Group = std::vector<Constant>;

#define VX_DECLARE_DATA_TYPE(name) static const Constant& name();
    VX_ORVEX_DOCUMENT_DATA_TYPES(VX_DECLARE_DATA_TYPE)
#undef VX_DECLARE_DATA_TYPE

#define VX_DECLARE_DATA_TYPE_GROUP(name) static const Group& name();
    VX_ORVEX_DOCUMENT_DATA_TYPE_GROUPS(VX_DECLARE_DATA_TYPE_GROUP)
#undef VX_DECLARE_DATA_TYPE_GROUP

    void setUp() override;
};
