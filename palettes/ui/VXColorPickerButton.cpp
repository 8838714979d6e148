/*
 * Keeps a colour swatch, a popover list and a stored choice in step. Settings and the choice live
 * on the button until the first click builds the list, when configure() copies them over; later
 * setters write to both sides. A pick in the list travels back through
 * colorPickerViewControllerDidChangeSelection, which repaints the swatch and then tells the
 * delegate. Setup and configure() call shared_from_this(), so a shared_ptr must already own the
 * button when they run.
 */
#include <OrvexSDKKit/palettes/ui/VXColorPickerButton.h>

#include <OrvexSDKKit/controls/VXTextFieldAccessoryButtonCell.h>
#include <OrvexSDKKit/extensions/AppearanceExtensions.h>
#include <OrvexSDKKit/platform/ui/archives/ArchiveDecoder.h>

using platform::ColorPtr;
using Type = VXColorPickerSelectionType;

// A null collection becomes an empty one here. setColorPalettes can still store null later, and
// selectMatching tests for that.
VXColorPickerButton::VXColorPickerButton(platform::Rect frame, VXColorPaletteCollectionPtr colorPalettes)
    : VXColorButton(frame),
      colorPalettes_(colorPalettes ? std::move(colorPalettes) : std::make_shared<VXColorPaletteCollection>()) {
    registerActions();
}

VXColorPickerButton::VXColorPickerButton(platform::ArchiveDecoder& decoder)
    : VXColorButton(decoder), colorPalettes_(std::make_shared<VXColorPaletteCollection>()) {
    registerActions();
}

void VXColorPickerButton::registerActions() {
    // This name must equal the one given to setAction in commonAfterInit, or a click will not
    // arrive here. The lambda holds a bare this, so it is valid only while the button lives.
    registerSelector("buttonDidClick:", [this](const platform::Arguments& arguments) -> std::any {
        buttonDidClick(platform::objectArgument<platform::Object>(arguments));
        return {};
    });
}

// Others can hold the list and the popover through the accessors and so keep them past the
// button's end; clearing the delegates cuts the way back. Both are null if no click ever came.
VXColorPickerButton::~VXColorPickerButton() {
    if (colorPickerViewController_) colorPickerViewController_->setDelegate(nullptr);
    if (colorPickerPopover_) colorPickerPopover_->setDelegate(nullptr);
}

void VXColorPickerButton::commonAfterInit() {
    if (commonAfterInitDone()) return;
    VXColorButton::commonAfterInit();
    // A cell of another class is converted by building an accessory cell from it, and a missing
    // cell gets a fresh one. A cell that already has the right class is left alone, with whatever
    // was set on it.
    auto cell = buttonCell();
    if (cell && !std::dynamic_pointer_cast<VXTextFieldAccessoryButtonCell>(cell))
        setCell(std::make_shared<VXTextFieldAccessoryButtonCell>(*cell));
    else if (!cell)
        setCell(std::make_shared<VXTextFieldAccessoryButtonCell>());
    // The button is its own target. This cannot move into the constructor, where no shared_ptr
    // owns the object yet.
    setTarget(shared_from_this());
    setAction("buttonDidClick:");
    setRefusesFirstResponder(true);
}

// --- mirrored settings

#define VX_MIRRORED_SETTING(Type, getter, setter, after)                                             \
    Type VXColorPickerButton::getter() const {                                                       \
        return colorPickerViewController_ ? colorPickerViewController_->getter() : settings_.getter; \
    }                                                                                                \
    void VXColorPickerButton::setter(Type value) {                                                   \
        settings_.getter = value;                                                                    \
        if (!colorPickerViewController_) return;                                                     \
        colorPickerViewController_->setter(std::move(value));                                        \
        after;                                                                                       \
    }

