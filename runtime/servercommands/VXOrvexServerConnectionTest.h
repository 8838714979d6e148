#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <OrvexSDKKit/platform/base/Error.h>
#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/platform/values/UUID.h>
#include <OrvexSDKKit/runtime/servercommands/VXOrvexServerCommand.h>
#include <OrvexSDKKit/runtime/servercommands/VXOrvexServerEndpoint.h>
#include <OrvexSDKKit/runtime/servercommands/VXOrvexServerResponse.h>

class VXSDKOrvexServerService;

// Checks that a management server answers, by sending it the module-information
// command through the host's executor. It judges nothing itself: the status and
// error of the server's response are the result.
class ORVEXSDKKIT_EXPORT VXOrvexServerConnectionTest : public platform::Object {
public:
    // Status as the server reported it, even when it is none of the known
    // values; the error when there is one.
    using Completion = std::function<void(VXOrvexServerResponseStatus status, const platform::ErrorPtr& error)>;

    // Returns at once; `completion` runs on the thread that delivers the
    // response. The executor stays alive until then. A service that gives no
    // executor is reported at once as status -1 with an error saying so.
    static void test(VXSDKOrvexServerService& orvexServerService, const platform::UUID& objectID,
                     const std::string& hostname, std::uint16_t port,
                     VXOrvexServerEndpoint::TransportProtocol transportProtocol, const std::string& username,
                     const std::string& password, Completion completion);

    // "GetModules" of "OrvexServer.ManagementEndpoint.Module.ModuleInfo", no
    // arguments, the shared default options; one command for every test.
    static const std::shared_ptr<VXOrvexServerCommand>& moduleInformationCommand();
};
