/*
 * Builds format strings with matching arguments, formats them through fmt, and hands out scratch
 * folders that belong to this process.
 */
#include "support/TextFixtures.h"

#include <unistd.h>

#include <fmt/args.h>
#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>

namespace bench {

std::string compositeFormat(std::size_t placeholders) {
    std::string format = "Connecting";
    // Two placeholders give "Connecting to {0} as to {1} as requested."
    for (std::size_t i = 0; i < placeholders; ++i) format += " to {" + std::to_string(i) + "} as";
    return format + " requested.";
}

std::vector<std::string> compositeArguments(std::size_t placeholders) {
    std::vector<std::string> arguments;
    for (std::size_t i = 0; i < placeholders; ++i) arguments.push_back("server-" + std::to_string(i) + ".example.org");
    return arguments;
}

std::string fmtFormat(std::string_view format, const std::vector<std::string>& arguments) {
    fmt::dynamic_format_arg_store<fmt::format_context> store;
    // fmt keeps a string view without copying its text, so the arguments must outlive the store.
    for (const auto& argument : arguments) store.push_back(std::string_view(argument));
    return fmt::vformat(format, store);
}

std::string scratchFolder(const std::string& name) {
    namespace fs = std::filesystem;
    fs::path folder = fs::temp_directory_path() / ("orvex-bench-" + std::to_string(::getpid())) / name;
    // Removes what an earlier call left under this name, so the folder handed out is empty.
    fs::remove_all(folder);
    fs::create_directories(folder);
    // The static makes the exit handler register once, however many folders are asked for; it
    // removes the parent of them all.
    static const bool cleanup = [] {
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(fs::temp_directory_path() / ("orvex-bench-" + std::to_string(::getpid())), ignored);
        });
        return true;
    }();
    (void)cleanup;
    return folder.string();
}

}  // namespace bench
