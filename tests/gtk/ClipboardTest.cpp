// Copy and paste between real windows of the model, and with a GTK text
// entry of the test's own, through the desktop's clipboard.

#include <gtk/gtk.h>

#include <gtest/gtest.h>

#include <OrvexSDKKit/gtk/Presenter.h>
#include <OrvexSDKKit/platform/graphics/BitmapImageRep.h>
#include <OrvexSDKKit/platform/threads/RunLoop.h>
#include <OrvexSDKKit/platform/ui/controls/TextField.h>
#include <OrvexSDKKit/platform/ui/pasteboard/DraggingInfo.h>
#include <OrvexSDKKit/platform/ui/pasteboard/DraggingSession.h>
#include <OrvexSDKKit/platform/ui/pasteboard/PasteboardItem.h>
#include <OrvexSDKKit/platform/ui/pasteboard/Pasteboard.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

#include "gtk/DesktopUser.h"
#include "gtk/PresentingTest.h"

using namespace platform;
using gtktest::DesktopUser;

namespace {

// Gives each test empty pasteboards and takes down the windows it opened. The tests drive real
// windows with xdotool, whose input arrives as events from the display, so results are awaited
// with runUntil and not read straight after a key or click.
class DesktopClipboard : public gtktest::PresentingTest {
protected:
    void SetUp() override {
        gtktest::PresentingTest::SetUp();
        // Text left on the clipboard by an earlier test could otherwise satisfy a wait before this
        // test has copied anything.
        Pasteboard::general()->clearContents();
    }
    void TearDown() override {
        // GTK keeps a top-level window until it is destroyed, so letting go of the pointer would
        // leave it on the screen for the next test. The pointer is null in tests that open no GTK
        // window.
        if (entryWindow) gtk_window_destroy(GTK_WINDOW(entryWindow));
        Pasteboard::general()->clearContents();
        Pasteboard::drag()->clearContents();
        gtktest::PresentingTest::TearDown();
    }

    std::shared_ptr<TextField> fieldInWindow(const std::string& title, Point origin, const std::string& text) {
        auto window = create<Window>(Rect{origin, {300, 80}});
        window->setTitle(title);
        auto field = std::make_shared<TextField>(Rect{20, 30, 260, 24});
        field->setStringValue(text);
        window->contentView()->addSubview(field);
        window->makeKeyAndOrderFront();
        // The caller gets the field alone, so the fixture holds on to the window for the rest of
        // the test.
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
        // The entry must be mapped before xdotool can find its window and click in it.
        orvex::gtk::runUntil([&] { return gtk_widget_get_mapped(entry); }, 10);
        // The condition is never true, so this is a pause of 0.3 seconds. Unlike a sleep, it lets
        // the loop go on handling the window's events.
        orvex::gtk::runUntil([] { return false; }, 0.3);
        return GTK_EDITABLE(entry);
    }
    // xdotool keeps the windows its search finds, and %1 is the first of them; the point 40, 20 is
    // counted from that window's corner. The search takes the title as a pattern, so no other open
    // window should match it.
    void clickEntry(const char* title) {
        // Found by its title, as a person finds a window.
        gtktest::runProgram({"xdotool", "search", "--name", title, "windowfocus", "mousemove", "--window", "%1", "40",
                             "20", "click", "1"});
    }

    // In the order they were shown, so front() is the first window of the test.
    std::vector<std::shared_ptr<Window>> windows;
    GtkWidget* entryWindow = nullptr;
};

// Copies the text, because the pointer GTK returns belongs to the entry and does not outlast its
// next change.
std::string entryText(GtkEditable* entry) { return gtk_editable_get_text(entry); }

}  // namespace

