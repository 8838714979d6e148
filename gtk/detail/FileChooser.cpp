/*
 * Runs one native file dialog for one open or save panel. The constructor copies the panel's
 * settings into the dialog and shows it at once, and the answer arrives later through the
 * "response" signal in responded(). The panel is held weakly, so the dialog never keeps it alive,
 * and an answer for a panel that is gone or no longer waiting is ignored.
 */
#include <OrvexSDKKit/gtk/detail/FileChooser.h>

#include <string>
#include <vector>

#include <OrvexSDKKit/platform/ui/application/ModalSession.h>

namespace orvex::gtk::detail {

namespace {

void onResponse(GtkNativeDialog*, gint response, gpointer data) { static_cast<FileChooser*>(data)->responded(response); }

// Whether the panel is waiting for an answer (a modal session of its own,
// or a sheet); a panel merely ordered in is not.
bool isRunning(const std::shared_ptr<platform::SavePanel>& panel) {
    auto session = platform::ModalSession::current();
    return (session && session->window() == panel) || panel->sheetParent();
}

}  // namespace

FileChooser::FileChooser(const std::shared_ptr<platform::SavePanel>& panel, GtkWindow* parent) : panel_(panel) {
    auto open = std::dynamic_pointer_cast<platform::OpenPanel>(panel);
    // Only a panel that takes directories and no files becomes a folder chooser; one that takes
    // both uses the ordinary open action.
    choosesFolders_ = open && open->canChooseDirectories() && !open->canChooseFiles();
    const auto action = !open            ? GTK_FILE_CHOOSER_ACTION_SAVE
                        : choosesFolders_ ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER
                                          : GTK_FILE_CHOOSER_ACTION_OPEN;
    // A null label leaves the button with GTK's default text, so an empty prompt is not passed on
    // as an empty label.
    native_ = gtk_file_chooser_native_new(panel->title().c_str(), parent, action,
                                          panel->prompt().empty() ? nullptr : panel->prompt().c_str(), nullptr);
    auto* chooser = GTK_FILE_CHOOSER(native_);
    gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(native_), TRUE);
    if (open) gtk_file_chooser_set_select_multiple(chooser, open->allowsMultipleSelection());
    if (!open) gtk_file_chooser_set_create_folders(chooser, panel->canCreateDirectories());
    if (panel->directoryURL()) {
        GFile* folder = g_file_new_for_path(panel->directoryURL()->path().c_str());
        gtk_file_chooser_set_current_folder(chooser, folder, nullptr);
        g_object_unref(folder);
    }
    if (!open && !panel->nameFieldStringValue().empty())
        gtk_file_chooser_set_current_name(chooser, panel->nameFieldStringValue().c_str());
    // The panel's file types, unless it takes others too.
    if (!panel->allowedContentTypes().empty() && !panel->allowsOtherFileTypes()) {
        GtkFileFilter* filter = gtk_file_filter_new();
        // Types without a filename extension add nothing to the filter, which matches by suffix.
        for (const auto& type : panel->allowedContentTypes())
            if (!type.preferredFilenameExtension().empty())
                gtk_file_filter_add_suffix(filter, type.preferredFilenameExtension().c_str());
        gtk_file_chooser_add_filter(chooser, filter);
        g_object_unref(filter);
    }
    handler_ = g_signal_connect(native_, "response", G_CALLBACK(onResponse), this);
    // Shown last, with the handler already connected and every setting made.
    gtk_native_dialog_show(GTK_NATIVE_DIALOG(native_));
}

FileChooser::~FileChooser() {
    // Disconnected first so that taking the dialog down cannot call into this object. Destroying a
    // native dialog does not release the reference from its creation, hence the unref at the end.
    g_signal_handler_disconnect(native_, handler_);
    gtk_native_dialog_destroy(GTK_NATIVE_DIALOG(native_));
    g_object_unref(native_);
}

void FileChooser::responded(int response) {
    auto panel = panel_.lock();
    if (!panel || !isRunning(panel)) return;
    // Every response other than accept, closing the dialog included, counts as a cancel.
    if (response != GTK_RESPONSE_ACCEPT) {
        panel->userCancels();
        return;
    }
    std::vector<std::string> paths;
    GListModel* files = gtk_file_chooser_get_files(GTK_FILE_CHOOSER(native_));
    for (guint index = 0; files && index < g_list_model_get_n_items(files); ++index) {
        auto* file = G_FILE(g_list_model_get_item(files, index));
        // A file with no local path gives null and is left out. A chosen folder gets a trailing
        // slash, so /srv/data reaches the panel as /srv/data/.
        if (char* path = g_file_get_path(file)) {
            paths.push_back(std::string(path) + (choosesFolders_ ? "/" : ""));
            g_free(path);
        }
        g_object_unref(file);
    }
    if (files) g_object_unref(files);
    // A choice the panel refuses leaves it running: the chooser comes back.
    if (!panel->personChooses(paths)) gtk_native_dialog_show(GTK_NATIVE_DIALOG(native_));
}

}  // namespace orvex::gtk::detail
