/*
 * Lays out short texts with fixed metrics and asks which character lies at a point, including
 * points beside and below the text.
 */
#include <gtest/gtest.h>

#include <OrvexSDKKit/platform/ui/text/LayoutManager.h>

using namespace platform;

namespace {

// Fixed metrics at 13 points: 7.8 points a character, 15.6 a line; with the
// default 5 points of padding a 88-point container holds ten characters.
struct Layout {
    std::shared_ptr<LayoutManager> manager = std::make_shared<LayoutManager>();
    std::shared_ptr<TextContainer> container = std::make_shared<TextContainer>(Size{88, 1000});
    explicit Layout(std::string text) {
        manager->addTextContainer(container);
        manager->setText(std::move(text), Font::systemFont(13));
    }
};

TEST(CharacterIndexForPoint, PicksTheCharacterUnderThePointOrTheNearestOne) {
    Layout layout("abcdefghij\nklm");
    struct Case {
        Point point;
        std::int64_t index;
    };
    // The x of 5 + 7.8 * 2.5 is the middle of the third character, index 2. A point far right on
    // the first line gives 9, the j, not the newline at 10. The second line starts at index 11, so
    // 1.5 characters in gives 12, and a point far below uses that last line too.
    for (const auto& [point, index] : std::vector<Case>{{{5 + 7.8 * 2.5, 5}, 2},
                                                        {{0, 5}, 0},
                                                        {{500, 5}, 9},
                                                        {{5 + 7.8 * 1.5, 20}, 12},
                                                        {{5 + 7.8 * 1.5, 900}, 12},
                                                        {{5 + 7.8 * 8, 20}, 13}}) {
        EXPECT_EQ(layout.manager->characterIndexForPoint(point, *layout.container), index) << point.x << "," << point.y;
    }
}

TEST(CharacterIndexForPoint, AnEmptyTextOrAnotherContainerHasNone) {
    Layout empty("");
    EXPECT_EQ(empty.manager->characterIndexForPoint({1, 1}, *empty.container), notFound);
    Layout text("abc");
    // This container was not added to the manager, so none of its points can belong to the text.
    TextContainer other;
    EXPECT_EQ(text.manager->characterIndexForPoint({1, 1}, other), notFound);
}

}  // namespace