// Each setter stores the value in settings_ before moving it into the list, as the moved value
// cannot be read afterwards. The two flags also resize the popover at once; the colours and texts
// pass an empty last argument, so a size change they cause waits for the next click.
VX_MIRRORED_SETTING(bool, isAutomaticColorEnabled, setIsAutomaticColorEnabled, fitPopoverToList())
VX_MIRRORED_SETTING(bool, isInheritedColorEnabled, setIsInheritedColorEnabled, fitPopoverToList())
VX_MIRRORED_SETTING(ColorPtr, automaticColor, setAutomaticColor, )
VX_MIRRORED_SETTING(ColorPtr, automaticDarkColor, setAutomaticDarkColor, )
VX_MIRRORED_SETTING(ColorPtr, inheritedColor, setInheritedColor, )
VX_MIRRORED_SETTING(ColorPtr, inheritedDarkColor, setInheritedDarkColor, )
VX_MIRRORED_SETTING(ColorPtr, customColor, setCustomColor, )
VX_MIRRORED_SETTING(std::string, localizedTextAutomatic, setLocalizedTextAutomatic, )
VX_MIRRORED_SETTING(std::string, localizedTextInheritColor, setLocalizedTextInheritColor, )
VX_MIRRORED_SETTING(std::string, localizedTextCustomColor, setLocalizedTextCustomColor, )
VX_MIRRORED_SETTING(std::string, localizedTextSelectCustomColor, setLocalizedTextSelectCustomColor, )

#undef VX_MIRRORED_SETTING

void VXColorPickerButton::fitPopoverToList() {
    if (colorPickerPopover_ && colorPickerViewController_)
        colorPickerPopover_->setContentSize(colorPickerViewController_->preferredContentSize());
}

// --- selection

VXColorPickerSelectionPtr VXColorPickerButton::selection() const {
    // A list without a highlight answers null, and the stored choice is used. User picks are not
    // written to selection_, so only the list knows them.
    if (colorPickerViewController_)
        if (auto highlighted = colorPickerViewController_->selection()) return highlighted;
    return selection_;
}

// Storing comes first so that a list built later by configure() starts with this choice. Null
// replaces the stored choice too, but the swatch keeps its colour.
void VXColorPickerButton::setSelection(VXColorPickerSelectionPtr selection) {
    selection_ = std::move(selection);
    if (colorPickerViewController_) colorPickerViewController_->setSelection(selection_);
    updateSwatch(selection_);
}

void VXColorPickerButton::updateSwatch(const VXColorPickerSelectionPtr& selection) {
    if (!selection || !colorView()) return;
    auto appearance = effectiveAppearance();
    // A missing appearance counts as light. With the default settings an automatic choice shows
    // black in light and white in dark.
    const bool dark = appearance && vx_isDark(*appearance);
    ColorPtr shown;
    switch (selection->selectionType()) {
        case Type::automatic: shown = dark ? automaticDarkColor() : automaticColor(); break;
        case Type::inherit: shown = dark ? inheritedDarkColor() : inheritedColor(); break;
        case Type::paletteColor:
            if (selection->colorPaletteColor() && appearance)
                shown = selection->colorPaletteColor()->colorForAppearance(*appearance);
            break;
        case Type::custom: shown = selection->customColor(); break;
    }
    // A source without a colour, such as a palette choice while there is no appearance, leaves the
    // swatch as it was.
    if (shown) colorView()->setColor(shown);
}

bool VXColorPickerButton::selectMatching(const ColorPtr& color, std::optional<VXColorContext> context, bool fallBack) {
    auto collection = colorPalettes();
    auto found = collection && color ? collection->colorMatchingColor(color, context) : nullptr;
    // A match counts only if its palette can be reached, because the selection needs both.
    // Otherwise the search is treated as failed and the colour may still become a custom choice.
    if (found)
        if (auto palette = found->colorPalette()) {
            setSelection(VXColorPickerSelection::selectionWithColor(found, palette));
            return true;
        }
    // A null colour gives false even when falling back, and the current selection stays.
    if (!fallBack || !color) return false;
    setSelection(VXColorPickerSelection::selectionWithCustomColor(color));
    return true;
}

bool VXColorPickerButton::selectMatchingColorPaletteColor(const ColorPtr& color, bool fallBackToCustomColor) {
    return selectMatching(color, std::nullopt, fallBackToCustomColor);
}

bool VXColorPickerButton::selectMatchingColorPaletteColor(const ColorPtr& color, VXColorContext matchColorContext,
                                                          bool fallBackToCustomColor) {
    return selectMatching(color, matchColorContext, fallBackToCustomColor);
}

