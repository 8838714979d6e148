/*
 * Runs save and open panels, modally or as sheets, and turns the user's answer into stored URLs
 * and a response code. An answer passes through three steps: refusalOf checks it against the
 * settings, takeChoice records it, and end stops whichever run the panel is in. OpenPanel
 * overrides the first two and shares the rest. The functions at the end wrap the same answers as
 * actions for the scripted user.
 */
#include <OrvexSDKKit/platform/ui/panels/SavePanel.h>

#include <algorithm>

#include <OrvexSDKKit/platform/base/Fatal.h>
#include <OrvexSDKKit/platform/ui/application/ModalSession.h>

namespace platform {

namespace {

// Quotes each path and separates them with commas for messages: /a and /b give "/a", "/b". No
// paths give an empty text.
std::string joined(const std::vector<std::string>& paths) {
    std::string text;
    for (const auto& path : paths) text += (text.empty() ? "\"" : ", \"") + path + "\"";
    return text;
}

bool namesFolder(const std::string& path) { return !path.empty() && path.back() == '/'; }

// Looks at the last path component only, so a dot in a folder's name does not count. "/x/a.tar.gz"
// gives "gz", while "/x.y/a" and a name whose only dot leads, such as ".profile", give nothing.
std::string extensionOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const auto dot = name.find_last_of('.');
    if (dot == std::string::npos || dot == 0) return {};
    return name.substr(dot + 1);
}

}  // namespace

SavePanel::SavePanel(CreationKey key) : Window(key, Rect{0, 0, 640, 420}, titled | resizable) { setTitle("Save"); }

ModalResponse SavePanel::runModal() {
    auto self = std::static_pointer_cast<Window>(shared_from_this());
    const auto code = ModalSession::runModal(self);
    // The panel is taken off screen here, after the modal loop has ended, whatever the answer was.
    orderOut();
    // Any code other than OK counts as cancel, so callers see just these two results.
    return code == ModalResponse::OK ? ModalResponse::OK : ModalResponse::cancel;
}

void SavePanel::beginSheetModalForWindow(const std::shared_ptr<Window>& window,
                                         std::function<void(ModalResponse)> completion) {
    // Without a window no sheet begins and the completion is not called.
    if (!window) return;
    window->beginSheet(std::static_pointer_cast<Window>(shared_from_this()), std::move(completion));
}

// With no allowed types, or with other types permitted, every path passes. Otherwise the extension
// must map to a known type that conforms to at least one allowed type, so a more specific type
// passes under a general one.
bool SavePanel::allowsPath(const std::string& path) const {
    if (allowedContentTypes_.empty() || allowsOtherFileTypes_) return true;
    const auto type = ContentType::typeWithFilenameExtension(extensionOf(path));
    if (!type) return false;
    return std::any_of(allowedContentTypes_.begin(), allowedContentTypes_.end(),
                       [&](const ContentType& allowed) { return type->conformsTo(allowed.identifier()); });
}

std::optional<std::string> SavePanel::refusalOf(const std::vector<std::string>& paths) const {
    if (paths.size() != 1) return "The scripted user cannot save to " + std::to_string(paths.size()) + " places";
    if (namesFolder(paths.front())) return "The scripted user cannot save as the folder \"" + paths.front() + "\"";
    return std::nullopt;
}

void SavePanel::takeChoice(const std::vector<std::string>& paths) { url_ = URL::fileURL(paths.front()); }

void SavePanel::userChooses(const std::vector<std::string>& paths) {
    if (auto refusal = refusalOf(paths)) fatal(*refusal);
    // The choice is recorded before the run ends, so that whoever receives OK already finds it in
    // the panel.
    takeChoice(paths);
    end(ModalResponse::OK);
}

bool SavePanel::personChooses(const std::vector<std::string>& paths) {
    // A refusal returns before anything is recorded or ended, so the earlier choice stays and the
    // user can try again.
    if (refusalOf(paths)) return false;
    takeChoice(paths);
    end(ModalResponse::OK);
    return true;
}

void SavePanel::userCancels() { end(ModalResponse::cancel); }

void SavePanel::end(ModalResponse code) {
    auto self = std::static_pointer_cast<Window>(shared_from_this());
    // The current modal session must belong to this very panel; a session running for another
    // window is left alone, and the panel is then answered as a sheet if it has a parent. When it
    // is neither, the program stops.
    if (auto session = ModalSession::current(); session && session->window() == self) {
        ModalSession::stop(code);
    } else if (auto parent = sheetParent()) {
        parent->endSheet(self, code);
    } else {
        fatal("The user cannot answer the panel \"" + title() + "\": it is not running");
    }
}

OpenPanel::OpenPanel(CreationKey key) : SavePanel(key) {
    // The base constructor has already set the save panel's title and defaults, so these calls
    // replace them.
    setTitle("Open");
    setPrompt("Open");
    setCanCreateDirectories(false);
}

std::optional<std::string> OpenPanel::refusalOf(const std::vector<std::string>& paths) const {
    const std::string choice = "The scripted user cannot open " + joined(paths) + ": ";
    if (paths.empty()) return choice + "nothing chosen";
    if (paths.size() > 1 && !allowsMultipleSelection_) return choice + "the panel takes one item";
    for (const auto& path : paths) {
        // Checked path by path, and the first offending one decides the message. Folders skip the
        // file type test, so "/docs/" needs only canChooseDirectories.
        if (namesFolder(path) && !canChooseDirectories_) return choice + "the panel takes no folders";
        if (!namesFolder(path) && !canChooseFiles_) return choice + "the panel takes no files";
        if (!namesFolder(path) && !allowsPath(path))
            return choice + "\"" + path + "\" is not among the panel's file types";
    }
    return std::nullopt;
}

void OpenPanel::takeChoice(const std::vector<std::string>& paths) {
    // Drops the items of an earlier run, since a panel can be answered more than once.
    urls_.clear();
    for (const auto& path : paths) urls_.push_back(URL::fileURL(path, namesFolder(path)));
}

UserAction choosePanelPaths(std::vector<std::string> paths, double delay) {
    return {"choose " + joined(paths) + " in a panel",
            ModalWindowAnswer{delay, [paths](Window& window) {
                                  auto* panel = dynamic_cast<SavePanel*>(&window);
                                  if (!panel)
                                      fatal("The scripted user cannot choose files: \"" + window.title() +
                                            "\" is no panel");
                                  panel->userChooses(paths);
                              }}};
}

UserAction cancelPanel(double delay) {
    return {"cancel a panel", ModalWindowAnswer{delay, [](Window& window) {
                                                    auto* panel = dynamic_cast<SavePanel*>(&window);
                                                    if (!panel)
                                                        fatal("The scripted user cannot cancel a panel: \"" +
                                                              window.title() + "\" is no panel");
                                                    panel->userCancels();
                                                }}};
}

}  // namespace platform
