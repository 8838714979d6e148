/*
 * Makes a temporary ".bundle" folder that tests fill file by file, and deletes it at destruction.
 */
#include <OrvexSDKKit/testing/TemporaryBundle.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>

namespace testkit {

namespace fs = std::filesystem;

TemporaryBundle::TemporaryBundle() {
    static std::atomic<int> counter{0};
    path_ = (fs::temp_directory_path() /
             ("orvex-bundle-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".bundle"))
                .string();
    // Process IDs come round again, and creating a folder that exists keeps its contents, so
    // leftovers under the same name go first.
    fs::remove_all(path_);
    fs::create_directories(path_);
}

TemporaryBundle::~TemporaryBundle() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

void TemporaryBundle::write(const std::string& relativePath, const std::string& bytes) const {
    fs::path file = fs::path(path_) / relativePath;
    // Lets a path such as "a/b/c.txt" be written without making its folders beforehand.
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

}  // namespace testkit
