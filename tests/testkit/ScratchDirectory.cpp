/*
 * Gives a test its own directory under the system temp path, created on construction and removed
 * with its contents on destruction; write() fills files inside it.
 */
#include "testkit/ScratchDirectory.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <fstream>

namespace testkit {

ScratchDirectory::ScratchDirectory() {
    static std::atomic<int> counter{0};
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id separates test programs running in parallel and the counter separates
    // instances within one process, as in "orvex-812-0-Name" and "orvex-812-1-Name".
    std::string name = "orvex-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    if (test) name += std::string("-") + test->name();
    path_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(path_);
}

ScratchDirectory::~ScratchDirectory() {
    std::error_code ignored;
    // The error_code overload keeps a filesystem error from being thrown out of the destructor.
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
