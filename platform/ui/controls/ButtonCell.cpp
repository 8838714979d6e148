/*
 * Draws and measures a button's cell, and turns a button type into rules for how state and
 * highlight show. Those rules are two masks in state_, written by setButtonType and read back
 * while drawing. Control runs from drawWithFrame to the bezel and then the interior, which picks
 * the title and image, places them and passes them to drawTitle and drawImage. The plain title is
 * the base cell's string value and a styled one sits beside it, so the title setters update both.
 * Set the type before adjusting masks by hand, since setButtonType overwrites them.
 */
#include <OrvexSDKKit/platform/ui/controls/ButtonCell.h>

#include <algorithm>

#include <OrvexSDKKit/platform/graphics/BezierPath.h>
#include <OrvexSDKKit/platform/ui/archives/ArchiveDecoder.h>
#include <OrvexSDKKit/platform/ui/text/TextLayout.h>
#include <OrvexSDKKit/platform/ui/views/View.h>

namespace platform {

namespace {

constexpr double switchSide = 14;
constexpr double imageTitleGap = 4;

// These two types draw a mark instead of a bezel and skip the image layout, so drawing, title
// colour and sizing ask here first.
bool isCheckOrRadio(ButtonType type) { return type == ButtonType::switch_ || type == ButtonType::radio; }

}  // namespace

ButtonCell::ButtonCell() : ButtonCell(std::string("Button")) {}

ButtonCell::ButtonCell(std::string textCell) : Cell(std::move(textCell)) {
    setBordered(true);
    setAlignment(TextAlignment::center);
}

// Starts from the default button so that keys absent from the archive keep its values. Inside a
// constructor the call cannot reach a subclass's override, so a subclass has to decode its own
// keys.
ButtonCell::ButtonCell(ArchiveDecoder& decoder) : ButtonCell() { ButtonCell::decodeCellState(decoder); }

// The order decides which key wins. "title" comes after the base cell's "stringValue" and replaces
// it. "buttonType" comes after "bordered" and "alignment", so a check box or radio button ends
// borderless and naturally aligned whatever those two keys held.
void ButtonCell::decodeCellState(ArchiveDecoder& decoder) {
    Cell::decodeCellState(decoder);
    if (auto type = decoder.decodeEnumIfPresent("buttonType", ButtonType::multiLevelAccelerator)) setButtonType(*type);
    if (auto style = decoder.decodeEnumIfPresent("bezelStyle", BezelStyle::badge)) setBezelStyle(*style);
    if (auto title = decoder.decodeIfPresent<std::string>("title")) setTitle(*title);
    if (auto state = decoder.decodeIfPresent<std::int64_t>("state")) setState(*state);
    if (auto key = decoder.decodeIfPresent<std::string>("keyEquivalent")) setKeyEquivalent(*key);
}

ButtonCell::ButtonCell(ImagePtr imageCell) : Cell(std::move(imageCell)) {
    // The base constructor made this an image cell; a button remains a text cell and shows its
    // image through the image position set below.
    setType(CellType::text);
    setBordered(true);
    setAlignment(TextAlignment::center);
    state_.imagePosition = ImagePosition::imageOnly;
}

// Replaces both masks for the new type. Check boxes and radio buttons also change image position,
// border and alignment, and a later change to another type does not put those three back.
void ButtonCell::setButtonType(ButtonType type) {
    using namespace CellStyle;
    state_.buttonType = type;
    switch (type) {
        case ButtonType::momentaryLight:
            state_.highlightsBy = changeGrayCell | changeBackgroundCell;
            state_.showsStateBy = noCell;
            break;
        case ButtonType::pushOnPushOff:
            state_.highlightsBy = pushInCell | changeGrayCell;
            state_.showsStateBy = changeBackgroundCell | changeGrayCell;
            break;
        // Contents appear in both masks here, so a toggle swaps to its alternate title and image
        // while pressed and while on.
        case ButtonType::toggle:
            state_.highlightsBy = pushInCell | contentsCell;
            state_.showsStateBy = contentsCell;
            break;
        case ButtonType::switch_:
        case ButtonType::radio:
            state_.highlightsBy = contentsCell;
            state_.showsStateBy = contentsCell;
            state_.imagePosition = ImagePosition::imageLeft;
            setBordered(false);
            setAlignment(TextAlignment::natural);
            break;
        case ButtonType::momentaryChange:
            state_.highlightsBy = contentsCell;
            state_.showsStateBy = noCell;
            break;
        case ButtonType::onOff:
            state_.highlightsBy = changeGrayCell | changeBackgroundCell;
            state_.showsStateBy = changeGrayCell | changeBackgroundCell;
            break;
        case ButtonType::momentaryPushIn:
        case ButtonType::accelerator:
        case ButtonType::multiLevelAccelerator:
            state_.highlightsBy = pushInCell | changeGrayCell;
            state_.showsStateBy = noCell;
            break;
    }
}

// The styled title has to go because attributedTitle() prefers it: left in place, the button would
// go on drawing the old text.
void ButtonCell::setStringValue(std::string value) {
    Cell::setStringValue(std::move(value));
    state_.attributedTitle = nullptr;
}

void ButtonCell::setAlternateTitle(std::string title) {
    state_.alternateTitle = std::move(title);
    state_.attributedAlternateTitle = nullptr;
}

// Calls the base setter directly, as this class's override would drop the styled title. The text
// is read before the move empties the pointer. Null clears both the plain and the styled title.
void ButtonCell::setAttributedTitle(AttributedStringPtr title) {
    Cell::setStringValue(title ? title->string() : std::string());
    state_.attributedTitle = std::move(title);
}

void ButtonCell::setAttributedAlternateTitle(AttributedStringPtr title) {
    state_.alternateTitle = title ? title->string() : std::string();
    state_.attributedAlternateTitle = std::move(title);
}

AttributedStringPtr ButtonCell::attributedTitle() const {
    if (state_.attributedTitle) return state_.attributedTitle;
    // Built afresh on each call, so it follows a later change of font or text. It carries a font
    // but no colour, which leaves the colour to drawTitle.
    return std::make_shared<AttributedString>(title(), TextAttributes{effectiveFont(), nullptr, std::nullopt});
}

AttributedStringPtr ButtonCell::attributedAlternateTitle() const {
    if (state_.attributedAlternateTitle) return state_.attributedAlternateTitle;
    return std::make_shared<AttributedString>(state_.alternateTitle,
                                              TextAttributes{effectiveFont(), nullptr, std::nullopt});
}

// The state must be exactly on, so a mixed state keeps the ordinary contents. With the default
// masks neither test holds the contents bit, and a pressed push button keeps its title.
bool ButtonCell::showsAlternate() const {
    return (state() == controlStateOn && (state_.showsStateBy & CellStyle::contentsCell)) ||
           (isHighlighted() && (state_.highlightsBy & CellStyle::contentsCell));
}

void ButtonCell::drawWithFrame(Rect frame, View& view) {
    Appearance::performAsCurrentDrawing(view.effectiveAppearance(), [&] {
        // Transparency drops the title and image along with the bezel, while cellSizeForBounds
        // ignores it, so the button keeps its size.
        if (!state_.transparent) {
            if (isBordered() && !isCheckOrRadio(state_.buttonType)) drawBezelWithFrame(frame, view);
            drawInteriorWithFrame(frame, view);
        }
    });
}

void ButtonCell::drawBezelWithFrame(Rect frame, View&) {
    // A button whose key equivalent is return is lit at rest, which marks it as the default
    // button. A mixed state does not light the bezel.
    const bool lit = isHighlighted() ||
                     (state() == controlStateOn &&
                      (state_.showsStateBy & (CellStyle::changeGrayCell | CellStyle::changeBackgroundCell))) ||
                     state_.keyEquivalent == "\r";
    ColorPtr fill = state_.bezelColor ? state_.bezelColor : lit ? Color::controlAccent() : Color::control();
    // The effects build on whichever fill was chosen, a custom bezel colour included. A cell both
    // highlighted and disabled gets both, pressed first.
    if (isHighlighted()) fill = fill->withSystemEffect(Color::SystemEffect::pressed);
    if (!isEnabled()) fill = fill->withSystemEffect(Color::SystemEffect::disabled);
    const double radius = state_.bezelStyle == BezelStyle::circular ? frame.height() / 2 : 5;
    // A stroke 1 wide straddles its path, so the inset of 0.5 keeps it within the frame: on a
    // frame from 0 to 100 it covers 0 to 1 and 99 to 100.
    auto outline = BezierPath::roundedRect(frame.insetBy(0.5, 0.5), radius, radius);
    drawing::fillPath(outline, *fill);
    drawing::strokePath(outline, *Color::separator(), 1);
}

void ButtonCell::drawImage(const Image& image, Rect frame, View&) {
    const bool dim = !isEnabled() && state_.imageDimsWhenDisabled;
    drawing::drawImageCentred(image, frame, dim ? 0.5 : 1.0);
}

Rect ButtonCell::drawTitle(const AttributedString& title, Rect frame, View& view) {
    if (title.string().empty()) return {};
    // The attributes of the first character style the whole title. The empty check above
    // guarantees that index 0 exists.
    auto attributes = title.attributesAtIndex(0).value_or(TextAttributes{});
    auto font = attributes.font ? attributes.font : effectiveFont();
    ColorPtr color = attributes.foregroundColor;
    if (!color) {
        // White is for a title on the accent fill; a custom bezel colour rules it out, as the
        // accent is then not used. A colour in the title's own attributes comes before both.
        const bool onAccent = isBordered() && !isCheckOrRadio(state_.buttonType) && !state_.bezelColor &&
                              (state_.keyEquivalent == "\r" ||
                               (state() == controlStateOn && (state_.showsStateBy & CellStyle::changeGrayCell)));
        color = onAccent ? Color::white() : Color::controlText();
    }
    if (!isEnabled()) color = color->withSystemEffect(Color::SystemEffect::disabled);
    const double height = TextMeasurer::current()->lineHeight(*font);
    Rect line{frame.minX(), frame.midY() - height / 2, frame.width(), height};
    drawing::drawText(title.string(), *font, *color, line, view.isFlipped(), false, alignment());
    return line;
}

void ButtonCell::drawInteriorWithFrame(Rect frame, View& view) {
    const bool alternate = showsAlternate();
    // A missing alternate image or an empty alternate title falls back to the ordinary one,
    // separately for the two.
    ImagePtr image = alternate && state_.alternateImage ? state_.alternateImage : this->image();
    AttributedStringPtr title = alternate && !state_.alternateTitle.empty() ? attributedAlternateTitle()
                                                                            : attributedTitle();
    Rect content = frame.insetBy(isBordered() ? 6 : 2, isBordered() ? 2 : 0);
    // Returns before the image layout below, so the cell's own image and image position play no
    // part for these types.
    if (isCheckOrRadio(state_.buttonType)) {
        // The box or circle on the left, the title beside it.
        Rect mark{frame.minX() + 1, frame.midY() - switchSide / 2, switchSide, switchSide};
        auto outline = state_.buttonType == ButtonType::radio ? BezierPath::ovalInRect(mark.insetBy(0.5, 0.5))
                                                              : BezierPath::roundedRect(mark.insetBy(0.5, 0.5), 3, 3);
        const bool on = state() != controlStateOff;
        drawing::fillPath(outline, on ? *Color::controlAccent() : *Color::controlBackground());
        drawing::strokePath(outline, *Color::separator(), 1);
        // The mark is 14 square. On insets it by 4 to a 6 by 6 square; mixed insets it by 4 and 6
        // to a dash 6 wide and 2 high.
        if (on) drawing::fillRect(mark.insetBy(4, state() == controlStateMixed ? 6 : 4), *Color::white());
        // The title starts 19 in from the left, from 1 of margin, 14 of mark and 4 of gap, so a
        // frame 100 wide leaves it 81. The floor of 0 covers frames narrower than that.
        Rect titleRect{mark.maxX() + imageTitleGap, frame.minY(),
                       std::max(0.0, frame.maxX() - mark.maxX() - imageTitleGap), frame.height()};
        drawTitle(*title, titleRect, view);
        return;
    }
    // The default position is noImage, so setting an image does not show it until a position is
    // set too.
    const bool hasImage = image && state_.imagePosition != ImagePosition::noImage;
    const bool hasTitle = !title->string().empty() && state_.imagePosition != ImagePosition::imageOnly;
    if (hasImage && !hasTitle) {
        drawImage(*image, content, view);
        return;
    }
    // An imageOnly cell that has no image also lands here and shows its title.
    if (!hasImage) {
        drawTitle(*title, content, view);
        return;
    }
    Size imageSize = image->size();
    // The image's column is no wider than the content is high. A 32 by 32 image in content 88 by
    // 20 gets 20, and the title gets 88 - 20 - 4 = 64.
    const double side = std::min({imageSize.width, content.width(), content.height()});
    Rect imageRect = content, titleRect = content;
    switch (state_.imagePosition) {
        case ImagePosition::imageLeft:
        case ImagePosition::imageLeading:
            imageRect = {content.minX(), content.minY(), side, content.height()};
            titleRect = {content.minX() + side + imageTitleGap, content.minY(),
                         std::max(0.0, content.width() - side - imageTitleGap), content.height()};
            break;
        case ImagePosition::imageRight:
        case ImagePosition::imageTrailing:
            imageRect = {content.maxX() - side, content.minY(), side, content.height()};
            titleRect = {content.minX(), content.minY(), std::max(0.0, content.width() - side - imageTitleGap),
                         content.height()};
            break;
        case ImagePosition::imageAbove:
        case ImagePosition::imageBelow: {
            const double half = content.height() / 2;
            // True means the half with the larger y. In an unflipped view that is the upper half,
            // while in a flipped view y grows downwards and imageAbove takes the half at the
            // minimum y.
            const bool imageOnTop = (state_.imagePosition == ImagePosition::imageAbove) != view.isFlipped();
            imageRect = {content.minX(), imageOnTop ? content.minY() + half : content.minY(), content.width(), half};
            titleRect = {content.minX(), imageOnTop ? content.minY() : content.minY() + half, content.width(), half};
            break;
        }
        // Reached by imageOverlaps: both rectangles stay the full content, and the title, drawn
        // second, lies over the image.
        default: break;
    }
    drawImage(*image, imageRect, view);
    drawTitle(*title, titleRect, view);
}

// Ignores the bounds and measures the plain title in the cell's font without a width limit, so
// styled and alternate titles do not affect the size.
Size ButtonCell::cellSizeForBounds(Rect) const {
    auto font = effectiveFont();
    Rect text = boundingRectWithSize(title(), *font, {1e9, 1e9});
    Size image = this->image() ? this->image()->size() : Size{};
    if (isCheckOrRadio(state_.buttonType))
        return {switchSide + imageTitleGap + text.width() + 2, std::max(18.0, text.height())};
    // The image counts beside the text whatever its position. Text 50 by 16 with a 16 by 16 image
    // gives 50 + 20 + 28 = 98 wide when bordered, and a height of 20 raised to 21.
    double width = text.width() + (image.width > 0 ? image.width + imageTitleGap : 0);
    double height = std::max(text.height(), image.height);
    return {width + (isBordered() ? 28 : 4), std::max(height + 4, isBordered() ? 21.0 : 0.0)};
}

}  // namespace platform
