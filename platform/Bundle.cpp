/*
 * Locates resource folders and answers questions about them: property list values and the paths of
 * files inside. A Bundle reads its Info.plist once, in the constructor, so later changes on disk
 * are not seen. The framework and main bundles are process-wide, and a replacement held in an
 * atomic pointer is preferred to the place found by searching.
 */
#include "platform/Bundle.h"

#include <dlfcn.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/PropertyList.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty string and no error.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::shared_ptr<Bundle> locateFrameworkBundle() {
    Dl_info info{};
    // Its address lies inside this library, which lets dladdr name the library's file. If that
    // fails, the library path stays empty and the bundle path is relative to the working
    // directory.
    static const int anchor = 0;
    fs::path library;
    if (dladdr(&anchor, &info) != 0 && info.dli_fname) library = fs::absolute(info.dli_fname);
    return std::make_shared<Bundle>((library.parent_path() / "OrvexSDKKit.bundle").string());
}

std::shared_ptr<Bundle> locateMainBundle() {
    std::error_code error;
    fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (error) return std::make_shared<Bundle>(fs::current_path().string());
    // For /opt/app/tool this tries /opt/app/tool.bundle and then falls back to /opt/app.
    fs::path beside = program.parent_path() / (program.filename().string() + ".bundle");
    if (fs::is_directory(beside, error)) return std::make_shared<Bundle>(beside.string());
    return std::make_shared<Bundle>(program.parent_path().string());
}

// Bundles can be replaced at run time (tests, a host that knows its own
// layout), and read from any thread.
std::atomic<std::shared_ptr<Bundle>>& frameworkOverride() {
    static auto& value = *new std::atomic<std::shared_ptr<Bundle>>();
    return value;
}

std::atomic<std::shared_ptr<Bundle>>& mainBundle() {
    static auto& value = *new std::atomic<std::shared_ptr<Bundle>>();
    return value;
}

}  // namespace

Bundle::Bundle(std::string path) : path_(std::move(path)) {
    std::error_code error;
    fs::path plist = fs::path(path_) / "Info.plist";
    if (fs::is_regular_file(plist, error)) {
        if (auto entries = readPropertyListDictionary(readFile(plist))) info_ = std::move(*entries);
    }
}

std::shared_ptr<Bundle> Bundle::framework() {
    if (auto replaced = frameworkOverride().load()) return replaced;
    static auto& located = *new std::shared_ptr<Bundle>(locateFrameworkBundle());
    return located;
}

void Bundle::setFrameworkBundleForTesting(std::shared_ptr<Bundle> bundle) {
    frameworkOverride().store(std::move(bundle));
}

std::shared_ptr<Bundle> Bundle::main() {
    if (auto bundle = mainBundle().load()) return bundle;
    std::shared_ptr<Bundle> expected;
    auto located = locateMainBundle();
    // Stores only while the pointer is still null, so of several threads searching at once one
    // wins, and a bundle set meanwhile by setMain() is kept.
    mainBundle().compare_exchange_strong(expected, located);
    return mainBundle().load();
}

void Bundle::setMain(std::shared_ptr<Bundle> bundle) { mainBundle().store(std::move(bundle)); }

std::optional<std::string> Bundle::infoValue(const std::string& key) const {
    auto found = info_.find(key);
    if (found == info_.end()) return std::nullopt;
    return found->second;
}

std::optional<std::string> Bundle::pathForResource(const std::string& name, const std::string& extension,
                                                   const std::string& subdirectory) const {
    // A name that climbs out of the bundle is not a resource of it.
    if (name.find("..") != std::string::npos || subdirectory.find("..") != std::string::npos) return std::nullopt;
    fs::path file = fs::path(path_);
    if (!subdirectory.empty()) file /= subdirectory;
    // Name icon, extension png and subdirectory img give img/icon.png under the bundle; with an
    // empty extension the name is used as it stands.
    file /= extension.empty() ? name : name + "." + extension;
    std::error_code error;
    if (!fs::is_regular_file(file, error)) return std::nullopt;
    return file.string();
}

bool Bundle::isEqual(const Object& other) const {
    auto bundle = dynamic_cast<const Bundle*>(&other);
    return bundle && bundle->path_ == path_;
}

// Hashes the same string that isEqual compares, so equal bundles hash alike.
std::size_t Bundle::hash() const { return std::hash<std::string>{}(path_); }

}  // namespace platform
