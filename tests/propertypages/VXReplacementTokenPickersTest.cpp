/*
 * Drives the two replacement token pickers, one built on a menu and one on a popover, and checks
 * what reaches their delegate. Tokens from the test kit go into a controller, simulated clicks,
 * keys and pointer moves act on it, and a recorder keeps the reported tokens. The menu has
 * reported by the time the call that shows it returns, while the popover first blinks the chosen
 * row for 0.2 seconds, so its tests run the main loop on virtual time. One test follows a token
 * through a picker handler into a text field, and a death test covers items and cells the outline
 * cannot show.
 */
#include <OrvexSDKKit/propertypages/tokens/VXReplacementTokensMenuController.h>
#include <OrvexSDKKit/propertypages/tokens/VXReplacementTokensPopoverController.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/graphics/Image.h>
#include <OrvexSDKKit/platform/ui/application/Application.h>
#include <OrvexSDKKit/platform/ui/controls/Button.h>
#include <OrvexSDKKit/platform/ui/application/Event.h>
#include <OrvexSDKKit/platform/ui/menus/MenuTracking.h>
#include <OrvexSDKKit/platform/ui/lists/TableCellView.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>
#include <OrvexSDKKit/propertypages/tokens/VXReplacementTokenPickerHandler.h>
#include <OrvexSDKKit/propertypages/tokens/VXReplacementTokenUIManagerImplementation.h>

#include <OrvexSDKKit/testing/gtest/ApplicationTest.h>
#include <OrvexSDKKit/testing/ImageFixtures.h>
#include <OrvexSDKKit/testing/MainLoopClock.h>
#include <OrvexSDKKit/testing/ReplacementTokens.h>
#include <OrvexSDKKit/testing/Snapshot.h>

namespace {

using platform::Event;
using platform::Rect;
using testkit::groupToken;
using testkit::leafToken;
using testkit::separatorToken;

// Counts the choices a picker reports, and what it reported.
class ChoiceRecorder : public VXReplacementTokenPickerDelegate {
public:
    // The report is stored before the hook runs, so a hook already finds it in chosen. Both lists
    // grow together: the same index in each describes one report. The picker's address is kept for
    // comparing only, since a picker may be destroyed before the recorder.
    void replacementTokenPickerDidSelectToken(VXReplacementTokenPicker& picker,
                                              const VXReplacementTokenPtr& token) override {
        chosen.push_back(token);
        pickers.push_back(&picker);
        if (onChoice) onChoice();
    }
    std::vector<VXReplacementTokenPtr> chosen;
    std::vector<VXReplacementTokenPicker*> pickers;
    // May stay empty. It runs inside the delegate call and so sees the picker as it is at the
    // moment of the report.
    std::function<void()> onChoice;
};

std::shared_ptr<platform::Image> picture() {
    return testkit::imageWith({testkit::solidBitmap(16, 16, {40, 120, 220, 255})});
}

class TokenMenu : public testkit::ApplicationTest {
protected:
    std::shared_ptr<testkit::Token> x = leafToken("x"), y = leafToken("y"), z = leafToken("z");
    std::shared_ptr<testkit::Token> a = groupToken("A", {x, y});
    std::shared_ptr<ChoiceRecorder> recorder = std::make_shared<ChoiceRecorder>();
};

TEST_F(TokenMenu, GroupsBecomeSubmenusAndOnlyLeavesCarryTheAction) {
    auto emptyGroup = groupToken("Empty", {});
    auto separatorWithChildren = separatorToken({leafToken("hidden")});
    auto menu = platform::create<VXReplacementTokensMenuController>(
        std::vector<VXReplacementTokenPtr>{a, separatorToken(), z, emptyGroup, separatorWithChildren});
    const auto& items = menu->menu()->items();
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[0]->title(), "A");
    ASSERT_NE(items[0]->submenu(), nullptr);
    EXPECT_EQ(items[0]->submenu()->title(), "A");
    // An item that opens a submenu has no action, target or token, so choosing it could not report
    // the group.
    EXPECT_TRUE(items[0]->action().empty());
    EXPECT_EQ(items[0]->target(), nullptr);
    EXPECT_FALSE(items[0]->representedObject().has_value());
    ASSERT_EQ(items[0]->submenu()->numberOfItems(), 2u);
    // The leaves of both levels, x and y from the submenu, then z and the childless group, share
    // one action and target the controller itself.
    for (const auto& item : {items[0]->submenu()->items()[0], items[0]->submenu()->items()[1], items[2], items[3]}) {
        EXPECT_EQ(item->action(), "menuItemAction:") << item->title();
        EXPECT_EQ(item->target(), menu);
        EXPECT_EQ(item->submenu(), nullptr);
    }
    EXPECT_TRUE(items[1]->isSeparatorItem());
    EXPECT_EQ(items[3]->title(), "Empty") << "a group without children is a leaf";
    EXPECT_TRUE(items[4]->isSeparatorItem()) << "a separator never opens";
    EXPECT_EQ(items[4]->submenu(), nullptr);
}

