/*
 * Builds an alert's window from its texts, icon, accessory and buttons, runs it modally or as a
 * sheet, and turns a button press into a response code. Both ways of showing call layout() first,
 * which rebuilds the content from the current properties. A click performs the alert's registered
 * action, and buttonPressed() then ends the sheet or modal session with the button's tag. The
 * window points back to its alert, which lets alertOfWindow() and the scripted pressAlertButton()
 * find the alert from a window alone.
 */
#include <OrvexSDKKit/platform/ui/panels/Alert.h>

#include <algorithm>

#include <OrvexSDKKit/platform/base/Fatal.h>
#include <OrvexSDKKit/platform/graphics/BezierPath.h>
#include <OrvexSDKKit/platform/graphics/Color.h>
#include <OrvexSDKKit/platform/graphics/GraphicsContext.h>
#include <OrvexSDKKit/platform/graphics/Image.h>
#include <OrvexSDKKit/platform/ui/controls/Button.h>
#include <OrvexSDKKit/platform/ui/controls/Cell.h>
#include <OrvexSDKKit/platform/ui/application/ModalSession.h>
#include <OrvexSDKKit/platform/ui/controls/TextField.h>
#include <OrvexSDKKit/platform/ui/text/TextLayout.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

namespace platform {

namespace {

// The metrics of the alert's window, in points.
constexpr double alertWidth = 420;
constexpr double margin = 20;
constexpr double iconSide = 64;
// 20 + 64 + 16 = 100, which leaves a text width of 420 - 100 - 20 = 300.
constexpr double textLeft = margin + iconSide + 16;
constexpr double textWidth = alertWidth - textLeft - margin;
constexpr double gap = 8;
constexpr double buttonHeight = 28;
constexpr double buttonMinimumWidth = 82;
constexpr double buttonSpacing = 12;
constexpr double checkboxHeight = 18;

// The window an alert lays itself out in; it knows its alert while the
// alert lives.
class AlertWindow : public Window {
public:
    // The height of 150 holds only until layout() sets the real one.
    explicit AlertWindow(CreationKey key)
        : Window(key, Rect{0, 0, alertWidth, 150}, Window::titled | Window::docModalWindow) {}
    // Not owning, because the alert already owns the window and a shared pointer back would keep
    // both alive. It is null once the alert is destroyed.
    Alert* owner = nullptr;
    std::string className() const override { return "AlertWindow"; }
};

// The style's icon, or the one given.
class AlertIconView : public View {
public:
    AlertIconView(Rect frame, AlertStyle style, ImagePtr image)
        : View(frame), style_(style), image_(std::move(image)) {}

