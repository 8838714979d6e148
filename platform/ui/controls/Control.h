#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include <OrvexSDKKit/platform/ui/controls/Cell.h>
#include <OrvexSDKKit/platform/ui/views/View.h>

namespace platform {

class TextView;

// A view the user acts on. Its value, enabled state, font, alignment, tag,
// target and action live in its cell, which also draws it; a control made
// without a cell gets a plain one.
class ORVEXSDKKIT_EXPORT Control : public View {
public:
    Control();
    explicit Control(Rect frame);
    Control(Rect frame, CellPtr cell);
    // From an archive, with the cell a control of the class makes (the
    // plain cell when none): the view's keys, then the cell's
    // (Cell::decodeCellState), since a control's values live in its cell.
    explicit Control(ArchiveDecoder& decoder, CellPtr cell = nullptr);

    CellPtr cell() const { return cell_; }
    // The control draws with and keeps its value in the new cell; none puts
    // a plain cell in its place.
    virtual void setCell(CellPtr cell);

    virtual std::string stringValue() const { return cell_->stringValue(); }
    virtual void setStringValue(std::string value);
    const std::any& objectValue() const { return cell_->objectValue(); }
    void setObjectValue(std::any value);
    AttributedStringPtr attributedStringValue() const { return cell_->attributedStringValue(); }
    virtual void setAttributedStringValue(AttributedStringPtr value);
    std::int64_t integerValue() const { return cell_->integerValue(); }
    void setIntegerValue(std::int64_t value);
    double doubleValue() const { return cell_->doubleValue(); }
    void setDoubleValue(double value);

    bool isEnabled() const { return cell_->isEnabled(); }
    virtual void setEnabled(bool enabled);
    std::int64_t tag() const { return cell_->tag(); }
    void setTag(std::int64_t tag) { cell_->setTag(tag); }
    FontPtr font() const { return cell_->font(); }
    virtual void setFont(FontPtr font);
    TextAlignment alignment() const { return cell_->alignment(); }
    void setAlignment(TextAlignment alignment) { cell_->setAlignment(alignment); }
    ControlSize controlSize() const { return cell_->controlSize(); }
    void setControlSize(ControlSize size) { cell_->setControlSize(size); }
    // A control that refuses first responder is never given the focus by
    // a click or the key view loop.
    bool refusesFirstResponder() const { return refusesFirstResponder_; }
    void setRefusesFirstResponder(bool value) { refusesFirstResponder_ = value; }
    bool isHighlighted() const { return cell_->isHighlighted(); }
    void setHighlighted(bool highlighted) { cell_->setHighlighted(highlighted); }

    std::shared_ptr<Object> target() const { return cell_->target(); }
    void setTarget(const std::shared_ptr<Object>& target) { cell_->setTarget(target); }
    const Selector& action() const { return cell_->action(); }
    void setAction(Selector action) { cell_->setAction(std::move(action)); }
    // Sends the action to the target; without a target, along the responder
    // chain from the window's first responder. A disabled control, one
    // without an action, and one whose target has gone away send nothing.
    // Returns whether anyone took the action.
    bool sendAction();
    // Sends another action from this control the same way.
    bool sendAction(const Selector& action, const std::shared_ptr<Object>& target);

    // The size the cell needs (the intrinsic size), and resizing to it.
    Size intrinsicContentSize() const override;
    void sizeToFit();

    // The field editor while the user edits this control; none otherwise.
    std::shared_ptr<TextView> currentEditor() const { return editor_.lock(); }

    // The cell draws the control in its bounds.
    void draw(Rect dirtyRect, GraphicsContext& context) override;
    std::string className() const override { return "Control"; }

protected:
    void setCurrentEditor(const std::shared_ptr<TextView>& editor) { editor_ = editor; }

private:
    CellPtr cell_;
    std::weak_ptr<TextView> editor_;
    bool refusesFirstResponder_ = false;
};

using ControlPtr = std::shared_ptr<Control>;

}  // namespace platform
