// The server banner of management pages: its two sentences with the
// product's name as the only link, the icon from the page's cache, and a
// page that shows it above a colour field, drawn for a person to look at.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <OrvexSDKKit/controls/VXHyperlinkTextField.h>
#include <OrvexSDKKit/runtime/logging/VXNilLogger.h>
#include <OrvexSDKKit/extensions/ColorExtensions.h>
#include <OrvexSDKKit/palettes/VXColorManager.h>
#include <OrvexSDKKit/palettes/ui/VXColorPickerButton.h>
#include <OrvexSDKKit/platform/ui/text/Font.h>
#include <OrvexSDKKit/platform/ui/controls/ImageCell.h>
#include <OrvexSDKKit/platform/ui/controls/ImageView.h>
#include <OrvexSDKKit/platform/ui/controls/TextField.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>
#include <OrvexSDKKit/propertypages/OrvexServerInfo.h>
#include <OrvexSDKKit/propertypages/VXPropertyPageViewController.h>
#include <OrvexSDKKit/propertypages/fields/VXPropertyPageColorButtonField.h>

#include <OrvexSDKKit/testing/gtest/ApplicationTest.h>
#include <OrvexSDKKit/testing/ImageFixtures.h>
#include <OrvexSDKKit/testing/gtest/MockServices.h>
#include <OrvexSDKKit/testing/RecordingDataContainer.h>
#include <OrvexSDKKit/testing/Snapshot.h>

using namespace platform;
using testing::_;
using testing::Return;

namespace {

// Answers a sentence in the page's language where it knows one.
class PageLocalizer : public VXLocalizer {
public:
    using VXLocalizer::localize;
    using VXLocalizer::localizeDotNETFormatString;
    // The key is matched by its opening words alone. The triple brackets mark the product's name:
    // the banner drops them and makes what they enclose the link. Any other key comes back as it
    // is.
    std::string localize(const std::string& key) override {
        if (key.starts_with("This management connection requires"))
            return "Diese Verbindung braucht [[[Orvex Server]]] zur Verwaltung.";
        return key;
    }
    // Both overloads that take arguments ignore them and hand back the key unformatted.
    std::string localizeDotNETFormatString(const std::string& key, const std::vector<std::string>&) override {
        return key;
    }
    std::string localize(const std::string& key, const std::vector<std::string>&) override { return key; }
};

// Built on first use and kept for the rest of the process, so the returned reference stays valid.
// The parse result is dereferenced unchecked, so the literal has to be a URL that parses.
const URL& website() {
    static const URL url = *URL::fromString("https://orvex.example/server");
    return url;
}

class ServerBanner : public testkit::ApplicationTest {
protected:
    // The image caches outlive a single test, so they are emptied before a banner is made. An icon
    // left by an earlier test could otherwise be shown in place of this one's.
    void SetUp() override {
        VXPropertyPageViewController::emptyImageCaches();
        ON_CALL(*services.server, orvexServerWebsiteURL()).WillByDefault(Return(website()));
        // This default answers for exactly these arguments; a request under another name or size
        // would not get the fixture's image.
        ON_CALL(*services.image, iconNamed("OrvexServer.pdf", false, true, 32)).WillByDefault(Return(icon));
    }
    // The mocks are shared and outlive the fixture, so their expectations are verified and their
    // defaults removed here, before the base class tears down.
    void TearDown() override {
        VXPropertyPageViewController::emptyImageCaches();
        testing::Mock::VerifyAndClear(services.server.get());
        testing::Mock::VerifyAndClear(services.image.get());
        testkit::ApplicationTest::TearDown();
    }

