#pragma once

#include <filesystem>
#include <string>

#include <OrvexSDKKit/platform/values/Data.h>

namespace testkit {

// A folder of its own for one test, removed with everything in it when the
// object goes away.
class ScratchDirectory {
public:
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    // Writes the parts one after the other into a file of this folder.
    std::filesystem::path write(const std::string& name, std::initializer_list<platform::Data> parts) const;

private:
    std::filesystem::path path_;
};

}  // namespace testkit
