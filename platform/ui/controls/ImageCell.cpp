/*
 * Places an image in a frame by scaling and alignment, then draws it, tinting template images for
 * their background. Drawing paints the button or bezel backing first, then asks
 * imageRectForFrame() for the target rectangle. That method reads the cell's control view to tell
 * top from bottom, so drawing sets the view around the call.
 */
#include <OrvexSDKKit/platform/ui/controls/ImageCell.h>

#include <algorithm>

#include <OrvexSDKKit/platform/graphics/BezierPath.h>
#include <OrvexSDKKit/platform/graphics/GraphicsContext.h>
#include <OrvexSDKKit/platform/ui/views/View.h>

namespace platform {

Rect ImageCell::imageRectForFrame(Rect frame) const {
    auto image = this->image();
    if (!image) return {};
    if (frameStyle_ != ImageFrameStyle::none) frame = frame.insetBy(2, 2);
    Size size = image->size();
    // Also keeps the divisions below from dividing by zero.
    if (size.width <= 0 || size.height <= 0) return {};
    Size drawn = size;
    // The smaller ratio makes both sides fit: a 200 by 100 image in a 100 by 80 frame gives
    // min(0.5, 0.8) = 0.5, so it is drawn 100 by 50.
    const double fit = std::min(frame.width() / size.width, frame.height() / size.height);
    switch (scaling_) {
        case ImageScaling::proportionallyDown:
            if (fit < 1) drawn = {size.width * fit, size.height * fit};
            break;
        case ImageScaling::proportionallyUpOrDown: drawn = {size.width * fit, size.height * fit}; break;
        case ImageScaling::axesIndependently: return frame;
        case ImageScaling::none: break;
    }
    // Starts centred on both axes; the alignment cases override only the axis they name, so left
    // stays centred vertically.
    double x = frame.midX() - drawn.width / 2, y = frame.midY() - drawn.height / 2;
    const double left = frame.minX(), right = frame.maxX() - drawn.width;
    // Top and bottom as seen on screen: the frame's maximum y is the top in
    // unflipped coordinates.
    auto view = controlView();
    const bool flipped = view && view->isFlipped();
    const double top = flipped ? frame.minY() : frame.maxY() - drawn.height;
    const double bottom = flipped ? frame.maxY() - drawn.height : frame.minY();
    switch (alignment_) {
        case ImageAlignment::center: break;
        case ImageAlignment::top: y = top; break;
        case ImageAlignment::topLeft:
            x = left;
            y = top;
            break;
        case ImageAlignment::topRight:
            x = right;
            y = top;
            break;
        case ImageAlignment::left: x = left; break;
        case ImageAlignment::bottom: y = bottom; break;
        case ImageAlignment::bottomLeft:
            x = left;
            y = bottom;
            break;
        case ImageAlignment::bottomRight:
            x = right;
            y = bottom;
            break;
        case ImageAlignment::right: x = right; break;
    }
    return {x, y, drawn.width, drawn.height};
}

void ImageCell::drawInteriorWithFrame(Rect frame, View& view) {
    auto image = this->image();
    // The backing is painted before the image check, so a cell without an image still shows it.
    if (frameStyle_ == ImageFrameStyle::button || frameStyle_ == ImageFrameStyle::grayBezel) {
        drawing::fillPath(BezierPath::roundedRect(frame.insetBy(0.5, 0.5), 3, 3), *Color::controlBackground());
        drawing::strokePath(BezierPath::roundedRect(frame.insetBy(0.5, 0.5), 3, 3), *Color::separator(), 1);
    }
    if (!image) return;
    // Lends the cell the view being drawn in, so that top and bottom follow its flippedness, then
    // puts the previous one back.
    auto previous = controlView();
    setControlView(std::static_pointer_cast<View>(view.shared_from_this()));
    Rect target = imageRectForFrame(frame);
    setControlView(previous);
    const double fraction = isEnabled() ? 1.0 : 0.5;
    auto context = GraphicsContext::current();
    if (!context || target.isEmpty()) return;
    if (!image->isTemplate()) {
        image->draw(target, std::nullopt, CompositingOperation::sourceOver, fraction);
        return;
    }
    // A template image is a shape: its alpha, filled with the colour that
    // suits the background it sits on.
    auto tint = interiorBackgroundStyle() == BackgroundStyle::emphasized ? Color::white()
                : interiorBackgroundStyle() == BackgroundStyle::lowered  ? Color::secondaryLabel()
                                                                         : Color::label();
    auto pixels = image->cgImage(Rect{{0, 0}, target.size}, context.get());
    auto components = tint->sRGBComponents();
    if (!pixels || !components) return;
    auto tinted = Bitmap::create(pixels->width(), pixels->height());
    if (!tinted) return;
    // Clamps to 0 to 1 and rounds to the nearest byte: 0.5 becomes 127.5 + 0.5 = 128.
    auto channel = [](double value) { return static_cast<std::uint8_t>(std::clamp(value, 0.0, 1.0) * 255 + 0.5); };
    for (int y = 0; y < pixels->height(); ++y) {
        for (int x = 0; x < pixels->width(); ++x) {
            // The source pixel gives only its alpha, scaled by the tint's own: 128 under a tint of
            // alpha 0.5 comes out as 64. The disabled fraction is applied later, when the bitmap
            // is drawn.
            const double alpha = pixels->pixelAt(x, y).alpha / 255.0 * components->alpha;
            tinted->setPixel(
                x, y,
                {channel(components->red), channel(components->green), channel(components->blue), channel(alpha)});
        }
    }
    context->draw(*tinted, target, {0, 0, double(tinted->width()), double(tinted->height())},
                  CompositingOperation::sourceOver, fraction);
}

}  // namespace platform
