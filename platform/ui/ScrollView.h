#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>

#include <OrvexSDKKit/platform/ui/View.h>

namespace platform {

// The view through which a scroll view shows part of its document: its
// bounds origin is the scroll position, in the document view's orientation.
class ORVEXSDKKIT_EXPORT ClipView : public View {
public:
    using View::View;

    std::shared_ptr<View> documentView() const { return documentView_.lock(); }
    void setDocumentView(const std::shared_ptr<View>& view);
    bool isFlipped() const override;

    // Moves the visible part to start at `point`, kept within the document.
    void scrollToPoint(Point point);
    // Scrolls as little as needed to show `rect` (in this view's
    // coordinates); where it cannot show all of it, its start. Returns
    // whether the position changed.
    bool scrollRectToVisible(Rect rect);

private:
    Point constrainedOrigin(Point origin) const;

    std::weak_ptr<View> documentView_;
};

// A view that shows a document view through a clip view filling it.
class ORVEXSDKKIT_EXPORT ScrollView : public View {
public:
    using View::View;
    void setUp() override;

    std::shared_ptr<ClipView> contentView() const { return contentView_; }
    std::shared_ptr<View> documentView() const { return contentView_->documentView(); }
    void setDocumentView(const std::shared_ptr<View>& view) { contentView_->setDocumentView(view); }

    std::string className() const override { return "ScrollView"; }

private:
    std::shared_ptr<ClipView> contentView_;
};

using ScrollViewPtr = std::shared_ptr<ScrollView>;

}  // namespace platform
