/*
 * Makes template images that are drawn in code when needed, chosen by symbol name. The constructor
 * registers one custom representation whose callback runs drawStandIn, which draws chevrons, list
 * bars or a ring into the current graphics context.
 */
#include <OrvexSDKKit/platform/ui/controls/SymbolImage.h>

#include <OrvexSDKKit/platform/graphics/BezierPath.h>
#include <OrvexSDKKit/platform/graphics/Color.h>
#include <OrvexSDKKit/platform/graphics/GraphicsContext.h>
#include <OrvexSDKKit/platform/graphics/VectorImageRep.h>

namespace platform {

namespace {

constexpr double symbolSide = 16;

// Three bars for the list template, a ring for anything else.
bool drawStandIn(const std::string& symbolName, const Rect& rect) {
    // Drawing needs a current context; without one, false is returned and nothing is drawn.
    auto context = GraphicsContext::current();
    if (!context) return false;
    // Both colours are set up front because the bars are filled while the chevrons and the ring
    // are stroked.
    context->setFillColor(*Color::label());
    context->setStrokeColor(*Color::label());
    // Disclosure chevrons, pointing down (open) or right (closed).
    if (symbolName == "chevron.down" || symbolName == "chevron.right") {
        const double x = rect.origin.x, y = rect.origin.y, w = rect.size.width, h = rect.size.height;
        BezierPath chevron;
        if (symbolName == "chevron.down") {
            // The points are fractions of the rectangle, so the chevron scales with it. In a 16 by
            // 16 box at the origin it runs from (3.2, 10.4) through (8, 5.6) to (12.8, 10.4).
            chevron.moveTo({x + w * 0.2, y + h * 0.65});
            chevron.lineTo({x + w * 0.5, y + h * 0.35});
            chevron.lineTo({x + w * 0.8, y + h * 0.65});
        } else {
            chevron.moveTo({x + w * 0.35, y + h * 0.2});
            chevron.lineTo({x + w * 0.65, y + h * 0.5});
            chevron.lineTo({x + w * 0.35, y + h * 0.8});
        }
        chevron.setLineWidth(2);
        chevron.stroke();
        return true;
    }
    if (symbolName == SymbolImage::listViewTemplateName) {
        // The bars start 3, 7 and 11 above the origin and are 2 high, so they end at 13 within the
        // 16-point side.
        for (int bar = 0; bar < 3; ++bar)
            BezierPath::rect({rect.origin.x + 2, rect.origin.y + 3 + bar * 4.0, rect.size.width - 4, 2}).fill();
        return true;
    }
    // The inset of 2 leaves room for the outer half of the 1.5-wide stroke.
    auto ring = BezierPath::ovalInRect(
        {rect.origin.x + 2, rect.origin.y + 2, rect.size.width - 4, rect.size.height - 4});
    ring.setLineWidth(1.5);
    ring.stroke();
    return true;
}

}  // namespace

SymbolImage::SymbolImage(std::string symbolName, std::string accessibilityDescription)
    : Image(Size{symbolSide, symbolSide}),
      symbolName_(std::move(symbolName)),
      accessibilityDescription_(std::move(accessibilityDescription)) {
    setTemplate(true);
    // The callback holds its own copy of the name and not a pointer to this image, so it does not
    // depend on the image's lifetime.
    addRepresentation(
        std::make_shared<CustomImageRep>(Size{symbolSide, symbolSide}, false,
                                         [name = symbolName_](const Rect& rect) { return drawStandIn(name, rect); }));
}

std::shared_ptr<SymbolImage> SymbolImage::systemSymbol(std::string symbolName, std::string accessibilityDescription) {
    return std::make_shared<SymbolImage>(std::move(symbolName), std::move(accessibilityDescription));
}

}  // namespace platform
