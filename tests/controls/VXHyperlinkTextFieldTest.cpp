/*
 * Checks a label that turns the first part of its text between triple brackets into a link. One
 * suite calls the static conversion and inspects the attribute runs it makes. The field tests put
 * the label in a window, compare the link's rectangles with the cursor rectangles and send mouse
 * releases through the window. An opened link ends up in the shared workspace's list, and only
 * after the main loop has run, so the click tests let the loop go idle before they check for
 * opened links.
 */
#include <gtest/gtest.h>

#include <OrvexSDKKit/controls/VXHyperlinkTextField.h>
#include <OrvexSDKKit/platform/processes/Workspace.h>
#include <OrvexSDKKit/platform/threads/RunLoop.h>
#include <OrvexSDKKit/platform/ui/application/Event.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

#include <OrvexSDKKit/testing/gtest/ApplicationTest.h>
#include <OrvexSDKKit/testing/gtest/CaseNames.h>

using namespace platform;

namespace {

// The parsed optional is dereferenced during static initialization, so the text must be a valid
// URL.
const URL site = *URL::fromString("https://example.com/help");

// The text and which part of it (if any) carries the link.
struct MarkupCase {
    std::string label;
    std::string text;
    bool withURL;
    std::string shown;
    std::string linked;  // empty: no link attribute anywhere
    friend void PrintTo(const MarkupCase& c, std::ostream* os) { *os << c.label; }
};

// Joins the text of the runs that carry a link, so a link split over several runs still compares
// as one string. The result is empty if no run has a link.
std::string linkedText(const AttributedString& text) {
    std::string linked;
    for (const auto& run : text.runs()) {
        if (!run.attributes.link) continue;
        // ASCII texts: UTF-16 positions are byte positions.
        linked += text.string().substr(static_cast<std::size_t>(run.range.location),
                                       static_cast<std::size_t>(run.range.length));
    }
    return linked;
}

class HyperlinkMarkup : public ::testing::TestWithParam<MarkupCase> {};

TEST_P(HyperlinkMarkup, ShowsTheTextWithoutMarkersAndLinksOnlyTheFirstPair) {
    const auto& c = GetParam();
    auto text = VXHyperlinkTextField::attributedString(c.text, c.withURL ? std::optional{site} : std::nullopt);
    EXPECT_EQ(text->string(), c.shown);
    EXPECT_EQ(linkedText(*text), c.linked);
    for (const auto& run : text->runs()) {
        const bool isLink = run.attributes.link.has_value();
        // Comparing with isLink tests both directions: a link must have the underline, and other
        // text must not. The colour check below works the same way.
        EXPECT_EQ(run.attributes.underlineStyle == UnderlineStyle::single, isLink);
        EXPECT_EQ(colorsEqual(run.attributes.foregroundColor, VXHyperlinkTextField::hyperlinkLinkColor()), isLink);
        if (!isLink) {
            EXPECT_TRUE(run.attributes.empty()) << "prefix and suffix stay plain";
        }
    }
}

// Markers disappear only as a complete pair, and then even without a URL. In "a]]]b[[[c" no
// closing marker follows the opening one, so the text stays whole; in the case with two pairs, the
// second keeps its brackets.
INSTANTIATE_TEST_SUITE_P(
    Texts, HyperlinkMarkup,
    ::testing::Values(MarkupCase{"PrefixLinkSuffix", "See [[[the help]]] now", true, "See the help now", "the help"},
                      MarkupCase{"WithoutURL", "See [[[the help]]] now", false, "See the help now", ""},
                      MarkupCase{"NoOpeningMarker", "See the help]]] now", true, "See the help]]] now", ""},
                      MarkupCase{"NoClosingMarker", "See [[[the help now", true, "See [[[the help now", ""},
                      MarkupCase{"SecondPairStaysText", "[[[one]]] and [[[two]]]", true, "one and [[[two]]]", "one"},
                      MarkupCase{"ClosingBeforeOpening", "a]]]b[[[c", true, "a]]]b[[[c", ""},
                      MarkupCase{"WholeTextIsTheLink", "[[[all]]]", true, "all", "all"}),
    testkit::NamedBy<&MarkupCase::label>());

class HyperlinkTextField : public testkit::ApplicationTest {
protected:
    void SetUp() override {
        window = create<Window>(Rect{0, 0, 400, 200});
        field = std::make_shared<VXHyperlinkTextField>(Rect{0, 100, 200, 40});
        window->contentView()->addSubview(field);
        // The list of opened URLs belongs to the shared workspace, so it is emptied before and
        // after each test to keep clicks of one test out of the next.
        Workspace::shared().clearOpenedURLs();
    }
    void TearDown() override {
        Workspace::shared().clearOpenedURLs();
        testkit::ApplicationTest::TearDown();
    }
    // A release at a point of the field (its own coordinates).
    void releaseAt(Point point) {
        // A null view asks for window coordinates, which the event needs. The release then takes
        // the window's own dispatch to the field, and no press has to come before it.
        const Point inWindow = field->convertPointToView(point, nullptr);
        window->sendEvent(
            *Event::mouseEvent(Event::Type::leftMouseUp, inWindow, 0, 0, window->windowNumber(), 1, 1, 1));
    }

