/*
 * Keeps an in-process registry of which application opens which URL, and a log of the URLs that
 * were opened. Both tables are flat lists whose keys are lowered on the way in and again at
 * lookup. Opening a URL logs it first, then asks the installed opener, and falls back to a
 * registry lookup when there is none. One non-recursive mutex guards the tables, the log and the
 * opener.
 */
#include <OrvexSDKKit/platform/processes/Workspace.h>

#include <algorithm>
#include <cctype>

namespace platform {

namespace {

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char above 127 can be.
std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Replaces the entry when the key is present, so a key occurs at most once and the last
// registration wins.
void put(std::vector<std::pair<std::string, URL>>& table, const std::string& key, const URL& application) {
    auto found = std::find_if(table.begin(), table.end(), [&](const auto& entry) { return entry.first == key; });
    if (found != table.end())
        found->second = application;
    else
        table.emplace_back(key, application);
}

std::optional<URL> lookUp(const std::vector<std::pair<std::string, URL>>& table, const std::string& key) {
    for (const auto& [entry, application] : table)
        if (entry == key) return application;
    return std::nullopt;
}

}  // namespace

Workspace& Workspace::shared() {
    // Allocated once and never destroyed, so code that runs during static destruction can still
    // use it.
    static auto& workspace = *new Workspace();
    return workspace;
}

void Workspace::registerApplicationForScheme(const std::string& scheme, const URL& applicationURL) {
    std::lock_guard lock(mutex_);
    put(schemes_, lowered(scheme), applicationURL);
}

void Workspace::registerApplicationForFileExtension(const std::string& extension, const URL& applicationURL) {
    std::lock_guard lock(mutex_);
    put(extensions_, lowered(extension), applicationURL);
}

// The log of opened URLs and the opener stay as they are.
void Workspace::removeAllApplications() {
    std::lock_guard lock(mutex_);
    schemes_.clear();
    extensions_.clear();
}

// For a file URL the extension decides first. With no extension, or one nobody registered, the
// lookup goes on to the scheme, so an application registered for "file" catches the rest.
std::optional<URL> Workspace::urlForApplicationToOpenURL(const URL& url) const {
    std::lock_guard lock(mutex_);
    if (url.isFileURL()) {
        std::string extension = url.pathExtension();
        if (!extension.empty())
            if (auto application = lookUp(extensions_, lowered(extension))) return application;
    }
    if (url.scheme().empty()) return std::nullopt;
    return lookUp(schemes_, lowered(url.scheme()));
}

bool Workspace::openURL(const URL& url) {
    Opener opener;
    {
        std::lock_guard lock(mutex_);
        opened_.push_back(url);
        // The opener is copied out and called after the lock is released. It may then call back
        // into the workspace, and the fallback below can take the same mutex without deadlocking.
        opener = opener_;
    }
    if (opener) return opener(url);
    return urlForApplicationToOpenURL(url).has_value();
}

void Workspace::setOpener(Opener opener) {
    std::lock_guard lock(mutex_);
    opener_ = std::move(opener);
}

std::vector<URL> Workspace::openedURLs() const {
    std::lock_guard lock(mutex_);
    return opened_;
}

void Workspace::clearOpenedURLs() {
    std::lock_guard lock(mutex_);
    opened_.clear();
}

}  // namespace platform
