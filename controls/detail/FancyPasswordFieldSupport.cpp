/*
 * Holds the behaviour behind a fancy password field's toggle, generate and copy buttons, along
 * with the defaults a field class starts from. A field registers its three steps under fixed
 * selectors, then makes and installs buttons whose target and action lead back to those steps. The
 * generate step goes through a delegate, which supplies the generator and afterwards hears which
 * settings were used. The default delegate is shared by the whole process, so settings reported by
 * one field become the answer for the others that use it.
 */
#include <OrvexSDKKit/controls/detail/FancyPasswordFieldSupport.h>

#include <mutex>

#include <OrvexSDKKit/controls/VXTextFieldAccessoryButton.h>
#include <OrvexSDKKit/controls/VXVeryBadPasswordGenerator.h>
#include <OrvexSDKKit/extensions/MainThreadExtensions.h>
#include <OrvexSDKKit/extensions/PasteboardExtensions.h>
#include <OrvexSDKKit/platform/graphics/Color.h>
#include <OrvexSDKKit/runtime/localization/VXBundleLocalizer.h>

namespace VXFancyPasswordFieldDetail {

namespace {

class DefaultGeneratorDelegate : public VXFancyPasswordFieldGeneratorDelegate {
public:
    VXPasswordGeneratorSettingsPtr fancyPasswordFieldGeneratorSettings(VXFancyPasswordFieldProtocol&) override {
        // The lock covers the pointer only: callers receive the shared settings object itself, not
        // a copy.
        std::lock_guard lock(mutex_);
        return settings_;
    }
    std::shared_ptr<VXPasswordGenerator> fancyPasswordFieldGeneratorWithSettings(
        VXFancyPasswordFieldProtocol&, const VXPasswordGeneratorSettingsPtr& settings) override {
        // A new generator for each request means its character pool is built from the settings
        // passed this time. The settings must not be null, as the generator's constructor stops
        // the program on null.
        return std::make_shared<VXVeryBadPasswordGenerator>(settings);
    }
    void fancyPasswordFieldGeneratorSettingsDidChange(VXFancyPasswordFieldProtocol&,
                                                      const VXPasswordGeneratorSettingsPtr& settings) override {
        std::lock_guard lock(mutex_);
        // A null report keeps the previous settings, so the getter above never answers null.
        if (settings) settings_ = settings;
    }

private:
    std::mutex mutex_;
    // The shared defaults' values in an object of its own.
    VXPasswordGeneratorSettingsPtr settings_ = std::make_shared<VXPasswordGeneratorSettings>(
        12, true, true, false, true, std::string(), std::string());
};

}  // namespace

const VXFancyPasswordFieldGeneratorDelegatePtr& defaultGeneratorDelegate() {
    // The pointer is allocated once and never destroyed, so the reference stays valid even while
    // other static objects are torn down at exit.
    static const auto& delegate = *new VXFancyPasswordFieldGeneratorDelegatePtr(
        std::make_shared<DefaultGeneratorDelegate>());
    return delegate;
}

void registerButtonActions(platform::Object& field, std::function<void()> toggle, std::function<void()> generate,
                           std::function<void()> copy) {
    const std::pair<const platform::Selector*, std::function<void()>> actions[] = {
        {&toggleButtonAction, std::move(toggle)},
        {&passwordGeneratorButtonAction, std::move(generate)},
        {&copyButtonAction, std::move(copy)}};
    for (auto& [selector, step] : actions)
        field.registerSelector(*selector, [step = std::move(step)](const platform::Arguments&) -> std::any {
            step();
            return {};
        });
}

ClassDefaults::ClassDefaults()
    : localizer(VXBundleLocalizer::main()),
      resources(defaultFancyPasswordFieldResources()),
      generatorDelegate(defaultGeneratorDelegate()) {}

void ClassDefaults::setLocalizer(VXLocalizerPtr value) {
    // The atomic store swaps the whole pointer, so a reader on another thread gets either the old
    // or the new localizer. The replacement for null happens only here, not in a direct store to
    // the public member.
    localizer.store(value ? std::move(value) : VXBundleLocalizer::main());
}

void ClassDefaults::setResources(VXFancyPasswordFieldResourcesPtr value) {
    resources.store(value ? std::move(value) : defaultFancyPasswordFieldResources());
}

void setUpPasswordField(VXPasswordField& field, const VXFancyPasswordFieldResources& resources) {
    field.setBackgroundColor(platform::Color::controlBackground());
    field.setShowStrength(true);
    field.setShowStrengthLabel(true);
    field.setBecomesFirstResponderWhenToggled(true);
    field.setUsesSingleLineMode(true);
    field.setIsScrollable(true);
    field.setWraps(false);
    field.setStrengthColors(resources.strengthColors());
    field.setStrengthLabels(resources.strengthLabels());
    // Both updates come after the colours and labels are set, so that they work from the
    // resources' values.
    field.updateMaxStrengthLabelWidth();
    field.updateStrength();
}

std::string toggleButtonToolTip(bool showingBullets, VXLocalizer& localizer) {
    return localizer.localize(showingBullets ? "Reveal Password" : "Conceal Password");
}

std::string generatorButtonToolTip(VXLocalizer& localizer) {
    // The ellipsis is added after the lookup, so the key in a translation table is the text
    // without it.
    return localizer.localize("Generate Password") + "\u2026";
}

void showBulletsStateOn(platform::Button& toggle, bool showingBullets, VXLocalizer& localizer) {
    toggle.setState(showingBullets ? platform::controlStateOn : platform::controlStateOff);
    toggle.setToolTip(toggleButtonToolTip(showingBullets, localizer));
}

platform::ButtonPtr makeAccessoryButton(platform::Rect frame, const std::string& toolTip,
                                        const platform::ImagePtr& image, platform::ControlStateValue state) {
    auto button = platform::create<VXTextFieldAccessoryButton>(frame);
    // Refusing first responder status keeps the keyboard focus off the button, so clicking it does
    // not take the focus from the field.
    button->setRefusesFirstResponder(true);
    button->setBordered(true);
    button->setBezelStyle(platform::BezelStyle::shadowlessSquare);
    button->setButtonType(platform::ButtonType::onOff);
    button->setTitle("");
    button->setToolTip(toolTip);
    button->setImage(image);
    button->setState(state);
    return button;
}

void uninstallButton(platform::ButtonPtr& installed, bool addedAutomatically) {
    if (!installed) return;
    // Clearing target and action matters for a button the host supplied: it stays in its superview
    // and would otherwise still call the field.
    installed->setTarget(nullptr);
    installed->setAction({});
    if (addedAutomatically) installed->removeFromSuperview();
    installed.reset();
}

void installButton(platform::ButtonPtr& slot, platform::ButtonPtr button, bool addedAutomatically,
                   const std::shared_ptr<platform::Object>& target, const platform::Selector& action) {
    // The flag describes the button already in the slot, not the new one. Detaching comes first so
    // that installing the same button again does not end with its target and action cleared. A
    // null button just empties the slot, and placing the new one in a view is left to the caller.
    uninstallButton(slot, addedAutomatically);
    if (!button) return;
    button->setTarget(target);
    button->setAction(action);
    slot = std::move(button);
}

void generatePassword(VXFancyPasswordFieldProtocol& field,
                      const std::function<VXFancyPasswordFieldGeneratorDelegatePtr()>& generatorDelegate,
                      const VXPasswordGeneratorSettingsPtr& settings,
                      const std::function<void(std::string)>& setPassword) {
    if (!field.isEnabled() || !field.isEditable()) return;
    auto delegate = generatorDelegate();
    if (!delegate) return;
    auto generator = delegate->fancyPasswordFieldGeneratorWithSettings(field, settings);
    if (!generator) return;
    setPassword(generator->generate());
    // The delegate is asked for again because writing the password may run code that replaces or
    // clears it; whichever is current now gets the report.
    if (auto current = generatorDelegate()) current->fancyPasswordFieldGeneratorSettingsDidChange(field, settings);
}

void copyPassword(const std::string& text) { vx_setSensitiveStringValue(*platform::Pasteboard::general(), text); }

void applyOnMainThread(const std::weak_ptr<platform::Object>& field, const std::function<void()>& apply) {
    vx_executeSynchronouslyOnMainThread([&] {
        // The field is locked inside the block, not before the hand-over, since it may go away
        // while the call waits for the main thread. The strong reference then keeps it alive until
        // the change is done.
        if (auto alive = field.lock()) apply();
    });
}

}  // namespace VXFancyPasswordFieldDetail
