/*
 * Checks which window events reach a registered observer and in what order, then how a modal alert
 * gets its answer. The fixture registers one recording observer before each test; window changes
 * append lines to its list, and the tests compare the whole list, so a missing, extra or reordered
 * event fails. Tests interested in later events empty the list once their windows are set up. The
 * alert tests install a pretend person at the display and check that a scripted answer is taken
 * before that person is asked.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/ui/application/Application.h>
#include <OrvexSDKKit/platform/ui/application/ModalSession.h>
#include <OrvexSDKKit/platform/ui/panels/Alert.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>
#include <OrvexSDKKit/platform/ui/windows/WindowObserver.h>

#include <OrvexSDKKit/testing/gtest/ApplicationTest.h>

using namespace platform;

namespace {

// Writes down what it hears, as "what title".
struct RecordingObserver : WindowObserver {
    std::vector<std::string> heard;
    // The title is read when the event arrives, so renaming A to B is recorded as "title B".
    void note(const char* what, Window& window) { heard.push_back(std::string(what) + " " + window.title()); }
    void windowDidOrderIn(Window& window) override { note("in", window); }
    void windowDidOrderOut(Window& window) override { note("out", window); }
    void windowDidClose(Window& window) override { note("closed", window); }
    void windowFrameDidChange(Window& window) override { note("frame", window); }
    void windowTitleDidChange(Window& window) override { note("title", window); }
    void windowLevelDidChange(Window& window) override { note("level", window); }
    // One callback reports both gaining and losing the key role, so the window's state must
    // already have changed when it is called.
    void windowKeyStateDidChange(Window& window) override { note(window.isKeyWindow() ? "key" : "not-key", window); }
    void windowNeedsDisplay(Window& window) override { note("display", window); }
};

class WindowObservers : public testkit::ApplicationTest {
protected:
    void SetUp() override { WindowObserver::add(observer); }
    void TearDown() override {
        // Removal comes before the base tear-down, so what happens to windows there is not
        // recorded.
        WindowObserver::remove(observer.get());
        testkit::ApplicationTest::TearDown();
    }
    // This pointer keeps the observer alive during a test; being registered does not, as the last
    // observer test shows.
    std::shared_ptr<RecordingObserver> observer = std::make_shared<RecordingObserver>();
};

// The title is set after creation, so a window made here first leaves a "title" entry in the list.
std::shared_ptr<Window> windowTitled(const std::string& title) {
    auto window = create<Window>(Rect{0, 0, 200, 100});
    window->setTitle(title);
    return window;
}

}  // namespace

TEST_F(WindowObservers, HearWhatHappensToAWindowInTheOrderItHappens) {
    auto window = windowTitled("A");
    window->makeKeyAndOrderFront();
    window->setFrame({10, 20, 300, 200});
    window->setFrameOrigin({40, 50});
    window->setLevel(8);
    window->setTitle("B");
    window->close();
    // Moving the origin is reported as a frame change too. Closing the key window gives three
    // events: it loses the key role, goes out, and then is closed.
    EXPECT_EQ(observer->heard, (std::vector<std::string>{"title A", "in A", "key A", "frame A", "frame A", "level A",
                                                         "title B", "not-key B", "out B", "closed B"}));
}

TEST_F(WindowObservers, HearNothingForSettingsThatDoNotChange) {
    auto window = windowTitled("A");
    observer->heard.clear();
    window->setTitle("A");
    window->setFrame(window->frame());
    window->setLevel(window->level());
    // The window was never ordered in, so ordering it out reports nothing, and neither does the
    // second close.
    window->orderOut();
    window->close();
    window->close();
    EXPECT_EQ(observer->heard, (std::vector<std::string>{"closed A"}));
}

TEST_F(WindowObservers, HearThatAViewInAWindowNeedsDisplayButNotAViewOutsideOne) {
    auto window = windowTitled("A");
    auto inside = std::make_shared<View>(Rect{0, 0, 10, 10});
    window->contentView()->addSubview(inside);
    auto outside = std::make_shared<View>(Rect{0, 0, 10, 10});
    observer->heard.clear();
    inside->setNeedsDisplay(true);
    outside->setNeedsDisplay(true);
    inside->setNeedsDisplay(false);
    EXPECT_EQ(observer->heard, (std::vector<std::string>{"display A"}));
}

TEST_F(WindowObservers, HearTheKeyRoleMoveFromWindowToWindow) {
    auto first = windowTitled("first");
    auto second = windowTitled("second");
    first->makeKeyAndOrderFront();
    second->makeKeyAndOrderFront();
    observer->heard.clear();
    second->orderOut();
    // The key role is handed on before the window is reported out.
    EXPECT_EQ(observer->heard, (std::vector<std::string>{"not-key second", "key first", "out second"}));
}

TEST_F(WindowObservers, ThatIsDestroyedHearsNoMore) {
    auto window = windowTitled("A");
    observer->heard.clear();
    auto shortLived = std::make_shared<RecordingObserver>();
    WindowObserver::add(shortLived);
    std::weak_ptr<RecordingObserver> gone = shortLived;
    // This drops the one owning reference, so the observer dies here although it was never
    // removed.
    shortLived.reset();
    window->setTitle("B");
    EXPECT_TRUE(gone.expired());
    EXPECT_EQ(observer->heard, (std::vector<std::string>{"title B"}));
}

namespace {

// A person who clicks a button of the modal window on their third look.
struct PatientPerson : LiveUser {
    std::shared_ptr<Window> window;
    std::int64_t tag = 0;
    int looks = 0;
    void waitForInput() override {
        // Returning without an answer makes the modal run ask again: looks 1 and 2 do nothing,
        // look 3 clicks.
        if (++looks < 3) return;
        // This performs the answer a script would have queued, but at once. The cast throws if the
        // answer holds another type.
        std::any_cast<ModalWindowAnswer>(clickButtonTagged(tag).answer).act(*window);
    }
};

class LiveUserModalRun : public testkit::ApplicationTest {
protected:
    void TearDown() override {
        // The application is shared, so a person or scripted action left behind would reach the
        // next test.
        Application::shared()->setLiveUser(nullptr);
        Application::shared()->user().forgetPendingActions();
        testkit::ApplicationTest::TearDown();
    }
};

}  // namespace

TEST_F(LiveUserModalRun, WaitsForThePersonAtTheDisplayWhenNothingIsScripted) {
    auto alert = std::make_shared<Alert>();
    alert->setMessageText("Delete?");
    alert->addButtonWithTitle("Keep");
    alert->addButtonWithTitle("Delete");
    alert->layout();
    auto person = std::make_shared<PatientPerson>();
    person->window = alert->window();
    // Tags count from 1000 in the order the buttons were added, so 1001 is "Delete".
    person->tag = 1001;
    Application::shared()->setLiveUser(person);
    EXPECT_EQ(alert->runModal(), ModalResponse{1001});
    EXPECT_EQ(person->looks, 3);
}

TEST_F(LiveUserModalRun, TakesAScriptedAnswerBeforeThePerson) {
    auto alert = std::make_shared<Alert>();
    alert->addButtonWithTitle("Keep");
    alert->addButtonWithTitle("Delete");
    auto person = std::make_shared<PatientPerson>();
    person->window = alert->window();
    person->tag = 1001;
    Application::shared()->setLiveUser(person);
    Application::shared()->user().will(clickButtonTagged(1000));
    EXPECT_EQ(alert->runModal(), ModalResponse{1000});
    // With a scripted click waiting, the person is not asked even once.
    EXPECT_EQ(person->looks, 0);
}
