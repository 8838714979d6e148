/*
 * Draws a button cell in two layers: a bezel of fill and hairlines, and an interior that holds an
 * image or a title. The image is drawn by a separate image cell, which is set up again from this
 * cell's state at each drawing. Both layers look at the dark appearance, the highlight, the on
 * state and the enabled state, so a change to the fill's rules usually needs a matching change to
 * the image's style.
 */
#include <OrvexSDKKit/controls/VXTextFieldAccessoryButtonCell.h>

#include <OrvexSDKKit/extensions/StringExtensions.h>
#include <OrvexSDKKit/extensions/ViewExtensions.h>
#include <OrvexSDKKit/platform/graphics/BezierPath.h>
#include <OrvexSDKKit/platform/ui/archives/ArchiveDecoder.h>
#include <OrvexSDKKit/platform/ui/application/Application.h>
#include <OrvexSDKKit/platform/ui/views/View.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

using platform::BackgroundStyle;
using platform::Color;
using platform::ColorPtr;
using platform::ImageFrameStyle;
using platform::Rect;

platform::ImageCellPtr VXTextFieldAccessoryButtonCell::makeImageCell() {
    auto cell = std::make_shared<platform::ImageCell>();
    cell->setBezeled(false);
    cell->setBordered(false);
    cell->setEditable(false);
    cell->setImageFrameStyle(ImageFrameStyle::none);
    // Large images shrink to fit with their proportions kept; small ones are not enlarged.
    cell->setImageScaling(platform::ImageScaling::proportionallyDown);
    cell->setImageAlignment(platform::ImageAlignment::center);
    return cell;
}

VXTextFieldAccessoryButtonCell::VXTextFieldAccessoryButtonCell()
    : ButtonCell(platform::ImagePtr{}), imageCell_(makeImageCell()) {}

VXTextFieldAccessoryButtonCell::VXTextFieldAccessoryButtonCell(platform::ImagePtr imageCell)
    : ButtonCell(std::move(imageCell)), imageCell_(makeImageCell()) {}

VXTextFieldAccessoryButtonCell::VXTextFieldAccessoryButtonCell(std::string textCell)
    : ButtonCell(std::move(textCell)), imageCell_(makeImageCell()) {}

VXTextFieldAccessoryButtonCell::VXTextFieldAccessoryButtonCell(platform::ArchiveDecoder& decoder)
    : ButtonCell(decoder), imageCell_(makeImageCell()) {}

// Starts from the default form, which supplies the image cell, and then carries the settings over
// one by one. A property missing from this list keeps a new cell's value, so anything else that
// should survive the swap has to be added here.
VXTextFieldAccessoryButtonCell::VXTextFieldAccessoryButtonCell(const platform::ButtonCell& regular)
    : VXTextFieldAccessoryButtonCell() {
    // The image-cell form with the given cell's image, else the text-cell
    // form with its title.
    if (auto image = regular.image()) {
        setImage(image);
    } else {
        setStringValue(regular.stringValue());
    }
    setAlternateImage(regular.alternateImage());
    setImageScaling(regular.imageScaling());
    setImagePosition(regular.imagePosition());
    setImageDimsWhenDisabled(regular.imageDimsWhenDisabled());
    setTitle(regular.title());
    setAlternateTitle(regular.alternateTitle());
    // The attributed titles follow the plain ones, so that setting a plain title cannot replace
    // their styling.
    setAttributedTitle(regular.attributedTitle());
    setAttributedAlternateTitle(regular.attributedAlternateTitle());
    setKeyEquivalent(regular.keyEquivalent());
    setKeyEquivalentModifierMask(regular.keyEquivalentModifierMask());
    setTransparent(regular.isTransparent());
    setSound(regular.sound());
    setShowsStateBy(regular.showsStateBy());
    setHighlightsBy(regular.highlightsBy());
    setBezeled(regular.isBezeled());
    setBordered(regular.isBordered());
    setBezelStyle(regular.bezelStyle());
    setShowsBorderOnlyWhileMouseInside(regular.showsBorderOnlyWhileMouseInside());
    setTarget(regular.target());
    setAction(regular.action());
}

// The copy uses the same image cell as the original. That works because drawInteriorWithFrame()
// sets the image, styles and enabled state before each drawing.
VXTextFieldAccessoryButtonCell::VXTextFieldAccessoryButtonCell(const VXTextFieldAccessoryButtonCell& other)
    : ButtonCell(other), imageCell_(other.imageCell_) {}

platform::CellPtr VXTextFieldAccessoryButtonCell::copy() const {
    return std::shared_ptr<Cell>(new VXTextFieldAccessoryButtonCell(*this));
}

namespace {

// Tests one bit of the mask, so other ways of showing the state may be set beside it.
bool showsGrayState(const platform::ButtonCell& cell) {
    return (cell.showsStateBy() & platform::CellStyle::changeGrayCell) != 0;
}

// Grey hairlines drawn at one of three strengths.
ColorPtr hairline(double white, double alpha) { return Color::calibratedWhite(white, alpha); }

}  // namespace