    WindowPtr window;
    std::shared_ptr<VXHyperlinkTextField> field;
};

TEST_F(HyperlinkTextField, IsAReadOnlyLabel) {
    EXPECT_FALSE(field->isEditable());
    EXPECT_FALSE(field->isSelectable());
    // The constructor without a frame must set up the same read-only label.
    EXPECT_FALSE(VXHyperlinkTextField().isEditable());
}

TEST_F(HyperlinkTextField, AClickOnTheLinkOpensItOnceAfterTheHandlerAClickBesideItNothing) {
    // Fixed metrics: 7.8 points a character, 15.6 a line, 2 points padding;
    // the first line is the top 15.6 points of the 40-point field.
    field->setStringValue("See [[[the help]]] now", site);
    // The y axis points up, so the top line has its middle at 40 - 7.8 = 32.2.
    const double lineMiddle = 40 - 15.6 / 2;
    // Half a character is added to hit the middle of a glyph. In "See the help now" 6.5 lands on
    // the "e" of "the", at x = 52.7; 1.5 and 14.5 below fall inside "See" and "now".
    releaseAt({2 + 7.8 * 6.5, lineMiddle});  // inside "the help"
    EXPECT_TRUE(Workspace::shared().openedURLs().empty()) << "opening waits for the main queue";
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(Workspace::shared().openedURLs(), std::vector<URL>{site});

    Workspace::shared().clearOpenedURLs();
    releaseAt({2 + 7.8 * 1.5, lineMiddle});   // on "See"
    releaseAt({2 + 7.8 * 14.5, lineMiddle});  // on "now"
    // The loop must run here as well, since a wrongly queued opening would not show up before
    // that.
    RunLoop::main().runUntilIdle();
    EXPECT_TRUE(Workspace::shared().openedURLs().empty());
}

TEST_F(HyperlinkTextField, AWrappedLinkHasAHandCursorOverEachLine) {
    field->setFrameSize({100, 60});  // 96 points of line: twelve characters
    field->setStringValue("Go [[[abcdefghijklmnopqrst]]] x", site);
    const auto infos = field->collectHyperlinkInfos();
    // The link has twenty characters and a line holds twelve, so it needs at least two rectangles.
    // The test stops here if there are fewer, because it indexes the second one below.
    ASSERT_GE(infos.size(), 2U);
    for (const auto& info : infos) {
        // Each piece carries the range of the whole link, not of its own line: "Go " takes
        // positions 0 to 2, and the link's twenty characters follow from 3.
        EXPECT_EQ(info.range, (Range{3, 20}));
        EXPECT_EQ(info.url, site);
    }
    EXPECT_GT(infos[0].rect.origin.y, infos[1].rect.origin.y) << "the second line lies lower in the field";
    ASSERT_EQ(field->cursorRects().size(), infos.size());
    for (std::size_t i = 0; i < infos.size(); ++i) {
        EXPECT_EQ(field->cursorRects()[i], (CursorRect{infos[i].rect, Cursor::pointingHand}));
    }
    // A click on the second line's part of the link opens it too.
    const auto second = infos[1].rect;
    // Three points in from the left edge is still within the first character, which is 7.8 points
    // wide.
    releaseAt({second.origin.x + 3, second.origin.y + second.size.height / 2});
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(Workspace::shared().openedURLs(), std::vector<URL>{site});
}

TEST_F(HyperlinkTextField, TextWithoutALinkDiscardsTheCursorRectsAndIgnoresClicks) {
    field->setStringValue("See [[[the help]]] now", site);
    EXPECT_FALSE(field->cursorRects().empty());
    field->setStringValue("Plain text");
    EXPECT_TRUE(field->cursorRects().empty()) << "every text setter resets the cursor rects";
    // A URL alone makes no link: with empty text there are no characters to carry it.
    field->setStringValue("", site);
    EXPECT_TRUE(field->cursorRects().empty());
    releaseAt({3, 30});
    RunLoop::main().runUntilIdle();
    EXPECT_TRUE(Workspace::shared().openedURLs().empty());
}

TEST_F(HyperlinkTextField, ALinkWhoseValueIsTextGivesNeitherCursorNorClick) {
    auto text = std::make_shared<AttributedString>("help");
    TextAttributes byHand;
    // The attribute can hold text as well as a URL, but only the URL form counts as a link for
    // cursor and click, even if the text would parse as one.
    byHand.link = std::string("https://example.com/help");
    text->addAttributes(byHand, {0, 4});
    field->setAttributedStringValue(text);
    EXPECT_TRUE(field->cursorRects().empty());
    // This point lies on the first letter, which spans x from 2 to 9.8 in the top line, so the
    // click does hit the marked text.
    releaseAt({5, 30});
    RunLoop::main().runUntilIdle();
    EXPECT_TRUE(Workspace::shared().openedURLs().empty());

    auto real = std::make_shared<AttributedString>("help");
    TextAttributes asURL;
    asURL.link = site;
    real->addAttributes(asURL, {0, 4});
    field->setAttributedStringValue(real);
    EXPECT_EQ(field->cursorRects().size(), 1U) << "a link set in an attributed value counts as well";
}

TEST_F(HyperlinkTextField, AURLGivenAsTextThatIsNoURLGivesNoLink) {
    // Text that does not parse is treated like a missing URL: the markers are still removed, but
    // nothing is linked.
    field->setStringValueByIncludingLinkURL("See [[[the help]]]", "not a url");
    EXPECT_EQ(field->stringValue(), "See the help");
    EXPECT_TRUE(field->collectHyperlinkInfos().empty());
    field->setStringValueByIncludingLinkURL("See [[[the help]]]", "https://example.com/help");
    EXPECT_EQ(field->collectHyperlinkInfos().size(), 1U);
}

}  // namespace

#include <OrvexSDKKit/testing/Snapshot.h>

namespace {

TEST_F(HyperlinkTextField, APictureShowsTheLinkInTheLinkColour) {
    field->setStringValue("Read [[[the manual]]] first", site);
    const auto picture = testkit::writeSnapshot(*window, "hyperlink-text-field");
    // Only the writing of the picture is asserted here; the link colour itself is compared in the
    // markup suite.
    ASSERT_TRUE(picture);
}

}  // namespace