ColorPtr VXColorPickerButton::colorOf(const VXColorPickerSelectionPtr& selection,
                                      std::optional<VXColorContext> context) const {
    // Null has several causes: no selection, automatic, inherit, or a choice that holds no colour.
    // A caller that must tell them apart has to look at selection().
    if (!selection) return nullptr;
    switch (selection->selectionType()) {
        case Type::automatic:
        case Type::inherit: return nullptr;
        case Type::custom: return selection->customColor();
        case Type::paletteColor: {
            const auto& color = selection->colorPaletteColor();
            if (!color) return nullptr;
            return context ? color->colorForContext(*context) : color->color();
        }
    }
    return nullptr;
}

ColorPtr VXColorPickerButton::selectedColor() const { return colorOf(selection(), std::nullopt); }

ColorPtr VXColorPickerButton::selectedColor(VXColorContext matchingColorContext) const {
    return colorOf(selection(), matchingColorContext);
}

// --- the popover

void VXColorPickerButton::configure(VXColorPickerViewController& controller) {
    // The cast passes through the button class because the delegate interface is a separate base.
    // The result shares ownership with the button's other pointers.
    controller.setDelegate(std::static_pointer_cast<VXColorPickerViewControllerDelegate>(
        std::static_pointer_cast<VXColorPickerButton>(shared_from_this())));
    // The values come from settings_ and not from the getters: the list member is already assigned
    // when this runs, so the getters would read the new list's own values back.
    controller.setLocalizedTextAutomatic(settings_.localizedTextAutomatic);
    controller.setLocalizedTextInheritColor(settings_.localizedTextInheritColor);
    controller.setLocalizedTextSelectCustomColor(settings_.localizedTextSelectCustomColor);
    controller.setLocalizedTextCustomColor(settings_.localizedTextCustomColor);
    controller.setIsAutomaticColorEnabled(settings_.isAutomaticColorEnabled);
    controller.setIsInheritedColorEnabled(settings_.isInheritedColorEnabled);
    controller.setAutomaticColor(settings_.automaticColor);
    controller.setAutomaticDarkColor(settings_.automaticDarkColor);
    controller.setInheritedColor(settings_.inheritedColor);
    controller.setInheritedDarkColor(settings_.inheritedDarkColor);
    controller.setCustomColor(settings_.customColor);
    controller.setSelection(selection_);
}

void VXColorPickerButton::buttonDidClick(const std::shared_ptr<platform::Object>& sender) {
    auto anchor = std::dynamic_pointer_cast<platform::View>(sender);
    if (!colorPickerPopover_) {
        colorPickerPopover_ = std::make_shared<platform::Popover>();
        if (!colorPickerViewController_) {
            // The list gets the collection here, once. setColorPalettes only replaces the button's
            // pointer, so call it before the first click.
            colorPickerViewController_ = platform::create<VXColorPickerViewController>(colorPalettes());
            configure(*colorPickerViewController_);
        }
        colorPickerPopover_->setContentViewController(colorPickerViewController_);
        colorPickerPopover_->setBehavior(platform::Popover::Behavior::semitransient);
    }
    // Measured at every click, before showing, so that the popover opens at the list's present
    // size.
    fitPopoverToList();
    // A sender that is not a view gives nothing to anchor to, so the popover is prepared but not
    // shown.
    if (anchor) colorPickerPopover_->show({}, anchor, preferredPopoverEdge());
}

void VXColorPickerButton::colorPickerViewControllerDidChangeSelection(VXColorPickerViewController&,
                                                                      const VXColorPickerSelectionPtr& selection) {
    if (!selection) return;
    // The swatch is updated before the delegate hears of the pick, so a host that looks at the
    // button sees the new colour.
    updateSwatch(selection);
    if (auto delegate = this->delegate()) delegate->colorPickerButtonDidChangeSelection(*this, selection);
    // A custom pick keeps the list open while the colour panel changes it further.
    if (selection->selectionType() != Type::custom && colorPickerPopover_) colorPickerPopover_->close();
}

void VXColorPickerButton::viewDidChangeEffectiveAppearance() {
    VXColorButton::viewDidChangeEffectiveAppearance();
    // Automatic, inherit and palette choices can look different in the new appearance. Asking
    // selection() instead of reading selection_ keeps a pick the user made in the list.
    updateSwatch(selection());
}

void VXColorPickerButton::viewDidHide() {
    VXColorButton::viewDidHide();
    // Closed but not released, so the next click shows the same list again.
    if (colorPickerPopover_) colorPickerPopover_->close();
}
