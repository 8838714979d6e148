/*
 * Finds iTerm2's preferences and turns their profiles into bookmark objects. The form that takes
 * only a URL reads the bytes and passes them to the form that takes data, which parses them and
 * constructs the object. The constructor derives the bookmarks once from the dictionary it has
 * stored, so later calls only hand out what was read then.
 */
#include <OrvexSDKKit/palettes/VXiTerm2Preferences.h>

#include <OrvexSDKKit/platform/base/Error.h>
#include <OrvexSDKKit/platform/files/FileIO.h>
#include <OrvexSDKKit/platform/bundles/PropertyListSerialization.h>
#include <OrvexSDKKit/platform/files/SearchPaths.h>

namespace {

// iTerm2's application identifier in reverse-domain form.
constexpr const char* preferencesFileName = "com.googlecode.iterm2.plist";

std::vector<VXiTerm2BookmarkPtr> bookmarksOf(const VXiTerm2Preferences::Dictionary& preferences) {
    auto found = preferences.find("New Bookmarks");
    const auto* profiles = found == preferences.end() ? nullptr : found->second.array();
    if (!profiles) return {};
    std::vector<VXiTerm2BookmarkPtr> bookmarks;
    for (const auto& profile : *profiles) {
        const auto* dictionary = profile.dictionary();
        // One entry that is no dictionary discards the bookmarks gathered so far: two good
        // profiles followed by a string give an empty result, not two bookmarks.
        if (!dictionary) return {};
        bookmarks.push_back(std::make_shared<VXiTerm2Bookmark>(*dictionary));
    }
    return bookmarks;
}

}  // namespace

// The bookmarks are built from the member dictionary_, as the parameter has been moved from by
// then. This needs dictionary_ to stay declared before bookmarks_ in the class.
VXiTerm2Preferences::VXiTerm2Preferences(platform::URL fileURL, Dictionary dictionary)
    : fileURL_(std::move(fileURL)), dictionary_(std::move(dictionary)), bookmarks_(bookmarksOf(dictionary_)) {}

std::shared_ptr<VXiTerm2Preferences> VXiTerm2Preferences::preferencesWithFileURL(const platform::URL& fileURL) {
    platform::Data data;
    try {
        data = platform::contentsOfFile(fileURL);
    } catch (const platform::ErrorException&) {
        return nullptr;
    }
    return preferencesWithFileURL(fileURL, data);
}

std::shared_ptr<VXiTerm2Preferences> VXiTerm2Preferences::preferencesWithFileURL(const platform::URL& fileURL,
                                                                                 const platform::Data& data) {
    auto list = platform::propertyListWithData(data);
    const Dictionary* dictionary = list ? list->dictionary() : nullptr;
    if (!dictionary) return nullptr;
    // The constructor takes the dictionary by value, so the object keeps its own copy and does not
    // depend on the local list.
    return std::make_shared<VXiTerm2Preferences>(fileURL, *dictionary);
}

std::string VXiTerm2Preferences::defaultPreferencesFilePath() {
    auto libraries = platform::userLibraryDirectories();
    if (libraries.empty()) return "";
    return libraries.front() + "/Preferences/" + preferencesFileName;
}

platform::URL VXiTerm2Preferences::defaultPreferencesFileURL() {
    return platform::URL::fileURL(defaultPreferencesFilePath());
}