TEST_F(DesktopClipboard, TextCopiedInOneRealWindowIsPastedIntoAnotherAndIntoAGTKEntry) {
    auto source = fieldInWindow("Copy from", {100, 500}, "db-01.example.org");
    auto target = fieldInWindow("Paste into", {500, 500}, "");
    for (const auto& window : windows) ASSERT_TRUE(DesktopUser::waitUntilShown(*window));

    // The click alone must leave the whole text selected, since the next key copies it without a
    // ctrl+a.
    DesktopUser::click(*source);
    DesktopUser::key("ctrl+c");
    // The paste must not start before the copy has arrived, or it would insert an empty clipboard.
    ASSERT_TRUE(orvex::gtk::runUntil(
        [] { return Pasteboard::general()->stringForType(Pasteboard::stringType) == "db-01.example.org"; }, 5));
    DesktopUser::click(*target);
    DesktopUser::key("ctrl+v");
    // Tab leaves the field and so ends the edit, before the field's own value is checked.
    DesktopUser::key("Tab");
    EXPECT_TRUE(orvex::gtk::runUntil([&] { return target->stringValue() == "db-01.example.org"; }, 5))
        << target->stringValue();

    // The same clipboard content is pasted a second time, now into a widget that knows nothing of
    // the model.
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
    // A click in a GTK entry just places the cursor, so the text is selected first; ctrl+c with no
    // selection would copy nothing.
    DesktopUser::key("ctrl+a");
    DesktopUser::key("ctrl+c");
    // Checked on its own before the paste, so that a failure tells whether the text was lost on
    // its way in or in the field.
    ASSERT_TRUE(orvex::gtk::runUntil(
        [] { return Pasteboard::general()->stringForType(Pasteboard::stringType) == "from the desktop"; }, 5))
        << Pasteboard::general()->stringForType(Pasteboard::stringType).value_or("<nothing>");
    DesktopUser::click(*target);
    DesktopUser::key("ctrl+v");
    DesktopUser::key("Tab");
    EXPECT_TRUE(orvex::gtk::runUntil([&] { return target->stringValue() == "from the desktop"; }, 5))
        << target->stringValue();
}

TEST_F(DesktopClipboard, AnImageAndAFileOnTheDesktopsClipboardReachTheModelsPasteboard) {
    auto* clipboard = gdk_display_get_clipboard(gdk_display_get_default());
    // Two red pixels, as another program offers an image.
    const guint8 red[] = {255, 0, 0, 255, 255, 0, 0, 255};
    GBytes* bytes = g_bytes_new(red, sizeof red);
    // Width 2, height 1, and a row of 2 * 4 = 8 bytes, with one byte each for red, green, blue and
    // alpha.
    GdkTexture* texture = gdk_memory_texture_new(2, 1, GDK_MEMORY_R8G8B8A8, bytes, 8);
    gdk_clipboard_set_texture(clipboard, texture);
    // The clipboard holds its own reference to the texture, and the texture one to the bytes, so
    // both can be let go here.
    g_object_unref(texture);
    g_bytes_unref(bytes);
    // A texture was put on the clipboard, yet PNG data is awaited: GDK offers a texture in image
    // formats too, and the model reads it as one of them.
    ASSERT_TRUE(
        orvex::gtk::runUntil([] { return Pasteboard::general()->dataForType(Pasteboard::pngType).has_value(); }, 5));
    auto image = BitmapImageRep::imageRepWithData(*Pasteboard::general()->dataForType(Pasteboard::pngType));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixelsWide(), 2);
    // The second pixel is read, so a wrong row length or a picture cut to one pixel would show.
    EXPECT_EQ(image->colorAt(1, 0), (Pixel{255, 0, 0, 255}));

    // A GFile is a name for a path and making one touches no disk, so the file need not exist.
    GFile* file = g_file_new_for_path("/tmp/servers.txt");
    GSList* files = g_slist_prepend(nullptr, file);
    GdkFileList* list = gdk_file_list_new_from_list(files);
    gdk_clipboard_set(clipboard, GDK_TYPE_FILE_LIST, list);
    // A GdkFileList is a boxed type without a reference count, so it is freed through its type.
    // The clipboard has taken a copy.
    g_boxed_free(GDK_TYPE_FILE_LIST, list);
    // Frees the links of the list but not the file in it, which has its own release below.
    g_slist_free(files);
    g_object_unref(file);
    EXPECT_TRUE(orvex::gtk::runUntil(
        [] { return Pasteboard::general()->stringForType(Pasteboard::fileURLType) == "file:///tmp/servers.txt"; }, 5));
}

