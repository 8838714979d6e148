#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/base/Error.h>
#include <OrvexSDKKit/platform/bundles/Bundle.h>
#include <OrvexSDKKit/platform/ui/archives/ArchiveDecoder.h>
#include <OrvexSDKKit/platform/ui/archives/ArchiveError.h>
#include <OrvexSDKKit/platform/ui/archives/ArchiveText.h>
#include <OrvexSDKKit/platform/ui/controls/TextField.h>
#include <OrvexSDKKit/platform/ui/views/InterfaceFile.h>
#include <OrvexSDKKit/platform/ui/views/ViewController.h>

#include <OrvexSDKKit/testing/RaisedError.h>
#include <OrvexSDKKit/testing/TemporaryBundle.h>

using namespace platform;

namespace {

// The order in which the objects of a file and its owner woke.
std::vector<std::string>& wakes() {
    static auto& order = *new std::vector<std::string>;
    return order;
}

class WakingView : public View {
public:
    using View::View;
    void awakeFromNib() override { wakes().push_back("view " + identifier() + (superview() ? " in place" : "")); }
};

// An owner with one outlet, "field", that notes what it saw on waking; it
// is the field's delegate.
class Owner : public ViewController, public TextFieldDelegate {
public:
    explicit Owner(std::string nibName = {}, BundlePtr bundle = nullptr)
        : ViewController(std::move(nibName), std::move(bundle)) {
        InterfaceFile::registerOutlet<TextField>(*this, "field", [this](auto field) { field_ = field; });
    }
    void awakeFromNib() override {
        wakes().push_back(std::string("owner") + (field_.lock() ? " with field" : "") +
                          (isViewLoaded() ? " with view" : ""));
    }
    std::weak_ptr<TextField> field_;
};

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
    EXPECT_EQ(field->delegate().get(), static_cast<TextFieldDelegate*>(owner.get()));
    EXPECT_EQ(wakes(), (std::vector<std::string>{"view inner in place", "view top", "owner with field with view"}))
        << "every object made, then the owner, once all are connected";
}

TEST_F(InterfaceFiles, AnOutletTheOwnerDoesNotHaveIsAnErrorNamingIt) {
    auto error = testkit::errorRaisedBy([] {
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
    auto view = owner->view();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->identifier(), "top");
    EXPECT_TRUE(owner->field_.lock());
    EXPECT_EQ(wakes().back(), "owner with field with view");

    auto missing = std::make_shared<Owner>("Missing", folder.bundle());
    try {
        missing->view();
        ADD_FAILURE() << "a missing file raises";
    } catch (const Exception& raised) {
        EXPECT_EQ(raised.name(), "NSInternalInconsistencyException");
    }
}

TEST_F(InterfaceFiles, ABuilderStandsInForTheFileAndItsOwnerStillWakes) {
    InterfaceBuilders::add("Built", [](ViewController&) { return std::make_shared<View>(Rect{0, 0, 5, 5}); });
    auto owner = std::make_shared<Owner>("Built");
    EXPECT_EQ(owner->view()->frame(), (Rect{0, 0, 5, 5}));
    EXPECT_EQ(wakes(), (std::vector<std::string>{"owner with view"}));
    InterfaceBuilders::remove("Built");
}

TEST_F(InterfaceFiles, AnOversizedFileInABundleIsRefusedWithoutReadingItWhole) {
    testkit::TemporaryBundle folder;
    folder.write("Info.plist", "<plist version=\"1.0\"><dict/></plist>");
    folder.write("Big.interface", "orvex-archive 1\n// " + std::string(ArchiveText::maximumSize, 'x') + "\n");
    auto error = testkit::errorRaisedBy([&] { InterfaceFile::loadView(*folder.bundle(), "Big", nullptr); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->localizedDescription().rfind("Big.interface:1: the file is larger than", 0), 0u)
        << error->localizedDescription();
}

TEST(FrameworkInterfaceFiles, AreReadableArchivesInTheFrameworksBundle) {
    auto bundle = Bundle::framework();
    ASSERT_TRUE(bundle);
    for (const char* name :
         {"VXSearchMenuItemView", "VXPasswordGeneratorSettingsView", "VXSSHCipherConfigView", "VXReplacementTokensView",
          "VXPropertyPageCollectionHostingView", "VXNamedImageCollectionView"}) {
        auto path = bundle->pathForResource(name, InterfaceFile::fileExtension);
        ASSERT_TRUE(path) << name;
        std::ifstream file(*path);
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        auto root = ArchiveText::read(text, name);
        ASSERT_TRUE(root->find("view")) << name << " has its top view";
        EXPECT_EQ(*ArchiveText::read(ArchiveText::write(*root), name), *root) << name;
    }
}
