#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <OrvexSDKKit/platform/ui/views/ScrollView.h>

// A clip view for scroll views that keeps a document smaller than the
// visible area in the middle instead of pinned to a corner. It never fills
// its background.
class ORVEXSDKKIT_EXPORT VXCenteringClipView : public platform::ClipView {
public:
    using ClipView::ClipView;

    // The platform's bounds, then on each axis where the visible area is
    // larger than the document, a negative origin that centres the document
    // (only the document's size counts, not its origin).
    platform::Rect constrainBoundsRect(platform::Rect proposedBounds) const override;

    bool drawsBackground() const override { return false; }
    void setDrawsBackground(bool) override {}

    std::string className() const override { return "VXCenteringClipView"; }
};
