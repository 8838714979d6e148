// The computer picker's view and window as the framework bundle's interface
// files make them: every outlet, identifier and action the controllers rely
// on.
#include <gtest/gtest.h>

#include <OrvexSDKKit/discovery/VXComputerPickerWindowController.h>
#include <OrvexSDKKit/platform/threads/RunLoop.h>
#include <OrvexSDKKit/platform/ui/lists/TableCellView.h>
#include <OrvexSDKKit/platform/ui/lists/TableHeaderView.h>
#include <OrvexSDKKit/platform/ui/views/ScrollView.h>
#include <OrvexSDKKit/platform/ui/views/ViewController.h>
#include <OrvexSDKKit/platform/ui/windows/WindowController.h>
#include "discovery/PickerFixture.h"
#include "discovery/ScriptedServiceDiscovery.h"
#include <OrvexSDKKit/testing/Snapshot.h>
#include <OrvexSDKKit/testing/gtest/ApplicationTest.h>

namespace {

using pickertest::Settings;
using platform::RunLoop;

// Makes the window controller from the bundle's own interface files, with a scripted engine in
// place of the network.
class ComputerPickerFiles : public testkit::ApplicationTest {
protected:
    void SetUp() override {
        controller = platform::create<VXComputerPickerWindowController>(std::make_shared<PickerTestLocalizer>(),
                                                                        std::make_shared<pickertest::RecordingLogger>(),
                                                                        pickertest::resources());
        // The default settings offer both tabs and one service type, so the discovery tab and the
        // custom tab can both be checked.
        controller->setSettings(Settings{}.make());
    }
    void TearDown() override {
        // The controller goes first, while the scripted engine is still installed, and the loop
        // then runs what it left behind before the base class tears down.
        controller.reset();
        RunLoop::main().runUntilIdle();
        testkit::ApplicationTest::TearDown();
    }
    // Returns a reference into the view controller, valid only while the controller lives. The
    // outlets are weak, so each has to be locked before use.
    const VXComputerPickerViewController::Outlets& view() { return controller->viewController()->outlets(); }

    // Declared before the controller, so the scripted engine is in place before SetUp creates it
    // and is removed only after it is gone.
    ScriptedDiscoveryScope scope;
    VXComputerPickerWindowControllerPtr controller;
};

}  // namespace

TEST_F(ComputerPickerFiles, TheViewFileConnectsEveryOutletToTheTabsItDefines) {
    const auto& o = view();
    auto tabs = o.tabView.lock();
    ASSERT_TRUE(tabs);
    ASSERT_EQ(tabs->numberOfTabViewItems(), 2u);
    // The order matters as well as the connection: the discovery tab comes first and the custom
    // tab second.
    EXPECT_EQ(tabs->tabViewItemAtIndex(0), o.tabViewItemBonjour.lock());
    EXPECT_EQ(tabs->tabViewItemAtIndex(1), o.tabViewItemCustom.lock());
    // The identifier must be held as a std::string; any_cast throws for another type, even for a
    // plain character pointer.
    EXPECT_EQ(std::any_cast<std::string>(o.tabViewItemBonjour.lock()->identifier()), "bonjour");
    EXPECT_EQ(std::any_cast<std::string>(o.tabViewItemCustom.lock()->identifier()), "custom");

    auto discovery = o.tabViewItemBonjour.lock()->view();
    for (const auto& inDiscovery : std::vector<platform::ViewPtr>{
             o.imageViewBonjourHeader.lock(), o.textFieldBonjourHeader.lock(), o.searchFieldBonjour.lock(),
             o.progressIndicatorBonjour.lock(), o.textFieldBonjourProgressLabel.lock()}) {
        ASSERT_TRUE(inDiscovery);
        // Compares the direct parent, so a view nested one level deeper, or placed in the other
        // tab, fails.
        EXPECT_EQ(inDiscovery->superview(), discovery);
    }
    auto table = o.tableViewBonjour.lock();
    // The table sits inside a scroll view, so it is the scroll view that must be a direct child of
    // the tab's view.
    ASSERT_TRUE(table && table->enclosingScrollView());
    EXPECT_EQ(table->enclosingScrollView()->superview(), discovery);
    // The header is looked up in the view tree and must point back to the table.
    auto header = pickertest::findView<platform::TableHeaderView>(*discovery);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->tableView(), table) << "the column titles are the table's";

    auto custom = o.tabViewItemCustom.lock()->view();
    for (const auto& inCustom :
         std::vector<platform::ViewPtr>{o.imageViewCustomHeader.lock(), o.textFieldCustomHeader.lock()}) {
        ASSERT_TRUE(inCustom);
        EXPECT_EQ(inCustom->superview(), custom);
    }
    auto text = o.textViewCustom.lock();
    // As with the table, the text view is checked through the scroll view around it.
    ASSERT_TRUE(text && text->enclosingScrollView());
    EXPECT_EQ(text->enclosingScrollView()->superview(), custom);
}

