/*
 * Draws a table cell made of a text and up to two icons by lending its frame to two sub-cells, one
 * for images and one for text. The object value is either a plain string, an attributed string, or
 * a list holding the text at index 0, the left icon at 1 and the right icon at 2. Copies share the
 * two sub-cells with their source, so the sub-cells carry no lasting state: image, text, font and
 * background style are set again right before each drawing.
 */
#include <OrvexSDKKit/controls/VXDataTableGridViewCell.h>

#include <any>
#include <vector>

#include <OrvexSDKKit/extensions/ViewExtensions.h>
#include <OrvexSDKKit/platform/base/Fatal.h>
#include <OrvexSDKKit/platform/ui/application/Application.h>
#include <OrvexSDKKit/platform/ui/archives/ArchiveDecoder.h>
#include <OrvexSDKKit/platform/ui/views/View.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

using platform::AttributedStringPtr;
using platform::ImagePtr;
using platform::Rect;

namespace {

platform::FontPtr defaultFont() {
    // The font pointer is allocated once and never destroyed, so cells drawn or built while the
    // program shuts down can still use it.
    static const auto& font = *new platform::FontPtr(platform::Font::systemFont(platform::Font::systemFontSize()));
    return font;
}

using List = std::vector<std::any>;

// Gives nullptr both for a list that is too short and for an element of another type, so callers
// need a single check. The pointer refers into the list and is valid only as long as the list is.
template <class T>
const T* element(const List& list, std::size_t index) {
    return index < list.size() ? std::any_cast<T>(&list[index]) : nullptr;
}

}  // namespace

VXDataTableGridViewCell::VXDataTableGridViewCell() { buildSubcells(); }

VXDataTableGridViewCell::VXDataTableGridViewCell(std::string textCell) : Cell(std::move(textCell)) { buildSubcells(); }

VXDataTableGridViewCell::VXDataTableGridViewCell(ImagePtr imageCell) : Cell(std::move(imageCell)) { buildSubcells(); }

VXDataTableGridViewCell::VXDataTableGridViewCell(platform::ArchiveDecoder& decoder) : Cell(decoder) { buildSubcells(); }

// Takes over the sub-cell pointers instead of calling buildSubcells(), so a copy creates no
// sub-cells of its own.
VXDataTableGridViewCell::VXDataTableGridViewCell(const VXDataTableGridViewCell& other)
    : Cell(other),
      iconSpacing_(other.iconSpacing_),
      iconSize_(other.iconSize_),
      minWidthForDrawingLeftIcon_(other.minWidthForDrawingLeftIcon_),
      minWidthForDrawingRightIcon_(other.minWidthForDrawingRightIcon_),
      imageCell_(other.imageCell_),
      textCell_(other.textCell_) {}

std::shared_ptr<VXDataTableGridViewCell> VXDataTableGridViewCell::cell() {
    return std::make_shared<VXDataTableGridViewCell>();
}

void VXDataTableGridViewCell::buildSubcells() {
    imageCell_ = std::make_shared<platform::ImageCell>();
    imageCell_->setBezeled(false);
    imageCell_->setBordered(false);
    imageCell_->setEditable(false);
    imageCell_->setImageFrameStyle(platform::ImageFrameStyle::none);
    imageCell_->setImageScaling(platform::ImageScaling::proportionallyDown);
    imageCell_->setImageAlignment(platform::ImageAlignment::center);

    textCell_ = std::make_shared<platform::TextFieldCell>();
    textCell_->setBezeled(false);
    textCell_->setBordered(false);
    textCell_->setEditable(false);
    textCell_->setDrawsBackground(false);
    textCell_->setLineBreakMode(platform::LineBreakMode::byTruncatingTail);
    textCell_->setUsesSingleLineMode(true);
    textCell_->setTruncatesLastVisibleLine(true);
    textCell_->setFont(defaultFont());
}

platform::CellPtr VXDataTableGridViewCell::memberwiseCopy() const {
    return std::shared_ptr<Cell>(new VXDataTableGridViewCell(*this));
}

