#pragma once

#include <gtk/gtk.h>

#include <memory>

#include <OrvexSDKKit/platform/ui/panels/SavePanel.h>

namespace orvex::gtk::detail {

// The desktop's own file chooser (GTK's native one, which goes through the
// portal where there is one) standing in for a model open or save panel
// while it runs: set up from the panel's settings, and the person's answer
// handed to the panel as their choice or their cancel.
class FileChooser {
public:
    FileChooser(const std::shared_ptr<platform::SavePanel>& panel, GtkWindow* parent);
    ~FileChooser();
    FileChooser(const FileChooser&) = delete;
    FileChooser& operator=(const FileChooser&) = delete;

    void responded(int response);

private:
    std::weak_ptr<platform::SavePanel> panel_;
    GtkFileChooserNative* native_;
    gulong handler_;
    bool choosesFolders_ = false;
};

}  // namespace orvex::gtk::detail
