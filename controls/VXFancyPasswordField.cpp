/*
 * A password field whose reveal and generator buttons are its neighbours in the parent view rather
 * than parts of a row. Turning a button on makes it, adds it to the superview and narrows the
 * field by the field's own height; turning it off widens the field again. Presses run the
 * registered actions, and the settings popover reports back here with new settings and with its
 * closing. The bullets flag decides how the text and the toggle look; it is cleared when the
 * popover opens and put back when it closes.
 */
#include <OrvexSDKKit/controls/VXFancyPasswordField.h>

#include <OrvexSDKKit/controls/detail/FancyPasswordFieldSupport.h>
#include <OrvexSDKKit/platform/ui/archives/ArchiveDecoder.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

namespace detail = VXFancyPasswordFieldDetail;

namespace {

// Being in this file's anonymous namespace, these defaults are separate from those of
// VXFancierPasswordField: a localizer shared there does not reach the fields of this class.
detail::ClassDefaults& classDefaults() {
    static auto& defaults = *new detail::ClassDefaults;
    return defaults;
}

}  // namespace

VXLocalizerPtr VXFancyPasswordField::sharedLocalizer() { return classDefaults().localizer.load(); }
void VXFancyPasswordField::setSharedLocalizer(VXLocalizerPtr localizer) {
    classDefaults().setLocalizer(std::move(localizer));
}
VXFancyPasswordFieldResourcesPtr VXFancyPasswordField::sharedResources() { return classDefaults().resources.load(); }
void VXFancyPasswordField::setSharedResources(VXFancyPasswordFieldResourcesPtr resources) {
    classDefaults().setResources(std::move(resources));
}
VXFancyPasswordFieldGeneratorDelegatePtr VXFancyPasswordField::sharedGeneratorDelegate() {
    return classDefaults().generatorDelegate.load();
}
void VXFancyPasswordField::setSharedGeneratorDelegate(VXFancyPasswordFieldGeneratorDelegatePtr delegate) {
    classDefaults().generatorDelegate.store(std::move(delegate));
}

VXFancyPasswordField::VXFancyPasswordField() : VXFancyPasswordField(platform::Rect{}) {}

VXFancyPasswordField::VXFancyPasswordField(platform::Rect frame) : VXPasswordField(frame) { registerActions(); }

VXFancyPasswordField::VXFancyPasswordField(platform::ArchiveDecoder& decoder) : VXPasswordField(decoder) {
    registerActions();
}

void VXFancyPasswordField::registerActions() {
    detail::registerButtonActions(
        *this, [this] { toggleShowingBullets(); }, [this] { showPasswordGeneratorSettings(); },
        [this] { detail::copyPassword(stringValue()); });
}

void VXFancyPasswordField::setUp() {
    VXPasswordField::setUp();
    detail::setUpPasswordField(*this, *resources_);
}

VXFancyPasswordField::~VXFancyPasswordField() {
    // The delegate is cleared before the controller goes, so letting go of it reports nothing to
    // this half-destroyed object.
    if (popoverController_) {
        popoverController_->setDelegate(nullptr);
        popoverController_.reset();
    }
    VXFancyPasswordField::setToggleButton(nullptr);
    VXFancyPasswordField::setPasswordGeneratorButton(nullptr);
}

void VXFancyPasswordField::setResources(VXFancyPasswordFieldResourcesPtr resources) {
    if (!resources) return;
    resources_ = std::move(resources);
    setStrengthLabels(resources_->strengthLabels());
    setStrengthColors(resources_->strengthColors());
}

void VXFancyPasswordField::setIsShowingBullets(bool value) {
    if (isShowingBullets_.exchange(value) == value) return;
    detail::applyOnMainThread(weak_from_this(), [this, value] { applyShowingBullets(value); });
}

void VXFancyPasswordField::toggleShowingBullets() { setIsShowingBullets(!isShowingBullets()); }

void VXFancyPasswordField::applyShowingBullets(bool showingBullets) {
    setShowsText(!showingBullets);
    if (auto window = this->window(); window && becomesFirstResponderWhenToggled())
        window->makeFirstResponder(std::static_pointer_cast<platform::Responder>(shared_from_this()));
    if (toggleButton_) detail::showBulletsStateOn(*toggleButton_, isShowingBullets_.load(), *localizer_);
}

void VXFancyPasswordField::setToggleButton(platform::ButtonPtr button) {
    // The automatic flag is passed as it stands for the button now in the slot, which is why
    // setHasToggleButton raises it only after this call.
    detail::installButton(toggleButton_, std::move(button), toggleButtonAddedAutomatically_, weak_from_this().lock(),
                          detail::toggleButtonAction);
}

void VXFancyPasswordField::setPasswordGeneratorButton(platform::ButtonPtr button) {
    detail::installButton(passwordGeneratorButton_, std::move(button), passwordGeneratorButtonAddedAutomatically_,
                          weak_from_this().lock(), detail::passwordGeneratorButtonAction);
}

void VXFancyPasswordField::setCopyButton(platform::ButtonPtr button) {
    detail::installButton(copyButton_, std::move(button), false, weak_from_this().lock(), detail::copyButtonAction);
}

