#include <gtest/gtest.h>

#include <OrvexSDKKit/platform/ui/controls/Button.h>
#include <OrvexSDKKit/platform/ui/controls/TextField.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

#include <OrvexSDKKit/testing/gtest/ApplicationTest.h>
#include <OrvexSDKKit/testing/Snapshot.h>

using namespace platform;

class WindowDisplay : public testkit::ApplicationTest {};

namespace {

// Pixels are read top down; points here are measured from the bottom.
Pixel pixelAtPoint(const BitmapImageRep& bitmap, double x, double y) {
    return bitmap.colorAt(static_cast<int>(x), static_cast<int>(bitmap.pixelsHigh() - 1 - y));
}

}  // namespace

TEST_F(WindowDisplay, AWindowOfControlsDrawsIntoAPNGThatShowsThem) {
    auto window = create<Window>(Rect{0, 0, 320, 160});
    auto content = window->contentView();
    auto name = std::make_shared<TextField>(Rect{20, 110, 280, 24});
    name->setStringValue("server.example.com");
    auto remember = Button::checkboxWithTitle("Remember me", nullptr, "remember:");
    remember->setFrame({20, 70, 200, 20});
    remember->setState(controlStateOn);
    auto cancel = Button::buttonWithTitle("Cancel", nullptr, "cancel:");
    cancel->setFrame({120, 20, 90, 28});
    auto ok = Button::buttonWithTitle("Connect", nullptr, "connect:");
    ok->setFrame({220, 20, 90, 28});
    ok->setKeyEquivalent("\r");
    for (const auto& view : std::vector<ViewPtr>{name, remember, cancel, ok}) content->addSubview(view);

    ASSERT_TRUE(testkit::writeSnapshot(*window, "window-of-controls"));
    auto png = testkit::readSnapshot("window-of-controls");
    ASSERT_TRUE(png) << "the file holds a PNG";
    ASSERT_EQ(png->pixelsWide(), 320);
    ASSERT_EQ(png->pixelsHigh(), 160);

    // The window's background away from every control (light grey).
    auto background = pixelAtPoint(*png, 5, 5);
    EXPECT_EQ(background, (Pixel{236, 236, 236, 255}));
    // The text field's white box beside its text.
    EXPECT_EQ(pixelAtPoint(*png, 295, 122), (Pixel{255, 255, 255, 255}));
    // The default button in the accent colour, the other in the control colour.
    auto accent = pixelAtPoint(*png, 225, 34);
    EXPECT_LT(accent.red, 40);
    EXPECT_GT(accent.blue, 200);
    auto plain = pixelAtPoint(*png, 125, 34);
    EXPECT_GT(plain.red, 200);
    // The ticked check box is filled in the accent colour too.
    auto box = pixelAtPoint(*png, 22, 78);
    EXPECT_GT(box.blue, 200);
    EXPECT_LT(box.red, 60);
    // Some pixels of the title text are dark.
    int dark = 0;
    for (int x = 30; x < 200; ++x)
        for (int y = 112; y < 132; ++y)
            if (pixelAtPoint(*png, x, y).red < 100) ++dark;
    EXPECT_GT(dark, 20) << "the field's text shows";
}
