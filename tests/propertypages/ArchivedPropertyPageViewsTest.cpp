/*
 * Checks that property page views and controllers decoded from a short archive text match the ones
 * made in code. The fixture registers the archive classes before each test, since decoding finds
 * classes by name; tests then compare the decoded object with a plain one or with the values in
 * the text. A parameterized death test covers classes that refuse decoding and does its own
 * registering. The final test makes the cipher view without an archive text, writes it as a
 * picture and looks for drawn pixels in the file it reads back.
 */
#include <gtest/gtest.h>

#include <OrvexSDKKit/platform/ui/windows/Window.h>
#include <OrvexSDKKit/propertypages/VXPropertyPagesArchiveClasses.h>
#include <OrvexSDKKit/propertypages/metadata/VXOrvexObjectMetadataView.h>
#include <OrvexSDKKit/propertypages/ssh/VXSSHCipherConfigViewController.h>
#include <OrvexSDKKit/propertypages/ssh/VXSSHCipherTableCellViews.h>
#include <OrvexSDKKit/propertypages/tokens/VXReplacementTokensOutlineView.h>
#include <OrvexSDKKit/runtime/localization/VXBundleLocalizer.h>

#include <OrvexSDKKit/testing/gtest/ApplicationTest.h>
#include <OrvexSDKKit/testing/ArchivedObjects.h>
#include <OrvexSDKKit/testing/gtest/CaseNames.h>
#include <OrvexSDKKit/testing/Snapshot.h>

using namespace platform;
using testkit::objectFromArchive;

namespace {

class ArchivedPropertyPageViews : public testkit::ApplicationTest {
protected:
    void SetUp() override { vx_registerPropertyPagesArchiveClasses(); }
};

// The name is derived from the identifier, so cipher("a") is called "a name". Pass false as the
// second argument for a cipher that counts as insecure.
VXSSHCipherPtr cipher(const std::string& identifier, bool secure = true) {
    return create<VXSSHCipher>(identifier, identifier + " name", secure, true);
}

}  // namespace

TEST_F(ArchivedPropertyPageViews, ACipherControllerFromAnArchiveStartsAsThePlainOneAndRestoresItsState) {
    auto controller = objectFromArchive<VXSSHCipherConfigViewController>(R"(VXSSHCipherConfigViewController {
        resetButtonText = "Zurücksetzen"
        insecureCipherTooltipText = "Unsicher!"
        showsNotSupportedByOrvexServerWarning = true
        enabled = false
    })");
    // This is the yardstick for what the archive leaves out: those properties must keep the plain
    // controller's values.
    auto plain = create<VXSSHCipherConfigViewController>();
    EXPECT_EQ(controller->localizer(), VXBundleLocalizer::main());
    EXPECT_EQ(controller->resetButtonText(), "Zurücksetzen");
    EXPECT_EQ(controller->insecureCipherTooltipText(), "Unsicher!");
    EXPECT_TRUE(controller->showsNotSupportedByOrvexServerWarning());
    EXPECT_FALSE(controller->enabled());
    EXPECT_EQ(controller->suffixTextForInsecureCiphers(), plain->suffixTextForInsecureCiphers()) << "not archived";
    EXPECT_EQ(controller->atLeastOneCipherAlgorithmNeedsToBeEnabledTextFormat(),
              plain->atLeastOneCipherAlgorithmNeedsToBeEnabledTextFormat());
    EXPECT_EQ(controller->nibName(), plain->nibName());

    // It loads the same interface and fills it with the restored texts.
    auto window = create<Window>(Rect{0, 0, 400, 400});
    // The interface is loaded when the view is asked for, after decoding, so the controller has to
    // hold the restored texts until then.
    window->contentView()->addSubview(controller->view());
    // Cipher "b" is the insecure one; its row, found through index 1 below, is the one that
    // carries the warning.
    auto category = create<VXSSHCipherCategory>("kex", "Key exchange", std::vector{cipher("a"), cipher("b", false)});
    controller->setCiphers({category});
    auto outline = controller->outlineView();
    ASSERT_TRUE(outline);
    auto header = std::dynamic_pointer_cast<VXSSHCipherCategoryTableCellView>(
        outline->viewAtRow(outline->rowForItem(category)));
    // The assertion covers both the cast and the outlet, because the next line dereferences them.
    ASSERT_TRUE(header && header->buttonReset());
    EXPECT_EQ(header->buttonReset()->title(), "Zurücksetzen");
    auto insecure = std::dynamic_pointer_cast<VXSSHCipherTableCellView>(
        outline->viewAtRow(outline->rowForItem(category->ciphers()[1])));
    ASSERT_TRUE(insecure && insecure->checkBox());
    // The restored text is searched for inside the tool tip, which may hold more than that text.
    EXPECT_NE(insecure->checkBox()->toolTip().find("Unsicher!"), std::string::npos) << insecure->checkBox()->toolTip();
    EXPECT_FALSE(insecure->checkBox()->isEnabled()) << "the restored enabled state";
}

