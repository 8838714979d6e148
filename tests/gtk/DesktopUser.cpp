/*
 * Acts as a user at the display by running xdotool, and takes pictures with ImageMagick's import.
 * Model points and rectangles are turned into pixels of the native window, using the window ID and
 * content rectangle from the presenter; a window must therefore be on the display before it is
 * clicked or pictured, which waitUntilShown sees to. Most programs are run with the GLib loop
 * standing still, so the caller has to run the loop afterwards to see their effect. A failure is
 * both reported to the test and returned.
 */
#include "gtk/DesktopUser.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include <OrvexSDKKit/gtk/Presenter.h>

#include <OrvexSDKKit/testing/Snapshot.h>

// Handed on to each program, so that it finds the same display as this process.
extern char** environ;

namespace gtktest {

namespace {

pid_t spawn(const std::vector<std::string>& arguments) {
    // posix_spawnp wants writable strings ended by a null pointer. The copies are complete before
    // pointers into them are taken, because a growing vector could move short strings. The first
    // argument is the program, looked up in PATH.
    std::vector<std::string> copies = arguments;
    std::vector<char*> argv;
    for (auto& argument : copies) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    return posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) == 0 ? pid : -1;
}

// A program ended by a signal gives -1, the same as one that never started.
int exitStatus(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

// Runs the program while GLib's loop goes on, so that the process sees
// what the program changes on the display as it happens.
int runProgramWhileLooping(const std::vector<std::string>& arguments) {
    const pid_t pid = spawn(arguments);
    if (pid < 0) return -1;
    int status = 0;
    // With WNOHANG, waitpid gives 0 while the program runs and its pid once it has ended, which
    // also fills in the status.
    const bool ended = orvex::gtk::runUntil([&] { return waitpid(pid, &status, WNOHANG) == pid; }, 60);
    if (!ended) {
        kill(pid, SIGKILL);
        // Collects the killed program, which would otherwise stay behind as a zombie.
        waitpid(pid, &status, 0);
        return -1;
    }
    return exitStatus(status);
}

}  // namespace

// Blocks until the program ends, without a time limit and without running the loop: events it
// causes wait until the caller runs the loop again.
int runProgram(const std::vector<std::string>& arguments) {
    const pid_t pid = spawn(arguments);
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
    return exitStatus(status);
}

namespace {

std::string hex(std::uint64_t id) {
    // Room for "0x", the 16 digits of a 64-bit number and the closing null, 19 characters in all.
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "0x%llx", static_cast<unsigned long long>(id));
    return buffer;
}

}  // namespace

bool DesktopUser::waitUntilShown(const platform::Window& window, double seconds) {
    const bool shown = orvex::gtk::runUntil(
        [&] { return orvex::gtk::nativeWindowID(window) && orvex::gtk::contentRectInNativeWindow(window); }, seconds);
    EXPECT_TRUE(shown) << "the window \"" << window.title() << "\" did not come up on the display";
    // Its first frames reach the X server.
    orvex::gtk::runUntil([] { return false; }, 0.3);
    return shown;
}

bool DesktopUser::clickAt(const platform::Window& window, platform::Point point) {
    auto id = orvex::gtk::nativeWindowID(window);
    auto content = orvex::gtk::contentRectInNativeWindow(window);
    EXPECT_TRUE(id && content) << "the window \"" << window.title() << "\" is not on the display";
    if (!id || !content) return false;
    // The model counts y upwards from the bottom, the native window downwards from the top. With a
    // content corner at 10, 40, a scale of 2 and a model height of 200, the point 30, 50 becomes x
    // = 10 + 30 * 2 = 70 and y = 40 + (200 - 50) * 2 = 340.
    const double scale = content->width() / window.frame().width();
    const long x = std::lround(content->minX() + point.x * scale);
    const long y = std::lround(content->minY() + (window.frame().height() - point.y) * scale);
    // The test's X server runs no window manager: the window takes the
    // keyboard as a click gives it under one.
    const int status = runProgram({"xdotool", "windowfocus", hex(*id), "mousemove", "--window", hex(*id),
                                   std::to_string(x), std::to_string(y), "click", "1"});
    EXPECT_EQ(status, 0) << "xdotool could not click";
    return status == 0;
}

bool DesktopUser::click(const platform::View& view) {
    auto window = view.window();
    EXPECT_TRUE(window) << "the view is in no window";
    if (!window) return false;
    // A null view converts to the window's coordinates, which clickAt expects, however deeply the
    // view is nested.
    const auto frame = view.convertRectToView(view.bounds(), nullptr);
    return clickAt(*window, {frame.midX(), frame.midY()});
}

bool DesktopUser::type(const std::string& text, int millisecondsBetweenKeys) {
    // xdotool maps keys for characters the keyboard lacks while it types:
    // the toolkit must read each new map as it comes.
    const int status = runProgramWhileLooping(
        {"xdotool", "type", "--delay", std::to_string(millisecondsBetweenKeys), "--", text});
    EXPECT_EQ(status, 0) << "xdotool could not type";
    return status == 0;
}

bool DesktopUser::key(const std::string& keys) {
    const int status = runProgram({"xdotool", "key", "--", keys});
    EXPECT_EQ(status, 0) << "xdotool could not press " << keys;
    return status == 0;
}

std::shared_ptr<platform::BitmapImageRep> DesktopUser::screenshot(const platform::Window& window,
                                                                  const std::string& name) {
    auto id = orvex::gtk::nativeWindowID(window);
    auto content = orvex::gtk::contentRectInNativeWindow(window);
    EXPECT_TRUE(id && content) << "the window \"" << window.title() << "\" is not on the display";
    if (!id || !content) return nullptr;
    const auto path = testkit::snapshotPath(name);
    std::filesystem::create_directories(path.parent_path());
    // Width, height and corner as ImageMagick writes them: "300x200+10+40" cuts out the content
    // and leaves off whatever the native window has around it. The +repage below then drops the
    // offset that the cut leaves in the picture.
    const std::string crop = std::to_string(std::lround(content->width())) + "x" +
                             std::to_string(std::lround(content->height())) + "+" +
                             std::to_string(std::lround(content->minX())) + "+" +
                             std::to_string(std::lround(content->minY()));
    const int status = runProgram({"import", "-window", hex(*id), "-crop", crop, "+repage", "PNG32:" + path.string()});
    EXPECT_EQ(status, 0) << "ImageMagick's import could not take the picture";
    if (status != 0) return nullptr;
    return testkit::readSnapshot(name);
}

// Counts pixels in which red, green or blue differ by more than the tolerance; alpha is left out.
// With a tolerance of 2, reds of 10 and 12 match and 10 and 13 do not. Pictures of different size
// count as wholly different, so 2 by 2 against 3 by 2 gives 6.
std::size_t differingPixels(const platform::BitmapImageRep& a, const platform::BitmapImageRep& b, int tolerance) {
    if (a.pixelsWide() != b.pixelsWide() || a.pixelsHigh() != b.pixelsHigh())
        return static_cast<std::size_t>(std::max(a.pixelsWide() * a.pixelsHigh(), b.pixelsWide() * b.pixelsHigh()));
    std::size_t count = 0;
    for (int y = 0; y < a.pixelsHigh(); ++y) {
        for (int x = 0; x < a.pixelsWide(); ++x) {
            const auto p = a.colorAt(x, y);
            const auto q = b.colorAt(x, y);
            if (std::abs(p.red - q.red) > tolerance || std::abs(p.green - q.green) > tolerance ||
                std::abs(p.blue - q.blue) > tolerance)
                ++count;
        }
    }
    return count;
}

}  // namespace gtktest
