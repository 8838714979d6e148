/*
 * Keeps the process's shared colour panel, spreads colour changes to observers and sends the
 * user's choices on to a receiver. setUp() builds the swatch and a toolbar whose items perform
 * "selectModeItem:" on the panel, which leads to setMode(). Code that assigns a colour reaches
 * only the observers through setColor(), while userChoosesColor() does that first and then looks
 * for one receiver of the action. The swatch fetches the panel's colour when it is sent
 * "updateSwatch".
 */
#include <OrvexSDKKit/platform/ui/panels/ColorPanel.h>

#include <OrvexSDKKit/platform/graphics/BezierPath.h>
#include <OrvexSDKKit/platform/graphics/GraphicsContext.h>
#include <OrvexSDKKit/platform/ui/application/Application.h>
#include <OrvexSDKKit/platform/ui/menus/Popover.h>

namespace platform {

namespace {

std::shared_ptr<ColorPanel>& sharedPanel() {
    static auto& panel = *new std::shared_ptr<ColorPanel>;
    return panel;
}

struct ModeItem {
    const char* identifier;
    const char* label;
    ColorPanel::Mode mode;
};

// Links toolbar identifiers to modes in both directions: a selected item sets the mode, and
// setMode() selects the item. The gray, cmyk and hsb modes have no entry.
constexpr ModeItem modeItems[] = {
    {"NSColorPanelWheelMode", "Color Wheel", ColorPanel::Mode::wheel},
    {"NSColorPanelSlidersMode", "Color Sliders", ColorPanel::Mode::rgb},
    {"NSColorPanelColorListMode", "Color Palettes", ColorPanel::Mode::colorList},
    {"NSColorPanelCustomPaletteMode", "Image Palettes", ColorPanel::Mode::customPalette},
    {"NSColorPanelCrayonMode", "Pencils", ColorPanel::Mode::crayon},
};

}  // namespace

std::shared_ptr<ColorPanel> ColorPanel::shared() {
    auto& panel = sharedPanel();
    if (!panel) panel = create<ColorPanel>();
    return panel;
}

bool ColorPanel::sharedColorPanelExists() { return sharedPanel() != nullptr; }

void ColorPanel::resetSharedColorPanel() {
    auto& panel = sharedPanel();
    // Others may still hold the panel, so dropping the shared reference alone might leave it on
    // screen.
    if (panel) panel->orderOut();
    panel.reset();
}

ColorPanel::ColorPanel(CreationKey key)
    : Window(key, Rect{0, 0, 228, 263}, titled | closable | resizable | utilityWindow) {}

void ColorPanel::setUp() {
    Window::setUp();
    setTitle("Colors");
    auto content = std::make_shared<View>(Rect{0, 0, 228, 263});
    auto swatch = create<ColorSwatch>(Rect{8, 8, 212, 24});
    swatch->setAutoresizingMask(View::widthSizable | View::maxYMargin);
    content->addSubview(swatch);
    setContentView(content);
    toolbar_ = std::make_shared<Toolbar>();
    std::vector<ToolbarItemPtr> items;
    // Needs a shared_ptr that already owns the panel, which is why this work is here and not in
    // the constructor.
    auto self = std::static_pointer_cast<ColorPanel>(shared_from_this());
    for (const auto& mode : modeItems) {
        auto item = std::make_shared<ToolbarItem>(mode.identifier);
        item->setLabel(mode.label);
        item->setToolTip(std::string(mode.label));
        item->setImage(std::make_shared<Image>(Size{24, 24}));
        item->setTarget(self);
        item->setAction("selectModeItem:");
        items.push_back(item);
    }
    toolbar_->setItems(std::move(items));
    // The first entry is the wheel, matching the initial value of mode_.
    toolbar_->setSelectedItemIdentifier(std::string(modeItems[0].identifier));
    // The panel keeps this handler, so a strong capture would make the panel own itself.
    std::weak_ptr<ColorPanel> weak = self;
    registerSelector("selectModeItem:", [weak](const Arguments& arguments) -> std::any {
        auto panel = weak.lock();
        auto item = objectArgument<ToolbarItem>(arguments);
        if (!panel || !item) return {};
        for (const auto& mode : modeItems)
            if (item->itemIdentifier() == mode.identifier) panel->setMode(mode.mode);
        return {};
    });
}

void ColorPanel::setColor(ColorPtr color) {
    // Null is ignored, so color_ keeps its last real colour; it starts as white.
    if (!color) return;
    color_ = std::move(color);
    // Observers may remove themselves while they hear of the change.
    auto observers = observers_;
    // Goes through the copy but checks the live map before each call. If observer 1 removes
    // observer 2, then 2 is still in the copy but is skipped. An observer added during the round
    // waits for the next change.
    for (const auto& [id, observer] : observers)
        if (observers_.count(id)) observer(color_);
}

void ColorPanel::setMode(Mode mode) {
    mode_ = mode;
    if (!toolbar_) return;
    // A mode without an item, such as gray, is stored but leaves the toolbar's selection where it
    // was.
    for (const auto& item : modeItems)
        if (item.mode == mode) toolbar_->setSelectedItemIdentifier(std::string(item.identifier));
}

ColorPanel::ObserverID ColorPanel::addColorObserver(ColorObserver observer) {
    // Identifiers count up from 1 and are not reused after a removal, so an old one cannot remove
    // a newer observer.
    const auto id = nextObserver_++;
    observers_[id] = std::move(observer);
    return id;
}

void ColorPanel::removeColorObserver(ObserverID id) { observers_.erase(id); }

void ColorPanel::userChoosesColor(const ColorPtr& color) {
    // Comes first, so that a receiver asking the panel for its colour gets the new one.
    setColor(color);
    auto self = shared_from_this();
    // A live target with an action ends the search, even if it does not respond to the action. The
    // target is held weakly, so once it is gone the choice goes to the responder chain instead.
    if (auto target = this->target(); target && !action_.empty()) {
        if (target->respondsTo(action_)) target->perform(action_, {self});
        return;
    }
    if (auto key = Application::shared()->keyWindow())
        if (auto responder = key->firstResponder(); responder && responder->tryToPerform("changeColor:", self)) return;
    // Oldest popover first; the first controller that responds gets the message and the rest do
    // not.
    for (const auto& popover : Popover::shownPopovers())
        if (auto controller = popover->contentViewController(); controller && controller->respondsTo("changeColor:")) {
            controller->perform("changeColor:", {self});
            return;
        }
}

void ColorSwatch::setUp() {
    std::weak_ptr<ColorSwatch> weak = std::static_pointer_cast<ColorSwatch>(shared_from_this());
    registerSelector("updateSwatch", [weak](const Arguments&) -> std::any {
        if (auto swatch = weak.lock()) {
            ++swatch->updates_;
            // Asks whether the panel exists first, because shared() would create one.
            if (ColorPanel::sharedColorPanelExists()) swatch->shown_ = ColorPanel::shared()->color();
            swatch->setNeedsDisplay(true);
        }
        return {};
    });
}

void ColorSwatch::draw(Rect, GraphicsContext& context) {
    // Until the first "updateSwatch" the panel's current colour is drawn; after that, the colour
    // fetched by the latest message. With neither, nothing is filled.
    auto colour = shown_ ? shown_ : (ColorPanel::sharedColorPanelExists() ? ColorPanel::shared()->color() : nullptr);
    if (colour && context.setFillColor(*colour)) context.fill(BezierPath::rect(bounds()));
}

}  // namespace platform
