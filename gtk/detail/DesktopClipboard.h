#pragma once

#include <gtk/gtk.h>

#include <cstdint>
#include <memory>

namespace orvex::gtk::detail {

// Keeps the model's general pasteboard and the desktop's clipboard
// (GdkClipboard) in step. What the model writes goes to the desktop (plain
// text, PNG images, file lists; text marked concealed is offered with the
// hint clipboard managers honour to keep no history of it); what another
// program, or a GTK widget of the host, puts on the clipboard comes into
// the model's pasteboard as soon as it is announced.
class DesktopClipboard {
public:
    explicit DesktopClipboard(GdkDisplay* display);
    ~DesktopClipboard();
    DesktopClipboard(const DesktopClipboard&) = delete;
    DesktopClipboard& operator=(const DesktopClipboard&) = delete;

    // Offers what the model wrote since the last look; cheap when nothing
    // changed.
    void publishModelChanges();
    void desktopChanged();
    void textArrived(const char* text, std::uint64_t announcement);

private:
    GdkClipboard* clipboard_;
    gulong changedHandler_ = 0;
    std::int64_t seenChangeCount_;
    // The content we offered, to tell our own announcements from others'.
    GdkContentProvider* offered_ = nullptr;
    // Which announcement an asynchronous read answers; older answers are dropped.
    std::uint64_t announcement_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace orvex::gtk::detail