platform::ButtonPtr VXFancyPasswordField::makeAccessoryButton(const std::string& toolTip,
                                                              const platform::ImagePtr& image,
                                                              platform::ControlStateValue state) {
    // The button starts as a square on the field's own origin; layoutAccessoryButtons moves it to
    // the right end once the slot and the flag are set.
    const double height = bounds().height();
    auto button = detail::makeAccessoryButton({frame().origin.x, frame().origin.y, height, height}, toolTip, image,
                                              state);
    // The stretchable margin on the low x side keeps the button at its distance from the parent's
    // right edge when the parent widens.
    button->setAutoresizingMask(platform::View::minXMargin | platform::View::minYMargin);
    // The button is a sibling of the field, so the field must already have a superview for the
    // button to appear.
    if (auto parent = superview()) parent->addSubview(button);
    return button;
}

void VXFancyPasswordField::setHasToggleButton(bool value) {
    if (!value) {
        // Stopping here does more than save work: a second call with false would widen the field
        // by another height for a button that is not there.
        if (!toggleButton_) return;
        toggleButton_->removeFromSuperview();
        setToggleButton(nullptr);
        layoutAccessoryButtons(true);
        return;
    }
    if (toggleButton_) return;
    const bool bullets = isShowingBullets_.load();
    setToggleButton(makeAccessoryButton(detail::toggleButtonToolTip(bullets, *localizer_),
                                        resources_->toggleButtonImage(),
                                        bullets ? platform::controlStateOn : platform::controlStateOff));
    // Must be set before the layout call, which places only buttons carrying this mark.
    toggleButtonAddedAutomatically_ = true;
    layoutAccessoryButtons(false);
}

void VXFancyPasswordField::setHasPasswordGeneratorButton(bool value) {
    if (!value) {
        if (!passwordGeneratorButton_) return;
        passwordGeneratorButton_->removeFromSuperview();
        setPasswordGeneratorButton(nullptr);
        layoutAccessoryButtons(true);
        return;
    }
    if (passwordGeneratorButton_) return;
    setPasswordGeneratorButton(makeAccessoryButton(detail::generatorButtonToolTip(*localizer_),
                                                   resources_->generatorButtonImage(), platform::controlStateOff));
    passwordGeneratorButtonAddedAutomatically_ = true;
    layoutAccessoryButtons(false);
}

// Each call changes the width by one button, so it must run once for each button added or removed,
// after the slot has changed. A field at x 10, 200 by 22, gets width 178 and a toggle at 187;
// adding the generator gives width 156, with the toggle at 165 and the generator at 187.
void VXFancyPasswordField::layoutAccessoryButtons(bool growing) {
    const double height = bounds().height();
    const double y = frame().origin.y;
    platform::Rect field = frame();
    field.size.width += growing ? height : -height;
    setFrame(field);
    // Starting one point inside lets the first button overlap the field's right edge.
    double x = field.maxX() - 1;
    if (toggleButton_ && toggleButtonAddedAutomatically_) {
        toggleButton_->setFrame({x, y, height, height});
        x += height;
    }
    if (passwordGeneratorButton_ && passwordGeneratorButtonAddedAutomatically_)
        passwordGeneratorButton_->setFrame({x, y, height, height});
}

void VXFancyPasswordField::setEnabled(bool value) {
    VXPasswordField::setEnabled(value);
    if (passwordGeneratorButton_) passwordGeneratorButton_->setEnabled(value && isEditable());
}

void VXFancyPasswordField::setEditable(bool value) {
    VXPasswordField::setEditable(value);
    // Combines the value just set with the other setter's flag: making a disabled field editable
    // gives true and false, so the button is disabled.
    if (passwordGeneratorButton_) passwordGeneratorButton_->setEnabled(value && isEnabled());
}

void VXFancyPasswordField::showPasswordGeneratorSettings() {
    if (!isEnabled() || !isEditable()) return;
    if (popoverController_) {
        popoverController_->setDelegate(nullptr);
        popoverController_.reset();
    }
    if (!passwordGeneratorButton_) return;
    popoverController_ = std::make_shared<VXPasswordGeneratorSettingsPopoverController>(localizer_);
    popoverController_->setDelegate(std::static_pointer_cast<VXFancyPasswordField>(shared_from_this()));
    auto delegate = generatorDelegate_.lock();
    if (!delegate) return;
    auto settings = delegate->fancyPasswordFieldGeneratorSettings(*this);
    wasShowingBulletsBeforePasswordGenerator_ = isShowingBullets_.load();
    setIsShowingBullets(false);
    passwordGeneratorButton_->setState(platform::controlStateOn);
    popoverController_->showPopover(passwordGeneratorButton_, settings);
}

void VXFancyPasswordField::passwordGeneratorSettingsPopoverController(VXPasswordGeneratorSettingsPopoverController&,
                                                                      const VXPasswordGeneratorSettingsPtr& settings) {
    // The delegate is passed as a lookup, not a pointer, so a call of it finds the delegate of
    // that moment, or null once it has gone.
    detail::generatePassword(
        *this, [this] { return generatorDelegate_.lock(); }, settings,
        [this](std::string password) { setStringValue(std::move(password)); });
}

void VXFancyPasswordField::passwordGeneratorSettingsPopoverControllerDidClose(
    VXPasswordGeneratorSettingsPopoverController&) {
    if (passwordGeneratorButton_) {
        passwordGeneratorButton_->setState(platform::controlStateOff);
        if (wasShowingBulletsBeforePasswordGenerator_) setIsShowingBullets(true);
    }
    // Moving empties the member before the controller is touched, so from here on the field counts
    // as having no popover, while the local pointer keeps the controller alive for the call.
    if (auto controller = std::move(popoverController_)) controller->setDelegate(nullptr);
}
