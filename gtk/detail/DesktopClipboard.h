#pragma once

#include <gtk/gtk.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orvex::gtk::detail {

// Keeps the model's general pasteboard and the desktop's clipboard
// (GdkClipboard) in step. What the model writes goes to the desktop (plain
// text, PNG images, file lists; text marked concealed is offered with the
// hint clipboard managers honour to keep no history of it); what another
// program, or a GTK widget of the host, puts on the clipboard comes into
// the model's pasteboard as soon as it is announced (text, an image as PNG,
// the first of a list of files).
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
    // What the desktop's clipboard held, read for the announcement.
    struct Arrival {
        std::optional<std::string> text;
        std::optional<std::vector<std::uint8_t>> png;
        std::optional<std::string> fileURL;
    };
    void arrived(const Arrival& content, std::uint64_t announcement);

private:
    GdkClipboard* clipboard_;
    gulong changedHandler_ = 0;
    std::int64_t seenChangeCount_;
    // The content we offered, to tell our own announcements from others'.
    GdkContentProvider* offered_ = nullptr;
    // Which announcement an asynchronous read answers; older answers are
    // dropped, and so is an answer that arrives after the model wrote its
    // own content (the model's change count when the desktop announced).
    std::uint64_t announcement_ = 0;
    std::int64_t changeCountAtAnnouncement_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace orvex::gtk::detail
