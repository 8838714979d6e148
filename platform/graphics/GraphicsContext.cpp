/*
 * Draws fills, strokes, text and bitmaps into a pixel bitmap through cairo and Pango, and keeps a
 * current context per thread with a stack of saved ones. Colours, operation and interpolation live
 * in state_ and reach cairo at each drawing call, inside a cairo_save and cairo_restore pair.
 * Between calls the cairo context itself carries the transform, the clip and the fill rule. Saving
 * and restoring move both stores together, so the calls must be paired.
 */
#include <OrvexSDKKit/platform/graphics/GraphicsContext.h>

#include <cmath>
#include <vector>

#include <pango/pangocairo.h>

#include <OrvexSDKKit/platform/graphics/BitmapImageRep.h>
#include <OrvexSDKKit/platform/graphics/Color.h>
#include <OrvexSDKKit/platform/graphics/detail/Cairo.h>
#include <OrvexSDKKit/platform/graphics/detail/PangoFonts.h>

namespace platform {
namespace {

thread_local std::shared_ptr<GraphicsContext> currentContext;
thread_local std::vector<std::shared_ptr<GraphicsContext>> savedContexts;

cairo_operator_t cairoOperator(CompositingOperation operation) {
    switch (operation) {
        case CompositingOperation::clear: return CAIRO_OPERATOR_CLEAR;
        case CompositingOperation::copy: return CAIRO_OPERATOR_SOURCE;
        case CompositingOperation::sourceOver: return CAIRO_OPERATOR_OVER;
        case CompositingOperation::sourceIn: return CAIRO_OPERATOR_IN;
        case CompositingOperation::sourceOut: return CAIRO_OPERATOR_OUT;
        case CompositingOperation::sourceAtop: return CAIRO_OPERATOR_ATOP;
        case CompositingOperation::destinationOver: return CAIRO_OPERATOR_DEST_OVER;
        case CompositingOperation::destinationIn: return CAIRO_OPERATOR_DEST_IN;
        case CompositingOperation::destinationOut: return CAIRO_OPERATOR_DEST_OUT;
        case CompositingOperation::destinationAtop: return CAIRO_OPERATOR_DEST_ATOP;
        case CompositingOperation::xor_: return CAIRO_OPERATOR_XOR;
        case CompositingOperation::plusLighter: return CAIRO_OPERATOR_ADD;
        case CompositingOperation::multiply: return CAIRO_OPERATOR_MULTIPLY;
        case CompositingOperation::screen: return CAIRO_OPERATOR_SCREEN;
        case CompositingOperation::overlay: return CAIRO_OPERATOR_OVERLAY;
        case CompositingOperation::darken: return CAIRO_OPERATOR_DARKEN;
        case CompositingOperation::lighten: return CAIRO_OPERATOR_LIGHTEN;
        case CompositingOperation::difference: return CAIRO_OPERATOR_DIFFERENCE;
    }
    return CAIRO_OPERATOR_OVER;
}

cairo_filter_t cairoFilter(ImageInterpolation interpolation) {
    switch (interpolation) {
        case ImageInterpolation::none: return CAIRO_FILTER_NEAREST;
        case ImageInterpolation::low: return CAIRO_FILTER_FAST;
        case ImageInterpolation::high: return CAIRO_FILTER_BEST;
        case ImageInterpolation::default_:
        case ImageInterpolation::medium: return CAIRO_FILTER_GOOD;
    }
    return CAIRO_FILTER_GOOD;
}

// Replaces cairo's current path, so leftovers of an earlier one are not drawn with it. The fill
// rule is set outside any save because clip(path) relies on it when it calls cairo_clip;
// fillCurrentPath sets the rule again for itself.
void addPath(cairo_t* cairo, const BezierPath& path) {
    cairo_new_path(cairo);
    for (const auto& element : path.elements()) {
        const auto* p = element.points;
        switch (element.type) {
            case BezierPath::ElementType::moveTo: cairo_move_to(cairo, p[0].x, p[0].y); break;
            case BezierPath::ElementType::lineTo: cairo_line_to(cairo, p[0].x, p[0].y); break;
            case BezierPath::ElementType::curveTo:
                cairo_curve_to(cairo, p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y);
                break;
            case BezierPath::ElementType::closePath: cairo_close_path(cairo); break;
        }
    }
    cairo_set_fill_rule(cairo, path.windingRule() == WindingRule::evenOdd ? CAIRO_FILL_RULE_EVEN_ODD
                                                                          : CAIRO_FILL_RULE_WINDING);
}

}  // namespace

std::shared_ptr<GraphicsContext> GraphicsContext::current() { return currentContext; }

void GraphicsContext::setCurrent(std::shared_ptr<GraphicsContext> context) { currentContext = std::move(context); }

void GraphicsContext::saveCurrentGraphicsState() {
    savedContexts.push_back(currentContext);
    if (currentContext) currentContext->saveGraphicsState();
}

void GraphicsContext::restoreCurrentGraphicsState() {
    if (savedContexts.empty()) return;
    auto context = std::move(savedContexts.back());
    savedContexts.pop_back();
    // The state goes back to the context that was current at the save, even if setCurrent has
    // since put another in its place; that other one just stops being current.
    if (context) context->restoreGraphicsState();
    currentContext = std::move(context);
}

// Converts here and keeps plain sRGB numbers, so a dynamic colour does not follow a later change
// of appearance. A colour with no sRGB form returns false and leaves the earlier fill in force.
bool GraphicsContext::setFillColor(const Color& color) {
    auto rgba = color.sRGBComponents();
    if (!rgba) return false;
    setFillComponents(rgba->red, rgba->green, rgba->blue, rgba->alpha);
    return true;
}

bool GraphicsContext::setStrokeColor(const Color& color) {
    auto rgba = color.sRGBComponents();
    if (!rgba) return false;
    setStrokeComponents(rgba->red, rgba->green, rgba->blue, rgba->alpha);
    return true;
}

struct BitmapGraphicsContext::Private {
    detail::CairoSurface surface;
    detail::Cairo cairo;
};

std::shared_ptr<BitmapGraphicsContext> BitmapGraphicsContext::create(BitmapPtr bitmap, Size pointSize) {
    if (!bitmap) return nullptr;
    return std::make_shared<BitmapGraphicsContext>(std::move(bitmap), pointSize);
}

std::shared_ptr<BitmapGraphicsContext> BitmapGraphicsContext::create(const BitmapImageRep& representation) {
    return create(representation.bitmap(), representation.size());
}

BitmapGraphicsContext::BitmapGraphicsContext(BitmapPtr bitmap, Size pointSize)
    : bitmap_(std::move(bitmap)), private_(std::make_unique<Private>()) {
    double width = bitmap_->width(), height = bitmap_->height();
    // A size that is zero, negative or NaN on either side is replaced on both by the pixel size,
    // which makes one point one pixel.
    if (!(pointSize.width > 0) || !(pointSize.height > 0)) pointSize = {width, height};
    double sx = width / pointSize.width, sy = height / pointSize.height;
    scaleFactor_ = std::max(sx, sy);
    private_->surface = detail::surfaceOver(*bitmap_);
    private_->cairo = detail::Cairo(cairo_create(private_->surface.get()));
    // Points with the origin at the bottom left.
    cairo_translate(private_->cairo.get(), 0, height);
    // The last call applies first: y is scaled and negated, then shifted by the bitmap's height.
    // For 200 x 100 pixels and a size of 100 x 50 points both factors are 2, so point (10, 0)
    // lands at (20, 100), the bottom edge, and (10, 50) at (20, 0), the top.
    cairo_scale(private_->cairo.get(), sx, -sy);
}

BitmapGraphicsContext::~BitmapGraphicsContext() {
    private_->cairo.reset();
    if (private_->surface) cairo_surface_flush(private_->surface.get());
}

// Two stacks grow in step: cairo's holds the transform and clip, savedStates_ the colours,
// operation and interpolation.
void BitmapGraphicsContext::saveGraphicsState() {
    cairo_save(private_->cairo.get());
    savedStates_.push_back(state_);
}

void BitmapGraphicsContext::restoreGraphicsState() {
    // savedStates_ also serves as the count of open saves. With none left the call is ignored,
    // because an unmatched cairo_restore puts a cairo context into a lasting error state in which
    // it draws nothing more.
    if (savedStates_.empty()) return;
    cairo_restore(private_->cairo.get());
    state_ = savedStates_.back();
    savedStates_.pop_back();
}

void BitmapGraphicsContext::setFillComponents(double red, double green, double blue, double alpha) {
    state_.fill[0] = red;
    state_.fill[1] = green;
    state_.fill[2] = blue;
    state_.fill[3] = alpha;
}

void BitmapGraphicsContext::translate(double dx, double dy) { cairo_translate(private_->cairo.get(), dx, dy); }
void BitmapGraphicsContext::scale(double sx, double sy) { cairo_scale(private_->cairo.get(), sx, sy); }

void BitmapGraphicsContext::fill(const Rect& rect) { fill(rect, state_.operation); }

void BitmapGraphicsContext::fill(const Rect& rect, CompositingOperation operation) {
    auto* cairo = private_->cairo.get();
    cairo_new_path(cairo);
    cairo_rectangle(cairo, rect.minX(), rect.minY(), rect.width(), rect.height());
    fillCurrentPath(operation, WindingRule::nonZero);
}

void BitmapGraphicsContext::fill(const BezierPath& path) {
    addPath(private_->cairo.get(), path);
    fillCurrentPath(state_.operation, path.windingRule());
}

void BitmapGraphicsContext::setStrokeComponents(double red, double green, double blue, double alpha) {
    state_.stroke[0] = red;
    state_.stroke[1] = green;
    state_.stroke[2] = blue;
    state_.stroke[3] = alpha;
}

void BitmapGraphicsContext::stroke(const BezierPath& path, double lineWidth) {
    if (!(lineWidth > 0)) return;
    auto* cairo = private_->cairo.get();
    addPath(cairo, path);
    cairo_save(cairo);
    cairo_set_operator(cairo, cairoOperator(state_.operation));
    cairo_set_source_rgba(cairo, state_.stroke[0], state_.stroke[1], state_.stroke[2], state_.stroke[3]);
    cairo_set_line_width(cairo, lineWidth);
    cairo_stroke(cairo);
    cairo_restore(cairo);
}

namespace {

double layoutWidth(PangoLayout* layout) {
    PangoRectangle logical{};
    pango_layout_get_extents(layout, nullptr, &logical);
    return double(logical.width) / PANGO_SCALE;
}

// The installed faces need not measure what the text layout measured (tests
// lay text out in fixed metrics; whole lines are shaped with kerning): the
// glyphs are spaced out over a wider line and narrowed into a tighter one,
// so that the line ends where the layout has it end. Narrowing scales the
// drawing library's context the layout draws into.
void fitLayoutToWidth(PangoLayout* layout, double width, cairo_t* cairo) {
    double natural = layoutWidth(layout);
    if (!(natural > 0)) return;
    const int gaps = pango_layout_get_character_count(layout) - 1;
    // A single character has no gap to widen, so it skips this step and is stretched by the scale
    // at the end instead.
    if (natural < width && gaps > 0) {
        PangoAttrList* attributes = pango_attr_list_new();
        // A line of 11 characters that measures 90 for a width of 100 has 10 gaps of 1 unit each,
        // given to Pango as 1024. The fraction is cut off, so the line is measured again and any
        // remainder is left to the scale below.
        const int spacing = static_cast<int>((width - natural) / gaps * PANGO_SCALE);
        pango_attr_list_insert(attributes, pango_attr_letter_spacing_new(spacing));
        pango_layout_set_attributes(layout, attributes);
        pango_attr_list_unref(attributes);
        natural = layoutWidth(layout);
    }
    // The layout keeps the metrics it was shaped with: brought up to date
    // with the narrowed context, it would widen its glyphs back.
    if (natural > 0 && std::abs(natural - width) > 1.0 / PANGO_SCALE) cairo_scale(cairo, width / natural, 1);
}

}  // namespace

void BitmapGraphicsContext::drawText(const std::string& text, const std::string& fontName, double pointSize,
                                     const Rect& rect, double width) {
    if (text.empty() || rect.isEmpty() || !(pointSize > 0)) return;
    auto* cairo = private_->cairo.get();
    cairo_save(cairo);
    // The rectangle is in the caller's coordinates, so the clip has to be set before the axes are
    // moved and turned below.
    cairo_new_path(cairo);
    cairo_rectangle(cairo, rect.minX(), rect.minY(), rect.width(), rect.height());
    cairo_clip(cairo);
    // Text runs downward; in a coordinate system whose y points up the line
    // starts at the top edge and is turned upright.
    cairo_matrix_t matrix;
    cairo_get_matrix(cairo, &matrix);
    // The sign of yy tells which way y runs now: negative in a fresh context, positive after a
    // caller's scale(1, -1), when the text needs no turning.
    const bool yUp = matrix.yy < 0;
    cairo_translate(cairo, rect.minX(), yUp ? rect.maxY() : rect.minY());
    if (yUp) cairo_scale(cairo, 1, -1);
    PangoLayout* layout = pango_cairo_create_layout(cairo);
    PangoFontDescription* font = pango_font_description_from_string(detail::pangoFamily(fontName).c_str());
    // An absolute size is not converted by the font map's resolution, so a size of 12 means 12
    // units of this context, passed as 12 * 1024 = 12288.
    pango_font_description_set_absolute_size(font, pointSize * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
    if (width > 0) fitLayoutToWidth(layout, width, cairo);
    cairo_set_operator(cairo, cairoOperator(state_.operation));
    cairo_set_source_rgba(cairo, state_.fill[0], state_.fill[1], state_.fill[2], state_.fill[3]);
    pango_cairo_show_layout(cairo, layout);
    pango_font_description_free(font);
    g_object_unref(layout);
    cairo_restore(cairo);
}

// Uses up the path: cairo_fill clears it, so callers build a new one before each call. Operator
// and source are set within the save, so an operation passed for one rectangle does not carry over
// to the next drawing call.
void BitmapGraphicsContext::fillCurrentPath(CompositingOperation operation, WindingRule rule) {
    auto* cairo = private_->cairo.get();
    cairo_save(cairo);
    cairo_set_fill_rule(cairo, rule == WindingRule::evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    cairo_set_operator(cairo, cairoOperator(operation));
    cairo_set_source_rgba(cairo, state_.fill[0], state_.fill[1], state_.fill[2], state_.fill[3]);
    cairo_fill(cairo);
    cairo_restore(cairo);
}

// The new clip is intersected with the existing one, so it can only shrink the area. No save is
// made here: the clip lasts until restoreGraphicsState brings back an earlier one.
void BitmapGraphicsContext::clip(const Rect& rect) {
    auto* cairo = private_->cairo.get();
    cairo_new_path(cairo);
    cairo_rectangle(cairo, rect.minX(), rect.minY(), rect.width(), rect.height());
    cairo_clip(cairo);
}

void BitmapGraphicsContext::clip(const BezierPath& path) {
    addPath(private_->cairo.get(), path);
    cairo_clip(private_->cairo.get());
}

void BitmapGraphicsContext::draw(const Bitmap& bitmap, const Rect& destination, const Rect& source,
                                 CompositingOperation operation, double fraction) {
    if (destination.isEmpty() || source.isEmpty() || !(fraction > 0)) return;
    auto* cairo = private_->cairo.get();
    auto surface = detail::surfaceOver(bitmap);
    cairo_save(cairo);
    cairo_new_path(cairo);
    cairo_rectangle(cairo, destination.minX(), destination.minY(), destination.width(), destination.height());
    cairo_clip(cairo);
    // From here on a unit is one source pixel, y pointing down from the
    // bitmap's top-left corner.
    cairo_translate(cairo, destination.minX(), destination.maxY());
    cairo_scale(cairo, destination.width() / source.width(), -destination.height() / source.height());
    // With source {10, 20, 50, 25} and destination {0, 0, 100, 50} the scale is 2 and -2: source
    // pixel (10, 20) goes to (0, 50), the top left, and (60, 45) to (100, 0), the bottom right.
    cairo_translate(cairo, -source.minX(), -source.minY());
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface.get());
    cairo_pattern_set_filter(pattern, cairoFilter(state_.interpolation));
    // Samples beyond the bitmap repeat its edge pixels. With cairo's default they would be
    // transparent, and an enlarged image would fade at its borders.
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    // cairo fixes a pattern to the coordinates in force at this call, so the transforms above must
    // come first.
    cairo_set_source(cairo, pattern);
    cairo_set_operator(cairo, cairoOperator(operation));
    if (fraction >= 1)
        cairo_paint(cairo);
    else
        cairo_paint_with_alpha(cairo, fraction);
    cairo_pattern_destroy(pattern);
    cairo_restore(cairo);
    cairo_surface_flush(private_->surface.get());
}

void BitmapGraphicsContext::flush() { cairo_surface_flush(private_->surface.get()); }

}  // namespace platform