platform::CellPtr VXDataTableGridViewCell::copy() const {
    // The platform's copy goes member by member; the sub-cell references
    // are taken out first and handed to the copy afterwards, so that both
    // cells share the same two objects.
    auto& source = const_cast<VXDataTableGridViewCell&>(*this);
    // Taken by value, because the source's object value is cleared below and a reference could end
    // up empty too.
    const std::any value = source.objectValue();
    auto images = std::move(source.imageCell_);
    auto texts = std::move(source.textCell_);
    source.setObjectValue({});
    auto made = memberwiseCopy();
    auto copied = std::dynamic_pointer_cast<VXDataTableGridViewCell>(made);
    // The copied object must have this class, since the sub-cells are handed to its members below.
    if (!copied) platform::fatal("Failed to copy VXDataTableGridViewCell");
    copied->setObjectValue(value);
    source.setObjectValue(value);
    // The copy gets its references first; the source's are moved back last, which empties the
    // local pointers.
    copied->imageCell_ = images;
    copied->textCell_ = texts;
    source.imageCell_ = std::move(images);
    source.textCell_ = std::move(texts);
    return copied;
}

// The icon must not be null. Both icons go through the same image cell, so each call has to be
// followed by its drawing before the next one. The emphasized style needs a template icon in a
// highlighted cell outside dark mode, with the application active, the window key and the focus in
// this view or below it.
void VXDataTableGridViewCell::prepareImageCell(const ImagePtr& icon, platform::View& view, bool dark) {
    auto window = view.window();
    const bool emphasized = !dark && icon->isTemplate() && isHighlighted() &&
                            platform::Application::shared()->isActive() && window && window->isKeyWindow() &&
                            vx_isViewOrDescendantFirstResponder(view);
    imageCell_->setBackgroundStyle(emphasized ? platform::BackgroundStyle::emphasized
                                              : platform::BackgroundStyle::normal);
    imageCell_->setImage(icon);
}

void VXDataTableGridViewCell::drawInteriorWithFrame(Rect frame, platform::View& view) {
    const std::any& value = objectValue();
    const auto* list = std::any_cast<List>(&value);
    const auto* plain = std::any_cast<std::string>(&value);
    const auto* attributed = std::any_cast<AttributedStringPtr>(&value);
    // Any other kind of value, including an empty one, draws nothing at all.
    if (!list && !plain && !attributed) return;

    const bool dark = vx_hasDarkEffectiveAppearance(view);
    const double x = frame.minX(), y = frame.minY(), w = frame.width(), h = frame.height();
    const double top = y + 1;

    const ImagePtr* leftIcon = list ? element<ImagePtr>(*list, 1) : nullptr;
    const ImagePtr* rightIcon = list ? element<ImagePtr>(*list, 2) : nullptr;
    // The width must exceed the minimum; at exactly the minimum the icon is dropped and the text
    // gets its space.
    const bool leftShown = leftIcon && *leftIcon && w > minWidthForDrawingLeftIcon_;
    const bool rightShown = rightIcon && *rightIcon && w > minWidthForDrawingRightIcon_;
    if (leftShown && imageCell_) {
        prepareImageCell(*leftIcon, view, dark);
        imageCell_->drawInteriorWithFrame({x + 2, top, iconSize_.width, iconSize_.height}, view);
    }
    if (rightShown && imageCell_) {
        prepareImageCell(*rightIcon, view, dark);
        // Placed from the right edge: a cell at x 10 that is 200 wide puts the icon at 192.
        imageCell_->drawInteriorWithFrame({x + w - 18, top, iconSize_.width, iconSize_.height}, view);
    }

    const int shownIcons = int(leftShown) + int(rightShown);
    // Each shown icon costs one iconSpacing_ of width, but only the left one moves the start. If
    // the spacing were 20, a cell at x 10 and 200 wide with both icons would give text from 30,
    // 160 wide.
    Rect textRect{leftShown ? x + iconSpacing_ : x, y + 1.5, w - iconSpacing_ * shownIcons, h};
    if (list) {
        // For a list, the text pointers are aimed at its first element; at most one of them can
        // match.
        attributed = element<AttributedStringPtr>(*list, 0);
        plain = element<std::string>(*list, 0);
    }
    const bool hasAttributed = attributed && *attributed;
    const std::string text = plain ? *plain : std::string();
    if (!hasAttributed && text.empty()) return;
    // In a narrow cell the icons can use up the width. The negated comparisons also reject NaN.
    if (!textCell_ || !(textRect.width() > 0) || !(textRect.height() > 0)) return;
    textCell_->setFont(font() ? font() : defaultFont());
    textCell_->setBackgroundStyle(interiorBackgroundStyle());
    if (hasAttributed)
        textCell_->setAttributedStringValue(*attributed);
    else
        textCell_->setStringValue(text);
    textCell_->drawInteriorWithFrame(textRect, view);
}