TEST_F(TokenMenu, AChosenLeafReachesTheDelegateOnce) {
    auto menu = platform::create<VXReplacementTokensMenuController>(std::vector<VXReplacementTokenPtr>{a, z});
    menu->setDelegate(recorder);
    auto anchor = std::make_shared<platform::View>(Rect{10, 10, 30, 20});
    auto& user = platform::Application::shared()->user();
    // The answer is queued first because showRelativeToView has already delivered the choice when
    // it returns; the assertion follows without a run loop turn.
    user.will(platform::chooseMenuItem("y"));
    menu->showRelativeToView(anchor);
    ASSERT_EQ(recorder->chosen, std::vector<VXReplacementTokenPtr>{y});
    EXPECT_EQ(recorder->pickers[0], menu.get());
    EXPECT_EQ(menu->menu()->lastPopUp()->kind, platform::Menu::PopUp::Kind::contextMenu);

    user.will(platform::dismissMenu());
    menu->showRelativeToView(anchor);
    EXPECT_EQ(recorder->chosen.size(), 1u) << "a dismissed menu reports nothing";
}

TEST_F(TokenMenu, ItemsThatCarryNoTokenAreIgnored) {
    auto menu = platform::create<VXReplacementTokensMenuController>(std::vector<VXReplacementTokenPtr>{z});
    menu->setDelegate(recorder);
    // The action is the right one but the represented object is a string, so the handler has to
    // test the object's type and not just its presence.
    auto stranger = std::make_shared<platform::MenuItem>("stranger", "menuItemAction:");
    stranger->setRepresentedObject(std::string("$z$"));
    menu->menuItemAction(stranger);
    menu->menuItemAction(nullptr);
    EXPECT_TRUE(recorder->chosen.empty());
    // The real item goes through the same action and does report, which shows that the silence
    // above was not due to a missing delegate.
    menu->menu()->items()[0]->performAction();
    EXPECT_EQ(recorder->chosen.size(), 1u);
}

TEST_F(TokenMenu, KeepsTheItemsOfAGivenMenuInFrontAndShowsPictures) {
    auto given = std::make_shared<platform::Menu>();
    given->addItem(std::make_shared<platform::MenuItem>("Insert", ""));
    z->setImage(std::make_shared<testkit::TokenImage>(picture()));
    x->setImage(std::make_shared<testkit::TokenImage>(nullptr));
    auto menu = platform::create<VXReplacementTokensMenuController>(std::vector<VXReplacementTokenPtr>{z, x}, given);
    // The controller extends the given menu itself and makes no copy. Its two items come after
    // "Insert", so z is at index 1 and x at index 2.
    EXPECT_EQ(menu->menu(), given);
    ASSERT_EQ(given->numberOfItems(), 3u);
    EXPECT_EQ(given->items()[0]->title(), "Insert");
    EXPECT_NE(given->items()[1]->image(), nullptr);
    EXPECT_EQ(given->items()[2]->image(), nullptr) << "an image without a picture";
}

// A popover picker shown from a button in a window; the main run loop runs
// on a virtual clock.
class TokenPopover : public testkit::ApplicationTest {
protected:
    void SetUp() override { window->contentView()->addSubview(anchor); }

