/*
 * Copies the display name into an empty computer-name field when the focus enters it. make() ties
 * a filler to the fields' common window, and each window update then compares the focused text
 * field with the one remembered from the update before. Only a difference counts as a move of the
 * focus.
 */
#include "VXPropertyPageAutomaticComputerNameFiller.h"

#include <OrvexSDKKit/extensions/WindowExtensions.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

std::shared_ptr<VXPropertyPageAutomaticComputerNameFiller> VXPropertyPageAutomaticComputerNameFiller::make(
    const std::shared_ptr<platform::TextField>& displayNameField,
    const std::shared_ptr<platform::TextField>& computerNameField) {
    if (!displayNameField || !computerNameField) return nullptr;
    auto window = displayNameField->window();
    if (!window || window != computerNameField->window()) return nullptr;
    auto filler = std::make_shared<VXPropertyPageAutomaticComputerNameFiller>(displayNameField, computerNameField);
    // The filler owns the observation, so a strong pointer in the callback would form a cycle and
    // keep both alive.
    std::weak_ptr<VXPropertyPageAutomaticComputerNameFiller> weak = filler;
    filler->observation_ = platform::NotificationCenter::defaultCenter().addObserver(
        platform::Window::didUpdateNotification, window, [weak](const platform::Notification& notification) {
            if (auto self = weak.lock()) self->windowDidUpdate(notification);
        });
    return filler;
}

VXPropertyPageAutomaticComputerNameFiller::VXPropertyPageAutomaticComputerNameFiller(
    std::shared_ptr<platform::TextField> displayNameField, std::shared_ptr<platform::TextField> computerNameField)
    : displayNameField_(std::move(displayNameField)), computerNameField_(std::move(computerNameField)) {}

void VXPropertyPageAutomaticComputerNameFiller::windowDidUpdate(const platform::Notification& notification) {
    auto window = std::dynamic_pointer_cast<platform::Window>(notification.object);
    if (!window) return;
    auto firstResponder = window->firstResponder();
    if (!firstResponder) return;
    auto edited = vx_firstResponderTextField(*window);
    if (!edited) {
        // Remembering a responder that is not a text field makes a later return to the same field
        // count as a new move.
        previousFirstResponder_ = firstResponder;
        return;
    }
    // The same field as at the last update: the focus did not move.
    if (previousFirstResponder_.lock() != edited) {
        // With "web01" as display name and an empty computer name, entering the field fills in
        // "web01". Clearing it while the focus stays does not fill it again, because the
        // remembered field is then the same.
        if (vx_isTextFieldFirstResponder(*window, *computerNameField_) && computerNameField_->stringValue().empty() &&
            !displayNameField_->stringValue().empty())
            computerNameField_->setStringValue(displayNameField_->stringValue());
    }
    previousFirstResponder_ = edited;
}
