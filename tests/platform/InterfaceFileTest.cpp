/*
 * Tests loading of interface files, a text format that describes views, windows and their
 * connections. Text goes through InterfaceFile or a controller, which makes the objects, connects
 * them to the owner's outlets and then wakes them. WakingView, Owner and PanelController append to
 * one shared list on waking, and the tests compare that list to prove the order. Builders
 * registered under a file's name can replace the file. The last tests read the framework's own
 * files, check that they survive being written and read again, and compare them with the fuzzer's
 * seeds.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <iterator>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/base/Error.h>
#include <OrvexSDKKit/platform/bundles/Bundle.h>
#include <OrvexSDKKit/platform/ui/archives/ArchiveDecoder.h>
#include <OrvexSDKKit/platform/ui/archives/ArchiveError.h>
#include <OrvexSDKKit/platform/ui/archives/ArchiveText.h>
#include <OrvexSDKKit/platform/ui/controls/Button.h>
#include <OrvexSDKKit/platform/ui/controls/TextField.h>
#include <OrvexSDKKit/platform/ui/views/InterfaceFile.h>
#include <OrvexSDKKit/platform/ui/views/ViewController.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>
#include <OrvexSDKKit/platform/ui/windows/WindowController.h>

#include <OrvexSDKKit/testing/RaisedError.h>
#include <OrvexSDKKit/testing/TemporaryBundle.h>

using namespace platform;

namespace {

// The order in which the objects of a file and its owner woke.
std::vector<std::string>& wakes() {
    // The vector is allocated and never destroyed, so no object waking or ending late in the
    // process can meet a dead list. The fixture empties it before and after a test.
    static auto& order = *new std::vector<std::string>;
    return order;
}

class WakingView : public View {
public:
    using View::View;
    // A superview at this moment shows that the tree was already joined when waking began. A root
    // view has none, so its entry is just its identifier.
    void awakeFromNib() override { wakes().push_back("view " + identifier() + (superview() ? " in place" : "")); }
};

// An owner with one outlet, "field", that notes what it saw on waking; it
// is the field's delegate.
class Owner : public ViewController, public TextFieldDelegate {
public:
    explicit Owner(std::string nibName = {}, BundlePtr bundle = nullptr)
        : ViewController(std::move(nibName), std::move(bundle)) {
        // The setter runs when a file's Outlets name "field". It captures this, so the
        // registration must not be used once the owner is gone.
        InterfaceFile::registerOutlet<TextField>(*this, "field", [this](auto field) { field_ = field; });
    }
    void awakeFromNib() override {
        // The entry records what was connected at this moment. It asks isViewLoaded() and not
        // view(), because view() loads the view on demand and would change the very state being
        // noted.
        wakes().push_back(std::string("owner") + (field_.lock() ? " with field" : "") +
                          (isViewLoaded() ? " with view" : ""));
    }
    // Held weakly, so the outlet does not keep the field alive: an empty lock() means never
    // connected or already destroyed.
    std::weak_ptr<TextField> field_;
};

// A # labels an object and @ refers to one; @owner is the object passed to the loader. The field
// has a label but is no WakingView, so it leaves no entry in the wake list.
const char* const twoViews = R"(orvex-archive 1
view = WakingView #top {
    identifier = "top"
    subviews = [WakingView { identifier = "inner" }, TextField #name { stringValue = "x" delegate = @owner }]
}
outlets = Outlets { field = @name }
)";

class InterfaceFiles : public testing::Test {
protected:
    void SetUp() override {
        // The archive finds classes by name, so WakingView must be registered before a text that
        // uses it is read. TearDown removes it again because the registration is not tied to the
        // fixture object.
        ArchiveClasses::add<WakingView>("WakingView");
        wakes().clear();
    }
    void TearDown() override {
        ArchiveClasses::remove("WakingView");
        wakes().clear();
    }
};

}  // namespace

TEST_F(InterfaceFiles, ConnectTheOutletsAndTheViewBeforeAnyoneWakes) {
    auto owner = std::make_shared<Owner>();
    auto view = InterfaceFile::loadView(twoViews, "Two.interface", owner);
    ASSERT_TRUE(view);
    EXPECT_EQ(owner->view(), view) << "a view controller owner's view";
    auto field = owner->field_.lock();
    ASSERT_TRUE(field);
    EXPECT_EQ(field->stringValue(), "x");
    EXPECT_EQ(field->superview(), view);
    // Owner has two bases, and its TextFieldDelegate part may lie at another address than the
    // object itself. The cast yields the address of that part, which is what the field holds.
    EXPECT_EQ(field->delegate().get(), static_cast<TextFieldDelegate*>(owner.get()));
    // The inner view wakes before the one around it, and the owner comes last. The owner's entry
    // holds both suffixes, so its outlet and its view were set by then.
    EXPECT_EQ(wakes(), (std::vector<std::string>{"view inner in place", "view top", "owner with field with view"}))
        << "every object made, then the owner, once all are connected";
}

TEST_F(InterfaceFiles, AnOutletTheOwnerDoesNotHaveIsAnErrorNamingIt) {
    auto error = testkit::errorRaisedBy([] {
        // Owner registers only "field", so "nothing" cannot be connected. The message gives the
        // file name passed in, the path of the key and the setter name derived from the outlet:
        // "nothing" becomes "setNothing:".
        InterfaceFile::loadView("orvex-archive 1\nview = View { }\noutlets = Outlets { nothing = @owner }\n",
                                "Bad.interface", std::make_shared<Owner>());
    });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->localizedDescription(),
              "Bad.interface: outlets.nothing: the owner has no outlet of this name (it does not answer "
              "\"setNothing:\")");
}

TEST_F(InterfaceFiles, AFileWithoutAViewIsAnError) {
    auto error = testkit::errorRaisedBy(
        [] { InterfaceFile::loadView("orvex-archive 1\nviews = View { }\n", "Empty.interface", nullptr); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), ArchiveError::valueNotFound);
    EXPECT_EQ(error->localizedDescription(), "Empty.interface: view: no value for the key");
}

TEST_F(InterfaceFiles, AViewControllerLoadsTheFileOfItsNameFromItsBundle) {
    testkit::TemporaryBundle folder;
    folder.write("Info.plist", "<plist version=\"1.0\"><dict/></plist>");
    folder.write("Two.interface", twoViews);
    auto owner = std::make_shared<Owner>("Two", folder.bundle());
    // Nothing is loaded until view() is called here; it turns the name "Two" into the file
    // Two.interface in the given bundle.
    auto view = owner->view();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->identifier(), "top");
    EXPECT_TRUE(owner->field_.lock());
    EXPECT_EQ(wakes().back(), "owner with field with view");

    auto missing = std::make_shared<Owner>("Missing", folder.bundle());
    // The absent file is reported as a named Exception, so the test catches it here and does not
    // go through errorRaisedBy as for faulty text.
    try {
        missing->view();
        ADD_FAILURE() << "a missing file raises";
    } catch (const Exception& raised) {
        EXPECT_EQ(raised.name(), "NSInternalInconsistencyException");
    }
}

TEST_F(InterfaceFiles, ABuilderStandsInForTheFileAndItsOwnerStillWakes) {
    // The builder is registered under the name the controller would otherwise look up as a file.
    // It connects no outlets, so the owner's entry below has a view but no field. It is removed at
    // the end because the registry is shared by the whole process.
    InterfaceBuilders::add("Built", [](ViewController&) { return std::make_shared<View>(Rect{0, 0, 5, 5}); });
    auto owner = std::make_shared<Owner>("Built");
    EXPECT_EQ(owner->view()->frame(), (Rect{0, 0, 5, 5}));
    EXPECT_EQ(wakes(), (std::vector<std::string>{"owner with view"}));
    InterfaceBuilders::remove("Built");
}

TEST_F(InterfaceFiles, AFileOfTheLargestSizeIsReadWhole) {
    testkit::TemporaryBundle folder;
    folder.write("Info.plist", "<plist version=\"1.0\"><dict/></plist>");
    const std::string view = "view = View { frame = rect(0, 0, 10, 10) }\n";
    std::string text = "orvex-archive 1\n// ";
    text += std::string(ArchiveText::maximumSize - text.size() - 1 - view.size(), 'x');
    text += "\n" + view;
    ASSERT_EQ(text.size(), ArchiveText::maximumSize);
    folder.write("Largest.interface", text);
    auto loaded = InterfaceFile::loadView(*folder.bundle(), "Largest", nullptr);
    ASSERT_TRUE(loaded) << "the view after the long comment is read";
    EXPECT_EQ(loaded->frame().width(), 10);
}

TEST_F(InterfaceFiles, AnOversizedFileInABundleIsRefusedWithoutReadingItWhole) {
    testkit::TemporaryBundle folder;
    folder.write("Info.plist", "<plist version=\"1.0\"><dict/></plist>");
    // The filler alone is as long as the limit; the 20 characters around it push the file over.
    folder.write("Big.interface", "orvex-archive 1\n// " + std::string(ArchiveText::maximumSize, 'x') + "\n");
    auto error = testkit::errorRaisedBy([&] { InterfaceFile::loadView(*folder.bundle(), "Big", nullptr); });
    ASSERT_TRUE(error);
    // rfind with position 0 tests for a prefix, which leaves the limit printed after it out of the
    // comparison.
    EXPECT_EQ(error->localizedDescription().rfind("Big.interface:1: the file is larger than", 0), 0u)
        << error->localizedDescription();
}

namespace {

// A window controller whose window is the file "Panel" of its bundle, with
// one outlet, "ok".
class PanelController : public WindowController {
public:
    explicit PanelController(BundlePtr bundle) : bundle_(std::move(bundle)) {
        // This form of registerOutlet binds the outlet to the weak pointer itself, so no setter
        // lambda is needed as in Owner.
        InterfaceFile::registerOutlet(*this, "ok", ok_);
        // The button's action reaches the controller by this name. The handler counts the call and
        // returns an empty value, as an action has no result.
        registerSelector("press:", [this](const Arguments&) -> std::any {
            ++presses_;
            return {};
        });
    }
    std::string windowNibName() const override { return "Panel"; }
    BundlePtr windowNibBundle() const override { return bundle_; }
    void awakeFromNib() override {
        // Uses isWindowLoaded() because window() would start loading. The suffixes tell whether
        // the outlet and the window were in place.
        wakes().push_back(std::string("owner") + (ok_.lock() ? " with ok" : "") +
                          (isWindowLoaded() ? " with window" : ""));
    }
    void windowDidLoad() override { wakes().push_back("window did load"); }

    BundlePtr bundle_;
    std::weak_ptr<Button> ok_;
    int presses_ = 0;
};

// The button is both the target of the outlet "ok" and a sender to the owner, so one file tests
// connections in both directions.
const char* const panel = R"(orvex-archive 1
window = Window {
    frame = rect(0, 0, 200, 100)
    contentView = View {
        subviews = [Button #ok { frame = rect(100, 10, 90, 28) title = "OK" target = @owner action = "press:" }]
    }
}
outlets = Outlets { ok = @ok }
)";

}  // namespace

TEST_F(InterfaceFiles, AWindowControllerLoadsTheWindowOfItsFileWithItsOutletsBeforeAnyoneWakes) {
    testkit::TemporaryBundle folder;
    folder.write("Info.plist", "<plist version=\"1.0\"><dict/></plist>");
    folder.write("Panel.interface", panel);
    auto controller = create<PanelController>(folder.bundle());
    auto window = controller->window();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->frame(), (Rect{0, 0, 200, 100}));
    auto ok = controller->ok_.lock();
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->window(), window);
    // Sending the action goes through the target and selector read from the file, so a count of 1
    // shows that both were connected.
    EXPECT_TRUE(ok->sendAction());
    EXPECT_EQ(controller->presses_, 1);
    // The owner wakes with its outlet and window set, and windowDidLoad follows. The entries are
    // plain text, so a swapped order or a second call would show.
    EXPECT_EQ(wakes(), (std::vector<std::string>{"owner with ok with window", "window did load"}));
    EXPECT_EQ(controller->window(), window) << "loaded once";
}

TEST_F(InterfaceFiles, AWindowControllerWithoutItsFileOrWithAFileOfAnotherClassFailsNamingIt) {
    testkit::TemporaryBundle folder;
    folder.write("Info.plist", "<plist version=\"1.0\"><dict/></plist>");
    // The folder holds just Info.plist so far, so the lookup of "Panel" fails. The exception's
    // text must quote the name, so that a user can tell which file is absent.
    auto missing = create<PanelController>(folder.bundle());
    try {
        missing->window();
        ADD_FAILURE() << "a missing file raises";
    } catch (const Exception& raised) {
        EXPECT_EQ(raised.name(), "NSInternalInconsistencyException");
        EXPECT_NE(std::string(raised.what()).find("\"Panel\""), std::string::npos) << raised.what();
    }

    // Now the file exists and parses, but its "window" is a View. A fresh controller is used, so
    // the earlier failure cannot influence the result.
    folder.write("Panel.interface", "orvex-archive 1\nwindow = View { }\n");
    auto wrong = create<PanelController>(folder.bundle());
    auto error = testkit::errorRaisedBy([&] { wrong->window(); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->localizedDescription(),
              "Panel.interface: window: an object of class View is not of the class the key needs");
    // A failed load must not leave the controller believing that it has a window.
    EXPECT_FALSE(wrong->isWindowLoaded());
}

TEST_F(InterfaceFiles, AWindowBuilderStandsInForTheFile) {
    testkit::TemporaryBundle folder;
    folder.write("Info.plist", "<plist version=\"1.0\"><dict/></plist>");
    // The file is present on purpose: the builder must win over it. The empty outlet below shows
    // that the file was not read, since reading it would have connected "ok".
    folder.write("Panel.interface", panel);
    auto built = create<Window>(Rect{0, 0, 10, 10});
    WindowInterfaceBuilders::add("Panel", [built](WindowController&) { return built; });
    auto controller = create<PanelController>(folder.bundle());
    EXPECT_EQ(controller->window(), built);
    EXPECT_FALSE(controller->ok_.lock());
    WindowInterfaceBuilders::remove("Panel");
}

namespace {

// Every interface file of the framework's bundle, by name.
std::map<std::string, std::string> frameworkInterfaceFiles() {
    std::map<std::string, std::string> files;
    auto bundle = Bundle::framework();
    // Without a framework bundle the map is empty, and callers have to check for that.
    if (!bundle) return files;
    for (const auto& entry : std::filesystem::directory_iterator(bundle->bundlePath())) {
        if (entry.path().extension() != std::string(".") + InterfaceFile::fileExtension) continue;
        std::ifstream file(entry.path());
        // The key is the file name without its extension, and the content is read as raw
        // characters up to the end of the file.
        files[entry.path().stem().string()] = std::string((std::istreambuf_iterator<char>(file)),
                                                          std::istreambuf_iterator<char>());
    }
    return files;
}

}  // namespace

TEST(FrameworkInterfaceFiles, AreReadableArchivesInTheFrameworksBundle) {
    const auto files = frameworkInterfaceFiles();
    // Names that must exist are listed by hand, since the loop below can only check files it finds
    // and would not notice a lost one.
    for (const char* name :
         {"VXSearchMenuItemView", "VXPasswordGeneratorSettingsView", "VXSSHCipherConfigView", "VXReplacementTokensView",
          "VXPropertyPageCollectionHostingView", "VXNamedImageCollectionView", "VXColorPickerView",
          "VXColorPickerViewItem", "VXColorPickerLabeledViewItem", "VXColorPickerHeaderView",
          "VXColorPickerHiddenViewItem", "VXComputerPickerView", "VXComputerPickerWindow"})
        EXPECT_TRUE(files.count(name)) << name << " is in the bundle";
    for (const auto& [name, text] : files) {
        auto root = ArchiveText::read(text, name);
        const int tops = (root->find("view") ? 1 : 0) + (root->find("window") ? 1 : 0) + (root->find("item") ? 1 : 0);
        EXPECT_EQ(tops, 1) << name << " has one top object: its view, window or item";
        // Writing the parsed tree and reading it back must give an equal tree. The trees are
        // compared, not the texts, so spacing and comments may differ.
        EXPECT_EQ(*ArchiveText::read(ArchiveText::write(*root), name), *root) << name;
    }
}

TEST(FrameworkInterfaceFiles, AreAllSeedsOfTheInterfaceFileFuzzer) {
    const char* sources = std::getenv("ORVEX_TEST_SOURCE_DIR");
    ASSERT_TRUE(sources) << "ORVEX_TEST_SOURCE_DIR names the tests folder";
    // The seeds lie beside the tests folder, hence the step up to its parent.
    const auto seeds = std::filesystem::path(sources).parent_path() / "fuzz" / "corpus" / "interface_file";
    const auto files = frameworkInterfaceFiles();
    // With no files the loop would pass without checking anything.
    ASSERT_FALSE(files.empty());
    for (const auto& [name, text] : files) {
        std::ifstream seed(seeds / (name + "." + InterfaceFile::fileExtension));
        ASSERT_TRUE(seed) << name << " is a seed";
        // The comparison is exact, so an edited interface file needs its seed copied again. It
        // runs in one direction: a seed with no matching interface file is accepted.
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(seed)), std::istreambuf_iterator<char>()), text)
            << name << " is the same as its seed";
    }
}
