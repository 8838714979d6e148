#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <string>

#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/propertypages/tokens/VXReplacementTokenUIManager.h>

// The framework's token user interface. Every instance keeps its own default
// picker kind (the popover at first); `shared` is the one the host hands out.
class ORVEXSDKKIT_EXPORT VXReplacementTokenUIManagerImplementation : public platform::Object,
                                                                     public VXReplacementTokenUIManager {
public:
    // Created on first use from any thread, never destroyed.
    static const std::shared_ptr<VXReplacementTokenUIManagerImplementation>& shared();

    VXReplacementTokenPickerKind defaultTokenPickerKind() const override { return defaultTokenPickerKind_; }
    void setDefaultTokenPickerKind(VXReplacementTokenPickerKind kind) override { defaultTokenPickerKind_ = kind; }

    // A kind other than the menu or the popover stops the program.
    VXReplacementTokenPickerPtr createDefaultTokenPicker(const Tokens& tokens, const Delegate& delegate) override;
    VXReplacementTokenPickerPtr createMenuTokenPicker(const Tokens& tokens, const Delegate& delegate) override;
    VXReplacementTokenPickerPtr createPopoverTokenPicker(const Tokens& tokens, const Delegate& delegate) override;
    std::shared_ptr<VXReplacementTokenPickerHandler> createDefaultTokenPickerHandler(const Tokens& tokens) override;
    std::shared_ptr<VXReplacementTokenPickerHandler> createTokenPickerHandler(
        const VXReplacementTokenPickerPtr& picker) override;

    void storeSelectedRange(platform::TextField& textField) override;
    // Into the field's editor, as typed text: over the selection remembered
    // when the picker opened, or else at the end of the text. A field that
    // is not being edited starts editing first when it is in a window.
    void insertToken(const std::string& token, platform::TextField& textField) override;
    // Over the view's selection, or at its caret.
    void insertToken(const std::string& token, platform::TextView& textView) override;
    void insertTokenInText(const std::string& token, platform::TextView& text) override;

    std::string className() const override { return "VXReplacementTokenUIManagerImplementation"; }

private:
    VXReplacementTokenPickerKind defaultTokenPickerKind_ = VXReplacementTokenPickerKind::popover;
};
