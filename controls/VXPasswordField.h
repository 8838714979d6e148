#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <OrvexSDKKit/controls/VXPasswordStrength.h>
#include <OrvexSDKKit/platform/base/NotificationCenter.h>
#include <OrvexSDKKit/platform/ui/text/AttributedString.h>
#include <OrvexSDKKit/platform/ui/controls/TextField.h>

// A secure text field that switches between bullets and plain text without
// losing its text, selection or focus, and that shows the strength of its
// text inside its own frame: a thin coloured bar along the top and, when
// asked, a short label at the right end, on a coloured background or in
// the strength's colour. While the label shows, the text area stops short
// of it.
//
// The field never logs, copies or hands its text anywhere except to its
// strength function.
class ORVEXSDKKIT_EXPORT VXPasswordField : public platform::SecureTextField {
public:
    static constexpr double constantWidthStrengthInset = 5;
    static constexpr double variableWidthStrengthInset = 8;
    // Room kept free for text beside the label when there is no placeholder.
    static constexpr double minWidthForStrengthLabel = 30;
    // Horizontal inset of the bar from system version 26 on.
    static constexpr double tahoeXInset = 6;

    VXPasswordField();
    explicit VXPasswordField(platform::Rect frame);
    // From an archive: the secure field's keys, then the same set-up.
    explicit VXPasswordField(platform::ArchiveDecoder& decoder);
    // Puts in the field's own secure cell and starts listening to its text
    // changes; run by platform::create.
    void setUp() override;
    ~VXPasswordField() override;

    // The class-wide strength function (none until the host installs one).
    static VXPasswordStrengthFunction sharedStrengthOfPassword();
    static void setSharedStrengthOfPassword(VXPasswordStrengthFunction function);
    // What every field's strength function starts as: the class-wide
    // function, read at each call, else the lowest level.
    static VXPasswordStrength defaultStrengthOfPassword(const std::string& password);

    // The platform's secure cell class; setting one is the platform's
    // business (the field puts its own cells in either way).
    static std::string cellClass() { return "SecureTextFieldCell"; }
    static void setCellClass(std::string name) { platform::SecureTextField::setCellClass(std::move(name)); }

    // The label font: the system font one point below the small size; one
    // for the whole process.
    static platform::FontPtr strengthLabelFont();
    // Centred, cut at the tail.
    static const platform::ParagraphStyle& strengthLabelParagraphStyle();
    static platform::TextAttributes strengthLabelAttributes(platform::ColorPtr color = nullptr);

    virtual std::shared_ptr<VXPasswordFieldStrengthColors> strengthColors() const { return strengthColors_; }
    virtual void setStrengthColors(std::shared_ptr<VXPasswordFieldStrengthColors> colors);
    virtual std::shared_ptr<VXPasswordFieldStrengthLabels> strengthLabels() const { return strengthLabels_; }
    virtual void setStrengthLabels(std::shared_ptr<VXPasswordFieldStrengthLabels> labels);
    virtual bool showStrength() const { return showStrength_; }
    virtual void setShowStrength(bool value);
    // Only while the strength shows.
    virtual bool showStrengthLabel() const { return showStrengthLabel_; }
    virtual void setShowStrengthLabel(bool value);
    // White text on the strength colour, else text in the strength colour.
    virtual bool drawsStrengthLabelBackground() const { return drawsStrengthLabelBackground_; }
    virtual void setDrawsStrengthLabelBackground(bool value);
    // The label box as wide as the current label rather than the widest.
    virtual bool usesVariableStrengthLabelWidth() const { return usesVariableStrengthLabelWidth_; }
    virtual void setUsesVariableStrengthLabelWidth(bool value);
    // Plain text instead of bullets; every write swaps the cell.
    virtual bool showsText() const { return showsText_; }
    virtual void setShowsText(bool value);
    virtual const VXPasswordStrengthFunction& strengthOfPassword() const { return strengthOfPassword_; }
    // None puts the default strength function back.
    virtual void setStrengthOfPassword(VXPasswordStrengthFunction function);
    // Whether swapping cells takes the focus from another password field
    // being edited.
    virtual bool becomesFirstResponderWhenToggled() const { return becomesFirstResponderWhenToggled_; }
    virtual void setBecomesFirstResponderWhenToggled(bool value) { becomesFirstResponderWhenToggled_ = value; }

    // The state of the last recomputation.
    std::optional<VXPasswordStrength> strength() const { return strength_; }
    const std::string& strengthLabel() const { return strengthLabel_; }
    // Characters (user-perceived) of the text.
    std::int64_t length() const { return length_; }
    double maxStrengthLabelWidth() const { return maxStrengthLabelWidth_; }
    double placeholderStringWidth() const { return placeholderStringWidth_; }

    std::string stringValue() const override;
    void setStringValue(std::string value) override;
    void setPlaceholderString(std::string placeholder) override;
    void setPlaceholderAttributedString(platform::AttributedStringPtr placeholder) override;
    void setFont(platform::FontPtr font) override;
    bool isScrollable() const;
    void setIsScrollable(bool value);
    bool wraps() const;
    void setWraps(bool value);

    // Recomputes length, strength and label and asks for a redraw.
    void updateStrength();
    // Recomputes and returns the width of the widest label box.
    double updateMaxStrengthLabelWidth();
    // Swaps the cell for one made from the current cell's settings, keeping
    // text, placeholder, line mode, scrolling, wrapping, the selection and
    // the focus.
    using CellMaker = std::function<platform::TextFieldCellPtr(const platform::TextFieldCell& settings)>;
    void replaceCell(const CellMaker& makeCell);

    bool isFlipped() const override { return true; }
    std::string className() const override { return "VXPasswordField"; }

    // Used by the field's cells.
    platform::Rect adjustedDrawingRect(platform::Rect rect) const;
    void drawStrength(platform::Rect cellFrame) const;

private:
    void controlTextDidChange(const platform::Notification& notification);
    void updatePlaceholderStringWidth();
    void forceRelayout();
    double strengthLabelMargin() const;
    platform::Rect strengthLabelRect(const std::string& label, bool checkFit) const;
    void drawStrengthBar(platform::Rect frame, VXPasswordStrength strength) const;
    void drawStrengthLabel(platform::Rect frame, const std::string& label, VXPasswordStrength strength) const;
    void exchangeCellForShowsText();

    std::shared_ptr<VXPasswordFieldStrengthColors> strengthColors_ = VXPasswordFieldStrengthColors::default_();
    std::shared_ptr<VXPasswordFieldStrengthLabels> strengthLabels_ = VXPasswordFieldStrengthLabels::default_();
    bool showStrength_ = false;
    bool showStrengthLabel_ = false;
    bool drawsStrengthLabelBackground_ = true;
    bool usesVariableStrengthLabelWidth_ = false;
    bool showsText_ = false;
    VXPasswordStrengthFunction strengthOfPassword_ = &VXPasswordField::defaultStrengthOfPassword;
    bool becomesFirstResponderWhenToggled_ = true;
    std::string strengthLabel_;
    std::optional<VXPasswordStrength> strength_;
    std::int64_t length_ = 0;
    double maxStrengthLabelWidth_ = 0;
    double placeholderStringWidth_ = 0;
    platform::NotificationCenter::ObservationPtr textChangeObservation_;
};

using VXPasswordFieldPtr = std::shared_ptr<VXPasswordField>;
