#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include <OrvexSDKKit/platform/graphics/Color.h>
#include <OrvexSDKKit/platform/ui/windows/Toolbar.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

namespace platform {

// The process's one colour panel: a floating window whose content view
// holds the colour pickers and a swatch of the current colour, with a
// toolbar of picker modes. Code that wants to know of colour changes adds
// an observer (the platform's key-value observation of "color"). The
// user's choices go to the panel's target and action when it has both, and
// otherwise as "changeColor:" to whoever takes it along the key window's
// responder chain, then to the content controllers of the shown popovers
// (a popover takes the keyboard while it shows).
class ORVEXSDKKIT_EXPORT ColorPanel : public Window {
public:
    // The platform's picker modes.
    enum class Mode : std::int64_t {
        gray = 0,
        rgb = 1,
        cmyk = 2,
        hsb = 3,
        customPalette = 4,
        colorList = 5,
        wheel = 6,
        crayon = 7,
    };

    using ColorObserver = std::function<void(const ColorPtr&)>;
    using ObserverID = std::uint64_t;

    // Made on first use.
    static std::shared_ptr<ColorPanel> shared();
    static bool sharedColorPanelExists();
    // Lets the shared panel go, so that the next test finds none.
    static void resetSharedColorPanel();

    explicit ColorPanel(CreationKey key);
    void setUp() override;

    ColorPtr color() const { return color_; }
    // Observers hear every assignment.
    void setColor(ColorPtr color);
    Mode mode() const { return mode_; }
    void setMode(Mode mode);
    bool showsAlpha() const { return showsAlpha_; }
    void setShowsAlpha(bool value) { showsAlpha_ = value; }
    bool isContinuous() const { return continuous_; }
    void setContinuous(bool value) { continuous_ = value; }
    std::shared_ptr<Object> target() const { return target_.lock(); }
    void setTarget(const std::shared_ptr<Object>& target) { target_ = target; }
    const Selector& action() const { return action_; }
    void setAction(Selector action) { action_ = std::move(action); }
    // The picker modes; selecting an item switches to its mode.
    const ToolbarPtr& toolbar() const { return toolbar_; }
    void setToolbar(ToolbarPtr toolbar) { toolbar_ = std::move(toolbar); }

    ObserverID addColorObserver(ColorObserver observer);
    void removeColorObserver(ObserverID id);
    std::size_t colorObserverCount() const { return observers_.size(); }

    // The user picks a colour in the panel.
    void userChoosesColor(const ColorPtr& color);

    std::string className() const override { return "NSColorPanel"; }

private:
    ColorPtr color_ = Color::white();
    Mode mode_ = Mode::wheel;
    bool showsAlpha_ = true;
    bool continuous_ = true;
    std::weak_ptr<Object> target_;
    Selector action_;
    ToolbarPtr toolbar_;
    std::map<ObserverID, ColorObserver> observers_;
    ObserverID nextObserver_ = 1;
};

using ColorPanelPtr = std::shared_ptr<ColorPanel>;

// The swatch of the current colour inside the colour panel's content view;
// it answers "updateSwatch" by taking the panel's colour again.
class ORVEXSDKKIT_EXPORT ColorSwatch : public View {
public:
    // Made with create(): the set-up registers the message.
    ColorSwatch(CreationKey, Rect frame) : View(frame) {}
    void setUp() override;
    std::size_t updateCount() const { return updates_; }
    void draw(Rect dirtyRect, GraphicsContext& context) override;
    std::string className() const override { return "NSColorSwatch"; }

private:
    std::size_t updates_ = 0;
    ColorPtr shown_;
};

}  // namespace platform