    // Must run before the other helpers, which use picker and outline unchecked. The delegate is
    // set before the popover is shown, and the outline is fetched after. A failed ASSERT here
    // leaves only this function, not the test that called it.
    void open(std::vector<VXReplacementTokenPtr> tokens) {
        picker = platform::create<VXReplacementTokensPopoverController>(std::move(tokens));
        picker->setDelegate(recorder);
        picker->showRelativeToView(anchor);
        outline = picker->viewController()->outlineView();
        ASSERT_NE(outline, nullptr);
    }
    VXReplacementTokenPtr selected() const { return picker->viewController()->selectedToken(); }
    std::int64_t rowOf(const VXReplacementTokenPtr& token) const { return outline->rowForItem(token); }
    void press(std::uint16_t keyCode) {
        picker->popover()->popoverWindow()->sendEvent(*Event::keyEvent(Event::Type::keyDown, keyCode, 0));
    }
    // Aims at the middle of the row. The rectangle is in the outline's coordinates, while the
    // event goes to the window, hence the conversion.
    void hover(std::int64_t row) {
        const auto rect = outline->rectOfRow(row);
        const auto point = outline->convertPointToView({rect.midX(), rect.midY()}, nullptr);
        picker->popover()->popoverWindow()->sendEvent(
            *Event::mouseEvent(Event::Type::mouseMoved, point, 0, 0, 0, 0, 0, 0));
    }

    static constexpr std::uint16_t returnKey = 36, escapeKey = 53, downKey = 125, upKey = 126;

    // Declared first, so it is constructed before the members below and destroyed after them.
    testkit::MainLoopVirtualClock clock;
    std::shared_ptr<platform::Window> window = platform::create<platform::Window>(Rect{100, 100, 400, 300});
    std::shared_ptr<platform::Button> anchor = platform::Button::buttonWithTitle("Tokens", nullptr, "");
    std::shared_ptr<ChoiceRecorder> recorder = std::make_shared<ChoiceRecorder>();
    std::shared_ptr<VXReplacementTokensPopoverController> picker;
    std::shared_ptr<VXReplacementTokensOutlineView> outline;
    std::shared_ptr<testkit::Token> x = leafToken("x"), y = leafToken("y"), z = leafToken("z");
    std::shared_ptr<testkit::Token> group = groupToken("Group", {x, y});
};

TEST_F(TokenPopover, OpensBelowTheAnchorWithTheFirstLeafSelected) {
    open({separatorToken(), group, z});
    auto popover = picker->popover();
    EXPECT_TRUE(popover->isShown());
    EXPECT_EQ(popover->behavior(), platform::Popover::Behavior::transient);
    EXPECT_EQ(popover->positioningView(), anchor);
    EXPECT_EQ(popover->preferredEdge(), platform::RectEdge::maxY);
    EXPECT_EQ(selected(), z) << "the separator and the group are passed over";
    // Separator rows are 10 high and other rows 22, so the third row begins at 10 + 22 = 32.
    EXPECT_EQ(outline->heightOfRow(0), 10);
    EXPECT_EQ(outline->heightOfRow(1), 22);
    EXPECT_EQ(outline->rectOfRow(2).minY(), 32) << "rows lie one under the other at their heights";
    ASSERT_NE(outline->trackingArea(), nullptr);
    EXPECT_EQ(outline->trackingArea()->options(), 0x22u);
    EXPECT_EQ(outline->trackingArea()->rect(), outline->bounds());
    EXPECT_EQ(outline->trackingAreas().size(), 1u);
}

