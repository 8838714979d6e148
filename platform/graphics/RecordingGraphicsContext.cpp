/*
 * Turns drawing calls into a list of entries instead of pixels. Setters and transforms touch only
 * the current state, while each fill, stroke, clip, image or text call goes through record, which
 * stamps the state's translation and scale on a new entry; the caller then adds what its kind
 * needs. Saving and restoring move the state on a stack and leave the entries alone. Rectangles
 * are kept in the coordinates they were passed in, so placing one means applying its entry's scale
 * and then its translation.
 */
#include <OrvexSDKKit/platform/graphics/RecordingGraphicsContext.h>

#include <algorithm>
#include <limits>

namespace platform {

Rect boundsOfPath(const BezierPath& path) {
    // The box starts inside out, so the first point sets all four edges, and a path without points
    // still has x0 above x1 at the end and gives the default rectangle.
    double x0 = std::numeric_limits<double>::infinity(), y0 = x0;
    double x1 = -x0, y1 = -x0;
    for (const auto& element : path.elements()) {
        // Says how many of the element's points may be read; closing a path adds none.
        const int count = element.type == BezierPath::ElementType::curveTo     ? 3
                          : element.type == BezierPath::ElementType::closePath ? 0
                                                                               : 1;
        for (int i = 0; i < count; ++i) {
            x0 = std::min(x0, element.points[i].x);
            y0 = std::min(y0, element.points[i].y);
            x1 = std::max(x1, element.points[i].x);
            y1 = std::max(y1, element.points[i].y);
        }
    }
    if (x0 > x1) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

std::vector<RecordingGraphicsContext::Operation> RecordingGraphicsContext::operationsOfKind(Kind kind) const {
    std::vector<Operation> result;
    std::copy_if(operations_.begin(), operations_.end(), std::back_inserter(result),
                 [kind](const Operation& operation) { return operation.kind == kind; });
    return result;
}

void RecordingGraphicsContext::saveGraphicsState() { saved_.push_back(state_); }

void RecordingGraphicsContext::restoreGraphicsState() {
    // A restore without a matching save leaves the state as it is.
    if (saved_.empty()) return;
    state_ = saved_.back();
    saved_.pop_back();
}

void RecordingGraphicsContext::setFillComponents(double red, double green, double blue, double alpha) {
    state_.fill = {red, green, blue, alpha};
}

void RecordingGraphicsContext::setStrokeComponents(double red, double green, double blue, double alpha) {
    state_.stroke = {red, green, blue, alpha};
}

void RecordingGraphicsContext::translate(double dx, double dy) {
    // The offset is in scaled units: after scale(2, 2), translate(5, 0) moves the origin by 10.
    state_.translation.x += dx * state_.scale.width;
    state_.translation.y += dy * state_.scale.height;
}

void RecordingGraphicsContext::scale(double sx, double sy) {
    // The origin stays put, and translations already made are not rescaled.
    state_.scale.width *= sx;
    state_.scale.height *= sy;
}

// The reference returned points into the vector, so it holds only until the next entry is recorded
// or the list is cleared.
RecordingGraphicsContext::Operation& RecordingGraphicsContext::record(Kind kind, const Rect& rect, RGBA color,
                                                                      CompositingOperation operation) {
    Operation entry;
    entry.kind = kind;
    entry.rect = rect;
    entry.color = color;
    entry.operation = operation;
    entry.translation = state_.translation;
    entry.scale = state_.scale;
    operations_.push_back(std::move(entry));
    return operations_.back();
}

void RecordingGraphicsContext::fill(const Rect& rect, CompositingOperation operation) {
    record(Kind::fillRect, rect, state_.fill, operation);
}

void RecordingGraphicsContext::fill(const BezierPath& path) {
    record(Kind::fillPath, boundsOfPath(path), state_.fill, state_.operation).path = path;
}

void RecordingGraphicsContext::stroke(const BezierPath& path, double lineWidth) {
    auto& entry = record(Kind::strokePath, boundsOfPath(path), state_.stroke, state_.operation);
    entry.path = path;
    entry.lineWidth = lineWidth;
}

// Clips are entries only: they are not part of the saved state, and later entries are not cut to
// them.
void RecordingGraphicsContext::clip(const Rect& rect) { record(Kind::clipRect, rect, {}, state_.operation); }

void RecordingGraphicsContext::clip(const BezierPath& path) {
    record(Kind::clipPath, boundsOfPath(path), {}, state_.operation).path = path;
}

void RecordingGraphicsContext::draw(const Bitmap&, const Rect& destination, const Rect&, CompositingOperation operation,
                                    double fraction) {
    // Neither the bitmap nor its source rectangle is kept, just where it went and how it was
    // blended.
    record(Kind::drawBitmap, destination, {}, operation).fraction = fraction;
}

void RecordingGraphicsContext::drawText(const std::string& text, const std::string& fontName, double pointSize,
                                        const Rect& rect, double width) {
    auto& entry = record(Kind::drawText, rect, state_.fill, state_.operation);
    entry.text = text;
    entry.fontName = fontName;
    entry.pointSize = pointSize;
    entry.textWidth = width;
}

}  // namespace platform