    void draw(Rect, GraphicsContext&) override {
        Rect box = bounds();
        // A given image replaces the whole drawing, so a critical alert with its own icon gets no
        // caution sign.
        if (image_) {
            drawing::drawImageCentred(*image_, box);
            return;
        }
        // The application's icon: a rounded tile.
        Rect tile = box.insetBy(4, 4);
        drawing::fillPath(BezierPath::roundedRect(tile, 12, 12), *Color::systemBlue());
        drawing::fillPath(BezierPath::ovalInRect(tile.insetBy(16, 16)), *Color::white());
        if (style_ != AlertStyle::critical) return;
        // The caution sign in front of it.
        BezierPath triangle;
        // In a 64-point box the base runs from 0 to 44.8 and the tip is at (22.4, 39.68).
        triangle.moveTo({box.minX(), box.minY()});
        triangle.lineTo({box.minX() + box.width() * 0.7, box.minY()});
        triangle.lineTo({box.minX() + box.width() * 0.35, box.minY() + box.height() * 0.62});
        triangle.closePath();
        drawing::fillPath(triangle, *Color::systemYellow());
        drawing::strokePath(triangle, *Color::black(), 1.5);
        // The exclamation mark is 5 wide and centred under the tip: in a 64-point box it starts at
        // 22.4 - 2.5 = 19.9. The bar covers heights 12 to 30 and the dot 5 to 10.
        Rect mark{box.minX() + box.width() * 0.35 - 2.5, box.minY() + 12, 5, 18};
        drawing::fillRect(mark, *Color::black());
        drawing::fillRect({mark.minX(), box.minY() + 5, 5, 5}, *Color::black());
    }

private:
    AlertStyle style_;
    ImagePtr image_;
};

// The height limit of 1e6 leaves the text practically free to wrap downwards. Empty text counts as
// 0, which layout() uses to leave out the informative text and its gap.
double wrappedHeight(const std::string& text, const Font& font, double width) {
    if (text.empty()) return 0;
    return boundingRectWithSize(text, font, {width, 1e6}).height();
}

FontPtr headlineFont() {
    return std::make_shared<Font>("Sans Bold", Font::systemFontSize(), "System Font Bold", FontTraits{true, false});
}

}  // namespace

Alert::Alert() : window_(create<AlertWindow>()) {
    static_cast<AlertWindow&>(*window_).owner = this;
    // The handler captures the bare pointer, since shared_from_this() cannot be used while the
    // constructor runs. The sender must arrive as exactly a shared_ptr<Object>, or the any_cast
    // throws; without arguments it counts as null.
    registerSelector(buttonPressedAction, [this](const Arguments& arguments) -> std::any {
        buttonPressed(arguments.empty() ? nullptr : std::any_cast<std::shared_ptr<Object>>(arguments.front()));
        return {};
    });
}

// Others may still hold the window through window(), so the back pointer must not outlive the
// alert.
Alert::~Alert() { static_cast<AlertWindow&>(*window_).owner = nullptr; }

std::shared_ptr<Button> Alert::addButtonWithTitle(std::string title) {
    auto button = std::make_shared<Button>(Rect{0, 0, buttonMinimumWidth, buttonHeight});
    button->setTitle(title);
    button->setBezelStyle(BezelStyle::push);
    // Taken before the button joins the list, so the first gets 1000 and the third 1002. Nothing
    // here removes buttons, so the tags it hands out do not repeat within an alert.
    button->setTag(static_cast<std::int64_t>(ModalResponse::alertFirstButton) +
                   static_cast<std::int64_t>(buttons_.size()));
    // The alert must already be owned by a shared_ptr here, and so also when layout() adds the
    // default button.
    button->setTarget(shared_from_this());
    button->setAction(buttonPressedAction);
    // Position is tested before title: a first button titled "Cancel" answers Return, not Escape.
    if (buttons_.empty())
        button->setKeyEquivalent("\r");
    else if (title == "Cancel")
        button->setKeyEquivalent("\x1b");
    buttons_.push_back(button);
    return button;
}

std::shared_ptr<Button> Alert::suppressionButton() {
    if (!suppressionButton_) {
        suppressionButton_ = std::make_shared<Button>(Rect{0, 0, textWidth, checkboxHeight});
        suppressionButton_->setButtonType(ButtonType::switch_);
        suppressionButton_->setTitle(defaultSuppressionTitle);
    }
    return suppressionButton_;
}

void Alert::layout() {
    if (buttons_.empty()) addButtonWithTitle("OK");
    auto content = window_->contentView();
    // A window whose content view was taken away has nothing to lay out.
    if (!content) return;
    // Goes through a copy, because removing a view changes the content's own list. Clearing first
    // lets layout() run again without leaving earlier labels and icons behind.
    for (auto subviews = content->subviews(); const auto& view : subviews) view->removeFromSuperview();

    auto headline = TextField::wrappingLabelWithString(messageText_);
    headline->setFont(headlineFont());
    auto text = TextField::wrappingLabelWithString(informativeText_);
    text->setFont(Font::systemFont(Font::smallSystemFontSize()));
    const double headlineHeight = wrappedHeight(messageText_, *headline->font(), textWidth);
    const double textHeight = wrappedHeight(informativeText_, *text->font(), textWidth);

    // The column of texts, accessory and check box, from the top down.
    double column = headlineHeight;
    if (textHeight > 0) column += gap + textHeight;
    if (accessoryView_) column += gap + accessoryView_->frame().height();
    if (showsSuppressionButton_) column += gap + checkboxHeight;
    // The body is at least as tall as the icon. With a headline 16 high and nothing else, the
    // column is 16, the body 64 and the window 20 + 64 + 20 + 28 + 20 = 152.
    const double body = std::max(column, iconSide);
    const double height = margin + body + margin + buttonHeight + margin;
    window_->setFrame({window_->frame().origin, {alertWidth, height}});

    // Vertical positions count up from the bottom edge, so the column starts at the top and works
    // down. In a window 152 high, top is 132 and the icon sits at 68.
    double top = height - margin;
    content->addSubview(
        std::make_shared<AlertIconView>(Rect{margin, top - iconSide, iconSide, iconSide}, style_, icon_));
    // Sets a view just below the previous one and moves top past it and a gap. From a top of 132,
    // a view 16 high lands at 116 and the next one starts from 108.
    auto place = [&](const std::shared_ptr<View>& view, double viewHeight, double width) {
        view->setFrame({textLeft, top - viewHeight, width, viewHeight});
        content->addSubview(view);
        top -= viewHeight + gap;
    };
    place(headline, headlineHeight, textWidth);
    if (textHeight > 0) place(text, textHeight, textWidth);
    // The accessory keeps its own size; only its origin is changed.
    if (accessoryView_) place(accessoryView_, accessoryView_->frame().height(), accessoryView_->frame().width());
    if (showsSuppressionButton_) place(suppressionButton(), checkboxHeight, textWidth);

    // Buttons from the right: the first rightmost, the next to its left.
    double right = alertWidth - margin;
    // Two buttons of the minimum width land at 400 - 82 = 318 and, after the spacing of 12, at 306
    // - 82 = 224.
    for (const auto& button : buttons_) {
        double titleWidth = 0;
        auto font = button->font() ? button->font() : Font::systemFont(0);
        for (const auto& line : layOutLines(button->title(), *font, 1e6))
            titleWidth = std::max(titleWidth, line.width());
        // The title gets 28 points of padding in all, so the button grows past 82 once the title
        // is wider than 54.
        const double width = std::max(buttonMinimumWidth, titleWidth + 28);
        button->setFrame({right - width, margin, width, buttonHeight});
        content->addSubview(button);
        right -= width + buttonSpacing;
    }
}

ModalResponse Alert::runModal() {
    layout();
    auto code = ModalSession::runModal(window_);
    // Taken off the screen only after the modal run has returned its code.
    window_->orderOut();
    return code;
}

void Alert::beginSheetModalForWindow(const std::shared_ptr<Window>& window,
                                     std::function<void(ModalResponse)> completion) {
    // Without a parent window nothing is shown and the completion is not called.
    if (!window) return;
    layout();
    window->beginSheet(window_, std::move(completion));
}

void Alert::buttonPressed(const std::shared_ptr<Object>& sender) {
    auto button = std::dynamic_pointer_cast<Button>(sender);
    const auto code = static_cast<ModalResponse>(button ? button->tag() : 0);
    // A sheet is ended through its parent, which is handed the code. Otherwise the modal session
    // is stopped only if it is running this very window, so a press in an alert that is merely
    // laid out does not stop another window's session. A sender that is no button gives code 0.
    if (auto parent = window_->sheetParent()) {
        parent->endSheet(window_, code);
        return;
    }
    if (auto session = ModalSession::current(); session && session->window() == window_) ModalSession::stop(code);
}

// Answers null for other kinds of window and for an alert window whose alert is gone.
std::shared_ptr<Alert> alertOfWindow(const Window& window) {
    auto* alertWindow = dynamic_cast<const AlertWindow*>(&window);
    if (!alertWindow || !alertWindow->owner) return nullptr;
    return std::static_pointer_cast<Alert>(alertWindow->owner->shared_from_this());
}

UserAction pressAlertButton(ModalResponse code, std::optional<ControlStateValue> suppressionState, double delay) {
    const auto tag = static_cast<std::int64_t>(code);
    std::string description = "press the alert button answering " + std::to_string(tag);
    if (suppressionState) description += " with the check box in state " + std::to_string(*suppressionState);
    // The lambda runs later, so it captures the tag and the state by value. It finds the alert
    // from the window it is given, and the button by its tag.
    return {description,
            ModalWindowAnswer{
                delay, [tag, suppressionState](Window& window) {
                    auto alert = alertOfWindow(window);
                    if (!alert)
                        fatal("The scripted user cannot press an alert button: \"" + window.title() + "\" is no alert");
                    // Set before the click, since the click can end the run and the caller may
                    // then read the check box.
                    if (suppressionState) alert->suppressionButton()->setState(*suppressionState);
                    const auto& buttons = alert->buttons();
                    auto button = std::find_if(buttons.begin(), buttons.end(),
                                               [tag](const auto& b) { return b->tag() == tag; });
                    if (button == buttons.end())
                        fatal("The scripted user cannot press the alert button answering " + std::to_string(tag) +
                              ": the alert has " + std::to_string(buttons.size()) + " buttons");
                    (*button)->performClick();
                }}};
}

}  // namespace platform
