#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <string>

#include <OrvexSDKKit/platform/ui/lists/OutlineView.h>
#include <OrvexSDKKit/platform/ui/application/TrackingArea.h>

// What the token outline's keys and hovering ask for.
class ORVEXSDKKIT_EXPORT VXReplacementTokensOutlineViewInputDelegate {
public:
    virtual ~VXReplacementTokensOutlineViewInputDelegate() = default;
    virtual void activateSelectedToken() = 0;
    virtual void closePicker() = 0;
    virtual void selectPreviousToken() = 0;
    virtual void selectNextToken() = 0;
};

// The outline of the token popover: the row under the pointer is selected,
// and Return, Escape and the up and down arrows go to the input delegate.
// Without an input delegate it behaves as any outline.
class ORVEXSDKKIT_EXPORT VXReplacementTokensOutlineView : public platform::OutlineView {
public:
    using platform::OutlineView::OutlineView;

    // Held weakly.
    std::shared_ptr<VXReplacementTokensOutlineViewInputDelegate> inputDelegate() const { return inputDelegate_.lock(); }
    void setInputDelegate(const std::shared_ptr<VXReplacementTokensOutlineViewInputDelegate>& delegate) {
        inputDelegate_ = delegate;
    }
    const platform::TrackingAreaPtr& trackingArea() const { return trackingArea_; }

    // One area over the bounds, for moves while the window is key.
    void updateTrackingAreas() override;
    // A token row that is no separator under the pointer becomes the only
    // selected row (group rows too); anything else goes on as usual.
    void mouseMoved(const platform::Event& event) override;
    // Return (36), Escape (53), up (126) and down (125) arrows.
    bool performKeyEquivalent(const platform::Event& event) override;

    std::string className() const override { return "VXReplacementTokensOutlineView"; }

private:
    std::weak_ptr<VXReplacementTokensOutlineViewInputDelegate> inputDelegate_;
    platform::TrackingAreaPtr trackingArea_;
};
