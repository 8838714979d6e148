// Copy and paste between real windows of the model, and with a GTK text
// entry of the test's own, through the desktop's clipboard.

#include <gtk/gtk.h>

#include <gtest/gtest.h>

#include <OrvexSDKKit/gtk/Presenter.h>
#include <OrvexSDKKit/platform/ui/controls/TextField.h>
#include <OrvexSDKKit/platform/ui/pasteboard/Pasteboard.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

#include "gtk/DesktopUser.h"
#include "testkit/ApplicationTest.h"

using namespace platform;
using gtktest::DesktopUser;

namespace {

class DesktopClipboard : public testkit::ApplicationTest {
protected:
    void SetUp() override {
        orvex::gtk::present();
        Pasteboard::general()->clearContents();
    }
    void TearDown() override {
        if (entryWindow) gtk_window_destroy(GTK_WINDOW(entryWindow));
        Pasteboard::general()->clearContents();
        orvex::gtk::stopPresenting();
        testkit::ApplicationTest::TearDown();
    }

    std::shared_ptr<TextField> fieldInWindow(const std::string& title, Point origin, const std::string& text) {
        auto window = create<Window>(Rect{origin, {300, 80}});
        window->setTitle(title);
        auto field = std::make_shared<TextField>(Rect{20, 30, 260, 24});
        field->setStringValue(text);
        window->contentView()->addSubview(field);
        window->makeKeyAndOrderFront();
        windows.push_back(window);
        return field;
    }

    // A plain GTK text entry, alone in a window of its own.
    GtkEditable* showEntry(const char* title) {
        entryWindow = gtk_window_new();
        gtk_window_set_title(GTK_WINDOW(entryWindow), title);
        auto* entry = gtk_entry_new();
        gtk_window_set_child(GTK_WINDOW(entryWindow), entry);
        gtk_window_set_default_size(GTK_WINDOW(entryWindow), 300, 40);
        gtk_window_present(GTK_WINDOW(entryWindow));
        orvex::gtk::runUntil([&] { return gtk_widget_get_mapped(entry); }, 10);
        orvex::gtk::runUntil([] { return false; }, 0.3);
        return GTK_EDITABLE(entry);
    }
    void clickEntry(const char* title) {
        // Found by its title, as a person finds a window.
        gtktest::runProgram({"xdotool", "search", "--name", title, "windowfocus", "mousemove", "--window", "%1", "40",
                             "20", "click", "1"});
    }

    std::vector<std::shared_ptr<Window>> windows;
    GtkWidget* entryWindow = nullptr;
};

std::string entryText(GtkEditable* entry) { return gtk_editable_get_text(entry); }

}  // namespace

TEST_F(DesktopClipboard, TextCopiedInOneRealWindowIsPastedIntoAnotherAndIntoAGTKEntry) {
    auto source = fieldInWindow("Copy from", {100, 500}, "db-01.example.org");
    auto target = fieldInWindow("Paste into", {500, 500}, "");
    for (const auto& window : windows) ASSERT_TRUE(DesktopUser::waitUntilShown(*window));

    DesktopUser::click(*source);
    DesktopUser::key("ctrl+c");
    ASSERT_TRUE(orvex::gtk::runUntil(
        [] { return Pasteboard::general()->stringForType(Pasteboard::stringType) == "db-01.example.org"; }, 5));
    DesktopUser::click(*target);
    DesktopUser::key("ctrl+v");
    DesktopUser::key("Tab");
    EXPECT_TRUE(orvex::gtk::runUntil([&] { return target->stringValue() == "db-01.example.org"; }, 5))
        << target->stringValue();

    auto* entry = showEntry("GTK entry");
    clickEntry("GTK entry");
    DesktopUser::key("ctrl+v");
    EXPECT_TRUE(orvex::gtk::runUntil([&] { return entryText(entry) == "db-01.example.org"; }, 5)) << entryText(entry);
}

TEST_F(DesktopClipboard, TextCopiedInAGTKEntryIsPastedIntoARealWindowOfTheModel) {
    auto target = fieldInWindow("Paste here", {100, 500}, "");
    ASSERT_TRUE(DesktopUser::waitUntilShown(*windows.front()));
    auto* entry = showEntry("GTK source");
    gtk_editable_set_text(entry, "from the desktop");
    clickEntry("GTK source");
    DesktopUser::key("ctrl+a");
    DesktopUser::key("ctrl+c");
    ASSERT_TRUE(orvex::gtk::runUntil(
        [] { return Pasteboard::general()->stringForType(Pasteboard::stringType) == "from the desktop"; }, 5))
        << Pasteboard::general()->stringForType(Pasteboard::stringType).value_or("<nothing>");
    DesktopUser::click(*target);
    DesktopUser::key("ctrl+v");
    DesktopUser::key("Tab");
    EXPECT_TRUE(orvex::gtk::runUntil([&] { return target->stringValue() == "from the desktop"; }, 5))
        << target->stringValue();
}
