#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <functional>
#include <memory>
#include <string>

#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/platform/ui/controls/TextField.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

// Writes the outcome of a computer pick into the form the picker was opened
// from. One entry fills the display-name, port and computer-name fields;
// several entries go into the computer-name field as one ";" list, which is
// allowed only for a connection being created or one that holds several
// hosts itself; otherwise the user is warned and nothing changes. Only the
// fields and hooks that were assigned are touched. Main thread only.
class ORVEXSDKKIT_EXPORT VXComputerPickerResultHandler : public platform::Object {
public:
    using TextFieldPtr = std::shared_ptr<platform::TextField>;
    using ProtocolHandler = std::function<void(const std::string& protocol)>;
    using ComputerNameHandler = std::function<void()>;

    VXComputerPickerResultHandler() = default;

    // The form edits a connection that is being created.
    virtual bool isNewObject() const { return isNewObject_; }
    virtual void setIsNewObject(bool value) { isNewObject_ = value; }
    // The connection type itself holds several hosts in its computer name.
    virtual bool supportsMultipleDestinationHosts() const { return supportsMultipleDestinationHosts_; }
    virtual void setSupportsMultipleDestinationHosts(bool value) { supportsMultipleDestinationHosts_ = value; }
    virtual TextFieldPtr textFieldDisplayName() const { return textFieldDisplayName_; }
    virtual void setTextFieldDisplayName(TextFieldPtr field) { textFieldDisplayName_ = std::move(field); }
    virtual TextFieldPtr textFieldPort() const { return textFieldPort_; }
    virtual void setTextFieldPort(TextFieldPtr field) { textFieldPort_ = std::move(field); }
    virtual TextFieldPtr textFieldComputerName() const { return textFieldComputerName_; }
    virtual void setTextFieldComputerName(TextFieldPtr field) { textFieldComputerName_ = std::move(field); }
    // Called with the protocol of a single picked entry.
    virtual ProtocolHandler setProtocolHandler() const { return setProtocolHandler_; }
    virtual void setSetProtocolHandler(ProtocolHandler handler) { setProtocolHandler_ = std::move(handler); }
    // Called after the computer-name field received its new text.
    virtual ComputerNameHandler didSetComputerNameHandler() const { return didSetComputerNameHandler_; }
    virtual void setDidSetComputerNameHandler(ComputerNameHandler handler) {
        didSetComputerNameHandler_ = std::move(handler);
    }

    // Applies the picker's line-separated entries. The bulk-add warning is
    // shown as a sheet on the parent window (or the frontmost window), or
    // application-modal when there is none; it needs the published registry
    // for its texts.
    virtual void handle(const std::string& computersString, const std::shared_ptr<platform::Window>& parentWindow);

    std::string className() const override { return "VXComputerPickerResultHandler"; }

private:
    void showBulkAddWarning(const std::shared_ptr<platform::Window>& parentWindow);
    void setComputerName(const std::string& text);

    bool isNewObject_ = false;
    bool supportsMultipleDestinationHosts_ = false;
    TextFieldPtr textFieldDisplayName_;
    TextFieldPtr textFieldPort_;
    TextFieldPtr textFieldComputerName_;
    ProtocolHandler setProtocolHandler_;
    ComputerNameHandler didSetComputerNameHandler_;
};

using VXComputerPickerResultHandlerPtr = std::shared_ptr<VXComputerPickerResultHandler>;