    std::shared_ptr<OrvexServerInfo> banner(bool optional) { return create<OrvexServerInfo>(*page, optional); }
    // Relies on the order of the banner's views: icon at 0, text at 1. A view of another type
    // gives null, which the first test asserts against.
    static std::shared_ptr<VXHyperlinkTextField> textOf(const OrvexServerInfo& banner) {
        return std::dynamic_pointer_cast<VXHyperlinkTextField>(banner.arrangedSubviews().at(1));
    }
    // The text of the runs that link to the web site.
    static std::string linkedText(const VXHyperlinkTextField& text) {
        std::string linked;
        const auto value = text.attributedStringValue();
        // Linked runs are joined in order, so a second link elsewhere in the sentence would show
        // up as extra text. In the German sentence the linked run starts at 25, after "Diese
        // Verbindung braucht ", and is 12 long.
        for (const auto& run : value->runs())
            if (run.attributes.link) {
                EXPECT_EQ(std::get<URL>(*run.attributes.link), website());
                linked += value->string().substr(run.range.location, run.range.length);  // ASCII text
            }
        return linked;
    }

    testkit::MockServices& services = testkit::publishedMockServices();
    // A new image for each test. The row test compares pointers, so the banner must show this very
    // object and not an equal copy.
    ImagePtr icon = testkit::imageWith({testkit::solidBitmap(32, 32, testkit::blue)});
    std::shared_ptr<VXPropertyPageViewController> page = create<VXPropertyPageViewController>(
        std::nullopt, create<VXNilLogger>(), std::make_shared<PageLocalizer>());
};

TEST_F(ServerBanner, SaysTheConnectionRequiresOrSupportsTheProductWhoseNameIsTheLink) {
    const auto required = textOf(*banner(false));
    ASSERT_TRUE(required);
    EXPECT_EQ(required->stringValue(), "Diese Verbindung braucht Orvex Server zur Verwaltung.");
    EXPECT_EQ(linkedText(*required), "Orvex Server");

    const auto optional = textOf(*create<OrvexServerInfo>(*page));
    EXPECT_EQ(optional->stringValue(), required->stringValue());  // not optional unless asked

    // The localizer does not know this sentence and returns its key, so the expected text is the
    // English one.
    const auto supported = textOf(*banner(true));
    EXPECT_EQ(supported->stringValue(),
              "This management connection supports Orvex Server, a product which allows you to gather information and "
              "execute management tasks securely on your managed servers.");
    EXPECT_EQ(linkedText(*supported), "Orvex Server");
}

TEST_F(ServerBanner, IsARowOfTheIconAndAWrappingSmallText) {
    const auto made = banner(false);
    EXPECT_EQ(made->orientation(), StackView::Orientation::horizontal);
    EXPECT_EQ(made->spacing(), 10);
    EXPECT_EQ(made->contentHuggingPriority(1), 750);
    ASSERT_EQ(made->arrangedSubviews().size(), 2u);

    const auto image = std::dynamic_pointer_cast<ImageView>(made->arrangedSubviews()[0]);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->image(), icon);
    EXPECT_EQ(std::static_pointer_cast<ImageCell>(image->cell())->imageScaling(), ImageScaling::proportionallyUpOrDown);
    // A constraint without a second object fixes a side to a constant. Exactly two active ones are
    // expected, and as both are 32 the order in which the view lists them does not matter.
    std::vector<double> sides;
    for (const auto& constraint : image->constraints())
        if (constraint->isActive() && !constraint->secondObject()) sides.push_back(constraint->constant());
    EXPECT_EQ(sides, (std::vector<double>{32, 32}));

    const auto text = textOf(*made);
    EXPECT_EQ(text->contentCompressionResistancePriority(0), 249);
    EXPECT_EQ(text->contentHuggingPriority(1), 1000);
    EXPECT_EQ(text->font()->pointSize(), 9);
    EXPECT_FALSE(text->isBordered());
    EXPECT_FALSE(text->isBezeled());
    EXPECT_TRUE(colorsEqual(text->backgroundColor(), Color::control()));
    EXPECT_TRUE(colorsEqual(text->textColor(), Color::secondaryLabel()));
    EXPECT_TRUE(text->cell()->wraps());
    EXPECT_EQ(text->lineBreakMode(), LineBreakMode::byWordWrapping);
    EXPECT_FALSE(text->isEditable());
}