TEST_F(TokenPopover, ClickingALeafReportsItOnceAfterTheRowBlinkedAndThePopoverClosed) {
    open({group, z});
    bool closedBeforeReport = false;
    // The state is captured during the report, because afterwards the popover is closed whichever
    // came first.
    recorder->onChoice = [&] { closedBeforeReport = !picker->popover()->isShown(); };
    // Timeline of a click: the selection goes off at once, comes back after 0.1 seconds, and after
    // 0.2 seconds the popover closes and the token is reported.
    outline->userClicksRow(rowOf(z));
    EXPECT_EQ(selected(), nullptr) << "the row blinks off";
    // With no input delegate, input during the blink cannot start a second choice through the view
    // controller. It is back in place when the blink has ended.
    EXPECT_EQ(outline->inputDelegate(), nullptr);
    // Moving the clock alone runs nothing; the loop has to turn for the step that has come due.
    clock.clock().advance(0.1);
    platform::RunLoop::main().runUntilIdle();
    EXPECT_EQ(selected(), z) << "and on again";
    EXPECT_TRUE(recorder->chosen.empty());
    clock.clock().advance(0.1);
    platform::RunLoop::main().runUntilIdle();
    ASSERT_EQ(recorder->chosen, std::vector<VXReplacementTokenPtr>{z});
    EXPECT_EQ(recorder->pickers[0], picker.get());
    EXPECT_TRUE(closedBeforeReport);
    EXPECT_EQ(outline->inputDelegate(), picker->viewController());
}

TEST_F(TokenPopover, GroupsExpandAndCollapseAndNeverReport) {
    open({group, separatorToken(), z});
    outline->userClicksRow(rowOf(group));
    EXPECT_TRUE(outline->isItemExpanded(group));
    // The group is row 0, so its first child takes row 1 while it is open. Once it is closed, row
    // 1 is the separator again.
    EXPECT_EQ(rowOf(x), 1);
    outline->userClicksRow(rowOf(group));
    EXPECT_FALSE(outline->isItemExpanded(group));
    outline->userClicksRow(1);                        // the separator
    outline->userClicksRow(outline->numberOfRows());  // under the rows
    platform::RunLoop::main().runFor(1);
    EXPECT_TRUE(recorder->chosen.empty());
    EXPECT_TRUE(picker->popover()->isShown());
}

TEST_F(TokenPopover, WithOnlyGroupsNothingIsSelectedUntilThePointerComes) {
    auto other = groupToken("Other", {z});
    open({group, other});
    EXPECT_EQ(selected(), nullptr);
    press(downKey);
    EXPECT_EQ(selected(), nullptr) << "no leaf at the top level";
    hover(rowOf(other));
    EXPECT_EQ(selected(), other) << "hovering selects a group row too";
    press(returnKey);
    EXPECT_TRUE(outline->isItemExpanded(other));
    press(returnKey);
    EXPECT_FALSE(outline->isItemExpanded(other));
    EXPECT_TRUE(recorder->chosen.empty());
}

TEST_F(TokenPopover, ArrowsWalkTheVisibleRows) {
    open({group, separatorToken(), z});
    // The rows are now group, x, y, separator, z, at 0 to 4. z moves from row 2 to row 4 and stays
    // selected, because the selection follows the token and not the row number.
    outline->expandItem(group);
    EXPECT_EQ(selected(), z);
    press(upKey);  // over the separator
    EXPECT_EQ(selected(), y);
    press(upKey);
    press(upKey);
    EXPECT_EQ(selected(), group);
    press(upKey);
    EXPECT_EQ(selected(), group) << "nothing above the first row";
    press(downKey);
    EXPECT_EQ(selected(), x) << "down from the group row onto its first child";
    outline->deselectAll();
    press(upKey);
    EXPECT_EQ(selected(), z) << "with no selection, up takes the last leaf";
}

TEST_F(TokenPopover, ReturnChoosesAndEscapeClosesWithoutReporting) {
    open({z, y});
    press(escapeKey);
    EXPECT_FALSE(picker->popover()->isShown());
    EXPECT_TRUE(recorder->chosen.empty());

    picker->showRelativeToView(anchor);
    EXPECT_EQ(selected(), z) << "the outline keeps its selection";
    press(downKey);
    press(returnKey);
    // The selection is off at this moment, so a key that got through could select another row and
    // change what is reported.
    press(downKey);  // ignored while the row blinks
    platform::RunLoop::main().runFor(0.2);
    EXPECT_EQ(recorder->chosen, std::vector<VXReplacementTokenPtr>{y});
    EXPECT_FALSE(picker->popover()->isShown());
}

TEST_F(TokenPopover, ClickingOutsideClosesWithoutReporting) {
    open({z});
    platform::Popover::userClicksOutside();
    EXPECT_FALSE(picker->popover()->isShown());
    EXPECT_TRUE(recorder->chosen.empty());
}

