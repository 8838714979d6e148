/*
 * Builds small bitmaps in memory, runs one image helper on them and compares sizes, representation
 * counts and single pixels with values worked out by hand. Helpers that take raw data are fed by
 * png(), and results that hold several representations are read back through bitmapAt(). Pixels
 * that went through blending are compared with a tolerance, while cut-away pixels and plain fills
 * are mostly compared exactly. Failure has two forms that the tests keep apart: a null result, and
 * a valid image without representations. The tests that replace the current graphics context or
 * write files to disk undo that themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include <OrvexSDKKit/extensions/DataImageExtensions.h>
#include <OrvexSDKKit/extensions/ImageExtensions.h>
#include <OrvexSDKKit/platform/values/Base64.h>
#include <OrvexSDKKit/platform/graphics/GraphicsContext.h>
#include <OrvexSDKKit/platform/graphics/VectorImageRep.h>
#include <OrvexSDKKit/testing/ImageFixtures.h>

namespace {

using platform::BitmapImageRep;
using platform::Color;
using platform::Image;
using platform::ImagePtr;
using platform::Pixel;
using platform::Rect;
using platform::Size;

// The encoder's result is dereferenced without a check, so the argument must be a bitmap that can
// be written as PNG.
platform::Data png(const platform::BitmapImageRepPtr& representation) {
    return *representation->representationUsingType(BitmapImageRep::FileType::png);
}

// An index past the end throws from at(), and a representation of another kind, such as a PDF
// page, comes back as null. A caller that dereferences the result must know that the index exists
// and holds a bitmap.
platform::BitmapImageRepPtr bitmapAt(const ImagePtr& image, std::size_t index) {
    return std::dynamic_pointer_cast<BitmapImageRep>(image->representations().at(index));
}

// A vector page that fills its bounds with one colour.
std::shared_ptr<platform::PDFImageRep> solidPage(Size size, double red, double green, double blue) {
    // The lambda copies the size and the components, because the page is drawn after this function
    // has returned.
    return std::make_shared<platform::PDFImageRep>(Rect{{0, 0}, size}, [=](platform::GraphicsContext& context) {
        context.setFillComponents(red, green, blue, 1);
        context.fill(Rect{{0, 0}, size});
    });
}

// Left half opaque, right half transparent.
platform::BitmapImageRepPtr leftHalf(int side, Pixel pixel) {
    // The division is integral: with a side of 4, columns 0 and 1 get the pixel and columns 2 and
    // 3 are transparent.
    return testkit::bitmapOf(side, side, [=](int x, int) { return x < side / 2 ? pixel : testkit::transparent; });
}

// Being a macro, it reports a failure at the line of the test that used it. Both arguments appear
// twice, the second time only when the check fails, so they must have no side effects. A braced
// Pixel needs parentheses around it, or its commas would split it into several macro arguments.
#define EXPECT_PIXEL_NEAR(actual, expected)      \
    EXPECT_TRUE(testkit::near(actual, expected)) \
        << testing::PrintToString(actual) << " vs " << testing::PrintToString(expected)

TEST(DataImageExtensions, ResizingTruncatesToWholePixelsAndKeepsTheSizeInPoints) {
    // The fraction .9 tells truncation from rounding: 10.9 must give 10 pixels, where rounding
    // would give 11. The size in points keeps both fractions.
    auto resized = vx_resizedImageRepresentation(png(testkit::solidBitmap(4, 4, testkit::red)), {10.9, 20.2});
    ASSERT_TRUE(resized);
    EXPECT_EQ(resized->pixelsWide(), 10);
    EXPECT_EQ(resized->pixelsHigh(), 20);
    EXPECT_EQ(resized->size(), (Size{10.9, 20.2}));
    EXPECT_EQ(resized->colorSpaceName(), BitmapImageRep::ColorSpaceName::calibratedRGB);
    EXPECT_PIXEL_NEAR(resized->colorAt(3, 10), testkit::red);

    // Doubling 4 to 8 pixels moves the edge between the halves to x = 4. The samples at x = 1 and
    // x = 6 stay clear of it, where interpolation could mix the two sides.
    auto exact = vx_resizedImageRepresentation(png(leftHalf(4, testkit::blue)), {8, 8});
    ASSERT_TRUE(exact);
    EXPECT_PIXEL_NEAR(exact->colorAt(1, 4), testkit::blue);
    EXPECT_PIXEL_NEAR(exact->colorAt(6, 4), testkit::transparent);
}

TEST(DataImageExtensions, ResizingGivesNothingForBadInput) {
    auto image = png(testkit::solidBitmap(2, 2, testkit::red));
    EXPECT_FALSE(vx_resizedImageRepresentation(platform::Data::fromString("no image"), {8, 8}));
    // The sizes cover a width that truncates to zero pixels, a negative side, NaN, infinity and an
    // enormous area. 20000 x 1 holds few pixels, so its refusal shows that one overlong side is
    // enough.
    for (Size size : {Size{0.5, 8}, Size{8, -1}, Size{NAN, 8}, Size{8, INFINITY}, Size{1e12, 1e12}, Size{20000, 1}})
        EXPECT_FALSE(vx_resizedImageRepresentation(image, size)) << size.width << " x " << size.height;
}

TEST(DataImageExtensions, TintingShadesByLuminanceAndKeepsTransparency) {
    // The components are not multiplied by alpha: halfWhite is full white at about half opacity,
    // which lets the test separate the effect on colour from the effect on alpha.
    const Pixel grey{128, 128, 128, 255}, halfWhite{255, 255, 255, 128};
    auto source = testkit::bitmapOf(5, 1, [&](int x, int) {
        const Pixel pixels[] = {testkit::white, testkit::black, testkit::transparent, grey, halfWhite};
        return pixels[x];
    });
    auto tint = Color::sRGB(1, 0.5, 0);
    auto tinted = std::dynamic_pointer_cast<BitmapImageRep>(vx_tintedImageRepresentation(png(source), *tint));
    ASSERT_TRUE(tinted);
    EXPECT_PIXEL_NEAR(tinted->colorAt(0, 0), (Pixel{191, 96, 0, 255}));  // white becomes 0.75 × tint
    EXPECT_PIXEL_NEAR(tinted->colorAt(1, 0), testkit::black);
    EXPECT_EQ(tinted->colorAt(2, 0), testkit::transparent);
    // Grey is 128 / 255, about 0.5, so the shade is 0.75 × 0.5 = 0.376 of the tint: 0.376 × 255 =
    // 96 for red, and half of that for green.
    EXPECT_PIXEL_NEAR(tinted->colorAt(3, 0), (Pixel{96, 48, 0, 255}));
    // The colour equals that of opaque white and only the alpha differs, so the luminance has to
    // be taken before alpha is applied.
    EXPECT_PIXEL_NEAR(tinted->colorAt(4, 0), (Pixel{191, 96, 0, 128}));

    EXPECT_FALSE(vx_tintedImageRepresentation(platform::Data::fromString("no image"), *tint));
    // The source is the same one that was tinted successfully above, so the null result can only
    // come from the pattern colour.
    auto pattern = Color::pattern(testkit::imageWith({testkit::solidBitmap(1, 1, testkit::red)}));
    EXPECT_FALSE(vx_tintedImageRepresentation(png(source), *pattern));
}

// Three sources are compared: two bitmaps, which are tinted one by one in their order; a vector
// page without any bitmap, which is first rendered to one; and an image of zero size, from which
// nothing can be rendered. The last still gives an image, only an empty one.
TEST(ImageExtensions, TintedImageTintsEachBitmapOrElseTheGeneratedOne) {
    auto tint = Color::sRGB(0, 0, 1);
    auto bitmaps = testkit::imageWith(
        {testkit::solidBitmap(2, 2, testkit::white), testkit::solidBitmap(4, 4, testkit::white)});
    auto tinted = vx_tintedImage(*bitmaps, *tint);
    ASSERT_EQ(tinted->representations().size(), 2u);
    EXPECT_EQ(tinted->size(), bitmaps->size());
    // Pixel (3, 3) exists only in the 4 x 4 bitmap, so this also confirms that the larger one
    // stayed at index 1. Blue is 0.75 × 255 = 191.
    EXPECT_PIXEL_NEAR(bitmapAt(tinted, 1)->colorAt(3, 3), (Pixel{0, 0, 191, 255}));

    auto page = std::make_shared<Image>(Size{3, 3});
    page->addRepresentation(solidPage({3, 3}, 1, 1, 1));
    auto fromPage = vx_tintedImage(*page, *tint);
    ASSERT_EQ(fromPage->representations().size(), 1u);
    // The rendered bitmap follows the scale of the main screen, so 3 points become 3 pixels only
    // at a scale of 1.
    EXPECT_EQ(bitmapAt(fromPage, 0)->pixelsWide(), 3);
    EXPECT_PIXEL_NEAR(bitmapAt(fromPage, 0)->colorAt(1, 1), (Pixel{0, 0, 191, 255}));

    EXPECT_TRUE(vx_tintedImage(Image(Size{0, 0}), *tint)->representations().empty());
}

// A bitmap is tinted from its pixels, as its TIFF bytes would be, and keeps
// its size in points exactly (the file's resolution would round it).
TEST(ImageExtensions, TintingABitmapMatchesTintingItsFile) {
    auto pixels = platform::Bitmap::create(20, 14);
    // The factors keep each component within a byte: the largest values are 19 × 13 = 247, 13 × 18
    // = 234, 19 × 13 = 247 and 19 × 12 + 13 = 241. No cast wraps, and alpha runs from 0 upwards,
    // so transparent and translucent pixels are covered as well.
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 20; ++x)
            pixels->setPixel(x, y,
                             {static_cast<std::uint8_t>(x * 13), static_cast<std::uint8_t>(y * 18),
                              static_cast<std::uint8_t>(x * y), static_cast<std::uint8_t>(x * 12 + y)});
    BitmapImageRep representation(pixels);
    representation.setSize({10.3, 7.1});
    // The tint has an alpha of its own, so both routes must also agree on how that is applied.
    auto tint = Color::sRGB(0.2, 0.6, 0.9, 0.8);
    auto direct = std::dynamic_pointer_cast<BitmapImageRep>(vx_tintedImageRepresentation(representation, *tint));
    auto viaFile = std::dynamic_pointer_cast<BitmapImageRep>(
        vx_tintedImageRepresentation(*representation.TIFFRepresentation(), *tint));
    ASSERT_TRUE(direct && viaFile);
    // All 280 pixel words are compared bit for bit, without the tolerance used elsewhere, because
    // both routes should do the same arithmetic on the same input.
    EXPECT_TRUE(std::equal(direct->bitmap()->words(), direct->bitmap()->words() + 20 * 14, viaFile->bitmap()->words()));
    EXPECT_EQ(direct->size(), (Size{10.3, 7.1}));

    // One side of zero makes the whole size unusable: the result takes both sides from the pixel
    // counts, so the valid height of 7.1 is replaced by 14 too.
    representation.setSize({0, 7.1});
    EXPECT_EQ(vx_tintedImageRepresentation(representation, *tint)->size(), (Size{20, 14}));
}

TEST(ImageExtensions, MaskingCutsTheImageAtEverySize) {
    auto image = testkit::imageWith({testkit::solidBitmap(4, 4, testkit::red)});
    // The flag is set on the source only, to see that the masked image takes it over.
    image->setTemplate(true);
    auto mask = testkit::imageWith({leftHalf(4, testkit::black)});
    auto masked = vx_imageWithMask(*image, *mask, {{16, 16}, {32, 32}});
    ASSERT_TRUE(masked);
    // The image keeps the 4 x 4 points of its source although its representations measure 16 and
    // 32.
    EXPECT_EQ(masked->size(), (Size{4, 4}));
    EXPECT_TRUE(masked->isTemplate());
    ASSERT_EQ(masked->representations().size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        auto bitmap = bitmapAt(masked, i);
        double side = i == 0 ? 16 : 32;
        EXPECT_EQ(bitmap->size(), (Size{side, side}));
        // The mask's edge lies at half the side, 8 or 16. Column 2 is well inside the opaque half
        // and column side - 2 well inside the transparent one, so scaling blur at the edge cannot
        // affect either sample.
        EXPECT_PIXEL_NEAR(bitmap->colorAt(2, int(side) / 2), testkit::red);
        EXPECT_EQ(bitmap->colorAt(int(side) - 2, int(side) / 2), testkit::transparent);
    }
    // An empty list of sizes is a valid request and gives an image without representations,
    // whereas a mask with nothing to draw gives null.
    EXPECT_TRUE(vx_imageWithMask(*image, *mask, {})->representations().empty());
    EXPECT_FALSE(vx_imageWithMask(*image, Image(Size{4, 4}), {{16, 16}}));
    // The image serves as its own overlay here, so the empty mask is the only input that can cause
    // the null result.
    EXPECT_FALSE(vx_maskedImageWithOverlay(*image, *image, Image(Size{4, 4}), {{16, 16}}));
}

TEST(ImageExtensions, OverlayIsDrawnOverEachBitmapAtItsPointSize) {
    // This bitmap has 8 x 8 pixels for 4 x 4 points. Next to a plain 4 x 4 bitmap it shows that
    // the output follows the points and not the pixels.
    auto retina = testkit::solidBitmap(8, 8, testkit::red);
    retina->setSize({4, 4});
    auto image = testkit::imageWith({testkit::solidBitmap(4, 4, testkit::red), retina});
    auto overlay = testkit::imageWith({leftHalf(4, Pixel{0, 0, 255, 128})});
    auto result = vx_imageWithOverlay(*image, *overlay);
    ASSERT_EQ(result->representations().size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        auto bitmap = bitmapAt(result, i);
        EXPECT_EQ(bitmap->pixelsWide(), 4) << "redrawn at its point size";
        // Blue at 128 / 255 over opaque red leaves 255 - 128 = 127 of the red and adds 128 of
        // blue; the alpha stays full.
        EXPECT_PIXEL_NEAR(bitmap->colorAt(0, 1), (Pixel{127, 0, 128, 255}));
        EXPECT_PIXEL_NEAR(bitmap->colorAt(3, 1), testkit::red);
    }

    // Unlike tinting, the overlay does not render a bitmap from a vector page: with no bitmap to
    // draw on, the result is empty but keeps the size.
    auto pdfOnly = std::make_shared<Image>(Size{5, 5});
    pdfOnly->addRepresentation(solidPage({5, 5}, 0, 1, 0));
    auto none = vx_imageWithOverlay(*pdfOnly, *overlay);
    EXPECT_TRUE(none->representations().empty());
    EXPECT_EQ(none->size(), (Size{5, 5}));

    // The mask applies to the combined picture: the left half keeps the blend, and the right half,
    // plain red before, is cut away. One requested size gives one representation, although the
    // source has two.
    auto masked = vx_maskedImageWithOverlay(*image, *overlay, *testkit::imageWith({leftHalf(4, testkit::black)}),
                                            {{4, 4}});
    ASSERT_TRUE(masked);
    ASSERT_EQ(masked->representations().size(), 1u);
    EXPECT_PIXEL_NEAR(bitmapAt(masked, 0)->colorAt(0, 1), (Pixel{127, 0, 128, 255}));
    EXPECT_EQ(bitmapAt(masked, 0)->colorAt(3, 1), testkit::transparent);
}

TEST(ImageExtensions, DimmingDrawsAtTheOpacity) {
    auto dimmed = vx_dimmedImage(*testkit::imageWith({testkit::solidBitmap(2, 2, testkit::white)}), 0.25);
    EXPECT_EQ(dimmed->size(), (Size{2, 2}));
    ASSERT_EQ(dimmed->representations().size(), 1u);
    // The opacity goes into alpha alone: 0.25 × 255 is about 64, while the colour stays white.
    EXPECT_PIXEL_NEAR(bitmapAt(dimmed, 0)->colorAt(1, 1), (Pixel{255, 255, 255, 64}));
}

TEST(ImageExtensions, InversionFlipsColoursAndKeepsAlpha) {
    // Translucent black must become translucent white, which holds only if the colour is inverted
    // without its alpha multiplied in.
    auto source = testkit::bitmapOf(2, 1, [](int x, int) { return x == 0 ? testkit::red : Pixel{0, 0, 0, 128}; });
    auto inverted = vx_invertedImage(*testkit::imageWith({source}));
    ASSERT_TRUE(inverted);
    EXPECT_EQ(inverted->size(), (Size{2, 1}));
    EXPECT_PIXEL_NEAR(bitmapAt(inverted, 0)->colorAt(0, 0), (Pixel{0, 255, 255, 255}));
    EXPECT_PIXEL_NEAR(bitmapAt(inverted, 0)->colorAt(1, 0), (Pixel{255, 255, 255, 128}));
    EXPECT_FALSE(vx_invertedImage(Image(Size{2, 2})));
}

TEST(ImageExtensions, ColourSwatchesFillOrRoundTheirCorners) {
    auto colour = Color::sRGB(0, 1, 0);
    auto square = vx_imageWithColor(colour, {16, 16}, 0)->cgImage();
    auto rounded = vx_imageWithColor(colour, {16, 16}, 4)->cgImage();
    ASSERT_TRUE(square && rounded);
    // All four corners are probed, since a radius of 4 must clear the outermost pixel of each one,
    // while a radius of 0 must leave them filled.
    for (auto [x, y] : {std::pair{0, 0}, {15, 0}, {0, 15}, {15, 15}}) {
        EXPECT_EQ(square->pixelAt(x, y), testkit::green);
        EXPECT_EQ(rounded->pixelAt(x, y), testkit::transparent);
    }
    // The arcs take up 4 pixels at each end of the top edge, so its middle must still be filled
    // right up to the border.
    EXPECT_EQ(rounded->pixelAt(8, 0), testkit::green);
    EXPECT_EQ(rounded->pixelAt(8, 8), testkit::green);
}

TEST(ImageExtensions, UniformSize) {
    struct Case {
        Size before;
        bool keepAspect;
        Size after;
    } cases[] = {
        {{100, 50}, true, {32, 16}},  {{50, 100}, true, {16, 32}}, {{40, 40}, true, {32, 32}},
        {{100, 50}, false, {32, 32}}, {{0, 0}, true, {32, 32}},
    };
    for (const auto& c : cases) {
        Image image(c.before);
        image.addRepresentation(testkit::solidBitmap(3, 3, testkit::red));
        vx_setUniformSize(image, 32, c.keepAspect);
        EXPECT_EQ(image.size(), c.after) << c.before.width << " x " << c.before.height;
        // Only the size of the image changes; its representation keeps its own size in points.
        EXPECT_EQ(image.representations()[0]->size(), (Size{3, 3}));
    }
}

TEST(ImageExtensions, GeneratedBitmapIsAtScreenScaleAndLeavesTheCallersContext) {
    testkit::MainScreen retina(2);
    auto callers = platform::BitmapGraphicsContext::create(platform::Bitmap::create(1, 1), {1, 1});
    // A context is made current beforehand, so that the test can tell whether the helper restores
    // it after drawing into its own.
    platform::GraphicsContext::setCurrent(callers);
    auto image = testkit::imageWith({testkit::solidBitmap(16, 16, testkit::blue)});
    auto generated = vx_generatedBitmapImageRepresentation(*image);
    EXPECT_EQ(platform::GraphicsContext::current(), callers);
    // The context is cleared before the next ASSERT, which could leave the test early and pass the
    // context on to later tests.
    platform::GraphicsContext::setCurrent(nullptr);
    ASSERT_TRUE(generated);
    EXPECT_EQ(generated->pixelsWide(), 32);
    EXPECT_EQ(generated->pixelsHigh(), 32);
    EXPECT_EQ(generated->size(), (Size{16, 16}));
    // 32 pixels of 4 bytes each, with no padding at the end of a row.
    EXPECT_EQ(generated->bytesPerRow(), 128);
    EXPECT_PIXEL_NEAR(generated->colorAt(20, 20), testkit::blue);
    // Half a point would make one whole pixel at scale 2 but is refused all the same.
    EXPECT_FALSE(vx_generatedBitmapImageRepresentation(Image(Size{0.5, 20})));
    EXPECT_FALSE(vx_generatedBitmapImageRepresentation(Image(Size{NAN, 20})));
}

TEST(ImageExtensions, ResizedImageKeepsTheTemplateFlag) {
    auto image = testkit::imageWith({testkit::solidBitmap(8, 8, testkit::red)});
    image->setTemplate(true);
    auto resized = vx_resizedImage(*image, {4, 4});
    EXPECT_TRUE(resized->isTemplate());
    EXPECT_EQ(resized->size(), (Size{4, 4}));
    EXPECT_PIXEL_NEAR(resized->cgImage()->pixelAt(2, 2), testkit::red);
}

TEST(ImageExtensions, Base64AndPNG) {
    auto image = testkit::imageWith({leftHalf(4, testkit::blue)});
    auto text = vx_base64EncodedPNGString(*image);
    ASSERT_TRUE(text);
    std::string broken;
    // A newline follows every 10 characters. As 10 is not a multiple of 4, breaks also fall inside
    // the groups of four that Base64 decodes together, so the decoder must skip them anywhere.
    for (std::size_t i = 0; i < text->size(); i += 10) broken += text->substr(i, 10) + "\n";
    auto decoded = vx_imageFromBase64(broken);
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->representations().size(), 1u);
    EXPECT_EQ(bitmapAt(decoded, 0)->colorAt(1, 1), testkit::blue);
    EXPECT_EQ(bitmapAt(decoded, 0)->colorAt(3, 1), testkit::transparent);
    EXPECT_TRUE(vx_bitmapImageRepresentationFromBase64(broken));

    // The three failures differ: valid Base64 that holds no image, text made of padding alone, and
    // an image with nothing to encode.
    EXPECT_FALSE(vx_imageFromBase64(platform::base64Encode(platform::Data::fromString("plain text"))));
    EXPECT_FALSE(vx_bitmapImageRepWithBase64String("===="));
    EXPECT_FALSE(vx_pngData(Image(Size{4, 4})));
}

TEST(ImageExtensions, LoadingFromFiles) {
    // The process number in the name keeps test runs at the same time out of each other's folder.
    auto folder = std::filesystem::temp_directory_path() / ("image-files-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    auto write = [&](const char* name, const platform::Data& data) {
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before its path is returned.
        std::ofstream(folder / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
        return (folder / name).string();
    };
    auto one = write("icon.png", png(testkit::solidBitmap(2, 2, testkit::red)));
    auto two = write("icon@2x.png", png(testkit::solidBitmap(4, 4, testkit::red)));

    auto both = vx_imageWithFilePath(one, two, false);
    ASSERT_EQ(both->representations().size(), 2u);
    EXPECT_EQ(both->representations()[1]->pixelsWide(), 4);
    EXPECT_EQ(vx_imageWithFilePath(one, std::string(), false)->representations().size(), 1u);
    // With false as the last argument a missing file still gives an image, just without
    // representations; with true, as below, it gives null.
    auto missing = vx_imageWithFilePath((folder / "missing.png").string(), std::nullopt, false);
    ASSERT_TRUE(missing);
    EXPECT_TRUE(missing->representations().empty());
    EXPECT_FALSE(vx_imageWithFilePath((folder / "missing.pdf").string(), std::nullopt, true));
    EXPECT_TRUE(vx_imageWithFilePath(one, std::nullopt, true));

    auto bundle = std::make_shared<platform::Bundle>(folder.string());
    auto loaded = vx_image("icon.png", *bundle, true);
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->isTemplate());
    EXPECT_FALSE(vx_image("nothing.png", *bundle));
    // The folder goes last, because the bundle lookups above still read from it.
    std::filesystem::remove_all(folder);
}

TEST(ImageExtensions, NamedImageIsFlaggedInPlace) {
    auto image = std::make_shared<Image>(Size{1, 1});
    image->setName("ImageExtensionsTest.Named");
    // The lookup returns the very same object and not a copy, so the template flag becomes visible
    // to everyone who holds the image.
    EXPECT_EQ(vx_named("ImageExtensionsTest.Named", true), image);
    EXPECT_TRUE(image->isTemplate());
    EXPECT_FALSE(vx_named("ImageExtensionsTest.Missing", true));
    image->setName("");
}

TEST(ImageExtensions, BitmapDataBecomesRepresentationsInOrder) {
    auto image = vx_imageWithBitmapData(png(testkit::solidBitmap(2, 2, testkit::red)),
                                        png(testkit::solidBitmap(4, 4, testkit::red)));
    ASSERT_EQ(image->representations().size(), 2u);
    EXPECT_EQ(image->representations()[0]->pixelsWide(), 2);
    EXPECT_EQ(image->representations()[1]->pixelsWide(), 4);
    // Data that cannot be decoded is left out, and the result is an empty image instead of null.
    EXPECT_TRUE(vx_imageWithBitmapData(platform::Data::fromString("x"), std::nullopt)->representations().empty());
}

}  // namespace