TEST_F(ComputerPickerFiles, TheTableHasTheFourColumnsAndACellViewWithALabelForEach) {
    auto table = view().tableViewBonjour.lock();
    std::vector<std::string> columns;
    for (const auto& column : table->tableColumns()) columns.push_back(column->identifier());
    // The order is part of the check, because the test helpers read cells by column number, from 0
    // for the name to 3 for the protocol.
    EXPECT_EQ(columns, (std::vector<std::string>{"tableColumnBonjourName", "tableColumnBonjourComputerName",
                                                 "tableColumnBonjourPort", "tableColumnBonjourProtocol"}));
    for (const char* identifier : {"tableViewItemBonjourName", "tableViewItemBonjourComputerName",
                                   "tableViewItemBonjourPort", "tableViewItemBonjourProtocol"}) {
        // Asks twice for the same identifier, since several rows need a cell view of the same kind
        // at once. One shared view could not sit in two rows.
        auto first = std::dynamic_pointer_cast<platform::TableCellView>(table->makeView(identifier));
        auto second = std::dynamic_pointer_cast<platform::TableCellView>(table->makeView(identifier));
        ASSERT_TRUE(first && second) << identifier;
        ASSERT_TRUE(first->textField()) << identifier;
        EXPECT_FALSE(first->textField()->isEditable());
        EXPECT_NE(first, second) << "each cell view is made anew";
    }
}

TEST_F(ComputerPickerFiles, TheSearchFieldAndTheWheelAreSetUpForDiscovery) {
    auto search = view().searchFieldBonjour.lock();
    EXPECT_TRUE(search->sendsSearchStringImmediately());
    // Target and action together make typing reach the view controller; with only one of them set,
    // the search text would not arrive there.
    EXPECT_EQ(search->target(), controller->viewController());
    EXPECT_EQ(search->action(), VXComputerPickerViewController::searchAction);
    auto wheel = view().progressIndicatorBonjour.lock();
    EXPECT_EQ(wheel->style(), platform::ProgressIndicator::Style::spinning);
    EXPECT_FALSE(wheel->isDisplayedWhenStopped());
    // The scripted engine reports nothing on its own and this test delivers nothing, so the search
    // is still open.
    EXPECT_TRUE(wheel->isAnimating()) << "the discovery is under way";
    EXPECT_TRUE(view().textViewCustom.lock()->isEditable());
}

