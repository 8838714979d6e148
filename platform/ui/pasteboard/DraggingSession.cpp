/*
 * Starts drags from a view: fills the drag pasteboard from the items, then records the session in
 * a process-wide list. The list owns its sessions until resetStartedSessions clears it, so they
 * outlive the caller's pointer.
 */
#include <OrvexSDKKit/platform/ui/pasteboard/DraggingSession.h>

#include <algorithm>

#include <OrvexSDKKit/platform/ui/application/Event.h>
#include <OrvexSDKKit/platform/ui/views/View.h>

namespace platform {

namespace {
std::vector<DraggingSessionPtr>& started() {
    static auto& sessions = *new std::vector<DraggingSessionPtr>;
    return sessions;
}
}  // namespace

void DraggingItem::setDraggingFrame(Rect frame, std::function<ImagePtr()> imageProvider) {
    frame_ = frame;
    imageProvider_ = std::move(imageProvider);
}

// Returns a copy of the list, so later drags or a reset do not change what the caller holds.
std::vector<DraggingSessionPtr> DraggingSession::startedSessions() { return started(); }

void DraggingSession::resetStartedSessions() { started().clear(); }

DraggingSessionPtr View::beginDraggingSession(std::vector<DraggingItemPtr> items, const Event& event,
                                              const std::shared_ptr<Object>& source) {
    auto session = std::make_shared<DraggingSession>();
    // The drag pasteboard carries the items' content from the start.
    auto pasteboard = Pasteboard::drag();
    // Collects each type once, in the order first met: items offering text and URL, then text,
    // declare text and URL.
    std::vector<PasteboardType> types;
    for (const auto& item : items)
        for (const auto& type : item->pasteboardWriter()->types())
            if (std::find(types.begin(), types.end(), type) == types.end()) types.push_back(type);
    pasteboard->declareTypes(types, source);
    // Data follows the declaration of its types. A writer must supply data for every type it
    // lists, as the result is dereferenced unchecked.
    for (const auto& item : items)
        for (const auto& type : item->pasteboardWriter()->types())
            pasteboard->setData(*item->pasteboardWriter()->dataForType(type), type);
    // The items are moved only now, since both loops above still read them.
    session->items_ = std::move(items);
    session->view_ = std::static_pointer_cast<View>(shared_from_this());
    session->source_ = source;
    session->start_ = event.locationInWindow();
    started().push_back(session);
    return session;
}

}  // namespace platform
