/*
 * Gives the colour tests a fixture that resets shared state after each test, with helpers for
 * windows, mouse events and colours. windowWith puts a control at a known frame, and mouse then
 * makes events at points in that window. describe turns colours into text, so logs of them compare
 * as plain strings.
 */
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <OrvexSDKKit/palettes/ui/VXColorPanelViewController.h>
#include <OrvexSDKKit/platform/graphics/Color.h>
#include <OrvexSDKKit/platform/ui/panels/ColorPanel.h>
#include <OrvexSDKKit/platform/ui/pasteboard/DraggingInfo.h>
#include <OrvexSDKKit/platform/ui/pasteboard/DraggingSession.h>
#include <OrvexSDKKit/platform/ui/application/Event.h>
#include <OrvexSDKKit/platform/ui/menus/Popover.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

#include <OrvexSDKKit/testing/gtest/ApplicationTest.h>

namespace colouruitests {

// Leaves the shared colour panel, popovers, drags and appearances as a
// fresh process has them.
class ColorUITest : public testkit::ApplicationTest {
protected:
    void TearDown() override {
        // Comes before the panel is reset, because closing a popover hands the panel's content
        // view back to the shared panel.
        for (const auto& popover : platform::Popover::shownPopovers()) popover->close();
        platform::ColorPanel::resetSharedColorPanel();
        // The size outlives the controller that measured it, so one test's panel size would
        // otherwise shape the next test's views.
        VXColorPanelViewController::forgetCachedContentSize();
        platform::DraggingSession::resetStartedSessions();
        platform::Pasteboard::drag()->clearContents();
        testkit::ApplicationTest::TearDown();
    }

    // A visible window whose content view holds the view at the frame.
    static std::shared_ptr<platform::Window> windowWith(const std::shared_ptr<platform::View>& view,
                                                        platform::Rect frame) {
        auto window = platform::create<platform::Window>(platform::Rect{0, 0, 300, 300});
        // The content view fills the window from its origin, so a control's frame can be read
        // directly as window coordinates.
        auto content = std::make_shared<platform::View>(platform::Rect{0, 0, 300, 300});
        window->setContentView(content);
        view->setFrame(frame);
        content->addSubview(view);
        window->makeKeyAndOrderFront();
        return window;
    }

    static platform::EventPtr mouse(platform::Event::Type type, platform::Point locationInWindow) {
        return platform::Event::mouseEvent(type, locationInWindow, 0, 0, 0, 0, 1, 1.0f);
    }
};

inline bool sameColor(const platform::ColorPtr& a, const platform::ColorPtr& b) { return platform::colorsEqual(a, b); }

inline std::string describe(const platform::ColorPtr& color) {
    // A missing colour and one without an sRGB form get their own texts, so neither can be
    // mistaken for real components.
    if (!color) return "none";
    auto rgba = color->sRGBComponents();
    if (!rgba) return "no sRGB form";
    char text[96];
    // Three decimals hide small rounding differences: 0.2 and 0.2001 both read 0.200.
    std::snprintf(text, sizeof text, "(%.3f, %.3f, %.3f, %.3f)", rgba->red, rgba->green, rgba->blue, rgba->alpha);
    return text;
}

}  // namespace colouruitests