TEST_F(TokenPopover, AViewControllerThatIsGoneEndsTheBlinkQuietly) {
    open({z});
    // The click schedules the blink, and its steps still come due after the picker is released.
    // They must cope with a view controller that no longer exists. The outline itself stays alive
    // through the fixture's pointer.
    outline->userClicksRow(0);
    picker->close();
    picker.reset();  // the popover, its view controller and their delegate go
    platform::RunLoop::main().runFor(1);
    EXPECT_TRUE(recorder->chosen.empty());
}

TEST_F(TokenPopover, CellsShowNamesAndPictures) {
    z->setImage(std::make_shared<testkit::TokenImage>(picture()));
    auto separatorWithPicture = separatorToken();
    separatorWithPicture->setImage(std::make_shared<testkit::TokenImage>(picture()));
    open({z, separatorToken(), y, separatorWithPicture});
    auto cell = [&](std::int64_t row) {
        return std::dynamic_pointer_cast<platform::TableCellView>(outline->viewAtRow(row));
    };
    EXPECT_EQ(cell(0)->textField()->stringValue(), "z");
    EXPECT_NE(cell(0)->imageView()->image(), nullptr);
    // A separator can get one of two cells: the plain one has no text field, while a separator
    // with a picture uses a cell whose text field exists and is empty.
    EXPECT_EQ(cell(1)->textField(), nullptr) << "the separator cell";
    EXPECT_EQ(cell(2)->textField()->stringValue(), "y");
    EXPECT_EQ(cell(2)->imageView()->image(), nullptr);
    EXPECT_EQ(cell(3)->textField()->stringValue(), "") << "a separator with a picture keeps the cell as defined";
}

TEST_F(TokenPopover, TheChosenTokenGoesIntoTheFieldItWasOpenedFor) {
    auto field = std::make_shared<platform::TextField>(Rect{10, 200, 300, 22});
    window->contentView()->addSubview(field);
    field->setStringValue("ping 😀 -c 3");
    window->makeFirstResponder(field);
    // The range counts UTF-16 units: "ping " takes 5 and the emoji 2. The field becomes first
    // responder before this, so that the field editor is working on its text.
    window->fieldEditor()->setSelectedRange({5, 2});  // the emoji
    auto handler = VXReplacementTokenUIManagerImplementation::shared()->createDefaultTokenPickerHandler(
        {groupToken("Connection", {leafToken("Host"), leafToken("Port")}), separatorToken(), leafToken("User")});
    handler->show(field, anchor);
    auto popover = std::dynamic_pointer_cast<VXReplacementTokensPopoverController>(handler->picker());
    ASSERT_NE(popover, nullptr);
    outline = popover->viewController()->outlineView();
    // The rows start as Connection, separator, User. Opening the group puts Host at row 1 and Port
    // at row 2, which is why row 1 is clicked next.
    outline->userClicksRow(0);  // opens "Connection"
    ASSERT_TRUE(testkit::writeSnapshot(*popover->popover()->popoverWindow(), "replacement-tokens-popover"));
    outline->userClicksRow(1);  // "Host"
    platform::RunLoop::main().runFor(0.2);
    EXPECT_EQ(field->stringValue(), "ping $Host$ -c 3");
    EXPECT_FALSE(popover->popover()->isShown());
}

TEST(VXReplacementTokensViewControllerDeathTest, ItemsAndCellsOutsideTheDefinitionStopTheProgram) {
    auto controller = std::make_shared<VXReplacementTokensViewController>(std::vector<VXReplacementTokenPtr>{});
    auto outline = platform::create<VXReplacementTokensOutlineView>();
    // EXPECT_DEATH runs its statement in a child process, so the second check can reuse both
    // objects. A plain view is not a token.
    EXPECT_DEATH(controller->outlineViewViewForItem(*outline, std::make_shared<platform::View>()),
                 "Unknown type of item");
    // The token is valid this time, but an outline created on its own cannot make a DataCell.
    EXPECT_DEATH(controller->outlineViewViewForItem(*outline, leafToken("x")),
                 "Failed to make view for identifier \"DataCell\"");
}

}  // namespace
