/*
 * Exercises Image from its representations up to its name registry. The first tests build images
 * from bitmaps and a drawn vector page, then check size, copying, the choice of representation and
 * conversion to a bitmap. Others draw into an image through the current graphics context, and look
 * images up by name or load them from files. The current context, the main bundle and the
 * registered names outlive a single call, so the tests that change them put them back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include <OrvexSDKKit/platform/bundles/Bundle.h>
#include <OrvexSDKKit/platform/graphics/GraphicsContext.h>
#include <OrvexSDKKit/platform/graphics/GraphicsContextScope.h>
#include <OrvexSDKKit/platform/graphics/Image.h>
#include <OrvexSDKKit/platform/graphics/VectorImageRep.h>
#include <OrvexSDKKit/testing/ImageFixtures.h>

namespace {

using platform::BitmapImageRep;
using platform::GraphicsContext;
using platform::Image;
using platform::PDFImageRep;
using platform::Rect;
using platform::Size;

// A vector page: its left half red, its right half blue.
std::shared_ptr<PDFImageRep> halvesPage(double width, double height) {
    // The drawing lambda captures width and height by value, since it runs later, when the page is
    // drawn and this function has returned.
    return std::make_shared<PDFImageRep>(Rect(0, 0, width, height), [=](GraphicsContext& context) {
        context.setFillComponents(1, 0, 0, 1);
        context.fill(Rect(0, 0, width / 2, height));
        context.setFillComponents(0, 0, 1, 1);
        context.fill(Rect(width / 2, 0, width / 2, height));
    });
}

TEST(Image, TakesTheFirstRepresentationsSizeUntilOneIsSet) {
    auto image = testkit::imageWith(
        {testkit::solidBitmap(8, 4, testkit::red), testkit::solidBitmap(16, 8, testkit::red)});
    // The 16 by 8 bitmap comes second and has no say. An explicit size then wins over the
    // representations, and an image with neither has size zero.
    EXPECT_EQ(image->size(), (Size{8, 4}));
    image->setSize({3, 3});
    EXPECT_EQ(image->size(), (Size{3, 3}));
    EXPECT_EQ(Image().size(), (Size{0, 0}));
}

TEST(Image, CopiesShareNoRepresentation) {
    auto image = testkit::imageWith({testkit::solidBitmap(2, 2, testkit::red)});
    image->setTemplate(true);
    auto copy = std::dynamic_pointer_cast<Image>(image->copy());
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->isTemplate());
    auto copied = std::dynamic_pointer_cast<BitmapImageRep>(copy->representations().at(0));
    // The copy is changed at three levels: a pixel, the representation's size and the list itself.
    // The original must keep its red pixel, its 2 by 2 size and its one representation, so a copy
    // that shared any of these would fail.
    copied->bitmap()->setPixel(0, 0, testkit::blue);
    copied->setSize({1, 1});
    copy->removeAllRepresentations();
    ASSERT_EQ(image->representations().size(), 1u);
    auto original = std::dynamic_pointer_cast<BitmapImageRep>(image->representations()[0]);
    EXPECT_EQ(original->colorAt(0, 0), testkit::red);
    EXPECT_EQ(original->size(), (Size{2, 2}));
}

TEST(Image, PicksTheRepresentationThatSuitsTheRectangle) {
    auto small = testkit::solidBitmap(8, 8, testkit::red), medium = testkit::solidBitmap(32, 32, testkit::red),
         large = testkit::solidBitmap(64, 64, testkit::red);
    // The bitmaps are listed out of order so that position cannot decide. For 20 by 20 the 8 is
    // too small and 32 is the smallest that covers it; for 100 by 100 none does, and the largest
    // is taken.
    auto bitmaps = testkit::imageWith({large, small, medium});
    EXPECT_EQ(bitmaps->bestRepresentation(Rect(0, 0, 32, 32)), medium);
    EXPECT_EQ(bitmaps->bestRepresentation(Rect(0, 0, 20, 20)), medium);
    EXPECT_EQ(bitmaps->bestRepresentation(Rect(0, 0, 100, 100)), large);
    auto page = halvesPage(10, 10);
    // The bitmap wins where it fits exactly. At 20 by 20 both are smaller than the rectangle, and
    // the page is preferred because it can be drawn at any scale.
    auto mixed = testkit::imageWith({small, page});
    EXPECT_EQ(mixed->bestRepresentation(Rect(0, 0, 8, 8)), small);
    EXPECT_EQ(mixed->bestRepresentation(Rect(0, 0, 20, 20)), page);
    EXPECT_FALSE(Image().bestRepresentation(Rect(0, 0, 1, 1)));
}

TEST(Image, HandsOutExactBitmapsAndDrawsEverythingElse) {
    auto corners = testkit::bitmapOf(2, 2,
                                     [](int x, int y) { return x == 0 && y == 0 ? testkit::red : testkit::blue; });
    auto exact = testkit::imageWith({corners})->cgImage();
    ASSERT_TRUE(exact);
    EXPECT_EQ(exact->pixelAt(0, 0), testkit::red);
    EXPECT_EQ(exact->pixelAt(1, 1), testkit::blue);

    auto vector = testkit::imageWith({halvesPage(4, 2)});
    // The 4 by 2 page is stretched tenfold, so its colours meet at x = 20: pixel 5 lies in the red
    // half and pixel 35 in the blue one.
    auto drawn = vector->cgImage(Rect(0, 0, 40, 20));
    ASSERT_TRUE(drawn);
    EXPECT_EQ(drawn->width(), 40);
    EXPECT_EQ(drawn->pixelAt(5, 10), testkit::red);
    EXPECT_EQ(drawn->pixelAt(35, 10), testkit::blue);

    // Nothing comes back for an image without representations, even with a size set, nor for a
    // rectangle of zero width.
    EXPECT_FALSE(Image(Size{4, 4}).cgImage());
    EXPECT_FALSE(vector->cgImage(Rect(0, 0, 0, 5)));
}

TEST(Image, DrawingIntoAnImageLeavesTheCallersContextCurrent) {
    // With a screen scale of 2, the 3 by 2 point image below must get a bitmap of 6 by 4 pixels
    // while its size stays in points.
    testkit::MainScreen retina(2);
    auto callers = platform::BitmapGraphicsContext::create(platform::Bitmap::create(1, 1), {1, 1});
    // The caller's context is current until the scope ends, also when an
    // assertion ends the test early.
    std::optional<platform::GraphicsContextScope> caller(std::in_place, callers);
    Image image(Size{3, 2});
    image.lockFocus();
    ASSERT_NE(GraphicsContext::current(), callers);
    // No colour is set first, so this also relies on black being the default fill.
    GraphicsContext::current()->fill(Rect(0, 0, 3, 1));
    image.unlockFocus();
    EXPECT_EQ(GraphicsContext::current(), callers);
    caller.reset();

    ASSERT_EQ(image.representations().size(), 1u);
    auto bitmap = std::dynamic_pointer_cast<BitmapImageRep>(image.representations()[0]);
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->pixelsWide(), 6);
    EXPECT_EQ(bitmap->pixelsHigh(), 4);
    EXPECT_EQ(bitmap->size(), (Size{3, 2}));
    // Drawing counts y from the bottom and colorAt from the top. The filled strip, one point high,
    // covers the bottom two pixel rows, 2 and 3, and row 0 stays transparent.
    EXPECT_EQ(bitmap->colorAt(0, 3), testkit::black);
    EXPECT_EQ(bitmap->colorAt(0, 0), testkit::transparent);
}

TEST(Image, TheApplicationIconIsAlwaysThere) {
    auto generic = Image::named(Image::standardApplicationIcon);
    ASSERT_TRUE(generic) << "without an icon of its own the application has the generic one";
    EXPECT_EQ(Image::named(Image::standardApplicationIcon), generic);
    EXPECT_EQ(generic->size(), (Size{32, 32}));
    ASSERT_FALSE(generic->representations().empty());
    EXPECT_TRUE(generic->representations().front()->isVector()) << "sharp at the outline's 16 points too";

    auto own = std::make_shared<Image>(Size{16, 16});
    own->setName(Image::standardApplicationIcon);
    EXPECT_EQ(Image::named(Image::standardApplicationIcon), own) << "an icon of the application's own comes first";
    // An empty name takes the image out of the registry, which uncovers the generic icon again and
    // leaves nothing behind for other tests.
    own->setName("");
    EXPECT_EQ(Image::named(Image::standardApplicationIcon), generic);
}

TEST(Image, NamedImagesAreRegisteredOrLoadedOnceFromTheMainBundle) {
    // The process id in the name keeps test processes running side by side out of each other's
    // folder.
    auto folder = std::filesystem::temp_directory_path() / ("images-named-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    auto png = testkit::solidBitmap(3, 3, testkit::green)->representationUsingType(BitmapImageRep::FileType::png);
    // The stream is a temporary that ends with this statement, so the file is flushed and closed
    // before the bundle is asked for it.
    std::ofstream(folder / "Swatch.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png->data()), static_cast<std::streamsize>(png->size()));
    auto previous = platform::Bundle::main();
    platform::Bundle::setMain(std::make_shared<platform::Bundle>(folder.string()));

    auto loaded = Image::named("Swatch.png");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->size(), (Size{3, 3}));
    // Comparing pointers shows that the second lookup returns the image already loaded instead of
    // decoding the file again.
    EXPECT_EQ(Image::named("Swatch.png"), loaded);
    EXPECT_EQ(Image::named("Swatch"), Image::named("Swatch"));
    EXPECT_FALSE(Image::named("Missing.png"));
    // The file exists, but a full path is not accepted as a resource name; resources are named
    // relative to the bundle.
    EXPECT_FALSE(Image::fromBundleResource(*platform::Bundle::main(), (folder / "Swatch.png").string()));

    auto registered = std::make_shared<Image>(Size{1, 1});
    registered->setName("Registered For Test");
    EXPECT_EQ(Image::named("Registered For Test"), registered);
    registered->setName("");
    EXPECT_FALSE(Image::named("Registered For Test"));

    platform::Bundle::setMain(previous);
    std::filesystem::remove_all(folder);
}

TEST(Image, FilesThatAreMissingOrNoImageGiveNothing) {
    EXPECT_FALSE(Image::contentsOfFile("/nonexistent/picture.png"));
    // The root folder does exist, so this covers a path that can be found but holds no image data,
    // unlike the line above.
    EXPECT_FALSE(Image::contentsOfFile("/"));
}

}  // namespace
