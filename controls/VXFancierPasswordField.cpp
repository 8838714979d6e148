/*
 * A row control made of an inner password field with square buttons to its right. Button presses
 * reach the registered actions, which switch the bullets, open the generator settings or copy the
 * text; display work goes on to the inner field and to helpers in the detail namespace. The
 * bullets flag ties these together: opening the settings records and clears it, and closing them
 * puts it back. The constructors only register the actions, so setUp must run afterwards to put
 * the inner field into the row.
 */
#include <OrvexSDKKit/controls/VXFancierPasswordField.h>

#include <OrvexSDKKit/controls/detail/FancyPasswordFieldSupport.h>
#include <OrvexSDKKit/platform/ui/archives/ArchiveDecoder.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

namespace detail = VXFancyPasswordFieldDetail;

namespace {

// One set of defaults for the class, made at first use and never destroyed, so that field
// initialisers and late shutdown code can both read it. A plain global could already be gone when
// a static object's destructor asks for it.
detail::ClassDefaults& classDefaults() {
    static auto& defaults = *new detail::ClassDefaults;
    return defaults;
}

}  // namespace

VXLocalizerPtr VXFancierPasswordField::sharedLocalizer() { return classDefaults().localizer.load(); }
void VXFancierPasswordField::setSharedLocalizer(VXLocalizerPtr localizer) {
    classDefaults().setLocalizer(std::move(localizer));
}
VXFancyPasswordFieldResourcesPtr VXFancierPasswordField::sharedResources() { return classDefaults().resources.load(); }
void VXFancierPasswordField::setSharedResources(VXFancyPasswordFieldResourcesPtr resources) {
    classDefaults().setResources(std::move(resources));
}
VXFancyPasswordFieldGeneratorDelegatePtr VXFancierPasswordField::sharedGeneratorDelegate() {
    return classDefaults().generatorDelegate.load();
}
void VXFancierPasswordField::setSharedGeneratorDelegate(VXFancyPasswordFieldGeneratorDelegatePtr delegate) {
    classDefaults().generatorDelegate.store(std::move(delegate));
}

VXFancierPasswordField::VXFancierPasswordField() { registerActions(); }

VXFancierPasswordField::VXFancierPasswordField(platform::ArchiveDecoder& decoder) : StackView(decoder) {
    registerActions();
}

// The closures hold a bare this, and the constructors call this before any shared_ptr owns the
// object, so nothing here may use shared_from_this.
void VXFancierPasswordField::registerActions() {
    detail::registerButtonActions(
        *this, [this] { toggleShowingBullets(); }, [this] { showPasswordGeneratorSettings(); }, [this] { copyText(); });
}

void VXFancierPasswordField::setUp() {
    StackView::setUp();
    // layout places the views edge to edge, so a gap here would disagree with the frames it
    // computes.
    setSpacing(0);
    setContentHuggingPriority(1000, 1);
    addArrangedSubview(passwordField_);
    detail::setUpPasswordField(*passwordField_, *resources());
}

VXFancierPasswordField::~VXFancierPasswordField() {
    if (popoverController_) {
        popoverController_->setDelegate(nullptr);
        popoverController_.reset();
    }
    setToggleButton(nullptr);
    setPasswordGeneratorButton(nullptr);
}

void VXFancierPasswordField::setResources(VXFancyPasswordFieldResourcesPtr resources) {
    // Null keeps the present resources, since code here dereferences resources() without a check.
    if (!resources) return;
    resources_ = std::move(resources);
    passwordField_->setStrengthLabels(resources_->strengthLabels());
    passwordField_->setStrengthColors(resources_->strengthColors());
}

void VXFancierPasswordField::setIsShowingBullets(bool value) {
    // exchange stores the new value and returns the old one in a single step, so of two threads
    // setting the same value only one goes on. Setting true while the flag is true gets true back
    // and stops; setting false gets true back and continues.
    if (isShowingBullets_.exchange(value) == value) return;
    auto self = weak_from_this();
    // The flag has changed by now, while the views may follow later. The lambda holds a bare this,
    // so the weak reference goes along to tell whether the field still exists.
    detail::applyOnMainThread(self, [this, value] { applyShowingBullets(value); });
}

void VXFancierPasswordField::applyShowingBullets(bool showingBullets) {
    passwordField_->setShowsText(!showingBullets);
    if (auto window = this->window(); window && passwordField_->becomesFirstResponderWhenToggled())
        window->makeFirstResponder(passwordField_);
    // The button is drawn from the current flag, not from the argument, so after several quick
    // changes it shows the latest one.
    if (auto toggle = toggleButton()) detail::showBulletsStateOn(*toggle, isShowingBullets(), *localizer_);
}

void VXFancierPasswordField::setToggleButton(platform::ButtonPtr button) {
    detail::installButton(toggleButton_, std::move(button), toggleButtonAddedAutomatically_, weak_from_this().lock(),
                          detail::toggleButtonAction);
}

void VXFancierPasswordField::setPasswordGeneratorButton(platform::ButtonPtr button) {
    detail::installButton(passwordGeneratorButton_, std::move(button), passwordGeneratorButtonAddedAutomatically_,
                          weak_from_this().lock(), detail::passwordGeneratorButtonAction);
}

void VXFancierPasswordField::setCopyButton(platform::ButtonPtr button) {
    // The host placed its copy button; it stays where it is.
    detail::installButton(copyButton_, std::move(button), false, weak_from_this().lock(), detail::copyButtonAction);
}

