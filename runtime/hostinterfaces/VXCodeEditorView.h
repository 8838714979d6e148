#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <string>

namespace platform {
class TextView;
class View;
}  // namespace platform

// The host's code editor, created by its user-interface service. The names of
// VXCodeEditorSyntaxDefinitionNames are the syntax definitions it knows.
class ORVEXSDKKIT_EXPORT VXCodeEditorView {
public:
    virtual ~VXCodeEditorView() = default;

    virtual std::shared_ptr<platform::TextView> textView() = 0;
    // The editor keeps its own copy of what it is given.
    virtual std::string string() = 0;
    virtual void setString(const std::string& string) = 0;
    virtual std::string syntaxDefinitionName() = 0;
    virtual void setSyntaxDefinitionName(const std::string& syntaxDefinitionName) = 0;
    virtual bool showsLineNumbers() = 0;
    virtual void setShowsLineNumbers(bool showsLineNumbers) = 0;
    virtual void reloadString() = 0;
    // Places the editor inside `containerView`.
    virtual void embedInView(const std::shared_ptr<platform::View>& containerView) = 0;
};