TEST_F(ArchivedPropertyPageViews, CipherCellViewsFromAnArchiveStartWithoutTargetsAndOff) {
    // The name @owner in the archive texts stands for this object, which is passed as the second
    // argument.
    auto owner = std::make_shared<Object>();
    // The archive gives the box a state, a target and an action, so the empty values checked below
    // show that they were cleared and not merely left at their defaults.
    auto cell = objectFromArchive<VXSSHCipherTableCellView>(R"(VXSSHCipherTableCellView {
        subviews = [VXSSHCipherDraggableCheckbox #box { state = 1 target = @owner action = "x:" }]
        checkBox = @box
    })",
                                                            owner);
    ASSERT_TRUE(cell->checkBox());
    EXPECT_EQ(cell->checkBox()->buttonType(), ButtonType::switch_);
    EXPECT_EQ(cell->checkBox()->target(), nullptr) << "cleared in awakeFromNib";
    EXPECT_TRUE(cell->checkBox()->action().empty());
    EXPECT_EQ(cell->checkBox()->state(), controlStateOff);
    auto category = objectFromArchive<VXSSHCipherCategoryTableCellView>(R"(VXSSHCipherCategoryTableCellView {
        subviews = [Button #reset { title = "Reset" target = @owner action = "x:" }]
        buttonReset = @reset
    })",
                                                                        owner);
    ASSERT_TRUE(category->buttonReset());
    EXPECT_EQ(category->buttonReset()->target(), nullptr);
    EXPECT_TRUE(category->buttonReset()->action().empty());
}

TEST_F(ArchivedPropertyPageViews, ATokenOutlineFromAnArchiveStartsWithoutAnInputDelegate) {
    auto outline = objectFromArchive<VXReplacementTokensOutlineView>(
        "VXReplacementTokensOutlineView { frame = rect(0, 0, 200, 300) }");
    EXPECT_EQ(outline->inputDelegate(), nullptr);
    // An outline made with the same frame supplies the expected values, so the test need not spell
    // them out.
    auto made = create<VXReplacementTokensOutlineView>(Rect{0, 0, 200, 300});
    EXPECT_EQ(outline->frame(), made->frame());
    EXPECT_EQ(outline->className(), made->className());
}

TEST_F(ArchivedPropertyPageViews, AMetadataViewFromAnArchiveBuildsTheViewOfOneMadeWithAFrame) {
    auto view = objectFromArchive<VXOrvexObjectMetadataView>(
        "VXOrvexObjectMetadataView { frame = rect(0, 0, 480, 57) }");
    // Both views have the same size, so their subviews must agree in number, text and frame
    // whichever way they were built.
    auto made = create<VXOrvexObjectMetadataView>(Rect{0, 0, 480, 57});
    ASSERT_TRUE(view->localizer());
    EXPECT_EQ(view->subviews().size(), made->subviews().size());
    ASSERT_TRUE(view->textFieldDateCreatedLabel());
    EXPECT_EQ(view->textFieldDateCreatedLabel()->stringValue(), made->textFieldDateCreatedLabel()->stringValue());
    EXPECT_EQ(view->textFieldCreatedBy()->frame(), made->textFieldCreatedBy()->frame());
}

