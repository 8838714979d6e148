#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <memory>
#include <string>

#include <OrvexSDKKit/platform/ui/View.h>

namespace platform {

class TextView;

// A view the user acts on: a value, enabled state, and an action it sends
// to its target.
class ORVEXSDKKIT_EXPORT Control : public View {
public:
    using View::View;

    virtual std::string stringValue() const { return stringValue_; }
    virtual void setStringValue(std::string value) { stringValue_ = std::move(value); }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    std::int64_t tag() const { return tag_; }
    void setTag(std::int64_t tag) { tag_ = tag; }

    std::shared_ptr<Object> target() const { return target_.lock(); }
    void setTarget(const std::shared_ptr<Object>& target) { target_ = target; }
    const Selector& action() const { return action_; }
    void setAction(Selector action) { action_ = std::move(action); }
    // Sends the action to the target, or along the responder chain from the
    // window's first responder without one. Returns whether anyone took it.
    bool sendAction();

    // The field editor while the user edits this control; none otherwise.
    std::shared_ptr<TextView> currentEditor() const { return editor_.lock(); }

protected:
    void setCurrentEditor(const std::shared_ptr<TextView>& editor) { editor_ = editor; }

private:
    std::string stringValue_;
    bool enabled_ = true;
    std::int64_t tag_ = 0;
    std::weak_ptr<Object> target_;
    Selector action_;
    std::weak_ptr<TextView> editor_;
};

using ControlPtr = std::shared_ptr<Control>;

}  // namespace platform
