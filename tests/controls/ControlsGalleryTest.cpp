/*
 * Builds a window from several controls, writes its picture and checks chosen pixels in it. The
 * upper part is a split view with grid rows and a long scrolling label; the strip below holds a
 * password field and two accessory buttons. The picture is read back from the snapshot before
 * sampling, so the checks cover what was really written. Sample positions follow from the frames
 * given here, so moving a control means moving its sample points too.
 */
#include <gtest/gtest.h>

#include <OrvexSDKKit/controls/VXDataTableGridViewCell.h>
#include <OrvexSDKKit/controls/VXScrollableLabel.h>
#include <OrvexSDKKit/controls/VXSplitView.h>
#include <OrvexSDKKit/controls/VXTextFieldAccessoryButton.h>
#include <OrvexSDKKit/platform/ui/controls/TextField.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

#include <OrvexSDKKit/testing/gtest/ApplicationTest.h>
#include <OrvexSDKKit/testing/ImageFixtures.h>
#include <OrvexSDKKit/testing/Snapshot.h>

using namespace platform;

namespace {

// Rows of grid cells, as a data table draws them (top down).
struct GridRows : View {
    using View::View;
    // Flipped, so y grows downwards and the first row is drawn at the top.
    bool isFlipped() const override { return true; }
    std::vector<std::shared_ptr<VXDataTableGridViewCell>> rows;
    void draw(Rect, GraphicsContext&) override {
        // Rows are 20 high with a step of 22: row 0 starts at y = 4 and row 1 at 26. In a view 200
        // wide each row is 200 - 8 = 192 wide.
        for (std::size_t i = 0; i < rows.size(); ++i)
            rows[i]->drawInteriorWithFrame({4, 4 + 22.0 * i, bounds().width() - 8, 20}, *this);
    }
};

// Takes window points, with y counted from the bottom, while bitmap rows count from the top. At a
// height of 240 pixels, y = 150 reads row 240 - 1 - 150 = 89. One pixel per point is assumed.
Pixel pixelAtPoint(const BitmapImageRep& bitmap, double x, double y) {
    return bitmap.colorAt(static_cast<int>(x), static_cast<int>(bitmap.pixelsHigh() - 1 - y));
}

}  // namespace

class ControlsGallery : public testkit::ApplicationTest {};

TEST_F(ControlsGallery, AComposedWindowShowsItsControlsInThePicture) {
    auto window = create<Window>(Rect{0, 0, 420, 240});
    auto content = window->contentView();

    auto split = std::make_shared<VXSplitView>(Rect{0, 60, 421, 180});
    split->setVertical(true);
    split->setCustomActiveLineColor(Color::systemRed());
    auto grid = std::make_shared<GridRows>(Rect{0, 0, 200, 180});
    using List = std::vector<std::any>;
    // The first row's icon is red because a pixel of it is sampled below; changing the order or
    // the colour breaks that check.
    const std::vector<std::pair<std::string, Pixel>> computers{
        {"web-01.example.com", testkit::red}, {"db-02.example.com", testkit::green}, {"files", {0, 0, 255, 255}}};
    for (const auto& [name, colour] : computers) {
        auto cell = VXDataTableGridViewCell::cell();
        cell->setObjectValue(List{name, testkit::imageWith({testkit::solidBitmap(16, 16, colour)}),
                                  testkit::imageWith({testkit::solidBitmap(16, 16, {128, 128, 128, 255})})});
        grid->rows.push_back(cell);
    }
    auto label = create<VXScrollableLabel>(Rect{0, 0, 200, 180});
    label->setStringValue(
        "A scrollable label wraps its text at the width of the view and grows to the height the text needs; "
        "a scroller shows while the text is taller than the view. This one is long enough to need it, so the "
        "scroller appears at its right edge. It says a little more than that, so that the text is taller "
        "than the view and a person looking at the picture sees the scroller.");
    split->addSubview(grid);
    split->addArrangedSubview(label);
    content->addSubview(split);

    auto password = std::make_shared<SecureTextField>(Rect{20, 18, 300, 24});
    password->setStringValue("secret");
    auto reveal = create<VXTextFieldAccessoryButton>(Rect{330, 18, 24, 24});
    reveal->setImage(testkit::imageWith({testkit::solidBitmap(16, 16, {60, 60, 60, 255})}));
    auto copy = create<VXTextFieldAccessoryButton>(Rect{360, 18, 44, 24});
    copy->setTitle("Copy");
    for (const auto& view : std::vector<ViewPtr>{password, reveal, copy}) content->addSubview(view);

    auto picture = testkit::writeSnapshot(*window, "controls-gallery");
    ASSERT_TRUE(picture);
    auto png = testkit::readSnapshot("controls-gallery");
    ASSERT_TRUE(png);
    // The one-point divider in its custom colour, between the panes.
    auto divider = split->dividerRect(0);
    // Half a point puts the sample in the middle of the one-point strip. The split view starts at
    // x = 0, so its own x is also the window's, and y = 150 lies within its span from 60 to 240.
    auto onDivider = pixelAtPoint(*png, divider.minX() + 0.5, 150);
    EXPECT_GT(onDivider.red, 200);
    EXPECT_LT(onDivider.green, 80);
    // The first row's left icon (red) at the grid's top left, drawn top down.
    EXPECT_TRUE(testkit::near(pixelAtPoint(*png, 4 + 2 + 8, 60 + 180 - (4 + 1 + 8)), testkit::red, 8));
    // The accessory button's flat fill: the control colour, not the window's.
    auto fill = pixelAtPoint(*png, 332, 21);
    // The sample lies 2 points right of and 3 above the reveal button's corner at (330, 18), near
    // the edge of its frame.
    EXPECT_GT(fill.red, 240) << "the light control colour";
    // Bullets in the secure field: dark pixels where the text is.
    int dark = 0;
    // Scans 76 by 16 points inside the password field, starting 4 points in from its left and
    // bottom edges.
    for (int x = 24; x < 100; ++x)
        for (int y = 22; y < 38; ++y)
            if (pixelAtPoint(*png, x, y).red < 100) ++dark;
    // A low bound is enough to show that something dark was drawn, without tying the test to the
    // exact shape of the bullets.
    EXPECT_GT(dark, 10);
}