namespace {

// The label names the test case and must be unique in the suite. The message is a regular
// expression, which is why its parentheses are escaped.
struct RefusedClass {
    std::string label;
    std::string className;
    std::string message;
};

// Without this, GoogleTest would print the raw bytes of the structure when a case fails.
void PrintTo(const RefusedClass& refused, std::ostream* out) { *out << refused.label; }

// GoogleTest runs suites whose names end in DeathTest before the others, while few threads exist.
class ArchivedPropertyPageViewsDeathTest : public testing::TestWithParam<RefusedClass> {};

}  // namespace

TEST_P(ArchivedPropertyPageViewsDeathTest, ClassesBuiltInCodeOnlyStopTheProgramFromAnArchive) {
    // In this style the child process starts the test program afresh and runs this one test,
    // instead of carrying on from a fork of a process that may have threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto& refused = GetParam();
    // Registering and decoding both happen in the child, which must die with a message on its
    // error output that matches the pattern. The parent's state is not touched.
    EXPECT_DEATH(
        {
            vx_registerPropertyPagesArchiveClasses();
            objectFromArchive<Object>(refused.className + " { }");
        },
        refused.message);
}

// The cases differ in wording: three controllers report the missing init(coder:), the grid
// controller names the initializer to use, and the last class just says it is not implemented.
INSTANTIATE_TEST_SUITE_P(
    Refused, ArchivedPropertyPageViewsDeathTest,
    testing::Values(RefusedClass{"tokenController", "VXReplacementTokensViewController",
                                 "Fatal error: init\\(coder:\\) has not been implemented"},
                    RefusedClass{"pageController", "VXPropertyPageViewController",
                                 "Fatal error: init\\(coder:\\) has not been implemented"},
                    RefusedClass{"hostingController", "VXPropertyPageCollectionHostingViewController",
                                 "Fatal error: init\\(coder:\\) has not been implemented"},
                    RefusedClass{"gridController", "VXPropertyPageGridViewController",
                                 "Fatal error: Use init\\(owner:\\)"},
                    RefusedClass{"serverBanner", "OrvexServerInfo", "Fatal error: Not implemented"}),
    testkit::NamedBy<&RefusedClass::label>());

TEST_F(ArchivedPropertyPageViews, TheCipherViewMadeFromTheBundlesFileRendersToPNG) {
    auto controller = create<VXSSHCipherConfigViewController>();
    auto window = create<Window>(Rect{0, 0, 360, 320});
    window->setContentView(controller->view());
    auto kex = create<VXSSHCipherCategory>("kex", "Key exchange",
                                           std::vector{cipher("curve25519"), cipher("dh", false)});
    controller->setCiphers({kex});
    auto picture = testkit::writeSnapshot(*window, "ssh-cipher-config-from-file");
    ASSERT_TRUE(picture);
    // The pixels below come from the file read back, so writing and reading the picture are tested
    // along with the drawing.
    auto reread = testkit::readSnapshot("ssh-cipher-config-from-file");
    ASSERT_TRUE(reread);
    ASSERT_EQ(reread->pixelsWide(), picture->pixelsWide());
    // The check box of the first cipher row, drawn from the file's prototype
    // (rows of 22 points and 2 between them, from the top, indented under
    // its category): something other than the background is drawn there.
    const double scale = static_cast<double>(reread->pixelsWide()) / 360;
    // Positions are given in points and multiplied by the scale: in a picture 720 pixels wide the
    // scale is 2, and (355, 315) becomes pixel (710, 630). That spot is near the bottom right
    // corner, away from the rows.
    const Pixel background = reread->colorAt(static_cast<int>(355 * scale), static_cast<int>(315 * scale));
    bool drawn = false;
    // The category takes the first 22 points and the gap 2, so the first cipher row covers 24 to
    // 46. The scan starts a little inside it, at 28, and one differing pixel is enough.
    for (int y = static_cast<int>(28 * scale); y < static_cast<int>(46 * scale); ++y)
        for (int x = static_cast<int>(20 * scale); x < static_cast<int>(36 * scale); ++x)
            drawn = drawn || !(reread->colorAt(x, y) == background);
    EXPECT_TRUE(drawn);
}
