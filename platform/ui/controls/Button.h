#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <string>

#include <OrvexSDKKit/platform/ui/controls/ButtonCell.h>
#include <OrvexSDKKit/platform/ui/controls/Control.h>

namespace platform {

// A push button, check box, radio button or toggle. Everything it shows and
// does lives in its button cell; the button passes it through. A user's
// click is performClick().
class ORVEXSDKKIT_EXPORT Button : public Control {
public:
    Button();
    explicit Button(Rect frame);
    Button(Rect frame, ButtonCellPtr cell);
    // From an archive: the view's keys and its button cell's.
    explicit Button(ArchiveDecoder& decoder, ButtonCellPtr cell = nullptr);

    // The platform's convenience makers: a push button, a check box, a radio
    // button and an image-only button, each sending the action to the target.
    static std::shared_ptr<Button> buttonWithTitle(std::string title, const std::shared_ptr<Object>& target,
                                                   Selector action);
    static std::shared_ptr<Button> checkboxWithTitle(std::string title, const std::shared_ptr<Object>& target,
                                                     Selector action);
    static std::shared_ptr<Button> radioButtonWithTitle(std::string title, const std::shared_ptr<Object>& target,
                                                        Selector action);
    static std::shared_ptr<Button> buttonWithImage(ImagePtr image, const std::shared_ptr<Object>& target,
                                                   Selector action);

    // The cell as a button cell; null when another kind was installed.
    ButtonCellPtr buttonCell() const { return std::dynamic_pointer_cast<ButtonCell>(cell()); }

    void setButtonType(ButtonType type);
    ButtonType buttonType() const;
    BezelStyle bezelStyle() const;
    void setBezelStyle(BezelStyle style);
    bool isBordered() const { return cell()->isBordered(); }
    virtual void setBordered(bool bordered);
    ControlStateValue state() const { return cell()->state(); }
    void setState(ControlStateValue state);
    bool allowsMixedState() const { return cell()->allowsMixedState(); }
    void setAllowsMixedState(bool value) { cell()->setAllowsMixedState(value); }
    std::string title() const { return stringValue(); }
    // A title or image of another size has the containers above lay the
    // button out again.
    void setTitle(std::string title);
    std::string alternateTitle() const;
    void setAlternateTitle(std::string title);
    ImagePtr image() const { return cell()->image(); }
    void setImage(ImagePtr image);
    ImagePtr alternateImage() const;
    void setAlternateImage(ImagePtr image);
    ImagePosition imagePosition() const;
    void setImagePosition(ImagePosition position);
    std::string keyEquivalent() const;
    void setKeyEquivalent(std::string key);
    EventModifierFlags keyEquivalentModifierMask() const;
    void setKeyEquivalentModifierMask(EventModifierFlags mask);
    bool hasDestructiveAction() const;
    void setHasDestructiveAction(bool value);

    // What a click does: nothing when disabled; otherwise the cell moves to
    // its next state when it shows state, and the action is sent.
    virtual void performClick();
    // Whether the key and modifiers are this button's key equivalent; a
    // match clicks it.
    bool performKeyEquivalent(const std::string& characters, EventModifierFlags modifiers);
    // The view tree's offer of an event stays as views answer it; the
    // window offers buttons the key press after the views declined it.
    using Control::performKeyEquivalent;

    // The title runs through the middle of the button as it is laid out
    // (its fitting height).
    double firstBaselineOffsetFromTop() const override;
    std::string className() const override { return "Button"; }
};

using ButtonPtr = std::shared_ptr<Button>;

}  // namespace platform
