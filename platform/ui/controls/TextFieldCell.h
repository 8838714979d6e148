#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <OrvexSDKKit/platform/ui/text/AttributedString.h>
#include <OrvexSDKKit/platform/ui/controls/Cell.h>

namespace platform {

enum class TextFieldBezelStyle : std::uint64_t { square = 0, rounded = 1 };

// The cell of a text field: text in a colour on an optional background,
// inside a bezel or border, with a placeholder while it is empty.
class ORVEXSDKKIT_EXPORT TextFieldCell : public Cell {
public:
    TextFieldCell();
    explicit TextFieldCell(std::string text);
    // From an archive: a cell made with TextFieldCell() and the archive's
    // keys.
    explicit TextFieldCell(ArchiveDecoder& decoder);
    // The cell's keys, then "drawsBackground", "textColor",
    // "backgroundColor" and "placeholderString".
    void decodeCellState(ArchiveDecoder& decoder) override;

    CellPtr copy() const override { return std::shared_ptr<Cell>(new TextFieldCell(*this)); }

    ColorPtr textColor() const { return textColor_; }
    void setTextColor(ColorPtr color) { textColor_ = std::move(color); }
    ColorPtr backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(ColorPtr color) { backgroundColor_ = std::move(color); }
    bool drawsBackground() const { return drawsBackground_; }
    void setDrawsBackground(bool value) { drawsBackground_ = value; }
    const std::string& placeholderString() const { return placeholder_; }
    // Setting the plain placeholder drops an attributed one, and the other
    // way round; the plain placeholder is the attributed one's text.
    void setPlaceholderString(std::string placeholder) {
        placeholder_ = std::move(placeholder);
        attributedPlaceholder_.reset();
    }
    AttributedStringPtr placeholderAttributedString() const { return attributedPlaceholder_; }
    void setPlaceholderAttributedString(AttributedStringPtr placeholder) {
        placeholder_ = placeholder ? placeholder->string() : std::string();
        attributedPlaceholder_ = std::move(placeholder);
    }
    TextFieldBezelStyle bezelStyle() const { return bezelStyle_; }
    void setBezelStyle(TextFieldBezelStyle style) { bezelStyle_ = style; }

    // The text area: two points in from the sides (the line padding),
    // inside the bezel or border when there is one, and clear of a rounded
    // bezel's ends.
    Rect drawingRectForBounds(Rect bounds) const override;
    void drawWithFrame(Rect frame, View& view) override;
    void drawInteriorWithFrame(Rect frame, View& view) override;
    std::string className() const override { return "TextFieldCell"; }

protected:
    TextFieldCell(const TextFieldCell& other) = default;
    // The text the interior shows: the value itself here.
    virtual std::string displayedString() const { return stringValue(); }

private:
    ColorPtr textColor_ = Color::controlText();
    ColorPtr backgroundColor_ = Color::textBackground();
    bool drawsBackground_ = false;
    std::string placeholder_;
    AttributedStringPtr attributedPlaceholder_;
    TextFieldBezelStyle bezelStyle_ = TextFieldBezelStyle::square;
};

// A text field cell that shows a bullet for each character.
class ORVEXSDKKIT_EXPORT SecureTextFieldCell : public TextFieldCell {
public:
    using TextFieldCell::TextFieldCell;
    CellPtr copy() const override { return std::shared_ptr<Cell>(new SecureTextFieldCell(*this)); }

    bool echosBullets() const { return echosBullets_; }
    void setEchosBullets(bool value) { echosBullets_ = value; }
    std::string className() const override { return "SecureTextFieldCell"; }

protected:
    SecureTextFieldCell(const SecureTextFieldCell& other) = default;
    // A secure cell with every setting of a plain one (or of another secure
    // one), for subclasses that swap a field's cell and keep its look.
    explicit SecureTextFieldCell(const TextFieldCell& settings) : TextFieldCell(settings) {}
    std::string displayedString() const override;

private:
    bool echosBullets_ = true;
};

using TextFieldCellPtr = std::shared_ptr<TextFieldCell>;

}  // namespace platform
