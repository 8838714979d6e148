/*
 * Ties a token picker to the text control that receives its choice. Once setUp has made the
 * handler the picker's delegate, each show sets the target before opening the picker, and the
 * picker's callback passes the token's text to the UI manager. The target is held weakly, so a
 * control that has gone by the time of the choice leads to the beep.
 */
#include <OrvexSDKKit/propertypages/tokens/VXReplacementTokenPickerHandler.h>

#include <OrvexSDKKit/extensions/TextFieldExtensions.h>
#include <OrvexSDKKit/extensions/WindowExtensions.h>
#include <OrvexSDKKit/platform/ui/application/Application.h>

using Handler = VXReplacementTokenPickerHandler;

Handler::VXReplacementTokenPickerHandler(VXReplacementTokenPickerPtr picker, VXReplacementTokenUIManagerPtr uiManager)
    : picker_(std::move(picker)), uiManager_(std::move(uiManager)) {}

void Handler::setUp() {
    // shared_from_this needs an owning shared pointer, which does not exist yet while the
    // constructor runs, so the handler registers here.
    if (picker_) picker_->setDelegate(std::dynamic_pointer_cast<VXReplacementTokenPickerDelegate>(shared_from_this()));
}

Handler::~VXReplacementTokenPickerHandler() {
    // The picker may outlive its handler; it must not report to a handler
    // that is gone.
    if (picker_) picker_->setDelegate(nullptr);
}

void Handler::show(const std::shared_ptr<platform::TextField>& textField,
                   const std::shared_ptr<platform::View>& anchor) {
    if (textField) vx_storeSelectedRange(*textField);
    setTargetView(textField);
    if (picker_) picker_->showRelativeToView(anchor);
}

void Handler::show(const std::shared_ptr<platform::TextView>& textView, const std::shared_ptr<platform::View>& anchor) {
    // No range is stored for a text view, because the manager's insertion reads the view's own
    // selection when the token arrives.
    setTargetView(textView);
    if (picker_) picker_->showRelativeToView(anchor);
}

void Handler::showForTargetText(const std::shared_ptr<platform::TextView>& text,
                                const std::shared_ptr<platform::View>& anchor) {
    show(text, anchor);
}

void Handler::show(const platform::Window& window, const std::shared_ptr<platform::View>& anchor) {
    if (auto textField = vx_firstResponderTextField(window)) {
        vx_storeSelectedRange(*textField);
        setTargetView(textField);
    } else {
        // A null result still replaces the old target, so a later choice cannot land in a control
        // from an earlier show.
        setTargetView(vx_firstResponderTextView(window));
    }
    if (picker_) picker_->showRelativeToView(anchor);
}

void Handler::replacementTokenPickerDidSelectToken(VXReplacementTokenPicker&, const VXReplacementTokenPtr& token) {
    auto target = targetView();
    if (token && uiManager_) {
        const std::string text = token->token();
        // The casts select the insertToken overload, since the target is known only as a view.
        if (auto textField = std::dynamic_pointer_cast<platform::TextField>(target)) {
            uiManager_->insertToken(text, *textField);
            return;
        }
        if (auto textView = std::dynamic_pointer_cast<platform::TextView>(target)) {
            uiManager_->insertToken(text, *textView);
            return;
        }
    }
    platform::Application::shared()->beep();
}
