#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/graphics/Appearance.h>
#include <OrvexSDKKit/platform/graphics/Geometry.h>
#include <OrvexSDKKit/platform/ui/application/Cursor.h>
#include <OrvexSDKKit/platform/ui/views/Layer.h>
#include <OrvexSDKKit/platform/ui/views/LayoutAnchor.h>
#include <OrvexSDKKit/platform/ui/views/LayoutConstraint.h>
#include <OrvexSDKKit/platform/ui/pasteboard/Pasteboard.h>
#include <OrvexSDKKit/platform/ui/application/Responder.h>
#include <OrvexSDKKit/platform/ui/application/TrackingArea.h>

namespace platform {

class ArchiveDecoder;
class BitmapImageRep;
class DraggingInfo;
class DraggingSession;
class DraggingItem;
class Event;
class ViewController;
class GraphicsContext;
class MenuItem;
class ScrollView;
class Window;

// A rectangle of a window's content: frame in its superview's coordinates,
// subviews, and the constraints that place its subviews. Layout here is a
// small model: equality constraints between a subview and its superview (or a
// constant) place the subview; constraints between siblings and inequalities
// are kept as records but not solved.
class ORVEXSDKKIT_EXPORT View : public Responder {
public:
    enum AutoresizingMask : unsigned {
        notSizable = 0,
        minXMargin = 1,
        widthSizable = 2,
        maxXMargin = 4,
        minYMargin = 8,
        heightSizable = 16,
        maxYMargin = 32,
    };

    View() = default;
    explicit View(Rect frame) : frame_(frame), bounds_{{0, 0}, frame.size} {}
    // From an archive: "frame", "hidden", "alphaValue", "autoresizingMask",
    // "autoresizesSubviews", "translatesAutoresizingMaskIntoConstraints",
    // "identifier", "toolTip", "accessibilityIdentifier" and
    // "accessibilityLabel" where present; "wantsLayer", the "subviews" and
    // the "constraints" once the view is held (didDecode).
    explicit View(ArchiveDecoder& decoder);
    void didDecode(ArchiveDecoder& decoder) override;

    Rect frame() const { return frame_; }
    void setFrame(Rect frame);
    virtual void setFrameSize(Size size);
    void setFrameOrigin(Point origin);
    Rect bounds() const { return bounds_; }
    void setBounds(Rect bounds) { bounds_ = bounds; }
    virtual bool isFlipped() const { return false; }

    std::shared_ptr<View> superview() const { return superview_.lock(); }
    const std::vector<std::shared_ptr<View>>& subviews() const { return subviews_; }
    void addSubview(const std::shared_ptr<View>& view);
    void removeFromSuperview();
    void removeFromSuperviewWithoutNeedingDisplay();
    // Takes those of `views` that are subviews of this view out of it, as
    // removeFromSuperview would one by one, but in one pass over the
    // subviews: a list that replaces thousands of rows costs their number,
    // not its square.
    void removeSubviews(const std::vector<std::shared_ptr<View>>& views);
    bool isDescendantOf(const View& view) const;
    // The closest view that both views lie in (one of them, or an ancestor).
    std::shared_ptr<View> ancestorSharedWithView(const std::shared_ptr<View>& view) const;
    std::shared_ptr<ScrollView> enclosingScrollView() const;
    // The menu item whose view is this view or one of its ancestors.
    std::shared_ptr<MenuItem> enclosingMenuItem() const;

    // Between this view's coordinates and another view's, or the window's
    // when the other view is null.
    Point convertPointToView(Point point, const View* view) const;
    Point convertPointFromView(Point point, const View* view) const;
    Rect convertRectToView(Rect rect, const View* view) const;
    Rect convertRectFromView(Rect rect, const View* view) const;
    // Scrolls the closest enclosing clip view so that the rectangle (in
    // this view's coordinates) shows. Returns whether anything scrolled.
    bool scrollRectToVisible(Rect rect);