// Paints the fill first and the translucent hairlines over it. The dark appearance and borderless
// windows use the thick variant, which keeps everything 1 point away from the top and bottom edges
// instead of 0.5.
void VXTextFieldAccessoryButtonCell::drawBezelWithFrame(Rect frame, platform::View& view) {
    const bool dark = vx_hasDarkEffectiveAppearance(view);
    auto window = view.window();
    // Compares the whole mask, so a window with further style bits doesn't count as borderless;
    // neither does a view without a window.
    const bool borderless = window && window->styleMask() == platform::Window::borderless;
    const bool thick = dark || borderless;

    ColorPtr fill;
    if (isHighlighted()) {
        // The highlight is tested before the on state. A cell that shows its state in grey gets
        // the pressed accent here, so pressing it still looks different when it is already on.
        fill = showsGrayState(*this) ? Color::controlAccent()->withSystemEffect(Color::SystemEffect::pressed)
                                     : Color::controlAccent();
    } else {
        fill = showsGrayState(*this) && state() == platform::controlStateOn ? Color::controlAccent() : Color::control();
    }
    // Applied last, so it dims whichever colour was chosen above.
    if (!isEnabled()) fill = fill->withSystemEffect(Color::SystemEffect::disabled);

    // From system version 26 the bezel is an outlined oval over the whole frame, and the insets
    // and hairlines below are not used.
    if (platform::Application::shared()->isSystemVersionAtLeast(26)) {
        auto oval = platform::BezierPath::ovalInRect(frame);
        platform::drawing::fillPath(oval, *fill);
        platform::drawing::strokePath(oval, *Color::separator(), oval.lineWidth());
        return;
    }

    const double inset = thick ? 1.0 : 0.5;
    // For a frame from y 0 to 20 the fill covers 0.5 to 19.5, or 1 to 19 in the thick variant.
    platform::drawing::fillRect({frame.minX(), frame.minY() + inset, frame.width(), frame.height() - 2 * inset}, *fill);

    const bool enabled = isEnabled();
    const double white = dark ? 0.6 : 0.0;
    auto c1 = hairline(white, enabled ? 0.10 : 0.04);
    auto c2 = hairline(white, enabled ? 0.15 : 0.075);
    auto c3 = hairline(white, enabled ? 0.30 : 0.125);
    auto across = [&](double y, const ColorPtr& color) {
        platform::drawing::fillRect({frame.minX(), y, frame.width(), 0.5}, *color);
    };
    across(frame.minY() + (thick ? 1.0 : 0.5), c1);
    // The dark bezel ends with two lines at its far edge and has no side lines.
    if (dark) {
        across(frame.maxY() - 2.0, c2);
        across(frame.maxY() - 1.5, c3);
        return;
    }
    if (borderless) {
        across(frame.maxY() - 1.5, c2);
    } else {
        across(frame.maxY() - 1.0, c3);
        across(frame.maxY() - 0.5, c2);
    }
    // The sides fit exactly between the horizontal lines, because translucent lines that overlap
    // would darken the corners. At a height of 20 the thin variant runs from 1 to 19, between
    // lines at 0.5 and 19; the thick one runs from 1.5 to 18.5.
    const double sideY = frame.minY() + (thick ? 1.5 : 1.0);
    const double sideHeight = frame.height() - (thick ? 3.0 : 2.0);
    platform::drawing::fillRect({frame.minX(), sideY, 0.5, sideHeight}, *c1);
    platform::drawing::fillRect({frame.maxX() - 0.5, sideY, 0.5, sideHeight}, *c1);
}

void VXTextFieldAccessoryButtonCell::drawInteriorWithFrame(Rect frame, platform::View& view) {
    auto image = this->image();
    if (!image) {
        // Without an image the base class draws the title, unless that is blank.
        if (vx_isNilOrEmptyOrWhitespace(stringValue())) return;
        ButtonCell::drawInteriorWithFrame(frame, view);
        return;
    }
    auto inner = imageCell();
    if (!inner) return;
    // Besides the dark appearance, these are the cases in which the bezel is filled with the
    // accent colour, so the image needs its emphasized look.
    const bool shaded = vx_hasDarkEffectiveAppearance(view) || isHighlighted() ||
                        (showsGrayState(*this) && state() == platform::controlStateOn);
    Rect rect;
    if (shaded) {
        // Both branches set both styles, since the image cell still holds those of the previous
        // drawing.
        inner->setBackgroundStyle(isEnabled() ? BackgroundStyle::emphasized : BackgroundStyle::lowered);
        inner->setImageFrameStyle(ImageFrameStyle::none);
        // A 20 by 20 frame leaves 12 by 12 for the image here and 16 by 16 in the plain case,
        // where the image cell draws with a button frame style.
        rect = frame.insetBy(4.0, 4.0);
    } else {
        inner->setBackgroundStyle(BackgroundStyle::normal);
        inner->setImageFrameStyle(ImageFrameStyle::button);
        rect = frame.insetBy(2.0, 2.0);
    }
    inner->setEnabled(isEnabled());
    inner->setImage(image);
    inner->drawInteriorWithFrame(rect, view);
}
