/*
 * Covers the readable font description, the width of a "W", the font manager's delegate and the
 * rectangles of laid-out text. The width test swaps the process-wide text measurer and puts the
 * default back before it ends. The delegate tests set a receiver on a manager, forward the font
 * change and look at which sender the receiver recorded. Managers with missing or replaced
 * messages show that the delegate is reached through selectors.
 */
#include <OrvexSDKKit/extensions/FontExtensions.h>

#include <gtest/gtest.h>

#include <OrvexSDKKit/extensions/LayoutManagerExtensions.h>
#include <OrvexSDKKit/platform/ui/text/TextLayout.h>

namespace {

using platform::Font;
using platform::FontManager;

TEST(FontDescription, NameCommaShortestSizeAndPt) {
    // The display name is used when given, even an empty one; without it the font name stands in.
    // Sizes print in the shortest form that reads back the same, with ".0" added to whole numbers:
    // 13 becomes 13.0, while 1e-05 keeps its exponent.
    const struct {
        Font font;
        const char* description;
    } cases[] = {
        {Font("Menlo-Regular", 13, "Menlo Regular"), "Menlo Regular, 13.0pt"},
        {Font("Menlo-Regular", 12.5), "Menlo-Regular, 12.5pt"},
        {Font("Courier", 0.1, "Courier"), "Courier, 0.1pt"},
        {Font("Courier", 1.0 / 3, "Courier"), "Courier, 0.3333333333333333pt"},
        {Font("Courier", 1e-5, "Courier"), "Courier, 1e-05pt"},
        {Font("Courier", 0, "Courier"), "Courier, 0.0pt"},
        {Font("Courier", 144, ""), ", 144.0pt"},
    };
    for (const auto& c : cases) EXPECT_EQ(vx_humanReadableDescription(c.font), c.description);
    // A size of zero asks for the default system size, which is 13 here.
    EXPECT_EQ(vx_humanReadableDescription(*Font::systemFont(0)), "System Font Regular, 13.0pt");
}

// Gives "W" a full point size and other characters half, so the result shows both which character
// was measured and which measurer was used.
class WideW : public platform::TextMeasurer {
public:
    double advance(const std::string& character, const Font& font) const override {
        return (character == "W" ? 1.0 : 0.5) * font.pointSize();
    }
    double lineHeight(const Font& font) const override { return font.pointSize(); }
};

TEST(WidthOfW, MeasuredByTheInstalledMeasurer) {
    // The default measurer allows 0.6 of the point size: 13 gives 7.8, and 10 gives 6 below.
    EXPECT_DOUBLE_EQ(vx_widthOfWCharacter(*Font::systemFont(13)), 7.8);
    platform::TextMeasurer::setCurrent(std::make_shared<WideW>());
    EXPECT_DOUBLE_EQ(vx_widthOfWCharacter(*Font::systemFont(13)), 13);
    // Null brings the default back. Left installed, the wide measurer would change the widths seen
    // by later tests in this process.
    platform::TextMeasurer::setCurrent(nullptr);
    EXPECT_DOUBLE_EQ(vx_widthOfWCharacter(*Font::systemFont(10)), 6);
}

// A possible delegate that answers the font change message only when asked to at construction, and
// keeps a list of the senders.
class FontReceiver : public platform::Object {
public:
    explicit FontReceiver(bool answersChangeFont) {
        if (answersChangeFont) {
            registerSelector("changeFont:", [this](const platform::Arguments& arguments) {
                // The cast needs the exact stored type, so the sender has to be passed as a shared
                // pointer to the base object. The list then keeps that sender alive.
                senders.push_back(std::any_cast<std::shared_ptr<platform::Object>>(arguments.at(0)));
                return std::any{};
            });
        }
    }
    std::vector<std::shared_ptr<platform::Object>> senders;
};

// A manager whose set-up leaves the delegate's messages out.
struct SilentFontManager : FontManager {
    using FontManager::FontManager;
    // The empty override skips the base set-up, so the manager answers neither the delegate getter
    // nor the setter.
    void setUp() override {}
};

TEST(FontManagerDelegate, SetAndReadThroughTheManagersOwnMessages) {
    auto manager = platform::create<FontManager>();
    EXPECT_EQ(vx_delegate(*manager), nullptr);
    auto delegate = std::make_shared<FontReceiver>(true);
    setVx_delegate(*manager, delegate);
    EXPECT_EQ(vx_delegate(*manager), delegate);
    setVx_delegate(*manager, nullptr);
    EXPECT_EQ(vx_delegate(*manager), nullptr);
    setVx_delegate(*manager, delegate);
    // Drops the last strong reference; the manager must then report null and not keep the object
    // alive.
    delegate.reset();
    EXPECT_EQ(vx_delegate(*manager), nullptr) << "held weakly";

    auto silent = platform::create<SilentFontManager>();  // answers neither message
    // Setting a delegate on a manager that does not answer the message has no effect and raises
    // nothing.
    setVx_delegate(*silent, std::make_shared<FontReceiver>(true));
    EXPECT_EQ(vx_delegate(*silent), nullptr);
}

TEST(FontManagerDelegate, ChangeFontGoesToADelegateThatAnswersIt) {
    auto manager = platform::create<FontManager>();
    EXPECT_FALSE(vx_forwardChangeFontToDelegateIfPossible(*manager)) << "no delegate";
    // A delegate is present but registers no handler, so forwarding must report false just as it
    // does without a delegate.
    auto deaf = std::make_shared<FontReceiver>(false);
    setVx_delegate(*manager, deaf);
    EXPECT_FALSE(vx_forwardChangeFontToDelegateIfPossible(*manager));
    auto listener = std::make_shared<FontReceiver>(true);
    setVx_delegate(*manager, listener);
    EXPECT_TRUE(vx_forwardChangeFontToDelegateIfPossible(*manager));
    // The manager itself is passed as the sender, and the two earlier failed attempts left no
    // entry.
    EXPECT_EQ(listener->senders, (std::vector<std::shared_ptr<platform::Object>>{manager}));
}

TEST(FontManagerDelegate, AManagerThatAnswersVxDelegateItselfIsHonoured) {
    auto manager = platform::create<FontManager>();
    auto listener = std::make_shared<FontReceiver>(true);
    std::weak_ptr<FontReceiver> weakListener = listener;  // the listener keeps the manager it heard from
    // The handler's result is cast to the base type because std::any keeps the exact type it is
    // given, and the reader must ask for that same one.
    manager->registerSelector("vx_delegate", [weakListener](const platform::Arguments&) {
        return std::any(std::static_pointer_cast<platform::Object>(weakListener.lock()));
    });
    // No delegate was set through the setter, so success here shows that the getter message is
    // what is asked.
    EXPECT_TRUE(vx_forwardChangeFontToDelegateIfPossible(*manager));
    EXPECT_EQ(listener->senders.size(), 1u);
}

TEST(LayoutManagerRects, TheManagersRectanglesAsAList) {
    auto manager = std::make_shared<platform::LayoutManager>();
    auto container = std::make_shared<platform::TextContainer>(platform::Size{100, 100});
    manager->setText("hello", Font::systemFont(10));
    manager->addTextContainer(container);
    EXPECT_EQ(vx_rects(*manager, {1, 2}, {platform::notFound, 0}, *container),
              (std::vector<platform::Rect>{{11, 0, 12, 12}}));
    // "hello" has five characters, so a range starting at 9 gives an empty list and no error.
    EXPECT_TRUE(vx_rects(*manager, {9, 2}, {platform::notFound, 0}, *container).empty());
}

}  // namespace
