/*
 * Checks palettes through their whole life: reading from JSON, lookup by name, index and identity,
 * writing back to JSON and to a file, conversion from a colour list, and the drawn terminal
 * preview. Reading tests feed text through readingError or withJSONData and look at either the
 * error or the palette that results. Writing tests read the output back, and use a colour outside
 * the sRGB range to make encoding fail. The image tests sample single pixels of the bitmap and
 * compare them with colours converted by pixelOf.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "PaletteTestSupport.h"
#include <OrvexSDKKit/palettes/VXColorPalette.h>
#include <OrvexSDKKit/platform/files/FileError.h>
#include <OrvexSDKKit/platform/files/FileIO.h>
#include <OrvexSDKKit/platform/values/NotFound.h>
#include <OrvexSDKKit/testing/ScratchDirectory.h>

namespace {

using palettetests::hex;
using palettetests::hexOf;
using palettetests::json;
using palettetests::wideColor;

// A member without the outer braces, so that a case can put a "paletteName" before it and wrap
// both with file().
const char* const validColors = R"("colors": [{"name": "Red", "color": "#FF0000"}])";

std::string file(const std::string& members) { return "{" + members + "}"; }

platform::ErrorPtr readingError(const std::string& text) {
    platform::ErrorPtr error;
    auto palette = VXColorPalette::withJSONData(json(text), &error);
    // Exactly one of the two must be set: a palette without an error, or an error without a
    // palette.
    EXPECT_EQ(palette == nullptr, error != nullptr) << text;
    return error;
}

TEST(VXColorPaletteReading, RefusesFilesWithoutNameOrColors) {
    struct Case {
        std::string text;
        VXColorPalette::Errors error;
    };
    // The order of the checks shows in the cases: the top level must be an object, then the name
    // is judged, then the colours. "{}" lacks both members and reports the name. In the last case
    // one "color" that is a number refuses the whole file, although the entry before it is valid.
    const Case cases[] = {
        {"[]", VXColorPalette::Errors::invalidJSONFormat},
        {R"([{"paletteName": "A"}])", VXColorPalette::Errors::invalidJSONFormat},
        {"{}", VXColorPalette::Errors::invalidJSONPaletteName},
        {file(std::string(R"("paletteName": 5, )") + validColors), VXColorPalette::Errors::invalidJSONPaletteName},
        {file(std::string(R"("paletteName": "", )") + validColors), VXColorPalette::Errors::invalidJSONPaletteName},
        {file(R"("paletteName": "A")"), VXColorPalette::Errors::invalidJSONColors},
        {file(R"("paletteName": "A", "colors": [])"), VXColorPalette::Errors::invalidJSONColors},
        {file(R"("paletteName": "A", "colors": {"name": "Red"})"), VXColorPalette::Errors::invalidJSONColors},
        {file(R"("paletteName": "A", "colors": ["#FF0000"])"), VXColorPalette::Errors::invalidJSONColors},
        {file(R"("paletteName": "A", "colors": [{"name": "Red", "color": "#FF0000"}, {"name": "N", "color": 5}])"),
         VXColorPalette::Errors::invalidJSONColors},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto error = readingError(c.text);
        EXPECT_TRUE(platform::isError(error, c.error));
        EXPECT_EQ(error->localizedDescription(), platform::ErrorEnumInfo<VXColorPalette::Errors>::description(c.error));
    }
}

TEST(VXColorPaletteReading, PassesOnTheJSONReadersErrorForText) {
    // These texts fail before any palette rule applies: bare values at the top level, empty or
    // cut-off text, a byte that is not valid UTF-8, and numbers such as 1e400 that are too large
    // for a double. The reader's own error must come through unchanged, not as one of the
    // palette's.
    for (std::string text : {"12", "\"name\"", "", "{\"paletteName\": ", "{\"paletteName\": \"\xff\"}", "nonsense",
                             "{\"terminal\": 1e400}", "{\"paletteName\": \"A\", \"userInterface\": -1e400}"}) {
        SCOPED_TRACE(text);
        auto error = readingError(text);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->domain(), platform::cocoaErrorDomain);
        EXPECT_EQ(error->code(), 3840);
    }
}

TEST(VXColorPaletteReading, TakesFlagsAsTheirTruthValue) {
    struct Case {
        const char* value;  // JSON text of "userInterface"; null leaves it out
        bool expected;
    };
    // A number is true unless it is zero, so 2.5 counts as true. Other types give false and not an
    // error, even the string "true" and a filled array.
    const Case cases[] = {
        {nullptr, false}, {"true", true}, {"false", false},    {"1", true},     {"0", false},
        {"2.5", true},    {"0.0", false}, {"\"true\"", false}, {"null", false}, {"[true]", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "absent");
        std::string members = R"("paletteName": "A", )";
        // Both flags get the same text, so one table covers the two; a null value leaves both
        // members out.
        if (c.value) members += std::string(R"("userInterface": )") + c.value + R"(, "terminal": )" + c.value + ", ";
        auto palette = VXColorPalette::withJSONData(json(file(members + validColors)));
        EXPECT_EQ(palette->userInterface(), c.expected);
        EXPECT_EQ(palette->terminal(), c.expected);
    }
}

TEST(VXColorPaletteReading, SkipsUnreadableColorsAndKeepsDuplicates) {
    auto palette = VXColorPalette::withJSONData(json(R"({
        "paletteName": "My.Palette", "ignored": [1, 2],
        "colors": [
            {"name": "Red", "color": "#FF0000"},
            {"name": "", "color": "#00FF00"},
            {"name": "Blue"},
            {"name": "Red", "color": "#800000", "terminalMapping": "ansiRed"}
        ]})"));
    // The dot is dropped from the name because a dot separates palette and colour in an address.
    EXPECT_EQ(palette->name(), "MyPalette");
    // Two of the four entries remain: the one with an empty name and the one without a "color" are
    // skipped, while the second "Red" is kept.
    ASSERT_EQ(palette->numberOfColors(), 2);
    EXPECT_EQ(hexOf(palette->colorAtIndex(0)->color()), "#FF0000");
    EXPECT_EQ(hexOf(palette->colorAtIndex(1)->color()), "#800000");
    // With two colours of one name the first wins; the second can be reached only by index.
    EXPECT_EQ(palette->colorNamed("Red"), palette->colorAtIndex(0));
    EXPECT_EQ(palette->colorAtIndex(1)->colorPalette(), palette);

    auto empty = VXColorPalette::withJSONData(json(file(R"("paletteName": "A", "colors": [{"name": "Red"}])")));
    // Entries that are all unreadable give an empty palette, whereas an empty "colors" array is
    // refused with invalidJSONColors.
    EXPECT_EQ(empty->numberOfColors(), 0);
}

TEST(VXColorPaletteLookUp, StripsOnlyItsOwnNameAsPrefix) {
    auto palette = std::make_shared<VXColorPalette>("Basic");
    auto red = std::make_shared<VXColor>("Red", hex("#FF0000"));
    auto dotted = std::make_shared<VXColor>(".Red", hex("#FF0000"));
    auto nested = std::make_shared<VXColor>("X.Y", hex("#FF0000"));
    palette->addColor(red);
    palette->addColor(nested);
    struct Case {
        const char* name;
        VXColorPtr expected;
    };
    // A prefix is removed only if it is this palette's name. "X.Y" is therefore looked up whole
    // and found, and "Other.Red" is not cut down to "Red". ".Red" finds nothing, since an empty
    // prefix is not stripped either.
    const Case cases[] = {
        {"Red", red},        {"Basic.Red", red}, {"Other.Red", nullptr}, {".Red", nullptr},
        {"Basic.", nullptr}, {"red", nullptr},   {"Basic.X.Y", nested},  {"X.Y", nested},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(palette->colorNamed(c.name), c.expected);
    }
    // Added only after the table has run, because the table expects ".Red" to be missing.
    palette->addColor(dotted);
    EXPECT_EQ(palette->colorNamed(".Red"), dotted);
}

// The count is the count of `colors`, also where a subclass gives those.
TEST(VXColorPaletteLookUp, TheCountFollowsTheColorsASubclassGives) {
    struct Doubled : VXColorPalette {
        using VXColorPalette::VXColorPalette;
        std::vector<VXColorPtr> colors() const override {
            auto own = ownColors();
            // Appends from ownColors() and not from `own`, since inserting a vector's own range
            // into itself is not allowed. Both calls must refer to the same list for the range to
            // be valid.
            own.insert(own.end(), ownColors().begin(), ownColors().end());
            return own;
        }
    };
    struct Plain : VXColorPalette {
        using VXColorPalette::VXColorPalette;
    };
    auto doubled = std::make_shared<Doubled>("D");
    auto plain = std::make_shared<Plain>("P");
    for (const std::shared_ptr<VXColorPalette>& palette :
         {std::shared_ptr<VXColorPalette>(doubled), std::shared_ptr<VXColorPalette>(plain)}) {
        palette->addColor(std::make_shared<VXColor>("Red", hex("#FF0000")));
        palette->addColor(std::make_shared<VXColor>("Blue", hex("#0000FF")));
    }
    // Two colours were added and the override gives them twice, so the count is 4 while valid
    // indexes still end at 1.
    EXPECT_EQ(doubled->numberOfColors(), 4);
    EXPECT_EQ(doubled->colorAtIndex(3), nullptr);  // addressing stays on the own list
    EXPECT_EQ(plain->numberOfColors(), 2);
}

TEST(VXColorPaletteLookUp, AddressesByIndexAndIdentity) {
    auto palette = std::make_shared<VXColorPalette>("P", false, true);
    auto red = std::make_shared<VXColor>("Red", hex("#FF0000"));
    auto twin = std::make_shared<VXColor>("Red", hex("#FF0000"));
    palette->addColor(red);
    // The same colour may be added twice and takes two places; looking up its index gives the
    // first.
    palette->addColor(red);
    EXPECT_EQ(palette->numberOfColors(), 2);
    EXPECT_EQ(palette->colorAtIndex(-1), nullptr);
    EXPECT_EQ(palette->colorAtIndex(2), nullptr);
    EXPECT_EQ(palette->indexOfColor(red), 0);
    // The index lookup goes by identity, so an equal twin is not found; colorContainingColor below
    // compares colour values instead.
    EXPECT_EQ(palette->indexOfColor(twin), platform::notFound);
    EXPECT_EQ(palette->colorContainingColor(hex("#FF0000")), red);
    EXPECT_EQ(palette->colorContainingColor(hex("#00FF00")), nullptr);
    EXPECT_FALSE(palette->userInterface());
    EXPECT_TRUE(palette->terminal());
}

TEST(VXColorPaletteWriting, ReadsBackWhatItWrote) {
    auto palette = std::make_shared<VXColorPalette>("Round.Trip", true, true);
    // The second argument is the terminal mapping. The colour has an alpha of 80, which the
    // written form does not carry.
    auto red = std::make_shared<VXColor>("Red", "ansiRed", hex("#FF000080"));
    red->setDarkColor(hex("#800000"));
    red->setLightColor(wideColor());
    palette->addColor(red);
    palette->addColor(std::make_shared<VXColor>("Blue", hex("#0000FF")));

    auto copy = VXColorPalette::withJSONData(palette->jsonData());
    EXPECT_EQ(copy->name(), "RoundTrip");
    EXPECT_TRUE(copy->userInterface());
    EXPECT_TRUE(copy->terminal());
    ASSERT_EQ(copy->numberOfColors(), 2);
    auto readRed = copy->colorAtIndex(0);
    EXPECT_EQ(readRed->name(), "Red");
    EXPECT_EQ(readRed->terminalMapping(), "ansiRed");
    // The alpha was lost on writing, so the colour reads back opaque.
    EXPECT_EQ(vx_hexString(*readRed->color(), true), "#FF0000FF");
    EXPECT_EQ(hexOf(readRed->darkColor()), "#800000");
    // A variant without a hex form is left out and the write still succeeds; only a plain colour
    // of that kind makes it fail.
    EXPECT_EQ(readRed->lightColor(), nullptr);
    EXPECT_EQ(copy->colorAtIndex(1)->name(), "Blue");
    // A mapping that was never set comes back as no value, not as an empty string.
    EXPECT_EQ(copy->colorAtIndex(1)->terminalMapping(), std::nullopt);

    std::string text = palette->jsonData().toString();
    EXPECT_LT(text.find("\"paletteName\""), text.find("\"userInterface\""));
    EXPECT_LT(text.find("\"userInterface\""), text.find("\"terminal\""));
    EXPECT_LT(text.find("\"terminal\""), text.find("\"colors\""));
}

TEST(VXColorPaletteWriting, FailsForAColorWithoutHexForm) {
    auto palette = std::make_shared<VXColorPalette>("P");
    palette->addColor(std::make_shared<VXColor>("Wide", wideColor()));
    platform::ErrorPtr error;
    // Encoding is all or nothing: one colour without a hex form leaves no data at all, only the
    // error.
    EXPECT_EQ(palette->jsonData(&error), std::nullopt);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain(), "OrvexSDKKit.NSColor.Errors");
}

std::string contents(const std::filesystem::path& path) {
    // Binary mode keeps the bytes as they are, so two readings can be compared exactly.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(VXColorPaletteFile, ReplacesTheFileOnlyWhenTheNewOneIsComplete) {
    testkit::ScratchDirectory folder;
    auto path = folder / "palette.json";
    auto url = platform::URL::fileURL(path.string());
    auto palette = std::make_shared<VXColorPalette>("Saved");
    palette->addColor(std::make_shared<VXColor>("Red", hex("#FF0000")));
    palette->writeToURL(url);
    EXPECT_EQ(VXColorPalette::withJSONData(platform::contentsOfFile(url))->name(), "Saved");
    std::string saved = contents(path);

    // From here on the palette can't be encoded, so the next write must fail and leave the earlier
    // file byte for byte as it was.
    palette->addColor(std::make_shared<VXColor>("Wide", wideColor()));
    platform::ErrorPtr error;
    EXPECT_FALSE(palette->writeToURL(url, &error));
    EXPECT_EQ(error->domain(), "OrvexSDKKit.NSColor.Errors");
    EXPECT_EQ(contents(path), saved);

    auto missing = platform::URL::fileURL((folder / "no-such-folder" / "palette.json").string());
    // This palette is empty and encodes without trouble, so the failure comes from the file system
    // and carries its error domain, not the colour's.
    EXPECT_FALSE(std::make_shared<VXColorPalette>("P")->writeToURL(missing, &error));
    EXPECT_EQ(error->domain(), platform::cocoaErrorDomain);
    // The one entry is palette.json; a temporary file left by either failed write would raise the
    // count.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1) << "no file left behind";
}

TEST(VXColorPaletteColorList, NamesColorsByTheirKeys) {
    platform::ColorList list(std::string("My.List"));
    list.setColor(hex("#FF0000"), "Red");
    list.setColor(hex("#00FF00"), "Green");
    // Setting a key again replaces its colour in place: "Red" stays first, now with #0000FF, and
    // the list still has two entries.
    list.setColor(hex("#0000FF"), "Red");
    auto palette = VXColorPalette::withColorList(list);
    EXPECT_EQ(palette->name(), "MyList");
    EXPECT_TRUE(palette->userInterface());
    EXPECT_FALSE(palette->terminal());
    ASSERT_EQ(palette->numberOfColors(), 2);
    EXPECT_EQ(palette->colorAtIndex(0)->name(), "Red");
    EXPECT_EQ(hexOf(palette->colorAtIndex(0)->color()), "#0000FF");
    EXPECT_EQ(palette->colorAtIndex(1)->name(), "Green");

    // A list without a name gives a palette with an empty name, though reading JSON refuses one.
    EXPECT_EQ(VXColorPalette::withColorList(platform::ColorList())->name(), "");
}

}  // namespace

namespace {

platform::Pixel pixelOf(const platform::ColorPtr& color) {
    auto rgba = color->sRGBComponents();
    // Adding 0.5 before the cast rounds to the nearest byte: 0.5 becomes 127.5, then 128.
    // Components must lie in [0, 1], or the result does not fit a byte.
    auto byte = [](double value) { return static_cast<std::uint8_t>(value * 255 + 0.5); };
    // Alpha is fixed at 255, so this suits only opaque colours and pixels away from the rounded
    // corners.
    return {byte(rgba->red), byte(rgba->green), byte(rgba->blue), 255};
}

TEST(VXColorPaletteImage, DrawsSixteenCellsFromTheTopLeft) {
    std::vector<platform::ColorPtr> colors;
    // Red rises and green falls by 17 of 255 from cell to cell, so a swapped or shifted cell shows
    // up. Cell 5 is 85, 170, 128.
    for (int i = 0; i < 16; ++i) colors.push_back(platform::Color::sRGB(i / 15.0, 1 - i / 15.0, 0.5));
    auto image = VXColorPalette::terminalPaletteImage(colors);
    EXPECT_EQ(image->size(), (platform::Size{16, 16}));
    auto bitmap = image->cgImage();
    ASSERT_TRUE(bitmap);
    ASSERT_EQ(bitmap->width(), 16);
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        // Sixteen pixels hold four cells a side, so a cell is 4 pixels wide, and adding 2 samples
        // inside it, clear of its borders. Cell 6 is column 2, row 1, sampled at (10, 6).
        EXPECT_EQ(bitmap->pixelAt(4 * (i % 4) + 2, 4 * (i / 4) + 2), pixelOf(colors[i]));
    }
    EXPECT_LT(bitmap->pixelAt(0, 0).alpha, 255) << "the corners are rounded";
    EXPECT_LT(bitmap->pixelAt(15, 15).alpha, 255);
    // Halfway down the left side the image is opaque, so the rounding stays at the corners.
    EXPECT_EQ(bitmap->pixelAt(1, 8).alpha, 255);
}

TEST(VXColorPaletteImage, PairsEachColorWithItsBrightTwin) {
    auto c = [](const char* text) { return hex(text); };
    // Arguments alternate between a colour and its bright twin and fill the cells row by row.
    auto image = VXColorPalette::terminalPaletteImage(
        c("#000000"), c("#111111"), c("#220000"), c("#330000"), c("#002200"), c("#003300"), c("#222200"), c("#333300"),
        c("#000022"), c("#000033"), c("#220022"), c("#330033"), c("#002222"), c("#003333"), c("#222222"), c("#333333"));
    auto bitmap = image->cgImage();
    // Column 1 of the first row is the second argument, the bright twin of the first. The samples
    // below hit the fourth, fifth and sixteenth arguments in the same way.
    EXPECT_EQ(bitmap->pixelAt(6, 2), pixelOf(c("#111111")));
    EXPECT_EQ(bitmap->pixelAt(14, 2), pixelOf(c("#330000")));
    EXPECT_EQ(bitmap->pixelAt(2, 6), pixelOf(c("#002200")));
    EXPECT_EQ(bitmap->pixelAt(14, 14), pixelOf(c("#333333")));
}

// The suffix DeathTest makes GoogleTest run this suite before the others; the statement that must
// die runs in a child process.
TEST(VXColorPaletteImageDeathTest, NeedsExactlySixteenColors) {
    std::vector<platform::ColorPtr> fifteen(15, platform::Color::black());
    // The expected text is a regular expression, so its parentheses are escaped.
    EXPECT_DEATH(VXColorPalette::terminalPaletteImage(fifteen),
                 "Incorrect number of colors passed into paletteImage\\(ansiColors:\\)");
}

}  // namespace
