#pragma once

#include <memory>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/graphics/BitmapImageRep.h>
#include <OrvexSDKKit/platform/ui/views/View.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

namespace gtktest {

// Runs a program to its end; answers its exit status (-1 when it could not
// start or was stopped by a signal).
int runProgram(const std::vector<std::string>& arguments);

// A person at the test's X server, acting from outside the process with
// xdotool: real pointer moves, clicks and key presses that reach the real
// windows as they would from a keyboard and mouse.
class DesktopUser {
public:
    // Waits (running GLib's loop) until the model window is shown and drawn
    // on the display; fails the test when it is not within the time.
    static bool waitUntilShown(const platform::Window& window, double seconds = 10);

    // Clicks the middle of the view (of a window shown by the presenter).
    static bool click(const platform::View& view);
    // Clicks at a point of the window, in the model's window coordinates;
    // the window takes the keyboard, as with a click-to-focus window manager.
    static bool clickAt(const platform::Window& window, platform::Point point);
    // Types the text with real key presses, into whatever has the keyboard.
    // A character that no key of the keyboard types is typed on a key that
    // xdotool maps to it for the moment; GLib's loop runs meanwhile, so the
    // toolkit reads each new map before the key comes.
    static bool type(const std::string& text, int millisecondsBetweenKeys = 30);
    // Presses keys by their X names ("Return", "ctrl+c").
    static bool key(const std::string& keys);

    // The window's content as the X server shows it (GTK's title bar left
    // out), written to the snapshot file of the name and read back.
    static std::shared_ptr<platform::BitmapImageRep> screenshot(const platform::Window& window,
                                                                const std::string& name);
};

// How many pixels of two pictures of the same size differ in any channel by
// more than the tolerance; every pixel when the sizes differ.
std::size_t differingPixels(const platform::BitmapImageRep& a, const platform::BitmapImageRep& b, int tolerance);

}  // namespace gtktest
