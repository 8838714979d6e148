#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <string>

#include <OrvexSDKKit/controls/VXFilePanel.h>
#include <OrvexSDKKit/platform/ui/panels/SavePanel.h>

// Asks the user for a place to save a file. Offered two or more file types,
// it shows a "Format:" pop-up under the browser; picking a format narrows
// the panel to that one type.
class ORVEXSDKKIT_EXPORT VXSavePanel : public VXFilePanel {
public:
    class ORVEXSDKKIT_EXPORT Configuration : public VXFilePanel::Configuration {
    public:
        Configuration() { setCanCreateDirectories(true); }

        // Shown as it is, in front of the format pop-up.
        const std::string& fileTypeSelectionLabelText() const { return fileTypeSelectionLabelText_; }
        void setFileTypeSelectionLabelText(std::string text) { fileTypeSelectionLabelText_ = std::move(text); }
        const std::string& nameFieldLabelText() const { return nameFieldLabelText_; }
        void setNameFieldLabelText(std::string text) { nameFieldLabelText_ = std::move(text); }
        const std::string& nameFieldContentText() const { return nameFieldContentText_; }
        void setNameFieldContentText(std::string text) { nameFieldContentText_ = std::move(text); }
        std::string className() const override { return "VXSavePanelConfiguration"; }

    private:
        std::string fileTypeSelectionLabelText_ = "Format:";
        std::string nameFieldLabelText_;
        std::string nameFieldContentText_;
    };
    using ConfigurationPtr = std::shared_ptr<Configuration>;

    // The label and format pop-up of a save panel; the target of the
    // pop-up's items, so it lives as long as the panel.
    class FileTypeSelector;

    // Made through platform::create<VXSavePanel>(configuration).
    explicit VXSavePanel(ConfigurationPtr configuration);
    ~VXSavePanel() override;

    static ResultPtr runModal(ConfigurationPtr configuration);
    // The panel keeps itself until the completion has run.
    static void beginSheetModal(ConfigurationPtr configuration, const std::shared_ptr<platform::Window>& window,
                                Completion completion);
    using VXFilePanel::beginSheetModal;
    using VXFilePanel::runModal;

    const ConfigurationPtr& configuration() const { return configuration_; }
    std::string className() const override { return "VXSavePanel"; }

protected:
    void configurePanel() override;

private:
    VXSavePanel(ConfigurationPtr configuration, std::shared_ptr<platform::SavePanel> panel);

    ConfigurationPtr configuration_;
    std::shared_ptr<platform::SavePanel> savePanel_;
    std::shared_ptr<FileTypeSelector> fileTypeSelector_;
};

using VXSavePanelConfiguration = VXSavePanel::Configuration;
