#pragma once

#include <functional>
#include <ostream>

#include <OrvexSDKKit/platform/graphics/BitmapImageRep.h>
#include <OrvexSDKKit/platform/graphics/Image.h>
#include <OrvexSDKKit/platform/graphics/MainScreenScale.h>

namespace platform {
// Readable pixels in test failures.
inline void PrintTo(const Pixel& p, std::ostream* out) {
    *out << "rgba(" << int(p.red) << ", " << int(p.green) << ", " << int(p.blue) << ", " << int(p.alpha) << ")";
}
}  // namespace platform

namespace testkit {

// Small pictures whose every pixel a test can predict.
platform::BitmapImageRepPtr solidBitmap(int width, int height, platform::Pixel pixel);
platform::BitmapImageRepPtr bitmapOf(int width, int height, const std::function<platform::Pixel(int x, int y)>& pixel);
// An image holding the representations, its size unset (so the first one's).
platform::ImagePtr imageWith(std::initializer_list<platform::ImageRepPtr> representations);

// True when every channel is within `tolerance` of the expected value
// (resampling and premultiplication round).
bool near(platform::Pixel actual, platform::Pixel expected, int tolerance = 2);

// A main screen of the given scale for the lifetime of the object.
struct MainScreen {
    explicit MainScreen(double scale) {
        platform::setMainScreenBackingScaleFactorProvider([scale] { return std::optional<double>(scale); });
    }
    ~MainScreen() { platform::setMainScreenBackingScaleFactorProvider(nullptr); }
    MainScreen(const MainScreen&) = delete;
    MainScreen& operator=(const MainScreen&) = delete;
};

inline constexpr platform::Pixel red{255, 0, 0, 255};
inline constexpr platform::Pixel green{0, 255, 0, 255};
inline constexpr platform::Pixel blue{0, 0, 255, 255};
inline constexpr platform::Pixel white{255, 255, 255, 255};
inline constexpr platform::Pixel black{0, 0, 0, 255};
inline constexpr platform::Pixel transparent{0, 0, 0, 0};

}  // namespace testkit
