/*
 * Turns a configuration into settings on a system panel, runs that panel, and turns its answer
 * into a result. Setup writes the configuration to the panel once; both the modal and the sheet
 * route then go through the same conversion, which reads the chosen paths from the panel only when
 * it was confirmed. The modal route returns the result directly, while the sheet route hands it to
 * a completion posted to the main run loop.
 */
#include <OrvexSDKKit/controls/VXFilePanel.h>

#include <OrvexSDKKit/platform/threads/RunLoop.h>

using platform::ContentType;

std::vector<ContentType> VXFilePanel::contentTypes(const std::vector<FileTypePtr>& fileTypes) {
    std::vector<ContentType> types;
    for (const auto& fileType : fileTypes) {
        if (!fileType) continue;
        std::string_view extension = fileType->fileExtension();
        // One dot goes at most: ".png" becomes "png", but "..png" becomes ".png".
        if (extension.starts_with('.')) extension.remove_prefix(1);
        if (auto type = ContentType::typeWithFilenameExtension(extension)) types.push_back(*type);
    }
    return types;
}

void VXFilePanel::configurePanel() {
    auto& panel = *panel_;
    const auto& configuration = *configuration_;
    // An empty list makes no call, so the panel keeps the content types it already has.
    if (!configuration.allowedFileTypes().empty())
        panel.setAllowedContentTypes(contentTypes(configuration.allowedFileTypes()));
    if (configuration.accessoryView()) panel.setAccessoryView(configuration.accessoryView());
    panel.setAllowsOtherFileTypes(configuration.allowOtherFileTypes());
    if (!configuration.title().empty()) panel.setTitle(configuration.title());
    if (!configuration.prompt().empty()) panel.setPrompt(configuration.prompt());
    if (!configuration.message().empty()) panel.setMessage(configuration.message());
    panel.setExtensionHidden(configuration.hideFileExtension());
    panel.setShowsHiddenFiles(configuration.showHiddenFiles());
    if (!configuration.defaultDirectoryPath().empty())
        panel.setDirectoryURL(platform::URL::fileURL(configuration.defaultDirectoryPath(), true));
    panel.setCanCreateDirectories(configuration.canCreateDirectories());
}

VXFilePanel::ResultPtr VXFilePanel::resultFor(const platform::SavePanel& panel, platform::ModalResponse response) {
    // Any answer other than OK counts as cancelled and carries no paths.
    if (response == platform::ModalResponse::OK) return std::make_shared<Result>(false, selectedFilePaths(panel));
    return std::make_shared<Result>(true, std::vector<std::string>{});
}

VXFilePanel::ResultPtr VXFilePanel::runModal() { return resultFor(*panel_, panel_->runModal()); }

void VXFilePanel::beginSheetModal(const std::shared_ptr<platform::Window>& window, Completion completion) {
    // Without a window no sheet opens and the completion is never called.
    if (!window) return;
    if (!window->isVisible()) window->makeKeyAndOrderFront();
    // The wrapper is not kept here: whoever runs the sheet keeps it (the
    // class operations do).
    std::weak_ptr<platform::SavePanel> weakPanel = panel_;
    panel_->beginSheetModalForWindow(
        window, [weakPanel, completion = std::move(completion)](platform::ModalResponse code) {
            auto panel = weakPanel.lock();
            // The paths are read now, while the panel is held, and not in the posted task. A panel
            // that is already gone gives a cancelled result.
            auto result = panel ? resultFor(*panel, code) : std::make_shared<Result>(true, std::vector<std::string>{});
            // Never inside the panel's own callback: the caller may start the
            // next panel from its completion.
            platform::RunLoop::main().post([completion, result] {
                if (completion) completion(result);
            });
        });
}

std::vector<std::string> selectedFilePaths(const platform::SavePanel& panel) {
    std::vector<std::string> paths;
    // An open panel is also a save panel, so it has to be tested for first; the single url read
    // below would give one path at most.
    if (auto* openPanel = dynamic_cast<const platform::OpenPanel*>(&panel)) {
        for (const auto& url : openPanel->urls()) paths.push_back(url.path());
        return paths;
    }
    if (panel.url()) paths.push_back(panel.url()->path());
    return paths;
}
