/*
 * Carries content both ways between the model's general pasteboard and the GDK clipboard, without
 * echoing either side's content back to it. Outgoing content is found by comparing change counts
 * when publishModelChanges() is called. Incoming content starts with the "changed" signal, which
 * picks one format and begins an asynchronous read; its callback hands the result to arrived(),
 * which writes the pasteboard only if nothing newer has happened on either side.
 */
#include <OrvexSDKKit/gtk/detail/DesktopClipboard.h>

#include <OrvexSDKKit/gtk/detail/PasteboardContent.h>

#include <string>
#include <vector>

#include <OrvexSDKKit/platform/ui/pasteboard/Pasteboard.h>
#include <OrvexSDKKit/platform/values/Data.h>

namespace orvex::gtk::detail {

namespace {

using platform::Pasteboard;

// Travels through GDK as the user data of one read. The callback takes ownership and frees it on
// every path, including a failed read.
struct Read {
    DesktopClipboard* clipboard;
    std::weak_ptr<bool> alive;
    std::uint64_t announcement;
};

// A read can finish after the clipboard object is gone. The raw pointer is followed only while the
// token the object owns still exists.
void deliver(const Read& read, const DesktopClipboard::Arrival& content) {
    if (!read.alive.expired()) read.clipboard->arrived(content, read.announcement);
}

// A failed read yields null text and leaves the pasteboard as it was.
void onTextRead(GObject* source, GAsyncResult* result, gpointer data) {
    std::unique_ptr<Read> read(static_cast<Read*>(data));
    char* text = gdk_clipboard_read_text_finish(GDK_CLIPBOARD(source), result, nullptr);
    if (text) deliver(*read, {std::string(text), std::nullopt, std::nullopt});
    g_free(text);
}

void onTextureRead(GObject* source, GAsyncResult* result, gpointer data) {
    std::unique_ptr<Read> read(static_cast<Read*>(data));
    GdkTexture* texture = gdk_clipboard_read_texture_finish(GDK_CLIPBOARD(source), result, nullptr);
    if (!texture) return;
    GBytes* png = gdk_texture_save_to_png_bytes(texture);
    gsize size = 0;
    const auto* bytes = static_cast<const std::uint8_t*>(g_bytes_get_data(png, &size));
    deliver(*read, {std::nullopt, std::vector<std::uint8_t>(bytes, bytes + size), std::nullopt});
    g_bytes_unref(png);
    g_object_unref(texture);
}

void onFilesRead(GObject* source, GAsyncResult* result, gpointer data) {
    std::unique_ptr<Read> read(static_cast<Read*>(data));
    // The value stays owned by the clipboard, so it is not released here.
    const GValue* value = gdk_clipboard_read_value_finish(GDK_CLIPBOARD(source), result, nullptr);
    if (!value || !G_VALUE_HOLDS(value, GDK_TYPE_FILE_LIST)) return;
    GSList* files = gdk_file_list_get_files(static_cast<GdkFileList*>(g_value_get_boxed(value)));
    if (files) {
        char* uri = g_file_get_uri(G_FILE(files->data));
        deliver(*read, {std::nullopt, std::nullopt, std::string(uri)});
        g_free(uri);
    }
    // Frees the list nodes only; the files still belong to the boxed file list.
    g_slist_free(files);
}

void onChanged(GdkClipboard*, gpointer data) { static_cast<DesktopClipboard*>(data)->desktopChanged(); }

}  // namespace

DesktopClipboard::DesktopClipboard(GdkDisplay* display)
    : clipboard_(gdk_display_get_clipboard(display)), seenChangeCount_(Pasteboard::general()->changeCount()) {
    changedHandler_ = g_signal_connect(clipboard_, "changed", G_CALLBACK(onChanged), this);
    // Content already on the clipboard sends no signal, so it is fetched once at the start.
    desktopChanged();
}

// The GdkClipboard belongs to the display and may outlive this object, so the handler must not
// stay connected with a dead pointer.
DesktopClipboard::~DesktopClipboard() { g_signal_handler_disconnect(clipboard_, changedHandler_); }

void DesktopClipboard::publishModelChanges() {
    auto pasteboard = Pasteboard::general();
    const auto count = pasteboard->changeCount();
    if (count == seenChangeCount_) return;
    seenChangeCount_ = count;
    GdkContentProvider* provider = contentProviderFor(*pasteboard);
    // Set before the content is handed over, because GDK emits "changed" from within that call and
    // desktopChanged() must recognise the provider as our own. The pointer is kept for comparison
    // and holds no reference.
    offered_ = provider;
    // The model emptied the pasteboard: the desktop's clipboard is emptied too.
    gdk_clipboard_set_content(clipboard_, provider);
    if (provider) g_object_unref(provider);
}

void DesktopClipboard::desktopChanged() {
    GdkContentProvider* current = gdk_clipboard_get_content(clipboard_);
    if (current && current == offered_) return;
    offered_ = nullptr;
    GdkContentFormats* formats = gdk_clipboard_get_formats(clipboard_);
    if (!formats) return;
    // A new number makes earlier reads stale: if read 4 is still pending when 5 is announced, the
    // answer to 4 is dropped.
    auto* read = new Read{this, alive_, ++announcement_};
    // If the count is 7 here and the model writes before the answer comes, the count no longer
    // matches and the model's content stays.
    changeCountAtAnnouncement_ = Pasteboard::general()->changeCount();
    // Files first (a file manager offers their names as text too), then
    // images, then text.
    if (gdk_content_formats_contain_gtype(formats, GDK_TYPE_FILE_LIST) ||
        gdk_content_formats_contain_mime_type(formats, "text/uri-list")) {
        gdk_clipboard_read_value_async(clipboard_, GDK_TYPE_FILE_LIST, G_PRIORITY_DEFAULT, nullptr, onFilesRead, read);
    } else if (gdk_content_formats_contain_gtype(formats, GDK_TYPE_TEXTURE) ||
               gdk_content_formats_contain_mime_type(formats, "image/png")) {
        gdk_clipboard_read_texture_async(clipboard_, nullptr, onTextureRead, read);
    } else if (gdk_content_formats_contain_gtype(formats, G_TYPE_STRING) ||
               gdk_content_formats_contain_mime_type(formats, "text/plain;charset=utf-8") ||
               gdk_content_formats_contain_mime_type(formats, "text/plain")) {
        gdk_clipboard_read_text_async(clipboard_, nullptr, onTextRead, read);
    } else {
        // No callback will run to free the request. The announcement number has still advanced, so
        // a pending read of the previous content is dropped as well.
        delete read;
    }
}

void DesktopClipboard::arrived(const Arrival& content, std::uint64_t announcement) {
    auto pasteboard = Pasteboard::general();
    // What the model wrote meanwhile is newer than the desktop's content.
    if (announcement != announcement_ || pasteboard->changeCount() != changeCountAtAnnouncement_) return;
    if (content.text) {
        pasteboard->declareTypes({Pasteboard::stringType}, nullptr);
        pasteboard->setString(*content.text, Pasteboard::stringType);
    } else if (content.png) {
        pasteboard->declareTypes({Pasteboard::pngType}, nullptr);
        pasteboard->setData(platform::Data(*content.png), Pasteboard::pngType);
    } else if (content.fileURL) {
        // The URL is stored under both types, so a reader that takes only text gets it too.
        pasteboard->declareTypes({Pasteboard::fileURLType, Pasteboard::stringType}, nullptr);
        pasteboard->setString(*content.fileURL, Pasteboard::fileURLType);
        pasteboard->setString(*content.fileURL, Pasteboard::stringType);
    }
    // The desktop's own content: nothing to offer back.
    seenChangeCount_ = pasteboard->changeCount();
}

}  // namespace orvex::gtk::detail
