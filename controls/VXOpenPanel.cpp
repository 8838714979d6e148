/*
 * Puts an open panel on top of the shared file panel logic. The configuration and the platform
 * panel are each held here in their open-panel types as well as being handed to the base class, so
 * both levels work on the same objects.
 */
#include <OrvexSDKKit/controls/VXOpenPanel.h>

#include <OrvexSDKKit/controls/detail/FilePanelSheet.h>

namespace {

std::shared_ptr<platform::OpenPanel> makeOpenPanel() { return platform::create<platform::OpenPanel>(); }

}  // namespace

// Delegates so that one new panel can be passed both to the base class and to openPanel_.
VXOpenPanel::VXOpenPanel(ConfigurationPtr configuration) : VXOpenPanel(std::move(configuration), makeOpenPanel()) {}

// The base is initialised first and gets the arguments as they are; only then are they moved into
// the members.
VXOpenPanel::VXOpenPanel(ConfigurationPtr configuration, std::shared_ptr<platform::OpenPanel> panel)
    : VXFilePanel(configuration, panel), configuration_(std::move(configuration)), openPanel_(std::move(panel)) {}

void VXOpenPanel::configurePanel() {
    VXFilePanel::configurePanel();
    if (configuration_->accessoryView()) openPanel_->setAccessoryViewDisclosed(configuration_->discloseAccessoryView());
    openPanel_->setCanSelectHiddenExtension(false);
    openPanel_->setCanChooseDirectories(configuration_->canSelectDirectories());
    openPanel_->setCanChooseFiles(configuration_->canSelectFiles());
    openPanel_->setAllowsMultipleSelection(configuration_->allowsMultipleSelection());
}

VXFilePanel::ResultPtr VXOpenPanel::runModal(ConfigurationPtr configuration) {
    // The temporary pointer lives to the end of the full expression, so it holds the panel
    // throughout the modal call.
    return platform::create<VXOpenPanel>(std::move(configuration))->runModal();
}

void VXOpenPanel::beginSheetModal(ConfigurationPtr configuration, const std::shared_ptr<platform::Window>& window,
                                  Completion completion) {
    VXFilePanelDetail::beginKeptSheet(platform::create<VXOpenPanel>(std::move(configuration)), window,
                                      std::move(completion));
}