    // The view's own appearance; none inherits its superview's, then its
    // window's, then the application's.
    AppearancePtr appearance() const { return appearance_; }
    void setAppearance(AppearancePtr appearance) { appearance_ = std::move(appearance); }
    AppearancePtr effectiveAppearance() const;
    // Told before the view next displays in another effective appearance
    // than the last time (not before its first display).
    virtual void viewDidChangeEffectiveAppearance() {}

    std::shared_ptr<Window> window() const { return window_.lock(); }

    // Layer backing: turning it on gives the view a layer, whose background
    // and border the display pass draws behind and around the content.
    bool wantsLayer() const { return wantsLayer_; }
    void setWantsLayer(bool wantsLayer);
    LayerPtr layer() const { return layer_; }

    // The deepest visible view under the point (in the superview's
    // coordinates): this view or one of its subviews, front-most first;
    // none when the point lies outside.
    virtual std::shared_ptr<View> hitTest(Point point);
    // Whether a click into an inactive window reaches the view as well as
    // activating the window.
    virtual bool acceptsFirstMouse(const Event*) const { return false; }

    bool isHidden() const { return hidden_; }
    // Hiding a shown view tells it viewDidHide(), showing it again viewDidUnhide().
    void setHidden(bool hidden);
    virtual void viewDidHide() {}
    virtual void viewDidUnhide() {}
    // How opaque the view and its subviews draw: 0 to 1.
    double alphaValue() const { return alphaValue_; }
    void setAlphaValue(double alpha) { alphaValue_ = alpha; }
    bool needsDisplay() const { return needsDisplay_; }
    // Asking for display tells the window's observers that it must draw again.
    void setNeedsDisplay(bool value);
    bool needsLayout() const { return needsLayout_; }
    void setNeedsLayout(bool value) { needsLayout_ = value; }

    bool translatesAutoresizingMaskIntoConstraints() const { return translatesAutoresizingMask_; }
    void setTranslatesAutoresizingMaskIntoConstraints(bool value) { translatesAutoresizingMask_ = value; }
    unsigned autoresizingMask() const { return autoresizingMask_; }
    void setAutoresizingMask(unsigned mask) { autoresizingMask_ = mask; }
    bool autoresizesSubviews() const { return autoresizesSubviews_; }
    void setAutoresizesSubviews(bool value) { autoresizesSubviews_ = value; }

    LayoutAnchor topAnchor() { return anchor(LayoutConstraint::Attribute::top); }
    LayoutAnchor bottomAnchor() { return anchor(LayoutConstraint::Attribute::bottom); }
    LayoutAnchor leftAnchor() { return anchor(LayoutConstraint::Attribute::left); }
    LayoutAnchor rightAnchor() { return anchor(LayoutConstraint::Attribute::right); }
    LayoutAnchor leadingAnchor() { return anchor(LayoutConstraint::Attribute::leading); }
    LayoutAnchor trailingAnchor() { return anchor(LayoutConstraint::Attribute::trailing); }
    LayoutAnchor widthAnchor() { return anchor(LayoutConstraint::Attribute::width); }
    LayoutAnchor heightAnchor() { return anchor(LayoutConstraint::Attribute::height); }
    LayoutAnchor anchor(LayoutConstraint::Attribute attribute) { return {shared_from_this(), attribute}; }
    // The view a constraint item stands for in layout: a view itself, or a
    // layout guide's owning view.
    static std::shared_ptr<View> layoutView(const std::shared_ptr<Object>& item);

