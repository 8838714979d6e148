/*
 * Creates the menu and popover pickers, wraps them in handlers and writes chosen tokens into text
 * controls. The default path reads the instance's stored kind and ends in one of the two
 * controllers, while a handler also receives this manager so that its choices come back to
 * insertToken. Insertion deals with focus first, because the editor and the selection it relies on
 * may depend on it.
 */
#include <OrvexSDKKit/propertypages/tokens/VXReplacementTokenUIManagerImplementation.h>

#include <OrvexSDKKit/extensions/TextFieldExtensions.h>
#include <OrvexSDKKit/platform/base/Fatal.h>
#include <OrvexSDKKit/platform/text/Text.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>
#include <OrvexSDKKit/propertypages/tokens/VXReplacementTokenPickerHandler.h>
#include <OrvexSDKKit/propertypages/tokens/VXReplacementTokensMenuController.h>
#include <OrvexSDKKit/propertypages/tokens/VXReplacementTokensPopoverController.h>

using Manager = VXReplacementTokenUIManagerImplementation;

namespace {

// Asks the view's window, when it has one, to give the view the focus.
void focus(platform::View& view) {
    if (auto window = view.window())
        window->makeFirstResponder(std::static_pointer_cast<platform::Responder>(view.shared_from_this()));
}

}  // namespace

// Integers are matched one by one instead of being cast, so that 2, for example, gives nothing
// rather than an enum value without a name.
std::optional<VXReplacementTokenPickerKind> VXReplacementTokenPickerKindFromRawValue(std::int64_t rawValue) {
    switch (rawValue) {
        case 0: return VXReplacementTokenPickerKind::menu;
        case 1: return VXReplacementTokenPickerKind::popover;
        default: return std::nullopt;
    }
}

const std::shared_ptr<Manager>& Manager::shared() {
    // The static is initialized once even when threads race for it. It refers to a heap object
    // that is never deleted, so code running at program exit can still use the manager.
    static const auto& instance = *new std::shared_ptr<Manager>(platform::create<Manager>());
    return instance;
}

VXReplacementTokenPickerPtr Manager::createDefaultTokenPicker(const Tokens& tokens, const Delegate& delegate) {
    const auto kind = defaultTokenPickerKind();
    // An enum can hold a value outside its named ones, such as 2 from a cast, and that falls
    // through to the fatal call. A new kind needs its own case here.
    switch (kind) {
        case VXReplacementTokenPickerKind::menu: return createMenuTokenPicker(tokens, delegate);
        case VXReplacementTokenPickerKind::popover: return createPopoverTokenPicker(tokens, delegate);
    }
    platform::fatal("VXReplacementTokenUIManagerImplementation: " + std::to_string(static_cast<std::int64_t>(kind)) +
                    " is no token picker kind");
}

VXReplacementTokenPickerPtr Manager::createMenuTokenPicker(const Tokens& tokens, const Delegate& delegate) {
    auto picker = platform::create<VXReplacementTokensMenuController>(tokens, std::make_shared<platform::Menu>());
    picker->setDelegate(delegate);
    return picker;
}

VXReplacementTokenPickerPtr Manager::createPopoverTokenPicker(const Tokens& tokens, const Delegate& delegate) {
    auto picker = platform::create<VXReplacementTokensPopoverController>(tokens);
    picker->setDelegate(delegate);
    return picker;
}

std::shared_ptr<VXReplacementTokenPickerHandler> Manager::createDefaultTokenPickerHandler(const Tokens& tokens) {
    // The picker starts without a delegate, because the handler registers itself once it is
    // created.
    return createTokenPickerHandler(createDefaultTokenPicker(tokens, nullptr));
}

std::shared_ptr<VXReplacementTokenPickerHandler> Manager::createTokenPickerHandler(
    const VXReplacementTokenPickerPtr& picker) {
    // shared_from_this requires that a shared pointer already owns the manager. The cast moves
    // from the object base to the interface base, and the handler then shares ownership of the
    // manager.
    return platform::create<VXReplacementTokenPickerHandler>(
        picker, std::dynamic_pointer_cast<VXReplacementTokenUIManager>(shared_from_this()));
}

void Manager::storeSelectedRange(platform::TextField& textField) { vx_storeSelectedRange(textField); }

void Manager::insertToken(const std::string& token, platform::TextField& textField) {
    // A field that is already being edited keeps its editor and is not focused again.
    if (!textField.currentEditor()) focus(textField);
    // The fallback is an empty range at the end, counted in UTF-16 units: the letter a followed by
    // an emoji stored as a surrogate pair gives position 3, not 2.
    const platform::Range end{static_cast<std::int64_t>(platform::utf16Length(textField.stringValue())), 0};
    vx_restoreSelectedRange(textField, end);
    // The editor is fetched again, because the focus request may have created it. If there is
    // still none, the field itself takes the text.
    if (auto editor = textField.currentEditor())
        editor->insertText(token);
    else
        textField.insertText(token);
}

void Manager::insertToken(const std::string& token, platform::TextView& textView) {
    focus(textView);
    // The selection is read after the focus request, so the range passed is the one in force at
    // insertion.
    textView.insertText(token, textView.selectedRange());
}

void Manager::insertTokenInText(const std::string& token, platform::TextView& text) {
    focus(text);
    // No range is passed here, so the view itself decides where the text goes.
    text.insertText(token);
}
