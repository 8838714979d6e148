// Open and save panels run as the desktop's own file chooser; the person's
// choice (or cancel) is the panel's answer.

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include <OrvexSDKKit/gtk/Presenter.h>
#include <OrvexSDKKit/platform/threads/RunLoop.h>
#include <OrvexSDKKit/platform/ui/application/ModalSession.h>
#include <OrvexSDKKit/platform/ui/panels/SavePanel.h>

#include "gtk/DesktopUser.h"
#include "gtk/PresentingTest.h"
#include <OrvexSDKKit/testing/ScratchDirectory.h>

using namespace platform;
using gtktest::DesktopUser;
using gtktest::runProgram;

namespace {

// Each test schedules the person's answer first and then calls runModal, which blocks; the answer
// runs from the main run loop while the panel is up. A path confirms with that file, and nullopt
// stands for cancelling.
class FileChooserOnTheDisplay : public gtktest::PresentingTest {
protected:
    // Once the chooser titled so is up, the person types the path into its
    // location field and confirms, or presses Escape.
    void personAnswers(const std::string& title, std::optional<std::string> path) {
        // The lambda copies title and path because it runs after this method has returned. A
        // failed ASSERT in it leaves the lambda only, not the test or the modal run.
        RunLoop::main().schedule(0.1, [title, path] {
            const bool up = orvex::gtk::runUntil(
                [&] {
                    // xdotool search exits with 0 once a window name matches, so the exit status
                    // serves as the test for the chooser being up.
                    return runProgram({"xdotool", "search", "--name", title}) == 0;
                },
                15);
            ASSERT_TRUE(up) << "no file chooser titled \"" << title << "\" came up";
            // The condition is never true, so this simply runs the loop for half a second before
            // the chooser gets the focus and the keys.
            orvex::gtk::runUntil([] { return false; }, 0.5);
            runProgram({"xdotool", "search", "--name", title, "windowfocus"});
            if (!path) {
                DesktopUser::key("Escape");
                return;
            }
            // Ctrl+L puts GTK's chooser into typing a location, so a whole path can be entered as
            // text.
            DesktopUser::key("ctrl+l");
            DesktopUser::type(*path);
            DesktopUser::key("Return");
        });
    }

    testkit::ScratchDirectory scratch;
};

}  // namespace

TEST_F(FileChooserOnTheDisplay, AnOpenPanelTakesTheFileThePersonChose) {
    const auto file = scratch / "servers.txt";
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before the chooser opens.
    std::ofstream(file) << "db-01.example.org\n";
    auto panel = create<OpenPanel>();
    panel->setTitle("Open Server List");
    personAnswers("Open Server List", file.string());
    gtktest::ModalWatchdog watchdog;
    ASSERT_EQ(panel->runModal(), ModalResponse::OK);
    ASSERT_EQ(panel->urls().size(), 1u);
    EXPECT_EQ(panel->urls().front().path(), file.string());
}

TEST_F(FileChooserOnTheDisplay, ASavePanelCancelledByThePersonChoosesNothing) {
    auto panel = create<SavePanel>();
    panel->setTitle("Export Connections");
    panel->setNameFieldStringValue("connections.json");
    personAnswers("Export Connections", std::nullopt);
    gtktest::ModalWatchdog watchdog;
    EXPECT_EQ(panel->runModal(), ModalResponse::cancel);
    EXPECT_FALSE(panel->url());
}
