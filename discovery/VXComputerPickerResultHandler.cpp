/*
 * Splits the picked text into tagged entries and chooses a path by their number. Both paths that
 * write end in setComputerName, so the hook it calls finds the display name, port and protocol of
 * a single entry already applied. The warning path writes nothing and keeps its alert alive
 * through the window that shows it.
 */
#include <OrvexSDKKit/discovery/VXComputerPickerResultHandler.h>

#include <cstdint>

#include <OrvexSDKKit/discovery/VXTaggedComputerString.h>
#include <OrvexSDKKit/extensions/ApplicationExtensions.h>
#include <OrvexSDKKit/extensions/StringExtensions.h>
#include <OrvexSDKKit/platform/ui/panels/Alert.h>
#include <OrvexSDKKit/platform/threads/RunLoop.h>
#include <OrvexSDKKit/platform/ui/application/Application.h>
#include <OrvexSDKKit/runtime/VXSDKServices.h>

void VXComputerPickerResultHandler::handle(const std::string& computersString,
                                           const std::shared_ptr<platform::Window>& parentWindow) {
    const auto entries = VXTaggedComputerString::taggedComputerStrings(computersString);
    if (entries.empty()) return;
    if (entries.size() == 1) {
        const auto& entry = *entries.front();
        // A missing or blank part leaves its field as it was, so a pick without a name keeps the
        // display name typed earlier.
        if (!vx_isNilOrEmptyOrWhitespace(entry.name()) && textFieldDisplayName_)
            textFieldDisplayName_->setStringValue(*entry.name());
        if (entry.port() && textFieldPort_) textFieldPort_->setIntegerValue(*entry.port());
        if (!vx_isNilOrEmptyOrWhitespace(entry.protocol()) && setProtocolHandler_)
            setProtocolHandler_(*entry.protocol());
        if (!vx_isNilOrEmptyOrWhitespace(entry.computerName())) setComputerName(entry.computerName());
        return;
    }
    // Either flag is enough: three entries with both flags false end in the warning, with one of
    // them true they are joined.
    if (!isNewObject_ && !supportsMultipleDestinationHosts_) return showBulkAddWarning(parentWindow);
    setComputerName(VXTaggedComputerString::taggedStringsSeparatedBySemicolon(entries));
}

void VXComputerPickerResultHandler::setComputerName(const std::string& text) {
    // Without a field the hook isn't called either, so a call of it means that text was written.
    if (!textFieldComputerName_) return;
    textFieldComputerName_->setStringValue(text);
    if (didSetComputerNameHandler_) didSetComputerNameHandler_();
}

void VXComputerPickerResultHandler::showBulkAddWarning(const std::shared_ptr<platform::Window>& parentWindow) {
    auto localizer = VXSDKServices::shared()->localizationService()->localizer();
    auto alert = std::make_shared<platform::Alert>();
    alert->setMessageText(localizer->localize("Warning"));
    alert->setInformativeText(localizer->localize("Bulk-add can only be used when adding new connections."));
    alert->addButtonWithTitle(localizer->localize("OK"));
    auto window = parentWindow ? parentWindow : vx_frontmostWindow(*platform::Application::shared());
    if (window) {
        // The window keeps the alert until its sheet ends, as the platform
        // does, so that the sheet's button still reaches it.
        const std::string key = "VXComputerPickerResultHandler.bulkAddWarning." +
                                std::to_string(reinterpret_cast<std::uintptr_t>(alert.get()));
        // The key holds the alert's address, so two warnings alive on one window don't replace
        // each other.
        window->setAssociatedValue(key, alert);
        // It lets go later: the sheet's end is still running inside the alert.
        alert->beginSheetModalForWindow(window, [key, weakWindow = std::weak_ptr(window)](platform::ModalResponse) {
            platform::RunLoop::main().post([key, weakWindow] {
                // The task holds only the key and a weak window: it keeps neither alive, and does
                // nothing if the window has gone.
                if (auto window = weakWindow.lock()) window->setAssociatedValue(key, {});
            });
        });
        return;
    }
    // This returns only once the alert is answered, so the local pointer is enough to keep it
    // alive.
    alert->runModal();
}
