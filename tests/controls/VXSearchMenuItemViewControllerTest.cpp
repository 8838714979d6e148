/*
 * Checks a controller that puts a search field into a menu item and tells its delegate what was
 * typed. The fixture joins controller, delegate and menu, and its helper opens the menu, so keys
 * travel from the simulated user through the window and the field to the controller and on to the
 * recording delegate. Time is virtual: a report falls due when a test runs the main loop, which
 * makes the delays exact. Other cases cover one-time setup, focus, and a controller or field
 * outside a menu.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <OrvexSDKKit/controls/VXSearchMenuItemViewController.h>
#include <OrvexSDKKit/platform/threads/RunLoop.h>
#include <OrvexSDKKit/platform/ui/application/Application.h>
#include <OrvexSDKKit/platform/ui/menus/Menu.h>
#include <OrvexSDKKit/platform/ui/menus/MenuTracking.h>
#include <OrvexSDKKit/platform/ui/controls/TextView.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

#include <OrvexSDKKit/testing/gtest/ApplicationTest.h>
#include <OrvexSDKKit/testing/gtest/CaseNames.h>
#include <OrvexSDKKit/testing/MainLoopClock.h>
#include <OrvexSDKKit/testing/gtest/MockLocalizer.h>

using namespace platform;
using testing::Return;

namespace {

static_assert(!std::is_default_constructible_v<VXSearchMenuItemViewController>);
static_assert(!std::is_constructible_v<VXSearchMenuItemViewController, std::string>,
              "no controller of another interface");

struct Report {
    std::string text;
    double at;
};

// The two vectors grow together, so one index finds a report's text, its virtual time and its
// sender. The clock is held by reference and must outlive the delegate.
class RecordingDelegate : public VXSearchMenuItemViewControllerDelegate {
public:
    explicit RecordingDelegate(testkit::MainLoopVirtualClock& clock) : clock_(clock) {}
    void searchMenuItemViewController(VXSearchMenuItemViewController& controller,
                                      const std::string& didChangeSearchText) override {
        reporters.push_back(&controller);
        reports.push_back({didChangeSearchText, clock_.now()});
    }
    std::vector<Report> reports;
    std::vector<VXSearchMenuItemViewController*> reporters;

private:
    testkit::MainLoopVirtualClock& clock_;
};

// A host's own menu with the search item at its top.
class SearchMenuItem : public testkit::ApplicationTest {
protected:
    void SetUp() override {
        // The answer must be in place before view() is called below, because loading the view asks
        // the localizer for the placeholder.
        ON_CALL(*localizer, localize(testing::_)).WillByDefault(Return("Suchen"));
        controller->setDelegate(delegate);
        searchItem->setView(controller->view());
        menu->addItem(searchItem);
        for (auto title : {"Alpha", "Beta"}) menu->addItem(std::make_shared<MenuItem>(title, ""));
    }

    SearchFieldPtr field() const { return controller->searchField(); }
    // The user opens the menu, does the steps in its window and dismisses it.
    void inOpenMenu(const std::function<void(Window&)>& steps) {
        // Queued before the menu opens, because the steps run while popUpMenuPositioningItem
        // tracks the menu; tests check their results straight after inOpenMenu returns.
        Application::shared()->user().will(actInOpenMenu([&](Menu& open) { steps(*open.trackingWindow()); }));
        menu->popUpMenuPositioningItem(nullptr, {}, nullptr);
    }

    testkit::MainLoopVirtualClock clock;
    std::shared_ptr<testing::NiceMock<testkit::MockLocalizer>> localizer =
        std::make_shared<testing::NiceMock<testkit::MockLocalizer>>();
    VXSearchMenuItemViewControllerPtr controller = std::make_shared<VXSearchMenuItemViewController>(localizer);
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>(clock);
    MenuPtr menu = std::make_shared<Menu>("Servers");
    MenuItemPtr searchItem = std::make_shared<MenuItem>();
};

TEST_F(SearchMenuItem, TheInterfaceConnectsTheFieldAndTheSetUpRunsOnce) {
    auto view = std::dynamic_pointer_cast<VXSearchMenuItemView>(controller->view());
    ASSERT_TRUE(view);
    EXPECT_EQ(view->delegate(), controller);
    ASSERT_TRUE(field());
    EXPECT_TRUE(field()->isDescendantOf(*view));
    EXPECT_EQ(field()->delegate(), controller);
    EXPECT_EQ(field()->placeholderString(), "Suchen");
    EXPECT_TRUE(field()->wantsLayer());
    EXPECT_EQ(controller->localizer(), localizer);

    EXPECT_CALL(*localizer, localize(testing::_)).Times(0);
    // A second setup would show twice: as a localize call, which is now forbidden, and as "Suchen"
    // written over this text.
    field()->setPlaceholderString("changed");
    controller->awakeFromNib();
    EXPECT_EQ(field()->placeholderString(), "changed") << "set up once only";
}

TEST_F(SearchMenuItem, OpeningTheMenuFocusesTheField) {
    inOpenMenu([&](Window& window) {
        EXPECT_EQ(field()->window().get(), &window);
        EXPECT_EQ(field()->currentEditor(), window.firstResponder());
        // Two null pointers would also satisfy the comparison above, so the editor has to exist as
        // well.
        ASSERT_TRUE(field()->currentEditor());
    });
    // Another view moving is not the controller's business.
    auto window = create<Window>(Rect{0, 0, 300, 100});
    auto stranger = std::make_shared<View>(Rect{0, 0, 10, 10});
    window->contentView()->addSubview(stranger);
    window->contentView()->addSubview(controller->view());
    // Adding the controller's view may itself focus the field, so the focus goes back to the
    // window before the callback for the stranger is tried.
    window->makeFirstResponder(nullptr);
    controller->viewDidMoveToWindow(*stranger);
    EXPECT_EQ(window->firstResponder(), window);
}

// Keys typed at moments of virtual time, and the reports expected.
struct Keystroke {
    double at;
    std::string key;
};

struct SettleCase {
    std::string label;
    std::vector<Keystroke> keys;
    std::vector<Report> reports;
    friend void PrintTo(const SettleCase& c, std::ostream* os) { *os << c.label; }
};

constexpr const char* backspace = "\x7f";

class SettleCheck : public SearchMenuItem, public testing::WithParamInterface<SettleCase> {};

TEST_P(SettleCheck, ReportsATextOnlyWhenItStayedUnchangedForAQuarterSecond) {
    const auto& c = GetParam();
    inOpenMenu([&](Window& window) {
        for (const auto& keystroke : c.keys) {
            // Key times count from zero on the virtual clock and must ascend: keys at 0.1 and 0.2
            // give a run of 0.1 between them.
            RunLoop::main().runFor(keystroke.at - clock.now());
            window.keyDown(keystroke.key);
        }
        // Longer than the quarter second, so the check for the last key also comes due while the
        // menu is open.
        RunLoop::main().runFor(2);
    });
    ASSERT_EQ(delegate->reports.size(), c.reports.size());
    for (std::size_t index = 0; index < c.reports.size(); ++index) {
        EXPECT_EQ(delegate->reports[index].text, c.reports[index].text) << "report " << index;
        // Sums such as 0.2 + 0.25 need not be exact in binary, hence the tolerance.
        EXPECT_NEAR(delegate->reports[index].at, c.reports[index].at, 1e-9) << "report " << index;
        EXPECT_EQ(delegate->reporters[index], controller.get());
    }
}

// Each change starts its own check 0.25 s later, which reports if the field then holds the text it
// had when the check began. For "a", "b" and a deletion at 0, 0.1 and 0.2 the checks fall at 0.25,
// 0.35 and 0.45: the first and last find "a" and report it, the second finds "a" in place of "ab"
// and stays silent. A later key does not cancel an earlier check.
INSTANTIATE_TEST_SUITE_P(
    Typing, SettleCheck,
    testing::Values(
        SettleCase{"quick_keys_give_one_report", {{0, "z"}, {0.1, "\u00FC"}, {0.2, "r"}}, {{"z\u00FCr", 0.45}}},
        SettleCase{"a_deleted_second_key_reports_the_first_twice",
                   {{0, "a"}, {0.1, "b"}, {0.2, backspace}},
                   {{"a", 0.25}, {"a", 0.45}}},
        SettleCase{"a_pause_reports_each_text", {{0, "a"}, {0.3, "b"}}, {{"a", 0.25}, {"ab", 0.55}}},
        SettleCase{"clearing_reports_the_empty_text", {{0, "a"}, {0.5, backspace}}, {{"a", 0.25}, {"", 0.75}}},
        SettleCase{"keys_that_change_nothing_report_nothing", {{0, "\t"}}, {}}),
    testkit::NamedBy<&SettleCase::label>());

TEST_F(SearchMenuItem, AControllerReleasedBeforeTheCheckReportsNothing) {
    inOpenMenu([&](Window& window) { window.keyDown("a"); });
    // The key's check is still pending, since no time was run in the menu. Taking the view off the
    // item and dropping the controller must leave nothing for that check to report.
    searchItem->setView(nullptr);
    controller.reset();
    RunLoop::main().runFor(1);
    EXPECT_TRUE(delegate->reports.empty());
}

TEST_F(SearchMenuItem, AFieldOutsideAnyWindowSchedulesNoCheck) {
    const auto pending = RunLoop::main().pendingTimerCount();
    field()->setStringValue("typed elsewhere");
    controller->controlTextDidChange(*field());
    EXPECT_EQ(RunLoop::main().pendingTimerCount(), pending);
    EXPECT_EQ(controller->searchText(), "typed elsewhere");
}

TEST_F(SearchMenuItem, WithoutAFieldTheSearchTextIsEmptyAndNothingHappens) {
    auto bare = std::make_shared<VXSearchMenuItemViewController>(localizer);
    EXPECT_EQ(bare->searchText(), "") << "nothing loaded, no field";
    bare->view();
    // Loading the view connects a field, so it has to be taken away again to reach the state of a
    // loaded controller without one.
    bare->setSearchField(nullptr);
    EXPECT_EQ(bare->searchText(), "");
    TextView editor;
    EXPECT_FALSE(bare->controlTextViewDoCommandBySelector(*field(), editor, "moveDown:")) << "in no menu";
}

}  // namespace
