#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

#include <OrvexSDKKit/platform/ui/text/TextLayout.h>
#include <OrvexSDKKit/testing/gtest/GoogleTestFailures.h>

#include "gtk/XvfbDisplay.h"

// Libraries below GTK keep caches and registries for the life of the
// process (font patterns, type classes, the display connection) without a
// pointer the leak checker can see. They are not leaks of ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:libglib-2.0.so\n"
           "leak:libgobject-2.0.so\n"
           "leak:libgio-2.0.so\n"
           "leak:libgtk-4.so\n"
           "leak:libX11.so\n"
           "leak:libpango-1.0.so\n"
           "leak:libpangoft2-1.0.so\n"
           "leak:libharfbuzz.so\n"
           "leak:libEGL_mesa.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:libjavascriptcoregtk-6.0.so\n"
           "leak:libwebkitgtk-6.0.so\n";
}

// The modules that GLib and WebKit load at run time keep thread-local data
// of their own; the leak checker's record of those blocks goes stale as
// WebKit's threads come and go, and reading a stale one at exit crashed it
// now and then. Without the record it still scans every thread's stack and
// static TLS, and reports the same leaks.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }

namespace {

// The tests' own X server. It is stopped when the program's static objects
// go, after the exit handlers that libraries register once they are in use:
// WebKit takes its views down in one of them and talks to the display then.
gtktest::XvfbDisplay& display() {
    static gtktest::XvfbDisplay server;
    return server;
}

// The X server for the whole program: it starts before the first test and
// stops after the last; a program that cannot start it fails and says why.
class XvfbEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        try {
            const auto name = display().start();
            setenv("DISPLAY", name.c_str(), 1);
        } catch (const std::exception& error) {
            FAIL() << "the tests need an X server of their own: " << error.what();
        }
        unsetenv("WAYLAND_DISPLAY");
        setenv("GDK_BACKEND", "x11", 1);
        // GTK's software renderer, so the real window's pixels are the
        // model's pixels; no accessibility bus on a test machine.
        setenv("GSK_RENDERER", "cairo", 1);
        setenv("GDK_DEBUG", "gl-disable", 1);
        setenv("GTK_A11Y", "none", 1);
        setenv("NO_AT_BRIDGE", "1", 1);
    }
};

}  // namespace

int main(int argc, char** argv) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    platform::TextMeasurer::setCurrent(std::make_shared<platform::FixedMetricsTextMeasurer>());
    testkit::reportFailuresToGoogleTest();
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new XvfbEnvironment);
    return RUN_ALL_TESTS();
}
