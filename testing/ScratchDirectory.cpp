/*
 * Makes a uniquely named folder under the system's temporary directory, fills it with files on
 * request and deletes it at destruction.
 */
#include <OrvexSDKKit/testing/ScratchDirectory.h>

#include <unistd.h>

#include <atomic>
#include <fstream>

#include <OrvexSDKKit/testing/Failure.h>

namespace testkit {

ScratchDirectory::ScratchDirectory() {
    static std::atomic<int> counter{0};
    // The process ID keeps test programs running side by side apart, and the counter keeps objects
    // within one process apart.
    std::string name = "orvex-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    if (auto test = currentTestName(); !test.empty()) name += "-" + test;
    path_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(path_);
}

ScratchDirectory::~ScratchDirectory() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path ScratchDirectory::write(const std::string& name,
                                              std::initializer_list<platform::Data> parts) const {
    auto file = path_ / name;
    std::ofstream stream(file, std::ios::binary);
    for (const auto& part : parts)
        stream.write(reinterpret_cast<const char*>(part.data()), static_cast<std::streamsize>(part.size()));
    return file;
}

}  // namespace testkit
