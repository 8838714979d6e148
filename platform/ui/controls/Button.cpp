/*
 * Implements a push button, checkbox or radio button as a thin layer over its cell, which holds
 * the type, images, key equivalent and state. Setters change the cell and then ask for a redraw;
 * title and image changes also compare the intrinsic size before and after. A click, by
 * performClick or through a matching key equivalent, first updates the state and then sends the
 * action.
 */
#include <OrvexSDKKit/platform/ui/controls/Button.h>

#include <OrvexSDKKit/platform/ui/archives/ArchiveDecoder.h>
#include <OrvexSDKKit/platform/ui/text/Font.h>
#include <OrvexSDKKit/platform/ui/text/TextLayout.h>

namespace platform {

Button::Button() : Control(Rect{}, std::make_shared<ButtonCell>()) {}

Button::Button(Rect frame) : Control(frame, std::make_shared<ButtonCell>()) {}

// A null cell is replaced by a plain ButtonCell, so the control does not start without one. The
// cast to CellPtr gives both arms of the conditional a common type.
Button::Button(Rect frame, ButtonCellPtr cell)
    : Control(frame, cell ? CellPtr(std::move(cell)) : std::make_shared<ButtonCell>()) {}

Button::Button(ArchiveDecoder& decoder, ButtonCellPtr cell)
    : Control(decoder, cell ? CellPtr(std::move(cell)) : std::make_shared<ButtonCell>()) {}

namespace {

// Shared by the factory methods. Sizing comes last because the fitting size depends on the type
// and title set before it.
std::shared_ptr<Button> made(ButtonType type, std::string title, const std::shared_ptr<Object>& target,
                             Selector action) {
    auto button = std::make_shared<Button>();
    button->setButtonType(type);
    button->setTitle(std::move(title));
    button->setTarget(target);
    button->setAction(std::move(action));
    button->sizeToFit();
    return button;
}

}  // namespace

std::shared_ptr<Button> Button::buttonWithTitle(std::string title, const std::shared_ptr<Object>& target,
                                                Selector action) {
    return made(ButtonType::momentaryPushIn, std::move(title), target, std::move(action));
}

std::shared_ptr<Button> Button::checkboxWithTitle(std::string title, const std::shared_ptr<Object>& target,
                                                  Selector action) {
    return made(ButtonType::switch_, std::move(title), target, std::move(action));
}

std::shared_ptr<Button> Button::radioButtonWithTitle(std::string title, const std::shared_ptr<Object>& target,
                                                     Selector action) {
    return made(ButtonType::radio, std::move(title), target, std::move(action));
}

std::shared_ptr<Button> Button::buttonWithImage(ImagePtr image, const std::shared_ptr<Object>& target,
                                                Selector action) {
    auto button = made(ButtonType::momentaryPushIn, "", target, std::move(action));
    // made() has already sized the button with an empty title and no image, so it has to be sized
    // again once the image and its position are set.
    button->setImage(std::move(image));
    button->setImagePosition(ImagePosition::imageOnly);
    button->sizeToFit();
    return button;
}

// Members of the button cell; a button given another kind of cell keeps
// the plain defaults.
#define ORVEX_BUTTON_CELL_GET(expr, fallback)                          \
    if (auto buttonCell = this->buttonCell()) return buttonCell->expr; \
    return fallback;
// With another kind of cell the value is dropped, but the redraw is still requested. These setters
// do not resize the button; a caller that needs the new size calls sizeToFit, as buttonWithImage
// does.
#define ORVEX_BUTTON_CELL_SET(expr)                             \
    if (auto buttonCell = this->buttonCell()) buttonCell->expr; \
    setNeedsDisplay(true);

void Button::setButtonType(ButtonType type){
    ORVEX_BUTTON_CELL_SET(setButtonType(type))} ButtonType Button::buttonType() const {
    ORVEX_BUTTON_CELL_GET(buttonType(), ButtonType::momentaryPushIn)} BezelStyle Button::bezelStyle() const {
    ORVEX_BUTTON_CELL_GET(bezelStyle(), BezelStyle::push)
}
void Button::setBezelStyle(BezelStyle style){
    ORVEX_BUTTON_CELL_SET(setBezelStyle(style))} std::string Button::alternateTitle() const {
    ORVEX_BUTTON_CELL_GET(alternateTitle(), std::string())
}
void Button::setAlternateTitle(std::string title){
    ORVEX_BUTTON_CELL_SET(setAlternateTitle(std::move(title)))} ImagePtr Button::alternateImage() const {
    ORVEX_BUTTON_CELL_GET(alternateImage(), nullptr)
}
void Button::setAlternateImage(ImagePtr image){
    ORVEX_BUTTON_CELL_SET(setAlternateImage(std::move(image)))} ImagePosition Button::imagePosition() const {
    ORVEX_BUTTON_CELL_GET(imagePosition(), ImagePosition::noImage)
}
void Button::setImagePosition(ImagePosition position){
    ORVEX_BUTTON_CELL_SET(setImagePosition(position))} std::string Button::keyEquivalent() const {
    ORVEX_BUTTON_CELL_GET(keyEquivalent(), std::string())
}
void Button::setKeyEquivalent(std::string key){ORVEX_BUTTON_CELL_SET(
    setKeyEquivalent(std::move(key)))} EventModifierFlags Button::keyEquivalentModifierMask() const {
    ORVEX_BUTTON_CELL_GET(keyEquivalentModifierMask(), 0)
}
void Button::setKeyEquivalentModifierMask(EventModifierFlags mask) {
    ORVEX_BUTTON_CELL_SET(setKeyEquivalentModifierMask(mask))
}
bool Button::hasDestructiveAction() const { ORVEX_BUTTON_CELL_GET(hasDestructiveAction(), false) }
void Button::setHasDestructiveAction(bool value) { ORVEX_BUTTON_CELL_SET(setHasDestructiveAction(value)) }

#undef ORVEX_BUTTON_CELL_GET
#undef ORVEX_BUTTON_CELL_SET

// Goes through cell() rather than buttonCell(), so it reaches any kind of cell, as setState does.
void Button::setBordered(bool bordered) {
    cell()->setBordered(bordered);
    setNeedsDisplay(true);
}

void Button::setState(ControlStateValue state) {
    cell()->setState(state);
    setNeedsDisplay(true);
}

void Button::setTitle(std::string title) {
    // Measured before the change, so that layout is invalidated only if the size really differs.
    const Size before = intrinsicContentSize();
    setStringValue(std::move(title));
    if (intrinsicContentSize() != before) invalidateIntrinsicContentSize();
}

void Button::setImage(ImagePtr image) {
    const Size before = intrinsicContentSize();
    cell()->setImage(std::move(image));
    // An image would stay unseen at the position noImage, so one is chosen: alone without a title,
    // to the left of it otherwise. A position set earlier is kept. This happens before the second
    // measurement, which therefore includes it.
    if (auto buttonCell = this->buttonCell(); buttonCell && buttonCell->imagePosition() == ImagePosition::noImage)
        buttonCell->setImagePosition(title().empty() ? ImagePosition::imageOnly : ImagePosition::imageLeft);
    setNeedsDisplay(true);
    if (intrinsicContentSize() != before) invalidateIntrinsicContentSize();
}

// The state changes before the action is sent, so the receiver reads the new one. A radio button
// that shows its state is set to on and not toggled, so a second click leaves it on. Types outside
// both branches keep their state but still send the action, and a disabled button does nothing.
void Button::performClick() {
    if (!isEnabled()) return;
    auto buttonCell = this->buttonCell();
    if (buttonCell && buttonCell->showsStateBy() != CellStyle::noCell) {
        if (buttonCell->buttonType() == ButtonType::radio)
            buttonCell->setState(controlStateOn);
        else
            buttonCell->setState(buttonCell->nextState());
    } else if (buttonCell &&
               (buttonCell->buttonType() == ButtonType::switch_ ||
                buttonCell->buttonType() == ButtonType::pushOnPushOff ||
                buttonCell->buttonType() == ButtonType::toggle || buttonCell->buttonType() == ButtonType::onOff)) {
        buttonCell->setState(buttonCell->nextState());
    }
    setNeedsDisplay(true);
    sendAction();
}

bool Button::performKeyEquivalent(const std::string& characters, EventModifierFlags modifiers) {
    const auto key = keyEquivalent();
    // An empty key means no equivalent; without this test it would match empty characters. False
    // tells the caller that the key was not used.
    if (key.empty() || key != characters || !isEnabled() || isHidden()) return false;
    const auto relevant = EventModifierFlag::shift | EventModifierFlag::control | EventModifierFlag::option |
                          EventModifierFlag::command;
    // Both sides are reduced to the four modifiers, so other flags such as caps lock do not
    // matter. The four must match exactly: a mask of command is not met by command with shift.
    if ((modifiers & relevant) != (keyEquivalentModifierMask() & relevant)) return false;
    performClick();
    return true;
}

double Button::firstBaselineOffsetFromTop() const {
    auto font = cell()->effectiveFont();
    // Takes the line as vertically centred in the fitting height and gives the distance to its
    // lower edge: height 24 and line height 16 give (24 + 16) / 2 = 20, which is 4 above the line
    // plus 16.
    return (fittingSize().height + TextMeasurer::current()->lineHeight(*font)) / 2;
}

}  // namespace platform