TEST_F(DesktopClipboard, AnImageTheModelCopiesIsOnTheDesktopsClipboard) {
    auto bitmap = BitmapImageRep::create(3, 2);
    // The picture is 3 by 2, so a swap of width and height would fail the size checks at the end.
    bitmap->bitmap()->fill({0, 0, 255, 255});
    auto pasteboard = Pasteboard::general();
    pasteboard->declareTypes({Pasteboard::pngType}, nullptr);
    pasteboard->setData(*bitmap->representationUsingType(BitmapImageRep::FileType::png), Pasteboard::pngType);
    // The presenter offers it once the model's loop has run.
    RunLoop::main().post([] {});
    auto* clipboard = gdk_display_get_clipboard(gdk_display_get_default());
    // This looks at the offered formats alone. The picture itself is fetched afterwards, since GTK
    // reads clipboards asynchronously.
    EXPECT_TRUE(orvex::gtk::runUntil(
        [&] {
            auto* formats = gdk_clipboard_get_formats(clipboard);
            return formats && gdk_content_formats_contain_mime_type(formats, "image/png");
        },
        5));
    // The callback writes its result here through the data pointer. A failed read gives null, the
    // same as no answer yet, so a failure shows as the wait below running out.
    GdkTexture* texture = nullptr;
    gdk_clipboard_read_texture_async(
        clipboard, nullptr,
        [](GObject* source, GAsyncResult* result, gpointer data) {
            *static_cast<GdkTexture**>(data) = gdk_clipboard_read_texture_finish(GDK_CLIPBOARD(source), result,
                                                                                 nullptr);
        },
        &texture);
    ASSERT_TRUE(orvex::gtk::runUntil([&] { return texture != nullptr; }, 5));
    EXPECT_EQ(gdk_texture_get_width(texture), 3);
    EXPECT_EQ(gdk_texture_get_height(texture), 2);
    // Finishing the read handed this reference over to the test.
    g_object_unref(texture);
}

namespace {

// Takes dropped text and keeps it.
struct DropRecorder : View {
    using View::View;
    std::string dropped;
    // Answering copy accepts the drag while it hovers over the view; the text is taken later, at
    // the drop.
    std::uint64_t draggingEntered(const DraggingInfo&) override { return DragOperations::copy; }
    bool performDragOperation(const DraggingInfo& info) override {
        // A drop without text is recorded as an empty string, which looks like no drop at all. The
        // tests wait for a particular text, so neither passes.
        dropped = info.draggingPasteboard()->stringForType(Pasteboard::stringType).value_or("");
        return true;
    }
};

}  // namespace

TEST_F(DesktopClipboard, TextDraggedFromAGTKLabelAndDroppedOnAViewOfARealWindowReachesIt) {
    auto window = create<Window>(Rect{{400, 300}, {300, 200}});
    window->setTitle("Drop here");
    auto target = std::make_shared<DropRecorder>(Rect{0, 0, 300, 200});
    target->registerForDraggedTypes({Pasteboard::stringType});
    window->contentView()->addSubview(target);
    window->makeKeyAndOrderFront();
    windows.push_back(window);
    ASSERT_TRUE(DesktopUser::waitUntilShown(*window));

    // A label of the test's own that can be dragged, at the top left of the screen.
    entryWindow = gtk_window_new();
    gtk_window_set_title(GTK_WINDOW(entryWindow), "Drag source");
    auto* label = gtk_label_new("dragged text");
    GtkDragSource* source = gtk_drag_source_new();
    GdkContentProvider* content = gdk_content_provider_new_typed(G_TYPE_STRING, "dragged text");
    gtk_drag_source_set_content(source, content);
    // The drag source keeps its own reference to the content, so the test's one is dropped.
    g_object_unref(content);
    // The label takes over the drag source here, which is why it is not released like the content.
    gtk_widget_add_controller(label, GTK_EVENT_CONTROLLER(source));
    gtk_window_set_child(GTK_WINDOW(entryWindow), label);
    gtk_window_set_default_size(GTK_WINDOW(entryWindow), 200, 60);
    gtk_window_present(GTK_WINDOW(entryWindow));
    orvex::gtk::runUntil([&] { return gtk_widget_get_mapped(label); }, 10);
    orvex::gtk::runUntil([] { return false; }, 0.3);

    // Press on the label, move across in steps, let go over the view.
    auto id = orvex::gtk::nativeWindowID(*window);
    ASSERT_TRUE(id);
    // The point 100, 30 is the middle of the 200 by 60 window, where the label lies. The button
    // stays down until the mouseup below.
    gtktest::runProgram(
        {"xdotool", "search", "--name", "Drag source", "mousemove", "--window", "%1", "100", "30", "mousedown", "1"});
    orvex::gtk::runUntil([] { return false; }, 0.2);
    // One jump would not do: GTK starts a drag after the pointer has moved some way with the
    // button held, and the target must see it move in before the drop. The last point is the
    // middle of the 300 by 200 window.
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{20, 20}, {60, 40}, {120, 80}, {150, 100}}) {
        gtktest::runProgram(
            {"xdotool", "mousemove", "--window", std::to_string(*id), std::to_string(x), std::to_string(y)});
        // runProgram blocks this process while it runs, so the loop needs this time to handle each
        // move before the next one is made.
        orvex::gtk::runUntil([] { return false; }, 0.15);
    }
    gtktest::runProgram({"xdotool", "mouseup", "1"});
    EXPECT_TRUE(orvex::gtk::runUntil([&] { return target->dropped == "dragged text"; }, 5)) << target->dropped;
}

