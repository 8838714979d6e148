#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>

#include <OrvexSDKKit/propertypages/tokens/VXReplacementTokenServices.h>
#include <OrvexSDKKit/propertypages/tokens/VXReplacementTokenUIManager.h>

// The host's manager of replacement tokens, reached through the text service:
// its services for plug-ins, and the framework's user interface for picking.
class ORVEXSDKKIT_EXPORT VXReplacementTokenManager {
public:
    virtual ~VXReplacementTokenManager() = default;

    virtual std::shared_ptr<VXReplacementTokenLocalizer> localizer() = 0;
    virtual std::shared_ptr<VXReplacementTokenImageAccessor> imageAccessor() = 0;
    virtual std::shared_ptr<VXReplacementTokenFactory> factory() = 0;
    virtual std::shared_ptr<VXReplacementTokenTreeBuilder> treeBuilder() = 0;
    virtual std::shared_ptr<VXReplacementTokenResolver> resolver() = 0;
    virtual std::shared_ptr<VXReplacementTokenUIManager> uiManager() = 0;
};
