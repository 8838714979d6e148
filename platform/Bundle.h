#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/Object.h"

namespace platform {

// A folder of resources with an information property list ("Info.plist")
// at its top.
class Bundle : public Object {
public:
    explicit Bundle(std::string path);

    // The framework's own bundle: the "OrvexSDKKit.bundle" folder beside the
    // library file that holds this code.
    static std::shared_ptr<Bundle> framework();
    // Tests point the framework at another bundle; null restores the real one.
    static void setFrameworkBundleForTesting(std::shared_ptr<Bundle> bundle);

    // The host application's bundle: by default "<program>.bundle" beside the
    // running program when that folder exists, else the program's folder. A
    // host may set its own once it knows better.
    static std::shared_ptr<Bundle> main();
    static void setMain(std::shared_ptr<Bundle> bundle);

    const std::string& bundlePath() const { return path_; }
    std::optional<std::string> bundleIdentifier() const { return infoValue("CFBundleIdentifier"); }
    std::optional<std::string> infoValue(const std::string& key) const;
    const std::map<std::string, std::string>& infoDictionary() const { return info_; }

    // Path of "<name>.<extension>" in the bundle (or a folder inside it),
    // when such a file exists.
    std::optional<std::string> pathForResource(const std::string& name, const std::string& extension,
                                               const std::string& subdirectory = {}) const;

    bool isEqual(const Object& other) const override;
    std::size_t hash() const override;

private:
    std::string path_;
    std::map<std::string, std::string> info_;
};

using BundlePtr = std::shared_ptr<Bundle>;

}  // namespace platform
