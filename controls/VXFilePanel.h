#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/platform/files/ContentType.h>
#include <OrvexSDKKit/platform/ui/panels/SavePanel.h>
#include <OrvexSDKKit/platform/ui/views/View.h>
#include <OrvexSDKKit/platform/ui/windows/Window.h>

// One way for the host, plug-ins and the framework's controls to ask for
// files to open or a place to save: a configuration in, a result out, the
// system's panel in between. Only VXOpenPanel and VXSavePanel are made;
// either applies its configuration once, while it is made (through
// platform::create, so that a subclass's configurePanel takes part).
class ORVEXSDKKIT_EXPORT VXFilePanel : public platform::Object {
public:
    // A filename extension ("png", with or without a leading dot) and what
    // to call files of it.
    class ORVEXSDKKIT_EXPORT FileType : public platform::Object {
    public:
        FileType() = delete;
        explicit FileType(std::string fileExtension, std::optional<std::string> localizedDescription = std::nullopt)
            : fileExtension_(std::move(fileExtension)), localizedDescription_(std::move(localizedDescription)) {}
        static std::shared_ptr<const FileType> fileTypeWith(std::string fileExtension) {
            return std::make_shared<const FileType>(std::move(fileExtension));
        }

        const std::string& fileExtension() const { return fileExtension_; }
        const std::optional<std::string>& localizedDescription() const { return localizedDescription_; }
        std::string className() const override { return "VXFilePanelFileType"; }

    private:
        std::string fileExtension_;
        std::optional<std::string> localizedDescription_;
    };
    using FileTypePtr = std::shared_ptr<const FileType>;

    // How a run ended: cancelled, or confirmed with the chosen paths.
    class ORVEXSDKKIT_EXPORT Result : public platform::Object {
    public:
        Result() = delete;
        Result(bool wasCanceled, std::vector<std::string> selectedPaths)
            : wasCanceled_(wasCanceled), selectedPaths_(std::move(selectedPaths)) {}

        bool wasCanceled() const { return wasCanceled_; }
        void setWasCanceled(bool value) { wasCanceled_ = value; }
        const std::vector<std::string>& selectedPaths() const { return selectedPaths_; }
        void setSelectedPaths(std::vector<std::string> paths) { selectedPaths_ = std::move(paths); }
        std::string className() const override { return "VXFilePanelResult"; }

    private:
        bool wasCanceled_;
        std::vector<std::string> selectedPaths_;
    };
    using ResultPtr = std::shared_ptr<Result>;
    using Completion = std::function<void(ResultPtr)>;

    // What both panels are told. Empty texts leave the panel's own.
    class ORVEXSDKKIT_EXPORT Configuration : public platform::Object {
    public:
        const std::vector<FileTypePtr>& allowedFileTypes() const { return allowedFileTypes_; }
        void setAllowedFileTypes(std::vector<FileTypePtr> types) { allowedFileTypes_ = std::move(types); }
        bool allowOtherFileTypes() const { return allowOtherFileTypes_; }
        void setAllowOtherFileTypes(bool value) { allowOtherFileTypes_ = value; }
        const std::string& defaultDirectoryPath() const { return defaultDirectoryPath_; }
        void setDefaultDirectoryPath(std::string path) { defaultDirectoryPath_ = std::move(path); }
        bool hideFileExtension() const { return hideFileExtension_; }
        void setHideFileExtension(bool value) { hideFileExtension_ = value; }
        bool showHiddenFiles() const { return showHiddenFiles_; }
        void setShowHiddenFiles(bool value) { showHiddenFiles_ = value; }
        bool canCreateDirectories() const { return canCreateDirectories_; }
        void setCanCreateDirectories(bool value) { canCreateDirectories_ = value; }
        const std::string& title() const { return title_; }
        void setTitle(std::string title) { title_ = std::move(title); }
        const std::string& prompt() const { return prompt_; }
        void setPrompt(std::string prompt) { prompt_ = std::move(prompt); }
        const std::string& message() const { return message_; }
        void setMessage(std::string message) { message_ = std::move(message); }
        const platform::ViewPtr& accessoryView() const { return accessoryView_; }
        void setAccessoryView(platform::ViewPtr view) { accessoryView_ = std::move(view); }
        std::string className() const override { return "VXFilePanelConfiguration"; }

    private:
        std::vector<FileTypePtr> allowedFileTypes_;
        bool allowOtherFileTypes_ = false;
        std::string defaultDirectoryPath_;
        bool hideFileExtension_ = true;
        bool showHiddenFiles_ = false;
        bool canCreateDirectories_ = false;
        std::string title_;
        std::string prompt_;
        std::string message_;
        platform::ViewPtr accessoryView_;
    };
    using ConfigurationPtr = std::shared_ptr<Configuration>;

    VXFilePanel() = delete;

    // Application-modal until the user answers.
    ResultPtr runModal();
    // As a sheet on the window (brought to the front first when hidden);
    // the completion gets the result later, from the main queue.
    void beginSheetModal(const std::shared_ptr<platform::Window>& window, Completion completion);

    // The content types of the file types, in order; an extension loses one
    // leading dot, and one the system has no type for is left out.
    static std::vector<platform::ContentType> contentTypes(const std::vector<FileTypePtr>& fileTypes);

    void setUp() override { configurePanel(); }
    std::string className() const override { return "VXFilePanel"; }

protected:
    VXFilePanel(ConfigurationPtr configuration, std::shared_ptr<platform::SavePanel> panel)
        : panel_(std::move(panel)), configuration_(std::move(configuration)) {}
    // Applies the configuration to the panel; subclasses run this first.
    virtual void configurePanel();

    const std::shared_ptr<platform::SavePanel>& panel() const { return panel_; }

private:
    static ResultPtr resultFor(const platform::SavePanel& panel, platform::ModalResponse response);

    std::shared_ptr<platform::SavePanel> panel_;
    ConfigurationPtr configuration_;
};

using VXFilePanelFileType = VXFilePanel::FileType;
using VXFilePanelResult = VXFilePanel::Result;
using VXFilePanelConfiguration = VXFilePanel::Configuration;

// The paths the user chose in the panel: every chosen item of an open
// panel, in order; the one place of a save panel, or none.
ORVEXSDKKIT_EXPORT std::vector<std::string> selectedFilePaths(const platform::SavePanel& panel);