    const std::vector<LayoutConstraintPtr>& constraints() const { return constraints_; }
    // Adds and activates the constraints, then lays the subviews out again.
    void addConstraints(const std::vector<LayoutConstraintPtr>& constraints);
    void removeConstraints(const std::vector<LayoutConstraintPtr>& constraints);
    // The size the view's content needs, where it has one:
    // noIntrinsicMetric (-1) on an axis without one.
    static constexpr double noIntrinsicMetric = -1;
    virtual Size intrinsicContentSize() const { return {noIntrinsicMetric, noIntrinsicMetric}; }
    // The content's size changed: the views above lay their subviews out
    // again, nearest first, so containers sized by their views follow.
    void invalidateIntrinsicContentSize();
    // The smallest size that holds the content: a constant width or height
    // the view is held to by a constraint of its own, else the intrinsic
    // size where there is one, else the frame's size; containers add up
    // their arranged views.
    virtual Size fittingSize() const;
    // How strongly the view keeps to its intrinsic size (hugging) and
    // resists being made smaller (compression), per axis: 0 horizontal,
    // 1 vertical; 250 and 750 by default, as the platform has them.
    float contentHuggingPriority(int axis) const { return hugging_[axis & 1]; }
    void setContentHuggingPriority(float priority, int axis) { hugging_[axis & 1] = priority; }
    float contentCompressionResistancePriority(int axis) const { return compression_[axis & 1]; }
    void setContentCompressionResistancePriority(float priority, int axis) { compression_[axis & 1] = priority; }
    // How far below the view's top its first line of text sits, so that
    // rows and stacks can line texts up; 0 for a view without text.
    virtual double firstBaselineOffsetFromTop() const { return 0; }

    // Places each subview that does not translate its autoresizing mask from
    // the constraints that relate it to this view.
    virtual void layout();

    // Draws the view's own content for the rectangle (in its coordinates)
    // into the context, which is set up in the view's coordinates.
    virtual void draw(Rect dirtyRect, GraphicsContext& context);
    // A transparent bitmap for the display of the rectangle at the main
    // screen's scale; nothing for an empty rectangle or one over the bitmap
    // limits.
    std::shared_ptr<BitmapImageRep> bitmapImageRepForCachingDisplayInRect(Rect rect) const;
    // Draws the view and its visible subviews as they show the rectangle
    // into the bitmap, which covers the rectangle.
    void cacheDisplayInRect(Rect rect, BitmapImageRep& bitmap);

    const std::string& identifier() const { return identifier_; }
    void setIdentifier(std::string identifier) { identifier_ = std::move(identifier); }
    const std::string& toolTip() const { return toolTip_; }
    void setToolTip(std::string toolTip) { toolTip_ = std::move(toolTip); }

    // What assistive technologies are told of the view. The role is one of
    // the platform's role names (accessibilityDisclosureTriangleRole...);
    // empty leaves the view's own.
    static constexpr const char* accessibilityDisclosureTriangleRole = "AXDisclosureTriangle";
    const std::string& accessibilityIdentifier() const { return accessibility_.identifier; }
    void setAccessibilityIdentifier(std::string identifier) { accessibility_.identifier = std::move(identifier); }
    const std::string& accessibilityLabel() const { return accessibility_.label; }
    void setAccessibilityLabel(std::string label) { accessibility_.label = std::move(label); }
    const std::string& accessibilityRole() const { return accessibility_.role; }
    void setAccessibilityRole(std::string role) { accessibility_.role = std::move(role); }
    const std::string& accessibilityPlaceholderValue() const { return accessibility_.placeholder; }
    void setAccessibilityPlaceholderValue(std::string text) { accessibility_.placeholder = std::move(text); }
    // Whether a disclosure shows what it discloses.
    bool isAccessibilityExpanded() const { return accessibility_.expanded; }
    void setAccessibilityExpanded(bool expanded) { accessibility_.expanded = expanded; }

    // The controller whose view this is: it follows the view in the
    // responder chain, before the superview or window.
    std::shared_ptr<ViewController> viewController() const { return viewController_.lock(); }

    // The areas (in the view's coordinates) in which the pointer takes
    // another shape. The window asks a view to rebuild them with
    // resetCursorRects whenever they may have changed.
    virtual void resetCursorRects() {}
    void addCursorRect(Rect rect, Cursor cursor) { cursorRects_.push_back({rect, cursor}); }
    void discardCursorRects() { cursorRects_.clear(); }
    const std::vector<CursorRect>& cursorRects() const { return cursorRects_; }

    // Drops: the pasteboard types the view takes (each once, in the order
    // registered), and what it answers as a drag comes over it and is let go
    // (see userDrops). By default it takes nothing.
    const std::vector<PasteboardType>& registeredDraggedTypes() const { return draggedTypes_; }
    void registerForDraggedTypes(const std::vector<PasteboardType>& types);
    void unregisterDraggedTypes() { draggedTypes_.clear(); }
    virtual std::uint64_t draggingEntered(const DraggingInfo&) { return 0; }
    virtual void draggingExited(const DraggingInfo&) {}
    virtual bool prepareForDragOperation(const DraggingInfo&) { return true; }
    virtual bool performDragOperation(const DraggingInfo&) { return false; }
    virtual void concludeDragOperation(const DraggingInfo&) {}

