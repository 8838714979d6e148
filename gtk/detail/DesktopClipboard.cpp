#include <OrvexSDKKit/gtk/detail/DesktopClipboard.h>

#include <string>
#include <vector>

#include <OrvexSDKKit/extensions/PasteboardExtensions.h>
#include <OrvexSDKKit/platform/ui/pasteboard/Pasteboard.h>
#include <OrvexSDKKit/platform/values/Data.h>

namespace orvex::gtk::detail {

namespace {

using platform::Pasteboard;

// Clipboard managers (KDE's, and those following it) keep no history of
// content offered with this type set to "secret".
constexpr const char* passwordManagerHint = "x-kde-passwordManagerHint";

GBytes* bytesOf(const std::string& text) { return g_bytes_new(text.data(), text.size()); }

GdkContentProvider* providerFor(const Pasteboard& pasteboard) {
    std::vector<GdkContentProvider*> parts;
    auto text = pasteboard.stringForType(Pasteboard::stringType);
    const auto concealed = VXNSPasteboardType::vx_concealedPasteboardType();
    if (!text) text = pasteboard.stringForType(concealed);
    if (text) {
        GBytes* bytes = bytesOf(*text);
        parts.push_back(gdk_content_provider_new_for_bytes("text/plain;charset=utf-8", bytes));
        g_bytes_unref(bytes);
        if (pasteboard.availableTypeFromArray({concealed})) {
            GBytes* hint = bytesOf("secret");
            parts.push_back(gdk_content_provider_new_for_bytes(passwordManagerHint, hint));
            g_bytes_unref(hint);
        }
    }
    if (auto png = pasteboard.dataForType(Pasteboard::pngType)) {
        GBytes* bytes = g_bytes_new(png->bytes().data(), png->bytes().size());
        parts.push_back(gdk_content_provider_new_for_bytes("image/png", bytes));
        g_bytes_unref(bytes);
    }
    if (auto urls = pasteboard.stringForType(Pasteboard::fileURLType)) {
        GBytes* bytes = bytesOf(*urls + "\r\n");
        parts.push_back(gdk_content_provider_new_for_bytes("text/uri-list", bytes));
        g_bytes_unref(bytes);
    }
    if (parts.empty()) return nullptr;
    return gdk_content_provider_new_union(parts.data(), parts.size());
}

struct Read {
    DesktopClipboard* clipboard;
    std::weak_ptr<bool> alive;
    std::uint64_t announcement;
};

void onTextRead(GObject* source, GAsyncResult* result, gpointer data) {
    std::unique_ptr<Read> read(static_cast<Read*>(data));
    char* text = gdk_clipboard_read_text_finish(GDK_CLIPBOARD(source), result, nullptr);
    if (!read->alive.expired()) read->clipboard->textArrived(text, read->announcement);
    g_free(text);
}

void onChanged(GdkClipboard*, gpointer data) { static_cast<DesktopClipboard*>(data)->desktopChanged(); }

}  // namespace

DesktopClipboard::DesktopClipboard(GdkDisplay* display)
    : clipboard_(gdk_display_get_clipboard(display)), seenChangeCount_(Pasteboard::general()->changeCount()) {
    changedHandler_ = g_signal_connect(clipboard_, "changed", G_CALLBACK(onChanged), this);
    desktopChanged();
}

DesktopClipboard::~DesktopClipboard() { g_signal_handler_disconnect(clipboard_, changedHandler_); }

void DesktopClipboard::publishModelChanges() {
    auto pasteboard = Pasteboard::general();
    const auto count = pasteboard->changeCount();
    if (count == seenChangeCount_) return;
    seenChangeCount_ = count;
    GdkContentProvider* provider = providerFor(*pasteboard);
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
    if (!formats || !gdk_content_formats_contain_mime_type(formats, "text/plain;charset=utf-8")) {
        if (!gdk_content_formats_contain_gtype(formats, G_TYPE_STRING) &&
            !gdk_content_formats_contain_mime_type(formats, "text/plain"))
            return;
    }
    gdk_clipboard_read_text_async(clipboard_, nullptr, onTextRead, new Read{this, alive_, ++announcement_});
}

void DesktopClipboard::textArrived(const char* text, std::uint64_t announcement) {
    if (!text || announcement != announcement_) return;
    auto pasteboard = Pasteboard::general();
    pasteboard->declareTypes({Pasteboard::stringType}, nullptr);
    pasteboard->setString(text, Pasteboard::stringType);
    // The desktop's own content: nothing to offer back.
    seenChangeCount_ = pasteboard->changeCount();
}

}  // namespace orvex::gtk::detail
