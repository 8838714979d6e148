#pragma once

#include <memory>
#include <string>

#include <OrvexSDKKit/platform/bundles/Bundle.h>

namespace testkit {

// A bundle folder of its own under the temporary directory, removed again
// when the object goes. Files are written by their path inside the bundle:
//   TemporaryBundle bundle;
//   bundle.write("de.lproj/Localizable.strings", "\"Yes\" = \"Ja\";");
class TemporaryBundle {
public:
    TemporaryBundle();
    ~TemporaryBundle();
    TemporaryBundle(const TemporaryBundle&) = delete;
    TemporaryBundle& operator=(const TemporaryBundle&) = delete;

    const std::string& path() const { return path_; }
    void write(const std::string& relativePath, const std::string& bytes) const;
    // A new bundle object over the folder (each call gives another object).
    platform::BundlePtr bundle() const { return std::make_shared<platform::Bundle>(path_); }

private:
    std::string path_;
};

}  // namespace testkit