    // Areas in which the pointer's entering and leaving reaches their owners.
    // The window asks a view to rebuild them with updateTrackingAreas()
    // whenever they may have changed (the view's geometry, its window).
    const std::vector<TrackingAreaPtr>& trackingAreas() const { return trackingAreas_; }
    void addTrackingArea(const TrackingAreaPtr& area);
    void removeTrackingArea(const TrackingAreaPtr& area);
    virtual void updateTrackingAreas() {}

    // Starts a drag of the items from the view, with the event that began
    // it, the source answering what the drag may do.
    std::shared_ptr<DraggingSession> beginDraggingSession(std::vector<std::shared_ptr<DraggingItem>> items,
                                                          const Event& event, const std::shared_ptr<Object>& source);
    // A key press offered to the view tree before the focused view types it:
    // by default each subview, front-most first, is asked. Returns whether
    // a view took it.
    virtual bool performKeyEquivalent(const Event& event);

protected:
    // The size with a constant width or height the view is held to by a
    // constraint of its own put in; for fitting sizes.
    Size withOwnConstantSize(Size size) const;
    // Drawn over the subviews (scrollers, focus rings), in the view's
    // coordinates.
    virtual void drawAfterSubviews(Rect, GraphicsContext&) {}
    // Told after the view and all its subviews have moved into a window or
    // out of one.
    virtual void viewDidMoveToWindow() {}
    virtual void viewDidMoveToSuperview() {}
    // Told before a subview leaves this view.
    virtual void willRemoveSubview(View&) {}

private:
    friend class Window;
    friend class MenuItem;
    friend class ViewController;
    struct Accessibility {
        std::string identifier, label, role, placeholder;
        bool expanded = false;
    };
    // Links the view to what holds it (superview or window), through its
    // controller when it has one.
    void setContainerResponder(const std::shared_ptr<Responder>& container);
    void detach(bool markSuperviewForDisplay);
    // What a view that has just left its superview's list goes through.
    void leaveSuperview();
    // Out of its superview, or out of the window whose content view it is.
    void leaveWindowOrSuperview();
    void setWindowRecursively(const std::shared_ptr<Window>& window);
    void resizeSubviews(Size oldSize);
    Point convertPointToBase(Point point) const;
    Point convertPointFromBase(Point point) const;
    void displayWithSubviews(Rect dirtyRect, GraphicsContext& context);
    void drawLayerBackground(GraphicsContext& context) const;
    void drawLayerBorder(GraphicsContext& context) const;

    Rect frame_{};
    Rect bounds_{};
    std::weak_ptr<View> superview_;
    std::weak_ptr<Window> window_;
    std::weak_ptr<MenuItem> menuItem_;  // set while this is an item's view
    std::vector<std::shared_ptr<View>> subviews_;
    std::vector<LayoutConstraintPtr> constraints_;
    bool hidden_ = false;
    bool needsDisplay_ = false;
    bool needsLayout_ = false;
    bool translatesAutoresizingMask_ = true;
    unsigned autoresizingMask_ = notSizable;
    bool autoresizesSubviews_ = true;
    bool wantsLayer_ = false;
    LayerPtr layer_;
    AppearancePtr lastDisplayedAppearance_;
    std::string identifier_;
    std::string toolTip_;
    Accessibility accessibility_;
    std::weak_ptr<ViewController> viewController_;
    std::vector<CursorRect> cursorRects_;
    std::vector<PasteboardType> draggedTypes_;
    std::vector<TrackingAreaPtr> trackingAreas_;
    double alphaValue_ = 1.0;
    AppearancePtr appearance_;
    float hugging_[2] = {250, 250};
    float compression_[2] = {750, 750};
};

using ViewPtr = std::shared_ptr<View>;

}  // namespace platform
