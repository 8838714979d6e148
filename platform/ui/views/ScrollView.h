#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>

#include <OrvexSDKKit/platform/graphics/Color.h>
#include <OrvexSDKKit/platform/ui/views/View.h>

namespace platform {

// The view through which a scroll view shows part of its document: its
// bounds origin is the scroll position, in the document view's orientation.
// Every new position goes through constrainBoundsRect, which subclasses
// change (to centre a small document, say).
class ORVEXSDKKIT_EXPORT ClipView : public View {
public:
    using View::View;

    std::shared_ptr<View> documentView() const { return documentView_.lock(); }
    void setDocumentView(const std::shared_ptr<View>& view);
    bool isFlipped() const override;

    // The bounds the clip view takes for a proposed bounds rectangle: the
    // platform keeps the visible part within the document, pinning a
    // smaller document to the origin.
    virtual Rect constrainBoundsRect(Rect proposedBounds) const;
    // Moves the visible part to start at `point`, as constrained.
    void scrollToPoint(Point point);
    // Scrolls as little as needed to show `rect` (in this view's
    // coordinates); where it cannot show all of it, its start. Returns
    // whether the position changed.
    bool scrollRectToVisible(Rect rect);
    // The document's part that shows, in the document's coordinates.
    Rect documentVisibleRect() const;

    virtual bool drawsBackground() const { return drawsBackground_; }
    virtual void setDrawsBackground(bool value) { drawsBackground_ = value; }
    ColorPtr backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(ColorPtr color) { backgroundColor_ = std::move(color); }

    void setFrameSize(Size size) override;
    void draw(Rect dirtyRect, GraphicsContext& context) override;
    std::string className() const override { return "ClipView"; }

private:
    friend class View;
    // The document changed size: its position is constrained again.
    void reflectDocumentFrame();

    std::weak_ptr<View> documentView_;
    bool drawsBackground_ = true;
    ColorPtr backgroundColor_ = Color::controlBackground();
};

using ClipViewPtr = std::shared_ptr<ClipView>;

// A view that shows a document view through a clip view filling it, with
// scrollers that overlay the content (they take no room) and, when they
// hide automatically, show only while the document is larger than the view.
class ORVEXSDKKIT_EXPORT ScrollView : public View {
public:
    // Made with create(): the set-up puts the clip view in.
    explicit ScrollView(CreationKey) {}
    ScrollView(CreationKey, Rect frame) : View(frame) {}
    ScrollView(CreationKey, ArchiveDecoder& decoder) : View(decoder) {}
    void setUp() override;
    // From an archive, the view's keys and then "hasVerticalScroller",
    // "hasHorizontalScroller", "autohidesScrollers", "drawsBackground" and
    // "documentView".
    // From an archive, the view's keys and then "hasVerticalScroller",
    // "hasHorizontalScroller", "autohidesScrollers", "drawsBackground" and
    // "documentView".
    void didDecode(ArchiveDecoder& decoder) override;

    std::shared_ptr<ClipView> contentView() const { return contentView_; }
    // Puts another clip view in place, taking over the document view.
    void setContentView(const std::shared_ptr<ClipView>& clipView);
    std::shared_ptr<View> documentView() const { return contentView_->documentView(); }
    void setDocumentView(const std::shared_ptr<View>& view) { contentView_->setDocumentView(view); }
    Rect documentVisibleRect() const { return contentView_->documentVisibleRect(); }

    bool hasVerticalScroller() const { return hasVerticalScroller_; }
    void setHasVerticalScroller(bool value) { hasVerticalScroller_ = value; }
    bool hasHorizontalScroller() const { return hasHorizontalScroller_; }
    void setHasHorizontalScroller(bool value) { hasHorizontalScroller_ = value; }
    bool autohidesScrollers() const { return autohidesScrollers_; }
    void setAutohidesScrollers(bool value) { autohidesScrollers_ = value; }
    // Whether the scroller shows now.
    bool isVerticalScrollerShown() const;
    bool isHorizontalScrollerShown() const;
    bool drawsBackground() const { return contentView_->drawsBackground(); }
    void setDrawsBackground(bool value) { contentView_->setDrawsBackground(value); }
    ColorPtr backgroundColor() const { return contentView_->backgroundColor(); }
    void setBackgroundColor(ColorPtr color) { contentView_->setBackgroundColor(std::move(color)); }
    // Room kept free around the document, as a title bar over the content
    // needs it; zero unless set.
    EdgeInsets contentInsets() const { return contentInsets_; }
    void setContentInsets(EdgeInsets insets) { contentInsets_ = insets; }

    std::string className() const override { return "ScrollView"; }

protected:
    void drawAfterSubviews(Rect dirtyRect, GraphicsContext& context) override;

private:
    std::shared_ptr<ClipView> contentView_;
    bool hasVerticalScroller_ = false;
    bool hasHorizontalScroller_ = false;
    bool autohidesScrollers_ = false;
    EdgeInsets contentInsets_{};
};

using ScrollViewPtr = std::shared_ptr<ScrollView>;

}  // namespace platform
