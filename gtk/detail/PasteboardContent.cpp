/*
 * Converts a pasteboard into a single GDK content provider. Each kind of content found becomes a
 * provider of its own with a MIME type, and the union of them lets the receiver pick. The caller
 * owns the result and must handle null.
 */
#include <OrvexSDKKit/gtk/detail/PasteboardContent.h>

#include <string>
#include <vector>

#include <OrvexSDKKit/extensions/PasteboardExtensions.h>

namespace orvex::gtk::detail {

namespace {

using platform::Pasteboard;

// Clipboard managers (KDE's, and those following it) keep no history of
// content offered with this type set to "secret".
constexpr const char* passwordManagerHint = "x-kde-passwordManagerHint";

// g_bytes_new copies the text, so the bytes do not depend on the string's lifetime.
GBytes* bytesOf(const std::string& text) { return g_bytes_new(text.data(), text.size()); }

}  // namespace

GdkContentProvider* contentProviderFor(const Pasteboard& pasteboard) {
    std::vector<GdkContentProvider*> parts;
    auto text = pasteboard.stringForType(Pasteboard::stringType);
    const auto concealed = VXNSPasteboardType::vx_concealedPasteboardType();
    // Concealed text is read only when there is no plain string.
    if (!text) text = pasteboard.stringForType(concealed);
    if (text) {
        GBytes* bytes = bytesOf(*text);
        parts.push_back(gdk_content_provider_new_for_bytes("text/plain;charset=utf-8", bytes));
        g_bytes_unref(bytes);
        // Tested apart from where the text came from: a pasteboard with both types offers the
        // plain string and still carries the hint.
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
        // In a URI list each line ends with CR LF, a single one too.
        GBytes* bytes = bytesOf(*urls + "\r\n");
        parts.push_back(gdk_content_provider_new_for_bytes("text/uri-list", bytes));
        g_bytes_unref(bytes);
    }
    if (parts.empty()) return nullptr;
    // The union takes over the references to the parts and copies the array, so nothing is
    // released here.
    return gdk_content_provider_new_union(parts.data(), parts.size());
}


}  // namespace orvex::gtk::detail