namespace {

// Begins a drag of its text once the pointer is dragged over it.
struct DragSourceView : View {
    using View::View;
    void mouseDragged(const Event& event) override {
        // Each movement with the button held comes here, but one press must begin one session. The
        // flag is set before the session starts, so a movement arriving during the start is turned
        // away too.
        if (began) return;
        began = true;
        auto item = std::make_shared<PasteboardItem>();
        item->setData(Data::fromString("from the model"), Pasteboard::stringType);
        beginDraggingSession({std::make_shared<DraggingItem>(item)}, event, nullptr);
    }
    // Read by the test as well, to tell a drag that never began from a drop that went astray.
    bool began = false;
};

}  // namespace

TEST_F(DesktopClipboard, ADragAViewOfOneRealWindowBeginsIsDroppedOnAViewOfAnother) {
    auto sourceWindow = create<Window>(Rect{{100, 400}, {200, 150}});
    sourceWindow->setTitle("Drag from");
    auto source = std::make_shared<DragSourceView>(Rect{0, 0, 200, 150});
    sourceWindow->contentView()->addSubview(source);
    auto targetWindow = create<Window>(Rect{{500, 400}, {200, 150}});
    targetWindow->setTitle("Drop onto");
    auto target = std::make_shared<DropRecorder>(Rect{0, 0, 200, 150});
    target->registerForDraggedTypes({Pasteboard::stringType});
    targetWindow->contentView()->addSubview(target);
    for (const auto& window : {sourceWindow, targetWindow}) {
        window->makeKeyAndOrderFront();
        windows.push_back(window);
    }
    for (const auto& window : windows) ASSERT_TRUE(DesktopUser::waitUntilShown(*window));

    // Can be dereferenced without a check, because waitUntilShown has succeeded and it needs the
    // window to have an ID.
    const auto from = std::to_string(*orvex::gtk::nativeWindowID(*sourceWindow));
    const auto onto = std::to_string(*orvex::gtk::nativeWindowID(*targetWindow));
    gtktest::runProgram({"xdotool", "mousemove", "--window", from, "100", "100", "mousedown", "1"});
    orvex::gtk::runUntil([] { return false; }, 0.2);
    // The first two moves, 10 and 30 pixels from the press at 100, stay in the source window to
    // begin the drag. The other two are counted from the target window's corner, and end in the
    // middle of its width of 200.
    for (const auto& [window, x] :
         std::vector<std::pair<std::string, int>>{{from, 110}, {from, 130}, {onto, 40}, {onto, 100}}) {
        gtktest::runProgram({"xdotool", "mousemove", "--window", window, std::to_string(x), "100"});
        orvex::gtk::runUntil([] { return false; }, 0.15);
    }
    gtktest::runProgram({"xdotool", "mouseup", "1"});
    EXPECT_TRUE(source->began);
    EXPECT_TRUE(orvex::gtk::runUntil([&] { return target->dropped == "from the model"; }, 5)) << target->dropped;
    DraggingSession::resetStartedSessions();
}
