/*
 * Tests a management server by running one fixed command through an executor obtained from the
 * service. The service's member function forwards to the static test, which builds an endpoint
 * from the given values, asks for an executor and starts the call. The outcome reaches the caller
 * through the completion alone: at once when there is no executor, otherwise with the response.
 */
#include <OrvexSDKKit/runtime/servercommands/VXOrvexServerConnectionTest.h>

#include <utility>

#include <OrvexSDKKit/extensions/ErrorExtensions.h>
#include <OrvexSDKKit/runtime/servercommands/VXOrvexServerExecutor.h>
#include <OrvexSDKKit/runtime/services/VXSDKOrvexServerService.h>

const std::shared_ptr<VXOrvexServerCommand>& VXOrvexServerConnectionTest::moduleInformationCommand() {
    // The pointer is deliberately never destroyed, so a test running while the program shuts down
    // still finds the command.
    static auto& command = *new std::shared_ptr<VXOrvexServerCommand>(
        std::make_shared<VXOrvexServerCommand>("OrvexServer.ManagementEndpoint.Module.ModuleInfo", "GetModules"));
    return command;
}

void VXOrvexServerConnectionTest::test(VXSDKOrvexServerService& orvexServerService, const platform::UUID& objectID,
                                       const std::string& hostname, std::uint16_t port,
                                       VXOrvexServerEndpoint::TransportProtocol transportProtocol,
                                       const std::string& username, const std::string& password,
                                       Completion completion) {
    auto credential = std::make_shared<VXOrvexServerEndpoint::Credential>(username, password);
    auto endpoint = std::make_shared<VXOrvexServerEndpoint>(objectID, hostname, port, transportProtocol,
                                                            std::move(credential));
    auto executor = orvexServerService.executorWithEndpoint(endpoint, nullptr, moduleInformationCommand());
    if (!executor) {
        // Calling an empty std::function throws, so a caller that passes no completion is allowed
        // for here and again in the response handler.
        if (completion) {
            completion(VXOrvexServerResponseStatus::statusMinus1,
                       vx_errorWithDescription("The server service provided no executor for the connection test."));
        }
        return;
    }
    // The reference is taken before the lambda's capture moves the pointer away; after that
    // `executor` is null and can no longer reach the object.
    auto& call = *executor;
    // The completion is what keeps the executor alive until the response.
    call.execute([executor = std::move(executor),
                  completion = std::move(completion)](const std::shared_ptr<VXOrvexServerResponse>& response) mutable {
        if (completion) completion(static_cast<VXOrvexServerResponseStatus>(response->status()), response->error());
        // Released only after the completion has run, so the executor outlives it. The explicit
        // reset ends the lambda's ownership even if the stored function itself lives on; changing
        // the capture is why the lambda is mutable.
        executor.reset();
    });
}

// Passes itself on as the service, so the executor comes from the very object on which the test
// was requested.
void VXSDKOrvexServerService::testConnection(const platform::UUID& objectID, const std::string& hostname,
                                             std::uint16_t port,
                                             VXOrvexServerEndpoint::TransportProtocol transportProtocol,
                                             const std::string& username, const std::string& password,
                                             VXOrvexServerConnectionTest::Completion completion) {
    VXOrvexServerConnectionTest::test(*this, objectID, hostname, port, transportProtocol, username, password,
                                      std::move(completion));
}
