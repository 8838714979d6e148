/*
 * Declares the source of executors, each made for one endpoint, target and command. The
 * non-virtual testConnection builds on the same interface, so a host does not override it.
 */
#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <OrvexSDKKit/runtime/servercommands/VXOrvexServerConnectionTest.h>
#include <OrvexSDKKit/runtime/servercommands/VXOrvexServerEndpoint.h>
#include <OrvexSDKKit/runtime/services/VXServiceTypes.h>

// The host's management-server service.
class ORVEXSDKKIT_EXPORT VXSDKOrvexServerService {
public:
    virtual ~VXSDKOrvexServerService() = default;
    virtual platform::URL orvexServerWebsiteURL() = 0;
    // Returns the executor; running it is a separate execute call. It must be owned by a
    // shared_ptr, because execute with a completion finds its way back through weak_from_this.
    virtual std::shared_ptr<VXOrvexServerExecutor> executorWithEndpoint(
        const std::shared_ptr<VXOrvexServerEndpoint>& endpoint, const std::shared_ptr<VXOrvexServerTarget>& target,
        const std::shared_ptr<VXOrvexServerCommand>& command) = 0;

    // Added by the framework: VXOrvexServerConnectionTest::test with this service.
    void testConnection(const platform::UUID& objectID, const std::string& hostname, std::uint16_t port,
                        VXOrvexServerEndpoint::TransportProtocol transportProtocol, const std::string& username,
                        const std::string& password, VXOrvexServerConnectionTest::Completion completion);
};
