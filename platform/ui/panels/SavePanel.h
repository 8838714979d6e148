#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/files/ContentType.h>
#include <OrvexSDKKit/platform/ui/application/ModalResponse.h>
#include <OrvexSDKKit/platform/ui/application/ScriptedUser.h>
#include <OrvexSDKKit/platform/ui/views/View.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>
#include <OrvexSDKKit/platform/values/URL.h>

namespace platform {

// The system's panel for choosing where to save a file: the settings a
// caller gives it, and what the user chose. It runs application-modal or
// as a sheet; the user's answer comes from the scripted user (modal runs)
// or from userChooses / userCancels (sheets).
class ORVEXSDKKIT_EXPORT SavePanel : public Window {
public:
    explicit SavePanel(CreationKey key);

    // Empty allows every type.
    const std::vector<ContentType>& allowedContentTypes() const { return allowedContentTypes_; }
    void setAllowedContentTypes(std::vector<ContentType> types) { allowedContentTypes_ = std::move(types); }
    bool allowsOtherFileTypes() const { return allowsOtherFileTypes_; }
    void setAllowsOtherFileTypes(bool value) { allowsOtherFileTypes_ = value; }
    // The default button's title.
    const std::string& prompt() const { return prompt_; }
    void setPrompt(std::string prompt) { prompt_ = std::move(prompt); }
    const std::string& message() const { return message_; }
    void setMessage(std::string message) { message_ = std::move(message); }
    bool isExtensionHidden() const { return extensionHidden_; }
    void setExtensionHidden(bool value) { extensionHidden_ = value; }
    // Whether the user may show or hide the extension in the panel.
    bool canSelectHiddenExtension() const { return canSelectHiddenExtension_; }
    void setCanSelectHiddenExtension(bool value) { canSelectHiddenExtension_ = value; }
    bool showsHiddenFiles() const { return showsHiddenFiles_; }
    void setShowsHiddenFiles(bool value) { showsHiddenFiles_ = value; }
    bool canCreateDirectories() const { return canCreateDirectories_; }
    void setCanCreateDirectories(bool value) { canCreateDirectories_ = value; }
    // The folder the panel shows; none is the last one the user visited.
    const std::optional<URL>& directoryURL() const { return directoryURL_; }
    void setDirectoryURL(std::optional<URL> url) { directoryURL_ = std::move(url); }
    const std::string& nameFieldLabel() const { return nameFieldLabel_; }
    void setNameFieldLabel(std::string label) { nameFieldLabel_ = std::move(label); }
    const std::string& nameFieldStringValue() const { return nameFieldStringValue_; }
    void setNameFieldStringValue(std::string value) { nameFieldStringValue_ = std::move(value); }
    // Shown under the file browser; none shows nothing there.
    ViewPtr accessoryView() const { return accessoryView_; }
    void setAccessoryView(ViewPtr view) { accessoryView_ = std::move(view); }

    // The place the user chose; none before a confirmed run.
    const std::optional<platform::URL>& url() const { return url_; }

    // Application-modal until the user confirms (OK) or cancels.
    ModalResponse runModal();
    // As a sheet on the window; the completion hears OK or cancel.
    void beginSheetModalForWindow(const std::shared_ptr<Window>& window, std::function<void(ModalResponse)> completion);

    // What the user does in the panel while it runs: confirms the paths
    // (one for a save panel), or cancels. A choice the panel would not let
    // the user make stops the program with a message naming it.
    void userChooses(const std::vector<std::string>& paths);
    void userCancels();
    // The same for a person at a real display, whose choice comes from the
    // desktop's file chooser: a choice the panel would not let them make is
    // refused (false) and the panel goes on running.
    bool personChooses(const std::vector<std::string>& paths);

    std::string className() const override { return "SavePanel"; }

protected:
    // Why the panel's settings forbid the choice; nothing when they allow it.
    virtual std::optional<std::string> refusalOf(const std::vector<std::string>& paths) const;
    virtual void takeChoice(const std::vector<std::string>& paths);
    bool allowsPath(const std::string& path) const;

private:
    void end(ModalResponse code);

    std::vector<ContentType> allowedContentTypes_;
    bool allowsOtherFileTypes_ = false;
    std::string prompt_ = "Save";
    std::string message_;
    bool extensionHidden_ = true;
    bool canSelectHiddenExtension_ = false;
    bool showsHiddenFiles_ = false;
    bool canCreateDirectories_ = true;
    std::optional<platform::URL> directoryURL_;
    std::string nameFieldLabel_ = "Save As:";
    std::string nameFieldStringValue_ = "Untitled";
    ViewPtr accessoryView_;
    std::optional<platform::URL> url_;
};

// The system's panel for choosing files or folders to open.
class ORVEXSDKKIT_EXPORT OpenPanel : public SavePanel {
public:
    explicit OpenPanel(CreationKey key);

    bool canChooseFiles() const { return canChooseFiles_; }
    void setCanChooseFiles(bool value) { canChooseFiles_ = value; }
    bool canChooseDirectories() const { return canChooseDirectories_; }
    void setCanChooseDirectories(bool value) { canChooseDirectories_ = value; }
    bool allowsMultipleSelection() const { return allowsMultipleSelection_; }
    void setAllowsMultipleSelection(bool value) { allowsMultipleSelection_ = value; }
    bool isAccessoryViewDisclosed() const { return accessoryViewDisclosed_; }
    void setAccessoryViewDisclosed(bool value) { accessoryViewDisclosed_ = value; }

    // The items the user chose, in the order chosen; empty before a
    // confirmed run.
    const std::vector<platform::URL>& urls() const { return urls_; }

    std::string className() const override { return "OpenPanel"; }

protected:
    // A path ending in "/" names a folder.
    std::optional<std::string> refusalOf(const std::vector<std::string>& paths) const override;
    void takeChoice(const std::vector<std::string>& paths) override;

private:
    bool canChooseFiles_ = true;
    bool canChooseDirectories_ = false;
    bool allowsMultipleSelection_ = false;
    bool accessoryViewDisclosed_ = false;
    std::vector<platform::URL> urls_;
};

using SavePanelPtr = std::shared_ptr<SavePanel>;
using OpenPanelPtr = std::shared_ptr<OpenPanel>;

// What the scripted user does in a panel that runs modal: after `delay`
// seconds, confirms the paths, or cancels.
ORVEXSDKKIT_EXPORT UserAction choosePanelPaths(std::vector<std::string> paths, double delay = 0);
ORVEXSDKKIT_EXPORT UserAction cancelPanel(double delay = 0);

}  // namespace platform
