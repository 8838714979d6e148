/*
 * Declares access to the data store, the type names, the assignable containers and the settings
 * kept per connection container. PowerShell and terminal settings each have a getter and a setter
 * that work on a data container and take an error pointer. Apart from the destructor every
 * function is pure virtual, so a host has to implement them all.
 */
#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <OrvexSDKKit/runtime/services/VXServiceTypes.h>

// The host's document service.
class ORVEXSDKKIT_EXPORT VXSDKOrvexDocumentService {
public:
    virtual ~VXSDKOrvexDocumentService() = default;

    virtual std::shared_ptr<VXDataStore> dataStore() = 0;
    // The full and short variants below share this signature, so the compiler won't notice when
    // the wrong form of the name is used.
    virtual std::string objectTypeNameOfOrvexDocumentDataType(const std::shared_ptr<VXDataType>& type) = 0;
    virtual std::string fullObjectTypeNameOfOrvexDocumentDataType(const std::shared_ptr<VXDataType>& type) = 0;
    virtual std::string shortObjectTypeNameOfOrvexDocumentDataType(const std::shared_ptr<VXDataType>& type) = 0;
    // The vector is the caller's own copy, but its elements are shared: a change to a container is
    // visible to its other holders.
    virtual std::vector<std::shared_ptr<VXDataContainer>> assignableCredentialDataContainers() = 0;
    virtual std::vector<std::shared_ptr<VXDataContainer>> assignableRemoteDesktopGatewayDataContainers() = 0;
    virtual std::shared_ptr<platform::AttributedString> attributedTitleForSelectionMenuItemWithDataContainer(
        const std::shared_ptr<VXDataContainer>& container) = 0;
    virtual std::shared_ptr<VXDotNETObjectProtocol> orvexStoreForDataStore(
        const std::shared_ptr<VXDataStore>& store) = 0;
    virtual std::shared_ptr<VXPowerShellParamConfig> powerShellParameterConfigForPowerShellConnectionDataContainer(
        const std::shared_ptr<VXDataContainer>& container, platform::ErrorPtr* error) = 0;
    // The config comes before the container, and the bool result is separate from what is written
    // to error.
    virtual bool setPowerShellParameterConfig(const std::shared_ptr<VXPowerShellParamConfig>& config,
                                              const std::shared_ptr<VXDataContainer>& container,
                                              platform::ErrorPtr* error) = 0;
    virtual std::shared_ptr<VXTerminalConnectionType> terminalConnectionTypeForTerminalConnectionDataContainer(
        const std::shared_ptr<VXDataContainer>& container, platform::ErrorPtr* error) = 0;
    virtual bool setTerminalConnectionType(const std::shared_ptr<VXTerminalConnectionType>& type,
                                           const std::shared_ptr<VXDataContainer>& container,
                                           platform::ErrorPtr* error) = 0;
    // The result can be passed straight to
    // terminalConnectionTypeForTerminalConnectionDataContainer, after a null check.
    virtual std::shared_ptr<VXDataContainer> defaultTerminalConnectionDataContainer() = 0;
};
