/*
 * Declares the interface that creates token pickers, joins them to handlers and inserts the chosen
 * text. A handler keeps a pointer to this interface and calls insertToken on it when its picker
 * reports a choice.
 */
#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/ui/controls/TextField.h>
#include <OrvexSDKKit/platform/ui/controls/TextView.h>
#include <OrvexSDKKit/propertypages/tokens/VXReplacementTokenPicker.h>

// The handler's header includes this one, so including it here in turn would make a cycle.
class VXReplacementTokenPickerHandler;

// Creates token pickers and their handlers and puts a chosen token's text
// into text controls. The text views of the UI model are its text class,
// so the text-object insertion takes one too.
class ORVEXSDKKIT_EXPORT VXReplacementTokenUIManager {
public:
    using Tokens = std::vector<VXReplacementTokenPtr>;
    using Delegate = std::shared_ptr<VXReplacementTokenPickerDelegate>;

    virtual ~VXReplacementTokenUIManager() = default;

    virtual VXReplacementTokenPickerKind defaultTokenPickerKind() const = 0;
    virtual void setDefaultTokenPickerKind(VXReplacementTokenPickerKind kind) = 0;
    // A picker holds its delegate weakly, so the caller must keep the delegate alive for as long
    // as it wants to hear of choices.
    virtual VXReplacementTokenPickerPtr createDefaultTokenPicker(const Tokens& tokens, const Delegate& delegate) = 0;
    virtual VXReplacementTokenPickerPtr createMenuTokenPicker(const Tokens& tokens, const Delegate& delegate) = 0;
    virtual VXReplacementTokenPickerPtr createPopoverTokenPicker(const Tokens& tokens, const Delegate& delegate) = 0;
    virtual std::shared_ptr<VXReplacementTokenPickerHandler> createDefaultTokenPickerHandler(const Tokens& tokens) = 0;
    // The handler makes itself the picker's delegate when it is set up, which replaces a delegate
    // set earlier.
    virtual std::shared_ptr<VXReplacementTokenPickerHandler> createTokenPickerHandler(
        const VXReplacementTokenPickerPtr& picker) = 0;
    // Call this before the picker opens, while the field still has the selection to remember.
    virtual void storeSelectedRange(platform::TextField& textField) = 0;
    virtual void insertToken(const std::string& token, platform::TextField& textField) = 0;
    virtual void insertToken(const std::string& token, platform::TextView& textView) = 0;
    // insertToken:inText:
    virtual void insertTokenInText(const std::string& token, platform::TextView& text) = 0;
};

using VXReplacementTokenUIManagerPtr = std::shared_ptr<VXReplacementTokenUIManager>;
