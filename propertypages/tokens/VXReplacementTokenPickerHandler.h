#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <string>

#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/platform/ui/controls/TextField.h>
#include <OrvexSDKKit/platform/ui/controls/TextView.h>
#include <OrvexSDKKit/platform/ui/views/View.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>
#include <OrvexSDKKit/propertypages/tokens/VXReplacementTokenPicker.h>
#include <OrvexSDKKit/propertypages/tokens/VXReplacementTokenUIManager.h>

// Remembers the text control a picker was opened for and puts the chosen
// token into it through the UI manager. The handler owns its picker and is
// the picker's delegate; whoever creates it keeps it while the picker can
// report a choice. Made with platform::create, so that it becomes the
// picker's delegate.
class ORVEXSDKKIT_EXPORT VXReplacementTokenPickerHandler : public platform::Object,
                                                           public VXReplacementTokenPickerDelegate {
public:
    VXReplacementTokenPickerHandler(VXReplacementTokenPickerPtr picker, VXReplacementTokenUIManagerPtr uiManager);
    ~VXReplacementTokenPickerHandler() override;
    void setUp() override;

    const VXReplacementTokenPickerPtr& picker() const { return picker_; }
    const VXReplacementTokenUIManagerPtr& uiManager() const { return uiManager_; }
    // Held weakly.
    virtual std::shared_ptr<platform::View> targetView() const { return targetView_.lock(); }
    virtual void setTargetView(const std::shared_ptr<platform::View>& view) { targetView_ = view; }

    // Each replaces the target and opens the picker at the anchor view. The
    // field's selection is remembered before the picker opens.
    void show(const std::shared_ptr<platform::TextField>& textField, const std::shared_ptr<platform::View>& anchor);
    void show(const std::shared_ptr<platform::TextView>& textView, const std::shared_ptr<platform::View>& anchor);
    // showForTargetText:relativeToView:
    void showForTargetText(const std::shared_ptr<platform::TextView>& text,
                           const std::shared_ptr<platform::View>& anchor);
    // The target is the text field or text view that has the window's focus;
    // none when neither has it.
    void show(const platform::Window& window, const std::shared_ptr<platform::View>& anchor);

    // Into the target; with no target, or one that takes no text, the system
    // beep sounds and nothing goes in. The target stays for further choices.
    void replacementTokenPickerDidSelectToken(VXReplacementTokenPicker& picker,
                                              const VXReplacementTokenPtr& token) override;

    std::string className() const override { return "VXReplacementTokenPickerHandler"; }

private:
    VXReplacementTokenPickerPtr picker_;
    VXReplacementTokenUIManagerPtr uiManager_;
    std::weak_ptr<platform::View> targetView_;
};

using VXReplacementTokenPickerHandlerPtr = std::shared_ptr<VXReplacementTokenPickerHandler>;
