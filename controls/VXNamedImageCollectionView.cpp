/*
 * Catches Command-F ahead of the platform's key handling and performs the delegate's find action
 * with this view as the argument. If no delegate responds to that action, the key falls through to
 * the platform.
 */
#include <OrvexSDKKit/controls/VXNamedImageCollectionView.h>

#include <OrvexSDKKit/platform/ui/application/Event.h>

bool VXNamedImageCollectionView::interpretKeyPress(const std::string& characters, std::uint64_t modifierFlags) {
    if ((modifierFlags & platform::EventModifierFlag::command) != 0 && characters == "f") {
        auto delegate = std::dynamic_pointer_cast<platform::Object>(this->delegate());
        if (delegate && delegate->respondsTo(performFindPanelAction)) {
            delegate->perform(performFindPanelAction, {shared_from_this()});
            return true;
        }
    }
    return platform::CollectionView::interpretKeyPress(characters, modifierFlags);
}
