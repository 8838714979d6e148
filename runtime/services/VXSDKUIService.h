/*
 * Declares the creation of code editor views and access to the theme manager and the icon
 * chooser's delegate.
 */
#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <OrvexSDKKit/runtime/services/VXServiceTypes.h>

// The host's user-interface service.
class ORVEXSDKKIT_EXPORT VXSDKUIService {
public:
    virtual ~VXSDKUIService() = default;
    virtual std::shared_ptr<VXCodeEditorView> createCodeEditorView() = 0;
    // Named differently rather than overloaded, so overriding one cannot hide the other.
    virtual std::shared_ptr<VXCodeEditorView> createCodeEditorViewWithSyntaxDefinitionName(
        const std::string& syntaxDefinitionName) = 0;
    virtual std::shared_ptr<VXUIThemeManagerProtocol> themeManager() = 0;
    virtual std::shared_ptr<VXIconChooserButtonDelegate> iconChooserButtonDelegate() = 0;
};