TEST_F(ServerBanner, TwoBannersAskTheHostForTheIconOnce) {
    // Takes precedence over the default from SetUp and has to be in place before the first banner
    // asks. The count is checked at the latest when TearDown verifies the mock.
    EXPECT_CALL(*services.image, iconNamed("OrvexServer.pdf", false, true, 32)).Times(1).WillOnce(Return(icon));
    banner(false);
    // The first banner's pointer was dropped at once, so this icon has to come from the cache and
    // not from a banner still in use.
    banner(true);
}

// A page of a management connection: the banner over the object's colour.
class ServerBannerPicture : public ServerBanner {};

TEST_F(ServerBannerPicture, APageWithTheBannerAboveAColourField) {
    auto localizer = std::make_shared<PageLocalizer>();
    ON_CALL(*services.localization, localizer()).WillByDefault(Return(localizer));
    // The palettes belong to the shared manager, so the ones in force are kept here and put back
    // once the picture is drawn.
    const auto earlierPalettes = VXColorManager::shared()->colorPalettes();
    auto office = std::make_shared<VXColorPalette>("Office", true, false);
    for (const auto& [name, text] :
         std::vector<std::pair<std::string, const char*>>{{"Red", "#E03C31"}, {"Teal", "#008080"}, {"Navy", "#1F3A93"}})
        office->addColor(std::make_shared<VXColor>(name, vx_colorWithHexString(text)));
    VXColorManager::shared()->setColorPalettes(
        std::make_shared<VXColorPaletteCollection>(std::vector<VXColorPalettePtr>{office}));

    auto window = create<Window>(Rect{0, 0, 460, 110});
    auto info = banner(true);
    // The model's stacks do not squeeze a view that gives way, so the page
    // tells the text how wide it may be, as a fixed-width page does.
    textOf(*info)->setPreferredMaxLayoutWidth(440 - 32 - 10);
    // The banner spans 62 to 102 of the window's height of 110, over the field's row at 19 to 41.
    // The text was given 440 - 32 - 10 = 398, the width left by icon and spacing. The frame is set
    // first because the layout works within it.
    info->setFrame(Rect{10, 62, 440, 40});
    info->layout();
    // No view is passed in, so the button placed in the window below is the one the field supplies
    // itself.
    auto field = VXPropertyPageField::colorButtonWithView(localizer, nullptr);
    auto label = TextField::labelWithString(*field->labelText());
    label->setAlignment(TextAlignment::right);
    label->setFrame(Rect{10, 20, 90, 20});
    // Centred on the label's line: 19 + 22 / 2 and 20 + 20 / 2 are both 30.
    field->view()->setFrame(Rect{110, 19, 22, 22});
    for (const ViewPtr& view : std::vector<ViewPtr>{info, label, field->view()})
        window->contentView()->addSubview(view);
    auto container = std::make_shared<testkit::RecordingDataContainer>();
    // The name joins palette and colour with a dot and matches the "Teal" added to "Office" above,
    // with the same hex value. That match is why the selection is expected to be a palette colour
    // and not a free one.
    container->setValue("ColorName", "Office.Teal");
    container->setValue("Color", "#008080");
    container->setValue("ColorFromParent", false);
    auto impl = field->makeImplementation();
    ASSERT_TRUE(impl->loadField(impl, container, nullptr));
    EXPECT_EQ(std::static_pointer_cast<VXColorPickerButton>(field->view())->selection()->selectionType(),
              VXColorPickerSelectionType::paletteColor);
    EXPECT_TRUE(testkit::writeSnapshot(*window, "server-banner-and-colour-field"));

    VXColorManager::shared()->setColorPalettes(earlierPalettes);
    // TearDown does not clear this mock, so the default that returns the local localizer is
    // removed here.
    testing::Mock::VerifyAndClear(services.localization.get());
}

// A plain TEST, because the fixture would publish the mock services. The page is made outside the
// death statement, so the exit must come from creating the banner. GoogleTest runs suites named
// *DeathTest ahead of the others.
TEST(ServerBannerDeathTest, NeedsTheRegistry) {
    auto page = create<VXPropertyPageViewController>(std::nullopt, create<VXNilLogger>(), nullptr);
    EXPECT_DEATH(create<OrvexServerInfo>(*page), "VXSDKServices.shared was accessed before it was configured");
}

}  // namespace
