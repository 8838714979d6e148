#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <OrvexSDKKit/platform/base/Object.h>

namespace platform {

class StringTable;

// A folder of resources with an information property list ("Info.plist")
// at its top.
class ORVEXSDKKIT_EXPORT Bundle : public Object {
public:
    explicit Bundle(std::string path);

    // The framework's own bundle: the "OrvexSDKKit.bundle" folder beside the
    // library file that holds this code, or the folder that the environment
    // variable ORVEXSDKKIT_BUNDLE_PATH names when the process first asks.
    static std::shared_ptr<Bundle> framework();

    // The host application's bundle: by default "<program>.bundle" beside the
    // running program when that folder exists, else the program's folder. A
    // host may set its own once it knows better.
    static std::shared_ptr<Bundle> main();
    static void setMain(std::shared_ptr<Bundle> bundle);

    const std::string& bundlePath() const { return path_; }
    std::optional<std::string> bundleIdentifier() const { return infoValue("CFBundleIdentifier"); }
    std::optional<std::string> infoValue(const std::string& key) const;
    // The value only when the property list holds it as a string.
    std::optional<std::string> infoString(const std::string& key) const;
    // The value as the user sees it: the text of the "InfoPlist" string
    // table for the user's languages when it has the key, else infoString.
    std::optional<std::string> localizedInfoString(const std::string& key) const;
    const std::map<std::string, std::string>& infoDictionary() const { return info_; }

    // Path of "<name>.<extension>" in the bundle (or a folder inside it),
    // when such a file exists.
    std::optional<std::string> pathForResource(const std::string& name, const std::string& extension,
                                               const std::string& subdirectory = {}) const;

    // The localized text of `key` in the string table `table` ("Localizable"
    // when empty), for the user's preferred languages. The tables of
    // preferredLocalizations() are searched in order, key by key; when none
    // has the key, the answer is `value`, or the key when `value` is empty.
    // A malformed table is reported (reportStringTableProblem) and its sound
    // part still serves.
    std::string localizedString(const std::string& key, const std::string& value = {},
                                const std::string& table = {}) const;
    // The names of the bundle's "<name>.lproj" folders.
    std::vector<std::string> localizations() const;
    // Where texts are looked for: the localizations that match the user's
    // languages (a language's region first, then the bare language, then
    // other regions of it), then those of the development region
    // (CFBundleDevelopmentRegion, "en" when absent), then "Base", and last ""
    // for the bundle's unlocalized resources.
    std::vector<std::string> preferredLocalizations() const;

    bool isEqual(const Object& other) const override;
    std::size_t hash() const override;

private:
    // The text of `key` in the string table `name` for the user's languages.
    std::optional<std::string> lookUpLocalized(const std::string& key, const std::string& name) const;
    std::shared_ptr<const StringTable> stringTable(const std::string& name, const std::string& localization) const;
    std::vector<std::string> preferredLocalizations(const std::vector<std::string>& languages) const;
    // The tables of `name` for these languages, merged in search order, and
    // kept for the next look-up while the languages' generation lasts.
    std::shared_ptr<const StringTable> searchTable(const std::string& name, std::uint64_t generation,
                                                   const std::vector<std::string>& languages) const;

    std::string path_;
    std::map<std::string, std::string> info_;
    // Read on first use, from any thread.
    mutable std::mutex resourcesMutex_;
    mutable std::optional<std::vector<std::string>> localizations_;
    mutable std::map<std::pair<std::string, std::string>, std::shared_ptr<const StringTable>> stringTables_;
    // Merged tables by name, for the languages of one generation. Tables,
    // once read, stay as read, so only a change of languages makes these old.
    mutable std::uint64_t searchTablesGeneration_ = 0;
    mutable std::map<std::string, std::shared_ptr<const StringTable>, std::less<>> searchTables_;
    std::set<std::string> stringKeys_;
};

using BundlePtr = std::shared_ptr<Bundle>;

}  // namespace platform
