#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <OrvexSDKKit/platform/ui/controls/TextFieldCell.h>

// The two cells of VXPasswordField: bullets, and plain text. They keep no
// state of their own; in a password field they leave room for the
// strength label and draw the strength under the text.
class ORVEXSDKKIT_EXPORT VXPasswordSecureTextFieldCell : public platform::SecureTextFieldCell {
public:
    VXPasswordSecureTextFieldCell() = default;
    explicit VXPasswordSecureTextFieldCell(std::string text) : SecureTextFieldCell(std::move(text)) {}
    explicit VXPasswordSecureTextFieldCell(platform::ArchiveDecoder& decoder) : SecureTextFieldCell(decoder) {}
    // Every setting of another text field cell.
    explicit VXPasswordSecureTextFieldCell(const platform::TextFieldCell& settings) : SecureTextFieldCell(settings) {}

    platform::CellPtr copy() const override;
    platform::Rect drawingRectForBounds(platform::Rect bounds) const override;
    void drawInteriorWithFrame(platform::Rect frame, platform::View& view) override;
    std::string className() const override { return "VXPasswordSecureTextFieldCell"; }
};

class ORVEXSDKKIT_EXPORT VXPasswordTextFieldCell : public platform::TextFieldCell {
public:
    VXPasswordTextFieldCell() = default;
    explicit VXPasswordTextFieldCell(std::string text) : TextFieldCell(std::move(text)) {}
    explicit VXPasswordTextFieldCell(platform::ArchiveDecoder& decoder) : TextFieldCell(decoder) {}
    explicit VXPasswordTextFieldCell(const platform::TextFieldCell& settings) : TextFieldCell(settings) {}

    platform::CellPtr copy() const override;
    platform::Rect drawingRectForBounds(platform::Rect bounds) const override;
    void drawInteriorWithFrame(platform::Rect frame, platform::View& view) override;
    std::string className() const override { return "VXPasswordTextFieldCell"; }
};