TEST_F(ComputerPickerFiles, TheWindowFileGivesThePlaceholderAndButtonsThatReturnAndEscapePress) {
    auto window = controller->window();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->frame().size, (platform::Size{600, 460}));
    auto& o = controller->outlets();
    auto placeholder = o.viewPlaceholder.lock();
    ASSERT_TRUE(placeholder);
    EXPECT_EQ(placeholder->superview(), window->contentView());
    // The placeholder takes the full width and 408 of the height of 460, which leaves a strip of
    // 52 outside it.
    EXPECT_EQ(placeholder->frame(), (platform::Rect{0, 52, 600, 408}));
    EXPECT_EQ(o.buttonOK.lock()->keyEquivalent(), "\r");
    EXPECT_EQ(o.buttonCancel.lock()->keyEquivalent(), "\x1b");
    EXPECT_EQ(o.buttonOK.lock()->action(), VXComputerPickerWindowController::okAction);
    EXPECT_EQ(o.buttonCancel.lock()->action(), VXComputerPickerWindowController::cancelAction);

    // No modal session is needed: each key presses its button, and the action sets the
    // controller's value. Both keys go to the same controller, so the second press also shows that
    // a later answer replaces the earlier one.
    EXPECT_TRUE(window->performKeyEquivalent("\x1b"));
    EXPECT_EQ(controller->modalVal(), VXComputerPickerWindowController::cancelled);
    EXPECT_TRUE(window->performKeyEquivalent("\r"));
    EXPECT_EQ(controller->modalVal(), VXComputerPickerWindowController::confirmed);
}

// Builders registered under the interface names take the place of the files. The window builder
// returns a ready window and connects the placeholder, while the view builder returns a bare view
// and connects nothing.
TEST_F(ComputerPickerFiles, AHostsBuildersStillStandInForTheFiles) {
    auto built = platform::create<platform::Window>(platform::Rect{0, 0, 300, 200});
    auto placeholder = std::make_shared<platform::View>(platform::Rect{0, 0, 300, 200});
    built->contentView()->addSubview(placeholder);
    // The registration is global and the lambda refers to locals of this test, so it must be
    // removed before the test returns.
    platform::WindowInterfaceBuilders::add(VXComputerPickerWindowController::interfaceName,
                                           [&](platform::WindowController& owner) {
                                               // The builder receives the base class. The cast
                                               // reaches the picker's outlets and throws if some
                                               // other controller asks.
                                               auto& picker = dynamic_cast<VXComputerPickerWindowController&>(owner);
                                               picker.outlets().viewPlaceholder = placeholder;
                                               return built;
                                           });
    platform::InterfaceBuilders::add(VXComputerPickerViewController::interfaceName, [](platform::ViewController&) {
        return std::make_shared<platform::View>(platform::Rect{0, 0, 10, 10});
    });
    auto hosted = platform::create<VXComputerPickerWindowController>(std::make_shared<PickerTestLocalizer>(),
                                                                     std::make_shared<pickertest::RecordingLogger>(),
                                                                     pickertest::resources());
    hosted->setSettings(Settings{}.make());
    // Removed before window() is called below. The window is still the built one, so the builders
    // must have been used by this point.
    platform::WindowInterfaceBuilders::remove(VXComputerPickerWindowController::interfaceName);
    platform::InterfaceBuilders::remove(VXComputerPickerViewController::interfaceName);
    EXPECT_EQ(hosted->window(), built);
    // The single subview is the picker's own view, put into the placeholder that the builder
    // connected.
    ASSERT_EQ(placeholder->subviews().size(), 1u);
    EXPECT_FALSE(hosted->viewController()->outlets().tabView.lock()) << "the host's view has no tabs";
}

TEST_F(ComputerPickerFiles, APictureOfTheCustomTabMadeFromItsFile) {
    // Replaces the settings given in SetUp, so the check also covers a controller that is set up a
    // second time.
    controller->setSettings(Settings{.hosts = "one.local;two.local"}.make());
    const auto& o = view();
    // The custom tab comes second, so it is selected before the picture is taken.
    o.tabView.lock()->selectTabViewItem(o.tabViewItemCustom.lock());
    auto picture = testkit::writeSnapshot(*controller->window(), "computer-picker-custom-tab");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->pixelsWide(), 600);
    // The semicolon list of the settings is shown with one host to a line.
    EXPECT_EQ(o.textViewCustom.lock()->string(), "one.local\ntwo.local");
}
