/*
 * Runs the open and save panel wrappers against a scripted user and checks both the settings that
 * reach the panel and the result that comes back. A modal test queues its action with
 * user().will() before it calls runModal, since the panel has to be answered from inside that
 * call; the action looks at the panel and ends it with userChooses or userCancels. The sheet tests
 * take the sheet from the window instead, answer it directly and drain the main run loop before
 * they read the result. File types are compared through their content type identifiers, in order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <type_traits>

#include <OrvexSDKKit/controls/VXOpenPanel.h>
#include <OrvexSDKKit/controls/VXSavePanel.h>
#include <OrvexSDKKit/platform/threads/RunLoop.h>
#include <OrvexSDKKit/platform/ui/application/Application.h>
#include <OrvexSDKKit/platform/ui/menus/MenuTracking.h>
#include <OrvexSDKKit/platform/ui/application/ModalSession.h>
#include <OrvexSDKKit/platform/ui/menus/PopUpButton.h>
#include <OrvexSDKKit/platform/ui/views/StackView.h>
#include <OrvexSDKKit/platform/ui/controls/TextField.h>

#include <OrvexSDKKit/testing/gtest/ApplicationTest.h>
#include <OrvexSDKKit/testing/gtest/CaseNames.h>

using namespace platform;
using FileType = VXFilePanel::FileType;

namespace {

// The queue of pending actions belongs to the shared application, not to a test, which is why
// FilePanels clears it in TearDown.
ScriptedUser& user() { return Application::shared()->user(); }

// What the user does while the panel runs modal: look at it, act in it.
UserAction inPanel(std::function<void(SavePanel&)> act) {
    // The action is stored and runs later, so act is moved into it. Callers that capture locals by
    // reference rely on runModal consuming the action before those locals go out of scope.
    return {"act in a panel", ModalWindowAnswer{0, [act = std::move(act)](Window& window) {
                                                    // An open panel passes this cast too, because
                                                    // OpenPanel derives from SavePanel; one helper
                                                    // therefore serves both kinds.
                                                    auto* panel = dynamic_cast<SavePanel*>(&window);
                                                    // A failed ASSERT leaves only this lambda, not the
                                                    // test, and act is then not called.
                                                    ASSERT_NE(panel, nullptr) << window.title() << " is no panel";
                                                    act(*panel);
                                                }}};
}

// Keeps the order of the types, so comparing the returned list also checks their order.
std::vector<std::string> identifiers(const std::vector<ContentType>& types) {
    std::vector<std::string> out;
    for (const auto& type : types) out.push_back(type.identifier());
    return out;
}

// Hands the extension on untouched, leading dot included, so that ".jpg" and "jpg" can both be
// tried. No description and an empty one stay distinct inputs.
std::shared_ptr<const FileType> type(std::string extension, std::optional<std::string> description = std::nullopt) {
    return std::make_shared<const FileType>(std::move(extension), std::move(description));
}

// Searches depth first, beginning with the view itself, and returns the first pop-up it meets. A
// null view gives null, so a panel's accessoryView() can be passed in unchecked.
PopUpButtonPtr formatPopUp(const ViewPtr& view) {
    if (!view) return nullptr;
    if (auto popUp = std::dynamic_pointer_cast<PopUpButton>(view)) return popUp;
    for (const auto& subview : view->subviews())
        if (auto popUp = formatPopUp(subview)) return popUp;
    return nullptr;
}

// Returns the first text field below the view, depth first. Unlike formatPopUp it does not
// consider the view it is given, only its descendants.
std::shared_ptr<TextField> formatLabel(const ViewPtr& view) {
    if (!view) return nullptr;
    for (const auto& subview : view->subviews()) {
        if (auto label = std::dynamic_pointer_cast<TextField>(subview)) return label;
        if (auto label = formatLabel(subview)) return label;
    }
    return nullptr;
}

class FilePanels : public testkit::ApplicationTest {
protected:
    void TearDown() override {
        // A test that stops early can leave actions unused. Dropping them keeps them from
        // answering a panel of the next test with references to locals that no longer exist.
        user().forgetPendingActions();
        window->orderOut();
        testkit::ApplicationTest::TearDown();
    }
    // Made anew for each test and not shown; the sheet tests decide whether it is on screen before
    // the sheet begins.
    WindowPtr window = create<Window>(Rect{0, 0, 640, 480});
};

}  // namespace

// Checked while compiling, so giving one of these types a public default constructor breaks the
// build, not a test run. The trait is also false for abstract classes and for constructors that
// outside code cannot reach.
static_assert(!std::is_default_constructible_v<FileType>);
static_assert(!std::is_default_constructible_v<VXFilePanel::Result>);
static_assert(!std::is_default_constructible_v<VXFilePanel>);

// The two kinds differ in one shared setting: creating directories is off for opening and on for
// saving.
TEST(FilePanelConfigurations, StartWithTheDocumentedDefaults) {
    VXOpenPanel::Configuration open;
    EXPECT_TRUE(open.canSelectFiles());
    EXPECT_TRUE(open.hideFileExtension());
    EXPECT_FALSE(open.canSelectDirectories());
    EXPECT_FALSE(open.allowsMultipleSelection());
    EXPECT_FALSE(open.discloseAccessoryView());
    EXPECT_FALSE(open.allowOtherFileTypes());
    EXPECT_FALSE(open.showHiddenFiles());
    EXPECT_FALSE(open.canCreateDirectories());
    EXPECT_TRUE(open.allowedFileTypes().empty());

    VXSavePanel::Configuration save;
    EXPECT_TRUE(save.canCreateDirectories());
    EXPECT_TRUE(save.hideFileExtension());
    EXPECT_EQ(save.fileTypeSelectionLabelText(), "Format:");
    EXPECT_EQ(save.nameFieldLabelText(), "");
    EXPECT_EQ(save.nameFieldContentText(), "");
}

// One row: the extensions go in, the identifiers are what must come out. The second list is
// shorter when an extension yields no usable type.
struct ContentTypeCase {
    std::string label;
    std::vector<std::string> extensions;
    std::vector<std::string> identifiers;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ContentTypeCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const ContentTypeCase& c, std::ostream* os) { *os << c.label; }

class FilePanelContentTypes : public testing::TestWithParam<ContentTypeCase> {};

// Whole lists are compared, so a skipped extension must leave no gap: "png", "app", "tiff" gives
// two identifiers, not three. "..png" loses one dot, becomes ".png" and yields nothing, while the
// unknown "vxconn" is kept under a dynamic identifier.
TEST_P(FilePanelContentTypes, DropOneLeadingDotAndSkipExtensionsWithoutAType) {
    std::vector<VXFilePanel::FileTypePtr> fileTypes;
    for (const auto& extension : GetParam().extensions) fileTypes.push_back(FileType::fileTypeWith(extension));
    EXPECT_EQ(identifiers(VXFilePanel::contentTypes(fileTypes)), GetParam().identifiers);
}

// The labels become the test names through NamedBy and must stay distinct, since GoogleTest
// rejects duplicate parameter names.
INSTANTIATE_TEST_SUITE_P(
    Rows, FilePanelContentTypes,
    testing::Values(ContentTypeCase{"plain", {"png"}, {"public.png"}},
                    ContentTypeCase{"leading dot", {".png"}, {"public.png"}},
                    ContentTypeCase{"capitals", {"JPG"}, {"public.jpeg"}},
                    // Only the first dot goes; ".png" is no extension.
                    ContentTypeCase{"two leading dots", {"..png"}, {}},
                    ContentTypeCase{"unknown extension", {"vxconn"}, {"dyn.ext.vxconn"}},
                    ContentTypeCase{"packages are no data", {"png", "app", "tiff"}, {"public.png", "public.tiff"}},
                    ContentTypeCase{"empty and a lone dot", {"", ".", "gif"}, {"com.compuserve.gif"}},
                    ContentTypeCase{
                        "order kept", {"pdf", "png", "jpeg"}, {"com.adobe.pdf", "public.png", "public.jpeg"}}),
    testkit::NamedBy<&ContentTypeCase::label>());

// The switches are set to the opposite of their defaults, so one that is not passed on shows up as
// a failure. For example, canSelectFiles starts true and is set to false.
TEST_F(FilePanels, OpenConfigurationReachesThePanel) {
    auto configuration = std::make_shared<VXOpenPanel::Configuration>();
    auto accessory = std::make_shared<View>(Rect{0, 0, 120, 30});
    configuration->setAllowedFileTypes({type("png"), type(".jpg")});
    configuration->setAllowOtherFileTypes(true);
    configuration->setDefaultDirectoryPath("/srv/icons");
    configuration->setHideFileExtension(false);
    configuration->setShowHiddenFiles(true);
    configuration->setCanCreateDirectories(true);
    configuration->setTitle("Choose Icons");
    configuration->setPrompt("Use");
    configuration->setMessage("Pick some icons.");
    configuration->setAccessoryView(accessory);
    configuration->setCanSelectDirectories(true);
    configuration->setCanSelectFiles(false);
    configuration->setAllowsMultipleSelection(true);
    configuration->setDiscloseAccessoryView(true);
    auto wrapper = create<VXOpenPanel>(configuration);
    // Later changes do not reach a panel that was made.
    configuration->setTitle("Changed");

    user().will(inPanel([&](SavePanel& panel) {
        // A reference cast throws std::bad_cast when the panel is no OpenPanel, so no null check
        // follows.
        auto& open = dynamic_cast<OpenPanel&>(panel);
        EXPECT_EQ(identifiers(open.allowedContentTypes()), (std::vector<std::string>{"public.png", "public.jpeg"}));
        EXPECT_TRUE(open.allowsOtherFileTypes());
        ASSERT_TRUE(open.directoryURL());
        // The path was set without a final slash; the URL has one because it names a directory.
        EXPECT_EQ(open.directoryURL()->absoluteString(), "file:///srv/icons/");
        EXPECT_FALSE(open.isExtensionHidden());
        EXPECT_TRUE(open.showsHiddenFiles());
        EXPECT_TRUE(open.canCreateDirectories());
        EXPECT_EQ(open.title(), "Choose Icons");
        EXPECT_EQ(open.prompt(), "Use");
        EXPECT_EQ(open.message(), "Pick some icons.");
        // Two file types are allowed here, yet the accessory view arrives as the same object. Only
        // the save panel wraps it in a container together with a format row.
        EXPECT_EQ(open.accessoryView(), accessory);
        EXPECT_TRUE(open.isAccessoryViewDisclosed());
        EXPECT_FALSE(open.canSelectHiddenExtension());
        EXPECT_TRUE(open.canChooseDirectories());
        EXPECT_FALSE(open.canChooseFiles());
        EXPECT_TRUE(open.allowsMultipleSelection());
        // The final slash marks a path as a folder for the scripted user. The result gives the
        // same paths without it.
        open.userChooses({"/srv/icons/a/", "/srv/icons/b/"});
    }));
    auto result = wrapper->runModal();
    EXPECT_FALSE(result->wasCanceled());
    EXPECT_EQ(result->selectedPaths(), (std::vector<std::string>{"/srv/icons/a", "/srv/icons/b"}));
}

TEST_F(FilePanels, EmptySettingsLeaveThePanelsOwnValues) {
    auto configuration = std::make_shared<VXOpenPanel::Configuration>();
    // Set without an accessory view on purpose, to check that the flag alone has no effect on the
    // panel.
    configuration->setDiscloseAccessoryView(true);
    user().will(inPanel([](SavePanel& panel) {
        auto& open = dynamic_cast<OpenPanel&>(panel);
        EXPECT_TRUE(open.allowedContentTypes().empty());
        EXPECT_EQ(open.title(), "Open");
        EXPECT_EQ(open.prompt(), "Open");
        EXPECT_EQ(open.message(), "");
        EXPECT_FALSE(open.directoryURL());
        // Without an accessory view there is nothing to disclose.
        EXPECT_FALSE(open.isAccessoryViewDisclosed());
        EXPECT_EQ(open.accessoryView(), nullptr);
        open.userCancels();
    }));
    EXPECT_TRUE(VXOpenPanel::runModal(configuration)->wasCanceled());

    // Empty strings in the configuration mean "not set": nameFieldLabelText is "" but the panel
    // keeps "Save As:", and nameFieldContentText is "" but the panel keeps "Untitled".
    auto save = std::make_shared<VXSavePanel::Configuration>();
    user().will(inPanel([](SavePanel& panel) {
        EXPECT_EQ(panel.title(), "Save");
        EXPECT_EQ(panel.nameFieldLabel(), "Save As:");
        EXPECT_EQ(panel.nameFieldStringValue(), "Untitled");
        EXPECT_TRUE(panel.canSelectHiddenExtension());
        EXPECT_TRUE(panel.canCreateDirectories());
        panel.userCancels();
    }));
    EXPECT_TRUE(VXSavePanel::runModal(save)->wasCanceled());
}

TEST_F(FilePanels, ACancelledRunHasNoPathsAndAConfirmedOneEveryChosenPathInOrder) {
    auto configuration = std::make_shared<VXOpenPanel::Configuration>();
    // Needed for the three paths chosen below; a panel without it takes one item.
    configuration->setAllowsMultipleSelection(true);
    auto wrapper = create<VXOpenPanel>(configuration);

    user().will(cancelPanel());
    auto cancelled = wrapper->runModal();
    EXPECT_TRUE(cancelled->wasCanceled());
    EXPECT_TRUE(cancelled->selectedPaths().empty());

    // The same wrapper runs again, with a result of its own.
    user().will(choosePanelPaths({"/tmp/c.png", "/tmp/a.png", "/tmp/b.png"}));
    // The paths are given as c, a, b, so a result that sorted them would fail.
    auto chosen = wrapper->runModal();
    EXPECT_FALSE(chosen->wasCanceled());
    EXPECT_EQ(chosen->selectedPaths(), (std::vector<std::string>{"/tmp/c.png", "/tmp/a.png", "/tmp/b.png"}));
    // Compares pointers. Both results are still held here, so different addresses mean two objects
    // and not one reused address.
    EXPECT_NE(chosen, cancelled);
}

TEST_F(FilePanels, SaveConfigurationReachesThePanelAndAnswersTheChosenPlace) {
    auto configuration = std::make_shared<VXSavePanel::Configuration>();
    configuration->setNameFieldLabelText("Export As:");
    configuration->setNameFieldContentText("Servers.json");
    // Saving allows new directories by default, so only false shows that the setting arrived.
    configuration->setCanCreateDirectories(false);
    configuration->setAllowedFileTypes({type("json", "JSON")});
    user().will(inPanel([](SavePanel& panel) {
        EXPECT_EQ(panel.nameFieldLabel(), "Export As:");
        EXPECT_EQ(panel.nameFieldStringValue(), "Servers.json");
        EXPECT_FALSE(panel.canCreateDirectories());
        // One type: restricted to it, and no format pop-up.
        EXPECT_EQ(identifiers(panel.allowedContentTypes()), (std::vector<std::string>{"public.json"}));
        EXPECT_EQ(panel.accessoryView(), nullptr);
        panel.userChooses({"/home/me/Servers.json"});
    }));
    auto result = VXSavePanel::runModal(configuration);
    EXPECT_FALSE(result->wasCanceled());
    EXPECT_EQ(result->selectedPaths(), (std::vector<std::string>{"/home/me/Servers.json"}));
}

// One row: the title at each position belongs to the type at the same position.
struct FormatTitleCase {
    std::string label;
    std::vector<std::shared_ptr<const FileType>> types;
    std::vector<std::string> titles;
};

void PrintTo(const FormatTitleCase& c, std::ostream* os) { *os << c.label; }

// Takes WithParamInterface and not TestWithParam, because FilePanels already derives from
// testing::Test and a second such base would be ambiguous.
class FilePanelFormatTitles : public FilePanels, public testing::WithParamInterface<FormatTitleCase> {};

// A described type reads "PNG Image (.png)"; one whose description is missing or empty shows only
// its dotted extension, such as ".tiff".
TEST_P(FilePanelFormatTitles, NameEveryTypeAfterItsDescriptionAndExtension) {
    auto configuration = std::make_shared<VXSavePanel::Configuration>();
    configuration->setAllowedFileTypes(GetParam().types);
    user().will(inPanel([](SavePanel& panel) {
        auto popUp = formatPopUp(panel.accessoryView());
        ASSERT_TRUE(popUp);
        EXPECT_FALSE(popUp->pullsDown());
        // GetParam is a static member, so the lambda reaches the row without capturing anything.
        EXPECT_EQ(popUp->itemTitles(), GetParam().titles);
        auto label = formatLabel(panel.accessoryView());
        ASSERT_TRUE(label);
        EXPECT_EQ(label->stringValue(), "Format:");
        EXPECT_FALSE(label->isEditable());
        panel.userCancels();
    }));
    VXSavePanel::runModal(configuration);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FilePanelFormatTitles,
    testing::Values(FormatTitleCase{"described",
                                    {type("png", "PNG Image"), type("jpg", "JPEG Image")},
                                    {"PNG Image (.png)", "JPEG Image (.jpg)"}},
                    FormatTitleCase{"undescribed and empty", {type("png"), type("tiff", "")}, {".png", ".tiff"}},
                    // An extension given with its dot shows one dot, not two.
                    FormatTitleCase{"leading dot", {type(".png", "PNG"), type(".gif")}, {"PNG (.png)", ".gif"}}),
    testkit::NamedBy<&FormatTitleCase::label>());

TEST_F(FilePanels, PickingAFormatNarrowsTheAllowedTypesToIt) {
    auto configuration = std::make_shared<VXSavePanel::Configuration>();
    // "app" has no content type, so it is missing from the allowed types but still gets an entry
    // in the pop-up, which the second pick uses.
    configuration->setAllowedFileTypes({type("png", "PNG"), type(".jpg", "JPEG"), type("app", "Application")});
    user().will(inPanel([](SavePanel& panel) {
        // Before any pick every type with a content type is allowed.
        EXPECT_EQ(identifiers(panel.allowedContentTypes()), (std::vector<std::string>{"public.png", "public.jpeg"}));
        auto popUp = formatPopUp(panel.accessoryView());
        ASSERT_TRUE(popUp);
        // The menu choice has to be queued before performClick, which opens the menu and needs an
        // answer waiting. Queuing it from within a running panel action is fine.
        user().will(chooseMenuItem("JPEG (.jpg)"));
        popUp->performClick();
        EXPECT_EQ(identifiers(panel.allowedContentTypes()), (std::vector<std::string>{"public.jpeg"}));
        // A type without a content type leaves the allowed types as they are.
        user().will(chooseMenuItem("Application (.app)"));
        popUp->performClick();
        // The earlier pick stays in force: the list neither becomes empty nor goes back to both
        // types.
        EXPECT_EQ(identifiers(panel.allowedContentTypes()), (std::vector<std::string>{"public.jpeg"}));
        panel.userChooses({"/tmp/icon.jpg"});
    }));
    VXSavePanel::runModal(configuration);
}

TEST_F(FilePanels, AFormatPopUpAndAnAccessoryViewShareOneContainer) {
    struct Row {
        std::string label;
        ViewPtr accessory;
        double expectedSelectorX;
    };
    auto stack = create<StackView>(Rect{0, 0, 300, 40});
    // The second value is the left inset. It reappears as the expected x of the format row, which
    // lines up with the stack view's content; a plain view has no insets, so its row starts at 0.
    stack->setEdgeInsets({0, 14, 0, 0});
    const Row rows[] = {{"plain view", std::make_shared<View>(Rect{0, 0, 300, 40}), 0}, {"stack view", stack, 14}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        auto configuration = std::make_shared<VXSavePanel::Configuration>();
        configuration->setAccessoryView(row.accessory);
        configuration->setAllowedFileTypes({type("png"), type("gif")});
        user().will(inPanel([&](SavePanel& panel) {
            auto container = panel.accessoryView();
            ASSERT_TRUE(container);
            // The order matters: the format row is the first subview and the caller's view the
            // second.
            ASSERT_EQ(container->subviews().size(), 2u);
            auto selector = container->subviews()[0];
            EXPECT_EQ(container->subviews()[1], row.accessory);
            EXPECT_EQ(selector->frame().origin.x, row.expectedSelectorX);
            // The caller's view sits 6 points above the format row.
            EXPECT_EQ(row.accessory->frame().origin.y, selector->bounds().maxY() + 6);
            EXPECT_EQ(row.accessory->frame().origin.x, 0);
            // Row, gap and the caller's 40 points add up: a row 30 points high would put the
            // caller's view at y 36 and make the container 76 high.
            EXPECT_EQ(container->frame().size.height, selector->frame().size.height + 6 + 40);
            // The wider of the two decides, so neither is cut off. The literal is 300.0 because
            // std::max needs both arguments to be of the same type.
            EXPECT_EQ(container->frame().size.width, std::max(selector->frame().size.width, 300.0));
            panel.userCancels();
        }));
        VXSavePanel::runModal(configuration);
    }
}

TEST_F(FilePanels, ASheetsCompletionArrivesLaterFromTheMainQueue) {
    auto configuration = std::make_shared<VXOpenPanel::Configuration>();
    // Makes sure the window starts hidden; otherwise the visibility check after beginSheetModal
    // would prove nothing.
    ASSERT_FALSE(window->isVisible());
    // The optional tells "not called yet" apart from a call that passed a null pointer.
    std::optional<VXFilePanel::ResultPtr> received;
    VXOpenPanel::beginSheetModal(configuration, window, [&](VXFilePanel::ResultPtr result) { received = result; });
    // A hidden window comes to the front for its sheet.
    EXPECT_TRUE(window->isVisible());
    // Key status may lie with the window or with the sheet attached to it; either counts.
    EXPECT_TRUE(window->isKeyWindow() || (window->attachedSheet() && window->attachedSheet()->isKeyWindow()));
    auto sheet = std::dynamic_pointer_cast<OpenPanel>(window->attachedSheet());
    ASSERT_TRUE(sheet);

    // Answering closes the sheet at once but only queues the completion. It runs when runUntilIdle
    // drains the main loop, so received must be empty before that call and filled after it.
    sheet->userChooses({"/tmp/one.png"});
    EXPECT_FALSE(window->attachedSheet());
    EXPECT_FALSE(received) << "the completion ran inside the panel's own callback";
    RunLoop::main().runUntilIdle();
    ASSERT_TRUE(received);
    EXPECT_FALSE((*received)->wasCanceled());
    EXPECT_EQ((*received)->selectedPaths(), (std::vector<std::string>{"/tmp/one.png"}));
}

TEST_F(FilePanels, TheSheetClassOperationKeepsItsPanelUntilTheCompletionRan) {
    window->makeKeyAndOrderFront();
    auto configuration = std::make_shared<VXSavePanel::Configuration>();
    configuration->setAllowedFileTypes({type("png"), type("gif")});
    std::optional<VXFilePanel::ResultPtr> received;
    VXSavePanel::beginSheetModal(configuration, window, [&](VXFilePanel::ResultPtr result) { received = result; });
    auto sheet = std::dynamic_pointer_cast<SavePanel>(window->attachedSheet());
    ASSERT_TRUE(sheet);
    // The format pop-up's target is part of the wrapper nobody else holds.
    auto popUp = formatPopUp(sheet->accessoryView());
    ASSERT_TRUE(popUp);
    user().will(chooseMenuItem(".gif"));
    popUp->performClick();
    // Two types were allowed, so finding one shows that the pick still reached its target after
    // beginSheetModal had returned.
    EXPECT_EQ(identifiers(sheet->allowedContentTypes()), (std::vector<std::string>{"com.compuserve.gif"}));

    sheet->userCancels();
    RunLoop::main().runUntilIdle();
    ASSERT_TRUE(received);
    EXPECT_TRUE((*received)->wasCanceled());
    EXPECT_TRUE((*received)->selectedPaths().empty());
}

// EXPECT_DEATH runs its statement in a child process, so the refused choices end only that child.
// The panel here stays open until the last userChooses answers it.
TEST_F(FilePanels, AnOpenPanelOffersOnlyWhatItsSettingsAllow) {
    auto configuration = std::make_shared<VXOpenPanel::Configuration>();
    configuration->setAllowedFileTypes({type("png")});
    user().will(inPanel([](SavePanel& panel) {
        // Another type, a second file or a folder is not the user's to choose.
        EXPECT_DEATH(panel.userChooses({"/tmp/a.gif"}), "not among the panel's file types");
        // Both files are of the allowed type, so it is their number that gets refused.
        EXPECT_DEATH(panel.userChooses({"/tmp/a.png", "/tmp/b.png"}), "takes one item");
        EXPECT_DEATH(panel.userChooses({"/tmp/folder/"}), "takes no folders");
        // Extensions match without regard to case, and the path comes back spelled as it was
        // chosen.
        panel.userChooses({"/tmp/A.PNG"});
    }));
    EXPECT_EQ(VXOpenPanel::runModal(configuration)->selectedPaths(), (std::vector<std::string>{"/tmp/A.PNG"}));
}
