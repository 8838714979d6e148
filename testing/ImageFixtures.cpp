/*
 * Builds small bitmaps and images for tests from a colour or a per-pixel function, and compares
 * pixels with a tolerance.
 */
#include <OrvexSDKKit/testing/ImageFixtures.h>

#include <cstdlib>

namespace testkit {

platform::BitmapImageRepPtr solidBitmap(int width, int height, platform::Pixel pixel) {
    return bitmapOf(width, height, [pixel](int, int) { return pixel; });
}

platform::BitmapImageRepPtr bitmapOf(int width, int height, const std::function<platform::Pixel(int, int)>& pixel) {
    auto representation = platform::BitmapImageRep::create(width, height);
    // Calls `pixel` once per position, row by row from y = 0, so a stateful function sees a fixed
    // order.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) representation->bitmap()->setPixel(x, y, pixel(x, y));
    return representation;
}

platform::ImagePtr imageWith(std::initializer_list<platform::ImageRepPtr> representations) {
    auto image = std::make_shared<platform::Image>();
    for (const auto& representation : representations) image->addRepresentation(representation);
    return image;
}

// The bound is inclusive: with tolerance 2, a channel of 253 matches 255 and 252 doesn't.
bool near(platform::Pixel a, platform::Pixel e, int tolerance) {
    return std::abs(a.red - e.red) <= tolerance && std::abs(a.green - e.green) <= tolerance &&
           std::abs(a.blue - e.blue) <= tolerance && std::abs(a.alpha - e.alpha) <= tolerance;
}

}  // namespace testkit
