/*
 * Declares a file panel for opening, set up through a configuration that adds directory, file and
 * multiple selection to the base settings. Callers either create a panel and run it, or use the
 * static functions, which create one for a single run.
 */
#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>

#include <OrvexSDKKit/controls/VXFilePanel.h>
#include <OrvexSDKKit/platform/ui/panels/SavePanel.h>

// Asks the user for files or folders to open.
class ORVEXSDKKIT_EXPORT VXOpenPanel : public VXFilePanel {
public:
    // Plain settings holder: the setters only store, and configurePanel() copies the values to the
    // platform panel, so a later change shows only once that runs again.
    class ORVEXSDKKIT_EXPORT Configuration : public VXFilePanel::Configuration {
    public:
        bool canSelectDirectories() const { return canSelectDirectories_; }
        void setCanSelectDirectories(bool value) { canSelectDirectories_ = value; }
        bool canSelectFiles() const { return canSelectFiles_; }
        void setCanSelectFiles(bool value) { canSelectFiles_ = value; }
        bool allowsMultipleSelection() const { return allowsMultipleSelection_; }
        void setAllowsMultipleSelection(bool value) { allowsMultipleSelection_ = value; }
        // Only with an accessory view.
        bool discloseAccessoryView() const { return discloseAccessoryView_; }
        void setDiscloseAccessoryView(bool value) { discloseAccessoryView_ = value; }
        std::string className() const override { return "VXOpenPanelConfiguration"; }

    private:
        // Untouched, these defaults let the user pick one file and no folders.
        bool canSelectDirectories_ = false;
        bool canSelectFiles_ = true;
        bool allowsMultipleSelection_ = false;
        bool discloseAccessoryView_ = false;
    };
    using ConfigurationPtr = std::shared_ptr<Configuration>;

    // Made through platform::create<VXOpenPanel>(configuration).
    explicit VXOpenPanel(ConfigurationPtr configuration);

    // The using declarations below are needed because these static overloads would otherwise hide
    // the base versions of the same names.
    static ResultPtr runModal(ConfigurationPtr configuration);
    // The panel keeps itself until the completion has run.
    static void beginSheetModal(ConfigurationPtr configuration, const std::shared_ptr<platform::Window>& window,
                                Completion completion);
    using VXFilePanel::beginSheetModal;
    using VXFilePanel::runModal;

    const ConfigurationPtr& configuration() const { return configuration_; }
    std::string className() const override { return "VXOpenPanel"; }

protected:
    // Runs the base set-up first, then applies the open-only settings.
    void configurePanel() override;

private:
    VXOpenPanel(ConfigurationPtr configuration, std::shared_ptr<platform::OpenPanel> panel);

    // Must not be null, since configurePanel() dereferences it without a check.
    ConfigurationPtr configuration_;
    // The panel given to the base class, kept in its own type to reach the open-only setters.
    std::shared_ptr<platform::OpenPanel> openPanel_;
};

using VXOpenPanelConfiguration = VXOpenPanel::Configuration;
