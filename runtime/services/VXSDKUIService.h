#pragma once

#include "runtime/services/VXServiceTypes.h"

// The host's user-interface service.
class VXSDKUIService {
public:
    virtual ~VXSDKUIService() = default;
    virtual std::shared_ptr<VXCodeEditorView> createCodeEditorView() = 0;
    virtual std::shared_ptr<VXCodeEditorView> createCodeEditorViewWithSyntaxDefinitionName(
        const std::string& syntaxDefinitionName) = 0;
    virtual std::shared_ptr<VXUIThemeManagerProtocol> themeManager() = 0;
    virtual std::shared_ptr<VXIconChooserButtonDelegate> iconChooserButtonDelegate() = 0;
};
