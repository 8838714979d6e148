#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <string>

#include <OrvexSDKKit/platform/ui/Control.h>

namespace platform {

class TextView;

// A single field of text. While it has the focus the window's field editor
// edits it: the editor shows the field's text, typing changes the editor,
// and ending the editing (the focus moving on) commits the editor's text.
class ORVEXSDKKIT_EXPORT TextField : public Control {
public:
    using Control::Control;

    std::string stringValue() const override;
    // While editing, the editor shows the new value at once.
    void setStringValue(std::string value) override;
    bool isEditable() const { return editable_; }
    void setEditable(bool editable) { editable_ = editable; }
    // An editable field is always selectable.
    bool isSelectable() const { return selectable_ || editable_; }
    void setSelectable(bool selectable) { selectable_ = selectable; }

    bool acceptsFirstResponder() const override { return isEnabled() && isSelectable(); }
    // Hands the focus to the window's field editor, all text selected.
    bool becomeFirstResponder() override;

    std::string className() const override { return "TextField"; }

private:
    friend class TextView;
    void textDidChange(TextView& editor);
    void textDidEndEditing(TextView& editor);

    bool editable_ = true;
    bool selectable_ = true;
};

using TextFieldPtr = std::shared_ptr<TextField>;

}  // namespace platform