platform::ButtonPtr VXFancierPasswordField::makeAccessoryButton(const std::string& toolTip,
                                                                const platform::ImagePtr& image,
                                                                platform::ControlStateValue state) {
    auto button = detail::makeAccessoryButton({}, toolTip, image, state);
    button->setTranslatesAutoresizingMaskIntoConstraints(false);
    platform::LayoutConstraint::activateConstraints(
        {button->widthAnchor().constraintEqualToAnchor(button->heightAnchor())});
    // Lower than the stack's own: the button takes the row's height.
    button->setContentHuggingPriority(249, 1);
    return button;
}

void VXFancierPasswordField::setHasToggleButton(bool value) {
    if (!value) {
        // The local pointer keeps the button alive while it leaves first the row and then the
        // slot.
        if (auto button = toggleButton()) {
            button->removeFromSuperview();
            setToggleButton(nullptr);
        }
        return;
    }
    if (toggleButton()) return;
    const bool bullets = isShowingBullets();
    auto button = makeAccessoryButton(detail::toggleButtonToolTip(bullets, *localizer_),
                                      resources()->toggleButtonImage(),
                                      bullets ? platform::controlStateOn : platform::controlStateOff);
    addArrangedSubview(button);
    setToggleButton(button);
    toggleButtonAddedAutomatically_ = true;
}

void VXFancierPasswordField::setHasPasswordGeneratorButton(bool value) {
    if (!value) {
        if (auto button = passwordGeneratorButton()) {
            button->removeFromSuperview();
            setPasswordGeneratorButton(nullptr);
        }
        return;
    }
    if (passwordGeneratorButton()) return;
    auto button = makeAccessoryButton(detail::generatorButtonToolTip(*localizer_), resources()->generatorButtonImage(),
                                      platform::controlStateOff);
    addArrangedSubview(button);
    setPasswordGeneratorButton(button);
    passwordGeneratorButtonAddedAutomatically_ = true;
}

void VXFancierPasswordField::setEnabled(bool value) {
    passwordField_->setEnabled(value);
    updatePasswordGeneratorButtonEnabled(value, isEditable());
}

void VXFancierPasswordField::setEditable(bool value) {
    passwordField_->setEditable(value);
    updatePasswordGeneratorButtonEnabled(value, isEnabled());
}

// The generator button works only while the field is both enabled and editable. Each setter passes
// its new value and reads the other flag: setEnabled(true) on a field that can't be edited gives
// true and false, so the button is disabled.
void VXFancierPasswordField::updatePasswordGeneratorButtonEnabled(bool value, bool otherFlag) {
    if (auto button = passwordGeneratorButton()) button->setEnabled(value && otherFlag);
}

void VXFancierPasswordField::showPasswordGeneratorSettings() {
    if (!isEnabled() || !isEditable()) return;
    // A controller left from an earlier opening loses its delegate before it is dropped, so its
    // closing is not reported here as if it were the new one's.
    if (popoverController_) {
        popoverController_->setDelegate(nullptr);
        popoverController_.reset();
    }
    auto button = passwordGeneratorButton();
    if (!button) return;
    popoverController_ = std::make_shared<VXPasswordGeneratorSettingsPopoverController>(localizer());
    popoverController_->setDelegate(std::static_pointer_cast<VXFancierPasswordField>(shared_from_this()));
    auto delegate = generatorDelegate();
    if (!delegate) return;
    auto settings = delegate->fancyPasswordFieldGeneratorSettings(*this);
    // Recorded before the next line clears the flag; the other way round it would always hold
    // false, and the bullets would not come back on closing.
    wasShowingBulletsBeforePasswordGenerator_ = isShowingBullets();
    setIsShowingBullets(false);
    button->setState(platform::controlStateOn);
    popoverController_->showPopover(button, settings);
}

void VXFancierPasswordField::passwordGeneratorSettingsPopoverController(
    VXPasswordGeneratorSettingsPopoverController&, const VXPasswordGeneratorSettingsPtr& settings) {
    detail::generatePassword(
        *this, [this] { return generatorDelegate(); }, settings,
        [this](std::string password) { passwordField_->setStringValue(std::move(password)); });
}

void VXFancierPasswordField::passwordGeneratorSettingsPopoverControllerDidClose(
    VXPasswordGeneratorSettingsPopoverController&) {
    if (auto button = passwordGeneratorButton()) {
        button->setState(platform::controlStateOff);
        if (wasShowingBulletsBeforePasswordGenerator_) setIsShowingBullets(true);
    }
    if (auto controller = std::move(popoverController_)) controller->setDelegate(nullptr);
}

void VXFancierPasswordField::copyText() { detail::copyPassword(passwordField_->stringValue()); }

void VXFancierPasswordField::layout() {
    StackView::layout();
    // What the buttons' square constraints and low hugging make of the row:
    // each button as tall and wide as the row, the field in the rest.
    const platform::Size size = bounds().size;
    if (size.width <= 0 || size.height <= 0) return;
    double right = size.width;
    const auto views = visibleArrangedSubviews();
    // Going from the last view back, each button takes a square off the right end, so the last in
    // the list sits outermost. At 200 by 22 with two buttons, right goes 200, 178, 156: squares at
    // 178 and 156, and a field 156 wide. Hidden buttons are not in the list and take no room.
    for (auto it = views.rbegin(); it != views.rend(); ++it) {
        if (*it == passwordField_) continue;
        right -= size.height;
        (*it)->setFrame({right, 0, size.height, size.height});
    }
    passwordField_->setFrame({0, 0, right, size.height});
}
