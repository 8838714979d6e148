#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <memory>
#include <string>
#include <vector>

#include <OrvexSDKKit/palettes/VXiTerm2Bookmark.h>
#include <OrvexSDKKit/platform/values/Data.h>
#include <OrvexSDKKit/platform/base/Object.h>
#include <OrvexSDKKit/platform/bundles/PropertyListValue.h>
#include <OrvexSDKKit/platform/values/URL.h>

// iTerm2's preferences as read from its property list, with one bookmark per
// profile of "New Bookmarks". The framework only reads them.
class ORVEXSDKKIT_EXPORT VXiTerm2Preferences : public platform::Object {
public:
    using Dictionary = platform::PropertyListValue::Dictionary;

    VXiTerm2Preferences(platform::URL fileURL, Dictionary dictionary);

    // Reads and parses the file (XML or binary property list); nothing when
    // it cannot be read or its top level is no dictionary.
    static std::shared_ptr<VXiTerm2Preferences> preferencesWithFileURL(const platform::URL& fileURL);
    // Parses the bytes, keeping the URL only as where they came from.
    static std::shared_ptr<VXiTerm2Preferences> preferencesWithFileURL(const platform::URL& fileURL,
                                                                       const platform::Data& data);

    // Where iTerm2 keeps the current user's preferences: the user's Library
    // folder, "Preferences", then the preferences file; empty when the user
    // has no Library folder.
    static std::string defaultPreferencesFilePath();
    static platform::URL defaultPreferencesFileURL();

    const platform::URL& fileURL() const { return fileURL_; }
    const Dictionary& dictionary() const { return dictionary_; }
    // Empty unless "New Bookmarks" is an array of dictionaries only.
    const std::vector<VXiTerm2BookmarkPtr>& bookmarks() const { return bookmarks_; }

    std::string className() const override { return "VXiTerm2Preferences"; }

private:
    platform::URL fileURL_;
    Dictionary dictionary_;
    std::vector<VXiTerm2BookmarkPtr> bookmarks_;
};
